// Code page 932 against UTF-16, for settings files saved in UTF-16. Each platform maps with its
// own tables: the system's on Windows, the C library's elsewhere.
#pragma once

#include <string>
#include <string_view>

namespace quib {

class Cp932Codec {
 public:
  virtual ~Cp932Codec() = default;
  // A byte sequence that is no character becomes U+30FB, as Windows decodes it.
  virtual std::u16string ToUtf16(std::string_view cp932) const = 0;
  // A character that code page 932 cannot spell becomes "?", and lossy is set; never a
  // look-alike.
  virtual std::string FromUtf16(std::u16string_view text, bool* lossy) const = 0;
};

}  // namespace quib
