#include "settings/system_rules.h"

#include <algorithm>
#include <variant>

#include "quib/quib.h"
#include "quib/texts.h"
#include "settings/integer_syntax.h"
#include "settings/settings_file.h"

namespace quib {
namespace {

using S = SystemSettings;
using D = DerivedSettings;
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
    {"FULLSCREENOFF", &Kept<&S::FULLSCREENOFF>},
    {"EXCLUDEPROGRAMS", &Kept<&S::EXCLUDEPROGRAMS>},
    {"MONITORS", &Kept<&S::MONITORS>},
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
T* FieldOf(const SystemKey& key, S& s) {
  const Binding& binding = kFields[&key - SystemKeys.data()];
  T* (*const* get)(S&) = std::get_if<T* (*)(S&)>(&binding.field);
  return get ? (*get)(s) : nullptr;
}

// The values derived after the command table, in the load's order, and where each goes.
using Derived = std::variant<std::uint8_t D::*, std::int32_t D::*>;

struct Derivation {
  const SystemKey* key;
  Derived field;
};

constexpr Derivation kDerived[] = {
    {&SystemKeyNamed("NUTRAL"), &D::nutral},
    {&SystemKeyNamed("SENMIN"), &D::threshold},
    {&SystemKeyNamed("INTERVAL"), &D::interval},
    {&SystemKeyNamed("SELECTKEY"), &D::selectCode},
    {&SystemKeyNamed("WINSELECTKEY"), &D::serviceCode},
    {&SystemKeyNamed("RUN"), &D::run},
    {&SystemKeyNamed("HOOL"), &D::hool},
};

// A rule applied after the commands needs a value derived from its key there.
constexpr bool RulesAfterCommandsAreDerived() {
  for (const SystemKey& key : SystemKeys) {
    if (key.rule.stage != Stage::AfterCommands) continue;
    if (std::none_of(std::begin(kDerived), std::end(kDerived),
                     [&](const Derivation& d) { return d.key == &key; })) {
      return false;
    }
  }
  return true;
}
static_assert(RulesAfterCommandsAreDerived());

// Each key's rule is one that the load below applies: a byte is range-checked or keeps its low
// bits as it is read, a dropped value is dropped from a derived one, a strict conversion is of
// a text after the commands.
constexpr bool RuleApplies(const SystemKey& key) {
  const LoadRule& r = key.rule;
  if (r.low > r.high) return false;
  switch (r.syntax) {
    case Syntax::Text:
      return key.kind == KeyKind::Text && r.breach == Breach::None && r.stage == Stage::Read;
    case Syntax::Strict:
      return key.kind == KeyKind::Text && key.width == StoreWidth::Text &&
             r.stage == Stage::AfterCommands;
    case Syntax::Setting:
      break;
  }
  if (key.kind != KeyKind::Integer) return false;
  switch (key.width) {
    case StoreWidth::Byte:
      return r.stage == Stage::Read && r.low >= 0 && r.high <= 255 &&
             (r.breach == Breach::StopsLoad || r.breach == Breach::KeepsLowBits);
    case StoreWidth::Int32:
      return r.breach != Breach::KeepsLowBits &&
             (r.stage == Stage::AfterCommands) == (r.breach != Breach::None);
    case StoreWidth::Text:
    case StoreWidth::None:
      break;
  }
  return false;
}

constexpr bool EveryRuleApplies() {
  for (const SystemKey& key : SystemKeys) {
    if (!RuleApplies(key)) return false;
  }
  return true;
}
static_assert(EveryRuleApplies(), "a [SYSTEM] key has a rule that the load does not apply");

}  // namespace

RuleResult ApplyRange(const LoadRule& rule, std::int32_t value) {
  if (value >= rule.low && value <= rule.high) return {Outcome::Kept, value};
  switch (rule.breach) {
    case Breach::None:
      break;
    case Breach::StopsLoad:
      return {Outcome::StopsLoad, value};
    case Breach::KeepsLowBits:
      return {Outcome::LowBitsKept, value & 0xFF};
    case Breach::Ignored:
      return {Outcome::Ignored, value};
  }
  return {Outcome::Kept, value};
}

RuleResult ApplyStrict(const LoadRule& rule, std::string_view text) {
  std::optional<std::int32_t> value = ParseStrictInteger(text);
  if (!value) return {Outcome::NotAnInteger, 0};
  return ApplyRange(rule, *value);
}

std::int32_t TextSwitchValue(std::string_view text) {
  return text == "ON" ? 1 : 0;
}

void StoreInteger(SystemSettings& s, const SystemKey& key, std::int32_t value) {
  if (std::uint8_t* byte = FieldOf<std::uint8_t>(key, s)) {
    *byte = static_cast<std::uint8_t>(value & 0xFF);
  } else if (std::int32_t* integer = FieldOf<std::int32_t>(key, s)) {
    *integer = value;
  }
}

void StoreText(SystemSettings& s, const SystemKey& key, std::string text) {
  if (std::string* kept = FieldOf<std::string>(key, s)) *kept = std::move(text);
}

std::int32_t StoredInteger(const SystemSettings& s, const SystemKey& key) {
  S& settings = const_cast<S&>(s);
  if (const std::uint8_t* byte = FieldOf<std::uint8_t>(key, settings)) return *byte;
  if (const std::int32_t* integer = FieldOf<std::int32_t>(key, settings)) return *integer;
  return 0;
}

const std::string& StoredText(const SystemSettings& s, const SystemKey& key) {
  static const std::string kNone;
  const std::string* kept = FieldOf<std::string>(key, const_cast<S&>(s));
  return kept ? *kept : kNone;
}

void DeriveSystemValues(const SystemSettings& s, DerivedSettings& d) {
  for (const Derivation& derivation : kDerived) {
    const SystemKey& key = *derivation.key;
    RuleResult result;
    if (key.rule.syntax == Syntax::Strict) {
      result = ApplyStrict(key.rule, StoredText(s, key));
    } else if (key.rule.syntax == Syntax::Text) {
      result = {Outcome::Kept, TextSwitchValue(StoredText(s, key))};
    } else {
      result = ApplyRange(key.rule, StoredInteger(s, key));
    }
    switch (result.outcome) {
      case Outcome::StopsLoad:
        throw QuibError(text::RangeCheckError);
      case Outcome::NotAnInteger:
        throw QuibError(FormatText(text::NotAnInteger, StoredText(s, key)));
      case Outcome::Ignored:
        continue;
      case Outcome::Kept:
      case Outcome::LowBitsKept:
        break;
    }
    std::visit(
        [&](auto D::*field) {
          d.*field = static_cast<std::remove_reference_t<decltype(d.*field)>>(result.value);
        },
        derivation.field);
  }
}

}  // namespace quib
