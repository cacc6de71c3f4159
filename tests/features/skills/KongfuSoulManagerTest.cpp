// The kongfu soul manager against the scripted game server: the snapshot and the pushes (bad
// slots, repeated ids), each request's local checks in order and the frame it sends, each
// reply's change of state and its event, the combat scores in single precision, the
// remarkable rolls, the property sums and the sellable list, the orders, and what the module
// rows put into the hub and clear at logout.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "SoulsTestEnv.h"
#include "common/TableWriter.h"
#include "config/KongfuTables.h"
#include "config/TextTables.h"
#include "features/skills/SkillsProvider.h"

namespace kongfu_soul_manager_test {

namespace {

using namespace kongfusoul::msg;
using skills::KongfuSoulEvents;
using skills::KongfuSoulManager;
using soulstest::Lines;

// The item id the constants row names as the wash stone; tests set how many the player holds under
// this key.
constexpr int kStone = 900;

// Property rows: id, type, score per point.
cfg::KongfuSoulRandomPropertyCfg Prop(int id, int type, float score) {
  cfg::KongfuSoulRandomPropertyCfg r;
  r.id = id;
  r.propertyType = type;
  r.onePropertyScore = score;
  return r;
}

cfg::KongfuSoulCfg SoulRow(int id, int slot, int level, int quality) {
  cfg::KongfuSoulCfg r;
  r.id = id;
  r.name = "soul" + std::to_string(id);
  r.equipmentType = slot;
  r.level = level;
  r.quality = quality;
  // The same for every row, so two stones are one too few for a wash and three are just enough.
  r.washNumber = 3;
  return r;
}

// A row is used in one of two ways: a quality with the number of rolls it needs, or a property
// with the number of times it must appear. The callers pass 0 for the half that does not apply.
cfg::NoticeKongfuSoulCfg Notice(int id, int quality, int number, int propertyId, int appear) {
  cfg::NoticeKongfuSoulCfg r;
  r.id = id;
  r.quality = quality;
  r.propertyNumber = number;
  r.propertyId = propertyId;
  r.appearNumber = appear;
  return r;
}

// The pending lists stay empty, so a test that needs rolls waiting for a save sets them on the
// returned soul.
KongfuSoul Soul(std::int64_t id, int cfgId, std::vector<KongfuSoulRP> fixed,
                std::vector<KongfuSoulRP> random = {}) {
  KongfuSoul s;
  s.kongfuSoulId = id;
  s.kongfuSoulCfgId = cfgId;
  s.fixedSoul = std::move(fixed);
  s.randomSoul = std::move(random);
  return s;
}

// Property ids: 1 health x1.5, 2 attack x0.25, 3 type 88, 4 type 89, 5 type 30 x2, 6 the
// health ratio 12, 7 type 90, 8 type 100 x3, 99 without a row.
// Soul rows: 40 slot 1 level 10 quality 2, 41 slot 1 level 20 quality 1, 42 slot 2 level 10
// quality 4, 43 slot 9 (no such slot).
class KongfuSoulManagerTest : public soulstest::SoulsTest {
 protected:
  void SetUp() override {
    SoulsTest::SetUp();
    cfg::KongfuSoulRandomPropertyCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::KongfuSoulRandomPropertyCfg>{
            Prop(1, 2, 1.5f), Prop(2, 3, 0.25f), Prop(3, 88, 0), Prop(4, 89, 0), Prop(5, 30, 2),
            Prop(6, 12, 1), Prop(7, 90, 1), Prop(8, 100, 3)}));
    cfg::KongfuSoulCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::KongfuSoulCfg>{SoulRow(40, 1, 10, 2), SoulRow(41, 1, 20, 1),
                                        SoulRow(42, 2, 10, 4), SoulRow(43, 9, 1, 1)}));
    cfg::KongfuSoulConstCfg consts;
    consts.id = 1;
    // Ties the wash check to the stone count the tests put into the fakes.
    consts.itemId = kStone;
    cfg::KongfuSoulConstCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::KongfuSoulConstCfg>{consts}));
    // Qualities 1 to 4 are remarkable from 6, 4, 5 and 0 rolls; property 5 from 2 rolls,
    // property 1 from 3; property 8 has no limit.
    cfg::NoticeKongfuSoulCfg::Load(tools::TableWriter::Write(std::vector<cfg::NoticeKongfuSoulCfg>{
        Notice(1, 1, 6, 0, 0), Notice(2, 2, 4, 0, 0), Notice(3, 3, 5, 0, 0), Notice(4, 4, 0, 0, 0),
        Notice(5, 0, 0, 5, 2), Notice(6, 0, 0, 8, -1), Notice(7, 0, 0, 1, 3)}));
    // Called once the tables are loaded, because the property limits are taken from the notice
    // rows.
    skills::KongfuSoulManagerInit();
    equipToken = KongfuSoulEvents::OnEquipKongfuSoul.Add([this](int r) { Heard("equip", r); });
    KongfuSoulEvents::OnResolveKongfuSoul.Add([this](int r, int n) { Heard("resolve", r, n); });
    KongfuSoulEvents::OnWashKongfuSoul.Add([this](int r, int c) { Heard("wash", r, c); });
    KongfuSoulEvents::OnSaveKongfuSoul.Add([this](int r, int c) { Heard("save", r, c); });
    KongfuSoulEvents::OnUplevelKongfuSoul.Add([this](const SUplevelKongfuSoul& m) {
      Heard("uplevel", m.uplevelResult, static_cast<int>(m.newKongfuSoul.kongfuSoulId));
    });
  }
  // The tables are static, so rows left loaded here would still be there for whatever test runs
  // next.
  void TearDown() override {
    cfg::KongfuSoulRandomPropertyCfg::Reset();
    cfg::KongfuSoulCfg::Reset();
    cfg::KongfuSoulConstCfg::Reset();
    cfg::NoticeKongfuSoulCfg::Reset();
    SoulsTest::TearDown();
  }

  // One line per event, with 0 in the second place when the event carries a single number: an
  // equip result of 2 is recorded as "equip 2 0".
  void Heard(const std::string& what, int a, int b = 0) {
    events.push_back(what + " " + std::to_string(a) + " " + std::to_string(b));
  }
  // Swapping empties the record, so each check sees just the events since the previous call.
  Lines Events() {
    Lines out;
    out.swap(events);
    return out;
  }
  // The manager is a single instance shared by the tests; they start from known souls by
  // delivering a snapshot, which replaces the whole state.
  static KongfuSoulManager& Mgr() { return KongfuSoulManager::Instance(); }

  // Worn: 1 in slot 1 (row 40, health 3 and attack 3), 2 in slot 2 (row 42, property 5 of 4).
  // In the bag: 10 (row 41, health 10), 11 (row 40, attack 8), 12 (row 42, type 88 random).
  void Standard() {
    // Slot 1 ends up with three souls, 1 worn and 10 and 11 in the bag, and slot 2 with two, 2
    // worn and 12 in the bag. The counts, scores and swaps checked below rest on these numbers, so
    // a change here moves many expectations.
    SKongfuSoul m;
    m.equipKongfuSoul[1] = Soul(1, 40, {{1, 3}}, {{2, 3}});
    m.equipKongfuSoul[2] = Soul(2, 42, {}, {{5, 4}});
    m.kongfuSoulInBag = {Soul(10, 41, {{1, 10}}), Soul(11, 40, {{2, 8}}),
                         Soul(12, 42, {{1, 1}}, {{3, 1}})};
    Deliver(m);
  }
  // Takes the next frame of type C from the server and gives its soul id. A frame that does not
  // come gives -1, an id no test uses, so the comparison fails without touching a null pointer.
  template <class C>
  std::int64_t SentId() {
    auto sent = server.Expect<C>();
    return sent ? sent->kongfuSoulId : -1;
  }

  Lines events;
  engine::Event<int>::Token equipToken{};
};

TEST_F(KongfuSoulManagerTest, InitSetsTheHandlerListsAndReadsTheLimitsFromTheFifthNoticeRow) {
  // The four quality rows have property 0 and make no entry, and neither does property 8, whose
  // appear number is -1.
  EXPECT_EQ(Mgr().PropertyLimits(), (std::map<int, std::int32_t>{{1, 3}, {5, 2}}));
  bool other = false;
  SKongfuSoul::handler.Add([&](SKongfuSoul&) { other = true; });
  // The second init replaces the handler list instead of adding to it: the lambda above is
  // dropped, while the manager still receives the snapshot exactly as before.
  skills::KongfuSoulManagerInit();
  Standard();
  EXPECT_FALSE(other);
  EXPECT_NE(Mgr().GetEquipKongfuSoul(1), nullptr);
}

TEST_F(KongfuSoulManagerTest, ASnapshotReplacesAllAndSkipsBadSlotsAndRepeatedSouls) {
  Standard();
  SKongfuSoul m;
  m.equipKongfuSoul[2] = Soul(20, 42, {});
  m.equipKongfuSoul[7] = Soul(21, 40, {});  // no such slot
  m.kongfuSoulInBag = {Soul(22, 40, {{2, 1}}), Soul(22, 40, {{2, 5}}),
                       Soul(20, 42, {})};  // already worn
  Deliver(m);
  // Slot 1 is missing from the new message, so it is emptied; a snapshot is not merged with what
  // was there.
  EXPECT_EQ(Mgr().GetEquipKongfuSoul(1), nullptr);
  ASSERT_NE(Mgr().GetEquipKongfuSoul(2), nullptr);
  EXPECT_EQ(Mgr().GetEquipKongfuSoul(2)->kongfuSoulId, 20);
  EXPECT_EQ(Mgr().GetEquipKongfuSoul(7), nullptr);
  EXPECT_EQ(Mgr().GetKongfuSoulInBag(10), nullptr);
  ASSERT_NE(Mgr().GetKongfuSoulInBag(22), nullptr);
  EXPECT_EQ(Mgr().GetKongfuSoulInBag(22)->fixedSoul[0].property, 5);  // the later kept
  EXPECT_EQ(Mgr().GetKongfuSoulInBag(20), nullptr);
  // One error each for soul 21 in slot 7, the repeated soul 22, and soul 20 listed in the bag
  // while worn.
  EXPECT_EQ(Errors().size(), 3u);
  // An empty snapshot leaves nothing; a pushed soul joins the bag, a repeated one replaces it.
  Deliver(SKongfuSoul{});
  EXPECT_EQ(Mgr().GetOneTypeKongfuSoulNumber(2), 0);
  SAddKongfuSoulInBag add;
  add.newKongfuSoul = Soul(30, 40, {{2, 1}});
  Deliver(add);
  add.newKongfuSoul.fixedSoul[0].property = 9;
  Deliver(add);
  ASSERT_NE(Mgr().GetKongfuSoulInBag(30), nullptr);
  EXPECT_EQ(Mgr().GetKongfuSoulInBag(30)->fixedSoul[0].property, 9);
  EXPECT_EQ(Events(), Lines{});  // no event for the snapshot or the push
}

TEST_F(KongfuSoulManagerTest, EachRequestIsCheckedInOrderBeforeItIsSent) {
  Standard();
  // Equal to the level of row 41, so the equip cases below are refused for the missing bag entry
  // and not for the level.
  fakes->level = 20;
  fakes->items[kStone] = 2;
  struct Case {
    const char* what;
    // The requests share one signature, so a single loop can call them through a member pointer.
    bool (KongfuSoulManager::*request)(std::int64_t);
    std::int64_t id;
    const char* log;
  };
  const Case refused[] = {
      {"equip unknown", &KongfuSoulManager::EquipKongfuSoul, 99,
       "[KongfuSoulManager.EquipKongfuSoul] there is not this kongfuSoulId in bag"},
      {"equip worn", &KongfuSoulManager::EquipKongfuSoul, 1,
       "[KongfuSoulManager.EquipKongfuSoul] there is not this kongfuSoulId in bag"},
      {"resolve worn", &KongfuSoulManager::ResolveKongfuSoul, 1,
       "[KongfuSoulManager.ResolveKongfuSoul] there is not this kongfuSoulId in bag"},
      {"wash unknown", &KongfuSoulManager::WashKongfuSoul, 99,
       "[KongfuSoulManager.WashKongfuSoul] player not have this kongfuSoulId"},
      {"wash two stones", &KongfuSoulManager::WashKongfuSoul, 1,
       "[KongfuSoulManager.WashKongfuSoul] player not have enough wash stone"},
      {"save unknown", &KongfuSoulManager::SaveKongfuSoul, 99,
       "[KongfuSoulManager.SaveKongfuSoul] player not have this kongfuSoulId"},
      {"save nothing pending", &KongfuSoulManager::SaveKongfuSoul, 1,
       "[KongfuSoulManager.SaveKongfuSoul] this kongfuSoul not have wait property"},
      {"uplevel unknown", &KongfuSoulManager::UplevelKongfuSoul, 99,
       "[KongfuSoulManager.UplevelKongfuSoul] player not have this kongfuSoulId"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE((Mgr().*c.request)(c.id));
    // Exactly one line per refusal: the first check that fails ends the request. Reading the
    // errors also clears them for the next case.
    EXPECT_EQ(Errors(), Lines{c.log});
  }
  fakes->items[kStone] = 3;
  // Type 88 among the random rolls: no wash, whatever the stones.
  EXPECT_FALSE(Mgr().WashKongfuSoul(12));
  EXPECT_EQ(Errors(),
            Lines{"[KongfuSoulManager.WashKongfuSoul] this kongfusoul has no wash property"});
  // One below the level 20 that soul 10's row asks for.
  fakes->level = 19;
  EXPECT_FALSE(Mgr().EquipKongfuSoul(10));
  EXPECT_EQ(Errors(),
            Lines{"[KongfuSoulManager.EquipKongfuSoul] role level is less than kongfuSoul level"});
  // The server has received no frame from any of the refusals so far.
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});

  // Level equal to the soul's, stones equal to its wash number: sent.
  fakes->level = 20;
  EXPECT_TRUE(Mgr().EquipKongfuSoul(10));
  EXPECT_EQ(SentId<CEquipKongfuSoul>(), 10);
  EXPECT_TRUE(Mgr().ResolveKongfuSoul(11));
  EXPECT_EQ(SentId<CResolveKongfuSoul>(), 11);
  EXPECT_TRUE(Mgr().WashKongfuSoul(1));  // a worn soul washes too
  EXPECT_EQ(SentId<CWashKongfuSoul>(), 1);
  EXPECT_TRUE(Mgr().UplevelKongfuSoul(2));
  EXPECT_EQ(SentId<CUplevelKongfuSoul>(), 2);
  EXPECT_EQ(Errors(), Lines{});
}

TEST_F(KongfuSoulManagerTest, WearingPutsTheSlotsSoulIntoTheBagAndAFailureChangesNothing) {
  Standard();
  // The number covers the worn soul together with those in the bag: 1, 10 and 11.
  EXPECT_EQ(Mgr().GetOneTypeKongfuSoulNumber(1), 3);
  SEquipKongfuSoul m;
  m.equipResult = KongfuSoulResult::LessLevel;
  m.kongfuSoulId = 10;
  Deliver(m);
  // The answer is the slot the soul is worn in, or 0 when it is not worn, so it serves both as a
  // test and as a position.
  EXPECT_EQ(Mgr().isEquipKongfuSoul(1), 1);
  m.equipResult = KongfuSoulResult::Success;
  Deliver(m);
  EXPECT_EQ(Mgr().isEquipKongfuSoul(10), 1);
  EXPECT_EQ(Mgr().isEquipKongfuSoul(1), 0);
  EXPECT_NE(Mgr().GetKongfuSoulInBag(1), nullptr);
  EXPECT_EQ(Mgr().GetKongfuSoulInBag(10), nullptr);
  // The swap moves soul 1 into the bag and takes soul 10 out of it, which leaves the total for the
  // slot as it was.
  EXPECT_EQ(Mgr().GetOneTypeKongfuSoulNumber(1), 3);
  std::vector<std::int64_t> inBag;
  for (const auto& s : Mgr().GetOneTypeKongfuSoulListInBag(1)) inBag.push_back(s->kongfuSoulId);
  EXPECT_EQ(inBag, (std::vector<std::int64_t>{1, 11}));
  // A soul the client does not hold: nothing changes, the event still comes.
  m.kongfuSoulId = 99;
  Deliver(m);
  // The event carries the server's result code and is raised for each reply, whether or not the
  // souls changed: 2 is the refusal for the level, and the last 0 belongs to the unknown soul 99.
  EXPECT_EQ(Events(), (Lines{"equip 2 0", "equip 0 0", "equip 0 0"}));
  EXPECT_EQ(Mgr().isEquipKongfuSoul(10), 1);
  // One worn soul and none in the bag.
  SKongfuSoul only;
  only.equipKongfuSoul[2] = Soul(2, 42, {});
  Deliver(only);
  EXPECT_EQ(Mgr().GetOneTypeKongfuSoulNumber(2), 1);
  EXPECT_TRUE(Mgr().GetOneTypeKongfuSoulListInBag(2).empty());
}

TEST_F(KongfuSoulManagerTest, ResolveAndPutAwayTakeTheSoulOutOfTheBag) {
  Standard();
  SResolveKongfuSoul r;
  // A refusal must leave the soul in the bag; its event still passes on the code, 3, and the stone
  // number from the message.
  r.resolveResult = KongfuSoulResult::OnEquip;
  r.kongfuSoulId = 11;
  r.soulStoneNumber = 0;
  Deliver(r);
  EXPECT_NE(Mgr().GetKongfuSoulInBag(11), nullptr);
  r.resolveResult = KongfuSoulResult::Success;
  r.soulStoneNumber = 6;
  Deliver(r);
  EXPECT_EQ(Mgr().GetKongfuSoulInBag(11), nullptr);
  EXPECT_EQ(Events(), (Lines{"resolve 3 0", "resolve 0 6"}));
  SPutawayKongfuSoul p;
  p.kongfuSoulId = 10;
  Deliver(p);
  EXPECT_EQ(Mgr().GetKongfuSoulInBag(10), nullptr);
  // With 11 resolved and 10 put away, only the worn soul 1 is left for this slot.
  EXPECT_EQ(Mgr().GetOneTypeKongfuSoulNumber(1), 1);
}

TEST_F(KongfuSoulManagerTest, AWashSetsThePendingRollsAndASaveMakesThemCurrent) {
  Standard();
  auto worn = Mgr().GetEquipKongfuSoul(1);  // health 3 (5) and attack 3 (1): score 6
  SWashKongfuSoul w;
  w.kongfuSoulId = 1;
  // Stored just as the server sends it. The client's own score for these pending rolls would be 6
  // + 6 = 12, so the two must not be mixed up.
  w.washScore = 40;
  w.waitFixedSoul = {{1, 4}};   // 6.5 -> 6
  w.waitRandomSoul = {{8, 2}};  // 6.5 -> 6
  // The message carries full pending rolls even with a failure code, which shows that the code is
  // looked at before the rolls are taken.
  for (int failed : {KongfuSoulResult::NotWashItem, KongfuSoulResult::NoWash}) {
    w.washResult = failed;
    Deliver(w);
  }
  EXPECT_TRUE(worn->waitFixedSoul.empty());
  EXPECT_EQ(worn->washScore, 0);
  w.washResult = KongfuSoulResult::Success;
  Deliver(w);
  // The caller's soul sees the wash in place; the current rolls stay.
  EXPECT_EQ(worn->waitRandomSoul.size(), 1u);
  EXPECT_EQ(worn->washScore, 40);
  EXPECT_EQ(worn->fixedSoul[0].property, 3);
  // The second number is the change in score a save would bring: the pending 12 less the current
  // 6. A failed wash reports 0.
  EXPECT_EQ(Events(), (Lines{"wash 1 0", "wash 4 0", "wash 0 6"}));

  EXPECT_TRUE(Mgr().SaveKongfuSoul(1));
  EXPECT_EQ(SentId<CSaveKongfuSoul>(), 1);
  SSaveKongfuSoul s;
  s.kongfuSoulId = 1;
  s.saveResult = KongfuSoulResult::NoWaitProperty;
  Deliver(s);
  EXPECT_EQ(worn->randomSoul[0].randomPropertyCfgId, 2);
  s.saveResult = KongfuSoulResult::Success;
  Deliver(s);
  // The change is again 12 - 6 = 6. It has to be measured before the pending rolls become the
  // current ones, since afterwards the old score is gone.
  EXPECT_EQ(Events(), (Lines{"save 5 0", "save 0 6"}));
  EXPECT_EQ(worn->fixedSoul.size(), 1u);
  EXPECT_EQ(worn->fixedSoul[0].property, 4);
  EXPECT_EQ(worn->randomSoul[0].randomPropertyCfgId, 8);
  EXPECT_TRUE(worn->waitFixedSoul.empty());
  EXPECT_TRUE(worn->waitRandomSoul.empty());
  // Health 4 and property 8 of 2 now count as current rolls, 6 each.
  EXPECT_EQ(Mgr().GetOneKongfuSoulCombat(1), 12);
  // The save emptied both pending lists, so a second one is refused locally and sends nothing.
  EXPECT_FALSE(Mgr().SaveKongfuSoul(1));
  EXPECT_EQ(Errors(),
            Lines{"[KongfuSoulManager.SaveKongfuSoul] this kongfuSoul not have wait property"});
}

TEST_F(KongfuSoulManagerTest, ALevelUpPutsTheNewSoulWhereTheOldOneWas) {
  Standard();
  SUplevelKongfuSoul u;
  u.uplevelResult = 1;
  u.oldKongfuSoulId = 1;
  // The new soul has its own id and row, so the place must be found by the old id; nothing in the
  // new soul says where the old one was.
  u.newKongfuSoul = Soul(50, 41, {{1, 20}});
  Deliver(u);
  EXPECT_EQ(Mgr().isEquipKongfuSoul(1), 1);
  u.uplevelResult = KongfuSoulResult::Success;
  Deliver(u);
  EXPECT_EQ(Mgr().isEquipKongfuSoul(50), 1);
  EXPECT_EQ(Mgr().GetKongfuSoulInBag(50), nullptr);
  // Still 10 and 11: soul 50 took the slot directly, and the old soul 1 did not fall into the bag
  // as it would when another soul is worn.
  EXPECT_EQ(Mgr().GetOneTypeKongfuSoulListInBag(1).size(), 2u);
  u.oldKongfuSoulId = 11;
  u.newKongfuSoul = Soul(51, 41, {});
  Deliver(u);
  EXPECT_EQ(Mgr().GetKongfuSoulInBag(11), nullptr);
  EXPECT_NE(Mgr().GetKongfuSoulInBag(51), nullptr);
  // A soul the client does not hold: nothing is added.
  u.oldKongfuSoulId = 99;
  u.newKongfuSoul = Soul(52, 41, {});
  Deliver(u);
  EXPECT_EQ(Mgr().GetKongfuSoulInBag(52), nullptr);
  // The id recorded is that of the new soul, taken from the message, so it appears even after a
  // failure and for soul 52, which was never stored.
  EXPECT_EQ(Events(), (Lines{"uplevel 1 50", "uplevel 0 50", "uplevel 0 51", "uplevel 0 52"}));
}

TEST_F(KongfuSoulManagerTest, EachRollAddsItsScoreRoundedInSinglePrecision) {
  struct Case {
    std::vector<KongfuSoulRP> fixed, random;
    int score;
  };
  // The third case tells rounding by roll from rounding the sum: 4.5 + 0.75 + 0.5 would truncate
  // to 5, while the rolls on their own give 5 and 1. Truncation goes toward zero, so a negative
  // roll ends at -4 and not at -5.
  const Case cases[] = {
      {{{1, 3}}, {}, 5},          // 1.5 x 3 + 0.5 = 5
      {{}, {{2, 3}}, 1},          // 0.25 x 3 + 0.5 = 1.25
      {{{1, 3}}, {{2, 3}}, 6},    // each roll rounded on its own
      {{{1, -3}}, {}, -4},        // -4.5 + 0.5 truncated toward zero
      {{{99, 50}}, {{8, 1}}, 3},  // a roll without its row adds nothing
      {{}, {}, 0},
  };
  for (const Case& c : cases) {
    KongfuSoul s = Soul(1, 40, c.fixed, c.random);
    s.waitFixedSoul = {{8, 100}};  // pending rolls never count
    EXPECT_EQ(KongfuSoulManager::GetOneKongfuSoulCombat(s), c.score) << c.score;
  }
  Standard();
  EXPECT_EQ(Mgr().GetOneKongfuSoulCombat(1), 6);
  // Health 10 gives 1.5 x 10 + 0.5 = 15.5, truncated to 15.
  EXPECT_EQ(Mgr().GetOneKongfuSoulCombat(10), 15);
  // An id the client does not hold scores 0 instead of failing.
  EXPECT_EQ(Mgr().GetOneKongfuSoulCombat(99), 0);
  // Wearing soul 10 in slot 1 in place of soul 1; slot 3 is empty.
  EXPECT_EQ(Mgr().GetEquipNewKongfuSoulCombatChange(*Mgr().GetKongfuSoulInBag(10)), 9);
  KongfuSoul third = Soul(60, 43, {{1, 2}});  // a row of no slot: its full score
  EXPECT_EQ(Mgr().GetEquipNewKongfuSoulCombatChange(third), 3);
  KongfuSoul pending = Soul(61, 40, {{1, 3}});
  pending.waitRandomSoul = {{8, 1}, {8, 1}};
  EXPECT_EQ(KongfuSoulManager::GetSavePropertyCombatChange(pending), 1);  // 3 + 3 - 5
  // The flag picks the list pair that is counted: true for the two pending rolls, false for the
  // one current roll.
  EXPECT_EQ(KongfuSoulManager::GetOneKongfuSoulPropertyNumber(pending, true), 2);
  EXPECT_EQ(KongfuSoulManager::GetOneKongfuSoulPropertyNumber(pending, false), 1);
}

TEST_F(KongfuSoulManagerTest, RollsAreRemarkableByTheirCountOrAPropertysLimit) {
  using RPs = std::vector<KongfuSoulRP>;
  struct Case {
    const char* what;
    int cfgId;
    RPs fixed, random;
    bool best;
  };
  // Either rule is enough: the rolls of both lists together reach the number for the soul's
  // quality, or one property appears as often as its limit. Appearances count, not values, so
  // property 5 with 1 and 9 is simply two. Row 41 is quality 1 and needs six rolls, which keeps
  // the count rule out of the two cases that use it. Without a soul row there is no quality, and
  // the limits alone decide.
  const Case cases[] = {
      {"empty, even at a threshold of 0", 42, {}, {}, false},
      {"quality 4 threshold 0, one roll", 42, {{2, 1}}, {}, true},
      {"quality 2: 4 rolls", 40, {{2, 1}, {2, 1}}, {{7, 1}, {8, 1}}, true},
      {"quality 2: 3 rolls", 40, {{2, 1}}, {{7, 1}, {8, 1}}, false},
      {"property 5 twice, one list empty", 40, {}, {{5, 1}, {5, 9}}, true},
      {"property 5 across both lists", 40, {{5, 1}}, {{5, 1}}, true},
      {"property 1 twice of 3", 41, {{1, 1}}, {{1, 1}}, false},
      {"property 8 has no limit", 41, {{8, 1}, {8, 1}}, {{8, 1}}, false},
      {"no soul row: limits only", 77, {{5, 1}, {5, 1}}, {}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mgr().isBestProperty(c.cfgId, c.fixed, c.random), c.best) << c.what;
  }
}

TEST_F(KongfuSoulManagerTest, QualityNamesAreTheFourTextsAndEmptyOtherwise) {
  SetStrings({{6294, "jia"}, {6295, "yi"}, {6296, "bing"}, {6297, "ding"}});
  // Qualities 1 to 4 take the texts 6294 to 6297 in order; the values on either side, 0 and 5,
  // have no text.
  const std::pair<int, std::string> cases[] = {{0, ""},     {1, "jia"},  {2, "yi"},
                                               {3, "bing"}, {4, "ding"}, {5, ""}};
  for (const auto& [quality, name] : cases) {
    EXPECT_EQ(KongfuSoulManager::GetKongfuSoulQuality(quality, false), name) << quality;
    // The flag makes no difference to the names here.
    EXPECT_EQ(KongfuSoulManager::GetKongfuSoulQuality(quality, true), name) << quality;
  }
}

TEST_F(KongfuSoulManagerTest, TheSumsCountTheWornSoulsCurrentRollsOnly) {
  SKongfuSoul m;
  m.equipKongfuSoul[1] = Soul(1, 40, {{1, 3}, {6, 500}}, {{5, 4}, {8, 1}});
  m.equipKongfuSoul[2] = Soul(2, 42, {{3, 2000}}, {{5, 6}, {7, 9}, {4, 100}});
  // Health 1000 that is still pending, and the health 10 of the bag soul below, would show at once
  // in the sum for type 2, which has to stay 3.
  m.equipKongfuSoul[2].waitRandomSoul = {{1, 1000}};
  m.kongfuSoulInBag = {Soul(10, 41, {{1, 10}})};
  Deliver(m);
  struct Case {
    // The type is the property type from the row, not the row's id: property 5 is asked for as
    // type 30.
    int type, slot, sum;
  };
  // Type 30 gives 4 + 6 = 10 over both souls but 4 in slot 1 alone. An empty slot and a type
  // nobody has rolled both give 0.
  const Case cases[] = {
      {2, 0, 3},     {12, 0, 500}, {30, 0, 10}, {88, 0, 2000}, {89, 0, 100},
      {88, 2, 2000}, {88, 1, 0},   {30, 1, 4},  {2, 3, 0},     {3, 0, 0},
  };
  for (const Case& c : cases) {
    // Slot 0 is only this table's mark for the overload that sums all the slots.
    const int sum = c.slot == 0 ? Mgr().GetEquipKongfuSoulProperty(c.type)
                                : Mgr().GetEquipKongfuSoulProperty(c.type, c.slot);
    EXPECT_EQ(sum, c.sum) << c.type << " slot " << c.slot;
  }
  // Properties 5 (type 30) summed over both souls and 8 (type 100); health, the ratio 12, 88,
  // 89 and 90 are left out.
  EXPECT_EQ(Mgr().GetEquipDetailProperty(), (std::map<int, int>{{5, 10}, {8, 1}}));
}

TEST_F(KongfuSoulManagerTest, TheSellableListLeavesOutType89AndWhatTheTradingHouseRefuses) {
  SKongfuSoul m;
  m.kongfuSoulInBag = {Soul(10, 41, {{1, 2}}),      // 3
                       Soul(11, 40, {{1, 6}}),      // 9
                       Soul(12, 42, {}, {{4, 1}}),  // type 89
                       Soul(13, 40, {{1, 2}}),      // 3, after 10
                       Soul(14, 42, {{1, 20}})};    // refused by the trading house
  Deliver(m);
  // The refusal goes by the soul's config id, not by the id of the single soul.
  fakes->noDeal = {42};
  std::vector<std::int64_t> ids;
  for (const auto& s : Mgr().GetCanDealKongfuSoulInBag()) ids.push_back(s->kongfuSoulId);
  // Highest score first, so soul 11 of level 10 stands before soul 10 of level 20. Souls 10 and 13
  // tie at 3 and come in the order of their ids.
  EXPECT_EQ(ids, (std::vector<std::int64_t>{11, 10, 13}));
}

TEST_F(KongfuSoulManagerTest, TheOrdersAreByLevelQualityAndScoreAndByTruncatedScore) {
  std::vector<KongfuSoul> souls = {Soul(1, 42, {{1, 2}}),   // level 10 quality 4
                                   Soul(2, 40, {{1, 2}}),   // level 10 quality 2, score 3
                                   Soul(3, 41, {}),         // level 20
                                   Soul(4, 40, {{1, 6}}),   // level 10 quality 2, score 9
                                   Soul(5, 40, {{1, 2}})};  // equal to 2: by id
  // std::sort does not keep equal elements in their order, so the comparison has to end with the
  // id for the result to be definite.
  std::sort(souls.begin(), souls.end(), &KongfuSoulManager::KongfuSoulCamparer);
  std::vector<std::int64_t> ids;
  for (const auto& s : souls) ids.push_back(s.kongfuSoulId);
  // Higher level first, then the lower quality, then the higher score, then the lower id. Soul 3
  // leads with level 20; 4, 2 and 5 follow with quality 2 and scores 9, 3 and 3; soul 1 comes last
  // for its quality 4.
  EXPECT_EQ(ids, (std::vector<std::int64_t>{3, 4, 2, 5, 1}));
  // 1.5 truncates to 1 and 0.25 to 0 before the multiplication.
  std::vector<KongfuSoulRP> rolls = {{2, 1000}, {1, 3}, {8, 2}, {1, 7}};
  std::sort(rolls.begin(), rolls.end(), &KongfuSoulManager::PropertyCamparer);
  // The products are 1 x 7 = 7, 3 x 2 = 6, 1 x 3 = 3 and 0 x 1000 = 0. With the full factor 0.25
  // the attack roll would reach 250 and come first.
  const std::vector<std::pair<int, int>> expected = {{1, 7}, {8, 2}, {1, 3}, {2, 1000}};
  ASSERT_EQ(rolls.size(), expected.size());
  for (std::size_t i = 0; i < rolls.size(); ++i) {
    EXPECT_EQ(rolls[i].randomPropertyCfgId, expected[i].first) << i;
    EXPECT_EQ(rolls[i].property, expected[i].second) << i;
  }
}

TEST_F(KongfuSoulManagerTest, TheRowsAnswerTheHubAndLogoutForgetsTheSouls) {
  // Both installs are needed: the checks below read the souls through the property and combat
  // sources as well as through the skills interface of the hub.
  skills::InstallKongfuSouls();
  skills::SkillsProvider::Install();
  SKongfuSoul m;
  m.equipKongfuSoul[1] = Soul(1, 40, {{1, 3}, {6, 500}}, {{5, 4}});
  m.equipKongfuSoul[2] = Soul(2, 42, {{3, 2000}});
  Deliver(m);
  // The source is asked by property type, so 2 finds the health 3 and 12 the ratio 500.
  EXPECT_EQ(hub::PropSources::Get(hub::PropSource::KongfuSoulEquip, 2), 3);
  EXPECT_EQ(hub::PropSources::Get(hub::PropSource::KongfuSoulEquip, 12), 500);
  const auto entries = hub::CombatSources::KongfuSoul(1);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[2].randomPropertyCfgId, 5);  // fixed rolls, then random ones
  EXPECT_TRUE(hub::CombatSources::KongfuSoul(3).empty());
  EXPECT_EQ(hub::Skills().GetEquipKongfuSoulProperty(2), 3);
  EXPECT_EQ(hub::Skills().GetEquipKongfuSoulPropertyOfSlot(88, 2), 2000);
  // The hub gives the detail as a list of pairs where the manager gives a map. Health, the ratio
  // and type 88 are left out here as well, which leaves property 5 alone.
  EXPECT_EQ(hub::Skills().GetEquipDetailProperty(), (std::vector<std::pair<int, int>>{{5, 4}}));

  // Forgets the souls but leaves the hub's sources installed, so they go on answering, now with
  // zero and empty lists.
  skills::ClearKongfuSoulState();
  EXPECT_EQ(hub::PropSources::Get(hub::PropSource::KongfuSoulEquip, 2), 0);
  EXPECT_TRUE(hub::CombatSources::KongfuSoul(1).empty());
  EXPECT_TRUE(hub::Skills().GetEquipDetailProperty().empty());
  // The handlers stay: the next role's snapshot is taken.
  Deliver(m);
  // Soul 2 is back in slot 2, which is the number returned.
  EXPECT_EQ(Mgr().isEquipKongfuSoul(2), 2);
}

}  // namespace

}  // namespace kongfu_soul_manager_test
