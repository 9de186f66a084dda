#include "settings/system_settings.h"

#include <variant>

#include "quib/quib.h"
#include "quib/texts.h"
#include "settings/command_table.h"
#include "settings/integer_syntax.h"
#include "settings/settings_file.h"
#include "settings/settings_schema.h"

namespace quib {
namespace {

constexpr std::string_view kSystem = "SYSTEM";

using S = SystemSettings;
using H = HoolRegion;

// Where LoadSettings keeps each [SYSTEM] key, in the schema's order; nothing for HINT and LINK.
// The alternatives follow StoreWidth, so the check below can compare the two.
using Field = std::variant<std::monostate, std::uint8_t* (*)(S&), std::int32_t* (*)(S&),
                           std::string* (*)(S&)>;

template <auto Member>
auto* Kept(S& s) {
  return &(s.*Member);
}
template <int Region, std::int32_t H::*Corner>
std::int32_t* Hool(S& s) {
  return &(s.HOOL_[Region].*Corner);
}
template <int Stroke>
std::uint8_t* Service(S& s) {
  return &s.WinService[Stroke];
}

struct Binding {
  std::string_view key;
  Field field;
};

constexpr Binding kFields[] = {
    {"MODE", &Kept<&S::MODE>},
    {"SELECTKEY", &Kept<&S::SELECTKEY>},
    {"WINSELECTKEY", &Kept<&S::WINSELECTKEY>},
    {"NUTRAL", &Kept<&S::NUTRAL>},
    {"SENMIN", &Kept<&S::SENMIN>},
    {"INTERVAL", &Kept<&S::INTERVAL>},
    {"RUN", &Kept<&S::RUN>},
    {"RUNX1", &Kept<&S::RUNX1>},
    {"RUNY1", &Kept<&S::RUNY1>},
    {"RUNX2", &Kept<&S::RUNX2>},
    {"RUNY2", &Kept<&S::RUNY2>},
    {"HOOL", &Kept<&S::HOOL>},
    {"HOOL1X1", &Hool<0, &H::X1>},
    {"HOOL1Y1", &Hool<0, &H::Y1>},
    {"HOOL1X2", &Hool<0, &H::X2>},
    {"HOOL1Y2", &Hool<0, &H::Y2>},
    {"HOOL2X1", &Hool<1, &H::X1>},
    {"HOOL2Y1", &Hool<1, &H::Y1>},
    {"HOOL2X2", &Hool<1, &H::X2>},
    {"HOOL2Y2", &Hool<1, &H::Y2>},
    {"HOOL3X1", &Hool<2, &H::X1>},
    {"HOOL3Y1", &Hool<2, &H::Y1>},
    {"HOOL3X2", &Hool<2, &H::X2>},
    {"HOOL3Y2", &Hool<2, &H::Y2>},
    {"HOOL4X1", &Hool<3, &H::X1>},
    {"HOOL4Y1", &Hool<3, &H::Y1>},
    {"HOOL4X2", &Hool<3, &H::X2>},
    {"HOOL4Y2", &Hool<3, &H::Y2>},
    {"LINKFLG", &Kept<&S::LINKFLG>},
    {"PRGERRMSG", &Kept<&S::PRGERRMSG>},
    {"ACTERRMSG", &Kept<&S::ACTERRMSG>},
    {"RUNOPTION", &Kept<&S::RUNOPTION>},
    {"TRIGGER1", &Kept<&S::TRIGGER1>},
    {"TRIGGER2", &Kept<&S::TRIGGER2>},
    {"TRIGGER3", &Kept<&S::TRIGGER3>},
    {"TRIGGER4", &Kept<&S::TRIGGER4>},
    {"TRIGGER5", &Kept<&S::TRIGGER5>},
    {"WinService1", &Service<0>},
    {"WinService2", &Service<1>},
    {"WinService3", &Service<2>},
    {"WinService4", &Service<3>},
    {"WinService5", &Service<4>},
    {"WinService6", &Service<5>},
    {"WinService7", &Service<6>},
    {"WinService8", &Service<7>},
    {"SYSTEMICON", &Kept<&S::SYSTEMICON>},
    {"HINT", {}},
    {"LINK", {}},
};

// Every key bound in the schema's order to a field of the schema's width.
constexpr bool FieldsFollowTheSchema() {
  if (std::size(kFields) != SystemKeys.size()) return false;
  for (std::size_t i = 0; i < SystemKeys.size(); ++i) {
    const StoreWidth width = SystemKeys[i].width;
    const std::size_t wanted = width == StoreWidth::Byte    ? 1
                               : width == StoreWidth::Int32 ? 2
                               : width == StoreWidth::Text  ? 3
                                                            : 0;
    if (kFields[i].key != SystemKeys[i].name || kFields[i].field.index() != wanted) return false;
  }
  return true;
}
static_assert(FieldsFollowTheSchema());

template <typename T>
T* FieldOf(const Binding& binding, S& s) {
  T* (*const* get)(S&) = std::get_if<T* (*)(S&)>(&binding.field);
  return get ? (*get)(s) : nullptr;
}

constexpr const SystemKey& kTrigger5 = SystemKeyNamed("TRIGGER5");
constexpr const SystemKey& kHint = SystemKeyNamed("HINT");

std::uint8_t StoredByte(const SystemKey& key, std::int32_t value) {
  if (key.rule == RangeRule::CheckedByte && (value < 0 || value > 255)) {
    throw QuibError(text::RangeCheckError);
  }
  return static_cast<std::uint8_t>(value & 0xFF);
}

std::int32_t DefaultOf(Quib& q, const SystemKey& key) {
  switch (key.screenDefault) {
    case ScreenDefault::Width:
      return q.platform.ScreenWidth();
    case ScreenDefault::Height:
      return q.platform.ScreenHeight();
    case ScreenDefault::None:
      break;
  }
  return key.defaultInteger;
}

// Each value is stored as soon as it is read, so an error leaves the later ones untouched.
void ReadSystemSection(Quib& q, SettingsReader& reader) {
  for (std::size_t i = 0; i < SystemKeys.size(); ++i) {
    const SystemKey& key = SystemKeys[i];
    if (key.value == ValueKind::Written) continue;
    // A reload after commands were found keeps TRIGGER5: icons change only at start-up.
    if (&key == &kTrigger5 && q.commands.CommandCount != 0) continue;
    if (key.kind == KeyKind::Text) {
      std::string text = ReadSettingText(reader, kSystem, key.name, key.defaultText);
      if (&key == &kHint) q.platform.SetShowHints(text == "ON");
      if (std::string* kept = FieldOf<std::string>(kFields[i], q.system)) *kept = std::move(text);
      continue;
    }
    const std::int32_t value = ReadSettingInteger(reader, kSystem, key.name, DefaultOf(q, key));
    if (std::uint8_t* byte = FieldOf<std::uint8_t>(kFields[i], q.system)) {
      *byte = StoredByte(key, value);
    } else if (std::int32_t* integer = FieldOf<std::int32_t>(kFields[i], q.system)) {
      *integer = value;
    }
  }
}

std::uint8_t ChordCode(std::int32_t key, std::uint8_t previous) {
  constexpr const SystemKey& chord = SystemKeyNamed("SELECTKEY");
  return key >= chord.min && key <= chord.max ? static_cast<std::uint8_t>(key) : previous;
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
