// UNBUILT: placeholder until its owner lands the real code.
#include "settings/system_settings.h"
#include <stdexcept>
namespace quib {
void LoadSettings(Quib&) { throw std::logic_error("unbuilt"); }
}
