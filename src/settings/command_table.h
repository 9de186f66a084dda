// The registered commands: what the recognisers need at every tick, and the fields read from
// the file at the moment of use.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quib {

struct Quib;
class SettingsReader;

inline constexpr std::uint16_t NoCommand = 999;
inline constexpr std::size_t CommandSlots = 100;

struct CommandEntry {
  std::string ACTCODE;      // at most 40 bytes
  std::string DISCRIPTION;  // at most 40 bytes
  std::uint16_t HotKey = 0;
  std::uint16_t ModifierKeys[3] = {};    // Ctrl, Shift, Alt
  std::uint16_t ModifierStates[3] = {};  // 0: must be held, 1: must be up
};

struct CommandTable {
  std::array<CommandEntry, CommandSlots> entries;
  std::uint8_t CommandCount = 0;
  std::uint16_t PositionSlots[8] = {};  // screen positions 1..8
};

struct LaunchFields {
  std::string commandLine;
  std::uint16_t showCommand = 5;
  std::string options;
  std::string workFolder;
};

// Section name of command n: "CMD" and n in decimal.
std::string CommandSection(int n);

// The command phase of LoadSettings, with the load's reader.
void LoadCommandTable(Quib& q, SettingsReader& reader);

void ReadLaunchFields(Quib& q, int n);

// 1 when command n accepts a gesture that started at PathStart, else 0.
int CheckRunPos(Quib& q, int n);

}  // namespace quib
