#include "settings/system_settings.h"

#include "quib/quib.h"
#include "quib/texts.h"
#include "settings/command_table.h"
#include "settings/settings_file.h"
#include "settings/settings_schema.h"
#include "settings/system_rules.h"

namespace quib {
namespace {

constexpr std::string_view kSystem = "SYSTEM";

// HINT is not kept: it acts at once.
constexpr const SystemKey& kHint = SystemKeyNamed("HINT");

std::int32_t DefaultOf(Quib& q, const SystemKey& key) {
  switch (key.screenDefault) {
    case ScreenDefault::Width:
      return q.platform.ScreenWidth();
    case ScreenDefault::Height:
      return q.platform.ScreenHeight();
    case ScreenDefault::None:
      break;
  }
  return key.defaultInteger;
}

// Each value is stored as soon as it is read, so an error leaves the later ones untouched.
void ReadSystemSection(Quib& q, SettingsReader& reader) {
  for (const SystemKey& key : SystemKeys) {
    if (key.value == ValueKind::Written) continue;
    if (key.rule.keptOnReload && q.commands.CommandCount != 0) continue;
    if (key.kind == KeyKind::Text) {
      std::string text = ReadSettingText(reader, kSystem, key.name, key.defaultText);
      if (&key == &kHint) q.platform.SetShowHints(TextSwitchValue(text) == 1);
      StoreText(q.system, key, std::move(text));
      continue;
    }
    RuleResult read = {Outcome::Kept,
                       ReadSettingInteger(reader, kSystem, key.name, DefaultOf(q, key))};
    if (key.rule.stage == Stage::Read) read = ApplyRange(key.rule, read.value);
    if (read.outcome == Outcome::StopsLoad) throw QuibError(text::RangeCheckError);
    StoreInteger(q.system, key, read.value);
  }
}

void DeriveSettings(Quib& q) {
  DeriveSystemValues(q.system, q.derived);
  q.platform.SetTimerInterval(TimerId::Timer1, static_cast<std::uint32_t>(q.derived.interval));
}

}  // namespace

void LoadSettings(Quib& q) {
  {
    std::unique_ptr<SettingsReader> reader = q.platform.OpenSettings(SettingsPath(q));
    ReadSystemSection(q, *reader);
    LoadCommandTable(q, *reader);
  }
  DeriveSettings(q);
}

}  // namespace quib
