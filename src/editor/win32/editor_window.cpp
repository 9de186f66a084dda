#include "editor/win32/editor_window.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "editor/dropped_file.h"
#include "editor/settings_merge.h"
#include "editor/table_note.h"
#include "editor/texts.h"
#include "editor/win32/command_page.h"
#include "editor/win32/finding_texts.h"
#include "editor/win32/options_page.h"
#include "editor/win32/quib_reload.h"
#include "editor/win32/save_questions.h"
#include "editor/win32/settings_io.h"
#include "editor/win32/system_page.h"
#include "editor/win32/window_hand_over.h"
#include "editor/window_fit.h"
#include "platform/portable/settings_document.h"
#include "platform/win32/dpi.h"
#include "platform/win32/settings_file.h"
#include "platform/win32/window_object.h"

namespace quib::editor::win32 {
namespace {

// A high-contrast theme may make the face black, where the notes' own dark colours vanish: its
// text colour is the one the user chose to read.
bool HighContrastOn() {
  HIGHCONTRASTW contrast = {};
  contrast.cbSize = sizeof contrast;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON);
}

constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

FitRect WorkAreaOf(HMONITOR monitor) {
  const RECT work = quib::win32::WorkArea(monitor);
  return {work.left, work.top, work.right, work.bottom};
}

}  // namespace

const std::array<std::string_view, 4> EditorWindow::kBottomRow = {
    text::ApplyButton, text::SaveButton, text::ReloadQuibButton, text::CloseButton};

EditorWindow::EditorWindow(std::wstring folder, std::optional<std::wstring> droppedPath)
    : folder_(std::move(folder)),
      path_(folder_ + L"Quib.Ini"),
      droppedPath_(std::move(droppedPath)),
      pages_{std::make_unique<CommandPage>(*this), std::make_unique<OptionsPage>(*this),
             std::make_unique<SystemPage>(*this)},
      commands_(static_cast<CommandPage&>(*pages_[kCommandsPage])) {}

EditorWindow::~EditorWindow() {
  if (font_) DeleteObject(font_);
}

bool EditorWindow::open() {
  // Opened as empty and saved, the missing file would leave the settings in the leftover.
  restoredFrom_ = RestoreSettingsFile(path_);
  FileRead read = ReadSettingsFile(path_);
  if (FileRefusal refusal = RefusalOf(read); refusal != FileRefusal::None) {
    Ask(RefusalText(refusal, path_), MB_OK | MB_ICONSTOP);
    return false;
  }
  missingAtOpen_ = read.state == ReadState::Missing;
  opened_ = {read.bytes, EncodingOfText(read.bytes), false};
  if (opened_.encoding == TextEncoding::Cp932) {
    model_ = SettingsModel(std::move(read.bytes));
    return true;
  }
  // The window edits code page 932 only: another encoding is converted before any edit.
  Cp932Conversion conversion = ToCp932(read.bytes, opened_.encoding, codec_);
  if (conversion.lossyLine) {
    Ask(UnconvertibleText(path_, *conversion.lossyLine), MB_OK | MB_ICONSTOP);
    return false;
  }
  // A file without a mark may be code page 932 after all, as Quib.exe reads it.
  const bool maybeCp932 = opened_.encoding == TextEncoding::Utf8;
  switch (Ask(ConvertOnOpenText(opened_.encoding),
              (maybeCp932 ? MB_YESNOCANCEL : MB_OKCANCEL) | MB_ICONQUESTION)) {
    case IDYES:
    case IDOK:
      opened_.converted = true;
      model_ = SettingsModel(std::move(conversion.text));
      return true;
    case IDNO:
      model_ = SettingsModel(std::move(read.bytes));
      return true;
    default:
      return false;
  }
}

bool EditorWindow::Create(int show) {
  if (!open()) return false;
  WNDCLASSEXW cls = {};
  cls.cbSize = sizeof cls;
  cls.lpfnWndProc =
      quib::win32::ObjectWindowProc<EditorWindow, &EditorWindow::window_, &EditorWindow::handle>;
  cls.hInstance = GetModuleHandleW(nullptr);
  cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  cls.hIcon = LoadIconW(cls.hInstance, L"MAINICON");
  cls.hIconSm = cls.hIcon;
  cls.lpszClassName = kEditorWindowClass;
  RegisterClassExW(&cls);
  window_ = CreateWindowExW(WS_EX_CONTROLPARENT, kEditorWindowClass, L"", kStyle, CW_USEDEFAULT,
                            CW_USEDEFAULT, 100, 100, nullptr, nullptr, cls.hInstance, this);
  if (!window_) return false;
  screenDpi_ = quib::win32::WindowDpi(window_);
  // The monitor CW_USEDEFAULT placed the window on: the one the user started it from.
  fit(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST));

  tabs_ =
      MakeControl(window_, WC_TABCONTROLW, L"", WS_TABSTOP | WS_CLIPSIBLINGS | WS_VISIBLE, IdTabs);
  for (std::string_view name : {text::TabCommands, text::TabOptions, text::TabAllKeys}) {
    std::wstring caption = Wide(name);
    TCITEMW tab = {};
    tab.mask = TCIF_TEXT;
    tab.pszText = caption.data();
    TabCtrl_InsertItem(tabs_, TabCtrl_GetItemCount(tabs_), &tab);
  }
  for (auto& page : pages_) page->Create(window_);
  status_ = MakeControl(window_, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX | WS_VISIBLE, IdStatus);
  HWND* buttons[] = {&apply_, &save_, &reload_, &close_};
  const int ids[] = {IdApply, IdSave, IdReloadQuib, IdClose};
  for (std::size_t i = 0; i < kBottomRow.size(); ++i) {
    *buttons[i] =
        MakeControl(window_, WC_BUTTONW, Wide(kBottomRow[i]), WS_TABSTOP | WS_VISIBLE, ids[i]);
  }

  SetWindowPos(window_, nullptr, placed_.left, placed_.top, placed_.width(), placed_.height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
  layout();
  notes_ = CheckModel(model_, checkEnvironment_);
  for (auto& page : pages_) page->Reload();
  showPage(kCommandsPage);
  if (droppedPath_) addDropped();
  Edited();
  if (!restoredFrom_.empty()) {
    setStatus(Format(text::StatusRestored, restoredFrom_));
  } else if (opened_.converted) {
    setStatus(Wide(text::StatusConverted));
  } else if (opened_.encoding == TextEncoding::Utf8) {
    setStatus(Wide(text::StatusLooksUtf8));
  } else if (missingAtOpen_) {
    // An empty table with no word would read as settings lost.
    setStatus(Wide(text::StatusNoFileYet));
  }
  ShowWindow(window_, show);
  // The list first, so that the arrows walk the commands at once.
  SetFocus(GetDlgItem(window_, IdList));
  return true;
}

void EditorWindow::addDropped() {
  std::optional<std::string> arguments = ToCp932(*droppedPath_);
  std::optional<std::string> path = arguments ? DroppedPath(*arguments) : std::nullopt;
  if (!arguments) {
    Ask(Format(text::DroppedUnwritable, *droppedPath_), MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (!path) return;
  DWORD attributes = GetFileAttributesW(Wide(*path).c_str());
  bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  Command command = CommandForPath(*path, folder);
  if (std::optional<ValueRefusal> refusal = Refusal(command)) {
    std::wstring why = ProblemText(refusal->problem);
    Ask(FormatAll(text::DroppedRefused, {why, *droppedPath_}), MB_OK | MB_ICONINFORMATION);
    return;
  }
  std::optional<std::size_t> added = model_.Add(command);
  if (!added) {
    Ask(Wide(text::TableFull), MB_OK | MB_ICONINFORMATION);
    return;
  }
  notes_ = CheckModel(model_, checkEnvironment_);
  commands_.Reload();
  commands_.Select(*added);
}

void EditorWindow::makeFont() {
  if (font_) DeleteObject(font_);
  font_ = quib::win32::CreateMessageFont(scale_.dpi);
}

void EditorWindow::fit(HMONITOR monitor) {
  const SIZE frame = quib::win32::OuterSize(0, 0, kStyle, 0, screenDpi_);
  const FitRect work = WorkAreaOf(monitor);
  WindowFit fit = FitWindow(work, screenDpi_, frame.cx, frame.cy);
  scale_.dpi = fit.layoutDpi;
  frame_ = frame;
  placed_ = fit.window;
  makeFont();
}

void EditorWindow::layout() {
  RECT client;
  GetClientRect(window_, &client);
  // In layout units, never below the minimum: a smaller window cuts off its right and bottom.
  Size units{std::max<int>(MulDiv(client.right, 96, scale_.dpi), kMinimumClientWidth),
             std::max<int>(MulDiv(client.bottom, 96, scale_.dpi), kMinimumClientHeight)};
  units_ = units;
  for (HWND control : {tabs_, status_, save_, reload_, close_, apply_}) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  }
  // Only the strip of the tab control shows: the pages lie below it, on the window itself.
  Place(tabs_, scale_, 8, 8, units.width - 16, 28);
  for (auto& page : pages_) page->Layout();
  const int row = units.height - kBottomRowRise, right = units.width - 16;
  Place(status_, scale_, 16, row - 4, right - 16 - 468, 40);
  Place(apply_, scale_, right - 460, row, 150, kBottomRowHeight);
  Place(save_, scale_, right - 304, row, 88, kBottomRowHeight);
  Place(reload_, scale_, right - 210, row, 120, kBottomRowHeight);
  Place(close_, scale_, right - 84, row, 84, kBottomRowHeight);
  repaint();
}

// Every control paints itself again: one whose place or page changed leaves nothing behind.
void EditorWindow::repaint() {
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void EditorWindow::showPage(int page) {
  page_ = page;
  TabCtrl_SetCurSel(tabs_, page);
  // The others hidden first: while two pages show, each paints over the other.
  for (int i = 0; i < kPages; ++i) {
    if (i != page) pages_[i]->Show(false);
  }
  pages_[page]->Show(true);
  repaint();
}

void EditorWindow::Edited() {
  notes_ = CheckModel(model_, checkEnvironment_);
  for (auto& page : pages_) page->NotesChanged();
  updateCaption();
  // What the table leaves out, in the status line until another message takes it; the note of
  // sections a save will wake takes the line whatever it shows.
  const std::wstring note = Wide(TableNote(model_));
  const bool wakes = note == Wide(text::WakingStatus);
  const std::wstring shown = WindowText(status_);
  if (note != tableNote_ && (shown == tableNote_ || shown.empty() || wakes)) {
    setStatus(note);
  }
  tableNote_ = note;
}

void EditorWindow::updateCaption() {
  std::wstring caption = (unsaved() ? L"*" : L"") + path_ + L" - " + Wide(text::AppTitle);
  SetWindowTextIfOther(window_, caption);
}

void EditorWindow::setStatus(std::wstring_view text) {
  SetWindowTextIfOther(status_, text);
}

int EditorWindow::Ask(std::wstring_view text, UINT buttons) {
  return MessageBoxW(window_, std::wstring(text).c_str(), Wide(text::AppTitle).c_str(), buttons);
}

std::wstring EditorWindow::ReadLink() {
  FileRead read = ReadSettingsFile(path_);
  if (read.state != ReadState::Read) return {};
  return Wide(SettingsDocument(read.bytes, codec_).Find("SYSTEM", "LINK").value_or(""));
}

void EditorWindow::reopen(OpenedFile file, std::string text) {
  opened_ = std::move(file);
  model_ = SettingsModel(std::move(text));
  notes_ = CheckModel(model_, checkEnvironment_);
  for (auto& page : pages_) page->Reload();
  Edited();
}

bool EditorWindow::save() {
  if (std::optional<RefusedPlace> refused = model_.FirstRefused()) {
    Ask(Format(text::RefusedPending, RefusedPlaceText(model_, *refused)),
        MB_OK | MB_ICONEXCLAMATION);
    // The first page that edits the value.
    for (int i = 0; i < kPages; ++i) {
      showPage(i);
      if (pages_[i]->Focus(*refused)) break;
    }
    return false;
  }
  for (std::size_t i = 0; i < model_.commandCount(); ++i) {
    if (!model_.EndsTable(i)) continue;
    showPage(kCommandsPage);
    commands_.Select(i);
    const bool types = !model_.Text(i, CommandField::SENDKEYS).empty();
    Ask(Format(types ? text::EmptyTypingCommand : text::EmptyCommand, L"CMD" + std::to_wstring(i)),
        MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (!unsaved()) {
    setStatus(Wide(text::StatusNothingToSave));
    return true;
  }
  // The file is read again with the open's own reader: what the open would refuse, the save
  // does not change either.
  FileRead disk = ReadSettingsFile(path_);
  if (FileRefusal refusal = RefusalOf(disk); refusal != FileRefusal::None) {
    Ask(RefusalText(refusal, path_) + L"\r\n" + Wide(text::SaveRefusedKept), MB_OK | MB_ICONSTOP);
    return false;
  }
  // The encoding first: the merge compares two texts in code page 932 and writes only that.
  DiskText now = TakeDisk(opened_, model_.bytes(), disk.bytes, codec_);
  if (now.cp932.lossyLine) {
    Ask(UnconvertibleText(path_, *now.cp932.lossyLine) + L"\r\n" + Wide(text::SaveRefusedKept),
        MB_OK | MB_ICONSTOP);
    return false;
  }
  if (now.ask && Ask(ConvertOnSaveText(now.encoding), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return false;
  if (now.cp932.text != model_.bytes()) {
    switch (Ask(Wide(text::ChangedOnDisk), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
      case IDYES:
        break;
      case IDNO:
        reopen({disk.bytes, now.encoding, now.encoding != TextEncoding::Cp932},
               std::move(now.cp932.text));
        return false;
      default:
        return false;
    }
  }
  std::optional<std::string> bytes = MergeSave(model_, now.cp932.text, [&](const Conflict& c) {
    return ConflictAnswer(Ask(ConflictText(c), ConflictButtons(c)));
  });
  if (!bytes) return false;
  std::wstring kept;
  if (!ReplaceSettingsFile(path_, *bytes, kept)) {
    std::wstring message = Format(text::CannotWriteFile, path_);
    if (!kept.empty()) message += L"\r\n\r\n" + Format(text::KeptCopyFile, kept);
    Ask(message, MB_OK | MB_ICONSTOP);
    return false;
  }
  reopen({*bytes, TextEncoding::Cp932, false}, *bytes);
  setStatus(Wide(text::StatusSaved));
  return true;
}

void EditorWindow::reloadQuib(bool applying) {
  if (unsaved()) {
    Ask(Wide(text::SaveFirst), MB_OK | MB_ICONINFORMATION);
    return;
  }
  ReloadAnswer answer = AskQuibToReload(folder_, applying);
  // Apply says everything in the status line: its save has already succeeded.
  auto tell = [&](std::wstring text, UINT icon) {
    if (applying) {
      setStatus(text);
    } else {
      Ask(text, MB_OK | icon);
    }
  };
  switch (answer.result) {
    case ReloadResult::Asked:
    case ReloadResult::Loaded:
      setStatus(Wide(applying ? text::StatusApplied : text::StatusReloadAsked));
      break;
    case ReloadResult::Stopped:
      setStatus(Wide(text::StatusSavedStopped));
      break;
    case ReloadResult::NotRunning:
      tell(Wide(applying ? text::StatusSavedNotRunning : text::QuibNotRunning), MB_ICONINFORMATION);
      break;
    case ReloadResult::OtherFolder:
      tell(Format(applying ? text::StatusSavedOtherFolder : text::QuibOtherFolder,
                  answer.otherProgram),
           MB_ICONINFORMATION);
      break;
    case ReloadResult::Unreachable:
      tell(Wide(applying ? text::StatusSavedUnreachable : text::QuibUnreachable),
           MB_ICONEXCLAMATION);
      break;
    case ReloadResult::Busy:
      tell(Wide(applying ? text::StatusSavedBusy : text::QuibBusy), MB_ICONINFORMATION);
      break;
  }
}

bool EditorWindow::PreTranslate(const MSG& message) {
  if (pages_[page_]->PreTranslate(message)) return true;
  if (message.message != WM_KEYDOWN ||
      (message.hwnd != window_ && !IsChild(window_, message.hwnd))) {
    return false;
  }
  bool ctrl = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
  if (!ctrl || alt) return false;
  if (message.wParam == 'S') {
    save();
    return true;
  }
  if (message.wParam == VK_TAB || message.wParam == VK_NEXT || message.wParam == VK_PRIOR) {
    const bool back =
        message.wParam == VK_PRIOR || (message.wParam == VK_TAB && GetKeyState(VK_SHIFT) < 0);
    showPage((page_ + (back ? kPages - 1 : 1)) % kPages);
    SetFocus(tabs_);
    return true;
  }
  return false;
}

LRESULT EditorWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      int id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == IdSave && code == BN_CLICKED) {
        save();
      } else if (id == IdApply && code == BN_CLICKED) {
        if (save()) reloadQuib(true);
      } else if (id == IdReloadQuib && code == BN_CLICKED) {
        reloadQuib(false);
      } else if ((id == IdClose && code == BN_CLICKED) || id == IDCANCEL) {
        // IDCANCEL: Esc, which the dialog manager sends, closes it as a dialog's would.
        PostMessageW(window_, WM_CLOSE, 0, 0);
      } else {
        for (auto& page : pages_) {
          if (page->OnCommand(id, code)) break;
        }
      }
      return 0;
    }
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
      if (header.idFrom == IdTabs && header.code == TCN_SELCHANGE) {
        showPage(TabCtrl_GetCurSel(tabs_));
      } else {
        for (auto& page : pages_) {
          if (page->OnNotify(header)) break;
        }
      }
      return 0;
    }
    case WM_CTLCOLORSTATIC: {
      HWND control = reinterpret_cast<HWND>(lParam);
      std::optional<COLORREF> colour;
      for (auto& page : pages_) {
        if ((colour = page->NoteColour(control))) break;
      }
      if (!colour) break;
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, HighContrastOn() ? GetSysColor(COLOR_BTNTEXT) : *colour);
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_DPICHANGED: {
      screenDpi_ = HIWORD(wParam);
      // The rectangle Windows suggests keeps the window under the pointer of a user dragging it
      // across monitors; moved anywhere else (into the work area), it would jump mid-drag.
      const RECT& r = *reinterpret_cast<const RECT*>(lParam);
      fit(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST));
      SetWindowPos(window_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      layout();
      return 0;
    }
    case WM_COPYDATA: {
      std::optional<HandOver> handOver =
          ReadHandOver(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
      if (!handOver ||
          CompareStringOrdinal(handOver->file.c_str(), -1, path_.c_str(), -1, TRUE) != CSTR_EQUAL) {
        return FALSE;
      }
      if (IsIconic(window_)) ShowWindow(window_, SW_RESTORE);
      SetForegroundWindow(window_);
      // Added after the answer: the other start waits for it, and the add may ask a question.
      if (handOver->dropped) {
        pendingDrops_.push_back(*handOver->dropped);
        PostMessageW(window_, kAddPendingDrops, 0, 0);
      }
      return TRUE;
    }
    case kAddPendingDrops:
      for (std::wstring& path : std::exchange(pendingDrops_, {})) {
        droppedPath_ = std::move(path);
        addDropped();
      }
      Edited();
      return 0;
    case WM_NEXTDLGCTL: {
      // The dialog manager moves the focus for a label's access key with this message, which
      // only a dialog's own procedure answers: to the label first, then on to its field.
      HWND next = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                 : GetNextDlgTabItem(window_, GetFocus(), wParam != 0);
      if (next) {
        SetFocus(next);
        if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
          SendMessageW(next, EM_SETSEL, 0, -1);
      }
      return 0;
    }
    case WM_DRAWITEM:
      for (auto& page : pages_) {
        if (page->OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
      }
      return FALSE;
    case WM_MENUCHAR:
      return programs_.OnMenuChar(LOWORD(wParam), reinterpret_cast<HMENU>(lParam));
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED && tabs_) layout();
      return 0;
    case WM_GETMINMAXINFO: {
      auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
      limits.ptMinTrackSize.x = scale_(kMinimumClientWidth) + frame_.cx;
      limits.ptMinTrackSize.y = scale_(kMinimumClientHeight) + frame_.cy;
      return 0;
    }
    case WM_CLOSE:
      if (unsaved() || model_.FirstRefused()) {
        int answer = Ask(Wide(text::SaveQuestion), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL || (answer == IDYES && !save())) return 0;
      }
      DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace quib::editor::win32
