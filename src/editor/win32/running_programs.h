// The programs whose windows the user sees, offered for EXCLUDEPROGRAMS.
#pragma once

#include <string>
#include <vector>

namespace quib::editor::win32 {

// The program of the window in front, passing over the taskbar, the desktop and Plimsorvane's
// own programs: opened from the notification area, the settings program finds the taskbar in
// front, and the program the user worked in just behind it. Empty when there is none.
std::string ProgramInFront();

// Every program with a window of its own on the screen, each once, sorted without regard to
// case; the same programs passed over.
std::vector<std::string> ProgramsWithWindows();

}  // namespace quib::editor::win32
