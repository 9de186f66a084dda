#include "settings/system_settings.h"

#include "quib/quib.h"
#include "quib/texts.h"
#include "settings/command_table.h"
#include "settings/integer_syntax.h"
#include "settings/settings_file.h"

namespace quib {
namespace {

constexpr std::string_view kSystem = "SYSTEM";
constexpr const char* kHoolKeys[4][4] = {{"HOOL1X1", "HOOL1Y1", "HOOL1X2", "HOOL1Y2"},
                                         {"HOOL2X1", "HOOL2Y1", "HOOL2X2", "HOOL2Y2"},
                                         {"HOOL3X1", "HOOL3Y1", "HOOL3X2", "HOOL3Y2"},
                                         {"HOOL4X1", "HOOL4Y1", "HOOL4X2", "HOOL4Y2"}};
constexpr const char* kServiceKeys[8] = {"WinService1", "WinService2", "WinService3",
                                         "WinService4", "WinService5", "WinService6",
                                         "WinService7", "WinService8"};
constexpr std::int32_t kServiceDefaults[8] = {1, 3, 2, 6, 5, 7, 4, 8};

std::uint8_t RangeCheckedByte(std::int32_t value) {
  if (value < 0 || value > 255) throw QuibError(text::RangeCheckError);
  return static_cast<std::uint8_t>(value);
}

std::uint8_t LowByte(std::int32_t value) {
  return static_cast<std::uint8_t>(value & 0xFF);
}

// Each value is stored as soon as it is read, so an error leaves the later ones untouched.
void ReadSystemSection(Quib& q, SettingsReader& reader) {
  SystemSettings& s = q.system;
  auto integer = [&](std::string_view key, std::int32_t fallback) {
    return ReadSettingInteger(reader, kSystem, key, fallback);
  };
  auto text = [&](std::string_view key, std::string_view fallback) {
    return ReadSettingText(reader, kSystem, key, fallback);
  };
  s.MODE = RangeCheckedByte(integer("MODE", 0));
  s.SELECTKEY = integer("SELECTKEY", 1);
  s.WINSELECTKEY = integer("WINSELECTKEY", 6);
  s.NUTRAL = text("NUTRAL", "5");
  s.SENMIN = integer("SENMIN", 10);
  s.INTERVAL = integer("INTERVAL", 10);
  s.RUN = text("RUN", "OFF");
  s.RUNX1 = integer("RUNX1", 0);
  s.RUNY1 = integer("RUNY1", 0);
  s.RUNX2 = integer("RUNX2", q.platform.ScreenWidth());
  s.RUNY2 = integer("RUNY2", q.platform.ScreenHeight());
  s.HOOL = text("HOOL", "OFF");
  for (int i = 0; i < 4; ++i) {
    s.HOOL_[i].X1 = integer(kHoolKeys[i][0], 0);
    s.HOOL_[i].Y1 = integer(kHoolKeys[i][1], 0);
    s.HOOL_[i].X2 = integer(kHoolKeys[i][2], 0);
    s.HOOL_[i].Y2 = integer(kHoolKeys[i][3], 0);
  }
  s.LINKFLG = LowByte(integer("LINKFLG", 0));
  s.PRGERRMSG = LowByte(integer("PRGERRMSG", 1));
  s.ACTERRMSG = LowByte(integer("ACTERRMSG", 0));
  s.RUNOPTION = LowByte(integer("RUNOPTION", 0));
  s.TRIGGER1 = LowByte(integer("TRIGGER1", 1));
  s.TRIGGER2 = LowByte(integer("TRIGGER2", 1));
  s.TRIGGER3 = LowByte(integer("TRIGGER3", 0));
  s.TRIGGER4 = LowByte(integer("TRIGGER4", 0));
  // A reload after commands were found keeps TRIGGER5: icons change only at start-up.
  if (q.commands.CommandCount == 0) s.TRIGGER5 = LowByte(integer("TRIGGER5", 0));
  for (int i = 0; i < 8; ++i) {
    s.WinService[i] = RangeCheckedByte(integer(kServiceKeys[i], kServiceDefaults[i]));
  }
  s.SYSTEMICON = RangeCheckedByte(integer("SYSTEMICON", 0));
  q.platform.SetShowHints(text("HINT", "ON") == "ON");
}

std::uint8_t ChordCode(std::int32_t key, std::uint8_t previous) {
  return key >= 0 && key <= 15 ? static_cast<std::uint8_t>(key) : previous;
}

void DeriveSettings(Quib& q) {
  const SystemSettings& s = q.system;
  DerivedSettings& d = q.derived;
  std::optional<std::int32_t> nutral = ParseStrictInteger(s.NUTRAL);
  if (!nutral) throw QuibError(FormatText(text::NotAnInteger, s.NUTRAL));
  d.nutral = *nutral;
  d.threshold = s.SENMIN;
  if (s.INTERVAL < 0) throw QuibError(text::RangeCheckError);
  q.platform.SetTimerInterval(TimerId::Timer1, static_cast<std::uint32_t>(s.INTERVAL));
  d.selectCode = ChordCode(s.SELECTKEY, d.selectCode);
  d.serviceCode = ChordCode(s.WINSELECTKEY, d.serviceCode);
  d.run = s.RUN == "ON" ? 1 : 0;
  d.hool = s.HOOL == "ON" ? 1 : 0;
}

}  // namespace

void LoadSettings(Quib& q) {
  {
    std::unique_ptr<SettingsReader> reader = q.platform.OpenSettings(SettingsPath(q));
    ReadSystemSection(q, *reader);
    LoadCommandTable(q, *reader);
  }
  DeriveSettings(q);
}

}  // namespace quib
