#include "platform/sim/sim_canvas.h"

#include <gtest/gtest.h>
#include <png.h>

#include "support/canvas_cases.h"
#include "support/temp_folder.h"

namespace quib::sim {
namespace {

using test::Grey, test::Red, test::White;

TEST(SimCanvas, DrawsEveryCaseAsGdiDoes) {
  for (const test::CanvasCase& k : test::CanvasCases()) {
    SimCanvas c;
    test::StartCase(c);
    k.draw(c);
    for (const test::PixelWant& p : k.pixels) {
      EXPECT_EQ(c.Pixel(p.x, p.y), p.colour) << k.name << ", at " << p.x << "," << p.y;
    }
  }
}

// A grey canvas of 12 x 12, pen black and brush white.
SimCanvas Grey12() {
  SimCanvas c;
  test::StartCase(c);
  return c;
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
