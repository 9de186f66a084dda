// A quibtool subcommand run in the test's own process, with what it printed.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "commands.h"

namespace quibtool {

struct CommandOutput {
  int status;
  std::string out, err;
};

inline CommandOutput RunCommand(int (*command)(const Args&), const Args& args) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int status = command(args);
  std::string out = testing::internal::GetCapturedStdout();
  return {status, std::move(out), testing::internal::GetCapturedStderr()};
}

}  // namespace quibtool
