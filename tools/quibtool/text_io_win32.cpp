// The conversions the check rules need, on Windows, where the system converts code pages.
#include <windows.h>

#include "platform/win32/code_page.h"
#include "platform/win32/settings_file.h"
#include "text_io.h"

namespace quibtool {

using quib::win32::CodePage932;
using quib::win32::Decode;
using quib::win32::Encode;

const quib::Cp932Codec& TheCp932Codec() {
  static const quib::win32::Win32Cp932 codec;
  return codec;
}

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
  bool invalid = false, lossy = false;
  std::string out = Encode(CodePage932, Decode(CP_UTF8, utf8, &invalid), &lossy);
  if (invalid || lossy) return std::nullopt;
  return out;
}

// Bytes that name no character come out as U+FFFD, as the system converts them.
std::string Cp932ToUtf8(std::string_view cp932) {
  return Encode(CP_UTF8, Decode(CodePage932, cp932));
}

}  // namespace quibtool
