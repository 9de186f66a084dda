// Quib.exe meeting what a desktop does to a resident program: its windows closed from outside,
// the notification area restarting, and the shell reading the exe's icon.
#include <gtest/gtest.h>

#include "driver.h"

namespace quib::wine {
namespace {

const std::vector<WORD> kSelectChord = {VK_SHIFT, VK_CONTROL};
const std::string kExitCaption = "終了確認";

std::string Settings(const Installation& at, const std::string& system = "") {
  return "[SYSTEM]\r\n" + system + "[CMD0]\r\nDISCRIPTION=probe\r\nCMDLINE=" + at.folder() +
         "probe.exe\r\nRUNPOS=111111111\r\nACTCODE=lr\r\n";
}

void LeftToRight() {
  Gesture(kSelectChord, {300, 400}, {600, 400});
}

class Desktop : public testing::Test {
 protected:
  Installation at_{testing::UnitTest::GetInstance()->current_test_info()->name()};
};

// As "taskkill" without /f does: a close to every top-level window of the program.
TEST_F(Desktop, ACloseToAnyOfItsWindowsLeavesItWorkingOrAsksFirst) {
  at_.WriteSettings(Settings(at_));
  QuibProcess quib(at_);
  HWND application = quib.Application(), panel = quib.Panel(), popup = quib.Popup();
  ASSERT_TRUE(application && panel && popup);

  PostMessageW(popup, WM_CLOSE, 0, 0);
  for (HWND window : {application, panel}) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    HWND box = quib.WaitForBox(kExitCaption);
    ASSERT_NE(box, nullptr);
    Answer(box, IDCANCEL);
    ASSERT_TRUE(WaitFor([&] { return !quib.HasBox(); }));
  }
  Sleep(300);
  EXPECT_FALSE(quib.HasBox()) << "asked twice";
  EXPECT_TRUE(IsWindow(application) && IsWindow(panel) && IsWindow(popup));
  EXPECT_TRUE(quib.Running());
  LeftToRight();
  EXPECT_TRUE(at_.WaitForProbeRecords(1)) << "the gestures stopped working";
}

TEST_F(Desktop, ACloseWhileABoxIsOpenAsksOnceTheBoxIsAnswered) {
  at_.WriteSettings(Settings(at_, "MODE=1\r\n"));
  QuibProcess quib(at_);
  LeftToRight();
  HWND question = quib.WaitForBox("QUIB プログラムの実行確認");
  ASSERT_NE(question, nullptr);
  for (HWND window : {quib.Application(), quib.Panel(), quib.Popup()}) {
    PostMessageW(window, WM_CLOSE, 0, 0);
  }
  EXPECT_EQ(quib.WaitForBox(kExitCaption, 500ms), nullptr) << "asked over the open box";
  Answer(question, IDCANCEL);
  HWND exit = quib.WaitForBox(kExitCaption);
  ASSERT_NE(exit, nullptr);
  Answer(exit, IDOK);
  EXPECT_EQ(quib.WaitForExit(10000ms), 0);
  EXPECT_TRUE(WaitFor([] { return !TrayShowsIcons(); })) << "an icon is left";
  EXPECT_TRUE(at_.ProbeRecords().empty());
}

TEST_F(Desktop, AfterAnExitAskedFromOutsideANewStartRuns) {
  at_.WriteSettings(Settings(at_));
  {
    QuibProcess quib(at_);
    PostMessageW(quib.Application(), WM_CLOSE, 0, 0);
    HWND box = quib.WaitForBox(kExitCaption);
    ASSERT_NE(box, nullptr);
    Answer(box, IDOK);
    ASSERT_EQ(quib.WaitForExit(10000ms), 0);
  }
  QuibProcess next(at_);
  EXPECT_TRUE(next.Running()) << "the mutex outlived its program";
  LeftToRight();
  EXPECT_TRUE(at_.WaitForProbeRecords(1));
}

TEST_F(Desktop, TheQuestionOfAGestureOverAnotherProgramComesToTheFront) {
  at_.WriteSettings(Settings(at_, "MODE=1\r\n"));
  QuibProcess quib(at_);
  ProbeInFront other(at_);
  ASSERT_EQ(GetForegroundWindow(), other.window());
  LeftToRight();
  HWND box = quib.WaitForBox("QUIB プログラムの実行確認");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == box; })) << "the box is behind";
  Answer(box, IDCANCEL);
}

// A path with a character code page 932 lacks and no short name (here: none, as the file is
// gone) would reach the settings program as another path.
TEST_F(Desktop, ADroppedPathTheProgramCannotSpellGetsABoxInstead) {
  at_.WriteSettings(Settings(at_));
  QuibProcess quib(at_);
  HWND panel = quib.Panel();
  PostMessageW(panel, WM_USER + 101, 0, WM_LBUTTONDOWN);
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(panel) != 0; }));
  const std::string spelled = at_.folder() + "work";
  DropFiles(quib.Id(), panel, {at_.folder() + "café.txt", spelled});
  HWND box = quib.WaitForBox("QUIB");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(BoxText(box),
            "このプログラムで表せない文字を名前に含むファイルは、設定プログラムに渡せません。");
  Answer(box, IDOK);
  ASSERT_TRUE(at_.WaitForProbeRecords(1));
  Sleep(300);
  ASSERT_EQ(at_.ProbeRecords().size(), 1u);
  EXPECT_EQ(at_.ProbeRecords()[0].arguments, "\"" + spelled + "\"");
}

// A shell that restarts forgets every icon and says so with "TaskbarCreated".
TEST_F(Desktop, TheIconComesBackWhenTheShellRestarts) {
  at_.WriteSettings(Settings(at_));
  QuibProcess quib(at_);
  ASSERT_TRUE(WaitFor(TrayShowsIcons)) << "no icon at start";
  NOTIFYICONDATAW icon = {};
  icon.cbSize = NOTIFYICONDATAW_V1_SIZE;
  icon.hWnd = quib.Panel();
  icon.uID = 0;
  ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &icon));
  ASSERT_TRUE(WaitFor([] { return !TrayShowsIcons(); }));
  PostMessageW(quib.Panel(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_TRUE(WaitFor(TrayShowsIcons)) << "the icon stayed away";
}

// The shell shows an exe's first icon group for the exe, its shortcuts and the Start menu.
BOOL CALLBACK FirstGroup(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) {
  *reinterpret_cast<std::wstring*>(found) = IS_INTRESOURCE(name) ? L"#" : name;
  return FALSE;
}

TEST_F(Desktop, TheProgramIconIsTheFirstIconGroupOfBothBuilds) {
  for (const std::string& exe : {at_.folder() + "Quib.exe", std::string(QUIB_WIN64_EXE)}) {
    HMODULE image = LoadLibraryExW(Wide(exe).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(image, nullptr) << exe << ": build it first";
    std::wstring first;
    EnumResourceNamesW(image, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, FirstGroup,
                       reinterpret_cast<LONG_PTR>(&first));
    FreeLibrary(image);
    EXPECT_EQ(Utf8(first), "MAINICON") << exe;
  }
}

}  // namespace
}  // namespace quib::wine
