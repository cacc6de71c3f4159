// Loading every declared table from a generated package of realistic size (at least 200,000
// rows in all, texts of a few words, short lists), against reading the same files' bytes.
//
// BM_ReadTableFiles reports the read rate (bytes/s); BM_ParseTables reports rows/s and bytes/s
// of the loaders over bytes already in memory, and "parse_per_read", the parse rate as a share
// of the read rate measured just before (the target is at least 0.1).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/TableJson.h"
#include "config/CfgManager.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTotalRows = 200000;

struct Package {
  fs::path folder;
  std::vector<const cfg::TableInfo*> tables;
  std::vector<fs::path> files;
  std::vector<cfg::Bytes> bytes;
  long rows = 0;
  std::size_t totalBytes = 0;

  Package() {
    engine::Log::SetMuted(true);
    cfg::CfgManager::Loaders();
    folder = fs::temp_directory_path() / ("bench_tables_" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::vector<const cfg::TableInfo*> rowTables;
    for (const auto* info : cfg::TableCatalog::Instance().All()) {
      if (info->rows) rowTables.push_back(info);
    }
    const int perTable = (kTotalRows + int(rowTables.size()) - 1) / int(rowTables.size());
    std::uint32_t seed = 1;
    for (const auto* info : cfg::TableCatalog::Instance().All()) {
      const int count = info->rows ? perTable : 1;
      cfg::Bytes file =
          tools::TableJson::Encode(*info, tools::TableJson::SampleRows(*info, count, seed++));
      const fs::path path = folder / info->path;
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
      rows += count;
      totalBytes += file.size();
      tables.push_back(info);
      files.push_back(path);
      bytes.push_back(std::move(file));
    }
  }
  ~Package() { fs::remove_all(folder); }

  std::size_t ReadAll() const {
    std::size_t n = 0;
    for (const auto& path : files) {
      std::ifstream in(path, std::ios::binary);
      std::vector<char> data(static_cast<std::size_t>(fs::file_size(path)));
      in.read(data.data(), std::streamsize(data.size()));
      n += static_cast<std::size_t>(in.gcount());
    }
    return n;
  }
};

Package& Pkg() {
  static Package package;
  return package;
}

double gReadBytesPerSecond = 0;

void BM_ReadTableFiles(benchmark::State& state) {
  auto& pkg = Pkg();
  const auto start = std::chrono::steady_clock::now();
  long passes = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pkg.ReadAll());
    ++passes;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (seconds > 0) gReadBytesPerSecond = double(pkg.totalBytes) * double(passes) / seconds;
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pkg.totalBytes));
  state.counters["files"] = double(pkg.files.size());
}
BENCHMARK(BM_ReadTableFiles)->Unit(benchmark::kMillisecond);

void BM_ParseTables(benchmark::State& state) {
  auto& pkg = Pkg();
  long passes = 0;
  double seconds = 0;
  for (auto _ : state) {
    // The first load of a run has no older rows to free: drop them outside the timing. The
    // allocator merges freed blocks lazily, at the next large request; make that request here
    // too, so the merge of the dropped rows is not charged to the first file parsed.
    state.PauseTiming();
    for (const auto* table : pkg.tables) table->reset();
    benchmark::DoNotOptimize(std::vector<char>(1 << 20).data());
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < pkg.tables.size(); ++i) pkg.tables[i]->load(pkg.bytes[i]);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++passes;
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pkg.totalBytes));
  state.SetItemsProcessed(int64_t(state.iterations()) * pkg.rows);
  state.counters["rows"] = double(pkg.rows);
  state.counters["MB"] = double(pkg.totalBytes) / 1e6;
  if (seconds > 0 && gReadBytesPerSecond > 0) {
    state.counters["parse_per_read"] =
        (double(pkg.totalBytes) * double(passes) / seconds) / gReadBytesPerSecond;
  }
}
BENCHMARK(BM_ParseTables)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
