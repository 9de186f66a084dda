// What the settings window asks of each of its pages: it holds them in the tabs' order and
// hands every page the same calls, and each message to them in turn until one takes it.
#pragma once

#include <windows.h>

#include <optional>

#include "editor/settings_model.h"

namespace quib::editor::win32 {

class Page {
 public:
  virtual ~Page() = default;

  // The page's controls, on the window itself (the tab control shows only its strip).
  virtual void Create(HWND parent) = 0;
  // After the window's size, DPI or font changed.
  virtual void Layout() = 0;
  virtual void Show(bool visible) = 0;
  // The model was replaced (an open, a save, the file read again).
  virtual void Reload() {}
  // After every change to the model, from any page: the page shows its values and notes again.
  virtual void NotesChanged() = 0;
  // The field of a value the model refused, in front, with the page already shown; false when
  // that value is not edited on this page.
  virtual bool Focus(const RefusedPlace& place) = 0;

  // Each is true when the message was this page's.
  virtual bool OnCommand(int id, int code) = 0;
  virtual bool OnNotify(const NMHDR&) { return false; }
  virtual bool OnDrawItem(const DRAWITEMSTRUCT&) { return false; }
  // A message of the shown page's controls before the dialog's navigation sees it.
  virtual bool PreTranslate(const MSG&) { return false; }
  // The text colour of a note, or nullopt for a control that is no note of this page.
  virtual std::optional<COLORREF> NoteColour(HWND control) const = 0;
};

}  // namespace quib::editor::win32
