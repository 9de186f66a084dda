#include "support/settings_edits.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "editor/command_pairing.h"
#include "editor/settings_merge.h"
#include "editor/settings_model.h"
#include "editor/settings_read.h"
#include "editor/typing_choice.h"
#include "platform/cp932.h"
#include "platform/portable/posix_files.h"
#include "platform/portable/settings_document.h"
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
                               "C:\\Program Files\\x.exe",
                               "%{LEFT}",
                               "+^{TAB}"};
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
      // Names compare as C strings: "CMDLINE\0junk" is the CMDLINE line.
      key = key.substr(0, key.find('\0'));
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
std::string Save(SettingsModel& model, std::string& disk, OpenedFile& opened) {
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
  opened = {saved, TextEncoding::Cp932, false};
  model = SettingsModel(saved);
  return "";
}

const Cp932Codec& Codec() {
  static const IconvCp932 codec;
  return codec;
}

// The text as another editor saves it in the encoding, with its mark.
std::string InEncoding(const std::string& cp932, TextEncoding encoding) {
  if (encoding == TextEncoding::Cp932) return cp932;
  const std::u16string units = Codec().ToUtf16(cp932);
  std::string bytes = encoding == TextEncoding::Utf16           ? "\xFF\xFE"
                      : encoding == TextEncoding::Utf8Signature ? "\xEF\xBB\xBF"
                                                                : "";
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t point = units[i];
    if (encoding == TextEncoding::Utf16) {
      bytes += static_cast<char>(point & 0xFF);
      bytes += static_cast<char>(point >> 8);
      continue;
    }
    if (point >= 0xD800 && point < 0xDC00 && i + 1 < units.size())
      point = 0x10000 + ((point - 0xD800) << 10) + (units[++i] - 0xDC00);
    AppendUtf8(bytes, point);
  }
  return bytes;
}

// One command as the program reads it, every key.
std::string Row(const Command& command) {
  std::string row;
  for (const CommandFieldInfo& info : CommandFields())
    row += command[info.field].value_or(std::string(Info(info.field).defaultText)) + '\x1F';
  return row;
}

// Another program's edits, made here so that the test knows who each command is: its
// entries' identities in the file both sides opened.
void EditElsewhere(SettingsModel& other, const SettingsModel& window, Choices& c,
                   std::size_t& serial) {
  const std::size_t edits = 1 + c.Below(3);
  for (std::size_t e = 0; e < edits; ++e) {
    const std::size_t count = other.commandCount();
    const std::size_t j = c.Below(count);
    switch (c.Below(7)) {
      case 0:
        other.SetSystemText("LINK", c.Below(2) ? "Rl" : "lLrR");
        break;
      case 1:  // also fills the gap before hidden sections, as another window would
        if (std::optional<std::size_t> added = other.Add())
          other.SetText(*added, CommandField::DISCRIPTION, "other " + std::to_string(++serial));
        break;
      case 2:
        if (count > 0) {
          const CommandField field = Field(c);
          other.SetText(j, field, Value(c));
        }
        break;
      case 3:
        if (count > 0) other.Remove(j);
        break;
      case 4:  // a swap; a few in a row reorder
        if (count > 1) other.Move(j, c.Below(2) ? 1 : -1);
        break;
      case 5:
        if (count > 0) {
          if (std::optional<std::size_t> copy = other.Duplicate(j))
            other.SetText(*copy, CommandField::DISCRIPTION, "copy " + std::to_string(++serial));
        }
        break;
      default:  // what the window deleted, deleted here too
        for (std::size_t q = 0; q < other.commandCount(); ++q) {
          std::optional<std::size_t> id = other.OpenedAs(q);
          bool windowHas = false;
          for (std::size_t p = 0; p < window.commandCount(); ++p)
            windowHas = windowHas || window.OpenedAs(p) == id;
          if (id && *id < window.loadedCount() && !windowHas) {
            other.Remove(q);
            break;
          }
        }
        break;
    }
  }
}

// The table a save over the other program's file must load when nothing was asked: each
// command either side still has, once, with the keys the window changed on the file's.
struct Expected {
  std::vector<std::string> rows;
  std::vector<std::string> windowOrder, otherOrder;  // of those, as each side orders them
};

// now: the other's file as the window took it, its entry q at CMDq, every text converted back.
Expected ExpectedTable(const SettingsModel& window, const SettingsModel& other,
                       const IniDocument& now) {
  const IniDocument& opened = window.document();
  const std::size_t windowReach = std::max(window.commandCount(), window.claimedCount());
  auto windowEntry = [&](std::size_t id) -> std::optional<std::size_t> {
    for (std::size_t p = 0; p < window.commandCount(); ++p) {
      if (window.OpenedAs(p) == id) return p;
    }
    return std::nullopt;
  };
  auto otherEntry = [&](std::size_t id) -> std::optional<std::size_t> {
    for (std::size_t q = 0; q < other.commandCount(); ++q) {
      if (other.OpenedAs(q) == id) return q;
    }
    return std::nullopt;
  };
  auto merged = [&](const Command& mine, const Command& base, const Command& theirs) {
    Command result = theirs;
    for (const CommandFieldInfo& info : CommandFields()) {
      if (!ReadsAlike(info.field, mine[info.field], base[info.field]))
        result[info.field] = mine[info.field];
    }
    return EndsTable(result) ? mine : result;
  };
  Expected expected;
  for (std::size_t q = 0; q < other.commandCount(); ++q) {
    std::optional<std::size_t> id = other.OpenedAs(q);
    if (!id) {
      expected.rows.push_back(Row(ReadCommand(now, q)));
      expected.otherOrder.push_back(expected.rows.back());
      continue;
    }
    std::optional<std::size_t> p = windowEntry(*id);
    if (!p && *id < windowReach) continue;  // the window deleted it
    expected.rows.push_back(
        Row(p ? merged(window.command(*p), ReadCommand(opened, *id), ReadCommand(now, q))
              : ReadCommand(now, q)));
    expected.otherOrder.push_back(expected.rows.back());
  }
  for (std::size_t p = 0; p < window.commandCount(); ++p) {
    std::optional<std::size_t> id = window.OpenedAs(p);
    if (std::optional<std::size_t> q = id ? otherEntry(*id) : std::nullopt) {
      // Its merged row, already counted above.
      expected.windowOrder.push_back(
          Row(merged(window.command(p), ReadCommand(opened, *id), ReadCommand(now, *q))));
      continue;
    }
    // New, or hidden in the other's file while the window woke it; what the other deleted goes.
    bool hiddenThere = false;
    for (std::size_t n : other.HiddenSections()) hiddenThere = hiddenThere || id == n;
    if (id && !hiddenThere) continue;
    expected.rows.push_back(
        Row(id ? merged(window.command(p), ReadCommand(opened, *id), ReadCommand(now, *id))
               : window.command(p)));
    expected.windowOrder.push_back(expected.rows.back());
  }
  return expected;
}

bool Recognisable(const Command& opened, const Command& now) {
  auto same = [&](CommandField key) {
    return !opened[key].value_or("").empty() && opened[key] == now[key];
  };
  return Row(opened) == Row(now) || same(CommandField::DISCRIPTION) || same(CommandField::CMDLINE);
}

// Whether the side moved a command it opened: its entries' identities no longer rise.
bool Reordered(const SettingsModel& side) {
  std::optional<std::size_t> last;
  for (std::size_t p = 0; p < side.commandCount(); ++p) {
    std::optional<std::size_t> id = side.OpenedAs(p);
    if (!id) continue;
    if (last && *id < *last) return true;
    last = id;
  }
  return false;
}

// Another program changes the file; then the window saves over it.
std::string SaveOverChanged(SettingsModel& model, std::string& disk, OpenedFile& opened, Choices& c,
                            std::size_t& serial) {
  if (!Saveable(model) || model.FirstRefused() || !model.Modified()) return "";
  SettingsModel other(disk);  // a second settings window, or Quib.exe writing LINK
  const bool deleted = c.Below(8) == 0;
  if (!deleted) EditElsewhere(other, model, c, serial);
  if (!Saveable(other) || other.FirstRefused()) return "";
  // The other editor may save in another encoding; the save settles it first, as the window's.
  const std::size_t pick = c.Below(8);
  const TextEncoding encoding =
      pick < 5 ? TextEncoding::Cp932 : static_cast<TextEncoding>(pick - 4);
  const std::string written = deleted ? "" : InEncoding(other.Saved(), encoding);
  DiskText now = TakeDisk(opened, model.bytes(), written, Codec());
  if (now.cp932.lossyLine) return "a file written from code page 932 did not convert back";
  // Without a mark, a file is UTF-8 only when it holds a character of three bytes or more.
  if (now.encoding == TextEncoding::Cp932 && encoding != TextEncoding::Cp932 &&
      written != other.Saved())
    return "";
  if (now.ask && c.Below(4) == 0) return "";  // not converted: nothing is saved
  // An editor that reads a byte code page 932 lacks changes more than its edits.
  const bool clean = deleted || now.cp932.text == other.Saved();
  const std::string changed = now.cp932.text;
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
  // Equal commands of the file as opened have nothing but their places to tell them apart: the
  // loaded ones, and the hidden sections the window woke.
  std::vector<std::string> openedRows;
  for (std::size_t i = 0; i < other.loadedCount(); ++i)
    openedRows.push_back(Row(ReadCommand(model.document(), i)));
  for (std::size_t p = 0; p < model.commandCount(); ++p) {
    const std::optional<std::size_t> id = model.OpenedAs(p);
    if (id && *id >= other.loadedCount())
      openedRows.push_back(Row(ReadCommand(model.document(), *id)));
  }
  std::sort(openedRows.begin(), openedRows.end());
  bool distinct = std::adjacent_find(openedRows.begin(), openedRows.end()) == openedRows.end();
  // Nor from a section the window left hidden that reads like one of them: the pairing takes
  // the copy the window holds to be the one the other program kept.
  for (std::size_t n : model.HiddenSections()) {
    distinct = distinct && !std::binary_search(openedRows.begin(), openedRows.end(),
                                               Row(ReadCommand(model.document(), n)));
  }
  // Nor has a command the other program changed past its description and its command line.
  // Nor a new command of the other program that is like one it deleted: by content, that one
  // may well have become it.
  std::vector<bool> otherHas(kCommandSlots, false);
  // Nor one it changed until it reads exactly like another command as opened: by content, it is
  // that one, and the one the other program changed is the one it deleted.
  for (std::size_t q = 0; q < other.commandCount(); ++q) {
    if (std::optional<std::size_t> id = other.OpenedAs(q)) {
      otherHas[*id] = true;
      const Command now = ReadCommand(IniDocument(changed), q);
      distinct = distinct && Recognisable(ReadCommand(model.document(), *id), now);
      for (std::size_t n = 0; n < other.loadedCount(); ++n) {
        distinct = distinct && (n == *id || Row(ReadCommand(model.document(), n)) != Row(now));
      }
    }
  }
  for (std::size_t q = 0; q < other.commandCount(); ++q) {
    if (other.OpenedAs(q)) continue;
    for (std::size_t id = 0; id < other.loadedCount(); ++id) {
      distinct = distinct && (otherHas[id] || Likeness(ReadCommand(model.document(), id),
                                                       ReadCommand(IniDocument(changed), q)) == 0);
    }
  }
  if (!blank && questions == 0 && distinct && clean) {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < result.commandCount(); ++i) rows.push_back(Row(result.command(i)));
    Expected expected = ExpectedTable(model, other, IniDocument(changed));
    std::vector<std::string> sortedRows = rows, sortedExpected = expected.rows;
    std::sort(sortedRows.begin(), sortedRows.end());
    std::sort(sortedExpected.begin(), sortedExpected.end());
    if (sortedRows != sortedExpected) return "a command is lost, twice, or has the wrong keys";
    if (!Reordered(other) && !IsSubsequence(expected.windowOrder, rows))
      return "the window's order of its commands did not stay";
    if (!Reordered(model) && !IsSubsequence(expected.otherOrder, rows))
      return "the other program's order of its commands did not stay";
  }
  disk = *merged;
  opened = {*merged, TextEncoding::Cp932, false};
  model = SettingsModel(*merged);
  return "";
}

}  // namespace

std::string EditSession(const std::string& file, Choices& c) {
  // Opened as the window opens it: a file in another encoding converted first.
  OpenedFile opened{file, EncodingOfText(file), false};
  Cp932Conversion text = ToCp932(file, opened.encoding, Codec());
  if (text.lossyLine) return "";
  opened.converted = opened.encoding != TextEncoding::Cp932;
  std::string disk = text.text;
  SettingsModel model(disk);
  std::size_t serial = 0;
  for (int step = 0; step < kMaxSteps && !c.empty(); ++step) {
    const std::size_t count = model.commandCount();
    std::string failure;
    switch (c.Below(13)) {
      case 0:
        model.Add();
        break;
      case 12:  // the command page's choice; the keys follow as an edit of their own
        if (count > 0) ChooseTyping(model, c.Below(count), c.Below(2) == 0, u"no keys");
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
        failure = Save(model, disk, opened);
        break;
      case 10:
        failure = SaveOverChanged(model, disk, opened, c, serial);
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
  return Save(model, disk, opened);
}

}  // namespace quib::test
