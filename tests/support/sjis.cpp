/*
 * Converts text between UTF-8 and code page 932 with a single iconv call, and ends the test
 * program on a failure so that no caller gets half a text.
 */
#include "support/sjis.h"

#include <iconv.h>

#include <cstdio>
#include <cstdlib>

namespace quib::test {
namespace {

std::string convert(const char* to, const char* from, std::string_view in) {
  iconv_t cd = iconv_open(to, from);
  // Four bytes for each input byte leave room for growth: a half-width katakana takes one byte in
  // code page 932 and three in UTF-8.
  std::string out(in.size() * 4 + 4, '\0');
  // iconv takes a pointer to non-const text but does not change the input.
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  char* dst = out.data();
  size_t room = out.size();
  if (cd == reinterpret_cast<iconv_t>(-1) ||
      iconv(cd, &src, &left, &dst, &room) == static_cast<size_t>(-1)) {
    std::fprintf(stderr, "cannot convert test text from %s to %s\n", from, to);
    std::abort();
  }
  iconv_close(cd);
  // room now holds the bytes left unused, so this cuts the text to what was written.
  out.resize(out.size() - room);
  return out;
}

}  // namespace

std::string Sjis(std::string_view utf8) {
  return convert("CP932", "UTF-8", utf8);
}
std::string Utf8(std::string_view cp932) {
  return convert("UTF-8", "CP932", cp932);
}

}  // namespace quib::test
