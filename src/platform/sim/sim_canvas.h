// The popup's image on the simulated desktop: an RGB picture drawn with GDI's rules, readable
// pixel by pixel and writable as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace quib::sim {

class SimCanvas : public Canvas {
 public:
  void SetSize(std::int32_t width, std::int32_t height) override;
  void SetPen(Rgb colour) override { pen_ = colour; }
  void SetBrush(Rgb colour) override { brush_ = colour; }
  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void MoveTo(std::int32_t x, std::int32_t y) override;
  void LineTo(std::int32_t x, std::int32_t y) override;

  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }
  Rgb Pixel(std::int32_t x, std::int32_t y) const;
  // The part of the image from (0, 0) of the given size, as a PNG file; false on failure.
  bool SavePng(const std::string& path, std::int32_t width, std::int32_t height) const;

 private:
  void plot(std::int32_t x, std::int32_t y, Rgb colour);

  std::int32_t width_ = 0, height_ = 0;
  std::vector<Rgb> pixels_;
  Rgb pen_, brush_{255, 255, 255};
  Point position_;
};

}  // namespace quib::sim
