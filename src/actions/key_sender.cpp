// UNBUILT: placeholder until its owner lands the real code.
#include "actions/key_sender.h"
#include <stdexcept>
namespace quib {
void SendKeySequence(Platform&, std::string_view) { throw std::logic_error("unbuilt"); }
std::size_t SendKeyElement(Platform&, std::string_view, std::size_t) { throw std::logic_error("unbuilt"); }
std::size_t SendBracedKey(Platform&, std::string_view, std::size_t) { throw std::logic_error("unbuilt"); }
}
