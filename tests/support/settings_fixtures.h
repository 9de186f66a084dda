// Settings files of a chosen size for measurements and stress runs: every key the program reads,
// each command loadable, each hot key distinct and each action code distinct.
#pragma once

#include <string>

namespace quib::test {

struct FullFileOptions {
  int commands = 100;
  // Every command gets a trace of its own, none of them one of the eight straight strokes,
  // except the last matchingCommands ones: they all get matchingActCode, and of them only the
  // last one accepts a start in any cell.
  std::string matchingActCode = "lr";
  int matchingCommands = 0;
};

// About 640 bytes per command, so 100 commands make a file of about 64 KB.
std::string FullSettingsFile(const FullFileOptions& options = {});

// A distinct trace of five letters for command n (0..323), never two equal letters in a row.
std::string DistinctTrace(int n);

}  // namespace quib::test
