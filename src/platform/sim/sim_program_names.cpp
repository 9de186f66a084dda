#include "platform/sim/sim_program_names.h"

#include "platform/cp932.h"

namespace quib::sim {

std::string SimProgramNames::DisplayName(std::string_view fileName) {
  ++asks_;
  for (const auto& [name, description] : descriptions_) {
    if (SameNameIgnoringCase(name, fileName)) return description;
  }
  return std::string(fileName);
}

}  // namespace quib::sim
