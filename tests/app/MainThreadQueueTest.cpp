/*
 * Checks two queues of posted callbacks: the one behind MainThreadChanger::Ins() and the static
 * one in Utils. Each test posts callbacks, drains them with Update and compares what ran with what
 * still waits. Together they fix the rules of a drain: posting order, one run per callback,
 * failures logged without stopping the rest, and late posts left for the next drain.
 */
#include <atomic>
#include <condition_variable>
#include <thread>

#include "AppTestEnv.h"

namespace main_thread_queue_test {

namespace {
class MainThreadQueueTest : public AppTest {};

TEST_F(MainThreadQueueTest, ThrowingCallbackIsLoggedAndTheRestRun) {
  std::vector<int> ran;
  auto& q = MainThreadChanger::Ins();
  q.AddMainThreadFunc([&] { ran.push_back(1); });
  q.AddMainThreadFunc([] { throw std::runtime_error("bad callback"); });
  // An empty callback is accepted when posted. The drain logs it and goes on to the callback
  // behind it.
  q.AddMainThreadFunc(nullptr);
  q.AddMainThreadFunc([&] { ran.push_back(3); });
  q.Update();
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  EXPECT_EQ(q.Count(), 0u);
  EXPECT_TRUE(log->Contains(engine::LogKind::Exception, "bad callback"));
  EXPECT_TRUE(log->Contains(engine::LogKind::Exception, "empty callback"));
}

TEST_F(MainThreadQueueTest, CallbackPostedDuringDrainRunsInTheNextDrain) {
  std::vector<int> ran;
  auto& q = MainThreadChanger::Ins();
  q.AddMainThreadFunc([&] {
    ran.push_back(1);
    q.AddMainThreadFunc([&] { ran.push_back(2); });
  });
  q.Update();
  EXPECT_EQ(ran, (std::vector<int>{1}));
  EXPECT_EQ(q.Count(), 1u);
  q.Update();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(MainThreadQueueTest, DrainFromInsideACallbackDoesNothing) {
  auto& q = MainThreadChanger::Ins();
  std::vector<int> ran;
  q.AddMainThreadFunc([&] {
    q.AddMainThreadFunc([&] { ran.push_back(2); });
    // If this nested drain ran anything, 2 or 3 would land in the list before 1.
    q.Update();
    ran.push_back(1);
  });
  q.AddMainThreadFunc([&] { ran.push_back(3); });
  q.Update();
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  q.Update();
  EXPECT_EQ(ran, (std::vector<int>{1, 3, 2}));
}

TEST_F(MainThreadQueueTest, NoCallbackRunsWhileTheLockIsHeld) {
  // A callback waits for a worker that posts to the same queue: this deadlocks if the lock is
  // held during callbacks.
  auto& q = MainThreadChanger::Ins();
  std::atomic<bool> posted{false};
  bool ranLater = false;
  q.AddMainThreadFunc([&] {
    std::thread worker([&] {
      q.AddMainThreadFunc([&] { ranLater = true; });
      posted = true;
    });
    // The join blocks the drain until the worker has posted, so the post must succeed while a
    // callback is still running.
    worker.join();
  });
  q.Update();
  EXPECT_TRUE(posted);
  EXPECT_FALSE(ranLater);
  q.Update();
  EXPECT_TRUE(ranLater);
}

TEST_F(MainThreadQueueTest, PostsFromManyThreadsAllRunOnce) {
  auto& q = MainThreadChanger::Ins();
  std::atomic<int> sum{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 250; ++i) q.AddMainThreadFunc([&] { ++sum; });
    });
  for (auto& t : threads) t.join();
  q.Update();
  EXPECT_EQ(sum, 1000);
  // 4 threads post 250 callbacks each, 1000 in all. A second drain that leaves the sum at 1000
  // shows that none stayed queued.
  q.Update();
  EXPECT_EQ(sum, 1000);
}

TEST_F(MainThreadQueueTest, UtilityQueueWaitsForInitThenDrains) {
  int ran = 0;
  Utils::AddMainThreadFunc([&] { ++ran; });
  // Before Init a drain leaves the callback queued instead of dropping it, so it can still run
  // afterwards.
  Utils::Update();
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(Utils::QueuedCount(), 1u);
  Utils::Init();
  Utils::Update();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(Utils::QueuedCount(), 0u);
  Utils::Update();  // nothing posted: nothing runs
  EXPECT_EQ(ran, 1);
}

TEST_F(MainThreadQueueTest, UtilityQueueLogsFailuresAndGoesOn) {
  Utils::Init();
  int ran = 0;
  Utils::AddMainThreadFunc([] { throw std::runtime_error("finaliser failed"); });
  Utils::AddMainThreadFunc([&] { ++ran; });
  Utils::Update();
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(log->Contains(engine::LogKind::Exception, "finaliser failed"));
}
}  // namespace

}  // namespace main_thread_queue_test
