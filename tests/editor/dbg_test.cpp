#include <gtest/gtest.h>
#include "editor/settings_model.h"
TEST(Dbg, X) {
  quib::editor::SettingsModel m("[CMD0]\nCMDLINE=a.exe\n");
  auto r = m.Add();
  (void)r;
  for (int i = 0; i < 10; i++) printf("A %d %d\n", i, (int)m.command(1).values[i].has_value());
}
