// The pool of received message objects: what it takes back, what it keeps, and frames decoded
// into reused objects through the frame reader, contiguous, wrapped around the receive ring and
// cut into pieces.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "net/DropMsg.h"
#include "net/GmMsg.h"
#include "net/Manager.h"
#include "net/MessagePool.h"
#include "net/MessageRegistry.h"
#include "net/OnlineMsg.h"
#include "net/Session.h"

namespace message_pool_test {

using Bytes = std::vector<std::uint8_t>;

namespace {

// Knows every registered message. Records each delivered message as its type and re-encoded
// body and lets go of it, unless told to keep the messages (a handler that holds them).
class PoolManager : public Net::Manager {
 public:
  PoolManager() {
    for (const auto& [type, proto] : online::AllMsgs::All().All()) addMessageType(proto);
  }
  ~PoolManager() override { Shutdown(); }

  void dispatchMessage(const std::shared_ptr<Net::Session>&,
                       const std::shared_ptr<Net::Message>& msg) override {
    Share::Octets body;
    msg->marshal(body);
    got.emplace_back(msg->getType(), body.toVector());
    if (keep) kept.push_back(msg);
  }

  std::vector<std::pair<std::int32_t, Bytes>> got;
  bool keep = false;
  std::vector<std::shared_ptr<Net::Message>> kept;

 protected:
  void OnAddSession(const std::shared_ptr<Net::Session>&) override {}
  void OnDelSession(const std::shared_ptr<Net::Session>&) override {}
};

class MessagePoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Reset();
    engine::Log::SetMuted(true);
    online::AllMsgs::ResetFamilies();
  }
  void TearDown() override { online::AllMsgs::ResetFamilies(); }
};

drop::msg::STestDrop Drop(int id, int details) {
  drop::msg::STestDrop m;
  m.dropMainCfgId = id;
  m.dropInfo.gold = id * 3;
  m.dropInfo.dreamExp = -id;
  for (int i = 0; i < details; ++i) m.dropInfo.setDropDetailInfo.push_back({i, id, i * 1000LL, 1});
  return m;
}

online::msg::SLogin Login(const std::string& name, const std::string& tips) {
  online::msg::SLogin m;
  m.code = 1;
  m.roleId = 5000000000LL;
  m.roleName = name;
  m.userId = "user-" + name;
  m.tips = tips;
  m.haveBind = true;
  return m;
}

// `n` messages of `type` from `pool`, appended to `held` (what a queue holds).
template <class Held>
void AcquireInto(Held& held, Net::MessagePool& pool, Net::Manager& mgr, std::int32_t type,
                 std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) held.push_back(pool.Acquire(type, mgr));
}

// A stream of frames in which each type comes back with other contents: longer and shorter
// lists, strings and blobs, empty ones, so that every reused object is filled over old values.
Bytes Stream() {
  std::vector<Bytes> frames;
  frames.push_back(Net::Session::BuildFrame(Drop(1, 6)));
  frames.push_back(
      Net::Session::BuildFrame(Login("\xE8\xA7\x92\xE8\x89\xB2", std::string(90, 't'))));
  frames.push_back(Net::Session::BuildFrame(Drop(2, 1)));
  frames.push_back(Net::Session::BuildFrame(Login("a", "")));
  online::msg::CBindOtherLoginType bind;
  bind.otherLoginType = 3;
  for (int i = 0; i < 40; ++i) bind.data.push(std::uint8_t(i));
  frames.push_back(Net::Session::BuildFrame(bind));
  frames.push_back(Net::Session::BuildFrame(Drop(3, 0)));
  frames.push_back(Net::Session::BuildFrame(Login(std::string(30, 'n'), std::string(17, 'x'))));
  bind.data = Share::Octets();
  frames.push_back(Net::Session::BuildFrame(bind));
  gm::msg::CGMCommand cmd;
  cmd.cmd = std::string(150, 'c');
  frames.push_back(Net::Session::BuildFrame(cmd));
  frames.push_back(Net::Session::BuildFrame(Drop(4, 9)));
  cmd.cmd = "go";
  frames.push_back(Net::Session::BuildFrame(cmd));
  Bytes stream;
  for (const Bytes& f : frames) stream.insert(stream.end(), f.begin(), f.end());
  return stream;
}

struct Outcome {
  std::vector<std::pair<std::int32_t, Bytes>> got;
  std::string error;
};

// The frames of `stream` written into a receive ring of `ringLength` bytes whose readable start
// is first moved to `start`, `chunk` bytes at a time, each write followed by the frame reader
// (as the session's receive path does); decoded into `pool`'s objects when there is one.
Outcome ThroughRing(const Bytes& stream, int ringLength, int start, std::size_t chunk,
                    Net::MessagePool* pool) {
  PoolManager mgr;
  Outcome out;
  Share::Octets ring(ringLength, ringLength);
  for (int i = 0; i < start; ++i) ring.push(std::uint8_t{0});
  ring.pop_count(start);
  try {
    for (std::size_t pos = 0; pos < stream.size();) {
      int offset = 0, remain = 0;
      std::uint8_t* bytes = ring.getBytesForWrite(offset, remain);
      std::size_t n = std::min({chunk, stream.size() - pos, static_cast<std::size_t>(remain)});
      std::memcpy(bytes + offset, stream.data() + pos, n);
      ring.push_count(static_cast<int>(n));
      pos += n;
      Net::Session::Decode(ring, mgr, nullptr, pool);
    }
  } catch (const std::exception& e) {
    out.error = e.what();
  }
  out.got = mgr.got;
  return out;
}

}  // namespace

TEST_F(MessagePoolTest, AnObjectIsTakenBackOnlyOnceNobodyElseHoldsIt) {
  PoolManager mgr;
  Net::MessagePool pool;
  std::shared_ptr<Net::Message> first = pool.Acquire(gm::msg::CGMCommand::TYPE, mgr);
  ASSERT_TRUE(first);
  Net::Message* firstObject = first.get();
  std::shared_ptr<Net::Message> second = pool.Acquire(gm::msg::CGMCommand::TYPE, mgr);
  EXPECT_NE(second.get(), firstObject) << "the first is still held";
  EXPECT_EQ(pool.Count(), 2u);
  EXPECT_EQ(pool.FreeCount(), 0u);

  // Kept by its own pointer (what a handler that keeps a message does): still not taken back.
  std::shared_ptr<Net::Message> keptByHandler = first->shared_from_this();
  first.reset();
  EXPECT_NE(pool.Acquire(gm::msg::CGMCommand::TYPE, mgr).get(), firstObject);
  keptByHandler.reset();
  EXPECT_EQ(pool.FreeCount(), 2u);
  EXPECT_EQ(pool.Acquire(gm::msg::CGMCommand::TYPE, mgr).get(), firstObject);
  EXPECT_EQ(pool.Acquire(online::msg::KeepAlive::TYPE, mgr)->getType(),
            online::msg::KeepAlive::TYPE)
      << "each type has its own objects";
}

TEST_F(MessagePoolTest, KeepsABoundedNumberPerTypeAndNothingForUnknownTypes) {
  PoolManager mgr;
  Net::MessagePool pool;
  std::vector<std::shared_ptr<Net::Message>> held;
  AcquireInto(held, pool, mgr, online::msg::KeepAlive::TYPE, Net::MessagePool::kPerType + 5);
  for (const auto& m : held) ASSERT_TRUE(m);
  EXPECT_EQ(pool.Count(), Net::MessagePool::kPerType)
      << "messages beyond the bound are made fresh and freed as usual";
  EXPECT_EQ(pool.Acquire(0x7777777, mgr), nullptr);
  EXPECT_EQ(pool.Count(), Net::MessagePool::kPerType);

  held.clear();
  pool.Close();
  EXPECT_EQ(pool.Count(), 0u);
  std::shared_ptr<Net::Message> afterClose = pool.Acquire(online::msg::KeepAlive::TYPE, mgr);
  EXPECT_TRUE(afterClose);
  EXPECT_EQ(pool.Count(), 0u) << "a closed pool keeps nothing";
}

// What the client's queue does: a burst of messages of one type, all held until the main
// thread's next frame lets go of them, first in first out. The next burst is decoded into the
// same objects, every one of them; one beyond the bound is made fresh, and a few objects still
// held are looked past, not waited for.
TEST_F(MessagePoolTest, ABurstLetGoOfInOrderIsDecodedIntoTheSameObjectsNextTime) {
  PoolManager mgr;
  Net::MessagePool pool;
  const std::size_t kBurst = 200;
  std::deque<std::shared_ptr<Net::Message>> queued;
  std::set<const Net::Message*> objects;
  for (std::size_t i = 0; i < kBurst; ++i) {
    queued.push_back(pool.Acquire(drop::msg::STestDrop::TYPE, mgr));
    objects.insert(queued.back().get());
  }
  queued.clear();
  EXPECT_EQ(pool.FreeCount(), kBurst);
  for (int round = 0; round < 3; ++round) {
    for (std::size_t i = 0; i < kBurst; ++i) {
      queued.push_back(pool.Acquire(drop::msg::STestDrop::TYPE, mgr));
      ASSERT_EQ(objects.count(queued.back().get()), 1u) << "message " << i << " made fresh";
      // A frame lets go of the older half while the rest stays queued.
      if (i % 2 == 1) queued.pop_front();
    }
    queued.clear();
  }
  EXPECT_EQ(pool.ReuseCount(), 3 * kBurst);
  EXPECT_EQ(pool.Count(), kBurst);

  // The oldest still held (what a handler kept) is looked past: the next free one is used.
  AcquireInto(queued, pool, mgr, drop::msg::STestDrop::TYPE, kBurst);
  std::shared_ptr<Net::Message> kept = queued.front();
  queued.clear();
  std::shared_ptr<Net::Message> next = pool.Acquire(drop::msg::STestDrop::TYPE, mgr);
  EXPECT_NE(next, kept);
  EXPECT_EQ(objects.count(next.get()), 1u);
  EXPECT_EQ(pool.Count(), kBurst);
}

// A burst of thousands held at once (what a fast stream decodes between two main-thread frames)
// grows the ring to its size, and the pool keeps it: the next bursts are decoded into those
// objects, every one, in the order they were first handed out, also when the ring had turned
// part-way before it was laid out again to grow.
TEST_F(MessagePoolTest, ARingGrowsToTheLargestBurstAndKeepsItsOrder) {
  PoolManager mgr;
  Net::MessagePool pool;
  const std::int32_t type = online::msg::KeepAlive::TYPE;
  using Order = std::vector<const Net::Message*>;
  // Hands out a burst of n, all held until the burst is complete, then let go of in order;
  // returns the objects in the order they were handed out.
  auto burst = [&](std::size_t n) {
    std::deque<std::shared_ptr<Net::Message>> queued;
    AcquireInto(queued, pool, mgr, type, n);
    Order order;
    for (const auto& m : queued) order.push_back(m.get());
    return order;
  };
  // 20 objects, then 7 of them handed out again: the ring's oldest is the eighth.
  const Order first = burst(20);
  burst(7);
  Order turned(first.begin() + 7, first.end());
  turned.insert(turned.end(), first.begin(), first.begin() + 7);

  const Order grown = burst(5000);
  EXPECT_EQ(pool.ReuseCount(), 27u);
  EXPECT_EQ(Order(grown.begin(), grown.begin() + 20), turned)
      << "the kept ones first, oldest first";
  EXPECT_EQ(pool.Count(), 5000u) << "the ring grew to the burst";

  struct Case {
    const char* what;
    std::size_t size;
    std::size_t from;  // where in `grown` the burst's objects begin (wrapping)
  };
  const std::vector<Case> cases = {
      {"the same burst again", 5000, 0},
      {"a smaller one", 3000, 0},
      {"a full one from where the smaller stopped", 5000, 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t reusedBefore = pool.ReuseCount();
    const Order got = burst(c.size);
    EXPECT_EQ(pool.ReuseCount() - reusedBefore, c.size) << "nothing made fresh";
    Order expected;
    for (std::size_t i = 0; i < c.size; ++i) expected.push_back(grown[(c.from + i) % grown.size()]);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(pool.Count(), 5000u);
  }
}

// A burst larger than the pool, drained while it is still being decoded: the queue lets go of
// the oldest messages first, which are the pool's objects, and the next messages are decoded
// into them while the fresh ones behind them are still queued.
TEST_F(MessagePoolTest, ABurstLargerThanThePoolReusesWhatTheDrainLetsGoOfFirst) {
  PoolManager mgr;
  Net::MessagePool pool;
  std::deque<std::shared_ptr<Net::Message>> queued;
  AcquireInto(queued, pool, mgr, online::msg::KeepAlive::TYPE, Net::MessagePool::kPerType + 10);
  std::vector<const Net::Message*> oldest;
  for (int i = 0; i < 5; ++i) {
    oldest.push_back(queued.front().get());
    queued.pop_front();
  }
  for (int i = 0; i < 5; ++i) {
    queued.push_back(pool.Acquire(online::msg::KeepAlive::TYPE, mgr));
    EXPECT_EQ(queued.back().get(), oldest[std::size_t(i)]) << "message " << i;
  }
  EXPECT_EQ(pool.ReuseCount(), 5u);
  EXPECT_EQ(pool.Count(), Net::MessagePool::kPerType);
}

// The same frames through the frame reader, once contiguous into fresh objects and then into
// reused objects through a small receive ring, with the readable start at every place (so that
// headers, counts, strings, fixed runs and lists cross the array end everywhere) and written
// whole, byte by byte and in odd pieces (cut frames wait for the rest): every path delivers the
// same messages with the same bytes, and a bad frame fails every path with the same text.
TEST_F(MessagePoolTest, FramesDecodedIntoReusedObjectsEqualFreshOnesWrappedAndCut) {
  const Bytes good = Stream();
  Bytes bad = good;
  {
    // A last frame whose name is not UTF-8.
    Bytes last = Net::Session::BuildFrame(Login("ok", "tips"));
    last[8 + 4 + 8 + 4 + 4] = 0xC0;  // the first byte of roleName
    bad.insert(bad.end(), last.begin(), last.end());
  }
  const int kRing = 512;  // larger than every frame, far smaller than the stream
  for (const Bytes* stream : {&good, static_cast<const Bytes*>(&bad)}) {
    SCOPED_TRACE(stream == &good ? "good stream" : "stream with a bad last frame");
    Outcome reference = ThroughRing(*stream, 1 << 20, 0, stream->size(), nullptr);
    ASSERT_EQ(reference.got.size(), 11u);
    EXPECT_EQ(reference.error.empty(), stream == &good) << reference.error;
    for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{64}, std::size_t{512}}) {
      for (int start = 0; start < kRing; start += chunk == 1 ? 37 : 1) {
        SCOPED_TRACE("chunk " + std::to_string(chunk) + ", start " + std::to_string(start));
        Net::MessagePool pool;
        Outcome wrapped = ThroughRing(*stream, kRing, start, chunk, &pool);
        ASSERT_EQ(wrapped.error, reference.error);
        ASSERT_EQ(wrapped.got, reference.got);
        EXPECT_LE(pool.Count(), 4u) << "one object per type, reused";
      }
    }
  }
}

// Through a session's own receive path: a message that a handler keeps keeps its values while
// the next one of its type is decoded into another object; once let go, it is reused.
TEST_F(MessagePoolTest, ASessionReusesWhatHandlersLetGoOf) {
  PoolManager mgr;
  auto io = std::make_shared<asio::io_context>();
  auto session = std::make_shared<Net::Session>(mgr, io);
  const Bytes one = Net::Session::BuildFrame(Drop(1, 3));
  const Bytes two = Net::Session::BuildFrame(Drop(2, 1));
  mgr.keep = true;
  session->Feed(one.data(), one.size());
  session->Feed(two.data(), two.size());
  ASSERT_EQ(mgr.kept.size(), 2u);
  EXPECT_NE(mgr.kept[0], mgr.kept[1]);
  auto& first = static_cast<drop::msg::STestDrop&>(*mgr.kept[0]);
  EXPECT_EQ(first.dropMainCfgId, 1);
  EXPECT_EQ(first.dropInfo.setDropDetailInfo.size(), 3u);
  EXPECT_EQ(first.getSession(), session);

  Net::Message* firstObject = mgr.kept[0].get();
  mgr.kept.clear();
  const Bytes three = Net::Session::BuildFrame(Drop(3, 0));
  session->Feed(three.data(), three.size());
  ASSERT_EQ(mgr.kept.size(), 1u);
  EXPECT_EQ(mgr.kept[0].get(), firstObject);
  auto& reused = static_cast<drop::msg::STestDrop&>(*mgr.kept[0]);
  EXPECT_EQ(reused.dropMainCfgId, 3);
  EXPECT_TRUE(reused.dropInfo.setDropDetailInfo.empty()) << "the old list is cut";
  mgr.kept.clear();
  EXPECT_EQ(session->Pool().Count(), 2u);
  EXPECT_EQ(session->Pool().FreeCount(), 2u);
  session->Close();
  io->poll();
}

// The pooled objects hold their session: closing the session lets go of them, so that a closed
// session and its messages are freed once nobody else holds them.
TEST_F(MessagePoolTest, AClosedSessionIsFreedWithItsPooledMessages) {
  PoolManager mgr;
  auto io = std::make_shared<asio::io_context>();
  auto session = std::make_shared<Net::Session>(mgr, io);
  const Bytes frame = Net::Session::BuildFrame(Login("name", "tips"));
  session->Feed(frame.data(), frame.size());
  ASSERT_EQ(session->Pool().Count(), 1u);
  std::weak_ptr<Net::Session> weak = session;
  session->Close();
  EXPECT_EQ(session->Pool().Count(), 0u);
  io->poll();  // the socket's close, queued on the session's strand
  session.reset();
  EXPECT_TRUE(weak.expired());
}

}  // namespace message_pool_test
