// A fresh program on a simulated 1024 x 768 desktop whose program folder holds Quib.Ini.
#pragma once

#include <gtest/gtest.h>

#include "platform/sim/sim_platform.h"
#include "quib/quib.h"
#include "settings/system_settings.h"
#include "support/sjis.h"
#include "support/temp_folder.h"

namespace quib::test {

class LoadFixture : public ::testing::Test {
 protected:
  // Writes the file and loads it; the error text in UTF-8, "" when the load completed.
  std::string Load(const std::string& ini) {
    folder.Write("Quib.Ini", ini);
    try {
      LoadSettings(q);
      return "";
    } catch (const QuibError& error) {
      return Utf8(error.text());
    }
  }

  TempFolder folder;
  sim::SimPlatform sim{folder.path()};
  Quib q{sim};
};

}  // namespace quib::test
