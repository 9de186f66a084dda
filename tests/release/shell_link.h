// What a shortcut (.lnk) starts, read through the shell's own link object.
#pragma once

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

#include <filesystem>

namespace quib::test {

struct Shortcut {
  std::filesystem::path path;    // empty when the shortcut cannot be read
  std::filesystem::path folder;  // the folder it starts in
};

inline Shortcut ShortcutTarget(const std::filesystem::path& lnk) {
  Shortcut shortcut;
  const bool initialised = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  IShellLinkW* link = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                 reinterpret_cast<void**>(&link)))) {
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      wchar_t buffer[MAX_PATH] = {};
      if (SUCCEEDED(file->Load(lnk.c_str(), STGM_READ)) &&
          SUCCEEDED(link->GetPath(buffer, MAX_PATH, nullptr, SLGP_RAWPATH))) {
        shortcut.path = buffer;
        if (SUCCEEDED(link->GetWorkingDirectory(buffer, MAX_PATH))) shortcut.folder = buffer;
      }
      file->Release();
    }
    link->Release();
  }
  if (initialised) CoUninitialize();
  return shortcut;
}

}  // namespace quib::test
