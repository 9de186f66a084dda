#include "palette/palette_commands.h"

#include "quib/command_state.h"
#include "settings/command_table.h"
#include "settings/settings_schema.h"

namespace quib::palette {

std::vector<PaletteCommand> ReadPaletteCommands(SettingsReader& reader) {
  constexpr const CommandKey& kDiscription = CommandKeyNamed("DISCRIPTION");
  constexpr const CommandKey& kActCode = CommandKeyNamed("ACTCODE");
  constexpr const CommandKey& kCmdLine = CommandKeyNamed("CMDLINE");
  constexpr const CommandKey& kPalette = CommandKeyNamed("PALETTE");
  std::vector<PaletteCommand> commands;
  for (int n = 0; n < static_cast<int>(CommandSlots); ++n) {
    const std::string section = CommandSection(n);
    if (!CommandSectionUsed(reader, section)) break;
    commands.push_back({n, ReadCommandField(reader, section, kDiscription),
                        ReadCommandField(reader, section, kActCode),
                        ReadCommandField(reader, section, kCmdLine),
                        ReadCommandField(reader, section, kPalette)});
  }
  return commands;
}

bool OnPage(const PaletteCommand& command, int page) {
  return command.pages.find(static_cast<char>('0' + page)) != std::string::npos;
}

}  // namespace quib::palette
