#include "platform/win32/code_page.h"
#include "platform/win32/handles.h"
#include "platform/win32/short_path.h"
#include "platform/win32/win32_platform.h"

namespace quib::win32 {
namespace {

constexpr wchar_t ApplicationClass[] = L"TApplication";

// Resource names of Picture::Program, Image14 ... Image19, in the enumeration's order.
constexpr const wchar_t* PictureResources[] = {L"MAINICON", L"IMAGE14", L"IMAGE15", L"IMAGE16",
                                               L"IMAGE17",  L"IMAGE18", L"IMAGE19"};

HICON LoadPicture(HINSTANCE instance, const wchar_t* name) {
  return static_cast<HICON>(LoadImageW(instance, name, IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
}

}  // namespace

Win32Platform::Win32Platform(HINSTANCE instance) : instance_(instance) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    pictures_[i] = LoadPicture(instance_, PictureResources[i]);
  }
  panelPicture_ = LoadPicture(instance_, L"IMAGE1");

  WNDCLASSEXW cls = {};
  cls.cbSize = sizeof cls;
  cls.lpfnWndProc = DefWindowProcW;
  cls.hInstance = instance_;
  cls.hIcon = pictures_[0];
  cls.lpszClassName = ApplicationClass;
  RegisterClassExW(&cls);
  // Never shown: its only job is to own the forms, and owned windows get no taskbar button.
  application_ = CreateWindowExW(0, ApplicationClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                 instance_, nullptr);
  taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
  canvas_.OnChange([this] {
    if (HWND popup = form(FormId::FQuib2).window) InvalidateRect(popup, nullptr, FALSE);
  });
}

Win32Platform::~Win32Platform() {
  for (Form& f : forms_) {
    if (f.window) DestroyWindow(f.window);
    for (Component& c : f.components) {
      if (c.font) DeleteObject(c.font);
    }
  }
  if (application_) DestroyWindow(application_);
  if (mutex_) CloseHandle(mutex_);
}

bool Win32Platform::MutexExists(std::string_view name) {
  HANDLE existing = OpenMutexW(MUTEX_ALL_ACCESS, FALSE, Widen(name).c_str());
  if (!existing) return false;
  CloseHandle(existing);
  return true;
}

void Win32Platform::CreateNamedMutex(std::string_view name) {
  mutex_ = CreateMutexW(nullptr, FALSE, Widen(name).c_str());
}

// The mutex was never owned, so this fails and changes nothing; the name lives until the
// process ends and the system closes the handle.
void Win32Platform::ReleaseMutex() {
  if (mutex_) ::ReleaseMutex(mutex_);
}

// A folder that code page 932 cannot spell is given by its short (8.3) name, which it can, so
// the settings file and the companions are still found there.
std::string Win32Platform::ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  std::wstring folder = path.substr(0, path.find_last_of(L'\\') + 1);
  return PathText(folder);
}

void Win32Platform::SetApplicationTitle(std::string_view title) {
  SetWindowTextW(application_, Widen(title).c_str());
}

void Win32Platform::HideTaskbarButton() {
  ::ShowWindow(application_, SW_HIDE);
}

void Win32Platform::SetHintHidePause(std::uint32_t ms) {
  hintHidePause_ = ms;
  for (Form& f : forms_) {
    if (f.tooltip) SendMessageW(f.tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(ms, 0));
  }
}

void Win32Platform::SetShowHints(bool on) {
  showHints_ = on;
  for (Form& f : forms_) {
    if (f.tooltip) SendMessageW(f.tooltip, TTM_ACTIVATE, on, 0);
  }
}

IconHandle Win32Platform::PictureIcon(Picture picture) {
  return ToNumber(pictures_[static_cast<std::size_t>(picture)]);
}

}  // namespace quib::win32
