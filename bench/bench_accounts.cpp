// The local game server's write of one changed account, with 2 and with 2,000 accounts stored:
// what the server's thread spends on it (the account's part of the document built anew; the
// document put together and written on the accounts' writer thread, whose file write here keeps
// nothing). Each role carries a section of about 9 KB, as the sample world's roles do with every
// module's section. Printed after the runs: the cost with 2,000 accounts over the cost with 2
// (target: at most 1.5, a write costing the same however many accounts there are).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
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

// Keeps each run's mean time per iteration.
class Keep : public bench::Reporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.iterations > 0)
        PerWrite()[static_cast<int>(r.counters.at("accounts").value)] =
            r.GetAdjustedRealTime() / 1e6;  // reported in microseconds
    Reporter::ReportRuns(runs);
  }
};

}  // namespace

BENCHMARK(BM_WriteOneChangedAccount)->Arg(2)->Arg(2000)->Unit(benchmark::kMicrosecond);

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
        for (const auto& [accounts, documents] : Documents())
          measured.AtLeast("documents written by the timed writes with " +
                               std::to_string(accounts) + " accounts",
                           static_cast<double>(documents));
      },
      &reporter);
}
