#include "actions/key_sender.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "actions/key_names.h"
#include "platform/cp932.h"
#include "platform/key_synthesis.h"

namespace quib {
namespace {

constexpr std::uint32_t kIdleWaitMs = 10000;
constexpr std::intptr_t kCharLParam = 0x00010001;  // repeat count 1, scan code 1
constexpr std::int16_t kNoKey = -1;

std::optional<std::uint8_t> FindKeyName(std::string_view name) {
  for (const BracedKeyName& entry : kBracedKeyNames) {
    if (SameTextIgnoringCase(name, entry.name)) return entry.vk;
  }
  return std::nullopt;
}

// The text ends at its first NUL or at its end, whichever comes first.
char ByteAt(std::string_view text, std::size_t pos) {
  return pos < text.size() ? text[pos] : 0;
}

void Press(KeySynthesis& p, std::uint8_t vk) {
  p.KeybdEvent(vk, false);
}
void Release(KeySynthesis& p, std::uint8_t vk) {
  p.KeybdEvent(vk, true);
}

// A key with the shift state VkKeyScan gives it, pressed and released count times. The shift
// keys are held around all presses, even when there are none; a key the layout lacks sends
// nothing at all.
void SendScannedKey(KeySynthesis& p, std::int16_t scanned, std::int32_t count) {
  if (scanned == kNoKey) return;
  auto vk = static_cast<std::uint8_t>(scanned & 0xFF);
  auto state = static_cast<std::uint8_t>((scanned >> 8) & 0xFF);
  const bool shift = state & 1, ctrl = state & 2, alt = state & 4;
  if (shift) Press(p, vk::Shift);
  if (ctrl) Press(p, vk::Control);
  if (alt) Press(p, vk::Menu);
  for (std::int32_t i = 0; i < count; ++i) {
    Press(p, vk);
    Release(p, vk);
  }
  if (alt) Release(p, vk::Menu);
  if (ctrl) Release(p, vk::Control);
  if (shift) Release(p, vk::Shift);
}

// Double-byte characters have no keys: they go as a character message to the focused window
// of the foreground thread, whose focus we can see only while attached to it. The wait comes
// before the attach, so a program that stops answering never holds our input for long.
void PostDoubleByte(KeySynthesis& p, std::uint8_t lead, std::uint8_t trail) {
  std::uint32_t process = 0;
  std::uint32_t thread = p.GetWindowThreadProcessId(p.GetForegroundWindow(), &process);
  std::uint32_t self = p.GetCurrentThreadId();
  if (thread == 0 || thread == self) return;
  p.WaitForInputIdle(process, kIdleWaitMs);
  if (!p.AttachThreadInput(self, thread, true)) return;
  p.PostCharacter(p.GetFocus(), lead, trail, kCharLParam);
  p.AttachThreadInput(self, thread, false);
}

std::optional<std::uint8_t> ModifierKey(char c) {
  for (const ModifierSign& modifier : kModifierSigns) {
    if (modifier.sign == c) return modifier.vk;
  }
  return std::nullopt;
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// Blanks, an optional sign, then decimal digits or "$" and hexadecimal digits, as the class
// library reads an integer; anything else, the empty text included, is 0. A hexadecimal
// number takes 32 bits and wraps into the sign, a decimal one must fit.
// Not the settings' integer syntax: here a sign may precede "$", and -2147483648 fits.
std::int32_t ReadRepeatCount(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == text.size()) return 0;
  const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : 0x80000000u - (negative ? 0 : 1);
  std::uint64_t value = 0;
  for (; i < text.size(); ++i) {
    int digit = DigitValue(text[i]);
    if (digit >= base) return 0;
    value = value * base + digit;
    if (value > limit) return 0;
  }
  auto magnitude = static_cast<std::uint32_t>(value);
  return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

using Fault = std::optional<KeySequenceFault>;

void Note(Fault* fault, KeySequenceFault::Kind kind, std::size_t position) {
  if (fault && !*fault) *fault = KeySequenceFault{kind, position};
}

// Every element but modifiers and groups.
std::size_t SendSimpleElement(KeySynthesis& p, std::string_view text, std::size_t pos,
                              Fault* fault) {
  const char c = ByteAt(text, pos);
  // A modifier at the very end holds its key around nothing; reading on would pass the end.
  if (c == 0) return pos;
  ++pos;
  if (p.IsDBCSLeadByte(static_cast<std::uint8_t>(c))) {
    const char trail = ByteAt(text, pos);
    if (trail == 0) return pos;
    PostDoubleByte(p, static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(trail));
    return pos + 1;
  }
  if (c == '{') return SendBracedKey(p, text, pos, fault);
  if (c == '~') {
    SendScannedKey(p, vk::Return, 1);
    return pos;
  }
  SendScannedKey(p, p.KeyForChar(c), 1);
  return pos;
}

}  // namespace

namespace {

// A desktop that types nothing and has no foreground window, so that reading a text sends
// nothing anywhere.
class NoKeys final : public KeySynthesis {
 public:
  void KeybdEvent(std::uint8_t, bool) override {}
  bool KeyDown(std::uint8_t) override { return false; }
  std::int16_t KeyForChar(char) override { return 0; }
  bool IsDBCSLeadByte(std::uint8_t byte) override { return IsLeadByte(byte); }
  WindowHandle GetForegroundWindow() override { return 0; }
  std::uint32_t GetWindowThreadProcessId(WindowHandle, std::uint32_t* process) override {
    if (process) *process = 0;
    return 0;
  }
  std::uint32_t GetCurrentThreadId() override { return 0; }
  bool AttachThreadInput(std::uint32_t, std::uint32_t, bool) override { return false; }
  void WaitForInputIdle(std::uint32_t, std::uint32_t) override {}
  WindowHandle GetFocus() override { return 0; }
  void PostCharacter(WindowHandle, std::uint8_t, std::uint8_t, std::intptr_t) override {}
  bool IsIconic(WindowHandle) override { return false; }
  bool IsZoomed(WindowHandle) override { return false; }
  void ShowWindow(WindowHandle, std::int32_t) override {}
  void SetForegroundWindow(WindowHandle) override {}
};

}  // namespace

std::optional<KeySequenceFault> FindKeySequenceFault(std::string_view text) {
  NoKeys none;
  Fault fault;
  std::size_t pos = 0;
  while (ByteAt(text, pos) != 0) pos = SendKeyElement(none, text, pos, &fault);
  return fault;
}

void SendKeySequence(KeySynthesis& p, std::string_view text) {
  std::size_t pos = 0;
  while (ByteAt(text, pos) != 0) pos = SendKeyElement(p, text, pos);
}

// Modifiers and groups nest without limit in the notation, so the open ones are kept on a
// stack of our own: no text, however deep, can exhaust the thread's stack. Each entry is the
// virtual key of a held modifier, or kGroup.
std::size_t SendKeyElement(KeySynthesis& p, std::string_view text, std::size_t pos, Fault* fault) {
  constexpr std::uint8_t kGroup = 0;
  std::vector<std::uint8_t> open;
  std::vector<std::size_t> groupStarts;
  while (true) {
    const char c = ByteAt(text, pos);
    if (std::optional<std::uint8_t> modifier = ModifierKey(c)) {
      Press(p, *modifier);
      open.push_back(*modifier);
      ++pos;
      continue;
    }
    if (c == '(') {
      open.push_back(kGroup);
      groupStarts.push_back(pos);
      ++pos;
    } else {
      pos = SendSimpleElement(p, text, pos, fault);
    }
    // An element is complete: it completes each modifier waiting for it, and a group that
    // has reached its ")" or the end of the text.
    while (!open.empty()) {
      if (open.back() != kGroup) {
        Release(p, open.back());
      } else if (ByteAt(text, pos) == ')') {
        ++pos;  // the closing parenthesis ends the group; it is not typed
      } else if (ByteAt(text, pos) != 0) {
        break;
      } else {
        Note(fault, KeySequenceFault::Kind::UnclosedGroup, groupStarts.back());
      }
      if (open.back() == kGroup) groupStarts.pop_back();
      open.pop_back();
    }
    if (open.empty()) return pos;
  }
}

std::size_t SendBracedKey(KeySynthesis& p, std::string_view text, std::size_t pos, Fault* fault) {
  const std::size_t brace = pos - 1;
  std::optional<std::int16_t> key;
  if (ByteAt(text, pos) == '}') {
    key = p.KeyForChar('}');
    ++pos;
  }
  std::size_t q = pos;
  while (ByteAt(text, q) != 0 && ByteAt(text, q) != ' ' && ByteAt(text, q) != '}') ++q;
  if (ByteAt(text, q) == 0) {
    Note(fault, KeySequenceFault::Kind::UnclosedBrace, brace);
    return q;
  }
  if (!key) {
    std::string_view name = text.substr(pos, q - pos);
    if (std::optional<std::uint8_t> named = FindKeyName(name)) {
      key = *named;
    } else if (name.size() == 1) {
      key = p.KeyForChar(name[0]);
    } else {
      Note(fault, KeySequenceFault::Kind::UnknownName, brace);
    }
  }
  pos = q;
  if (ByteAt(text, q) == ' ') {
    while (ByteAt(text, q) != 0 && ByteAt(text, q) != '}') ++q;
    if (ByteAt(text, q) == 0) {
      Note(fault, KeySequenceFault::Kind::UnclosedBrace, brace);
      return q;
    }
  }
  if (key) {
    std::int32_t count =
        ByteAt(text, pos) == '}' ? 1 : ReadRepeatCount(text.substr(pos + 1, q - pos - 1));
    SendScannedKey(p, *key, count);
  }
  return q + 1;
}

}  // namespace quib
