// Quib.Ini as the settings program edits it: the commands the program loads and the [SYSTEM]
// values, the user's edits to them, and the fewest key writes that carry those edits into the
// file while every other byte stays as it was.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/command_keys.h"
#include "editor/value_text.h"
#include "platform/portable/ini_document.h"

namespace quib::editor {

inline constexpr std::size_t kCommandSlots = 100;  // CMD0 to CMD99

struct Command {
  // nullopt: the key is not in the section, and the program reads its default.
  std::array<std::optional<std::string>, kCommandFieldCount> values;

  std::optional<std::string>& operator[](CommandField key) {
    return values[static_cast<std::size_t>(key)];
  }
  const std::optional<std::string>& operator[](CommandField key) const {
    return values[static_cast<std::size_t>(key)];
  }
};

// A command as the add button makes it: a name, and accepted wherever its gesture starts,
// since the program's own default for a missing RUNPOS refuses every cell.
Command NewCommand();

struct KeyWrite {
  std::string section, key, value;  // value as written after "="
};

class SettingsModel {
 public:
  explicit SettingsModel(std::string bytes = {});

  const std::string& bytes() const { return document_.text(); }

  // The table in order: entry i is saved as CMDi.
  std::size_t commandCount() const { return commands_.size(); }
  const Command& command(std::size_t i) const { return commands_[i]; }
  // What the program reads for the key: the value, or its default.
  std::string Text(std::size_t i, CommandField key) const;
  // True when the section would end the table: no description and no command line.
  bool EndsTable(std::size_t i) const;

  // The new entry's index; nullopt when CMD99 is taken.
  std::optional<std::size_t> Add(const Command& command);
  std::optional<std::size_t> Add() { return Add(NewCommand()); }
  std::optional<std::size_t> Duplicate(std::size_t i);
  void Remove(std::size_t i);
  // Swaps entry i with its neighbour above (-1) or below (+1); false at either end.
  bool Move(std::size_t i, int by);
  ValueProblem SetText(std::size_t i, CommandField key, std::string_view value);

  // A [SYSTEM] value as it stands after the edits; nullopt while the key is not in the file.
  std::optional<std::string> SystemText(std::string_view key) const;
  // A value that reads as the key's default, given to a key the file lacks, writes nothing.
  ValueProblem SetSystemText(std::string_view key, std::string_view value);
  // Back to what the file would read with the key missing: nothing written where it is
  // missing, its default text where it is present (an empty value for a screen default).
  void ResetSystemText(std::string_view key);

  // What a save writes, against the file as it was read.
  std::vector<KeyWrite> Writes() const;
  bool Modified() const { return !Writes().empty(); }
  // The writes made to other bytes: the file as read, or as it now is on disk.
  std::string Apply(const std::string& base) const;

 private:
  IniDocument document_;
  std::size_t loadedCount_ = 0;  // commands the program loads from the file as read
  std::vector<Command> commands_;
  std::vector<std::pair<std::string, std::string>> systemEdits_;
};

}  // namespace quib::editor
