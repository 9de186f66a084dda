#include "replay_desktop.h"

#include <algorithm>

#include "app/program.h"

namespace quibtool {

using namespace quib;

// Passes everything on to the program and reports each gesture when it ends: on the tick that
// evaluates it (PathArmed falls from 1), or, for a gesture that was never armed, on the tick
// that sets PathLength back to 0.
class ReplayDesktop::GestureWatcher : public EventSink {
 public:
  GestureWatcher(ReplayDesktop& desktop, EventSink& program)
      : desktop_(desktop),
        program_(program),
        quib_(dynamic_cast<Program*>(&program) ? &dynamic_cast<Program&>(program).quib()
                                               : nullptr) {}

  void OnTimer(TimerId timer) override {
    if (timer != TimerId::Timer1 || !quib_) {
      program_.OnTimer(timer);
    } else {
      const EngineState& e = quib_->engine;
      std::int32_t length = e.PathLength;
      bool armed = e.PathArmed == 1;
      std::uint64_t t = desktop_.Now();
      std::size_t before = desktop_.events().size();
      program_.OnTimer(timer);
      if (length > 0 && armed && e.PathArmed == 0) {
        const Point span = e.GestureSpan;
        std::int32_t threshold = quib_->derived.threshold;
        bool dispatched = span.x > threshold || span.y > threshold;
        desktop_.own_.push_back({before, GestureEvent(t, e.TraceCode, length, true, dispatched)});
        reported_ = true;
      } else if (length > 0 && e.PathLength == 0 && !reported_) {
        desktop_.own_.push_back({before, GestureEvent(t, "", length, false, false)});
      }
      if (e.PathLength == 0) reported_ = false;
    }
    if (desktop_.afterTick) desktop_.afterTick();
  }
  void OnTrayMessage(std::uint32_t id, std::uint32_t mouseMessage) override {
    program_.OnTrayMessage(id, mouseMessage);
  }
  void OnDropFiles(DropHandle drop) override { program_.OnDropFiles(drop); }
  void OnClick(FormId form, ComponentId component) override { program_.OnClick(form, component); }
  void OnMouseDown(FormId form) override { program_.OnMouseDown(form); }
  bool OnCloseQuery() override { return program_.OnCloseQuery(); }
  void OnTaskbarCreated() override { program_.OnTaskbarCreated(); }

 private:
  ReplayDesktop& desktop_;
  EventSink& program_;
  Quib* quib_;
  bool reported_ = false;  // the gesture now ending was already reported when evaluated
};

ReplayDesktop::ReplayDesktop(std::string programFolder)
    : SimPlatform(std::move(programFolder)),
      other_(AddWindow(2, 2)),
      canvas_(SimPlatform::PopupCanvas()) {
  SetForeground(other_);
}

void ReplayDesktop::HideForm(FormId form) {
  SimPlatform::HideForm(form);
  if (GetForegroundWindow() == 0) SetForeground(other_);
}

void ReplayDesktop::RunMessageLoop(EventSink& sink) {
  if (inLoop_) return;
  inLoop_ = true;
  GestureWatcher watcher(*this, sink);
  SimPlatform::RunMessageLoop(watcher);
  inLoop_ = false;
}

std::vector<ReplayEvent> ReplayDesktop::MergedEvents() const {
  std::vector<OwnEvent> own = own_;
  std::stable_sort(own.begin(), own.end(),
                   [](const OwnEvent& a, const OwnEvent& b) { return a.before < b.before; });
  std::vector<ReplayEvent> merged;
  auto next = own.begin();
  const auto& recorded = events();
  for (std::size_t i = 0; i <= recorded.size(); ++i) {
    for (; next != own.end() && next->before == i; ++next) merged.push_back(next->event);
    if (i == recorded.size()) break;
    if (auto event = ToReplayEvent(recorded[i])) merged.push_back(std::move(*event));
  }
  return merged;
}

}  // namespace quibtool
