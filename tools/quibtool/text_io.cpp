#include "text_io.h"

#include <iconv.h>

#include "platform/portable/posix_files.h"

#include <cerrno>
#include <cstdio>

namespace quibtool {
namespace {

// One conversion; stops at the first byte it cannot convert and reports where.
struct Converter {
  Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
  ~Converter() {
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts as much of in as it can; in is left at the first unconverted byte.
  std::string convert(std::string_view& in) {
    std::string out;
    char buffer[256];
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    while (left > 0) {
      char* dst = buffer;
      size_t room = sizeof buffer;
      size_t rc = iconv(cd, &src, &left, &dst, &room);
      out.append(buffer, static_cast<size_t>(dst - buffer));
      if (rc == static_cast<size_t>(-1) && errno != E2BIG) break;
    }
    in = std::string_view(src, left);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return out;
  }

  iconv_t cd;
};

}  // namespace

const quib::Cp932Codec& TheCp932Codec() {
  static const quib::IconvCp932 codec;
  return codec;
}

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
  Converter c("CP932", "UTF-8");
  std::string out = c.convert(utf8);
  if (!utf8.empty()) return std::nullopt;
  return out;
}

std::string Cp932ToUtf8(std::string_view cp932) {
  Converter c("UTF-8", "CP932");
  std::string out;
  while (!cp932.empty()) {
    out += c.convert(cp932);
    if (cp932.empty()) break;
    out += "\xEF\xBF\xBD";  // U+FFFD for the byte that does not convert
    std::size_t skip = 1;
    unsigned char lead = static_cast<unsigned char>(cp932[0]);
    bool leadByte = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
    if (leadByte && cp932.size() > 1) {
      unsigned char trail = static_cast<unsigned char>(cp932[1]);
      // A lead byte with a well-formed trail byte names one unmapped character.
      if (trail >= 0x40 && trail <= 0xFC && trail != 0x7F) skip = 2;
    }
    cp932.remove_prefix(skip);
  }
  return out;
}

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (char ch : utf8) {
    unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\u%04x", c);
          out += hex;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

}  // namespace quibtool
