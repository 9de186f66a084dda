#include "editor/settings_merge.h"

#include <algorithm>

#include "settings/command_table.h"

namespace quib::editor {
namespace {

constexpr std::string_view kSystem = "SYSTEM";

std::string Section(std::size_t n) {
  return CommandSection(static_cast<int>(n));
}

std::string Description(const Command& c) {
  return c[CommandField::DISCRIPTION].value_or(
      std::string(Info(CommandField::DISCRIPTION).defaultText));
}

bool ReadAlike(const Command& a, const Command& b) {
  for (const CommandFieldInfo& info : CommandFields()) {
    if (!ReadsAlike(info.field, a[info.field], b[info.field])) return false;
  }
  return true;
}

bool IsBlank(const std::string& bytes) {
  return bytes.find_first_not_of(" \t\r\n") == std::string::npos;
}

// For each command of base, the one of file it became: commands that read alike, in the longest
// common order, are the same, and between two of them the others pair up in order; nullopt where
// the file has fewer, which the file deleted. Of equal commands, one the window deleted is
// taken as the one the file deleted too, so that a copy the window kept stays.
std::vector<std::optional<std::size_t>> Align(const std::vector<Command>& base,
                                              const std::vector<Command>& file,
                                              const std::vector<bool>& shown) {
  const std::size_t n = base.size(), m = file.size();
  std::vector<std::size_t> common((n + 1) * (m + 1), 0);
  auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return common[i * (m + 1) + j]; };
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m; j-- > 0;) {
      at(i, j) =
          ReadAlike(base[i], file[j]) ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    }
  }
  std::vector<std::optional<std::size_t>> match(n);
  std::size_t i = 0, j = 0, gapBase = 0, gapFile = 0;
  auto pairGap = [&](std::size_t endBase, std::size_t endFile) {
    while (gapBase < endBase && gapFile < endFile) match[gapBase++] = gapFile++;
  };
  while (i < n && j < m) {
    if (ReadAlike(base[i], file[j]) && (shown[i] || at(i + 1, j) < at(i, j))) {
      pairGap(i, j);
      match[i] = j;
      gapBase = ++i;
      gapFile = ++j;
    } else if (at(i + 1, j) >= at(i, j + 1)) {
      ++i;
    } else {
      ++j;
    }
  }
  pairGap(n, m);
  return match;
}

class Merge {
 public:
  Merge(const SettingsModel& window, const std::string& file, const AskConflict& ask)
      : window_(window), file_(file), ask_(ask) {}

  std::optional<std::string> Run() {
    std::vector<KeyWrite> writes;
    if (!system(writes)) return std::nullopt;
    std::optional<std::vector<Command>> table = commands();
    if (!table) return std::nullopt;
    if (table->size() > kCommandSlots) {
      ask_({Conflict::Kind::TableFull, Section(kCommandSlots - 1), {}, {}, {}, {}});
      return std::nullopt;
    }
    std::vector<KeyWrite> tableWrites = TableWrites(file_, *table, fileTable_.size());
    writes.insert(writes.end(), tableWrites.begin(), tableWrites.end());
    return endTable(ApplyWrites(file_.text(), writes), table->size());
  }

 private:
  bool system(std::vector<KeyWrite>& writes) {
    for (const std::string& key : window_.EditedSystemKeys()) {
      std::optional<std::string> mine = window_.SystemText(key);
      std::optional<std::string> base = window_.document().Find(kSystem, key);
      std::optional<std::string> theirs = file_.Find(kSystem, key);
      if (theirs == mine) continue;
      if (theirs != base) {
        Answer answer =
            ask_({Conflict::Kind::BothChanged, std::string(kSystem), {}, key, mine, theirs});
        if (answer == Answer::Cancel) return false;
        if (answer == Answer::File) continue;
      }
      writes.push_back({std::string(kSystem), key, EncodeValue(*mine)});
    }
    return true;
  }

  // The window's order, each of its commands merged with the file's, and the file's own new
  // commands after the command they follow in the file.
  std::optional<std::vector<Command>> commands() {
    const std::vector<Command> base = LoadedTable(window_.document());
    fileTable_ = LoadedTable(file_);
    std::vector<std::optional<std::size_t>> shownAt(base.size());
    std::vector<bool> shown(base.size(), false);
    for (std::size_t p = 0; p < window_.commandCount(); ++p) {
      if (std::optional<std::size_t> k = window_.LoadedAs(p)) {
        shownAt[*k] = p;
        shown[*k] = true;
      }
    }
    const std::vector<std::optional<std::size_t>> match = Align(base, fileTable_, shown);
    std::vector<std::optional<std::size_t>> fromBase(fileTable_.size());
    std::vector<std::optional<Command>> merged(base.size());
    for (std::size_t k = 0; k < base.size(); ++k) {
      if (match[k]) fromBase[*match[k]] = k;
      std::optional<Answer> answer = command(base[k], shownAt[k], match[k], merged[k]);
      if (answer == Answer::Cancel) return std::nullopt;
    }

    // A command of the file that the window does not place follows the one before it that the
    // window places, or opens the table.
    const std::size_t kStart = fileTable_.size();
    std::vector<std::vector<Command>> following(fileTable_.size() + 1);
    std::size_t anchor = kStart;
    for (std::size_t j = 0; j < fileTable_.size(); ++j) {
      std::optional<std::size_t> k = fromBase[j];
      if (k && shownAt[*k] && merged[*k]) {
        anchor = j;
      } else if (!k || merged[*k]) {
        following[anchor].push_back(k ? *merged[*k] : fileTable_[j]);
      }
    }
    std::vector<Command> table = following[kStart];
    for (std::size_t p = 0; p < window_.commandCount(); ++p) {
      std::optional<std::size_t> k = window_.LoadedAs(p);
      if (!k) {
        table.push_back(window_.command(p));
      } else if (merged[*k]) {
        table.push_back(*merged[*k]);
        if (match[*k]) {
          const std::vector<Command>& after = following[*match[*k]];
          table.insert(table.end(), after.begin(), after.end());
        }
      }
    }
    return table;
  }

  // One command of the file as opened: shown, the window's entry; inFile, the file's.
  std::optional<Answer> command(const Command& base, std::optional<std::size_t> shown,
                                std::optional<std::size_t> inFile, std::optional<Command>& out) {
    if (!shown && !inFile) return std::nullopt;
    if (!shown) {
      const Command& theirs = fileTable_[*inFile];
      if (ReadAlike(theirs, base)) return std::nullopt;
      Answer answer =
          ask_({Conflict::Kind::RemovedHere, Section(*inFile), Description(theirs), {}, {}, {}});
      if (answer == Answer::File) out = theirs;
      return answer;
    }
    const Command& mine = window_.command(*shown);
    if (!inFile) {
      if (ReadAlike(mine, base)) return std::nullopt;
      Answer answer =
          ask_({Conflict::Kind::RemovedThere, Section(*shown), Description(mine), {}, {}, {}});
      if (answer == Answer::Window) out = mine;
      return answer;
    }
    Command result = fileTable_[*inFile];
    for (const CommandFieldInfo& info : CommandFields()) {
      const std::optional<std::string>& w = mine[info.field];
      const std::optional<std::string>& b = base[info.field];
      const std::optional<std::string>& f = result[info.field];
      if (ReadsAlike(info.field, w, b) || ReadsAlike(info.field, w, f)) continue;
      if (!ReadsAlike(info.field, f, b)) {
        Answer answer = ask_({Conflict::Kind::BothChanged, Section(*shown), Description(mine),
                              std::string(info.name), w, f});
        if (answer == Answer::Cancel) return answer;
        if (answer == Answer::File) continue;
      }
      result[info.field] = w;
    }
    // The window's entry does not end the table (the save refuses one that does), and a mix of
    // two sides that would end it and drop every command after it takes the window's side.
    out = EndsTable(result) ? mine : result;
    return std::nullopt;
  }

  // The load stops after the table: a section of the file it would reach now goes only when the
  // window had it too and deleted it, or when the user says so.
  std::optional<std::string> endTable(std::string bytes, std::size_t end) {
    for (std::size_t n = end; n < kCommandSlots; ++n) {
      IniDocument written(bytes);
      Command reached = ReadCommand(written, n);
      if (EndsTable(reached)) break;
      bool deletedHere =
          n < window_.claimedCount() && ReadAlike(reached, ReadCommand(window_.document(), n));
      if (!deletedHere) {
        Answer answer = ask_({Conflict::Kind::Wakes, Section(n), Description(reached), {}, {}, {}});
        if (answer == Answer::Cancel) return std::nullopt;
        if (answer == Answer::File) continue;
      }
      return ApplyWrites(bytes, ClearingWrites(written, n, n + 1));
    }
    return bytes;
  }

  const SettingsModel& window_;
  const IniDocument file_;
  const AskConflict& ask_;
  std::vector<Command> fileTable_;
};

}  // namespace

std::optional<std::string> MergeSave(const SettingsModel& window, const std::string& file,
                                     const AskConflict& ask) {
  if (file == window.bytes() || IsBlank(file)) return window.Saved();
  return Merge(window, file, ask).Run();
}

}  // namespace quib::editor
