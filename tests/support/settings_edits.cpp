#include "support/settings_edits.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "editor/settings_merge.h"
#include "editor/settings_model.h"
#include "editor/settings_read.h"
#include "platform/cp932.h"
#include "settings/settings_schema.h"

namespace quib::test {
namespace {

using namespace quib::editor;

constexpr int kMaxSteps = 160;

const std::string kValues[] = {"",
                               "x",
                               "notepad.exe",
                               "  blanks around  ",
                               "\"quoted\"",
                               "'single'",
                               "a=b",
                               "[CMD3]",
                               "\x95\x5C\x8E\xA6",  // 表示: a trail byte of 0x5C
                               "\x82\x60\x82\x61",
                               "NONE",
                               "lr",
                               "111111111",
                               "ON",
                               "Ctrl+Alt+A",
                               "3",
                               "\x82",
                               std::string(1023, 'v'),
                               std::string(1024, 'w'),
                               "a\r\nb",
                               std::string("a\0b", 3),
                               "\xB6\xC5",
                               " ",
                               "\"",
                               "C:\\Program Files\\x.exe"};
const std::string kSystemValues[] = {"0", "1", "2", "3", "256", "-1", "abc", "", " 5 ", "65535"};

std::string Value(Choices& c) {
  return kValues[c.Below(std::size(kValues))];
}

CommandField Field(Choices& c) {
  return static_cast<CommandField>(c.Below(kCommandFieldCount));
}

std::string_view SystemKeyName(Choices& c) {
  return SystemKeys[c.Below(SystemKeys.size())].name;
}

// What the program reads for every key of each command.
std::vector<std::string> Rows(const SettingsModel& model) {
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < model.commandCount(); ++i) {
    std::string row;
    for (const CommandFieldInfo& info : CommandFields()) row += model.Text(i, info.field) + '\x1F';
    rows.push_back(row);
  }
  return rows;
}

bool IsSubsequence(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  std::size_t at = 0;
  for (const std::string& row : whole) {
    if (at < part.size() && row == part[at]) ++at;
  }
  return at == part.size();
}

bool IsIniBlank(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsIniBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsIniBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A line of the file with its break, and whether a save may change it: a known command key of
// a CMD0 to CMD99 section, or an edited key of [SYSTEM], in the first section of that name.
struct Line {
  std::string text, end;
  bool touchable = false;
};

bool IsCommandSection(std::string_view name) {
  for (std::size_t n = 0; n < kCommandSlots; ++n) {
    if (SameTextIgnoringCase(name, "CMD" + std::to_string(n))) return true;
  }
  return false;
}

std::vector<Line> Lines(const std::string& bytes, const std::vector<std::string>& editedSystem) {
  std::vector<Line> lines;
  std::vector<std::string> seen;
  std::string section;
  bool inSection = false, first = false;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = bytes.size();
    std::size_t next = end;
    if (next < bytes.size()) next += bytes.compare(next, 2, "\r\n") == 0 ? 2 : 1;
    Line line{bytes.substr(pos, end - pos), bytes.substr(end, next - end), false};
    std::string_view text = line.text;
    if (pos == 0 && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    text = Trim(text);
    std::size_t close = text.rfind(']');
    if (!text.empty() && text.front() == '[' && close != std::string_view::npos) {
      section = std::string(Trim(text.substr(1, close - 1)));
      inSection = true;
      first = std::none_of(seen.begin(), seen.end(),
                           [&](const std::string& s) { return SameTextIgnoringCase(s, section); });
      seen.push_back(section);
    } else if (!text.empty() && inSection && first) {
      std::string_view key = Trim(text.substr(0, text.find('=')));
      if (SameTextIgnoringCase(section, "SYSTEM")) {
        line.touchable =
            std::any_of(editedSystem.begin(), editedSystem.end(),
                        [&](const std::string& k) { return SameTextIgnoringCase(k, key); });
      } else if (IsCommandSection(section)) {
        line.touchable = std::any_of(
            CommandFields().begin(), CommandFields().end(),
            [&](const CommandFieldInfo& f) { return SameTextIgnoringCase(f.name, key); });
      }
    }
    lines.push_back(std::move(line));
    pos = next;
  }
  return lines;
}

// Every line a save may not change is in after, in order and byte for byte; the last line may
// gain a break before what is added after it.
std::string KeptLines(const std::string& before, const std::string& after,
                      const std::vector<std::string>& editedSystem) {
  std::vector<Line> old = Lines(before, editedSystem), now = Lines(after, {});
  std::size_t at = 0;
  for (std::size_t i = 0; i < old.size(); ++i) {
    if (old[i].touchable) continue;
    bool last = i + 1 == old.size() && old[i].end.empty();
    while (at < now.size() && !(now[at].text == old[i].text && (last || now[at].end == old[i].end)))
      ++at;
    if (at == now.size()) return "the save changed or lost the line \"" + old[i].text + "\"";
    ++at;
  }
  return "";
}

bool Saveable(const SettingsModel& model) {
  for (std::size_t i = 0; i < model.commandCount(); ++i) {
    if (model.EndsTable(i)) return false;
  }
  return true;
}

// A plain save, as the window makes it when nobody else changed the file.
std::string Save(SettingsModel& model, std::string& disk) {
  if (!Saveable(model) || model.FirstRefused()) return "";
  const std::string saved = model.Saved();
  if (!model.Modified()) return saved == model.bytes() ? "" : "a save without edits wrote";
  SettingsModel reloaded(saved);
  if (Rows(reloaded) != Rows(model)) return "the saved file loads another table than the list";
  for (const SystemKey& key : SystemKeys) {
    if (reloaded.SystemText(key.name) != model.SystemText(key.name))
      return "the saved file reads another " + std::string(key.name);
  }
  if (reloaded.Modified()) return "the saved file, reloaded, has edits";
  if (std::string kept = KeptLines(model.bytes(), saved, model.EditedSystemKeys()); !kept.empty())
    return kept;
  disk = saved;
  model = SettingsModel(saved);
  return "";
}

// Another program changes the file; then the window saves over it.
std::string SaveOverChanged(SettingsModel& model, std::string& disk, Choices& c) {
  if (!Saveable(model) || model.FirstRefused() || !model.Modified()) return "";
  SettingsModel other(disk);  // a second settings window, or Quib.exe writing LINK
  const std::size_t kind = c.Below(5);
  const std::size_t j = c.Below(other.commandCount());
  const CommandField field = Field(c);
  switch (kind) {
    case 0:
      other.SetSystemText("LINK", c.Below(2) ? "Rl" : "lLrR");
      break;
    case 1:
      other.Add();
      break;
    case 2:
      if (other.commandCount() > 0) other.SetText(j, field, Value(c));
      break;
    case 3:
      if (other.commandCount() > 0) other.Remove(j);
      break;
    default:
      break;  // the file deleted
  }
  if (!Saveable(other)) return "";
  const std::string changed = kind == 4 ? "" : other.Saved();
  std::size_t questions = 0;
  bool full = false;
  std::optional<std::string> merged = MergeSave(model, changed, [&](const Conflict& conflict) {
    ++questions;
    full = full || conflict.kind == Conflict::Kind::TableFull;
    return c.Below(2) ? Answer::Window : Answer::File;
  });
  if (!merged) return full ? "" : "a merge without a cancel gave nothing";
  if (full) return "a merge over CMD99 saved";
  const bool blank = changed.find_first_not_of(" \t\r\n") == std::string::npos;
  if (blank && *merged != model.Saved()) return "a deleted file did not get the whole table";
  if (std::string kept =
          KeptLines(blank ? model.bytes() : changed, *merged, model.EditedSystemKeys());
      !kept.empty()) {
    return "over a changed file, " + kept;
  }
  SettingsModel result(*merged);
  // The window's entry that was the file's CMDj; equal commands have no identity to check by.
  const std::vector<std::string> baseRows = Rows(SettingsModel(disk));
  const bool unique =
      j < baseRows.size() && std::count(baseRows.begin(), baseRows.end(), baseRows[j]) == 1;
  std::optional<std::size_t> shown;
  for (std::size_t p = 0; p < model.commandCount(); ++p) {
    if (model.LoadedAs(p) == j) shown = p;
  }
  if (questions == 0 && kind == 2 && unique && shown) {
    if (result.commandCount() != model.commandCount())
      return "a key written meanwhile changed the table";
    const std::optional<std::string>& mine = model.command(*shown)[field];
    const std::optional<std::string> base = SettingsModel(disk).command(j)[field];
    std::string expected =
        ReadsAlike(field, mine, base) ? other.Text(j, field) : model.Text(*shown, field);
    if (result.Text(*shown, field) != expected) return "a key that only one side changed was lost";
  }
  if (questions == 0 && kind == 3 && unique && other.commandCount() < baseRows.size()) {
    std::vector<std::string> rows = Rows(model);
    if (shown) rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(*shown));
    if (Rows(result) != rows) return "a command deleted meanwhile is back, or another is lost";
  }
  if (questions == 0 && kind == 0 && Rows(result) != Rows(model))
    return "a LINK written meanwhile changed the saved table";
  // The other window's add may have woken hidden sections for it too.
  const std::size_t added = other.commandCount() - SettingsModel(disk).commandCount();
  if (questions == 0 && kind == 1 &&
      (!IsSubsequence(Rows(model), Rows(result)) ||
       result.commandCount() != model.commandCount() + added))
    return "a command added meanwhile is not after the window's, or one is lost";
  disk = *merged;
  model = SettingsModel(*merged);
  return "";
}

}  // namespace

std::string EditSession(const std::string& file, Choices& c) {
  if (RefusalOf({ReadState::Read, file}) != FileRefusal::None) return "";
  std::string disk = file;
  SettingsModel model(disk);
  for (int step = 0; step < kMaxSteps && !c.empty(); ++step) {
    const std::size_t count = model.commandCount();
    std::string failure;
    switch (c.Below(12)) {
      case 0:
        model.Add();
        break;
      case 1: {
        Command dropped;
        for (const CommandFieldInfo& info : CommandFields()) {
          if (c.Below(3) == 0) dropped[info.field] = Value(c);
        }
        if (model.Add(dropped) && Refusal(dropped))
          return "a command with a refused value was added";
        break;
      }
      case 2:
        if (count > 0) model.Duplicate(c.Below(count));
        break;
      case 3:
        if (count > 0) model.Remove(c.Below(count));
        break;
      case 4:
        if (count > 0) {
          std::size_t i = c.Below(count);
          model.Move(i, c.Below(2) ? 1 : -1);
        }
        break;
      case 5:
      case 6:
        if (count > 0) {
          std::size_t i = c.Below(count);
          CommandField field = Field(c);
          model.SetText(i, field, Value(c));
        }
        break;
      case 7: {
        std::string_view key = SystemKeyName(c);
        model.SetSystemText(key, kSystemValues[c.Below(std::size(kSystemValues))]);
        break;
      }
      case 8:
        model.ResetSystemText(SystemKeyName(c));
        break;
      case 9:
        failure = Save(model, disk);
        break;
      case 10:
        failure = SaveOverChanged(model, disk, c);
        break;
      default:
        // A field refuses what was typed, or the user mends the first refused field.
        if (std::optional<RefusedPlace> place = model.FirstRefused(); place && c.Below(2)) {
          model.SetText(*place->entry, place->field, "mended");
          if (model.Refused(*place->entry, place->field)) return "a mended field stays refused";
        } else if (count > 0) {
          std::size_t i = c.Below(count);
          model.Refuse(i, CommandField::OPTION, {u"a\nb", u"refused"});
          if (!model.FirstRefused()) return "a refused text was not kept";
        }
        break;
    }
    if (!failure.empty()) return failure + " (step " + std::to_string(step) + ")";
  }
  return Save(model, disk);
}

}  // namespace quib::test
