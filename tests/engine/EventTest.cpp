/*
 * Checks how events treat their listeners: calling order, failures, changes to the list during a
 * raise, and how boolean answers are combined. A throwing listener does not reach the caller of
 * Raise but ends up in the log, which the fixture captures in a list.
 */
#include "engine/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace event_test {

namespace {

class EventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Reset();
    engine::Log::SetMuted(true);
    // The callback uses this, so the log is reset in TearDown, before the fixture goes away.
    token = engine::Log::Subscribe(
        [this](const std::string& m, const std::string&, engine::LogKind) { logged.push_back(m); });
  }
  void TearDown() override { engine::Log::Reset(); }
  engine::LogToken token = 0;
  std::vector<std::string> logged;
};

TEST_F(EventTest, ListenersRunInJoiningOrderAndAThrowingOneIsLoggedWithTheEventsName) {
  engine::Event<int> ev{"Menu.OnSelect"};
  std::vector<std::string> calls;
  ev.Add([&](int i) { calls.push_back("a" + std::to_string(i)); });
  ev.Add([](int) { throw std::runtime_error("broken"); });
  ev.Add([&](int i) { calls.push_back("c" + std::to_string(i)); });
  ev.Raise(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"a7", "c7"}));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0], "[Event.Raise] Menu.OnSelect: a listener failed: broken");
}

TEST_F(EventTest, AListenerRemovedDuringARaiseIsSkippedAndOneAddedWaitsForTheNext) {
  engine::Event<> ev;
  std::vector<std::string> calls;
  // Declared ahead of the first listener, which captures it by reference and reads the token once
  // it has been assigned.
  engine::Event<>::Token second = 0;
  ev.Add([&] {
    calls.push_back("first");
    ev.Remove(second);
    ev.Add([&] { calls.push_back("late"); });
  });
  second = ev.Add([&] { calls.push_back("second"); });
  ev.Raise();
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  calls.clear();
  ev.Raise();
  // The second raise adds another "late" listener, which again has to wait, so "late" appears once
  // and not twice.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST_F(EventTest, SetReplacesEveryListenerAndABoolListRaisesToAnyTrue) {
  engine::EventList<bool(bool)> ev;
  int calls = 0;
  ev.Add([&](bool) { ++calls; return false; });
  EXPECT_FALSE(ev.Raise(true));
  ev.Set([&](bool v) { ++calls; return v; });
  EXPECT_EQ(ev.Count(), 1u);
  EXPECT_TRUE(ev.Raise(true));
  EXPECT_FALSE(ev.Raise(false));
  // One call before Set and two after it. Had the replaced listener stayed, the count would be 5.
  EXPECT_EQ(calls, 3);
  ev.Remove(12345);  // unknown token: ignored
  EXPECT_EQ(ev.Count(), 1u);
}

}  // namespace

}  // namespace event_test
