// Names the program never reads, and values longer than it can read.
#include <algorithm>

#include "check/check_rules.h"
#include "platform/cp932.h"
#include "settings/settings_schema.h"

namespace quib::check {
namespace {

// Edit distance without regard to case, for the name the author probably meant.
std::size_t Distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t above = row[j];
      bool same = SameTextIgnoringCase(a.substr(i - 1, 1), b.substr(j - 1, 1));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

template <typename Keys>
void UnknownKeys(CheckContext& c, const OutlineSection& s, const Keys& known) {
  for (const OutlineKey& key : s.keys) {
    auto match = [&](const auto& k) { return SameTextIgnoringCase(k.name, key.name); };
    if (std::any_of(std::begin(known), std::end(known), match)) continue;
    std::string message = "the program never reads " + c.Quoted(ShownName(key.name));
    for (const auto& k : known) {
      // The distance is at least the difference in length: only names of about the same length
      // are compared, so a huge name costs one pass over the list.
      const std::size_t a = k.name.size(), b = key.name.size();
      if ((a > b ? a - b : b - a) > 2) continue;
      if (Distance(k.name, key.name) <= 2) {
        message += "; did you mean " + std::string(k.name) + "?";
        break;
      }
    }
    c.Add(Code("unknown-key"), ShownName(s.name), ShownName(key.name), message);
  }
}

}  // namespace

void CheckNames(CheckContext& c) {
  const bool readable = std::any_of(c.outline().begin(), c.outline().end(), [](const auto& s) {
    return SameTextIgnoringCase(s.name, "SYSTEM") || CommandIndex(s.name);
  });
  if (!readable) {
    c.Add(Code("nothing-read"), "", "",
          "the file has neither [SYSTEM] nor a command section [CMD0] to [CMD99]: the program "
          "runs on its defaults, with no command");
  }
  for (const OutlineSection& s : c.outline()) {
    if (SameTextIgnoringCase(s.name, "SYSTEM")) {
      UnknownKeys(c, s, quib::SystemKeys);
    } else if (CommandIndex(s.name)) {
      UnknownKeys(c, s, quib::CommandKeys);
    } else {
      c.Add(Code("unknown-section"), ShownName(s.name), "",
            "the program reads only [SYSTEM] and [CMD0] to [CMD99]");
    }
    for (const OutlineKey& key : s.keys) {
      if (key.valueBytes > quib::TextValueBytes) {
        c.Add(Code("value-truncated"), ShownName(s.name), ShownName(key.name),
              "the value is " + std::to_string(key.valueBytes) +
                  " bytes; the program reads its first " + std::to_string(quib::TextValueBytes));
      }
    }
  }
}

}  // namespace quib::check
