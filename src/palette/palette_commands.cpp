#include "palette/palette_commands.h"

#include "quib/command_state.h"
#include "settings/command_table.h"
#include "settings/palette_pages.h"
#include "settings/settings_load.h"
#include "settings/settings_schema.h"

namespace quib::palette {

PaletteFile ReadPaletteFile(SettingsReader& reader) {
  constexpr const CommandKey& kCmdLine = CommandKeyNamed("CMDLINE");
  constexpr const CommandKey& kPalette = CommandKeyNamed("PALETTE");
  constexpr const CommandKey& kSendKeys = CommandKeyNamed("SENDKEYS");
  // Hot keys are none of the palette's.
  const LoadEnvironment environment{.shortCut = [](std::string_view) { return ShortCut{}; },
                                    .goOnPastStops = true};
  SystemSettings system;
  DerivedSettings derived;
  CommandTable table;
  LoadObserver quiet;
  LoadSettingsFrom(reader, environment, {system, derived, table}, quiet);
  PaletteFile file;
  for (int n = 0; n < table.CommandCount; ++n) {
    const std::string section = CommandSection(n);
    const CommandEntry& entry = table.entries[n];
    file.commands.push_back({n, entry.DISCRIPTION, entry.ACTCODE,
                             ReadCommandField(reader, section, kCmdLine),
                             ReadCommandField(reader, section, kPalette), entry.PROGRAMS,
                             ReadCommandField(reader, section, kSendKeys)});
  }
  file.settings = {system.PRGERRMSG, derived.nutral};
  return file;
}

bool OnPage(const PaletteCommand& command, int page) {
  return OnPalettePage(command.pages, page);
}

}  // namespace quib::palette
