#include "replay_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "platform/shortcut_text.h"
#include "text_io.h"

namespace quibtool {
namespace {

// A word of the script as a message shows it: cut to a readable length, control bytes (of a
// binary file given as a script) written as \xNN.
std::string Shown(std::string_view word) {
  constexpr std::size_t kShown = 60;
  std::size_t cut = std::min(word.size(), kShown);
  // Not inside a UTF-8 sequence: back to the start of the character.
  while (cut > 0 && cut < word.size() && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) {
    --cut;
  }
  std::string shown;
  for (unsigned char c : word.substr(0, cut)) {
    if (c < 0x20 || c == 0x7F) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      shown += {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
    } else {
      shown += static_cast<char>(c);
    }
  }
  if (cut < word.size()) shown += "... (" + std::to_string(word.size()) + " bytes)";
  return shown;
}

bool Blank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Blank-separated words; a word in double quotes may hold blanks and "#" (there is no escape,
// so a Windows path needs none); "#" outside quotes starts a comment. A double quote inside a
// word is refused rather than split there: no path or text of the program holds one.
std::vector<std::string> Words(std::string_view line, int number) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (Blank(c)) {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      std::size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) throw ScriptError(number, "unclosed double quote");
      if (close + 1 < line.size() && !Blank(line[close + 1]) && line[close + 1] != '#') {
        throw ScriptError(number, "a double quote inside a word: \"" +
                                      Shown(line.substr(i, close + 2 - i)) + "\"");
      }
      words.emplace_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      std::size_t end = line.find_first_of(" \t\r", i);
      if (end == std::string_view::npos) end = line.size();
      std::string_view word = line.substr(i, end - i);
      if (word.find('"') != std::string_view::npos) {
        throw ScriptError(number, "a double quote inside a word: \"" + Shown(word) + "\"");
      }
      words.emplace_back(word);
      i = end;
    }
  }
  return words;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// As large as a desktop of several monitors: the trace display paints an image this size.
constexpr std::int32_t kLargestScreen = 16384;

class LineReader {
 public:
  LineReader(int number, std::vector<std::string> words, quib::sim::KeyboardLayout layout)
      : number_(number), words_(std::move(words)), command_(Lower(words_[0])), layout_(layout) {}

  // In lower case: commands are read without regard to case.
  const std::string& command() const { return command_; }
  const std::string& word(std::size_t i) const { return words_[i]; }
  std::size_t argumentCount() const { return words_.size() - 1; }

  void expectArguments(std::size_t least, std::size_t most) const {
    std::size_t n = argumentCount();
    if (n < least || n > most) {
      std::string expected = least == most ? std::to_string(least)
                                           : std::to_string(least) + " to " + std::to_string(most);
      if (most == std::numeric_limits<std::size_t>::max()) {
        expected = "at least " + std::to_string(least);
      }
      fail(command() + " takes " + expected + " argument" + (most == 1 && least == 1 ? "" : "s"));
    }
  }

  template <typename Int>
  Int integer(std::size_t i, Int least, Int most) const {
    const std::string& word = words_[i];
    long long value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() ||
        value < static_cast<long long>(least) || value > static_cast<long long>(most)) {
      fail(command() + ": \"" + Shown(word) + "\" is not a number from " + std::to_string(least) +
           " to " + std::to_string(most));
    }
    return static_cast<Int>(value);
  }

  // LEFT TOP RIGHT BOTTOM from word i on, right and bottom just outside, as Windows has them.
  quib::Rect rect(std::size_t i) const {
    constexpr std::int32_t lo = -kLargestScreen, hi = 2 * kLargestScreen;
    quib::Rect r{integer<std::int32_t>(i, lo, hi), integer<std::int32_t>(i + 1, lo, hi),
                 integer<std::int32_t>(i + 2, lo, hi), integer<std::int32_t>(i + 3, lo, hi)};
    if (r.left >= r.right || r.top >= r.bottom) {
      fail(command() + ": the right and bottom must lie beyond the left and top");
    }
    return r;
  }

  std::string text(std::size_t i) const {
    std::optional<std::string> cp932 = Utf8ToCp932(words_[i]);
    if (!cp932) fail("\"" + Shown(words_[i]) + "\" has a character outside code page 932");
    return *cp932;
  }

  // One of the given words, without regard to case; answers its position in the list.
  std::size_t choice(std::size_t i, std::initializer_list<std::string_view> allowed) const {
    std::string word = Lower(words_[i]);
    std::size_t k = 0;
    std::string names;
    for (std::string_view a : allowed) {
      if (word == a) return k;
      names += (k++ ? "|" : "") + std::string(a);
    }
    fail(command() + ": \"" + Shown(words_[i]) + "\" is not " + names);
  }

  // The mouse buttons and modifiers by name, then every key name a HOTKEY text takes on the
  // script's layout (Enter, Esc, Space, Del, PgUp, F5, ...), then a virtual-key number.
  std::int32_t key(std::size_t i) const {
    std::string word = Lower(words_[i]);
    static constexpr std::pair<std::string_view, std::int32_t> kNamed[] = {
        {"shift", quib::vk::Shift},     {"ctrl", quib::vk::Control},
        {"alt", quib::vk::Menu},        {"lbutton", quib::vk::LButton},
        {"rbutton", quib::vk::RButton}, {"mbutton", quib::vk::MButton}};
    for (auto [name, code] : kNamed) {
      if (word == name) return code;
    }
    if (word.find('+') == std::string::npos && !word.starts_with("^")) {
      const quib::ShortCut named = quib::ParseShortCutText(
          words_[i], [this](std::uint8_t vk) { return quib::sim::KeyNameOn(layout_, vk); });
      if (named.code != 0) return named.code & 0xFF;
    }
    // A lone digit is the digit key, so a virtual-key number has two digits or a 0x prefix.
    int code = 0;
    int base = word.starts_with("0x") ? 16 : 10;
    const char* first = word.data() + (base == 16 ? 2 : 0);
    auto [end, ec] = std::from_chars(first, word.data() + word.size(), code, base);
    if (ec == std::errc() && end == word.data() + word.size() && end != first && code >= 1 &&
        code <= 255) {
      return code;
    }
    fail(command() + ": \"" + Shown(words_[i]) +
         "\" is no key name or virtual-key number (1 to 255)");
  }

  // A section, key or value the settings program could write, or a message naming the line.
  void settingsText(const std::string& section, const std::string& key,
                    const std::string& value) const {
    auto breaks = [](const std::string& t) { return t.find_first_of("\r\n") != std::string::npos; };
    if (section.empty()) fail("write: the section is empty");
    if (section.find(']') != std::string::npos || breaks(section)) {
      fail("write: a section name cannot hold \"]\" or a line break");
    }
    if (key.empty()) fail("write: the key is empty");
    if (key.find('=') != std::string::npos || breaks(key)) {
      fail("write: a key cannot hold \"=\" or a line break");
    }
    if (breaks(value)) fail("write: a value cannot hold a line break");
  }

  [[noreturn]] void fail(const std::string& message) const { throw ScriptError(number_, message); }

 private:
  int number_;
  std::vector<std::string> words_;
  std::string command_;
  quib::sim::KeyboardLayout layout_;
};

constexpr std::size_t kMany = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kMostMonitors = 16;
Action ReadAction(const LineReader& r) {
  const std::string& c = r.command();
  if (c == "down" || c == "up") {
    r.expectArguments(1, kMany);
    KeysStep step{c == "down", {}};
    for (std::size_t i = 1; i <= r.argumentCount(); ++i) step.vks.push_back(r.key(i));
    return step;
  }
  if (c == "move") {
    r.expectArguments(2, 2);
    constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    return MoveStep{r.integer<std::int32_t>(1, lo, hi), r.integer<std::int32_t>(2, lo, hi)};
  }
  if (c == "tick") {
    r.expectArguments(0, 1);
    return TickStep{r.argumentCount() ? r.integer<int>(1, 1, 10'000'000) : 1};
  }
  if (c == "wait") {
    r.expectArguments(1, 1);
    // Bounded like tick: at a 1 ms period this is as many ticks as the largest tick count.
    return WaitStep{r.integer<std::uint64_t>(1, 0, 10'000'000)};
  }
  if (c == "answer") {
    r.expectArguments(1, 2);
    AnswerStep step;
    step.answer =
        r.choice(1, {"ok", "cancel"}) == 0 ? quib::BoxAnswer::Ok : quib::BoxAnswer::Cancel;
    if (r.argumentCount() == 2) step.text = r.text(2);
    return step;
  }
  if (c == "shell-result") {
    r.expectArguments(1, 1);
    return ShellResultStep{r.integer<std::int64_t>(1, std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max())};
  }
  if (c == "chdir-fails") {
    r.expectArguments(0, 0);
    return ChdirFailsStep{};
  }
  if (c == "tray") {
    r.expectArguments(2, 2);
    TrayStep step;
    step.id = r.integer<std::uint32_t>(1, 0, std::numeric_limits<std::uint32_t>::max());
    step.click = static_cast<TrayStep::Click>(r.choice(2, {"left", "right", "double"}));
    return step;
  }
  if (c == "drop") {
    r.expectArguments(1, kMany);
    DropStep step;
    for (std::size_t i = 1; i <= r.argumentCount(); ++i) step.paths.push_back(r.text(i));
    return step;
  }
  if (c == "button") {
    r.expectArguments(1, 1);
    return ButtonStep{r.choice(1, {"ok", "reload"}) == 0 ? quib::ComponentId::Button1
                                                         : quib::ComponentId::Button15};
  }
  if (c == "popup-click" || c == "close" || c == "start-second") {
    r.expectArguments(0, 0);
    if (c == "close") return CloseStep{};
    if (c == "start-second") return StartSecondStep{};
    return PopupClickStep{};
  }
  if (c == "write") {
    r.expectArguments(3, 3);
    WriteStep step{r.text(1), r.text(2), r.text(3)};
    r.settingsText(step.section, step.key, step.value);
    return step;
  }
  if (c == "monitors") {
    r.expectArguments(4, 4 * kMostMonitors);
    if (r.argumentCount() % 4 != 0) r.fail("monitors takes LEFT TOP RIGHT BOTTOM for each monitor");
    MonitorsStep step;
    for (std::size_t i = 1; i <= r.argumentCount(); i += 4) step.monitors.push_back(r.rect(i));
    if (step.monitors[0].left != 0 || step.monitors[0].top != 0) {
      r.fail("the first monitor is the primary one, at 0 0");
    }
    return step;
  }
  if (c == "front") {
    if (r.argumentCount() == 1 && Lower(r.word(1)) == "none") return FrontStep{};
    r.expectArguments(5, 6);
    FrontStep step{r.text(1), r.rect(2)};
    if (r.argumentCount() == 6) {
      const std::size_t kind = r.choice(6, {"titled", "minimised", "desktop"});
      step.titled = kind == 0;
      step.minimised = kind == 1;
      step.desktop = kind == 2;
    }
    return step;
  }
  r.fail("unknown command \"" + Shown(r.word(0)) + "\"");
}

}  // namespace

Script ParseScript(std::string_view text) {
  Script script;
  bool started = false;
  int number = 0;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // the mark some editors write
  while (!text.empty()) {
    ++number;
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    std::vector<std::string> words = Words(line, number);
    if (words.empty()) continue;
    LineReader r(number, std::move(words), script.layout);
    const std::string& c = r.command();
    if (c == "screen" || c == "layout") {
      if (started) r.fail(c + " must come before start");
      if (c == "screen") {
        r.expectArguments(2, 2);
        script.screenWidth = r.integer<std::int32_t>(1, 1, kLargestScreen);
        script.screenHeight = r.integer<std::int32_t>(2, 1, kLargestScreen);
      } else {
        r.expectArguments(1, 1);
        script.layout = r.choice(1, {"us", "jp"}) == 0 ? quib::sim::KeyboardLayout::Us
                                                       : quib::sim::KeyboardLayout::Jp;
      }
    } else if (c == "start") {
      r.expectArguments(0, 0);
      if (started) r.fail("the program has already started");
      started = true;
    } else {
      started = true;
      script.steps.push_back({number, ReadAction(r)});
    }
  }
  return script;
}

}  // namespace quibtool
