#include "platform/portable/program_name_cache.h"

#include "platform/cp932.h"

namespace quib {

std::string ProgramNameCache::DisplayName(std::string_view fileName) {
  // Folded whole characters only: a trail byte may look like a letter.
  std::string key(fileName);
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (IsLeadByte(static_cast<unsigned char>(key[i]))) {
      ++i;
    } else {
      key[i] = FoldAscii(key[i]);
    }
  }
  auto known = known_.find(key);
  if (known == known_.end()) known = known_.emplace(key, source_.DisplayName(fileName)).first;
  return known->second;
}

}  // namespace quib
