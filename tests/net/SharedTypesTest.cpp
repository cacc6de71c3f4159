#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "engine/Atomic.h"
#include "net/MessageQueue.h"

TEST(MessageQueueTest, FirstInFirstOutAndEmptyOnEmpty) {
  Share::MessageQueue<std::shared_ptr<int>> q;
  EXPECT_EQ(q.Dequeue(), nullptr);
  q.Enqueue(std::make_shared<int>(1));
  q.Enqueue(std::make_shared<int>(2));
  EXPECT_EQ(*q.Dequeue(), 1);
  EXPECT_EQ(*q.Dequeue(), 2);
  EXPECT_EQ(q.Dequeue(), nullptr);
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
