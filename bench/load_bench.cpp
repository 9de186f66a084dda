// LoadSettings of full files of 10, 30 and 100 commands with the portable reader.
#include <benchmark/benchmark.h>

#include "platform/portable/ini_document.h"
#include "settings/system_settings.h"
#include "support/settings_fixtures.h"
#include "support/started_program.h"

namespace quib {
namespace {

void BM_LoadSettings(benchmark::State& state) {
  test::FullFileOptions options;
  options.commands = static_cast<int>(state.range(0));
  std::string bytes = test::FullSettingsFile(options);
  // Built before the timing loop, so the cost of starting the program stays out of the figures.
  test::StartedProgram program(bytes);
  for (auto _ : state) LoadSettings(program.q);
  // Each iteration loads into the same program.q, so the count must not add up: with the argument
  // 30 it is still 30 after the last load, or the run is reported as an error.
  if (program.q.commands.CommandCount != options.commands) state.SkipWithError("not all loaded");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_LoadSettings)
    ->ArgName("commands")
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond);

// The reader's share of a load: parsing the file once.
void BM_ParseSettingsFile(benchmark::State& state) {
  std::string bytes = test::FullSettingsFile();
  for (auto _ : state) {
    // Built and destroyed inside the loop, so the time covers both.
    IniDocument document(bytes);
    // Nothing else uses the document, so without this the compiler could drop the parsing.
    benchmark::DoNotOptimize(document);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ParseSettingsFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quib
