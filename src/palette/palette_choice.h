// What the user does in an open palette, apart from the window: the typed filter, the
// selection, and the numbers of the first nine buttons shown.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quib::palette {

// True when the description holds the filter, ASCII letters matched without regard to case. A
// double-byte character is matched whole, never from its trail byte.
bool DescriptionMatches(std::string_view description, std::string_view filter);

inline constexpr int NumberedItems = 9;

class PaletteChoice {
 public:
  explicit PaletteChoice(std::vector<std::string> descriptions);

  // Positions in the list given, in its order: those whose description holds the filter.
  const std::vector<std::size_t>& shown() const { return shown_; }
  // The position selected; none while nothing is shown.
  std::optional<std::size_t> selected() const;
  const std::string& filter() const { return filter_; }

  // Code page 932 text typed: the filter grows and the selection goes to the first match.
  void Type(std::string_view text);
  // Backspace: the filter loses its last character, double-byte ones whole.
  void Erase();
  // Moves the selection among the shown items, stopping at either end.
  void Move(int by);
  void First();
  void Last();
  void Select(std::size_t position);  // a position in the list given, if shown
  // The position of the shown item numbered 1 to 9, if there is one.
  std::optional<std::size_t> Numbered(int number) const;

 private:
  void refilter();

  std::vector<std::string> descriptions_;
  std::vector<std::size_t> shown_;
  std::string filter_;
  std::size_t cursor_ = 0;  // into shown_
};

}  // namespace quib::palette
