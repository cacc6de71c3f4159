// The local game server's write of one changed account, with 2 and with 2,000 accounts stored:
// what the server's thread spends on it (the account's part of the document built anew; the
// document put together and written on the accounts' writer thread, whose file write here keeps
// nothing). Each role carries a section of about 9 KB, as the sample world's roles do with every
// module's section. Printed after the runs: the cost with 2,000 accounts over the cost with 2
// (target: at most 1.5, a write costing the same however many accounts there are).
//
// WriterDocument/<accounts>/<file> is the writer thread's side of the same write, with 2,000
// and 20,000 accounts: one account changed, its part built, the whole document put together
// from every account's part and written, the time from SaveChanged until Wait returns. With
// file 0 the write keeps nothing (the document's making alone); with file 1 it is the server's
// own write into a folder under the temporary folder (atomic and synced). Printed after the
// runs: the cost per account with 20,000 accounts over the cost with 2,000 (a document that
// costs its size: about 1); "memcpy_ms" beside it is one copy of the document's bytes, the
// floor under putting it together.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Measured.h"
#include "common/game_server/GameAccounts.h"
#include "engine/Fields.h"

namespace {

namespace fs = std::filesystem;

struct Entry {
  std::int32_t id = 0;
  std::string name;
  std::int64_t count = 0;
  bool done = false;
  static constexpr auto fields =
      engine::FieldList<&Entry::id, &Entry::name, &Entry::count, &Entry::done>{};
};

struct Progress {
  std::vector<Entry> entries;
  static constexpr auto fields = engine::FieldList<&Progress::entries>{};
};

Progress NewProgress() {
  Progress p;
  for (int i = 0; i < 100; ++i) p.entries.push_back({i, "条目" + std::to_string(i), i * 7, false});
  return p;
}

// The documents the writer thread was handed during the timed writes, by accounts stored (a
// write that writes nothing measures nothing).
std::map<int, long long>& Documents() {
  static std::map<int, long long> m;
  return m;
}

// Seconds per write by accounts stored (filled as they run, compared in main).
std::map<int, double>& PerWrite() {
  static std::map<int, double> m;
  return m;
}

// Seconds per document written by the writer, by accounts stored and whether it went to a file.
std::map<std::pair<int, int>, double>& PerDocument() {
  static std::map<std::pair<int, int>, double> m;
  return m;
}

// Gives the store `accounts` accounts, each with a role and its section, and writes them all.
void Fill(tools::GameAccounts& store, int accounts) {
  store.Load();
  for (int i = 0; i < accounts; ++i) {
    tools::GameRole identity;
    identity.roleId = store.TakeRoleId();
    identity.name = "角色" + std::to_string(i);
    identity.roleCfgId = 1;
    store.AddRole(store.FindOrAdd("u" + std::to_string(i)), identity);
  }
  store.Save();
  store.Wait();
}

void BM_WriteOneChangedAccount(benchmark::State& state) {
  const int accounts = static_cast<int>(state.range(0));
  const fs::path dir = fs::temp_directory_path() / ("bench_accounts_" + std::to_string(::getpid()) +
                                                    "_" + std::to_string(accounts));
  fs::remove_all(dir);
  {
    std::atomic<bool> timing{false};
    std::atomic<long long> documents{0};
    tools::GameAccounts store(
        dir, [](const std::string&) {},
        [&timing, &documents](const fs::path&, const std::string& text) {
          if (timing && !text.empty()) ++documents;
          return true;
        });
    auto progress = store.AddSection<Progress>("progress", NewProgress);
    Fill(store, accounts);
    tools::GameRole& role = *store.Find("u0")->role;
    std::int64_t n = 0;
    timing = true;
    for (auto _ : state) {
      progress.Of(role).entries[0].count = ++n;
      store.Changed("u0");
      store.SaveChanged();
    }
    store.Wait();
    timing = false;
    Documents()[accounts] = documents;
    state.counters["accounts"] = accounts;
  }
  fs::remove_all(dir);
}

void BM_WriterDocument(benchmark::State& state) {
  const int accounts = static_cast<int>(state.range(0));
  const bool toFile = state.range(1) != 0;
  const fs::path dir = fs::temp_directory_path() / ("bench_accounts_writer_" +
                                                    std::to_string(::getpid()) + "_" +
                                                    std::to_string(accounts));
  fs::remove_all(dir);
  long long documents = 0;
  std::size_t bytes = 0;
  {
    std::atomic<std::size_t> written{0};
    tools::GameFileWriter keepNothing = [&written](const fs::path&, const std::string& text) {
      written = text.size();
      return true;
    };
    tools::GameAccounts store(dir, [](const std::string&) {}, toFile ? nullptr : keepNothing);
    auto progress = store.AddSection<Progress>("progress", NewProgress);
    Fill(store, accounts);
    tools::GameRole& role = *store.Find("u0")->role;
    std::int64_t n = 0;
    bool ok = true;
    for (auto _ : state) {
      progress.Of(role).entries[0].count = ++n;
      store.Changed("u0");
      store.SaveChanged();
      ok = store.Wait() && ok;
      ++documents;
    }
    bytes = toFile ? static_cast<std::size_t>(fs::file_size(store.File())) : written.load();
    if (!ok) state.SkipWithError("a write failed");
  }
  fs::remove_all(dir);
  // The floor for comparison: one copy of the document's bytes between two buffers of that
  // size made (and touched) once, the best of a few.
  double copySeconds = 0;
  if (bytes > 0) {
    std::vector<char> from(bytes, 'x'), to(bytes, 0);
    for (int i = 0; i < 5; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      std::memcpy(to.data(), from.data(), bytes);
      benchmark::ClobberMemory();
      const double s =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      copySeconds = i == 0 ? s : std::min(copySeconds, s);
    }
  }
  state.counters["memcpy_ms"] = copySeconds * 1e3;
  state.counters["document_accounts"] = accounts;
  state.counters["to_file"] = toFile ? 1 : 0;
  state.counters["document_MB"] = static_cast<double>(bytes) / 1e6;
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
  if (documents == 0 || bytes == 0) state.SkipWithError("no document was written");
}

// Keeps each run's mean time per iteration.
class Keep : public bench::Reporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.iterations > 0 && r.run_type == Run::RT_Iteration) {
        const double seconds =
            r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
        if (r.counters.count("accounts"))
          PerWrite()[static_cast<int>(r.counters.at("accounts").value)] = seconds;
        if (r.counters.count("document_accounts"))
          PerDocument()[{static_cast<int>(r.counters.at("document_accounts").value),
                         static_cast<int>(r.counters.at("to_file").value)}] = seconds;
      }
    Reporter::ReportRuns(runs);
  }
};

}  // namespace

BENCHMARK(BM_WriteOneChangedAccount)->Arg(2)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriterDocument)
    ->Name("WriterDocument")
    ->ArgsProduct({{2000, 20000}, {0, 1}})
    ->ArgNames({"accounts", "file"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
  Keep reporter;
  return bench::Main(
      argc, argv, "bench_accounts",
      [](bench::Measured& measured) {
        auto& m = PerWrite();
        if (m.count(2) && m.count(2000) && m[2] > 0) {
          const double ratio = m[2000] / m[2];
          std::printf(
              "\nOne changed account's write: %.1f us with 2 accounts, %.1f us with 2,000\n",
              m[2] * 1e6, m[2000] * 1e6);
          std::printf("%-58s %6.2f  (target <= 1.50)  %s\n", "2,000 accounts / 2 accounts", ratio,
                      ratio <= 1.5 ? "met" : "MISSED");
        }
        for (int file : {0, 1}) {
          auto& d = PerDocument();
          if (!d.count({2000, file}) || !d.count({20000, file}) || d[{2000, file}] <= 0) continue;
          std::printf("\nThe writer's document%s: %.2f ms with 2,000 accounts, %.2f ms with "
                      "20,000; per account, 20,000 over 2,000: %.2f\n",
                      file ? " written to a file" : "", d[{2000, file}] * 1e3,
                      d[{20000, file}] * 1e3, d[{20000, file}] / d[{2000, file}] / 10);
        }
        for (const auto& [accounts, documents] : Documents())
          measured.AtLeast("documents written by the timed writes with " +
                               std::to_string(accounts) + " accounts",
                           static_cast<double>(documents));
      },
      &reporter);
}
