// The simulated desktop as replay sets it up: another program's window in the foreground, the
// program's gestures and trace drawings observed as they happen, and replay's own events kept
// in their place among the desktop's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/sim/sim_platform.h"
#include "replay_events.h"

namespace quibtool {

class ReplayDesktop : public quib::sim::SimPlatform {
 public:
  explicit ReplayDesktop(std::string programFolder);

  // Replay's own events go before the desktop event recorded next.
  void AddOwnEvent(ReplayEvent event) { own_.push_back({events().size(), std::move(event)}); }
  std::vector<ReplayEvent> MergedEvents() const;
  // Drawings of the trace display so far: each sets the image to the screen size once.
  std::uint64_t drawings() const { return canvas_.drawings; }

  // The panel is the only window of ours that takes the foreground; when it hides, the other
  // program's window gets it back, as the window manager would do.
  void HideForm(quib::FormId form) override;
  quib::Canvas& PopupCanvas() override { return canvas_; }
  // Watches the program's ticks; a second loop (a second instance that did not end) ends at
  // once instead of replaying the script again.
  void RunMessageLoop(quib::EventSink& sink) override;

  // Called after each tick of either timer, with the drawings made so far.
  std::function<void()> afterTick;

 private:
  class CountingCanvas : public quib::Canvas {
   public:
    explicit CountingCanvas(quib::Canvas& inner) : inner_(inner) {}
    void SetSize(std::int32_t width, std::int32_t height) override {
      ++drawings;
      inner_.SetSize(width, height);
    }
    void SetPen(quib::Rgb colour) override { inner_.SetPen(colour); }
    void SetBrush(quib::Rgb colour) override { inner_.SetBrush(colour); }
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
      inner_.Rectangle(x1, y1, x2, y2);
    }
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
      inner_.Ellipse(x1, y1, x2, y2);
    }
    void MoveTo(std::int32_t x, std::int32_t y) override { inner_.MoveTo(x, y); }
    void LineTo(std::int32_t x, std::int32_t y) override { inner_.LineTo(x, y); }
    std::uint64_t drawings = 0;

   private:
    quib::Canvas& inner_;
  };

  class GestureWatcher;

  struct OwnEvent {
    std::size_t before;  // index of the desktop event it precedes
    ReplayEvent event;
  };

  quib::WindowHandle other_;
  CountingCanvas canvas_;
  bool inLoop_ = false;
  std::vector<OwnEvent> own_;
};

}  // namespace quibtool
