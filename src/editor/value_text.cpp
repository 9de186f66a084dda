#include "editor/value_text.h"

#include "platform/cp932.h"
#include "platform/portable/ini_document.h"

namespace quib::editor {
namespace {

constexpr std::size_t kReadBytes = 1023;

bool ReadsBackAs(const std::string& written, std::string_view value) {
  IniDocument probe("[S]\r\nK=" + written + "\r\n");
  return probe.Find("S", "K") == value;
}

}  // namespace

ValueProblem CheckValue(std::string_view value) {
  if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
    return ValueProblem::LineBreak;
  }
  if (value.size() > kReadBytes) return ValueProblem::TooLong;
  if (!EncodeValue(value)) return ValueProblem::Unwritable;
  return ValueProblem::None;
}

std::optional<std::string> EncodeValue(std::string_view value) {
  if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return {};
  std::string plain(value);
  if (ReadsBackAs(plain, value)) return plain;
  std::string quoted = "\"" + plain + "\"";
  if (ReadsBackAs(quoted, value)) return quoted;
  return {};
}

std::string CutAtCharacter(std::string_view cp932, std::size_t maxBytes) {
  std::size_t i = 0;
  while (i < cp932.size()) {
    std::size_t width = IsLeadByte(static_cast<unsigned char>(cp932[i])) ? 2 : 1;
    if (i + width > maxBytes) break;
    i += width;
  }
  return std::string(cp932.substr(0, i));
}

}  // namespace quib::editor
