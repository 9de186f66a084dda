#include "settings/settings_schema.h"

#include <algorithm>

namespace quib {
namespace {

// Key names are ASCII, and the file finds them without regard to case.
bool SameName(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

template <typename Key, typename Keys>
const Key* Find(const Keys& keys, std::string_view name) {
  for (const Key& key : keys) {
    if (SameName(key.name, name)) return &key;
  }
  return nullptr;
}

}  // namespace

const SystemKey* FindSystemKey(std::string_view name) {
  return Find<SystemKey>(SystemKeys, name);
}

const CommandKey* FindCommandKey(std::string_view name) {
  return Find<CommandKey>(CommandKeys, name);
}

}  // namespace quib
