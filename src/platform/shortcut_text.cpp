// UNBUILT: placeholder until its owner lands the real code.
#include "platform/shortcut_text.h"
#include <stdexcept>
namespace quib {
ShortCut ParseShortCutText(std::string_view, const std::function<std::string(std::uint8_t)>&) { throw std::logic_error("unbuilt"); }
}
