#include "editor/trace_picture.h"

#include <gtest/gtest.h>

#include "platform/sim/sim_canvas.h"

namespace quib::editor {
namespace {

constexpr Rgb Red{255, 0, 0}, Lime{0, 255, 0}, Blue{0, 0, 255}, Yellow{255, 255, 0},
    White{255, 255, 255}, Black{0, 0, 0};

TEST(TracePicture, QuadrantsNeutralSquareAndThePathInTheDisplaysColours) {
  sim::SimCanvas canvas;
  ASSERT_TRUE(DrawTracePicture(canvas, "lR", 100, 5));
  EXPECT_EQ(canvas.width(), 104);
  // The square is drawn 2 pixels in; the neutral square is 20 pixels from each edge.
  EXPECT_EQ(canvas.Pixel(5, 5), Red);
  EXPECT_EQ(canvas.Pixel(98, 5), Lime);
  EXPECT_EQ(canvas.Pixel(5, 98), Blue);
  EXPECT_EQ(canvas.Pixel(98, 80), Yellow);
  EXPECT_EQ(canvas.Pixel(40, 60), White);
  // From the point of "l" (12, 12) to that of "R" (92, 92), half the margin in, through the
  // middle.
  EXPECT_EQ(canvas.Pixel(52, 52), Black);
  EXPECT_EQ(canvas.Pixel(12, 9), Black);  // the circle's edge around the first point
  EXPECT_EQ(canvas.Pixel(90, 60), Yellow);
}

TEST(TracePicture, ATextThatIsNoTraceGetsTheQuadrantsButNoPath) {
  for (const char* text : {"NONE", "", "lx"}) {
    sim::SimCanvas canvas;
    EXPECT_FALSE(DrawTracePicture(canvas, text, 60, 5)) << text;
    EXPECT_EQ(canvas.Pixel(32, 32), White) << text;
  }
}

}  // namespace
}  // namespace quib::editor
