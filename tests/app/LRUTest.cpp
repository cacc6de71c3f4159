/*
 * Checks which entries a string-to-int LRU cache keeps, in what order it lists them, and when it
 * consults its removal callback. Recency follows the list from Head through Next, so its result
 * reads from the most recent key to the least recent. The tests build their own caches and share
 * none; the one with a throwing callback also resets and mutes the engine log, which is not local
 * to it.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "app/LRU.h"
#include "engine/Log.h"

namespace lru_test {

namespace {
using Cache = LRU<std::string, int>;

std::vector<std::string> Recency(const Cache& c) {
  std::vector<std::string> out;
  for (auto* n = c.Head(); n; n = n->Next()) out.push_back(n->Key());
  return out;
}

TEST(LRUTest, CapacityBelowOneIsRefused) {
  EXPECT_THROW(Cache(0), std::out_of_range);
  try {
    Cache c(-1);
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("Capacity should be greater than zero"),
              std::string::npos);
  }
}

TEST(LRUTest, CapacityOneKeepsOnlyTheLatest) {
  Cache c(1);
  c.Set("a", 1);
  c.Set("b", 2);
  int v = 0;
  EXPECT_FALSE(c.TryGetValue("a", v));
  EXPECT_TRUE(c.TryGetValue("b", v));
  EXPECT_EQ(v, 2);
  EXPECT_EQ(c.Count(), 1);
}

TEST(LRUTest, SetOfPresentKeyReplacesAndRefreshes) {
  Cache c(3);
  c.Set("a", 1);
  c.Set("b", 2);
  c.Set("c", 3);
  // The order before this call is c, b, a. Writing a present key moves it to the front without
  // adding an entry, so the count stays at 3 and nothing is evicted.
  c.Set("a", 10);
  EXPECT_EQ(Recency(c), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(c.Count(), 3);
  c.Set("d", 4);  // evicts the least recent: b
  EXPECT_EQ(Recency(c), (std::vector<std::string>{"d", "a", "c"}));
  int v;
  EXPECT_TRUE(c.TryGetValue("a", v));
  EXPECT_EQ(v, 10);
}

TEST(LRUTest, TryGetValueSavesTheLeastRecentEntry) {
  Cache c(2);
  c.Set("a", 1);
  c.Set("b", 2);
  int v;
  ASSERT_TRUE(c.TryGetValue("a", v));
  c.Set("c", 3);
  EXPECT_TRUE(c.ContainsKey("a"));
  EXPECT_FALSE(c.ContainsKey("b"));
  // v still holds 1 from the earlier hit, so the 0 below proves that a miss overwrites the output
  // argument.
  EXPECT_FALSE(c.TryGetValue("zzz", v));
  EXPECT_EQ(v, 0);
}

TEST(LRUTest, RefusingCallbackLetsTheCacheGrowAndLaterEvictsOnlyWhatItAllows) {
  Cache c(8);
  std::set<std::string> pinned;
  std::vector<std::string> offered;
  c.onRemoveEntry = [&](const std::string& k, const int&, bool) {
    offered.push_back(k);
    return pinned.count(k) == 0;
  };
  for (int i = 0; i < 8; ++i) c.Set("k" + std::to_string(i), i);
  pinned = {"k0", "k1"};
  // One over capacity allows one offer. k0 is the least recent and is refused, and the cache does
  // not go on to try k1, so all nine entries stay.
  c.Set("k8", 8);
  EXPECT_EQ(c.Count(), 9);
  EXPECT_EQ(offered, (std::vector<std::string>{"k0"}));
  offered.clear();
  pinned = {"k0"};
  c.Set("k9", 9);  // two over capacity: k0 and k1 are offered, only k1 goes
  EXPECT_EQ(offered, (std::vector<std::string>{"k0", "k1"}));
  EXPECT_EQ(c.Count(), 9);
  EXPECT_TRUE(c.ContainsKey("k0"));
  EXPECT_FALSE(c.ContainsKey("k1"));
}

TEST(LRUTest, ThrowingCallbackIsLoggedAndTheSameEntryIsOfferedAgainWhileStepsRemain) {
  engine::Log::Reset();
  engine::Log::SetMuted(true);
  engine::LogRecorder rec;
  Cache c(1);
  int calls = 0;
  c.onRemoveEntry = [&](const std::string&, const int&, bool) -> bool {
    ++calls;
    throw std::runtime_error("boom");
  };
  c.Set("a", 1);
  c.Set("b", 2);  // one step: a is offered once, the error is logged
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(c.Count(), 2);
  EXPECT_TRUE(rec.Contains(engine::LogKind::Exception, "boom"));
  calls = 0;
  // With fails at 1, the first call throws and the second returns true. Three entries against a
  // capacity of 1 give two steps, and both are spent on a, so b survives although the cache is
  // still one over.
  int fails = 1;
  c.onRemoveEntry = [&](const std::string&, const int&, bool) -> bool {
    ++calls;
    if (fails-- > 0) throw std::runtime_error("once");
    return true;
  };
  c.Set("c", 3);  // two over: a throws, then a is offered again and goes
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(c.ContainsKey("a"));
  EXPECT_TRUE(c.ContainsKey("b"));
}

TEST(LRUTest, RemoveWithoutForceAsksAndPlainRemoveDoesNot) {
  Cache c(4);
  int asked = 0;
  bool allow = false;
  c.onRemoveEntry = [&](const std::string&, const int&, bool) {
    ++asked;
    return allow;
  };
  c.Set("a", 1);
  c.Set("b", 2);
  EXPECT_FALSE(c.Remove("a", false));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(c.ContainsKey("a"));
  allow = true;
  EXPECT_TRUE(c.Remove("a", false));
  // The key is already gone, so the result is false and the callback is not asked. That keeps
  // asked at 2: one refused and one granted removal of a.
  EXPECT_FALSE(c.Remove("a", false));
  EXPECT_TRUE(c.Remove("b"));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(c.Count(), 0);
  EXPECT_EQ(c.Head(), nullptr);
  EXPECT_EQ(c.Tail(), nullptr);
}

TEST(LRUTest, ClearForcedEmptiesEvenWhenTheCallbackRefuses) {
  Cache c(4);
  std::vector<bool> forces;
  c.onRemoveEntry = [&](const std::string&, const int&, bool force) {
    forces.push_back(force);
    return false;
  };
  c.Set("a", 1);
  c.Set("b", 2);
  c.Clear(false);
  EXPECT_EQ(c.Count(), 2);
  c.Clear(true);
  EXPECT_EQ(c.Count(), 0);
  // Both calls offer both entries and pass their own force flag on. Under force the callback is
  // still told, but its false answer no longer keeps the entry.
  EXPECT_EQ(forces, (std::vector<bool>{false, false, true, true}));
}

TEST(LRUTest, GetValuesIsInKeyOrderAndEmptyForEmptyCache) {
  Cache c(3);
  EXPECT_TRUE(c.GetValues().empty());
  c.Set("a", 1);
  c.Set("b", 2);
  int v;
  c.TryGetValue("a", v);
  EXPECT_EQ(c.GetValues(), (std::vector<int>{1, 2}));
}

TEST(LRUTest, UnlinkKeepsHeadAndTailConsistent) {
  Cache c(5);
  // d ends up as the head and a as the tail, so the two removals make each end pointer move
  // inwards once.
  for (const char* k : {"a", "b", "c", "d"}) c.Set(k, 0);
  c.Remove("d");  // head
  c.Remove("a");  // tail
  EXPECT_EQ(Recency(c), (std::vector<std::string>{"c", "b"}));
  EXPECT_EQ(c.Tail()->Key(), "b");
  EXPECT_EQ(c.Tail()->Next(), nullptr);
  EXPECT_EQ(c.Head()->Previous(), nullptr);
}
}  // namespace

}  // namespace lru_test
