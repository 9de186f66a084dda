// The ids of the settings program's controls: the window's own below 1000, the command page's
// from 1000, the system page's from 2000. The Wine cases drive the window through them.
#pragma once

namespace quib::editor::win32 {

enum WindowControl : int {
  IdTabs = 100,
  IdSave,
  IdReloadQuib,
  IdClose,
  IdStatus,
  IdApply,
};

enum CommandControl : int {
  IdList = 1000,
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
  IdPicture,
  IdActcodeNote,
  IdRunposLabel,
  IdRunposFrame,
  IdRunpos1,  // to IdRunpos1 + 8
  IdRunposNote = IdRunpos1 + 9,
  IdHotkeyLabel,
  IdHotkey,
  IdClearHotkey,
  IdHotkeyText,
  IdHotkeyNote,
  IdNotesLabel,
  IdNotes,
};

enum SystemControl : int {
  IdKeyList = 2000,
  IdKeyName,
  IdKeyMeaning,
  IdKeyRange,
  IdValueLabel,
  IdSwitch,
  IdChoice,
  IdNumber,
  IdResetDefault,
  IdKeyNote,
};

}  // namespace quib::editor::win32
