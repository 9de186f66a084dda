// The one seam between the portable core and the operating system. Everything the core needs of
// the window manager, input, the shell, timers, dialogs and the settings file is here, in plain
// types. Texts are code page 932 byte strings; window and icon handles are opaque numbers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/layout.h"

namespace quib {

// A top-level window anywhere on the desktop, ours or another program's; 0 is none.
using WindowHandle = std::uint64_t;
// An icon picture held by the platform; 0 is none.
using IconHandle = std::uint64_t;
// The files of one drop, valid until DragFinish.
using DropHandle = std::uint64_t;

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

enum class TimerId { Timer1, Timer2 };
enum class BoxButtons { Ok, OkCancel };
enum class BoxIcon { None, Stop };
enum class BoxAnswer { Ok, Cancel };

// The pictures the program itself owns: the program icon and the panel's hidden images.
enum class Picture { Program, Image14, Image15, Image16, Image17, Image18, Image19 };

enum class TrayOp { Add, Modify, Delete };

// The shell's notification-icon record in its first form: the fields our calls fill.
struct TrayIconData {
  std::uint32_t cbSize = 0;
  WindowHandle hWnd = 0;
  std::uint32_t uID = 0;
  std::uint32_t uFlags = 0;
  std::uint32_t uCallbackMessage = 0;
  IconHandle hIcon = 0;
  char szTip[64] = {};
};

// Virtual-key code and modifiers of a shortcut text.
struct ShortCut {
  std::uint16_t code = 0;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// One reader of the settings file: the file is read once, when the reader is opened.
class SettingsReader {
 public:
  virtual ~SettingsReader() = default;
  // The text of section/key, at most 1023 bytes, or the default when either is missing.
  virtual std::string ReadText(std::string_view section, std::string_view key,
                               std::string_view defaultText) = 0;
};

// Drawing surface of the popup's image, with GDI's rules: rectangles and ellipses exclude
// their right and bottom edges; a line excludes its end point.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void SetSize(std::int32_t width, std::int32_t height) = 0;
  virtual void SetPen(Rgb colour) = 0;
  virtual void SetBrush(Rgb colour) = 0;
  virtual void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
  virtual void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
  virtual void MoveTo(std::int32_t x, std::int32_t y) = 0;
  virtual void LineTo(std::int32_t x, std::int32_t y) = 0;
};

// What the platform delivers to the program while its message loop runs.
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void OnTimer(TimerId timer) = 0;
  // A mouse message of a notification-area icon: icon id and the mouse message number.
  virtual void OnTrayMessage(std::uint32_t id, std::uint32_t mouseMessage) = 0;
  virtual void OnDropFiles(DropHandle drop) = 0;
  // A left press and release on the component.
  virtual void OnClick(FormId form, ComponentId component) = 0;
  // A press of any mouse button on the form itself, beside its components.
  virtual void OnMouseDown(FormId form) = 0;
  // The panel's close box or Alt+F4; answers whether the close is allowed.
  virtual bool OnCloseQuery() = 0;
  // The shell has restarted and the notification area is empty.
  virtual void OnTaskbarCreated() = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Process and application object.
  // Opens the named mutex; true when it exists (the handle is closed again at once).
  virtual bool MutexExists(std::string_view name) = 0;
  // Creates the named mutex, not owned, and keeps its handle; failure is silent.
  virtual void CreateMutex(std::string_view name) = 0;
  virtual void ReleaseMutex() = 0;
  virtual std::string ProgramFolder() = 0;  // with its final path separator
  virtual void SetApplicationTitle(std::string_view title) = 0;
  virtual void HideTaskbarButton() = 0;
  virtual void SetHintHidePause(std::uint32_t ms) = 0;
  virtual void SetShowHints(bool on) = 0;

  // Windows of the program.
  virtual void CreateForm(const FormLayout& layout) = 0;
  virtual WindowHandle FormWindow(FormId form) = 0;
  virtual void ShowForm(FormId form) = 0;  // visible and in front
  virtual void HideForm(FormId form) = 0;
  virtual bool FormVisible(FormId form) = 0;
  virtual void SetFormBounds(FormId form, std::int32_t left, std::int32_t top, std::int32_t width,
                             std::int32_t height) = 0;
  virtual void SetFormPosition(FormId form, std::int32_t left, std::int32_t top) = 0;
  virtual std::int32_t FormWidth(FormId form) = 0;
  virtual std::int32_t FormHeight(FormId form) = 0;
  virtual void SetComponentText(FormId form, ComponentId component, std::string_view text) = 0;
  virtual void SetComponentHint(FormId form, ComponentId component, std::string_view hint) = 0;
  virtual void SetComponentVisible(FormId form, ComponentId component, bool visible) = 0;
  virtual void AcceptDrops(FormId form) = 0;
  virtual Canvas& PopupCanvas() = 0;
  // Runs until the main form's close has been allowed; delivers every event to the sink.
  virtual void RunMessageLoop(EventSink& sink) = 0;

  // Modal boxes; ticks keep arriving while they are open.
  virtual BoxAnswer MessageBox(std::string_view text, std::string_view caption, BoxButtons buttons,
                               BoxIcon icon) = 0;
  // Single-line input dialog; on OK the edited text (at most 255 bytes) is left in value.
  virtual bool InputQuery(std::string_view caption, std::string_view prompt,
                          std::string& value) = 0;

  // Timers on the main form; a timer runs while it is enabled and its period is not 0.
  virtual void SetTimerEnabled(TimerId timer, bool enabled) = 0;
  virtual void SetTimerInterval(TimerId timer, std::uint32_t ms) = 0;
  virtual bool TimerEnabled(TimerId timer) = 0;
  virtual std::uint32_t TimerInterval(TimerId timer) = 0;
  virtual void Sleep(std::uint32_t ms) = 0;  // blocks; delivers no messages

  // Input.
  virtual std::int16_t GetAsyncKeyState(std::int32_t vk) = 0;
  virtual Point GetCursorPos() = 0;
  virtual std::int32_t ScreenWidth() = 0;
  virtual std::int32_t ScreenHeight() = 0;
  // The shortcut-text conversion of the class library on the current keyboard layout.
  virtual ShortCut TextToShortCut(std::string_view text) = 0;

  // Key synthesis and the foreground window.
  virtual void KeybdEvent(std::uint8_t vk, bool up) = 0;
  virtual std::int16_t VkKeyScan(char c) = 0;  // -1 when the layout has no key for c
  virtual bool IsDBCSLeadByte(std::uint8_t byte) = 0;
  virtual WindowHandle GetForegroundWindow() = 0;
  virtual std::uint32_t GetWindowThreadProcessId(WindowHandle window, std::uint32_t* processId) = 0;
  virtual std::uint32_t GetCurrentThreadId() = 0;
  virtual bool AttachThreadInput(std::uint32_t from, std::uint32_t to, bool attach) = 0;
  // Opens the process, waits until it is idle for input (at most timeoutMs) and closes it.
  virtual void WaitForInputIdle(std::uint32_t processId, std::uint32_t timeoutMs) = 0;
  virtual WindowHandle GetFocus() = 0;
  virtual void PostMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                           std::intptr_t lParam) = 0;
  virtual bool IsIconic(WindowHandle window) = 0;
  virtual bool IsZoomed(WindowHandle window) = 0;
  virtual void ShowWindow(WindowHandle window, std::int32_t command) = 0;
  virtual void SetForegroundWindow(WindowHandle window) = 0;

  // Shell.
  // ShellExecute with no owner window; the result is greater than 32 on success.
  virtual std::intptr_t ShellExecute(std::string_view verb, std::string_view file,
                                     std::string_view parameters, std::string_view directory,
                                     std::int32_t show) = 0;
  virtual void WinExec(std::string_view commandLine, std::int32_t show) = 0;
  virtual bool SetCurrentDirectory(std::string_view folder) = 0;
  virtual void ShellNotifyIcon(TrayOp op, const TrayIconData& data) = 0;
  virtual IconHandle ExtractAssociatedIcon(std::string_view path) = 0;
  virtual void DestroyIcon(IconHandle icon) = 0;
  virtual IconHandle PictureIcon(Picture picture) = 0;
  virtual std::uint32_t DragQueryFileCount(DropHandle drop) = 0;
  virtual std::string DragQueryFile(DropHandle drop, std::uint32_t index) = 0;
  virtual void DragFinish(DropHandle drop) = 0;

  // Settings file.
  virtual std::unique_ptr<SettingsReader> OpenSettings(const std::string& path) = 0;
  // Adds or replaces one key; false when the file could not be written.
  virtual bool WriteSettingText(const std::string& path, std::string_view section,
                                std::string_view key, std::string_view value) = 0;
};

// Virtual-key codes and messages the core names.
namespace vk {
inline constexpr std::int32_t LButton = 0x01, RButton = 0x02, MButton = 0x04, Back = 0x08,
                              Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11, Menu = 0x12,
                              Escape = 0x1B, Space = 0x20;
}  // namespace vk

namespace msg {
inline constexpr std::uint32_t User = 0x0400, Char = 0x0102, LButtonDown = 0x0201,
                               LButtonDblClk = 0x0203, RButtonDown = 0x0204, RButtonDblClk = 0x0206;
}  // namespace msg

namespace show {
inline constexpr std::int32_t Normal = 1, Minimized = 2, Maximized = 3, Show = 5, Restore = 9;
}  // namespace show

}  // namespace quib
