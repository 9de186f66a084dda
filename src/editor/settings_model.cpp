#include "editor/settings_model.h"

#include <algorithm>

#include "editor/system_value.h"
#include "editor/texts.h"
#include "platform/cp932.h"
#include "settings/command_table.h"

namespace quib::editor {
namespace {

constexpr std::string_view kSystem = "SYSTEM";

std::string Section(std::size_t n) {
  return CommandSection(static_cast<int>(n));
}

// A missing key reads as its default, but for DISCRIPTION, whose end-of-table test reads "".
bool ReadsAlike(const CommandFieldInfo& info, const std::optional<std::string>& want,
                const std::optional<std::string>& have) {
  if (want == have) return true;
  if (info.field == CommandField::DISCRIPTION) return false;
  const std::string defaultText(info.defaultText);
  return want.value_or(defaultText) == have.value_or(defaultText);
}

}  // namespace

// emplace, not "=": GCC 12.2 at -O2 reads the engaged flag of a returned object's optional
// before zeroing it, and then loses an assigned short string.
Command NewCommand() {
  Command c;
  c[CommandField::DISCRIPTION].emplace(text::NewCommandName);
  c[CommandField::RUNPOS].emplace("111111111");
  return c;
}

SettingsModel::SettingsModel(std::string bytes) : document_(std::move(bytes)) {
  // The end-of-table test of the load: the first section with neither text ends it.
  for (std::size_t n = 0; n < kCommandSlots; ++n) {
    const std::string section = Section(n);
    if (document_.Find(section, "DISCRIPTION").value_or("").empty() &&
        document_.Find(section, "CMDLINE").value_or("").empty()) {
      break;
    }
    Command c;
    for (const CommandFieldInfo& info : CommandFields())
      c[info.field] = document_.Find(section, info.name);
    commands_.push_back(std::move(c));
  }
  loadedCount_ = commands_.size();
}

std::string SettingsModel::Text(std::size_t i, CommandField key) const {
  return commands_[i][key].value_or(std::string(Info(key).defaultText));
}

bool SettingsModel::EndsTable(std::size_t i) const {
  return commands_[i][CommandField::DISCRIPTION].value_or("").empty() &&
         commands_[i][CommandField::CMDLINE].value_or("").empty();
}

std::optional<std::size_t> SettingsModel::Add(const Command& command) {
  if (commands_.size() >= kCommandSlots) return std::nullopt;
  commands_.push_back(command);
  return commands_.size() - 1;
}

std::optional<std::size_t> SettingsModel::Duplicate(std::size_t i) {
  if (commands_.size() >= kCommandSlots) return std::nullopt;
  commands_.insert(commands_.begin() + static_cast<std::ptrdiff_t>(i) + 1, commands_[i]);
  return i + 1;
}

void SettingsModel::Remove(std::size_t i) {
  commands_.erase(commands_.begin() + static_cast<std::ptrdiff_t>(i));
}

bool SettingsModel::Move(std::size_t i, int by) {
  if ((by < 0 && i == 0) || (by > 0 && i + 1 >= commands_.size())) return false;
  std::swap(commands_[i], commands_[by < 0 ? i - 1 : i + 1]);
  return true;
}

ValueProblem SettingsModel::SetText(std::size_t i, CommandField key, std::string_view value) {
  ValueProblem problem = CheckValue(value);
  if (problem == ValueProblem::None) commands_[i][key] = std::string(value);
  return problem;
}

std::optional<std::string> SettingsModel::SystemText(std::string_view key) const {
  for (const auto& [name, value] : systemEdits_) {
    if (SameTextIgnoringCase(name, key)) return value;
  }
  return document_.Find(kSystem, key);
}

ValueProblem SettingsModel::SetSystemText(std::string_view key, std::string_view value) {
  ValueProblem problem = CheckValue(value);
  if (problem != ValueProblem::None) return problem;
  const SystemKey* schema = FindSystemKey(key);
  if (schema && !document_.Find(kSystem, key) && DefaultText(*schema) == value) {
    std::erase_if(systemEdits_, [&](const auto& e) { return SameTextIgnoringCase(e.first, key); });
    return problem;
  }
  for (auto& [name, edited] : systemEdits_) {
    if (SameTextIgnoringCase(name, key)) {
      edited = value;
      return problem;
    }
  }
  systemEdits_.emplace_back(key, value);
  return problem;
}

void SettingsModel::ResetSystemText(std::string_view key) {
  const SystemKey* schema = FindSystemKey(key);
  if (!document_.Find(kSystem, key)) {
    std::erase_if(systemEdits_, [&](const auto& e) { return SameTextIgnoringCase(e.first, key); });
  } else if (schema) {
    SetSystemText(key, DefaultText(*schema).value_or(""));
  }
}

std::vector<KeyWrite> SettingsModel::Writes() const {
  std::vector<KeyWrite> writes;
  auto write = [&](std::string section, std::string_view key, std::string_view value) {
    // Every stored value has passed CheckValue, so it has a written form.
    writes.push_back({std::move(section), std::string(key), *EncodeValue(value)});
  };
  for (const auto& [key, value] : systemEdits_) {
    if (document_.Find(kSystem, key) != value) write(std::string(kSystem), key, value);
  }
  for (std::size_t n = 0; n < commands_.size(); ++n) {
    const std::string section = Section(n);
    for (const CommandFieldInfo& info : CommandFields()) {
      const std::optional<std::string>& want = commands_[n][info.field];
      const std::optional<std::string> have = document_.Find(section, info.name);
      if (ReadsAlike(info, want, have)) continue;
      // The writer removes no key: one the entry lacks gets its default, which reads alike.
      write(section, info.name, want.value_or(std::string(info.defaultText)));
    }
  }
  // Sections that loaded before and now lie past the end: the first ends the table, and the
  // later ones are emptied too, so that a command added later does not bring them back.
  for (std::size_t n = commands_.size(); n < loadedCount_; ++n) {
    for (std::string_view key : {"DISCRIPTION", "CMDLINE"}) {
      if (!document_.Find(Section(n), key).value_or("").empty()) write(Section(n), key, "");
    }
  }
  return writes;
}

std::string SettingsModel::Apply(const std::string& base) const {
  std::string bytes = base;
  for (const KeyWrite& w : Writes())
    bytes = IniDocument(bytes).WithValue(w.section, w.key, w.value);
  return bytes;
}

}  // namespace quib::editor
