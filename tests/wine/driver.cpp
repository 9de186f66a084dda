#include "driver.h"

#include <shellapi.h>
#include <shlobj.h>

#include <fstream>

namespace quib::wine {
namespace {

std::wstring BesideThisProgram(const wchar_t* name) {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
  return path.substr(0, path.find_last_of(L'\\') + 1) + name;
}

std::string ReadFileBytes(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

void SendKey(WORD vk, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof input);
}

struct BoxSearch {
  DWORD process;
  std::wstring caption;
  HWND found;
};

BOOL CALLBACK FindBox(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<BoxSearch*>(lParam);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (process != search->process || lstrcmpW(className, L"#32770") != 0) return TRUE;
  if (!IsWindowVisible(window)) return TRUE;
  wchar_t caption[256] = {};
  GetWindowTextW(window, caption, 256);
  if (search->caption.empty() || search->caption == caption) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

std::string TempFolder() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  return Utf8(temp);
}

}  // namespace

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  auto end = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Sleep(20);
  }
  return true;
}

std::string Utf8(const std::wstring& text) {
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                 nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

std::wstring Wide(const std::string& utf8) {
  int size =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), size);
  return out;
}

std::string Cp932(const std::string& utf8) {
  std::wstring wide = Wide(utf8);
  int size = WideCharToMultiByte(932, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                 nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(932, 0, wide.data(), static_cast<int>(wide.size()), out.data(), size, nullptr,
                      nullptr);
  return out;
}

Installation::Installation(const std::string& name)
    : Installation(TempFolder(), "quib-e2e-" + std::to_string(GetCurrentProcessId()) + "-" + name) {
}

Installation::Installation(const std::string& parent, const std::string& name) {
  folder_ = parent + name + "\\";
  CreateDirectoryW(Wide(folder_).c_str(), nullptr);
  CreateDirectoryW(Wide(folder_ + "work").c_str(), nullptr);
  CopyFileW(BesideThisProgram(L"Quib.exe").c_str(), Wide(folder_ + "Quib.exe").c_str(), FALSE);
  for (const char* copy : {"probe.exe", "QuibIni.exe"}) {
    CopyFileW(BesideThisProgram(L"quib_probe.exe").c_str(), Wide(folder_ + copy).c_str(), FALSE);
  }
}

Installation::~Installation() {
  std::wstring from = Wide(folder_.substr(0, folder_.size() - 1)) + L'\0';
  SHFILEOPSTRUCTW op = {};
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  op.fFlags = FOF_NO_UI;
  SHFileOperationW(&op);
}

void Installation::InstallSettingsProgram() const {
  CopyFileW(BesideThisProgram(L"QuibIni.exe").c_str(), Wide(folder_ + "QuibIni.exe").c_str(),
            FALSE);
}

void Installation::InstallPalette() const {
  CopyFileW(BesideThisProgram(L"QuibPal.exe").c_str(), Wide(folder_ + "QuibPal.exe").c_str(),
            FALSE);
}

void Installation::WriteSettings(const std::string& utf8Text) const {
  std::string bytes = Cp932(utf8Text);
  HANDLE file = CreateFileW(Wide(folder_ + "Quib.Ini").c_str(), GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

std::string Installation::SettingsBytes() const {
  return ReadFileBytes(Wide(folder_ + "Quib.Ini"));
}

std::string Installation::ProbeLog() const {
  return ReadFileBytes(Wide(folder_ + "probe-log.txt"));
}

std::vector<Installation::ProbeRecord> Installation::ProbeRecords() const {
  std::string log = ProbeLog();
  std::vector<ProbeRecord> records;
  std::size_t pos = 0;
  while (pos < log.size()) {
    std::size_t end = log.find('\n', pos);
    if (end == std::string::npos) break;  // a record still being written
    std::string line = log.substr(pos, end - pos);
    pos = end + 1;
    if (line.rfind("exe ", 0) == 0) records.push_back({line.substr(4), "", ""});
    if (records.empty()) continue;
    if (line.rfind("args ", 0) == 0) records.back().arguments = line.substr(5);
    if (line.rfind("cwd ", 0) == 0) records.back().folder = line.substr(4);
  }
  return records;
}

bool Installation::WaitForProbeRecords(std::size_t count, std::chrono::milliseconds timeout) const {
  return WaitFor([&] { return ProbeRecords().size() >= count; }, timeout);
}

QuibProcess::QuibProcess(const Installation& installation) {
  std::wstring exe = Wide(installation.folder() + "Quib.exe");
  std::wstring commandLine = L"\"" + exe + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                 Wide(installation.folder()).c_str(), &startup, &info_);
  // Start-up is over once the popup exists: it is created after the panel's handler has run.
  WaitFor([this] { return Popup() != nullptr; });
  Sleep(300);
}

QuibProcess::~QuibProcess() {
  if (Running()) {
    TerminateProcess(info_.hProcess, 1);
    WaitForSingleObject(info_.hProcess, 5000);
  }
  CloseHandle(info_.hThread);
  CloseHandle(info_.hProcess);
}

bool QuibProcess::Running() const {
  return info_.hProcess && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

long QuibProcess::WaitForExit(std::chrono::milliseconds timeout) const {
  if (WaitForSingleObject(info_.hProcess, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
    return -1;
  }
  DWORD code = 0;
  GetExitCodeProcess(info_.hProcess, &code);
  return static_cast<long>(code);
}

namespace {
struct ClassSearch {
  DWORD process;
  const wchar_t* className;
  HWND found;
};
BOOL CALLBACK FindByClass(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<ClassSearch*>(lParam);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  if (process == search->process && lstrcmpW(className, search->className) == 0) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}
}  // namespace

HWND WindowOfClass(DWORD process, const wchar_t* className) {
  ClassSearch search = {process, className, nullptr};
  EnumWindows(FindByClass, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND QuibProcess::Panel() const {
  return WindowOfClass(info_.dwProcessId, L"TFQuib1");
}
HWND QuibProcess::Popup() const {
  return WindowOfClass(info_.dwProcessId, L"TFQuib2");
}
HWND QuibProcess::Application() const {
  return WindowOfClass(info_.dwProcessId, L"TApplication");
}

HWND QuibProcess::WaitForBox(const std::string& caption, std::chrono::milliseconds timeout) const {
  return WaitForBoxOf(info_.dwProcessId, caption, timeout);
}

HWND WaitForBoxOf(DWORD process, const std::string& caption, std::chrono::milliseconds timeout) {
  BoxSearch search = {process, Wide(caption), nullptr};
  WaitFor(
      [&] {
        EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
      },
      timeout);
  return search.found;
}

bool QuibProcess::HasBox() const {
  BoxSearch search = {info_.dwProcessId, L"", nullptr};
  EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
  return search.found != nullptr;
}

long RunAndWait(const std::string& exe, std::chrono::milliseconds timeout) {
  std::wstring path = Wide(exe);
  std::wstring commandLine = L"\"" + path + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &info)) {
    return -2;
  }
  long code = -1;
  if (WaitForSingleObject(info.hProcess, static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0) {
    DWORD exit = 0;
    GetExitCodeProcess(info.hProcess, &exit);
    code = static_cast<long>(exit);
  } else {
    TerminateProcess(info.hProcess, 1);
  }
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return code;
}

std::string BoxText(HWND box) {
  wchar_t text[2048] = {};
  GetDlgItemTextW(box, 65535, text, 2048);
  return Utf8(text);
}

void Answer(HWND box, int button) {
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
}

void KeyDown(WORD vk) {
  SendKey(vk, false);
}
void KeyUp(WORD vk) {
  SendKey(vk, true);
}

void Press(const std::vector<WORD>& chord, WORD key) {
  for (WORD vk : chord) KeyDown(vk);
  Sleep(60);
  KeyDown(key);
  Sleep(80);
  KeyUp(key);
  for (WORD vk : chord) KeyUp(vk);
  Sleep(60);
}

void RightButton(bool down) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
  SendInput(1, &input, sizeof input);
}

void Stroke(POINT from, POINT to) {
  constexpr int kSteps = 12;
  for (int i = 0; i <= kSteps; ++i) {
    SetCursorPos(from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps);
    Sleep(30);
  }
}

void Gesture(const std::vector<WORD>& chord, POINT from, POINT to) {
  SetCursorPos(from.x, from.y);
  Sleep(50);
  for (WORD vk : chord) KeyDown(vk);
  Sleep(60);
  Stroke(from, to);
  Sleep(60);
  // Released in reverse, so that Alt is never let go alone and the window's menu stays shut.
  for (auto vk = chord.rbegin(); vk != chord.rend(); ++vk) KeyUp(*vk);
  Sleep(100);
}

void DropFiles(DWORD process, HWND window, const std::vector<std::string>& paths) {
  std::wstring list;
  for (const std::string& path : paths) list += Wide(path) + L'\0';
  list += L'\0';
  std::string block(sizeof(DROPFILES) + list.size() * sizeof(wchar_t), '\0');
  DROPFILES header = {};
  header.pFiles = sizeof(DROPFILES);
  header.fWide = TRUE;
  CopyMemory(block.data(), &header, sizeof header);
  CopyMemory(block.data() + sizeof header, list.data(), list.size() * sizeof(wchar_t));
  // A drop handle is memory of the receiving process; a fixed block's handle is its address.
  // Wine carries no handle across with a posted WM_DROPFILES, so the block is placed there.
  HANDLE target = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process);
  void* remote = VirtualAllocEx(target, nullptr, block.size(), MEM_COMMIT, PAGE_READWRITE);
  WriteProcessMemory(target, remote, block.data(), block.size(), nullptr);
  CloseHandle(target);
  PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0);
}

namespace {
std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  if (at + 4 > bytes.size()) return 0;
  auto b = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]));
  };
  return b(at) << 24 | b(at + 1) << 16 | b(at + 2) << 8 | b(at + 3);
}
int Shift(std::uint32_t mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}
}  // namespace

bool XServerKeys(const std::string& xdotoolArguments) {
  static int requests = 0;
  char folder[MAX_PATH] = {};
  if (!GetEnvironmentVariableA("QUIB_ARTIFACTS", folder, MAX_PATH)) return false;
  const std::wstring base = L"Z:" + Wide(folder) + L"/xkeys-" +
                            std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(++requests);
  // Written under another name first, so that the request is never read half written.
  const std::wstring draft = base + L".draft";
  HANDLE file = CreateFileW(draft.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  WriteFile(file, xdotoolArguments.data(), static_cast<DWORD>(xdotoolArguments.size()), &written,
            nullptr);
  CloseHandle(file);
  if (!MoveFileW(draft.c_str(), (base + L".keys-request").c_str())) return false;
  const std::wstring done = base + L".keys-done";
  return WaitFor([&] { return GetFileAttributesW(done.c_str()) != INVALID_FILE_ATTRIBUTES; },
                 10000ms);
}

Screenshot::Screenshot(const std::string& name) {
  char folder[MAX_PATH] = {};
  if (!GetEnvironmentVariableA("QUIB_ARTIFACTS", folder, MAX_PATH)) return;
  std::wstring base = L"Z:" + Wide(folder) + L"/" + Wide(name);
  HANDLE request = CreateFileW((base + L".shot-request").c_str(), GENERIC_WRITE, 0, nullptr,
                               CREATE_ALWAYS, 0, nullptr);
  CloseHandle(request);
  std::wstring done = base + L".shot-done";
  if (!WaitFor([&] { return GetFileAttributesW(done.c_str()) != INVALID_FILE_ATTRIBUTES; },
               10000ms)) {
    return;
  }
  bytes_ = ReadFileBytes(base + L".xwd");
  // The header is big-endian 32-bit fields: size, version, format, depth, width, height, x
  // offset, byte order, unit, bit order, pad, bits per pixel, bytes per line, visual class,
  // the three colour masks, bits per colour, colour-map entries, colours, ...
  std::uint32_t headerSize = BigEndian(bytes_, 0);
  if (headerSize < 100 || BigEndian(bytes_, 4) != 7 || BigEndian(bytes_, 8) != 2) return;
  lsbFirst_ = BigEndian(bytes_, 28) == 0;
  bytesPerLine_ = BigEndian(bytes_, 48);
  for (int i = 0; i < 3; ++i) masks_[i] = BigEndian(bytes_, 56 + 4 * i);
  pixels_ = headerSize + BigEndian(bytes_, 76) * 12;
  int width = static_cast<int>(BigEndian(bytes_, 16)),
      height = static_cast<int>(BigEndian(bytes_, 20));
  // Xvfb's depth 24 packs three bytes a pixel, each line padded to the pitch it reports.
  bytesPerPixel_ = BigEndian(bytes_, 44) / 8;
  if (bytesPerPixel_ < 3 || bytesPerPixel_ > 4) return;
  if (pixels_ + bytesPerLine_ * height > bytes_.size()) return;
  width_ = width;
  height_ = height;
}

COLORREF Screenshot::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  std::size_t at = pixels_ + bytesPerLine_ * y + bytesPerPixel_ * x;
  std::uint32_t pixel = 0;
  for (std::size_t i = 0; i < bytesPerPixel_; ++i) {
    std::uint32_t byte = static_cast<unsigned char>(bytes_[at + i]);
    pixel |= lsbFirst_ ? byte << (8 * i) : byte << (8 * (bytesPerPixel_ - 1 - i));
  }
  auto channel = [&](int i) { return static_cast<BYTE>((pixel & masks_[i]) >> Shift(masks_[i])); };
  return RGB(channel(0), channel(1), channel(2));
}

HWND FindVisibleWindow(const wchar_t* caption) {
  HWND window = FindWindowW(nullptr, caption);
  return window && IsWindowVisible(window) ? window : nullptr;
}

ProbeInFront::ProbeInFront(const Installation& at, const wchar_t* arguments,
                           const std::string& exe) {
  std::wstring probe = Wide(at.folder() + exe);
  std::wstring commandLine = L"\"" + probe + L"\" " + arguments;
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  CreateProcessW(probe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                 &startup, &info_);
  WaitFor([&] { return (window_ = FindVisibleWindow(L"Quib Probe Window")) != nullptr; });
  SetForegroundWindow(window_);
  WaitFor([&] { return GetForegroundWindow() == window_; });
}

ProbeInFront::~ProbeInFront() {
  TerminateProcess(info_.hProcess, 1);
  WaitForSingleObject(info_.hProcess, 5000);
  CloseHandle(info_.hThread);
  CloseHandle(info_.hProcess);
}

std::vector<std::string> ProbeKeys(const Installation& at) {
  std::ifstream in(at.folder() + "probe-keys.txt");
  std::vector<std::string> keys;
  for (std::string line; std::getline(in, line);) {
    if (line != "down 16" && line != "up 16" && line != "down 17" && line != "up 17") {
      keys.push_back(line);
    }
  }
  return keys;
}

bool StrokeOverTheProbe() {
  const POINT from{150, 200}, to{450, 200};
  SetCursorPos(from.x, from.y);
  Sleep(50);
  if (!XServerKeys("keydown shift ctrl")) return false;
  KeyDown(VK_SHIFT);
  KeyDown(VK_CONTROL);
  Sleep(60);
  Stroke(from, to);
  KeyUp(VK_CONTROL);
  KeyUp(VK_SHIFT);
  return XServerKeys("keyup ctrl shift");
}

bool BringToFront(HWND window) {
  if (!WaitFor([&] { return SetForegroundWindow(window) && GetForegroundWindow() == window; })) {
    return false;
  }
  DWORD_PTR ignored;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored) != 0;
}

ScreenDpi::ScreenDpi(DWORD dpi) {
  RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS,
                  nullptr, &key_, nullptr);
  DWORD size = sizeof old_;
  had_ = RegQueryValueExW(key_, L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&old_),
                          &size) == ERROR_SUCCESS;
  RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
}

ScreenDpi::~ScreenDpi() {
  if (had_) {
    RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old_),
                   sizeof old_);
  } else {
    RegDeleteValueW(key_, L"LogPixels");
  }
  RegCloseKey(key_);
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

FrontWindow::FrontWindow(RECT bounds)
    : window_(CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"front", WS_POPUP | WS_VISIBLE,
                              bounds.left, bounds.top, bounds.right - bounds.left,
                              bounds.bottom - bounds.top, nullptr, nullptr, nullptr, nullptr)) {
  SetForegroundWindow(window_);
}

FrontWindow::~FrontWindow() {
  DestroyWindow(window_);
}

OrdinaryFrontWindow::OrdinaryFrontWindow(RECT bounds) {
  WNDCLASSW cls = {};
  cls.lpfnWndProc = DefWindowProcW;
  cls.hInstance = GetModuleHandleW(nullptr);
  cls.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  cls.lpszClassName = L"QuibOrdinaryFront";
  RegisterClassW(&cls);  // fails harmlessly for a second window
  window_ = CreateWindowExW(0, cls.lpszClassName, L"front", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                            bounds.left, bounds.top, bounds.right - bounds.left,
                            bounds.bottom - bounds.top, nullptr, nullptr, cls.hInstance, nullptr);
  BringToFront(window_);
}

OrdinaryFrontWindow::~OrdinaryFrontWindow() {
  DestroyWindow(window_);
}

void OrdinaryFrontWindow::Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

bool TrayShowsIcons() {
  return FindVisibleWindow(L"Wine System Tray") != nullptr;
}

void ClickButton(HWND parent, const std::string& caption) {
  HWND button = FindWindowExW(parent, nullptr, L"Button", Wide(caption).c_str());
  PostMessageW(button, BM_CLICK, 0, 0);
}

}  // namespace quib::wine
