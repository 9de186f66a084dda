// The Japanese note of each finding code, as the settings program shows it beside a field.
#pragma once

#include <string_view>

#include "check/finding_codes.h"

namespace quib::editor {

// Code page 932; "" for a code without a note, which the build refuses for the check's codes.
std::string_view FindingNote(std::string_view code);

}  // namespace quib::editor
