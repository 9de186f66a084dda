#include "check/trace_shadow.h"

#include <algorithm>
#include <string_view>

#include "engine/command_choice.h"
#include "engine/trace_lookup.h"
#include "settings/program_names.h"

namespace quib::check {
namespace {

constexpr int kCells = 9;

// The table up to command n, as the dispatcher's lookup reads it, for a stroke that may begin
// in any of the cells of `start`: only a command that takes all of them takes it.
class CheckedTraces : public TraceTable {
 public:
  CheckedTraces(const CommandTable& table, const std::vector<unsigned>& cells, int n,
                unsigned start, std::string_view front)
      : table_(table), cells_(cells), n_(n), start_(start), front_(front) {}
  std::size_t size() override { return static_cast<std::size_t>(n_) + 1; }
  std::string_view code(std::size_t i) override { return table_.entries[i].ACTCODE; }
  bool takesStart(std::size_t i) override { return (cells_[i] & start_) == start_; }
  Fit fit(std::size_t i) override { return FitOver(table_.entries[i], front_); }

 private:
  const CommandTable& table_;
  const std::vector<unsigned>& cells_;
  int n_;
  unsigned start_;
  std::string_view front_;
};

class Shadow {
 public:
  Shadow(const CommandTable& table, const std::vector<unsigned>& cells, int n)
      : table_(table), cells_(cells), n_(n), entry_(table.entries[n]) {}

  TraceShadow Run() {
    TraceShadow shadow;
    shadow.starts = false;
    ForEachFront([&](std::string_view front) {
      if (const std::optional<int> first = TakesAll(front)) {
        if (!shadow.whole || *first < *shadow.whole) shadow.whole = first;
      }
      std::optional<CellOwners> owners = CellByCell(front);
      if (!owners) {
        shadow.starts = true;
      } else if (!shadow.together) {
        shadow.together = std::move(owners);
      }
    });
    if (shadow.whole) shadow.together.reset();
    return shadow;
  }

 private:
  // A command for every program is looked up over a program that no command names.
  template <typename Each>
  void ForEachFront(Each&& each) {
    if (entry_.PROGRAMS.empty()) {
      each(std::string_view());
    } else {
      ForEachProgramName(entry_.PROGRAMS, each);
    }
  }

  // Command n itself takes the stroke, so the lookup always finds one.
  int First(unsigned start, std::string_view front) {
    CheckedTraces traces(table_, cells_, n_, start, front);
    return static_cast<int>(FirstCommandForTrace(traces, entry_.ACTCODE)->command);
  }

  std::optional<int> TakesAll(std::string_view front) {
    const int first = First(cells_[n_], front);
    return first < n_ ? std::optional<int>(first) : std::nullopt;
  }

  // None when a stroke from one of the cells starts command n.
  std::optional<CellOwners> CellByCell(std::string_view front) {
    CellOwners owners{{}, std::string(front)};
    for (int k = 1; k <= kCells; ++k) {
      const unsigned cell = 1u << (k - 1);
      if (!(cells_[n_] & cell)) continue;
      const int first = First(cell, front);
      if (first == n_) return std::nullopt;
      auto at = std::find_if(owners.commands.begin(), owners.commands.end(),
                             [&](const auto& owner) { return owner.first == first; });
      if (at == owners.commands.end()) {
        owners.commands.push_back({first, cell});
      } else {
        at->second |= cell;
      }
    }
    std::sort(owners.commands.begin(), owners.commands.end());
    return owners;
  }

  const CommandTable& table_;
  const std::vector<unsigned>& cells_;
  int n_;
  const CommandEntry& entry_;
};

}  // namespace

TraceShadow ShadowOfTrace(const CommandTable& table, const std::vector<unsigned>& cells, int n) {
  return Shadow(table, cells, n).Run();
}

}  // namespace quib::check
