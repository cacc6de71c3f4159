// The buddy manager: the star and token lookups, the line-up and upgrade reminders, the full
// state with a repeated buddy and copied records, the current buddy, combat power with and
// without a wish row and with the home's bonuses, the buddies' order (ties, mixed owned and
// unowned), the star check, every request's checks in order (what is sent, what is logged),
// the acupoint entry's spoken refusal, the fortune draw, the level-up paths, the wish step,
// the events, the role's clear at logout and the hub's answers. The guide, role, world, team,
// bag and home are one fake in the hub; speech and the hint reminder are the shell's real ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/TableWriter.h"
#include "config/BuddyTables.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "config/RoleEnums.h"
#include "config/RoleTables.h"
#include "config/TaskEnums.h"
#include "config/TextTables.h"
#include "features/buddies/BuddiesModule.h"
#include "features/buddies/BuddyMgr.h"
#include "features/buddies/BuddyMsg.h"
#include "hub/BuddyEvent.h"
#include "hub/IBag.h"
#include "hub/IBuddies.h"
#include "hub/IGuide.h"
#include "hub/IHome.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "hub/PropSources.h"
#include "login/OnlineMgr.h"
#include "shell/HintController.h"
#include "shell/ProjectUtils.h"
#include "shell/ShellTestEnv.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"

namespace buddy_mgr_test {

namespace {

using namespace buddy::msg;
using buddies::BuddyMgr;
using testsupport::NothingSent;
using testsupport::TakeSent;
using HT = HintController::HintType;
using Lines = std::vector<std::string>;

// Buddies 1, 2 and 4 are of quality 2 (tokens 10, 20, 30, 40, 50 for stars 0..4), buddy 3 of
// quality 3. Buddy 9 has no star rows.
constexpr int kTokenItem = 500;  // + buddy id
// SetUp gives this id to ACUPOINT_ADD_TIMES_ITEM_ID, and the request cases put 0 or 1 of it in the
// bag to refuse or allow AddAcupointTimes.
constexpr int kAddTimesItem = 900;
// The ids are the fixture's own and mean something only through Others::MapType, where an id other
// than 2 and 3 counts as a normal map.
constexpr int kNormalMap = 1, kAcupointMap = 2, kTavernMap = 3;

// Everything the manager asks of others.
struct Others : hub::IGuide, hub::IRole, hub::IWorld, hub::ITeam, hub::IBag, hub::IHome {
  // Codes of cfg::Function that are shut. Empty, the default, leaves all functions open, so a test
  // names only what it closes.
  std::set<int> closed;
  int map = kNormalMap;
  int teamState = hub::ITeam::NoTeam;
  // Item id to amount in the bag. An id with no entry counts as zero.
  std::map<int, std::int64_t> items;
  std::map<int, int> gainProp;     // property -> bonus, for every buddy
  std::map<int, int> gainAllProp;  // the same for the whole list
  bool droping = false;
  // The three role calls in the order they came, as text, so that one comparison checks the calls,
  // their arguments and their order.
  Lines roleCalls;

  bool IsFunctionOpen(int f) override { return closed.count(f) == 0; }
  int MapCfgId() override { return map; }
  // The manager is told the kind of map and not only its id, so the two special ids are translated
  // here and the rest fall through to Normal.
  int MapType(int mapCfgId) override {
    if (mapCfgId == kAcupointMap) return cfg::MapType::Acupoint;
    if (mapCfgId == kTavernMap) return cfg::MapType::Tavern;
    return cfg::MapType::Normal;
  }
  int GetTeamState() override { return teamState; }
  // count() is asked first because operator[] on the map would insert an entry for an id that was
  // only looked up.
  std::int64_t GetItemNum(int id) override { return items.count(id) ? items[id] : 0; }
  // The buddy id is ignored: a bonus set in gainProp goes to whichever buddy is asked about, so a
  // test that compares two buddies has to keep it empty.
  int GetBuddyGainProp(int, int prop) override { return gainProp.count(prop) ? gainProp[prop] : 0; }
  std::map<int, int> GetBuddyGainAllProp(int) override { return gainAllProp; }
  bool IsDroping() override { return droping; }
  // This call and the two below only write their names down. A rise told by a pop-up of its own
  // must leave exactly "clear", "add(1)", "queue".
  void AddLevelUpBuddy(int id) override { roleCalls.push_back("add(" + std::to_string(id) + ")"); }
  void ClearLevelUpSum() override { roleCalls.push_back("clear"); }
  void AddLevelUpPanelToViewQueue() override { roleCalls.push_back("queue"); }
};

// The values go by position and must follow the order of BuddyInfo's fields. The step is the fifth
// value, after a zero, so Info(1, 1, 1, 2) is buddy 1 at star 1, level 1 and wish step 2.
BuddyInfo Info(int id, int star = 1, int level = 1, int step = 0) {
  return {id, star, level, 0, step, 0};
}

// Only the columns the tests depend on are set. The token id is a parameter of its own, not worked
// out from the buddy id, so that two buddies can be given the same token.
cfg::BuddyCfg BuddyRow(int id, int quality, int token) {
  cfg::BuddyCfg r;
  r.id = id;
  r.quality = quality;
  r.tokenItemCfgId = token;
  return r;
}

// A constant part plus a part that grows with the level: Curve(100, 10) gives 110 at level 1 and
// 140 at level 4. With the second argument left out, the level makes no difference.
cfg::QuadraticCoef Curve(float c0, float c1 = 0) {
  cfg::QuadraticCoef q;
  q.coef0 = c0;
  q.coef1 = c1;
  return q;
}

// Health c0 + c1 x level, attack 10, physical defence 20, magic defence 30; the magic attack
// curve is huge so that a sum that takes it in shows.
cfg::BuddyStarCfg StarRow(int id, int buddy, int star, float h0, float h1 = 0) {
  cfg::BuddyStarCfg r;
  r.id = id;
  r.buddyCfgId = buddy;
  r.star = star;
  r.healthCoef = Curve(h0, h1);
  r.physicalAttackCoef = Curve(10);
  r.magicAttackCoef = Curve(100000);
  r.physicalDefenceCoef = Curve(20);
  r.magicDefenceCoef = Curve(30);
  return r;
}

cfg::BuddyWishCfg WishRow(int id, int buddy, int step, float h0) {
  cfg::BuddyWishCfg r;
  r.id = id;
  r.buddycfgid = buddy;
  // In a wish row the level column holds the wish step, not the level of the buddy.
  r.level = step;
  r.healthCoef = Curve(h0);
  // With the defence curves left unset, a row of health 50 adds (50 + 5 x 2) x 0.5 = 30 to the
  // combat. The huge magic attack below would show at once if it were summed.
  r.physicalAttackCoef = Curve(5);
  r.magicAttackCoef = Curve(100000);
  return r;
}

// One row carries a fortune and its weight for several positions side by side. The third position
// is not set here, so its weights add up to zero, which the draw test uses.
cfg::GuaXiangProbabilityCfg LotRow(int id, int fortune1, int weight1, int fortune2 = 0,
                                   int weight2 = 0) {
  cfg::GuaXiangProbabilityCfg r;
  r.id = id;
  r.position1 = fortune1;
  r.probability1 = weight1;
  r.position2 = fortune2;
  r.probability2 = weight2;
  return r;
}

// A server message of class M, filled by `fill`, handled.
template <class M, class Fill>
void Deliver(Fill fill) {
  // handle() runs the message's handlers before it returns: the tests read the manager's state on
  // the next line without running a frame.
  M m;
  fill(m);
  m.handle();
}
template <class M>
void Deliver() {
  M m;
  m.handle();
}

// The helpers from here to Buddies() play the server's side. They bring a message in and send no
// request, so the manager's checks on requests do not apply to them.
void ChangeCur(int id) {
  Deliver<SChangeCurBuddy>([&](auto& m) { m.curBuddyCfgId = id; });
}
void LevelExp(int id, int level, int exp) {
  Deliver<SUpdateBuddyLevelExp>([&](auto& m) {
    m.buddyCfgId = id;
    m.level = level;
    m.exp = exp;
  });
}
// A step of 0 does not set the step to 0: the manager keeps the old one and takes only the
// experience.
void StepLevel(int id, int step, int wishexp) {
  Deliver<SUpdateBuddyStepLevel>([&](auto& m) {
    m.buddyCfgId = id;
    m.steplevel = step;
    m.wishexp = wishexp;
  });
}
// The star is the new value itself, not a number of stars to add.
void StarUp(int id, int star) {
  Deliver<SUpgradeBuddyStar>([&](auto& m) {
    m.buddyCfgId = id;
    m.star = star;
  });
}
void LineUp(std::vector<int> ids) {
  Deliver<SSetFightBuddy>([&](auto& m) { m.listFightBuddyCfgId = ids; });
}
// The result of a finished game as the server tells it, not to be mixed up with
// BuddyMgr::Acupoint, which sends the strokes.
void Acupoint(int id, int times, int exp) {
  Deliver<SAcupoint>([&](auto& m) {
    m.buddyCfgId = id;
    m.times = times;
    m.deltaExp = exp;
  });
}
void PlaysLeft(int times) {
  Deliver<SAcupointTimesChanged>([&](auto& m) { m.times = times; });
}
void WishesLeft(int freetimes, int costtimes) {
  Deliver<SStepLevelTimesChanged>([&](auto& m) {
    m.freetimes = freetimes;
    m.costtimes = costtimes;
  });
}

// The whole state in one message. It replaces what the manager holds, so a call without fighters
// also empties the line-up.
void Buddies(std::vector<BuddyInfo> infos, std::vector<int> fighters = {}, int current = 0) {
  SBuddies m;
  m.buddies = std::move(infos);
  m.listFightBuddyCfgId = std::move(fighters);
  m.curBuddyCfgId = current;
  m.handle();
}

}  // namespace

// Each test gets a fresh Others, freshly loaded tables and a started manager. One Others object
// stands behind all six hub interfaces, so a field set in a test, such as the map, is what the
// manager sees whichever interface it asks.
class BuddyMgrTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ProjectUtils::Init();
    hints = HintController::Instance();
    // Shared by the six providers below and kept by the fixture as well, so that tests can change
    // the answers at any moment, even between two calls to the manager.
    others = std::make_shared<Others>();
    guide.emplace(testsupport::kUse, others);
    role.emplace(testsupport::kUse, others);
    worldFake.emplace(testsupport::kUse, others);
    team.emplace(testsupport::kUse, others);
    bag.emplace(testsupport::kUse, others);
    home.emplace(testsupport::kUse, others);

    // Must equal the id of the CombatCfg row built below, which holds the weights used for combat
    // power.
    cfg::Consts::COMBAT_CFG_ID = 1;
    // Buddy 3 at star 5 therefore counts as being at the top, although its quality lists a price
    // for star 0 only.
    cfg::Consts::MAX_BUDDY_STAR = 5;
    // A line-up of four is refused for its size even when all four are owned.
    cfg::Consts::MAX_FIGHT_BUDDY_NUM = 3;
    cfg::Consts::ACUPOINT_ADD_TIMES_ITEM_ID = kAddTimesItem;
    cfg::CombatCfg c;
    c.id = 1;
    // The four weights differ so that a mixed-up property changes the sum. Buddy 1 at star 1 and
    // level 1 gives (110 x 1 + 10 x 2 + 20 x 3 + 30 x 4) x 0.5 = 155.
    c.hpCoef = 1;
    c.atkCoef = 2;
    c.pdefCoef = 3;
    c.mdefCoef = 4;
    c.fightBuddyCoef = 0.5f;
    // Each decoration weight is the code of the property it belongs to.
    c.homeDecoPdampCombatCoef = 13;
    c.homeDecoPredpCombatCoef = 14;
    c.homeDecoMdampCombatCoef = 15;
    c.homeDecoMredpCombatCoef = 16;
    c.homeDecoMdamCombatCoef = 17;
    c.homeDecoMredCombatCoef = 18;
    c.homeDecoPdamCombatCoef = 19;
    c.homeDecoPredCombatCoef = 20;
    c.homeDecoSdamCombatCoef = 21;
    c.homeDecoSredCombatCoef = 22;
    c.homeDecoGdamCombatCoef = 23;
    c.homeDecoGredCombatCoef = 24;
    cfg::CombatCfg::Load(tools::TableWriter::Write(std::vector<cfg::CombatCfg>{c}));
    // The tokens are kTokenItem plus the buddy id except for buddy 5, which repeats the token of
    // buddy 2 on purpose.
    cfg::BuddyCfg::Load(tools::TableWriter::Write(std::vector<cfg::BuddyCfg>{
        BuddyRow(1, 2, kTokenItem + 1), BuddyRow(2, 2, kTokenItem + 2),
        BuddyRow(3, 3, kTokenItem + 3), BuddyRow(4, 2, kTokenItem + 4),
        // A later row with buddy 2's token takes the token over.
        BuddyRow(5, 1, kTokenItem + 2), BuddyRow(9, 2, kTokenItem + 9)}));
    cfg::BuddyQualityCfg q2;
    q2.id = 2;
    // Indexed by the star the buddy has now: rising from star 1 to 2 costs the second entry, 20.
    q2.listStarItemNum = {10, 20, 30, 40, 50};
    cfg::BuddyQualityCfg q3;
    q3.id = 3;
    // One entry only, so a buddy of this quality at star 5 must be turned away by the top-star
    // check, before a price is looked up.
    q3.listStarItemNum = {5};
    cfg::BuddyQualityCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::BuddyQualityCfg>{q2, q3}));
    cfg::BuddyStarCfg::Load(tools::TableWriter::Write(std::vector<cfg::BuddyStarCfg>{
        StarRow(11, 1, 1, 100, 10), StarRow(12, 1, 2, 400), StarRow(21, 2, 1, 100, 10),
        StarRow(31, 3, 1, 0), StarRow(41, 4, 1, 300), StarRow(42, 4, 2, 0),
        // A later row of buddy 4 and star 2 replaces the earlier one.
        StarRow(43, 4, 2, 500), StarRow(51, 5, 1, 0)}));
    // Both rows are for buddy 1 at step 1. The first one has to win, and the 9000 health of the
    // second would make a wrong choice plain in the combat sum.
    cfg::BuddyWishCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::BuddyWishCfg>{WishRow(71, 1, 1, 50), WishRow(72, 1, 1, 9000)}));
    std::vector<cfg::Strings> texts;
    // 4122 and 4123 are the spoken refusals, 4402 to 4415 the range of the part names, 4441 and
    // 4446 the first and last fortune. Only the ids the tests read are written.
    for (int id : {4122, 4123, 4402, 4403, 4404, 4415, 4441, 4446}) {
      cfg::Strings s;
      s.id = id;
      // The content repeats the id, so an expected "text4403" tells which string was looked up.
      s.content = "text" + std::to_string(id);
      texts.push_back(s);
    }
    cfg::Strings::Load(tools::TableWriter::Write(texts));

    // The tables and constants above are loaded before the manager starts, and the fakes already
    // stand in the hub by then.
    buddies::InstallBuddies();
    buddies::BuddyMgrInit();
    OnlineMgr::Reset();
    // Start-up may have written lines of its own. They are dropped here, and the recorded calls
    // below, so that a test compares only what it caused.
    log->Clear();
    calls.clear();
  }

  void TearDown() override {
    // The fakes go in the reverse order of SetUp and before the base class takes the shell down.
    home.reset();
    bag.reset();
    team.reset();
    worldFake.reset();
    role.reset();
    guide.reset();
    OnlineMgr::Reset();
    ShellTest::TearDown();
  }

  static BuddyMgr& Mgr() { return BuddyMgr::Instance(); }

  // Takes the error lines as well as reading them: a second call right after finds nothing. A line
  // not fetched here turns up in the next comparison of the same test.
  Lines Errors() { return testsupport::TakeErrors(*log); }
  // Reads the reminder's own flag. Tests put it down with FreezeHint before they check that
  // something raises it.
  bool Hint(HT type) const { return hints->HasSpecificHintRaw(type); }
  // Combat of a buddy at star 1, level 1 without wish step, as the fixture's curves give it:
  // (health + 10 x 2 + 20 x 3 + 30 x 4) x 0.5.
  static double Base(double health) { return (health + 200) * 0.5; }

  // Belongs to the shell, not to the fixture, and is fetched anew in each SetUp.
  HintController* hints = nullptr;
  std::shared_ptr<Others> others;
  // Optional so that each provider can be built in SetUp and dropped in TearDown at a chosen
  // point, rather than living as long as the fixture object.
  std::optional<testsupport::FakeProvider<hub::IGuide, Others>> guide;
  std::optional<testsupport::FakeProvider<hub::IRole, Others>> role;
  std::optional<testsupport::FakeProvider<hub::IWorld, Others>> worldFake;
  std::optional<testsupport::FakeProvider<hub::ITeam, Others>> team;
  std::optional<testsupport::FakeProvider<hub::IBag, Others>> bag;
  std::optional<testsupport::FakeProvider<hub::IHome, Others>> home;
};

// When two rows share a key, the star and token lookups give the later one (43 over 42, buddy 5
// over 2), but the wish lookup gives the first (71 over 72).
TEST_F(BuddyMgrTest, TheStarAndTokenLookupsKeepTheLaterRowAndTheWishRowTheFirst) {
  EXPECT_EQ(Mgr().GetBuddyStarCfgId(1, 2), 12);
  EXPECT_EQ(Mgr().GetBuddyStarCfgId(4, 2), 43);
  EXPECT_EQ(Mgr().GetBuddyStarCfgId(1, 3), -1);
  EXPECT_EQ(Mgr().GetBuddyStarCfgId(9, 1), -1);
  EXPECT_EQ(Mgr().GetBuddyIdByTokenItemId(kTokenItem + 1), 1);
  EXPECT_EQ(Mgr().GetBuddyIdByTokenItemId(kTokenItem + 2), 5);
  // An unknown token answers 0, while a missing star or wish row answers -1. Callers have to test
  // for the right one.
  EXPECT_EQ(Mgr().GetBuddyIdByTokenItemId(1), 0);
  EXPECT_EQ(Mgr().GetBuddyWishCfgId(1, 1), 71);
  EXPECT_EQ(Mgr().GetBuddyWishCfgId(1, 2), -1);
}

// The reminder needs both conditions: at most one fighter, and an owned buddy who does not fight.
// Two fighters with a third buddy idle is already enough to keep it down.
TEST_F(BuddyMgrTest, TheLineUpReminderStandsWhileOneFighterOrNoneLeavesABuddyIdle) {
  struct Case {
    const char* name;
    std::vector<BuddyInfo> owned;
    std::vector<int> fighters;
    bool reminded;
  };
  const std::vector<Case> cases = {
      {"two buddies, nobody fights", {Info(1), Info(2)}, {}, true},
      {"one buddy fighting alone", {Info(1)}, {1}, false},
      {"one of two fighting", {Info(1), Info(2)}, {1}, true},
      {"two fighting, a third idle", {Info(1), Info(2), Info(3)}, {1, 2}, false},
      {"no buddies at all", {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Put down before each case, so that a reminder raised by the case before cannot pass for this
    // one's.
    hints->FreezeHint(HT::FightBuddy);
    Buddies(c.owned, c.fighters);
    EXPECT_EQ(Hint(HT::FightBuddy), c.reminded);
  }
  // A buddy added beside a lone fighter raises it; setting the line-up puts it down.
  hints->FreezeHint(HT::FightBuddy);
  Buddies({Info(1)}, {1});
  Deliver<SAddBuddy>([](auto& m) { m.buddyInfo = Info(2); });
  EXPECT_TRUE(Hint(HT::FightBuddy));
  // Buddy 2 is still idle beside a lone fighter, which would raise the reminder in a full state.
  // Setting a line-up puts it down all the same, because the player has just made the choice.
  LineUp({1});
  EXPECT_FALSE(Hint(HT::FightBuddy));
  EXPECT_EQ(Mgr().FightBuddyCfgIdList(), (std::vector<int>{1}));
}

TEST_F(BuddyMgrTest, TheFullStateKeepsTheLaterOfARepeatedBuddyAndCopiesTheRecords) {
  SBuddies m;
  // Buddy 1 comes twice with different stars and levels, so the check below can tell which record
  // was kept.
  m.buddies = {Info(1, 1, 3), Info(2), Info(1, 2, 7)};
  m.listFightBuddyCfgId = {2, 1};
  // Not taken over by the manager: CurrentBuddyCfgId() is still 0 further down.
  m.curBuddyCfgId = 5;
  m.handle();
  ASSERT_NE(Mgr().GetBuddyInfo(1), nullptr);
  EXPECT_EQ(*Mgr().GetBuddyInfo(1), Info(1, 2, 7));
  EXPECT_EQ(
      Errors(),
      (Lines{"[BuddyMgr.OnSBuddies] repeated buddy, the later record is kept, buddyCfgId=1"}));
  // The message's records and list are the message's own.
  m.buddies[1].level = 99;
  // Changing the message after it was handled must not reach the manager. If it kept references,
  // buddy 2 would now show level 99 and buddy 3 would be in the line-up.
  m.listFightBuddyCfgId.push_back(3);
  EXPECT_EQ(Mgr().GetBuddyInfo(2)->level, 1);
  EXPECT_EQ(Mgr().FightBuddyCfgIdList(), (std::vector<int>{2, 1}));
  EXPECT_TRUE(Mgr().isBuddyFight(1));
  EXPECT_FALSE(Mgr().isBuddyFight(3));
  EXPECT_EQ(Mgr().GetBuddyInfo(3), nullptr);

  // The current buddy changes only with its own message.
  EXPECT_EQ(Mgr().CurrentBuddyCfgId(), 0);
  Lines changes;
  BuddyEvent::OnBuddyChanged.Add([&](int before, int now) {
    changes.push_back(std::to_string(before) + "->" + std::to_string(now));
  });
  // Buddy 5 is not owned. The manager takes the server's word for the current buddy and does not
  // look for a record.
  ChangeCur(5);
  ChangeCur(2);
  EXPECT_EQ(changes, (Lines{"0->5", "5->2"}));
  EXPECT_EQ(hub::Buddies().CurrentBuddyCfgId(), 2);

  // A later full state replaces the buddies as a whole.
  Buddies({Info(3)});
  EXPECT_EQ(Mgr().GetBuddyInfo(1), nullptr);
  EXPECT_TRUE(Mgr().FightBuddyCfgIdList().empty());
}

TEST_F(BuddyMgrTest, CombatAddsTheWishRowTheHomeBonusesAndTheDecorationsWeights) {
  // 155, the base that each case below adds to.
  const double star = Base(110);  // buddy 1, star 1, level 1: health 100 + 10
  struct Case {
    const char* name;
    int step;
    std::map<int, int> gain, gainAll;
    double combat;
  };
  using P = cfg::PropType;
  // The wish row and the four home bonuses are weighed like the buddy's own properties and then
  // halved: 155 + 30 = 185 and 155 + 5 = 160. The decorations are added with their own weight and
  // not halved: property 17 with a bonus of 2 adds 2 x 17 = 34, which makes 189.
  const std::vector<Case> cases = {
      {"a step without a wish row: the star alone", 3, {}, {}, star},
      {"step 0: the star alone", 0, {}, {}, star},
      // The first wish row of the step: health 50, attack 5.
      {"the wish row of step 1", 1, {}, {}, star + (50 + 5 * 2) * 0.5},
      {"the home's four bonuses",
       0,
       {{P::Health, 1}, {P::BothAttack, 1}, {P::PhysicalDefence, 1}, {P::MagicDefence, 1}},
       {},
       star + (1 + 2 + 3 + 4) * 0.5},
      {"the magic attack bonus does not count", 0, {{P::MagicAttack, 100}}, {}, star},
      {"property 17 weighs as the magic final harm", 0, {}, {{17, 2}}, star + 2 * 17},
      {"property 19 weighs as the physical final harm", 0, {}, {{19, 1}}, star + 19},
      {"18 and 20, 13 and 24",
       0,
       {},
       {{18, 1}, {20, 1}, {13, 1}, {24, 1}},
       star + 18 + 20 + 13 + 24},
      {"other properties weigh nothing", 0, {}, {{2, 50}, {12, 50}, {25, 50}}, star},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigned as a whole, so the bonuses of one case do not carry over into the next.
    others->gainProp = c.gain;
    others->gainAllProp = c.gainAll;
    EXPECT_DOUBLE_EQ(Mgr().GetBuddyCombat(1, 1, 1, c.step), c.combat);
  }
  others->gainProp.clear();
  others->gainAllProp.clear();
  // The level enters the curves; a star without a row weighs nothing.
  EXPECT_DOUBLE_EQ(Mgr().GetBuddyCombat(1, 1, 4, 0), Base(140));
  // No star row, for the buddy or for the star asked, means a combat of 0 and not an error.
  EXPECT_DOUBLE_EQ(Mgr().GetBuddyCombat(9, 1, 1, 0), 0);
  EXPECT_DOUBLE_EQ(Mgr().GetBuddyCombat(1, 3, 1, 0), 0);
  // The role's combat list reads the fighters and their records.
  Buddies({Info(1, 1, 4), Info(2)}, {2, 1});
  EXPECT_EQ(hub::CombatSources::FightBuddyCfgIds(), (std::vector<int>{2, 1}));
  // The hub takes star, level and step from the owned record: level 4 gives health 140 and a
  // combat of 170. Buddy 3 has a row in the tables but is not owned, so it has no answer.
  EXPECT_EQ(hub::CombatSources::BuddyCombat(1), Base(140));
  EXPECT_FALSE(hub::CombatSources::BuddyCombat(3));
  EXPECT_TRUE(hub::Buddies().HasFightingBuddies());
  EXPECT_DOUBLE_EQ(hub::Buddies().GetBuddyCombat(1, 1, 4, 0), Base(140));
}

TEST_F(BuddyMgrTest, TheOrderGoesByQualityThenCombatThenLowerIdAndStaysConsistent) {
  // 1 and 2 are equal in quality and combat; 4 (star 1, health 300) is stronger; 3 is of the
  // higher quality whatever its combat.
  Buddies({Info(4), Info(2), Info(1), Info(3)});
  // Buddy 3 leads by its quality with the lowest combat of the four. Buddy 4 has (300 + 200) x 0.5
  // = 250, while 1 and 2 have 155 each and go by id.
  EXPECT_EQ(Mgr().GetBuddiesCfgIdList(), (std::vector<int>{3, 4, 1, 2}));
  EXPECT_LT(Mgr().CompareBuddies(1, 2), 0);
  EXPECT_GT(Mgr().CompareBuddies(2, 1), 0);
  EXPECT_EQ(Mgr().CompareBuddies(2, 2), 0);
  EXPECT_TRUE(hub::Buddies().BuddyBefore(4, 1));
  EXPECT_FALSE(hub::Buddies().BuddyBefore(1, 4));
  EXPECT_EQ(hub::Buddies().GetBuddiesCfgIdList(), (std::vector<int>{3, 4, 1, 2}));
  // A level rise of 2 puts it before 1, and the wish step of 1 before it again.
  LevelExp(2, 3, 0);
  // At level 3 buddy 2 has health 130 and a combat of 165, which passes the 155 of buddy 1.
  EXPECT_EQ(Mgr().GetBuddiesCfgIdList(), (std::vector<int>{3, 4, 2, 1}));

  // Owned and unowned buddies of one quality: the owned ones first, whatever the ids, so that
  // every triple orders the same way (owned 1 and 4 with 4 ahead, unowned 2 between them by id
  // would go round in a circle).
  Buddies({Info(1), Info(4)});
  EXPECT_LT(Mgr().CompareBuddies(4, 1), 0);
  // Both are of quality 2 and buddy 2 has no record now, so being owned decides before the ids are
  // looked at.
  EXPECT_LT(Mgr().CompareBuddies(1, 2), 0);
  EXPECT_LT(Mgr().CompareBuddies(4, 2), 0);
  EXPECT_LT(Mgr().CompareBuddies(2, 9), 0);  // neither owned: by id
  std::vector<int> all = {9, 2, 3, 1, 4};
  // std::sort requires an order without circles. With a comparison that contradicts itself its
  // behaviour is undefined, and not merely a list in an odd order.
  std::sort(all.begin(), all.end(), [](int a, int b) { return Mgr().CompareBuddies(a, b) < 0; });
  // Buddy 3 is not owned either and still comes first: quality is compared before ownership.
  EXPECT_EQ(all, (std::vector<int>{3, 4, 1, 2, 9}));
}

TEST_F(BuddyMgrTest, AStarRisesWithTheTokensOfItsQualityUpToTheTopStar) {
  // Three places on the scale: buddy 1 in the middle at star 1, buddy 3 at the top, buddy 4 at
  // star 0, where the first price of 10 applies.
  Buddies({Info(1, 1), Info(3, 5), Info(4, 0)});
  others->items[kTokenItem + 1] = 20;  // star 1 -> 2 needs 20
  EXPECT_TRUE(Mgr().CanUpgradeBuddyStar(1, true));
  others->items[kTokenItem + 1] = 19;
  EXPECT_FALSE(Mgr().CanUpgradeBuddyStar(1, true));
  // The second argument decides whether a refusal is logged. Two refusals, one with true and one
  // with false, leave the single line expected below.
  EXPECT_FALSE(Mgr().CanUpgradeBuddyStar(1, false));
  EXPECT_EQ(Errors(), (Lines{"[BuddyMgr.CanUpgradeBuddyStar] do not have enough token to "
                             "upgrade, buddyCfgId=1"}));
  others->items[kTokenItem + 3] = 1000;
  EXPECT_FALSE(Mgr().CanUpgradeBuddyStar(3, true));
  EXPECT_EQ(Errors(),
            (Lines{"[BuddyMgr.CanUpgradeBuddyStar] already reach max star, buddyCfgId=3"}));
  EXPECT_FALSE(Mgr().CanUpgradeBuddyStar(2, true));  // not owned: nothing logged
  EXPECT_TRUE(Errors().empty());
  // Buddy 1 has 19 tokens of 20, buddy 3 is at the top star and buddy 4 has none, so nobody can
  // rise.
  EXPECT_FALSE(Mgr().HaveCanUpgradeBuddy());
  EXPECT_FALSE(hub::Buddies().HaveCanUpgradeBuddy());

  // The request and the reply: the star is set, the reminder follows what the bag still allows.
  others->items[kTokenItem + 4] = 10;
  EXPECT_TRUE(Mgr().HaveCanUpgradeBuddy());
  EXPECT_TRUE(Mgr().UpgradeBuddyStar(4));
  auto sent = TakeSent<CUpgradeBuddyStar>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->buddyCfgId, 4);
  std::vector<int> raised;
  BuddyEvent::OnUpgradeBuddyStar.Add([&](int id) { raised.push_back(id); });
  // The reply sets star 1. The fake bag still holds 10 tokens and the next star costs 20, so the
  // reminder stays down.
  StarUp(4, 1);
  EXPECT_EQ(Mgr().GetBuddyInfo(4)->star, 1);
  EXPECT_EQ(raised, (std::vector<int>{4}));
  EXPECT_FALSE(Hint(HT::UpgradeBuddy));
  // The same reply with enough tokens in the bag for the next star raises the reminder, which
  // shows that the bag is looked at again on each reply.
  others->items[kTokenItem + 4] = 20;
  StarUp(4, 1);
  EXPECT_TRUE(Hint(HT::UpgradeBuddy));
  // A star for a buddy not owned is logged and changes nothing.
  StarUp(2, 3);
  // Still two entries: the event is not raised for a buddy without a record.
  EXPECT_EQ(raised, (std::vector<int>{4, 4}));
  EXPECT_EQ(Errors(), (Lines{"[BuddyMgr.OnSUpgradeBuddyStar] do not have buddy, buddyCfgId=2"}));
  // The full state raises the reminder when some buddy can rise.
  hints->FreezeHint(HT::UpgradeBuddy);
  Buddies({Info(4, 1)});
  EXPECT_TRUE(Hint(HT::UpgradeBuddy));
}

TEST_F(BuddyMgrTest, EachRequestChecksInOrderAndReportsWhetherItWasSent) {
  // All four are owned, so the line-up of four below can be refused only for its size.
  Buddies({Info(1), Info(2), Info(3), Info(4)});
  using F = cfg::Function;
  struct Case {
    const char* name;
    std::set<int> closed;
    int map, team;
    std::int64_t addItems;
    std::function<bool()> request;
    const char* line;  // nullptr: sent
  };
  auto& m = Mgr();
  // Two function codes are at work. Choosing the current buddy and raising a star ask for
  // F::Buddy; the line-up, entering, leaving, strokes and more plays ask for F::GetBuddy. The sent
  // cases that close the other code prove that only the right one is asked. "Enter in a team" also
  // stands on the tavern map, so its line shows that the team is checked before the map.
  const std::vector<Case> cases = {
      {"current buddy, function closed",
       {F::Buddy},
       kNormalMap,
       0,
       0,
       [&] { return m.ChangeCurBuddy(1); },
       "[BuddyMgr.ChangeCurBuddy]function is not open yet"},
      {"current buddy not owned",
       {},
       kNormalMap,
       0,
       0,
       [&] { return m.ChangeCurBuddy(7); },
       "[BuddyMgr.ChangeCurBuddy]do not have buddy,BuddyCfgId=7"},
      {"current buddy",
       {F::GetBuddy},
       kNormalMap,
       0,
       0,
       [&] { return m.ChangeCurBuddy(1); },
       nullptr},
      {"star, function closed",
       {F::Buddy},
       kNormalMap,
       0,
       0,
       [&] { return m.UpgradeBuddyStar(1); },
       "[BuddyMgr.UpgradeBuddyStar]function is not open yet"},
      {"star of a buddy not owned",
       {},
       kNormalMap,
       0,
       0,
       [&] { return m.UpgradeBuddyStar(7); },
       "[BuddyMgr.UpgradeBuddyStar]do not have buddy,BuddyCfgId=7"},
      {"line-up, function closed",
       {F::GetBuddy},
       kNormalMap,
       0,
       0,
       [&] { return m.SetFightBuddy({1}); },
       "[BuddyMgr.SetFightBuddy]function is not open yet"},
      {"empty line-up",
       {},
       kNormalMap,
       0,
       0,
       [&] { return m.SetFightBuddy({}); },
       "[BuddyMgr.SetFightBuddy]fight buddy list size is out of scope, curSize=0"},
      {"line-up beyond the most",
       {},
       kNormalMap,
       0,
       0,
       [&] {
         // One more than MAX_FIGHT_BUDDY_NUM.
         return m.SetFightBuddy({1, 2, 3, 4});
       },
       "[BuddyMgr.SetFightBuddy]fight buddy list size is out of scope, curSize=4"},
      {"line-up with a buddy not owned",
       {},
       kNormalMap,
       0,
       0,
       [&] {
         // Two of the three are not owned. The line names 8, the first one in the order of the
         // list.
         return m.SetFightBuddy({1, 8, 7});
       },
       "[BuddyMgr.SetFightBuddy]do not have buddy 8"},
      {"enter, function closed",
       {F::GetBuddy},
       kNormalMap,
       0,
       0,
       [&] { return m.EnterAcupoint(); },
       "[BuddyMgr.EnterAcupoint]function is not open yet"},
      {"enter in a team",
       {},
       kTavernMap,
       hub::ITeam::TeamMember,
       0,
       [&] { return m.EnterAcupoint(); },
       "[BuddyMgr.EnterAcupoint] can not enter when in team"},
      {"enter from the tavern",
       {},
       kTavernMap,
       0,
       0,
       [&] { return m.EnterAcupoint(); },
       "[BuddyMgr.EnterAcupoint] can not enter when not from normal map"},
      {"enter", {F::Buddy}, kNormalMap, 0, 0, [&] { return m.EnterAcupoint(); }, nullptr},
      {"leave, function closed",
       {F::GetBuddy},
       kAcupointMap,
       0,
       0,
       [&] { return m.LeaveAcupoint(); },
       "[BuddyMgr.LeaveAcupoint]function is not open yet"},
      {"leave from a normal map",
       {},
       kNormalMap,
       0,
       0,
       [&] { return m.LeaveAcupoint(); },
       "[BuddyMgr.LeaveAcupoint] must in Acupoint map"},
      {"leave", {}, kAcupointMap, 0, 0, [&] { return m.LeaveAcupoint(); }, nullptr},
      {"strokes, function closed",
       {F::GetBuddy},
       kAcupointMap,
       0,
       0,
       [&] { return m.Acupoint(1, 3); },
       "[BuddyMgr.Acupoint]function is not open yet"},
      {"strokes on a buddy not owned",
       {},
       kAcupointMap,
       0,
       0,
       [&] { return m.Acupoint(7, 3); },
       "[BuddyMgr.Acupoint]do not have buddy,BuddyCfgId=7"},
      {"more plays, function closed",
       {F::GetBuddy},
       kNormalMap,
       0,
       1,
       [&] { return m.AddAcupointTimes(); },
       "[BuddyMgr.AddAcupointTimes]function is not open yet"},
      {"more plays without the item",
       {},
       kNormalMap,
       0,
       0,
       [&] { return m.AddAcupointTimes(); },
       "[BuddyMgr.AddAcupointTimes]do not have Item,itemNum=0"},
      {"more plays", {}, kNormalMap, 0, 1, [&] { return m.AddAcupointTimes(); }, nullptr},
      {"wishes below zero",
       {},
       kNormalMap,
       0,
       0,
       [&] { return m.BuddyWish(1, -1, 5); },
       "[BuddyMgr.BuddyWish] illegal wish times, freetimes=-1,costtimes=5"},
      {"no wish at all",
       {},
       kNormalMap,
       0,
       0,
       [&] { return m.BuddyWish(1, 0, 0); },
       "[BuddyMgr.BuddyWish] illegal wish times, freetimes=0,costtimes=0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    others->closed = c.closed;
    others->map = c.map;
    others->teamState = c.team;
    // Written even when it is 0, so that the item of an earlier case does not stay in the bag.
    others->items[kAddTimesItem] = c.addItems;
    // The return value must agree with what happened: true when the request went out, false when a
    // line was logged instead.
    EXPECT_EQ(c.request(), c.line == nullptr);
    if (c.line == nullptr) {
      // The next refused case expects nothing sent, so this look has to use up the request as
      // well.
      EXPECT_FALSE(NothingSent());
      EXPECT_TRUE(Errors().empty());
    } else {
      EXPECT_TRUE(NothingSent());
      // Exactly one line: the first failed check ends the request, and later checks do not add
      // theirs.
      EXPECT_EQ(Errors(), (Lines{c.line}));
    }
  }

  // What the sent requests carry.
  others->closed.clear();
  // Leaving is accepted only on the acupoint map.
  others->map = kAcupointMap;
  ASSERT_TRUE(m.ChangeCurBuddy(3));
  EXPECT_EQ(TakeSent<CChangeCurBuddy>()->curBuddyCfgId, 3);
  // The line-up goes as given, a repeat included.
  ASSERT_TRUE(m.SetFightBuddy({2, 1, 2}));
  EXPECT_EQ(TakeSent<CSetFightBuddy>()->listFightBuddyCfgId, (std::vector<int>{2, 1, 2}));
  ASSERT_TRUE(m.Acupoint(2, 17));
  auto strokes = TakeSent<CAcupoint>();
  ASSERT_TRUE(strokes);
  EXPECT_EQ(strokes->buddyCfgId, 2);
  EXPECT_EQ(strokes->times, 17);
  ASSERT_TRUE(m.PreBuddyWish(4));
  EXPECT_EQ(TakeSent<CPreBuddyWish>()->buddyCfgId, 4);
  // No free wishes is fine as long as there are paid ones. Only a negative number or two zeros are
  // refused.
  ASSERT_TRUE(m.BuddyWish(4, 0, 100));
  auto wish = TakeSent<CBuddyWish>();
  ASSERT_TRUE(wish);
  EXPECT_EQ(wish->buddyCfgId, 4);
  EXPECT_EQ(wish->freetimes, 0);
  EXPECT_EQ(wish->costtimes, 100);
  ASSERT_TRUE(m.LeaveAcupoint());
  EXPECT_TRUE(TakeSent<CLeaveAcupoint>());
}

TEST_F(BuddyMgrTest, TheAcupointMapRefusalIsSpokenTheTeamFirst) {
  struct Case {
    int map, team;
    bool can;
    const char* spoken;
  };
  // The second case fails on both the team and the map, and only the team's line is spoken.
  const std::vector<Case> cases = {
      {kNormalMap, hub::ITeam::NoTeam, true, nullptr},
      {kTavernMap, hub::ITeam::TeamLeader, false, "[speech] text4122"},
      {kTavernMap, hub::ITeam::NoTeam, false, "[speech] text4123"},
  };
  for (const Case& c : cases) {
    // Map and team state in one number for the failure message: 31 would be map 3 with team state
    // 1.
    SCOPED_TRACE(c.map * 10 + c.team);
    others->map = c.map;
    others->teamState = c.team;
    calls.clear();
    EXPECT_EQ(Mgr().CanEnterAcupoint(), c.can);
    // The speech is looked for only after a frame has run.
    Frame();
    Lines spoken;
    for (const std::string& line : calls)
      if (line.rfind("[speech", 0) == 0) spoken.push_back(line.substr(0, line.find(" (")));
    // Other recorded calls were passed over above, and the spoken line was cut before " (", so
    // only its text is compared. An allowed entry must speak nothing at all.
    EXPECT_EQ(spoken, c.spoken ? Lines{c.spoken} : Lines{});
  }
}

// Part codes 0 to 12 map to 4403 plus the code, and 13 has the string just before them, 4402.
// Fortunes 0 to 5 map to 4441 plus the code. The values just outside give an empty name rather
// than a neighbouring string.
TEST_F(BuddyMgrTest, PartsAndFortunesHaveNamesOnlyForTheirCodes) {
  EXPECT_EQ(Mgr().GetBuddyPart(0, true), "text4403");
  EXPECT_EQ(Mgr().GetBuddyPart(1, false), "text4404");
  EXPECT_EQ(Mgr().GetBuddyPart(12, true), "text4415");
  EXPECT_EQ(Mgr().GetBuddyPart(13, true), "text4402");
  EXPECT_EQ(Mgr().GetBuddyPart(14, true), "");
  EXPECT_EQ(Mgr().GetBuddyPart(-1, false), "");
  EXPECT_EQ(Mgr().GetLotsTTS(0, true), "text4441");
  EXPECT_EQ(Mgr().GetLotsTTS(5, false), "text4446");
  EXPECT_EQ(Mgr().GetLotsTTS(6, true), "");
}

TEST_F(BuddyMgrTest, TheFortuneDrawWeighsEveryRowFullyAndNeverDrawsAWeightOfZero) {
  // Position 1: fortunes 5 (weight 0), 2 (weight 1), 4 (weight 3). Position 2: 1 and 3, weights
  // 1 and 1. Position 3: no weight at all.
  cfg::GuaXiangProbabilityCfg::Load(
      tools::TableWriter::Write(std::vector<cfg::GuaXiangProbabilityCfg>{
          LotRow(1, 5, 0, 1, 1), LotRow(2, 2, 1, 3, 1), LotRow(3, 4, 3)}));
  // A draw runs from 1 to the sum of the weights, here 4. The running sums are 0, 1 and 4: draw 1
  // falls to fortune 2, draws 2 to 4 to fortune 4, and fortune 5 with weight 0 is passed over.
  // Draws 0 and 5 lie outside and give 0.
  const std::vector<std::pair<int, int>> draws = {{1, 2}, {2, 4}, {4, 4}, {5, 0}, {0, 0}};
  for (const auto& [b, fortune] : draws) EXPECT_EQ(Mgr().GuaXiangOfDraw(1, b), fortune) << b;
  // Positions outside 1 to 3 answer 0 without a line. Position 3 exists but has no weights, and
  // that is logged.
  for (int position : {0, 4, -1}) EXPECT_EQ(Mgr().GetGuaXiang(position), 0) << position;
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(Mgr().GetGuaXiang(3), 0);
  EXPECT_EQ(Errors(), (Lines{"[BuddyMgr.GetGuaXiang] the weights give no draw, position=3,sum=0"}));

  // A fixed seed makes the 400 draws the same on each run, so the counts below cannot fail by
  // chance from one run to the next.
  Utils::SeedRandom(7);
  std::map<int, int> first, second;
  for (int i = 0; i < 400; ++i) {
    ++first[Mgr().GetGuaXiang(1)];
    ++second[Mgr().GetGuaXiang(2)];
  }
  // Only rows with a weight; the last row of a position gets its whole weight (two rows of
  // weight 1 both come up).
  EXPECT_EQ(first.count(5), 0u);
  // Exactly two outcomes, which also rules out a 0, the answer for no draw.
  EXPECT_EQ(first.size(), 2u);
  EXPECT_GT(first[4], first[2]);
  EXPECT_EQ(second.size(), 2u);
  // About 200 of the 400 are expected for each fortune, so 100 leaves a wide margin.
  EXPECT_GT(second[3], 100);
  EXPECT_GT(second[1], 100);
}

TEST_F(BuddyMgrTest, ALevelRiseIsToldByTheGameTheBatchOrAPopUpOfItsOwn) {
  Buddies({Info(1, 1, 3), Info(2, 1, 3)});
  struct Case {
    const char* name;
    int map;
    bool droping;
    int level;
    bool up;
    Lines role;
  };
  // The cases build on each other. Buddy 1 starts at level 3 and each later case is one level
  // higher, so their order matters: moved or repeated, a case would no longer be a rise.
  const std::vector<Case> cases = {
      {"same level", kNormalMap, false, 3, false, {}},
      {"on the acupoint map", kAcupointMap, false, 4, true, {}},
      {"in a batch of rewards", kNormalMap, true, 5, true, {"add(1)"}},
      {"otherwise", kTavernMap, false, 6, true, {"clear", "add(1)", "queue"}},
      {"otherwise again", kNormalMap, false, 7, true, {"clear", "add(1)", "queue"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    others->map = c.map;
    others->droping = c.droping;
    others->roleCalls.clear();
    LevelExp(1, c.level, 40);
    // Tells whether the last level message was a rise. The first case, with the same level, leaves
    // it false but still sets the experience to 40.
    EXPECT_EQ(Mgr().GetBuddyLevelUp(), c.up);
    EXPECT_EQ(others->roleCalls, c.role);
    EXPECT_EQ(Mgr().GetBuddyInfo(1)->level, c.level);
    EXPECT_EQ(Mgr().GetBuddyInfo(1)->exp, 40);
  }
  // The record handed out sees the change.
  const BuddyMgr::BuddyInfo* held = Mgr().GetBuddyInfo(2);
  LevelExp(2, 4, 1);
  EXPECT_EQ(held->level, 4);
  // A buddy not owned: logged, nothing changes.
  others->roleCalls.clear();
  LevelExp(8, 9, 1);
  EXPECT_TRUE(others->roleCalls.empty());
  EXPECT_EQ(Errors(), (Lines{"[BuddyMgr.OnSUpdateBuddyLevelExp] do not have buddy, buddyCfgId=8"}));

  // The game's result carries the rise unless nothing was gained.
  Lines results;
  BuddyEvent::OnAcupoint.Add([&](int times, int exp, bool up) {
    results.push_back(std::to_string(times) + "," + std::to_string(exp) + "," + (up ? "up" : "-"));
  });
  others->map = kAcupointMap;
  // The level message has to come before the result, because the result reports the rise noted by
  // it.
  LevelExp(1, 8, 0);
  Acupoint(1, 12, 30);
  LevelExp(1, 9, 0);
  // Level 9 was a rise too, but a game with no strokes and no experience reports none, and the
  // note is cleared with it.
  Acupoint(1, 0, 0);
  EXPECT_EQ(results, (Lines{"12,30,up", "0,0,-"}));
  EXPECT_FALSE(Mgr().GetBuddyLevelUp());
}

TEST_F(BuddyMgrTest, AWishStepOfZeroKeepsTheStepAndSetsTheExperience) {
  // Starts at step 2, so that the rise to 3 and the step kept at 3 can be told apart.
  Buddies({Info(1, 1, 1, 2)});
  StepLevel(1, 3, 5);
  EXPECT_TRUE(Mgr().UpBuddyWish());
  EXPECT_EQ(Mgr().GetBuddyInfo(1)->steplevel, 3);
  // The step stays at 3, the experience becomes 70, and the sign of a rise from the message before
  // is taken back.
  StepLevel(1, 0, 70);
  EXPECT_FALSE(Mgr().UpBuddyWish());
  EXPECT_EQ(Mgr().GetBuddyInfo(1)->steplevel, 3);
  EXPECT_EQ(Mgr().GetBuddyInfo(1)->wishexp, 70);
  WishesLeft(3, 200);
  EXPECT_EQ(Mgr().WishFreeTimes(), 3);
  EXPECT_EQ(Mgr().WishCostTimes(), 200);
  StepLevel(6, 1, 1);
  EXPECT_EQ(Errors(),
            (Lines{"[BuddyMgr.OnSUpdateBuddyStepLevel] do not have buddy, buddyCfgId=6"}));
}

TEST_F(BuddyMgrTest, TheRepliesRaiseTheirEventsAfterTheStateChanges) {
  Lines heard;
  auto say = [&](std::string s) { heard.push_back(std::move(s)); };
  // The listener writes both the event's value and the manager's own. "4/4" is possible only if
  // the state was set before the event was raised; the line-up's listener checks its size in the
  // same way.
  BuddyEvent::OnAcupoinTimesChanged.Add(
      [&](int t) { say("times " + std::to_string(t) + "/" + std::to_string(Mgr().Times())); });
  BuddyEvent::OnAddAcupointTimes.Add([&] { say("added"); });
  BuddyEvent::OnEnterAcupoint.Add([&](int r) { say("enter " + std::to_string(r)); });
  BuddyEvent::OnBuddyWish.Add([&](int exp) { say("wish " + std::to_string(exp)); });
  BuddyEvent::OnPreBuddyWish.Add([&](int r) { say("pre " + std::to_string(r)); });
  BuddyEvent::OnSetFightBuddies.Add(
      [&] { say("line-up " + std::to_string(Mgr().FightBuddyCfgIdList().size())); });
  PlaysLeft(4);
  Deliver<SAddAcupointTimes>();
  Deliver<SEnterAcupoint>([](auto& m) { m.result = SEnterAcupoint::InTeam; });
  Deliver<SLeaveAcupoint>();
  Deliver<SBuddyWish>([](auto& m) { m.addexp = 250; });
  Deliver<SPreBuddyWish>([](auto& m) { m.result = SPreBuddyWish::StarLimt; });
  LineUp({3, 1});
  // The answers to entering and to the wish request are passed on as the codes the server sent.
  // Leaving adds no line to these listeners.
  EXPECT_EQ(heard, (Lines{"times 4/4", "added", "enter 1", "wish 250", "pre 3", "line-up 2"}));
}

TEST_F(BuddyMgrTest, TheHandlersJoinTheListsBesideOthersAndLeaveThemAgain) {
  int tavern = 0;
  // The manager joined the list in SetUp, so it runs ahead of this handler. The token is what
  // takes this handler off again.
  const auto token = SBuddies::handler.Add([&](SBuddies&) {
    ++tavern;
    // The buddy manager, started before, has applied the state already.
    EXPECT_NE(Mgr().GetBuddyInfo(1), nullptr);
  });
  Buddies({Info(1)});
  EXPECT_EQ(tavern, 1);
  // Only the manager's own handlers leave. The count still goes to 2 on the next message, while
  // buddy 2 is not taken into the state.
  Mgr().Shutdown();
  Buddies({Info(2)});
  EXPECT_EQ(tavern, 2);
  EXPECT_EQ(Mgr().GetBuddyInfo(2), nullptr);
  // The handler refers to a local counter and the list outlives this test, so leaving it there
  // would have a later message write to a variable that is gone.
  SBuddies::handler.Remove(token);
}

TEST_F(BuddyMgrTest, LogoutForgetsTheRolesBuddiesCurrentBuddyPlaysAndWishes) {
  Buddies({Info(1), Info(2)}, {1});
  ChangeCur(1);
  PlaysLeft(5);
  WishesLeft(3, 200);
  // Raises the wish step, so that the check on UpBuddyWish() below has something to be reset from.
  StepLevel(1, 1, 0);
  buddies::ClearBuddyState();
  EXPECT_EQ(Mgr().CurrentBuddyCfgId(), 0);
  EXPECT_EQ(Mgr().Times(), 0);
  EXPECT_EQ(Mgr().WishFreeTimes(), 0);
  EXPECT_EQ(Mgr().WishCostTimes(), 0);
  EXPECT_FALSE(Mgr().UpBuddyWish());
  EXPECT_TRUE(Mgr().GetBuddiesCfgIdList().empty());
  // The hub is asked as well as the manager, since other features read the buddies through it and
  // must not see those of the role before.
  EXPECT_FALSE(hub::Buddies().HasFightingBuddies());
  EXPECT_EQ(hub::Buddies().CurrentBuddyCfgId(), 0);
  EXPECT_FALSE(hub::Buddies().GetBuddyInfo(1));
  // The lookups stay: they come from the tables.
  EXPECT_EQ(Mgr().GetBuddyStarCfgId(1, 1), 11);
}

}  // namespace buddy_mgr_test
