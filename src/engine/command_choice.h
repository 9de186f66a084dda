// Which commands a trigger starts once commands may be limited by PROGRAMS to the programs they
// act in. A command limited to the program in front wins over the commands for every program
// with the same trigger; one limited to other programs is skipped. Without PROGRAMS every
// command is for every program, and the triggers start what they always did.
#pragma once

#include <string_view>

#include "quib/command_choice.h"

namespace quib {

struct Quib;
struct CommandEntry;

enum class Fit {
  Everywhere,  // no PROGRAMS
  Here,        // limited to the program in front
  Elsewhere,   // limited to other programs
};
// A PROGRAMS list that names no program is for every program.
Fit FitOver(std::string_view programs, std::string_view program);
Fit FitOver(const CommandEntry& entry, std::string_view program);

bool SameHotKey(const CommandEntry& a, const CommandEntry& b);
// Whether a loaded command limited by PROGRAMS has the same hot key as loaded command i.
bool HotKeyContested(const Quib& q, int i);
// Whether hot key i starts its command over the program: noted when another command is
// limited to the same hot key or command i is limited.
bool HotKeyStarts(Quib& q, int i, std::string_view program);

// Tells the observer, if any.
void NoteChoice(Quib& q, ChoiceTrigger trigger, int command, ChoiceWhy why,
                std::string_view program);

}  // namespace quib
