// The ids of the settings program's controls, in one range for each part of the window, so
// that an id tells its page. The Wine cases drive the window through them.
#pragma once

#include <cstddef>

namespace quib::editor::win32 {

inline constexpr int WindowControls = 100;    // the window's own, below CommandControls
inline constexpr int CommandControls = 1000;  // the command page's, below SystemControls
inline constexpr int SystemControls = 2000;   // the all-keys page's, below OptionControls
inline constexpr int OptionControls = 3000;   // the options page's

enum WindowControl : int {
  IdTabs = WindowControls,
  IdSave,
  IdReloadQuib,
  IdClose,
  IdStatus,
  IdApply,
  WindowControlsEnd,
};
static_assert(WindowControlsEnd <= CommandControls);

enum CommandControl : int {
  IdList = CommandControls,
  IdAdd,
  IdDuplicate,
  IdDelete,
  IdUp,
  IdDown,
  IdDescriptionLabel,
  IdDescription,
  IdDescriptionNote,
  IdCmdlineLabel,
  IdCmdline,
  IdBrowseFile,
  IdCmdlineNote,
  IdOptionLabel,
  IdOption,
  IdOptionNote,
  IdWorkdirLabel,
  IdWorkdir,
  IdBrowseFolder,
  IdWorkdirNote,
  IdCmdshowLabel,
  IdCmdshow,
  IdCmdshowNote,
  IdDisplayposLabel,
  IdDisplaypos,
  IdDisplayposNote,
  IdTasktray,
  IdTasktrayNote,
  IdActcodeLabel,
  IdActcode,
  IdLastGesture,
  IdNoGesture,
  IdPad,
  IdPadLabel,
  IdTrial,
  IdTrialLabel,
  IdTrialResult,
  IdActcodeNote,
  IdRunposLabel,
  IdRunpos1,  // to IdRunpos1 + 8
  IdRunposNote = IdRunpos1 + 9,
  IdHotkeyLabel,
  IdHotkey,
  IdClearHotkey,
  IdHotkeyText,
  IdHotkeyNote,
  IdNotesLabel,
  IdNotes,
  IdPaletteLabel,
  IdPalette1,  // to IdPalette1 + 7
  IdPaletteNote = IdPalette1 + 8,
  IdProgramsLabel,
  IdPrograms,
  IdProgramsFront,
  IdProgramsPick,
  IdProgramsNote,
  IdTrialProgramLabel,
  IdTrialProgram,
  IdStartsProgram,
  IdSendsKeys,
  IdSendkeysLabel,
  IdSendkeys,
  IdRecordKeys,
  IdSendkeysNote,
  IdKeyNamesLabel,
  IdKeyNames,
  IdInsertKeyName,
  IdNotationHelp,
  CommandControlsEnd,
};
static_assert(CommandControlsEnd <= SystemControls);

enum SystemControl : int {
  IdKeyList = SystemControls,
  IdKeyName,
  IdKeyMeaning,
  IdKeyRange,
  IdValueLabel,
  IdSwitch,
  IdChoice,
  IdNumber,
  IdResetDefault,
  IdKeyNote,
  IdAddProgramInFront,
  IdPickRunningProgram,
  SystemControlsEnd,
};
static_assert(SystemControlsEnd <= OptionControls);

inline constexpr int kMaxOptionGroups = 16;
enum OptionControl : int {
  IdRegionLabel = OptionControls,
  IdRegionChoice,
  IdRegionPicture,
  IdRegionHint,
  IdRegionNote,
  IdRegionEdit1,  // left, top, right, bottom: to IdRegionEdit1 + 3
  IdRegionEditLabel1 = IdRegionEdit1 + 4,
  IdOptionAddProgramInFront = IdRegionEditLabel1 + 4,
  IdOptionPickRunningProgram,
  IdOptionGroup1,  // one box per group
  // Three per [SYSTEM] key, by its place in the schema: its label, its control, its note.
  IdOptionKeys = IdOptionGroup1 + kMaxOptionGroups,
};

constexpr int OptionLabelId(std::size_t schemaIndex) {
  return IdOptionKeys + 3 * static_cast<int>(schemaIndex);
}
constexpr int OptionControlId(std::size_t schemaIndex) {
  return OptionLabelId(schemaIndex) + 1;
}
constexpr int OptionNoteId(std::size_t schemaIndex) {
  return OptionLabelId(schemaIndex) + 2;
}

}  // namespace quib::editor::win32
