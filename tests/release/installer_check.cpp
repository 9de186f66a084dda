// Installs the per-user installer silently, checks what it put where, runs the installed
// program, ends it through its own confirmation, uninstalls and checks what is left.
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/tray_icon_probe.h"

namespace {

namespace fs = std::filesystem;
using quib::test::HasTrayIcon;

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
fs::path StartupShortcut() {
  return KnownFolder(CSIDL_STARTUP) / L"Plimsorvane.lnk";
}

// Runs a command line and waits for it; answers its exit code.
DWORD Run(std::wstring commandLine, const fs::path& folder = {}) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &si, &pi)) {
    return static_cast<DWORD>(-1);
  }
  WaitForSingleObject(pi.hProcess, 60000);
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return code;
}

template <typename Condition>
bool WaitFor(Condition condition, int ms = 20000) {
  for (int waited = 0; waited < ms; waited += 100) {
    if (condition()) return true;
    Sleep(100);
  }
  return condition();
}

std::vector<std::wstring> FilesIn(const fs::path& folder) {
  std::vector<std::wstring> names;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
    names.push_back(fs::relative(entry.path(), folder).wstring());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool UninstallKeyExists() {
  HKEY key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER,
                    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Plimsorvane", 0,
                    KEY_READ, &key) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

// The uninstaller copies itself away and runs from there, so its own end says nothing; its file
// is the last it removes but for the folder.
void Uninstall(const std::wstring& options) {
  fs::path uninstaller = InstallFolder() / L"Uninstall.exe";
  ASSERT_EQ(Run(L"\"" + uninstaller.wstring() + L"\" " + options), 0u);
  EXPECT_TRUE(WaitFor([&] { return !fs::exists(uninstaller); }));
}

void Install() {
  std::wstring installer = InstallerPath();
  ASSERT_FALSE(installer.empty()) << "QUIB_INSTALLER names the installer";
  ASSERT_EQ(Run(L"\"" + installer + L"\" /S"), 0u);
}

TEST(Installer, InstallsRunsEndsAndUninstallsLeavingTheSettings) {
  ASSERT_NO_FATAL_FAILURE(Install());
  const fs::path folder = InstallFolder();
  std::vector<std::wstring> expected = {L"LICENSE.txt",
                                        L"Quib.Ini",
                                        L"Quib.exe",
                                        L"Uninstall.exe",
                                        L"guide.ja.md",
                                        L"guide.md",
                                        L"images",
                                        L"images\\trace-1.png",
                                        L"images\\trace-2.png",
                                        L"images\\trace-3.png",
                                        L"images\\trace-4.png"};
  EXPECT_EQ(FilesIn(folder), expected);
  EXPECT_TRUE(fs::exists(StartupShortcut()));
  EXPECT_TRUE(UninstallKeyExists());

  // An install over an earlier one keeps the user's settings.
  { std::ofstream(folder / L"Quib.Ini", std::ios::app) << "[CMD9]\r\nDISCRIPTION=mine\r\n"; }
  const auto size = fs::file_size(folder / L"Quib.Ini");
  ASSERT_NO_FATAL_FAILURE(Install());
  EXPECT_EQ(fs::file_size(folder / L"Quib.Ini"), size);

  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::wstring exe = L"\"" + (folder / L"Quib.exe").wstring() + L"\"";
  ASSERT_TRUE(CreateProcessW(nullptr, exe.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             folder.c_str(), &si, &pi));
  HWND panel = nullptr;
  EXPECT_TRUE(WaitFor([&] { return (panel = FindWindowW(nullptr, L"Plimsorvane")) != nullptr; }));
  EXPECT_TRUE(WaitFor([&] { return HasTrayIcon(panel, 0); }));
  EXPECT_FALSE(HasTrayIcon(panel, 77));
  EXPECT_FALSE(IsWindowVisible(panel));

  PostMessageW(panel, WM_CLOSE, 0, 0);
  HWND confirm = nullptr;
  EXPECT_TRUE(WaitFor([&] { return (confirm = FindWindowW(L"#32770", L"終了確認")) != nullptr; }));
  SendMessageW(GetDlgItem(confirm, IDOK), BM_CLICK, 0, 0);
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 20000), WAIT_OBJECT_0);
  DWORD code = 1;
  GetExitCodeProcess(pi.hProcess, &code);
  EXPECT_EQ(code, 0u);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);

  ASSERT_NO_FATAL_FAILURE(Uninstall(L"/S"));
  EXPECT_EQ(FilesIn(folder), std::vector<std::wstring>{L"Quib.Ini"});
  EXPECT_FALSE(fs::exists(StartupShortcut()));
  EXPECT_FALSE(UninstallKeyExists());
  fs::remove_all(folder);
}

TEST(Installer, RemovesTheSettingsWhenAsked) {
  ASSERT_NO_FATAL_FAILURE(Install());
  ASSERT_NO_FATAL_FAILURE(Uninstall(L"/S /REMOVESETTINGS"));
  EXPECT_TRUE(WaitFor([] { return !fs::exists(InstallFolder()); }));
}

}  // namespace
