#include "platform/win32/program_name.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/code_page.h"
#include "platform/win32/command_line.h"
#include "support/temp_folder.h"

namespace quib::win32 {
namespace {

// The probe under the frame host's name, showing its window, as a store app's frame.
class Frame {
 public:
  explicit Frame(const test::TempFolder& folder) {
    const std::wstring host = Widen(folder.path()) + L"ApplicationFrameHost.exe";
    CopyFileW((ExecutableFolder() + L"quib_probe.exe").c_str(), host.c_str(), FALSE);
    std::wstring line = L"\"" + host + L"\" --window";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                   Widen(folder.path()).c_str(), &startup, &process_);
    for (int tries = 0; tries < 100 && !window_; ++tries, Sleep(50)) {
      window_ = FindWindowW(L"QuibProbeWindow", nullptr);
    }
  }
  ~Frame() {
    TerminateProcess(process_.hProcess, 0);
    WaitForSingleObject(process_.hProcess, 5000);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  HWND window() const { return window_; }
  DWORD process() const { return process_.dwProcessId; }

 private:
  PROCESS_INFORMATION process_ = {};
  HWND window_ = nullptr;
};

TEST(ProgramName, TheProcessListNamesAProgramWithoutAskingTheProcess) {
  EXPECT_EQ(ListedFileName(GetCurrentProcessId()), L"quib_win32_tests.exe");
  test::TempFolder folder("listed");
  Frame frame(folder);
  ASSERT_NE(frame.window(), nullptr);
  EXPECT_EQ(ListedFileName(frame.process()), L"ApplicationFrameHost.exe");
  EXPECT_EQ(ListedFileName(0xFFFFFFF0), L"");
}

// The app's window is a child of the frame from another process: here this test program's.
TEST(ProgramName, AStoreAppIsNamedByTheProgramOfTheFramesChildFromAnotherProcess) {
  test::TempFolder folder("store app");
  Frame frame(folder);
  ASSERT_NE(frame.window(), nullptr);
  EXPECT_EQ(WindowProgramFileName(frame.window()), "ApplicationFrameHost.exe");
  HWND app = CreateWindowExW(0, L"STATIC", L"app", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50,
                             frame.window(), nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(WindowProgramFileName(frame.window()), "quib_win32_tests.exe");
  DestroyWindow(app);
  // Any other program's window is named by its own process, children or not.
  HWND own = CreateWindowExW(0, L"STATIC", L"own", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  EXPECT_EQ(WindowProgramFileName(own), "quib_win32_tests.exe");
  DestroyWindow(own);
}

}  // namespace
}  // namespace quib::win32
