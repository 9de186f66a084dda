// Drawings that every Canvas must render alike, pixel for pixel: the simulated canvas the tests
// look at and GDI, which draws the popup on Windows.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/canvas.h"

namespace quib::test {

inline constexpr Rgb Grey{192, 192, 192}, Black{0, 0, 0}, White{255, 255, 255}, Red{255, 0, 0};

// One pixel to look at after the drawing, and the colour it must have.
struct PixelWant {
  std::int32_t x, y;
  Rgb colour;
};

// A drawing and the pixels that prove it. Only the listed pixels are given a colour, so those just
// outside a shape are listed as Grey to catch one drawn too large.
struct CanvasCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*draw)(Canvas&);
  std::vector<PixelWant> pixels;
};

// Each case starts on a grey canvas of 12 x 12 with a black pen and a white brush.
inline void StartCase(Canvas& c) {
  c.SetSize(12, 12);
  // The pen draws the outline, so it must be grey as well or a frame would remain. The fill is
  // needed even after SetSize, since setting the same size keeps the old picture.
  c.SetPen(Grey);
  c.SetBrush(Grey);
  c.Rectangle(0, 0, 12, 12);
  c.SetPen(Black);
  c.SetBrush(White);
}

inline std::vector<CanvasCase> CanvasCases() {
  return {
      {"a rectangle leaves out its right and bottom edges",
       [](Canvas& c) { c.Rectangle(2, 1, 6, 5); },
       {{2, 1, Black},
        {5, 1, Black},
        {2, 4, Black},
        {5, 4, Black},
        {3, 2, White},
        {4, 3, White},
        {6, 1, Grey},
        {2, 5, Grey},
        {1, 1, Grey},
        {2, 0, Grey}}},
      {"a rectangle takes its corners in either order",
       [](Canvas& c) { c.Rectangle(6, 5, 2, 1); },
       {{2, 1, Black}, {5, 4, Black}, {3, 2, White}, {6, 5, Grey}, {6, 1, Grey}}},
      {"a line leaves out its end point, where the next line starts",
       [](Canvas& c) {
         // The first line covers x 1 to 5. Pixel (6, 1) is black only because the second line
         // starts there, and (6, 6) stays grey as the end of that line.
         c.MoveTo(1, 1);
         c.LineTo(6, 1);
         c.LineTo(6, 6);
       },
       {{1, 1, Black}, {5, 1, Black}, {6, 1, Black}, {6, 5, Black}, {6, 6, Grey}, {7, 1, Grey}}},
      {"a line of length zero draws nothing",
       [](Canvas& c) {
         // The start is also the end point, which is left out, so even this pixel stays grey.
         c.MoveTo(3, 3);
         c.LineTo(3, 3);
       },
       {{3, 3, Grey}}},
      {"a diagonal line takes one pixel a step",
       [](Canvas& c) {
         // Three steps colour (8, 8), (9, 9) and (10, 10); the end at (11, 11) is left out.
         c.MoveTo(8, 8);
         c.LineTo(11, 11);
       },
       {{8, 8, Black}, {9, 9, Black}, {10, 10, Black}, {11, 11, Grey}, {9, 8, Grey}}},
      {"an ellipse is filled inside an outline within its box",
       [](Canvas& c) { c.Ellipse(2, 2, 8, 8); },
       {{5, 5, White},
        {4, 4, White},
        {2, 5, Black},
        {7, 5, Black},
        {5, 2, Black},
        {5, 7, Black},
        {2, 2, Grey},
        {7, 7, Grey},
        {8, 5, Grey},
        {5, 8, Grey},
        {1, 5, Grey}}},
      {"drawing past the edges is clipped",
       [](Canvas& c) {
         // The right and bottom edges at 3 are left out, so the visible outline lies at 2, and (1,
         // 1) is already inside and white.
         c.SetPen(Red);
         c.Rectangle(-5, -5, 3, 3);
         // Starts left of the canvas and ends right of it, so the whole row from x 0 to 11 must be
         // red.
         c.MoveTo(-4, 10);
         c.LineTo(20, 10);
       },
       {{2, 0, Red}, {0, 2, Red}, {1, 1, White}, {0, 10, Red}, {11, 10, Red}, {3, 0, Grey}}},
      {"the same size again keeps the picture",
       [](Canvas& c) {
         // The pen is still black, so the corner (2, 2) is black and the inside red.
         c.SetBrush(Red);
         c.Rectangle(2, 2, 8, 8);
         c.SetSize(12, 12);
       },
       {{4, 4, Red}, {2, 2, Black}, {9, 9, Grey}}},
  };
}

}  // namespace quib::test
