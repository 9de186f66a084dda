#include "editor/command_keys.h"

#include "app/texts.h"

namespace quib::editor {

const std::array<CommandKeyInfo, kCommandKeyCount>& CommandKeys() {
  static constexpr std::array<CommandKeyInfo, kCommandKeyCount> kKeys = {{
      {CommandKey::DISCRIPTION, "DISCRIPTION", text::UntitledCommand, 40},
      {CommandKey::CMDLINE, "CMDLINE", "", 1023},
      {CommandKey::OPTION, "OPTION", "", 1023},
      {CommandKey::WORKDIR, "WORKDIR", "", 1023},
      {CommandKey::CMDSHOW, "CMDSHOW", "", 1023},
      {CommandKey::ACTCODE, "ACTCODE", "NONE", 40},
      {CommandKey::RUNPOS, "RUNPOS", "000000000", 1023},
      {CommandKey::HOTKEY, "HOTKEY", "", 1023},
      {CommandKey::DISPLAYPOS, "DISPLAYPOS", "", 1023},
      {CommandKey::TASKTRAY, "TASKTRAY", "", 1023},
  }};
  return kKeys;
}

const CommandKeyInfo& Info(CommandKey key) {
  return CommandKeys()[static_cast<std::size_t>(key)];
}

}  // namespace quib::editor
