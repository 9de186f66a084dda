#include "editor/dropped_file.h"

#include "platform/cp932.h"

namespace quib::editor {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The byte offset just past the last path separator, stepping over double-byte characters,
// whose trail byte may be 0x5C; 0 when there is none.
std::size_t NameStart(std::string_view path) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (IsLeadByte(static_cast<unsigned char>(path[i]))) {
      ++i;
    } else if (path[i] == '\\' || path[i] == '/' || path[i] == ':') {
      start = i + 1;
    }
  }
  return start;
}

// The offset of the extension's dot in a name, or npos; a leading dot is no extension.
std::size_t ExtensionDot(std::string_view name) {
  std::size_t dot = std::string_view::npos;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (IsLeadByte(static_cast<unsigned char>(name[i]))) {
      ++i;
    } else if (name[i] == '.' && i > 0) {
      dot = i;
    }
  }
  return dot;
}

}  // namespace

std::optional<std::string> DroppedPath(std::string_view arguments) {
  while (!arguments.empty() && IsBlank(arguments.front())) arguments.remove_prefix(1);
  while (!arguments.empty() && IsBlank(arguments.back())) arguments.remove_suffix(1);
  if (arguments.size() >= 2 && arguments.front() == '"' && arguments.back() == '"') {
    arguments = arguments.substr(1, arguments.size() - 2);
  }
  if (arguments.empty()) return std::nullopt;
  return std::string(arguments);
}

Command CommandForPath(std::string_view path, bool isFolder) {
  std::string_view trimmed = path;
  // "C:\Tools\" names the folder Tools.
  while (trimmed.size() > 1 && (trimmed.back() == '\\' || trimmed.back() == '/') &&
         NameStart(trimmed) == trimmed.size()) {
    trimmed.remove_suffix(1);
  }
  std::size_t start = NameStart(trimmed);
  std::string_view name = trimmed.substr(start);
  if (!isFolder) name = name.substr(0, ExtensionDot(name));
  std::string_view folder = trimmed.substr(0, start);
  // A folder keeps its separator only as a drive's root ("C:\").
  if (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/') &&
      folder[folder.size() - 2] != ':') {
    folder.remove_suffix(1);
  }

  Command c = NewCommand();
  c[CommandField::CMDLINE].emplace(path);
  c[CommandField::DISCRIPTION].emplace(
      CutAtCharacter(name.empty() ? path : name, Info(CommandField::DISCRIPTION).byteLimit));
  if (!folder.empty() && !name.empty()) c[CommandField::WORKDIR].emplace(folder);
  return c;
}

}  // namespace quib::editor
