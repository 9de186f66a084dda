/*
 * Draws shapes into an off-screen 32-bit bitmap through one memory DC, which holds the current
 * pen, brush and bitmap between calls. SetSize has to create the bitmap before drawing can leave
 * pixels; Paint then copies them to another DC, and Pixel reads them straight from memory. Calls
 * that alter the picture end in changed(), which runs the callback given to OnChange.
 */
#include "platform/win32/gdi_canvas.h"

namespace quib::win32 {
namespace {

COLORREF ToColorRef(Rgb c) {
  return RGB(c.r, c.g, c.b);
}

}  // namespace

GdiCanvas::GdiCanvas() {
  dc_ = CreateCompatibleDC(nullptr);
  pen_ = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  brush_ = CreateSolidBrush(RGB(255, 255, 255));
  originalPen_ = SelectObject(dc_, pen_);
  originalBrush_ = SelectObject(dc_, brush_);
}

GdiCanvas::~GdiCanvas() {
  // GDI does not delete a pen, brush or bitmap properly while a DC has it selected, so the DC's
  // original objects go back first.
  SelectObject(dc_, originalPen_);
  SelectObject(dc_, originalBrush_);
  if (bitmap_) SelectObject(dc_, originalBitmap_);
  DeleteObject(pen_);
  DeleteObject(brush_);
  if (bitmap_) DeleteObject(bitmap_);
  DeleteDC(dc_);
}

// A new size gets a new white bitmap; the same size keeps the picture.
void GdiCanvas::SetSize(std::int32_t width, std::int32_t height) {
  if (width == width_ && height == height_) return;
  if (bitmap_) {
    SelectObject(dc_, originalBitmap_);
    DeleteObject(bitmap_);
    bitmap_ = nullptr;
    bits_ = nullptr;
  }
  width_ = width > 0 ? width : 0;
  height_ = height > 0 ? height : 0;
  if (width_ > 0 && height_ > 0) {
    BITMAPINFO info = TopDownBitmap(width_, height_);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap_) {
      bits_ = static_cast<const std::uint32_t*>(bits);
      originalBitmap_ = SelectObject(dc_, bitmap_);
      PatBlt(dc_, 0, 0, width_, height_, WHITENESS);
    } else {
      // After a failure the size is 0 x 0, so asking for the same size again makes a new attempt
      // instead of returning early.
      width_ = height_ = 0;
    }
  }
  changed();
}

void GdiCanvas::SetPen(Rgb colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, ToColorRef(colour));
  // Selecting the new pen releases the old one, which can then be deleted.
  SelectObject(dc_, pen);
  DeleteObject(pen_);
  pen_ = pen;
}

void GdiCanvas::SetBrush(Rgb colour) {
  HBRUSH brush = CreateSolidBrush(ToColorRef(colour));
  SelectObject(dc_, brush);
  DeleteObject(brush_);
  brush_ = brush;
}

void GdiCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  ::Rectangle(dc_, x1, y1, x2, y2);
  changed();
}

void GdiCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  ::Ellipse(dc_, x1, y1, x2, y2);
  changed();
}

void GdiCanvas::MoveTo(std::int32_t x, std::int32_t y) {
  MoveToEx(dc_, x, y, nullptr);
}

void GdiCanvas::LineTo(std::int32_t x, std::int32_t y) {
  ::LineTo(dc_, x, y);
  changed();
}

void GdiCanvas::Paint(HDC dc, int x, int y) const {
  if (bitmap_) BitBlt(dc, x, y, width_, height_, dc_, 0, 0, SRCCOPY);
}

Rgb GdiCanvas::Pixel(std::int32_t x, std::int32_t y) const {
  if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  GdiFlush();  // GDI may still hold drawing calls in its batch
  // 32-bit rows need no padding, so the stride is the width: at width 100, (3, 2) is index 203.
  std::uint32_t p = bits_[static_cast<std::size_t>(y) * width_ + x];
  // A pixel is 0x00RRGGBB: 0x00FF8000 gives r 255, g 128, b 0.
  return Rgb{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
             static_cast<std::uint8_t>(p)};
}

BITMAPINFO TopDownBitmap(int width, int height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // The negative height puts the top row first, as Pixel's index expects.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace quib::win32
