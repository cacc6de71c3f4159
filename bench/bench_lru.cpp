// LRU get and put at the capacities of the resource loader's caches (8, 16, 32, 64), keyed by
// full paths as the loader keys them.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Measured.h"
#include "app/LRU.h"

namespace {
// Gets of a key that was put and is not found: a get bench that measures misses measures
// another path.
long long gMisses = 0;

std::vector<std::string> Keys(int n) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i)
    keys.push_back("/opt/client/package/res/platform/ui/panel" + std::to_string(i) + ".ab");
  return keys;
}

// A hit: the entry becomes the most recent.
void BM_LruGet(benchmark::State& state) {
  int capacity = static_cast<int>(state.range(0));
  LRU<std::string, std::shared_ptr<int>> cache(capacity);
  auto keys = Keys(capacity);
  for (auto& k : keys) cache.Set(k, std::make_shared<int>(1));
  size_t i = 0;
  std::shared_ptr<int> v;
  for (auto _ : state) {
    if (!cache.TryGetValue(keys[i], v)) ++gMisses;
    if (++i == keys.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

// A put of a new key into a full cache: one insertion and one eviction through the removal
// callback, as in the loader.
void BM_LruPut(benchmark::State& state) {
  int capacity = static_cast<int>(state.range(0));
  LRU<std::string, std::shared_ptr<int>> cache(capacity);
  cache.onRemoveEntry = [](const std::string&, const std::shared_ptr<int>&, bool) { return true; };
  auto keys = Keys(capacity * 2);
  auto value = std::make_shared<int>(1);
  size_t i = 0;
  for (auto _ : state) {
    cache.Set(keys[i], value);
    if (++i == keys.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

// A put of a present key: replace and refresh, no eviction.
void BM_LruPutPresent(benchmark::State& state) {
  int capacity = static_cast<int>(state.range(0));
  LRU<std::string, std::shared_ptr<int>> cache(capacity);
  auto keys = Keys(capacity);
  auto value = std::make_shared<int>(1);
  for (auto& k : keys) cache.Set(k, value);
  size_t i = 0;
  for (auto _ : state) {
    cache.Set(keys[i], value);
    if (++i == keys.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
}  // namespace

BENCHMARK(BM_LruGet)->Arg(8)->Arg(16)->Arg(32)->Arg(64);
BENCHMARK(BM_LruPut)->Arg(8)->Arg(16)->Arg(32)->Arg(64);
BENCHMARK(BM_LruPutPresent)->Arg(8)->Arg(16)->Arg(32)->Arg(64);

int main(int argc, char** argv) {
  return bench::Main(argc, argv, "bench_lru", [](bench::Measured& m) {
    m.Holds("every get finds its key (" + std::to_string(gMisses) + " missed)", gMisses == 0);
  });
}
