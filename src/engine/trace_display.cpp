#include "engine/trace_display.h"

#include "quib/quib.h"

namespace quib {
namespace {

using namespace trace_colour;

void Circle(Canvas& c, Point at) {
  c.Ellipse(at.x - 3, at.y - 3, at.x + 3, at.y + 3);
}

}  // namespace

void FillTraceRect(Canvas& c, Rgb colour, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                   std::int32_t y2) {
  c.SetPen(colour);
  c.SetBrush(colour);
  c.Rectangle(x1, y1, x2, y2);
}

void DrawTraceQuadrants(Canvas& c, std::int32_t width, std::int32_t height, std::int32_t half) {
  FillTraceRect(c, Silver, 0, 0, width, height);
  FillTraceRect(c, Blue, 2, half + 2, half + 2, 2 * half + 2);
  FillTraceRect(c, Lime, half + 2, 2, 2 * half + 2, half + 2);
  FillTraceRect(c, Red, 2, 2, half + 2, half + 2);
  FillTraceRect(c, Yellow, half + 2, half + 2, 2 * half + 2, 2 * half + 2);
}

// The popup is the box's square with a 2-pixel margin; the image is as large as the screen, and
// only its upper-left part shows through the popup.
void DrawTraceDisplay(Quib& q, std::int32_t n) {
  Platform& p = q.platform;
  const TraceBox& box = q.engine.traceBox;
  const std::int32_t half = box.midY - box.top;
  p.SetComponentVisible(FormId::FQuib2, ComponentId::Label1, false);
  p.SetComponentVisible(FormId::FQuib2, ComponentId::Label2, false);
  const std::int32_t left = box.left - 2, top = box.top - 2;
  p.SetFormBounds(FormId::FQuib2, left, top, box.right - box.left + 4, box.bottom - box.top + 4);
  const std::int32_t screenWidth = p.ScreenWidth(), screenHeight = p.ScreenHeight();
  Canvas& c = p.PopupCanvas();
  c.SetSize(screenWidth, screenHeight);
  DrawTraceQuadrants(c, screenWidth, screenHeight, half);
  FillTraceRect(c, White, box.x1 - box.left + 2, box.y1 - box.top + 2, box.x2 - box.left + 2,
                box.y2 - box.top + 2);
  p.ShowForm(FormId::FQuib2);

  // Each circle is drawn after the lines on both sides of it, so it stays whole.
  c.SetPen(Black);
  c.SetBrush(White);
  auto sample = [&](std::int32_t i) {
    return Point{q.engine.GesturePathX[i] - left, q.engine.GesturePathY[i] - top};
  };
  Point previous = sample(0);
  for (std::int32_t i = 0; i < n; ++i) {
    c.MoveTo(previous.x, previous.y);
    Point next = sample(i);
    c.LineTo(next.x, next.y);
    Circle(c, previous);
    previous = next;
  }
  Circle(c, previous);
}

}  // namespace quib
