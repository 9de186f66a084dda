#include "editor/win32/gesture_pad.h"

#include <algorithm>

#include "editor/trace_picture.h"
#include "engine/trace_display.h"
#include "platform/win32/window_object.h"
#include "settings/command_table.h"

namespace quib::editor::win32 {
namespace {

constexpr wchar_t kClassName[] = L"QuibIniGesturePad";
constexpr UINT_PTR kSampleTimer = 1;
constexpr Rgb kGrid{192, 192, 192};

}  // namespace

HWND GesturePad::Create(HWND parent, int id) {
  window_ = quib::win32::CreateDrawingChild<GesturePad, &GesturePad::window_, &GesturePad::handle>(
      kClassName, parent, id, this);
  return window_;
}

void GesturePad::SetRules(std::int32_t interval, std::int32_t nutral, std::int32_t threshold) {
  // INTERVAL 0 stops the program's tick; the pad still samples, at the shortest period.
  interval_ = std::max<std::int32_t>(interval, USER_TIMER_MINIMUM);
  nutral_ = nutral;
  threshold_ = threshold;
}

void GesturePad::ShowTrace(std::string_view trace) {
  fieldTrace_ = trace;
  if (shown_ && trace == trace_) return;
  shown_ = false;
  redraw();
}

void GesturePad::Forget() {
  shown_ = false;
  stroke_.Clear();
  redraw();
}

Point GesturePad::origin() const {
  POINT corner = {0, 0};
  ClientToScreen(window_, &corner);
  return {corner.x, corner.y};
}

int GesturePad::startCell() const {
  RECT client;
  GetClientRect(window_, &client);
  const Point o = origin(), start = stroke_.path().PathStart;
  return RunPosCell({start.x - o.x, start.y - o.y}, client.right, client.bottom);
}

void GesturePad::sample() {
  POINT pointer;
  if (!GetCursorPos(&pointer)) return;
  stroke_.Sample({pointer.x, pointer.y});
  redraw();
}

void GesturePad::finish() {
  drawing_ = false;
  KillTimer(window_, kSampleTimer);
  trace_ = stroke_.Finish(nutral_, threshold_);
  shown_ = true;
  redraw();
  SendMessageW(GetParent(window_), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window_), kStrokeFinished),
               reinterpret_cast<LPARAM>(window_));
}

void GesturePad::redraw() {
  RECT client;
  GetClientRect(window_, &client);
  const std::int32_t width = client.right, height = client.bottom;
  if (width <= 0 || height <= 0) return;
  const EngineState& path = stroke_.path();
  if (kind_ == Kind::Record && !drawing_ && !shown_) {
    DrawTracePicture(canvas_, fieldTrace_, std::min(width, height) - 4, nutral_);
  } else {
    canvas_.SetSize(width, height);
    FillTraceRect(canvas_, kind_ == Kind::Record ? trace_colour::Silver : trace_colour::White, 0, 0,
                  width, height);
  }
  if (kind_ == Kind::Trial) {
    // The screen's thirds, whose cells RUNPOS accepts or refuses.
    canvas_.SetPen(kGrid);
    for (int k = 1; k < 3; ++k) {
      canvas_.MoveTo(width * k / 3, 0);
      canvas_.LineTo(width * k / 3, height);
      canvas_.MoveTo(0, height * k / 3);
      canvas_.LineTo(width, height * k / 3);
    }
  }
  if (path.PathLength > 0 && (drawing_ || shown_)) {
    if (shown_ && !trace_.empty()) DrawTraceBox(canvas_, path.traceBox, origin());
    DrawTracePath(canvas_, path, path.PathLength, origin());
  }
  InvalidateRect(window_, nullptr, FALSE);
}

LRESULT GesturePad::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      SetCapture(window_);
      stroke_.Clear();
      shown_ = false;
      drawing_ = true;
      // The first tick with the chord held takes the first sample.
      sample();
      SetTimer(window_, kSampleTimer, static_cast<UINT>(interval_), nullptr);
      return 0;
    case WM_TIMER:
      if (wParam == kSampleTimer && drawing_) sample();
      return 0;
    case WM_LBUTTONUP:
      // Releasing the capture sends WM_CAPTURECHANGED, which finishes the stroke.
      if (drawing_) ReleaseCapture();
      if (drawing_) finish();
      return 0;
    case WM_CAPTURECHANGED:
      // Taken away mid-stroke (a box opened, Alt+Tab): the stroke is read as it stands.
      if (drawing_) finish();
      return 0;
    case WM_SIZE:
      redraw();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window_, &ps);
      canvas_.Paint(dc, 0, 0);
      EndPaint(window_, &ps);
      return 0;
    }
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace quib::editor::win32
