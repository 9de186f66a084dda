// UNBUILT: placeholder until its owner lands the real code.
#include "shell/tray_icon.h"
#include <stdexcept>
namespace quib {
void AllocateTrayIconData(Quib&) { throw std::logic_error("unbuilt"); }
void ReleaseTrayIconData(Quib&) { throw std::logic_error("unbuilt"); }
void AddProgramIcon(Quib&) { throw std::logic_error("unbuilt"); }
void DeleteProgramIcon(Quib&) { throw std::logic_error("unbuilt"); }
void AddCommandIcon(Quib&, IconHandle) { throw std::logic_error("unbuilt"); }
void DeleteCommandIcons(Quib&) { throw std::logic_error("unbuilt"); }
void ShowRestPicture(Quib&) { throw std::logic_error("unbuilt"); }
void ShowStagePicture(Quib&, int) { throw std::logic_error("unbuilt"); }
void WMTrayIcon(Quib&, std::uint32_t, std::uint32_t) { throw std::logic_error("unbuilt"); }
void RestoreTrayIcons(Quib&) { throw std::logic_error("unbuilt"); }
}
