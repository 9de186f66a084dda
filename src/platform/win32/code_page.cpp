#include "platform/win32/code_page.h"

#include <windows.h>

namespace quib::win32 {

std::wstring Decode(unsigned codePage, std::string_view bytes, bool* invalid) {
  if (invalid) *invalid = false;
  if (bytes.empty()) return {};
  const DWORD flags = invalid ? MB_ERR_INVALID_CHARS : 0;
  int size = static_cast<int>(bytes.size());
  int length = MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
  if (invalid) *invalid = length == 0;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, flags, bytes.data(), size, wide.data(), length);
  return wide;
}

std::wstring Widen(std::string_view cp932) {
  return Decode(CodePage932, cp932);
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
