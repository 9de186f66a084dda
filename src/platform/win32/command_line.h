// The program's own command line.
#pragma once

#include <string>

namespace quib::win32 {

// What follows the program's own name, untouched: its quotes and blanks included.
std::wstring CommandLineArguments();

// The folder of the program's own executable, with its final backslash.
std::wstring ExecutableFolder();

}  // namespace quib::win32
