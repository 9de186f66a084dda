// The settings program's window on a monitor: its size in layout units (pixels at 96 DPI), the
// scale it is laid out at, and where it opens in the monitor's work area. Nothing is
// remembered between starts: every start fits the window to the work area afresh.
#pragma once

#include <cstdint>

namespace quib::editor {

struct FitRect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  std::int32_t width() const { return right - left; }
  std::int32_t height() const { return bottom - top; }
};

// The client area the layout is drawn for, and the smallest it still works at: the list of
// commands gives up its height first.
inline constexpr std::int32_t kPreferredClientWidth = 1000, kPreferredClientHeight = 720;
inline constexpr std::int32_t kMinimumClientWidth = 1000, kMinimumClientHeight = 640;
// The bottom row (status, buttons): its top this far above the client's bottom, this high.
inline constexpr std::int32_t kBottomRowRise = 42, kBottomRowHeight = 30;

struct WindowFit {
  std::int32_t layoutDpi = 96;  // the screen's, or less where the minimum would not fit
  FitRect window;               // in screen pixels
};

// frameWidth, frameHeight: what the caption and the sizing frame add to a client at the
// screen's dpi, in pixels. The window is the preferred size where the work area allows it,
// else as large as it allows, centred; where even the minimum at the screen's dpi does not fit,
// the layout is drawn smaller.
WindowFit FitWindow(const FitRect& workArea, std::int32_t dpi, std::int32_t frameWidth,
                    std::int32_t frameHeight);

// A length in layout units at a dpi, rounded as Windows' MulDiv rounds.
std::int32_t Scaled(std::int32_t units, std::int32_t dpi);

}  // namespace quib::editor
