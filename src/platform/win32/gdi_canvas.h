// The popup's image: a 32-bit memory bitmap drawn with GDI itself, so the shapes have GDI's
// exact pixels, and shown by the popup's paint.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "platform/canvas.h"

namespace quib::win32 {

class GdiCanvas : public Canvas {
 public:
  GdiCanvas();
  ~GdiCanvas() override;
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;

  void SetSize(std::int32_t width, std::int32_t height) override;
  void SetPen(Rgb colour) override;
  void SetBrush(Rgb colour) override;
  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void MoveTo(std::int32_t x, std::int32_t y) override;
  void LineTo(std::int32_t x, std::int32_t y) override;

  // Called after every drawing, so the window that shows the image can repaint.
  void OnChange(std::function<void()> changed) { changed_ = std::move(changed); }
  // Copies the image to dc with its top-left corner at (x, y).
  void Paint(HDC dc, int x, int y) const;
  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }
  Rgb Pixel(std::int32_t x, std::int32_t y) const;

 private:
  void changed() const {
    if (changed_) changed_();
  }

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ originalBitmap_ = nullptr;
  HGDIOBJ originalPen_ = nullptr;
  HGDIOBJ originalBrush_ = nullptr;
  HPEN pen_ = nullptr;
  HBRUSH brush_ = nullptr;
  const std::uint32_t* bits_ = nullptr;
  std::int32_t width_ = 0, height_ = 0;
  std::function<void()> changed_;
};

// The header of a 32-bit bitmap whose first row in memory is its top one.
BITMAPINFO TopDownBitmap(int width, int height);

}  // namespace quib::win32
