#include "editor/win32/command_page.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shlobj.h>

#include "editor/gesture_trial.h"
#include "editor/hot_key_text.h"
#include "editor/no_gesture.h"
#include "editor/start_summary.h"
#include "editor/system_value.h"
#include "editor/texts.h"
#include "editor/trace_picture.h"
#include "editor/win32/control_ids.h"
#include "editor/win32/editor_window.h"
#include "editor/win32/finding_texts.h"
#include "platform/shortcut_text.h"
#include "platform/win32/key_names.h"
#include "settings/integer_syntax.h"
#include "settings/palette_pages.h"
#include "settings/settings_schema.h"

namespace quib::editor::win32 {
namespace {

constexpr int kPadSide = 104;  // the trace picture's square, in layout units
constexpr COLORREF kErrorColour = RGB(192, 0, 0), kWarningColour = RGB(160, 96, 0),
                   kPlainColour = RGB(64, 64, 64);

// The edits and the key each one holds.
struct EditField {
  int id;
  CommandField field;
  int note;
};
constexpr EditField kEdits[] = {
    {IdDescription, CommandField::DISCRIPTION, IdDescriptionNote},
    {IdCmdline, CommandField::CMDLINE, IdCmdlineNote},
    {IdOption, CommandField::OPTION, IdOptionNote},
    {IdWorkdir, CommandField::WORKDIR, IdWorkdirNote},
    {IdActcode, CommandField::ACTCODE, IdActcodeNote},
};

// The notes that show the check's findings of a key.
struct FieldNote {
  CommandField field;
  int note;
};
constexpr FieldNote kNotes[] = {
    {CommandField::DISCRIPTION, IdDescriptionNote}, {CommandField::CMDLINE, IdCmdlineNote},
    {CommandField::OPTION, IdOptionNote},           {CommandField::WORKDIR, IdWorkdirNote},
    {CommandField::CMDSHOW, IdCmdshowNote},         {CommandField::DISPLAYPOS, IdDisplayposNote},
    {CommandField::TASKTRAY, IdTasktrayNote},       {CommandField::ACTCODE, IdActcodeNote},
    {CommandField::RUNPOS, IdRunposNote},           {CommandField::HOTKEY, IdHotkeyNote},
};

bool Checked(HWND button) {
  return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}
void SetChecked(HWND button, bool on) {
  SendMessageW(button, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

constexpr const char* kShowNames[] = {"SW_SHOW", "SW_SHOWMAXIMIZED", "SW_SHOWMINIMIZED"};

// Edits that are one line and keep Tab for the dialog navigation.
LRESULT CALLBACK NotesProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR) {
  LRESULT result = DefSubclassProc(window, message, wParam, lParam);
  if (message == WM_GETDLGCODE) result &= ~DLGC_WANTALLKEYS;
  return result;
}

}  // namespace

void CommandPage::Create(HWND parent) {
  parent_ = parent;
  auto add = [&](const wchar_t* cls, std::wstring_view text, DWORD style, int id, DWORD ex = 0) {
    HWND control = MakeControl(parent, cls, text, style, id, ex);
    controls_.push_back(control);
    return control;
  };
  const DWORD tab = WS_TABSTOP, edit = WS_TABSTOP | ES_AUTOHSCROLL,
              button = WS_TABSTOP | BS_PUSHBUTTON;
  HWND list = add(WC_LISTVIEWW, L"",
                  tab | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER, IdList,
                  WS_EX_CLIENTEDGE);
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  const std::string_view columns[] = {text::ColumnNumber, text::ColumnDescription,
                                      text::ColumnStarts};
  for (int i = 0; i < 3; ++i) {
    std::wstring name = Wide(columns[i]);
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = name.data();
    ListView_InsertColumn(list, i, &column);
  }
  add(WC_BUTTONW, Wide(text::AddButton), button, IdAdd);
  add(WC_BUTTONW, Wide(text::DuplicateButton), button, IdDuplicate);
  add(WC_BUTTONW, Wide(text::DeleteButton), button, IdDelete);
  add(WC_BUTTONW, Wide(text::UpButton), button, IdUp);
  add(WC_BUTTONW, Wide(text::DownButton), button, IdDown);

  auto label = [&](std::string_view text, int id) { add(WC_STATICW, Wide(text), SS_LEFT, id); };
  auto note = [&](int id) { add(WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, id); };
  label(text::LabelDescription, IdDescriptionLabel);
  add(WC_EDITW, L"", edit, IdDescription, WS_EX_CLIENTEDGE);
  note(IdDescriptionNote);
  label(text::LabelCmdline, IdCmdlineLabel);
  add(WC_EDITW, L"", edit, IdCmdline, WS_EX_CLIENTEDGE);
  add(WC_BUTTONW, Wide(text::BrowseFile), button, IdBrowseFile);
  note(IdCmdlineNote);
  label(text::LabelOption, IdOptionLabel);
  add(WC_EDITW, L"", edit, IdOption, WS_EX_CLIENTEDGE);
  note(IdOptionNote);
  label(text::LabelWorkdir, IdWorkdirLabel);
  add(WC_EDITW, L"", edit, IdWorkdir, WS_EX_CLIENTEDGE);
  add(WC_BUTTONW, Wide(text::BrowseFolder), button, IdBrowseFolder);
  note(IdWorkdirNote);
  label(text::LabelCmdshow, IdCmdshowLabel);
  HWND show = add(WC_COMBOBOXW, L"", tab | CBS_DROPDOWNLIST | WS_VSCROLL, IdCmdshow);
  for (std::string_view name : {text::ShowNormal, text::ShowMaximized, text::ShowMinimized}) {
    SendMessageW(show, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(name).c_str()));
  }
  note(IdCmdshowNote);
  label(text::LabelDisplaypos, IdDisplayposLabel);
  HWND position = add(WC_COMBOBOXW, L"", tab | CBS_DROPDOWNLIST | WS_VSCROLL, IdDisplaypos);
  for (std::string_view name : {text::PosNone, text::Pos1, text::Pos2, text::Pos3, text::Pos4,
                                text::Pos5, text::Pos6, text::Pos7, text::Pos8}) {
    SendMessageW(position, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(name).c_str()));
  }
  note(IdDisplayposNote);
  add(WC_BUTTONW, Wide(text::TaskTray), tab | BS_AUTOCHECKBOX, IdTasktray);
  note(IdTasktrayNote);

  label(text::LabelActcode, IdActcodeLabel);
  add(WC_EDITW, L"", edit, IdActcode, WS_EX_CLIENTEDGE);
  add(WC_BUTTONW, Wide(text::NoGesture), button, IdNoGesture);
  add(WC_BUTTONW, Wide(text::UseLastGesture), button, IdLastGesture);
  controls_.push_back(pad_.Create(parent, IdPad));
  add(WC_STATICW, Wide(text::PadLabel), SS_CENTER | SS_NOPREFIX, IdPadLabel);
  controls_.push_back(trial_.Create(parent, IdTrial));
  add(WC_STATICW, Wide(text::TrialLabel), SS_CENTER | SS_NOPREFIX, IdTrialLabel);
  add(WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, IdTrialResult);
  note(IdActcodeNote);
  label(text::LabelRunpos, IdRunposLabel);
  add(WC_STATICW, L"", SS_ETCHEDFRAME, IdRunposFrame);
  for (int k = 0; k < 9; ++k) {
    add(WC_BUTTONW, std::to_wstring(k + 1), (k == 0 ? tab : 0) | BS_AUTOCHECKBOX | BS_PUSHLIKE,
        IdRunpos1 + k);
  }
  note(IdRunposNote);
  label(text::LabelHotkey, IdHotkeyLabel);
  add(HOTKEY_CLASSW, L"", tab, IdHotkey, WS_EX_CLIENTEDGE);
  add(WC_BUTTONW, Wide(text::ClearHotkey), button, IdClearHotkey);
  add(WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, IdHotkeyText);
  note(IdHotkeyNote);
  label(text::LabelPalette, IdPaletteLabel);
  for (int k = 0; k < PaletteLastPage; ++k) {
    add(WC_BUTTONW, std::to_wstring(k + 1), (k == 0 ? tab : 0) | BS_AUTOCHECKBOX | BS_PUSHLIKE,
        IdPalette1 + k);
  }
  label(text::PaletteNote, IdPaletteNote);
  label(text::LabelNotes, IdNotesLabel);
  HWND notes =
      add(WC_EDITW, L"", tab | ES_MULTILINE | ES_READONLY | WS_VSCROLL, IdNotes, WS_EX_CLIENTEDGE);
  SetWindowSubclass(notes, NotesProc, 1, 0);
  for (HWND control : controls_)
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(editor_.font()), FALSE);
  makeCodeFont();
}

void CommandPage::makeCodeFont() {
  // A fixed-pitch face for the trace, whose I and l differ; the mapper finds another such face
  // where Consolas is missing.
  LOGFONTW face = {};
  GetObjectW(editor_.font(), sizeof face, &face);
  face.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  face.lfCharSet = DEFAULT_CHARSET;
  wcscpy_s(face.lfFaceName, L"Consolas");
  if (codeFont_) DeleteObject(codeFont_);
  codeFont_ = CreateFontIndirectW(&face);
  SendMessageW(item(IdActcode), WM_SETFONT, reinterpret_cast<WPARAM>(codeFont_), FALSE);
}

void CommandPage::Layout() {
  const Scale& s = editor_.scale();
  for (HWND control : controls_)
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(editor_.font()), FALSE);
  // The list takes what the window gains in height, the fields share what it gains in width;
  // the editor keeps its height and sits below the list.
  const EditorWindow::Size units = editor_.units();
  const int wider = units.width - kMinimumClientWidth, wide = wider / 2;
  const int listHeight = units.height - kPreferredClientHeight + 160;
  makeCodeFont();
  HWND list = item(IdList);
  Place(list, s, 16, 44, units.width - 32, listHeight);
  ListView_SetColumnWidth(list, 0, s(60));
  ListView_SetColumnWidth(list, 1, s(240 + wide));
  ListView_SetColumnWidth(list, 2, s(640 + wider - wide));
  const int buttons = 44 + listHeight + 6;
  int x = 16;
  for (int id : {IdAdd, IdDuplicate, IdDelete, IdUp, IdDown}) {
    Place(item(id), s, x, buttons, 88, 26);
    x += 94;
  }
  const int top = buttons + 38;
  // Left column: a label, the field, a button beside it, the note below.
  auto row = [&](int labelId, int fieldId, int buttonId, int noteId, int y, int fieldHeight) {
    if (labelId) Place(item(labelId), s, 16, y + 4, 118, 20);
    Place(item(fieldId), s, 136, y, (buttonId ? 262 : 350) + wide, fieldHeight);
    if (buttonId) Place(item(buttonId), s, 402 + wide, y, 84, 24);
    Place(item(noteId), s, 136, y + 25, 350 + wide, 18);
  };
  row(IdDescriptionLabel, IdDescription, 0, IdDescriptionNote, top, 24);
  row(IdCmdlineLabel, IdCmdline, IdBrowseFile, IdCmdlineNote, top + 46, 24);
  row(IdOptionLabel, IdOption, 0, IdOptionNote, top + 92, 24);
  row(IdWorkdirLabel, IdWorkdir, IdBrowseFolder, IdWorkdirNote, top + 138, 24);
  row(IdCmdshowLabel, IdCmdshow, 0, IdCmdshowNote, top + 184, 200);
  row(IdDisplayposLabel, IdDisplaypos, 0, IdDisplayposNote, top + 230, 200);
  Place(item(IdTasktray), s, 136, top + 276, 350 + wide, 22);
  Place(item(IdTasktrayNote), s, 136, top + 301, 350 + wide, 18);
  Place(item(IdNotesLabel), s, 16, top + 330, 118, 20);
  Place(item(IdNotes), s, 136, top + 326, 350 + wide, 88);

  // Right column.
  const int r = 508 + wide, rw = wider - wide;
  Place(item(IdActcodeLabel), s, r, top + 4, 106, 20);
  Place(item(IdActcode), s, r + 108, top, 120, 24);
  Place(item(IdNoGesture), s, r + 232, top, 56, 26);
  Place(item(IdLastGesture), s, r + 292, top, 180 + rw, 26);
  Place(item(IdActcodeNote), s, r + 108, top + 28, 364 + rw, 18);
  Place(item(IdPad), s, r + 108, top + 50, kPadSide, kPadSide);
  Place(item(IdPadLabel), s, r + 88, top + 52 + kPadSide, kPadSide + 40, 18);
  const int trialX = r + 108 + kPadSide + 40;
  Place(item(IdTrial), s, trialX, top + 50, kPadSide, kPadSide);
  Place(item(IdTrialLabel), s, trialX - 20, top + 52 + kPadSide, kPadSide + 40, 18);
  Place(item(IdTrialResult), s, r + 108, top + 74 + kPadSide, 364 + rw, 36);
  const int cells = top + 118 + kPadSide;
  Place(item(IdRunposLabel), s, r, cells + 4, 106, 20);
  Place(item(IdRunposFrame), s, r + 108, cells, 118, 82);
  for (int k = 0; k < 9; ++k) {
    Place(item(IdRunpos1 + k), s, r + 113 + (k % 3) * 36, cells + 5 + (k / 3) * 24, 36, 24);
  }
  Place(item(IdRunposNote), s, r + 234, cells + 4, 238 + rw, 76);
  const int keys = cells + 92;
  Place(item(IdHotkeyLabel), s, r, keys + 4, 106, 20);
  Place(item(IdHotkey), s, r + 108, keys, 150, 24);
  Place(item(IdClearHotkey), s, r + 262, keys, 64, 24);
  Place(item(IdHotkeyText), s, r + 332, keys + 4, 140 + rw, 20);
  Place(item(IdHotkeyNote), s, r + 108, keys + 26, 364 + rw, 18);
  const int pages = keys + 48;
  Place(item(IdPaletteLabel), s, r, pages + 4, 106, 20);
  for (int k = 0; k < PaletteLastPage; ++k) {
    Place(item(IdPalette1 + k), s, r + 108 + k * 36, pages, 36, 24);
  }
  Place(item(IdPaletteNote), s, r + 108, pages + 26, 364 + rw, 18);
  drawPicture();
}

void CommandPage::Show(bool visible) {
  for (HWND control : controls_) ShowWindow(control, visible ? SW_SHOW : SW_HIDE);
}

void CommandPage::Reload() {
  std::optional<std::size_t> keep = selected_;
  fillList();
  std::size_t count = editor_.model().commandCount();
  if (count == 0) {
    selected_.reset();
    loadFields();
  } else {
    Select(keep && *keep < count ? *keep : 0);
  }
}

void CommandPage::Select(std::size_t index) {
  HWND list = item(IdList);
  selected_ = index;
  ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_SetItemState(list, static_cast<int>(index), LVIS_SELECTED | LVIS_FOCUSED,
                        LVIS_SELECTED | LVIS_FOCUSED);
  ListView_EnsureVisible(list, static_cast<int>(index), FALSE);
  loadFields();
}

void CommandPage::fillList() {
  HWND list = item(IdList);
  const SettingsModel& model = editor_.model();
  int count = static_cast<int>(model.commandCount());
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  while (ListView_GetItemCount(list) > count)
    ListView_DeleteItem(list, ListView_GetItemCount(list) - 1);
  while (ListView_GetItemCount(list) < count) {
    LVITEMW entry = {};
    entry.mask = LVIF_TEXT;
    entry.iItem = ListView_GetItemCount(list);
    std::wstring empty;
    entry.pszText = empty.data();
    ListView_InsertItem(list, &entry);
  }
  for (int i = 0; i < count; ++i) {
    std::size_t n = static_cast<std::size_t>(i);
    std::wstring number = L"CMD" + std::to_wstring(i);
    std::wstring name = Wide(CutAtCharacter(model.Text(n, CommandField::DISCRIPTION),
                                            Info(CommandField::DISCRIPTION).byteLimit));
    std::wstring starts = Wide(StartSummary(model, n));
    if (model.Wakes(n)) starts = Wide(text::WakingMark) + L" " + starts;
    ListView_SetItemText(list, i, 0, number.data());
    ListView_SetItemText(list, i, 1, name.data());
    ListView_SetItemText(list, i, 2, starts.data());
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

void CommandPage::loadFields() {
  loading_ = true;
  const SettingsModel& model = editor_.model();
  const bool any = selected_.has_value();
  for (HWND control : controls_) {
    int id = GetDlgCtrlID(control);
    if (id > IdDown && id != IdNotes) EnableWindow(control, any);
  }
  EnableWindow(item(IdDuplicate), any);
  EnableWindow(item(IdDelete), any);
  EnableWindow(item(IdUp), any && *selected_ > 0);
  EnableWindow(item(IdDown), any && *selected_ + 1 < model.commandCount());
  // A refused text stays in its field, as typed, until the field takes a value.
  for (const EditField& e : kEdits) {
    std::wstring shown;
    if (any) {
      const std::optional<RefusedText>& refused = model.Refused(*selected_, e.field);
      shown = refused ? std::wstring(refused->typed.begin(), refused->typed.end())
                      : Wide(model.command(*selected_)[e.field].value_or(""));
    }
    SetWindowTextIfOther(item(e.id), shown);
  }
  int show = -1, position = 0;
  bool tray = false;
  std::string runpos = "000000000", hotkey, pages;
  if (any) {
    const Command& c = model.command(*selected_);
    std::string showText = c[CommandField::CMDSHOW].value_or("SW_SHOW");
    for (int i = 0; i < 3; ++i) {
      if (showText == kShowNames[i]) show = i;
    }
    std::string place = c[CommandField::DISPLAYPOS].value_or("");
    position = place.size() == 1 && place[0] >= '1' && place[0] <= '8' ? place[0] - '0'
               : place.empty()                                         ? 0
                                                                       : -1;
    tray = c[CommandField::TASKTRAY].value_or("") == "ON";
    runpos = model.Text(*selected_, CommandField::RUNPOS);
    hotkey = c[CommandField::HOTKEY].value_or("");
    pages = c[CommandField::PALETTE].value_or("");
  }
  SendMessageW(item(IdCmdshow), CB_SETCURSEL, static_cast<WPARAM>(show), 0);
  SendMessageW(item(IdDisplaypos), CB_SETCURSEL, static_cast<WPARAM>(position), 0);
  SetChecked(item(IdTasktray), tray);
  for (std::size_t k = 0; k < 9; ++k) {
    // A missing character accepts, as does any but "0".
    bool accepts = k >= runpos.size() || runpos[k] != '0';
    SetChecked(item(IdRunpos1 + static_cast<int>(k)), accepts);
  }
  const PalettePageSet onPages = PalettePages(pages);
  for (std::size_t k = 0; k < onPages.size(); ++k) {
    SetChecked(item(IdPalette1 + static_cast<int>(k)), onPages[k]);
  }
  ShortCut key = ParseShortCutText(hotkey, quib::win32::LayoutKeyName);
  WORD modifiers = (key.shift ? HOTKEYF_SHIFT : 0) | (key.ctrl ? HOTKEYF_CONTROL : 0) |
                   (key.alt ? HOTKEYF_ALT : 0);
  SendMessageW(item(IdHotkey), HKM_SETHOTKEY, key.code ? MAKEWORD(key.code & 0xFF, modifiers) : 0,
               0);
  SetWindowTextW(item(IdHotkeyText), hotkey.empty() ? L"" : (L"HOTKEY=" + Wide(hotkey)).c_str());
  loading_ = false;
  drawPicture();
  fieldNotes();
}

void CommandPage::NotesChanged() {
  fillList();
  fieldNotes();
}

void CommandPage::setNote(int id, const std::wstring& text, COLORREF colour) {
  for (auto& [note, c] : noteColours_) {
    if (note == id) c = colour;
  }
  if (std::none_of(noteColours_.begin(), noteColours_.end(),
                   [&](const auto& n) { return n.first == id; })) {
    noteColours_.emplace_back(id, colour);
  }
  SetWindowTextIfOther(item(id), text);
  InvalidateRect(item(id), nullptr, TRUE);
}

void CommandPage::fieldNotes() {
  std::vector<Finding> findings;
  if (selected_ && *selected_ < editor_.notes().commands.size()) {
    findings = editor_.notes().commands[*selected_].findings;
  }
  std::wstring all;
  if (selected_ && editor_.model().Wakes(*selected_)) all = Wide(text::WakingNote) + L"\r\n";
  // The key it is about, then the note in the window's Japanese; the check's own longer text
  // is English, for the command-line tool.
  for (const Finding& f : findings) {
    all += SeverityText(f.severity) + L": " + (f.key.empty() ? L"" : Wide(f.key) + L" ") +
           FindingText(f) + L"\r\n";
  }
  SetWindowTextIfOther(item(IdNotes), all);
  for (const FieldNote& n : kNotes) {
    std::wstring text;
    COLORREF colour = kPlainColour;
    std::vector<Finding> about = FindingsFor(findings, Info(n.field).name);
    if (!about.empty()) {
      text = FindingText(about.front());
      colour = about.front().severity == Severity::Error ? kErrorColour : kWarningColour;
    }
    if (n.field == CommandField::ACTCODE && about.empty() && selected_) {
      // The letters spelled as quadrants: l and I look alike in most fonts.
      std::string code = editor_.model().Text(*selected_, CommandField::ACTCODE);
      if (code != "NONE") text = Wide(SpelledTrace(code));
    }
    if (n.field == CommandField::DISCRIPTION && selected_) {
      std::string description = editor_.model().Text(*selected_, CommandField::DISCRIPTION);
      if (description.size() > Info(n.field).byteLimit) {
        text = Format(text::DescriptionCut,
                      Wide(CutAtCharacter(description, Info(n.field).byteLimit)));
        colour = kWarningColour;
      }
    }
    setNote(n.note, text, colour);
  }
  if (!selected_) return;
  for (const FieldNote& n : kNotes) {
    if (const std::optional<RefusedText>& refused = editor_.model().Refused(*selected_, n.field))
      setNote(n.note, std::wstring(refused->note.begin(), refused->note.end()), kErrorColour);
  }
}

void CommandPage::Focus(std::size_t index, CommandField field) {
  Select(index);
  for (const EditField& e : kEdits) {
    if (e.field == field) SetFocus(item(e.id));
  }
  if (field == CommandField::HOTKEY) SetFocus(item(IdHotkey));
}

void CommandPage::refuse(CommandField field, std::wstring_view typed, std::wstring note) {
  editor_.model().Refuse(
      *selected_, field,
      {std::u16string(typed.begin(), typed.end()), std::u16string(note.begin(), note.end())});
}

std::optional<COLORREF> CommandPage::NoteColour(HWND control) const {
  int id = GetDlgCtrlID(control);
  for (const auto& [note, colour] : noteColours_) {
    if (note == id) return colour;
  }
  return std::nullopt;
}

void CommandPage::setField(CommandField field, const std::string& value) {
  if (!selected_ || loading_) return;
  editor_.model().SetText(*selected_, field, value);
  editor_.Edited();
}

void CommandPage::editText(int id, CommandField field) {
  if (!selected_ || loading_) return;
  std::wstring typed = WindowText(item(id));
  std::optional<std::string> value = ToCp932(typed);
  ValueProblem problem =
      value ? editor_.model().SetText(*selected_, field, *value) : ValueProblem::None;
  if (!value) {
    refuse(field, typed, Wide(text::RefusedCharacter));
  } else if (problem != ValueProblem::None) {
    refuse(field, typed, ProblemText(problem));
  }
  if (field == CommandField::ACTCODE) drawPicture();
  editor_.Edited();
}

void CommandPage::drawPicture() {
  const SettingsModel& model = editor_.model();
  auto value = [&](std::string_view name) {
    return IntegerValue(*FindSystemKey(name), model.SystemText(name)).value_or(0);
  };
  // NUTRAL is kept as text and converted strictly after the commands.
  const std::int32_t nutral =
      ParseStrictInteger(
          model.SystemText("NUTRAL").value_or(std::string(FindSystemKey("NUTRAL")->defaultText)))
          .value_or(0);
  const std::int32_t interval = value("INTERVAL"), threshold = value("SENMIN");
  pad_.SetRules(interval, nutral, threshold);
  trial_.SetRules(interval, nutral, threshold);
  pad_.ShowTrace(selected_ ? model.Text(*selected_, CommandField::ACTCODE) : "");
}

void CommandPage::strokeFinished(int id) {
  const SettingsModel& model = editor_.model();
  if (id == IdPad) {
    if (pad_.trace().empty()) {
      SetWindowTextW(item(IdTrialResult), Wide(text::PadTooSmall).c_str());
    } else if (selected_) {
      SetWindowTextW(item(IdTrialResult), L"");
      SetWindowTextW(item(IdActcode), Wide(pad_.trace()).c_str());  // its change notice stores it
    }
    return;
  }
  const std::string& trace = trial_.trace();
  std::wstring result;
  if (trace.empty()) {
    result = Wide(text::TrialTooSmall);
  } else {
    const int cell = trial_.startCell();
    result = Format(text::TrialTrace, Wide(trace));
    if (cell != 0) result += Format(text::TrialCell, std::to_wstring(cell));
    // Looked up as the program looks it up, in the table as it stands here; nothing starts.
    if (std::optional<std::size_t> match = CommandForTrace(model, trace, cell)) {
      std::wstring name = L"CMD" + std::to_wstring(*match) + L"\u300C" +
                          Wide(model.Text(*match, CommandField::DISCRIPTION)) + L"\u300D";
      result += Format(text::TrialWould, name);
    } else {
      result += Wide(text::TrialNone);
    }
    if (!SwitchIsOn(*FindSystemKey("TRIGGER1"), model.SystemText("TRIGGER1")))
      result += L"\r\n" + Wide(text::TrialGesturesOff);
  }
  SetWindowTextW(item(IdTrialResult), result.c_str());
}

void CommandPage::hotKeyChanged() {
  if (!selected_ || loading_) return;
  WORD value = LOWORD(SendMessageW(item(IdHotkey), HKM_GETHOTKEY, 0, 0));
  BYTE modifiers = HIBYTE(value);
  ShortCut key{LOBYTE(value), (modifiers & HOTKEYF_SHIFT) != 0, (modifiers & HOTKEYF_CONTROL) != 0,
               (modifiers & HOTKEYF_ALT) != 0};
  if (key.code == 0) return;  // a modifier held alone, on its way to a whole combination
  std::optional<std::string> text = HotKeyText(key, quib::win32::LayoutKeyName);
  if (!text) {
    refuse(CommandField::HOTKEY, L"", Wide(text::RefusedHotkey));
    editor_.Edited();
    return;
  }
  SetWindowTextW(item(IdHotkeyText), (L"HOTKEY=" + Wide(*text)).c_str());
  setField(CommandField::HOTKEY, *text);
}

void CommandPage::runPosChanged() {
  std::string runpos;
  for (int k = 0; k < 9; ++k) runpos += Checked(item(IdRunpos1 + k)) ? '1' : '0';
  setField(CommandField::RUNPOS, runpos);
}

void CommandPage::pagesChanged() {
  PalettePageSet pages = {};
  for (std::size_t k = 0; k < pages.size(); ++k) {
    pages[k] = Checked(item(IdPalette1 + static_cast<int>(k)));
  }
  setField(CommandField::PALETTE, PalettePagesText(pages));
}

void CommandPage::useLastGesture() {
  std::wstring link = editor_.ReadLink();
  if (link.empty()) {
    editor_.Ask(Wide(text::NoLink), MB_OK | MB_ICONINFORMATION);
    return;
  }
  SetWindowTextW(item(IdActcode), link.c_str());  // its change notice stores it
  SetFocus(item(IdActcode));
}

void CommandPage::browseFile() {
  std::wstring file(MAX_PATH * 4, L'\0');
  std::wstring current = WindowText(item(IdCmdline));
  if (current.size() < file.size()) file.replace(0, current.size(), current);
  std::wstring filter = Wide(text::Programs) + L" (*.exe;*.bat;*.cmd;*.lnk)" + L'\0' +
                        L"*.exe;*.bat;*.cmd;*.lnk" + L'\0' + Wide(text::AllFiles) + L" (*.*)" +
                        L'\0' + L"*.*" + L'\0';
  OPENFILENAMEW open = {};
  open.lStructSize = sizeof open;
  open.hwndOwner = editor_.window();
  open.lpstrFilter = filter.c_str();
  open.lpstrFile = file.data();
  open.nMaxFile = static_cast<DWORD>(file.size());
  open.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_DONTADDTORECENT;
  if (!GetOpenFileNameW(&open)) return;
  file.resize(wcslen(file.c_str()));
  SetWindowTextW(item(IdCmdline), file.c_str());
}

void CommandPage::browseFolder() {
  std::wstring title = Wide(text::BrowseFolderTitle);
  BROWSEINFOW info = {};
  info.hwndOwner = editor_.window();
  info.lpszTitle = title.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
  if (!chosen) return;
  wchar_t path[MAX_PATH] = {};
  if (SHGetPathFromIDListW(chosen, path)) SetWindowTextW(item(IdWorkdir), path);
  CoTaskMemFree(chosen);
}

void CommandPage::tableEdit(int id) {
  SettingsModel& model = editor_.model();
  std::optional<std::size_t> select;
  if (id == IdAdd) {
    select = model.Add();
  } else if (!selected_) {
    return;
  } else if (id == IdDuplicate) {
    select = model.Duplicate(*selected_);
  } else if (id == IdDelete) {
    std::wstring name = Wide(model.Text(*selected_, CommandField::DISCRIPTION));
    if (editor_.Ask(Format(text::DeleteQuestion, name), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
      return;
    model.Remove(*selected_);
    if (model.commandCount() > 0) select = std::min(*selected_, model.commandCount() - 1);
    selected_.reset();
  } else if (model.Move(*selected_, id == IdUp ? -1 : +1)) {
    select = id == IdUp ? *selected_ - 1 : *selected_ + 1;
  } else {
    return;
  }
  if (!select && (id == IdAdd || id == IdDuplicate)) {
    editor_.Ask(Wide(text::TableFull), MB_OK | MB_ICONINFORMATION);
    return;
  }
  editor_.Edited();
  if (select) {
    Select(*select);
  } else {
    loadFields();
  }
  if (id == IdAdd) SetFocus(item(IdDescription));
}

bool CommandPage::OnCommand(int id, int code) {
  for (const EditField& e : kEdits) {
    if (id == e.id) {
      if (code == EN_CHANGE) editText(id, e.field);
      return true;
    }
  }
  if (id >= IdRunpos1 && id < IdRunpos1 + 9) {
    if (code == BN_CLICKED) runPosChanged();
    return true;
  }
  if (id >= IdPalette1 && id < IdPalette1 + PaletteLastPage) {
    if (code == BN_CLICKED) pagesChanged();
    return true;
  }
  switch (id) {
    case IdPad:
    case IdTrial:
      if (code == kStrokeFinished) strokeFinished(id);
      return true;
    case IdAdd:
    case IdDuplicate:
    case IdDelete:
    case IdUp:
    case IdDown:
      if (code == BN_CLICKED) tableEdit(id);
      return true;
    case IdBrowseFile:
      browseFile();
      return true;
    case IdBrowseFolder:
      browseFolder();
      return true;
    case IdLastGesture:
      useLastGesture();
      return true;
    case IdNoGesture:
      if (code == BN_CLICKED && selected_) {
        // Its change notice stores it.
        SetWindowTextW(item(IdActcode), Wide(NoGestureCode(editor_.model(), *selected_)).c_str());
      }
      return true;
    case IdCmdshow:
      if (code == CBN_SELCHANGE) {
        LRESULT i = SendMessageW(item(IdCmdshow), CB_GETCURSEL, 0, 0);
        if (i >= 0 && i < 3) setField(CommandField::CMDSHOW, kShowNames[i]);
      }
      return true;
    case IdDisplaypos:
      if (code == CBN_SELCHANGE) {
        LRESULT i = SendMessageW(item(IdDisplaypos), CB_GETCURSEL, 0, 0);
        if (i >= 0) setField(CommandField::DISPLAYPOS, i == 0 ? "" : std::to_string(i));
      }
      return true;
    case IdTasktray:
      if (code == BN_CLICKED) {
        setField(CommandField::TASKTRAY, Checked(item(IdTasktray)) ? "ON" : "");
      }
      return true;
    case IdHotkey:
      if (code == EN_CHANGE) hotKeyChanged();
      return true;
    case IdClearHotkey:
      SendMessageW(item(IdHotkey), HKM_SETHOTKEY, 0, 0);
      SetWindowTextW(item(IdHotkeyText), L"");
      setField(CommandField::HOTKEY, "");
      return true;
    default:
      return false;
  }
}

bool CommandPage::OnNotify(const NMHDR& header) {
  if (header.idFrom != IdList || header.code != LVN_ITEMCHANGED) return false;
  const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
  if ((change.uNewState & LVIS_SELECTED) && !(change.uOldState & LVIS_SELECTED) &&
      selected_ != static_cast<std::size_t>(change.iItem)) {
    selected_ = static_cast<std::size_t>(change.iItem);
    loadFields();
  }
  return true;
}

}  // namespace quib::editor::win32
