// UNBUILT: placeholder until its owner lands the real code.
#include "platform/sim/sim_canvas.h"
#include <stdexcept>
namespace quib::sim {
void SimCanvas::SetSize(std::int32_t, std::int32_t) { throw std::logic_error("unbuilt"); }
void SimCanvas::Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) { throw std::logic_error("unbuilt"); }
void SimCanvas::Ellipse(std::int32_t, std::int32_t, std::int32_t, std::int32_t) { throw std::logic_error("unbuilt"); }
void SimCanvas::MoveTo(std::int32_t, std::int32_t) { throw std::logic_error("unbuilt"); }
void SimCanvas::LineTo(std::int32_t, std::int32_t) { throw std::logic_error("unbuilt"); }
Rgb SimCanvas::Pixel(std::int32_t, std::int32_t) const { throw std::logic_error("unbuilt"); }
bool SimCanvas::SavePng(const std::string&, std::int32_t, std::int32_t) const { throw std::logic_error("unbuilt"); }
void SimCanvas::plot(std::int32_t, std::int32_t, Rgb) {}
}
