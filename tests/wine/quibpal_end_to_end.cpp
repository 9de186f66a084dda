// QuibPal.exe on the real Win32 API: opened by Quib.exe's services and MODE 3, and on its own
// command line; driven from the keyboard and the mouse as a user would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "driver.h"

namespace quib::wine {
namespace {

const std::vector<WORD> kSelectChord = {VK_SHIFT, VK_CONTROL};
const std::vector<WORD> kServiceChord = {VK_CONTROL, VK_MENU};
constexpr wchar_t kPaletteClass[] = L"QuibPalette";
constexpr char kFailureCaption[] = "QUIB プログラム起動エラー";

// Commands starting the probe with their names as options; CMD0 starts it in the work folder.
std::string Settings(const Installation& at, const std::string& system) {
  auto command = [&](int n, const std::string& name, const std::string& keys) {
    return "[CMD" + std::to_string(n) + "]\r\nDISCRIPTION=" + name + "\r\nCMDLINE=" + at.folder() +
           "probe.exe\r\nRUNPOS=111111111\r\nOPTION=" + name + "\r\n" + keys;
  };
  return "[SYSTEM]\r\nTRIGGER4=1\r\n" + system +
         command(0, "メモ帳", "ACTCODE=lr\r\nPALETTE=1\r\nWORKDIR=" + at.folder() + "work\r\n") +
         command(1, "電卓", "ACTCODE=lrL\r\nPALETTE=2\r\n") +
         command(2, "ターミナル", "ACTCODE=Rl\r\nPALETTE=12\r\n") +
         command(3, "メール", "ACTCODE=lr\r\n");
}

// The palette's window, once it shows.
HWND WaitForPalette(std::chrono::milliseconds timeout = 8000ms) {
  HWND found = nullptr;
  WaitFor(
      [&] {
        found = FindWindowW(kPaletteClass, nullptr);
        return found && IsWindowVisible(found);
      },
      timeout);
  return found && IsWindowVisible(found) ? found : nullptr;
}

using FoundButtons = std::vector<std::pair<POINT, std::string>>;

BOOL CALLBACK AddButton(HWND child, LPARAM lParam) {
  wchar_t name[16] = {};
  GetClassNameW(child, name, 16);
  if (!IsWindowVisible(child) || lstrcmpiW(name, L"Button") != 0) return TRUE;
  RECT r;
  GetWindowRect(child, &r);
  std::wstring text(256, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(child, text.data(), 256)));
  reinterpret_cast<FoundButtons*>(lParam)->push_back({{r.left, r.top}, Utf8(text)});
  return TRUE;
}

// The descriptions on the buttons shown, top to bottom, column by column.
std::vector<std::string> Buttons(HWND palette) {
  FoundButtons found;
  EnumChildWindows(palette, AddButton, reinterpret_cast<LPARAM>(&found));
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first.x != b.first.x ? a.first.x < b.first.x : a.first.y < b.first.y;
  });
  std::vector<std::string> texts;
  for (const auto& button : found) texts.push_back(button.second);
  return texts;
}

bool Gone(HWND window) {
  return WaitFor([&] { return !IsWindow(window); });
}

void LeftClick(POINT at) {
  SetCursorPos(at.x, at.y);
  Sleep(100);
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, input, sizeof input[0]);
}

// QuibPal.exe started on its own, as Quib.exe starts it, in the installation's folder.
class PaletteProcess {
 public:
  PaletteProcess(const Installation& at, const std::string& arguments) {
    std::wstring exe = Wide(at.folder() + "QuibPal.exe");
    std::wstring line = L"\"" + exe + L"\" " + Wide(arguments);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                   Wide(at.folder()).c_str(), &startup, &info_);
  }
  ~PaletteProcess() {
    if (!info_.hProcess) return;
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 1);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  PaletteProcess(const PaletteProcess&) = delete;
  PaletteProcess& operator=(const PaletteProcess&) = delete;
  DWORD Id() const { return info_.dwProcessId; }
  bool Ended(std::chrono::milliseconds timeout = 5000ms) const {
    return WaitForSingleObject(info_.hProcess, static_cast<DWORD>(timeout.count())) ==
           WAIT_OBJECT_0;
  }

 private:
  PROCESS_INFORMATION info_ = {};
};

class QuibPalEndToEnd : public testing::Test {
 protected:
  void SetUp() override { at_.InstallPalette(); }
  Installation at_{testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(QuibPalEndToEnd, ServiceNineListsEveryCommandAndEnterStartsTheFirst) {
  at_.WriteSettings(Settings(at_, "WinService5=9\r\n"));
  QuibProcess quib(at_);
  Gesture(kServiceChord, {300, 400}, {600, 400});  // "lr", the fifth stroke
  HWND palette = WaitForPalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(Buttons(palette), (std::vector<std::string>{"メモ帳", "電卓", "ターミナル", "メール"}));
  EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == palette; })) << "not in front";
  RECT r;
  GetWindowRect(palette, &r);
  EXPECT_TRUE(PtInRect(&r, {600, 400})) << "not at the pointer";
  Press({}, VK_RETURN);
  ASSERT_TRUE(at_.WaitForProbeRecords(1)) << at_.ProbeLog();
  auto record = at_.ProbeRecords()[0];
  EXPECT_EQ(record.exe, "probe.exe");
  EXPECT_EQ(record.arguments, "メモ帳");
  EXPECT_EQ(record.folder, at_.folder() + "work");
  EXPECT_TRUE(Gone(palette));
  EXPECT_EQ(at_.SettingsBytes(), Cp932(Settings(at_, "WinService5=9\r\n"))) << "the palette wrote";
}

TEST_F(QuibPalEndToEnd, ModeThreeShowsTheTracesCommandsFirstAndADigitStartsOne) {
  at_.WriteSettings(Settings(at_, "MODE=3\r\n"));
  QuibProcess quib(at_);
  Gesture(kSelectChord, {300, 400}, {600, 400});
  HWND palette = WaitForPalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(Buttons(palette), (std::vector<std::string>{"メモ帳", "メール", "電卓"}));
  Press({}, '3');
  ASSERT_TRUE(at_.WaitForProbeRecords(1)) << at_.ProbeLog();
  EXPECT_EQ(at_.ProbeRecords()[0].arguments, "電卓");
  EXPECT_TRUE(Gone(palette));
}

// With MODE 3 a stroke over the probe opens the palette; the typing command picked there from
// the keyboard types into the probe, which the palette covered: Alt+Left exactly, the digit that
// picked it never reaching the probe, and nothing starts.
TEST_F(QuibPalEndToEnd, ATypingCommandPickedTypesIntoTheWindowTheStrokeWasDrawnOver) {
  at_.WriteSettings(
      "[SYSTEM]\r\nMODE=3\r\n[CMD0]\r\nDISCRIPTION=戻る\r\nACTCODE=lr\r\n"
      "RUNPOS=111111111\r\nSENDKEYS=%{LEFT}\r\n[CMD1]\r\nDISCRIPTION=メモ帳\r\n"
      "ACTCODE=lr\r\nRUNPOS=111111111\r\nCMDLINE=" +
      at_.folder() + "probe.exe\r\n");
  QuibProcess quib(at_);
  ProbeInFront probe(at_, L"--keys");
  ASSERT_EQ(GetForegroundWindow(), probe.window());
  ASSERT_TRUE(StrokeOverTheProbe());
  HWND palette = WaitForPalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(Buttons(palette), (std::vector<std::string>{"戻る", "メモ帳"}));
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == palette; }));
  Press({}, '1');
  EXPECT_TRUE(Gone(palette));
  const std::vector<std::string> altLeft{"down 18", "down 37 +alt", "up 37 +alt", "up 18"};
  WaitFor([&] { return ProbeKeys(at_).size() >= altLeft.size(); });
  Sleep(300);
  EXPECT_EQ(ProbeKeys(at_), altLeft);
  EXPECT_EQ(GetForegroundWindow(), probe.window());
  EXPECT_EQ(at_.ProbeRecords().size(), 1u) << "only the probe's own start: " << at_.ProbeLog();
}

// Keys go to no window of this system's own programs: over the settings program the palette
// does not offer the typing command, over another program's window it does.
TEST_F(QuibPalEndToEnd, ATypingCommandIsListedOverAProgramsWindowButNotOverOurs) {
  at_.WriteSettings(
      "[CMD0]\r\nDISCRIPTION=戻る\r\nSENDKEYS=%{LEFT}\r\n[CMD1]\r\n"
      "DISCRIPTION=メモ帳\r\nCMDLINE=" +
      at_.folder() + "probe.exe\r\n");
  struct Case {
    const char* exe;
    std::vector<std::string> listed;
  };
  const Case cases[] = {
      {"QuibIni.exe", {"メモ帳"}},
      {"probe.exe", {"戻る", "メモ帳"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exe);
    ProbeInFront window(at_, L"--window", c.exe);
    ASSERT_EQ(GetForegroundWindow(), window.window());
    PaletteProcess process(at_, "M");
    HWND palette = WaitForPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(Buttons(palette), c.listed);
    Press({}, VK_ESCAPE);
    EXPECT_TRUE(process.Ended());
  }
}

TEST_F(QuibPalEndToEnd, ServiceTenShowsPageOneOnly) {
  at_.WriteSettings(Settings(at_, "WinService5=10\r\n"));
  QuibProcess quib(at_);
  Gesture(kServiceChord, {300, 400}, {600, 400});
  HWND palette = WaitForPalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(Buttons(palette), (std::vector<std::string>{"メモ帳", "ターミナル"}));
  Press({}, VK_END);
  Press({}, VK_RETURN);
  ASSERT_TRUE(at_.WaitForProbeRecords(1)) << at_.ProbeLog();
  EXPECT_EQ(at_.ProbeRecords()[0].arguments, "ターミナル");
}

TEST_F(QuibPalEndToEnd, TypingFiltersByDescription) {
  at_.WriteSettings(Settings(at_, ""));
  SetCursorPos(500, 300);
  PaletteProcess pal(at_, "M");
  HWND palette = WaitForPalette();
  ASSERT_NE(palette, nullptr);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == palette; }));
  // The typed text reaches the palette as characters, as an input method would send them.
  for (wchar_t c : Wide("ル")) PostMessageW(palette, WM_CHAR, c, 0);
  EXPECT_TRUE(WaitFor([&] {
    return Buttons(palette) == std::vector<std::string>{"ターミナル", "メール"};
  })) << Buttons(palette).size();
  Press({}, VK_BACK);
  EXPECT_TRUE(WaitFor([&] { return Buttons(palette).size() == 4; }));
  Press({}, VK_ESCAPE);
  EXPECT_TRUE(pal.Ended());
  EXPECT_TRUE(at_.ProbeRecords().empty());
}

TEST_F(QuibPalEndToEnd, EscapeAndAClickElsewhereCloseIt) {
  at_.WriteSettings(Settings(at_, ""));
  SetCursorPos(700, 500);
  {
    PaletteProcess pal(at_, "M");
    HWND palette = WaitForPalette();
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == palette; }));
    Press({}, VK_ESCAPE);
    EXPECT_TRUE(pal.Ended()) << "Esc";
  }
  std::wstring probe = Wide(at_.folder() + "probe.exe");
  std::wstring line = L"\"" + probe + L"\" --window";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION window = {};
  ASSERT_TRUE(CreateProcessW(probe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &window));
  HWND other = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (other = FindVisibleWindow(L"Quib Probe Window")); }));
  SetCursorPos(700, 500);
  PaletteProcess pal(at_, "M");
  HWND palette = WaitForPalette();
  ASSERT_NE(palette, nullptr);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == palette; }));
  RECT r;
  GetWindowRect(other, &r);
  LeftClick({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  EXPECT_TRUE(pal.Ended()) << "a click elsewhere";
  TerminateProcess(window.hProcess, 0);
  CloseHandle(window.hThread);
  CloseHandle(window.hProcess);
  // Neither way starts anything: the probe's one record is its own window's.
  EXPECT_EQ(at_.ProbeRecords().size(), 1u);
}

TEST_F(QuibPalEndToEnd, ASecondStartReplacesTheFirst) {
  at_.WriteSettings(Settings(at_, ""));
  SetCursorPos(400, 300);
  PaletteProcess first(at_, "2");
  HWND old = WaitForPalette();
  ASSERT_NE(old, nullptr);
  PaletteProcess second(at_, "M");
  EXPECT_TRUE(first.Ended()) << "the first palette is still open";
  HWND palette = WaitForPalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_NE(palette, old);
  EXPECT_EQ(Buttons(palette).size(), 4u);
  // A click on a button starts it.
  HWND button = FindWindowExW(palette, nullptr, L"Button", Wide("メール").c_str());
  ASSERT_NE(button, nullptr);
  RECT r;
  GetWindowRect(button, &r);
  LeftClick({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  ASSERT_TRUE(at_.WaitForProbeRecords(1)) << at_.ProbeLog();
  EXPECT_EQ(at_.ProbeRecords()[0].arguments, "メール");
  EXPECT_TRUE(second.Ended());
}

TEST_F(QuibPalEndToEnd, ACommandThatCannotStartGivesQuibsFailureBox) {
  at_.WriteSettings("[CMD0]\r\nDISCRIPTION=probe\r\nCMDLINE=" + at_.folder() + "missing.exe\r\n");
  PaletteProcess pal(at_, "M");
  HWND palette = WaitForPalette();
  ASSERT_NE(palette, nullptr);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == palette; }));
  Press({}, VK_RETURN);
  HWND box = WaitForBoxOf(pal.Id(), kFailureCaption);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(BoxText(box),
            "\"probe\" の起動ができません。\r\r原因：ファイルが見つかりませんでした。");
  Answer(box, IDOK);
  EXPECT_TRUE(pal.Ended());
}

TEST_F(QuibPalEndToEnd, AnEmptyPageOffersTheSettingsProgram) {
  at_.WriteSettings(Settings(at_, ""));
  PaletteProcess pal(at_, "5");
  HWND palette = WaitForPalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(Buttons(palette), (std::vector<std::string>{"設定プログラムを開く"}));
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == palette; }));
  Press({}, VK_RETURN);
  ASSERT_TRUE(at_.WaitForProbeRecords(1)) << at_.ProbeLog();
  EXPECT_EQ(at_.ProbeRecords()[0].exe, "QuibIni.exe");
  EXPECT_EQ(at_.ProbeRecords()[0].arguments, "");
  EXPECT_TRUE(pal.Ended());
}

// No command has the trace or one near it: the palette says so and offers the settings program.
TEST_F(QuibPalEndToEnd, ATraceWithNothingNearOffersTheSettingsProgram) {
  at_.WriteSettings(Settings(at_, ""));
  PaletteProcess pal(at_, "A LRLRLR");
  HWND palette = WaitForPalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(Buttons(palette), (std::vector<std::string>{"設定プログラムを開く"}));
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == palette; }));
  Press({}, VK_ESCAPE);
  EXPECT_TRUE(pal.Ended());
  EXPECT_TRUE(at_.ProbeRecords().empty());
}

TEST_F(QuibPalEndToEnd, AnyOtherCommandLineNamesWhatItExpects) {
  at_.WriteSettings(Settings(at_, ""));
  PaletteProcess pal(at_, "9");
  HWND box = WaitForBoxOf(pal.Id(), "Plimsorvane パレット");
  ASSERT_NE(box, nullptr);
  const std::string text = BoxText(box);
  EXPECT_NE(text.find("「9」"), std::string::npos) << text;
  EXPECT_NE(text.find("M: すべてのコマンド"), std::string::npos) << text;
  EXPECT_NE(text.find("A lr"), std::string::npos) << text;
  Answer(box, IDOK);
  EXPECT_TRUE(pal.Ended());
  EXPECT_EQ(FindWindowW(kPaletteClass, nullptr), nullptr);
}

RECT WorkArea() {
  RECT work = {};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

// Every command of a full table, at 100 % and 150 %, with the pointer in the work area's
// bottom-right corner: the palette keeps inside the work area, its buttons too, and they grow
// with the DPI.
TEST_F(QuibPalEndToEnd, ItKeepsInsideTheWorkAreaAtTheScreensDpi) {
  std::string settings;
  for (int n = 0; n < 100; ++n) {
    settings += "[CMD" + std::to_string(n) + "]\r\nDISCRIPTION=コマンド " + std::to_string(n) +
                "\r\nCMDLINE=" + at_.folder() + "probe.exe\r\n";
  }
  at_.WriteSettings(settings);
  const RECT work = WorkArea();
  int rowAt96 = 0;
  for (DWORD dpi : {96, 144}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    ScreenDpi screen(dpi);
    SetCursorPos(work.right - 2, work.bottom - 2);
    PaletteProcess pal(at_, "M");
    HWND palette = WaitForPalette();
    ASSERT_NE(palette, nullptr);
    RECT frame;
    GetWindowRect(palette, &frame);
    EXPECT_TRUE(Inside(frame, work))
        << frame.left << "," << frame.top << " " << frame.right << "," << frame.bottom;
    EXPECT_EQ(Buttons(palette).size(), 100u);
    Sleep(300);
    Screenshot("palette-full-" + std::to_string(dpi));
    HWND last = FindWindowExW(palette, nullptr, L"Button", Wide("コマンド 99").c_str());
    ASSERT_NE(last, nullptr);
    RECT button;
    GetWindowRect(last, &button);
    EXPECT_TRUE(Inside(button, frame)) << "the last button is cut off";
    if (dpi == 96) {
      rowAt96 = button.bottom - button.top;
    } else {
      EXPECT_GT(button.bottom - button.top, rowAt96 * 5 / 4);
    }
    Press({}, VK_ESCAPE);
    EXPECT_TRUE(pal.Ended());
  }
}

// The pictures of the three forms for the guides, with real programs' icons: NAME.xwd in the
// artifacts, cropped to the rectangle printed for each. The trace's picture at the top left is
// in the trace display's colours.
TEST_F(QuibPalEndToEnd, ScreenshotsOfTheThreeForms) {
  const std::string windows = "C:\\windows\\";
  auto command = [&](int n, const std::string& name, const std::string& program,
                     const std::string& keys) {
    return "[CMD" + std::to_string(n) + "]\r\nDISCRIPTION=" + name + "\r\nCMDLINE=" + windows +
           program + "\r\n" + keys;
  };
  at_.WriteSettings(command(0, "メモ帳", "notepad.exe", "ACTCODE=lr\r\nPALETTE=1\r\n") +
                    command(1, "電卓", "system32\\calc.exe", "ACTCODE=lrL\r\nPALETTE=12\r\n") +
                    command(2, "エクスプローラー", "explorer.exe", "ACTCODE=Rl\r\nPALETTE=1\r\n") +
                    command(3, "レジストリ エディター", "regedit.exe", "ACTCODE=lr\r\n") +
                    command(4, "ワードパッド", "system32\\write.exe", "ACTCODE=rl\r\n"));
  struct Form {
    std::string arguments, name;
  };
  for (const Form& form :
       {Form{"M", "palette-all"}, Form{"1", "palette-page"}, Form{"A lr", "palette-trace"}}) {
    SCOPED_TRACE(form.name);
    SetCursorPos(200, 200);
    PaletteProcess pal(at_, form.arguments);
    HWND palette = WaitForPalette();
    ASSERT_NE(palette, nullptr);
    Sleep(500);
    Screenshot shot(form.name);
    RECT r;
    GetWindowRect(palette, &r);
    std::printf("%s: %ld,%ld,%ld,%ld\n", form.name.c_str(), r.left, r.top, r.right - r.left,
                r.bottom - r.top);
    if (form.arguments == "A lr" && shot.taken()) {
      EXPECT_EQ(shot.At(r.left + 1 + 8 + 4, r.top + 1 + 8 + 12), RGB(255, 0, 0));
      EXPECT_EQ(shot.At(r.left + 1 + 8 + 30, r.top + 1 + 8 + 12), RGB(0, 255, 0));
    }
    Press({}, VK_ESCAPE);
    EXPECT_TRUE(pal.Ended());
  }
}

}  // namespace
}  // namespace quib::wine
