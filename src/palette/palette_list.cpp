#include "palette/palette_list.h"

#include <algorithm>

#include "palette/trace_nearness.h"

namespace quib::palette {
namespace {

std::vector<PaletteItem> TraceItems(const std::string& trace,
                                    const std::vector<PaletteCommand>& commands) {
  std::vector<PaletteItem> items;
  if (trace.empty()) return items;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (commands[i].actCode == trace) items.push_back({i, PaletteGroup::SameTrace});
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
  std::stable_sort(near.begin(), near.end(),
                   [](const Near& a, const Near& b) { return a.distance < b.distance; });
  for (const Near& n : near) items.push_back({n.command, PaletteGroup::NearTrace});
  return items;
}

}  // namespace

std::vector<PaletteItem> PaletteItems(const PaletteRequest& request,
                                      const std::vector<PaletteCommand>& commands) {
  if (request.form == PaletteForm::Trace) return TraceItems(request.trace, commands);
  std::vector<PaletteItem> items;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (request.form == PaletteForm::All || OnPage(commands[i], request.page)) {
      items.push_back({i, PaletteGroup::Listed});
    }
  }
  return items;
}

}  // namespace quib::palette
