#include "platform/win32/program_description.h"

#include <winver.h>

#include <algorithm>
#include <vector>

#include "platform/win32/code_page.h"

namespace quib::win32 {
namespace {

constexpr wchar_t kAppPaths[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
// A description is a program's name, not a paragraph: a longer one is no name to show.
constexpr std::size_t kLongestDescription = 80;

std::optional<std::wstring> RegisteredPath(HKEY root, std::wstring_view fileName) {
  const std::wstring key = kAppPaths + std::wstring(fileName);
  DWORD bytes = 0;
  // REG_SZ alone also takes a REG_EXPAND_SZ, expanded; asking for REG_EXPAND_SZ too is refused.
  constexpr DWORD kTexts = RRF_RT_REG_SZ;
  if (RegGetValueW(root, key.c_str(), nullptr, kTexts, nullptr, nullptr, &bytes) != ERROR_SUCCESS ||
      bytes < sizeof(wchar_t)) {
    return std::nullopt;
  }
  std::wstring path(bytes / sizeof(wchar_t), L'\0');
  if (RegGetValueW(root, key.c_str(), nullptr, kTexts, nullptr, path.data(), &bytes) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  path.resize(wcsnlen(path.c_str(), path.size()));
  // Some installers write the path in quotes.
  if (path.size() >= 2 && path.front() == L'"' && path.back() == L'"') {
    path = path.substr(1, path.size() - 2);
  }
  if (path.empty() || GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    return std::nullopt;
  }
  return path;
}

// The localised forms are in version.dll from Vista on but not in the 32-bit MinGW import
// library; without them the resource is read without its MUI file.
std::vector<BYTE> VersionResource(const std::wstring& path) {
  using SizeEx = DWORD(WINAPI*)(DWORD, LPCWSTR, LPDWORD);
  using InfoEx = BOOL(WINAPI*)(DWORD, LPCWSTR, DWORD, DWORD, LPVOID);
  static const HMODULE library = LoadLibraryW(L"version.dll");
  static const auto sizeEx = reinterpret_cast<SizeEx>(
      reinterpret_cast<void*>(GetProcAddress(library, "GetFileVersionInfoSizeExW")));
  static const auto infoEx = reinterpret_cast<InfoEx>(
      reinterpret_cast<void*>(GetProcAddress(library, "GetFileVersionInfoExW")));
  DWORD ignored = 0;
  const DWORD size = sizeEx && infoEx ? sizeEx(FILE_VER_GET_LOCALISED, path.c_str(), &ignored)
                                      : GetFileVersionInfoSizeW(path.c_str(), &ignored);
  if (size == 0) return {};
  std::vector<BYTE> data(size);
  const BOOL read = sizeEx && infoEx
                        ? infoEx(FILE_VER_GET_LOCALISED, path.c_str(), 0, size, data.data())
                        : GetFileVersionInfoW(path.c_str(), 0, size, data.data());
  if (!read) data.clear();
  return data;
}

struct Translation {
  WORD language, codePage;
};

// The user's language first, then one of the same primary language, then the first listed.
std::vector<Translation> InPreferredOrder(const Translation* table, std::size_t count) {
  const LANGID user = GetUserDefaultUILanguage();
  std::vector<Translation> order(table, table + count);
  auto rank = [&](const Translation& t) {
    if (t.language == user) return 0;
    return PRIMARYLANGID(t.language) == PRIMARYLANGID(user) ? 1 : 2;
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](const Translation& a, const Translation& b) { return rank(a) < rank(b); });
  return order;
}

// Blanks around it dropped; a text with a line break or another control character is no name.
std::wstring AsName(std::wstring_view text) {
  while (!text.empty() && (text.back() == L' ' || text.back() == L'\0')) text.remove_suffix(1);
  while (!text.empty() && text.front() == L' ') text.remove_prefix(1);
  const bool control = std::any_of(text.begin(), text.end(), [](wchar_t c) { return c < L' '; });
  if (control || text.size() > kLongestDescription) return {};
  return std::wstring(text);
}

}  // namespace

std::optional<std::wstring> FindProgram(std::wstring_view fileName) {
  if (fileName.empty() || fileName.find_first_of(L"\\/:") != std::wstring_view::npos) {
    return std::nullopt;
  }
  const std::wstring name(fileName);
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = SearchPathW(nullptr, name.c_str(), nullptr, MAX_PATH, path.data(), nullptr);
  if (length >= MAX_PATH) {
    path.resize(length);
    length = SearchPathW(nullptr, name.c_str(), nullptr, length, path.data(), nullptr);
  }
  if (length > 0 && length < path.size()) {
    path.resize(length);
    return path;
  }
  if (auto found = RegisteredPath(HKEY_CURRENT_USER, fileName)) return found;
  return RegisteredPath(HKEY_LOCAL_MACHINE, fileName);
}

std::wstring FileDescription(const std::wstring& path) {
  std::vector<BYTE> data = VersionResource(path);
  if (data.empty()) return {};
  void* table = nullptr;
  UINT bytes = 0;
  void* resource = data.data();
  if (!VerQueryValueW(resource, L"\\VarFileInfo\\Translation", &table, &bytes) || !table) {
    return {};
  }
  for (const Translation& t :
       InPreferredOrder(static_cast<const Translation*>(table), bytes / sizeof(Translation))) {
    wchar_t query[64];
    swprintf(query, 64, L"\\StringFileInfo\\%04x%04x\\FileDescription", t.language, t.codePage);
    void* value = nullptr;
    UINT characters = 0;
    if (!VerQueryValueW(resource, query, &value, &characters) || !value) continue;
    std::wstring name = AsName(std::wstring_view(static_cast<const wchar_t*>(value), characters));
    if (!name.empty()) return name;
  }
  return {};
}

// A description code page 932 cannot spell would show as question marks: the file name says
// more.
std::string ProgramDescriptions::DisplayName(std::string_view fileName) {
  const std::optional<std::wstring> path = FindProgram(Widen(fileName));
  if (!path) return std::string(fileName);
  const std::wstring description = FileDescription(*path);
  bool lossy = false;
  std::string name = Encode(CodePage932, description, &lossy);
  return description.empty() || lossy ? std::string(fileName) : name;
}

}  // namespace quib::win32
