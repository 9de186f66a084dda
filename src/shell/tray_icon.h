// The program icon and the per-command icons in the notification area.
#pragma once

#include "quib/tray_state.h"

namespace quib {

struct Quib;

void AllocateTrayIconData(Quib& q);
void ReleaseTrayIconData(Quib& q);
void AddProgramIcon(Quib& q);
void DeleteProgramIcon(Quib& q);
// Adds the icon of id TrayLastId, which the settings load has just set.
void AddCommandIcon(Quib& q, IconHandle icon);
void DeleteCommandIcons(Quib& q);
void ShowRestPicture(Quib& q);
void ShowStagePicture(Quib& q, int stage);
// The shell restarted: adds the icons again.
void RestoreTrayIcons(Quib& q);

}  // namespace quib
