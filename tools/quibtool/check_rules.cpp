#include "check_rules.h"

#include "text_io.h"

namespace quibtool {

std::string Quoted(std::string_view cp932) {
  return "\"" + Cp932ToUtf8(cp932) + "\"";
}

std::vector<Finding> CheckSettings(const std::string& bytes) {
  // A UTF-16 file is checked in code page 932, as the program reads it.
  const quib::Cp932Text text = quib::ReadableText(bytes, TheCp932Codec());
  CheckContext c(text.text);
  CheckEncoding(c, bytes, text);
  CheckNames(c);
  SystemView system = CheckSystemSection(c);
  CheckCommandTable(c, system);
  return c.TakeFindings();
}

}  // namespace quibtool
