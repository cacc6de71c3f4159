// The transport against the scripted server: frames, the decoder's limits, closing, sends from
// several threads. The manager here is the plain base with recording hooks.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/Log.h"
#include "net/GmMsg.h"
#include "net/Manager.h"
#include "net/MessageRegistry.h"
#include "net/OnlineMsg.h"
#include "net/Session.h"
#include "support/ScriptedGameServer.h"

namespace session_test {

using testsupport::ScriptedGameServer;

namespace {

// Drives client sessions against a scripted server and checks what a recording manager saw of
// them. Frames sent by the server are decoded on a socket thread, which calls the manager's hooks;
// these store the message under a mutex or raise an atomic counter. The test thread polls that
// state with a five-second limit, because a hook may run some time after the call that caused it.
// Two decoder tests leave out the network and call Decode on a buffer filled by hand. A manager's
// counters run on over all the sessions of one test, so a test with several sessions compares
// against a count taken beforehand.
template <class Pred>
bool WaitUntil(Pred pred) {
  // The steady clock is not moved by changes to the system time, so the limit stays five seconds.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!pred()) {
    // The clock is read only after the predicate failed, so a condition that already holds passes
    // whatever the time.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

// Keeps what the hooks were told, for the test thread to read. Messages are held by shared
// pointer, so one that came from a session's pool stays in use until this list and every copy of
// it let go.
class RecordingManager : public Net::Manager {
 public:
  // Takes the message types from the families as they stand now, so ResetFamilies has to run
  // before a manager is built.
  RecordingManager() {
    for (const auto& [type, proto] : online::AllMsgs::All().All()) addMessageType(proto);
  }
  // Shutdown is called here and not left to the base: once this body ends, the mutex and the list
  // are destroyed, and a virtual call would reach the base's hooks instead of these.
  ~RecordingManager() override { Shutdown(); }

  // Returns a copy of the list: the messages stay recorded and the caller becomes one more holder
  // of each.
  std::vector<std::shared_ptr<Net::Message>> Received() {
    std::lock_guard<std::mutex> lock(mutex);
    return received;
  }
  std::size_t ReceivedCount() {
    std::lock_guard<std::mutex> lock(mutex);
    return received.size();
  }
  // What the main thread's frame does with the client's queue: takes every message received
  // so far (the caller lets go of them).
  std::vector<std::shared_ptr<Net::Message>> Take() {
    std::lock_guard<std::mutex> lock(mutex);
    // The list is emptied under the same lock that reads it, so a message arriving meanwhile lands
    // in the next take and is neither lost nor seen twice.
    return std::exchange(received, {});
  }

  void dispatchMessage(const std::shared_ptr<Net::Session>&,
                       const std::shared_ptr<Net::Message>& msg) override {
    {
      // Recorded before the throw below, so a message whose handler fails still counts as
      // received.
      std::lock_guard<std::mutex> lock(mutex);
      received.push_back(msg);
    }
    if (msg->getType() == throwOnType) throw std::runtime_error("handler failed");
  }
  void onUnknownMessage(const std::shared_ptr<Net::Session>& s, std::int32_t type,
                        std::int32_t size, Share::Octets& buffer) override {
    if (skipUnknown) {
      // Dropping exactly the body leaves the buffer at the next frame's header. With a body of 5
      // bytes and none dropped, those 5 would be read as the start of a header.
      buffer.pop_count(size);
      return;
    }
    Net::Manager::onUnknownMessage(s, type, size, buffer);
  }

  std::atomic<int> adds{0};
  std::atomic<int> dels{0};
  // Counts closes reported while no session had yet been added. adds never goes down, so this
  // tells something only before a manager's first successful connect.
  std::atomic<int> delsWithoutAdd{0};
  // Read on the socket thread while the test changes it.
  std::atomic<bool> skipUnknown{false};
  // -1 is the setting for no throw. It is a plain integer read on the socket thread, so a test
  // sets it before it connects.
  std::int32_t throwOnType = -1;

 protected:
  void OnAddSession(const std::shared_ptr<Net::Session>&) override { ++adds; }
  void OnDelSession(const std::shared_ptr<Net::Session>&) override {
    if (adds.load() == 0) ++delsWithoutAdd;
    ++dels;
  }

 private:
  std::mutex mutex;
  std::vector<std::shared_ptr<Net::Message>> received;
};

// Gives each test a fresh server, manager and log state. The manager is released in TearDown,
// while the server it talks to still exists.
class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Reset();
    engine::Log::SetMuted(true);
    online::AllMsgs::ResetFamilies();
    mgr = std::make_unique<RecordingManager>();
  }
  void TearDown() override { mgr.reset(); }

  // Returns once the add hook has run, so a test may look the session up or compare counters at
  // once. The checks are EXPECT because gtest's ASSERT macros cannot be used in a function that
  // returns a value.
  std::shared_ptr<Net::Session> Connect() {
    // Read before the session is created; read afterwards, it might already include the new
    // session and the wait would never end well.
    int before = mgr->adds.load();
    auto s = mgr->CreateClientSession(server.Host(), server.Port());
    EXPECT_TRUE(server.AcceptClient());
    EXPECT_TRUE(WaitUntil([&] { return mgr->adds.load() == before + 1; }));
    return s;
  }

  // Lines that sessions logged about their close (logged on socket threads: delivered here).
  static std::vector<std::string> CloseLines(const engine::LogRecorder& log) {
    engine::Log::DeliverPending();
    std::vector<std::string> lines;
    for (const auto& e : log.Entries()) {
      // rfind with position 0 matches only at the start, so a line that mentions a session further
      // on is not taken.
      if (e.message.rfind("[Session.", 0) == 0) lines.push_back(e.message);
    }
    return lines;
  }

  ScriptedGameServer server;
  std::unique_ptr<RecordingManager> mgr;
};

// Both fields follow from the id, so a value left over from another message shows: Reward(5) has
// awardId 5 and timeleft 50.
online::msg::SOnlineReward Reward(int id) {
  online::msg::SOnlineReward r;
  r.awardId = id;
  r.timeleft = id * 10;
  return r;
}

// Gives -1 for a message of another type, which no reward in these tests has as its id.
int AwardOf(const std::shared_ptr<Net::Message>& m) {
  auto r = std::dynamic_pointer_cast<online::msg::SOnlineReward>(m);
  return r ? r->awardId : -1;
}

}  // namespace

TEST_F(SessionTest, ConnectsAndExchangesFrames) {
  auto s = Connect();
  EXPECT_EQ(mgr->SessionCount(), 1u);
  EXPECT_EQ(mgr->GetSession(s->getId()), s);
  online::msg::CLoginRole req;
  req.roleId = 77;
  EXPECT_TRUE(mgr->Send(s->getId(), req));
  // No session has this id, so Send reports false instead of queuing anything.
  EXPECT_FALSE(mgr->Send(s->getId() + 1000, req));
  auto got = server.Expect<online::msg::CLoginRole>();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->roleId, 77);

  ASSERT_TRUE(server.Send(Reward(5)));
  ASSERT_TRUE(WaitUntil([&] { return mgr->ReceivedCount() == 1; }));
  EXPECT_EQ(AwardOf(mgr->Received()[0]), 5);
  EXPECT_EQ(mgr->Received()[0]->getSession(), s);
}

TEST_F(SessionTest, SplitAndBatchedFramesAreDecodedInOrder) {
  Connect();
  online::msg::SOnlineReward a = Reward(1), b = Reward(2), c = Reward(3);
  online::msg::SDayChanged empty;
  ASSERT_TRUE(server.SendSplit(a, 5));   // header split 5 + 3 (and the body)
  ASSERT_TRUE(server.SendSplit(b, 10));  // body split
  ASSERT_TRUE(server.SendBatch({&c, &empty, &a}));
  ASSERT_TRUE(WaitUntil([&] { return mgr->ReceivedCount() == 5; }));
  auto got = mgr->Received();
  EXPECT_EQ(AwardOf(got[0]), 1);
  EXPECT_EQ(AwardOf(got[1]), 2);
  EXPECT_EQ(AwardOf(got[2]), 3);
  EXPECT_EQ(got[3]->getType(), online::msg::SDayChanged::TYPE) << "a body of size 0";
  EXPECT_EQ(AwardOf(got[4]), 1);
  EXPECT_EQ(mgr->dels.load(), 0);
}

// A burst held the client's way (queued until a main-thread frame lets go of all of it) that is
// larger than the session's pool: every message arrives in order with its own values, those
// beyond the pool's bound decoded into fresh objects; the pool keeps its bound, and the next
// burst is decoded into its objects first.
TEST_F(SessionTest, ABurstLargerThanThePoolArrivesInOrderAndThePoolStaysBounded) {
  auto s = Connect();
  // One hundred more than the pool may hold, so both kinds of object, pooled and fresh, occur in
  // each burst.
  const int kBurst = static_cast<int>(Net::MessagePool::kPerType) + 100;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("burst " + std::to_string(round));
    std::vector<online::msg::SOnlineReward> rewards;
    // The second round starts at kBurst, so its values differ from the first round's and a reused
    // object that kept old fields would fail the checks below.
    for (int i = 0; i < kBurst; ++i) rewards.push_back(Reward(round * kBurst + i));
    std::vector<const Net::Message*> batch;
    for (const auto& r : rewards) batch.push_back(&r);
    ASSERT_TRUE(server.SendBatch(batch));
    // The manager still holds the whole burst here, which is why the pool has no free object in
    // the next checks.
    ASSERT_TRUE(WaitUntil([&] { return mgr->ReceivedCount() == std::size_t(kBurst); }));
    EXPECT_EQ(s->Pool().FreeCount(), 0u) << "the free objects were decoded into";
    EXPECT_EQ(s->Pool().Count(), Net::MessagePool::kPerType);
    // Round 0 fills an empty pool and reuses nothing; round 1 decodes into all kPerType objects
    // that the first round gave back.
    EXPECT_EQ(s->Pool().ReuseCount(), std::size_t(round) * Net::MessagePool::kPerType);
    std::vector<std::shared_ptr<Net::Message>> frame = mgr->Take();
    for (int i = 0; i < kBurst; ++i) {
      auto r = std::dynamic_pointer_cast<online::msg::SOnlineReward>(frame[std::size_t(i)]);
      ASSERT_TRUE(r);
      ASSERT_EQ(r->awardId, round * kBurst + i);
      ASSERT_EQ(r->timeleft, (round * kBurst + i) * 10);
    }
    // The last holder lets go here. Had the burst been read with Received, the manager's list
    // would still keep the objects from becoming free.
    frame.clear();
    EXPECT_EQ(s->Pool().FreeCount(), Net::MessagePool::kPerType);
    EXPECT_EQ(s->Pool().Count(), Net::MessagePool::kPerType);
  }
}

TEST_F(SessionTest, LargestBodyIsAcceptedAndOneMoreByteClosesTheSession) {
  Connect();
  // A command whose string fills the body to exactly capacity - 8 bytes.
  gm::msg::CGMCommand big;
  // The string's length takes 4 bytes, so 1048564 characters make a body of 1048568, which with
  // the 8 header bytes fills 1048576.
  big.cmd.assign(1048568 - 4, 'x');
  ASSERT_TRUE(server.Send(big));
  ASSERT_TRUE(WaitUntil([&] { return mgr->ReceivedCount() == 1; }));
  EXPECT_EQ(std::dynamic_pointer_cast<gm::msg::CGMCommand>(mgr->Received()[0])->cmd.size(),
            1048564u);

  // Little-endian type, then size: F9 FF 0F 00 is 0x000FFFF9. No body follows, so the session must
  // close on the header alone.
  ASSERT_TRUE(server.SendRaw({0x00, 0x00, 0x40, 0x00, 0xF9, 0xFF, 0x0F, 0x00}));  // 1048569
  EXPECT_TRUE(WaitUntil([&] { return mgr->dels.load() == 1; }));
  EXPECT_TRUE(server.WaitForClientClose());
  // Removed from the table right after the hook ran, on the socket thread.
  EXPECT_TRUE(WaitUntil([&] { return mgr->SessionCount() == 0; }));
}

TEST_F(SessionTest, UnknownTypeClosesInTheBaseAndIsSkippedWhenTheHookSkipsIt) {
  mgr->skipUnknown = true;
  Connect();
  ASSERT_TRUE(server.SendFrame(0x100005, {1, 2, 3, 4, 5}));
  ASSERT_TRUE(server.Send(Reward(9)));
  ASSERT_TRUE(WaitUntil([&] { return mgr->ReceivedCount() == 1; }));
  // The reward arriving whole shows that the 5 unknown bytes before it were skipped exactly.
  EXPECT_EQ(AwardOf(mgr->Received()[0]), 9);

  // The skipped frame came before the reward already received, so the change cannot affect it.
  mgr->skipUnknown = false;
  ASSERT_TRUE(server.SendFrame(0x5500000, {}));
  EXPECT_TRUE(WaitUntil([&] { return mgr->dels.load() == 1; }));
}

TEST_F(SessionTest, AThrowingHandlerDoesNotCloseTheSession) {
  mgr->throwOnType = online::msg::SOnlineReward::TYPE;
  Connect();
  online::msg::SOnlineReward a = Reward(1);
  online::msg::SDayChanged next;
  ASSERT_TRUE(server.SendBatch({&a, &next}));
  ASSERT_TRUE(WaitUntil([&] { return mgr->ReceivedCount() == 2; }));
  EXPECT_EQ(mgr->dels.load(), 0);
}

TEST_F(SessionTest, ABodyThatCannotBeReadClosesTheSession) {
  Connect();
  // SLoginFinished needs one byte; the frame says 0 bytes.
  ASSERT_TRUE(server.SendFrame(online::msg::SLoginFinished::TYPE, {}));
  EXPECT_TRUE(WaitUntil([&] { return mgr->dels.load() == 1; }));
  EXPECT_EQ(mgr->ReceivedCount(), 0u);
}

TEST_F(SessionTest, PeerCloseEndsTheSession) {
  Connect();
  server.CloseClient();
  EXPECT_TRUE(WaitUntil([&] { return mgr->dels.load() == 1; }));
}

TEST_F(SessionTest, FailedConnectStillReportsTheClosedSession) {
  int freePort = testsupport::UnusedLoopbackPort();  // nobody listens there

  // Connect is not used, as it would wait for an accept and an add that never come.
  mgr->CreateClientSession("127.0.0.1", freePort);
  EXPECT_TRUE(WaitUntil([&] { return mgr->dels.load() == 1; }));
  EXPECT_EQ(mgr->delsWithoutAdd.load(), 1);
  EXPECT_EQ(mgr->adds.load(), 0);
}

TEST_F(SessionTest, CloseFromTwoThreadsClosesOnce) {
  auto s = Connect();
  std::thread other([&] { s->Close(); });
  s->Close();
  other.join();
  EXPECT_TRUE(WaitUntil([&] { return mgr->dels.load() >= 1; }));
  EXPECT_EQ(mgr->dels.load(), 1);
  EXPECT_TRUE(server.WaitForClientClose());
  s->Close();
  EXPECT_EQ(mgr->dels.load(), 1);
}

TEST_F(SessionTest, SessionIdsAreNeverReused) {
  auto first = Connect();
  // The id is given at creation, so this connection need not be accepted or awaited.
  auto second = mgr->CreateClientSession(server.Host(), server.Port());
  EXPECT_EQ(second->getId(), first->getId() + 1);
}

TEST_F(SessionTest, SendsFromSeveralThreadsNeverInterleave) {
  auto s = Connect();
  constexpr int kThreads = 4, kEach = 150;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        gm::msg::CGMCommand cmd;
        cmd.cmd = std::to_string(t) + ":" + std::to_string(i) + ":" +
                  std::string(static_cast<std::size_t>((i * 37) % 3000), 'z');
        s->Send(cmd);
      }
    });
  }
  for (auto& t : threads) t.join();
  std::vector<int> next(kThreads, 0);
  for (int n = 0; n < kThreads * kEach; ++n) {
    auto cmd = server.Expect<gm::msg::CGMCommand>();
    ASSERT_TRUE(cmd) << "frame " << n << " is not a whole command";
    int t = std::stoi(cmd->cmd.substr(0, cmd->cmd.find(':')));
    // stoi stops at the second colon: "2:17:zzz" gives thread 2 and number 17.
    int i = std::stoi(cmd->cmd.substr(cmd->cmd.find(':') + 1));
    // Order is checked per thread only; how the four threads' frames mix is left open.
    EXPECT_EQ(i, next[t]++) << "each thread's frames arrive in its order";
  }
}

TEST(SessionDecodeTest, EachBodyIsReadInsideItsOwnWindow) {
  engine::Log::SetMuted(true);
  online::AllMsgs::ResetFamilies();
  RecordingManager mgr;
  // A KeepAlive declaring 8 body bytes (4 more than it reads), then a normal one.
  Share::Octets buffer(1048576);
  buffer.push(online::msg::KeepAlive::TYPE).push(std::int32_t{8});
  // The -1 is the surplus. Left in the buffer, it would be read as the next frame's type.
  buffer.push(std::int32_t{111}).push(std::int32_t{-1});
  buffer.push(online::msg::KeepAlive::TYPE).push(std::int32_t{4}).push(std::int32_t{222});
  // No session is needed: the recording hooks do not use the one they are handed.
  Net::Session::Decode(buffer, mgr, nullptr);
  auto got = mgr.Received();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(std::dynamic_pointer_cast<online::msg::KeepAlive>(got[0])->time, 111);
  EXPECT_EQ(std::dynamic_pointer_cast<online::msg::KeepAlive>(got[1])->time, 222)
      << "the unread rest of the first body does not shift the second frame";
  EXPECT_TRUE(buffer.is_empty());

  // A KeepAlive declaring 2 bytes cannot borrow from the frame behind it.
  Share::Octets short_(1048576);
  // The buffer holds enough bytes for a 4-byte read, but two of them belong to the next frame's
  // type; the declared size has to stop the read.
  short_.push(online::msg::KeepAlive::TYPE).push(std::int32_t{2}).push(std::int16_t{1});
  short_.push(online::msg::KeepAlive::TYPE).push(std::int32_t{4}).push(std::int32_t{3});
  EXPECT_THROW(Net::Session::Decode(short_, mgr, nullptr), Share::MarshalException);
}

TEST(SessionDecodeTest, AnIncompleteFrameWaitsWithItsHeaderGivenBack) {
  engine::Log::SetMuted(true);
  online::AllMsgs::ResetFamilies();
  RecordingManager mgr;
  Share::Octets buffer(1048576);
  // 4 bytes of type, 4 of size and 2 of the 4 body bytes: the 10 checked below.
  buffer.push(online::msg::KeepAlive::TYPE).push(std::int32_t{4}).push(std::int16_t{5});
  Net::Session::Decode(buffer, mgr, nullptr);
  EXPECT_EQ(mgr.ReceivedCount(), 0u);
  EXPECT_EQ(buffer.Size(), 10) << "header and partial body stay readable";
  // The upper half of the little-endian integer: 05 00 followed by 00 00 reads as 5.
  buffer.push(std::int16_t{0});
  Net::Session::Decode(buffer, mgr, nullptr);
  ASSERT_EQ(mgr.ReceivedCount(), 1u);
  EXPECT_EQ(std::dynamic_pointer_cast<online::msg::KeepAlive>(mgr.Received()[0])->time, 5);

  Share::Octets negative(1048576);
  negative.push(std::int32_t{1}).push(std::int32_t{-4});
  try {
    Net::Session::Decode(negative, mgr, nullptr);
    FAIL();
  } catch (const Net::NetException& e) {
    EXPECT_STREQ(e.what(), "message size error: -4");
  }
}

TEST_F(SessionTest, EveryFaultThatClosesTheSessionLogsOneLineWithItsReason) {
  struct Case {
    const char* name;
    std::function<void()> fault;
    // Matched as a part of the line, so a reason ending in a colon leaves the detail after it
    // open.
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"frame too large",
       [&] {
         server.SendRaw({0x00, 0x00, 0x40, 0x00, 0xF9, 0xFF, 0x0F, 0x00});
       },
       "message size error: 1048569"},
      {"bad body", [&] { server.SendFrame(online::msg::SLoginFinished::TYPE, {}); },
       "bad body of online::msg::SLoginFinished (type 2097159, 0 bytes): "},
      {"unknown type", [&] { server.SendFrame(0x5500000, {}); }, "unknown message type: 89128960"},
      {"peer closed", [&] { server.CloseClient(); }, "closed by the peer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case and before connecting, so the lines found belong to this session
    // alone.
    engine::LogRecorder log;
    int dels = mgr->dels.load();
    auto s = Connect();
    c.fault();
    ASSERT_TRUE(WaitUntil([&] { return mgr->dels.load() == dels + 1; }));
    // Awaited apart from the hook's counter, so the test does not depend on which of the two comes
    // first.
    ASSERT_TRUE(WaitUntil([&] { return !CloseLines(log).empty(); }));
    auto lines = CloseLines(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("session " + std::to_string(s->getId()) + " closed: " + c.reason),
              std::string::npos)
        << lines[0];
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, c.reason));
    s->Close();
    server.CloseClient();
  }

  // A close the application asks for is not a fault: no line.
  engine::LogRecorder log;
  auto s = Connect();
  s->Close();
  EXPECT_TRUE(server.WaitForClientClose());
  EXPECT_TRUE(WaitUntil([&] { return mgr->SessionCount() == 0; }));
  EXPECT_TRUE(CloseLines(log).empty());
}

TEST_F(SessionTest, APeerThatStopsReadingClosesTheSessionAtTheSendQueueBound) {
  engine::LogRecorder log;
  auto s = Connect();
  // The server never reads: once the socket buffers are full, every frame waits in the queue.
  gm::msg::CGMCommand cmd;
  // 65536 characters a frame, so the limit of 1000 sends offers about 65 MB before the loop gives
  // up.
  cmd.cmd.assign(64 * 1024, 'q');
  std::int64_t most = 0;
  int sent = 0;
  while (!s->IsClosed() && sent < 1000) {
    s->Send(cmd);
    ++sent;
    // Sampled after each send, since the queue may have shrunk again by the end.
    most = std::max(most, s->QueuedSendBytes());
  }
  ASSERT_TRUE(s->IsClosed()) << "still open after " << sent << " frames";
  EXPECT_LE(most, Net::Session::kMaxQueuedSendBytes);
  EXPECT_TRUE(WaitUntil([&] { return mgr->dels.load() == 1; }));
  EXPECT_TRUE(server.WaitForClientClose(std::chrono::seconds(30)));
  auto lines = CloseLines(log);
  ASSERT_EQ(lines.size(), 1u);
  // The tag names the sending side: the close comes from a send that found no room, not from a
  // fault in reading.
  EXPECT_NE(lines[0].find("[Session.SendRaw] session " + std::to_string(s->getId()) +
                          " closed: send queue full: "),
            std::string::npos)
      << lines[0];
}

}  // namespace session_test
