#include "engine/window_in_front.h"

#include "quib/quib.h"
#include "settings/program_names.h"

namespace quib {
namespace {

// A full-screen program has no title bar: a maximised window keeps its own, and covers the whole
// monitor too where the taskbar hides itself.
bool FullScreen(const FrontWindow& w) {
  const bool monitorKnown = w.monitor.right > w.monitor.left && w.monitor.bottom > w.monitor.top;
  return monitorKnown && !w.titled && w.bounds.Covers(w.monitor);
}

}  // namespace

bool QuietForWindowInFront(Quib& q) {
  const SystemSettings& s = q.system;
  const bool fullScreenOff = s.FULLSCREENOFF == 1;
  const bool excluding = !s.EXCLUDEPROGRAMS.empty();
  if (!fullScreenOff && !excluding) return false;
  const std::optional<FrontWindow> front = q.platform.WindowInFront(excluding);
  if (!front || front->ours || front->desktop || !front->shown) return false;
  return (fullScreenOff && FullScreen(*front)) || NamesProgram(s.EXCLUDEPROGRAMS, front->program);
}

void AskWindowInFrontOnce(Quib& q, FrontTest& answer) {
  if (answer == FrontTest::Untested) {
    answer = QuietForWindowInFront(q) ? FrontTest::Quiet : FrontTest::Active;
  }
}

}  // namespace quib
