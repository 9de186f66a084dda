#include "editor/command_keys.h"

#include "quib/texts.h"

namespace quib::editor {

const std::array<CommandFieldInfo, kCommandFieldCount>& CommandFields() {
  static constexpr std::array<CommandFieldInfo, kCommandFieldCount> kFields = {{
      {CommandField::DISCRIPTION, "DISCRIPTION", text::UntitledCommand, 40},
      {CommandField::CMDLINE, "CMDLINE", "", 1023},
      {CommandField::DISPLAYPOS, "DISPLAYPOS", "", 1023},
      {CommandField::ACTCODE, "ACTCODE", "NONE", 40},
      {CommandField::TASKTRAY, "TASKTRAY", "", 1023},
      {CommandField::HOTKEY, "HOTKEY", "", 1023},
      {CommandField::CMDSHOW, "CMDSHOW", "", 1023},
      {CommandField::OPTION, "OPTION", "", 1023},
      {CommandField::WORKDIR, "WORKDIR", "", 1023},
      {CommandField::RUNPOS, "RUNPOS", "000000000", 1023},
  }};
  return kFields;
}

const CommandFieldInfo& Info(CommandField field) {
  return CommandFields()[static_cast<std::size_t>(field)];
}

}  // namespace quib::editor
