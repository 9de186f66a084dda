#include "replay_events.h"

#include <cstdio>

#include "text_io.h"

namespace quibtool {
namespace {

using namespace quib;
using namespace quib::sim;

EventField Text(std::string key, const std::string& cp932) {
  return {std::move(key), Cp932ToUtf8(cp932)};
}
EventField Word(std::string key, std::string word) {
  return {std::move(key), std::move(word), true};
}
EventField Number(std::string key, std::int64_t n) {
  return {std::move(key), n};
}
EventField Flag(std::string key, bool b) {
  return {std::move(key), b};
}

std::string PictureName(const std::optional<Picture>& picture) {
  if (!picture) return "command";
  switch (*picture) {
    case Picture::Program:
      return "program";
    case Picture::Image14:
      return "Image14";
    case Picture::Image15:
      return "Image15";
    case Picture::Image16:
      return "Image16";
    case Picture::Image17:
      return "Image17";
    case Picture::Image18:
      return "Image18";
    case Picture::Image19:
      return "Image19";
  }
  return "command";
}

std::string AnswerName(BoxAnswer answer) {
  return answer == BoxAnswer::Ok ? "ok" : "cancel";
}

struct Converter {
  std::uint64_t t;

  ReplayEvent make(std::string name, std::vector<EventField> fields) const {
    return {t, std::move(name), std::move(fields)};
  }

  std::optional<ReplayEvent> operator()(const ShellExecuteEvent& e) const {
    return make("shell_execute",
                {Text("verb", e.verb), Text("file", e.file), Text("params", e.params),
                 Text("dir", e.dir), Number("show", e.show), Number("result", e.result)});
  }
  std::optional<ReplayEvent> operator()(const WinExecEvent& e) const {
    return make("winexec", {Text("cmdline", e.cmdline), Number("show", e.show)});
  }
  std::optional<ReplayEvent> operator()(const MessageBoxEvent& e) const {
    return make("message_box", {Text("caption", e.caption), Text("text", e.text),
                                Word("buttons", e.buttons == BoxButtons::Ok ? "ok" : "okcancel"),
                                Word("icon", e.icon == BoxIcon::Stop ? "stop" : "none"),
                                Word("answer", AnswerName(e.answer))});
  }
  std::optional<ReplayEvent> operator()(const InputQueryEvent& e) const {
    return make("input_query",
                {Text("caption", e.caption), Text("prompt", e.prompt), Text("value", e.value),
                 Word("answer", AnswerName(e.answer)), Text("result", e.result)});
  }
  std::optional<ReplayEvent> operator()(const KeyEvent& e) const {
    return make("key", {Number("vk", e.vk), Flag("up", e.up)});
  }
  std::optional<ReplayEvent> operator()(const CharEvent& e) const {
    return make("char", {Number("byte", e.byte)});
  }
  std::optional<ReplayEvent> operator()(const TrayEvent& e) const {
    static constexpr const char* kOps[] = {"add", "modify", "delete"};
    return make("tray", {Word("op", kOps[static_cast<int>(e.op)]), Number("id", e.id),
                         Text("tip", e.tip), Word("picture", PictureName(e.picture))});
  }
  std::optional<ReplayEvent> operator()(const FormEvent& e) const {
    std::vector<EventField> fields = {Word("op", e.shown ? "show" : "hide"), Number("left", e.left),
                                      Number("top", e.top)};
    if (e.form == FormId::FQuib1) return make("panel", std::move(fields));
    fields.push_back(Number("width", e.width));
    fields.push_back(Number("height", e.height));
    return make("popup", std::move(fields));
  }
  std::optional<ReplayEvent> operator()(const ForegroundEvent& e) const {
    return make("foreground", {Word("window", e.ours ? "FQuib1" : "other")});
  }
  std::optional<ReplayEvent> operator()(const ShowWindowEvent& e) const {
    return make("show_window", {Number("cmd", e.cmd)});
  }
  std::optional<ReplayEvent> operator()(const ChdirEvent& e) const {
    return make("chdir", {Text("dir", e.dir), Flag("ok", e.ok)});
  }
  std::optional<ReplayEvent> operator()(const WriteEvent& e) const {
    return make("write", {Text("section", e.section), Text("key", e.key), Text("value", e.value)});
  }
  std::optional<ReplayEvent> operator()(const SleepEvent& e) const {
    return make("sleep", {Number("ms", e.ms)});
  }
  std::optional<ReplayEvent> operator()(const TooltipsEvent& e) const {
    return make("tooltips", {Flag("on", e.on)});
  }
  std::optional<ReplayEvent> operator()(const TimerEvent&) const { return std::nullopt; }
};

// For reading: only what would hide the text's end or its line breaks is escaped, so Windows
// paths keep their single backslashes.
std::string PlainString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') {
      out += "\\\"";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string ValueText(const EventField& field, bool json) {
  if (auto* n = std::get_if<std::int64_t>(&field.value)) return std::to_string(*n);
  if (auto* b = std::get_if<bool>(&field.value)) return *b ? "true" : "false";
  const std::string& text = std::get<std::string>(field.value);
  if (json) return JsonString(text);
  return field.word ? text : PlainString(text);
}

}  // namespace

std::optional<ReplayEvent> ToReplayEvent(const TimedEvent& event) {
  return std::visit(Converter{event.t}, event.event);
}

ReplayEvent GestureEvent(std::uint64_t t, const std::string& trace, std::int32_t samples,
                         bool armed, bool dispatched) {
  return {t,
          "gesture",
          {Text("trace", trace), Number("samples", samples), Flag("armed", armed),
           Flag("dispatched", dispatched)}};
}

ReplayEvent ExitEvent(std::uint64_t t, int code) {
  return {t, "exit", {Number("code", code)}};
}

std::string JsonLine(const ReplayEvent& event) {
  std::string line = "{\"event\":" + JsonString(event.name) + ",\"t\":" + std::to_string(event.t);
  for (const EventField& field : event.fields) {
    line += "," + JsonString(field.key) + ":" + ValueText(field, true);
  }
  return line + "}";
}

// Fixed names (picture names, answers) are printed bare; texts stay quoted so that blanks and
// carriage returns can be seen.
std::string PlainLine(const ReplayEvent& event) {
  char time[32];
  std::snprintf(time, sizeof time, "%8llu ms  ", static_cast<unsigned long long>(event.t));
  std::string line = time + event.name;
  for (const EventField& field : event.fields) {
    line += " " + field.key + "=" + ValueText(field, false);
  }
  return line;
}

}  // namespace quibtool
