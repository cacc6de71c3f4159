// The combat skill manager on the fake clocks: the handler lists it replaces and the one it
// joins, the self-study steps (single-precision rates, a need met but not passed, one level and
// one report a step, the end of the table taking the need and keeping the level), the level cap and
// the wisdom books, the scrolls an unlock takes, every request's checks in order with their log
// lines, the server's updates of the studied skill, forgetting, unlocking, the change of school,
// the role's clear and the hub's answers. The guide, the role, the bag and the books are fakes in
// the hub; sent requests are read from the connection's kept request.

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/TimeUtil.h"
#include "common/TableWriter.h"
#include "config/MinigameEnums.h"
#include "config/MinigameTables.h"
#include "config/RoleEnums.h"
#include "config/SkillEnums.h"
#include "config/SkillTables.h"
#include "config/TaskEnums.h"
#include "features/skills/SkillMgr.h"
#include "features/skills/SkillMsg.h"
#include "features/skills/SkillsModule.h"
#include "features/skills/SkillsProvider.h"
#include "features/skills/SkillsTestEnv.h"
#include "hub/IBag.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ISkills.h"
#include "hub/IWisdom.h"
#include "hub/PropSources.h"
#include "login/OnlineMgr.h"
#include "net/BattleSkipSkillMsg.h"
#include "support/FakeProvider.h"

namespace skill_mgr_test {

namespace {

using namespace skill::msg;
using skills::SkillMgr;

// Skills: 101 normal (advanced 201, 3600 an hour), 102 normal (1800), 103 normal (0), 104
// normal with requirements, 105 normal with 100 levels, 201 advanced (10 / 3 scrolls).
constexpr int kScroll = 900;

// One object answers for the guide, role, bag and books, so a test sets its fields and the manager
// reads them at the next call. A property or item without an entry counts as 0, and a function is
// open unless it is listed in closed.
struct World : hub::IGuide, hub::IRole, hub::IBag, hub::IWisdom {
  std::set<int> closed;
  std::map<int, int> props;
  std::map<int, std::int64_t> items;
  std::vector<std::pair<int, int>> books;
  bool IsFunctionOpen(int f) override { return closed.count(f) == 0; }
  int GetProp(int p) override { return props.count(p) ? props[p] : 0; }
  std::int64_t GetItemNum(int id) override { return items.count(id) ? items[id] : 0; }
  std::vector<std::pair<int, int>> Books() override { return books; }
};

// A plain row: no advanced form (-1) and no requirements, which SetUp adds to 101 and 104 by hand.
// Unlocking needs 10 experience at 3 a scroll, so 4 scrolls.
cfg::SkillCfg SkillRow(int id, int type, int rate) {
  cfg::SkillCfg r;
  r.id = id;
  r.name = "skill" + std::to_string(id);
  r.type = type;
  r.advancedSkillCfgId = -1;
  r.canJuanItemId = kScroll;
  r.canJuanExp = 3;
  r.unlockExp = 10;
  r.ziXiuExpPerHour = rate;
  return r;
}

// Appends levels 1 to `levels` with one need for all of them. The row id follows the size of the
// whole list, so ids run on from skill to skill: 101 takes 1 to 3, 102 takes 4 to 6, 103 takes 7
// to 66. Changing the order of the calls in SetUp changes the ids that GetUpgradeCfgId is checked
// against.
void Levels(std::vector<cfg::SkillUpgradeCfg>& rows, int skill, int levels, int needExp) {
  for (int level = 1; level <= levels; ++level) {
    cfg::SkillUpgradeCfg r;
    r.id = static_cast<int>(rows.size()) + 1;
    r.skillCfgId = skill;
    r.level = level;
    r.needExp = needExp;
    rows.push_back(r);
  }
}

cfg::BookLevelCfg Book(int id, int book, int level, int effect, std::vector<cfg::SkillList> list) {
  cfg::BookLevelCfg r;
  r.id = id;
  r.bookid = book;
  r.booklevel = level;
  r.effecttype = effect;
  r.listSkill = std::move(list);
  return r;
}

SkillInfo Skill(int id, int level, int exp = 0, bool unlocked = false) {
  SkillInfo s;
  s.skillCfgId = id;
  s.level = level;
  s.exp = exp;
  s.unlocked = unlocked;
  return s;
}

// Hands a message to its handlers as if it had come from the server. The message is taken by
// value, so the caller's copy is untouched.
template <class M>
void Deliver(M m) {
  m.handle();
}

// The server's full snapshot, which replaces the skills held before. An id of 0 means no skill
// equipped or studied.
void Held(std::vector<SkillInfo> skills, int equiped = 0, int studied = 0, bool skip = false) {
  SSkills m;
  m.setSkillInfo = std::move(skills);
  m.equipedSkillCfgId = equiped;
  m.studySkillCfgId = studied;
  m.skipSkill = skip;
  Deliver(m);
}

// For the answers that carry a skill id only, such as forgetting and unlocking.
template <class M>
void Named(int id) {
  M m;
  m.skillCfgId = id;
  Deliver(m);
}

// For the answers that carry a whole skill record: an update or a used scroll.
template <class M>
void Updated(const SkillInfo& info) {
  M m;
  m.skillInfo = info;
  Deliver(m);
}

}  // namespace

class SkillMgrTest : public SkillsTest {
 protected:
  void SetUp() override {
    SkillsTest::SetUp();
    world = std::make_shared<World>();
    guide.emplace(testsupport::kUse, world);
    role.emplace(testsupport::kUse, world);
    bag.emplace(testsupport::kUse, world);
    wisdom.emplace(testsupport::kUse, world);
    cfg::SkillCfg s101 = SkillRow(101, cfg::SkillType::Normal, 3600);
    s101.advancedSkillCfgId = 201;
    cfg::SkillCfg s104 = SkillRow(104, cfg::SkillType::Normal, 0);
    // Skill 104 is the one with every kind of requirement: attack 50, health 70, and skill 101 at
    // level 2 or more.
    s104.needPhysicalAttack = 50;
    s104.needHealth = 70;
    s104.listPreviousSkillCfgIdLevels = {{101, 2}};
    cfg::SkillCfg::Load(tools::TableWriter::Write(std::vector<cfg::SkillCfg>{
        s101, SkillRow(102, cfg::SkillType::Normal, 1800), SkillRow(103, cfg::SkillType::Normal, 0),
        s104, SkillRow(105, cfg::SkillType::Normal, 0),
        SkillRow(201, cfg::SkillType::Advanced, 0)}));
    // Skill 104 gets no upgrade rows on purpose: the tests use it for a cap of 0 and for the log
    // line about a missing skill. 103 stops below the usual cap of 80 and 105 goes beyond it.
    std::vector<cfg::SkillUpgradeCfg> rows;
    Levels(rows, 101, 3, 2);
    Levels(rows, 102, 3, 2);
    Levels(rows, 103, 60, 2);
    Levels(rows, 105, 100, 2);
    Levels(rows, 201, 3, 2);
    cfg::SkillUpgradeCfg::Load(tools::TableWriter::Write(rows));
    // The lambda reads `now` at each call, so Step moves this clock just by changing the field.
    // The real clock holds a copy and has to be set again each time.
    TimeUtil::SetClock([this] { return static_cast<float>(now); });
    Clock().SetReal(now);
    // The manager is a singleton that outlives the fixture, so it is cleared before it is started
    // on this test's tables and clocks.
    SkillMgr::Instance().Reset();
    skills::SkillMgrInit();
    skills::SkillsProvider::Install();
  }

  void TearDown() override {
    // The manager is cleared first, while the hub fakes it may ask are still registered.
    SkillMgr::Instance().Reset();
    wisdom.reset();
    bag.reset();
    role.reset();
    guide.reset();
    SkillsTest::TearDown();
  }

  static SkillMgr& Mgr() { return SkillMgr::Instance(); }
  // One second of real and frame time, and the timers due.
  void Step(double seconds = 1) {
    // Time moves on both clocks before the timers run, so a timer due now sees the new time. A
    // step of 0.5 leaves a one-second count unfinished.
    now += seconds;
    Clock().SetReal(now);
    TimeUtil::Update();
  }
  // The skill named by the request kept since the last call; 0 when none of class M was sent.
  template <class M>
  static int Sent() {
    auto sent = SentMsg<M>();
    return sent ? sent->skillCfgId : 0;
  }
  // A skill that is not held gives {-1, -1}, which no real record in these tests can equal.
  static std::pair<int, int> LevelExp(int id) {
    const SkillInfo* info = Mgr().GetSkillInfo(id);
    return info ? std::pair{info->level, info->exp} : std::pair{-1, -1};
  }

  double now = 100;
  std::shared_ptr<World> world;
  std::optional<testsupport::FakeProvider<hub::IGuide, World>> guide;
  std::optional<testsupport::FakeProvider<hub::IRole, World>> role;
  std::optional<testsupport::FakeProvider<hub::IBag, World>> bag;
  std::optional<testsupport::FakeProvider<hub::IWisdom, World>> wisdom;
};

TEST_F(SkillMgrTest, InitReplacesTheSkillListsAndJoinsTheBattleAudioList) {
  bool otherSkills = false, otherAudio = false;
  SSkills::handler.Add([&](SSkills&) { otherSkills = true; });
  battle::msg::SSetBattleSkipSkill::handler.Add(
      [&](battle::msg::SSetBattleSkipSkill&) { otherAudio = true; });
  // SetUp has already started the manager. This second start must drop the handler just added to
  // the skill list, yet leave the one on the battle audio list in place.
  Mgr().Init();
  Held({Skill(101, 1)});
  EXPECT_FALSE(otherSkills);
  std::vector<bool> heard;
  skills::SkillEvent::OnOpenBattleAudio.Add([&](bool skip) { heard.push_back(skip); });
  battle::msg::SSetBattleSkipSkill answer;
  answer.skipSkill = true;
  Deliver(answer);
  EXPECT_TRUE(otherAudio);
  EXPECT_TRUE(Mgr().SkipSkill);
  // One entry: the event came once, although the manager was started more than once.
  EXPECT_EQ(heard, (std::vector<bool>{true}));
  EXPECT_TRUE(hub::Skills().SkipSkill());
  // The manager does not replace this list, so the lambda added above would stay in it and write
  // to a local variable that is gone when a later test delivers the message.
  battle::msg::SSetBattleSkipSkill::handler.Clear();
}

// At 3600 an hour each step adds 1 point: after three steps the experience is 3, above the need of
// 2, so the level rises to 2 and 3 - 2 = 1 point is carried over. At 1800 a step is worth half a
// point, so experience shows on steps 2, 4 and 6, and the level comes at step 6. Reaching the need
// exactly is not enough.
TEST_F(SkillMgrTest, SelfStudyStepsCountAtTheSkillsHourlyRate) {
  struct Case {
    const char* name;
    int skill;
    SkillInfo start;
    // After each step: level, exp, and whether the step reported a level.
    std::vector<std::tuple<int, int, bool>> steps;
  };
  const std::vector<Case> cases = {
      {"3600 an hour: one a second; exp equal to the need stays, the next point levels",
       101,
       Skill(101, 1, 0),
       {{1, 1, false}, {1, 2, false}, {2, 1, true}, {2, 2, false}}},
      {"1800 an hour: one every second step",
       102,
       Skill(102, 1, 0),
       {{1, 0, false}, {1, 1, false}, {1, 1, false}, {1, 2, false}, {1, 2, false}, {2, 1, true}}},
      {"0 an hour: nothing moves", 103, Skill(103, 1, 0), {{1, 0, false}, {1, 0, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Held({c.start}, 0, c.skill);
    OnlineMgr::Reset();
    int raised = 0;
    // The lambda refers to `raised`, which lives for one case only, so it is removed by its token
    // at the end of the case.
    const auto token =
        skills::SkillEvent::OnUpdateStudyingSkill.Add([&](const SkillInfo&) { ++raised; });
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      Step();
      const auto [level, exp, reported] = c.steps[i];
      EXPECT_EQ(LevelExp(c.skill), (std::pair{level, exp})) << "step " << i + 1;
      // A request goes out only on the step that gains a level. Points gained in between are not
      // reported to the server.
      EXPECT_EQ(Sent<CUpdateStudyingSkill>(), reported ? c.skill : 0) << "step " << i + 1;
    }
    // The event comes once every step, even when the rate is 0 and nothing changed.
    EXPECT_EQ(raised, static_cast<int>(c.steps.size()));
    skills::SkillEvent::OnUpdateStudyingSkill.Remove(token);
  }
}

// Level 3 is the last row for 101. One second brings the experience from 2 to 3, above the need of
// 2, so 2 is taken and 1 is left, but no row for level 4 exists. The level stays, nothing is sent,
// and the timer ends.
TEST_F(SkillMgrTest, TheEndOfTheUpgradeTableStopsTheTimerTakingTheNeedAndKeepingTheLevel) {
  Held({Skill(101, 3, 2)}, 0, 101);
  EXPECT_GE(Mgr().StudySkillTimerId(), 1);
  Step();
  // Past the last level's need of 2: the need is taken, but there is no level to rise to.
  EXPECT_EQ(LevelExp(101), (std::pair{3, 1}));
  // -1 is the id kept while no timer runs.
  EXPECT_EQ(Mgr().StudySkillTimerId(), -1);
  EXPECT_TRUE(NothingSent());
  Step();
  Step();
  EXPECT_EQ(LevelExp(101), (std::pair{3, 1}));
  // The timer is gone from the timer list too, and not only from the manager's field.
  EXPECT_EQ(TimeUtil::Count(), 0u);
  // The server's update of the studied skill starts the count again.
  Updated<SUpdateSkill>(Skill(101, 2, 0));
  EXPECT_GE(Mgr().StudySkillTimerId(), 1);
  Step();
  EXPECT_EQ(LevelExp(101), (std::pair{2, 1}));
}

// The cap is the smaller of the skill's highest table level and a limit that starts at 80. A held
// book can raise that limit, but a value below 80 does not lower it. For 105, whose table ends at
// 100, a book at 90 gives 90 and a book at 70 gives 80.
TEST_F(SkillMgrTest, TheLevelCapIsEightyUnlessAWisdomBookRaisesIt) {
  // The rows to be ignored carry the highest values, 120 and 150, so wrongly counting one would
  // lift the cap to the table's 100 and show. Book 10 lists 105 twice, at 90 and then 95, and the
  // first entry is the one used.
  cfg::BookLevelCfg::Load(tools::TableWriter::Write(std::vector<cfg::BookLevelCfg>{
      Book(1, 10, 1, cfg::EffectType::Skill, {{104, 99}, {105, 90}, {105, 95}}),
      Book(2, 11, 1, cfg::EffectType::Skill, {{105, 70}}),
      Book(3, 12, 1, cfg::EffectType::Spring, {{105, 120}}),
      Book(4, 10, 0, cfg::EffectType::Skill, {{105, 150}}),
      Book(5, 13, 1, cfg::EffectType::Skill, {{105, 85}})}));
  struct Case {
    const char* name;
    int skill;
    // Held books as pairs of book id and book level. The order matters, because the last book that
    // applies decides.
    std::vector<std::pair<int, int>> books;
    int cap;
  };
  const std::vector<Case> cases = {
      {"no upgrade rows", 104, {{10, 1}}, 0},
      {"table maximum 60 whatever the books", 103, {{10, 1}}, 60},
      {"table maximum 100 and no books", 105, {}, 80},
      {"a book listing the skill at 90 (the first entry)", 105, {{10, 1}}, 90},
      {"a book listing it at 70", 105, {{11, 1}}, 80},
      {"the later book counts", 105, {{10, 1}, {13, 1}}, 85},
      {"the later book counts, even when lower", 105, {{10, 1}, {11, 1}}, 80},
      {"a book of another effect is ignored", 105, {{12, 1}}, 80},
      {"a book at level 0 is ignored", 105, {{10, 0}}, 80},
      {"a book without its level row is skipped", 105, {{10, 1}, {14, 1}}, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world->books = c.books;
    EXPECT_EQ(Mgr().GetSkillMaxLevel(c.skill), c.cap);
  }
}

// Any remainder costs one more scroll: 10 / 3 is 3 with 1 left, so 4, while 9 / 3 is exactly 3. A
// scroll worth 0 must not cause a division by zero: the answer is 1 when experience is needed and
// 0 when none is. The lowest int over -1 would be 2147483648, one more than an int holds, so the
// result stops at the largest int.
TEST_F(SkillMgrTest, UnlockingTakesTheScrollsOfTheUnlockExperienceRoundedUp) {
  struct Case {
    int unlockExp, canJuanExp, scrolls;
  };
  for (const Case& c :
       std::vector<Case>{{10, 3, 4},
                         {9, 3, 3},
                         {10, 0, 1},
                         {0, 0, 0},
                         {1, 3, 1},
                         {3, 3, 1},
                         // The ends of the range: the quotient and its step are made in 64 bits.
                         {std::numeric_limits<int>::min(), -1, std::numeric_limits<int>::max()},
                         {std::numeric_limits<int>::max(), 2, 1073741824}}) {
    SCOPED_TRACE(std::to_string(c.unlockExp) + " / " + std::to_string(c.canJuanExp));
    EXPECT_EQ(SkillMgr::ScrollsToUnlock(c.unlockExp, c.canJuanExp), c.scrolls);
  }
  // Skill 201 needs 4 scrolls, so 3 is the highest count that still fails.
  world->items[kScroll] = 3;
  EXPECT_FALSE(Mgr().UnlockSkill(201));
  EXPECT_EQ(Errors(), (Lines{"[PUnlockSkill] do not have enough canjuan"}));
  world->items[kScroll] = 4;
  EXPECT_TRUE(Mgr().UnlockSkill(201));
  EXPECT_EQ(Sent<CUnlockSkill>(), 201);
  // A held record that is not unlocked yet may be unlocked; an unlocked one may not.
  Held({Skill(201, 1, 0, false)});
  EXPECT_TRUE(Mgr().UnlockSkill(201));
  EXPECT_EQ(Sent<CUnlockSkill>(), 201);
  Held({Skill(201, 1, 0, true)});
  EXPECT_FALSE(Mgr().UnlockSkill(201));
  EXPECT_FALSE(Mgr().UnlockSkill(101));
  EXPECT_FALSE(Mgr().UnlockSkill(999));
  // Reading Errors() also empties it: the line about scrolls checked earlier is not here, and the
  // three refusals stand in call order.
  EXPECT_EQ(Errors(), (Lines{"[PUnlockSkill] skill have already unlocked",
                             "[PUnlockSkill] skill is not advanced skill",
                             "[PUnlockSkill] skill is not exist"}));
  EXPECT_TRUE(NothingSent());
}

// Each request here would pass its other checks: 101 is held and not equipped, 103 has no
// requirements, and 9 scrolls cover both scroll requests. The closed function is therefore the
// only reason for the refusals.
TEST_F(SkillMgrTest, EveryRequestButTheBattleAudioNeedsTheSkillFunction) {
  Held({Skill(101, 1), Skill(102, 1)}, 102);
  world->items[kScroll] = 9;
  world->closed = {cfg::Function::Skill};
  EXPECT_FALSE(Mgr().EquipSkill(101));
  EXPECT_FALSE(Mgr().LearnSkill(103));
  EXPECT_FALSE(Mgr().StudySkill(101));
  EXPECT_FALSE(Mgr().UseCanJuan(101));
  EXPECT_FALSE(Mgr().UnlockSkill(201));
  EXPECT_EQ(Errors(), (Lines{"[SkillMgr.EquipSkill] Skill function is not open yet",
                             "[SkillMgr.LearnSkill] Skill function is not open yet",
                             "[SkillMgr.StudySkill] Skill function is not open yet",
                             "[SkillMgr.UseCanJuan] Skill function is not open yet",
                             "[PUnlockSkill] function is not open yet"}));
  EXPECT_TRUE(NothingSent());
  EXPECT_TRUE(Mgr().SetBattleSkipSkill(true));
  auto sent =
      std::dynamic_pointer_cast<battle::msg::CSetBattleSkipSkill>(OnlineMgr::Ins().LastSendMsg());
  // Stops the test here if nothing of this class was sent, since the next line uses the pointer.
  ASSERT_TRUE(sent);
  EXPECT_TRUE(sent->skipSkill);
  // The flag changes only with the server's answer.
  EXPECT_FALSE(Mgr().SkipSkill);
}

TEST_F(SkillMgrTest, EquipStudyAndScrollRequestsCheckTheHeldSkill) {
  // Skill 105 is put right at the cap of 80 that holds without books, so a scroll on it is refused
  // for its level.
  Held({Skill(101, 1), Skill(105, 80)}, 101);
  EXPECT_FALSE(Mgr().EquipSkill(102));
  EXPECT_FALSE(Mgr().EquipSkill(101));
  EXPECT_EQ(Errors(),
            (Lines{"error :skillCfgId:102", "error:EquipskillCfgId101Don't repeat Equip"}));
  EXPECT_TRUE(Mgr().EquipSkill(105));
  EXPECT_EQ(Sent<CEquipSkill>(), 105);
  // Unlike equipping, studying does not need the skill to be held: 102 is not in the snapshot and
  // the request still goes out.
  EXPECT_TRUE(Mgr().StudySkill(102));
  EXPECT_EQ(Sent<CStudySkill>(), 102);

  EXPECT_FALSE(Mgr().UseCanJuan(101));
  EXPECT_EQ(Errors(), (Lines{"[SkillMgr.UseCanJuan]:skillCfgId:101  CanJuan is zero"}));
  // Sending a request takes nothing from the fake bag, so this one scroll is still there for the
  // two refusals below, which come from the level and the missing record.
  world->items[kScroll] = 1;
  EXPECT_TRUE(Mgr().UseCanJuan(101));
  EXPECT_EQ(Sent<CUseCanJuan>(), 101);
  EXPECT_FALSE(Mgr().UseCanJuan(105));  // at the cap of 80
  EXPECT_FALSE(Mgr().UseCanJuan(102));  // not held
  // Kept in a local because a second call to Errors() would come back empty. The size is asserted
  // before the entries are read by index.
  const Lines errors = Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "[SkillMgr.UseCanJuan]:reach max level already, skillCfgId=105");
  EXPECT_NE(errors[1].find("skillCfgId=102"), std::string::npos);
  EXPECT_TRUE(NothingSent());

  // The field is set directly, as if the server had already answered. Asking for the state already
  // in force is refused and sends nothing.
  Mgr().SkipSkill = true;
  EXPECT_FALSE(Mgr().SetBattleSkipSkill(true));
  EXPECT_EQ(Errors(), (Lines{"[SkillMgr.SetBattleSkipSkill] already set, cur state is True"}));
  EXPECT_TRUE(NothingSent());
}

// Each case meets the rules before the one it breaks, so its log line shows the order: held
// already, advanced, attack, health, previous skill held, previous skill's level. The needs are
// inclusive: attack 50 and health 70 pass, health 69 does not. A property left out of the map
// reads as 0.
TEST_F(SkillMgrTest, TheLearnRulesRunInOrderAndStopAtTheFirstFailure) {
  Held({Skill(101, 1)});
  struct Case {
    const char* name;
    int skill;
    std::map<int, int> props;
    int held101Level;  // 0: not held
    const char* line;  // nullptr: learnable
  };
  using P = cfg::PropType;
  const std::vector<Case> cases = {
      {"held already",
       101,
       {},
       1,
       "[SkillMgr.canLearn] has learned this skill already. skillCfgId=101"},
      {"advanced",
       201,
       {},
       1,
       "[SkillMgr.canLearn] advanced skill can not be learned. skillCfgId=201"},
      {"attack low",
       104,
       {{P::Health, 70}},
       2,
       "[SkillMgr.canLearn]physical attack is lower than need"},
      {"health low",
       104,
       {{P::PhysicalAttack, 50}, {P::Health, 69}},
       2,
       "[SkillMgr.canLearn]health is lower than need"},
      {"previous not held",
       104,
       {{P::PhysicalAttack, 50}, {P::Health, 70}},
       0,
       "[SkillMgr.canLearn]need learn previous skill 101"},
      {"previous too low",
       104,
       {{P::PhysicalAttack, 50}, {P::Health, 70}},
       1,
       "[SkillMgr.canLearn]previous skill level is lower than need"},
      {"learnable", 104, {{P::PhysicalAttack, 50}, {P::Health, 70}}, 2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world->props = c.props;
    // A level of 0 delivers an empty snapshot, which also removes the 101 left by the case before.
    Held(c.held101Level > 0 ? std::vector{Skill(101, c.held101Level)} : std::vector<SkillInfo>{});
    // With false as the second argument the rules are checked without logging. LearnSkill then
    // runs into the same first failure and does log it.
    EXPECT_EQ(Mgr().canLearn(c.skill, false), c.line == nullptr);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(Mgr().LearnSkill(c.skill), c.line == nullptr);
    if (c.line == nullptr) {
      EXPECT_TRUE(Errors().empty());
      EXPECT_EQ(Sent<CLearnSkill>(), c.skill);
    } else {
      EXPECT_EQ(Errors(), (Lines{c.line}));
      EXPECT_TRUE(NothingSent());
    }
  }
}

TEST_F(SkillMgrTest, TheServersUpdateOfTheStudiedSkillRestartsOrEndsTheStudy) {
  // Skill 105 starts at 79, one below the cap, so the same skill can show both the restart and the
  // end of the study. Its rate is 0, so the steps here add no experience of their own.
  Held({Skill(101, 1), Skill(105, 79), Skill(102, 1)}, 0, 105);
  std::vector<int> studied, scrolls;
  skills::SkillEvent::OnSUpdateStudyingSkill.Add(
      [&](const SkillInfo& s) { studied.push_back(s.level); });
  skills::SkillEvent::OnSkillUseCanJuan.Add(
      [&](const SkillInfo& s) { scrolls.push_back(s.skillCfgId); });
  // Another skill: stored only.
  Updated<SUpdateSkill>(Skill(101, 2, 1));
  EXPECT_EQ(LevelExp(101), (std::pair{2, 1}));
  EXPECT_TRUE(studied.empty());
  // A scroll on another skill raises only its own event.
  Updated<SUseCanJuan>(Skill(102, 2));
  EXPECT_TRUE(studied.empty());
  EXPECT_EQ(scrolls, (std::vector<int>{102}));
  // The studied skill below the cap: the count restarts from a fresh mark.
  const int before = Mgr().StudySkillTimerId();
  Step(0.5);
  Updated<SUpdateSkill>(Skill(105, 79, 1));
  // A new timer id shows that the old timer was replaced and not left running with its half second
  // already counted.
  EXPECT_NE(Mgr().StudySkillTimerId(), before);
  EXPECT_EQ(Mgr().StudySkillCfgId, 105);
  // At the cap the study ends and the event still comes.
  Updated<SUseCanJuan>(Skill(105, 80, 0));
  // Only the two messages about 105 are listed. The one that reached the cap is included, so a
  // listener still learns the final level.
  EXPECT_EQ(studied, (std::vector<int>{79, 80}));
  EXPECT_EQ(scrolls, (std::vector<int>{102, 105}));
  EXPECT_EQ(Mgr().StudySkillCfgId, 0);
  EXPECT_EQ(Mgr().GetStudyingSkillInfo().skillCfgId, 0);
  EXPECT_EQ(Mgr().StudySkillTimerId(), -1);
  // Ending the study has to remove the timer itself, and not just clear the studied id.
  EXPECT_EQ(TimeUtil::Count(), 0u);
}

TEST_F(SkillMgrTest, ForgettingUnlockingAndTheChangeOfSchool) {
  Held({Skill(101, 2), Skill(102, 1)}, 101, 102);
  Named<SForgetSkill>(102);
  // The studied skill forgotten: its count stops with it.
  EXPECT_EQ(Mgr().GetSkillInfo(102), nullptr);
  EXPECT_EQ(Mgr().GetStudyingSkillInfo().skillCfgId, 0);
  EXPECT_EQ(Mgr().StudySkillTimerId(), -1);
  // Forgetting empties the studied record and stops the timer, but this id keeps its old value.
  // Code that asks whether a study is running should not rely on it alone.
  EXPECT_EQ(Mgr().StudySkillCfgId, 102);
  Named<SForgetSkill>(101);
  // Forgetting the equipped skill also takes it off.
  EXPECT_EQ(Mgr().EquipedSkillCfgId, 0);

  // The level 5 and experience 4 are there to be overwritten: unlocking starts the skill again at
  // level 1 with 0 experience, and the event already carries the new values.
  Held({Skill(201, 5, 4, false)});
  std::vector<std::pair<int, int>> unlocked;
  skills::SkillEvent::OnUnlockSkill.Add([&](const SkillInfo& s) {
    unlocked.push_back({s.level, s.exp});
  });
  Named<SUnlockSkill>(201);
  EXPECT_EQ(unlocked, (std::vector<std::pair<int, int>>{{1, 0}}));
  ASSERT_NE(Mgr().GetSkillInfo(201), nullptr);
  EXPECT_TRUE(Mgr().GetSkillInfo(201)->unlocked);
  EXPECT_EQ(Mgr().GetAdvancedSkillCfgIdList(), (std::vector<int>{201}));

  // A school change of a skill not held still moves the equipped and studied ids.
  Held({Skill(201, 1)}, 103, 103);
  Mgr().TranMenpai(103, 104);
  EXPECT_EQ(Mgr().EquipedSkillCfgId, 104);
  EXPECT_EQ(Mgr().GetStudyingSkillInfo().skillCfgId, 104);
  // The equipped id and the studied record move to 104, while this id stays at 103.
  EXPECT_EQ(Mgr().StudySkillCfgId, 103);
  // Both the old and the new skill are held here. The record of 101 moves to 102 with its level 3
  // and takes the place of the level 1 record, so a single skill is left.
  Held({Skill(101, 3), Skill(102, 1)});
  hub::Skills().TranMenpai(101, 102);
  EXPECT_EQ(Mgr().GetSkillCfgIdList(), (std::vector<int>{102}));
  EXPECT_EQ(LevelExp(102), (std::pair{3, 0}));
}

TEST_F(SkillMgrTest, TheSkillSnapshotKeepsTheLaterOfTwoRecordsAndCopiesThem) {
  SSkills m;
  m.setSkillInfo = {Skill(102, 1), Skill(101, 1), Skill(102, 4)};
  m.equipedSkillCfgId = 101;
  // Handled directly and not through Deliver, which would pass a copy and hide any sharing between
  // the message and the manager that the change to m below is meant to reveal.
  m.handle();
  // Skill 102 is sent twice. The later record gives the level, 4, but the skill keeps the place of
  // the first one, and the repeat is logged once.
  EXPECT_EQ(Mgr().GetSkillCfgIdList(), (std::vector<int>{102, 101}));
  EXPECT_EQ(LevelExp(102), (std::pair{4, 0}));
  EXPECT_EQ(Errors().size(), 1u);
  // The message's records are not the manager's.
  m.setSkillInfo[0].level = 9;
  EXPECT_EQ(LevelExp(102), (std::pair{4, 0}));
  EXPECT_EQ(Mgr().GetNormalSkillCfgIdList(), (std::vector<int>{102, 101}));
  // A snapshot without a studied skill leaves the count alone.
  EXPECT_EQ(Mgr().StudySkillTimerId(), -1);
  EXPECT_EQ(Mgr().GetUpgradeCfgId(101, 2), 2);
  // A level beyond the table gives 0 without a log line, while a skill with no upgrade rows at all
  // gives 0 and logs one.
  EXPECT_EQ(Mgr().GetUpgradeCfgId(101, 9), 0);
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(Mgr().GetUpgradeCfgId(104, 1), 0);
  EXPECT_EQ(Errors(), (Lines{"mDicUpgrade not contain this cfgId"}));
  EXPECT_EQ(hub::Skills().GetUpgradeCfgId(101, 1), 1);
}

TEST_F(SkillMgrTest, TheRolesClearStopsTheStudyAndForgetsEverything) {
  // Every part of the state is given a value other than its default, so each check after the clear
  // can fail.
  Held({Skill(101, 1), Skill(201, 1, 0, true)}, 101, 101, true);
  ASSERT_GE(Mgr().StudySkillTimerId(), 1);
  skills::ClearSkillState();
  EXPECT_EQ(Mgr().StudySkillTimerId(), -1);
  EXPECT_EQ(TimeUtil::Count(), 0u);
  EXPECT_TRUE(Mgr().GetSkillCfgIdList().empty());
  EXPECT_EQ(Mgr().EquipedSkillCfgId, 0);
  EXPECT_EQ(Mgr().StudySkillCfgId, 0);
  EXPECT_FALSE(Mgr().SkipSkill);
  Step();
  Step();
  EXPECT_TRUE(NothingSent());
}

TEST_F(SkillMgrTest, TheHubAndTheCombatSourcesReadTheHeldSkills) {
  Held({Skill(101, 3), Skill(201, 2, 0, false)}, 101);
  hub::ISkills& skills = hub::Skills();
  EXPECT_EQ(skills.GetSkillLevel(101), 3);
  // A skill not held has no level at all, which the caller can tell apart from level 0.
  EXPECT_EQ(skills.GetSkillLevel(102), std::nullopt);
  EXPECT_TRUE(skills.IsSkillUnlocked(101));  // a learned normal skill
  // An advanced skill counts as unlocked only by its own flag, so being held at level 2 is not
  // enough. Skill 101 counts although its flag is false.
  EXPECT_FALSE(skills.IsSkillUnlocked(201));
  EXPECT_FALSE(skills.IsSkillUnlocked(102));
  EXPECT_EQ(hub::CombatSources::EquipedSkillCfgId(), 101);
  const auto advanced = hub::CombatSources::SkillInfo(201);
  ASSERT_TRUE(advanced);
  EXPECT_EQ(advanced->level, 2);
  EXPECT_FALSE(advanced->unlocked);
  EXPECT_FALSE(hub::CombatSources::SkillInfo(102));
}

}  // namespace skill_mgr_test
