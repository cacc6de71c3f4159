// The trick workflow: its targets (distinct, in order of first appearance, never the caster),
// the fighter in the final seat, and its results applied once with the property changes at
// once and the hit points and deaths as actions of the workflow serial.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/battle/ActionChanges.h"
#include "features/battle/TrickTestEnv.h"
#include "hub/BattleEvent.h"

namespace trick_workflow_test {

namespace {

using namespace tricktest;
using namespace battle::msg;
using Effects = std::vector<std::shared_ptr<Net::Message>>;
using Ids = std::vector<std::int64_t>;

// The expected list is compared in order. Ids 1 to 4 belong to no fighter that Battle() lays out,
// so targets are gathered from the messages alone, without a roster lookup.
TEST_F(TrickTest, TargetsAreDistinctInOrderOfFirstAppearanceAndNeverTheCaster) {
  struct Case {
    const char* what;
    Effects effects;
    Ids targets;
  };
  const Case cases[] = {
      {"a self-heal", {Msg<SHpChanged>(kWolf), Msg<SAddBuff>(kWolf)}, {}},
      {"two hits on one fighter", {Msg<SHpChanged>(kAlly), Msg<SHpChanged>(kAlly)}, {kAlly}},
      {"first appearance orders them",
       {Msg<SAddBuff>(kRoleId), Msg<SHpChanged>(kAlly), Msg<SDie>(kRoleId),
        Msg<SMagicDefChanged>(kBear)},
       {kRoleId, kAlly, kBear}},
      {"every effect names its fighter",
       {Msg<SPhysicalAtkChanged>(1), Msg<SMagicAtkChanged>(2), Msg<SPhysicalDefChanged>(3),
        Msg<SRemoveBuff>(4)},
       {1, 2, 3, 4}},
      {"ids of 0 or below and other messages are no targets",
       {Msg<SHpChanged>(0), Msg<SHpChanged>(-3), std::make_shared<SRoundBalanceEnd>()},
       {}},
  };
  // Cast reads the id of serial B from the battle manager, so the battle is laid out before the
  // first case runs.
  Battle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The wolf casts at white seat 2, where the ally stands. The self-heal case still expects an
    // empty list, so the fighter in the final seat is not added to the targets.
    auto w = Cast(kWolf, 100, c.effects, 0, 2);
    EXPECT_EQ(w->GetTargetIdList(), c.targets);
  }
}

TEST_F(TrickTest, TheFinalSeatNamesItsFighterUnlessEmptyOrDead) {
  Battle();
  auto w = Cast(kAlly, 100, {}, 1, 2);
  EXPECT_EQ(w->GetTargetIdInTargetSeat(), kBear);
  // Cast set both the initial and the final seat to 2, and only the final one moves here. The id
  // is acquired again after each change, and the bear stays the answer.
  w->finalTargetSeat = 3;  // empty
  w->AcquireTargetIds();
  EXPECT_EQ(w->GetTargetIdInTargetSeat(), kBear);
  // The wolf keeps black seat 1 and is only marked dead, so this seat is occupied, unlike seat 3
  // above.
  Mgr().GetFighterInfo(kWolf)->dead = true;
  w->finalTargetSeat = 1;
  w->AcquireTargetIds();
  EXPECT_EQ(w->GetTargetIdInTargetSeat(), kBear);
  // The final seat is still 1, so changing the side alone moves the answer to the player.
  w->targetSide = 0;  // white seat 1: the player
  w->AcquireTargetIds();
  EXPECT_EQ(w->GetTargetIdInTargetSeat(), kRoleId);
}

TEST_F(TrickTest, ResultsSetThePropertiesAtOnceAndQueueHitsThenDeathsOnce) {
  Battle();
  std::vector<std::string> events;
  // The event carries the new value and the change, here 130 and 30.
  auto t1 = BattleEvent::OnPhysicalAtkChanged.Add([&](std::int64_t id, int v, int d) {
    events.push_back("atkP " + std::to_string(id) + " " + std::to_string(v) + " " +
                     std::to_string(d));
  });
  auto t2 = BattleEvent::OnAddBuff.Add(
      [&](std::int64_t id) { events.push_back("buff " + std::to_string(id)); });
  auto atk = Msg<SPhysicalAtkChanged>(kWolf);
  atk->physicalAtk = 130;
  atk->delta = 30;
  auto def = Msg<SMagicDefChanged>(kBear);
  def->magicDef = 66;
  auto die = Msg<SDie>(kBear);
  auto hp1 = Msg<SHpChanged>(kWolf);
  auto hp2 = Msg<SHpChanged>(kBear);
  // The death comes first in the list and the two hits are apart, so the order checked in the
  // serial cannot come from the order of arrival.
  auto w = Cast(kAlly, 100, {die, hp1, atk, Msg<SAddBuff>(kWolf), def, hp2});
  EXPECT_EQ(w->GetHitNum(), 2);
  // Read after Cast, so that the difference below comes from ApplyResults alone.
  const int pending = Mgr().PendingWorkflows();

  w->ApplyResults();
  EXPECT_EQ(events, (std::vector<std::string>{"atkP 8001 130 30", "buff 8001"}));
  // The fighter takes the message's value, 130; the delta of 30 is not added to it.
  EXPECT_EQ(Mgr().GetFighterInfo(kWolf)->atkP, 130);
  EXPECT_EQ(Mgr().GetFighterInfo(kBear)->defM, 66);
  EXPECT_EQ(Mgr().PendingWorkflows(), pending - 1);
  auto* serial = dynamic_cast<ActionSerial*>(ctl->GetAction(Mgr().SerialBId()));
  ASSERT_NE(serial, nullptr);
  // Two hits and one death make two children: both hits share one action, and the deaths follow in
  // another.
  ASSERT_EQ(serial->Children().size(), 2u);
  auto* hits = dynamic_cast<battle::ActionHpChanged*>(serial->Children().front().get());
  auto* deaths = dynamic_cast<battle::ActionDie*>(serial->Children().back().get());
  ASSERT_NE(hits, nullptr);
  ASSERT_NE(deaths, nullptr);

  // A second call (a trick with two result phases) changes nothing and counts nothing off.
  w->ApplyResults();
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(Mgr().PendingWorkflows(), pending - 1);
  EXPECT_EQ(serial->Children().size(), 2u);
  // Both handlers write to the local vector by reference, so they must leave the static events
  // before it goes out of scope.
  BattleEvent::OnPhysicalAtkChanged.Remove(t1);
  BattleEvent::OnAddBuff.Remove(t2);
}

TEST_F(TrickTest, AWorkflowWithoutHitsOrDeathsCreatesNoActionAndStillFinishesOnce) {
  Battle();
  auto w = Cast(kAlly, 100, {Msg<SAddBuff>(kWolf), Msg<SRemoveBuff>(kWolf)});
  const int pending = Mgr().PendingWorkflows();
  // An unchanged last id shows that the controller created no action at all, not merely that the
  // serial stayed empty.
  const int lastId = ctl->LastId();
  w->ApplyResults();
  EXPECT_EQ(ctl->LastId(), lastId);
  EXPECT_EQ(Mgr().PendingWorkflows(), pending - 1);
}

TEST_F(TrickTest, AChangeOfAnUnknownFighterIsLogged) {
  Battle();
  // No fighter of the layout has id 77.
  auto change = Msg<SMagicAtkChanged>(77);
  change->magicAtk = 10;
  Cast(kAlly, 100, {change})->ApplyResults();
  EXPECT_TRUE(
      log->Contains(engine::LogKind::Error, "[TrickWorkflow.ApplyResults]unknown fighter 77"));
}

}  // namespace

}  // namespace trick_workflow_test
