#include "engine/screen_zones.h"

#include "actions/launcher.h"
#include "engine/trigger_chord.h"
#include "quib/quib.h"

namespace quib {
namespace {

// Whether (x, y) is in the zone of slot 1..8 on a w x h screen; on a screen one pixel wide or
// tall several zones hold at once, so the slots are tested in order.
bool InZone(int slot, Point pt, std::int32_t w, std::int32_t h) {
  const bool left = pt.x == 0, right = pt.x == w - 1, top = pt.y == 0, bottom = pt.y == h - 1;
  switch (slot) {
    case 1:
      return left && top;
    case 2:
      return top && !left && !right;
    case 3:
      return top && right;
    case 4:
      return left && !top && !bottom;
    case 5:
      return right && !top && !bottom;
    case 6:
      return left && bottom;
    case 7:
      return bottom && !left && !right;
    case 8:
      return right && bottom;
  }
  return false;
}

bool Contains(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Point pt) {
  return x1 <= pt.x && pt.x <= x2 && y1 <= pt.y && pt.y <= y2;
}

}  // namespace

void RunScreenEdgeStage(Quib& q) {
  Platform& p = q.platform;
  EngineState& e = q.engine;
  if (!KeyHeld(p, vk::RButton)) return;
  e.CursorPoint = p.GetCursorPos();
  const std::int32_t w = p.ScreenWidth(), h = p.ScreenHeight();
  for (int slot = 1; slot <= 8; ++slot) {
    const std::uint16_t command = q.commands.PositionSlots[slot - 1];
    // The loader writes command indices or NoCommand, the only value beyond the table.
    if (!InZone(slot, e.CursorPoint, w, h) || command >= CommandSlots) continue;
    e.ActionSource = action_source::ScreenZone;
    LaunchCommand(q, command, q.commands.entries[command].DISCRIPTION);
    p.Sleep(500);
    break;
  }
  e.ActionSource = action_source::None;
}

void ApplyStartRegionRule(Quib& q) {
  const SystemSettings& s = q.system;
  EngineState& e = q.engine;
  const Point start = e.PathStart;
  if (q.derived.run == 1 && !Contains(s.RUNX1, s.RUNY1, s.RUNX2, s.RUNY2, start)) e.PathArmed = 0;
  if (q.derived.hool == 1) {
    for (const HoolRegion& r : s.HOOL_) {
      if (Contains(r.X1, r.Y1, r.X2, r.Y2, start)) e.PathArmed = 0;
    }
  }
}

}  // namespace quib
