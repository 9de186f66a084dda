// UNBUILT: placeholder until its owner lands the real code.
#include "settings/settings_file.h"
#include <stdexcept>
namespace quib {
std::string SettingsPath(Quib&) { throw std::logic_error("unbuilt"); }
std::string ReadSettingText(SettingsReader&, std::string_view, std::string_view, std::string_view) { throw std::logic_error("unbuilt"); }
std::int32_t ReadSettingInteger(SettingsReader&, std::string_view, std::string_view, std::int32_t) { throw std::logic_error("unbuilt"); }
void WriteSettingText(Quib&, std::string_view, std::string_view, std::string_view) { throw std::logic_error("unbuilt"); }
void WriteLink(Quib&, std::string_view) { throw std::logic_error("unbuilt"); }
}
