// The program started on a fuzzed settings file, then the eight straight strokes and a circle
// drawn with both chords, a hot key pressed and the file reloaded. Whatever the file says: no
// crash, the engine's state stays in range, Timer1 runs again after each tick, and the only
// write is LINK with a trace.
//
// Nothing here looks at the popup's pixels or the desktop's record, so the image is not painted
// and the record is dropped after each check: filling a screen-sized image for every shown
// trace, and growing the record by every tick's timer switches, cost the fuzzer most of its time.
#include <cstdlib>
#include <string>

#include "app/program.h"
#include "memory_settings.h"
#include "support/started_program.h"

namespace {

class UnpaintedCanvas : public quib::Canvas {
 public:
  void SetSize(std::int32_t, std::int32_t) override {}
  void SetPen(quib::Rgb) override {}
  void SetBrush(quib::Rgb) override {}
  void Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
  void Ellipse(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
  void MoveTo(std::int32_t, std::int32_t) override {}
  void LineTo(std::int32_t, std::int32_t) override {}
};

class Desktop : public quib::fuzz::MemorySettingsSim {
 public:
  using MemorySettingsSim::MemorySettingsSim;
  quib::Canvas& PopupCanvas() override { return canvas_; }

 private:
  UnpaintedCanvas canvas_;
};

void Check(quib::Quib& q, quib::fuzz::MemorySettingsSim& sim) {
  const quib::EngineState& e = q.engine;
  if (e.PathLength < 0 || e.PathLength > quib::MaxPathSamples) std::abort();
  if (e.ActionSource > quib::action_source::ServiceChord || e.TraceCode.size() > 9) std::abort();
  if (!sim.TimerEnabled(quib::TimerId::Timer1)) std::abort();
  for (const quib::fuzz::SettingsWrite& w : sim.writes()) {
    if (w.section != "SYSTEM" || w.key != "LINK") std::abort();
    if (w.value.find_first_not_of("lrLR") != std::string::npos) std::abort();
  }
  sim.ClearEvents();
}

void Hold(quib::fuzz::MemorySettingsSim& sim, const quib::TriggerChord& chord, bool held) {
  for (std::int32_t vk : chord.held) sim.SetKey(vk, held);
}

void Stroke(quib::Quib& q, quib::fuzz::MemorySettingsSim& sim, const quib::TriggerChord& chord,
            int dx, int dy) {
  Hold(sim, chord, true);
  for (int i = 0; i <= 20; ++i) {
    // dx == dy == 0 draws a circle.
    int x = dx || dy ? 500 + dx * 10 * i : 500 + (i % 4 == 1) * 200 - (i % 4 == 3) * 200;
    int y = dx || dy ? 380 + dy * 10 * i : 380 + (i % 4 == 0) * 200 - (i % 4 == 2) * 200;
    sim.SetCursor(x, y);
    sim.RunTimer1Ticks(1);
    Check(q, sim);
  }
  Hold(sim, chord, false);
  sim.RunTimer1Ticks(1);
  Check(q, sim);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Desktop sim(std::string(reinterpret_cast<const char*>(data), size));
  quib::Program program(sim);
  quib::Quib& q = program.quib();
  quib::test::StartUp(sim, program);
  // A load that stopped early may have left the tick switched off; give it a period.
  if (sim.TimerInterval(quib::TimerId::Timer1) == 0)
    sim.SetTimerInterval(quib::TimerId::Timer1, 10);
  sim.SetTimerEnabled(quib::TimerId::Timer1, true);

  const int directions[][2] = {{1, 0},   {-1, 0}, {0, 1},  {0, -1}, {1, 1},
                               {-1, -1}, {1, -1}, {-1, 1}, {0, 0}};
  for (const quib::TriggerChord* chord : {&q.engine.SelectChord, &q.engine.ServiceChord}) {
    for (const auto& d : directions) Stroke(q, sim, *chord, d[0], d[1]);
  }
  for (std::int32_t vk : {0x11, 0x12, 0x41}) sim.SetKey(vk, true);
  sim.RunTimer1Ticks(2);
  Check(q, sim);
  for (std::int32_t vk : {0x11, 0x12, 0x41}) sim.SetKey(vk, false);
  sim.Click(quib::FormId::FQuib1, quib::ComponentId::Button15);
  sim.RunTimer1Ticks(2);
  Check(q, sim);
  return 0;
}
