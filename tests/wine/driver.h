// Drives Quib.exe from outside, as a user would: input through SendInput and SetCursorPos,
// windows found by class or caption, message boxes read and answered, the notification-area
// callback posted to the panel. Texts cross this interface in UTF-8.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quib::wine {

using namespace std::chrono_literals;

// Polls until the condition holds; false when the time ran out first.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5000ms);

std::string Utf8(const std::wstring& text);
std::wstring Wide(const std::string& utf8);
// UTF-8 text in code page 932 bytes, as the settings file holds it.
std::string Cp932(const std::string& utf8);

// A folder of its own holding Quib.exe, the probe as probe.exe and as QuibIni.exe, and the
// settings file; removed again at the end.
class Installation {
 public:
  explicit Installation(const std::string& name);
  // In parent (with its final backslash) under the name itself: a folder as plain as a user's.
  Installation(const std::string& parent, const std::string& name);
  ~Installation();
  const std::string& folder() const { return folder_; }  // with its final backslash
  void WriteSettings(const std::string& utf8Text) const;
  // Puts the real QuibIni.exe, built beside the test program, in place of the probe.
  void InstallSettingsProgram() const;
  // Puts the palette QuibPal.exe, built beside the test program, in the folder.
  void InstallPalette() const;
  std::string SettingsBytes() const;

  // The probe's records, in order: the program's file name, its arguments, its folder.
  struct ProbeRecord {
    std::string exe, arguments, folder;
  };
  std::vector<ProbeRecord> ProbeRecords() const;
  std::string ProbeLog() const;
  bool WaitForProbeRecords(std::size_t count, std::chrono::milliseconds timeout = 5000ms) const;

 private:
  std::string folder_;
};

// The probe's window, in front, as the program the user works in; with L"--keys" it logs the key
// messages it gets. exe: the probe's copy to run (the installation's QuibIni.exe is one too).
class ProbeInFront {
 public:
  explicit ProbeInFront(const Installation& at, const wchar_t* arguments = L"--window",
                        const std::string& exe = "probe.exe");
  ~ProbeInFront();
  ProbeInFront(const ProbeInFront&) = delete;
  ProbeInFront& operator=(const ProbeInFront&) = delete;
  HWND window() const { return window_; }

 private:
  PROCESS_INFORMATION info_ = {};
  HWND window_ = nullptr;
};

// What the probe's window heard of the keys, Shift and Ctrl themselves left out (a stroke's
// chord): "down 18", "down 37 +alt", ...
std::vector<std::string> ProbeKeys(const Installation& at);

// A stroke to the right over the probe's window with Shift and Ctrl, the chord held in the X
// server too: Wine reads the modifiers anew from it as the pointer moves over a window of another
// program. False when no one held the keys in the X server.
bool StrokeOverTheProbe();

// One running Quib.exe.
class QuibProcess {
 public:
  explicit QuibProcess(const Installation& installation);
  ~QuibProcess();  // ends the process if it still runs
  bool Running() const;
  // Waits for the end; the exit code, or -1 when it did not end in time.
  long WaitForExit(std::chrono::milliseconds timeout) const;
  HWND Panel() const;  // the hidden main window, found by its class
  HWND Popup() const;
  HWND Application() const;  // the hidden window that owns the forms
  DWORD Id() const { return info_.dwProcessId; }

  // A #32770 box of this process with the caption; null when none appears in time.
  HWND WaitForBox(const std::string& caption, std::chrono::milliseconds timeout = 5000ms) const;
  bool HasBox() const;

 private:
  PROCESS_INFORMATION info_ = {};
};

long RunAndWait(const std::string& exe, std::chrono::milliseconds timeout);

// A top-level window of the process with the class; null when there is none.
HWND WindowOfClass(DWORD process, const wchar_t* className);

// A visible #32770 box of the process with the caption; null when none appears in time.
HWND WaitForBoxOf(DWORD process, const std::string& caption,
                  std::chrono::milliseconds timeout = 5000ms);

std::string BoxText(HWND box);      // the static control 65535
void Answer(HWND box, int button);  // IDOK or IDCANCEL

void KeyDown(WORD vk);
void KeyUp(WORD vk);
void Press(const std::vector<WORD>& chord, WORD key);  // chord held around one key press
void RightButton(bool down);
// Moves the pointer from one point to another in steps a tick apart.
void Stroke(POINT from, POINT to);
// The stroke drawn with the chord held.
void Gesture(const std::vector<WORD>& chord, POINT from, POINT to);

// Delivers a drop of the files to a window of the process, as the shell's drag and drop would.
void DropFiles(DWORD process, HWND window, const std::vector<std::string>& paths);

// Keys pressed or let go in the X server itself, by xdotool outside Wine (scripts/wine-tests,
// as for screenshots): "keydown shift ctrl", "keyup ctrl shift". Unlike SendInput's, such keys
// stay held when the pointer enters a window that appears under it, where Wine reads the
// modifiers anew from the X server. False when no one answered.
bool XServerKeys(const std::string& xdotoolArguments);

// A picture of the whole display, taken by xwd outside Wine and kept as an artifact NAME.xwd
// (scripts/wine-tests takes it when asked through a file in $QUIB_ARTIFACTS).
class Screenshot {
 public:
  explicit Screenshot(const std::string& name);
  bool taken() const { return width_ > 0; }
  COLORREF At(int x, int y) const;  // CLR_INVALID outside

 private:
  std::string bytes_;
  int width_ = 0, height_ = 0;
  std::size_t pixels_ = 0, bytesPerLine_ = 0, bytesPerPixel_ = 0;
  bool lsbFirst_ = true;
  std::uint32_t masks_[3] = {};
};

HWND FindVisibleWindow(const wchar_t* caption);

// The screen's DPI as Wine takes it for programs started while this lives: the registry's
// LogPixels, put back at the end.
class ScreenDpi {
 public:
  explicit ScreenDpi(DWORD dpi);
  ~ScreenDpi();
  ScreenDpi(const ScreenDpi&) = delete;
  ScreenDpi& operator=(const ScreenDpi&) = delete;

 private:
  HKEY key_ = nullptr;
  DWORD old_ = 0;
  bool had_ = false;
};

bool Inside(const RECT& inner, const RECT& outer);
// Makes the window the foreground one and waits until its thread has taken that in, so that
// the keys pressed next reach it; false when it did not come to the front in time.
bool BringToFront(HWND window);

// A window of the driver in front: the program the user works in while Quib runs behind it.
// Wine delivers raw input to programs behind only while the front window's thread lives.
class FrontWindow {
 public:
  explicit FrontWindow(RECT bounds);
  ~FrontWindow();
  FrontWindow(const FrontWindow&) = delete;
  FrontWindow& operator=(const FrontWindow&) = delete;
  bool InFront() const { return GetForegroundWindow() == window_; }

 private:
  HWND window_;
};
// An ordinary window (WS_OVERLAPPEDWINDOW) of the driver in front, as the program a user works
// in; its messages wait in this thread's queue until Pump.
class OrdinaryFrontWindow {
 public:
  explicit OrdinaryFrontWindow(RECT bounds);
  ~OrdinaryFrontWindow();
  OrdinaryFrontWindow(const OrdinaryFrontWindow&) = delete;
  OrdinaryFrontWindow& operator=(const OrdinaryFrontWindow&) = delete;
  bool InFront() const { return GetForegroundWindow() == window_; }
  static void Pump();

 private:
  HWND window_;
};

// With no X notification area, Wine's explorer shows the icons in a window of its own, visible
// while it holds any.
bool TrayShowsIcons();
void ClickButton(HWND parent, const std::string& caption);

}  // namespace quib::wine
