// The options page's picture of the screen with the run region and the four excluded regions
// on it, the chosen one drawn boldly. Dragging with the left button marks a rectangle, which
// the page makes the chosen region.
#pragma once

#include <windows.h>

#include <array>

namespace quib::editor::win32 {

// The notification code of the picture's WM_COMMAND to its parent when a drag ended.
inline constexpr WORD kRegionDragged = 1;

struct ScreenRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

class RegionPicture {
 public:
  RegionPicture() = default;
  RegionPicture(const RegionPicture&) = delete;
  RegionPicture& operator=(const RegionPicture&) = delete;

  HWND Create(HWND parent, int id);
  // The screen the regions are in, the regions (run first), which are on, the chosen one.
  void Show(int screenWidth, int screenHeight, const std::array<ScreenRect, 5>& regions, bool runOn,
            bool excludedOn, int chosen);
  // After kRegionDragged: the rectangle dragged, in screen coordinates, ordered.
  ScreenRect dragged() const { return dragged_; }

 private:
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  void paint(HDC dc) const;
  POINT toScreen(LPARAM lParam) const;
  RECT toClient(const ScreenRect& r) const;

  HWND window_ = nullptr;
  int screenWidth_ = 1, screenHeight_ = 1, chosen_ = 0;
  std::array<ScreenRect, 5> regions_{};
  bool runOn_ = false, excludedOn_ = false, dragging_ = false;
  POINT from_{};
  ScreenRect dragged_;
};

}  // namespace quib::editor::win32
