// QuibIni.exe on the real Win32 API, driven through its controls, and Quib.exe reading what it
// saved; each case with a fresh folder holding both programs.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "driver.h"
#include "editor/win32/control_ids.h"
#include "platform/shortcut_text.h"
#include "platform/win32/key_names.h"
#include "settings/settings_schema.h"
#include "settings_program.h"

// After driver.h, which brings <windows.h>.
#include <commctrl.h>

namespace quib::wine {
namespace {

using namespace quib::editor::win32;

// CMD0 keeps gestures on (an ACTCODE of NONE there would switch them all off).
const std::string kFile =
    "; my settings\r\n"
    "[SYSTEM]\r\n"
    "LINKFLG=1\r\n"
    "\r\n"
    "[CMD0]\r\n"
    "DISCRIPTION=電卓\r\n"
    "CMDLINE=calc.exe\r\n"
    "ACTCODE=Rl\r\n"
    "MYNOTE=keep\r\n";

class QuibIniEndToEnd : public testing::Test {
 protected:
  QuibIniEndToEnd() { at_.InstallSettingsProgram(); }
  Installation at_{testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(QuibIniEndToEnd, ADroppedFileBecomesACommandThatQuibStartsAfterCtrlS) {
  at_.WriteSettings(kFile);
  const std::string probe = at_.folder() + "probe.exe";
  SettingsProgram editor(at_, "\"" + probe + "\"");
  ASSERT_NE(editor.window(), nullptr);
  // The new command is selected, unsaved, with its fields filled.
  EXPECT_EQ(SettingsProgram::Text(editor.control(IdDescription)), "probe");
  EXPECT_EQ(SettingsProgram::Text(editor.control(IdCmdline)), probe);
  EXPECT_EQ(editor.Caption().front(), '*');
  EXPECT_EQ(at_.SettingsBytes(), Cp932(kFile));

  editor.SetText(IdActcode, "lr");
  editor.CtrlS();
  std::string folder = at_.folder().substr(0, at_.folder().size() - 1);
  const std::string expected =
      Cp932(kFile + "[CMD1]\r\nDISCRIPTION=probe\r\nCMDLINE=" + probe +
            "\r\nACTCODE=lr\r\nWORKDIR=" + folder + "\r\nRUNPOS=111111111\r\n");
  ASSERT_TRUE(WaitFor([&] { return at_.SettingsBytes() == expected; })) << "the file is now:\n"
                                                                        << at_.SettingsBytes();
  EXPECT_NE(editor.Caption().front(), '*');
  PostMessageW(editor.window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(editor.WaitForExit(5000ms), 0);

  QuibProcess quib(at_);
  Gesture(kSelectChord, {300, 400}, {600, 400});
  ASSERT_TRUE(at_.WaitForProbeRecords(1)) << at_.ProbeLog();
  EXPECT_EQ(at_.ProbeRecords()[0].exe, "probe.exe");
  EXPECT_EQ(at_.ProbeRecords()[0].folder, folder);
}

TEST_F(QuibIniEndToEnd, TheLastGestureButtonReadsTheTraceQuibWrote) {
  at_.WriteSettings(kFile);
  QuibProcess quib(at_);
  SettingsProgram editor(at_);
  // A stroke from right to left starts nothing here, but LINKFLG writes its trace. It is drawn
  // below the window: under Wine, Quib.exe does not always see the pointer move over it.
  Gesture(kSelectChord, {600, 740}, {300, 740});
  ASSERT_TRUE(WaitFor([&] { return at_.SettingsBytes().find("LINK=rl") != std::string::npos; }))
      << at_.SettingsBytes();
  editor.Click(IdLastGesture);
  EXPECT_TRUE(WaitFor([&] { return SettingsProgram::Text(editor.control(IdActcode)) == "rl"; }))
      << SettingsProgram::Text(editor.control(IdActcode));
  EXPECT_EQ(editor.Caption().front(), '*');
}

TEST_F(QuibIniEndToEnd, AFileChangedOnDiskIsSavedOverOnYesAndReadAgainOnNo) {
  for (int answer : {IDYES, IDNO}) {
    SCOPED_TRACE(answer == IDYES ? "yes" : "no");
    at_.WriteSettings(kFile);
    SettingsProgram editor(at_);
    editor.SetText(IdOption, "-x");
    const std::string changed = kFile + "HOTKEY=Ctrl+Alt+C\r\n";
    at_.WriteSettings(changed);
    editor.Click(IdSave);
    HWND box = editor.WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(BoxText(box).find("ほかのプログラムが書き換えています"), std::string::npos)
        << BoxText(box);
    Answer(box, answer);
    if (answer == IDYES) {
      // The other program's change stays; the edit is written beside it.
      std::string expected = Cp932(changed + "OPTION=-x\r\n");
      EXPECT_TRUE(WaitFor([&] { return at_.SettingsBytes() == expected; })) << at_.SettingsBytes();
    } else {
      EXPECT_TRUE(WaitFor([&] { return SettingsProgram::Text(editor.control(IdOption)).empty(); }));
      EXPECT_TRUE(WaitFor([&] { return editor.Caption().front() != '*'; }));
      EXPECT_EQ(at_.SettingsBytes(), Cp932(changed));
    }
  }
}

// No Quib.Ini yet, as after copying the programs alone: the empty table says why, and that the
// first save makes the file.
TEST_F(QuibIniEndToEnd, AFolderWithoutASettingsFileSaysTheFirstSaveMakesIt) {
  SettingsProgram editor(at_);
  const std::string status = SettingsProgram::Text(editor.control(IdStatus));
  EXPECT_NE(status.find("Quib.Ini がまだありません"), std::string::npos) << status;
  editor.Click(IdAdd);
  ASSERT_TRUE(WaitFor([&] { return SettingsProgram::Text(editor.control(IdDescription)) != ""; }));
  editor.CtrlS();
  EXPECT_TRUE(WaitFor([&] {
    return at_.SettingsBytes().find("[CMD0]\r\nDISCRIPTION=") != std::string::npos;
  })) << at_.SettingsBytes();
}

// A write cut short left the settings under a temporary name and no Quib.Ini: the settings
// program puts them back before it opens, as Quib.exe does at its start, and says so; opened as
// empty and saved, the file would have left them behind.
TEST_F(QuibIniEndToEnd, AFileAWriteCutShortLeftUnderAnotherNameIsPutBackAndOpened) {
  at_.WriteSettings(kFile);
  const std::string file = at_.folder() + "Quib.Ini";
  const std::string leftover = at_.folder() + "Quib.Ini.7-1-3.tmp";
  ASSERT_TRUE(MoveFileA(file.c_str(), leftover.c_str()));
  SettingsProgram editor(at_);
  const std::string status = SettingsProgram::Text(editor.control(IdStatus));
  EXPECT_NE(status.find("書き込みの途中で残ったファイル"), std::string::npos) << status;
  EXPECT_NE(status.find("Quib.Ini.7-1-3.tmp"), std::string::npos) << status;
  EXPECT_EQ(at_.SettingsBytes(), Cp932(kFile));
  EXPECT_EQ(GetFileAttributesA(leftover.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(SettingsProgram::Text(editor.control(IdDescription)), "電卓");
}

// Notepad saves a new file as UTF-8 without a mark, which Quib.exe reads as code page 932; the
// guide suggests UTF-8 with a mark. The open offers to convert either, and the first save writes
// the converted file even without an edit.
TEST_F(QuibIniEndToEnd, AUtf8FileIsOfferedInCodePage932WhenOpenedAndSavedSo) {
  for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
    SCOPED_TRACE(mark.empty() ? "without a mark" : "with a mark");
    { std::ofstream(at_.folder() + "Quib.Ini", std::ios::binary) << mark + kFile; }
    SettingsProgram editor(at_, "", true, mark.empty() ? IDYES : IDOK);
    EXPECT_NE(editor.openBox().find(mark.empty() ? "UTF-8 (BOM なし) で書かれているようです"
                                                 : "UTF-8 (BOM 付き) で書かれています"),
              std::string::npos)
        << editor.openBox();
    EXPECT_NE(
        SettingsProgram::Text(editor.control(IdStatus)).find("Shift_JIS に変換して開きました"),
        std::string::npos)
        << SettingsProgram::Text(editor.control(IdStatus));
    EXPECT_EQ(SettingsProgram::Text(editor.control(IdDescription)), "電卓");
    EXPECT_EQ(editor.Caption().front(), '*');
    editor.Click(IdSave);
    EXPECT_TRUE(WaitFor([&] { return at_.SettingsBytes() == Cp932(kFile); }))
        << at_.SettingsBytes();
    EXPECT_TRUE(WaitFor([&] { return editor.Caption().front() != '*'; }));
  }
}

// いいえ takes the file as code page 932, as Quib.exe reads it: nothing to save until an edit.
TEST_F(QuibIniEndToEnd, AUtf8FileTakenAsItIsWritesNothingAndSaysSo) {
  { std::ofstream(at_.folder() + "Quib.Ini", std::ios::binary) << kFile; }
  SettingsProgram editor(at_, "", true, IDNO);
  EXPECT_NE(SettingsProgram::Text(editor.control(IdStatus)).find("Shift_JIS のファイルとして"),
            std::string::npos)
      << SettingsProgram::Text(editor.control(IdStatus));
  EXPECT_NE(editor.Caption().front(), '*');
  editor.Click(IdSave);
  EXPECT_TRUE(WaitFor([&] {
    return SettingsProgram::Text(editor.control(IdStatus)) == "保存する変更はありません。";
  })) << SettingsProgram::Text(editor.control(IdStatus));
  EXPECT_EQ(at_.SettingsBytes(), kFile);
}

// Another editor saved the file as UTF-8 while the window held an edit: the save asks about the
// encoding before anything else, and the file it writes is code page 932 throughout.
// The program this test ran as was in front when the settings program opened: its button adds
// that program's name, typed names go with it, and the save writes the list as the field shows.
TEST_F(QuibIniEndToEnd, TheProgramsFieldTakesTheProgramInFrontAndIsSavedAsTyped) {
  at_.WriteSettings(kFile);
  FrontWindow other({500, 400, 700, 500});
  ASSERT_TRUE(WaitFor([&] { return other.InFront(); }));
  SettingsProgram editor(at_);
  HWND front = editor.control(IdProgramsFront);
  ASSERT_TRUE(IsWindowEnabled(front));
  EXPECT_NE(SettingsProgram::Text(front).find("quibini_wine_tests.exe"), std::string::npos)
      << SettingsProgram::Text(front);
  editor.SetText(IdPrograms, "notepad.exe");
  editor.Click(IdProgramsFront);
  ASSERT_TRUE(WaitFor([&] {
    return SettingsProgram::Text(editor.control(IdPrograms)) ==
           "notepad.exe;quibini_wine_tests.exe";
  })) << SettingsProgram::Text(editor.control(IdPrograms));
  editor.Click(IdSave);
  const std::string expected = Cp932(kFile + "PROGRAMS=notepad.exe;quibini_wine_tests.exe\r\n");
  EXPECT_TRUE(WaitFor([&] { return at_.SettingsBytes() == expected; })) << at_.SettingsBytes();
}

TEST_F(QuibIniEndToEnd, ASaveOverAFileSavedAgainAsUtf8WritesOneEncoding) {
  at_.WriteSettings(kFile);
  SettingsProgram editor(at_);
  editor.SetText(IdOption, "-x");
  const std::string changed = kFile + "HOTKEY=Ctrl+Alt+C\r\n";
  { std::ofstream(at_.folder() + "Quib.Ini", std::ios::binary) << changed; }
  editor.Click(IdSave);
  HWND box = editor.WaitForBox();
  ASSERT_NE(box, nullptr);
  EXPECT_NE(BoxText(box).find("UTF-8 (BOM なし) で保存し直しています"), std::string::npos)
      << BoxText(box);
  Answer(box, IDOK);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }));
  box = editor.WaitForBox();
  ASSERT_NE(box, nullptr);
  EXPECT_NE(BoxText(box).find("ほかのプログラムが書き換えています"), std::string::npos)
      << BoxText(box);
  Answer(box, IDYES);
  const std::string expected = Cp932(changed + "OPTION=-x\r\n");
  EXPECT_TRUE(WaitFor([&] { return at_.SettingsBytes() == expected; })) << at_.SettingsBytes();
  EXPECT_EQ(SettingsProgram::Text(editor.control(IdDescription)), "電卓");
}

TEST_F(QuibIniEndToEnd, AReadOnlyFileIsLeftAloneAndTheEditStaysInTheWindow) {
  at_.WriteSettings(kFile);
  std::wstring path = Wide(at_.folder() + "Quib.Ini");
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
  SettingsProgram editor(at_);
  editor.SetText(IdOption, "-x");
  editor.Click(IdSave);
  HWND box = editor.WaitForBox();
  ASSERT_NE(box, nullptr);
  EXPECT_NE(BoxText(box).find("書き込めません"), std::string::npos) << BoxText(box);
  Answer(box, IDOK);
  EXPECT_EQ(at_.SettingsBytes(), Cp932(kFile));
  EXPECT_EQ(SettingsProgram::Text(editor.control(IdOption)), "-x");
  EXPECT_EQ(editor.Caption().front(), '*');
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The file as another editor saved it: UTF-16 with its mark.
void WriteUtf16Settings(const Installation& at, const std::string& utf8Text) {
  std::wstring units = L"\xFEFF" + Wide(utf8Text);
  HANDLE file = CreateFileW(Wide(at.folder() + "Quib.Ini").c_str(), GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, units.data(), static_cast<DWORD>(units.size() * sizeof(wchar_t)), &written,
            nullptr);
  CloseHandle(file);
}

TEST_F(QuibIniEndToEnd, ASaveOntoAFileThatBecameUtf16AsksFirstAndCancelKeepsBoth) {
  at_.WriteSettings(kFile);
  SettingsProgram editor(at_);
  editor.SetText(IdOption, "-x");
  WriteUtf16Settings(at_, kFile);
  const std::string utf16 = at_.SettingsBytes();
  editor.Click(IdSave);
  HWND box = editor.WaitForBox();
  ASSERT_NE(box, nullptr);
  EXPECT_NE(BoxText(box).find("UTF-16 で保存し直しています"), std::string::npos) << BoxText(box);
  Answer(box, IDCANCEL);
  ASSERT_TRUE(WaitFor([&] { return editor.WaitForBox(100ms) == nullptr; }));
  EXPECT_EQ(at_.SettingsBytes(), utf16);
  EXPECT_EQ(SettingsProgram::Text(editor.control(IdOption)), "-x");
  EXPECT_EQ(editor.Caption().front(), '*');
}

TEST_F(QuibIniEndToEnd, AKeyBothChangedIsAskedByNameAndYesWritesTheWindowsValue) {
  at_.WriteSettings(kFile);
  SettingsProgram editor(at_);
  editor.SetText(IdOption, "-mine");
  at_.WriteSettings(kFile + "OPTION=-theirs\r\n[CMD1]\r\nDISCRIPTION=other\r\nCMDLINE=b.exe\r\n");
  editor.Click(IdSave);
  HWND box = editor.WaitForBox();
  ASSERT_NE(box, nullptr);
  Answer(box, IDYES);  // save over the changed file
  ASSERT_TRUE(WaitFor([&] {
    box = editor.WaitForBox(100ms);
    return box && BoxText(box).find("「電卓」の OPTION") != std::string::npos;
  })) << (box ? BoxText(box) : "no question");
  EXPECT_NE(BoxText(box).find("「-theirs」"), std::string::npos) << BoxText(box);
  Answer(box, IDYES);
  // The other program's new command stays, and the window's value is written.
  const std::string expected =
      Cp932(kFile + "OPTION=-mine\r\n[CMD1]\r\nDISCRIPTION=other\r\nCMDLINE=b.exe\r\n");
  EXPECT_TRUE(WaitFor([&] { return at_.SettingsBytes() == expected; })) << at_.SettingsBytes();
}

// Two drops on the panel start two settings programs, each adding its command as CMD1.
// A second QuibIni.exe now hands over to the open window, so the other writer is an editor.
TEST_F(QuibIniEndToEnd, ACommandAddedMeanwhileElsewhereAndOneAddedHereBothStay) {
  at_.WriteSettings(kFile);
  SettingsProgram editor(at_, "\"" + at_.folder() + "one.exe\"");
  at_.WriteSettings(kFile + "\r\n[CMD1]\r\nDISCRIPTION=two\r\nCMDLINE=two.exe\r\n");
  editor.Click(IdSave);
  HWND box = editor.WaitForBox();
  ASSERT_NE(box, nullptr);
  Answer(box, IDYES);
  ASSERT_TRUE(WaitFor([&] { return at_.SettingsBytes().find("one.exe") != std::string::npos; }))
      << at_.SettingsBytes();
  const std::string saved = at_.SettingsBytes();
  EXPECT_NE(saved.find("[CMD1]\r\nDISCRIPTION=two\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("[CMD2]\r\nDISCRIPTION=one\r\n"), std::string::npos) << saved;
}

TEST_F(QuibIniEndToEnd, AValueAFieldRefusedStaysRefusedAfterAnotherCommandIsSelected) {
  at_.WriteSettings(kFile);
  SettingsProgram editor(at_);
  editor.SetText(IdOption, "\xF0\x9F\x98\x80");  // no Shift-JIS form
  editor.Click(IdAdd);
  ASSERT_TRUE(
      WaitFor([&] { return SettingsProgram::Text(editor.control(IdDescription)) != "電卓"; }));
  editor.Click(IdSave);
  HWND box = editor.WaitForBox();
  ASSERT_NE(box, nullptr);
  EXPECT_NE(BoxText(box).find("CMD0「電卓」の OPTION"), std::string::npos) << BoxText(box);
  Answer(box, IDOK);
  EXPECT_EQ(at_.SettingsBytes(), Cp932(kFile));
  // The save selected the command again, and its field holds what was typed.
  EXPECT_TRUE(WaitFor(
      [&] { return SettingsProgram::Text(editor.control(IdOption)) == "\xF0\x9F\x98\x80"; }));
}

TEST_F(QuibIniEndToEnd, ACommandFillingTheGapShowsTheHiddenSectionItWakes) {
  at_.WriteSettings(kFile +
                    "[CMD2]\r\nDISCRIPTION=wipe\r\nCMDLINE=format.bat\r\nHOTKEY=Ctrl+Alt+F\r\n");
  SettingsProgram editor(at_);
  HWND list = editor.control(IdList);
  EXPECT_EQ(ListView_GetItemCount(list), 1);
  EXPECT_NE(
      SettingsProgram::Text(editor.control(IdStatus)).find("CMD2 は Quib.exe に読み込まれません"),
      std::string::npos);
  editor.Click(IdAdd);
  ASSERT_TRUE(WaitFor([&] { return ListView_GetItemCount(list) == 3; }))
      << ListView_GetItemCount(list);
  EXPECT_NE(SettingsProgram::Text(editor.control(IdStatus)).find("保存すると Quib.exe が読み込む"),
            std::string::npos);
  editor.Click(IdDelete);  // the new command: the hidden one is hidden again
  HWND box = editor.WaitForBox();
  ASSERT_NE(box, nullptr);
  Answer(box, IDOK);
  EXPECT_TRUE(WaitFor([&] { return ListView_GetItemCount(list) == 1; }));
  EXPECT_NE(editor.Caption().front(), '*');
}

TEST_F(QuibIniEndToEnd, ADroppedPathOverTheLimitIsRefusedWithAMessage) {
  at_.WriteSettings(kFile);
  SettingsProgram editor(at_, "\"C:\\" + std::string(1100, 'x') + ".exe\"");
  HWND box = editor.WaitForBox();
  ASSERT_NE(box, nullptr);
  EXPECT_NE(BoxText(box).find("コマンドにできません"), std::string::npos) << BoxText(box);
  Answer(box, IDOK);
  EXPECT_TRUE(WaitFor([&] { return ListView_GetItemCount(editor.control(IdList)) == 1; }));
}

TEST_F(QuibIniEndToEnd, TheReloadButtonPressesQuibsReloadOrSaysItIsNotRunning) {
  at_.WriteSettings(kFile);
  {
    SettingsProgram editor(at_);
    editor.Click(IdReloadQuib);
    HWND box = editor.WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(BoxText(box).find("Quib.exe は動いていません"), std::string::npos) << BoxText(box);
    Answer(box, IDOK);
  }
  QuibProcess quib(at_);
  SettingsProgram editor(at_);
  editor.Click(IdReloadQuib);
  HWND box = quib.WaitForBox("QUIB プログラム読込");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(BoxText(box), "プログラム登録情報を読込みました。");
  // With Quib.exe's box open, a second reload is not asked for but said to wait.
  editor.Click(IdReloadQuib);
  HWND busy = editor.WaitForBox();
  ASSERT_NE(busy, nullptr);
  EXPECT_NE(BoxText(busy).find("その画面を閉じてから、もう一度お試しください"), std::string::npos)
      << BoxText(busy);
  Answer(busy, IDOK);
  Answer(box, IDOK);
  // The second click was never posted: no second box follows the first.
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); }));
  EXPECT_EQ(quib.WaitForBox("QUIB プログラム読込", 1000ms), nullptr);
}

TEST_F(QuibIniEndToEnd, ClosingWithUnsavedChangesAsksAndNoLeavesTheFileAsItWas) {
  at_.WriteSettings(kFile);
  SettingsProgram editor(at_);
  editor.SetText(IdOption, "-x");
  PostMessageW(editor.window(), WM_CLOSE, 0, 0);
  HWND box = editor.WaitForBox();
  ASSERT_NE(box, nullptr);
  Answer(box, IDCANCEL);
  ASSERT_TRUE(WaitFor([&] { return editor.WaitForBox(100ms) == nullptr; }));
  EXPECT_EQ(editor.WaitForExit(300ms), -1);
  PostMessageW(editor.window(), WM_CLOSE, 0, 0);
  box = editor.WaitForBox();
  ASSERT_NE(box, nullptr);
  Answer(box, IDNO);
  EXPECT_EQ(editor.WaitForExit(5000ms), 0);
  EXPECT_EQ(at_.SettingsBytes(), Cp932(kFile));
}

// The screen's dpi as Windows gives it to programs started after the change.
// The window as it opens on this screen, at 100 %, 150 % and 200 %: inside the work area, the
// bottom row's buttons on it and inside the window. scripts/wine-tests runs this case again in
// virtual desktops of 1366 x 768 and 1920 x 1080.
TEST_F(QuibIniEndToEnd, EveryButtonLiesInTheWorkAreaAt96And144And192Dpi) {
  at_.WriteSettings(kFile);
  for (DWORD dpi : {96, 144, 192}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    ScreenDpi screen(dpi);
    SettingsProgram editor(at_, "", false);
    HWND window = editor.window();
    ASSERT_NE(window, nullptr);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT frame;
    GetWindowRect(window, &frame);
    EXPECT_TRUE(Inside(frame, monitor.rcWork))
        << frame.left << "," << frame.top << " " << frame.right << "," << frame.bottom;
    for (int id :
         std::initializer_list<int>{IdApply, IdSave, IdReloadQuib, IdClose, IdAdd, IdDown}) {
      RECT button;
      GetWindowRect(editor.control(id), &button);
      EXPECT_TRUE(Inside(button, monitor.rcWork) && Inside(button, frame)) << "button " << id;
    }
    const RECT& work = monitor.rcWork;
    const std::string size =
        std::to_string(work.right - work.left) + "x" + std::to_string(work.bottom - work.top);
    // The run in each virtual desktop says which screen it saw.
    std::printf("work area %s at %lu dpi: window %ldx%ld\n", size.c_str(), dpi,
                frame.right - frame.left, frame.bottom - frame.top);
    Screenshot("quibini-fit-" + size + "-" + std::to_string(dpi));
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(editor.WaitForExit(5000ms), 0);
  }
}

// Dragged onto a monitor of another scale, the window takes the rectangle Windows suggests, even
// one reaching past the work area: the user's drag holds it there, and a jump would lose it.
TEST_F(QuibIniEndToEnd, AChangeOfScaleMovesTheWindowToTheSuggestedRectangle) {
  at_.WriteSettings(kFile);
  SettingsProgram editor(at_);  // at its smallest, so that the larger one fits the screen
  HWND window = editor.window();
  ASSERT_NE(window, nullptr);
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  RECT before;
  GetWindowRect(window, &before);
  const RECT& work = monitor.rcWork;
  // Back to a monitor of 96 dpi, at its own smallest size there: Wine's one small screen takes no
  // larger window.
  const LONG width = before.right - before.left, height = before.bottom - before.top;
  const RECT suggested = {work.right - width / 2, work.top + 40, work.right - width / 2 + width,
                          work.top + 40 + height};
  editor.SendDpiChanged(96, suggested);
  RECT after;
  GetWindowRect(window, &after);
  EXPECT_EQ(after.left, suggested.left);
  EXPECT_EQ(after.top, suggested.top);
  EXPECT_EQ(after.right, suggested.right);
  EXPECT_EQ(after.bottom, suggested.bottom);
  RECT close;
  GetWindowRect(editor.control(IdClose), &close);
  EXPECT_TRUE(Inside(close, after));
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(editor.WaitForExit(5000ms), 0);
}

// The eight page buttons write PALETTE as the digits of the pages pressed, in order.
TEST_F(QuibIniEndToEnd, ThePaletteButtonsWriteTheCommandsPages) {
  at_.WriteSettings(kFile);
  SettingsProgram editor(at_);
  ASSERT_NE(editor.window(), nullptr);
  editor.Click(IdPalette1 + 2);
  editor.Click(IdPalette1);
  ASSERT_TRUE(WaitFor([&] { return editor.Caption().front() == '*'; }));
  editor.CtrlS();
  ASSERT_TRUE(WaitFor([&] { return at_.SettingsBytes() == Cp932(kFile + "PALETTE=13\r\n"); }))
      << at_.SettingsBytes();
  editor.Click(IdPalette1);
  editor.CtrlS();
  EXPECT_TRUE(WaitFor([&] { return at_.SettingsBytes() == Cp932(kFile + "PALETTE=3\r\n"); }))
      << at_.SettingsBytes();
}

TEST_F(QuibIniEndToEnd, TheLabelsAccessKeysMoveTheFocusToTheirFields) {
  at_.WriteSettings(kFile);
  SettingsProgram editor(at_);
  ASSERT_TRUE(BringToFront(editor.window()));
  struct Key {
    WORD letter;
    int field;
  };
  // The hot-key box comes last: there Alt and a letter is a hot key, not an access key.
  for (Key key : {Key{'L', IdCmdline}, Key{'T', IdDescription}, Key{'G', IdActcode},
                  Key{'W', IdWorkdir}, Key{'H', IdHotkey}}) {
    Press({VK_MENU}, key.letter);
    EXPECT_TRUE(WaitFor([&] { return FocusOf(editor.window()) == editor.control(key.field); }))
        << "Alt+" << static_cast<char>(key.letter);
  }
}

void LeftButton(bool down) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  SendInput(1, &input, sizeof input);
}

// A stroke drawn with the left button in a control, between two points given as fractions of
// its size.
void DrawIn(HWND control, double x1, double y1, double x2, double y2) {
  RECT r;
  GetWindowRect(control, &r);
  auto at = [&](double x, double y) {
    return POINT{r.left + static_cast<LONG>((r.right - r.left) * x),
                 r.top + static_cast<LONG>((r.bottom - r.top) * y)};
  };
  SetCursorPos(at(x1, y1).x, at(x1, y1).y);
  Sleep(50);
  LeftButton(true);
  Sleep(50);
  Stroke(at(x1, y1), at(x2, y2));
  LeftButton(false);
  Sleep(100);
}

// The pad puts the drawn trace into the gesture field; the trial area names the command a
// stroke would start, from the cell it began in, and starts nothing though Quib.exe runs.
TEST_F(QuibIniEndToEnd, ThePadRecordsTheDrawnTraceAndTheTrialAreaOnlySaysWhatWouldStart) {
  at_.WriteSettings(kFile + "RUNPOS=111111111\r\n[CMD1]\r\nDISCRIPTION=probe\r\nCMDLINE=" +
                    at_.folder() + "probe.exe\r\nACTCODE=lr\r\nRUNPOS=000011111\r\n");
  QuibProcess quib(at_);
  SettingsProgram editor(at_);
  ASSERT_TRUE(BringToFront(editor.window()));
  DrawIn(editor.control(IdPad), 0.2, 0.8, 0.2, 0.2);  // upward
  EXPECT_TRUE(WaitFor([&] { return SettingsProgram::Text(editor.control(IdActcode)) == "Ll"; }))
      << SettingsProgram::Text(editor.control(IdActcode));
  EXPECT_EQ(editor.Caption().front(), '*');

  struct Trial {
    double x1, y1, x2, y2;
    std::string says;
  };
  const Trial trials[] = {
      {0.1, 0.5, 0.9, 0.5, "ジェスチャー lr (マス 4 から): どのコマンドも起動しません。"},
      {0.4, 0.5, 0.9, 0.5,
       "ジェスチャー lr (マス 5 から): CMD1「probe」が起動します。試すだけなので、何も起動していま"
       "せん。"},
      {0.2, 0.8, 0.2, 0.2,
       "ジェスチャー Ll (マス 7 から): CMD0「電卓」が起動します。試すだけなので、"
       "何も起動していません。"},
  };
  for (const Trial& t : trials) {
    DrawIn(editor.control(IdTrial), t.x1, t.y1, t.x2, t.y2);
    EXPECT_TRUE(WaitFor([&] {
      return SettingsProgram::Text(editor.control(IdTrialResult)) == t.says;
    })) << SettingsProgram::Text(editor.control(IdTrialResult));
  }
  Sleep(300);
  EXPECT_TRUE(at_.ProbeRecords().empty()) << at_.ProbeLog();
  EXPECT_TRUE(Screenshot("quibini-pad").taken());
}

// Apply saves, then asks Quib.exe for a reload without its box; every answer goes to the status
// line.
TEST_F(QuibIniEndToEnd, ApplySavesThenReloadsQuibAndSaysSoInTheStatusLine) {
  at_.WriteSettings(kFile);
  {
    SettingsProgram editor(at_);
    editor.SetText(IdOption, "-x");
    editor.Click(IdApply);
    EXPECT_TRUE(WaitFor([&] {
      return SettingsProgram::Text(editor.control(IdStatus)).find("Quib.exe は動いていない") !=
             std::string::npos;
    })) << SettingsProgram::Text(editor.control(IdStatus));
    EXPECT_EQ(editor.WaitForBox(300ms), nullptr);
    EXPECT_EQ(at_.SettingsBytes(), Cp932(kFile + "OPTION=-x\r\n"));
  }
  // Quib.exe reads the new gesture without a box of its own: the status line has said it.
  at_.WriteSettings(kFile + "RUNPOS=111111111\r\n");
  QuibProcess quib(at_);
  SettingsProgram editor(at_);
  const std::string probe = at_.folder() + "probe.exe";
  editor.SetText(IdCmdline, probe);
  editor.SetText(IdActcode, "lr");
  editor.Click(IdApply);
  EXPECT_TRUE(WaitFor([&] {
    return SettingsProgram::Text(editor.control(IdStatus)) ==
           "保存して、Quib.exe に読み込ませました。";
  })) << SettingsProgram::Text(editor.control(IdStatus));
  EXPECT_EQ(quib.WaitForBox("QUIB プログラム読込", 500ms), nullptr);
  EXPECT_NE(editor.Caption().front(), '*');
  Gesture(kSelectChord, {300, 740}, {600, 740});
  ASSERT_TRUE(at_.WaitForProbeRecords(1)) << at_.ProbeLog();
  EXPECT_EQ(at_.ProbeRecords()[0].exe, "probe.exe");
}

// A second start for the same file brings the first window to the front and hands it the
// dropped path as a new command; a start for another folder's file opens its own window.
TEST_F(QuibIniEndToEnd, ASecondStartBringsTheFirstWindowToTheFrontWithItsDroppedFile) {
  at_.WriteSettings(kFile);
  SettingsProgram first(at_);
  FrontWindow front({600, 500, 900, 700});
  ASSERT_TRUE(WaitFor([&] { return front.InFront(); }));
  const std::string probe = at_.folder() + "probe.exe";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION second = {};
  std::wstring exe = Wide(at_.folder() + "QuibIni.exe");
  std::wstring commandLine = L"\"" + exe + L"\" \"" + Wide(probe) + L"\"";
  ASSERT_TRUE(CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             Wide(at_.folder()).c_str(), &startup, &second));
  EXPECT_EQ(WaitForSingleObject(second.hProcess, 5000), WAIT_OBJECT_0);
  DWORD code = 1;
  GetExitCodeProcess(second.hProcess, &code);
  EXPECT_EQ(code, 0u);
  CloseHandle(second.hThread);
  CloseHandle(second.hProcess);
  EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == first.window(); }));
  EXPECT_TRUE(
      WaitFor([&] { return SettingsProgram::Text(first.control(IdDescription)) == "probe"; }));
  EXPECT_EQ(SettingsProgram::Text(first.control(IdCmdline)), probe);
  EXPECT_EQ(first.Caption().front(), '*');

  Installation other("AnotherFolder");
  other.InstallSettingsProgram();
  other.WriteSettings(kFile);
  SettingsProgram own(other);
  EXPECT_NE(own.window(), nullptr);
  EXPECT_NE(own.window(), first.window());
}

// A press of the left button on the control, which also brings its window to the front.

void TypeText(const std::string& letters) {
  for (char c : letters) Press({}, static_cast<WORD>(c));
}

// The starter settings of the release, as a new user has them.
std::string StarterSettings() {
  HANDLE file = CreateFileW((L"Z:" + Wide(QUIB_STARTER_INI)).c_str(), GENERIC_READ, FILE_SHARE_READ,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  std::string text(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
  CloseHandle(file);
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

// The control of a [SYSTEM] key on the options page.
HWND OptionControl(const SettingsProgram& editor, std::string_view key) {
  for (std::size_t i = 0; i < SystemKeys.size(); ++i) {
    if (SystemKeys[i].name == key) return editor.control(OptionControlId(i));
  }
  return nullptr;
}

bool Checked(HWND box) {
  return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// A new user's first session with the starter file of the release, only through the window:
// a gesture drawn in the pad and tried in the trial area, a hot key pressed into its field, a
// corner chosen, the run region dragged on the options page, Apply; then each works in Quib.exe.
TEST_F(QuibIniEndToEnd, ANewUserSetsUpAGestureAHotKeyACornerAndARegionThroughTheWindow) {
  at_.WriteSettings(StarterSettings());
  const std::string probe = at_.folder() + "probe.exe";
  QuibProcess quib(at_);
  SettingsProgram editor(at_);
  HWND window = editor.window();
  ASSERT_TRUE(BringToFront(window));

  auto addCommand = [&](const std::string& name) {
    editor.Click(IdAdd);
    ASSERT_TRUE(WaitFor(
        [&] { return SettingsProgram::Text(editor.control(IdDescription)) == "新しいコマンド"; }));
    editor.SetText(IdDescription, name);
    editor.SetText(IdCmdline, probe);
    editor.SetText(IdOption, name);
  };
  // A gesture, drawn left to right in the pad (the starter file leaves that stroke free), and
  // tried in the trial area: it names the command and starts nothing.
  addCommand("gesture");
  DrawIn(editor.control(IdPad), 0.1, 0.5, 0.9, 0.5);
  ASSERT_TRUE(WaitFor([&] { return SettingsProgram::Text(editor.control(IdActcode)) == "lr"; }))
      << SettingsProgram::Text(editor.control(IdActcode));
  DrawIn(editor.control(IdTrial), 0.4, 0.5, 0.9, 0.5);
  EXPECT_TRUE(WaitFor([&] {
    return SettingsProgram::Text(editor.control(IdTrialResult))
               .find("CMD3「gesture」が起動します") != std::string::npos;
  })) << SettingsProgram::Text(editor.control(IdTrialResult));

  addCommand("hotkey");
  ClickAt(editor.control(IdHotkey));
  Press({VK_CONTROL, VK_MENU}, 'P');
  ASSERT_TRUE(WaitFor([&] {
    return SettingsProgram::Text(editor.control(IdHotkeyText)) == "ファイルには Ctrl+Alt+P";
  })) << SettingsProgram::Text(editor.control(IdHotkeyText));

  addCommand("corner");
  HWND position = editor.control(IdDisplaypos);
  SendMessageW(position, CB_SETCURSEL, 1, 0);
  SendMessageW(window, WM_COMMAND, MAKEWPARAM(IdDisplaypos, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(position));

  // The options page: the run region switched on and dragged over the lower left of the screen.
  ASSERT_TRUE(BringToFront(window));
  Press({VK_CONTROL}, VK_TAB);
  HWND run = OptionControl(editor, "RUN");
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(run) != 0; }));
  EXPECT_FALSE(IsWindowVisible(editor.control(IdList)));
  ClickAt(run);
  ASSERT_TRUE(WaitFor([&] { return Checked(run); }));
  DrawIn(editor.control(IdRegionPicture), 0.1, 0.5, 0.6, 0.99);
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  // A pixel of the picture, which is smaller in a small window, stands for this many of the
  // screen's; the picture's frame is a few of its pixels.
  RECT picture;
  GetWindowRect(editor.control(IdRegionPicture), &picture);
  const int slack = 4 * width / (picture.right - picture.left);
  ASSERT_TRUE(WaitFor([&] {
    return std::stoi("0" + SettingsProgram::Text(editor.control(IdRegionEdit1 + 1))) >=
           height / 2 - slack;
  })) << SettingsProgram::Text(editor.control(IdRegionEdit1 + 1));
  const int left = std::stoi(SettingsProgram::Text(editor.control(IdRegionEdit1)));
  EXPECT_NEAR(left, width / 10, slack);

  // The same key through the list of all keys: the options page shows what it set.
  HWND messages = OptionControl(editor, "ACTERRMSG");
  EXPECT_FALSE(Checked(messages));
  Press({VK_CONTROL}, VK_TAB);
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(editor.control(IdKeyList)) != 0; }));
  Press({}, VK_TAB);
  TypeText("ACTERR");
  Sleep(200);
  EXPECT_EQ(SettingsProgram::Text(editor.control(IdKeyName)), "ACTERRMSG");
  Press({}, VK_TAB);
  Press({}, VK_SPACE);
  EXPECT_TRUE(WaitFor([&] { return Checked(messages); }));
  Press({VK_CONTROL, VK_SHIFT}, VK_TAB);  // back to the options page, and off there
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(messages) != 0; }));
  ClickAt(messages);
  EXPECT_TRUE(WaitFor([&] { return !Checked(messages); }));

  editor.Click(IdApply);
  EXPECT_TRUE(WaitFor([&] {
    return SettingsProgram::Text(editor.control(IdStatus)) ==
           "保存して、Quib.exe に読み込ませました。";
  })) << SettingsProgram::Text(editor.control(IdStatus));
  EXPECT_FALSE(quib.HasBox());
  const std::string saved = at_.SettingsBytes();
  EXPECT_NE(saved.find("RUN=ON\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("RUNX1=" + std::to_string(left) + "\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("ACTERRMSG=0\r\n"), std::string::npos) << saved;
  EXPECT_TRUE(at_.ProbeRecords().empty()) << at_.ProbeLog();

  // A second start brings this window to the front rather than opening another.
  {
    FrontWindow front({600, 500, 900, 700});
    ASSERT_TRUE(WaitFor([&] { return front.InFront(); }));
    EXPECT_EQ(RunAndWait(at_.folder() + "QuibIni.exe", 5000ms), 0);
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == window; }));
  }
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(editor.WaitForExit(5000ms), 0);

  // Below where the window was, inside the run region: the gesture starts its command.
  Gesture(kSelectChord, {300, 740}, {600, 740});
  ASSERT_TRUE(at_.WaitForProbeRecords(1)) << at_.ProbeLog();
  Press({VK_CONTROL, VK_MENU}, 'P');
  ASSERT_TRUE(at_.WaitForProbeRecords(2)) << at_.ProbeLog();
  SetCursorPos(0, 0);
  Sleep(100);
  RightButton(true);
  Sleep(100);
  RightButton(false);
  ASSERT_TRUE(at_.WaitForProbeRecords(3)) << at_.ProbeLog();
  // The same stroke begun right of the run region starts nothing. (Right, not left: under Wine
  // the chord is now and then seen a few samples late, which moves a start rightwards.)
  Gesture(kSelectChord, {700, 740}, {1000, 740});
  Sleep(500);
  auto records = at_.ProbeRecords();
  ASSERT_EQ(records.size(), 3u) << at_.ProbeLog();
  EXPECT_EQ(records[0].arguments, "gesture");
  EXPECT_EQ(records[1].arguments, "hotkey");
  EXPECT_EQ(records[2].arguments, "corner");
}

// The check reads a hot key with the names of the keyboard in use, as Quib.exe reads it, and says
// so in Japanese: "@" has a key of its own on a Japanese keyboard and none on a US one.
TEST_F(QuibIniEndToEnd, AHotKeysNoteFollowsTheKeyboardInUse) {
  at_.WriteSettings("[CMD0]\r\nCMDLINE=calc.exe\r\nACTCODE=Rl\r\nHOTKEY=Ctrl+@\r\n");
  const bool quibReadsIt = ParseShortCutText("Ctrl+@", quib::win32::LayoutKeyName).code != 0;
  SettingsProgram editor(at_);
  ASSERT_NE(editor.window(), nullptr);
  const std::string note = SettingsProgram::Text(editor.control(IdHotkeyNote));
  EXPECT_EQ(note.find("ホットキーとして読めません") == std::string::npos, quibReadsIt) << note;
}

// In the hot-key box Alt and a letter is the key being set, even where a button has that letter
// as its access key: 追加(A) adds no command, 削除(D) deletes none.
TEST_F(QuibIniEndToEnd, AltAndALetterInTheHotKeyBoxSetsTheKeyAndPressesNoButton) {
  at_.WriteSettings("[CMD0]\r\nDISCRIPTION=calc\r\nCMDLINE=calc.exe\r\n");
  SettingsProgram editor(at_);
  ASSERT_TRUE(BringToFront(editor.window()));
  HWND list = editor.control(IdList);
  for (const char letter : {'A', 'D'}) {
    SCOPED_TRACE(std::string(1, letter));
    ClickAt(editor.control(IdHotkey));
    Press({VK_MENU}, static_cast<WORD>(letter));
    const std::string expected = std::string("ファイルには Alt+") + letter;
    EXPECT_TRUE(WaitFor([&] {
      return SettingsProgram::Text(editor.control(IdHotkeyText)) == expected;
    })) << SettingsProgram::Text(editor.control(IdHotkeyText));
    EXPECT_EQ(ListView_GetItemCount(list), 1);
  }
}

TEST_F(QuibIniEndToEnd, ASystemValueRefusedStaysRefusedAfterAnotherKeyIsSelected) {
  at_.WriteSettings(kFile);
  SettingsProgram editor(at_);
  ASSERT_TRUE(BringToFront(editor.window()));
  Press({VK_CONTROL, VK_SHIFT}, VK_TAB);  // back round to the list of all keys
  Press({}, VK_TAB);
  TypeText("INTE");
  ASSERT_TRUE(
      WaitFor([&] { return SettingsProgram::Text(editor.control(IdKeyName)) == "INTERVAL"; }));
  editor.SetText(IdNumber, "-5");
  ClickAt(editor.control(IdKeyList));
  Sleep(1500);  // past the list's incremental search of "INTE"
  TypeText("MODE");
  ASSERT_TRUE(WaitFor([&] { return SettingsProgram::Text(editor.control(IdKeyName)) == "MODE"; }))
      << SettingsProgram::Text(editor.control(IdKeyName));
  Press({VK_CONTROL}, 'S');
  HWND box = editor.WaitForBox();
  ASSERT_NE(box, nullptr);
  EXPECT_NE(BoxText(box).find("[SYSTEM] の INTERVAL"), std::string::npos) << BoxText(box);
  Answer(box, IDOK);
  EXPECT_EQ(at_.SettingsBytes(), Cp932(kFile));
  // The save shows the key where a user sets it, on the options page, with the refused text.
  HWND interval = OptionControl(editor, "INTERVAL");
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(interval) != 0; }));
  EXPECT_EQ(SettingsProgram::Text(interval), "-5");
}

// Started by Quib.exe's service stroke, the settings program finds Quib.exe's hidden window in
// front, which took the foreground to pass it on: the user's window is the one it offers.
TEST_F(QuibIniEndToEnd, StartedByTheServiceStrokeItOffersTheUsersProgramNotQuibs) {
  at_.WriteSettings("[SYSTEM]\r\nTRIGGER4=1\r\n[CMD0]\r\nCMDLINE=calc.exe\r\nACTCODE=Rl\r\n");
  QuibProcess quib(at_);
  FrontWindow game({500, 100, 700, 200});
  ASSERT_TRUE(WaitFor([&] { return game.InFront(); }));
  Gesture({VK_CONTROL, VK_MENU}, {600, 600}, {300, 600});  // "rl": the settings program
  HWND editor = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    editor = FindWindowW(L"QuibIniWindow", nullptr);
    return editor && IsWindowVisible(editor);
  }));
  // The options page. The first key after the stroke's chord may go to Wine's own reading of
  // the modifiers, so the page key is pressed until the page shows.
  HWND add = GetDlgItem(editor, IdOptionAddProgramInFront);
  for (int tries = 0; tries < 3 && !(add && IsWindowVisible(add)); ++tries) {
    ASSERT_TRUE(BringToFront(editor));
    Press({VK_CONTROL}, VK_TAB);
    WaitFor(
        [&] {
          add = GetDlgItem(editor, IdOptionAddProgramInFront);
          return add && IsWindowVisible(add);
        },
        1000ms);
  }
  EXPECT_EQ(SettingsProgram::Text(add), "前面にあった quibini_wine_tests.exe を追加(&A)");
  PostMessageW(editor, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitFor([] { return FindWindowW(L"QuibIniWindow", nullptr) == nullptr; }));
}

// Before a game: the program in front when the settings program opened is offered for
// EXCLUDEPROGRAMS, and another one that runs is picked from the menu, by the keyboard.
TEST_F(QuibIniEndToEnd, TheProgramInFrontAndAPickedOneGoToTheExcludedPrograms) {
  at_.WriteSettings(kFile);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION other = {};
  std::wstring line = L"\"" + Wide(at_.folder() + "probe.exe") + L"\" --window";
  ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &other));
  ASSERT_TRUE(WaitFor([] { return FindVisibleWindow(L"Quib Probe Window") != nullptr; }));
  FrontWindow game({500, 400, 700, 500});  // a window of this test program, the one in front
  ASSERT_TRUE(WaitFor([&] { return game.InFront(); }));
  SettingsProgram editor(at_);
  auto text = [&](int id) { return SettingsProgram::Text(editor.control(id)); };

  // The options page: the program in front added, then one picked from the menu.
  ASSERT_TRUE(BringToFront(editor.window()));
  Press({VK_CONTROL}, VK_TAB);
  const int field = OptionControlId(
      static_cast<std::size_t>(&SystemKeyNamed("EXCLUDEPROGRAMS") - SystemKeys.data()));
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(editor.control(field)) != 0; }));
  EXPECT_EQ(text(IdOptionAddProgramInFront), "前面にあった quibini_wine_tests.exe を追加(&A)");
  editor.Click(IdOptionAddProgramInFront);
  ASSERT_TRUE(WaitFor([&] { return text(field) == "quibini_wine_tests.exe"; })) << text(field);
  editor.Click(IdOptionPickRunningProgram);
  ASSERT_TRUE(WaitFor([] {
    HWND menu = FindWindowW(L"#32768", nullptr);
    return menu && IsWindowVisible(menu);
  }));
  Press({}, 'P');  // the one running program whose name begins with p
  ASSERT_TRUE(WaitFor([&] { return text(field) == "quibini_wine_tests.exe;probe.exe"; }))
      << text(field);

  // The list of all keys shows the same, and names a program once however often it is added.
  ASSERT_TRUE(BringToFront(editor.window()));
  Press({VK_CONTROL}, VK_TAB);
  Press({}, VK_TAB);
  TypeText("EXCL");
  ASSERT_TRUE(WaitFor([&] { return text(IdKeyName) == "EXCLUDEPROGRAMS"; }));
  EXPECT_EQ(text(IdNumber), "quibini_wine_tests.exe;probe.exe");
  EXPECT_TRUE(IsWindowVisible(editor.control(IdAddProgramInFront)));
  editor.Click(IdAddProgramInFront);
  Sleep(300);
  EXPECT_EQ(text(IdNumber), "quibini_wine_tests.exe;probe.exe");
  SetWindowPos(editor.window(), HWND_TOP, 0, 0, 1024, 700, 0);
  Sleep(300);
  EXPECT_TRUE(Screenshot("quibini-excluded-programs").taken());
  ASSERT_TRUE(BringToFront(editor.window()));
  Press({VK_CONTROL}, 'S');
  EXPECT_TRUE(WaitFor([&] {
    return at_.SettingsBytes().find("EXCLUDEPROGRAMS=quibini_wine_tests.exe;probe.exe\r\n") !=
           std::string::npos;
  })) << at_.SettingsBytes();
  TerminateProcess(other.hProcess, 0);
  CloseHandle(other.hThread);
  CloseHandle(other.hProcess);
}

// The pictures of every page for the guides, of the starter file in a plain folder, and what
// they must show: the trace picture in the display's colours, each page in place of the others.
// The choice, then the recorder: what is pressed in the keys field is written in the sender's
// notation, before the window's own keys can act on it (Ctrl+S saves, Esc closes); Esc alone
// ends the recording with the keys as they were.
TEST_F(QuibIniEndToEnd, ACommandMadeToTypeRecordsThePressedKeysAndSavesOnlyThem) {
  at_.WriteSettings(kFile);
  SettingsProgram editor(at_, "", false);
  ASSERT_TRUE(BringToFront(editor.window()));
  Press({VK_MENU}, '5');  // キーを送る, from the keyboard
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(editor.control(IdSendkeys)) != 0; }));
  EXPECT_FALSE(IsWindowVisible(editor.control(IdCmdline)));
  // The hidden command line's access key leads nowhere; the keys field's leads to it.
  Press({VK_MENU}, 'L');
  Sleep(200);
  EXPECT_NE(FocusOf(editor.window()), editor.control(IdCmdline));
  Press({VK_MENU}, '6');
  EXPECT_TRUE(WaitFor([&] { return FocusOf(editor.window()) == editor.control(IdSendkeys); }));
  auto record = [&](const std::vector<WORD>& chord, WORD key) {
    editor.Click(IdRecordKeys);
    EXPECT_TRUE(WaitFor([&] { return FocusOf(editor.window()) == editor.control(IdSendkeys); }));
    Sleep(100);
    Press(chord, key);
    Sleep(300);
    return SettingsProgram::Text(editor.control(IdSendkeys));
  };
  EXPECT_EQ(record({VK_CONTROL}, 'S'), "^s");
  EXPECT_EQ(editor.Caption().front(), '*');  // recorded, not saved
  EXPECT_EQ(at_.SettingsBytes(), Cp932(kFile));
  EXPECT_EQ(record({}, VK_ESCAPE), "^s");
  EXPECT_NE(editor.window(), nullptr);
  EXPECT_EQ(record({VK_SHIFT, VK_CONTROL}, VK_TAB), "+^{TAB}");
  EXPECT_EQ(record({VK_MENU}, VK_LEFT), "%{LEFT}");
  Screenshot("quibini-typing-96");

  // Without a name and a command line it would end the table: the save says why, for typing.
  editor.SetText(IdDescription, "");
  editor.SetText(IdCmdline, "");
  editor.CtrlS();
  HWND box = editor.WaitForBox();
  ASSERT_NE(box, nullptr);
  EXPECT_NE(BoxText(box).find("キーを送るコマンドですが、説明がありません"), std::string::npos)
      << BoxText(box);
  Answer(box, IDOK);
  editor.SetText(IdDescription, "電卓");
  editor.SetText(IdCmdline, "calc.exe");
  editor.CtrlS();
  const std::string typing = Cp932(kFile + "SENDKEYS=%{LEFT}\r\n");
  ASSERT_TRUE(WaitFor([&] { return at_.SettingsBytes() == typing; })) << at_.SettingsBytes();
  // Back to the program, which was kept as it was: the arrow key moves within the choice.
  ASSERT_TRUE(BringToFront(editor.window()));
  Press({VK_MENU}, '5');
  Press({}, VK_UP);
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(editor.control(IdCmdline)) != 0; }));
  EXPECT_EQ(SettingsProgram::Text(editor.control(IdCmdline)), "calc.exe");
  editor.CtrlS();
  const std::string starting = Cp932(kFile + "SENDKEYS=\r\n");
  EXPECT_TRUE(WaitFor([&] { return at_.SettingsBytes() == starting; })) << at_.SettingsBytes();
  PostMessageW(editor.window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(editor.WaitForExit(5000ms), 0);

  // A typing command opens as one, at the larger scale too, with the check's note on keys the
  // sender cannot read under them.
  at_.WriteSettings(kFile + "SENDKEYS=%{LEFT}{NOPE}\r\n");
  ScreenDpi screen(144);
  SettingsProgram large(at_, "", false);
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(large.control(IdSendkeys)) != 0; }));
  EXPECT_EQ(SettingsProgram::Text(large.control(IdSendkeys)), "%{LEFT}{NOPE}");
  EXPECT_NE(
      SettingsProgram::Text(large.control(IdSendkeysNote)).find("8 文字目: この名前の { } はない"),
      std::string::npos)
      << SettingsProgram::Text(large.control(IdSendkeysNote));
  EXPECT_EQ(SendMessageW(large.control(IdSendsKeys), BM_GETCHECK, 0, 0), BST_CHECKED);
  Screenshot("quibini-typing-144");
}

TEST_F(QuibIniEndToEnd, ScreenshotsOfEveryPage) {
  Installation plain("C:\\", "Plimsorvane");
  plain.InstallSettingsProgram();
  plain.WriteSettings(StarterSettings());
  SettingsProgram editor(plain, "", false);
  SetWindowPos(editor.window(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
  Sleep(300);
  Screenshot commands("quibini-commands");
  ASSERT_TRUE(commands.taken());
  RECT picture;
  GetWindowRect(editor.control(IdPad), &picture);
  // The pad shows CMD0's trace in the display's colours: red upper left, lime upper right.
  EXPECT_EQ(commands.At(picture.left + 8, picture.top + 24), RGB(255, 0, 0));
  EXPECT_EQ(commands.At(picture.right - 8, picture.top + 24), RGB(0, 255, 0));

  ASSERT_TRUE(BringToFront(editor.window()));
  Press({VK_CONTROL}, VK_TAB);
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(editor.control(IdRegionPicture)) != 0; }));
  EXPECT_FALSE(IsWindowVisible(editor.control(IdList)));
  Sleep(300);
  {
    Screenshot options("quibini-options");
    ASSERT_TRUE(options.taken());
    // The trail's switch has a picture of its line beside it, in the line's own colour.
    RECT preview = {};
    for (std::size_t i = 0; i < SystemKeys.size(); ++i) {
      if (SystemKeys[i].name == "TRAIL") GetWindowRect(editor.control(OptionLabelId(i)), &preview);
    }
    int orange = 0;
    for (int y = preview.top; y < preview.bottom; ++y) {
      for (int x = preview.left; x < preview.right; ++x)
        orange += options.At(x, y) == RGB(255, 96, 0);
    }
    EXPECT_GT(orange, 20);
  }
  Press({VK_CONTROL}, VK_TAB);
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(editor.control(IdKeyList)) != 0; }));
  EXPECT_FALSE(IsWindowVisible(editor.control(IdRegionPicture)));
  Sleep(300);
  EXPECT_TRUE(Screenshot("quibini-system").taken());
  // And back round to the commands.
  Press({VK_CONTROL}, VK_TAB);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(editor.control(IdList)) != 0; }));

  // The guide's first gesture: a new command, drawn left to right, and tried.
  ASSERT_TRUE(BringToFront(editor.window()));
  editor.Click(IdAdd);
  ASSERT_TRUE(WaitFor([&] { return SettingsProgram::Text(editor.control(IdDescription)) != ""; }));
  editor.SetText(IdDescription, "文字コード表");
  editor.SetText(IdCmdline, "charmap.exe");
  DrawIn(editor.control(IdPad), 0.1, 0.5, 0.9, 0.5);
  DrawIn(editor.control(IdTrial), 0.4, 0.5, 0.9, 0.5);
  ASSERT_TRUE(WaitFor([&] { return SettingsProgram::Text(editor.control(IdActcode)) == "lr"; }));
  SetCursorPos(1020, 760);
  Sleep(300);
  EXPECT_TRUE(Screenshot("quibini-gesture").taken());

  // The guide's command that types: back in a browser, recorded from the keys themselves.
  ASSERT_TRUE(BringToFront(editor.window()));
  editor.Click(IdAdd);
  ASSERT_TRUE(WaitFor(
      [&] { return SettingsProgram::Text(editor.control(IdDescription)) == "新しいコマンド"; }));
  editor.SetText(IdDescription, "ブラウザーで戻る");
  editor.Click(IdSendsKeys);
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(editor.control(IdSendkeys)) != 0; }));
  DrawIn(editor.control(IdPad), 0.9, 0.5, 0.1, 0.5);
  editor.SetText(IdPrograms, "msedge.exe;chrome.exe;firefox.exe");
  editor.Click(IdRecordKeys);
  ASSERT_TRUE(WaitFor([&] { return FocusOf(editor.window()) == editor.control(IdSendkeys); }));
  Press({VK_MENU}, VK_LEFT);
  ASSERT_TRUE(
      WaitFor([&] { return SettingsProgram::Text(editor.control(IdSendkeys)) == "%{LEFT}"; }));
  SetCursorPos(1020, 760);
  Sleep(300);
  EXPECT_TRUE(Screenshot("quibini-typing").taken());
}

}  // namespace
}  // namespace quib::wine
