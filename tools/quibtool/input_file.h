// Reading a file a user names on the command line: a device, a pipe or a folder given as a file
// gets a clear reason instead of a read that never ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quibtool {

struct InputFile {
  std::optional<std::string> bytes;
  std::string reason;  // why there are none: "No such file or directory", "is a folder", ...
  bool missing = false;
};

// The program reads its whole settings file; quibtool reads one up to this size.
inline constexpr std::uintmax_t kSettingsLimit = std::uintmax_t{1} << 30;

// A regular file of at most limit bytes.
InputFile ReadInputFile(const std::string& path, std::uintmax_t limit);

}  // namespace quibtool
