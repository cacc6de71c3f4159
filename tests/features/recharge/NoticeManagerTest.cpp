// The notice module on a fake clock and the fake speech engine: arrivals against the table's
// bounds (ids, the count bound, expiry at the front), the removal of heard notices, the reward
// chances over time, the reward request, the error-code table with its four events ahead of
// the speech, the treasure hunt's id, the server time, the spoken broadcasts as pop-ups (one
// waits for a more urgent line and is heard in its turn), the server notifications and what a
// logout clears.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/TableWriter.h"
#include "config/TextTables.h"
#include "engine/Log.h"
#include "engine/SpokenLines.h"
#include "features/recharge/WelfareProvider.h"
#include "features/recharge/notice/NoticeManager.h"
#include "features/recharge/notice/NoticeMsg.h"
#include "features/recharge/notice/NotificationMgr.h"
#include "features/recharge/notice/NotificationMsg.h"
#include "hub/IActivities.h"
#include "hub/IRole.h"
#include "hub/IWelfare.h"
#include "hub/IWorld.h"
#include "hub/InviteEvent.h"
#include "hub/MountEvent.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "net/MessageRegistry.h"
#include "shell/HintController.h"
#include "shell/MessageBox.h"
#include "shell/NoticeViewContext.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"

namespace notice_manager_test {

namespace {

using namespace notice::msg;
using Lines = std::vector<std::string>;

struct FakeActivities : hub::IActivities {
  std::vector<int> treasure;
  void SetTreasureActivityId(int id) override { treasure.push_back(id); }
};

struct FreeRole : hub::IRole {
  bool IsRoleControllable() override { return true; }
};
struct ReadyWorld : hub::IWorld {
  bool IsReady() override { return true; }
};

class NoticeManagerTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    hints = &engine::SceneObject::CreateHiddenPersistent("Hints")->AddComponent<HintController>();
    Bounds(3, 600, 60, 3);
  }
  void TearDown() override {
    NoticeManager::Reset();
    NoticeEvents::Reset();
    MountEvent::Reset();
    InviteEvent::Reset();
    cfg::NoticeCfg::Reset();
    PanelTest::TearDown();
  }
  NoticeManager& Mgr() { return NoticeManager::Instance(); }
  // The first row of the notice table, then the manager started on it.
  void Bounds(int maxNum, int maxTime, int addRewardTime, int maxRewardNum) {
    cfg::NoticeCfg row;
    row.id = 1;
    row.maxNum = maxNum;
    row.maxTime = maxTime;
    row.addRewardTime = addRewardTime;
    row.maxRewardNum = maxRewardNum;
    cfg::NoticeCfg::Load(tools::TableWriter::Write(std::vector<cfg::NoticeCfg>{row}));
    NoticeManager::Reset();
    Mgr().Init();
  }
  void Arrive(const std::string& text = "n") {
    SNoticeAdd msg;
    msg.notice.content = text;
    msg.handle();
  }
  std::vector<int> Ids() {
    std::vector<int> ids;
    for (const auto& n : Mgr().noticeList()) ids.push_back(n.id);
    return ids;
  }
  void At(double seconds) { Clock().SetReal(seconds); }

  HintController* hints = nullptr;
};

TEST_F(NoticeManagerTest, ArrivalsAgainstTheBoundsKeepTheseIds) {
  struct Case {
    const char* what;
    int maxNum, maxTime;
    std::vector<double> arrivals;  // real times
    std::vector<int> kept;
  };
  const std::vector<Case> cases = {
      {"four over a bound of three: the oldest goes", 3, 600, {0, 1, 2, 3}, {2, 3, 4}},
      {"one cut per arrival", 1, 600, {0, 1}, {2}},
      {"exactly maxTime old is dropped, younger stays", 10, 10, {0, 0.5, 10}, {2, 3}},
      {"maxTime 0 drops even the new one", 10, 0, {0, 1}, {}},
      {"only the front is looked at", 10, 10, {0, 5, 12}, {2, 3}},
  };
  for (const Case& c : cases) {
    Bounds(c.maxNum, c.maxTime, 60, 3);
    for (double t : c.arrivals) {
      At(t);
      Arrive();
    }
    EXPECT_EQ(Ids(), c.kept) << c.what;
    // The reminder is raised by every arrival, kept or not.
    EXPECT_TRUE(hints->HasNoticeRaw()) << c.what;
    hints->FreezeHint(HintController::HintType::Notice);
  }
  // Ids are never reused: after four arrivals the next is 5.
  Bounds(3, 600, 60, 3);
  for (int i = 0; i < 5; ++i) Arrive();
  EXPECT_EQ(Ids(), (std::vector<int>{3, 4, 5}));
}

TEST_F(NoticeManagerTest, WithoutATableRowNothingIsKeptAndItIsLogged) {
  engine::LogRecorder log;
  cfg::NoticeCfg::Load(tools::TableWriter::Write(std::vector<cfg::NoticeCfg>{}));
  NoticeManager::Reset();
  Mgr().Init();
  EXPECT_EQ(testsupport::TakeErrors(log),
            (Lines{"[NoticeManager.Init] cfg.NoticeCfg has no row: no notice is kept"}));
  Arrive();
  EXPECT_TRUE(Mgr().noticeList().empty());
  SNoticeInfo info;
  info.leftTimes = 4;
  info.handle();
  EXPECT_EQ(Mgr().getLeftRewardTimes(), 0);
}

TEST_F(NoticeManagerTest, HeardNoticesLeaveAndTheOthersKeepTheirOrder) {
  Bounds(10, 600, 60, 3);
  for (int i = 0; i < 5; ++i) Arrive();
  Mgr().removeNotice({1, 3, 42});
  EXPECT_EQ(Ids(), (std::vector<int>{2, 4, 5}));
}

TEST_F(NoticeManagerTest, ChancesGrowWithTimeUpToTheirBound) {
  struct Case {
    int left, addRewardTime, max;
    double after;
    int chances;
  };
  const std::vector<Case> cases = {
      {0, 60, 3, 59.99, 0}, {0, 60, 3, 60, 1},  {0, 60, 3, 120, 2}, {0, 60, 3, 180, 3},
      {0, 60, 3, 1000, 3},  {1, 0, 3, 1000, 1}, {7, 60, 3, 0, 3},
  };
  for (const Case& c : cases) {
    Bounds(3, 600, c.addRewardTime, c.max);
    At(100);
    SNoticeInfo info;
    info.leftTimes = c.left;
    info.timeAfterCount = 5;
    info.handle();
    At(100 + c.after);
    EXPECT_EQ(Mgr().getLeftRewardTimes(), c.chances)
        << c.left << " left, every " << c.addRewardTime << " s, after " << c.after;
  }
}

TEST_F(NoticeManagerTest, ARewardIsAskedOnlyWithAChanceAndANotice) {
  Bounds(3, 600, 0, 3);
  EXPECT_FALSE(Mgr().reward());
  EXPECT_TRUE(testsupport::NothingSent());
  SNoticeInfo info;
  info.leftTimes = 1;
  info.handle();
  EXPECT_FALSE(Mgr().reward());  // no notice held
  EXPECT_TRUE(testsupport::NothingSent());
  Arrive();
  EXPECT_TRUE(Mgr().reward());
  EXPECT_NE(testsupport::TakeSent<CNoticeReward>(), nullptr);
  // The reward is handed to the listeners.
  int gold = -1;
  NoticeEvents::OnReward.Add([&](const drop::msg::DropInfo& d) { gold = d.gold; });
  SNoticeReward reward;
  reward.dropInfo.gold = 30;
  reward.handle();
  EXPECT_EQ(gold, 30);
}

TEST_F(NoticeManagerTest, ErrorCodesSpeakTheirTextAndFourRaiseTheirEventFirst) {
  SetStrings({{10613, "not open"},
              {10605, "items short"},
              {10628, "reward taken"},
              {10629, "no reward"},
              {10606, "activity closed"},
              {10633, "mount left"},
              {10640, "no raid"}});
  Lines heard;
  MountEvent::OnSMountNoReward.Add([&] { heard.push_back("no reward event"); });
  MountEvent::OnSMountRewardTaken.Add([&] { heard.push_back("reward taken event"); });
  InviteEvent::onGetActivityInvite.Add([&] { heard.push_back("invite event"); });
  MountEvent::OnSMountLeave.Add([&] { heard.push_back("leave event"); });
  struct Case {
    std::int32_t code;
    Lines said;  // the events as they came, then the speech
  };
  const std::vector<Case> cases = {
      {4, {"[speech] not open"}},
      {100, {"[speech] items short"}},
      {102, {"reward taken event", "[speech] reward taken"}},
      {103, {"no reward event", "[speech] no reward"}},
      {10001, {"invite event", "[speech] activity closed"}},
      {11017, {"leave event", "[speech] mount left"}},
      {11024, {"[speech] no raid"}},
      {5, {}},
      {9, {}},
      {12, {}},
      {424242, {}},
  };
  for (const Case& c : cases) {
    Said();
    heard.clear();
    SNoticeErrorMessage msg;
    msg.errorCode = c.code;
    msg.handle();
    Pump(1);
    Lines got = heard;
    for (const std::string& l : Said())
      if (l.rfind("[speech]", 0) == 0) got.push_back(l);
    EXPECT_EQ(got, c.said) << c.code;
  }
  // Forty codes, each with its own text.
  EXPECT_EQ(NoticeManager::ErrorTexts().size(), 40u);
  std::set<int> texts;
  for (const auto& row : NoticeManager::ErrorTexts()) texts.insert(row.textId);
  EXPECT_EQ(texts.size(), 40u);
}

TEST_F(NoticeManagerTest, TheLastTreasureHuntEntryWins) {
  testsupport::FakeProvider<hub::IActivities, FakeActivities> activities;
  SNoticeMessage msg;
  msg.messageList = {{200, 0, 7}, {201, 0, 8}, {200, 0, 9}};
  msg.handle();
  EXPECT_EQ(activities->treasure, (std::vector<int>{7, 9}));
}

TEST_F(NoticeManagerTest, TheServerTimeIsASnapshotOfTheLastReply) {
  recharge::WelfareProvider::Install();
  EXPECT_EQ(hub::Welfare().SystemTime(), 0);
  int raised = 0;
  MountEvent::OnSMountSystemTime.Add([&] { ++raised; });
  SGetSystemTime reply;
  reply.systemTime = 1700000000;
  reply.handle();
  At(500);
  EXPECT_EQ(hub::Welfare().SystemTime(), 1700000000);
  EXPECT_EQ(raised, 1);
}

TEST_F(NoticeManagerTest, ALogoutForgetsTheNoticesChancesAndTimeButNotTheIds) {
  Arrive();
  Arrive();
  SNoticeInfo info;
  info.leftTimes = 2;
  info.handle();
  SGetSystemTime reply;
  reply.systemTime = 5;
  reply.handle();
  Mgr().ClearRoleState();
  EXPECT_TRUE(Mgr().noticeList().empty());
  EXPECT_EQ(Mgr().getLeftRewardTimes(), 0);
  EXPECT_EQ(Mgr().SystemTime(), 0);
  Arrive();
  EXPECT_EQ(Ids(), (std::vector<int>{3}));
}

// --- Broadcasts as pop-ups -------------------------------------------------------------------

class NoticeBroadcastTest : public NoticeManagerTest {
 protected:
  void SetUp() override {
    NoticeManagerTest::SetUp();
    role.emplace();
    world.emplace();
    ProjectUtils::Init();
    queue = ProjectUtils::GetViewQueue();
    Pump(1);
  }
  void TearDown() override {
    role.reset();
    world.reset();
    NoticeManagerTest::TearDown();
  }
  void Broadcast(const std::string& text) {
    SNoticeTTS msg;
    msg.content = text;
    msg.handle();
  }
  std::optional<testsupport::FakeProvider<hub::IRole, FreeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IWorld, ReadyWorld>> world;
  ViewQueue* queue = nullptr;
};

TEST_F(NoticeBroadcastTest, ABroadcastIsSpokenWhenThePlayerIsFree) {
  Broadcast("the gates open");
  ASSERT_EQ(queue->Contexts().size(), 1u);
  auto* c = dynamic_cast<NoticeViewContext*>(queue->Contexts().front().get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->subType, NoticeViewContext::SubType::Normal);
  EXPECT_FALSE(c->enableAudio);
  Pump(2);
  EXPECT_EQ(Said(), (Lines{"[speech] the gates open"}));
  FinishSpeech();
  EXPECT_TRUE(queue->IsEmpty());
}

TEST_F(NoticeBroadcastTest, ABroadcastWaitsForAMoreUrgentLineAndEachIsHeardInTurn) {
  Broadcast("first");
  Broadcast("second");
  // A more urgent line holds the voice when the first one's turn comes: it waits, unrefused.
  tts->Synthesis("urgent", TTSController::Most);
  Pump(1);
  ASSERT_FALSE(queue->IsEmpty());
  EXPECT_EQ(dynamic_cast<NoticeViewContext*>(queue->Contexts().front().get())->text, "first");
  auto spoken = [this] {
    Lines speech;
    for (const std::string& l : Said()) {
      EXPECT_EQ(l.find("refused"), std::string::npos) << l;
      if (l.rfind("[speech]", 0) == 0) speech.push_back(l);
    }
    return speech;
  };
  EXPECT_EQ(spoken(), Lines{});
  FinishSpeech();
  Pump(2);
  EXPECT_EQ(spoken(), (Lines{"[speech] first"}));
  FinishSpeech();
  Pump(2);
  EXPECT_EQ(spoken(), (Lines{"[speech] second"}));
}

// --- A server that floods the client with them -------------------------------------------------

// The broadcasts come over a real session from the scripted game server; the lines dropped
// unsaid go to a keeper, as the host's history takes them.
class NoticeFloodFramesTest : public NoticeBroadcastTest {
 protected:
  void SetUp() override {
    NoticeBroadcastTest::SetUp();
    online::AllMsgs::AddFamily(&notice::msg::Register);
    online::AllMsgs::Reset();
    OnlineMgr::Reset();
    ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server));
    engine::SpokenLines::SetKeeper([this](const std::string& line) { kept.push_back(line); });
  }
  void TearDown() override {
    engine::SpokenLines::SetKeeper(nullptr);
    OnlineMgr::Reset();
    NoticeBroadcastTest::TearDown();
  }
  static constexpr const char* kRefused = "GM命令被拒绝：";
  static std::string Refusal(int n) { return kRefused + std::to_string(n); }
  // One frame of the client: the speech and the queue, then what the session has delivered.
  void Frame() {
    Pump(1);
    OnlineMgr::Ins().Update();
    most = std::max(most, queue->Contexts().size());
  }
  // Frames until `arrived` holds (a wall-clock guard only against a hung test).
  template <class Pred>
  bool FramesUntil(Pred arrived) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!arrived()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Frame();
    }
    return true;
  }
  // The notice `n` is the last one queued.
  bool Queued(int n) const {
    const auto* last = dynamic_cast<const NoticeViewContext*>(queue->Contexts().back().get());
    return !queue->IsEmpty() && last != nullptr && last->text == Refusal(n);
  }
  // A batch of refusals in one write; `from` .. `from` + count - 1.
  bool SendRefusals(int from, int count) {
    std::vector<SNoticeTTS> msgs(static_cast<std::size_t>(count));
    std::vector<const Net::Message*> batch;
    for (int i = 0; i < count; ++i) {
      msgs[static_cast<std::size_t>(i)].content = Refusal(from + i);
      batch.push_back(&msgs[static_cast<std::size_t>(i)]);
    }
    return server.SendBatch(batch);
  }
  // The key's answer still holds the voice after the next batches have come.
  ::testing::AssertionResult KeepsTheVoice(const TTSInfoPtr& answer, int& next) {
    for (int b = 0; b < 3; ++b) {
      const int first = std::exchange(next, next + kBatch);
      if (!SendRefusals(first, kBatch)) return ::testing::AssertionFailure() << "not sent";
      const int last = next - 1;
      if (!FramesUntil([&] { return Queued(last); }))
        return ::testing::AssertionFailure() << "never arrived: " << last;
      if (!tts->Speaks(answer)) return ::testing::AssertionFailure() << "cut by the flood";
    }
    return ::testing::AssertionSuccess();
  }

  static constexpr int kBatch = 1000;
  testsupport::ScriptedGameServer server;
  std::vector<std::string> kept;
  std::size_t most = 0;
};

TEST_F(NoticeFloodFramesTest, AFloodStaysBoundedKeepsWhatItDropsAndEveryKeyIsAnsweredAtOnce) {
  constexpr int kFlood = 100000;
  ASSERT_TRUE(SendRefusals(0, 1));
  ASSERT_TRUE(FramesUntil([this] { return tts->IsSpeaking(); }));
  EXPECT_EQ(Said(), (Lines{"[speech] " + Refusal(0)}));
  int next = 1;
  while (next <= kFlood / 2) {
    ASSERT_TRUE(SendRefusals(next, kBatch));
    next += kBatch;
    ASSERT_TRUE(FramesUntil([&] { return Queued(next - 1); }));
  }
  // A key in the flood: its answer (a panel's line) takes the voice and keeps it.
  tts->KeyPressed();
  const TTSInfoPtr answer = tts->Synthesis("第一项", TTSController::Normal);
  EXPECT_TRUE(answer->asked);
  EXPECT_TRUE(KeepsTheVoice(answer, next));
  FinishSpeech();
  // So does the host's own answer to a key (the history read back).
  tts->KeyPressed();
  const TTSInfoPtr host = tts->HostSynthesis("最早一条，" + Refusal(1));
  EXPECT_TRUE(host->succeed);
  EXPECT_TRUE(KeepsTheVoice(host, next));
  FinishSpeech();
  while (next <= kFlood) {
    ASSERT_TRUE(SendRefusals(next, kBatch));
    next += kBatch;
    ASSERT_TRUE(FramesUntil([&] { return Queued(next - 1); }));
  }
  // Bounded all along: the notice said, the line of what went and the newest that wait.
  EXPECT_LE(most, static_cast<std::size_t>(ViewQueue::kMaxWaitingNotices + 2));
  // What is left is said, and the last notice the server sent is among the next few heard.
  for (int i = 0; i < ViewQueue::kMaxWaitingNotices + 5 && !queue->IsEmpty(); ++i) {
    FinishSpeech();
    Frame();
  }
  EXPECT_TRUE(queue->IsEmpty());
  Lines heard, dropLines;
  for (const std::string& l : Said()) {
    if (l.rfind(std::string("[speech] ") + kRefused, 0) == 0) heard.push_back(l.substr(9));
    if (l.find("通知太多，已略过") != std::string::npos) dropLines.push_back(l);
  }
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), Refusal(kFlood));
  // One line for the flood says that notices went; each went into the history, once.
  EXPECT_EQ(dropLines.size(), 1u);
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.front(), Refusal(1));
  std::set<std::string> all(kept.begin(), kept.end());
  all.insert(heard.begin(), heard.end());
  EXPECT_EQ(all.size(), kept.size() + heard.size());
  for (int n = 1; n <= kFlood; ++n) ASSERT_EQ(all.count(Refusal(n)), 1u) << n;
}

// --- Server notifications --------------------------------------------------------------------

TEST_F(NoticeManagerTest, ANotificationShowsItsTextOrItsMessage) {
  SetStrings({{816, "{0} wed {1}"}});
  NotificationMgr::Instance().Init();
  struct Case {
    std::int32_t id;
    std::string message;
    std::vector<std::string> params;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {0, "raw text", {"x"}, "raw text"},
      {-3, "raw again", {}, "raw again"},
      // A chosen name's sound marker is shown as text.
      {816, "unused", {"Li#12#", "Wang"}, "Li\uFF0312\uFF03 wed Wang"},
  };
  for (const Case& c : cases) {
    notification::msg::SNotification msg;
    msg.notification.id = c.id;
    msg.notification.message = c.message;
    msg.notification.paramsList = c.params;
    msg.handle();
    EXPECT_EQ(AlertBox::recentTip, c.shown) << c.id;
  }
  // The timed notice changes nothing.
  notification::msg::SNotice ignored;
  ignored.notice = "later";
  ignored.handle();
  EXPECT_EQ(AlertBox::recentTip, "Li\uFF0312\uFF03 wed Wang");
  NotificationMgr::Reset();
  AlertBox::ResetAll();
}

}  // namespace

}  // namespace notice_manager_test
