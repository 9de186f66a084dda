#include "platform/portable/settings_document.h"

namespace quib {
namespace {

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto first = static_cast<unsigned char>(bytes[2 * i]);
    auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    text[i] = static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
  }
  return text;
}

std::string EncodeUtf16(std::u16string_view text, bool bigEndian) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

bool BigEndian(FileEncoding encoding) {
  return encoding == FileEncoding::Utf16Be;
}

}  // namespace

FileEncoding EncodingOf(std::string_view fileBytes) {
  if (fileBytes.starts_with("\xFF\xFE")) return FileEncoding::Utf16Le;
  if (fileBytes.starts_with("\xFE\xFF")) return FileEncoding::Utf16Be;
  if (fileBytes.starts_with("\xEF\xBB\xBF")) return FileEncoding::Utf8Signature;
  return FileEncoding::Cp932;
}

SettingsDocument::SettingsDocument(std::string fileBytes, const Cp932Codec& codec)
    : codec_(&codec), encoding_(EncodingOf(fileBytes)), text_(IniDocument("")) {
  if (encoding_ != FileEncoding::Utf16Le && encoding_ != FileEncoding::Utf16Be) {
    text_ = IniDocument(std::move(fileBytes));
    return;
  }
  std::string_view units = std::string_view(fileBytes).substr(2);
  if (units.size() % 2 != 0) oddByte_ = units.substr(units.size() - 1);
  text_ = Utf16IniDocument(DecodeUtf16(units, BigEndian(encoding_)));
}

std::optional<std::string> SettingsDocument::Find(std::string_view section, std::string_view key,
                                                  bool* lossy) const {
  if (lossy) *lossy = false;
  if (const auto* bytes = std::get_if<IniDocument>(&text_)) return bytes->Find(section, key);
  const auto& units = std::get<Utf16IniDocument>(text_);
  std::optional<std::u16string> value = units.Find(codec_->ToUtf16(section), codec_->ToUtf16(key));
  if (!value) return std::nullopt;
  bool replaced = false;
  std::string cp932 = codec_->FromUtf16(*value, &replaced);
  if (lossy) *lossy = replaced;
  return CutToValueBuffer(cp932);
}

void SettingsDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  if (const auto* bytes = std::get_if<IniDocument>(&text_)) {
    text_ = IniDocument(bytes->WithValue(section, key, value));
    return;
  }
  const auto& units = std::get<Utf16IniDocument>(text_);
  text_ = Utf16IniDocument(
      units.WithValue(codec_->ToUtf16(section), codec_->ToUtf16(key), codec_->ToUtf16(value)));
}

std::string SettingsDocument::FileBytes() const {
  if (const auto* bytes = std::get_if<IniDocument>(&text_)) return bytes->text();
  const bool big = BigEndian(encoding_);
  return EncodeUtf16(u"\uFEFF", big) + EncodeUtf16(std::get<Utf16IniDocument>(text_).text(), big) +
         oddByte_;
}

Cp932Text ReadableText(std::string_view fileBytes, const Cp932Codec& codec) {
  const FileEncoding encoding = EncodingOf(fileBytes);
  if (encoding != FileEncoding::Utf16Le && encoding != FileEncoding::Utf16Be) {
    return {std::string(fileBytes), {}};
  }
  const std::u16string units = DecodeUtf16(fileBytes.substr(2), BigEndian(encoding));
  Cp932Text out;
  std::size_t pos = 0, line = 0;
  while (pos < units.size()) {
    std::size_t end = units.find_first_of(u"\r\n", pos);
    if (end == std::u16string::npos) end = units.size();
    bool lossy = false;
    out.text += codec.FromUtf16(std::u16string_view(units).substr(pos, end - pos), &lossy);
    if (lossy) out.lossyLines.push_back(line);
    std::size_t next = end;
    if (next < units.size()) next += units.compare(next, 2, u"\r\n") == 0 ? 2 : 1;
    for (std::size_t i = end; i < next; ++i) out.text += static_cast<char>(units[i]);
    pos = next;
    ++line;
  }
  return out;
}

}  // namespace quib
