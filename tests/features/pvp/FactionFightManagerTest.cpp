// The faction fight's model on a fake faction, team and activities, the texts and a fake
// timer clock: stage -> round, phase and opponent (a bye, an eliminated faction); the division
// lists of whole and short rounds; the bet's checks and the bet reply; the team maps (a repeated
// team: the later kept) and their changes; the fight and hit-point checks; the notices by end
// reason and result; the prepare count-down; what a logout forgets.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/TimeUtil.h"
#include "common/TableWriter.h"
#include "config/ChallengeTables.h"
#include "features/pvp/FactionFightManager.h"
#include "hub/FactionEvents.h"
#include "hub/IActivities.h"
#include "hub/IFaction.h"
#include "hub/ITeam.h"
#include "login/PanelTestEnv.h"
#include "net/FactionFightMsg.h"
#include "shell/NoticeViewContext.h"
#include "shell/ProjectUtils.h"
#include "shell/RewardContext.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"

namespace faction_fight_manager_test {

namespace {

using namespace factionfight::msg;
using pvp::FactionFightManager;
using Lines = std::vector<std::string>;
using M = FactionFightManager;

// The role's faction is 5, so a fight with 5 on either side is the one the model treats as its
// own.
struct Faction : hub::IFaction {
  int id = 5;
  int FactionId() override { return id; }
};
// The id can be changed during a test, which is how a role outside the fight teams is played.
struct Team : hub::ITeam {
  std::int64_t id = 100;
  std::int64_t TeamId() override { return id; }
};
// Answers with a name for activity 16 only. A notice built with another id would show "?" and fail
// its comparison.
struct Activities : hub::IActivities {
  std::string ActivityTTSName(int id) override { return id == 16 ? "联赛" : "?"; }
};

// An id of 0 is an empty side. The result is left at the message's default, so tests that need one
// set it themselves.
MsgFactionFight F(int a, int b, const std::string& an = "", const std::string& bn = "") {
  MsgFactionFight f;
  f.faction1Id = a;
  f.faction2Id = b;
  f.faction1Name = an;
  f.faction2Name = bn;
  return f;
}

// The last argument is the team this one is fighting with; 0 means it is free.
MsgFactionFightTeam T(std::int64_t id, const std::string& leader, std::int64_t with = 0) {
  MsgFactionFightTeam t;
  t.teamId = id;
  t.teamLeaderName = leader;
  t.battleWithTeamId = with;
  return t;
}

// A whole round of n fights: fight i is faction 10 + 2i against 11 + 2i, except the ones given.
std::vector<MsgFactionFight> Round(int n, std::vector<std::pair<int, MsgFactionFight>> put = {}) {
  std::vector<MsgFactionFight> out;
  // Ids start at 10 to keep clear of factions 5, 6 and 7, which the tests place by hand. In a
  // round of 16 the ninth fight, index 8, is 26 against 27.
  for (int i = 0; i < n; ++i) out.push_back(F(10 + 2 * i, 11 + 2 * i));
  // The position must be below n, as the given fight replaces an existing one and the round keeps
  // its length.
  for (auto& [at, f] : put) out[at] = f;
  return out;
}

// Drives the model without a panel: messages go in through their handlers, and results are read
// from its fields, its events, the sent requests, the error log and the view queue.
class FactionFightManagerTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    faction.emplace();
    team.emplace();
    activities.emplace();
    // Time stands still unless a test moves it through At(). The clock reads a member of this
    // fixture, so TearDown resets TimeUtil before the fixture is gone.
    TimeUtil::SetClock([this] { return static_cast<float>(now); });
    // Each text keeps its placeholders in a known order, so a wrong or swapped argument shows up
    // in the expected line.
    SetStrings({{M::TTS_ABOUT_TO_START, "即将开始"},
                {M::TTS_FIGHTSTAGE_16, "十六强"},
                {M::TTS_FIGHTSTAGE_8, "八强"},
                {M::TTS_FIGHTSTAGE_4, "四强"},
                {M::TTS_FIGHTSTAGE_1, "决赛"},
                {M::TTS_FIGHTLEVEL_JIA, "甲级"},
                {M::TTS_FIGHTLEVEL_YI, "乙级"},
                {M::TTS_TIP_YOUERTEAM_NO_POINT, "{0}我方无点"},
                {M::TTS_TIP_ALL_OPPONENT_NO_POINT, "{0}对方无点"},
                {M::TTS_TIP_NO_TIME, "{0}时间到{1}"},
                {M::TTS_TIP_NO_OPPONENT, "{0}无对手{1}"},
                {M::TTS_VICTORY, "{0}{1}胜{2}"},
                {M::TTS_DEFEATED, "{0}{1}负{2}"},
                {M::TTS_TITLE_PREPARE_EXP, "备战经验"},
                {M::TTS_QUIT_PREPARE_EXP, "离开{0}得{1}于{2}时{3}分"},
                {M::TTS_END_PREPARE_EXP, "结束{0}得{1}"}});
    cfg::FactionFightConstCfg row;
    row.id = 1;
    // The logout test reads this value back to show that the configuration outlives the role's
    // state.
    row.battleMapCfgId = 900;
    row.betCopper = 1000;
    cfg::FactionFightConstCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::FactionFightConstCfg>{row}));
    // The model is emptied before Init, so rounds, teams or a count-down of an earlier test cannot
    // reach this one.
    FactionFightManager::Reset();
    Mgr().Init();
    OnlineMgr::Reset();
    // The notices end up in this queue. It sits on a persistent object, hence the Clear() that
    // makes each test start with an empty queue.
    queue = &engine::SceneObject::CreateHiddenPersistent("Queue")->AddComponent<ViewQueue>();
    ASSERT_NE(queue, nullptr);
    queue->Clear();
  }
  // The model is reset first, while the faction, team and activities it asks are still there; the
  // listeners added by the tests go with the events' reset.
  void TearDown() override {
    FactionFightManager::Reset();
    FactionFightEvents::Reset();
    cfg::FactionFightConstCfg::Reset();
    TimeUtil::Reset();
    OnlineMgr::Reset();
    activities.reset();
    team.reset();
    faction.reset();
    PanelTest::TearDown();
  }
  FactionFightManager& Mgr() { return FactionFightManager::Instance(); }
  // Takes the errors logged since the last call, so two calls in a row tell the errors of two
  // actions apart.
  Lines Errors() { return testsupport::TakeErrors(*log); }
  void Stage(int s) {
    SFactionFightStage m;
    m.fightStage = s;
    m.handle();
  }
  // Sends all four rounds each time. A round left out is sent empty, so Lists(Round(16)) also
  // wipes the last 8, the last 4 and the final.
  void Lists(std::vector<MsgFactionFight> r16, std::vector<MsgFactionFight> r8 = {},
             std::vector<MsgFactionFight> r4 = {}, std::vector<MsgFactionFight> r1 = {}) {
    SFactionFightStage16Info a;
    a.fightStage16 = std::move(r16);
    a.handle();
    SFactionFightStage8Info b;
    b.fightStage8 = std::move(r8);
    b.handle();
    SFactionFightStage4Info c;
    c.fightStage4 = std::move(r4);
    c.handle();
    SFactionFightStage1Info d;
    d.fightStage1 = std::move(r1);
    d.handle();
  }
  // The texts of the queued notices, and the queue emptied.
  Lines Notices() {
    Lines out;
    // Entries of other kinds are passed over here but are removed as well by the Clear() below.
    for (const auto& c : queue->Contexts())
      if (auto* n = dynamic_cast<NoticeViewContext*>(c.get())) out.push_back(n->text);
    queue->Clear();
    return out;
  }
  // Moves the clock and then runs the timers once, so one call gives at most what is due at that
  // moment.
  void At(double t) {
    now = t;
    TimeUtil::Update();
  }

  std::optional<testsupport::FakeProvider<hub::IFaction, Faction>> faction;
  std::optional<testsupport::FakeProvider<hub::ITeam, Team>> team;
  std::optional<testsupport::FakeProvider<hub::IActivities, Activities>> activities;
  ViewQueue* queue = nullptr;
  double now = 0;
};

TEST_F(FactionFightManagerTest, EachStageHasItsRoundPhaseAndOpponent) {
  // Faction 5 meets 6 in the first division of the last 16, has a bye in the last 8, and is
  // out of the last 4 and the final.
  auto lists = [&] {
    // The role's faction sits at index 2 and then at index 1, both in the first half of their
    // rounds, which makes it a first-division faction.
    Lists(Round(16, {{2, F(5, 6, "我", "敌")}}), Round(8, {{1, F(5, 0, "我", "空")}}), Round(4),
          Round(4));
  };
  // For the opponent, -2 means not worked out yet, -1 eliminated and 0 a bye. For the level, 1 is
  // the first division and 0 means the faction is not in the round.
  struct Case {
    int stage;
    bool bet, prepare, battle;
    int opponent, level;
    bool inFight;
    const char* round;
  };
  // The rows run in order on one model. Stage 1 has to come first, because -2 is seen only until a
  // prepare stage has worked out the opponent. A bye counts as a division place but not as being
  // in a fight.
  const std::vector<Case> cases = {
      {1, true, false, false, -2, 1, false, "十六强"},
      {2, false, true, false, 6, 1, true, "十六强"},
      {3, false, false, true, 6, 1, true, "十六强"},
      {5, false, true, false, 0, 1, false, "八强"},
      {6, false, false, true, 0, 1, false, "八强"},
      {8, false, true, false, -1, 0, false, "四强"},
      {12, false, false, true, -1, 0, false, "决赛"},
      {0, false, false, false, -1, 0, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    lists();  // a bet stage of the last 16 forgets the later rounds
    Stage(c.stage);
    EXPECT_EQ(M::IsBetStage(c.stage), c.bet);
    EXPECT_EQ(Mgr().GetStateIsPrepare(), c.prepare);
    EXPECT_EQ(Mgr().GetStateIsInBattle(), c.battle);
    if (c.stage == 1) {
      EXPECT_EQ(Mgr().opponentId, -2);  // not worked out before the first prepare stage
    } else {
      EXPECT_EQ(Mgr().GetOpponentFactionId(), c.opponent);
    }
    // The level is asked by stage and looked up in that stage's round, so it is already 1 in the
    // bet stage while the opponent is still unknown.
    EXPECT_EQ(Mgr().GetMyFactionFightLevel(c.stage), c.level);
    EXPECT_EQ(Mgr().GetMyFactionInFight(), c.inFight);
    EXPECT_EQ(M::GetFightStageDescribe(c.stage, true), c.round);
  }
  // Eliminated: no opponent, but the last one's name stays.
  EXPECT_EQ(Mgr().GetOpponentFactionName(false), "空");
}

// The side that is present wins a bye: 5 against 0 gives 1 and 0 against 7 gives 2. A fight with
// both sides empty gives 1.
TEST_F(FactionFightManagerTest, APrepareStageMarksByesAsWonAndOtherFightsUndecided) {
  auto r8 = Round(8, {{0, F(5, 0)}, {1, F(0, 7)}, {2, F(0, 0)}});
  // A leftover result on a fight with two sides; the prepare stage must put it back to 0.
  r8[3].fightResult = 2;
  Lists(Round(16), r8);
  Stage(5);
  std::vector<int> results;
  for (const auto& f : Mgr().fight8Info) results.push_back(f.fightResult);
  EXPECT_EQ(results, (std::vector<int>{1, 2, 1, 0, 0, 0, 0, 0}));
  // A prepare stage with its round still empty changes only the stage.
  Lists(Round(16));
  // Set by hand, so that any attempt to work out the opponent from the empty last 4 would show as
  // a changed value.
  Mgr().opponentId = -2;
  Stage(8);
  EXPECT_EQ(Mgr().opponentId, -2);
  // A new tournament forgets the later rounds.
  Lists(Round(16), Round(8), Round(4), Round(4));
  Stage(1);
  EXPECT_EQ(Mgr().fight16Info.size(), 16u);
  EXPECT_TRUE(Mgr().fight8Info.empty() && Mgr().fight4Info.empty() && Mgr().fight1Info.empty());
}

// A round is split in halves, first division first, and only when it has its full number of
// fights: 16 give 8 and 8, the 4 of the final give 2 and 2.
TEST_F(FactionFightManagerTest, DivisionsComeOnlyFromWholeRounds) {
  struct Case {
    const char* what;
    std::vector<MsgFactionFight> r16, r1;
    std::size_t jia16, yi16, jia1, yi1;
  };
  // One fight short leaves both divisions empty and not just the second. With 18 fights the extra
  // two are ignored, so the halves stay at 8.
  const std::vector<Case> cases = {
      {"whole", Round(16), Round(4), 8, 8, 2, 2},
      {"short", Round(15), Round(3), 0, 0, 0, 0},
      {"long, used up to its whole count", Round(18), Round(5), 8, 8, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lists(c.r16, {}, {}, c.r1);
    EXPECT_EQ(Mgr().GetFactionFightJia16Info().size(), c.jia16);
    EXPECT_EQ(Mgr().GetFactionFightYi16Info().size(), c.yi16);
    EXPECT_EQ(Mgr().GetFactionFightJia1Info().size(), c.jia1);
    EXPECT_EQ(Mgr().GetFactionFightYi1Info().size(), c.yi1);
  }
  Lists(Round(16));
  // The second half starts at index 8, whose first faction is 10 + 2 * 8 = 26.
  EXPECT_EQ(Mgr().GetFactionFightYi16Info().front().faction1Id, 26);
  Stage(1);
  // Bets are taken on the first division only, so 8 of the 16 fights are offered.
  EXPECT_EQ(Mgr().GetCurrentBetFactionFight().size(), 8u);
  Stage(2);
  EXPECT_TRUE(Mgr().GetCurrentBetFactionFight().empty());
}

TEST_F(FactionFightManagerTest, ABetIsCheckedThenMarkedOnlyOnSuccess) {
  // Puts a bye at index 1; the fight at index 0 stays 10 against 11 and is the one the replies
  // below mark.
  Lists(Round(16, {{1, F(5, 0)}}));
  Stage(1);
  struct Case {
    const char* what;
    int faction;
    bool sent;
    Lines errors;
  };
  // The model refuses only what it can tell is no fight. Faction 27 is in the second division,
  // which is not offered for bets, and is still sent on.
  const std::vector<Case> cases = {
      {"no faction", 0, false, {"[FactionFightManager.FactionFightBet]bet factionId=0"}},
      {"a bye", 5, false, {"[FactionFightManager.FactionFightBet]bet group have factionId=0"}},
      {"a first-division fight", 11, true, {}},
      {"a second-division faction reaches the server", 27, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Mgr().FactionFightBet(c.faction), c.sent);
    auto bet = testsupport::TakeSent<CFactionFightBet>();
    EXPECT_EQ(bet != nullptr, c.sent);
    if (bet) {
      EXPECT_EQ(bet->fightStage, 1);
    }
    EXPECT_EQ(Errors(), c.errors);
    // The question for the counts goes through the same checks as the bet and logs the same text,
    // the bet's name included.
    EXPECT_EQ(Mgr().GetFactionFightNumber(c.faction), c.sent);
    EXPECT_EQ(testsupport::TakeSent<CFactionFightBetNumber>() != nullptr, c.sent);
    EXPECT_EQ(Errors(), c.errors);
  }
  Stage(2);  // outside the bet stages a bye is not checked
  EXPECT_TRUE(Mgr().FactionFightBet(5));
  Stage(1);
  std::vector<int> heard;
  FactionFightEvents::OnFactionFightBet.Add([&](int r) { heard.push_back(r); });
  SFactionFightBet reply;
  reply.result = FactionFightResult::AlreadyBet;
  reply.factionId = 11;
  reply.handle();
  // A reply that is not a success leaves the fight as it was, and so does sending the bet: the
  // mark comes from the reply alone.
  EXPECT_EQ(Mgr().fight16Info[0].yourBet, 0);
  reply.result = FactionFightResult::Success;
  reply.handle();
  // The mark is the side and not the faction: 11 is the second side of the first fight, so it is
  // 2.
  EXPECT_EQ(Mgr().fight16Info[0].yourBet, 2);
  reply.factionId = 99;  // in no fight: nothing marked, still heard
  reply.handle();
  // Listeners get the result code of each reply, 3 for the bet already made and 0 for success,
  // whether or not a fight was marked.
  EXPECT_EQ(heard, (std::vector<int>{3, 0, 0}));
}

TEST_F(FactionFightManagerTest, TeamsKeepTheServerOrderAndTheLaterOfARepeatedTeam) {
  SFactionFightTeam teams;
  // Team 7 comes twice. The later entry replaces the earlier one but keeps its place, so the list
  // is 7 and then 8, with 7 led by "丙".
  teams.opponentTeam = {T(7, "甲"), T(8, "乙"), T(7, "丙")};
  teams.ourTeam = {T(100, "我")};
  teams.handle();
  ASSERT_EQ(Mgr().GetOpponentTeamList().size(), 2u);
  EXPECT_EQ(Mgr().GetOpponentTeamLeaderName(7, false), "丙");
  EXPECT_EQ(Mgr().GetOpponentTeamList()[1].teamId, 8);
  // An unknown team gives an empty name and not an error.
  EXPECT_EQ(Mgr().GetOurTeamLeaderName(9, true), "");

  std::vector<std::int64_t> changed;
  FactionFightEvents::OnFightTeamChange.Add([&](std::int64_t id) { changed.push_back(id); });
  // One message is reused for three changes, so fields that are not set again carry over from the
  // change before.
  SFactionFightTeamChange change;
  change.teamId = 8;
  change.actionPoint = 3;
  change.battleWithTeamId = 100;
  change.handle();  // an empty leader name keeps the one held
  change.teamId = 100;
  change.teamLeaderName = "新";
  change.handle();
  change.teamId = 55;
  change.handle();  // in neither list
  EXPECT_EQ(changed, (std::vector<std::int64_t>{8, 100, 55}));
  EXPECT_EQ(Mgr().GetOpponentTeamLeaderName(8, false), "乙");
  EXPECT_EQ(Mgr().GetOpponentTeam(8)->actionPoint, 3);
  EXPECT_EQ(Mgr().GetOurTeamLeaderName(100, false), "新");
  // The change for team 55 raised its event but added nothing to the list.
  EXPECT_EQ(Mgr().GetOurTeamList().size(), 1u);
}

// The checks go from the stage to the target and then to the role's own team, and the first that
// fails decides the answer and the logged text.
TEST_F(FactionFightManagerTest, AFightAndAHitPointQuestionAreCheckedInOrder) {
  Lists(Round(16, {{0, F(5, 6)}}));
  SFactionFightTeam teams;
  // Teams 7 and 100 are fighting each other and team 8 is free, which the hit-point questions at
  // the end rely on.
  teams.opponentTeam = {T(7, "甲", 100), T(8, "乙")};
  teams.ourTeam = {T(100, "我", 7)};
  teams.handle();
  using C = FactionFightManager::FightCheck;
  struct Case {
    const char* what;
    int stage;
    std::int64_t target, mine;
    C check;
    const char* error;
  };
  // The first row also has an unknown target, which shows that the stage is checked before it. The
  // last row uses stage 6, so the request must carry the current stage and not a fixed one.
  const std::vector<Case> cases = {
      {"not a battle stage, even for an unknown team", 2, 9, 100, C::NotBattleStage,
       "[FactionFightManager.FightWithTeam]not in battle stage"},
      {"not an opponent", 3, 9, 100, C::NotOpponentTeam,
       "[FactionFightManager.FightWithTeam]not this teamId opponent"},
      {"the role's team is not a fight team", 3, 8, 101, C::NotOurTeam,
       "[FactionFightManager.FightWithTeam]our teams not this teamId"},
      {"sent", 6, 8, 100, C::Sent, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage(c.stage);
    (*team)->id = c.mine;
    EXPECT_EQ(Mgr().FightWithTeam(c.target), c.check);
    auto sent = testsupport::TakeSent<CFactionFightWithTeam>();
    EXPECT_EQ(sent != nullptr, c.check == C::Sent);
    if (sent) {
      EXPECT_EQ(sent->fightStage, 6);
    }
    EXPECT_EQ(Errors(), c.error ? Lines{c.error} : Lines{});
  }
  Stage(3);
  EXPECT_FALSE(Mgr().GetTeamSurplusHpInBattle(8));  // not fighting
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_TRUE(Mgr().GetTeamSurplusHpInBattle(7));
  auto theirs = testsupport::TakeSent<CFactionFightTeamHP>();
  ASSERT_NE(theirs, nullptr);
  // A team is asked for together with its own faction: 6 for the opponent's team 7 and, below, 5
  // for the role's team 100. The opponent became known in stage 2 of the first row.
  EXPECT_EQ(theirs->factionId, 6);
  EXPECT_TRUE(Mgr().GetTeamSurplusHpInBattle(100));
  auto ours = testsupport::TakeSent<CFactionFightTeamHP>();
  ASSERT_NE(ours, nullptr);
  EXPECT_EQ(ours->factionId, 5);
}

TEST_F(FactionFightManagerTest, TheEndAndTheResultAreQueuedNotices) {
  Lists(Round(16, {{9, F(20, 5, "他", "我")}}));
  // The prepare stage works out the opponent, whose name "他" is needed by the text for the missing
  // opponent.
  Stage(2);
  int ended = 0;
  FactionFightEvents::OnFightTimeEnd.Add([&] { ++ended; });
  // Reasons 0 to 3 each have a text. The unknown 7 still raises the event and queues a notice,
  // with an empty text.
  for (int reason : {0, 1, 2, 3, 7}) {
    SFactionFightEnd end;
    end.endStage = reason;
    end.handle();
  }
  EXPECT_EQ(ended, 5);
  EXPECT_EQ(Notices(),
            (Lines{"联赛我方无点", "联赛对方无点", "联赛时间到联赛", "联赛无对手他", ""}));
  SFactionFightResult won;
  won.fightStage = 3;
  won.fightResult = true;
  // The marks in the name have to be gone from the notice while the name itself stays.
  won.otherFactionName = "他#12#";
  won.handle();
  won.fightResult = false;
  won.fightStage = 6;  // a round the faction is not in
  won.handle();
  const Lines results = Notices();
  ASSERT_EQ(results.size(), 2u);
  // The role's fight is at index 9 of the last 16, in the second half, so the notice opens with
  // the second division.
  EXPECT_EQ(results[0].rfind("乙级十六强胜他", 0), 0u);
  EXPECT_EQ(results[0].find("#12#"), std::string::npos);  // a chosen name plays no sound
  // The last 8 holds no fight of the faction, so the division is left out and the text starts with
  // the round.
  EXPECT_EQ(results[1].rfind("八强负他", 0), 0u);
  SFactionFight8Remind{}.handle();
  SFactionFight1Remind{}.handle();
  EXPECT_EQ(Notices(), (Lines{"联赛八强即将开始", "联赛决赛即将开始"}));
}

TEST_F(FactionFightManagerTest, ThePrepareRewardSaysWhetherThePreparationEnded) {
  SFactionFightPrepareReward left;
  left.time = 60;
  left.reward = 300;
  left.hour = 20;
  left.minute = 30;
  left.handle();
  left.isEnd = true;
  left.handle();
  ASSERT_EQ(queue->Contexts().size(), 2u);
  auto reward = [&](int i) {
    // The queued view carries its reward inside a std::any; the cast throws if anything but this
    // exact shared pointer type was stored.
    return std::any_cast<std::shared_ptr<RewardContext>>(queue->Contexts()[i]->Param());
  };
  EXPECT_EQ(reward(0)->title, "备战经验");
  EXPECT_EQ(reward(0)->info.rfind("离开", 0), 0u);
  // The reward and the time of day are checked, while the way the 60 of the first argument is
  // worded is left open.
  EXPECT_NE(reward(0)->info.find("得300于20时30分"), std::string::npos);
  // With isEnd set the shorter text is used, which has no time of day, although the message still
  // carries the hour and the minute.
  EXPECT_EQ(reward(1)->info.rfind("结束", 0), 0u);
  EXPECT_NE(reward(1)->info.find("得300"), std::string::npos);
}

// Each step of the clock gives one tick, and the tick reports the time after it was counted down:
// 5 is first heard as 4.
TEST_F(FactionFightManagerTest, ThePrepareCountDownTicksFromTheLastLeftTime) {
  std::vector<int> ticks;
  FactionFightEvents::OnPrepareStageSurplusTime.Add([&](int s) { ticks.push_back(s); });
  Stage(2);
  SFactionFightPrepareTime time;
  time.leftTime = 5;
  time.handle();
  At(1);
  At(2);
  time.leftTime = 10;  // a second message restarts the count from its own value
  time.handle();
  At(3);
  At(4);
  // After the second message only 9 and 8 follow. A first timer still running beside it would have
  // added further ticks.
  EXPECT_EQ(ticks, (std::vector<int>{4, 3, 9, 8}));
  Stage(3);  // the battle stage freezes it
  At(5);
  // The time left stays at 8, the last value heard, although the clock has moved on.
  EXPECT_EQ(Mgr().prepareSurplusTime, 8);
  ticks.clear();
  Stage(5);
  // Nothing is left to count, so the first tick goes to -1 and ends the timer; the two later steps
  // must stay silent.
  time.leftTime = 0;
  time.handle();
  At(6);
  At(7);
  At(8);
  EXPECT_EQ(ticks, (std::vector<int>{-1}));  // once, then stopped
  EXPECT_EQ(TimeUtil::Count(), 0u);
}

TEST_F(FactionFightManagerTest, ALogoutForgetsTheFightAndStopsTheCountDown) {
  Lists(Round(16, {{0, F(5, 6)}}));
  Stage(2);
  SFactionFightPrepareTime time;
  time.leftTime = 30;
  time.handle();
  SFactionFightTeam teams;
  teams.opponentTeam = {T(7, "甲")};
  teams.handle();
  Mgr().ClearRoleState();
  // The timer has to go with the role's state, or it would keep raising ticks after the logout.
  EXPECT_EQ(TimeUtil::Count(), 0u);
  EXPECT_EQ(Mgr().fightStage, 0);
  // Back to the value for an opponent not worked out yet, the one a fresh model starts with.
  EXPECT_EQ(Mgr().opponentId, -2);
  EXPECT_TRUE(Mgr().fight16Info.empty());
  EXPECT_TRUE(Mgr().GetOpponentTeamList().empty());
  // The configuration belongs to the game and not to the role, so it is kept.
  EXPECT_EQ(Mgr().GetFightConstCfg().battleMapCfgId, 900);
  Stage(3);  // the handlers stay
  EXPECT_EQ(Mgr().fightStage, 3);
}

}  // namespace

}  // namespace faction_fight_manager_test
