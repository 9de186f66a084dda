// A deterministic simulated desktop. Implements every part of the Platform on a virtual clock:
// timers fire when the clock passes their due time, Sleep moves the clock without delivering
// messages, keys and the pointer are set by the test, modal boxes are answered from a queue (and
// may stay open for a while, delivering timer ticks), and every effect is recorded in order.
// The settings file is a real file, read and written by the portable reader and writer.
// Timer1's system timer and the heartbeat follow the tick driver, as on Windows; every key change
// is announced to it, and the mouse's buttons and moves while the program watches the buttons,
// unless the test loses the signal.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/portable/posix_files.h"
#include "platform/portable/tick_driver.h"
#include "platform/sim/sim_canvas.h"
#include "platform/sim/sim_events.h"
#include "platform/sim/sim_keyboard.h"

namespace quib::sim {

struct QueuedAnswer {
  BoxAnswer answer = BoxAnswer::Ok;
  std::optional<std::string> text;  // the edited line of an input dialog
  std::uint32_t openMs = 0;         // how long the box stays open, delivering ticks
};

struct IdleWait {
  std::uint32_t process = 0;
  std::uint32_t timeoutMs = 0;
  bool attached = false;  // our input was attached to a thread meanwhile
  friend bool operator==(const IdleWait&, const IdleWait&) = default;
};

struct SimWindow {
  std::uint32_t thread = 0;
  std::uint32_t process = 0;
  bool iconic = false;
  bool zoomed = false;
  // What the window in front shows of itself.
  Rect bounds;
  bool titled = false;
  bool hidden = false;   // hidden or cloaked
  bool desktop = false;  // the desktop or the shell's own window
  std::string program;   // the executable's file name
  bool above = false;    // elevated, above this program
};

struct SimForm {
  bool created = false;
  bool visible = false;
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  std::map<ComponentId, std::string> texts;
  std::map<ComponentId, std::string> hints;
  std::map<ComponentId, bool> visibleComponents;
};

struct SimTrayIcon {
  IconHandle icon = 0;
  std::string tip;
};

class SimPlatform : public Platform {
 public:
  static constexpr std::uint32_t OwnThread = 1;
  static constexpr std::uint32_t OwnProcess = 1;

  explicit SimPlatform(std::string programFolder);

  // The test's side of the desktop.
  std::uint64_t Now() const { return now_; }
  // The primary monitor's size: the first monitor keeps its place at (0, 0).
  void SetScreenSize(std::int32_t width, std::int32_t height);
  // Every monitor, the primary first; it starts at (0, 0) and gives the screen's size.
  void SetMonitors(std::vector<Rect> monitors);
  void SetLayout(KeyboardLayout layout) { layout_ = layout; }
  void SetKey(std::int32_t vk, bool held);
  void SetCursor(std::int32_t x, std::int32_t y);
  // The tick gate off: every tick of Timer1 runs, as without one.
  void DisableTickGate() { ticks_.NoSignal(); }
  // The input signal stops announcing (or announces again); the system still sees the input.
  void LoseInputSignal(bool lost) { signalLost_ = lost; }
  // Input of a device that is neither keyboard nor mouse (a gamepad, a sensor): the system's
  // time of the last input moves, and the signal announces nothing.
  void OtherDeviceInput() { lastInput_ = now_; }
  std::uint64_t lastInputTime() const { return lastInput_; }
  // The session locked or disconnected, or the display off; and back.
  void SetUserPresent(bool present) { ticks_.UserPresent(present); }
  const TickGate& gate() const { return ticks_.gate(); }
  const KeyMemory& tickKeys() const { return ticks_.keys(); }
  bool watchesButtons() const { return watchesButtons_; }
  // Whether the signal hears the mouse now: its buttons watched and no tick polling them.
  bool hearsMouse() const { return mouseHeard_; }
  void QueueAnswer(QueuedAnswer answer) { answers_.push_back(std::move(answer)); }
  void QueueShellResult(std::int64_t result) { shellResults_.push_back(result); }
  void FailNextChdir() { failNextChdir_ = true; }
  void FailWrites(bool fail) { failWrites_ = fail; }
  // A window of another program (or of this thread) that can be made the foreground.
  WindowHandle AddWindow(std::uint32_t thread, std::uint32_t process);
  void SetForeground(WindowHandle window) { foreground_ = window; }
  void RefuseAttach(bool refuse) { refuseAttach_ = refuse; }
  SimWindow& Window(WindowHandle handle) { return windows_.at(handle); }

  // Delivery to the program. The sink is set by RunMessageLoop, or directly by a test.
  void SetSink(EventSink* sink) { sink_ = sink; }
  // What RunMessageLoop runs in place of a real loop: the test's script.
  void SetDriver(std::function<void(SimPlatform&)> driver) { driver_ = std::move(driver); }
  // Lets ms pass, running every timer tick that falls due.
  void Advance(std::uint64_t ms);
  // Runs the next n ticks of Timer1 (other timers due before them run too); false when
  // Timer1 is not running. A tick that the gate leaves out passes as its time.
  bool RunTimer1Ticks(int n);
  void TrayMessage(std::uint32_t id, std::uint32_t mouseMessage);
  void Drop(std::vector<std::string> paths);
  // A path of a later drop that code page 932 cannot spell, as a name with other characters.
  void MarkUnspellable(std::string path) { unspellable_.insert(std::move(path)); }
  void Click(FormId form, ComponentId component);
  void MouseDown(FormId form);
  // Asks to close the main form; true when the program allowed it and its loop has ended.
  bool RequestClose();
  void RestartShell();
  // The settings program's request for a reload without the box; the program's answer.
  bool QuietReload();
  bool LoopEnded() const { return loopEnded_; }
  // The process of the program has ended: its mutex name is gone.
  void EndProcess() { mutexes_.erase(ownMutex_); }
  // Another instance creates the mutex between this one's look and its own create.
  void RivalCreatesMutexFirst() { rivalAtCreate_ = true; }

  // What happened.
  const std::vector<TimedEvent>& events() const { return events_; }
  void ClearEvents() { events_.clear(); }
  // From now on every event goes to each as it is recorded and none is kept: a long run stays
  // within a fixed amount of memory.
  void StreamEvents(std::function<void(TimedEvent)> each) { stream_ = std::move(each); }
  // The counters below start again from 0, so a test counts only what follows its set-up.
  void ClearCounters() { settingsOpens_ = settingsWrites_ = screenReads_ = desktopReads_ = 0; }
  const std::map<std::uint32_t, SimTrayIcon>& trayIcons() const { return tray_; }
  const SimForm& form(FormId id) const { return forms_[static_cast<int>(id)]; }
  const SimCanvas& canvas() const { return canvas_; }
  const std::string& currentDirectory() const { return currentDirectory_; }
  bool showHints() const { return showHints_; }
  bool taskbarButtonHidden() const { return taskbarButtonHidden_; }
  std::uint32_t hintHidePause() const { return hintHidePause_; }
  const std::string& title() const { return title_; }
  bool acceptsDrops() const { return acceptsDrops_; }
  std::size_t liveIcons() const { return liveIcons_.size(); }
  // The paths of every AssociatedIcon, in order.
  const std::vector<std::string>& iconPaths() const { return iconPaths_; }
  bool mutexHeld(const std::string& name) const { return mutexes_.count(name) != 0; }
  std::uint64_t settingsOpens() const { return settingsOpens_; }
  std::uint64_t settingsWrites() const { return settingsWrites_; }
  std::uint64_t screenReads() const { return screenReads_; }
  // Reads of the monitors and of the window in front.
  std::uint64_t desktopReads() const { return desktopReads_; }
  // Reads of the key state that reached the desktop, ticks of Timer1 delivered, heartbeats.
  std::uint64_t keyReads() const { return keyReads_; }
  std::uint64_t timer1Ticks() const { return timer1Ticks_; }
  std::uint64_t heartbeats() const { return heartbeats_; }
  // Called with the time of each tick of Timer1 that the gate delivers.
  std::function<void(std::uint64_t)> onTimer1Tick;
  const std::vector<IdleWait>& idleWaits() const { return idleWaits_; }

  // Platform.
  bool MutexExists(std::string_view name) override;
  bool CreateNamedMutex(std::string_view name) override;
  void ReleaseMutex() override;
  std::string ProgramFolder() override { return programFolder_; }
  void SetApplicationTitle(std::string_view title) override { title_ = title; }
  void HideTaskbarButton() override { taskbarButtonHidden_ = true; }
  void SetHintHidePause(std::uint32_t ms) override { hintHidePause_ = ms; }
  void SetShowHints(bool on) override;
  void CreateForm(const FormLayout& layout) override;
  WindowHandle FormWindow(FormId form) override;
  void ShowForm(FormId form) override;
  void HideForm(FormId form) override;
  bool FormVisible(FormId form) override { return formRef(form).visible; }
  void SetFormBounds(FormId form, std::int32_t left, std::int32_t top, std::int32_t width,
                     std::int32_t height) override;
  void SetFormPosition(FormId form, std::int32_t left, std::int32_t top) override;
  std::int32_t FormWidth(FormId form) override { return formRef(form).width; }
  std::int32_t FormHeight(FormId form) override { return formRef(form).height; }
  void SetComponentText(FormId form, ComponentId component, std::string_view text) override;
  void SetComponentHint(FormId form, ComponentId component, std::string_view hint) override;
  void SetComponentVisible(FormId form, ComponentId component, bool visible) override;
  void AcceptDrops(FormId) override { acceptsDrops_ = true; }
  Canvas& PopupCanvas() override { return canvas_; }
  void RunMessageLoop(EventSink& sink) override;
  BoxAnswer ShowMessageBox(std::string_view text, std::string_view caption, BoxButtons buttons,
                           BoxIcon icon) override;
  bool InputQuery(std::string_view caption, std::string_view prompt, std::string& value) override;
  void SetTimerEnabled(TimerId timer, bool enabled) override;
  void SetTimerInterval(TimerId timer, std::uint32_t ms) override;
  bool TimerEnabled(TimerId timer) override { return timers_[index(timer)].enabled; }
  std::uint32_t TimerInterval(TimerId timer) override { return timers_[index(timer)].interval; }
  void Sleep(std::uint32_t ms) override;
  std::int16_t GetAsyncKeyState(std::int32_t vk) override;
  Point GetCursorPos() override { return cursor_; }
  std::int32_t ScreenWidth() override;
  std::int32_t ScreenHeight() override;
  ShortCut TextToShortCut(std::string_view text) override;
  void WatchButtons(bool watch) override;
  void KeybdEvent(std::uint8_t vk, bool up) override;
  bool KeyDown(std::uint8_t vk) override { return keys_[vk]; }
  std::int16_t KeyForChar(char c) override { return VkKeyScanOn(layout_, c); }
  bool IsDBCSLeadByte(std::uint8_t byte) override;
  WindowHandle GetForegroundWindow() override { return foreground_; }
  std::uint32_t GetWindowThreadProcessId(WindowHandle window, std::uint32_t* processId) override;
  std::uint32_t GetCurrentThreadId() override { return OwnThread; }
  bool AttachThreadInput(std::uint32_t from, std::uint32_t to, bool attach) override;
  void WaitForInputIdle(std::uint32_t processId, std::uint32_t timeoutMs) override;
  WindowHandle GetFocus() override;
  void PostCharacter(WindowHandle window, std::uint8_t lead, std::uint8_t trail,
                     std::intptr_t lParam) override;
  bool IsIconic(WindowHandle window) override;
  bool IsZoomed(WindowHandle window) override;
  void ShowWindow(WindowHandle window, std::int32_t command) override;
  void SetForegroundWindow(WindowHandle window) override;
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
  std::optional<Rect> MonitorAt(Point p) override;
  std::optional<FrontWindow> WindowInFront(bool withProgram) override;
  void ShowTrail(const Rect& monitor) override {
    record(TrailEvent{TrailOp::Show, monitor, {}, {}});
  }
  void ExtendTrail(Point from, Point to) override {
    record(TrailEvent{TrailOp::Line, {}, from, to});
  }
  void HideTrail() override { record(TrailEvent{TrailOp::Hide, {}, {}, {}}); }
  std::unique_ptr<SettingsReader> OpenSettings(const std::string& path) override;
  std::optional<RestoredFile> RestoreSettingsFile(const std::string& path) override;
  FolderAccess SettingsFolderAccess(const std::string&) override { return folderAccess_; }
  void SetSettingsFolderAccess(FolderAccess access) { folderAccess_ = std::move(access); }
  bool WriteSettingText(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value) override;

  // Handles of the program's own windows.
  static constexpr WindowHandle PanelWindow = 1;
  static constexpr WindowHandle PopupWindow = 2;

 private:
  struct SimTimer {
    bool enabled = false;
    std::uint32_t interval = 0;
    std::uint64_t due = 0;
  };
  static int index(TimerId t) { return t == TimerId::Timer1 ? 0 : 1; }
  bool running(const SimTimer& t) const { return t.enabled && t.interval > 0; }
  // Timer1's system timer: running, and the gate open.
  bool delivering(TimerId timer) const {
    return running(timers_[index(timer)]) && (timer != TimerId::Timer1 || ticks_.TimerRuns());
  }
  // The desktop's side of the tick driver.
  struct Host : TickHost {
    explicit Host(SimPlatform& sim) : sim(sim) {}
    std::uint32_t Milliseconds() override { return static_cast<std::uint32_t>(sim.now_); }
    void RunSystemTimer(bool run) override {
      if (run) sim.alignTimer1();
    }
    void RunHeartbeat(bool run) override;
    bool Listen(bool buttons) override {
      sim.mouseHeard_ = buttons;
      return true;
    }
    bool StillListening() override { return true; }
    bool SystemKeyDown(std::uint8_t vk) override { return sim.keys_[vk]; }
    SimPlatform& sim;
  };
  SimForm& formRef(FormId id) { return forms_[static_cast<int>(id)]; }
  void record(Event event) {
    if (stream_) {
      stream_({now_, std::move(event)});
    } else {
      events_.push_back({now_, std::move(event)});
    }
  }
  void recordForm(FormId id);
  std::intptr_t start(ShellExecuteEvent event);  // the result queued, or a success
  // Delivers every tick due up to target, in due order; the clock ends at target.
  void deliverUntil(std::uint64_t target);
  // Delivers what falls due first, if anything does by target.
  bool deliverNext(std::uint64_t target);
  void wake();
  std::optional<TimerId> nextDue() const;
  void fire(TimerId timer);
  void beat();
  void announce(bool keys, bool mouse, std::uint8_t key = 0);
  // Where the gate opened: Timer1's next tick is where its schedule puts it after now.
  void alignTimer1();
  void timer1Changed() { ticks_.Timer1Runs(running(timers_[0])); }
  QueuedAnswer takeAnswer();

  std::string programFolder_;
  std::uint64_t now_ = 0;
  std::vector<Rect> monitors_ = {{0, 0, 1024, 768}};
  KeyboardLayout layout_ = KeyboardLayout::Us;
  std::array<bool, 256> keys_ = {};
  std::array<bool, 256> pressedSinceRead_ = {};
  Point cursor_;
  std::deque<QueuedAnswer> answers_;
  std::deque<std::int64_t> shellResults_;
  bool failNextChdir_ = false;
  FolderAccess folderAccess_;
  bool failWrites_ = false;
  bool refuseAttach_ = false;
  std::map<WindowHandle, SimWindow> windows_;
  WindowHandle nextWindow_ = 100;
  WindowHandle foreground_ = 0;
  std::set<std::pair<std::uint32_t, std::uint32_t>> attached_;
  std::vector<IdleWait> idleWaits_;
  EventSink* sink_ = nullptr;
  std::function<void(SimPlatform&)> driver_;
  bool loopEnded_ = false;
  std::array<SimTimer, 2> timers_;
  Host host_{*this};
  TickDriver ticks_{host_, true};  // its input events are exact
  bool signalLost_ = false;
  bool watchesButtons_ = false, mouseHeard_ = false;
  std::uint64_t lastInput_ = 0;
  std::optional<std::uint64_t> heartbeatDue_;
  std::uint64_t keyReads_ = 0, timer1Ticks_ = 0, heartbeats_ = 0;
  std::vector<TimedEvent> events_;
  std::function<void(TimedEvent)> stream_;
  std::map<std::uint32_t, SimTrayIcon> tray_;
  std::array<SimForm, 2> forms_;
  SimCanvas canvas_;
  std::string currentDirectory_;
  bool showHints_ = true;
  bool taskbarButtonHidden_ = false;
  std::uint32_t hintHidePause_ = 2500;
  std::string title_;
  bool acceptsDrops_ = false;
  std::set<std::string> mutexes_;
  std::string ownMutex_;
  bool rivalAtCreate_ = false;
  std::set<IconHandle> liveIcons_;
  IconHandle nextIcon_ = 1000;
  std::vector<std::string> iconPaths_;
  std::map<DropHandle, std::vector<std::string>> drops_;
  DropHandle nextDrop_ = 1;
  std::set<std::string> unspellable_;
  std::uint64_t settingsOpens_ = 0;
  std::uint64_t settingsWrites_ = 0;
  std::uint64_t screenReads_ = 0;
  std::uint64_t desktopReads_ = 0;
  PosixSettingsFile settings_;
};

}  // namespace quib::sim
