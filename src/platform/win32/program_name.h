// The file name of a process's executable, as EXCLUDEPROGRAMS names programs.
#pragma once

#include <windows.h>

#include <string>

namespace quib::win32 {

// Code page 932; empty when the process cannot be asked or code page 932 cannot spell the name.
std::string ProgramFileName(DWORD process);

}  // namespace quib::win32
