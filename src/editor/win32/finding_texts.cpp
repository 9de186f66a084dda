#include "editor/win32/finding_texts.h"

#include <windows.h>

#include "editor/texts.h"
#include "editor/win32/controls.h"
#include "platform/win32/code_page.h"

namespace quib::editor::win32 {

std::wstring Utf8Wide(std::string_view utf8) {
  return quib::win32::Decode(CP_UTF8, utf8);
}

std::wstring FindingText(const Finding& finding) {
  struct Entry {
    std::string_view code;
    std::string_view text;
  };
  static constexpr Entry kTexts[] = {
      {"malformed-integer", text::Check_malformed_integer},
      {"range-error", text::Check_range_error},
      {"switch-value", text::Check_switch_value},
      {"chord-out-of-range", text::Check_chord_out_of_range},
      {"switch-case", text::Check_switch_case},
      {"not-integer", text::Check_not_integer},
      {"nutral-below-one", text::Check_nutral_below_one},
      {"interval-zero", text::Check_interval_zero},
      {"service-unknown", text::Check_service_unknown},
      {"same-chords", text::Check_same_chords},
      {"value-truncated", text::Check_value_truncated},
      {"displaypos-invalid", text::Check_displaypos_invalid},
      {"displaypos-shadowed", text::Check_displaypos_shadowed},
      {"entry0-none", text::Check_entry0_none},
      {"actcode-never-matches", text::Check_actcode_never_matches},
      {"actcode-after-none", text::Check_actcode_after_none},
      {"runpos-refuses-all", text::Check_runpos_refuses_all},
      {"actcode-shadowed", text::Check_actcode_shadowed},
      {"tray-no-icon", text::Check_tray_no_icon},
      {"hotkey-invalid", text::Check_hotkey_invalid},
      {"hotkey-no-modifier", text::Check_hotkey_no_modifier},
      {"hotkey-duplicate", text::Check_hotkey_duplicate},
      {"unreachable-section", text::Check_unreachable_section},
      {"trigger-off", text::Check_trigger_off},
      {"unknown-key", text::Check_unknown_key},
      {"unknown-section", text::Check_unknown_section},
  };
  for (const Entry& e : kTexts) {
    if (e.code == finding.code) return Wide(e.text);
  }
  return Utf8Wide(finding.message);
}

std::wstring SeverityText(Severity severity) {
  switch (severity) {
    case Severity::Error:
      return Wide(text::Error);
    case Severity::Warning:
      return Wide(text::Warning);
    case Severity::Info:
      break;
  }
  return Wide(text::Info);
}

std::wstring ProblemText(ValueProblem problem) {
  switch (problem) {
    case ValueProblem::LineBreak:
      return Wide(text::RefusedLineBreak);
    case ValueProblem::TooLong:
      return Wide(text::RefusedTooLong);
    case ValueProblem::Unwritable:
    case ValueProblem::None:
      break;
  }
  return Wide(text::RefusedUnwritable);
}

}  // namespace quib::editor::win32
