#include "engine/command_choice.h"

#include <algorithm>

#include "quib/quib.h"
#include "settings/program_names.h"

namespace quib {
namespace {

// Whether a command other than i, limited to the program, has the same hot key.
bool OutrankedByHotKey(const Quib& q, int i, std::string_view program) {
  const CommandEntry& entry = q.commands.entries[i];
  for (int j = 0; j < q.commands.CommandCount; ++j) {
    const CommandEntry& other = q.commands.entries[j];
    if (j != i && FitOver(other, program) == Fit::Here && SameHotKey(other, entry)) return true;
  }
  return false;
}

}  // namespace

bool SameHotKey(const CommandEntry& a, const CommandEntry& b) {
  return a.HotKey == b.HotKey && std::equal(a.ModifierKeys, a.ModifierKeys + 3, b.ModifierKeys) &&
         std::equal(a.ModifierStates, a.ModifierStates + 3, b.ModifierStates);
}

Fit FitOver(std::string_view programs, std::string_view program) {
  if (!NamesAnyProgram(programs)) return Fit::Everywhere;
  return NamesProgram(programs, program) ? Fit::Here : Fit::Elsewhere;
}

Fit FitOver(const CommandEntry& entry, std::string_view program) {
  return FitOver(entry.PROGRAMS, program);
}

bool HotKeyContested(const Quib& q, int i) {
  if (q.commands.limitedCommands == 0) return false;
  const CommandEntry& entry = q.commands.entries[i];
  if (!entry.PROGRAMS.empty()) return true;
  for (int j = 0; j < q.commands.CommandCount; ++j) {
    const CommandEntry& other = q.commands.entries[j];
    if (j != i && !other.PROGRAMS.empty() && SameHotKey(other, entry)) return true;
  }
  return false;
}

bool HotKeyStarts(Quib& q, int i, std::string_view program) {
  switch (FitOver(q.commands.entries[i], program)) {
    case Fit::Here:
      NoteChoice(q, ChoiceTrigger::HotKey, i, ChoiceWhy::ProgramInFront, program);
      return true;
    case Fit::Elsewhere:
      NoteChoice(q, ChoiceTrigger::HotKey, i, ChoiceWhy::OtherPrograms, program);
      return false;
    case Fit::Everywhere:
      break;
  }
  const bool outranked = OutrankedByHotKey(q, i, program);
  NoteChoice(q, ChoiceTrigger::HotKey, i,
             outranked ? ChoiceWhy::Outranked : ChoiceWhy::NoneForProgram, program);
  return !outranked;
}

void NoteChoice(Quib& q, ChoiceTrigger trigger, int command, ChoiceWhy why,
                std::string_view program) {
  if (q.choiceObserver) q.choiceObserver->Chosen({trigger, command, why, program});
}

}  // namespace quib
