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
  DrawTraceSquare(c, 2, 2, half);
}

void DrawTraceSquare(Canvas& c, std::int32_t x, std::int32_t y, std::int32_t half) {
  FillTraceRect(c, Blue, x, half + y, half + x, 2 * half + y);
  FillTraceRect(c, Lime, half + x, y, 2 * half + x, half + y);
  FillTraceRect(c, Red, x, y, half + x, half + y);
  FillTraceRect(c, Yellow, half + x, half + y, 2 * half + x, 2 * half + y);
}

void DrawTraceBox(Canvas& c, const TraceBox& box, Point origin) {
  DrawTraceSquare(c, box.left - origin.x, box.top - origin.y, box.midY - box.top);
  FillTraceRect(c, White, box.x1 - origin.x, box.y1 - origin.y, box.x2 - origin.x,
                box.y2 - origin.y);
}

void DrawTracePath(Canvas& c, const EngineState& e, std::int32_t n, Point origin) {
  // Each circle is drawn after the lines on both sides of it, so it stays whole.
  c.SetPen(Black);
  c.SetBrush(White);
  auto sample = [&](std::int32_t i) {
    return Point{e.GesturePathX[i] - origin.x, e.GesturePathY[i] - origin.y};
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

// The popup is the box's square with a 2-pixel margin; the image is as large as the screen, and
// only its upper-left part shows through the popup.
void DrawTraceDisplay(Quib& q, std::int32_t n) {
  Platform& p = q.platform;
  const TraceBox& box = q.engine.traceBox;
  p.SetComponentVisible(FormId::FQuib2, ComponentId::Label1, false);
  p.SetComponentVisible(FormId::FQuib2, ComponentId::Label2, false);
  const Point origin{box.left - 2, box.top - 2};
  p.SetFormBounds(FormId::FQuib2, origin.x, origin.y, box.right - box.left + 4,
                  box.bottom - box.top + 4);
  const std::int32_t screenWidth = p.ScreenWidth(), screenHeight = p.ScreenHeight();
  Canvas& c = p.PopupCanvas();
  c.SetSize(screenWidth, screenHeight);
  FillTraceRect(c, Silver, 0, 0, screenWidth, screenHeight);
  DrawTraceBox(c, box, origin);
  p.ShowForm(FormId::FQuib2);
  DrawTracePath(c, q.engine, n, origin);
}

}  // namespace quib
