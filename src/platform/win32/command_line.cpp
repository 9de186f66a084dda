#include "platform/win32/command_line.h"

#include <windows.h>

#include <algorithm>
#include <string_view>

namespace quib::win32 {

// The name ends at its closing quote, or unquoted at the first blank.
std::wstring CommandLineArguments() {
  std::wstring_view line = GetCommandLineW();
  std::size_t end = 0;
  if (!line.empty() && line[0] == L'"') {
    end = line.find(L'"', 1);
    end = end == std::wstring_view::npos ? line.size() : end + 1;
  } else {
    end = std::min(line.find_first_of(L" \t"), line.size());
  }
  return std::wstring(line.substr(end));
}

std::wstring ExecutableFolder() {
  std::wstring path(32768, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return path.substr(0, path.find_last_of(L'\\') + 1);
}

}  // namespace quib::win32
