#include "editor/trace_picture.h"

#include <algorithm>

namespace quib::editor {
namespace {

constexpr Rgb Silver{192, 192, 192}, Red{255, 0, 0}, Lime{0, 255, 0}, Blue{0, 0, 255},
    Yellow{255, 255, 0}, White{255, 255, 255}, Black{0, 0, 0};

void Fill(Canvas& c, Rgb colour, std::int32_t x1, std::int32_t y1, std::int32_t x2,
          std::int32_t y2) {
  c.SetPen(colour);
  c.SetBrush(colour);
  c.Rectangle(x1, y1, x2, y2);
}

}  // namespace

bool DrawTracePicture(Canvas& c, std::string_view trace, std::int32_t side, std::int32_t nutral) {
  const std::int32_t half = side / 2;
  c.SetSize(side + 4, side + 4);
  Fill(c, Silver, 0, 0, side + 4, side + 4);
  Fill(c, Blue, 2, half + 2, half + 2, 2 * half + 2);
  Fill(c, Lime, half + 2, 2, 2 * half + 2, half + 2);
  Fill(c, Red, 2, 2, half + 2, half + 2);
  Fill(c, Yellow, half + 2, half + 2, 2 * half + 2, 2 * half + 2);
  // The load refuses no NUTRAL below 1; the recorder then divides as if it were 1.
  const std::int32_t m = side / (nutral < 1 ? 1 : nutral);
  if (side - 2 * m > 0) Fill(c, White, m + 2, m + 2, side - m + 2, side - m + 2);

  for (char letter : trace) {
    if (std::string_view("lrLR").find(letter) == std::string_view::npos) return false;
  }
  if (trace.empty()) return false;
  // Each letter's point lies in its quadrant and outside the neutral square.
  const std::int32_t in = std::min(m, half) / 2;
  auto centre = [&](char letter) {
    bool right = letter == 'r' || letter == 'R', lower = letter == 'L' || letter == 'R';
    return Point{2 + (right ? side - in : in), 2 + (lower ? side - in : in)};
  };
  c.SetPen(Black);
  c.SetBrush(White);
  Point previous = centre(trace[0]);
  for (char letter : trace) {
    Point next = centre(letter);
    c.MoveTo(previous.x, previous.y);
    c.LineTo(next.x, next.y);
    c.Ellipse(previous.x - 3, previous.y - 3, previous.x + 3, previous.y + 3);
    previous = next;
  }
  c.Ellipse(previous.x - 3, previous.y - 3, previous.x + 3, previous.y + 3);
  return true;
}

}  // namespace quib::editor
