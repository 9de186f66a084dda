// The replay script reader on any text: it reads the script or throws a ScriptError that names
// one of the text's lines, and what it reads is within the commands' ranges. Line ends in CR LF
// read as in LF, and a comment line in front only moves every line number on by one.
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "replay_script.h"

namespace {

using namespace quibtool;

template <typename... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

int LineCount(std::string_view text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines + (!text.empty() && text.back() != '\n');
}

void CheckRanges(const Script& s, int lines) {
  if (s.screenWidth < 1 || s.screenWidth > 65535) std::abort();
  if (s.screenHeight < 1 || s.screenHeight > 65535) std::abort();
  int previous = 0;
  for (const Step& step : s.steps) {
    if (step.line <= previous || step.line > lines) std::abort();
    previous = step.line;
    std::visit(Overloaded{
                   [](const KeysStep& k) {
                     if (k.vks.empty()) std::abort();
                     for (std::int32_t vk : k.vks) {
                       if (vk < 1 || vk > 255) std::abort();
                     }
                   },
                   [](const TickStep& t) {
                     if (t.count < 1 || t.count > 10'000'000) std::abort();
                   },
                   [](const WaitStep& w) {
                     if (w.ms > 10'000'000) std::abort();
                   },
                   [](const DropStep& d) {
                     if (d.paths.empty()) std::abort();
                   },
                   [](const auto&) {},
               },
               step.action);
  }
}

// Every field of every step, and the first line of each step counted from zero.
std::string Describe(const Script& s, int firstLine) {
  std::string out = std::to_string(s.screenWidth) + "x" + std::to_string(s.screenHeight) +
                    (s.layout == quib::sim::KeyboardLayout::Jp ? " jp" : " us");
  auto add = [&](auto... values) { ((out += ' ', out += std::to_string(values)), ...); };
  auto text = [&](const std::string& t) { out += " \"" + t + "\""; };
  for (const Step& step : s.steps) {
    out += "\n" + std::to_string(step.line - firstLine) + ":" + std::to_string(step.action.index());
    std::visit(Overloaded{
                   [&](const KeysStep& k) {
                     add(k.down);
                     for (std::int32_t vk : k.vks) add(vk);
                   },
                   [&](const MoveStep& m) { add(m.x, m.y); },
                   [&](const TickStep& t) { add(t.count); },
                   [&](const WaitStep& w) { add(w.ms); },
                   [&](const AnswerStep& a) {
                     add(static_cast<int>(a.answer), a.text.has_value());
                     if (a.text) text(*a.text);
                   },
                   [&](const ShellResultStep& r) { add(r.result); },
                   [&](const TrayStep& t) { add(t.id, static_cast<int>(t.click)); },
                   [&](const DropStep& d) {
                     for (const std::string& path : d.paths) text(path);
                   },
                   [&](const ButtonStep& b) { add(static_cast<int>(b.button)); },
                   [&](const WriteStep& w) {
                     text(w.section);
                     text(w.key);
                     text(w.value);
                   },
                   [](const auto&) {},
               },
               step.action);
  }
  return out;
}

// The script described with its lines counted from firstLine, or the error's line and message
// without the line number.
std::string Read(std::string_view text, int firstLine) {
  try {
    Script s = ParseScript(text);
    CheckRanges(s, LineCount(text));
    return Describe(s, firstLine);
  } catch (const ScriptError& e) {
    std::string what = e.what();
    std::string prefix = "line " + std::to_string(e.line()) + ": ";
    if (e.line() < 1 || e.line() > LineCount(text) || !what.starts_with(prefix)) std::abort();
    return "error " + std::to_string(e.line() - firstLine) + ": " + what.substr(prefix.size());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string read = Read(text, 0);

  std::string crlf;
  for (char c : text) crlf += c == '\n' ? "\r\n" : std::string(1, c);
  if (Read(crlf, 0) != read) std::abort();
  // The mark some editors write counts only at the very start of the file.
  const std::string_view body =
      std::string_view(text).starts_with("\xEF\xBB\xBF") ? std::string_view(text).substr(3) : text;
  if (Read("# in front\n" + std::string(body), 1) != read) std::abort();
  return 0;
}
