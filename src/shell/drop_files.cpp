// UNBUILT: placeholder until its owner lands the real code.
#include "shell/drop_files.h"
#include <stdexcept>
namespace quib {
void WMDropFiles(Quib&, DropHandle) { throw std::logic_error("unbuilt"); }
void StartSettingsProgram(Quib&) { throw std::logic_error("unbuilt"); }
}
