#include "editor/option_groups.h"

#include "editor/texts.h"
#include "engine/dispatch.h"

namespace quib::editor {
namespace {

constexpr std::string_view kStarts[] = {"TRIGGER1", "TRIGGER2", "TRIGGER3", "MONITORS", "TRIGGER5"};
constexpr std::string_view kGestures[] = {"SELECTKEY", "MODE", "NUTRAL", "SENMIN", "INTERVAL"};
constexpr std::string_view kServices[] = {
    "TRIGGER4",    "WINSELECTKEY", "WinService1", "WinService2", "WinService3",
    "WinService4", "WinService5",  "WinService6", "WinService7", "WinService8"};
constexpr std::string_view kMessages[] = {"PRGERRMSG",  "ACTERRMSG", "RUNOPTION",
                                          "SYSTEMICON", "HINT",      "LINKFLG"};
constexpr std::string_view kRegions[] = {"RUN", "HOOL"};
constexpr std::string_view kQuiet[] = {"FULLSCREENOFF", "EXCLUDEPROGRAMS"};

constexpr OptionGroup kGroups[] = {
    {text::GroupStarts, kStarts, OptionShape::Keys, 0},
    {text::GroupGestures, kGestures, OptionShape::Keys, 0},
    {text::GroupServices, kServices, OptionShape::Services, 1},
    {text::GroupMessages, kMessages, OptionShape::Keys, 1},
    {text::GroupRegions, kRegions, OptionShape::Regions, 2},
    {text::GroupQuiet, kQuiet, OptionShape::Keys, 2},
};

constexpr OptionRegion kRegionKeys[] = {
    {text::RegionRun, {"RUNX1", "RUNY1", "RUNX2", "RUNY2"}},
    {text::RegionHool1, {"HOOL1X1", "HOOL1Y1", "HOOL1X2", "HOOL1Y2"}},
    {text::RegionHool2, {"HOOL2X1", "HOOL2Y1", "HOOL2X2", "HOOL2Y2"}},
    {text::RegionHool3, {"HOOL3X1", "HOOL3Y1", "HOOL3X2", "HOOL3Y2"}},
    {text::RegionHool4, {"HOOL4X1", "HOOL4Y1", "HOOL4X2", "HOOL4Y2"}},
};

}  // namespace

std::span<const OptionGroup> OptionGroups() {
  return kGroups;
}

std::optional<std::string_view> ServiceStroke(std::string_view key) {
  constexpr std::string_view kPrefix = "WinService";
  if (key.size() != kPrefix.size() + 1 || !key.starts_with(kPrefix)) return std::nullopt;
  const char n = key.back();
  if (n < '1' || n > '8') return std::nullopt;
  return ServiceTraces[n - '1'];
}

std::span<const OptionRegion> OptionRegions() {
  return kRegionKeys;
}

}  // namespace quib::editor
