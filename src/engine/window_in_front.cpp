#include "engine/window_in_front.h"

#include "platform/cp932.h"
#include "quib/quib.h"

namespace quib {
namespace {

// A full-screen program has no title bar: a maximised window keeps its own, and covers the whole
// monitor too where the taskbar hides itself.
bool FullScreen(const FrontWindow& w) {
  const bool monitorKnown = w.monitor.right > w.monitor.left && w.monitor.bottom > w.monitor.top;
  return monitorKnown && !w.titled && w.bounds.Covers(w.monitor);
}

std::string_view Trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The names are separated by ";"; spaces around a name are no part of it.
bool Listed(std::string_view list, std::string_view program) {
  if (program.empty()) return false;
  while (!list.empty()) {
    const std::size_t end = list.find(';');
    if (SameNameIgnoringCase(Trimmed(list.substr(0, end)), program)) return true;
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return false;
}

}  // namespace

bool QuietForWindowInFront(Quib& q) {
  const SystemSettings& s = q.system;
  const bool fullScreenOff = s.FULLSCREENOFF == 1;
  const bool excluding = !s.EXCLUDEPROGRAMS.empty();
  if (!fullScreenOff && !excluding) return false;
  const std::optional<FrontWindow> front = q.platform.WindowInFront(excluding);
  if (!front || front->ours || front->desktop || !front->shown) return false;
  return (fullScreenOff && FullScreen(*front)) || Listed(s.EXCLUDEPROGRAMS, front->program);
}

}  // namespace quib
