// What the user calls a program: "メモ帳" for notepad.exe on a Japanese Windows.
#pragma once

#include <string>
#include <string_view>

namespace quib {

class ProgramDisplayNames {
 public:
  virtual ~ProgramDisplayNames() = default;
  // A file name as PROGRAMS holds it, code page 932: the description the program gives of
  // itself in the user's language, or the file name itself when it is not found or gives none.
  virtual std::string DisplayName(std::string_view fileName) = 0;
};

}  // namespace quib
