// A benchmark that measured nothing fails its program: Fail marks the run skipped with its
// reason (Google Benchmark alone would still exit 0) and RunBenchmarks, the program's main,
// prints one line per failure and exits 1 when there was any.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace benchsupport {

inline std::vector<std::string>& Failures() {
  static std::vector<std::string> failures;
  return failures;
}

inline void Fail(benchmark::State& state, const std::string& benchmarkName,
                 const std::string& why) {
  state.SkipWithError(why.c_str());
  Failures().push_back(benchmarkName + ": " + why);
}

inline int RunBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const std::string& failure : Failures()) {
    std::fprintf(stderr, "FAILED, measured nothing: %s\n", failure.c_str());
  }
  return Failures().empty() ? 0 : 1;
}

}  // namespace benchsupport
