// The check's findings and the model's refusals as the window shows them, in Japanese.
#pragma once

#include <string>
#include <string_view>

#include "editor/check_notes.h"
#include "editor/value_text.h"

namespace quib::editor::win32 {

// The short Japanese text of a finding's code; its English message where there is none.
std::wstring FindingText(const Finding& finding);
std::wstring SeverityText(Severity severity);
std::wstring ProblemText(ValueProblem problem);
std::wstring Utf8Wide(std::string_view utf8);

}  // namespace quib::editor::win32
