// The commands of Quib.Ini as the palette shows them, read with the load's own rules: the table
// ends where Quib.exe's ends, and the texts are cut where its table cuts them.
#pragma once

#include <string>
#include <vector>

namespace quib {
class SettingsReader;
}

namespace quib::palette {

struct PaletteCommand {
  int index = 0;             // n of [CMDn], what the launch is given
  std::string description;   // DISCRIPTION as the table keeps it
  std::string actCode;       // ACTCODE
  std::string commandLine;   // CMDLINE, whose icon the button shows
  std::string pages;         // PALETTE
};

std::vector<PaletteCommand> ReadPaletteCommands(SettingsReader& reader);

// True when the digit of the page is among the command's PALETTE characters.
bool OnPage(const PaletteCommand& command, int page);

}  // namespace quib::palette
