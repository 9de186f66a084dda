#include "check/ini_outline.h"

namespace quib::check {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

}  // namespace

// Lines before the first section, lines without "=" and comment lines name nothing the
// program can read.
std::vector<OutlineSection> ReadOutline(std::string_view bytes) {
  std::vector<OutlineSection> sections;
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    std::string_view line = Trim(bytes.substr(0, end));
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (line.starts_with('[')) {
      std::size_t close = line.find(']');
      if (close != std::string_view::npos) {
        sections.push_back({std::string(Trim(line.substr(1, close - 1))), {}});
      }
      continue;
    }
    std::size_t equals = line.find('=');
    if (sections.empty() || line.starts_with(';') || equals == std::string_view::npos) continue;
    sections.back().keys.push_back(
        {std::string(Trim(line.substr(0, equals))), Trim(line.substr(equals + 1)).size()});
  }
  return sections;
}

}  // namespace quib::check
