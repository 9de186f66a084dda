// Runs the per-user installer as a user would: silently and through its pages, over nothing, over
// an earlier install and over the running program; checks what it put where, runs the installed
// program, ends it through its own confirmation, uninstalls and checks what is left.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "release/shell_link.h"
#include "support/tray_icon_probe.h"

namespace {

namespace fs = std::filesystem;
using quib::test::HasTrayIcon;
using quib::test::ShortcutTarget;

constexpr DWORD kExitProgramRuns = 2;
const wchar_t* const kUninstallKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Plimsorvane";

// Wine passes the Unix environment through; a Unix path is reached through drive Z:.
std::wstring InstallerPath() {
  const char* path = std::getenv("QUIB_INSTALLER");
  if (path == nullptr) return L"";
  std::wstring wide(path, path + std::strlen(path));
  if (!wide.empty() && wide[0] == L'/') {
    for (wchar_t& c : wide) c = c == L'/' ? L'\\' : c;
    wide = L"Z:" + wide;
  }
  return wide;
}

fs::path KnownFolder(int csidl) {
  wchar_t buffer[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, csidl, nullptr, 0, buffer);
  return buffer;
}

fs::path InstallFolder() {
  return KnownFolder(CSIDL_LOCAL_APPDATA) / L"Programs" / L"Plimsorvane";
}
fs::path MenuFolder() {
  return KnownFolder(CSIDL_PROGRAMS) / L"Plimsorvane";
}
fs::path StartupShortcut() {
  return KnownFolder(CSIDL_STARTUP) / L"Plimsorvane.lnk";
}

template <typename Condition>
bool WaitFor(Condition condition, int ms = 20000) {
  for (int waited = 0; waited < ms; waited += 100) {
    if (condition()) return true;
    Sleep(100);
  }
  return condition();
}

// A started process, ended (if still running) and closed with the object.
class Process {
 public:
  explicit Process(std::wstring commandLine, const fs::path& folder = {}) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &si, &pi_)) {
      pi_ = {};
    }
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process() {
    if (!pi_.hProcess) return;
    if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi_.hProcess, 1);
    CloseHandle(pi_.hThread);
    CloseHandle(pi_.hProcess);
  }
  bool started() const { return pi_.hProcess != nullptr; }
  DWORD id() const { return pi_.dwProcessId; }
  // Waits for the end; answers the exit code, or -1 when it did not end in time.
  DWORD Wait(DWORD ms = 60000) const {
    if (!pi_.hProcess || WaitForSingleObject(pi_.hProcess, ms) != WAIT_OBJECT_0) {
      return static_cast<DWORD>(-1);
    }
    DWORD code = 0;
    GetExitCodeProcess(pi_.hProcess, &code);
    return code;
  }

 private:
  PROCESS_INFORMATION pi_{};
};

DWORD RunAndWait(const std::wstring& commandLine) {
  return Process(commandLine).Wait();
}

std::wstring Quoted(const fs::path& path) {
  return L"\"" + path.wstring() + L"\"";
}

// Every file and folder under a folder with its size and time of last change.
using Snapshot = std::map<std::wstring, std::pair<std::uintmax_t, long long>>;
Snapshot SnapshotOf(const fs::path& folder) {
  Snapshot snapshot;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
    std::uintmax_t size = entry.is_regular_file() ? entry.file_size() : 0;
    snapshot[fs::relative(entry.path(), folder).wstring()] = {
        size, entry.last_write_time().time_since_epoch().count()};
  }
  return snapshot;
}

std::vector<std::wstring> FilesIn(const fs::path& folder) {
  std::vector<std::wstring> names;
  for (const auto& [name, unused] : SnapshotOf(folder)) names.push_back(name);
  return names;
}

std::uintmax_t BytesIn(const fs::path& folder) {
  std::uintmax_t bytes = 0;
  for (const auto& [name, entry] : SnapshotOf(folder)) bytes += entry.first;
  return bytes;
}

std::wstring UninstallText(const wchar_t* value) {
  wchar_t buffer[MAX_PATH] = {};
  DWORD size = sizeof buffer;
  if (RegGetValueW(HKEY_CURRENT_USER, kUninstallKey, value, RRF_RT_REG_SZ, nullptr, buffer,
                   &size) != ERROR_SUCCESS) {
    return L"(none)";
  }
  return buffer;
}

DWORD UninstallNumber(const wchar_t* value) {
  DWORD number = 0, size = sizeof number;
  if (RegGetValueW(HKEY_CURRENT_USER, kUninstallKey, value, RRF_RT_REG_DWORD, nullptr, &number,
                   &size) != ERROR_SUCCESS) {
    return static_cast<DWORD>(-1);
  }
  return number;
}

bool UninstallKeyExists() {
  HKEY key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kUninstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

// The product version in the exe's version resource, as the Apps entry should show it.
std::wstring ProductVersion(const fs::path& exe) {
  DWORD unused = 0;
  std::vector<char> data(GetFileVersionInfoSizeW(exe.c_str(), &unused));
  if (data.empty() ||
      !GetFileVersionInfoW(exe.c_str(), 0, static_cast<DWORD>(data.size()), data.data())) {
    return L"(no version resource)";
  }
  void* text = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(data.data(), L"\\StringFileInfo\\041104B0\\ProductVersion", &text, &length)) {
    return L"(no product version)";
  }
  return static_cast<const wchar_t*>(text);
}

std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// What a page loads (pictures, scripts, styles) as the page names it.
std::vector<std::string> ResourcesOf(const std::string& html) {
  static const std::regex reference(
      R"(<(?:img|script|link|iframe|source)\b[^>]*\b(?:src|href)="([^"]*)\")");
  std::vector<std::string> names;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), reference);
       it != std::sregex_iterator(); ++it) {
    names.push_back((*it)[1]);
  }
  return names;
}

void Install(const std::wstring& options = L"/S") {
  std::wstring installer = InstallerPath();
  ASSERT_FALSE(installer.empty()) << "QUIB_INSTALLER names the installer";
  ASSERT_EQ(RunAndWait(L"\"" + installer + L"\" " + options), 0u);
}

// Uninstall.exe answers once it has handed over to the uninstaller, which copies itself away
// and runs from there; Uninstall.exe is the last file it removes but for the folder.
void Uninstall(const std::wstring& options) {
  fs::path uninstaller = InstallFolder() / L"Uninstall.exe";
  ASSERT_EQ(RunAndWait(Quoted(uninstaller) + L" " + options), 0u);
  EXPECT_TRUE(WaitFor([&] { return !fs::exists(uninstaller); }));
}

HWND WaitForPanel() {
  HWND panel = nullptr;
  WaitFor([&] { return (panel = FindWindowW(nullptr, L"Plimsorvane")) != nullptr; });
  return panel;
}

// Ends the program as its user does: closing the panel and confirming.
void EndProgram(HWND panel) {
  ASSERT_NE(panel, nullptr);
  DWORD processId = 0;
  GetWindowThreadProcessId(panel, &processId);
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
  PostMessageW(panel, WM_CLOSE, 0, 0);
  HWND confirm = nullptr;
  EXPECT_TRUE(WaitFor([&] { return (confirm = FindWindowW(L"#32770", L"終了確認")) != nullptr; }));
  SendMessageW(GetDlgItem(confirm, IDOK), BM_CLICK, 0, 0);
  EXPECT_EQ(WaitForSingleObject(process, 20000), WAIT_OBJECT_0);
  CloseHandle(process);
}

// A top-level dialog of the given process that has a control of the given id.
struct DialogSearch {
  DWORD processId;
  int controlId;
  HWND found;
};

BOOL CALLBACK MatchDialog(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<DialogSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (owner != search.processId || std::wcscmp(className, L"#32770") != 0 ||
      !IsWindowVisible(window) || !GetDlgItem(window, search.controlId)) {
    return TRUE;
  }
  search.found = window;
  return FALSE;
}

HWND DialogOf(DWORD processId, int controlId) {
  DialogSearch search{processId, controlId, nullptr};
  EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitForDialog(const Process& process, int controlId) {
  HWND dialog = nullptr;
  WaitFor([&] { return (dialog = DialogOf(process.id(), controlId)) != nullptr; });
  return dialog;
}

void Click(HWND dialog, int controlId) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(controlId, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, controlId)));
}

// Each case starts and ends with nothing of the program's on the machine.
class Installer : public ::testing::Test {
 protected:
  void SetUp() override { RemoveEverything(); }
  void TearDown() override { RemoveEverything(); }
  static void RemoveEverything() {
    std::error_code error;
    fs::remove_all(InstallFolder(), error);
    fs::remove_all(MenuFolder(), error);
    fs::remove(StartupShortcut(), error);
    RegDeleteTreeW(HKEY_CURRENT_USER, kUninstallKey);
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Plimsorvane");
  }
};

TEST_F(Installer, InstallsRunsEndsAndUninstallsLeavingTheSettings) {
  ASSERT_NO_FATAL_FAILURE(Install());
  const fs::path folder = InstallFolder();
  std::vector<std::wstring> expected = {L"LICENSE.txt",
                                        L"Quib.Ini",
                                        L"Quib.exe",
                                        L"QuibIni.exe",
                                        L"QuibPal.exe",
                                        L"Uninstall.exe",
                                        L"guide.html",
                                        L"guide.ja.html",
                                        L"images",
                                        L"images\\icon-option-prompt.png",
                                        L"images\\icon-program.png",
                                        L"images\\icon-stage0.png",
                                        L"images\\icon-stage1.png",
                                        L"images\\icon-stage2.png",
                                        L"images\\icon-stage3.png",
                                        L"images\\icon-stage4.png",
                                        L"images\\monitors.svg",
                                        L"images\\palette-all.png",
                                        L"images\\palette-page.png",
                                        L"images\\palette-trace.png",
                                        L"images\\quib-panel.png",
                                        L"images\\quibini-commands.png",
                                        L"images\\quibini-gesture.png",
                                        L"images\\quibini-options.png",
                                        L"images\\quibini-programs.png",
                                        L"images\\quibini-system.png",
                                        L"images\\quibini-typing.png",
                                        L"images\\trace-1.png",
                                        L"images\\trace-2.png",
                                        L"images\\trace-3.png",
                                        L"images\\trace-4.png",
                                        L"images\\trail.png",
                                        L"uninstall-core.exe"};
  EXPECT_EQ(FilesIn(folder), expected);
  // Silently, the start with Windows only when asked for.
  EXPECT_FALSE(fs::exists(StartupShortcut()));
  EXPECT_TRUE(fs::exists(MenuFolder()));
  EXPECT_TRUE(UninstallKeyExists());

  // An install over an earlier one keeps the user's settings.
  { std::ofstream(folder / L"Quib.Ini", std::ios::app) << "[CMD9]\r\nDISCRIPTION=mine\r\n"; }
  const auto size = fs::file_size(folder / L"Quib.Ini");
  ASSERT_NO_FATAL_FAILURE(Install(L"/S /STARTWITHWINDOWS"));
  EXPECT_EQ(fs::file_size(folder / L"Quib.Ini"), size);
  EXPECT_TRUE(fs::exists(StartupShortcut()));

  Process program(Quoted(folder / L"Quib.exe"), folder);
  ASSERT_TRUE(program.started());
  HWND panel = WaitForPanel();
  EXPECT_TRUE(WaitFor([&] { return HasTrayIcon(panel, 0); }));
  EXPECT_FALSE(HasTrayIcon(panel, 77));
  EXPECT_FALSE(IsWindowVisible(panel));
  ASSERT_NO_FATAL_FAILURE(EndProgram(panel));
  EXPECT_EQ(program.Wait(), 0u);

  // What a write cut short left beside Quib.Ini goes with the program.
  { std::ofstream(folder / L"Quib.Ini.5-1-2.tmp") << "[SYSTEM]\r\n"; }
  { std::ofstream(folder / L"Quib.Ini.5-1-2.bak") << "[SYSTEM]\r\n"; }
  ASSERT_NO_FATAL_FAILURE(Uninstall(L"/S"));
  EXPECT_EQ(FilesIn(folder), std::vector<std::wstring>{L"Quib.Ini"});
  EXPECT_FALSE(fs::exists(StartupShortcut()));
  EXPECT_FALSE(fs::exists(MenuFolder()));
  EXPECT_FALSE(UninstallKeyExists());
}

TEST_F(Installer, RemovesTheSettingsWhenAsked) {
  ASSERT_NO_FATAL_FAILURE(Install());
  { std::ofstream(InstallFolder() / L"Quib.Ini.5-1-2.bak") << "[SYSTEM]\r\n"; }
  ASSERT_NO_FATAL_FAILURE(Uninstall(L"/S /REMOVESETTINGS"));
  EXPECT_TRUE(WaitFor([] { return !fs::exists(InstallFolder()); }));
}

// Beside no Quib.Ini, what a write cut short left is the user's settings, which Quib.exe puts
// back at its next start: an uninstall that keeps the settings keeps it.
TEST_F(Installer, KeepsTheTextAWriteCutShortLeftWhenQuibIniIsMissing) {
  ASSERT_NO_FATAL_FAILURE(Install());
  const fs::path folder = InstallFolder();
  fs::rename(folder / L"Quib.Ini", folder / L"Quib.Ini.5-1-2.tmp");
  ASSERT_NO_FATAL_FAILURE(Uninstall(L"/S"));
  EXPECT_EQ(FilesIn(folder), std::vector<std::wstring>{L"Quib.Ini.5-1-2.tmp"});
}

// The Start menu holds the program, its guide in the user's language and the uninstaller, each
// starting in the program's folder, so a user who does not start it with Windows still finds it.
// scripts/wine-tests runs this case on a Japanese and on an English Windows.
TEST_F(Installer, TheStartMenuFolderHoldsTheProgramTheGuideInTheUsersLanguageAndTheUninstaller) {
  struct Names {
    const wchar_t* guide;
    const wchar_t* page;
    const wchar_t* uninstall;
    const wchar_t* settings;
  };
  const Names japanese{L"Plimsorvane ガイド.lnk", L"guide.ja.html",
                       L"Plimsorvane のアンインストール.lnk", L"Plimsorvane の設定.lnk"};
  const Names english{L"Plimsorvane guide.lnk", L"guide.html", L"Uninstall Plimsorvane.lnk",
                      L"Plimsorvane settings.lnk"};
  const Names& names =
      PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? japanese : english;

  ASSERT_NO_FATAL_FAILURE(Install());
  const fs::path folder = InstallFolder();
  std::vector<std::wstring> expected = {L"Plimsorvane.lnk", names.guide, names.uninstall,
                                        names.settings};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FilesIn(MenuFolder()), expected);
  const std::map<std::wstring, fs::path> targets = {{L"Plimsorvane.lnk", folder / L"Quib.exe"},
                                                    {names.settings, folder / L"QuibIni.exe"},
                                                    {names.guide, folder / names.page},
                                                    {names.uninstall, folder / L"Uninstall.exe"}};
  for (const auto& [shortcut, target] : targets) {
    SCOPED_TRACE(shortcut);
    const auto link = ShortcutTarget(MenuFolder() / shortcut);
    std::error_code error;
    EXPECT_TRUE(fs::equivalent(link.path, target, error)) << link.path;
    EXPECT_TRUE(fs::equivalent(link.folder, folder, error)) << link.folder;
  }
  ASSERT_NO_FATAL_FAILURE(Uninstall(L"/S"));
  EXPECT_FALSE(fs::exists(MenuFolder()));
}

TEST_F(Installer, TheAppsEntryShowsTheIconPublisherVersionAndSize) {
  ASSERT_NO_FATAL_FAILURE(Install());
  const fs::path folder = InstallFolder();
  EXPECT_EQ(UninstallText(L"DisplayIcon"), (folder / L"Quib.exe").wstring() + L",0");
  EXPECT_EQ(UninstallText(L"Publisher"), L"The Plimsorvane developers");
  EXPECT_EQ(UninstallText(L"DisplayVersion"), ProductVersion(folder / L"Quib.exe"));
  EXPECT_EQ(UninstallText(L"DisplayName"), L"Plimsorvane " + ProductVersion(folder / L"Quib.exe"));
  EXPECT_EQ(UninstallNumber(L"NoModify"), 1u);
  EXPECT_EQ(UninstallNumber(L"NoRepair"), 1u);
  // In KiB, of everything in the folder.
  const DWORD kib = static_cast<DWORD>(BytesIn(folder) / 1024);
  EXPECT_GE(UninstallNumber(L"EstimatedSize"), kib > 0 ? kib - 1 : 0);
  EXPECT_LE(UninstallNumber(L"EstimatedSize"), kib + 1);
}

// The guide's pages open straight from the folder: every picture beside them, named relative
// to the page.
TEST_F(Installer, TheGuidePagesFindTheirPicturesBesideThem) {
  ASSERT_NO_FATAL_FAILURE(Install());
  for (const wchar_t* page : {L"guide.html", L"guide.ja.html"}) {
    SCOPED_TRACE(page);
    const std::vector<std::string> pictures = ResourcesOf(FileText(InstallFolder() / page));
    EXPECT_FALSE(pictures.empty());
    for (const std::string& picture : pictures) {
      SCOPED_TRACE(picture);
      const fs::path path = fs::u8path(picture);
      EXPECT_TRUE(path.is_relative() && !path.has_root_name() &&
                  picture.find(':') == std::string::npos);
      EXPECT_TRUE(fs::is_regular_file(InstallFolder() / path));
    }
  }
}

// The machine type of an exe's image.
WORD MachineOf(const fs::path& exe) {
  std::ifstream in(exe, std::ios::binary);
  char header[4096] = {};
  in.read(header, sizeof header);
  const auto at = *reinterpret_cast<const DWORD*>(header + 0x3C);  // e_lfanew
  if (at + 6 > sizeof header) return 0;
  return *reinterpret_cast<const WORD*>(header + at + 4);
}

// The 64-bit build only where the machine itself is x64: a Windows on ARM gets the 32-bit one,
// which Windows 10 on ARM runs and its x64 emulation (Windows 11 only) does not need.
TEST_F(Installer, TheBuildInstalledIsTheOneTheMachineRuns) {
  ASSERT_NO_FATAL_FAILURE(Install());
  // Under Wine only x86 and x64 prefixes; a 32-bit process is told the machine's own kind.
  SYSTEM_INFO native;
  GetNativeSystemInfo(&native);
  const WORD expected = native.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64
                            ? IMAGE_FILE_MACHINE_AMD64
                            : IMAGE_FILE_MACHINE_I386;
  for (const wchar_t* exe : {L"Quib.exe", L"QuibIni.exe", L"QuibPal.exe"}) {
    SCOPED_TRACE(exe);
    EXPECT_EQ(MachineOf(InstallFolder() / exe), expected);
  }
}

// A running program of ours, by its own exe in the install folder.
struct RunningProgram {
  const wchar_t* exe;
  const wchar_t* arguments;
  const wchar_t* windowClass;
};
const RunningProgram kRunning[] = {{L"Quib.exe", L"", L"TFQuib1"},
                                   {L"QuibIni.exe", L"", L"QuibIniWindow"},
                                   {L"QuibPal.exe", L" M", L"QuibPalette"}};

HWND WindowOfProcess(DWORD processId, const wchar_t* windowClass) {
  HWND found = nullptr;
  WaitFor([&] {
    for (HWND w = FindWindowExW(nullptr, nullptr, windowClass, nullptr); w;
         w = FindWindowExW(nullptr, w, windowClass, nullptr)) {
      DWORD owner = 0;
      GetWindowThreadProcessId(w, &owner);
      if (owner == processId) found = w;
    }
    return found != nullptr;
  });
  return found;
}

// While a program of ours runs, its exe cannot be replaced on Windows: a silent install or
// uninstall ends with its own exit code and changes nothing; once it has ended it goes through.
TEST_F(Installer, OverARunningProgramASilentInstallOrUninstallChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(Install());
  const fs::path folder = InstallFolder();
  for (const RunningProgram& running : kRunning) {
    SCOPED_TRACE(running.exe);
    { std::ofstream(folder / L"guide.html", std::ios::trunc) << "stale"; }
    const Snapshot before = SnapshotOf(folder);
    const Snapshot menuBefore = SnapshotOf(MenuFolder());
    {
      Process program(Quoted(folder / running.exe) + running.arguments, folder);
      HWND window = WindowOfProcess(program.id(), running.windowClass);
      ASSERT_NE(window, nullptr);
      EXPECT_EQ(RunAndWait(L"\"" + InstallerPath() + L"\" /S"), kExitProgramRuns);
      EXPECT_EQ(RunAndWait(Quoted(folder / L"Uninstall.exe") + L" /S"), kExitProgramRuns);
      // The uninstaller itself, run in place, answers the same.
      EXPECT_EQ(RunAndWait(Quoted(folder / L"uninstall-core.exe") + L" /S _?=" + folder.wstring()),
                kExitProgramRuns);
      EXPECT_EQ(SnapshotOf(folder), before);
      EXPECT_EQ(SnapshotOf(MenuFolder()), menuBefore);
      EXPECT_TRUE(UninstallKeyExists());
      if (running.exe == std::wstring(L"Quib.exe")) {
        ASSERT_NO_FATAL_FAILURE(EndProgram(window));
      } else {
        PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_NE(program.Wait(20000), static_cast<DWORD>(-1));
      }
    }
    ASSERT_NO_FATAL_FAILURE(Install());
    EXPECT_NE(FileText(folder / L"guide.html"), "stale");
  }
}

// The installed program copied to a folder of its own, as a user who unpacked the zip has it:
// it runs and holds the mutex while the install folder stays empty.
fs::path PortableCopy() {
  const fs::path portable = KnownFolder(CSIDL_LOCAL_APPDATA) / L"Plimsorvane portable";
  std::error_code error;
  fs::remove_all(portable, error);
  Install();
  fs::copy(InstallFolder(), portable, fs::copy_options::recursive, error);
  Uninstall(L"/S /REMOVESETTINGS");
  return portable;
}

// A window's text through the message, which another process's control answers too.
std::wstring TextOf(HWND window) {
  wchar_t text[2048] = {};
  SendMessageW(window, WM_GETTEXT, 2048, reinterpret_cast<LPARAM>(text));
  return text;
}

BOOL CALLBACK CollectText(HWND window, LPARAM texts) {
  *reinterpret_cast<std::wstring*>(texts) += TextOf(window) + L"\n";
  return TRUE;
}

bool JapaneseWindows() {
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
}

// The pages speak the user's language, the licence page says in it what the English licence is,
// and no line names the install system that made them. scripts/wine-tests runs this case on a
// Japanese and on an English Windows.
TEST_F(Installer, TheFirstPageSpeaksTheUsersLanguageAndNamesNoInstallSystem) {
  Process installer(L"\"" + InstallerPath() + L"\"");
  HWND wizard = WaitForDialog(installer, IDOK);
  ASSERT_NE(wizard, nullptr);
  std::wstring texts = TextOf(wizard) + L"\n";
  EnumChildWindows(wizard, CollectText, reinterpret_cast<LPARAM>(&texts));
  EXPECT_EQ(texts.find(L"Nullsoft"), std::wstring::npos);
  EXPECT_NE(texts.find(JapaneseWindows() ? L"Plimsorvane の使用許諾です (英語)"
                                         : L"The licence under which Plimsorvane"),
            std::wstring::npos);
  Click(wizard, IDCANCEL);
  EXPECT_NE(installer.Wait(), static_cast<DWORD>(-1));
}

// Uninstall.exe's question over a running program is the uninstall's, not a setup's.
TEST_F(Installer, TheUninstallersQuestionOverTheRunningProgramIsTitledAsTheUninstall) {
  ASSERT_NO_FATAL_FAILURE(Install());
  const fs::path folder = InstallFolder();
  Process program(Quoted(folder / L"Quib.exe"), folder);
  HWND panel = WaitForPanel();
  ASSERT_NE(panel, nullptr);
  {
    Process uninstaller(Quoted(folder / L"Uninstall.exe"), folder);
    HWND box = WaitForDialog(uninstaller, IDRETRY);
    ASSERT_NE(box, nullptr);
    const std::wstring title = TextOf(box);
    EXPECT_NE(title.find(JapaneseWindows() ? L"アンインストール" : L"Uninstall"),
              std::wstring::npos);
    EXPECT_EQ(title.find(JapaneseWindows() ? L"セットアップ" : L"Setup"), std::wstring::npos);
    Click(box, IDCANCEL);
    EXPECT_EQ(uninstaller.Wait(), kExitProgramRuns);
  }
  ASSERT_NO_FATAL_FAILURE(EndProgram(panel));
  EXPECT_EQ(program.Wait(), 0u);
}

// Interactively the installer asks until the program has ended; Cancel leaves nothing behind.
TEST_F(Installer, OverTheRunningProgramTheInstallerAsksToEndItRetryingUntilItHas) {
  const fs::path portable = PortableCopy();
  Process program(Quoted(portable / L"Quib.exe"), portable);
  HWND panel = WaitForPanel();
  ASSERT_NE(panel, nullptr);
  {
    Process installer(L"\"" + InstallerPath() + L"\"");
    HWND box = WaitForDialog(installer, IDRETRY);
    ASSERT_NE(box, nullptr);
    Click(box, IDCANCEL);
    EXPECT_EQ(installer.Wait(), kExitProgramRuns);
    EXPECT_FALSE(fs::exists(InstallFolder()));
  }

  Process installer(L"\"" + InstallerPath() + L"\"");
  HWND box = WaitForDialog(installer, IDRETRY);
  ASSERT_NE(box, nullptr);
  Click(box, IDRETRY);
  // Still running: asked again.
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); }));
  box = WaitForDialog(installer, IDRETRY);
  ASSERT_NE(box, nullptr);
  ASSERT_NO_FATAL_FAILURE(EndProgram(panel));
  Click(box, IDRETRY);
  // The wizard's first page: its Cancel ends the installer before anything is written.
  HWND wizard = WaitForDialog(installer, IDOK);
  ASSERT_NE(wizard, nullptr);
  EXPECT_EQ(DialogOf(installer.id(), IDRETRY), nullptr);
  Click(wizard, IDCANCEL);
  EXPECT_NE(installer.Wait(), static_cast<DWORD>(-1));
  EXPECT_FALSE(fs::exists(InstallFolder()));
  std::error_code error;
  fs::remove_all(portable, error);
}

// A program started while the user was on the pages is found when the install begins.
TEST_F(Installer, AProgramStartedDuringThePagesStopsTheInstallBeforeItWritesAnything) {
  const fs::path portable = PortableCopy();
  Process installer(L"\"" + InstallerPath() + L"\"");
  // Licence and components; the folder page is next.
  for (int page = 0; page < 2; ++page) {
    HWND wizard = WaitForDialog(installer, IDOK);
    ASSERT_NE(wizard, nullptr);
    Click(wizard, IDOK);
    Sleep(500);
  }
  Process program(Quoted(portable / L"Quib.exe"), portable);
  HWND panel = WaitForPanel();
  ASSERT_NE(panel, nullptr);
  HWND wizard = WaitForDialog(installer, IDOK);
  ASSERT_NE(wizard, nullptr);
  Click(wizard, IDOK);
  HWND box = WaitForDialog(installer, IDRETRY);
  ASSERT_NE(box, nullptr);
  Click(box, IDCANCEL);
  EXPECT_EQ(installer.Wait(), kExitProgramRuns);
  EXPECT_FALSE(fs::exists(InstallFolder() / L"Quib.exe"));
  EXPECT_FALSE(UninstallKeyExists());
  ASSERT_NO_FATAL_FAILURE(EndProgram(panel));
  std::error_code error;
  fs::remove_all(portable, error);
}

BOOL CALLBACK MatchVisibleTree(HWND child, LPARAM data) {
  wchar_t className[32] = {};
  GetClassNameW(child, className, 32);
  if (std::wcscmp(className, WC_TREEVIEWW) != 0 || !IsWindowVisible(child)) return TRUE;
  *reinterpret_cast<HWND*>(data) = child;
  return FALSE;
}

// The components page's tree, once it shows.
HWND ComponentTree(HWND wizard) {
  HWND tree = nullptr;
  EnumChildWindows(wizard, MatchVisibleTree, reinterpret_cast<LPARAM>(&tree));
  return tree;
}

// Through its pages by their default buttons alone, over an install that started the program
// with Windows: the start with Windows is off unless ticked, so the program is in the Start
// menu, no longer in the start-up folder, and the last page starts it now.
TEST_F(Installer, WithoutStartWithWindowsTheProgramIsInTheStartMenuAndTheFinishPageStartsIt) {
  ASSERT_NO_FATAL_FAILURE(Install(L"/S /STARTWITHWINDOWS"));
  ASSERT_TRUE(fs::exists(StartupShortcut()));
  Process installer(L"\"" + InstallerPath() + L"\"");
  bool components = false;
  // Licence, components, folder, progress, finish: each moves on by its default button.
  for (int page = 0; page < 8 && installer.Wait(0) == static_cast<DWORD>(-1); ++page) {
    HWND wizard = WaitForDialog(installer, IDOK);
    if (!wizard) break;
    WaitFor([&] { return IsWindowEnabled(GetDlgItem(wizard, IDOK)) || !IsWindow(wizard); });
    components = components || ComponentTree(wizard) != nullptr;
    Click(wizard, IDOK);
    Sleep(500);
  }
  EXPECT_TRUE(components) << "no components page";
  EXPECT_EQ(installer.Wait(), 0u);
  EXPECT_FALSE(fs::exists(StartupShortcut()));
  EXPECT_TRUE(fs::equivalent(ShortcutTarget(MenuFolder() / L"Plimsorvane.lnk").path,
                             InstallFolder() / L"Quib.exe"));

  HWND panel = WaitForPanel();
  ASSERT_NE(panel, nullptr);
  DWORD processId = 0;
  GetWindowThreadProcessId(panel, &processId);
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  wchar_t exe[MAX_PATH] = {};
  DWORD length = MAX_PATH;
  QueryFullProcessImageNameW(process, 0, exe, &length);
  CloseHandle(process);
  std::error_code error;
  EXPECT_TRUE(fs::equivalent(exe, InstallFolder() / L"Quib.exe", error)) << exe;
  EXPECT_NO_FATAL_FAILURE(EndProgram(panel));
}

}  // namespace
