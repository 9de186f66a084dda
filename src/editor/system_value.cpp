#include "editor/system_value.h"

#include "settings/integer_syntax.h"

namespace quib::editor {

SystemProblem CheckSystemValue(const SystemKey& key, std::string_view value) {
  if (key.value != ValueKind::Number && key.value != ValueKind::Choice) return SystemProblem::None;
  // NUTRAL is converted strictly: the "0x" form stops the load there.
  std::optional<std::int32_t> number =
      key.rule.syntax == Syntax::Strict ? ParseStrictInteger(value) : ParseSettingInteger(value);
  if (!number) return SystemProblem::NotANumber;
  if (*number < key.min || *number > key.max) return SystemProblem::OutOfRange;
  return SystemProblem::None;
}

std::optional<std::string> DefaultText(const SystemKey& key) {
  if (key.kind == KeyKind::Text) return std::string(key.defaultText);
  if (key.screenDefault != ScreenDefault::None) return std::nullopt;
  return std::to_string(key.defaultInteger);
}

std::optional<std::int32_t> IntegerValue(const SystemKey& key,
                                         const std::optional<std::string>& value) {
  if (key.kind != KeyKind::Integer) return std::nullopt;
  if (value) {
    if (std::optional<std::int32_t> number = ParseSettingInteger(*value)) return number;
  }
  if (key.screenDefault != ScreenDefault::None) return std::nullopt;
  return key.defaultInteger;
}

bool SwitchIsOn(const SystemKey& key, const std::optional<std::string>& value) {
  if (key.kind == KeyKind::Text) return value.value_or(std::string(key.defaultText)) == "ON";
  std::int32_t number = IntegerValue(key, value).value_or(0);
  if (key.rule.breach == Breach::KeepsLowBits) number &= 0xFF;
  return key.value == ValueKind::SwitchAtZero ? number == 0 : number == 1;
}

std::string SwitchText(const SystemKey& key, bool on) {
  if (key.kind == KeyKind::Text) return on ? "ON" : "OFF";
  return on == (key.value == ValueKind::Switch) ? "1" : "0";
}

}  // namespace quib::editor
