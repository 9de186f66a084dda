#include "editor/win32/system_texts.h"

#include "editor/texts.h"
#include "editor/win32/controls.h"

namespace quib::editor::win32 {

std::wstring MeaningText(const SystemKey& key) {
  struct Entry {
    std::string_view key, text;
  };
  static constexpr Entry kTexts[] = {
      {"MODE", text::Sys_MODE},
      {"SELECTKEY", text::Sys_SELECTKEY},
      {"WINSELECTKEY", text::Sys_WINSELECTKEY},
      {"NUTRAL", text::Sys_NUTRAL},
      {"SENMIN", text::Sys_SENMIN},
      {"INTERVAL", text::Sys_INTERVAL},
      {"RUN", text::Sys_RUN},
      {"RUNX1", text::Sys_RUNX1},
      {"RUNY1", text::Sys_RUNY1},
      {"RUNX2", text::Sys_RUNX2},
      {"RUNY2", text::Sys_RUNY2},
      {"HOOL", text::Sys_HOOL},
      {"HOOL1X1", text::Sys_HOOL1X1},
      {"HOOL1Y1", text::Sys_HOOL1Y1},
      {"HOOL1X2", text::Sys_HOOL1X2},
      {"HOOL1Y2", text::Sys_HOOL1Y2},
      {"HOOL2X1", text::Sys_HOOL2X1},
      {"HOOL2Y1", text::Sys_HOOL2Y1},
      {"HOOL2X2", text::Sys_HOOL2X2},
      {"HOOL2Y2", text::Sys_HOOL2Y2},
      {"HOOL3X1", text::Sys_HOOL3X1},
      {"HOOL3Y1", text::Sys_HOOL3Y1},
      {"HOOL3X2", text::Sys_HOOL3X2},
      {"HOOL3Y2", text::Sys_HOOL3Y2},
      {"HOOL4X1", text::Sys_HOOL4X1},
      {"HOOL4Y1", text::Sys_HOOL4Y1},
      {"HOOL4X2", text::Sys_HOOL4X2},
      {"HOOL4Y2", text::Sys_HOOL4Y2},
      {"LINKFLG", text::Sys_LINKFLG},
      {"PRGERRMSG", text::Sys_PRGERRMSG},
      {"ACTERRMSG", text::Sys_ACTERRMSG},
      {"RUNOPTION", text::Sys_RUNOPTION},
      {"TRIGGER1", text::Sys_TRIGGER1},
      {"TRIGGER2", text::Sys_TRIGGER2},
      {"TRIGGER3", text::Sys_TRIGGER3},
      {"TRIGGER4", text::Sys_TRIGGER4},
      {"TRIGGER5", text::Sys_TRIGGER5},
      {"WinService1", text::Sys_WinService1},
      {"WinService2", text::Sys_WinService2},
      {"WinService3", text::Sys_WinService3},
      {"WinService4", text::Sys_WinService4},
      {"WinService5", text::Sys_WinService5},
      {"WinService6", text::Sys_WinService6},
      {"WinService7", text::Sys_WinService7},
      {"WinService8", text::Sys_WinService8},
      {"SYSTEMICON", text::Sys_SYSTEMICON},
      {"HINT", text::Sys_HINT},
      {"LINK", text::Sys_LINK},
      {"FULLSCREENOFF", text::Sys_FULLSCREENOFF},
      {"EXCLUDEPROGRAMS", text::Sys_EXCLUDEPROGRAMS},
      {"MONITORS", text::Sys_MONITORS},
  };
  for (const Entry& e : kTexts) {
    if (e.key == key.name) return Wide(e.text);
  }
  return std::wstring(key.meaning.begin(), key.meaning.end());
}

std::wstring ChoiceText(const SystemKey& key, std::int32_t value) {
  static constexpr std::string_view kModes[] = {text::Mode_0, text::Mode_1, text::Mode_2,
                                                text::Mode_3};
  static constexpr std::string_view kChords[] = {
      text::Chord_0,  text::Chord_1,  text::Chord_2,  text::Chord_3, text::Chord_4,  text::Chord_5,
      text::Chord_6,  text::Chord_7,  text::Chord_8,  text::Chord_9, text::Chord_10, text::Chord_11,
      text::Chord_12, text::Chord_13, text::Chord_14, text::Chord_15};
  static constexpr std::string_view kServices[] = {
      text::Service_1,  text::Service_2,  text::Service_3,  text::Service_4,  text::Service_5,
      text::Service_6,  text::Service_7,  text::Service_8,  text::Service_9,  text::Service_10,
      text::Service_11, text::Service_12, text::Service_13, text::Service_14, text::Service_15,
      text::Service_16, text::Service_17};
  auto pick = [&](auto& texts, std::int32_t first) -> std::wstring {
    std::int32_t i = value - first;
    if (i < 0 || i >= static_cast<std::int32_t>(std::size(texts))) return std::to_wstring(value);
    return Wide(texts[i]);
  };
  if (key.choices.data() == std::data(ModeChoices)) return pick(kModes, 0);
  if (key.choices.data() == std::data(ChordChoices)) return pick(kChords, 0);
  if (key.choices.data() == std::data(ServiceChoices)) return pick(kServices, 1);
  static constexpr std::string_view kMonitors[] = {text::Monitor_0, text::Monitor_1};
  if (key.choices.data() == std::data(MonitorChoices)) return pick(kMonitors, 0);
  return std::to_wstring(value);
}

}  // namespace quib::editor::win32
