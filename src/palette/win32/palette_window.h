// The palette's window: a button for each command shown, with its program's icon and its
// description, opened at the pointer; the keyboard and one click start a command as Quib.exe
// starts it, and the window closes as soon as it is no longer in front.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "palette/palette_choice.h"
#include "palette/palette_commands.h"
#include "palette/palette_list.h"
#include "palette/palette_request.h"
#include "palette/palette_typing.h"
#include "platform/win32/boxes.h"
#include "platform/win32/gdi_canvas.h"
#include "platform/win32/shell.h"
#include "platform/win32/system_keys.h"

namespace quib::palette::win32 {

inline constexpr wchar_t PaletteClass[] = L"QuibPalette";

class PaletteWindow {
 public:
  // programFolder, with its final separator, holds the settings file and the settings program;
  // target is the window a typing command types into (request.keys says whether it may).
  PaletteWindow(std::string programFolder, PaletteRequest request, HWND target,
                std::vector<PaletteCommand> commands, PaletteSettings settings);
  ~PaletteWindow();
  PaletteWindow(const PaletteWindow&) = delete;
  PaletteWindow& operator=(const PaletteWindow&) = delete;

  // Opens it on the monitor under the pointer and brings it to the front.
  bool Create(HINSTANCE instance);
  // The palette's keys, whichever of its windows has the focus.
  bool PreTranslate(const MSG& message);

 private:
  // A place in the list: a command's button, or the caption of a group of them.
  struct Slot {
    std::optional<std::size_t> item;  // into items_
    std::wstring caption;             // a group's
  };
  struct Metrics {
    int dpi = 96;
    int margin = 0, line = 0, title = 0, icon = 0, row = 0, column = 0, rows = 0, columns = 0;
    int textWidth = 0;  // of the widest line above the buttons
    int Scale(int pixels) const { return MulDiv(pixels, dpi, 96); }
  };

  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  void makeButtons(HINSTANCE instance);
  void measure(int dpi, const RECT& work);
  SIZE clientSize() const;
  void place();
  void paint(HDC dc);
  void drawButton(const DRAWITEMSTRUCT& draw);
  bool onKey(WPARAM key);
  void onCharacter(wchar_t c);
  void changed();
  void start(std::size_t item);
  void type(const std::string& keys, std::string_view description);
  void lookWhileTyping();
  void openSettings();
  void close();
  std::wstring emptyText() const;
  std::wstring headerText() const;

  std::string programFolder_;
  // No hidden window of its own: the palette is in front when it starts something.
  quib::win32::ProgramStarter starter_{nullptr};
  quib::win32::BoxesInFront boxes_{nullptr};
  PaletteRequest request_;
  std::vector<PaletteCommand> commands_;
  PaletteSettings settings_;
  std::vector<PaletteItem> items_;
  std::vector<Slot> slots_;
  std::vector<RECT> captions_;  // a slot's, where its caption shows; empty for a button's
  PaletteChoice choice_;
  std::vector<HICON> icons_;       // one an item, from the command line's program
  std::vector<HWND> buttons_;      // one an item
  HWND settingsButton_ = nullptr;  // only while nothing can be listed
  HWND window_ = nullptr;
  HFONT font_ = nullptr, bold_ = nullptr;
  Metrics metrics_;
  quib::win32::GdiCanvas trace_;
  bool leaving_ = false;  // a start is under way: losing the front is no reason to close
  HWND target_;
  quib::win32::SystemKeys keys_;
  WPARAM lastKeyDown_ = 0;  // the key that picked, when one did
  // A typing command picked: its keys, and the hand-over of the front they wait for.
  std::string typing_;
  TypingHandOver handOver_;
  DWORD pickedAt_ = 0;
};

}  // namespace quib::palette::win32
