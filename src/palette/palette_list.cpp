#include "palette/palette_list.h"

#include <algorithm>

#include "palette/trace_nearness.h"
#include "settings/program_names.h"

namespace quib::palette {
namespace {

// 0 for a command limited to the program in front, 1 for one for every program, 2 for one
// limited to other programs: the order within each group.
int Rank(const PaletteCommand& command, std::string_view front) {
  if (command.programs.empty()) return 1;
  return NamesProgram(command.programs, front) ? 0 : 2;
}

std::vector<PaletteItem> TraceItems(const std::string& trace, std::string_view front,
                                    const std::vector<PaletteCommand>& commands) {
  std::vector<PaletteItem> items;
  if (trace.empty()) return items;
  for (int rank = 0; rank <= 2; ++rank) {
    for (std::size_t i = 0; i < commands.size(); ++i) {
      if (commands[i].actCode == trace && Rank(commands[i], front) == rank) {
        items.push_back({i, PaletteGroup::SameTrace});
      }
    }
  }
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
