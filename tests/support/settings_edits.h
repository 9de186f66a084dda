// Random edit sessions on the settings program's model, for the test and the fuzz target alike:
// edits chosen by a stream of bytes, and after every save the file reloaded and compared with
// the table the window showed, the lines no edit touched kept byte for byte, a save without
// edits writing nothing, and saves over a file that another program changed meanwhile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quib::test {

// The bytes that choose, read in turn; 0 once they run out. Each is read in a statement of its
// own, so that a session does not depend on the order a compiler gives to arguments.
class Choices {
 public:
  explicit Choices(std::string_view bytes) : bytes_(bytes) {}
  bool empty() const { return at_ >= bytes_.size(); }
  std::uint8_t Next() { return empty() ? 0 : static_cast<std::uint8_t>(bytes_[at_++]); }
  std::size_t Below(std::size_t n) { return n == 0 ? 0 : Next() % n; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// Runs edits on file until the choices run out; the first broken rule, or "" when all held.
// A file the window refuses to open is left alone.
std::string EditSession(const std::string& file, Choices& choices);

}  // namespace quib::test
