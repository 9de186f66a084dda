#include <algorithm>
#include <cstring>

#include "platform/win32/code_page.h"
#include "platform/win32/handles.h"
#include "platform/win32/short_path.h"
#include "platform/win32/win32_platform.h"

namespace quib::win32 {
namespace {

// The shell takes no text for "none": an empty parameter or folder is passed as none.
const wchar_t* OrNone(const std::wstring& s) {
  return s.empty() ? nullptr : s.c_str();
}

DWORD TrayMessage(TrayOp op) {
  switch (op) {
    case TrayOp::Add:
      return NIM_ADD;
    case TrayOp::Modify:
      return NIM_MODIFY;
    case TrayOp::Delete:
      return NIM_DELETE;
  }
  return NIM_DELETE;
}

}  // namespace

std::intptr_t Win32Platform::ShellExecuteFile(std::string_view verb, std::string_view file,
                                              std::string_view parameters,
                                              std::string_view directory, std::int32_t show) {
  std::wstring wideParameters = Widen(parameters), wideDirectory = Widen(directory);
  HINSTANCE result = ShellExecuteW(nullptr, Widen(verb).c_str(), Widen(file).c_str(),
                                   OrNone(wideParameters), OrNone(wideDirectory), show);
  return reinterpret_cast<std::intptr_t>(result);
}

// WinExec has no wide form; it is CreateProcess with the command line alone and the window
// state as the start-up show state, which is what this does with the UTF-16 text.
void Win32Platform::WinExec(std::string_view commandLine, std::int32_t show) {
  std::wstring line = Widen(commandLine);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(show);
  PROCESS_INFORMATION process = {};
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &process)) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

bool Win32Platform::ChangeDirectory(std::string_view folder) {
  return SetCurrentDirectoryW(Widen(folder).c_str()) != FALSE;
}

// The record the core fills is the shell's first form; its wide twin carries the same fields
// with the tip in UTF-16.
void Win32Platform::ShellNotifyIcon(TrayOp op, const TrayIconData& data) {
  NOTIFYICONDATAW record = {};
  record.cbSize = NOTIFYICONDATAW_V1_SIZE;
  record.hWnd = FromNumber<HWND>(data.hWnd);
  record.uID = data.uID;
  record.uFlags = data.uFlags;
  record.uCallbackMessage = data.uCallbackMessage;
  record.hIcon = FromNumber<HICON>(data.hIcon);
  std::wstring tip = Widen(std::string_view(data.szTip, strnlen(data.szTip, sizeof data.szTip)));
  std::size_t length = std::min(tip.size(), std::size(record.szTip) - 1);
  std::copy_n(tip.begin(), length, record.szTip);
  Shell_NotifyIconW(TrayMessage(op), &record);
}

// The shell may write a path of up to MAX_PATH characters back into the buffer; a longer
// command line gets a buffer of its own length, so it is never cut.
IconHandle Win32Platform::AssociatedIcon(std::string_view path) {
  std::wstring wide = Widen(path);
  std::vector<wchar_t> buffer(std::max<std::size_t>(MAX_PATH, wide.size() + 1), L'\0');
  std::copy(wide.begin(), wide.end(), buffer.begin());
  WORD iconIndex = 0;
  return ToNumber(ExtractAssociatedIconW(instance_, buffer.data(), &iconIndex));
}

void Win32Platform::DestroyIcon(IconHandle icon) {
  ::DestroyIcon(FromNumber<HICON>(icon));
}

std::uint32_t Win32Platform::DragQueryFileCount(DropHandle drop) {
  return DragQueryFileW(FromNumber<HDROP>(drop), 0xFFFFFFFF, nullptr, 0);
}

std::string Win32Platform::DragQueryFileName(DropHandle drop, std::uint32_t index) {
  HDROP handle = FromNumber<HDROP>(drop);
  UINT length = DragQueryFileW(handle, index, nullptr, 0);
  std::wstring path(length + 1, L'\0');
  length = DragQueryFileW(handle, index, path.data(), length + 1);
  path.resize(length);
  return PathText(path);
}

void Win32Platform::DragFinish(DropHandle drop) {
  ::DragFinish(FromNumber<HDROP>(drop));
}

}  // namespace quib::win32
