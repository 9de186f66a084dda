#include "engine/trace_code.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quib/engine_state.h"

namespace quib {
namespace {

std::string Trace(const std::vector<Point>& samples, std::int32_t nutral = 5) {
  EngineState e;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    e.GesturePathX[i] = samples[i].x;
    e.GesturePathY[i] = samples[i].y;
  }
  BuildTraceCode(e, static_cast<std::int32_t>(samples.size()), nutral);
  return e.TraceCode;
}

std::vector<Point> Line(Point a, Point b) {
  std::vector<Point> points;
  for (int i = 0; i <= 10; ++i) {
    points.push_back({a.x + (b.x - a.x) * i / 10, a.y + (b.y - a.y) * i / 10});
  }
  return points;
}

std::vector<Point> Shifted(std::vector<Point> points, std::int32_t dx, std::int32_t dy) {
  for (Point& p : points) p = {p.x + dx, p.y + dy};
  return points;
}

// An octagon around (500, 500), starting and ending at the upper left.
const std::vector<Point> kClockwise = {{429, 429}, {500, 400}, {571, 429}, {600, 500}, {571, 571},
                                       {500, 600}, {429, 571}, {400, 500}, {429, 429}};
const std::vector<Point> kAnticlockwise = {{429, 429}, {400, 500}, {429, 571},
                                           {500, 600}, {571, 571}, {600, 500},
                                           {571, 429}, {500, 400}, {429, 429}};

TEST(BuildTraceCode, StrokesGiveTheirCornerTraces) {
  struct Case {
    const char* name;
    std::vector<Point> samples;
    const char* trace;
  };
  const Case cases[] = {
      {"right", Line({100, 300}, {300, 300}), "lr"},
      {"left", Line({300, 300}, {100, 300}), "rl"},
      {"down", Line({200, 100}, {200, 300}), "lL"},
      {"up", Line({200, 300}, {200, 100}), "Ll"},
      {"down-right", Line({100, 100}, {300, 300}), "lR"},
      {"up-left", Line({300, 300}, {100, 100}), "Rl"},
      {"up-right", Line({100, 300}, {300, 100}), "Lr"},
      {"down-left", Line({300, 100}, {100, 300}), "rL"},
      {"clockwise circle", kClockwise, "lrRLl"},
      {"anticlockwise circle", kAnticlockwise, "lLRrl"},
      {"a slight slope stays in the upper half", Line({100, 300}, {300, 330}), "lr"},
      {"samples on the centre lines count nothing", {{0, 0}, {100, 50}, {50, 100}, {50, 0}}, "l"},
      {"one sample", {{500, 500}}, ""},
      {"a back-and-forth is cut at nine letters",
       {{0, 0},
        {100, 0},
        {0, 0},
        {100, 0},
        {0, 0},
        {100, 0},
        {0, 0},
        {100, 0},
        {0, 0},
        {100, 0},
        {0, 0},
        {100, 0}},
       "lrlrlrlrl"},
      {"a repeated quadrant gives one letter", {{0, 0}, {10, 10}, {100, 0}, {90, 5}}, "lr"},
      {"left of and above the primary monitor", Line({-1800, -300}, {-1600, -300}), "lr"},
      {"beyond 9999", Line({12000, 500}, {12200, 500}), "lr"},
  };
  for (const Case& c : cases) EXPECT_EQ(Trace(c.samples), c.trace) << c.name;
}

TEST(BuildTraceCode, TheTraceDoesNotDependOnWhereTheStrokeIsDrawn) {
  for (const auto& stroke :
       {Line({100, 100}, {300, 300}), kClockwise, Line({300, 100}, {100, 300})}) {
    const std::string home = Trace(stroke);
    for (Point d : {Point{-5000, 0}, Point{0, -5000}, Point{20000, 20000}}) {
      EXPECT_EQ(Trace(Shifted(stroke, d.x, d.y)), home) << d.x << "," << d.y;
    }
  }
}

TEST(BuildTraceCode, TheBoxIsSquaredOnItsUpperLeftCorner) {
  EngineState e;
  const std::vector<Point> stroke = {{100, 200}, {300, 210}, {250, 205}};
  for (std::size_t i = 0; i < stroke.size(); ++i) {
    e.GesturePathX[i] = stroke[i].x;
    e.GesturePathY[i] = stroke[i].y;
  }
  BuildTraceCode(e, 3, 5);
  EXPECT_EQ(e.GestureSpan, (Point{200, 10}));
  const TraceBox& b = e.traceBox;
  EXPECT_EQ((std::vector<int>{b.left, b.top, b.right, b.bottom}),
            (std::vector<int>{100, 200, 300, 400}));
  EXPECT_EQ((std::vector<int>{b.midX, b.midY}), (std::vector<int>{200, 300}));
  EXPECT_EQ((std::vector<int>{b.x1, b.x2, b.y1, b.y2}), (std::vector<int>{140, 260, 240, 360}));
  EXPECT_EQ(e.TraceCode, "lr");

  // A tall stroke grows to the right instead.
  e.GesturePathX[0] = 50, e.GesturePathY[0] = -40;
  e.GesturePathX[1] = 60, e.GesturePathY[1] = 60;
  BuildTraceCode(e, 2, 5);
  EXPECT_EQ((std::vector<int>{b.left, b.top, b.right, b.bottom}),
            (std::vector<int>{50, -40, 150, 60}));
}

TEST(BuildTraceCode, NutralSetsTheNeutralSquare) {
  // (45, 45) and (55, 55) are close to the centre of a 100-pixel box.
  const std::vector<Point> nearCentre = {{0, 0}, {100, 100}, {45, 45}, {55, 55}};
  struct Case {
    std::int32_t nutral;
    const char* trace;
  };
  const Case cases[] = {
      {1, "lRlR"},  // empty neutral square: every sample off the centre lines counts
      {0, "lRlR"},  // divides by 1 rather than stopping the engine
      {5, "lR"},    // margin 20: the inner samples fall in the neutral square
      {-1, ""},     // a negative margin: the neutral square covers the whole box
  };
  for (const Case& c : cases) EXPECT_EQ(Trace(nearCentre, c.nutral), c.trace) << c.nutral;
}

TEST(BuildTraceCode, ANewGestureStartsFromAnEmptyTrace) {
  EngineState e;
  e.TraceCode = "lrlr";
  e.GesturePathX[0] = 7;
  e.GesturePathY[0] = 7;
  BuildTraceCode(e, 1, 5);
  EXPECT_EQ(e.TraceCode, "");
  EXPECT_EQ(e.GestureSpan, (Point{0, 0}));
}

}  // namespace
}  // namespace quib
