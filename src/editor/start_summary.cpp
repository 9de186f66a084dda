#include "editor/start_summary.h"

#include <vector>

#include "editor/system_value.h"
#include "editor/texts.h"
#include "engine/trace_code.h"
#include "settings/command_table.h"
#include "settings/palette_pages.h"
#include "settings/program_names.h"
#include "settings/settings_file.h"
#include "settings/settings_schema.h"

namespace quib::editor {
namespace {

bool TriggerOn(const SettingsModel& model, std::string_view name) {
  const SystemKey* key = FindSystemKey(name);
  return key && SwitchIsOn(*key, model.SystemText(name));
}

std::string Quadrant(char letter) {
  switch (letter) {
    case trace_letter::UpperLeft:
      return std::string(text::QuadrantUpperLeft);
    case trace_letter::UpperRight:
      return std::string(text::QuadrantUpperRight);
    case trace_letter::LowerLeft:
      return std::string(text::QuadrantLowerLeft);
    case trace_letter::LowerRight:
      return std::string(text::QuadrantLowerRight);
  }
  return "?";
}

// "メモ帳の上で " for a command limited by PROGRAMS; the first names only of a long list.
std::string ProgramsPrefix(std::string_view list, ProgramDisplayNames& programs) {
  constexpr int kNamesShown = 3;
  std::string names;
  int count = 0;
  ForEachProgramName(list, [&](std::string_view name) {
    if (count++ < kNamesShown)
      names += (names.empty() ? "" : text::WaySeparator) + programs.DisplayName(name);
  });
  if (count == 0) return {};
  if (count > kNamesShown) names = FormatText(text::WayMorePrograms, names);
  return FormatText(text::WayOnPrograms, names);
}

}  // namespace

std::string SpelledKeys(std::string_view keys) {
  std::string spelled;
  std::size_t at = 0;
  for (; at < keys.size(); ++at) {
    const char c = keys[at];
    if (c == '%')
      spelled += "Alt+";
    else if (c == '^')
      spelled += "Ctrl+";
    else if (c == '+')
      spelled += "Shift+";
    else
      break;
  }
  std::string_view key = keys.substr(at);
  if (key.size() == 1 && key[0] != '{' && key[0] != '(' && key[0] != '~') {
    const char upper =
        key[0] >= 'a' && key[0] <= 'z' ? static_cast<char>(key[0] - 'a' + 'A') : key[0];
    return spelled + upper;
  }
  if (key.size() < 3 || key.front() != '{' || key.back() != '}' ||
      key.substr(1).find_first_of("{} ") != key.size() - 2)
    return std::string(keys);
  const std::string_view name = key.substr(1, key.size() - 2);
  if (name == "LEFT") return spelled + "\x81\xA9";   // ← in code page 932
  if (name == "RIGHT") return spelled + "\x81\xA8";  // →
  if (name == "UP") return spelled + "\x81\xAA";     // ↑
  if (name == "DOWN") return spelled + "\x81\xAB";   // ↓
  return spelled + std::string(name);
}

std::string SpelledTrace(std::string_view trace) {
  std::string spelled;
  for (char letter : trace) spelled += (spelled.empty() ? "" : text::TraceArrow) + Quadrant(letter);
  return spelled;
}

std::string StartSummary(const SettingsModel& model, std::size_t index,
                         ProgramDisplayNames& programs) {
  std::vector<std::string> ways;
  auto way = [&](std::string text, std::string_view trigger) {
    if (!TriggerOn(model, trigger)) text += text::WayOff;
    ways.push_back(std::move(text));
  };
  const std::string code = model.Text(index, CommandField::ACTCODE);
  if (!code.empty() && code != "NONE") {
    std::string text = FormatText(text::WayGesture, code);
    const std::string runpos = model.Text(index, CommandField::RUNPOS);
    std::string cells;
    for (int cell = 1; cell <= 9; ++cell) {
      if (RunPosAccepts(runpos, cell)) cells += (cells.empty() ? "" : ",") + std::to_string(cell);
    }
    if (cells.empty()) {
      text += text::WayNoCell;
    } else if (cells.size() < 17) {
      text += FormatText(text::WayCells, cells);
    }
    way(std::move(text), "TRIGGER1");
  }
  const std::string hotkey = model.Text(index, CommandField::HOTKEY);
  if (!hotkey.empty()) way(FormatText(text::WayHotkey, hotkey), "TRIGGER2");
  const std::string position = model.Text(index, CommandField::DISPLAYPOS);
  static constexpr std::string_view kPositions[8] = {text::Zone1, text::Zone2, text::Zone3,
                                                     text::Zone4, text::Zone5, text::Zone6,
                                                     text::Zone7, text::Zone8};
  if (std::optional<int> k = DisplayPosition(position)) {
    way(FormatText(text::WayCorner, kPositions[*k - 1]), "TRIGGER3");
  }
  if (model.Text(index, CommandField::TASKTRAY) == "ON")
    way(std::string(text::WayIcon), "TRIGGER5");
  // The palette's pages open from window services, whichever strokes carry them.
  std::string pages;
  for (char page : PalettePagesText(PalettePages(model.Text(index, CommandField::PALETTE)))) {
    pages += (pages.empty() ? "" : ",") + std::string(1, page);
  }
  if (!pages.empty()) ways.push_back(FormatText(text::WayPalette, pages));
  if (ways.empty()) return std::string(text::WayNone);
  std::string summary = ProgramsPrefix(model.Text(index, CommandField::PROGRAMS), programs);
  for (std::size_t i = 0; i < ways.size(); ++i) summary += (i ? text::WaySeparator : "") + ways[i];
  const std::string keys = model.Text(index, CommandField::SENDKEYS);
  if (!keys.empty()) summary += FormatText(text::WaySendKeys, SpelledKeys(keys));
  return summary;
}

}  // namespace quib::editor
