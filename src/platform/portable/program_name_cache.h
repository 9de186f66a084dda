// Each program named once: finding a program and reading its version resource costs disk reads,
// and the list that names programs is drawn anew with every edit.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/program_display_names.h"

namespace quib {

class ProgramNameCache final : public ProgramDisplayNames {
 public:
  explicit ProgramNameCache(ProgramDisplayNames& source) : source_(source) {}
  // File names differ only in the case of their ASCII letters share one answer.
  std::string DisplayName(std::string_view fileName) override;

 private:
  ProgramDisplayNames& source_;
  std::unordered_map<std::string, std::string> known_;
};

}  // namespace quib
