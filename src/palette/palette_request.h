// What a palette is asked for on its command line: "M", a page digit "1" to "8", or "A"
// followed by a trace.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "actions/typed_keys.h"
#include "settings/palette_pages.h"

namespace quib::palette {

enum class PaletteForm {
  All,    // "M": every command, in table order
  Page,   // "1" to "8": the commands on that page
  Trace,  // "A " and a trace: that trace's commands, then the near ones
};

// A trace can be no longer than the longest ACTCODE that could equal it.
inline constexpr std::size_t PaletteTraceLetters = 40;

struct PaletteRequest {
  PaletteForm form = PaletteForm::All;
  int page = 0;       // PaletteForm::Page
  std::string trace;  // PaletteForm::Trace; may be empty
  // PaletteForm::Trace: the program whose window was in front as the palette started, whose
  // commands by PROGRAMS come first; empty when none.
  std::string frontProgram = {};
  // Where a typing command's keys would go: the window that was in front as the palette
  // started, which it gives the front back to first.
  KeysReach keys = KeysReach::Nowhere;
};

// The arguments after the program's name, blanks around them ignored; nothing for any other
// text.
std::optional<PaletteRequest> ParsePaletteRequest(std::string_view arguments);

}  // namespace quib::palette
