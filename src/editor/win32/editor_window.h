// The settings program's main window: the file, its model and the check of it, the two pages,
// and saving, closing and the reload of a running Quib.exe.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "editor/check_notes.h"
#include "editor/settings_model.h"
#include "editor/settings_read.h"
#include "editor/win32/control_ids.h"
#include "editor/win32/controls.h"
#include "editor/win32/program_picker.h"
#include "editor/window_fit.h"
#include "platform/win32/key_names.h"
#include "platform/win32/settings_file.h"

namespace quib::editor::win32 {

class CommandPage;
class Page;

class EditorWindow {
 public:
  // folder: the program's own, with its final backslash; droppedPath: the argument, if any.
  EditorWindow(std::wstring folder, std::optional<std::wstring> droppedPath);
  ~EditorWindow();

  // False when the file cannot be opened; the reason has been shown.
  bool Create(int show);
  HWND window() const { return window_; }
  // Keys the window handles before the dialog navigation: Ctrl+S, Ctrl+Tab.
  bool PreTranslate(const MSG& message);

  // The bottom row's buttons, on every page: Apply, Save, Reload, Close.
  static const std::array<std::string_view, 4> kBottomRow;

  // For the pages.
  SettingsModel& model() { return model_; }
  const CheckNotes& notes() const { return notes_; }
  HFONT font() const { return font_; }
  const Scale& scale() const { return scale_; }
  // The client area in layout units, at least the minimum: the pages grow with it.
  struct Size {
    int width, height;
  };
  Size units() const { return units_; }
  // After every change to the model: the check, the caption, the notes of both pages.
  void Edited();
  int Ask(std::wstring_view text, UINT buttons);
  ProgramPicker& programs() { return programs_; }
  std::wstring ReadLink();

 private:
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  bool open();
  void addDropped();
  void fit(HMONITOR monitor);
  void layout();
  void makeFont();
  void showPage(int page);
  void repaint();
  void updateCaption();
  void setStatus(std::wstring_view text);
  bool save();
  // applying: after Apply's save, with every answer in the status line.
  void reloadQuib(bool applying);
  // The file as taken (its bytes on disk, how it was taken) and the text the window edits.
  void reopen(OpenedFile file, std::string text);
  // Edits, or a conversion that only a save writes.
  bool unsaved() const { return model_.Modified() || opened_.converted; }

  ProgramPicker programs_;
  std::wstring folder_, path_;
  std::optional<std::wstring> droppedPath_;
  // Paths another start of the program handed over, added as new commands.
  static constexpr UINT kAddPendingDrops = WM_APP + 1;
  std::vector<std::wstring> pendingDrops_;
  OpenedFile opened_;
  SettingsModel model_;
  // The check reads the file with the system's tables and the user's keyboard, as Quib.exe does.
  quib::win32::Win32Cp932 codec_;
  check::CheckEnvironment checkEnvironment_{codec_, quib::win32::LayoutKeyName};
  CheckNotes notes_;
  std::wstring tableNote_;  // the status line's note on the table, while it shows
  HWND window_ = nullptr, tabs_ = nullptr, apply_ = nullptr, save_ = nullptr, reload_ = nullptr,
       close_ = nullptr, status_ = nullptr;
  HFONT font_ = nullptr;
  Scale scale_;
  int screenDpi_ = 96;
  SIZE frame_ = {};
  FitRect placed_;
  std::wstring restoredFrom_;   // the leftover the missing file was put back from at open
  bool missingAtOpen_ = false;  // no Quib.Ini yet: the first save makes it
  Size units_{kPreferredClientWidth, kPreferredClientHeight};
  // The tabs, in order.
  static constexpr int kCommandsPage = 0, kOptionsPage = 1, kAllKeysPage = 2, kPages = 3;
  std::array<std::unique_ptr<Page>, kPages> pages_;
  CommandPage& commands_;  // the first page, which the dropped files and the table's end need
  int page_ = kCommandsPage;
};

}  // namespace quib::editor::win32
