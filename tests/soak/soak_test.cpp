// The program left running on random but reproducible input: keys, the pointer, boxes answered
// at random, reloads, and the settings file rewritten between ticks. The invariants hold after
// every tick. QUIB_SOAK_TICKS sets the length (scripts/soak runs a million), QUIB_SOAK_SEED the
// input; leaks are LeakSanitizer's to find in the sanitizer build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <variant>

#include "platform/portable/ini_document.h"
#include "support/started_program.h"

namespace quib {
namespace {

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : engine_(seed) {}
  int Below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }
  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(static_cast<int>(N))];
  }

 private:
  std::mt19937_64 engine_;
};

// A settings file that switches on most of what the tick can do. With errors, a load of it may
// stop with an error; a start-up on such a file leaves the engine unarmed for good.
std::string RandomSettings(Rng& rng, bool errors) {
  const char* traces[] = {"lr", "rl", "lL", "Ll", "lR", "Rl", "Lr", "rL", "lrRL", "NONE"};
  const char* hotKeys[] = {"Ctrl+Alt+A", "Ctrl+B", "Shift+Alt+A", "F5", "", "Ctrl+"};
  const char* runPos[] = {"111111111", "000000000", "1", "0", "101010101"};
  std::string s = "[SYSTEM]\r\n";
  s += "MODE=" + std::to_string(rng.Below(4)) + "\r\n";
  s += "SELECTKEY=" + std::to_string(rng.Chance(70) ? 1 : rng.Below(18) - 1) + "\r\n";
  s += "WINSELECTKEY=" + std::to_string(rng.Chance(70) ? 6 : rng.Below(16)) + "\r\n";
  s +=
      "NUTRAL=" + (errors ? std::string(rng.Pick({"5", "1", "0", "-2", "$3", "x"})) : "5") + "\r\n";
  s += "SENMIN=" + std::to_string(rng.Below(30) - 5) + "\r\n";
  s += "INTERVAL=" + (errors ? std::string(rng.Pick({"10", "30", "0", "-1", "1"})) : "10") + "\r\n";
  s += "RUN=" + std::string(rng.Pick({"ON", "OFF", "on"})) + "\r\nRUNX1=100\r\nRUNY1=100\r\n";
  s += "HOOL=" + std::string(rng.Pick({"ON", "OFF"})) + "\r\nHOOL1X2=200\r\nHOOL1Y2=200\r\n";
  s += "LINKFLG=" + std::string(rng.Pick({"1", "1", "0"})) + "\r\n";
  s += "ACTERRMSG=" + std::to_string(rng.Below(2)) + "\r\n";
  s += "RUNOPTION=" + std::to_string(rng.Below(2)) + "\r\n";
  s += "TRIGGER3=" + std::to_string(rng.Below(2)) + "\r\n";
  s += "TRIGGER4=" + std::to_string(rng.Below(2)) + "\r\n";
  s += "TRIGGER5=" + std::to_string(rng.Below(2)) + "\r\n";
  s += "WinService" + std::to_string(1 + rng.Below(8)) + "=" +
       (errors ? std::string(rng.Pick({"9", "0", "255", "256", "3"})) : "3") + "\r\n";
  s += "SYSTEMICON=" + std::string(rng.Pick({"0", "0", "1"})) + "\r\n";
  int commands = rng.Below(12);
  for (int n = 0; n < commands; ++n) {
    s += "[CMD" + std::to_string(n) + "]\r\nDISCRIPTION=Command " + std::to_string(n) + "\r\n";
    s += "CMDLINE=" + std::string(rng.Pick({"notepad.exe", "C:\\Tools\\a b.exe", ""})) + "\r\n";
    s += "ACTCODE=" + std::string(rng.Pick(traces)) + "\r\n";
    s += "HOTKEY=" + std::string(rng.Pick(hotKeys)) + "\r\n";
    s += "DISPLAYPOS=" + std::to_string(rng.Below(10)) + "\r\n";
    s += "TASKTRAY=" + std::string(rng.Pick({"ON", "OFF"})) + "\r\n";
    s += "RUNPOS=" + std::string(rng.Pick(runPos)) + "\r\n";
    s += "WORKDIR=" + std::string(rng.Pick({"", "C:\\", "C:\\Work"})) + "\r\n";
  }
  return s;
}

// Counts the ticks of Timer1, those inside open boxes too, and hands everything on.
class CountingSink : public EventSink {
 public:
  explicit CountingSink(Program& program) : program_(program) {}
  void OnTimer(TimerId timer) override {
    if (timer == TimerId::Timer1) ++ticks;
    program_.OnTimer(timer);
  }
  void OnTrayMessage(std::uint32_t id, std::uint32_t message) override {
    program_.OnTrayMessage(id, message);
  }
  void OnDropFiles(DropHandle drop) override { program_.OnDropFiles(drop); }
  void OnClick(FormId form, ComponentId component) override { program_.OnClick(form, component); }
  void OnMouseDown(FormId form) override { program_.OnMouseDown(form); }
  bool OnCloseQuery() override { return program_.OnCloseQuery(); }
  void OnTaskbarCreated() override { program_.OnTaskbarCreated(); }
  std::uint64_t ticks = 0;

 private:
  Program& program_;
};

struct Soak {
  explicit Soak(std::uint64_t seed) : rng(seed), file(RandomSettings(rng, false)), program(file) {
    program.sim.SetSink(&sink);
  }

  void Step() {
    const std::int32_t keys[] = {vk::Shift,   vk::Control, vk::Menu, vk::LButton, vk::RButton,
                                 vk::MButton, 'A',         'B',      0x74};
    sim::SimPlatform& sim = program.sim;
    if (stroke > 0) {
      ContinueStroke();
    } else if (int roll = rng.Below(1000); roll < 30) {
      BeginStroke();
    } else if (roll < 350) {
      sim.SetKey(rng.Pick(keys), rng.Chance(50));
    } else if (roll < 800) {
      // Often at a corner or an edge, where the right button starts commands.
      const std::int32_t xs[] = {0, 1023, 512, 5, 150};
      const std::int32_t ys[] = {0, 767, 384, 5, 150};
      if (rng.Chance(30)) {
        sim.SetCursor(rng.Pick(xs), rng.Pick(ys));
      } else {
        sim.SetCursor(rng.Below(1100) - 40, rng.Below(850) - 40);
      }
    } else if (roll < 900) {
      std::optional<std::string> text;
      if (rng.Chance(50)) text = std::string(rng.Pick({"", "/x", "a b c"}));
      sim.QueueAnswer({rng.Chance(50) ? BoxAnswer::Ok : BoxAnswer::Cancel, text,
                       static_cast<std::uint32_t>(rng.Below(4) * 20)});
    } else if (roll < 910) {
      sim.Click(FormId::FQuib1, ComponentId::Button15);
      ++reloads;
    } else if (roll < 920) {
      NoteWrites();
      file = RandomSettings(rng, true);
      link.reset();
      program.folder.Write("Quib.Ini", file);
      ++rewrites;
    } else if (roll < 925) {
      sim.TrayMessage(static_cast<std::uint32_t>(rng.Below(4)),
                      rng.Pick({msg::LButtonDown, msg::RButtonDown, msg::LButtonDblClk}));
    }
    if (!sim.RunTimer1Ticks(1)) {
      // INTERVAL 0 stops the tick until a reload finds a period: time still passes.
      sim.Advance(10);
      if (rng.Chance(5)) sim.Click(FormId::FQuib1, ComponentId::Button15);
    }
  }

  // A straight or bent stroke with a chord held alone, as a user draws one.
  void BeginStroke() {
    for (std::int32_t vk : {vk::Shift, vk::Control, vk::Menu, vk::LButton, vk::RButton}) {
      program.sim.SetKey(vk, false);
    }
    const TriggerChord& chord =
        rng.Chance(70) ? program.q.engine.SelectChord : program.q.engine.ServiceChord;
    for (std::int32_t vk : chord.held) program.sim.SetKey(vk, true);
    stroke = 5 + rng.Below(60);
    dx = rng.Below(3) - 1;
    dy = rng.Below(3) - 1;
    at = {200 + rng.Below(600), 200 + rng.Below(400)};
  }

  void ContinueStroke() {
    if (--stroke == 0) {
      for (std::int32_t vk : {vk::Shift, vk::Control, vk::Menu, vk::LButton, vk::RButton}) {
        program.sim.SetKey(vk, false);
      }
      return;
    }
    if (rng.Chance(10)) std::swap(dx, dy);
    at.x += dx * 8;
    at.y += dy * 8;
    program.sim.SetCursor(at.x, at.y);
  }

  // The file is the last one written between ticks, with LINK as the program last wrote it.
  void NoteWrites() {
    for (const sim::TimedEvent& e : program.sim.events()) {
      if (const auto* w = std::get_if<sim::WriteEvent>(&e.event); w && w->ok) {
        ASSERT_EQ(w->section, "SYSTEM");
        ASSERT_EQ(w->key, "LINK");
        link = w->value;
      }
    }
    program.sim.ClearEvents();
  }

  void CheckInvariants() {
    const EngineState& e = program.q.engine;
    ASSERT_GE(e.PathLength, 0);
    ASSERT_LE(e.PathLength, MaxPathSamples);
    ASSERT_LE(e.ActionSource, quib::action_source::ServiceChord);
    ASSERT_TRUE(program.sim.TimerEnabled(TimerId::Timer1)) << "after tick " << sink.ticks;
    ASSERT_EQ(e.mouseActionState, MouseActionState::MouseActionOK) << "after tick " << sink.ticks;
    if (program.sim.settingsWrites() != writesSeen) {
      writesSeen = program.sim.settingsWrites();
      NoteWrites();
      std::string expected = link ? IniDocument(file).WithValue("SYSTEM", "LINK", *link) : file;
      ASSERT_EQ(program.ReadSettingsBytes(), expected) << "after tick " << sink.ticks;
    }
    if (program.sim.events().size() > 10000) NoteWrites();
  }

  Rng rng;
  std::string file;
  test::StartedProgram program;
  CountingSink sink{program.program};
  std::optional<std::string> link;
  std::uint64_t writesSeen = 0, reloads = 0, rewrites = 0;
  int stroke = 0, dx = 0, dy = 0;
  Point at;
};

TEST(Soak, InvariantsHoldOnEveryTickOfRandomInput) {
  const std::uint64_t ticks = EnvNumber("QUIB_SOAK_TICKS", 20000);
  Soak soak(EnvNumber("QUIB_SOAK_SEED", 1));
  while (soak.sink.ticks < ticks) {
    soak.Step();
    soak.CheckInvariants();
    if (::testing::Test::HasFatalFailure()) return;
  }
  RecordProperty("ticks", std::to_string(soak.sink.ticks));
  std::printf("soaked %llu ticks: %llu reloads, %llu rewrites of the file, %llu writes of LINK\n",
              static_cast<unsigned long long>(soak.sink.ticks),
              static_cast<unsigned long long>(soak.reloads),
              static_cast<unsigned long long>(soak.rewrites),
              static_cast<unsigned long long>(soak.program.sim.settingsWrites()));
}

}  // namespace
}  // namespace quib
