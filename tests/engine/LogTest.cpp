/*
 * Checks how engine::Log hands messages to its listeners: at once on the main thread, and from
 * other threads through a queue that DeliverPending empties. Listeners and muting are static
 * state, so the fixture resets the log around each test. The tests watch through a LogRecorder or
 * a lambda of their own, and SkippedIds is checked by the warning it leaves behind.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"

namespace log_test {

namespace {

using engine::Log;
using engine::LogKind;

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Reset();
    Log::SetMuted(true);
  }
  void TearDown() override { Log::Reset(); }
};

TEST_F(LogTest, ListenersReceiveKindMessageAndStackTrace) {
  engine::LogRecorder rec;
  Log::Info("plain");
  Log::Warning("careful");
  Log::Error("[Class.Method] broke");
  Log::Assert("asserted");
  Log::Exception("thrown", "at a\nat b");
  // Stops the test on a wrong count, since the lines below index into the entries.
  ASSERT_EQ(rec.Entries().size(), 5u);
  // In the order of the calls above; Info arrives as LogKind::Log.
  const LogKind kinds[] = {LogKind::Log, LogKind::Warning, LogKind::Error, LogKind::Assert,
                           LogKind::Exception};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(rec.Entries()[i].kind, kinds[i]) << i;
  EXPECT_EQ(rec.Entries()[2].message, "[Class.Method] broke");
  EXPECT_EQ(rec.Entries()[4].stackTrace, "at a\nat b");
  EXPECT_EQ(rec.OfKind(LogKind::Error).size(), 1u);
  EXPECT_STREQ(engine::LogKindName(LogKind::Exception), "Exception");
}

TEST_F(LogTest, ExceptionObjectsCarryTypeAndContext) {
  engine::LogRecorder rec;
  try {
    throw std::out_of_range("index 7");
  } catch (const std::exception& e) {
    // The message is the context, the type thrown and what(). The type is out_of_range although
    // the handler catches a std::exception reference, so it is the object's dynamic type.
    Log::Exception(e, "[Queue.Drain]");
  }
  try {
    throw 42;
  } catch (...) {
    // Must run inside the handler, while the thrown int is still the current exception. An int has
    // no what(), hence the fixed text.
    Log::CurrentException();
  }
  ASSERT_EQ(rec.Entries().size(), 2u);
  EXPECT_EQ(rec.Entries()[0].message, "[Queue.Drain] std::out_of_range: index 7");
  EXPECT_EQ(rec.Entries()[1].message, "unknown exception");
  EXPECT_EQ(rec.Entries()[1].kind, LogKind::Exception);
}

TEST_F(LogTest, UnsubscribeStopsDelivery) {
  int calls = 0;
  auto token = Log::Subscribe([&](const std::string&, const std::string&, LogKind) { ++calls; });
  EXPECT_NE(token, 0u);
  Log::Info("one");
  Log::Unsubscribe(token);
  Log::Unsubscribe(token);  // twice: ignored
  Log::Info("two");
  EXPECT_EQ(calls, 1);
  // Token 0 stands for no subscription, which is why a real one must differ from it.
  EXPECT_EQ(Log::Subscribe(nullptr), 0u);
}

// A reset drops the listeners left behind, but a recorder still alive (a fixture's member made
// before the reset in its SetUp) goes on recording until it ends.
TEST_F(LogTest, AResetKeepsTheLiveRecordersAndDropsTheOtherListeners) {
  int calls = 0;
  // The lambda refers to a local variable, so it must not be called after the test body ends.
  Log::Subscribe([&](const std::string&, const std::string&, LogKind) { ++calls; });
  engine::LogRecorder rec;
  Log::Reset();
  Log::Info("after the reset");
  EXPECT_EQ(calls, 0);
  ASSERT_EQ(rec.Entries().size(), 1u);
  EXPECT_EQ(rec.Entries()[0].message, "after the reset");
}

TEST_F(LogTest, ListenerThatLogsAndListenerThatThrows) {
  std::vector<std::string> seen;
  // Subscribed first, so the second listener is reached only if the exception is caught between
  // the two.
  Log::Subscribe([](const std::string&, const std::string&, LogKind) {
    throw std::runtime_error("listener broke");
  });
  Log::Subscribe([&](const std::string& m, const std::string&, LogKind) {
    seen.push_back(m);
    // The condition ends the recursion: "nested" reaches this listener too but logs nothing
    // further.
    if (m == "outer") Log::Info("nested");
  });
  Log::Info("outer");
  EXPECT_EQ(seen, (std::vector<std::string>{"outer", "nested"}));
}

TEST_F(LogTest, OtherThreadsAreDeliveredOnTheMainThread) {
  std::vector<std::thread::id> threads;
  // The vector needs no lock because delivery happens on the main thread alone.
  Log::Subscribe([&](const std::string&, const std::string&, LogKind) {
    threads.push_back(std::this_thread::get_id());
  });
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i) {
    workers.emplace_back([] {
      for (int j = 0; j < 100; ++j) Log::Info("worker");
    });
  }
  for (auto& w : workers) w.join();
  // All workers have ended, yet nothing was delivered: their 4 * 100 messages wait for
  // DeliverPending.
  EXPECT_TRUE(threads.empty());
  EXPECT_TRUE(Log::IsMainThread());
  Log::DeliverPending();
  ASSERT_EQ(threads.size(), 400u);
  for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(LogTest, MutingKeepsListeners) {
  engine::LogRecorder rec;
  Log::SetMuted(true);
  EXPECT_TRUE(Log::Muted());
  Log::Error("quiet");
  EXPECT_TRUE(rec.Contains(LogKind::Error, "quiet"));
  // Contains matches the kind as well as the text.
  EXPECT_FALSE(rec.Contains(LogKind::Warning, "quiet"));
}

// The skipped ids of one message: one warning when the tally ends, with the count and the first
// few; nothing when none was skipped.
TEST_F(LogTest, SkippedIdsAreLoggedInOneLineWithTheirCount) {
  engine::LogRecorder rec;
  { engine::SkippedIds none("[Test.None] row is not exist"); }
  {
    engine::SkippedIds one("[Test.One] row is not exist");
    one.Add(-7);
  }
  {
    engine::SkippedIds many("[Test.Many] row is not exist");
    // The count covers all 100000 ids, but the line lists only the first five. The warning comes
    // when the tally goes out of scope, so the entries are checked after the block.
    for (int id = 1; id <= 100000; ++id) many.Add(id);
    EXPECT_EQ(many.Count(), 100000u);
  }
  ASSERT_EQ(rec.Entries().size(), 2u);
  EXPECT_EQ(rec.Entries()[0].kind, LogKind::Warning);
  EXPECT_EQ(rec.Entries()[0].message, "[Test.One] row is not exist: 1 id, the first: -7");
  EXPECT_EQ(rec.Entries()[1].message,
            "[Test.Many] row is not exist: 100000 ids, the first: 1, 2, 3, 4, 5");
}

}  // namespace

}  // namespace log_test
