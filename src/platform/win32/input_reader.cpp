#include "platform/win32/input_reader.h"

namespace quib::win32 {
namespace {

constexpr wchar_t SignalClass[] = L"QuibInputSignal";
constexpr USHORT GenericDesktop = 0x01, Mouse = 0x02, Keyboard = 0x06;

}  // namespace

InputReader::InputReader(HINSTANCE instance, InputSource source)
    : instance_(instance), source_(source), batch_(source.asyncKeyState) {}

InputReader::~InputReader() {
  if (!window_) return;
  RAWINPUTDEVICE devices[] = {{GenericDesktop, Keyboard, RIDEV_REMOVE, nullptr},
                              {GenericDesktop, Mouse, RIDEV_REMOVE, nullptr}};
  RegisterRawInputDevices(devices, 2, sizeof devices[0]);
  DestroyWindow(window_);
}

// Raw input goes to one window per process; the last reader to listen takes it.
void InputReader::listen() {
  listenTried_ = true;
  WNDCLASSEXW cls = {};
  cls.cbSize = sizeof cls;
  cls.lpfnWndProc = SignalProc;
  cls.hInstance = instance_;
  cls.lpszClassName = SignalClass;
  RegisterClassExW(&cls);  // fails harmlessly for a second reader
  HWND window =
      CreateWindowExW(0, SignalClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance_, this);
  if (!window) return;
  RAWINPUTDEVICE devices[] = {{GenericDesktop, Keyboard, RIDEV_INPUTSINK, window},
                              {GenericDesktop, Mouse, RIDEV_INPUTSINK, window}};
  if (!RegisterRawInputDevices(devices, 2, sizeof devices[0])) {
    DestroyWindow(window);
    return;
  }
  window_ = window;
}

LRESULT CALLBACK InputReader::SignalProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  } else if (message == WM_INPUT) {
    if (auto* reader = reinterpret_cast<InputReader*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
      reader->OnRawInput();
    }
  }
  // WM_INPUT too: the system frees the event's data there.
  return DefWindowProcW(window, message, wParam, lParam);
}

void InputReader::OnRawInput() {
  heard_ = true;
  OnInput();
}

void InputReader::OnInput() {
  Forget();
  inputAt_ = source_.tickCount();
}

void InputReader::Forget() {
  if (++generation_ == 0) generation_ = 1;
}

// The keys asked for since the last refresh, read afresh in one run; a key nobody asked for is
// no longer refreshed. A change that no input announced means raw input does not reach us, or
// not all of it.
void InputReader::refresh(DWORD now) {
  refreshedAt_ = now;
  const std::uint32_t ended = generation_;
  Forget();
  const std::size_t count = askedCount_;
  askedCount_ = 0;
  if (!Trusting() || count == 0) {
    for (std::size_t i = 0; i < count; ++i) keys_[asked_[i]].asked = false;
    return;
  }
  std::array<std::uint8_t, 256> physicalKeys;
  std::array<bool, 256> down;
  for (std::size_t i = 0; i < count; ++i) {
    physicalKeys[i] = static_cast<std::uint8_t>(physical(asked_[i], now));
  }
  batch_.Read(std::span(physicalKeys).first(count), std::span(down).first(count));
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = keys_[asked_[i]];
    e.asked = false;
    if (e.generation == ended && e.down != down[i]) heard_ = false;
    remember(e, down[i], now);
  }
}

bool InputReader::remembered(const Entry& e) const {
  return Trusting() && e.generation == generation_;
}

void InputReader::remember(Entry& e, bool down, DWORD now) const {
  e.down = down;
  e.generation = now - inputAt_ < SettleMs ? 0 : generation_;
}

// The key GetAsyncKeyState reads for a logical one.
int InputReader::physical(int vk, DWORD now) {
  if (vk != VK_LBUTTON && vk != VK_RBUTTON) return vk;
  if (!remembered(swapped_)) remember(swapped_, source_.systemMetrics(SM_SWAPBUTTON) != 0, now);
  if (!swapped_.down) return vk;
  return vk == VK_LBUTTON ? VK_RBUTTON : VK_LBUTTON;
}

bool InputReader::KeyDown(int vk) {
  if (vk <= 0 || vk > 0xFF) return false;
  if (!listenTried_) listen();
  const DWORD now = source_.tickCount();
  if (now - refreshedAt_ >= RefreshMs) refresh(now);
  Entry& e = keys_[static_cast<std::size_t>(vk)];
  if (!e.asked) {
    e.asked = true;
    asked_[askedCount_++] = static_cast<std::uint8_t>(vk);
  }
  if (remembered(e)) return e.down;
  const bool down = source_.asyncKeyState(physical(vk, now)) < 0;
  remember(e, down, now);
  return down;
}

// Never read yet and refused: the middle of the primary screen, which lies in no corner or
// edge zone.
Point InputReader::CursorPos() {
  POINT p = {};
  if (source_.cursorPos(&p)) {
    lastCursor_ = Point{p.x, p.y};
  } else if (!lastCursor_) {
    return {source_.systemMetrics(SM_CXSCREEN) / 2, source_.systemMetrics(SM_CYSCREEN) / 2};
  }
  return *lastCursor_;
}

}  // namespace quib::win32
