#include "platform/sim/sim_canvas.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace quib::sim {
namespace {

// GDI puts the corners of a rectangle or ellipse in order before it draws.
void Order(std::int32_t& a, std::int32_t& b) {
  if (a > b) std::swap(a, b);
}

}  // namespace

// A resized image keeps what it had where old and new overlap; new pixels are white, as in a
// fresh bitmap.
void SimCanvas::SetSize(std::int32_t width, std::int32_t height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  std::vector<Rgb> pixels(static_cast<std::size_t>(width) * height, Rgb{255, 255, 255});
  for (std::int32_t y = 0; y < std::min(height, height_); ++y) {
    for (std::int32_t x = 0; x < std::min(width, width_); ++x) {
      pixels[static_cast<std::size_t>(y) * width + x] = Pixel(x, y);
    }
  }
  pixels_ = std::move(pixels);
  width_ = width;
  height_ = height;
}

Rgb SimCanvas::Pixel(std::int32_t x, std::int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    throw std::out_of_range("pixel outside the canvas");
  }
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void SimCanvas::plot(std::int32_t x, std::int32_t y, Rgb colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;  // clipped
  pixels_[static_cast<std::size_t>(y) * width_ + x] = colour;
}

// The pen's one-pixel outline runs along x1..x2-1 and y1..y2-1; the brush fills inside it.
void SimCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  Order(x1, x2);
  Order(y1, y2);
  for (std::int32_t y = y1; y < y2; ++y) {
    for (std::int32_t x = x1; x < x2; ++x) {
      bool edge = x == x1 || x == x2 - 1 || y == y1 || y == y2 - 1;
      plot(x, y, edge ? pen_ : brush_);
    }
  }
}

// The ellipse is inscribed in the pixels x1..x2-1, y1..y2-1. A pixel whose centre lies inside
// it is filled; one of those with a four-neighbour outside is the pen's outline.
void SimCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  Order(x1, x2);
  Order(y1, y2);
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  const double cx = (x1 + x2 - 1) / 2.0, cy = (y1 + y2 - 1) / 2.0;
  const double rx = (x2 - x1) / 2.0, ry = (y2 - y1) / 2.0;
  auto inside = [&](std::int32_t x, std::int32_t y) {
    double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
  };
  for (std::int32_t y = y1; y < y2; ++y) {
    for (std::int32_t x = x1; x < x2; ++x) {
      if (!inside(x, y)) continue;
      bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
      plot(x, y, edge ? pen_ : brush_);
    }
  }
}

void SimCanvas::MoveTo(std::int32_t x, std::int32_t y) {
  position_ = {x, y};
}

// Bresenham's line from the current position; the end point itself is not drawn.
void SimCanvas::LineTo(std::int32_t x, std::int32_t y) {
  std::int32_t px = position_.x, py = position_.y;
  const std::int32_t dx = std::abs(x - px), dy = -std::abs(y - py);
  const std::int32_t sx = px < x ? 1 : -1, sy = py < y ? 1 : -1;
  std::int32_t error = dx + dy;
  while (px != x || py != y) {
    plot(px, py, pen_);
    std::int32_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      px += sx;
    }
    if (twice <= dx) {
      error += dx;
      py += sy;
    }
  }
  position_ = {x, y};
}

// The part beyond the image is left out.
bool SimCanvas::SavePng(const std::string& path, std::int32_t width, std::int32_t height) const {
  width = std::min(width, width_);
  height = std::min(height, height_);
  if (width <= 0 || height <= 0) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);  // outlives a long jump
  bool ok = false;
  // libpng reports its errors by a long jump back here.
  if (info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (std::int32_t y = 0; y < height; ++y) {
      for (std::int32_t x = 0; x < width; ++x) {
        Rgb c = pixels_[static_cast<std::size_t>(y) * width_ + x];
        row[x * 3] = c.r;
        row[x * 3 + 1] = c.g;
        row[x * 3 + 2] = c.b;
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, info ? &info : nullptr);
  return std::fclose(file) == 0 && ok;
}

}  // namespace quib::sim
