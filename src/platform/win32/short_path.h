// Short (8.3) names: every file system name spelled in ASCII, for the places that take only a
// code page's bytes.
#pragma once

#include <string>

namespace quib::win32 {

// The short form of an existing path, or the path itself when the system has none.
std::wstring ShortPathName(const std::wstring& path);

}  // namespace quib::win32
