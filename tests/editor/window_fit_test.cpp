#include "editor/window_fit.h"

#include <gtest/gtest.h>

namespace quib::editor {
namespace {

bool Inside(const FitRect& inner, const FitRect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The common screens at 100 %, 150 % and 200 %, a taskbar at the bottom and a frame as wide as
// Windows 10's at that dpi: the window lies in the work area with the bottom row on it.
TEST(WindowFit, EveryButtonOfTheBottomRowLiesInTheWorkArea) {
  struct Screen {
    std::int32_t width, height;
  };
  for (Screen screen : {Screen{1366, 768}, Screen{1920, 1080}}) {
    for (std::int32_t dpi : {96, 144, 192}) {
      SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + " at " +
                   std::to_string(dpi));
      const FitRect work{0, 0, screen.width, screen.height - Scaled(40, dpi)};
      const std::int32_t frameWidth = Scaled(16, dpi), frameHeight = Scaled(39, dpi);
      const WindowFit fit = FitWindow(work, dpi, frameWidth, frameHeight);
      EXPECT_TRUE(Inside(fit.window, work));
      EXPECT_LE(fit.layoutDpi, dpi);
      const std::int32_t clientWidth = fit.window.width() - frameWidth;
      const std::int32_t clientHeight = fit.window.height() - frameHeight;
      EXPECT_GE(clientWidth, Scaled(kMinimumClientWidth, fit.layoutDpi));
      EXPECT_GE(clientHeight, Scaled(kMinimumClientHeight, fit.layoutDpi));
      // The client starts below the caption, a border in from the left.
      const std::int32_t clientLeft = fit.window.left + frameWidth / 2;
      const std::int32_t clientTop = fit.window.bottom - frameWidth / 2 - clientHeight;
      const std::int32_t rowTop = clientTop + clientHeight - Scaled(kBottomRowRise, fit.layoutDpi);
      const FitRect row{clientLeft, rowTop, clientLeft + clientWidth,
                        rowTop + Scaled(kBottomRowHeight, fit.layoutDpi)};
      EXPECT_TRUE(Inside(row, work));
    }
  }
}

TEST(WindowFit, TheScreensDpiIsKeptWhereTheMinimumFitsAndThePreferredSizeWhereItAllFits) {
  // 150 % on 1920 x 1080: the preferred height does not fit, the minimum does.
  WindowFit laptop = FitWindow({0, 0, 1920, 1020}, 144, 24, 58);
  EXPECT_EQ(laptop.layoutDpi, 144);
  EXPECT_EQ(laptop.window.height(), 1020);
  EXPECT_EQ(laptop.window.width(), 1500 + 24);
  EXPECT_LT(laptop.window.height() - 58, Scaled(kPreferredClientHeight, 144));
  // 100 % on 1920 x 1080: all of it, centred.
  WindowFit desk = FitWindow({0, 0, 1920, 1040}, 96, 16, 39);
  EXPECT_EQ(desk.layoutDpi, 96);
  EXPECT_EQ(desk.window.width(), 1016);
  EXPECT_EQ(desk.window.height(), 759);
  EXPECT_EQ(desk.window.left, (1920 - 1016) / 2);
  EXPECT_EQ(desk.window.top, (1040 - 759) / 2);
  // 200 % on 1366 x 768: drawn smaller, not cut.
  WindowFit small = FitWindow({0, 0, 1366, 688}, 192, 32, 78);
  EXPECT_LT(small.layoutDpi, 192);
  EXPECT_LE(small.window.height(), 688);
}

TEST(WindowFit, AWorkAreaOffTheOriginOrSmallerThanAnyLayoutStaysInside) {
  // A second monitor left of the first, its taskbar on the left.
  const FitRect left{-1280 + 60, 0, 0, 1024};
  WindowFit fit = FitWindow(left, 96, 16, 39);
  EXPECT_TRUE(Inside(fit.window, left));
  const FitRect tiny{0, 0, 300, 200};
  fit = FitWindow(tiny, 96, 16, 39);
  EXPECT_GE(fit.layoutDpi, 1);
  EXPECT_TRUE(Inside(fit.window, tiny));
}

}  // namespace
}  // namespace quib::editor
