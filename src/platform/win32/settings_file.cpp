// The settings file through the system's own private-profile functions. Their "A" forms pass
// the code page 932 bytes of the file through unchanged; only the path is text the system
// interprets, in its ANSI code page.
#include <cstring>

#include "platform/win32/code_page.h"
#include "platform/win32/short_path.h"
#include "platform/win32/win32_platform.h"

namespace quib::win32 {
namespace {

// The path in the ANSI code page. Where that code page cannot spell it, the folder goes by its
// short (8.3) name and the file name as it is.
std::string AnsiPath(const std::string& cp932) {
  if (GetACP() == CodePage932) return cp932;
  std::wstring wide = Widen(cp932);
  bool lossy = false;
  std::string path = Encode(CP_ACP, wide, &lossy);
  if (!lossy) return path;
  // The file itself may not exist yet; its folder does.
  std::size_t cut = wide.find_last_of(L'\\') + 1;
  return Encode(CP_ACP, ShortPathName(wide.substr(0, cut)) + wide.substr(cut), &lossy);
}

class ProfileReader : public SettingsReader {
 public:
  explicit ProfileReader(std::string path) : path_(std::move(path)) {}

  std::string ReadText(std::string_view section, std::string_view key,
                       std::string_view defaultText) override {
    char value[1024] = {};
    DWORD length = GetPrivateProfileStringA(std::string(section).c_str(), std::string(key).c_str(),
                                            std::string(defaultText).c_str(), value, sizeof value,
                                            path_.c_str());
    // Where the cut falls inside a double-byte character the count includes a byte the call
    // never wrote: the text ends at its terminator.
    return std::string(value, strnlen(value, length));
  }

 private:
  std::string path_;
};

}  // namespace

std::unique_ptr<SettingsReader> Win32Platform::OpenSettings(const std::string& path) {
  return std::make_unique<ProfileReader>(AnsiPath(path));
}

bool Win32Platform::WriteSettingText(const std::string& path, std::string_view section,
                                     std::string_view key, std::string_view value) {
  return WritePrivateProfileStringA(std::string(section).c_str(), std::string(key).c_str(),
                                    std::string(value).c_str(), AnsiPath(path).c_str()) != FALSE;
}

}  // namespace quib::win32
