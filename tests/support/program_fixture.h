// The whole program on a fresh simulated desktop, with its settings file in a folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "platform/sim/sim_platform.h"
#include "support/events.h"
#include "support/temp_folder.h"

namespace quib::test {

// A fresh program on a fresh desktop with its two forms created but without its start-up:
// handlers are called directly, or through the desktop's events, which the program routes.
// No timer runs until the test starts it.
class QuibTest : public ::testing::Test {
 protected:
  QuibTest();

  TempFolder folder;
  sim::SimPlatform sim;
  Program program;
  Quib& q;
};

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() : sim(folder.path()) {}

  // Writes Quib.Ini: the text is UTF-8 here and code page 932 in the file.
  void WriteSettings(std::string_view utf8);
  // Runs the program entry; script stands in for the user while the message loop runs (the
  // loop ends when it returns). Answers the exit code. The program stays for inspection.
  int Run(std::function<void()> script = {});
  // Inside a script: closes the panel by its close box and answers the confirmation.
  bool Close(BoxAnswer answer);
  Quib& q() { return program->quib(); }

  TempFolder folder;
  sim::SimPlatform sim;
  std::unique_ptr<Program> program;
};

}  // namespace quib::test
