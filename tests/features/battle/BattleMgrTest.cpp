// The battle manager against the server's battle messages: the handlers joined once, the start
// of a battle (names, sides, trick uses, the tree's skeleton, the record of recorded types, an
// earlier record dropped), the routing of changes into hit backs, tricks, balances or their own
// actions, the result waiting for every pending trick, the choosing turn on the fake clock, the
// guards of the inputs, the scene built, leaving the battle and the lost connection.

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioZone.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/battle/BalanceWorkflow.h"
#include "features/battle/BattleField.h"
#include "features/battle/BattlePanel.h"
#include "features/battle/BattleTestEnv.h"
#include "net/BloodyMsg.h"
#include "features/battle/FighterRoster.h"
#include "features/battle/TrickWorkflow.h"
#include "hub/BattleEvent.h"
#include "hub/IBattle.h"

namespace battletest {
namespace battle_mgr_test {

using namespace battle::msg;
using Strings = std::vector<std::string>;

// Fixture for driving the battle manager by messages alone. The static builders fill in the fields
// the tests vary, Deliver hands the result to the client, and the tests then read the action tree,
// the record or what reached the server. Tests that check outgoing messages log in first.
class BattleMgrTest : public BattleTest {
 protected:
  static SCastTrickStart CastStart(std::int64_t caster, int trick, int seat, int side) {
    SCastTrickStart m;
    m.fighterId = caster;
    m.trickCfgId = trick;
    m.targetSeat = seat;
    m.targetSide = side;
    return m;
  }
  // An end names its own target seat, which may differ from the start's when the target changes
  // during the trick. It carries no side.
  static SCastTrickEnd CastEnd(std::int64_t caster, int seat) {
    SCastTrickEnd m;
    m.fighterId = caster;
    m.targetSeat = seat;
    return m;
  }
  // The resulting health is worked out from a fixed 100, so a delta of -10 gives hp 90. Two
  // changes for one fighter do not add up; the tests look at who was hit and in what order, not at
  // a running total.
  static SHpChanged Hp(std::int64_t fighter, int delta) {
    SHpChanged m;
    m.fighterId = fighter;
    m.delta = delta;
    m.hp = 100 + delta;
    return m;
  }
  // The fighter ids of a workflow's gathered health changes.
  static std::vector<std::int64_t> HpTargets(const battle::TrickWorkflow& w) {
    std::vector<std::int64_t> ids;
    // The type code is compared before the static_cast, which is what makes the cast valid; other
    // kinds of message are passed over. Order and duplicates are kept, so the result can be
    // compared with the order of delivery.
    for (const auto& m : w.listMessage)
      if (m->getType() == SHpChanged::TYPE) ids.push_back(static_cast<SHpChanged&>(*m).fighterId);
    return ids;
  }

  // True when the next message the server reads is M (a probe sent after the call under test
  // shows that the call itself sent nothing).
  template <class M>
  bool NextSentIs() {
    // The wait for M has to end with a message, and a null result means that M was not what came.
    // Messages arrive in the order sent, so anything the call under test had sent would stand
    // before the probe.
    auto m = ExpectWhilePumping<M>();
    return m != nullptr;
  }
};

TEST_F(BattleMgrTest, HandlersAreJoinedOnceAndLeftOnShutdown) {
  int rounds = 0;
  BattleEvent::OnRoundChanged.Add([&] { ++rounds; });
  Battle().Init();  // a second Init joins nothing twice
  SRound round;
  round.round = 1;
  Deliver(round);
  // A handler joined twice by the second Init would have counted this one message as 2.
  EXPECT_EQ(rounds, 1);
  Battle().Shutdown();
  // The same message again after Shutdown: the count staying at 1 shows that the handler is gone,
  // not merely that no message came.
  Deliver(round);
  EXPECT_EQ(rounds, 1);
}

TEST_F(BattleMgrTest, BattleInfoStoresTheBattleAndLaysOutTheTree) {
  // Starting a battle has to stop a walk in progress, so one is faked here and the stop is counted
  // below.
  navigation->navigating = true;
  SBattleInfo info = Info(BattleType::Task, kBattle, 0);
  // The flag is cleared so that the ordinary battle shows it unchanged; the guide battle further
  // down gets the same false and must still report true.
  info.autoOpened = false;
  info.skipSkill = true;
  Start(info);

  EXPECT_EQ(navigation->stops, 1);
  EXPECT_TRUE(Battle().InBattle);
  EXPECT_FALSE(Battle().IsBattleFinished);
  EXPECT_EQ(Battle().BattleId(), 900);
  EXPECT_TRUE(Battle().SkipSkill());
  EXPECT_FALSE(Battle().AutoOpened);
  EXPECT_EQ(Battle().GetFighterInfo(kWolfId)->name, "wolf");
  EXPECT_EQ(Battle().GetFighterInfo(kBuddyId)->name, "sister");
  EXPECT_EQ(Battle().GetFighterInfo(kRoleId)->name, "server name");
  EXPECT_EQ(Battle().GetSelfSide(), 0);
  EXPECT_EQ(Battle().GetSelfFighterIds(), (std::set<std::int64_t>{kRoleId, kBuddyId}));
  EXPECT_EQ(Battle().GetEnemyFighterIds(), (std::set<std::int64_t>{kWolfId, kBearId}));
  EXPECT_EQ(Battle().GetLeftTrickTimes(7), 3);
  // A trick the server did not list reads as 0 uses left and is no failure. Trick 8 serves as the
  // unlisted one in the countdown test too.
  EXPECT_EQ(Battle().GetLeftTrickTimes(8), 0);
  // The skeleton right after the controller's Clear: root 1, parallel 2, A 3, B 4.
  EXPECT_EQ(Battle().RootSerialId(), 1);
  EXPECT_EQ(Kind(controller->GetAction(2)), "Parallel");
  EXPECT_EQ(Battle().SerialAId(), 3);
  // The ids are handed out in the order of creation, so this also fixes the order in which the
  // skeleton is built. An action added before B would shift the numbers.
  EXPECT_EQ(Battle().SerialBId(), 4);
  EXPECT_EQ(RootKinds(), Strings{"Parallel"});
  EXPECT_EQ(OpenRecord(), Strings{"SBattleInfo"});

  // The guide battle may always fight automatically; the player on the black side.
  info = Info(BattleType::Task, kGuideBattle, 0);
  info.autoOpened = false;
  // Swaps sides 0 and 1 for all fighters. The own set must stay the role and the buddy, which
  // shows that it is found from the side the role stands on and not from a fixed side number.
  for (FighterInfo& f : info.setFighterInfo) f.side = 1 - f.side;
  Start(info);
  EXPECT_TRUE(Battle().AutoOpened);
  EXPECT_EQ(Battle().GetSelfSide(), 1);
  EXPECT_EQ(Battle().GetSelfFighterIds(), (std::set<std::int64_t>{kRoleId, kBuddyId}));
  EXPECT_EQ(Battle().RootSerialId(), 1) << "every battle lays out its tree afresh";
}

TEST_F(BattleMgrTest, OnlyRecordedTypesOpenARecordAndANewBattleDropsAnOpenOne) {
  struct Case {
    int type;
    bool recorded;
  };
  // The order matters: Mine follows the recorded DataPK and Task, and Dream follows the recorded
  // TaskBoss. A record wrongly left open would therefore show up in the next unrecorded case.
  const std::vector<Case> cases = {{BattleType::Test, false},     {BattleType::DataPK, true},
                                   {BattleType::Task, true},      {BattleType::Mine, false},
                                   {BattleType::Treasure, false}, {BattleType::TaskBoss, true},
                                   {BattleType::Dream, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // No result is delivered between the cases, so each new start cuts the battle before it short.
    Start(Info(c.type));
    EXPECT_EQ(Battle().CurrentRecord() != nullptr, c.recorded);
    SRound round;
    round.round = 1;
    Deliver(round);
    // A record left open by the battle before never takes this battle's messages.
    EXPECT_EQ(OpenRecord(), (c.recorded ? Strings{"SBattleInfo", "SRound"} : Strings{}));
  }
  EXPECT_TRUE(ClosedRecords().empty()) << "a battle cut short without its result is not written";
}

TEST_F(BattleMgrTest, AHitBackInsideATrickTakesTheChangesBetweenItsStartAndEnd) {
  Start();
  // The trick starts at seat 1 and its end below names seat 2, so the initial and the final target
  // can be told apart.
  Deliver(CastStart(kWolfId, 50, 1, 0));
  Deliver(Hp(kRoleId, -10));
  SHitBackStart hbStart;
  hbStart.fighterId = kRoleId;
  hbStart.trickCfgId = 60;
  hbStart.targetSeat = 1;
  Deliver(hbStart);
  // Arrives while both the trick and the hit back are open; the inner one, the hit back, has to
  // take it.
  Deliver(Hp(kWolfId, -5));
  SHitBackEnd hbEnd;
  hbEnd.fighterId = kRoleId;
  hbEnd.targetSeat = 1;
  Deliver(hbEnd);
  // The hit back is closed by now, so changes go to the enclosing trick again.
  Deliver(Hp(kBuddyId, -7));
  Deliver(CastEnd(kWolfId, 2));

  // An action joins serial A when its end arrives. The hit back ends first and so stands before
  // the trick it interrupted, and the trick is followed by its GoWild action.
  ASSERT_EQ(SerialA(), (Strings{"Trick", "Trick", "GoWild"}));
  EXPECT_EQ(SerialKinds(Battle().SerialBId()), Strings{});
  auto* hitBack = InA<battle::ActionTrick>(0);
  auto* trick = InA<battle::ActionTrick>(1);
  ASSERT_TRUE(hitBack && trick);
  EXPECT_EQ(HpTargets(*hitBack->mTrickWorkflow), (std::vector<std::int64_t>{kWolfId}));
  EXPECT_EQ(HpTargets(*trick->mTrickWorkflow), (std::vector<std::int64_t>{kRoleId, kBuddyId}));
  // The hit back strikes the side opposite its caster: the fighter in black seat 1.
  EXPECT_EQ(hitBack->mTrickWorkflow->targetSide, 1);
  EXPECT_EQ(hitBack->mTrickWorkflow->GetTargetIdInTargetSeat(), kWolfId);
  EXPECT_FALSE(hitBack->mIsEnemy);
  EXPECT_EQ(trick->mTrickWorkflow->initTargetSeat, 1);
  EXPECT_EQ(trick->mTrickWorkflow->finalTargetSeat, 2);
  // The target is looked up by the final seat: the buddy stands in seat 2, while seat 1, the
  // initial one, holds the role.
  EXPECT_EQ(trick->mTrickWorkflow->GetTargetIdInTargetSeat(), kBuddyId);
  // The workflow names serial B as its parent although the trick itself stands in serial A. B is
  // still empty at this point because nothing has been played yet.
  EXPECT_EQ(trick->mTrickWorkflow->mParentActionId, Battle().SerialBId());
  EXPECT_TRUE(trick->mIsEnemy);
  // Nesting does not merge the two: the hit back and the trick each count, and a result would have
  // to wait for both.
  EXPECT_EQ(Battle().PendingWorkflows(), 2);
  // The record is flat and in order of arrival, unlike the tree, where the hit back comes before
  // the trick.
  EXPECT_EQ(OpenRecord(), (Strings{"SBattleInfo", "SCastTrickStart", "SHpChanged", "SHitBackStart",
                                   "SHpChanged", "SHitBackEnd", "SHpChanged", "SCastTrickEnd"}));
}

TEST_F(BattleMgrTest, ChangesOutsideEveryWorkflowBecomeTheirOwnActions) {
  Start();
  SDie die;
  die.fighterId = kBearId;
  Deliver(die);
  Deliver(Hp(kWolfId, -3));
  SPhysicalAtkChanged atk;
  atk.fighterId = kWolfId;
  atk.physicalAtk = 44;
  Deliver(atk);
  // Left at their default values, because for these kinds only the routing is checked.
  Deliver(SMagicAtkChanged{});
  Deliver(SPhysicalDefChanged{});
  Deliver(SMagicDefChanged{});
  Deliver(SAddBuff{});
  Deliver(SRemoveBuff{});
  SFlee flee;
  flee.fighterId = kBuddyId;
  Deliver(flee);
  Deliver(bloody::msg::SBloodyDropInfo{});
  Deliver(SStartBattle{});
  Deliver(SStartOpening{});
  // Ends without their starts change nothing.
  Deliver(CastEnd(kWolfId, 1));
  Deliver(SHitBackEnd{});
  Deliver(SRoundBalanceEnd{});

  EXPECT_EQ(SerialA(), (Strings{"Die", "HpChanged", "PhysicalAtkChanged", "MagicAtkChanged",
                                "PhysicalDefChanged", "MagicDefChanged", "AddBuff", "RemoveBuff",
                                "Flee", "BloodyReward", "StartBattle", "StartOpening"}));
  auto* dieAction = InA<battle::ActionDie>(0);
  ASSERT_NE(dieAction, nullptr);
  // A death outside a workflow still uses the list form of the action, here with a single entry.
  ASSERT_EQ(dieAction->mListMsg.size(), 1u);
  EXPECT_EQ(dieAction->mListMsg[0]->fighterId, kBearId);
  EXPECT_EQ(InA<battle::ActionPhysicalAtkChanged>(2)->msg.physicalAtk, 44);
  EXPECT_EQ(InA<battle::ActionFlee>(8)->msg.fighterId, kBuddyId);
  // Actions made straight from a message are not pending workflows, so they would not hold back a
  // result.
  EXPECT_EQ(Battle().PendingWorkflows(), 0);
  // Flee, the drop info, the two start messages and the stray ends are absent: a message may
  // become an action without being recorded.
  EXPECT_EQ(OpenRecord(),
            (Strings{"SBattleInfo", "SDie", "SHpChanged", "SPhysicalAtkChanged", "SMagicAtkChanged",
                     "SPhysicalDefChanged", "SMagicDefChanged", "SAddBuff", "SRemoveBuff"}));
}

TEST_F(BattleMgrTest, ABalanceCollectsItsChangesAndGoWildFollowsItsTrick) {
  Start();
  Deliver(SRoundBalanceStart{});
  Deliver(Hp(kWolfId, -4));
  Deliver(SRoundBalanceEnd{});
  ASSERT_EQ(SerialA(), Strings{"Balance"});
  auto* balance = InA<battle::ActionBalance>(0);
  EXPECT_EQ(balance->mBalanceWorkflow->listMessage.size(), 1u);
  EXPECT_EQ(balance->mBalanceWorkflow->mParentActionId, Battle().SerialBId());
  // A balance counts as pending just as a trick does, so each one needs its own FinishAction
  // before a result can be added.
  EXPECT_EQ(Battle().PendingWorkflows(), 1);

  // The wild fighters of a trick are announced after it, and the list starts afresh.
  Deliver(CastStart(kWolfId, 50, 1, 0));
  SGoWild wild;
  wild.fighterId = kBearId;
  wild.goWildRound = 2;
  Deliver(wild);
  Deliver(CastEnd(kWolfId, 1));
  // A second trick with no wild fighter. Without a fresh list its GoWild action would announce the
  // bear again.
  Deliver(CastStart(kWolfId, 50, 1, 0));
  Deliver(CastEnd(kWolfId, 1));
  ASSERT_EQ(SerialA(), (Strings{"Balance", "Trick", "GoWild", "Trick", "GoWild"}));
  EXPECT_EQ(InA<battle::ActionGoWild>(2)->mListGoWildFighterId, std::vector<std::int64_t>{kBearId});
  EXPECT_EQ(InA<battle::ActionGoWild>(2)->mGoWildRound, 2);
  EXPECT_TRUE(InA<battle::ActionGoWild>(4)->mListGoWildFighterId.empty());
}

TEST_F(BattleMgrTest, TheResultWaitsForEveryPendingTrick) {
  Start();
  // Two complete tricks leave two workflows pending, since no playback runs here to finish them.
  for (int i = 0; i < 2; ++i) {
    Deliver(CastStart(kWolfId, 50, 1, 0));
    Deliver(Hp(kRoleId, -1));
    Deliver(CastEnd(kWolfId, 1));
  }
  SBattleResult result;
  result.winnerSide = 1;
  Deliver(result);
  EXPECT_TRUE(Battle().IsBattleFinished);
  EXPECT_TRUE(Battle().JustAfterBattle);
  EXPECT_TRUE(hub::Battle().JustAfterBattle());
  // The result has arrived and the flags are set, but the tree has no Result action yet; it is
  // held back while the count is 2.
  EXPECT_EQ(RootKinds(), Strings{"Parallel"});
  // The record is closed when the result arrives and does not wait for the playback.
  ASSERT_EQ(ClosedRecords().size(), 1u);
  EXPECT_EQ(ClosedRecords()[0].back(), "SBattleResult");
  EXPECT_EQ(Battle().CurrentRecord(), nullptr);

  // Stands in for the playback reporting a trick as applied. The count goes from 2 to 1, which is
  // not enough; the next call brings it to 0 and adds the Result.
  Battle().FinishAction();  // the first trick applied
  EXPECT_EQ(RootKinds(), Strings{"Parallel"});
  Battle().FinishAction();  // the second
  ASSERT_EQ(RootKinds(), (Strings{"Parallel", "Result"}));
  // The Result goes under the root as its last child, beside the Parallel that holds serials A and
  // B, and not into serial A with the tricks.
  auto* root = dynamic_cast<ActionSerial*>(controller->GetAction(Battle().RootSerialId()));
  EXPECT_EQ(dynamic_cast<battle::ActionResult*>(root->Children().back().get())->msg.winnerSide, 1);
  for (int id : {Battle().RootSerialId(), Battle().SerialAId(), Battle().SerialBId()})
    EXPECT_TRUE(controller->GetAction(id)->IsFinishFillData()) << id;

  // With nothing pending the result action comes at once.
  Start();
  Deliver(result);
  EXPECT_EQ(RootKinds(), (Strings{"Parallel", "Result"}));
}

TEST_F(BattleMgrTest, AGainRankIsRaisedOutsideDataPkOnly) {
  struct Case {
    int type;
    bool gainOpened, hasGain, raised;
  };
  // The first case meets all three conditions: a type other than DataPK, the feature opened, and a
  // gain in the cast. Each later case breaks exactly one of them.
  const std::vector<Case> cases = {{BattleType::Task, true, true, true},
                                   {BattleType::DataPK, true, true, false},
                                   {BattleType::Task, false, true, false},
                                   {BattleType::Task, true, false, false}};
  std::vector<int> ranks;
  BattleEvent::OnGain.Add([&](int rank) { ranks.push_back(rank); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ranks.clear();
    SBattleInfo info = Info(c.type);
    info.gainOpened = c.gainOpened;
    Start(info);
    SCastTrick cast;
    cast.hasGain = c.hasGain;
    cast.gainRank = 3;
    Deliver(cast);
    // The flag follows the message in each case, even where no event is raised.
    EXPECT_EQ(Battle().HasGain, c.hasGain);
    EXPECT_EQ(ranks, c.raised ? std::vector<int>{3} : std::vector<int>{});
  }
}

TEST_F(BattleMgrTest, TheChoosingTurnEndsAfterItsTimeOrOnTheFirstEnd) {
  Start();
  Strings events;
  BattleEvent::OnSelectTrickStart.Add([&] { events.push_back("start"); });
  BattleEvent::OnSelectTrickFinished.Add([&] { events.push_back("finished"); });
  SStartSelectTrick select;
  select.isGoWild = true;
  Deliver(select);
  EXPECT_TRUE(Battle().IsGoWild);
  EXPECT_TRUE(Battle().SelectingTrick());
  SSetBattleAuto off;
  off.autoFight = false;
  Deliver(off);  // switching automatic fighting off does not end the turn
  // Just short of the turn's length of 15; the further 0.1 reaches it and ends the turn.
  AdvanceFrameClock(14.9);
  EXPECT_EQ(events, Strings{"start"});
  AdvanceFrameClock(0.1);
  EXPECT_EQ(events, (Strings{"start", "finished"}));
  EXPECT_FALSE(Battle().SelectingTrick());
  // Far past another full turn, to show that the timer fires once and does not repeat.
  AdvanceFrameClock(20);
  EXPECT_EQ(events, (Strings{"start", "finished"}));

  // The cast, the trick's start and automatic fighting end it at once, and the timer then
  // ends nothing.
  SSetBattleAuto on;
  on.autoFight = true;
  // The third entry captures the local message by reference, so the list must not outlive this
  // test. The other two need no capture because they use a static builder and constants.
  const std::vector<std::function<void()>> ends = {
      [] { Deliver(SCastTrick{}); },
      [] { Deliver(CastStart(kWolfId, 50, 1, 0)); },
      [&] { Deliver(on); },
  };
  for (const auto& end : ends) {
    events.clear();
    Deliver(select);
    end();
    EXPECT_EQ(events, (Strings{"start", "finished"}));
    // 16 is longer than the whole turn of 15, so a timer still running from this turn would have
    // added a second "finished" by now.
    AdvanceFrameClock(16);
    EXPECT_EQ(events, (Strings{"start", "finished"}));
  }
  EXPECT_TRUE(Battle().Auto);
}

TEST_F(BattleMgrTest, OwnTricksCountDownAndAnUnlistedOneIsLoggedAndNotRecorded) {
  engine::LogRecorder log;
  Start();
  // Cast by the role itself, which is what uses up a count: trick 7 goes from 3 to 2.
  Deliver(CastStart(kRoleId, 7, 1, 1));
  EXPECT_EQ(Battle().GetLeftTrickTimes(7), 2);
  Deliver(CastEnd(kRoleId, 1));
  Deliver(CastStart(kRoleId, 8, 1, 1));
  EXPECT_TRUE(
      log.Contains(engine::LogKind::Error, "[BattleMgr.OnSCastTrickStart]wrong trick cfg Id 8"));
  // Stays at 0 and does not become -1.
  EXPECT_EQ(Battle().GetLeftTrickTimes(8), 0);
  Deliver(CastEnd(kRoleId, 1));  // the workflow was kept: the trick is still played
  EXPECT_EQ(SerialA(), (Strings{"Trick", "GoWild", "Trick", "GoWild"}));
  // The start of trick 8 is missing but its end is there, so a record can hold an end without a
  // matching start.
  EXPECT_EQ(OpenRecord(),
            (Strings{"SBattleInfo", "SCastTrickStart", "SCastTrickEnd", "SCastTrickEnd"}));

  // The server's count may be anything: the lowest one is not stepped below.
  SBattleInfo info = Info();
  info.mapLeftTrickTimes = {{7, std::numeric_limits<int>::min()}};
  Start(info);
  // Taking one from the lowest int would be signed overflow, which is undefined in C++, so the
  // count has to stay as it is.
  Deliver(CastStart(kRoleId, 7, 1, 1));
  EXPECT_EQ(Battle().GetLeftTrickTimes(7), std::numeric_limits<int>::min());
}

TEST_F(BattleMgrTest, ASummonedFighterIsRegisteredAndPlacedWhenItsActionPlays) {
  Start();
  SSummon summon;
  summon.summonerId = kWolfId;
  summon.fighterInfo = Fighter(6003, 1, 3, battle::FighterController::Monster, kMonsterCfgId);
  Deliver(summon);
  // The fighter is known as soon as the message arrives, before its action plays, so later
  // messages can already refer to it.
  const FighterInfo* info = Battle().GetFighterInfo(6003);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->name, "wolf");
  EXPECT_EQ(info->pinyin, "lang");
  // Comparing pointers shows that the lookup by seat and the one by id give the same stored
  // record.
  EXPECT_EQ(Battle().GetBlackFighterInfo(3), info);
  EXPECT_TRUE(Battle().GetEnemyFighterIds().count(6003));
  ASSERT_EQ(SerialA(), Strings{"Summon"});
  auto* action = InA<battle::ActionSummon>(0);
  EXPECT_EQ(action->mSummonerId, kWolfId);
  // The action carries the fighter with its name already filled in, so playing it needs no further
  // lookup.
  EXPECT_EQ(action->mFighterInfo.name, "wolf");
  EXPECT_EQ(OpenRecord(), (Strings{"SBattleInfo", "SSummon"}));

  std::vector<std::int64_t> summoned;
  BattleEvent::OnSummon.Add([&](std::int64_t id) { summoned.push_back(id); });
  // Done by hand here in place of the playback. It raises the event, and the pointer taken earlier
  // must still be the stored record afterwards.
  Battle().Summon(action->mFighterInfo);
  EXPECT_EQ(summoned, std::vector<std::int64_t>{6003});
  EXPECT_EQ(Battle().GetFighterInfo(6003), info) << "the record is not stored twice";
}

TEST_F(BattleMgrTest, StateMessagesRaiseTheirEvents) {
  Start();
  Strings events;
  // The handler reads the flag while the event is being raised, so the manager must set AFK before
  // raising it; the other order would give "back" first.
  BattleEvent::OnAFKChanged.Add([&] { events.push_back(Battle().AFK ? "afk" : "back"); });
  BattleEvent::OnFighterLogin.Add(
      [&](std::int64_t id) { events.push_back("in " + std::to_string(id)); });
  BattleEvent::OnFighterLogoff.Add(
      [&](std::int64_t id) { events.push_back("off " + std::to_string(id)); });
  Deliver(SBattleAFK{});
  Deliver(SResetBattleAFK{});
  SFighterLogoff off;
  off.fighterId = kBuddyId;
  Deliver(off);
  SFighterLogin in;
  in.fighterId = kBuddyId;
  Deliver(in);
  // These last four raise none of the watched events and add no action. The surrender is not
  // recorded either, while the other three are.
  Deliver(SSurrender{});
  Deliver(SPropChanged{});
  Deliver(SMayHitBack{});
  Deliver(SHarmReflect{});
  EXPECT_EQ(events, (Strings{"afk", "back", "off 5002", "in 5002"}));
  EXPECT_EQ(SerialA(), Strings{});
  EXPECT_EQ(OpenRecord(), (Strings{"SBattleInfo", "SPropChanged", "SMayHitBack", "SHarmReflect"}));
}

TEST_F(BattleMgrTest, InputsKeepTheirGuards) {
  // The guards are judged by what reaches the server, so the client must be online first.
  LoginToOnline();
  struct Case {
    const char* name;
    int battleCfgId;
    int round;
    bool autoOpened, autoNow, wanted, sends;
  };
  // Switching on needs the feature opened, the fight not yet automatic, and a late enough round: 3
  // in the guide battle and 2 in the gain battle. Switching off is sent even in round 1.
  const std::vector<Case> cases = {
      {"feature closed", kBattle, 5, false, false, true, false},
      {"guide round 2", kGuideBattle, 2, true, false, true, false},
      {"guide round 3", kGuideBattle, 3, true, false, true, true},
      {"gain round 1", kGainBattle, 1, true, false, true, false},
      {"gain round 2", kGainBattle, 2, true, false, true, true},
      {"already on", kBattle, 1, true, true, true, false},
      {"switching off", kBattle, 1, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SBattleInfo info = Info(BattleType::Task, c.battleCfgId, c.round);
    info.autoOpened = c.autoOpened;
    info.autoFight = c.autoNow;
    Start(info);
    Battle().SetBattleAuto(c.wanted);
    if (c.sends) {
      auto sent = ExpectWhilePumping<CSetBattleAuto>();
      ASSERT_TRUE(sent);
      EXPECT_EQ(sent->autoFight, c.wanted);
    }
    // Serves as the probe. In the cases that send nothing it must be the very next message the
    // server reads.
    Battle().IntroFinished();
    EXPECT_TRUE(NextSentIs<CIntroFinished>());
  }

  // The away mark is cleared only while it is set and the battle is not over.
  Start();
  // The away mark is not set in a new battle, so this must send nothing and the opening message
  // comes next.
  Battle().ResetBattleAFK();
  Battle().OpeningFinished();
  EXPECT_TRUE(NextSentIs<COpeningFinished>());
  Deliver(SBattleAFK{});
  Battle().ResetBattleAFK();
  EXPECT_TRUE(NextSentIs<CResetBattleAFK>());
  Deliver(SBattleResult{});
  // The away mark is still set from above, but the result has ended the battle, so again nothing
  // may be sent.
  Battle().ResetBattleAFK();
  Battle().OpeningFinished();
  EXPECT_TRUE(NextSentIs<COpeningFinished>());

  // CPlayFinished carries the round current when the balance is applied.
  Start();
  SRound round;
  round.round = 2;
  Deliver(round);
  Deliver(SRoundBalanceStart{});
  Deliver(SRoundBalanceEnd{});
  round.round = 3;
  Deliver(round);
  // The balance came in round 2 but is reported after round 3 was announced. The value is read at
  // the time of this call, so 3 is sent and not 2.
  Battle().PlayFinished();
  auto played = ExpectWhilePumping<CPlayFinished>();
  ASSERT_TRUE(played);
  EXPECT_EQ(played->round, 3);
}

TEST_F(BattleMgrTest, LeavingTheBattleSendsItsIdOnceAndRaisesTheEventPerCall) {
  LoginToOnline();
  int finished = 0;
  BattleEvent::OnBroadBattleFinished.Add([&] { ++finished; });
  // No battle since start-up: the id is -1.
  hub::Battle().BroadBattleFinished();
  // The event is raised even without a battle to leave; it is the message to the server that
  // depends on the id.
  EXPECT_EQ(finished, 1);
  Battle().IntroFinished();
  EXPECT_TRUE(NextSentIs<CIntroFinished>());

  Start();
  Deliver(SBattleResult{});
  // A result alone does not leave the battle: it is finished and still entered until
  // BroadBattleFinished is called.
  EXPECT_TRUE(hub::Battle().InBattle());
  EXPECT_TRUE(hub::Battle().IsBattleFinished());
  EXPECT_EQ(hub::Battle().BattleType(), BattleType::Task);
  hub::Battle().BroadBattleFinished();
  auto sent = ExpectWhilePumping<CBroadBattleFinished>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->battleId, 900);
  EXPECT_FALSE(hub::Battle().InBattle());
  EXPECT_EQ(finished, 2);
  hub::Battle().BroadBattleFinished();  // the id is spent
  Battle().IntroFinished();
  EXPECT_TRUE(NextSentIs<CIntroFinished>());
  // Three calls gave three events, while the server was told once.
  EXPECT_EQ(finished, 3);
}

TEST_F(BattleMgrTest, ABattleThatCannotBeShownIsLeftWithItsLineAndTheWayBackToTheMap) {
  engine::LogRecorder log;
  LoginToOnline();
  // Loads the spoken line into the table, so that the check for "speak cannot show" has a known
  // text to find.
  cfg::Strings::Load(tools::TableWriter::Write(
      std::vector<cfg::Strings>{Text(BattleMgr::TTS_BATTLE_CANNOT_SHOW, "cannot show")}));
  role->map = 5;
  struct Case {
    const char* what;
    int battleCfgId;
    std::string why;
    // The role's map is entered again (the battle's scene had replaced it).
    std::vector<int> loadsAfter;
  };
  // The expected loads differ because in the first case the role's map was never replaced, so
  // there is nothing to enter again.
  const Case cases[] = {
      {"a battle in no table", 4242, "no battle row", {}},
      {"a scene that does not load", kBattle, "its scene could not be entered", {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list of calls is shared by both cases; a line left from the first would satisfy the
    // check in the second.
    onlinetest::Record::calls.clear();
    world->map = 5;
    world->loads.clear();
    world->finished = false;
    Start(Info(BattleType::Task, c.battleCfgId));
    if (c.battleCfgId == kBattle) {
      // The battle's map replaced the role's, and its load fails.
      ASSERT_TRUE(Battle().InBattle);
      // Finished with map 0 is how the fake world reports a load that failed, and the next frame
      // lets the manager notice it.
      world->map = 0;
      world->finished = true;
      Frame();
    }
    EXPECT_FALSE(hub::Battle().InBattle()) << "the main menu opens again";
    EXPECT_TRUE(Battle().BattleNotShown());
    EXPECT_EQ(Battle().CurrentRecord(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error,
                             "[BattleMgr.CannotShow]battle 900 (battleCfgId=" +
                                 std::to_string(c.battleCfgId) + ") cannot be shown: " + c.why));
    // What lets the server close the battle: the client has left it.
    auto left = ExpectWhilePumping<CBroadBattleFinished>();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->battleId, 900);
    EXPECT_TRUE(Called("speak cannot show"));
    // The map is entered once the line has been heard.
    const std::size_t before = world->loads.size();
    // Ends the spoken line, which the way back to the map waits for. The loads are counted from
    // just before this point, so earlier ones do not disturb the comparison.
    FinishSpeech();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(
        std::vector<int>(world->loads.begin() + static_cast<long>(before), world->loads.end()),
        c.loadsAfter);

    // The battle's later messages are dropped; no second farewell is sent.
    SRound round;
    round.round = 3;
    Deliver(round);
    Deliver(SBattleResult{});
    // The round stays 0 although a 3 was delivered, and the result below leaves no mark either:
    // the battle given up takes no more messages.
    EXPECT_EQ(Battle().Round, 0);
    EXPECT_FALSE(Battle().IsBattleFinished);
    hub::Battle().BroadBattleFinished();
    Battle().IntroFinished();
    EXPECT_TRUE(NextSentIs<CIntroFinished>());
  }
  // The next battle is played again.
  world->finished = false;
  Start();
  EXPECT_TRUE(Battle().InBattle);
  EXPECT_FALSE(Battle().BattleNotShown());
}

TEST_F(BattleMgrTest, ALostConnectionLeavesTheBattleAndClosesItsRecord) {
  LoginToOnline();
  Start();
  SRound round;
  round.round = 1;
  Deliver(round);
  // The server's end is closed without a word, and the client has to find out by itself; hence the
  // pumping until it has left the battle.
  server.CloseClient();
  ASSERT_TRUE(PumpUntil([&] { return !hub::Battle().InBattle(); }));
  ASSERT_EQ(ClosedRecords().size(), 1u);
  // The closing SFlee was not delivered by this test; the client adds it. Unlike a battle cut
  // short by the next one, a battle lost this way does have its record written.
  EXPECT_EQ(ClosedRecords()[0], (Strings{"SBattleInfo", "SRound", "SFlee"}));
  EXPECT_EQ(Battle().CurrentRecord(), nullptr);
  // The fighters are forgotten together with the battle, so a pointer got from GetFighterInfo must
  // not be kept across a lost connection.
  EXPECT_EQ(Battle().GetFighterInfo(kRoleId), nullptr);
  EXPECT_FALSE(Battle().IsBattleFinished);
  EXPECT_EQ(Battle().BattleId(), 900) << "a lost connection leaves the last id";
}

const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// The scene is built once the battle map and the fighter model have loaded.
class BattleSceneTest : public BattleMgrTest {
 protected:
  void SetUp() override {
    // The base has to be set up first, as the layout below is written under its directory.
    BattleMgrTest::SetUp();
    ui::ViewRegistry views;
    battle::RegisterViews(views);
    // The panel's own layout: it binds its menu and list when it is shown.
    std::string className, error;
    // A fatal failure in SetUp makes googletest skip the test body, so a layout that does not
    // build is reported here with its error text and not as a panel that never shows.
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "BattlePanel.json", dir / "package",
                                           &className, &error))
        << error;
  }

  // A battle map's field with two sounding zones, and the fighter model.
  engine::SceneObject* MakeScene() {
    using engine::SceneObject;
    SceneObject* go = SceneObject::Create(battle::BattleField::kObjectName);
    SceneObject* self = SceneObject::Create("SelfSeats", go);
    SceneObject* enemy = SceneObject::Create("EnemySeats", go);
    // The seats are named by their numbers, 1 to 4, under both sides.
    for (int seat = 1; seat <= 4; ++seat) {
      SceneObject::Create(std::to_string(seat), self);
      SceneObject::Create(std::to_string(seat), enemy);
    }
    for (const char* name : {"SelfCenter", "EnemyCenter", "FieldCenter", "Ear", "SelfEscape",
                             "EnemyEscape", "CameraGo", "AudioZoneBattle1", "AudioZoneBattle2"})
      SceneObject::Create(name, go);
    go->Find("AudioZoneBattle1")->AddComponent<AudioZone>();
    go->Find("AudioZoneBattle2")->AddComponent<AudioZone>();
    engine::Engine::RunFrame();  // the field of a loaded scene has run before the model arrives
    // Made without a parent, so the model lies outside the field and has to be destroyed
    // separately from it.
    SceneObject* model = SceneObject::Create("Fighter");
    SceneObject* body = SceneObject::Create("root", model);
    for (const char* point : {"mouth", "feet", "arms"}) SceneObject::Create(point, body);
    return model;
  }
  // Looks the zone up anew on each call, because the objects are destroyed and rebuilt between the
  // cases and a kept pointer would dangle. Any number other than 1 gives the second zone.
  static engine::SceneObject* Zone(int i) {
    return engine::Engine::Find(i == 1 ? "BattleField/AudioZoneBattle1"
                                       : "BattleField/AudioZoneBattle2");
  }
};

TEST_F(BattleSceneTest, TheSceneIsBuiltAcknowledgedAndShown) {
  LoginToOnline();
  struct Case {
    int round;
    bool zone1;
  };
  // Round 2 has the first zone sounding and round 0 has neither, so a battle that has not reached
  // its first round stays silent.
  for (const Case& c : {Case{2, true}, Case{0, false}}) {
    SCOPED_TRACE(c.round);
    Start(Info(BattleType::Task, kBattle, c.round));
    // The flag a result leaves (its playback is not this test's): the built scene clears it.
    Battle().JustAfterBattle = true;
    engine::SceneObject* model = MakeScene();
    hub::Battle().Init(model);
    EXPECT_FALSE(Battle().JustAfterBattle);
    // The loaded model is only a pattern for the fighters and is hidden once the scene has been
    // built.
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_NE(Battle().GetFighterController(kWolfId), nullptr);
    EXPECT_TRUE(NextSentIs<CEnterBattle>());
    // The panel does not have to be there at once, so frames are pumped until it shows.
    EXPECT_TRUE(PumpUntil([] { return Shown(battle::BattlePanel::kName); }));
    // Music and ambience are set in both cases, also where the zone is still inactive in round 0.
    EXPECT_EQ(Zone(1)->GetComponent<AudioZone>()->musicId, kMusic);
    EXPECT_EQ(Zone(1)->GetComponent<AudioZone>()->ambienceId, kAmbience);
    EXPECT_EQ(Zone(1)->ActiveSelf(), c.zone1);
    EXPECT_FALSE(Zone(2)->ActiveSelf());
    EXPECT_TRUE(engine::Engine::Find("BattleField/CameraGo")->ActiveSelf());
    Battle().EnableCamera(false);
    EXPECT_FALSE(engine::Engine::Find("BattleField/CameraGo")->ActiveSelf());
    // The next battle's map replaces this one.
    for (const char* name : {battle::BattleField::kObjectName, "self", "enemy", "Fighter"})
      if (engine::SceneObject* go = engine::Engine::Find(name)) go->Destroy();
    // The views and the old scene must be gone before the second case, since objects are found by
    // name and a leftover field could be taken for the new one.
    ViewManager::GetInstance().DestroyAll();
    Frame();
    Frame();
  }
}

}  // namespace battle_mgr_test
}  // namespace battletest
