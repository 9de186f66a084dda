// The file's encoding: the program takes code page 932 bytes, and UTF-16 with its mark.
#include <algorithm>

#include "check/check_rules.h"
#include "platform/portable/settings_document.h"

namespace quib::check {
namespace {

// Control bytes that no settings file holds: a NUL, or any below a space but the line breaks,
// tab, VT and FF the reader takes as blanks, and the Ctrl+Z an old editor puts at the end.
std::size_t BinaryBytes(std::string_view bytes) {
  return static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 && b != '\r' && b != '\n' && b != '\t' && b != '\v' && b != '\f' && b != 0x1A;
  }));
}

// The section and key of each line, as a reader that walks the lines names them.
struct LineName {
  std::string section, key;
};
std::vector<LineName> LineNames(std::string_view text) {
  std::vector<LineName> names;
  std::string section;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    const std::size_t first = line.find_first_not_of(" \t\v\f");
    line = first == std::string_view::npos ? std::string_view() : line.substr(first);
    std::string key;
    if (line.starts_with("[") && line.rfind(']') != std::string_view::npos) {
      section = std::string(line.substr(1, line.rfind(']') - 1));
    } else if (std::size_t eq = line.find('='); eq != std::string_view::npos) {
      key = std::string(line.substr(0, line.find_last_not_of(" \t\v\f", eq - 1) + 1));
    }
    names.push_back({section, key});
    pos = end < text.size() && text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
  }
  return names;
}

}  // namespace

void CheckEncoding(CheckContext& c, std::string_view fileBytes, const quib::Cp932Text& text) {
  const quib::FileEncoding encoding = quib::EncodingOf(fileBytes);
  switch (encoding) {
    case quib::FileEncoding::Utf16Le:
    case quib::FileEncoding::Utf16Be:
    case quib::FileEncoding::Utf8Signature: {
      if (encoding == quib::FileEncoding::Utf8Signature) {
        c.Add(Code("utf8-signature"), "", "",
              "the file is UTF-8 with its mark; the program reads its texts in code page 932 and "
              "writes it back in UTF-8 with the mark");
      } else {
        c.Add(Code("utf16-file"), "", "",
              "the file is UTF-16; the program reads its texts in code page 932 and writes it "
              "back in UTF-16");
      }
      const std::vector<LineName> names = LineNames(text.text);
      for (std::size_t line : text.lossyLines) {
        const LineName& at = names[line];
        c.Add(Code("character-lost"), at.section, at.key,
              "line " + std::to_string(line + 1) +
                  " holds a character that code page 932 cannot spell; the program reads it "
                  "as \"?\"");
      }
      return;
    }
    case quib::FileEncoding::Cp932:
      // Notepad saves a new file so; its bytes are never guessed at, only pointed out.
      if (quib::LooksLikeUtf8(fileBytes)) {
        c.Add(Code("utf8-file"), "", "",
              "the file looks like UTF-8 without its mark; the program reads its bytes as code "
              "page 932, so every text beyond ASCII shows garbled: save it again as \"UTF-8 "
              "with BOM\" (Notepad: Save As, Encoding) or as \"ANSI\" (Shift_JIS)");
      }
      break;
  }
  if (std::size_t binary = BinaryBytes(fileBytes)) {
    c.Add(Code("binary-content"), "", "",
          "the file holds " + std::to_string(binary) +
              " control bytes that no text holds; is it a settings file?");
  }
}

}  // namespace quib::check
