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

std::string PathText(const std::wstring& path) {
  return Narrow(FitsCodePage932(path) ? path : ShortPathName(path));
}

}  // namespace quib::win32
