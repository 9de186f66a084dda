#include "platform/sim/sim_platform.h"

#include <algorithm>
#include <cstring>

#include "platform/cp932.h"
#include "platform/shortcut_text.h"

namespace quib::sim {
namespace {

SimWindow WindowOf(std::uint32_t thread, std::uint32_t process) {
  SimWindow w;
  w.thread = thread;
  w.process = process;
  return w;
}

}  // namespace

// The program's own forms are windows of its own thread, with a state like any other's.
SimPlatform::SimPlatform(std::string programFolder) : programFolder_(std::move(programFolder)) {
  currentDirectory_ = programFolder_;
  windows_[PanelWindow] = WindowOf(OwnThread, OwnProcess);
  windows_[PopupWindow] = WindowOf(OwnThread, OwnProcess);
}

void SimPlatform::SetScreenSize(std::int32_t width, std::int32_t height) {
  monitors_.front() = {0, 0, width, height};
}

void SimPlatform::SetMonitors(std::vector<Rect> monitors) {
  if (!monitors.empty()) monitors_ = std::move(monitors);
}

namespace {

// Shift, Ctrl and Alt, each with its left- and right-hand key.
struct Sides {
  std::int32_t either, left, right;
};
constexpr Sides kSides[] = {{vk::Shift, vk::LShift, vk::RShift},
                            {vk::Control, vk::LControl, vk::RControl},
                            {vk::Menu, vk::LMenu, vk::RMenu}};

const Sides* SidesOf(std::int32_t vk) {
  for (const Sides& sides : kSides) {
    if (vk == sides.either || vk == sides.left || vk == sides.right) return &sides;
  }
  return nullptr;
}

}  // namespace

// A key that goes down is also reported as pressed since the last read of its state. As on
// Windows, Shift, Ctrl and Alt read as down while either hand's key is, and the generic key
// pressed or let go is the left-hand one (keybd_event without a scan code makes it so).
void SimPlatform::SetKey(std::int32_t vk, bool held) {
  if (vk <= 0 || vk > 255) return;
  auto set = [&](std::int32_t key, bool down) {
    if (down && !keys_[key]) pressedSinceRead_[key] = true;
    keys_[key] = down;
  };
  if (const Sides* sides = SidesOf(vk)) {
    set(vk == sides->either ? sides->left : vk, held);
    set(sides->either, keys_[sides->left] || keys_[sides->right]);
    vk = sides->either;  // raw input names the generic key
  } else {
    set(vk, held);
  }
  const bool button = vk == vk::LButton || vk == vk::RButton || vk == vk::MButton;
  announce(true, button, button ? 0 : static_cast<std::uint8_t>(vk));
}

void SimPlatform::SetCursor(std::int32_t x, std::int32_t y) {
  cursor_ = {x, y};
  announce(false, true);
}

// As raw input: the mouse only while the driver listens to it.
void SimPlatform::announce(bool keys, bool mouse, std::uint8_t key) {
  lastInput_ = now_;
  if (!signalLost_ && (!mouse || mouseHeard_)) ticks_.OnInput(keys, key);
}

WindowHandle SimPlatform::AddWindow(std::uint32_t thread, std::uint32_t process) {
  WindowHandle handle = nextWindow_++;
  windows_[handle] = WindowOf(thread, process);
  return handle;
}

// --- delivery -------------------------------------------------------------------------------

std::optional<TimerId> SimPlatform::nextDue() const {
  std::optional<TimerId> best;
  for (TimerId t : {TimerId::Timer1, TimerId::Timer2}) {
    if (!delivering(t)) continue;
    if (!best || timers_[index(t)].due < timers_[index(*best)].due) best = t;
  }
  return best;
}

// A tick overdue while the gate was open is delivered late, as one.
void SimPlatform::alignTimer1() {
  SimTimer& t = timers_[0];
  if (!delivering(TimerId::Timer1) || t.due > now_) return;
  t.due += ((now_ - t.due) / t.interval + 1) * t.interval;
}

void SimPlatform::Host::RunHeartbeat(bool run) {
  if (!run) {
    sim.heartbeatDue_.reset();
  } else if (!sim.heartbeatDue_) {
    sim.heartbeatDue_ = sim.now_ + TickDriver::HeartbeatMs;
  }
}

// The system's key state is the desktop's, so only a lost signal leaves anything to find.
void SimPlatform::beat() {
  ++heartbeats_;
  now_ = std::max(now_, *heartbeatDue_);
  *heartbeatDue_ += TickDriver::HeartbeatMs;
  ticks_.OnHeartbeat();
}

// A timer keeps its own schedule: the expiries missed while the thread was busy come as one
// tick, and the next falls due on the schedule, not a period after the late delivery.
void SimPlatform::fire(TimerId timer) {
  SimTimer& t = timers_[index(timer)];
  now_ = std::max(now_, t.due);
  while (t.due <= now_) t.due += t.interval;
  if (timer == TimerId::Timer2) {
    if (sink_) sink_->OnTimer(timer);
    return;
  }
  ++timer1Ticks_;
  if (onTimer1Tick) onTimer1Tick(now_);
  ticks_.BeginTick();
  if (sink_) sink_->OnTimer(timer);
  ticks_.EndTick();
}

// A heartbeat due at the same time as a tick comes after it.
bool SimPlatform::deliverNext(std::uint64_t target) {
  if (loopEnded_) return false;
  std::optional<TimerId> next = nextDue();
  const bool tick = next && timers_[index(*next)].due <= target;
  if (heartbeatDue_ && *heartbeatDue_ <= target &&
      (!tick || *heartbeatDue_ < timers_[index(*next)].due)) {
    beat();
    return true;
  }
  if (!tick) return false;
  fire(*next);
  return true;
}

void SimPlatform::deliverUntil(std::uint64_t target) {
  while (deliverNext(target)) {
  }
  now_ = std::max(now_, target);
}

void SimPlatform::Advance(std::uint64_t ms) {
  deliverUntil(now_ + ms);
}

// While the gate is closed, Timer1's next tick is its place in the schedule: what falls due
// before it is delivered, and then, if the gate is still closed, it passes without a tick.
bool SimPlatform::RunTimer1Ticks(int n) {
  for (int i = 0; i < n; ++i) {
    while (true) {
      SimTimer& t = timers_[0];
      if (loopEnded_ || !running(t)) return false;
      const std::uint64_t ticks = timer1Ticks_;
      if (ticks_.TimerRuns()) {
        if (!deliverNext(t.due)) return false;
        if (timer1Ticks_ != ticks) break;
        continue;
      }
      std::uint64_t due = t.due;
      if (due <= now_) due += ((now_ - due) / t.interval + 1) * t.interval;
      if (deliverNext(due - 1)) continue;
      now_ = due;
      t.due = due + t.interval;
      break;
    }
  }
  return true;
}

void SimPlatform::TrayMessage(std::uint32_t id, std::uint32_t mouseMessage) {
  wake();
  if (sink_) sink_->OnTrayMessage(id, mouseMessage);
}

void SimPlatform::Drop(std::vector<std::string> paths) {
  wake();
  DropHandle handle = nextDrop_++;
  drops_[handle] = std::move(paths);
  if (sink_) sink_->OnDropFiles(handle);
}

void SimPlatform::Click(FormId form, ComponentId component) {
  wake();
  if (sink_) sink_->OnClick(form, component);
}

void SimPlatform::MouseDown(FormId form) {
  wake();
  if (sink_) sink_->OnMouseDown(form);
}

bool SimPlatform::RequestClose() {
  wake();
  if (sink_ && sink_->OnCloseQuery()) loopEnded_ = true;
  return loopEnded_;
}

void SimPlatform::RestartShell() {
  wake();
  tray_.clear();
  if (sink_) sink_->OnTaskbarCreated();
}

bool SimPlatform::QuietReload() {
  wake();
  return sink_ && sink_->OnQuietReload();
}

// What the program is asked to do besides input may change which keys its ticks read.
void SimPlatform::wake() {
  ticks_.Wake();
}

void SimPlatform::RunMessageLoop(EventSink& sink) {
  sink_ = &sink;
  // A loop that ended earlier would keep deliverUntil from delivering any tick to the driver's
  // script. The flag goes up again when the script returns.
  loopEnded_ = false;
  if (driver_) driver_(*this);
  loopEnded_ = true;
  sink_ = nullptr;
}

// --- process and application ----------------------------------------------------------------

bool SimPlatform::MutexExists(std::string_view name) {
  return mutexes_.count(std::string(name)) != 0;
}

bool SimPlatform::CreateNamedMutex(std::string_view name) {
  // The rival's name goes in first, so the insert below finds it taken and fails. This happens
  // once per request.
  if (rivalAtCreate_) mutexes_.insert(std::string(name));
  rivalAtCreate_ = false;
  if (!mutexes_.insert(std::string(name)).second) return false;
  // Noted only on success, so that EndProcess does not remove a name that another instance
  // created.
  ownMutex_ = name;
  return true;
}

// The mutex was never owned, so releasing it changes nothing; its name lives until EndProcess.
void SimPlatform::ReleaseMutex() {}

void SimPlatform::SetShowHints(bool on) {
  showHints_ = on;
  record(TooltipsEvent{on});
}

// --- forms ----------------------------------------------------------------------------------

void SimPlatform::CreateForm(const FormLayout& layout) {
  SimForm& f = formRef(layout.id);
  f.created = true;
  f.visible = false;
  // The form takes the layout's client size as its size and starts hidden; no event is recorded
  // until it is shown.
  f.left = layout.left;
  f.top = layout.top;
  f.width = layout.clientWidth;
  f.height = layout.clientHeight;
  for (const ComponentLayout& c : layout.components) {
    f.texts[c.id] = std::string(c.caption);
    f.hints[c.id] = std::string(c.hint);
    f.visibleComponents[c.id] = c.visible;
  }
}

WindowHandle SimPlatform::FormWindow(FormId form) {
  return form == FormId::FQuib1 ? PanelWindow : PopupWindow;
}

void SimPlatform::recordForm(FormId id) {
  const SimForm& f = formRef(id);
  record(FormEvent{id, f.visible, f.left, f.top, f.width, f.height});
}

void SimPlatform::ShowForm(FormId form) {
  SimForm& f = formRef(form);
  if (f.visible) return;
  f.visible = true;
  recordForm(form);
}

void SimPlatform::HideForm(FormId form) {
  SimForm& f = formRef(form);
  if (!f.visible) return;
  f.visible = false;
  recordForm(form);
  // A hidden form cannot stay in the foreground. No window takes its place, and no ForegroundEvent
  // is recorded.
  if (foreground_ == FormWindow(form)) foreground_ = 0;
}

// A visible form that moves or changes its size is recorded; a hidden one is seen at its show.
void SimPlatform::SetFormBounds(FormId form, std::int32_t left, std::int32_t top,
                                std::int32_t width, std::int32_t height) {
  SimForm& f = formRef(form);
  if (f.left == left && f.top == top && f.width == width && f.height == height) return;
  f.left = left;
  f.top = top;
  f.width = width;
  f.height = height;
  if (f.visible) recordForm(form);
}

void SimPlatform::SetFormPosition(FormId form, std::int32_t left, std::int32_t top) {
  const SimForm& f = formRef(form);
  SetFormBounds(form, left, top, f.width, f.height);
}

void SimPlatform::SetComponentText(FormId form, ComponentId component, std::string_view text) {
  formRef(form).texts[component] = text;
}

void SimPlatform::SetComponentHint(FormId form, ComponentId component, std::string_view hint) {
  formRef(form).hints[component] = hint;
}

void SimPlatform::SetComponentVisible(FormId form, ComponentId component, bool visible) {
  formRef(form).visibleComponents[component] = visible;
}

// --- modal boxes ----------------------------------------------------------------------------

QueuedAnswer SimPlatform::takeAnswer() {
  // With nothing queued the box is answered Ok at once, with no edited text and no time passing.
  if (answers_.empty()) return {};
  QueuedAnswer a = std::move(answers_.front());
  answers_.pop_front();
  return a;
}

BoxAnswer SimPlatform::ShowMessageBox(std::string_view text, std::string_view caption,
                                      BoxButtons buttons, BoxIcon icon) {
  QueuedAnswer a = takeAnswer();
  ticks_.Forget();  // the user may act while the box is open
  BoxAnswer answer = buttons == BoxButtons::Ok ? BoxAnswer::Ok : a.answer;
  record(MessageBoxEvent{std::string(caption), std::string(text), buttons, icon, answer});
  deliverUntil(now_ + a.openMs);
  return answer;
}

bool SimPlatform::InputQuery(std::string_view caption, std::string_view prompt,
                             std::string& value) {
  QueuedAnswer a = takeAnswer();
  ticks_.Forget();  // the user may act while the box is open
  std::string result = a.text ? a.text->substr(0, 255) : value.substr(0, 255);
  record(InputQueryEvent{std::string(caption), std::string(prompt), value, a.answer,
                         a.answer == BoxAnswer::Ok ? result : value});
  deliverUntil(now_ + a.openMs);
  if (a.answer != BoxAnswer::Ok) return false;
  value = result;
  return true;
}

// --- timers ---------------------------------------------------------------------------------

// A timer whose state changes is made anew, as the class library does, so its next tick is a
// whole period away.
void SimPlatform::SetTimerEnabled(TimerId timer, bool enabled) {
  SimTimer& t = timers_[index(timer)];
  if (t.enabled == enabled) return;
  t.enabled = enabled;
  t.due = now_ + t.interval;
  record(TimerEvent{timer, t.enabled, t.interval});
  if (timer == TimerId::Timer1) timer1Changed();
}

void SimPlatform::SetTimerInterval(TimerId timer, std::uint32_t ms) {
  SimTimer& t = timers_[index(timer)];
  if (t.interval == ms) return;
  t.interval = ms;
  t.due = now_ + t.interval;
  record(TimerEvent{timer, t.enabled, t.interval});
  if (timer == TimerId::Timer1) timer1Changed();
}

void SimPlatform::Sleep(std::uint32_t ms) {
  record(SleepEvent{ms});
  now_ += ms;
  ticks_.Forget();
}

// --- input ----------------------------------------------------------------------------------

// Bit 15 while the key is down; bit 0 once after each press, even one already let go.
std::int16_t SimPlatform::GetAsyncKeyState(std::int32_t vk) {
  if (vk <= 0 || vk > 255) return 0;
  const auto key = static_cast<std::uint8_t>(vk);
  if (std::optional<bool> known = ticks_.KnownKey(key)) {
    return *known ? static_cast<std::int16_t>(0x8000) : std::int16_t{0};
  }
  ++keyReads_;
  ticks_.KeyDown(key);
  std::uint16_t state = (keys_[vk] ? 0x8000 : 0) | (pressedSinceRead_[vk] ? 1 : 0);
  pressedSinceRead_[vk] = false;
  return static_cast<std::int16_t>(state);
}

std::int32_t SimPlatform::ScreenWidth() {
  ++screenReads_;
  return monitors_.front().right;
}

std::int32_t SimPlatform::ScreenHeight() {
  ++screenReads_;
  return monitors_.front().bottom;
}

ShortCut SimPlatform::TextToShortCut(std::string_view text) {
  return ParseShortCutText(text, [this](std::uint8_t vk) { return KeyNameOn(layout_, vk); });
}

// --- key synthesis and foreign windows ------------------------------------------------------

// Synthesised input changes the key state that GetAsyncKeyState reports, as the user's does.
void SimPlatform::KeybdEvent(std::uint8_t vk, bool up) {
  record(KeyEvent{vk, up});
  SetKey(vk, !up);
  ticks_.Forget();
}

void SimPlatform::WatchButtons(bool watch) {
  watchesButtons_ = watch;
  ticks_.WatchButtons(watch);
}

bool SimPlatform::IsDBCSLeadByte(std::uint8_t byte) {
  return IsLeadByte(byte);
}

std::uint32_t SimPlatform::GetWindowThreadProcessId(WindowHandle window, std::uint32_t* processId) {
  // An unknown handle, 0 included, yields thread 0 and process 0, which GetFocus relies on to
  // recognise that there is no foreground window.
  std::uint32_t thread = 0, process = 0;
  if (auto it = windows_.find(window); it != windows_.end()) {
    thread = it->second.thread;
    process = it->second.process;
  }
  if (processId) *processId = process;
  return thread;
}

bool SimPlatform::AttachThreadInput(std::uint32_t from, std::uint32_t to, bool attach) {
  if (from == to || from == 0 || to == 0) return false;
  if (attach) {
    if (refuseAttach_) return false;
    attached_.insert({from, to});
    return true;
  }
  // Pairs are directed: a detach succeeds only with from and to in the order of the attach.
  // Attaching twice keeps one pair, so one detach undoes both.
  return attached_.erase({from, to}) != 0;
}

void SimPlatform::WaitForInputIdle(std::uint32_t processId, std::uint32_t timeoutMs) {
  // Returns at once without moving the clock; what is kept is whether any attachment was in force
  // during the call.
  idleWaits_.push_back({processId, timeoutMs, !attached_.empty()});
}

// With our input attached to the foreground thread, the focus is that thread's window.
WindowHandle SimPlatform::GetFocus() {
  std::uint32_t thread = GetWindowThreadProcessId(foreground_, nullptr);
  // A foreground window of our own thread gives 0 here, because AttachThreadInput refuses to pair
  // a thread with itself.
  if (thread != 0 && attached_.count({OwnThread, thread})) return foreground_;
  return 0;
}

// A window of a double-byte code page reads the character as its two bytes.
void SimPlatform::PostCharacter(WindowHandle window, std::uint8_t lead, std::uint8_t trail,
                                std::intptr_t) {
  record(CharEvent{window, lead});
  record(CharEvent{window, trail});
}

bool SimPlatform::IsIconic(WindowHandle window) {
  auto it = windows_.find(window);
  return it != windows_.end() && it->second.iconic;
}

// A maximised window that is minimised is no longer zoomed; it only remembers to come back
// maximised.
bool SimPlatform::IsZoomed(WindowHandle window) {
  auto it = windows_.find(window);
  return it != windows_.end() && it->second.zoomed && !it->second.iconic;
}

void SimPlatform::ShowWindow(WindowHandle window, std::int32_t command) {
  record(ShowWindowEvent{window, command});
  auto it = windows_.find(window);
  if (it == windows_.end()) return;
  SimWindow& w = it->second;
  if (command == show::Maximized) {
    w.zoomed = true;
    w.iconic = false;
  } else if (command == show::Minimized) {
    // zoomed is left as it is, so a maximised window that is minimised comes back maximised at the
    // first Restore; a second Restore then clears zoomed.
    w.iconic = true;
  } else if (command == show::Restore) {
    if (w.iconic) {
      w.iconic = false;
    } else {
      w.zoomed = false;
    }
  }
}

void SimPlatform::SetForegroundWindow(WindowHandle window) {
  foreground_ = window;
  record(ForegroundEvent{window, window == PanelWindow});
}

// --- shell ----------------------------------------------------------------------------------

std::intptr_t SimPlatform::ShellExecuteFile(std::string_view verb, std::string_view file,
                                            std::string_view parameters, std::string_view directory,
                                            std::int32_t show) {
  return start({std::string(verb), std::string(file), std::string(parameters),
                std::string(directory), show});
}

std::intptr_t SimPlatform::start(ShellExecuteEvent event) {
  event.result = 42;
  if (!shellResults_.empty()) {
    event.result = shellResults_.front();
    shellResults_.pop_front();
  }
  const std::int64_t result = event.result;
  record(std::move(event));
  return static_cast<std::intptr_t>(result);
}

std::intptr_t SimPlatform::StartCompanion(std::string_view file, std::string_view parameters,
                                          std::string_view directory, std::int32_t show) {
  ShellExecuteEvent event{"open", std::string(file), std::string(parameters),
                          std::string(directory), show};
  event.companion = true;
  return start(std::move(event));
}

void SimPlatform::WinExec(std::string_view commandLine, std::int32_t show) {
  record(WinExecEvent{std::string(commandLine), show});
}

bool SimPlatform::ChangeDirectory(std::string_view folder) {
  bool ok = !failNextChdir_;
  failNextChdir_ = false;
  // A failed change leaves the old directory in force. The folder is not looked up on disk, so
  // success depends only on the flag, which covers one call.
  if (ok) currentDirectory_ = folder;
  record(ChdirEvent{std::string(folder), ok});
  return ok;
}

void SimPlatform::ShellNotifyIcon(TrayOp op, const TrayIconData& data) {
  // The length is bounded by the array, so a tip that fills it without a terminating NUL is not
  // read past its end.
  std::string tip(data.szTip, strnlen(data.szTip, sizeof data.szTip));
  std::optional<Picture> picture;
  for (Picture p : {Picture::Program, Picture::Image14, Picture::Image15, Picture::Image16,
                    Picture::Image17, Picture::Image18, Picture::Image19}) {
    // Handles from AssociatedIcon count up from 1000 and match none of these pictures, which
    // leaves picture empty.
    if (data.hIcon == PictureIcon(p)) picture = p;
  }
  switch (op) {
    case TrayOp::Add:
      if (tray_.count(data.uID)) return;  // the shell refuses a second icon with one id
      tray_[data.uID] = SimTrayIcon{data.hIcon, tip};
      break;
    case TrayOp::Modify: {
      auto it = tray_.find(data.uID);
      // Changing or deleting an icon that is not there returns before the record below, so the
      // events hold only operations that took effect.
      if (it == tray_.end()) return;
      it->second = SimTrayIcon{data.hIcon, tip};
      break;
    }
    case TrayOp::Delete:
      if (tray_.erase(data.uID) == 0) return;
      break;
  }
  record(TrayEvent{op, data.uID, tip, picture, data.hIcon});
}

IconHandle SimPlatform::AssociatedIcon(std::string_view path) {
  iconPaths_.emplace_back(path);
  // Each call makes a new handle, even for a path seen before, and it counts as live until
  // DestroyIcon is given that handle.
  IconHandle icon = nextIcon_++;
  liveIcons_.insert(icon);
  return icon;
}

void SimPlatform::DestroyIcon(IconHandle icon) {
  liveIcons_.erase(icon);
}

IconHandle SimPlatform::PictureIcon(Picture picture) {
  return 10 + static_cast<int>(picture);
}

std::uint32_t SimPlatform::DragQueryFileCount(DropHandle drop) {
  auto it = drops_.find(drop);
  return it == drops_.end() ? 0 : static_cast<std::uint32_t>(it->second.size());
}

std::optional<std::string> SimPlatform::DragQueryFileName(DropHandle drop, std::uint32_t index) {
  auto it = drops_.find(drop);
  // An unknown drop or an index past the end gives an empty name, while nullopt is kept for a path
  // marked as unspellable.
  if (it == drops_.end() || index >= it->second.size()) return std::string();
  if (unspellable_.count(it->second[index])) return std::nullopt;
  return it->second[index];
}

void SimPlatform::DragFinish(DropHandle drop) {
  drops_.erase(drop);
}

// --- settings file --------------------------------------------------------------------------

std::unique_ptr<SettingsReader> SimPlatform::OpenSettings(const std::string& path) {
  ++settingsOpens_;
  return settings_.store.OpenSettings(path);
}

std::optional<RestoredFile> SimPlatform::RestoreSettingsFile(const std::string& path) {
  return settings_.store.RestoreSettingsFile(path);
}

bool SimPlatform::WriteSettingText(const std::string& path, std::string_view section,
                                   std::string_view key, std::string_view value) {
  ++settingsWrites_;
  bool ok = false;
  // A simulated failure leaves the file untouched, yet the attempt is still counted and recorded
  // with ok false.
  if (!failWrites_) ok = settings_.store.WriteSettingText(path, section, key, value);
  record(WriteEvent{std::string(section), std::string(key), std::string(value), ok});
  return ok;
}

}  // namespace quib::sim
