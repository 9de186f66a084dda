// The program on the real Win32 API. Every text crosses into Windows through code_page.h: the
// wide functions show code page 932 texts correctly whatever the system's ANSI code page is.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/portable/tick_driver.h"
#include "platform/win32/gdi_canvas.h"
#include "platform/win32/quib/input_signal.h"
#include "platform/win32/quib/trail_window.h"
#include "platform/win32/quib/tray_records.h"
#include "platform/win32/settings_file.h"
#include "platform/win32/system_keys.h"

namespace quib::win32 {

class Win32Platform : public Platform {
 public:
  explicit Win32Platform(HINSTANCE instance);
  // With a stand-in for the shell's notification area.
  Win32Platform(HINSTANCE instance, TrayRecords::Notify notify);
  // With stand-ins for the system's input calls.
  Win32Platform(HINSTANCE instance, InputSource input);
  ~Win32Platform() override;
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  // Process.
  bool MutexExists(std::string_view name) override;
  bool CreateNamedMutex(std::string_view name) override;
  void ReleaseMutex() override;
  std::string ProgramFolder() override;
  void SetApplicationTitle(std::string_view title) override;
  void HideTaskbarButton() override;
  void SetHintHidePause(std::uint32_t ms) override;
  void SetShowHints(bool on) override;

  // Forms.
  void CreateForm(const FormLayout& layout) override;
  WindowHandle FormWindow(FormId form) override;
  void ShowForm(FormId form) override;
  void HideForm(FormId form) override;
  bool FormVisible(FormId form) override;
  void SetFormBounds(FormId form, std::int32_t left, std::int32_t top, std::int32_t width,
                     std::int32_t height) override;
  void SetFormPosition(FormId form, std::int32_t left, std::int32_t top) override;
  std::int32_t FormWidth(FormId form) override;
  std::int32_t FormHeight(FormId form) override;
  void SetComponentText(FormId form, ComponentId component, std::string_view text) override;
  void SetComponentHint(FormId form, ComponentId component, std::string_view hint) override;
  void SetComponentVisible(FormId form, ComponentId component, bool visible) override;
  void AcceptDrops(FormId form) override;
  Canvas& PopupCanvas() override { return canvas_; }
  void RunMessageLoop(EventSink& sink) override;

  // Dialogs.
  BoxAnswer ShowMessageBox(std::string_view text, std::string_view caption, BoxButtons buttons,
                           BoxIcon icon) override;
  bool InputQuery(std::string_view caption, std::string_view prompt, std::string& value) override;

  // Timers.
  void SetTimerEnabled(TimerId timer, bool enabled) override;
  void SetTimerInterval(TimerId timer, std::uint32_t ms) override;
  bool TimerEnabled(TimerId timer) override { return timers_[index(timer)].enabled; }
  std::uint32_t TimerInterval(TimerId timer) override { return timers_[index(timer)].interval; }
  void Sleep(std::uint32_t ms) override {
    ::Sleep(ms);
    ticks_.Forget();
  }
  const TickGate& gate() const { return ticks_.gate(); }
  const KeyMemory& tickKeys() const { return ticks_.keys(); }

  // Input.
  std::int16_t GetAsyncKeyState(std::int32_t vk) override;
  Point GetCursorPos() override;
  std::int32_t ScreenWidth() override;
  std::int32_t ScreenHeight() override;
  ShortCut TextToShortCut(std::string_view text) override;
  void WatchButtons(bool watch) override { ticks_.WatchButtons(watch); }

  // Key synthesis and the foreground window.
  void KeybdEvent(std::uint8_t vk, bool up) override {
    keys_.KeybdEvent(vk, up);
    ticks_.Forget();  // raw input announces it too, once the thread takes its messages
  }
  bool KeyDown(std::uint8_t vk) override { return keys_.KeyDown(vk); }
  std::int16_t KeyForChar(char c) override { return keys_.KeyForChar(c); }
  bool IsDBCSLeadByte(std::uint8_t byte) override { return keys_.IsDBCSLeadByte(byte); }
  WindowHandle GetForegroundWindow() override { return keys_.GetForegroundWindow(); }
  std::uint32_t GetWindowThreadProcessId(WindowHandle window, std::uint32_t* processId) override {
    return keys_.GetWindowThreadProcessId(window, processId);
  }
  std::uint32_t GetCurrentThreadId() override { return keys_.GetCurrentThreadId(); }
  bool AttachThreadInput(std::uint32_t from, std::uint32_t to, bool attach) override {
    return keys_.AttachThreadInput(from, to, attach);
  }
  void WaitForInputIdle(std::uint32_t processId, std::uint32_t timeoutMs) override {
    keys_.WaitForInputIdle(processId, timeoutMs);
  }
  WindowHandle GetFocus() override { return keys_.GetFocus(); }
  void PostCharacter(WindowHandle window, std::uint8_t lead, std::uint8_t trail,
                     std::intptr_t lParam) override {
    keys_.PostCharacter(window, lead, trail, lParam);
  }
  bool IsIconic(WindowHandle window) override { return keys_.IsIconic(window); }
  bool IsZoomed(WindowHandle window) override { return keys_.IsZoomed(window); }
  void ShowWindow(WindowHandle window, std::int32_t command) override {
    keys_.ShowWindow(window, command);
  }
  void SetForegroundWindow(WindowHandle window) override { keys_.SetForegroundWindow(window); }

  // Shell.
  std::intptr_t ShellExecuteFile(std::string_view verb, std::string_view file,
                                 std::string_view parameters, std::string_view directory,
                                 std::int32_t show) override;
  std::intptr_t StartCompanion(std::string_view file, std::string_view parameters,
                               std::string_view directory, std::int32_t show) override;
  void WinExec(std::string_view commandLine, std::int32_t show) override;
  bool ChangeDirectory(std::string_view folder) override;
  void ShellNotifyIcon(TrayOp op, const TrayIconData& data) override;
  IconHandle AssociatedIcon(std::string_view path) override;
  void DestroyIcon(IconHandle icon) override;
  IconHandle PictureIcon(Picture picture) override;
  std::uint32_t DragQueryFileCount(DropHandle drop) override;
  std::optional<std::string> DragQueryFileName(DropHandle drop, std::uint32_t index) override;
  void DragFinish(DropHandle drop) override;

  // Desktop.
  std::optional<Rect> MonitorAt(Point p) override;
  std::optional<FrontWindow> WindowInFront(bool withProgram) override;

  // Trail.
  void ShowTrail(const Rect& monitor) override { trail_.Show(monitor); }
  void ExtendTrail(Point from, Point to) override { trail_.Extend(from, to); }
  void HideTrail() override { trail_.Hide(); }

  // Settings file.
  std::unique_ptr<SettingsReader> OpenSettings(const std::string& path) override {
    return settingsFile_.OpenSettings(path);
  }
  std::optional<RestoredFile> RestoreSettingsFile(const std::string& path) override {
    return settingsFile_.RestoreSettingsFile(path);
  }
  bool WriteSettingText(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value) override {
    return settingsFile_.WriteSettingText(path, section, key, value);
  }
  std::string KeptCopy() const override { return settingsFile_.KeptCopy(); }

 private:
  struct Component {
    explicit Component(const ComponentLayout& l) : layout(l) {}
    ComponentLayout layout;
    HWND window = nullptr;  // none for bevels and the popup's drawing surface
    RECT bounds = {};       // in the form's client area, scaled
    HFONT font = nullptr;
    std::wstring hint;  // the tool-tip needs the text to outlive the call
    bool visible = true;
  };
  struct Form {
    FormLayout layout;
    HWND window = nullptr;
    HWND tooltip = nullptr;
    HWND lastFocus = nullptr;
    int dpi = 96;
    std::vector<Component> components;
  };
  struct TimerState {
    bool enabled = false;
    std::uint32_t interval = 0;
    bool armed = false;  // the system's timer exists; it may outlive a stop by one tick
    std::uint32_t armedInterval = 0;
    bool ticking = false;  // its tick is being handled
  };
  static int index(TimerId t) { return t == TimerId::Timer1 ? 0 : 1; }
  Form& form(FormId id) { return forms_[static_cast<int>(id)]; }
  Component* component(FormId id, ComponentId c);

  // application.cpp
  static LRESULT CALLBACK ApplicationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // forms.cpp
  void registerFormClass(const FormLayout& layout);
  void createComponent(Form& f, Component& c);
  void layOut(Form& f, int dpi);
  void addTooltip(Form& f, Component& c);
  void autoSize(Component& c);
  void paintForm(Form& f, HDC dc);
  // message_loop.cpp
  static LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT formMessage(Form& f, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT panelMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  void applyTimer(TimerId timer);
  // tick_host.cpp
  struct Host : TickHost {
    explicit Host(Win32Platform& platform) : platform(platform) {}
    std::uint32_t Milliseconds() override { return platform.source_.tickCount(); }
    void RunSystemTimer(bool run) override;
    void RunHeartbeat(bool run) override;
    bool Listen(bool buttons) override { return platform.signal_.Listen(buttons); }
    bool StillListening() override { return platform.signal_.StillListening(); }
    bool SystemKeyDown(std::uint8_t vk) override;
    Win32Platform& platform;
  };
  // The lock screen, a session switched away from, the display off.
  void listenForPresence();
  void stopListeningForPresence();
  void presenceChanged(UINT message, WPARAM wParam, LPARAM lParam);
  // A stream of other messages keeps WM_TIMER from being made: a tick overdue is taken out of
  // turn.
  void tickIfOverdue();
  int physicalKey(int vk);
  void requestClose();
  void panelDestroyed();
  // popup_mouse.cpp
  LRESULT popupMouse(Form& f, UINT message, LPARAM lParam);
  RECT popupImage(const Form& f) const;
  // message_box.cpp
  std::vector<HWND> beginModal();
  void endModal(const std::vector<HWND>& disabled);
  // tray_icons.cpp
  void retryTrayIcons();
  void armTrayRetry();
  void shellRestarted();

  static constexpr UINT_PTR TrayRetryTimer = 1;   // on the application window
  static constexpr UINT_PTR TimerIds[] = {1, 2};  // Timer1 and Timer2, on the panel
  static constexpr UINT_PTR HeartbeatTimer = 3;   // on the panel too

  HINSTANCE instance_;
  InputSource source_;
  Host host_{*this};
  TickDriver ticks_{host_, false};
  InputSignal signal_{instance_, source_,
                      [this](bool keys, std::uint8_t key) { ticks_.OnInput(keys, key); }};
  DWORD lastTick1_ = 0;  // when Timer1 last ticked
  bool locked_ = false, disconnected_ = false, displayOff_ = false;
  HPOWERNOTIFY displayNotify_ = nullptr;
  std::optional<Point> lastCursor_;
  HWND application_ = nullptr;  // hidden owner of the forms: carries the taskbar presence
  HANDLE mutex_ = nullptr;
  SettingsFile settingsFile_;
  SystemKeys keys_;
  std::array<Form, 2> forms_;
  std::array<TimerState, 2> timers_;
  EventSink* sink_ = nullptr;
  bool closeAllowed_ = false;
  bool closing_ = false;        // the exit question is open
  int modalDepth_ = 0;          // boxes open
  bool closeDeferred_ = false;  // a close came while a box was open
  bool comReady_ = false;
  TrayRecords trayRecords_;
  int trayRetriesLeft_ = 0;
  bool popupImagePressed_ = false;  // a left press on the popup's image waits for its release
  UINT taskbarCreated_ = 0;
  UINT quietReload_ = 0;
  std::uint32_t hintHidePause_ = 2500;
  bool showHints_ = true;
  std::array<HICON, 7> pictures_ = {};      // 32 pixels, for the panel
  std::array<HICON, 7> trayPictures_ = {};  // the same at the small-icon size
  HICON panelPicture_ = nullptr;
  GdiCanvas canvas_;
  TrailWindow trail_;
};

}  // namespace quib::win32
