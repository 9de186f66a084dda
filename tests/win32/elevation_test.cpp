// The panel lets the shell's messages through to an elevated instance.
#include "platform/win32/elevation.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace quib::win32 {
namespace {

std::vector<std::pair<UINT, DWORD>> allowed;

BOOL WINAPI RecordFilter(HWND, UINT message, DWORD action, PCHANGEFILTERSTRUCT) {
  allowed.emplace_back(message, action);
  return TRUE;
}

TEST(Elevation, TheRestartNoticeAndEveryMessageOfADropAreLetThrough) {
  allowed.clear();
  HWND window =
      CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  AllowShellMessages(window, taskbarCreated, RecordFilter);
  DestroyWindow(window);
  EXPECT_EQ(allowed, (std::vector<std::pair<UINT, DWORD>>{{taskbarCreated, MSGFLT_ALLOW},
                                                          {WM_DROPFILES, MSGFLT_ALLOW},
                                                          {WM_COPYDATA, MSGFLT_ALLOW},
                                                          {0x0049, MSGFLT_ALLOW}}));
}

// Windows 7 and later have the function; the program looks it up rather than needing it.
TEST(Elevation, TheSystemsFilterIsFoundAndTakesThePanelsMessages) {
  MessageFilter filter = SystemMessageFilter();
  ASSERT_NE(filter, nullptr);
  HWND window =
      CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(filter(window, WM_DROPFILES, MSGFLT_ALLOW, nullptr));
  DestroyWindow(window);
  AllowShellMessages(window, 0, nullptr);  // without one there is nothing to call
}

}  // namespace
}  // namespace quib::win32
