// The commands of Quib.Ini as the palette shows them, taken from Quib.exe's own load: the table
// ends where Quib.exe's ends, and the texts are cut where its table cuts them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quib {
class SettingsReader;
}

namespace quib::palette {

struct PaletteCommand {
  int index = 0;              // n of [CMDn], what the launch is given
  std::string description;    // DISCRIPTION as the table keeps it
  std::string actCode;        // ACTCODE
  std::string commandLine;    // CMDLINE, whose icon the button shows
  std::string pages;          // PALETTE
  std::string programs = {};  // PROGRAMS as the load keeps it: empty when it names none
  std::string sendKeys = {};  // SENDKEYS: what it types into the window the palette covers
};

// The [SYSTEM] values the palette uses, as Quib.exe's load reads them.
struct PaletteSettings {
  std::uint8_t PRGERRMSG = 0;  // 1: a failed start is explained, as by Quib.exe
  std::int32_t nutral = 0;     // NUTRAL, for the picture of the trace
};

struct PaletteFile {
  std::vector<PaletteCommand> commands;
  PaletteSettings settings;
};

// One load of the file, as Quib.exe's start-up reads it but going on past a stop: a file that
// stops Quib.exe's load still lists its commands. A NUTRAL that is no whole number derives
// nothing, and the trace is drawn with 0 (as 1), as Quib.exe holds it after such a start-up.
PaletteFile ReadPaletteFile(SettingsReader& reader);

// True when the digit of the page is among the command's PALETTE characters.
bool OnPage(const PaletteCommand& command, int page);

}  // namespace quib::palette
