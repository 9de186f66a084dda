#include "platform/win32/code_page.h"

#include <windows.h>

namespace quib::win32 {

std::wstring Widen(std::string_view cp932) {
  if (cp932.empty()) return {};
  int size = static_cast<int>(cp932.size());
  int length = MultiByteToWideChar(CodePage932, 0, cp932.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CodePage932, 0, cp932.data(), size, wide.data(), length);
  return wide;
}

std::string Encode(unsigned codePage, std::wstring_view text, bool* lossy) {
  if (lossy) *lossy = false;
  if (text.empty()) return {};
  int size = static_cast<int>(text.size());
  if (codePage == CP_ACP) codePage = GetACP();
  // UTF-8, which Windows may use as its ANSI code page, spells every character and refuses the
  // flag, the default character and the report of replaced characters that the others take.
  const bool utf8 = codePage == CP_UTF8;
  DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const char* unspelled = utf8 ? nullptr : "?";
  BOOL usedDefault = FALSE;
  BOOL* defaultSeen = lossy && !utf8 ? &usedDefault : nullptr;
  int length =
      WideCharToMultiByte(codePage, flags, text.data(), size, nullptr, 0, unspelled, defaultSeen);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(codePage, flags, text.data(), size, bytes.data(), length, unspelled,
                      defaultSeen);
  if (lossy) *lossy = usedDefault != FALSE;
  return bytes;
}

std::string Narrow(std::wstring_view text) {
  return Encode(CodePage932, text);
}

bool FitsCodePage932(std::wstring_view text) {
  bool lossy = false;
  Encode(CodePage932, text, &lossy);
  return !lossy;
}

std::string CutToBytes(std::string cp932, std::size_t maxBytes) {
  std::size_t end = 0;
  while (end < cp932.size()) {
    std::size_t next = end + (IsDBCSLeadByteEx(CodePage932, static_cast<BYTE>(cp932[end])) ? 2 : 1);
    if (next > maxBytes || next > cp932.size()) break;
    end = next;
  }
  cp932.resize(end);
  return cp932;
}

}  // namespace quib::win32
