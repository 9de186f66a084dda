#include "editor/win32/window_hand_over.h"

#include <vector>

namespace quib::editor::win32 {
namespace {

// Marks the copy as ours: "QIni".
constexpr ULONG_PTR kHandOverTag = 0x51496E69;
// A window that does not answer in this time is taken for hung, and this start opens its own.
constexpr UINT kAnswerTimeoutMs = 5000;

struct Search {
  std::vector<HWND> windows;
};

BOOL CALLBACK Collect(HWND window, LPARAM lParam) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId() && lstrcmpW(name, kEditorWindowClass) == 0)
    reinterpret_cast<Search*>(lParam)->windows.push_back(window);
  return TRUE;
}

}  // namespace

bool HandToRunningWindow(const std::wstring& file, const std::optional<std::wstring>& dropped) {
  Search search;
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
  // The file, then a NUL and the dropped path when there is one.
  std::wstring data = file;
  if (dropped) data += L'\0' + *dropped;
  COPYDATASTRUCT copy = {};
  copy.dwData = kHandOverTag;
  copy.cbData = static_cast<DWORD>(data.size() * sizeof(wchar_t));
  copy.lpData = data.data();
  for (HWND window : search.windows) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // This start came from the user, so it may give the foreground on: the running window
    // can only come to the front itself with that leave.
    AllowSetForegroundWindow(process);
    DWORD_PTR taken = FALSE;
    if (SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy),
                            SMTO_ABORTIFHUNG | SMTO_BLOCK, kAnswerTimeoutMs, &taken) &&
        taken) {
      return true;
    }
  }
  return false;
}

std::optional<HandOver> ReadHandOver(const COPYDATASTRUCT& copy) {
  if (copy.dwData != kHandOverTag || copy.cbData % sizeof(wchar_t) != 0 || !copy.lpData)
    return std::nullopt;
  std::wstring data(static_cast<const wchar_t*>(copy.lpData), copy.cbData / sizeof(wchar_t));
  HandOver handOver;
  std::size_t end = data.find(L'\0');
  handOver.file = data.substr(0, end);
  if (end != std::wstring::npos) handOver.dropped = data.substr(end + 1);
  return handOver;
}

}  // namespace quib::editor::win32
