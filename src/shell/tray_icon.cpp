#include "shell/tray_icon.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "quib/quib.h"
#include "quib/texts.h"

namespace quib {
namespace {

constexpr std::uint32_t RecordSize = 88;
constexpr std::uint32_t MessageIconTip = 7;  // NIF_MESSAGE | NIF_ICON | NIF_TIP

void SetTip(TrayIconData& data, std::string_view tip) {
  std::memset(data.szTip, 0, sizeof data.szTip);
  std::memcpy(data.szTip, tip.data(), std::min(tip.size(), sizeof data.szTip - 1));
}

// Calls outside the record's lifetime would use a released record: they do nothing.
void Notify(Quib& q, TrayOp op) {
  if (q.tray.allocated) q.platform.ShellNotifyIcon(op, q.tray.iconData);
}

void Add(Quib& q, std::uint32_t id, IconHandle icon, std::string_view tip) {
  TrayIconData& data = q.tray.iconData;
  data.cbSize = RecordSize;
  data.hWnd = q.platform.FormWindow(FormId::FQuib1);
  data.uID = id;
  data.uFlags = MessageIconTip;
  data.uCallbackMessage = WM_TRAYICON;
  data.hIcon = icon;
  SetTip(data, tip);
  Notify(q, TrayOp::Add);
}

void Delete(Quib& q, std::uint32_t id) {
  TrayIconData& data = q.tray.iconData;
  data.cbSize = RecordSize;
  data.hWnd = q.platform.FormWindow(FormId::FQuib1);
  data.uID = id;
  Notify(q, TrayOp::Delete);
}

// The modify keeps the size, window, flags and message of the previous call.
void ShowPicture(Quib& q, Picture picture) {
  TrayIconData& data = q.tray.iconData;
  data.uID = 0;
  data.hIcon = q.platform.PictureIcon(picture);
  SetTip(data, text::ProgramTip);
  q.tray.restOrStage = picture;
  Notify(q, TrayOp::Modify);
}

std::string_view CommandTip(Quib& q, std::uint32_t id) {
  return q.commands.entries[id - 1].DISCRIPTION;
}

}  // namespace

void AllocateTrayIconData(Quib& q) {
  q.tray.iconData = TrayIconData{};
  q.tray.allocated = true;
}

void ReleaseTrayIconData(Quib& q) {
  q.tray.allocated = false;
}

void AddProgramIcon(Quib& q) {
  Add(q, 0, q.platform.PictureIcon(Picture::Program), text::ProgramTip);
  q.tray.restOrStage = Picture::Program;
  q.tray.programIconShown = true;
}

void DeleteProgramIcon(Quib& q) {
  Delete(q, 0);
  q.tray.programIconShown = false;
}

void AddCommandIcon(Quib& q, IconHandle icon) {
  std::uint8_t id = q.tray.TrayLastId;
  q.tray.commandIcons[id] = icon;
  q.tray.commandIconShown.set(id);
  Add(q, id, icon, CommandTip(q, id));
}

// Ids without an icon are asked too; the shell refuses those, and that is ignored.
void DeleteCommandIcons(Quib& q) {
  for (std::uint32_t id = 1; id <= q.tray.TrayLastId; ++id) {
    Delete(q, id);
    if (q.tray.commandIcons[id] != 0) q.platform.DestroyIcon(q.tray.commandIcons[id]);
    q.tray.commandIcons[id] = 0;
    q.tray.commandIconShown.reset(id);
  }
}

void ShowRestPicture(Quib& q) {
  ShowPicture(q, q.engine.OptionPromptMode == 1 ? Picture::Image19 : Picture::Program);
}

void ShowStagePicture(Quib& q, int stage) {
  static constexpr Picture stages[] = {Picture::Image14, Picture::Image15, Picture::Image16,
                                       Picture::Image17, Picture::Image18};
  ShowPicture(q, stages[stage]);
}

// The new notification area is empty: each icon comes back as it was, the program icon with
// the picture it last showed.
void RestoreTrayIcons(Quib& q) {
  if (q.tray.programIconShown)
    Add(q, 0, q.platform.PictureIcon(q.tray.restOrStage), text::ProgramTip);
  for (std::uint32_t id = 1; id <= q.tray.TrayLastId; ++id) {
    if (q.tray.commandIconShown.test(id)) Add(q, id, q.tray.commandIcons[id], CommandTip(q, id));
  }
}

}  // namespace quib
