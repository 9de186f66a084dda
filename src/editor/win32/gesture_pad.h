// The command page's drawing pads: the left button draws a stroke, sampled on a timer of
// INTERVAL ms as the polling tick samples a gesture, and the finished stroke is shown as the
// trace display shows it. The record pad shows the gesture field's trace when idle; the trial
// area stands for the screen, divided into the nine cells of RUNPOS.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/stroke_recorder.h"
#include "platform/win32/gdi_canvas.h"

namespace quib::editor::win32 {

// The notification code of the pad's WM_COMMAND to its parent when a stroke is finished.
inline constexpr WORD kStrokeFinished = 1;

class GesturePad {
 public:
  enum class Kind { Record, Trial };
  explicit GesturePad(Kind kind) : kind_(kind) {}
  GesturePad(const GesturePad&) = delete;
  GesturePad& operator=(const GesturePad&) = delete;

  HWND Create(HWND parent, int id);
  // What the next stroke is read with: INTERVAL, NUTRAL, SENMIN as the program reads them.
  void SetRules(std::int32_t interval, std::int32_t nutral, std::int32_t threshold);
  // The record pad's picture of the field's trace; a stroke that gave this trace stays shown.
  void ShowTrace(std::string_view trace);
  // Back to the picture without a stroke.
  void Forget();

  // After kStrokeFinished: the trace (empty for a stroke within SENMIN), and the cell of the
  // pad its start lay in, as RunPosCell gives it for the screen.
  const std::string& trace() const { return trace_; }
  int startCell() const;

 private:
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  void sample();
  void finish();
  void redraw();
  Point origin() const;  // the pad's client origin on the screen

  Kind kind_;
  HWND window_ = nullptr;
  StrokeRecorder stroke_;
  bool drawing_ = false, shown_ = false;  // shown_: a finished stroke is on the pad
  std::string trace_, fieldTrace_;
  std::int32_t interval_ = 10, nutral_ = 5, threshold_ = 10;
  quib::win32::GdiCanvas canvas_;
};

}  // namespace quib::editor::win32
