#include "settings/ini_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/cp932.h"

namespace quib {
namespace {

constexpr std::size_t kMaxValueBytes = 1023;  // a 1024-byte buffer and its terminator

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// ASCII letters match in either case; a double-byte character matches only itself, so its
// trail byte is never folded.
bool NamesMatch(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (IsLeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
    } else if (FoldAscii(a[i]) != FoldAscii(b[i])) {
      return false;
    }
  }
  return true;
}

// A value cut to its first 1023 bytes never ends in half a double-byte character.
std::string CutToBuffer(std::string_view value) {
  if (value.size() <= kMaxValueBytes) return std::string(value);
  std::size_t i = 0;
  while (i < kMaxValueBytes) {
    std::size_t width = IsLeadByte(static_cast<unsigned char>(value[i])) ? 2 : 1;
    if (i + width > kMaxValueBytes) break;
    i += width;
  }
  return std::string(value.substr(0, i));
}

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

IniDocument::IniDocument(std::string bytes) : bytes_(std::move(bytes)) {
  const std::string_view all(bytes_);
  auto spanOf = [&](std::string_view part) {
    return Span{static_cast<std::size_t>(part.data() - all.data()), part.size()};
  };
  bool breakSeen = false;
  // A UTF-8 signature, as editors write it, is not part of the first line.
  std::size_t pos = all.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (pos < all.size()) {
    std::size_t end = pos;
    while (end < all.size() && all[end] != '\r' && all[end] != '\n') ++end;
    std::size_t next = end;
    if (next < all.size()) next += all.substr(next, 2) == "\r\n" ? 2 : 1;
    if (!breakSeen && next > end) {
      lineBreak_ = all.substr(end, next - end);
      breakSeen = true;
    }
    std::string_view line = Trim(all.substr(pos, end - pos));
    if (!line.empty()) {
      std::size_t close = line.rfind(']');
      if (line.front() == '[' && close != std::string_view::npos) {
        sections_.push_back(
            {spanOf(Trim(line.substr(1, close - 1))), keys_.size(), 0, next, next > end});
      } else if (!sections_.empty()) {
        // Lines before the first header belong to no section and cannot be read.
        Key key{spanOf(line), std::nullopt, pos, end};
        if (std::size_t eq = line.find('='); eq != std::string_view::npos) {
          key.name = spanOf(Trim(line.substr(0, eq)));
          key.value = spanOf(Unquote(Trim(line.substr(eq + 1))));
        }
        keys_.push_back(key);
        Section& section = sections_.back();
        ++section.keyCount;
        section.tail = next;
        section.tailHasBreak = next > end;
      }
    }
    pos = next;
  }
}

// Duplicate sections are never merged: the first one is the only one.
const IniDocument::Section* IniDocument::findSection(std::string_view name) const {
  for (const Section& s : sections_) {
    if (NamesMatch(view(s.name), name)) return &s;
  }
  return nullptr;
}

// The first line with the name answers, even one without "=" (which gives the default).
const IniDocument::Key* IniDocument::findKey(const Section& section, std::string_view name) const {
  for (std::size_t i = section.firstKey; i < section.firstKey + section.keyCount; ++i) {
    if (NamesMatch(view(keys_[i].name), name)) return &keys_[i];
  }
  return nullptr;
}

std::optional<std::string> IniDocument::Find(std::string_view section, std::string_view key) const {
  // The real functions ignore blanks around the names asked for, too.
  const Section* s = findSection(Trim(section));
  if (!s) return std::nullopt;
  const Key* k = findKey(*s, Trim(key));
  if (!k || !k->value) return std::nullopt;
  // The value is a C string to the real functions: it ends at a NUL byte.
  std::string_view value = view(*k->value);
  return CutToBuffer(value.substr(0, value.find('\0')));
}

std::string IniDocument::WithValue(std::string_view section, std::string_view key,
                                   std::string_view value) const {
  section = Trim(section);
  key = Trim(key);
  std::string out = bytes_;
  const Section* s = findSection(section);
  if (!s) {
    if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += lineBreak_;
    out.append("[").append(section).append("]").append(lineBreak_);
    out.append(key).append("=").append(value).append(lineBreak_);
    return out;
  }
  if (const Key* k = findKey(*s, key)) {
    std::string line(view(k->name));
    line.append("=").append(value);
    return out.replace(k->begin, k->end - k->begin, line);
  }
  std::string line(key);
  line.append("=").append(value).append(lineBreak_);
  if (!s->tailHasBreak) line.insert(0, lineBreak_);
  return out.insert(s->tail, line);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[16384];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return bytes;
}

bool ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
  namespace fs = std::filesystem;
  // A linked settings file is replaced where it lives, and keeps its permissions. A file that
  // does not exist yet answers an error here, which only means there is nothing to keep.
  std::error_code missing, error;
  const fs::path target =
      fs::is_symlink(path, missing) ? fs::canonical(path, error) : fs::path(path);
  if (error) return false;
  const fs::file_status old = fs::status(target, missing);
  const std::string temporary = target.string() + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = std::fflush(file) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  if (ok && fs::exists(old)) fs::permissions(temporary, old.permissions(), error);
  if (ok && !error) fs::rename(temporary, target, error);
  if (!ok || error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

bool WriteIniValue(const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value) {
  std::optional<std::string> bytes = ReadWholeFile(path);
  std::error_code error;
  // A file that exists but cannot be read must not be replaced by one key alone.
  if (!bytes && std::filesystem::exists(path, error)) return false;
  if (error) return false;
  // A read-only file refuses the write as Windows refuses it; the rename below would not.
  const auto writable = std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                        std::filesystem::perms::others_write;
  if (bytes && (std::filesystem::status(path, error).permissions() & writable) ==
                   std::filesystem::perms::none) {
    return false;
  }
  IniDocument document(bytes.value_or(std::string()));
  return ReplaceFileAtomically(path, document.WithValue(section, key, value));
}

}  // namespace quib
