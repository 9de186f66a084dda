// A fresh folder under the system's temporary folder, removed with its files at the end.
#pragma once

#include <string>

namespace quib::test {

class TempFolder {
 public:
  // name: the folder's own name, code page 932.
  explicit TempFolder(const std::string& name);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder with its final separator, code page 932.
  const std::string& path() const { return path_; }
  void Write(const std::string& file, const std::string& bytes) const;
  std::string Read(const std::string& file) const;

 private:
  std::string path_;
};

}  // namespace quib::test
