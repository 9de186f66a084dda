// Short (8.3) names: every file system name spelled in ASCII, for the places that take only a
// code page's bytes.
#pragma once

#include <optional>
#include <string>

namespace quib::win32 {

// The short form of an existing path, or the path itself when the system has none.
std::wstring ShortPathName(const std::wstring& path);

// An existing path in code page 932: as it is where the code page spells it, else by its short
// name, which names the same file; nothing when neither can be spelled.
std::optional<std::string> SpelledPath(const std::wstring& path);

// SpelledPath, or without it the path as well as the code page can spell it.
std::string PathText(const std::wstring& path);

}  // namespace quib::win32
