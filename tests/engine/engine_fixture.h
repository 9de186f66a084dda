// A fresh program on a simulated 1024x768 desktop with the settings a missing Quib.Ini gives,
// armed as start-up leaves it. Timer1 runs every 10 ms and its ticks run Timer1Timer.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tick.h"
#include "engine/trigger_chord.h"
#include "platform/sim/sim_platform.h"
#include "quib/quib.h"
#include "settings/system_settings.h"
#include "support/events.h"
#include "support/temp_folder.h"

namespace quib::test {

class EngineTest : public ::testing::Test, public EventSink {
 protected:
  EngineTest();

  void WriteIni(std::string_view text);
  void Tick();
  void Hold(std::initializer_list<std::int32_t> keys, bool held = true);
  // A gesture: the keys held, one tick per sample, then released and one tick to finish.
  void Gesture(std::initializer_list<std::int32_t> keys, const std::vector<Point>& samples);
  // Registers entry i with a trace and (in Quib.Ini) the program it starts, "progI.exe".
  void Register(int i, std::string actcode);

  // The files the shell was asked to open, in order.
  std::vector<std::string> Started() const;

  void OnTimer(TimerId timer) override;
  void OnTrayMessage(std::uint32_t, std::uint32_t) override {}
  void OnDropFiles(DropHandle) override {}
  void OnClick(FormId, ComponentId) override {}
  void OnMouseDown(FormId) override {}
  bool OnCloseQuery() override { return true; }
  void OnTaskbarCreated() override {}

  TempFolder folder;
  std::string ini;  // accumulated text of Quib.Ini
  sim::SimPlatform sim;
  Quib q;
  int timer1Ticks = 0;
};

inline EngineTest::EngineTest() : sim(folder.path()), q(sim) {
  LoadSettings(q);
  q.system.SYSTEMICON = 1;  // the icon's pictures have tests of their own
  DecodeTriggerChord(q.derived.selectCode, q.engine.SelectChord);
  DecodeTriggerChord(q.derived.serviceCode, q.engine.ServiceChord);
  q.engine.mouseActionState = MouseActionState::MouseActionOK;
  sim.SetTimerEnabled(TimerId::Timer1, true);
  sim.SetSink(this);
  sim.ClearEvents();
  sim.ClearCounters();
}

inline void EngineTest::WriteIni(std::string_view text) {
  ini += text;
  folder.Write("Quib.Ini", ini);
}

inline void EngineTest::Tick() {
  Timer1Timer(q);
}

inline void EngineTest::OnTimer(TimerId timer) {
  if (timer != TimerId::Timer1) return;
  ++timer1Ticks;
  Timer1Timer(q);
}

inline void EngineTest::Hold(std::initializer_list<std::int32_t> keys, bool held) {
  for (std::int32_t key : keys) sim.SetKey(key, held);
}

inline void EngineTest::Gesture(std::initializer_list<std::int32_t> keys,
                                const std::vector<Point>& samples) {
  Hold(keys);
  for (Point p : samples) {
    sim.SetCursor(p.x, p.y);
    Tick();
  }
  Hold(keys, false);
  Tick();
}

inline void EngineTest::Register(int i, std::string actcode) {
  q.commands.entries[i].ACTCODE = std::move(actcode);
  q.commands.entries[i].DISCRIPTION = "cmd" + std::to_string(i);
  if (q.commands.CommandCount <= i) q.commands.CommandCount = static_cast<std::uint8_t>(i + 1);
  WriteIni("[CMD" + std::to_string(i) + "]\r\nDISCRIPTION=cmd" + std::to_string(i) +
           "\r\nCMDLINE=prog" + std::to_string(i) + ".exe\r\nRUNPOS=111111111\r\n");
}

inline std::vector<std::string> EngineTest::Started() const {
  std::vector<std::string> files;
  for (const sim::ShellExecuteEvent& e : EventsOf<sim::ShellExecuteEvent>(sim)) {
    files.push_back(e.file);
  }
  return files;
}

// n + 1 evenly spaced samples from a to b.
inline std::vector<Point> Line(Point a, Point b, int n = 10) {
  std::vector<Point> points;
  for (int i = 0; i <= n; ++i) {
    points.push_back({a.x + (b.x - a.x) * i / n, a.y + (b.y - a.y) * i / n});
  }
  return points;
}

}  // namespace quib::test
