#include "editor/win32/settings_io.h"

#include <windows.h>

namespace quib::editor::win32 {
namespace {

// A settings file of 100 commands is some 20 KB; one past this is no settings file.
constexpr LONGLONG kMaxBytes = 16 << 20;

}  // namespace

FileRead ReadSettingsFile(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return {missing ? ReadState::Missing : ReadState::Unreadable, {}};
  }
  FileRead read;
  LARGE_INTEGER size = {};
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size)) {
    read.state = ReadState::Unreadable;
  } else if (size.QuadPart > kMaxBytes) {
    read.state = ReadState::TooLarge;
  } else {
    read.bytes.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD got = 0;
    bool ok = read.bytes.empty() || ReadFile(file, read.bytes.data(),
                                             static_cast<DWORD>(read.bytes.size()), &got, nullptr);
    read.bytes.resize(got);
    read.state = ok ? ReadState::Read : ReadState::Unreadable;
  }
  CloseHandle(file);
  return read;
}

bool ReplaceSettingsFile(const std::wstring& path, std::string_view bytes) {
  // A read-only file is refused, as the system refuses writing it in place.
  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
  std::wstring temporary = path + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
                           std::to_wstring(GetTickCount()) + L".tmp";
  HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size();
  ok = FlushFileBuffers(file) && ok;
  ok = CloseHandle(file) && ok;
  // Quib.exe opens the file only for a moment: a sharing violation passes within a few tries.
  for (int attempt = 0; ok && attempt < 20; ++attempt) {
    if (MoveFileExW(temporary.c_str(), path.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return true;
    }
    if (GetLastError() != ERROR_SHARING_VIOLATION && GetLastError() != ERROR_LOCK_VIOLATION) break;
    Sleep(50);
  }
  DeleteFileW(temporary.c_str());
  return false;
}

}  // namespace quib::editor::win32
