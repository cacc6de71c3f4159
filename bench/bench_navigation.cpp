// Path finding on large grids: the path-finding grid's A* (a heap keyed by g + h and the open
// set's place) from corner to corner of a 1024 x 1024 grid (a map of about 1 km at cells of 1,
// or a walkability grid of 256 m at cells of 0.25) with a fifth of the cells blocked at random
// and long walls with a few gaps, and the same search on a grid whose goal is walled in (every
// reachable cell is met). The nearest-cell lookup of a point outside the grid is timed too.
//
// Then the finder against the plain search that scans the whole open set each round (the tests'
// reference, which gives the same path) on an 801 x 801 pass graph (200 m at cells of 0.25):
// an open field from corner to corner, a maze of corridors one cell wide from corner to corner,
// and the open field with its far corner walled in. Each pair checks that both give the same
// path. The plain search runs three times on the open field and the maze, once on the walled-in
// target: there it takes minutes, since it scans the open set's few thousand cells in each of
// the grid's 641,601 rounds.
//
// Printed after the run: milliseconds per search with the cells on the path, and for each
// 801 x 801 grid both figures and how many times faster the finder is, from the fastest search
// of each (a shared machine's busy moments fall on single runs) with the means beside them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "Measured.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/world/Navigator.h"
#include "features/world/PassGraph.h"
#include "support/ReferenceGridSearch.h"

namespace {

// A seeded grid: random blocked cells, walls across every 64 rows and columns with a gap of 3
// cells in every stretch between two crossings, the two corners passable. closed: a ring of walls
// around the far corner.
Navigator& MakeGrid(int size, bool closed) {
  auto& g = engine::SceneObject::Create("grid" + std::to_string(size))->AddComponent<Navigator>();
  g.Generate(static_cast<float>(size - 1), static_cast<float>(size - 1), 0, 0);
  std::mt19937 rng(7);
  for (int r = 0; r < size; ++r)
    for (int c = 0; c < size; ++c) {
      bool wall = (r > 0 && r % 64 == 0 && (c % 64 < 30 || c % 64 > 32)) ||
                  (c > 0 && c % 64 == 0 && (r % 64 < 30 || r % 64 > 32));
      if (wall || rng() % 5 == 0) g.SetValue(r, c, 0);
    }
  if (closed)
    for (int i = size - 8; i < size; ++i) {
      g.SetValue(size - 8, i, 0);
      g.SetValue(i, size - 8, 0);
    }
  g.SetValue(0, 0, 1);
  g.SetValue(size - 1, size - 1, 1);
  return g;
}

struct Figure {
  double ms = 0;
  double best = 0;  // the fastest search: the one least disturbed by the rest of the machine
  std::size_t path = 0;
  int runs = 0;
};
Figure gOpen, gClosed;

template <class Search>
void Run(benchmark::State& state, Figure& fig, Search search) {
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    std::vector<int> path = search();
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(s);
    fig.ms += s * 1e3;
    fig.best = fig.runs == 0 ? s * 1e3 : std::min(fig.best, s * 1e3);
    fig.path = path.size();
    ++fig.runs;
    benchmark::DoNotOptimize(path.data());
  }
}

void BM_FindPathLarge(benchmark::State& state) {
  static Navigator& g = MakeGrid(1024, false);
  Run(state, gOpen, [&] { return g.FindPath(0, g.GetId(1023, 1023)); });
}
BENCHMARK(BM_FindPathLarge)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FindPathLargeNoPath(benchmark::State& state) {
  static Navigator& g = MakeGrid(1024, true);
  Run(state, gClosed, [&] { return g.FindPath(0, g.GetId(1023, 1023)); });
}
BENCHMARK(BM_FindPathLargeNoPath)->UseManualTime()->Unit(benchmark::kMillisecond);

// The 801 x 801 pass graphs. open: every cell passes. maze: a perfect maze (a seeded depth-first
// walk over the cells of odd row and column, knocking out the wall between each cell and the
// next); walled: the open field with a ring of walls two cells round its far corner.
PassGraph& MakePassGraph(const char* kind) {
  constexpr int kSize = 801;
  auto& g = engine::SceneObject::Create(std::string("pass-") + kind)->AddComponent<PassGraph>();
  g.Generate(200, 200, 0, 0);  // (200 / 0.25 + 1)^2 cells
  if (std::string(kind) == "maze") {
    for (int r = 0; r < kSize; ++r)
      for (int c = 0; c < kSize; ++c)
        if (r % 2 == 0 || c % 2 == 0) g.SetValue(r, c, 0);
    std::mt19937 rng(11);
    std::vector<std::pair<int, int>> stack{{1, 1}};
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(kSize) * kSize, 0);
    seen[g.GetId(1, 1)] = 1;
    while (!stack.empty()) {
      auto [r, c] = stack.back();
      std::pair<int, int> next[4];
      int n = 0;
      static constexpr int kSteps[4][2] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2}};
      for (const auto& s : kSteps) {
        int nr = r + s[0], nc = c + s[1];
        if (nr > 0 && nc > 0 && nr < kSize - 1 && nc < kSize - 1 && !seen[g.GetId(nr, nc)])
          next[n++] = {nr, nc};
      }
      if (n == 0) {
        stack.pop_back();
        continue;
      }
      auto [nr, nc] = next[rng() % static_cast<unsigned>(n)];
      g.SetValue((r + nr) / 2, (c + nc) / 2, 1);
      g.SetValue(nr, nc, 1);
      seen[g.GetId(nr, nc)] = 1;
      stack.push_back({nr, nc});
    }
  } else if (std::string(kind) == "walled") {
    for (int i = kSize - 3; i < kSize; ++i) {
      g.SetValue(kSize - 3, i, 0);
      g.SetValue(i, kSize - 3, 0);
    }
    g.SetValue(kSize - 1, kSize - 1, 1);
  }
  return g;
}

struct Pair {
  const char* name;
  PassGraph* grid;
  int start, end;
  Figure finder, reference;
  std::vector<int> finderPath, referencePath;
};
Pair gPairs[] = {
    {"801 x 801 open field", nullptr, 0, 0, {}, {}, {}, {}},
    {"801 x 801 maze", nullptr, 0, 0, {}, {}, {}, {}},
    {"801 x 801 target walled in", nullptr, 0, 0, {}, {}, {}, {}},
};
Pair& Grid801(int i) {
  static const char* kinds[] = {"open", "maze", "walled"};
  Pair& p = gPairs[i];
  if (!p.grid) {
    p.grid = &MakePassGraph(kinds[i]);
    const int last = p.grid->GetRow() - 1;
    p.start = i == 1 ? p.grid->GetId(1, 1) : 0;
    p.end = i == 1 ? p.grid->GetId(last - 1, last - 1) : p.grid->GetId(last, last);
  }
  return p;
}

void BM_Finder801(benchmark::State& state) {
  Pair& p = Grid801(static_cast<int>(state.range(0)));
  Run(state, p.finder, [&] { return p.finderPath = p.grid->FindPath(p.start, p.end); });
  state.SetLabel(p.name);
}
BENCHMARK(BM_Finder801)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Reference801(benchmark::State& state) {
  Pair& p = Grid801(static_cast<int>(state.range(0)));
  const long long limit = static_cast<long long>(p.grid->GetRow()) * p.grid->GetCol();
  Run(state, p.reference, [&] {
    return p.referencePath = testgrid::ReferenceFindPath(*p.grid, p.start, p.end, limit);
  });
  state.SetLabel(p.name);
}
BENCHMARK(BM_Reference801)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_Reference801)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);  // minutes on the walled-in target

void BM_NearestIdOutside(benchmark::State& state) {
  static Navigator& g = MakeGrid(1024, false);
  for (auto _ : state) benchmark::DoNotOptimize(g.GetNearestId({-600, 0, 0}, {0, 0, 0}));
}
BENCHMARK(BM_NearestIdOutside)->Unit(benchmark::kMicrosecond);

void PrintSummary() {
  auto line = [](const char* name, const Figure& f) {
    if (f.runs == 0) return;
    std::printf("%-34s %8.2f ms per search, %zu cells on the path\n", name, f.ms / f.runs, f.path);
  };
  std::printf("\npath finding:\n");
  line("1024 x 1024, corner to corner:", gOpen);
  line("1024 x 1024, goal walled in:", gClosed);
  std::printf("\nfinder against the plain search (the linear scan of the open set):\n");
  for (const Pair& p : gPairs) {
    if (p.finder.runs == 0 || p.reference.runs == 0) continue;
    // The fastest search of each, so that a busy moment of the machine in one of the runs does
    // not decide the figure; the means beside them.
    const double f = p.finder.best, r = p.reference.best;
    std::printf(
        "%-28s finder %9.3f ms, plain %10.1f ms, %7.1f times faster (means %.3f and %.1f ms), "
        "%zu cells on the path, %s\n",
        p.name, f, r, r / f, p.finder.ms / p.finder.runs, p.reference.ms / p.reference.runs,
        p.finderPath.size(), p.finderPath == p.referencePath ? "same path" : "PATHS DIFFER");
  }
}

// The searches found what their grids hold: a path from corner to corner on the open grids
// and the maze, none into a walled-in goal, and the same path both ways.
void Check(bench::Measured& m) {
  auto found = [&m](const char* what, const Figure& f, std::size_t cells, bool walled) {
    if (f.runs == 0) return;
    if (walled)
      m.Holds(std::string(what) + ": no path into the walled-in goal", cells == 0);
    else
      m.AtLeast(std::string(what) + ": cells on the path", static_cast<double>(cells), 2);
  };
  found("1024 x 1024, corner to corner", gOpen, gOpen.path, false);
  found("1024 x 1024, goal walled in", gClosed, gClosed.path, true);
  for (std::size_t i = 0; i < std::size(gPairs); ++i) {
    const Pair& p = gPairs[i];
    const bool walled = i == 2;
    found(p.name, p.finder, p.finderPath.size(), walled);
    found(p.name, p.reference, p.referencePath.size(), walled);
    if (p.finder.runs > 0 && p.reference.runs > 0)
      m.Holds(std::string(p.name) + ": the finder and the plain search give the same path",
              p.finderPath == p.referencePath);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The walled-in goal logs its failure once per search; keep the output to the figures.
  engine::Log::SetMuted(true);
  return bench::Main(argc, argv, "bench_navigation", [](bench::Measured& m) {
    PrintSummary();
    Check(m);
  });
}
