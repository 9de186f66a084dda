#include "check_rules.h"

#include "platform/cp932.h"
#include "text_io.h"

namespace quibtool {

std::string Quoted(std::string_view cp932) {
  return "\"" + Cp932ToUtf8(cp932) + "\"";
}

std::string ShownName(std::string_view cp932) {
  constexpr std::size_t kShown = 60;
  if (cp932.size() <= kShown) return std::string(cp932);
  std::size_t cut = 0;
  while (cut < kShown) {
    const std::size_t width = quib::IsLeadByte(static_cast<unsigned char>(cp932[cut])) ? 2 : 1;
    if (cut + width > kShown) break;
    cut += width;
  }
  return std::string(cp932.substr(0, cut)) + "... (" + std::to_string(cp932.size()) + " bytes)";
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
