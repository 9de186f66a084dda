// The settings file on Windows: the one reader and writer over the wide file functions, so that
// no byte of the file passes through the system's ANSI code page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/portable/cp932_codec.h"
#include "platform/portable/file_access.h"

namespace quib::win32 {

// Paths are code page 932, as every text of the program.
class Win32Files : public FileAccess {
 public:
  FileContent ReadWhole(const std::string& path) override;
  bool Replace(const std::string& path, std::string_view bytes) override;

 protected:
  // Creates the file, which must not exist yet, for writing; nullptr when it cannot, the
  // reason in GetLastError. A seam: Wine, run as root, cannot refuse a folder a new file.
  virtual void* CreateNewFile(const std::wstring& path);

 private:
  bool writeInPlace(const std::wstring& path, std::string_view bytes);
  std::uint32_t temporaries_ = 0;  // for the next temporary file's name
};

// The system's own code page 932 table.
class Win32Cp932 : public Cp932Codec {
 public:
  std::u16string ToUtf16(std::string_view cp932) const override;
  std::string FromUtf16(std::u16string_view text, bool* lossy) const override;
};

}  // namespace quib::win32
