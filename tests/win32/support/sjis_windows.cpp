// The test texts' conversion on Windows, where the system's code page tables stand in for
// iconv.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/sjis.h"

namespace quib::test {
namespace {

std::string Convert(unsigned from, unsigned to, std::string_view in) {
  if (in.empty()) return {};
  int size = static_cast<int>(in.size());
  int length = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, in.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, in.data(), size, wide.data(), length);
  BOOL lossy = FALSE;
  BOOL* check = to == CP_UTF8 ? nullptr : &lossy;
  int bytes = WideCharToMultiByte(to, 0, wide.data(), length, nullptr, 0, nullptr, check);
  std::string out(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(to, 0, wide.data(), length, out.data(), bytes, nullptr, check);
  if (length == 0 || lossy) {
    std::fprintf(stderr, "cannot convert test text from %u to %u\n", from, to);
    std::abort();
  }
  return out;
}

}  // namespace

std::string Sjis(std::string_view utf8) {
  return Convert(CP_UTF8, 932, utf8);
}
std::string Utf8(std::string_view cp932) {
  return Convert(932, CP_UTF8, cp932);
}

}  // namespace quib::test
