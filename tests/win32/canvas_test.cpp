// The popup's image follows GDI's rules because GDI draws it.
#include "platform/win32/gdi_canvas.h"

#include <gtest/gtest.h>

namespace quib::win32 {
namespace {

constexpr Rgb Red{255, 0, 0}, Blue{0, 0, 255}, Black{0, 0, 0}, White{255, 255, 255},
    Silver{192, 192, 192};

TEST(GdiCanvas, RectangleExcludesItsRightAndBottomEdges) {
  GdiCanvas canvas;
  canvas.SetSize(20, 20);
  canvas.SetPen(Red);
  canvas.SetBrush(Blue);
  canvas.Rectangle(2, 3, 10, 12);
  EXPECT_EQ(canvas.Pixel(2, 3), Red);     // border in the pen's colour
  EXPECT_EQ(canvas.Pixel(9, 11), Red);    // last pixel inside
  EXPECT_EQ(canvas.Pixel(5, 6), Blue);    // filled with the brush
  EXPECT_EQ(canvas.Pixel(10, 6), White);  // right edge excluded
  EXPECT_EQ(canvas.Pixel(5, 12), White);  // bottom edge excluded
  EXPECT_EQ(canvas.Pixel(1, 3), White);
}

TEST(GdiCanvas, LineExcludesItsEndPoint) {
  GdiCanvas canvas;
  canvas.SetSize(20, 20);
  canvas.SetPen(Black);
  canvas.MoveTo(2, 5);
  canvas.LineTo(8, 5);
  EXPECT_EQ(canvas.Pixel(2, 5), Black);
  EXPECT_EQ(canvas.Pixel(7, 5), Black);
  EXPECT_EQ(canvas.Pixel(8, 5), White);
  canvas.LineTo(8, 5);  // a line of length zero draws nothing
  EXPECT_EQ(canvas.Pixel(8, 5), White);
}

TEST(GdiCanvas, EllipseIsFilledInsideItsBox) {
  GdiCanvas canvas;
  canvas.SetSize(20, 20);
  canvas.SetPen(Black);
  canvas.SetBrush(Silver);
  canvas.Ellipse(4, 4, 11, 11);
  EXPECT_EQ(canvas.Pixel(7, 7), Silver);
  EXPECT_EQ(canvas.Pixel(4, 4), White);  // the corner of the box is outside the curve
  EXPECT_EQ(canvas.Pixel(11, 7), White);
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
