// Faults of the file system and of the file itself while the settings are read and LINK is
// written: the load ends with defaults or its own errors, the user's file is never damaged, and
// the tick runs on after a failed write.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <ostream>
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
  std::vector<std::string> keysRead;  // "SECTION/KEY" of every read, in order

 private:
  class Reader : public SettingsReader {
   public:
    Reader(FaultySim& sim, std::string path) : sim_(sim), path_(std::move(path)) {}
    std::string ReadText(std::string_view section, std::string_view key,
                         std::string_view defaultText) override {
      sim_.keysRead.push_back(std::string(section) + "/" + std::string(key));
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

// What a load produced: its error, if any, and a value of each phase.
struct LoadResult {
  std::string error;
  int MODE = 0, INTERVAL = 0, commandCount = 0;
  std::string actcode0;
  friend bool operator==(const LoadResult&, const LoadResult&) = default;
  friend std::ostream& operator<<(std::ostream& os, const LoadResult& r) {
    return os << "{error '" << r.error << "', MODE " << r.MODE << ", INTERVAL " << r.INTERVAL
              << ", " << r.commandCount << " commands, CMD0 '" << r.actcode0 << "'}";
  }
};

// A file whose values all differ from the defaults, so that each value shows which file it came
// from; and the faults that can strike it between two reads of one load.
const std::string kOriginal =
    "[SYSTEM]\r\nMODE=2\r\nSENMIN=25\r\nINTERVAL=40\r\nSYSTEMICON=1\r\n"
    "[CMD0]\r\nDISCRIPTION=zero\r\nCMDLINE=zero.exe\r\nACTCODE=lr\r\nHOTKEY=Ctrl+A\r\n"
    "[CMD1]\r\nDISCRIPTION=one\r\nCMDLINE=one.exe\r\nACTCODE=Rl\r\n"
    "[CMD2]\r\nDISCRIPTION=two\r\nCMDLINE=two.exe\r\nACTCODE=LR\r\n";
const std::string kReplacement = "[SYSTEM]\r\nINTERVAL=-1\r\nMODE=300\r\n[CMD0]\r\nCMDLINE=x\r\n";
const std::string kTruncated = kOriginal.substr(0, kOriginal.find("CMDLINE=one"));

struct FileFault {
  const char* name;
  std::function<void(test::TempFolder&)> strike;
  std::string left;  // what the file holds afterwards: the fault's, never the program's
};

const std::vector<FileFault>& FileFaults() {
  static const std::vector<FileFault> faults = {
      {"vanishes", [](test::TempFolder& f) { fs::remove(f.file("Quib.Ini")); }, "<missing>"},
      {"replaced", [](test::TempFolder& f) { f.Write("Quib.Ini", kReplacement); }, kReplacement},
      {"truncated", [](test::TempFolder& f) { f.Write("Quib.Ini", kTruncated); }, kTruncated},
      {"made unreadable",
       [](test::TempFolder& f) {
         fs::remove(f.file("Quib.Ini"));
         fs::create_directory(f.file("Quib.Ini"));
       },
       "<missing>"},
  };
  return faults;
}

// Loads kOriginal with the fault striking before read number at (never, when at is -1).
LoadResult LoadWithFault(const FileFault* fault, int at, int* reads = nullptr,
                         std::vector<std::string>* keys = nullptr) {
  test::TempFolder folder;
  folder.Write("Quib.Ini", kOriginal);
  FaultySim sim(folder.path());
  Quib q(sim);
  sim.faultAt = at;
  if (fault) sim.fault = [&] { fault->strike(folder); };
  LoadResult result;
  try {
    LoadSettings(q);
  } catch (const QuibError& error) {
    result.error = error.text();
  }
  result.MODE = q.system.MODE;
  result.INTERVAL = q.system.INTERVAL;
  result.commandCount = q.commands.CommandCount;
  result.actcode0 = q.commands.entries[0].ACTCODE;
  if (reads) *reads = sim.reads;
  if (keys) *keys = sim.keysRead;
  if (fault) {
    EXPECT_EQ(folder.Read("Quib.Ini"), fault->left) << fault->name;
  }
  return result;
}

// From the read on which the fault strikes, every value comes from what the fault left: the
// replacement's values and its error, the truncated file's, or the defaults.
TEST(LoadFaults, EachValueComesFromTheFileAsItIsWhenItIsRead) {
  std::vector<std::string> order;
  int reads = 0;
  const LoadResult clean = LoadWithFault(nullptr, -1, &reads, &order);
  ASSERT_EQ(clean, (LoadResult{"", 2, 40, 3, "lr"}));
  auto before = [&](const std::string& key) {
    auto it = std::find(order.begin(), order.end(), key);
    EXPECT_NE(it, order.end()) << key;
    return static_cast<int>(it - order.begin());
  };
  const std::string range = test::Sjis("範囲ﾁｪｯｸｴﾗｰ");
  const std::vector<std::string> strikes = {"SYSTEM/MODE", "SYSTEM/INTERVAL", "CMD0/ACTCODE",
                                            "CMD1/DISCRIPTION"};
  struct Expected {
    const char* fault;
    LoadResult results[4];  // one for each strike above
  };
  const LoadResult missingFromTheStart = {"", 0, 10, 0, ""};
  const LoadResult truncated = {"", 2, 40, 2, "lr"};
  const Expected expected[] = {
      {"vanishes",
       {missingFromTheStart, {"", 2, 10, 0, ""}, {"", 2, 40, 1, "NONE"}, {"", 2, 40, 1, "lr"}}},
      {"replaced",
       {{range, 0, 0, 0, ""},       // MODE=300 stops the load at its first read
        {range, 2, -1, 1, "NONE"},  // INTERVAL=-1 stops it after the commands
        {"", 2, 40, 1, "NONE"},
        {"", 2, 40, 1, "lr"}}},
      {"truncated", {truncated, truncated, truncated, truncated}},
      {"made unreadable",
       {missingFromTheStart, {"", 2, 10, 0, ""}, {"", 2, 40, 1, "NONE"}, {"", 2, 40, 1, "lr"}}},
  };
  for (const Expected& e : expected) {
    const FileFault& fault =
        *std::find_if(FileFaults().begin(), FileFaults().end(),
                      [&](const FileFault& f) { return std::string(f.name) == e.fault; });
    for (std::size_t i = 0; i < strikes.size(); ++i) {
      EXPECT_EQ(LoadWithFault(&fault, before(strikes[i])), e.results[i])
          << fault.name << " before " << strikes[i];
    }
  }

  // Before every read in turn: the only error is the replacement's, and the file is the fault's.
  for (const FileFault& fault : FileFaults()) {
    for (int at = 0; at < reads; ++at) {
      const LoadResult r = LoadWithFault(&fault, at);
      EXPECT_TRUE(r.error.empty() || (r.error == range && fault.left == kReplacement))
          << fault.name << " before read " << at << ": " << r;
    }
  }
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
