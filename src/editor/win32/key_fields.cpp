#include "editor/win32/key_fields.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shlobj.h>

#include "editor/texts.h"
#include "editor/win32/control_ids.h"
#include "editor/win32/controls.h"
#include "editor/win32/editor_window.h"
#include "editor/win32/finding_texts.h"
#include "editor/win32/program_picker.h"
#include "settings/command_table.h"

namespace quib::editor::win32 {
namespace {

// The edits and the key each one holds.
struct EditField {
  int id;
  CommandField field;
};
constexpr EditField kEdits[] = {
    {IdDescription, CommandField::DISCRIPTION}, {IdCmdline, CommandField::CMDLINE},
    {IdOption, CommandField::OPTION},           {IdWorkdir, CommandField::WORKDIR},
    {IdPrograms, CommandField::PROGRAMS},
};

// The notes that show the check's findings of a key; the name's note is apart.
struct FieldNote {
  CommandField field;
  int note;
};
constexpr FieldNote kNotes[] = {
    {CommandField::CMDLINE, IdCmdlineNote},       {CommandField::OPTION, IdOptionNote},
    {CommandField::WORKDIR, IdWorkdirNote},       {CommandField::CMDSHOW, IdCmdshowNote},
    {CommandField::DISPLAYPOS, IdDisplayposNote}, {CommandField::TASKTRAY, IdTasktrayNote},
    {CommandField::PROGRAMS, IdProgramsNote},
};

constexpr const char* kShowNames[] = {"SW_SHOW", "SW_SHOWMAXIMIZED", "SW_SHOWMINIMIZED"};

// Edits that are one line and keep Tab for the dialog navigation.
LRESULT CALLBACK NotesProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR) {
  LRESULT result = DefSubclassProc(window, message, wParam, lParam);
  if (message == WM_GETDLGCODE) result &= ~DLGC_WANTALLKEYS;
  return result;
}

}  // namespace

void KeyFields::Create() {
  CommandSelection& c = command_;
  const DWORD tab = WS_TABSTOP, edit = WS_TABSTOP | ES_AUTOHSCROLL,
              button = WS_TABSTOP | BS_PUSHBUTTON;
  c.AddLabel(Info(CommandField::DISCRIPTION).label, IdDescriptionLabel);
  c.Add(WC_EDITW, L"", edit, IdDescription, WS_EX_CLIENTEDGE);
  c.AddNote(IdDescriptionNote);
  c.AddLabel(Info(CommandField::CMDLINE).label, IdCmdlineLabel);
  c.Add(WC_EDITW, L"", edit, IdCmdline, WS_EX_CLIENTEDGE);
  c.Add(WC_BUTTONW, Wide(text::BrowseFile), button, IdBrowseFile);
  c.AddNote(IdCmdlineNote);
  c.AddLabel(Info(CommandField::OPTION).label, IdOptionLabel);
  c.Add(WC_EDITW, L"", edit, IdOption, WS_EX_CLIENTEDGE);
  c.AddNote(IdOptionNote);
  c.AddLabel(Info(CommandField::WORKDIR).label, IdWorkdirLabel);
  c.Add(WC_EDITW, L"", edit, IdWorkdir, WS_EX_CLIENTEDGE);
  c.Add(WC_BUTTONW, Wide(text::BrowseFolder), button, IdBrowseFolder);
  c.AddNote(IdWorkdirNote);
  c.AddLabel(Info(CommandField::CMDSHOW).label, IdCmdshowLabel);
  HWND show = c.Add(WC_COMBOBOXW, L"", tab | CBS_DROPDOWNLIST | WS_VSCROLL, IdCmdshow);
  for (std::string_view name : {text::ShowNormal, text::ShowMaximized, text::ShowMinimized}) {
    SendMessageW(show, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(name).c_str()));
  }
  c.AddNote(IdCmdshowNote);
  c.AddLabel(Info(CommandField::DISPLAYPOS).label, IdDisplayposLabel);
  HWND position = c.Add(WC_COMBOBOXW, L"", tab | CBS_DROPDOWNLIST | WS_VSCROLL, IdDisplaypos);
  for (std::string_view name : {text::PosNone, text::Pos1, text::Pos2, text::Pos3, text::Pos4,
                                text::Pos5, text::Pos6, text::Pos7, text::Pos8}) {
    SendMessageW(position, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(name).c_str()));
  }
  c.AddNote(IdDisplayposNote);
  c.Add(WC_BUTTONW, Wide(Info(CommandField::TASKTRAY).label), tab | BS_AUTOCHECKBOX, IdTasktray);
  c.AddNote(IdTasktrayNote);
  c.AddLabel(Info(CommandField::PROGRAMS).label, IdProgramsLabel);
  c.Add(WC_EDITW, L"", edit, IdPrograms, WS_EX_CLIENTEDGE);
  // The same two ways as for the programs that keep every trigger quiet.
  const std::string& front = c.editor.programs().front();
  HWND addFront = c.Add(WC_BUTTONW,
                        front.empty() ? Wide(text::CommandNoFrontProgram)
                                      : Format(text::CommandFrontProgram, Wide(front)),
                        button, IdProgramsFront);
  EnableWindow(addFront, !front.empty());
  c.Add(WC_BUTTONW, Wide(text::CommandPickProgram), button, IdProgramsPick);
  c.AddNote(IdProgramsNote);
  c.AddLabel(text::LabelNotes, IdNotesLabel);
  HWND notes = c.Add(WC_EDITW, L"", tab | ES_MULTILINE | ES_READONLY | WS_VSCROLL, IdNotes,
                     WS_EX_CLIENTEDGE);
  SetWindowSubclass(notes, NotesProc, 1, 0);
}

void KeyFields::Layout(int top, int width) {
  const Scale& s = command_.editor.scale();
  // A label, the field, a button beside it, the note below.
  auto row = [&](int labelId, int fieldId, int buttonId, int noteId, int y, int fieldHeight) {
    Place(command_.item(labelId), s, 16, y + 4, 118, 20);
    Place(command_.item(fieldId), s, 136, y, (buttonId ? 262 : 350) + width, fieldHeight);
    if (buttonId) Place(command_.item(buttonId), s, 402 + width, y, 84, 24);
    Place(command_.item(noteId), s, 136, y + 25, 350 + width, 18);
  };
  row(IdDescriptionLabel, IdDescription, 0, IdDescriptionNote, top, 24);
  const int y = top + kChoiceRowHeight;
  row(IdCmdlineLabel, IdCmdline, IdBrowseFile, IdCmdlineNote, y + 46, 24);
  row(IdOptionLabel, IdOption, 0, IdOptionNote, y + 92, 24);
  row(IdWorkdirLabel, IdWorkdir, IdBrowseFolder, IdWorkdirNote, y + 138, 24);
  row(IdCmdshowLabel, IdCmdshow, 0, IdCmdshowNote, y + 184, 200);
  row(IdDisplayposLabel, IdDisplaypos, 0, IdDisplayposNote, y + 230, 200);
  Place(command_.item(IdTasktray), s, 136, y + 276, 350 + width, 22);
  Place(command_.item(IdTasktrayNote), s, 136, y + 301, 350 + width, 18);
  row(IdProgramsLabel, IdPrograms, 0, IdProgramsNote, y + 322, 24);
  // The label is longer than the column: it takes two lines.
  Place(command_.item(IdProgramsLabel), s, 16, y + 316, 118, 34);
  Place(command_.item(IdPrograms), s, 136, y + 322, 116 + width, 24);
  Place(command_.item(IdProgramsFront), s, 256 + width, y + 322, 140, 24);
  Place(command_.item(IdProgramsPick), s, 400 + width, y + 322, 86, 24);
  Place(command_.item(IdNotesLabel), s, 16, y + 372, 118, 20);
  Place(command_.item(IdNotes), s, 136, y + 368, 350 + width, 52);
}

void KeyFields::Load() {
  const SettingsModel& model = command_.editor.model();
  const std::optional<std::size_t>& at = command_.index;
  // A refused text stays in its field, as typed, until the field takes a value.
  for (const EditField& e : kEdits) {
    std::wstring shown;
    if (at) {
      const std::optional<RefusedText>& refused = model.Refused(*at, e.field);
      shown = refused ? std::wstring(refused->typed.begin(), refused->typed.end())
                      : Wide(model.command(*at)[e.field].value_or(""));
    }
    SetWindowTextIfOther(command_.item(e.id), shown);
  }
  int show = -1, position = 0;
  bool tray = false;
  if (at) {
    const Command& c = model.command(*at);
    std::string showText = c[CommandField::CMDSHOW].value_or("SW_SHOW");
    for (int i = 0; i < 3; ++i) {
      if (showText == kShowNames[i]) show = i;
    }
    std::string place = c[CommandField::DISPLAYPOS].value_or("");
    position = place.empty() ? 0 : DisplayPosition(place).value_or(-1);
    tray = c[CommandField::TASKTRAY].value_or("") == "ON";
  }
  SendMessageW(command_.item(IdCmdshow), CB_SETCURSEL, static_cast<WPARAM>(show), 0);
  SendMessageW(command_.item(IdDisplaypos), CB_SETCURSEL, static_cast<WPARAM>(position), 0);
  SendMessageW(command_.item(IdTasktray), BM_SETCHECK, tray ? BST_CHECKED : BST_UNCHECKED, 0);
}

void KeyFields::NotesChanged(const std::vector<Finding>& findings) {
  const std::optional<std::size_t>& at = command_.index;
  const SettingsModel& model = command_.editor.model();
  std::wstring all;
  if (at && model.Wakes(*at)) all = Wide(text::WakingNote) + L"\r\n";
  // The note in the window's Japanese, then the key it is about; the check's own longer text
  // is English, for the command-line tool.
  for (const Finding& f : findings) {
    all += SeverityText(f.severity) + L": " + FindingText(f) +
           (f.key.empty() ? L"" : L" (" + Wide(f.key) + L")") + L"\r\n";
  }
  SetWindowTextIfOther(command_.item(IdNotes), all);
  const CommandFieldInfo& name = Info(CommandField::DISCRIPTION);
  const std::string description = at ? model.Text(*at, CommandField::DISCRIPTION) : "";
  if (description.size() > name.byteLimit) {
    command_.ShowNote(
        IdDescriptionNote, CommandField::DISCRIPTION,
        Format(text::DescriptionCut, Wide(CutAtCharacter(description, name.byteLimit))),
        kWarningColour);
  } else {
    command_.ShowFindingNote(IdDescriptionNote, CommandField::DISCRIPTION, findings);
  }
  for (const FieldNote& n : kNotes) command_.ShowFindingNote(n.note, n.field, findings);
}

bool KeyFields::Focus(CommandField field) {
  for (const EditField& e : kEdits) {
    if (e.field == field) {
      SetFocus(command_.item(e.id));
      return true;
    }
  }
  return false;
}

void KeyFields::browseFile() {
  std::wstring file(MAX_PATH * 4, L'\0');
  std::wstring current = WindowText(command_.item(IdCmdline));
  if (current.size() < file.size()) file.replace(0, current.size(), current);
  std::wstring filter = Wide(text::Programs) + L" (*.exe;*.bat;*.cmd;*.lnk)" + L'\0' +
                        L"*.exe;*.bat;*.cmd;*.lnk" + L'\0' + Wide(text::AllFiles) + L" (*.*)" +
                        L'\0' + L"*.*" + L'\0';
  OPENFILENAMEW open = {};
  open.lStructSize = sizeof open;
  open.hwndOwner = command_.editor.window();
  open.lpstrFilter = filter.c_str();
  open.lpstrFile = file.data();
  open.nMaxFile = static_cast<DWORD>(file.size());
  open.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_DONTADDTORECENT;
  if (!GetOpenFileNameW(&open)) return;
  file.resize(wcslen(file.c_str()));
  SetWindowTextW(command_.item(IdCmdline), file.c_str());
}

void KeyFields::browseFolder() {
  std::wstring title = Wide(text::BrowseFolderTitle);
  BROWSEINFOW info = {};
  info.hwndOwner = command_.editor.window();
  info.lpszTitle = title.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
  if (!chosen) return;
  wchar_t path[MAX_PATH] = {};
  if (SHGetPathFromIDListW(chosen, path)) SetWindowTextW(command_.item(IdWorkdir), path);
  CoTaskMemFree(chosen);
}

bool KeyFields::OnCommand(int id, int code) {
  for (const EditField& e : kEdits) {
    if (id == e.id) {
      if (code == EN_CHANGE) command_.EditText(id, e.field);
      return true;
    }
  }
  switch (id) {
    case IdBrowseFile:
      browseFile();
      return true;
    case IdBrowseFolder:
      browseFolder();
      return true;
    case IdCmdshow:
      if (code == CBN_SELCHANGE) {
        LRESULT i = SendMessageW(command_.item(IdCmdshow), CB_GETCURSEL, 0, 0);
        if (i >= 0 && i < 3) command_.SetField(CommandField::CMDSHOW, kShowNames[i]);
      }
      return true;
    case IdDisplaypos:
      if (code == CBN_SELCHANGE) {
        LRESULT i = SendMessageW(command_.item(IdDisplaypos), CB_GETCURSEL, 0, 0);
        if (i >= 0) command_.SetField(CommandField::DISPLAYPOS, i == 0 ? "" : std::to_string(i));
      }
      return true;
    case IdProgramsFront:
      if (code == BN_CLICKED)
        ProgramPicker::Add(command_.item(IdPrograms), command_.editor.programs().front());
      return true;
    case IdProgramsPick:
      if (code == BN_CLICKED) {
        command_.editor.programs().Pick(command_.item(IdPrograms), command_.item(IdProgramsPick),
                                        command_.parent);
      }
      return true;
    case IdTasktray:
      if (code == BN_CLICKED) {
        const bool on = SendMessageW(command_.item(IdTasktray), BM_GETCHECK, 0, 0) == BST_CHECKED;
        command_.SetField(CommandField::TASKTRAY, on ? "ON" : "");
      }
      return true;
    default:
      return false;
  }
}

}  // namespace quib::editor::win32
