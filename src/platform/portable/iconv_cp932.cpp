#include <iconv.h>

#include <algorithm>
#include <cerrno>

#include "platform/cp932.h"
#include "platform/portable/posix_files.h"

namespace quib {
namespace {

// One conversion, from and to code units of one byte or two; where a unit cannot be converted
// the replacement is written and that character skipped.
template <class From, class To>
std::basic_string<To> Convert(const char* to, const char* from, std::basic_string_view<From> in,
                              std::basic_string_view<To> replacement,
                              std::size_t skip(std::basic_string_view<From>), bool* lossy) {
  std::basic_string<To> out;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  std::size_t pos = 0;
  To buffer[1024];
  while (pos < in.size()) {
    char* source = const_cast<char*>(reinterpret_cast<const char*>(in.data() + pos));
    std::size_t left = (in.size() - pos) * sizeof(From);
    char* target = reinterpret_cast<char*>(buffer);
    std::size_t room = sizeof buffer;
    std::size_t result = iconv(cd, &source, &left, &target, &room);
    const int error = errno;
    out.append(buffer,
               static_cast<std::size_t>(target - reinterpret_cast<char*>(buffer)) / sizeof(To));
    pos = in.size() - left / sizeof(From);
    if (result != static_cast<std::size_t>(-1) || error == E2BIG) continue;
    // EILSEQ or EINVAL: no character here, or only the start of one at the end.
    out.append(replacement);
    if (lossy) *lossy = true;
    pos += std::min(skip(in.substr(pos)), in.size() - pos);
  }
  iconv_close(cd);
  return out;
}

std::size_t Cp932Width(std::string_view rest) {
  return IsLeadByte(static_cast<unsigned char>(rest[0])) ? 2 : 1;
}

// A lone surrogate is one unit; a pair is one character.
std::size_t Utf16Width(std::u16string_view rest) {
  const bool pair = rest.size() > 1 && rest[0] >= 0xD800 && rest[0] <= 0xDBFF &&
                    rest[1] >= 0xDC00 && rest[1] <= 0xDFFF;
  return pair ? 2 : 1;
}

}  // namespace

// char16_t in the machine's order, which is little-endian on every machine we build for.
std::u16string IconvCp932::ToUtf16(std::string_view cp932) const {
  return Convert<char, char16_t>("UTF-16LE", "CP932", cp932, u"\u30FB", Cp932Width, nullptr);
}

std::string IconvCp932::FromUtf16(std::u16string_view text, bool* lossy) const {
  if (lossy) *lossy = false;
  return Convert<char16_t, char>("CP932", "UTF-16LE", text, "?", Utf16Width, lossy);
}

}  // namespace quib
