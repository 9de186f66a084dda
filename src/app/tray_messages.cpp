#include "app/tray_messages.h"

#include <iterator>

#include "actions/launcher.h"
#include "quib/form_visibility.h"
#include "quib/quib.h"
#include "shell/drop_files.h"

namespace quib {

// The press acts, not the release; so a double click acts once. Handled here, not beside the
// icons: a press reaches the launcher, which lies above them. A message for an id that shows
// no icon (a stale or forged one) does nothing: the map's unused entries name command 0.
void WMTrayIcon(Quib& q, std::uint32_t id, std::uint32_t mouseMessage) {
  if (id >= std::size(q.tray.TrayCommandMap)) return;  // not an icon of ours
  if (id == 0 ? !q.tray.programIconShown : !q.tray.commandIconShown.test(id)) return;
  if (mouseMessage == msg::RButtonDown) {
    StartSettingsProgram(q);
  } else if (mouseMessage == msg::LButtonDown) {
    if (id == 0) {
      ShowPanel(q);
    } else {
      int index = q.tray.TrayCommandMap[id];
      LaunchCommand(q, index, q.commands.entries[index].DISCRIPTION);
    }
  }
}

}  // namespace quib
