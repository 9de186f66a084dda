#include "editor/window_fit.h"

#include <algorithm>

namespace quib::editor {

std::int32_t Scaled(std::int32_t units, std::int32_t dpi) {
  const std::int64_t product = static_cast<std::int64_t>(units) * dpi;
  return static_cast<std::int32_t>((product + (product >= 0 ? 48 : -48)) / 96);
}

WindowFit FitWindow(const FitRect& workArea, std::int32_t dpi, std::int32_t frameWidth,
                    std::int32_t frameHeight) {
  WindowFit fit;
  const std::int32_t roomWidth = std::max(workArea.width() - frameWidth, 1);
  const std::int32_t roomHeight = std::max(workArea.height() - frameHeight, 1);
  // The largest dpi at or below the screen's at which the minimum client fits the room.
  std::int32_t layoutDpi = std::max(dpi, 1);
  layoutDpi = std::min(layoutDpi, roomWidth * 96 / kMinimumClientWidth);
  layoutDpi = std::min(layoutDpi, roomHeight * 96 / kMinimumClientHeight);
  layoutDpi = std::max(layoutDpi, 1);
  // MulDiv rounds half up: step down where that would make the minimum a pixel too large.
  while (layoutDpi > 1 && (Scaled(kMinimumClientWidth, layoutDpi) > roomWidth ||
                           Scaled(kMinimumClientHeight, layoutDpi) > roomHeight)) {
    --layoutDpi;
  }
  fit.layoutDpi = layoutDpi;
  const std::int32_t width =
      std::min(Scaled(kPreferredClientWidth, fit.layoutDpi), roomWidth) + frameWidth;
  const std::int32_t height =
      std::min(Scaled(kPreferredClientHeight, fit.layoutDpi), roomHeight) + frameHeight;
  fit.window.left = workArea.left + std::max((workArea.width() - width) / 2, 0);
  fit.window.top = workArea.top + std::max((workArea.height() - height) / 2, 0);
  fit.window.right = fit.window.left + width;
  fit.window.bottom = fit.window.top + height;
  return fit;
}

}  // namespace quib::editor
