// The mask and medal managers: the handlers' updates (the later of two records of one mask kept,
// amounts removed below 1, conditions edited), the events the replies raise, the two bonus sums
// and their gates, the bonus sources the row registers, and the role's clear.

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "common/TableWriter.h"
#include "config/RoleEnums.h"
#include "config/RoleTables.h"
#include "config/TaskEnums.h"
#include "features/masks/MaskMgr.h"
#include "features/masks/MasksModule.h"
#include "features/masks/MedalMgr.h"
#include "hub/IGuide.h"
#include "hub/PropSources.h"
#include "support/FakeProvider.h"

namespace mask_medal_mgr_test {

namespace {

using masks::MaskEvent;
using masks::MaskMgr;
using masks::MedalEvent;
using masks::MedalMgr;
using namespace mask::msg;
using namespace medal::msg;
using P = cfg::PropType;

// Every function counts as open until a test puts its id into closed, so a test that leaves the
// set alone runs with both bonus gates open.
struct FakeGuide : hub::IGuide {
  std::set<int> closed;
  bool IsFunctionOpen(int f) override { return !closed.count(f); }
};

// Each of the seven stats gets its own offset from base, so a sum shows which field was read and
// which rows took part. With bases 10 and 100, magic attack must come out as 13 + 103; reading the
// neighbouring patk field would give 12 + 102.
cfg::MaskTypeCfg MaskRow(int id, int effectType, int base) {
  cfg::MaskTypeCfg r;
  r.id = id;
  r.name = "mask" + std::to_string(id);
  r.effectType = effectType;
  r.addhp = base + 1;
  r.addpatk = base + 2;
  r.addmatk = base + 3;
  r.addpdef = base + 4;
  r.addmdef = base + 5;
  r.addxatk = base + 6;
  r.addxdef = base + 7;
  return r;
}

// xuandef is fixed at 1, so the XuanDefence bonus equals the total amount of the medals that have
// a row: amounts 3 and 2 give 5.
cfg::MedalCfg MedalRow(int id, int patk, int hp = 0) {
  cfg::MedalCfg r;
  r.id = id;
  r.patk = patk;
  r.hp = hp;
  r.xuandef = 1;
  return r;
}

class MaskMedalMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The managers, events and sources are process-wide, so they are cleared before the test as
    // well as after it. Otherwise state left by an earlier suite would show up in the sums and
    // event lists checked here.
    Clear();
    // Mask 3 carries the Drop effect and the large base 1000, so counting it by mistake would
    // shift a sum by more than a thousand.
    cfg::MaskTypeCfg::Load(tools::TableWriter::Write(std::vector<cfg::MaskTypeCfg>{
        MaskRow(1, cfg::MaskEffectType::Prop, 10), MaskRow(2, cfg::MaskEffectType::Prop, 100),
        MaskRow(3, cfg::MaskEffectType::Drop, 1000), MaskRow(4, cfg::MaskEffectType::Prop, 0)}));
    // Medal 12 already holds INT_MAX, so any amount above 1 takes its product out of the int
    // range.
    cfg::MedalCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::MedalCfg>{MedalRow(10, 10), MedalRow(11, 7, 2), MedalRow(12, INT_MAX)}));
    // Init runs after Clear, which resets both managers. The tests deliver messages straight away
    // and rely on the handlers being in place by then.
    MaskMgr::Instance().Init();
    MedalMgr::Instance().Init();
  }
  void TearDown() override {
    Clear();
    cfg::MaskTypeCfg::Reset();
    cfg::MedalCfg::Reset();
  }
  static void Clear() {
    MaskMgr::Instance().Reset();
    MedalMgr::Instance().Reset();
    MaskEvent::Reset();
    MedalEvent::Reset();
    hub::PropSources::Reset();
  }

  // The handler runs on a copy, so a test can change one field of its message and deliver it
  // again, and can also pass a temporary.
  template <class M>
  static void Deliver(const M& m) {
    M copy = m;
    copy.handle();
  }
  static SMaskInfos Masks(std::vector<MaskInfo> infos) {
    SMaskInfos m;
    m.setmaskinfos = std::move(infos);
    return m;
  }

  testsupport::FakeProvider<hub::IGuide, FakeGuide> guide;
};

TEST_F(MaskMedalMgrTest, TheFullMaskListReplacesTheMapAndKeepsTheLaterRecordOfOneMask) {
  MaskMgr& mgr = MaskMgr::Instance();
  Deliver(Masks({{1, MaskState::Activate}, {9, MaskState::Equiped}}));
  // Mask 2 appears twice, first Equiped and then Activate, and the second must win. Mask 9 from
  // the earlier list is missing here and has to disappear.
  Deliver(Masks({{2, MaskState::Equiped}, {1, MaskState::Equiped}, {2, MaskState::Activate}}));
  EXPECT_EQ(mgr.GetMaskState(2), MaskState::Activate);
  EXPECT_EQ(mgr.GetMaskState(1), MaskState::Equiped);
  // The map is asked as well, because GetMaskState answers NoActivate both for a mask it does not
  // hold and for one held in that state.
  EXPECT_EQ(mgr.MaskInfos().count(9), 0u);  // forgotten
  EXPECT_EQ(mgr.GetMaskState(9), MaskState::NoActivate);
  SMaskInfo one;
  // A single record edits its own mask and leaves the rest of the map standing, unlike the full
  // list.
  one.maskId = 1;
  one.state = MaskState::Activate;
  Deliver(one);
  EXPECT_EQ(mgr.GetMaskState(1), MaskState::Activate);
  // A mask the full list did not name is kept with the state the server gives.
  one.maskId = 4;
  one.state = MaskState::Activate;
  Deliver(one);
  EXPECT_EQ(mgr.GetMaskState(4), MaskState::Activate);
}

TEST_F(MaskMedalMgrTest, TheMaskBonusCountsActivatedAndWornPropMasksWhileTheFunctionIsOpen) {
  MaskMgr& mgr = MaskMgr::Instance();
  Deliver(Masks({{1, MaskState::Equiped},
                 {2, MaskState::Activate},
                 {3, MaskState::Activate},  // Drop effect: never a property
                 {4, MaskState::NoActivate},
                 {77, MaskState::Activate}}));  // no row: skipped
  struct Case {
    int prop;
    int sum;
  };
  // Masks 1 and 2 are the two that count, so each expected value is one field of both rows: Health
  // is 11 + 101. The last three types have no matching mask stat and must give 0 instead of
  // borrowing one, MaxHp in particular not taking addhp.
  const Case cases[] = {{P::Health, 11 + 101},
                        {P::PhysicalAttack, 12 + 102},
                        {P::MagicAttack, 13 + 103},
                        {P::PhysicalDefence, 14 + 104},
                        {P::MagicDefence, 15 + 105},
                        {P::XuanAttack, 16 + 106},
                        {P::XuanDefence, 17 + 107},
                        {P::MaxHp, 0},
                        {P::HpRatio, 0},
                        {P::None, 0}};
  for (const Case& c : cases) EXPECT_EQ(mgr.GetMaskProp(c.prop), c.sum) << c.prop;
  // Taking the worn mask off keeps its bonus: it is still activated.
  SMaskInfo off;
  off.maskId = 1;
  off.state = MaskState::Activate;
  Deliver(off);
  EXPECT_EQ(mgr.GetMaskProp(P::Health), 112);
  // The gate is checked when the sum is asked for. The states stay in the manager, so reopening
  // the function below brings the bonus back without a new message.
  guide->closed = {cfg::Function::Mask};
  EXPECT_EQ(mgr.GetMaskProp(P::Health), 0);
  // Through the source the row registers.
  guide->closed.clear();
  // Clear emptied the sources, so the value read next can come from nothing but this registration:
  // 12 + 102 = 114.
  masks::Install();
  EXPECT_EQ(hub::PropSources::Get(hub::PropSource::Mask, P::PhysicalAttack), 114);
}

TEST_F(MaskMedalMgrTest, MaskRepliesReachTheirEventsUnchangedAndLeaveTheStates) {
  Deliver(Masks({{1, MaskState::Activate}}));
  std::vector<int> seen;
  // The offsets 10 and 20 keep the two replies apart, since OtherEquiped and the take-off's
  // Success are both 2 and are recorded as 12 and 22.
  MaskEvent::OnEquipMask.Add([&](int r) { seen.push_back(10 + r); });
  MaskEvent::OnUnEquipMask.Add([&](int r) { seen.push_back(20 + r); });
  MaskEvent::OnCheckMaskLeftTime.Add([&](int t) { seen.push_back(t); });
  MaskEvent::OnRealquipMask.Add([&] { seen.push_back(-1); });
  MaskEvent::OnActivateOrAdd.Add([&](const SActivateOrAdd& m) { seen.push_back(m.addtime); });
  SEquipMask equip;
  equip.result = SEquipMask::OtherEquiped;
  Deliver(equip);
  SUnEquipMask unequip;
  unequip.result = SUnEquipMask::Success;
  Deliver(unequip);
  SCheckMaskLeftTime left;
  left.time = 3600;
  Deliver(left);
  Deliver(SRealquipMask{});
  SActivateOrAdd add;
  add.addtime = 60;
  Deliver(add);
  EXPECT_EQ(seen, (std::vector<int>{12, 22, 3600, -1, 60}));
  // The equip and take-off replies only raise events. A state changes when SMaskInfo or SMaskInfos
  // arrives, so mask 1 is still merely activated.
  EXPECT_EQ(MaskMgr::Instance().GetMaskState(1), MaskState::Activate);
  // Init replaces the lists: a second Init leaves one handler each.
  MaskMgr::Instance().Init();
  seen.clear();
  Deliver(equip);
  EXPECT_EQ(seen, (std::vector<int>{12}));
}

TEST_F(MaskMedalMgrTest, MedalAmountsAndConditionsFollowTheServer) {
  MedalMgr& mgr = MedalMgr::Instance();
  // An unknown condition gives a null pointer, so callers have to test the result before reading
  // it.
  EXPECT_EQ(mgr.GetMedalContionInfo(5), nullptr);
  SMedals all;
  all.medals = {{10, 3}, {11, 0}, {12, 1}};
  Deliver(all);
  // Copied as sent: an amount of 0 stays listed until a change removes it.
  EXPECT_EQ(mgr.GetMedalList(), (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(mgr.GetMedalNum(11), 0);
  SMedalChanged change;
  // num is the new amount and not a difference: medal 12 stood at 1, and a num of 0 takes it off
  // the list.
  change.medalId = 12;
  change.num = 0;
  Deliver(change);
  change.medalId = 11;
  change.num = 2;
  Deliver(change);
  EXPECT_EQ(mgr.GetMedalList(), (std::vector<int>{10, 11}));
  EXPECT_EQ(mgr.GetMedalNum(12), 0);
  EXPECT_EQ(mgr.GetMedalNum(11), 2);

  SMedalCondition conditions;
  conditions.medalConditionInfos[5] = MedalConditionInfo{5, 7, false};
  Deliver(conditions);
  SMedalConditionChanged progress;
  progress.medalConditionCfgId = 5;
  // Progress replaces the old value: 7 becomes 9, not 16.
  progress.progress = 9;
  progress.finished = true;
  Deliver(progress);
  ASSERT_NE(mgr.GetMedalContionInfo(5), nullptr);
  EXPECT_EQ(mgr.GetMedalContionInfo(5)->progress, 9);
  EXPECT_TRUE(mgr.GetMedalContionInfo(5)->finished);
  progress.medalConditionCfgId = 6;  // not listed before: kept
  Deliver(progress);
  ASSERT_NE(mgr.GetMedalContionInfo(6), nullptr);
  // A full condition list replaces the map, so an empty one forgets what the single changes had
  // built up.
  Deliver(SMedalCondition{});
  EXPECT_EQ(mgr.GetMedalContionInfo(5), nullptr);

  int results = 0;
  MedalEvent::OnExchangeMedal.Add([&](const SExchangeMedal& m) { results += m.result; });
  SExchangeMedal reply;
  reply.result = SExchangeMedal::MaxTimes;
  Deliver(reply);
  EXPECT_EQ(results, SExchangeMedal::MaxTimes);
}

TEST_F(MaskMedalMgrTest, TheMedalBonusMultipliesByTheAmountAndHoldsToTheIntRange) {
  MedalMgr& mgr = MedalMgr::Instance();
  EXPECT_EQ(mgr.GetMedalProp(P::PhysicalAttack), 0);
  SMedals all;
  all.medals = {{10, 3}, {11, 2}, {99, 5}};  // 99 has no row: skipped
  Deliver(all);
  // Medal 10 gives 3 * 10 and medal 11 gives 2 * 7, together 44; Health comes from medal 11 alone,
  // 2 * 2 = 4.
  EXPECT_EQ(mgr.GetMedalProp(P::PhysicalAttack), 3 * 10 + 2 * 7);
  EXPECT_EQ(mgr.GetMedalProp(P::Health), 4);
  EXPECT_EQ(mgr.GetMedalProp(P::XuanDefence), 5);
  EXPECT_EQ(mgr.GetMedalProp(P::MaxHp), 0);
  guide->closed = {cfg::Function::Medal};
  EXPECT_EQ(mgr.GetMedalProp(P::PhysicalAttack), 0);
  guide->closed.clear();
  masks::Install();
  EXPECT_EQ(hub::PropSources::Get(hub::PropSource::Medal, P::PhysicalAttack), 44);
  // Three times INT_MAX does not fit an int. Wrapped to 32 bits it would read 2147483645, a
  // believable but wrong bonus, so the sum has to stop at INT_MAX.
  all.medals = {{12, 3}};
  Deliver(all);
  EXPECT_EQ(mgr.GetMedalProp(P::PhysicalAttack), INT_MAX);
}

TEST_F(MaskMedalMgrTest, ANewRoleInheritsNoMasksNoMedalsAndNoConditions) {
  Deliver(Masks({{1, MaskState::Equiped}}));
  SMedals all;
  all.medals = {{10, 3}};
  Deliver(all);
  SMedalCondition conditions;
  conditions.medalConditionInfos[5] = MedalConditionInfo{5, 7, true};
  Deliver(conditions);
  // Both managers are singletons that outlive a role, so whatever this call misses would be
  // carried over to the next one.
  masks::ClearRoleState();
  EXPECT_TRUE(MaskMgr::Instance().MaskInfos().empty());
  // Mask 1 gave 11 before the clear, so a 0 here shows that the bonus is worked out from the
  // emptied map.
  EXPECT_EQ(MaskMgr::Instance().GetMaskProp(P::Health), 0);
  EXPECT_TRUE(MedalMgr::Instance().GetMedalList().empty());
  EXPECT_EQ(MedalMgr::Instance().GetMedalProp(P::PhysicalAttack), 0);
  EXPECT_EQ(MedalMgr::Instance().GetMedalContionInfo(5), nullptr);
}

}  // namespace

}  // namespace mask_medal_mgr_test
