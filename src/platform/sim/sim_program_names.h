// Programs' display names on the simulated desktop: a table, and how often it was asked.
#pragma once

#include <map>
#include <string>

#include "platform/program_display_names.h"

namespace quib::sim {

class SimProgramNames final : public ProgramDisplayNames {
 public:
  // File name to description, code page 932; a name not in the table is shown as itself.
  explicit SimProgramNames(std::map<std::string, std::string> descriptions = {})
      : descriptions_(std::move(descriptions)) {}
  std::string DisplayName(std::string_view fileName) override;
  int asks() const { return asks_; }

 private:
  std::map<std::string, std::string> descriptions_;
  int asks_ = 0;
};

}  // namespace quib::sim
