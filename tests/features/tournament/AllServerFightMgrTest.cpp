// The tournament's manager: the requests it sends (the stage asked and the bet as given, no bet
// while the secondary password awaits verification, the
// watched battle kept before the watch goes out and sent again by the leave, 0 before any watch),
// the stage kept from the venue reply whatever its result and from the server's push, every
// reply handed on through its event (the audio cue through the hub's), a reply no one hears
// dropped, and the stage and battle forgotten at a logout.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/Log.h"
#include "features/tournament/AllServerFightMgr.h"
#include "features/tournament/AllServerFightMsg.h"
#include "features/tournament/TournamentProvider.h"
#include "hub/IAccountSafety.h"
#include "hub/IGuide.h"
#include "hub/ITournament.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"

namespace all_server_fight_mgr_test {

namespace {

using namespace allserverfight::msg;
using testsupport::Deliver;
using tournament::AllServerFightEvent;
using tournament::AllServerFightMgr;

class AllServerFightMgrTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    AllServerFightMgr::Reset();
    AllServerFightMgr::Instance().Init();
  }
  void TearDown() override {
    AllServerFightMgr::Reset();
    AllServerFightEvent::Reset();
    ::AllServerFightEvent::Reset();  // the hub's audio cue
    PanelTest::TearDown();
  }
  AllServerFightMgr& Mgr() { return AllServerFightMgr::Instance(); }
};

TEST_F(AllServerFightMgrTest, RequestsGoOutAsTheyAre) {
  Mgr().CheckFight(Mgr().GetFight());
  auto record = testsupport::TakeSent<CCheckBattleRecord>();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->fight, 0) << "no stage reported yet";
  EXPECT_TRUE(Mgr().Bet(8, 42));
  auto bet = testsupport::TakeSent<CBet>();
  ASSERT_NE(bet, nullptr);
  EXPECT_EQ(bet->fight, 8);
  EXPECT_EQ(bet->betleaderid, 42);
  Mgr().Guard(31);
  auto guard = testsupport::TakeSent<CGuard>();
  ASSERT_NE(guard, nullptr);
  EXPECT_EQ(guard->battleId, 31);
  EXPECT_EQ(Mgr().mBattleId(), 31);
  Mgr().ApplyFight();
  EXPECT_NE(testsupport::TakeSent<CApplyFight>(), nullptr);
  Mgr().GoToFOP();
  EXPECT_NE(testsupport::TakeSent<CGoToFOP>(), nullptr);
  Mgr().CheckRank();
  EXPECT_NE(testsupport::TakeSent<CCheckRank>(), nullptr);
  Mgr().CheckAppiedTeams();
  EXPECT_NE(testsupport::TakeSent<CCheckHasAppliedTeams>(), nullptr);
  Mgr().PreGuard();
  EXPECT_NE(testsupport::TakeSent<CPreGuard>(), nullptr);
}

struct Safety : hub::IAccountSafety {
  bool PasswordPending() override { return true; }
};
struct Guide : hub::IGuide {
  bool IsGuiding() override { return true; }
};

TEST_F(AllServerFightMgrTest, NoBetGoesOutWhileTheSecondaryPasswordAwaitsVerification) {
  engine::LogRecorder log;
  testsupport::FakeProvider<hub::IGuide, Guide> guide;  // a guide playing lets nothing through
  testsupport::FakeProvider<hub::IAccountSafety, Safety> safety;
  EXPECT_FALSE(Mgr().Bet(8, 42));
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_TRUE(log.Contains("[AllServerFightMgr.Bet] the secondary password awaits verification"));
  // Asking costs nothing: the bracket is still asked for.
  Mgr().CheckFight(8);
  EXPECT_NE(testsupport::TakeSent<CCheckBattleRecord>(), nullptr);
}

TEST_F(AllServerFightMgrTest, TheStageFollowsTheServerAndALogoutForgetsStageAndBattle) {
  std::vector<int> went;
  AllServerFightEvent::OnGoToFOP.Add([&](int r) { went.push_back(r); });
  Deliver<SGoToFOP>([](SGoToFOP& m) {
    m.goFOPresult = SGoToFOP::TimeIsOut;
    m.fight = 8;
  });
  EXPECT_EQ(Mgr().GetFight(), 8) << "a refused move still reports the stage";
  EXPECT_EQ(went, (std::vector<int>{SGoToFOP::TimeIsOut}));
  Deliver<SFight>([](SFight& m) { m.fight = 4; });
  EXPECT_EQ(Mgr().GetFight(), 4);
  Deliver<SGoOutFOP>([](SGoOutFOP&) {});
  EXPECT_EQ(Mgr().GetFight(), 4);
  Mgr().setBattleId(12);
  Mgr().ClearRoleState();
  EXPECT_EQ(Mgr().GetFight(), 0);
  EXPECT_EQ(Mgr().mBattleId(), 0);
}

TEST_F(AllServerFightMgrTest, EveryReplyReachesItsEvent) {
  std::vector<std::int64_t> heard;
  auto note = [&](std::int64_t v) { heard.push_back(v); };
  AllServerFightEvent::OnApplyAllServerFight.Add([&](int v) { note(100 + v); });
  AllServerFightEvent::OnBet.Add([&](int v) { note(200 + v); });
  AllServerFightEvent::OnGuard.Add([&](int v) { note(300 + v); });
  AllServerFightEvent::OnPlayAudio.Add([&](int v) { note(400 + v); });
  AllServerFightEvent::OnBetRole.Add([&](std::int64_t v) { note(v); });
  AllServerFightEvent::OnCheckfight.Add(
      [&](const SCheckBattleRecord& m) { note(500 + static_cast<int>(m.counterlist2.size())); });
  AllServerFightEvent::OnCheckRank.Add(
      [&](const SCheckRank& m) { note(600 + static_cast<int>(m.listrank.size())); });
  AllServerFightEvent::OnCheckAppliedTeams.Add(
      [&](const SCheckHasAppliedTeams& m) { note(700 + m.checkapplyteamresult); });
  AllServerFightEvent::OnPreGuard.Add(
      [&](const SPreGuard& m) { note(800 + static_cast<int>(m.battleIdInfos.size())); });

  Deliver<SApplyFight>([](SApplyFight& m) { m.applyresult = SApplyFight::RoleIsApplied; });
  Deliver<SBet>([](SBet& m) { m.betresult = SBet::SilverisLow; });
  Deliver<SGuard>([](SGuard& m) { m.guardresult = SGuard::End; });
  Deliver<SPlayAudio>([](SPlayAudio& m) { m.play = 1; });
  Deliver<SBetrole>([](SBetrole& m) { m.betrole = 9000000001; });
  Deliver<SCheckBattleRecord>([](SCheckBattleRecord& m) { m.counterlist2.resize(2); });
  Deliver<SCheckRank>([](SCheckRank& m) { m.listrank.resize(3); });
  Deliver<SCheckHasAppliedTeams>([](SCheckHasAppliedTeams& m) { m.checkapplyteamresult = 1; });
  Deliver<SPreGuard>([](SPreGuard& m) { m.battleIdInfos.resize(4); });
  EXPECT_EQ(heard, (std::vector<std::int64_t>{105, 202, 300, 401, 9000000001, 502, 603, 701, 804}));

  // No one listens: the reply is dropped and changes nothing.
  AllServerFightEvent::Reset();
  Deliver<SBet>([](SBet& m) { m.betresult = SBet::Success; });
  EXPECT_EQ(heard.size(), 9u);
}

// --- The leave, which awaits no answer, as the server receives it -----------------------------

class AllServerFightFramesTest : public AllServerFightMgrTest {
 protected:
  void SetUp() override {
    AllServerFightMgrTest::SetUp();
    tournament::TournamentProvider::Install();
    ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server));
  }
  // The tournament's requests the server received, in order, up to a fence request.
  std::vector<testsupport::Frame> Received() {
    CCheckBattleRecord fence;
    fence.fight = -1;
    return testsupport::FramesBefore(server, fence, 0x40);
  }

  testsupport::ScriptedGameServer server;
};

TEST_F(AllServerFightFramesTest, TheLeaveNamesTheLastWatchedBattleOrNone) {
  hub::Tournament().QuitGuard();
  Mgr().Guard(57);
  hub::Tournament().QuitGuard();
  const auto frames = Received();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].type, CQuitGuard::TYPE);
  EXPECT_EQ(frames[0].body, testsupport::Wire().i32(0).b);
  EXPECT_EQ(frames[1].type, CGuard::TYPE);
  EXPECT_EQ(frames[2].type, CQuitGuard::TYPE);
  EXPECT_EQ(frames[2].body, testsupport::Wire().i32(57).b);
}

}  // namespace

}  // namespace all_server_fight_mgr_test
