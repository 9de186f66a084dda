#include "check_rules.h"

#include "text_io.h"

namespace quibtool {

std::string Quoted(std::string_view cp932) {
  return "\"" + Cp932ToUtf8(cp932) + "\"";
}

std::vector<Finding> CheckSettings(const std::string& bytes) {
  CheckContext c(bytes);
  CheckNames(c);
  SystemView system = CheckSystemSection(c);
  CheckCommandTable(c, system);
  return c.TakeFindings();
}

}  // namespace quibtool
