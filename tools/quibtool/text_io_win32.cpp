// The conversions the check rules need, on Windows, where the system converts code pages.
#include <windows.h>

#include "platform/win32/settings_file.h"
#include "text_io.h"

namespace quibtool {
namespace {

std::wstring ToWide(unsigned codePage, DWORD flags, std::string_view text, bool* failed) {
  if (text.empty()) return {};
  int size =
      MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()), nullptr, 0);
  *failed = size == 0;
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()), wide.data(),
                      size);
  return wide;
}

std::string FromWide(unsigned codePage, DWORD flags, const std::wstring& wide, BOOL* lossy) {
  if (wide.empty()) return {};
  int size = WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()),
                                 nullptr, 0, nullptr, lossy);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), out.data(), size,
                      nullptr, lossy);
  return out;
}

}  // namespace

const quib::Cp932Codec& TheCp932Codec() {
  static const quib::win32::Win32Cp932 codec;
  return codec;
}

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
  bool failed = false;
  std::wstring wide = ToWide(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, &failed);
  BOOL lossy = FALSE;
  std::string out = FromWide(932, WC_NO_BEST_FIT_CHARS, wide, &lossy);
  if (failed || lossy) return std::nullopt;
  return out;
}

// Bytes that name no character come out as U+FFFD, as the system converts them.
std::string Cp932ToUtf8(std::string_view cp932) {
  bool failed = false;
  std::wstring wide = ToWide(932, 0, cp932, &failed);
  return FromWide(CP_UTF8, 0, wide, nullptr);
}

}  // namespace quibtool
