#include "platform/sim/sim_canvas.h"

#include <gtest/gtest.h>
#include <png.h>

#include "support/program_fixture.h"

namespace quib::sim {
namespace {

constexpr Rgb Grey{192, 192, 192}, Black{0, 0, 0}, White{255, 255, 255}, Red{255, 0, 0};

// A grey canvas of 12 x 12, pen black and brush white.
SimCanvas Grey12() {
  SimCanvas c;
  c.SetSize(12, 12);
  c.SetPen(Grey);
  c.SetBrush(Grey);
  c.Rectangle(0, 0, 12, 12);
  c.SetPen(Black);
  c.SetBrush(White);
  return c;
}

TEST(SimCanvas, RectangleLeavesOutItsRightAndBottomEdges) {
  SimCanvas c = Grey12();
  c.Rectangle(6, 5, 2, 1);  // corners in either order
  struct Case {
    std::int32_t x, y;
    Rgb colour;
  } cases[] = {{2, 1, Black}, {5, 1, Black}, {2, 4, Black}, {5, 4, Black}, {3, 2, White},
               {4, 3, White}, {6, 1, Grey},  {2, 5, Grey},  {1, 1, Grey},  {2, 0, Grey}};
  for (const Case& k : cases) {
    EXPECT_EQ(c.Pixel(k.x, k.y), k.colour) << k.x << "," << k.y;
  }
}

TEST(SimCanvas, LineLeavesOutItsEndPointAndTheNextLineStartsThere) {
  SimCanvas c = Grey12();
  c.MoveTo(1, 1);
  c.LineTo(6, 1);
  EXPECT_EQ(c.Pixel(1, 1), Black);
  EXPECT_EQ(c.Pixel(5, 1), Black);
  EXPECT_EQ(c.Pixel(6, 1), Grey);
  c.LineTo(6, 6);
  EXPECT_EQ(c.Pixel(6, 1), Black);
  EXPECT_EQ(c.Pixel(6, 5), Black);
  EXPECT_EQ(c.Pixel(6, 6), Grey);
  c.MoveTo(0, 0);
  c.LineTo(0, 0);  // zero length: nothing
  EXPECT_EQ(c.Pixel(0, 0), Grey);
  c.MoveTo(8, 8);
  c.LineTo(11, 11);
  for (int i = 8; i < 11; ++i) EXPECT_EQ(c.Pixel(i, i), Black) << i;
  EXPECT_EQ(c.Pixel(11, 11), Grey);
}

TEST(SimCanvas, EllipseIsFilledInsideAnOutlineWithinItsBox) {
  SimCanvas c = Grey12();
  c.Ellipse(2, 2, 8, 8);  // the circle the trace display draws around (5, 5)
  EXPECT_EQ(c.Pixel(5, 5), White);
  EXPECT_EQ(c.Pixel(4, 4), White);
  for (auto [x, y] : {std::pair{2, 5}, {7, 5}, {5, 2}, {5, 7}}) {
    EXPECT_EQ(c.Pixel(x, y), Black) << x << "," << y;
  }
  for (auto [x, y] : {std::pair{2, 2}, {7, 7}, {8, 5}, {5, 8}, {1, 5}}) {
    EXPECT_EQ(c.Pixel(x, y), Grey) << x << "," << y;
  }
}

TEST(SimCanvas, DrawingPastTheEdgeIsClippedAndAResizeKeepsTheOverlap) {
  SimCanvas c = Grey12();
  c.SetPen(Red);
  c.Rectangle(-5, -5, 3, 3);
  c.Ellipse(9, 9, 16, 16);
  c.MoveTo(-4, 10);
  c.LineTo(20, 10);
  EXPECT_EQ(c.Pixel(2, 0), Red);
  EXPECT_EQ(c.Pixel(0, 10), Red);
  EXPECT_EQ(c.Pixel(11, 10), Red);
  EXPECT_EQ(c.Pixel(9, 11), Red);
  EXPECT_THROW(c.Pixel(12, 0), std::out_of_range);
  c.SetSize(20, 4);
  EXPECT_EQ(c.width(), 20);
  EXPECT_EQ(c.Pixel(2, 0), Red);
  EXPECT_EQ(c.Pixel(5, 3), Grey);
  EXPECT_EQ(c.Pixel(15, 0), White);
}

TEST(SimCanvas, SavesTheUpperLeftPartAsPng) {
  quib::test::TempFolder folder;
  SimCanvas c = Grey12();
  c.SetPen(Red);
  c.SetBrush(Red);
  c.Rectangle(1, 2, 3, 4);
  std::string path = folder.path() + "part.png";
  ASSERT_TRUE(c.SavePng(path, 5, 4));

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  image.format = PNG_FORMAT_RGB;
  ASSERT_EQ(image.width, 5u);
  ASSERT_EQ(image.height, 4u);
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  auto at = [&](int x, int y) {
    const png_byte* p = &rgb[(y * 5 + x) * 3];
    return Rgb{p[0], p[1], p[2]};
  };
  EXPECT_EQ(at(1, 2), Red);
  EXPECT_EQ(at(2, 3), Red);
  EXPECT_EQ(at(0, 0), Grey);
  EXPECT_EQ(at(4, 3), Grey);
  EXPECT_FALSE(c.SavePng(folder.path() + "no/such/folder.png", 5, 4));
}

}  // namespace
}  // namespace quib::sim
