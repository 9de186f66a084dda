#include "editor/win32/command_pad.h"

#include <commctrl.h>

#include "editor/gesture_trial.h"
#include "editor/hot_key_text.h"
#include "editor/no_gesture.h"
#include "editor/start_summary.h"
#include "editor/system_value.h"
#include "editor/texts.h"
#include "editor/trace_picture.h"
#include "editor/win32/control_ids.h"
#include "editor/win32/controls.h"
#include "editor/win32/editor_window.h"
#include "editor/win32/finding_texts.h"
#include "platform/shortcut_text.h"
#include "platform/win32/key_names.h"
#include "settings/palette_pages.h"
#include "settings/settings_schema.h"
#include "settings/system_rules.h"

namespace quib::editor::win32 {
namespace {

constexpr int kPadSide = 104;  // the trace picture's square, in layout units
constexpr int kCells = 9;

bool Checked(HWND button) {
  return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}
void SetChecked(HWND button, bool on) {
  SendMessageW(button, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Wine's box shows なし after Backspace without telling its parent: a change that a key made is
// told here (once more where the box has told it already, which stores the same key again).
LRESULT CALLBACK HotKeyBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR) {
  const bool key = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  const LRESULT before = key ? SendMessageW(box, HKM_GETHOTKEY, 0, 0) : 0;
  const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
  if (key && SendMessageW(box, HKM_GETHOTKEY, 0, 0) != before) {
    SendMessageW(GetParent(box), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), EN_CHANGE),
                 reinterpret_cast<LPARAM>(box));
  }
  return result;
}

}  // namespace

// Alt and a letter pressed in the hot-key box is the hot key the user means: its character
// must not reach the dialog manager, which would press the button with that access key (Alt+D
// would delete the command).
bool CommandPad::PreTranslate(const MSG& message) {
  return message.hwnd == command_.item(IdHotkey) &&
         (message.message == WM_SYSCHAR || message.message == WM_SYSDEADCHAR);
}

void CommandPad::Create() {
  CommandSelection& c = command_;
  const DWORD tab = WS_TABSTOP, edit = WS_TABSTOP | ES_AUTOHSCROLL,
              button = WS_TABSTOP | BS_PUSHBUTTON;
  c.AddLabel(Info(CommandField::ACTCODE).label, IdActcodeLabel);
  c.Add(WC_EDITW, L"", edit, IdActcode, WS_EX_CLIENTEDGE);
  c.Add(WC_BUTTONW, Wide(text::NoGesture), button, IdNoGesture);
  c.Add(WC_BUTTONW, Wide(text::UseLastGesture), button, IdLastGesture);
  c.controls.push_back(pad_.Create(c.parent, IdPad));
  c.Add(WC_STATICW, Wide(text::PadLabel), SS_CENTER | SS_NOPREFIX, IdPadLabel);
  c.controls.push_back(trial_.Create(c.parent, IdTrial));
  c.Add(WC_STATICW, Wide(text::TrialLabel), SS_CENTER | SS_NOPREFIX, IdTrialLabel);
  c.Add(WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, IdTrialResult);
  c.AddLabel(text::TrialProgramLabel, IdTrialProgramLabel);
  c.Add(WC_COMBOBOXW, L"", tab | CBS_DROPDOWNLIST | WS_VSCROLL, IdTrialProgram);
  c.AddNote(IdActcodeNote);
  c.AddLabel(Info(CommandField::RUNPOS).label, IdRunposLabel);
  for (int k = 0; k < kCells; ++k) {
    c.Add(WC_BUTTONW, std::to_wstring(k + 1), (k == 0 ? tab : 0) | BS_AUTOCHECKBOX | BS_PUSHLIKE,
          IdRunpos1 + k);
  }
  c.AddNote(IdRunposNote);
  c.AddLabel(Info(CommandField::HOTKEY).label, IdHotkeyLabel);
  SetWindowSubclass(c.Add(HOTKEY_CLASSW, L"", tab, IdHotkey, WS_EX_CLIENTEDGE), HotKeyBoxProc, 1,
                    0);
  c.Add(WC_BUTTONW, Wide(text::ClearHotkey), button, IdClearHotkey);
  c.Add(WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, IdHotkeyText);
  c.AddNote(IdHotkeyNote);
  c.AddLabel(Info(CommandField::PALETTE).label, IdPaletteLabel);
  for (int k = 0; k < PaletteLastPage; ++k) {
    c.Add(WC_BUTTONW, std::to_wstring(k + 1), (k == 0 ? tab : 0) | BS_AUTOCHECKBOX | BS_PUSHLIKE,
          IdPalette1 + k);
  }
  c.AddLabel(Info(CommandField::PALETTE).note, IdPaletteNote);
}

void CommandPad::makeCodeFont() {
  // A fixed-pitch face for the trace, whose I and l differ; the mapper finds another such face
  // where Consolas is missing.
  LOGFONTW face = {};
  GetObjectW(command_.editor.font(), sizeof face, &face);
  face.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  face.lfCharSet = DEFAULT_CHARSET;
  wcscpy_s(face.lfFaceName, L"Consolas");
  if (codeFont_) DeleteObject(codeFont_);
  codeFont_ = CreateFontIndirectW(&face);
  SendMessageW(command_.item(IdActcode), WM_SETFONT, reinterpret_cast<WPARAM>(codeFont_), FALSE);
}

void CommandPad::Layout(int r, int top, int rw) {
  const Scale& s = command_.editor.scale();
  auto place = [&](int id, int x, int y, int width, int height) {
    Place(command_.item(id), s, x, y, width, height);
  };
  makeCodeFont();
  place(IdActcodeLabel, r, top + 4, 106, 20);
  place(IdActcode, r + 108, top, 120, 24);
  place(IdNoGesture, r + 232, top, 56, 26);
  place(IdLastGesture, r + 292, top, 180 + rw, 26);
  place(IdActcodeNote, r + 108, top + 28, 364 + rw, 18);
  place(IdPad, r + 108, top + 50, kPadSide, kPadSide);
  place(IdPadLabel, r + 88, top + 52 + kPadSide, kPadSide + 40, 18);
  const int trialX = r + 108 + kPadSide + 40;
  place(IdTrial, trialX, top + 50, kPadSide, kPadSide);
  place(IdTrialLabel, trialX - 20, top + 52 + kPadSide, kPadSide + 40, 18);
  place(IdTrialResult, r + 108, top + 74 + kPadSide, 364 + rw, 36);
  place(IdTrialProgramLabel, trialX + kPadSide + 8, top + 50, 108 + rw, 36);
  place(IdTrialProgram, trialX + kPadSide + 8, top + 88, 108 + rw, 200);
  const int cells = top + 118 + kPadSide;
  place(IdRunposLabel, r, cells + 4, 106, 20);
  for (int k = 0; k < kCells; ++k) {
    place(IdRunpos1 + k, r + 113 + (k % 3) * 36, cells + 5 + (k / 3) * 24, 36, 24);
  }
  place(IdRunposNote, r + 234, cells + 4, 238 + rw, 76);
  const int keys = cells + 92;
  place(IdHotkeyLabel, r, keys + 4, 106, 20);
  place(IdHotkey, r + 108, keys, 150, 24);
  place(IdClearHotkey, r + 262, keys, 64, 24);
  place(IdHotkeyText, r + 332, keys + 4, 140 + rw, 20);
  place(IdHotkeyNote, r + 108, keys + 26, 364 + rw, 18);
  const int pages = keys + 48;
  place(IdPaletteLabel, r, pages + 4, 106, 20);
  for (int k = 0; k < PaletteLastPage; ++k) {
    place(IdPalette1 + k, r + 108 + k * 36, pages, 36, 24);
  }
  place(IdPaletteNote, r + 108, pages + 26, 364 + rw, 18);
  drawPicture();
}

void CommandPad::Load() {
  const SettingsModel& model = command_.editor.model();
  const std::optional<std::size_t>& at = command_.index;
  std::wstring gesture;
  std::string runpos = "000000000", hotkey, pages;
  if (at) {
    const Command& c = model.command(*at);
    const std::optional<RefusedText>& refused = model.Refused(*at, CommandField::ACTCODE);
    gesture = refused ? std::wstring(refused->typed.begin(), refused->typed.end())
                      : Wide(c[CommandField::ACTCODE].value_or(""));
    runpos = model.Text(*at, CommandField::RUNPOS);
    hotkey = c[CommandField::HOTKEY].value_or("");
    pages = c[CommandField::PALETTE].value_or("");
  }
  SetWindowTextIfOther(command_.item(IdActcode), gesture);
  for (std::size_t k = 0; k < kCells; ++k) {
    // A missing character accepts, as does any but "0".
    bool accepts = k >= runpos.size() || runpos[k] != '0';
    SetChecked(command_.item(IdRunpos1 + static_cast<int>(k)), accepts);
  }
  const PalettePageSet onPages = PalettePages(pages);
  for (std::size_t k = 0; k < onPages.size(); ++k) {
    SetChecked(command_.item(IdPalette1 + static_cast<int>(k)), onPages[k]);
  }
  ShortCut key = ParseShortCutText(hotkey, quib::win32::LayoutKeyName);
  WORD modifiers = (key.shift ? HOTKEYF_SHIFT : 0) | (key.ctrl ? HOTKEYF_CONTROL : 0) |
                   (key.alt ? HOTKEYF_ALT : 0);
  SendMessageW(command_.item(IdHotkey), HKM_SETHOTKEY,
               key.code ? MAKEWORD(key.code & 0xFF, modifiers) : 0, 0);
  showHotKeyText(hotkey);
  fillTrialPrograms();
  drawPicture();
}

void CommandPad::fillTrialPrograms() {
  HWND box = command_.item(IdTrialProgram);
  const std::string kept = trialProgram();
  SendMessageW(box, CB_RESETCONTENT, 0, 0);
  SendMessageW(box, CB_ADDSTRING, 0,
               reinterpret_cast<LPARAM>(Wide(text::TrialOtherProgram).c_str()));
  LRESULT chosen = 0;
  for (const std::string& program : ListedPrograms(command_.editor.model())) {
    LRESULT at =
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(program).c_str()));
    if (program == kept) chosen = at;
  }
  SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

// "" for the first item, a program no command lists.
std::string CommandPad::trialProgram() const {
  HWND box = command_.item(IdTrialProgram);
  LRESULT at = SendMessageW(box, CB_GETCURSEL, 0, 0);
  if (at <= 0) return {};
  return ToCp932(WindowText(box)).value_or("");
}

void CommandPad::NotesChanged(const std::vector<Finding>& findings) {
  const std::optional<std::size_t>& at = command_.index;
  // The letters spelled as quadrants: l and I look alike in most fonts.
  std::wstring spelled;
  if (at) {
    std::string code = command_.editor.model().Text(*at, CommandField::ACTCODE);
    if (code != "NONE") spelled = Wide(SpelledTrace(code));
  }
  command_.ShowFindingNote(IdActcodeNote, CommandField::ACTCODE, findings, spelled);
  command_.ShowFindingNote(IdRunposNote, CommandField::RUNPOS, findings);
  command_.ShowFindingNote(IdHotkeyNote, CommandField::HOTKEY, findings);
}

bool CommandPad::Focus(CommandField field) {
  if (field == CommandField::ACTCODE) {
    SetFocus(command_.item(IdActcode));
  } else if (field == CommandField::HOTKEY) {
    SetFocus(command_.item(IdHotkey));
  } else {
    return false;
  }
  return true;
}

void CommandPad::drawPicture() {
  const SettingsModel& model = command_.editor.model();
  auto value = [&](std::string_view name) {
    return IntegerValue(*FindSystemKey(name), model.SystemText(name)).value_or(0);
  };
  // NUTRAL by the load's own derivation: a text that is no whole number derives nothing, 0.
  constexpr const SystemKey& kNutral = SystemKeyNamed("NUTRAL");
  SystemSettings system;
  StoreText(system, kNutral,
            model.SystemText(kNutral.name).value_or(std::string(kNutral.defaultText)));
  DerivedSettings derived;
  DeriveValue(system, derived, kNutral);
  const std::int32_t nutral = derived.nutral;
  const std::int32_t interval = value("INTERVAL"), threshold = value("SENMIN");
  pad_.SetRules(interval, nutral, threshold);
  trial_.SetRules(interval, nutral, threshold);
  const std::optional<std::size_t>& at = command_.index;
  pad_.ShowTrace(at ? model.Text(*at, CommandField::ACTCODE) : "");
}

void CommandPad::strokeFinished(int id) {
  const SettingsModel& model = command_.editor.model();
  HWND result = command_.item(IdTrialResult);
  if (id == IdPad) {
    if (pad_.trace().empty()) {
      SetWindowTextW(result, Wide(text::PadTooSmall).c_str());
    } else if (command_.index) {
      SetWindowTextW(result, L"");
      // Its change notice stores it.
      SetWindowTextW(command_.item(IdActcode), Wide(pad_.trace()).c_str());
    }
    return;
  }
  const std::string& trace = trial_.trace();
  std::wstring said;
  if (trace.empty()) {
    said = Wide(text::TrialTooSmall);
  } else {
    const int cell = trial_.startCell();
    said = Format(text::TrialTrace, Wide(trace));
    if (cell != 0) said += Format(text::TrialCell, std::to_wstring(cell));
    // Looked up as the program looks it up, in the table as it stands here; nothing starts.
    const std::string program = trialProgram();
    if (!program.empty()) said = Format(text::TrialOver, Wide(program)) + said;
    if (std::optional<std::size_t> match = CommandForTrace(model, trace, cell, program)) {
      std::wstring name = L"CMD" + std::to_wstring(*match) + L"\u300C" +
                          Wide(model.Text(*match, CommandField::DISCRIPTION)) + L"\u300D";
      said += Format(text::TrialWould, name);
    } else {
      said += Wide(text::TrialNone);
    }
    if (!SwitchIsOn(*FindSystemKey("TRIGGER1"), model.SystemText("TRIGGER1")))
      said += L"\r\n" + Wide(text::TrialGesturesOff);
  }
  SetWindowTextW(result, said.c_str());
}

void CommandPad::useLastGesture() {
  std::wstring link = command_.editor.ReadLink();
  if (link.empty()) {
    command_.editor.Ask(Wide(text::NoLink), MB_OK | MB_ICONINFORMATION);
    return;
  }
  SetWindowTextW(command_.item(IdActcode), link.c_str());  // its change notice stores it
  SetFocus(command_.item(IdActcode));
}

void CommandPad::showHotKeyText(const std::string& hotkey) {
  SetWindowTextW(command_.item(IdHotkeyText),
                 hotkey.empty() ? L"" : Format(text::HotkeyInFile, Wide(hotkey)).c_str());
}

// Backspace in the box and the button beside it both end here.
void CommandPad::storeHotKey(const std::string& hotkey) {
  showHotKeyText(hotkey);
  command_.SetField(CommandField::HOTKEY, hotkey);
}

void CommandPad::hotKeyChanged() {
  if (!command_.index || command_.loading) return;
  WORD value = LOWORD(SendMessageW(command_.item(IdHotkey), HKM_GETHOTKEY, 0, 0));
  if (value == 0) {
    storeHotKey("");
    return;
  }
  BYTE modifiers = HIBYTE(value);
  ShortCut key{LOBYTE(value), (modifiers & HOTKEYF_SHIFT) != 0, (modifiers & HOTKEYF_CONTROL) != 0,
               (modifiers & HOTKEYF_ALT) != 0};
  if (key.code == 0) return;  // a modifier held alone, on its way to a whole combination
  std::optional<std::string> text = HotKeyText(key, quib::win32::LayoutKeyName);
  if (!text) {
    command_.Refuse(CommandField::HOTKEY, L"", Wide(text::RefusedHotkey));
    command_.editor.Edited();
    return;
  }
  storeHotKey(*text);
}

void CommandPad::runPosChanged() {
  std::string runpos;
  for (int k = 0; k < kCells; ++k) runpos += Checked(command_.item(IdRunpos1 + k)) ? '1' : '0';
  command_.SetField(CommandField::RUNPOS, runpos);
}

void CommandPad::pagesChanged() {
  PalettePageSet pages = {};
  for (std::size_t k = 0; k < pages.size(); ++k) {
    pages[k] = Checked(command_.item(IdPalette1 + static_cast<int>(k)));
  }
  command_.SetField(CommandField::PALETTE, PalettePagesText(pages));
}

bool CommandPad::OnCommand(int id, int code) {
  if (id >= IdRunpos1 && id < IdRunpos1 + kCells) {
    if (code == BN_CLICKED) runPosChanged();
    return true;
  }
  if (id >= IdPalette1 && id < IdPalette1 + PaletteLastPage) {
    if (code == BN_CLICKED) pagesChanged();
    return true;
  }
  switch (id) {
    case IdActcode:
      if (code == EN_CHANGE && command_.EditText(id, CommandField::ACTCODE)) drawPicture();
      return true;
    case IdPad:
    case IdTrial:
      if (code == kStrokeFinished) strokeFinished(id);
      return true;
    case IdLastGesture:
      useLastGesture();
      return true;
    case IdTrialProgram:
      if (code == CBN_DROPDOWN) fillTrialPrograms();
      return true;
    case IdNoGesture:
      if (code == BN_CLICKED && command_.index) {
        // Its change notice stores it.
        SetWindowTextW(command_.item(IdActcode),
                       Wide(NoGestureCode(command_.editor.model(), *command_.index)).c_str());
      }
      return true;
    case IdHotkey:
      if (code == EN_CHANGE) hotKeyChanged();
      return true;
    case IdClearHotkey:
      SendMessageW(command_.item(IdHotkey), HKM_SETHOTKEY, 0, 0);
      storeHotKey("");
      return true;
    default:
      return false;
  }
}

}  // namespace quib::editor::win32
