// The drawing surface of the popup's image.
#pragma once

#include <cstdint>

#include "platform/desktop_types.h"

namespace quib {

// GDI's rules: rectangles and ellipses exclude their right and bottom edges; a line excludes its
// end point.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void SetSize(std::int32_t width, std::int32_t height) = 0;
  virtual void SetPen(Rgb colour) = 0;
  virtual void SetBrush(Rgb colour) = 0;
  virtual void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
  virtual void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
  virtual void MoveTo(std::int32_t x, std::int32_t y) = 0;
  virtual void LineTo(std::int32_t x, std::int32_t y) = 0;
};

}  // namespace quib
