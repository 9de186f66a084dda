#include "editor/win32/region_picture.h"

#include <algorithm>

#include "platform/win32/window_object.h"

namespace quib::editor::win32 {
namespace {

constexpr wchar_t kClassName[] = L"QuibIniRegionPicture";
constexpr COLORREF kScreen = RGB(236, 236, 236), kRun = RGB(0, 150, 0),
                   kRunFill = RGB(200, 240, 200), kExcluded = RGB(200, 0, 0),
                   kExcludedFill = RGB(248, 200, 200), kOff = RGB(160, 160, 160);

}  // namespace

HWND RegionPicture::Create(HWND parent, int id) {
  window_ = quib::win32::CreateDrawingChild<RegionPicture, &RegionPicture::window_,
                                            &RegionPicture::handle>(kClassName, parent, id, this);
  return window_;
}

void RegionPicture::Show(int screenWidth, int screenHeight,
                         const std::array<ScreenRect, 5>& regions, bool runOn, bool excludedOn,
                         int chosen) {
  screenWidth_ = std::max(screenWidth, 1);
  screenHeight_ = std::max(screenHeight, 1);
  regions_ = regions;
  runOn_ = runOn;
  excludedOn_ = excludedOn;
  chosen_ = chosen;
  InvalidateRect(window_, nullptr, FALSE);
}

POINT RegionPicture::toScreen(LPARAM lParam) const {
  RECT client;
  GetClientRect(window_, &client);
  const int x = std::clamp<int>(static_cast<short>(LOWORD(lParam)), 0, client.right);
  const int y = std::clamp<int>(static_cast<short>(HIWORD(lParam)), 0, client.bottom);
  return {MulDiv(x, screenWidth_, std::max<LONG>(client.right, 1)),
          MulDiv(y, screenHeight_, std::max<LONG>(client.bottom, 1))};
}

RECT RegionPicture::toClient(const ScreenRect& r) const {
  RECT client;
  GetClientRect(window_, &client);
  return {MulDiv(r.left, client.right, screenWidth_), MulDiv(r.top, client.bottom, screenHeight_),
          MulDiv(r.right, client.right, screenWidth_),
          MulDiv(r.bottom, client.bottom, screenHeight_)};
}

void RegionPicture::paint(HDC dc) const {
  RECT client;
  GetClientRect(window_, &client);
  HBRUSH screen = CreateSolidBrush(kScreen);
  FillRect(dc, &client, screen);
  DeleteObject(screen);
  // The chosen region last, so that it lies on top.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 5; ++i) {
      if ((i == chosen_) != (pass == 1)) continue;
      const bool run = i == 0, on = run ? runOn_ : excludedOn_;
      const RECT r = toClient(regions_[static_cast<std::size_t>(i)]);
      HBRUSH fill = CreateSolidBrush(on ? (run ? kRunFill : kExcludedFill) : kScreen);
      HPEN pen = CreatePen(i == chosen_ ? PS_SOLID : PS_DOT, i == chosen_ ? 3 : 1,
                           on ? (run ? kRun : kExcluded) : kOff);
      HGDIOBJ oldBrush = SelectObject(dc, fill), oldPen = SelectObject(dc, pen);
      if (r.right > r.left && r.bottom > r.top) Rectangle(dc, r.left, r.top, r.right, r.bottom);
      SelectObject(dc, oldBrush);
      SelectObject(dc, oldPen);
      DeleteObject(fill);
      DeleteObject(pen);
    }
  }
  if (dragging_) {
    const RECT r = toClient(dragged_);
    DrawFocusRect(dc, &r);
  }
}

LRESULT RegionPicture::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      SetCapture(window_);
      dragging_ = true;
      from_ = toScreen(lParam);
      dragged_ = {from_.x, from_.y, from_.x, from_.y};
      InvalidateRect(window_, nullptr, FALSE);
      return 0;
    case WM_MOUSEMOVE:
      if (dragging_) {
        const POINT to = toScreen(lParam);
        dragged_ = {std::min(from_.x, to.x), std::min(from_.y, to.y), std::max(from_.x, to.x),
                    std::max(from_.y, to.y)};
        InvalidateRect(window_, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONUP:
      if (dragging_) ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      if (dragging_) {
        dragging_ = false;
        InvalidateRect(window_, nullptr, FALSE);
        // A click without a drag marks nothing.
        if (dragged_.right > dragged_.left && dragged_.bottom > dragged_.top) {
          SendMessageW(GetParent(window_), WM_COMMAND,
                       MAKEWPARAM(GetDlgCtrlID(window_), kRegionDragged),
                       reinterpret_cast<LPARAM>(window_));
        }
      }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window_, &ps);
      paint(dc);
      EndPaint(window_, &ps);
      return 0;
    }
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace quib::editor::win32
