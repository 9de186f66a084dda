// QuibPal.exe: the launcher palette of Plimsorvane. Quib.exe starts it for window services 9
// ("M") and 10 to 17 ("1" to "8"), and with MODE 3 for every gesture ("A " and the trace).
#include <windows.h>

#include "palette/palette_request.h"
#include "palette/texts.h"
#include "palette/win32/palette_window.h"
#include "platform/win32/boxes.h"
#include "platform/win32/code_page.h"
#include "platform/win32/command_line.h"
#include "platform/win32/desktop.h"
#include "platform/win32/program_name.h"
#include "platform/win32/settings_file.h"
#include "platform/win32/shell.h"
#include "settings/program_names.h"
#include "settings/settings_file.h"

namespace {

// The installer looks for it too: a palette still open must not be overwritten.
constexpr wchar_t kMutexName[] = L"PlimsorvaneQuibPal";

// A palette already open gives way to the new one.
void CloseOtherPalettes() {
  HWND other = nullptr;
  while ((other = FindWindowExW(nullptr, other, quib::palette::win32::PaletteClass, nullptr))) {
    PostMessageW(other, WM_CLOSE, 0, 0);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  HANDLE mutex = CreateMutexW(nullptr, FALSE, kMutexName);
  if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) CloseOtherPalettes();

  const std::string folder = quib::win32::OwnFolder();
  const std::wstring arguments = quib::win32::CommandLineArguments();
  std::optional<quib::palette::PaletteRequest> request =
      quib::palette::ParsePaletteRequest(quib::win32::Narrow(arguments));
  if (!request) {
    std::wstring_view shown = arguments;
    while (!shown.empty() && (shown.front() == L' ' || shown.front() == L'\t')) {
      shown.remove_prefix(1);
    }
    quib::win32::BoxesInFront(nullptr).ShowMessageBox(
        quib::FormatText(quib::palette::text::BadCommandLine, quib::win32::Narrow(shown)),
        quib::palette::text::Title, quib::BoxButtons::Ok, quib::BoxIcon::Stop);
    if (mutex) CloseHandle(mutex);
    return 1;
  }
  // Asked before the palette's own window comes up. Quib.exe's hidden window holds the front
  // while it starts the palette; the user's window is the one it took the front from.
  HWND target = GetForegroundWindow();
  if (HWND handedFrom = quib::win32::ForegroundHandedFrom(target)) target = handedFrom;
  std::optional<quib::FrontWindow> front = quib::win32::DescribeWindow(target, true);
  if (front && !front->ours && !front->desktop && front->shown &&
      !quib::NamesProgram(quib::OwnPrograms, front->program)) {
    request->keys = quib::WhereKeysGo(front);
    if (request->form == quib::palette::PaletteForm::Trace) request->frontProgram = front->program;
  } else {
    target = nullptr;
  }
  quib::palette::PaletteFile file;
  {
    std::unique_ptr<quib::SettingsReader> reader =
        quib::win32::SettingsFile().OpenSettings(quib::SettingsPath(folder));
    file = quib::palette::ReadPaletteFile(*reader);
  }
  quib::palette::win32::PaletteWindow palette(folder, std::move(*request), target,
                                              std::move(file.commands), file.settings);
  if (palette.Create(instance)) {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      if (palette.PreTranslate(message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  if (mutex) CloseHandle(mutex);
  return 0;
}
