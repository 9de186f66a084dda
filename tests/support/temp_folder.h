// A fresh folder under the system's temporary folder, removed with everything in it.
#pragma once

#include <filesystem>
#include <string>

#include "platform/portable/posix_files.h"

namespace quib::test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quib-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder with its final separator, as the program folder is given.
  std::string path() const { return path_.string() + "/"; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  void Write(const std::string& name, std::string_view bytes) const {
    PosixFiles().Replace(file(name), bytes);
  }
  std::string Read(const std::string& name) const {
    return ReadWholeFile(file(name)).value_or("<missing>");
  }

 private:
  std::filesystem::path path_;
};

}  // namespace quib::test
