// UNBUILT: placeholder until its owner lands the real code.
#include "settings/integer_syntax.h"
#include <stdexcept>
namespace quib {
std::optional<std::int32_t> ParseSettingInteger(std::string_view) { throw std::logic_error("unbuilt"); }
std::optional<std::int32_t> ParseStrictInteger(std::string_view) { throw std::logic_error("unbuilt"); }
}
