// The program icon and the per-command icons in the notification area.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace quib {

struct Quib;

inline constexpr std::uint32_t WM_TRAYICON = msg::User + 101;

struct TrayState {
  bool allocated = false;  // TrayIconData exists between start-up and the confirmed exit
  TrayIconData iconData;  // the one record every notification-area call fills
  std::uint8_t TrayCommandMap[100] = {};  // icon id 1..99 -> command index
  std::uint8_t TrayLastId = 0;
  IconHandle commandIcons[100] = {};  // extracted icons by id, released on removal
  Picture restOrStage = Picture::Program;  // the program icon's current picture
};

void AllocateTrayIconData(Quib& q);
void ReleaseTrayIconData(Quib& q);
void AddProgramIcon(Quib& q);
void DeleteProgramIcon(Quib& q);
void AddCommandIcon(Quib& q, IconHandle icon);
void DeleteCommandIcons(Quib& q);
void ShowRestPicture(Quib& q);
void ShowStagePicture(Quib& q, int stage);
void WMTrayIcon(Quib& q, std::uint32_t id, std::uint32_t mouseMessage);
// The shell restarted: adds the icons again.
void RestoreTrayIcons(Quib& q);

}  // namespace quib
