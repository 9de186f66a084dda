// The simulated desktop as replay sets it up: another program's window in the foreground, the
// program's gestures and trace drawings observed as they happen, the settings file read and
// written where replay says, and every event handed on as it happens, in its place.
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
  // The program finds its settings file in programFolder; it reads and writes settingsPath.
  ReplayDesktop(std::string programFolder, std::string settingsPath,
                std::function<void(const ReplayEvent&)> emit);

  // Replay's own events go out in order with the desktop's.
  void AddOwnEvent(const ReplayEvent& event) { hand(event); }
  // Drawings of the trace display so far: each sets the image to the screen size once.
  std::uint64_t drawings() const { return canvas_.drawings; }
  const std::string& settingsPath() const { return settingsPath_; }

  // The panel is the only window of ours that takes the foreground; when it hides, the other
  // program's window gets it back, as the window manager would do.
  void HideForm(quib::FormId form) override;
  quib::Canvas& PopupCanvas() override { return canvas_; }
  // Watches the program's ticks; a second loop (a second instance that did not end) ends at
  // once instead of replaying the script again.
  void RunMessageLoop(quib::EventSink& sink) override;
  std::unique_ptr<quib::SettingsReader> OpenSettings(const std::string& path) override;
  bool WriteSettingText(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value) override;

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

  // While a tick of Timer1 runs its events wait, so that the gesture it ends goes out first.
  void hand(const ReplayEvent& event);
  void releaseHeld();
  const std::string& redirect(const std::string& path) const;

  std::string programSettings_;  // where the program looks for its file
  std::string settingsPath_;     // the file it gets there
  std::function<void(const ReplayEvent&)> emit_;
  quib::WindowHandle other_;
  CountingCanvas canvas_;
  bool inLoop_ = false;
  int tickDepth_ = 0;
  std::vector<ReplayEvent> held_;  // one tick's events at most
};

}  // namespace quibtool
