// Programs named as the user knows them, by the description in their version resource.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/program_display_names.h"

namespace quib::win32 {

// Where a program named by its file name alone lives, as the shell would start it: on the search
// path, else under the App Paths key (the current user's, then the machine's), where installers
// name programs such as msedge.exe that are on no path. None for a path or a name found nowhere.
std::optional<std::wstring> FindProgram(std::wstring_view fileName);

// The version resource's FileDescription in the user's language where the translation table
// holds it, else in the first language it lists; the localised resource (the MUI file's) is
// read where there is one. Empty when the file gives none.
std::wstring FileDescription(const std::wstring& path);

class ProgramDescriptions final : public ProgramDisplayNames {
 public:
  std::string DisplayName(std::string_view fileName) override;
};

}  // namespace quib::win32
