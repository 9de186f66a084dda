// quibtool trace [--nutral N] [--json] X,Y [X,Y ...]: the corner trace of the samples, as the
// engine builds it when a gesture ends.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "commands.h"
#include "engine/trace_code.h"
#include "quib/engine_state.h"
#include "text_io.h"

namespace quibtool {
namespace {

// Far beyond any desktop, and small enough that the box's arithmetic stays in 32 bits.
constexpr std::int32_t kCoordinateLimit = 100'000'000;

// Accepts a whole decimal number or nothing: "-12" and "+12" parse, while "", "+", "12px" and
// values outside 32 bits give nullopt.
std::optional<std::int32_t> ParseInt(std::string_view text) {
  // std::from_chars takes a leading minus but not a plus, so the plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check is what rejects trailing characters, since from_chars stops at the first
  // non-digit and still reports success.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<quib::Point> ParsePoint(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto x = ParseInt(text.substr(0, comma));
  // Everything after the first comma must be one number, so "1,2,3" fails here on "2,3".
  const auto y = ParseInt(text.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  for (std::int32_t v : {*x, *y}) {
    if (v < -kCoordinateLimit || v > kCoordinateLimit) return std::nullopt;
  }
  return quib::Point{*x, *y};
}

int Usage(const char* problem) {
  std::fprintf(stderr, "quibtool trace: %s\nusage: %s\n", problem,
               std::string(kTraceUsage).c_str());
  return 2;
}

std::string JsonInts(std::initializer_list<std::int32_t> values) {
  std::string out = "[";
  for (std::int32_t v : values) {
    // A size above 1 means a value already follows the bracket, so {3,4} becomes [3,4] and an
    // empty list [].
    if (out.size() > 1) out += ',';
    out += std::to_string(v);
  }
  return out + "]";
}

}  // namespace

// Options and samples may come in any order, because the trace is built only after the whole
// argument list is read; a repeated --nutral overrides the earlier one.
int TraceCommand(const Args& args) {
  bool json = false;
  std::int32_t nutral = 5;
  quib::EngineState e;
  std::size_t given = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--json") {
      json = true;
    } else if (arg == "--nutral") {
      // The bound is tested before ++i, so a trailing --nutral yields nullopt; the increment also
      // keeps the loop from reading the value as a sample.
      const auto n = i + 1 < args.size() ? ParseInt(args[++i]) : std::nullopt;
      if (!n) return Usage("--nutral needs a whole number");
      nutral = *n;
    } else if (const auto p = ParsePoint(arg)) {
      // The recorder keeps the first 50 samples of a gesture.
      if (given < quib::MaxPathSamples) {
        e.GesturePathX[given] = p->x;
        e.GesturePathY[given] = p->y;
      }
      // Counts samples past the limit too, so with 53 given the warning reports 53 while n becomes
      // 50.
      ++given;
    } else {
      return Usage(("not a sample X,Y within +-100000000: " + arg).c_str());
    }
  }
  if (given == 0) return Usage("no samples");
  if (given > quib::MaxPathSamples) {
    // Goes to stderr so that stdout carries only the trace or the JSON.
    std::fprintf(stderr, "quibtool trace: %zu samples given; the first %d are used\n", given,
                 quib::MaxPathSamples);
  }
  const std::int32_t n =
      static_cast<std::int32_t>(std::min<std::size_t>(given, quib::MaxPathSamples));
  // Must precede the output below, which reads its results from e.
  quib::BuildTraceCode(e, n, nutral);

  if (!json) {
    std::printf("%s\n", e.TraceCode.c_str());
    return 0;
  }
  const quib::TraceBox& b = e.traceBox;
  // "box" runs left, top, right, bottom, but "neutral" is grouped by axis: x1, x2, y1, y2.
  std::printf("{\"trace\":%s,\"span\":%s,\"box\":%s,\"mid\":%s,\"neutral\":%s}\n",
              JsonString(e.TraceCode).c_str(), JsonInts({e.GestureSpan.x, e.GestureSpan.y}).c_str(),
              JsonInts({b.left, b.top, b.right, b.bottom}).c_str(),
              JsonInts({b.midX, b.midY}).c_str(), JsonInts({b.x1, b.x2, b.y1, b.y2}).c_str());
  return 0;
}

}  // namespace quibtool
