#include "settings/settings_schema.h"

#include "platform/cp932.h"

namespace quib {
namespace {

template <typename Key, typename Keys>
const Key* Find(const Keys& keys, std::string_view name) {
  for (const Key& key : keys) {
    if (SameTextIgnoringCase(key.name, name)) return &key;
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
