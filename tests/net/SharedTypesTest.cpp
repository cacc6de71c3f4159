#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Atomic.h"
#include "net/MessageQueue.h"

namespace shared_types_test {

TEST(MessageQueueTest, FirstInFirstOutAndEmptyOnEmpty) {
  Share::MessageQueue<std::shared_ptr<int>> q;
  EXPECT_EQ(q.Dequeue(), nullptr);
  q.Enqueue(std::make_shared<int>(1));
  q.Enqueue(std::make_shared<int>(2));
  EXPECT_EQ(*q.Dequeue(), 1);
  EXPECT_EQ(*q.Dequeue(), 2);
  EXPECT_EQ(q.Dequeue(), nullptr);
}

// The consumer takes from a buffer of its own and swaps in what producers queued once it runs
// dry: the order across those swaps, the count, and Clear over both buffers.
TEST(MessageQueueTest, OrderCountAndClearHoldAcrossTheConsumersSwaps) {
  Share::MessageQueue<int> q;
  struct Step {
    const char* what;
    std::vector<int> enqueue;   // one at a time
    std::vector<int> batch;     // under one lock
    int dequeue;                // values taken after the adds
    std::vector<int> expected;  // what they are
    std::size_t countAfter;
  };
  const std::vector<Step> steps = {
      {"empty", {}, {}, 1, {0}, 0},
      {"two, take one", {1, 2}, {}, 1, {1}, 1},
      {"more behind what the consumer holds", {3}, {4, 5}, 2, {2, 3}, 2},
      {"the rest, then empty", {}, {}, 3, {4, 5, 0}, 0},
      {"a batch after an empty take", {}, {6, 7, 8}, 1, {6}, 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    for (int v : step.enqueue) q.Enqueue(v);
    std::vector<int> batch = step.batch;
    q.EnqueueAll(batch);
    EXPECT_TRUE(batch.empty()) << "the batch is moved in";
    std::vector<int> got;
    for (int i = 0; i < step.dequeue; ++i) got.push_back(q.Dequeue());
    EXPECT_EQ(got, step.expected);
    EXPECT_EQ(q.Count(), step.countAfter);
  }
  // 7 and 8 sit in the consumer's buffer, 9 in the producers'.
  q.Enqueue(9);
  EXPECT_EQ(q.Count(), 3u);
  q.Clear();
  EXPECT_EQ(q.Count(), 0u);
  EXPECT_EQ(q.Dequeue(), 0);
  q.Enqueue(10);
  EXPECT_EQ(q.Count(), 1u);
  EXPECT_EQ(q.Dequeue(), 10);
}

// A taken message is held by its taker alone: the queue keeps no copy in either buffer, so the
// session's pool sees it free as soon as the drain lets go of it.
TEST(MessageQueueTest, ATakenMessageIsNoLongerHeldByTheQueue) {
  Share::MessageQueue<std::shared_ptr<int>> q;
  std::vector<std::shared_ptr<int>> sent;
  for (int i = 0; i < 5; ++i) {
    sent.push_back(std::make_shared<int>(i));
    q.Enqueue(sent.back());
  }
  std::vector<std::shared_ptr<int>> batch = {sent[3], sent[4]};
  std::shared_ptr<int> first = q.Dequeue();
  q.EnqueueAll(batch);
  EXPECT_EQ(sent[0].use_count(), 2) << "the test's and the taker's";
  first.reset();
  EXPECT_EQ(sent[0].use_count(), 1);
  while (std::shared_ptr<int> m = q.Dequeue()) {
  }
  for (const auto& m : sent) EXPECT_EQ(m.use_count(), 1) << *m;
}

// Producers on their own threads, one consumer draining while they queue: every value arrives
// once, each producer's in the order it queued them.
TEST(MessageQueueTest, ProducersAndADrainingConsumerLoseAndReorderNothing) {
  Share::MessageQueue<std::shared_ptr<int>> q;
  constexpr int kProducers = 3;
  constexpr int kEach = 20000;
  std::atomic<int> finished{0};
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    producers.emplace_back([&q, &finished, p] {
      std::vector<std::shared_ptr<int>> batch;
      for (int i = 0; i < kEach; ++i) {
        auto value = std::make_shared<int>(p * kEach + i);
        // Single values and batches of a few, as frames are decoded.
        if (i % 3 == 0) {
          q.EnqueueAll(batch);
          q.Enqueue(std::move(value));
        } else {
          batch.push_back(std::move(value));
          if (batch.size() == 4) q.EnqueueAll(batch);
        }
      }
      q.EnqueueAll(batch);
      finished.fetch_add(1, std::memory_order_release);
    });
  }
  std::vector<int> next(kProducers);
  for (int p = 0; p < kProducers; ++p) next[std::size_t(p)] = p * kEach;
  int received = 0;
  std::string firstFault;
  for (;;) {
    // Read before the take: once every producer has finished, an empty take means the queue
    // holds nothing more.
    const bool allFinished = finished.load(std::memory_order_acquire) == kProducers;
    std::shared_ptr<int> m = q.Dequeue();
    if (!m) {
      if (allFinished) break;
      std::this_thread::yield();
      continue;
    }
    const int p = *m / kEach;
    if (*m != next[std::size_t(p)] && firstFault.empty()) {
      firstFault =
          std::to_string(*m) + " came where " + std::to_string(next[std::size_t(p)]) + " was due";
    }
    next[std::size_t(p)] = *m + 1;
    ++received;
  }
  for (auto& t : producers) t.join();
  EXPECT_EQ(received, kProducers * kEach);
  EXPECT_EQ(firstFault, "");
  EXPECT_EQ(q.Dequeue(), nullptr);
  EXPECT_EQ(q.Count(), 0u);
}

TEST(AtomicTest, CountersFromManyThreadsLoseNothing) {
  Share::AtomicLong next(1);
  Share::AtomicInteger closed;
  std::vector<std::thread> threads;
  std::atomic<int> winners{0};
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 1000; ++i) next.GetAndAdd(1);
      if (closed.CompareAndSet(0, 1)) ++winners;
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(next.Get(), 4001);
  EXPECT_EQ(winners.load(), 1) << "exactly one caller closes";
  EXPECT_EQ(next.IncrementAndGet(), 4002);
  EXPECT_EQ(next.GetAndDecrement(), 4002);
  EXPECT_EQ(next.AddAndGet(-1), 4000);
  EXPECT_EQ(next.GetAndSet(5), 4000);
  EXPECT_EQ(next.ToString(), "5");
}

}  // namespace shared_types_test
