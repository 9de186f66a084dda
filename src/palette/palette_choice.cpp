#include "palette/palette_choice.h"

#include <algorithm>

#include "platform/cp932.h"

namespace quib::palette {
namespace {

std::size_t CharacterSize(std::string_view text, std::size_t at) {
  return IsLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

// Case folds only a single-byte character: a trail byte may look like a letter.
bool MatchesAt(std::string_view text, std::size_t at, std::string_view filter) {
  if (text.size() - at < filter.size()) return false;
  for (std::size_t i = 0; i < filter.size(); i += CharacterSize(filter, i)) {
    const std::size_t size = CharacterSize(filter, i);
    if (size == 1 ? FoldAscii(text[at + i]) != FoldAscii(filter[i])
                  : text.substr(at + i, size) != filter.substr(i, size)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool DescriptionMatches(std::string_view description, std::string_view filter) {
  if (filter.empty()) return true;
  for (std::size_t at = 0; at < description.size(); at += CharacterSize(description, at)) {
    if (MatchesAt(description, at, filter)) return true;
  }
  return false;
}

PaletteChoice::PaletteChoice(std::vector<std::string> descriptions)
    : descriptions_(std::move(descriptions)) {
  refilter();
}

std::optional<std::size_t> PaletteChoice::selected() const {
  if (shown_.empty()) return std::nullopt;
  return shown_[cursor_];
}

void PaletteChoice::Type(std::string_view text) {
  filter_ += text;
  refilter();
}

void PaletteChoice::Erase() {
  if (filter_.empty()) return;
  // The last character starts after the last whole character before it.
  std::size_t last = 0;
  for (std::size_t at = 0; at < filter_.size(); at += CharacterSize(filter_, at)) last = at;
  filter_.resize(last);
  refilter();
}

void PaletteChoice::Move(int by) {
  if (shown_.empty()) return;
  const long wanted = static_cast<long>(cursor_) + by;
  cursor_ = static_cast<std::size_t>(std::clamp(wanted, 0L, static_cast<long>(shown_.size()) - 1));
}

void PaletteChoice::First() {
  cursor_ = 0;
}

void PaletteChoice::Last() {
  cursor_ = shown_.empty() ? 0 : shown_.size() - 1;
}

void PaletteChoice::Select(std::size_t position) {
  auto at = std::find(shown_.begin(), shown_.end(), position);
  if (at != shown_.end()) cursor_ = static_cast<std::size_t>(at - shown_.begin());
}

std::optional<std::size_t> PaletteChoice::Numbered(int number) const {
  if (number < 1 || number > NumberedItems || static_cast<std::size_t>(number) > shown_.size()) {
    return std::nullopt;
  }
  return shown_[static_cast<std::size_t>(number - 1)];
}

void PaletteChoice::refilter() {
  shown_.clear();
  for (std::size_t i = 0; i < descriptions_.size(); ++i) {
    if (DescriptionMatches(descriptions_[i], filter_)) shown_.push_back(i);
  }
  cursor_ = 0;
}

}  // namespace quib::palette
