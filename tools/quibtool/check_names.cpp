// Names the program never reads, and values longer than it can read.
#include <algorithm>

#include "check_rules.h"

namespace quibtool {
namespace {

constexpr std::string_view kSystemKeys[] = {
    "MODE",        "SELECTKEY",   "WINSELECTKEY", "NUTRAL",      "SENMIN",      "INTERVAL",
    "RUN",         "RUNX1",       "RUNY1",        "RUNX2",       "RUNY2",       "HOOL",
    "HOOL1X1",     "HOOL1Y1",     "HOOL1X2",      "HOOL1Y2",     "HOOL2X1",     "HOOL2Y1",
    "HOOL2X2",     "HOOL2Y2",     "HOOL3X1",      "HOOL3Y1",     "HOOL3X2",     "HOOL3Y2",
    "HOOL4X1",     "HOOL4Y1",     "HOOL4X2",      "HOOL4Y2",     "LINKFLG",     "PRGERRMSG",
    "ACTERRMSG",   "RUNOPTION",   "TRIGGER1",     "TRIGGER2",    "TRIGGER3",    "TRIGGER4",
    "TRIGGER5",    "WinService1", "WinService2",  "WinService3", "WinService4", "WinService5",
    "WinService6", "WinService7", "WinService8",  "SYSTEMICON",  "HINT",        "LINK"};

constexpr std::string_view kCommandKeys[] = {"DISCRIPTION", "CMDLINE", "DISPLAYPOS", "ACTCODE",
                                             "TASKTRAY",    "HOTKEY",  "CMDSHOW",    "OPTION",
                                             "WORKDIR",     "RUNPOS"};

// Edit distance without regard to case, for the name the author probably meant.
std::size_t Distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t above = row[j];
      bool same = SameName(a.substr(i - 1, 1), b.substr(j - 1, 1));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

template <std::size_t N>
void UnknownKeys(CheckContext& c, const OutlineSection& s, const std::string_view (&known)[N]) {
  for (const OutlineKey& key : s.keys) {
    auto match = [&](std::string_view k) { return SameName(k, key.name); };
    if (std::any_of(std::begin(known), std::end(known), match)) continue;
    std::string message = "the program never reads " + Quoted(key.name);
    for (std::string_view k : known) {
      if (Distance(k, key.name) <= 2) {
        message += "; did you mean " + std::string(k) + "?";
        break;
      }
    }
    c.Add(Severity::Warning, "unknown-key", s.name, key.name, message);
  }
}

}  // namespace

void CheckNames(CheckContext& c) {
  for (const OutlineSection& s : c.outline()) {
    if (SameName(s.name, "SYSTEM")) {
      UnknownKeys(c, s, kSystemKeys);
    } else if (CommandIndex(s.name)) {
      UnknownKeys(c, s, kCommandKeys);
    } else {
      c.Add(Severity::Warning, "unknown-section", s.name, "",
            "the program reads only [SYSTEM] and [CMD0] to [CMD99]");
    }
    for (const OutlineKey& key : s.keys) {
      if (key.valueBytes > 1023) {
        c.Add(Severity::Warning, "value-truncated", s.name, key.name,
              "the value is " + std::to_string(key.valueBytes) +
                  " bytes; the program reads its first 1023");
      }
    }
  }
}

}  // namespace quibtool
