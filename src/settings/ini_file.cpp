// UNBUILT: placeholder until its owner lands the real code.
#include "settings/ini_file.h"
#include <stdexcept>
namespace quib {
IniDocument::IniDocument(std::string bytes) : bytes_(std::move(bytes)) {}
std::optional<std::string> IniDocument::Find(std::string_view, std::string_view) const { throw std::logic_error("unbuilt"); }
std::string IniDocument::WithValue(std::string_view, std::string_view, std::string_view) const { throw std::logic_error("unbuilt"); }
std::optional<std::string> ReadWholeFile(const std::string&) { throw std::logic_error("unbuilt"); }
bool ReplaceFileAtomically(const std::string&, std::string_view) { throw std::logic_error("unbuilt"); }
}
