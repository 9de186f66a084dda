// The command table's load, and the fields of a command read at the moment of use.
#pragma once

#include <string>

#include "quib/command_state.h"

namespace quib {

struct Quib;
class SettingsReader;

// Section name of command n: "CMD" and n in decimal.
std::string CommandSection(int n);

// The command phase of LoadSettings, with the load's reader.
void LoadCommandTable(Quib& q, SettingsReader& reader);

void ReadLaunchFields(Quib& q, int n);

// 1 when command n accepts a gesture that started at PathStart, else 0.
int CheckRunPos(Quib& q, int n);

}  // namespace quib
