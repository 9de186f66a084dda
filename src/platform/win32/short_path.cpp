#include "platform/win32/short_path.h"

#include <windows.h>

#include "platform/win32/code_page.h"

namespace quib::win32 {

std::wstring ShortPathName(const std::wstring& path) {
  DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (size == 0) return path;
  std::wstring shortName(size, L'\0');
  DWORD length = GetShortPathNameW(path.c_str(), shortName.data(), size);
  if (length == 0 || length >= size) return path;
  shortName.resize(length);
  return shortName;
}

std::optional<std::string> SpelledPath(const std::wstring& path) {
  if (FitsCodePage932(path)) return Narrow(path);
  std::wstring shortName = ShortPathName(path);
  if (FitsCodePage932(shortName)) return Narrow(shortName);
  return std::nullopt;
}

std::string PathText(const std::wstring& path) {
  return SpelledPath(path).value_or(Narrow(path));
}

}  // namespace quib::win32
