#include "editor/win32/finding_texts.h"

#include <windows.h>

#include "editor/finding_notes.h"
#include "editor/texts.h"
#include "editor/win32/controls.h"
#include "platform/win32/code_page.h"

namespace quib::editor::win32 {

std::wstring Utf8Wide(std::string_view utf8) {
  return quib::win32::Decode(CP_UTF8, utf8);
}

std::wstring FindingText(const Finding& finding) {
  std::string_view note = FindingNote(finding.code);
  return note.empty() ? Utf8Wide(finding.message) : Wide(note);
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
