// The program icon and the per-command icons in the notification area.
#pragma once

#include <bitset>
#include <cstdint>

#include "platform/shell.h"

namespace quib {

struct Quib;

inline constexpr std::uint32_t WM_TRAYICON = msg::User + 101;

struct TrayState {
  bool allocated = false;  // TrayIconData exists between start-up and the confirmed exit
  TrayIconData iconData;   // the one record every notification-area call fills
  std::uint8_t TrayCommandMap[100] = {};  // icon id 1..99 -> command index
  std::uint8_t TrayLastId = 0;
  IconHandle commandIcons[100] = {};  // extracted icons by id, released on removal
  std::bitset<100> commandIconShown;  // ids the last load added
  bool programIconShown = false;
  Picture restOrStage = Picture::Program;  // the program icon's current picture
};

void AllocateTrayIconData(Quib& q);
void ReleaseTrayIconData(Quib& q);
void AddProgramIcon(Quib& q);
void DeleteProgramIcon(Quib& q);
// Adds the icon of id TrayLastId, which the settings load has just set.
void AddCommandIcon(Quib& q, IconHandle icon);
void DeleteCommandIcons(Quib& q);
void ShowRestPicture(Quib& q);
void ShowStagePicture(Quib& q, int stage);
void WMTrayIcon(Quib& q, std::uint32_t id, std::uint32_t mouseMessage);
// The shell restarted: adds the icons again.
void RestoreTrayIcons(Quib& q);

}  // namespace quib
