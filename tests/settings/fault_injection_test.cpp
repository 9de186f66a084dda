// Faults of the file system and of the file itself while the settings are read and LINK is
// written: the load ends with defaults or its own errors, the user's file is never damaged, and
// the tick runs on after a failed write.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <variant>

#include "engine/tick.h"
#include "platform/portable/ini_document.h"
#include "platform/portable/posix_files.h"
#include "settings/system_settings.h"
#include "support/settings_fixtures.h"
#include "support/sjis.h"
#include "support/started_program.h"
#include "support/temp_folder.h"

namespace quib {
namespace {

namespace fs = std::filesystem;

const std::string kGestureFile =
    "[SYSTEM]\r\nLINKFLG=1\r\nINTERVAL=30\r\nLINK=Rl\r\n"
    "[CMD0]\r\nDISCRIPTION=Editor\r\nCMDLINE=notepad.exe\r\nACTCODE=lr\r\nRUNPOS=111111111\r\n";

// Reads each value from the file as it is at that moment, as the real profile functions do, and
// lets a fault strike before a chosen read.
class FaultySim : public sim::SimPlatform {
 public:
  using SimPlatform::SimPlatform;
  std::unique_ptr<SettingsReader> OpenSettings(const std::string& path) override {
    return std::make_unique<Reader>(*this, path);
  }
  int faultAt = -1;  // the read before which the fault strikes; -1: none
  std::function<void()> fault;
  int reads = 0;

 private:
  class Reader : public SettingsReader {
   public:
    Reader(FaultySim& sim, std::string path) : sim_(sim), path_(std::move(path)) {}
    std::string ReadText(std::string_view section, std::string_view key,
                         std::string_view defaultText) override {
      if (sim_.reads++ == sim_.faultAt) sim_.fault();
      std::optional<std::string> bytes = ReadWholeFile(path_);
      std::optional<std::string> value;
      if (bytes) value = IniDocument(*bytes).Find(section, key);
      return value.value_or(std::string(defaultText.substr(0, 1023)));
    }

   private:
    FaultySim& sim_;
    std::string path_;
  };
};

TEST(LoadFaults, FileVanishingOrReplacedBeforeAnyReadOfTheLoad) {
  test::FullFileOptions options;
  options.commands = 10;  // every read of the load is struck in turn: keep the loads small
  const std::string original = test::FullSettingsFile(options);
  const std::string replacement = "[SYSTEM]\r\nINTERVAL=-1\r\nMODE=300\r\n[CMD0]\r\nCMDLINE=x\r\n";
  struct Fault {
    const char* name;
    std::function<void(test::TempFolder&)> strike;
    std::string left;  // what the file must hold afterwards: the fault's, never the program's
  };
  const std::vector<Fault> faults = {
      {"vanishes", [](test::TempFolder& f) { fs::remove(f.file("Quib.Ini")); }, "<missing>"},
      {"replaced", [&](test::TempFolder& f) { f.Write("Quib.Ini", replacement); }, replacement},
      {"truncated", [&](test::TempFolder& f) { f.Write("Quib.Ini", original.substr(0, 2000)); },
       original.substr(0, 2000)},
      {"made unreadable",
       [](test::TempFolder& f) {
         fs::remove(f.file("Quib.Ini"));
         fs::create_directory(f.file("Quib.Ini"));
       },
       "<missing>"},
  };
  int injected = 0;
  for (const Fault& fault : faults) {
    for (int at = 0;; ++at) {
      test::TempFolder folder;
      folder.Write("Quib.Ini", original);
      FaultySim sim(folder.path());
      Quib q(sim);
      sim.faultAt = at;
      sim.fault = [&] { fault.strike(folder); };
      try {
        LoadSettings(q);
      } catch (const QuibError&) {
        // The replacement's range errors stop the load; that is the load's own answer.
      }
      if (at >= sim.reads) break;  // the load ended before this read: every read has had one
      ++injected;
      EXPECT_LE(q.commands.CommandCount, 100) << fault.name << " before read " << at;
      EXPECT_EQ(folder.Read("Quib.Ini"), fault.left) << fault.name << " before read " << at;
    }
  }
  EXPECT_GT(injected, 4 * 50);
  RecordProperty("faults", injected);
}

TEST(LoadFaults, UnreadableOrMissingFileGivesTheDefaults) {
  for (bool directory : {false, true}) {
    test::TempFolder folder;
    if (directory) fs::create_directory(folder.file("Quib.Ini"));
    sim::SimPlatform sim(folder.path());
    Quib q(sim);
    LoadSettings(q);
    EXPECT_EQ(q.commands.CommandCount, 0);
    EXPECT_EQ(sim.TimerInterval(TimerId::Timer1), 10u);
    EXPECT_EQ(q.system.TRIGGER1, 1);
    EXPECT_EQ(q.derived.nutral, 5);
  }
}

// Files no settings program writes: the load takes what it can and stops nowhere else.
TEST(LoadFaults, MalformedBytes) {
  const std::string longValue(5000, 'v');
  struct Case {
    const char* name;
    std::string file;
    std::function<void(const Quib&)> expect;
  };
  const std::vector<Case> cases = {
      {"a value over 1023 bytes is cut",
       "[CMD0]\r\nCMDLINE=" + longValue + "\r\nDISCRIPTION=" + longValue + "\r\n",
       [](const Quib& q) {
         EXPECT_EQ(q.commands.CommandCount, 1);
         EXPECT_EQ(q.commands.entries[0].DISCRIPTION, std::string(40, 'v'));
       }},
      {"a line of 100000 bytes without a break or '='",
       "[SYSTEM]\r\n" + std::string(100000, 'k') + "\r\nINTERVAL=30\r\n",
       [](const Quib& q) { EXPECT_EQ(q.system.INTERVAL, 30); }},
      {"NUL bytes inside lines and names",
       std::string("[SYSTEM]\r\nINTER\0VAL=20\r\nSENMIN=1\0002\r\n[CMD0]\r\nCMDLINE=a\0b\r\n", 53),
       [](const Quib& q) {
         EXPECT_EQ(q.system.INTERVAL, 10);  // the key is not INTERVAL
         EXPECT_EQ(q.system.SENMIN, 1);     // a value ends at a NUL, as the API's strings do
         EXPECT_EQ(q.commands.CommandCount, 1);
       }},
      {"a lead byte at the end of a name, of a value and of the file",
       "[SYSTEM\x82]\r\n[CMD0]\r\nDISCRIPTION=abc\x82\r\nACTCODE\x82=lr\r\n[\x82",
       [](const Quib& q) {
         EXPECT_EQ(q.commands.CommandCount, 1);
         EXPECT_EQ(q.commands.entries[0].DISCRIPTION, "abc\x82");
         EXPECT_EQ(q.commands.entries[0].ACTCODE, "NONE");
       }},
      {"a description cut inside a double-byte character",
       "[CMD0]\r\nDISCRIPTION=" + std::string(39, 'a') + "\x82\xa0tail\r\n",
       [](const Quib& q) {
         EXPECT_EQ(q.commands.entries[0].DISCRIPTION, std::string(39, 'a') + "\x82");
       }},
      {"bytes that are no code page 932 at all",
       "[SYSTEM]\r\n\xff\xfe\xfd=\x80\x80\r\nHINT=\xa0\xfd\r\n[CMD0]\r\nCMDLINE=\xff\r\n",
       [](const Quib& q) { EXPECT_EQ(q.commands.CommandCount, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    folder.Write("Quib.Ini", c.file);
    sim::SimPlatform sim(folder.path());
    Quib q(sim);
    LoadSettings(q);
    c.expect(q);
    EXPECT_EQ(folder.Read("Quib.Ini"), c.file);
  }
}

// A 50 MB file: read once per reader, so the load costs a few passes over it, not one per key.
TEST(LoadFaults, FiftyMegabyteFileLoads) {
  std::string big = "[SYSTEM]\r\nINTERVAL=30\r\n";
  const std::string filler = "FILLER=" + std::string(90, 'f') + "\r\n";
  while (big.size() < 50u << 20) big += filler;
  big += "[CMD0]\r\nCMDLINE=notepad.exe\r\nACTCODE=lr\r\n";
  test::TempFolder folder;
  folder.Write("Quib.Ini", big);
  sim::SimPlatform sim(folder.path());
  Quib q(sim);
  LoadSettings(q);
  EXPECT_EQ(q.system.INTERVAL, 30);
  EXPECT_EQ(q.commands.CommandCount, 1);
  EXPECT_EQ(q.commands.entries[0].ACTCODE, "lr");
  EXPECT_EQ(sim.settingsOpens(), 1u);
}

// Every way the one write can fail: the old file stays as it was, the error box names the file,
// and Timer1 runs again, so that the next gesture is dispatched as usual.
class WriteFaults : public ::testing::Test {
 protected:
  WriteFaults() : program(kGestureFile) {}

  void Gesture() {
    program.sim.SetKey(vk::Shift, true);
    program.sim.SetKey(vk::Control, true);
    for (int i = 0; i < 10; ++i) {
      program.sim.SetCursor(100 + 20 * i, 300);
      Timer1Timer(program.q);
    }
    program.sim.SetKey(vk::Shift, false);
    program.sim.SetKey(vk::Control, false);
    Timer1Timer(program.q);
    Timer1Timer(program.q);  // an idle tick, as there always is one between two gestures
  }

  void ExpectFailureHandled() {
    EXPECT_EQ(program.ReadSettingsBytes(), kGestureFile);
    int boxes = 0, starts = 0;
    for (const sim::TimedEvent& e : program.sim.events()) {
      if (auto* box = std::get_if<sim::MessageBoxEvent>(&e.event)) {
        ++boxes;
        EXPECT_EQ(box->text, program.iniPath + test::Sjis(" に書き込めません."));
        EXPECT_EQ(box->caption, "QUIB");
        EXPECT_EQ(box->icon, BoxIcon::Stop);
      }
      starts += std::holds_alternative<sim::ShellExecuteEvent>(e.event);
    }
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(starts, 2);
    EXPECT_TRUE(program.sim.TimerEnabled(TimerId::Timer1));
  }

  test::StartedProgram program;
};

TEST_F(WriteFaults, ReadOnlyFile) {
  fs::permissions(program.iniPath, fs::perms::owner_read | fs::perms::group_read);
  Gesture();
  Gesture();
  ExpectFailureHandled();
}

// The temporary file takes a fresh name, so what occupies a name it might have had is no fault.
TEST_F(WriteFaults, AnOccupiedTemporaryNameIsNoFault) {
  fs::create_directories(program.iniPath + ".tmp/occupied");
  Gesture();
  EXPECT_EQ(program.ReadSettingsBytes(),
            IniDocument(kGestureFile).WithValue("SYSTEM", "LINK", "lr"));
  EXPECT_TRUE(fs::is_directory(program.iniPath + ".tmp/occupied"));
}

// A file-size limit below the file's size fails the write as a full disk does.
TEST_F(WriteFaults, FullDisk) {
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tight = saved;
  tight.rlim_cur = 16;
  setrlimit(RLIMIT_FSIZE, &tight);
  Gesture();
  Gesture();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  ExpectFailureHandled();
}

}  // namespace
}  // namespace quib
