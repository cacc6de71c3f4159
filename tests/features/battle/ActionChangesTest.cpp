// The fighter change actions on the fake clock: blows with their cries and spoken damage, a
// heal's silent slot, deaths crying together, the watcher menu's silence, the property and buff
// changes, flights to the side's escape point and fighters going wild.

#include <cmath>

#include "ActionTestEnv.h"
#include "app/Utils.h"
#include "features/battle/ActionChanges.h"
#include "hub/BattleEvent.h"

namespace action_changes_test {

namespace {

using actiontest::Fighter;
using actiontest::kRoleId;
using battle::msg::FighterInfo;
using Rows = std::vector<std::string>;

// hp is the value after the change and delta the signed step. The record takes hp as sent: in the
// three-blow test it ends at 40, the last message's value. hit picks the cry: 1, 2 and 3 give s41,
// s42 and s43, while 0 gives none, though a negative delta is still spoken.
std::shared_ptr<battle::msg::SHpChanged> Hp(std::int64_t id, int hp, int delta, int hit) {
  auto m = std::make_shared<battle::msg::SHpChanged>();
  m->fighterId = id;
  m->hp = hp;
  m->delta = delta;
  m->hit = hit;
  return m;
}

std::shared_ptr<battle::msg::SDie> Death(std::int64_t id) {
  auto m = std::make_shared<battle::msg::SDie>();
  m->fighterId = id;
  return m;
}

// Keeps what listeners are told (events) apart from what the player hears (Table()), so a test can
// show that one happened without the other, as under the watcher menu.
class ActionChangesTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    tokens.push_back(
        BattleEvent::OnHpChanged.Add([this](std::int64_t id, int hp, int delta, int hit) {
          events.push_back("hp " + std::to_string(id) + " " + std::to_string(hp) + " " +
                           std::to_string(delta) + " " + std::to_string(hit));
        }));
    // Deaths carry a time stamp because the moment they are announced is under test; for blows
    // only order and values are compared.
    tokens.push_back(BattleEvent::OnDie.Add(
        [this](std::int64_t id) { events.push_back(Stamp() + " die " + std::to_string(id)); }));
  }
  void TearDown() override {
    // The handlers capture this fixture, so they must go before it is destroyed.
    BattleEvent::OnHpChanged.Clear();
    BattleEvent::OnDie.Clear();
    ActionTest::TearDown();
  }
  // Side 0 holds kRoleId and 7002, side 1 holds 8001 and 8002; the expected side and order of
  // names below rest on this layout.
  void Fight() {
    StartBattle({Fighter(kRoleId, 0, 1, FighterInfo::Player, 1), Fighter(7002, 0, 2),
                 Fighter(8001, 1, 1), Fighter(8002, 1, 2)});
  }
  std::vector<std::uint64_t> tokens;
  std::vector<std::string> events;
};

// Three blows: cries HIT_DURATION apart, the numbers one after another as fast as spoken; the
// action ends when both are over.
TEST_F(ActionChangesTest, ThreeBlowsCryOneSlotApartAndSpeakTheirDamage) {
  Fight();
  // Speech shorter than a cry slot separates the two queues: numbers follow 0.27 s apart (0.2 s of
  // speech plus frame steps), cries 0.5 s apart.
  speechSeconds = 0.2;
  auto hp = Append<battle::ActionHpChanged>(Type::HpChanged);
  hp->Add(Hp(8001, 90, -10, 1));
  hp->Add(Hp(8001, 70, -20, 2));
  hp->Add(Hp(8001, 40, -30, 3));
  Play(3);
  EXPECT_EQ(Table(), (Rows{
                         "0.03 speak 十",
                         "0.03 sound s41",
                         "0.30 speak 二十",
                         "0.53 sound s42",
                         "0.57 speak 三十",
                         "1.03 sound s43",
                     }));
  EXPECT_TRUE(hp->IsFinished());
  EXPECT_EQ(Mgr().GetFighterInfo(8001)->hp, 40);
  EXPECT_EQ(events, (Rows{"hp 8001 90 -10 1", "hp 8001 70 -20 2", "hp 8001 40 -30 3"}));
}

// A flood of blows: the first ones cry and are spoken, the records of the rest change at once
// and their count and total damage are spoken in one line; the action ends within seconds.
TEST_F(ActionChangesTest, BlowsPastTheNarratedOnesAreSummedInOneLine) {
  using battle::ActionHpChanged;
  constexpr int kBlows = 30000;
  Fight();
  speechSeconds = 0.2;
  auto hp = Append<ActionHpChanged>(Type::HpChanged);
  // hp runs from 30000 down to 1, so a final record of 1 proves that the last blow was applied
  // too. With hit 0 no cry adds rows, and the table holds spoken lines only.
  for (int i = 0; i < kBlows; ++i) hp->Add(Hp(8001, kBlows - i, -2, 0));
  hp->Add(Hp(8002, 5, 3, 0));  // a heal past the cap: silent, its record changed
  // Allows a second for each narrated blow and two more for the summary; the time does not grow
  // with kBlows.
  Play(static_cast<double>(ActionHpChanged::kMaxNarrated) + 2);
  const Rows table = Table();
  ASSERT_EQ(table.size(), ActionHpChanged::kMaxNarrated + 1);
  EXPECT_NE(table[0].find(" speak 二"), std::string::npos) << table[0];
  // The summary covers the blows past the cap: 30000 less kMaxNarrated of them, at 2 damage each,
  // hence twice that count as the total. The heal enters neither number.
  const std::string more = std::to_string(kBlows - ActionHpChanged::kMaxNarrated);
  EXPECT_NE(table.back().find(" speak <1500>" + Utils::GetNumberTTSText(more) + "," +
                              Utils::GetNumberTTSText(std::to_string(2 * std::stoi(more)))),
            std::string::npos)
      << table.back();
  EXPECT_TRUE(hp->IsFinished());
  EXPECT_EQ(Mgr().GetFighterInfo(8001)->hp, 1);
  EXPECT_EQ(Mgr().GetFighterInfo(8002)->hp, 5);
  EXPECT_EQ(events.size(), static_cast<std::size_t>(kBlows + 1));
}

// The heal stands first in the queue, so the blow's cry moves from 0.03 to 0.53.
TEST_F(ActionChangesTest, AHealTakesASlotSilently) {
  Fight();
  auto hp = Append<battle::ActionHpChanged>(Type::HpChanged);
  hp->Add(Hp(7002, 120, 20, 0));
  hp->Add(Hp(8001, 90, -10, 1));
  // The number of the blow needs no slot of the heal: it is spoken at once; its cry waits.
  Play(3);
  EXPECT_EQ(Table(), (Rows{"0.03 speak 十", "0.53 sound s41"}));
  EXPECT_EQ(events, (Rows{"hp 7002 120 20 0", "hp 8001 90 -10 1"}));
}

TEST_F(ActionChangesTest, WithTheWatcherMenuOpenRecordsChangeSilently) {
  StartBattle({Fighter(7001, 0, 1), Fighter(8001, 1, 1)}, true);
  Mgr().InGuardPanel = true;
  auto hp = Append<battle::ActionHpChanged>(Type::HpChanged);
  hp->Add(Hp(8001, 90, -10, 1));
  auto die = Append<battle::ActionDie>(Type::Die);
  die->Add(Death(8001));
  Play(2);
  EXPECT_EQ(Table(), Rows{});
  // The silent blow still holds its slot: 0.03 plus 0.5, and a frame later the death follows at
  // 0.57. The death itself waits for no cry.
  EXPECT_EQ(events, (Rows{"hp 8001 90 -10 1", "0.57 die 8001"}));
  EXPECT_EQ(Mgr().GetFighterInfo(8001)->hp, 90);
  // Dead at 90 hp: the flag comes from the death message, not from hp reaching zero.
  EXPECT_TRUE(Mgr().GetFighterInfo(8001)->dead);
}

TEST_F(ActionChangesTest, TwoDeathsCryTogetherAndEndAfterTheLongerCry) {
  Fight();
  auto die = Append<battle::ActionDie>(Type::Die);
  die->Add(Death(8001));
  die->Add(Death(8002));
  Play(2);
  EXPECT_TRUE(die->IsFinished());
  EXPECT_EQ(Table(), (Rows{"0.03 sound s44", "0.03 sound s44"}));
  // Both cries last the clip's second.
  EXPECT_EQ(events, (Rows{"1.07 die 8001", "1.07 die 8002"}));
}

// The tag is 1402 when the named fighters are all of side 0 and 1403 as soon as one is of side 1.
// The closing 三 is the 3 given to Init. One id without a record silences the whole line, even for
// 8001 beside it.
TEST_F(ActionChangesTest, GoingWildNamesTheSideAndTheFighters) {
  struct Case {
    const char* what;
    std::vector<std::int64_t> ids;
    Rows rows;
  };
  const Case cases[] = {
      {"one enemy", {8001}, {"0.03 speak <1403>wolf<1497>三"}},
      {"two of the own side", {kRoleId, 7002}, {"1.53 speak <1402>f5001、wolf<1497>三"}},
      {"a mixed pair", {7002, 8002}, {"3.03 speak <1403>wolf、wolf<1497>三"}},
      {"none: ends at once", {}, {}},
      {"a fighter without a record: silent", {8001, 999}, {}},
  };
  Fight();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto wild = Append<battle::ActionGoWild>(Type::GoWild);
    wild->Init(c.ids, 3);
    // The clock and the battle run on between cases, so each spoken line starts 1.5 s after the
    // one before: 0.03, 1.53, 3.03.
    Play(1.5);
    EXPECT_TRUE(wild->IsFinished());
    // Table() hands over only the rows added since its last call, so each case sees its own.
    EXPECT_EQ(Table(), c.rows);
  }
}

TEST_F(ActionChangesTest, PropertiesAndBuffsChangeAtOnce) {
  Fight();
  std::vector<std::string> seen;
  BattleEvent::OnPhysicalAtkChanged.Add([&](std::int64_t id, int v, int d) {
    seen.push_back("atkP " + std::to_string(id) + " " + std::to_string(v) + " " +
                   std::to_string(d));
  });
  BattleEvent::OnMagicDefChanged.Add([&](std::int64_t id, int v, int d) {
    seen.push_back("defM " + std::to_string(id) + " " + std::to_string(v) + " " +
                   std::to_string(d));
  });
  BattleEvent::OnAddBuff.Add([&](std::int64_t id) { seen.push_back("add " + std::to_string(id)); });
  battle::msg::SPhysicalAtkChanged atk;
  atk.fighterId = 8001;
  atk.physicalAtk = 130;
  atk.delta = 30;
  Append<battle::ActionPhysicalAtkChanged>(Type::PhysicalAtkChanged)->Init(atk);
  battle::msg::SMagicDefChanged def;
  def.fighterId = 7002;
  def.magicDef = 55;
  def.delta = -5;
  Append<battle::ActionMagicDefChanged>(Type::MagicDefChanged)->Init(def);
  battle::msg::SAddBuff buff;
  buff.fighterId = 8002;
  Append<battle::ActionAddBuff>(Type::AddBuff)->Init(buff);
  Play(0.1);
  // The order of the entries shows the three actions running one after another, all within 0.1 s.
  EXPECT_EQ(seen, (Rows{"atkP 8001 130 30", "defM 7002 55 -5", "add 8002"}));
  EXPECT_EQ(Mgr().GetFighterInfo(8001)->atkP, 130);
  EXPECT_EQ(Mgr().GetFighterInfo(7002)->defM, 55);
  // These handlers write to the local seen, so they must not outlive this test body.
  BattleEvent::OnPhysicalAtkChanged.Clear();
  BattleEvent::OnMagicDefChanged.Clear();
  BattleEvent::OnAddBuff.Clear();
}

// Each side runs to its own escape point, also in a watched battle; the walk goes on after
// the action has ended.
TEST_F(ActionChangesTest, AFleeingFighterRunsToItsSidesEscapePoint) {
  struct Case {
    const char* what;
    bool watching;
    std::int64_t id;
    float x, z;
  };
  const Case cases[] = {
      {"own side", false, 7002, -10, -6},
      {"enemy", false, 8001, 10, 6},
      {"watched white", true, 7002, -10, -6},
      {"watched black", true, 8001, 10, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new battle for each case puts the fighters back at their places with fled unset. A watched
    // one has 7001 in place of kRoleId.
    StartBattle({Fighter(c.watching ? 7001 : kRoleId, 0, 1, FighterInfo::Player, 1),
                 Fighter(7002, 0, 2), Fighter(8001, 1, 1)},
                c.watching);
    int fled = 0;
    auto token = BattleEvent::OnFlee.Add([&](std::int64_t) { ++fled; });
    battle::msg::SFlee flee;
    flee.fighterId = c.id;
    auto action = Append<battle::ActionFlee>(Type::Flee);
    action->Init(flee);
    Play(0.1);
    EXPECT_TRUE(action->IsFinished());
    EXPECT_EQ(fled, 1);
    // The record is marked while the fighter is still on its way; the position is checked only
    // after ten more seconds.
    EXPECT_TRUE(Mgr().GetFighterInfo(c.id)->fled);
    Play(10);
    engine::Vector3 at = Mgr().GetFighterController(c.id)->GetPos();
    EXPECT_NEAR(at.x, c.x, 1e-3);
    EXPECT_NEAR(at.z, c.z, 1e-3);
    // The handler refers to this pass's fled counter, which ends with the pass.
    BattleEvent::OnFlee.Remove(token);
    Table();
  }
}

}  // namespace

}  // namespace action_changes_test
