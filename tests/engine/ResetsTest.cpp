/*
 * Tests the registry of named reset functions: the order in which ResetAll runs them, replacement
 * by name, and what happens when one throws. The registry is shared by the whole process, so
 * entries outlast the test that adds them and run again in later ResetAll calls. The tests
 * therefore look only at their own names, and put null in place of functions that refer to local
 * variables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resets.h"

namespace resets_test {

namespace {

// A static list, because the entries made by Enter stay registered and append here whenever
// ResetAll runs later.
std::vector<std::string>& Ran() {
  static std::vector<std::string> ran;
  return ran;
}

// The entries of these tests, in the order ResetAll runs them.
std::vector<std::string> Ours(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  // With position 0, rfind can match only at the start, so "order.log" is kept and "test.after" is
  // not.
  for (const auto& n : names)
    if (n.rfind("order.", 0) == 0) out.push_back(n);
  return out;
}

void Enter(const std::string& name, int level) {
  engine::Resets::Add(name, level, [name] { Ran().push_back(name); });
}

}  // namespace

TEST(ResetsTest, TheSceneGoesFirstThenTheLibrariesFromTheTopDownByNameWithinALevel) {
  using R = engine::Resets;
  // ShellB is added before shellA, so the expected order cannot come from the order of these
  // calls.
  Enter("order.log", R::kEngineBase);
  Enter("order.shellB", R::kShell);
  Enter("order.engine", R::kEngine);
  Enter("order.scene", R::kScene);
  Enter("order.shellA", R::kShell);
  Enter("order.client", R::kClient);
  Enter("order.app", R::kApp);
  const std::vector<std::string> order = {"order.scene",  "order.client", "order.shellA",
                                          "order.shellB", "order.app",    "order.engine",
                                          "order.log"};
  EXPECT_EQ(Ours(R::Names()), order);
  // Clears names left by earlier ResetAll calls, which would spoil the comparison.
  Ran().clear();
  R::ResetAll();
  EXPECT_EQ(Ours(Ran()), order);
}

TEST(ResetsTest, AnEntryOfTheSameNameIsReplacedNotAdded) {
  using R = engine::Resets;
  int first = 0, second = 0;
  R::Add("test.replaced", R::kUi, [&first] { ++first; });
  R::Add("test.replaced", R::kUi, [&second] { ++second; });
  R::ResetAll();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  const auto names = R::Names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "test.replaced"), 1);
  // Replaces the lambda that refers to the local second; a later ResetAll would otherwise write to
  // a dead variable.
  R::Add("test.replaced", R::kUi, nullptr);
}

TEST(ResetsTest, AThrowingResetIsLoggedAndTheOthersStillRun) {
  using R = engine::Resets;
  bool after = false;
  R::Add("test.throws", R::kFeatures, [] { throw std::runtime_error("broken"); });
  R::Add("test.after", R::kApp, [&after] { after = true; });
  std::vector<std::string> errors;
  // The log's own reset runs last and drops listeners: subscribe again after it.
  R::ResetAll();
  engine::Log::SetMuted(true);
  auto token = engine::Log::Subscribe(
      [&errors](const std::string& m, const std::string&, engine::LogKind k) {
        if (k == engine::LogKind::Error) errors.push_back(m);
      });
  // The first ResetAll already set this to true; only a fresh false shows that the second run got
  // there as well.
  after = false;
  R::ResetAll();
  EXPECT_TRUE(after);
  EXPECT_NE(std::find(errors.begin(), errors.end(), "[Resets.ResetAll] test.throws: broken"),
            errors.end());
  engine::Log::Unsubscribe(token);
  // The lambda under "test.after" holds a reference to a local, so neither entry may keep its
  // function once the test ends.
  R::Add("test.throws", R::kFeatures, nullptr);
  R::Add("test.after", R::kApp, nullptr);
  engine::Log::Reset();
}

}  // namespace resets_test
