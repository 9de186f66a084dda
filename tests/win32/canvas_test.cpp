// The popup's image follows GDI's rules because GDI draws it.
#include "platform/win32/gdi_canvas.h"

#include <gtest/gtest.h>

#include "support/canvas_cases.h"

namespace quib::win32 {
namespace {

using test::Red, test::White;

TEST(GdiCanvas, DrawsEveryCaseAsTheSimulatedCanvasDoes) {
  for (const test::CanvasCase& k : test::CanvasCases()) {
    GdiCanvas canvas;
    test::StartCase(canvas);
    k.draw(canvas);
    for (const test::PixelWant& p : k.pixels) {
      EXPECT_EQ(canvas.Pixel(p.x, p.y), p.colour) << k.name << ", at " << p.x << "," << p.y;
    }
  }
}

TEST(GdiCanvas, ANewSizeStartsWhiteAndTheSameSizeKeepsThePicture) {
  GdiCanvas canvas;
  int changes = 0;
  canvas.OnChange([&] { ++changes; });
  canvas.SetSize(8, 8);
  canvas.SetPen(Red);
  canvas.SetBrush(Red);
  canvas.Rectangle(0, 0, 8, 8);
  canvas.SetSize(8, 8);
  EXPECT_EQ(canvas.Pixel(4, 4), Red);
  canvas.SetSize(1024, 768);
  EXPECT_EQ(canvas.width(), 1024);
  EXPECT_EQ(canvas.Pixel(4, 4), White);
  EXPECT_EQ(canvas.Pixel(1023, 767), White);
  EXPECT_GE(changes, 3);  // every drawing asks the popup to repaint
}

}  // namespace
}  // namespace quib::win32
