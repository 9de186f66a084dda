// How the backend replaces the settings file: through an exclusive temporary file, in place
// where the folder refuses one, and patiently while another program holds the file.
#include "platform/win32/settings_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "platform/win32/code_page.h"
#include "platform/win32/win32_platform.h"
#include "support/sjis.h"
#include "support/temp_folder.h"

namespace quib::win32 {
namespace {

using quib::test::Sjis;
using quib::test::TempFolder;

std::vector<std::wstring> Names(const TempFolder& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((Widen(folder.path()) + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

std::string Utf16Le(std::wstring_view text) {
  std::string bytes = "\xFF\xFE";
  for (wchar_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

HANDLE Hold(const std::string& path, DWORD share) {
  return CreateFileW(Widen(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
}

class SettingsFileWrites : public ::testing::Test {
 protected:
  SettingsFileWrites() : folder("quib-writes"), path(folder.path() + "Quib.Ini") {}
  Win32Platform platform{GetModuleHandleW(nullptr)};
  TempFolder folder;
  std::string path;
};

TEST_F(SettingsFileWrites, WhatStandsUnderATemporaryNameIsLeftAlone) {
  folder.Write("Quib.Ini", "[SYSTEM]\r\nLINK=old\r\n");
  folder.Write("Quib.Ini.tmp", "planted");
  SetFileAttributesW(Widen(path + ".tmp").c_str(), FILE_ATTRIBUTE_READONLY);
  ASSERT_TRUE(platform.WriteSettingText(path, "SYSTEM", "LINK", "lr"));
  EXPECT_EQ(folder.Read("Quib.Ini"), "[SYSTEM]\r\nLINK=lr\r\n");
  EXPECT_EQ(folder.Read("Quib.Ini.tmp"), "planted");
  EXPECT_EQ(Names(folder), (std::vector<std::wstring>{L"Quib.Ini", L"Quib.Ini.tmp"}));
}

TEST_F(SettingsFileWrites, ReplacingKeepsTheFilesAttributes) {
  folder.Write("Quib.Ini", "[SYSTEM]\r\nLINK=old\r\n");
  const std::wstring file = Widen(path);
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN));
  if ((GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN) == 0) {
    GTEST_SKIP() << "this file system keeps no hidden attribute";
  }
  ASSERT_TRUE(platform.WriteSettingText(path, "SYSTEM", "LINK", "lr"));
  EXPECT_NE(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(folder.Read("Quib.Ini"), "[SYSTEM]\r\nLINK=lr\r\n");
}

// Wine, run as root, lets every folder take a new file; the refusal is injected.
class RefusingFolder : public Win32Files {
 protected:
  void* CreateNewFile(const std::wstring&) override {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
};

TEST_F(SettingsFileWrites, AFolderRefusingNewFilesIsWrittenInPlace) {
  folder.Write("Quib.Ini", "[SYSTEM]\r\nMODE=2\r\nLINK=a-much-longer-old-value\r\n");
  RefusingFolder files;
  ASSERT_TRUE(files.Replace(path, "[SYSTEM]\r\nLINK=lr\r\n"));
  EXPECT_EQ(folder.Read("Quib.Ini"), "[SYSTEM]\r\nLINK=lr\r\n");
  // Without a file to write into, there is nothing to do.
  EXPECT_FALSE(files.Replace(folder.path() + "new.ini", "x"));
  EXPECT_EQ(Names(folder), std::vector<std::wstring>{L"Quib.Ini"});
}

TEST_F(SettingsFileWrites, AFileHeldForAMomentIsWrittenOnceItIsFree) {
  folder.Write("Quib.Ini", "[SYSTEM]\r\nLINK=old\r\n");
  HANDLE lock = Hold(path, 0);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  std::thread release([lock] {
    Sleep(150);
    CloseHandle(lock);
  });
  EXPECT_TRUE(platform.WriteSettingText(path, "SYSTEM", "LINK", "lr"));
  release.join();
  EXPECT_EQ(folder.Read("Quib.Ini"), "[SYSTEM]\r\nLINK=lr\r\n");
}

// Held without sharing its deletion, as an editor may hold it, the file cannot be replaced but
// can still be written where it is.
TEST_F(SettingsFileWrites, AFileHeldWithoutDeleteSharingIsWrittenInPlace) {
  folder.Write("Quib.Ini", "[SYSTEM]\r\nLINK=old\r\n");
  HANDLE lock = Hold(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(platform.WriteSettingText(path, "SYSTEM", "LINK", "lr"));
  CloseHandle(lock);
  EXPECT_EQ(folder.Read("Quib.Ini"), "[SYSTEM]\r\nLINK=lr\r\n");
  EXPECT_EQ(Names(folder), std::vector<std::wstring>{L"Quib.Ini"});
}

TEST_F(SettingsFileWrites, AFileHeldThroughoutFailsAndIsLeftAsItWas) {
  folder.Write("Quib.Ini", "[SYSTEM]\r\nLINK=old\r\n");
  HANDLE lock = Hold(path, 0);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(platform.WriteSettingText(path, "SYSTEM", "LINK", "lr"));
  CloseHandle(lock);
  EXPECT_EQ(folder.Read("Quib.Ini"), "[SYSTEM]\r\nLINK=old\r\n");
  EXPECT_EQ(Names(folder), std::vector<std::wstring>{L"Quib.Ini"});
}

TEST_F(SettingsFileWrites, AUtf16FileIsReadInCodePage932AndStaysUtf16) {
  const std::wstring text =
      L"[SYSTEM]\r\nLINK=lr\r\n\r\n[CMD0]\r\nDISCRIPTION=\uFF83\uFF7D\uFF84\r\nOPTION=a\uD45Cb\r\n";
  folder.Write("Quib.Ini", Utf16Le(text));
  auto reader = platform.OpenSettings(path);
  EXPECT_EQ(reader->ReadText("CMD0", "DISCRIPTION", ""), Sjis("ﾃｽﾄ"));
  EXPECT_EQ(reader->ReadText("CMD0", "OPTION", ""), "a?b");
  ASSERT_TRUE(platform.WriteSettingText(path, "SYSTEM", "LINK", "Rl"));
  std::wstring expected = text;
  expected.replace(expected.find(L"LINK=lr"), 7, L"LINK=Rl");
  EXPECT_EQ(folder.Read("Quib.Ini"), Utf16Le(expected));
}

TEST_F(SettingsFileWrites, AFolderNamedLikeTheFileReadsAsDefaultsAndIsNotReplaced) {
  ASSERT_TRUE(CreateDirectoryW(Widen(path).c_str(), nullptr));
  EXPECT_EQ(platform.OpenSettings(path)->ReadText("SYSTEM", "MODE", "1"), "1");
  EXPECT_FALSE(platform.WriteSettingText(path, "SYSTEM", "LINK", "lr"));
  EXPECT_NE(GetFileAttributesW(Widen(path).c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  RemoveDirectoryW(Widen(path).c_str());
}

TEST(SettingsFileReads, ADeviceIsNeverRead) {
  EXPECT_EQ(Win32Files().ReadWhole("NUL").state, FileState::NotAFile);
}

}  // namespace
}  // namespace quib::win32
