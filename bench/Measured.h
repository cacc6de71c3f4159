// bench::Measured: the check a benchmark program makes after its runs, so that a run that
// measured nothing fails loudly (a non-zero exit and a clear line) instead of printing figures
// of nothing.
//
// The shared part comes from the runs themselves (bench::Reporter, the console reporter that
// also keeps what ran): no benchmark selected, a run of no iterations, a run stopped by
// SkipWithError. Each program adds what only it knows: the frames, lines, messages or sounds
// its runs produced (AtLeast), and the conditions its figures rest on (Holds: the answers
// agree, the tree finished, no error was logged). A check for a benchmark the command line
// left out is skipped by asking Ran() first.
//
//   int main(int argc, char** argv) {
//     return bench::Main(argc, argv, "bench_x", [](bench::Measured& m) {
//       PrintSummary();
//       if (m.Ran("BM_Frames")) m.AtLeast("frames", gFrames).Holds("the answers agree", gSame);
//     });
//   }
//
// A failure prints, on stderr, one line per failed check and a last line
// "<program>: FAILED: the run measured nothing it should (<n> of <m> checks failed)"; the exit
// code is 1.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bench {

// The console reporter that also keeps every run's name, its iterations and its error, for the
// checks after the runs. A program with its own reporter derives from this one and calls
// Reporter::ReportRuns from its own.
class Reporter : public benchmark::ConsoleReporter {
 public:
  struct RunRecord {
    std::string name;  // "BM_Frames/256/repeats:3"
    long long iterations = 0;
    bool error = false;
    std::string errorMessage;
  };

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;  // the mean, median and spread rows
      records_.push_back({r.benchmark_name(), static_cast<long long>(r.iterations),
                          r.error_occurred, r.error_message});
    }
    ConsoleReporter::ReportRuns(runs);
  }

  const std::vector<RunRecord>& Records() const { return records_; }

 private:
  std::vector<RunRecord> records_;
};

class Measured {
 public:
  explicit Measured(std::string program, const Reporter* reporter = nullptr)
      : program_(std::move(program)), reporter_(reporter) {
    if (reporter_ == nullptr) return;
    const auto& records = reporter_->Records();
    Holds("at least one benchmark ran (does the filter name one?)", !records.empty());
    for (const Reporter::RunRecord& r : records) {
      if (r.error)
        Holds(r.name + " ran to its end (it stopped: " + r.errorMessage + ")", false);
      else
        AtLeast(r.name + ": iterations", static_cast<double>(r.iterations));
    }
  }

  // Whether a run of the benchmark (its name up to the first '/', or the whole name) took
  // place; true when no reporter was given.
  bool Ran(std::string_view benchmark) const {
    if (reporter_ == nullptr) return true;
    for (const Reporter::RunRecord& r : reporter_->Records()) {
      const std::string_view name = r.name;
      if (name == benchmark ||
          (name.size() > benchmark.size() && name.compare(0, benchmark.size(), benchmark) == 0 &&
           name[benchmark.size()] == '/'))
        return true;
    }
    return false;
  }

  // The run produced `count` of `what` (frames, lines, messages); fewer than `least` fail.
  Measured& AtLeast(std::string_view what, double count, double least = 1) {
    ++checks_;
    if (!(count >= least)) {
      char line[64];
      std::snprintf(line, sizeof line, " (%g, at least %g expected)", count, least);
      Fail(std::string(what) + line);
    }
    return *this;
  }

  // A condition the figures rest on.
  Measured& Holds(std::string_view what, bool held) {
    ++checks_;
    if (!held) Fail(std::string(what) + " does not hold");
    return *this;
  }

  bool Failed() const { return !failures_.empty(); }
  const std::vector<std::string>& Failures() const { return failures_; }

  // 0 when every check held; otherwise the failures are printed on stderr and the answer is 1.
  int Exit() const {
    if (failures_.empty()) return 0;
    std::fflush(stdout);
    for (const std::string& f : failures_)
      std::fprintf(stderr, "%s: FAILED: %s\n", program_.c_str(), f.c_str());
    std::fprintf(stderr,
                 "%s: FAILED: the run measured nothing it should (%zu of %zu checks failed)\n",
                 program_.c_str(), failed_, checks_);
    return 1;
  }

 private:
  // A failure met again (each repetition of a run) is printed once.
  void Fail(std::string line) {
    ++failed_;
    for (const std::string& f : failures_)
      if (f == line) return;
    failures_.push_back(std::move(line));
  }

  std::string program_;
  const Reporter* reporter_ = nullptr;
  std::vector<std::string> failures_;
  std::size_t checks_ = 0;
  std::size_t failed_ = 0;
};

// The whole main of a benchmark program: the command line, the runs the filter selects (shown
// by `reporter`, a bench::Reporter when none is given), then `after` (the program's summary
// and its own checks) and the exit code of the checks.
inline int Main(int argc, char** argv, const char* program,
                const std::function<void(Measured&)>& after = {}, Reporter* reporter = nullptr) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Reporter own;
  Reporter& shown = reporter != nullptr ? *reporter : own;
  benchmark::RunSpecifiedBenchmarks(&shown);
  Measured measured(program, &shown);
  if (after) after(measured);
  benchmark::Shutdown();
  return measured.Exit();
}

}  // namespace bench
