// Values as the settings program writes them: every text it writes must read back, through the
// program's reader, exactly as the user typed it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quib::editor {

enum class ValueProblem {
  None,
  LineBreak,  // a line break or NUL would end or split the line
  TooLong,    // the reader keeps 1023 bytes
  Unwritable,
};

ValueProblem CheckValue(std::string_view value);

// The text after "key=" that reads back as value: the value itself, or the value in double
// quotes where the reader would otherwise drop its outer blanks or quotes.
std::optional<std::string> EncodeValue(std::string_view value);

// At most maxBytes of a code page 932 text, never ending inside a double-byte character.
std::string CutAtCharacter(std::string_view cp932, std::size_t maxBytes);

}  // namespace quib::editor
