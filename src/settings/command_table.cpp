// UNBUILT: placeholder until its owner lands the real code.
#include "settings/command_table.h"
#include <stdexcept>
namespace quib {
std::string CommandSection(int) { throw std::logic_error("unbuilt"); }
void LoadCommandTable(Quib&, SettingsReader&) { throw std::logic_error("unbuilt"); }
void ReadLaunchFields(Quib&, int) { throw std::logic_error("unbuilt"); }
int CheckRunPos(Quib&, int) { throw std::logic_error("unbuilt"); }
}
