// The keys of a command section, with what the program reads when one is missing.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quib::editor {

enum class CommandKey {
  DISCRIPTION,
  CMDLINE,
  OPTION,
  WORKDIR,
  CMDSHOW,
  ACTCODE,
  RUNPOS,
  HOTKEY,
  DISPLAYPOS,
  TASKTRAY,
};
inline constexpr std::size_t kCommandKeyCount = 10;

struct CommandKeyInfo {
  CommandKey key;
  std::string_view name;
  std::string_view defaultText;  // as the load or the launch reads a missing key
  std::size_t keptBytes;         // what the command table keeps of it
};

const std::array<CommandKeyInfo, kCommandKeyCount>& CommandKeys();
const CommandKeyInfo& Info(CommandKey key);

}  // namespace quib::editor
