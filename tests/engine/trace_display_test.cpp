#include "engine/trace_display.h"

#include <gtest/gtest.h>

#include "engine/trace_code.h"
#include "support/program_fixture.h"

namespace quib {
namespace {

constexpr Rgb Silver{192, 192, 192}, Red{255, 0, 0}, Lime{0, 255, 0}, Blue{0, 0, 255},
    Yellow{255, 255, 0}, White{255, 255, 255}, Black{0, 0, 0};

class TraceDisplay : public test::QuibTest {
 protected:
  // Records the samples and builds their trace (NUTRAL 5), which gives the box.
  void Gesture(std::vector<Point> samples) {
    for (std::size_t i = 0; i < samples.size(); ++i) {
      q.engine.GesturePathX[i] = samples[i].x;
      q.engine.GesturePathY[i] = samples[i].y;
    }
    n = static_cast<std::int32_t>(samples.size());
    BuildTraceCode(q.engine, n, 5);
  }
  Rgb At(std::int32_t x, std::int32_t y) { return sim.canvas().Pixel(x, y); }

  std::int32_t n = 0;
};

// A stroke to the right: a square popup as tall as the stroke is long, the path along its top.
TEST_F(TraceDisplay, HorizontalStrokeLaysTheSquareOverTheGesture) {
  sim.SetComponentVisible(FormId::FQuib2, ComponentId::Label1, true);
  Gesture({{100, 200}, {120, 200}, {140, 200}, {160, 200}, {180, 200}});
  DrawTraceDisplay(q, n);

  const sim::SimForm& popup = sim.form(FormId::FQuib2);
  EXPECT_TRUE(popup.visible);
  EXPECT_EQ(popup.left, 98);
  EXPECT_EQ(popup.top, 198);
  EXPECT_EQ(popup.width, 84);
  EXPECT_EQ(popup.height, 84);
  EXPECT_FALSE(popup.visibleComponents.at(ComponentId::Label1));
  EXPECT_FALSE(popup.visibleComponents.at(ComponentId::Label2));
  EXPECT_EQ(sim.canvas().width(), 1024);
  EXPECT_EQ(sim.canvas().height(), 768);

  // half is 40: quadrants span 2..41 and 42..81; the neutral square 18..65.
  struct Case {
    std::int32_t x, y;
    Rgb colour;
  } cases[] = {
      {1, 40, Silver},  {82, 82, Silver}, {500, 500, Silver},  // margin and the hidden rest
      {10, 10, Red},    {41, 17, Red},                         // upper left
      {70, 10, Lime},   {42, 17, Lime},                        // upper right
      {10, 70, Blue},   {17, 42, Blue},                        // lower left
      {70, 70, Yellow}, {81, 81, Yellow},                      // lower right
      {18, 18, White},  {65, 65, White},  {66, 50, Yellow},    // neutral square
      {12, 2, Black},   {32, 2, Black},   {72, 2, Black},      // lines between the circles
      {2, 2, White},    {22, 2, White},   {82, 2, White},      // each sample's circle
      {19, 2, Black},   {22, 4, Black},   {22, 5, Red},        // its outline
  };
  for (const Case& k : cases) {
    EXPECT_EQ(At(k.x, k.y), k.colour) << k.x << "," << k.y;
  }
}

TEST_F(TraceDisplay, TwoSamplesGiveOneLineAndACircleAtEachEnd) {
  Gesture({{300, 300}, {340, 340}});
  DrawTraceDisplay(q, n);
  // Samples land at (2, 2) and (42, 42).
  EXPECT_EQ(At(2, 2), White);
  EXPECT_EQ(At(42, 42), White);
  EXPECT_EQ(At(42, 39), Black);
  EXPECT_EQ(At(12, 12), Black);
  EXPECT_EQ(At(32, 32), Black);
  EXPECT_EQ(At(12, 8), Red);
  EXPECT_EQ(At(12, 14), White);  // the neutral square
}

TEST_F(TraceDisplay, PopupNearTheScreenEdgeReachesPastIt) {
  Gesture({{990, 700}, {1023, 767}});
  DrawTraceDisplay(q, n);
  const sim::SimForm& popup = sim.form(FormId::FQuib2);
  EXPECT_EQ(popup.left, 988);
  EXPECT_EQ(popup.top, 698);
  EXPECT_EQ(popup.width, 71);
  EXPECT_EQ(popup.height, 71);
}

TEST_F(TraceDisplay, ASecondGestureMovesThePopupThatIsStillUp) {
  Gesture({{100, 100}, {140, 140}});
  DrawTraceDisplay(q, n);
  Gesture({{500, 400}, {560, 400}});
  DrawTraceDisplay(q, n);
  auto moves = test::EventsOf<sim::FormEvent>(sim);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_TRUE(moves[1].shown);
  EXPECT_EQ(moves[1].left, 498);
  EXPECT_EQ(moves[1].top, 398);
  EXPECT_EQ(moves[1].width, 64);
  EXPECT_EQ(At(2, 2), White);
  EXPECT_EQ(At(12, 12), Red);  // the first path is painted over
}

}  // namespace
}  // namespace quib
