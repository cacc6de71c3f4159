// Loading every declared table from a generated package of realistic size (at least 200,000
// rows in all, texts of a few words, short lists), against a plain POSIX read() of the same
// files in the same iterations.
//
// Each iteration first reads every file with open/fstat/read/close into a buffer kept per file
// (the read), then hands those buffers to the tables' loaders (the parse), each timed on its
// own clock. BM_FirstLoad starts every iteration from empty tables; BM_Reload loads over
// tables that hold rows, and frees the replaced rows afterwards, as the frame after a reload
// does (timed apart, "free_ms"). Both report the read and parse rates in GB/s and
// "parse_per_read" beside its target (at least 0.2); a summary after the run prints each
// figure with its target, and the reload against the first load.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Measured.h"
#include "common/TableJson.h"
#include "config/CfgManager.h"
#include "config/RetiredTables.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTotalRows = 200000;
constexpr double kTargetParsePerRead = 0.2;

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Package {
  fs::path folder;
  std::vector<const cfg::TableInfo*> tables;
  std::vector<std::string> files;
  std::vector<cfg::Bytes> buffers;  // one per file, sized once; read() fills them
  long rows = 0;
  long rowsPerTable = 0;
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
    rowsPerTable = perTable;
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
      files.push_back(path.string());
      buffers.emplace_back(file.size());
    }
  }
  ~Package() { fs::remove_all(folder); }

  // The plain read of every file into its buffer; the seconds it took.
  double ReadAll() {
    const auto start = Clock::now();
    for (std::size_t i = 0; i < files.size(); ++i) {
      const int fd = open(files[i].c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) throw std::runtime_error("cannot open " + files[i]);
      struct stat st {};
      fstat(fd, &st);
      auto& buffer = buffers[i];
      buffer.resize(static_cast<std::size_t>(st.st_size));
      std::size_t got = 0;
      while (got < buffer.size()) {
        const ssize_t n = read(fd, buffer.data() + got, buffer.size() - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
      }
      close(fd);
      if (got != buffer.size()) throw std::runtime_error("short read of " + files[i]);
    }
    return Since(start);
  }

  // The rows the tables hold (a table not loaded counts none): after a load, every row the
  // files carry, or the loaders dropped some.
  long LoadedRows() const {
    long n = 0;
    for (const auto* info : tables)
      if (info->rows) n += std::max(0L, info->rowCount());
    return n;
  }
  long FileRows() const {
    long n = 0;
    for (const auto* info : tables)
      if (info->rows) n += rowsPerTable;
    return n;
  }

  // Every table loaded from the bytes just read; the seconds it took.
  double ParseAll() {
    const auto start = Clock::now();
    for (std::size_t i = 0; i < tables.size(); ++i) tables[i]->load(buffers[i]);
    return Since(start);
  }

  // The allocator merges freed blocks lazily, at the next large request. In the client other
  // work makes that request between the frame that freed old rows and the next load; make it
  // here, so the merge is not charged to the first file parsed.
  static void SettleAllocator() { benchmark::DoNotOptimize(std::vector<char>(1 << 20).data()); }
};

Package& Pkg() {
  static Package package;
  return package;
}

struct Figures {
  double read = 0, parse = 0, freeing = 0;
  long passes = 0;
  long loadedRows = 0;  // after the last pass
  double ReadRate() const { return read > 0 ? double(Pkg().totalBytes) * passes / read : 0; }
  double ParseRate() const { return parse > 0 ? double(Pkg().totalBytes) * passes / parse : 0; }
  double Ratio() const { return ReadRate() > 0 ? ParseRate() / ReadRate() : 0; }
};
Figures gFirst, gReload;

void Report(benchmark::State& state, const Figures& f) {
  auto& pkg = Pkg();
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pkg.totalBytes));
  state.SetItemsProcessed(int64_t(state.iterations()) * pkg.rows);
  state.counters["read_GBps"] = f.ReadRate() / 1e9;
  state.counters["parse_GBps"] = f.ParseRate() / 1e9;
  state.counters["parse_per_read"] = f.Ratio();
  state.counters["target"] = kTargetParsePerRead;
}

void BM_FirstLoad(benchmark::State& state) {
  auto& pkg = Pkg();
  Figures f;
  for (auto _ : state) {
    for (const auto* table : pkg.tables) table->reset();
    cfg::RetiredTables::Release();
    Package::SettleAllocator();
    f.read += pkg.ReadAll();
    const double parse = pkg.ParseAll();
    f.parse += parse;
    state.SetIterationTime(parse);
    ++f.passes;
  }
  f.loadedRows = pkg.LoadedRows();
  Report(state, f);
  gFirst = f;
}
BENCHMARK(BM_FirstLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Reload(benchmark::State& state) {
  auto& pkg = Pkg();
  pkg.ReadAll();
  pkg.ParseAll();
  cfg::RetiredTables::Release();
  Figures f;
  for (auto _ : state) {
    Package::SettleAllocator();
    f.read += pkg.ReadAll();
    const double parse = pkg.ParseAll();
    f.parse += parse;
    state.SetIterationTime(parse);
    ++f.passes;
    // The next frame frees what the reload replaced.
    const auto start = Clock::now();
    cfg::RetiredTables::Release();
    f.freeing += Since(start);
  }
  f.loadedRows = pkg.LoadedRows();
  Report(state, f);
  state.counters["free_ms"] = f.passes ? f.freeing * 1e3 / f.passes : 0;
  gReload = f;
}
BENCHMARK(BM_Reload)->UseManualTime()->Unit(benchmark::kMillisecond);

void PrintSummary() {
  auto& pkg = Pkg();
  std::printf("\ntables: %zu files, %.1f MB, %ld rows\n", pkg.files.size(),
              double(pkg.totalBytes) / 1e6, pkg.rows);
  auto line = [](const char* name, const Figures& f) {
    if (f.passes == 0) return;
    std::printf(
        "%-11s read %.2f GB/s, parse %.2f GB/s (%.1f ms): parse/read %.3f, target >= %.2f %s\n",
        name, f.ReadRate() / 1e9, f.ParseRate() / 1e9, f.parse * 1e3 / f.passes, f.Ratio(),
        kTargetParsePerRead, f.Ratio() >= kTargetParsePerRead ? "met" : "MISSED");
  };
  line("first load:", gFirst);
  line("reload:", gReload);
  if (gFirst.passes && gReload.passes) {
    const double first = gFirst.parse / gFirst.passes, reload = gReload.parse / gReload.passes;
    std::printf(
        "reload / first load: %.3f, target <= 1 (5%% run-to-run noise allowed) %s; old rows "
        "freed after the frame in %.1f ms\n",
        reload / first, reload <= first * 1.05 ? "met" : "MISSED",
        gReload.freeing * 1e3 / gReload.passes);
  }
}

}  // namespace

int main(int argc, char** argv) {
  return bench::Main(argc, argv, "bench_tables", [](bench::Measured& m) {
    PrintSummary();
    const auto rows = [] { return static_cast<double>(Pkg().FileRows()); };
    if (gFirst.passes > 0)
      m.AtLeast("rows held after the first load", static_cast<double>(gFirst.loadedRows), rows());
    if (gReload.passes > 0)
      m.AtLeast("rows held after the reload", static_cast<double>(gReload.loadedRows), rows());
  });
}
