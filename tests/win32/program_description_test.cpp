#include "platform/win32/program_description.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/code_page.h"
#include "platform/win32/command_line.h"
#include "support/sjis.h"
#include "support/temp_folder.h"

namespace quib::win32 {
namespace {

constexpr wchar_t kRegistered[] =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\quib-registered-probe.exe";

// The named probe describes itself only in its Japanese block, listed after an English one
// without a description; the plain probe has no version resource.
TEST(ProgramDescription, AProgramIsNamedByItsDescriptionFoundOnThePathOrUnderAppPaths) {
  test::TempFolder folder("ProgramDescription");
  const std::wstring elsewhere = Widen(folder.path()) + L"registered.exe";
  ASSERT_TRUE(
      CopyFileW((ExecutableFolder() + L"quib_named_probe.exe").c_str(), elsewhere.c_str(), FALSE));
  // As installers write it: in quotes.
  const std::wstring quoted = L"\"" + elsewhere + L"\"";
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kRegistered, nullptr, REG_SZ, quoted.c_str(),
                            static_cast<DWORD>((quoted.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
  struct Case {
    std::string fileName, shown;
  };
  const Case cases[] = {
      {"quib_named_probe.exe", test::Sjis("プローブ帳")},  // beside this program: on the path
      {"QUIB-REGISTERED-PROBE.EXE", test::Sjis("プローブ帳")},
      {"quib_probe.exe", "quib_probe.exe"},
      {"no-such-program.exe", "no-such-program.exe"},
      {"C:\\Windows\\quib_named_probe.exe", "C:\\Windows\\quib_named_probe.exe"},
      {"", ""},
  };
  ProgramDescriptions descriptions;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    EXPECT_EQ(descriptions.DisplayName(c.fileName), c.shown);
  }
  EXPECT_EQ(FileDescription(ExecutableFolder() + L"quib_probe.exe"), L"");
  RegDeleteTreeW(HKEY_CURRENT_USER, kRegistered);
  EXPECT_EQ(descriptions.DisplayName("quib-registered-probe.exe"), "quib-registered-probe.exe");
}

}  // namespace
}  // namespace quib::win32
