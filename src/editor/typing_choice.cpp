#include "editor/typing_choice.h"

#include <utility>

namespace quib::editor {

bool TypesKeys(const SettingsModel& model, std::size_t i) {
  return !model.Text(i, CommandField::SENDKEYS).empty() ||
         model.Refused(i, CommandField::SENDKEYS).has_value();
}

void ChooseTyping(SettingsModel& model, std::size_t i, bool types, std::u16string missingNote) {
  if (types == TypesKeys(model, i)) return;
  if (types) {
    model.Refuse(i, CommandField::SENDKEYS, {u"", std::move(missingNote)});
  } else {
    model.SetText(i, CommandField::SENDKEYS, "");
  }
}

}  // namespace quib::editor
