#include "palette/palette_list.h"

#include <algorithm>

#include "engine/command_choice.h"
#include "engine/trace_lookup.h"
#include "palette/trace_nearness.h"

namespace quib::palette {
namespace {

// 0 for a command limited to the program in front, 1 for one for every program, 2 for one
// limited to other programs: the order within each group.
int Rank(const PaletteCommand& command, std::string_view front) {
  const Fit fit = FitOver(command.programs, front);
  return fit == Fit::Here ? 0 : fit == Fit::Everywhere ? 1 : 2;
}

// The palette's commands as the gesture's lookup reads them, but with nothing held back: a
// start from any cell is taken, and a NONE ends no scan.
class PaletteTraces : public TraceTable {
 public:
  PaletteTraces(const std::vector<PaletteCommand>& commands, std::string_view front)
      : commands_(commands), front_(front) {}
  std::size_t size() override { return commands_.size(); }
  std::string_view code(std::size_t i) override {
    const std::string& code = commands_[i].actCode;
    return code == NoActionCode ? std::string_view() : code;
  }
  bool takesStart(std::size_t) override { return true; }
  Fit fit(std::size_t i) override { return FitOver(commands_[i].programs, front_); }
  void passedOver(std::size_t i) override { elsewhere.push_back(i); }
  std::vector<std::size_t> elsewhere;  // limited to other programs, in table order

 private:
  const std::vector<PaletteCommand>& commands_;
  std::string_view front_;
};

// Every command the stroke could start, in the order the lookup would start them, then those
// limited to other programs.
std::vector<PaletteItem> TraceItems(const std::string& trace, std::string_view front,
                                    const std::vector<PaletteCommand>& commands) {
  std::vector<PaletteItem> items;
  if (trace.empty()) return items;
  PaletteTraces table(commands, front);
  for (std::optional<TraceMatch> m = FirstCommandForTrace(table, trace); m;
       m = FirstCommandForTrace(table, trace, m)) {
    items.push_back({m->command, PaletteGroup::SameTrace});
  }
  for (std::size_t i : table.elsewhere) items.push_back({i, PaletteGroup::SameTrace});
  struct Near {
    int distance;
    std::size_t command;
  };
  std::vector<Near> near;
  const int limit = NearDistance(trace.size());
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const std::string& code = commands[i].actCode;
    if (code == trace || !IsDrawableTrace(code)) continue;
    const int distance = TraceDistance(trace, code);
    if (distance <= limit) near.push_back({distance, i});
  }
  std::stable_sort(near.begin(), near.end(), [&](const Near& a, const Near& b) {
    const int rankA = Rank(commands[a.command], front), rankB = Rank(commands[b.command], front);
    return a.distance != b.distance ? a.distance < b.distance : rankA < rankB;
  });
  for (const Near& n : near) items.push_back({n.command, PaletteGroup::NearTrace});
  return items;
}

std::vector<PaletteItem> ListedItems(const PaletteRequest& request,
                                     const std::vector<PaletteCommand>& commands) {
  if (request.form == PaletteForm::Trace) {
    return TraceItems(request.trace, request.frontProgram, commands);
  }
  std::vector<PaletteItem> items;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (request.form == PaletteForm::All || OnPage(commands[i], request.page)) {
      items.push_back({i, PaletteGroup::Listed});
    }
  }
  return items;
}

}  // namespace

std::vector<PaletteItem> PaletteItems(const PaletteRequest& request,
                                      const std::vector<PaletteCommand>& commands) {
  std::vector<PaletteItem> items = ListedItems(request, commands);
  if (request.keys == KeysReach::Nowhere) {
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&](const PaletteItem& item) {
                                 return !commands[item.command].sendKeys.empty();
                               }),
                items.end());
  }
  return items;
}

}  // namespace quib::palette
