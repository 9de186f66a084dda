#include "editor/win32/typing_fields.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string>

#include "editor/key_notation.h"
#include "editor/texts.h"
#include "editor/typing_choice.h"
#include "editor/win32/control_ids.h"
#include "editor/win32/controls.h"
#include "editor/win32/editor_window.h"

namespace quib::editor::win32 {
namespace {

// The key fields a typing command does not use, hidden while it types.
constexpr int kProgramFields[] = {
    IdCmdlineLabel, IdCmdline,      IdBrowseFile,   IdCmdlineNote, IdOptionLabel,
    IdOption,       IdOptionNote,   IdWorkdirLabel, IdWorkdir,     IdBrowseFolder,
    IdWorkdirNote,  IdCmdshowLabel, IdCmdshow,      IdCmdshowNote,
};
constexpr int kKeysFields[] = {
    IdSendkeysLabel, IdSendkeys, IdRecordKeys,    IdSendkeysNote,
    IdKeyNamesLabel, IdKeyNames, IdInsertKeyName, IdNotationHelp,
};

bool Down(int vk) {
  return GetKeyState(vk) < 0;
}

// The sender types a character by the key VkKeyScanA gives it; the recorder names keys the same
// way, so that what it writes is typed back as the key pressed.
std::int16_t KeyForChar(char c) {
  return VkKeyScanA(c);
}

std::u16string Utf16(std::string_view cp932) {
  const std::wstring wide = Wide(cp932);
  return std::u16string(wide.begin(), wide.end());
}

// Tab follows the controls' order: the new ones go after the field above them.
void PlaceAfter(const CommandSelection& c, int anchor, std::initializer_list<int> ids) {
  HWND previous = c.item(anchor);
  for (int id : ids) {
    SetWindowPos(c.item(id), previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = c.item(id);
  }
}

}  // namespace

void TypingFields::Create() {
  CommandSelection& c = command_;
  const DWORD button = WS_TABSTOP | BS_PUSHBUTTON;
  c.Add(WC_BUTTONW, Wide(text::ChoiceStartProgram), WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON,
        IdStartsProgram);
  c.Add(WC_BUTTONW, Wide(text::ChoiceSendKeys), BS_AUTORADIOBUTTON, IdSendsKeys);
  // The radio group ends at the field after it.
  HWND after = c.item(IdCmdlineLabel);
  SetWindowLongPtrW(after, GWL_STYLE, GetWindowLongPtrW(after, GWL_STYLE) | WS_GROUP);
  PlaceAfter(c, IdDescriptionNote, {IdStartsProgram, IdSendsKeys});

  c.AddLabel(Info(CommandField::SENDKEYS).label, IdSendkeysLabel);
  c.Add(WC_EDITW, L"", WS_TABSTOP | ES_AUTOHSCROLL, IdSendkeys, WS_EX_CLIENTEDGE);
  c.Add(WC_BUTTONW, Wide(text::RecordKeys), button, IdRecordKeys);
  c.AddNote(IdSendkeysNote);
  c.AddLabel(text::LabelKeyNames, IdKeyNamesLabel);
  HWND names = c.Add(WC_COMBOBOXW, L"", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, IdKeyNames);
  for (const NotationItem& item : NotationItems()) {
    const std::wstring line = Wide(item.insert) + L"\u3000" + Wide(item.meaning);
    SendMessageW(names, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
  SendMessageW(names, CB_SETCURSEL, 0, 0);
  c.Add(WC_BUTTONW, Wide(text::InsertKeyName), button, IdInsertKeyName);
  c.Add(WC_STATICW, Wide(text::NotationHelp), SS_LEFT | SS_NOPREFIX, IdNotationHelp);
  PlaceAfter(c, IdCmdshowNote,
             {IdSendkeysLabel, IdSendkeys, IdRecordKeys, IdSendkeysNote, IdKeyNamesLabel,
              IdKeyNames, IdInsertKeyName, IdNotationHelp});
}

void TypingFields::Layout(int top, int width) {
  const Scale& s = command_.editor.scale();
  auto place = [&](int id, int x, int y, int w, int h) { Place(command_.item(id), s, x, y, w, h); };
  place(IdStartsProgram, 136, top + 46, 150, 24);
  place(IdSendsKeys, 294, top + 46, 150, 24);
  // In the program's fields' place.
  const int keys = top + kChoiceRowHeight + 46;
  place(IdSendkeysLabel, 16, keys + 4, 118, 20);
  place(IdSendkeys, 136, keys, 262 + width, 24);
  place(IdRecordKeys, 402 + width, keys, 84, 24);
  // Two lines for the note: the check's notes on a sequence are long.
  place(IdSendkeysNote, 136, keys + 25, 350 + width, 34);
  place(IdKeyNamesLabel, 16, keys + 66, 118, 20);
  place(IdKeyNames, 136, keys + 62, 262 + width, 300);
  place(IdInsertKeyName, 402 + width, keys + 62, 84, 24);
  place(IdNotationHelp, 136, keys + 92, 350 + width, 88);
}

bool TypingFields::typing() const {
  return command_.index && TypesKeys(command_.editor.model(), *command_.index);
}

void TypingFields::Load() {
  stopRecording();
  const bool types = typing();
  SendMessageW(command_.item(IdStartsProgram), BM_SETCHECK, types ? BST_UNCHECKED : BST_CHECKED, 0);
  SendMessageW(command_.item(IdSendsKeys), BM_SETCHECK, types ? BST_CHECKED : BST_UNCHECKED, 0);
  const SettingsModel& model = command_.editor.model();
  std::wstring shown;
  if (const std::optional<std::size_t>& at = command_.index) {
    const std::optional<RefusedText>& refused = model.Refused(*at, CommandField::SENDKEYS);
    shown = refused ? std::wstring(refused->typed.begin(), refused->typed.end())
                    : Wide(model.Text(*at, CommandField::SENDKEYS));
  }
  SetWindowTextIfOther(command_.item(IdSendkeys), shown);
  if (IsWindowVisible(command_.item(IdDescription))) ShowChoice();
}

void TypingFields::ShowChoice() {
  const bool types = typing();
  for (int id : kProgramFields) ShowWindow(command_.item(id), types ? SW_HIDE : SW_SHOW);
  for (int id : kKeysFields) ShowWindow(command_.item(id), types ? SW_SHOW : SW_HIDE);
}

void TypingFields::NotesChanged(const std::vector<Finding>& findings) {
  if (recording_) return;  // the recorder's prompt stays until it ends
  // The check's finding on keys the sender cannot read, said at the character where it stops.
  const bool unreadable = std::any_of(findings.begin(), findings.end(), [](const Finding& f) {
    return f.code == "sendkeys-unreadable";
  });
  if (unreadable && command_.index) {
    const std::string keys = command_.editor.model().Text(*command_.index, CommandField::SENDKEYS);
    if (std::optional<std::string> note = KeysFaultNote(keys)) {
      command_.ShowNote(IdSendkeysNote, CommandField::SENDKEYS, Wide(*note), kWarningColour);
      return;
    }
  }
  command_.ShowFindingNote(IdSendkeysNote, CommandField::SENDKEYS, findings);
}

bool TypingFields::Focus(CommandField field) {
  if (field != CommandField::SENDKEYS) return false;
  SetFocus(command_.item(IdSendkeys));
  return true;
}

void TypingFields::choose(bool types) {
  if (!command_.index || command_.loading || types == typing()) return;
  ChooseTyping(command_.editor.model(), *command_.index, types, Utf16(text::KeysMissing));
  // The emptied field's change notice is no edit of the user's.
  command_.loading = true;
  Load();
  command_.loading = false;
  command_.editor.Edited();
}

// Emptied, the field stays the keys of a typing command, refused until it holds some again.
void TypingFields::keysEdited() {
  if (!command_.EditText(IdSendkeys, CommandField::SENDKEYS)) return;
  if (WindowText(command_.item(IdSendkeys)).empty()) {
    ChooseTyping(command_.editor.model(), *command_.index, true, Utf16(text::KeysMissing));
    command_.editor.Edited();
  }
}

void TypingFields::insertName() {
  const LRESULT at = SendMessageW(command_.item(IdKeyNames), CB_GETCURSEL, 0, 0);
  const std::vector<NotationItem> items = NotationItems();
  if (at < 0 || static_cast<std::size_t>(at) >= items.size()) return;
  HWND keys = command_.item(IdSendkeys);
  const std::string& insert = items[static_cast<std::size_t>(at)].insert;
  // At the caret, over the selection, as typing would; a group leaves the caret inside it.
  SendMessageW(keys, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Wide(insert).c_str()));
  if (insert == "()") {
    DWORD end = 0;
    SendMessageW(keys, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&end));
    SendMessageW(keys, EM_SETSEL, end - 1, end - 1);
  }
  SetFocus(keys);
}

void TypingFields::startRecording() {
  if (!command_.index) return;
  HWND keys = command_.item(IdSendkeys);
  recording_ = true;
  releasing_ = false;
  // Keys go to the input method first while it is on; the recorder wants them themselves.
  ime_ = ImmAssociateContext(keys, nullptr);
  SetWindowTextW(command_.item(IdRecordKeys), Wide(text::RecordingKeys).c_str());
  SetWindowTextW(command_.item(IdSendkeysNote), Wide(text::RecordingNote).c_str());
  SetFocus(keys);
}

void TypingFields::stopRecording() {
  if (!recording_) return;
  recording_ = false;
  ImmAssociateContext(command_.item(IdSendkeys), ime_);
  ime_ = nullptr;
  SetWindowTextW(command_.item(IdRecordKeys), Wide(text::RecordKeys).c_str());
  NotesChanged(command_.Findings());
}

void TypingFields::recordKey(std::uint8_t vk) {
  if (vk == VK_PROCESSKEY || IsModifierKey(vk)) return;  // wait for the key they modify
  const KeyPress press{vk, Down(VK_SHIFT), Down(VK_CONTROL), Down(VK_MENU),
                       Down(VK_LWIN) || Down(VK_RWIN)};
  if (vk == VK_ESCAPE && !press.shift && !press.ctrl && !press.alt) {
    stopRecording();
    return;
  }
  std::optional<std::string> written = KeyNotation(press, KeyForChar);
  if (!written) {
    SetWindowTextW(command_.item(IdSendkeysNote), Wide(text::RecordUnwritable).c_str());
    return;
  }
  stopRecording();
  releasing_ = true;
  recorded_ = vk;
  // Like the hot-key box, the field becomes what was pressed; its change notice stores it.
  HWND keys = command_.item(IdSendkeys);
  SetWindowTextW(keys, Wide(*written).c_str());
  const int end = GetWindowTextLengthW(keys);
  SendMessageW(keys, EM_SETSEL, end, end);
}

bool TypingFields::PreTranslate(const MSG& message) {
  if ((!recording_ && !releasing_) || message.hwnd != command_.item(IdSendkeys)) return false;
  const auto vk = static_cast<std::uint8_t>(message.wParam);
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (recording_) {
        recordKey(vk);
        return true;
      }
      // A held key repeats; any other key is the user's next.
      if (vk == recorded_ || IsModifierKey(vk)) return true;
      releasing_ = false;
      return false;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (releasing_ && !Down(recorded_) && !Down(VK_SHIFT) && !Down(VK_CONTROL) &&
          !Down(VK_MENU) && !Down(VK_LWIN) && !Down(VK_RWIN))
        releasing_ = false;
      return true;
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR:
      return true;
    default:
      return false;
  }
}

bool TypingFields::OnCommand(int id, int code) {
  switch (id) {
    case IdStartsProgram:
    case IdSendsKeys:
      if (code == BN_CLICKED) choose(id == IdSendsKeys);
      return true;
    case IdSendkeys:
      if (code == EN_CHANGE && !recording_) keysEdited();
      if (code == EN_KILLFOCUS) stopRecording();
      return true;
    case IdRecordKeys:
      if (code == BN_CLICKED) startRecording();
      return true;
    case IdInsertKeyName:
      if (code == BN_CLICKED) insertName();
      return true;
    case IdKeyNames:
      return true;
    default:
      return false;
  }
}

}  // namespace quib::editor::win32
