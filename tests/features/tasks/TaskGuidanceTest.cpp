// The task guidance: spot tips (once per stay, again after leaving), the local end-condition
// test and the spoken list of what a task lacks, and the navigation reminder of the current
// main task, on a fake clock with the role, world, bag, buddies and skills faked in the hub.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Utils.h"
#include "common/TableWriter.h"
#include "config/BattleTables.h"
#include "config/BuddyTables.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/SkillTables.h"
#include "config/TaskEnums.h"
#include "config/TaskTables.h"
#include "engine/SceneObject.h"
#include "features/tasks/TaskMgr.h"
#include "hub/IBag.h"
#include "hub/IBuddies.h"
#include "hub/IRole.h"
#include "hub/ISkills.h"
#include "hub/IWorld.h"
#include "hub/RoleEvent.h"
#include "hub/SpotEvent.h"
#include "hub/TaskEvent.h"
#include "login/PanelTestEnv.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"

namespace task_guidance_test {

namespace {

using task::msg::TaskInfo;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The character the fake reports as its own. The move tests pass kRoleId + 1, that is 8, for
// somebody else's character.
constexpr std::int64_t kRoleId = 7;
// Written into Consts::GUIDE_CFG_ID_FORCE_NAV by SetUp and expected back as the key of the queued
// guide, so the two uses must stay the same number.
constexpr int kForceNavGuide = 900;

// The role, its map, bag, buddies and skills as the guidance asks them.
struct Env : hub::IRole, hub::IWorld, hub::IBag, hub::IBuddies, hub::ISkills {
  // Chosen below the levels the tests ask for (20 to accept, 30 to finish), so a fresh Env lacks
  // the level unless a test raises it.
  int level = 15;
  std::map<int, std::int64_t> items;
  std::map<int, std::int64_t> gems;
  std::set<int> buddies;
  std::map<int, int> skills;
  // Counts the stops of the role. Forced navigation adds one at each elapsed interval, while the
  // spoken reminder must leave it at 0.
  int stops = 0;
  // Every queued spot tip: (spot, text).
  std::vector<std::pair<int, std::string>> tips;

  std::int64_t RoleId() override { return kRoleId; }
  int Level() override { return level; }
  bool HasRoleController() override { return true; }
  void RoleControllerStop() override { ++stops; }
  void QueueSpotTaskTips(int spot, const std::string& tts) override { tips.push_back({spot, tts}); }
  // The lookup goes through contains first, because operator[] alone would insert an entry for
  // each id asked. An id that is absent counts as 0 held.
  std::int64_t GetItemNum(int id) override { return items.contains(id) ? items[id] : 0; }
  std::int64_t GetGemNum(int id) override { return gems.contains(id) ? gems[id] : 0; }
  std::optional<BuddyInfo> GetBuddyInfo(int id) override {
    if (!buddies.contains(id)) return std::nullopt;
    return BuddyInfo{id};
  }
  // No value means the skill is not held, which is a different answer from a low level: the first
  // leads to the "learn" clause, the second to the "train" clause.
  std::optional<int> GetSkillLevel(int id) override {
    if (!skills.contains(id)) return std::nullopt;
    return skills[id];
  }
};

// Ids of the rows the tests write.
constexpr int kWolf = 11, kBear = 12, kArena = 21, kHerb = 31, kJade = 41, kAqing = 51, kSword = 61;
// The tasks here begin or end at kSpot. kOtherSpot serves to show that events of another spot
// change nothing for it.
constexpr int kSpot = 5, kOtherSpot = 6;

// Expected texts take their numbers from the same function the product offers, so the tests don't
// fix how a number is written out.
std::string N(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}

// Base of the three groups below. A test loads rows with Tables, hands over the server's list with
// Store, then calls the manager's handlers directly and reads the result from Env, the queue or
// the fake speech. Rows have to be loaded before Store, since the manager registers tips and
// guidance from them as the tasks arrive.
class TaskGuidanceTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    TaskMgr::Reset();
    // Clauses begin with a space and carry no separator, so the expected sentence is the plain
    // concatenation: "{0} lacks:" followed by " kill {0} {1}" gives "hunt lacks: kill 2 wolf" when
    // N(2) reads "2".
    SetStrings({{TaskMgr::TTS_TASK_NAV_GUIDE, "walk on"},
                {TaskMgr::TTS_CAN_GET_LOWER_LEVEL_TASK_HINT, "at level {0} {1}"},
                {TaskMgr::TTS_TASK_END_COND_TIP, "{0} lacks:"},
                {TaskMgr::TTS_TASK_END_COND_LEVEL, " level {0}"},
                {TaskMgr::TTS_TASK_END_COND_KILL, " kill {0} {1}"},
                {TaskMgr::TTS_TASK_END_COND_BATTLE, " fight {0}"},
                {TaskMgr::TTS_TASK_END_COND_COLLECT, " collect {0}"},
                {TaskMgr::TTS_TASK_END_COND_BUDDY, " befriend {0}"},
                {TaskMgr::TTS_TASK_END_COND_SKILL_NOT_OWN, " learn {0} to {1}"},
                {TaskMgr::TTS_TASK_END_COND_SKILL_OWN, " train {0} to {1}"},
                {TaskMgr::TTS_TASK_END_COND_OWN_ITEM, " own {0}"},
                {TaskMgr::TTS_TASK_LEFT_TIME, " wait {0}"},
                {TaskMgr::TTS_GEM_UNIT, "gem "},
                {Utils::TTS_MINUTE, "{0}m"},
                {Utils::TTS_SECOND, "{0}s"}});
    cfg::Consts::GUIDE_CFG_ID_FORCE_NAV = kForceNavGuide;
    // One object stands behind all five interfaces. Changing a field of env is therefore seen at
    // once by whichever interface the manager asks.
    env = std::make_shared<Env>();
    role.emplace(testsupport::kUse, env);
    world.emplace(testsupport::kUse, env);
    bag.emplace(testsupport::kUse, env);
    buddies.emplace(testsupport::kUse, env);
    skills.emplace(testsupport::kUse, env);
    // The real view queue on a hidden object. Forced navigation puts its guide there, and
    // QueuedGuides reads it back.
    queue = &engine::SceneObject::CreateHiddenPersistent("Queue")->AddComponent<ViewQueue>();
    Names();
    // Time zero for the tests is 100 on the real clock. The timed steps and the TickAt, MoveStart
    // and MoveStop helpers add their seconds to this value, so changing it here means changing it
    // there as well.
    Clock().SetReal(100);
  }

  // The manager is cleared while the fakes are still provided. The fakes then go in the reverse
  // order of their creation, and the base environment last.
  void TearDown() override {
    TaskMgr::Reset();
    cfg::Consts::GUIDE_CFG_ID_FORCE_NAV = 0;
    skills.reset();
    buddies.reset();
    bag.reset();
    world.reset();
    role.reset();
    PanelTest::TearDown();
  }

  // Rows that supply the names spoken in the clauses. The item brings its own unit ("bunch of "),
  // while the gem's unit comes from the TTS_GEM_UNIT string, so the two collect clauses differ in
  // where the unit is found.
  static void Names() {
    cfg::MonsterCfg wolf, bear;
    wolf.id = kWolf;
    wolf.name = "wolf";
    bear.id = kBear;
    bear.name = "bear";
    cfg::MonsterCfg::Load(tools::TableWriter::Write(std::vector{wolf, bear}));
    cfg::BattleCfg arena;
    arena.id = kArena;
    arena.name = "arena";
    cfg::BattleCfg::Load(tools::TableWriter::Write(std::vector{arena}));
    cfg::ItemCfg herb;
    herb.id = kHerb;
    herb.name = "herb";
    herb.unit = "bunch of ";
    cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector{herb}));
    cfg::GemCfg jade;
    jade.id = kJade;
    jade.name = "jade";
    cfg::GemCfg::Load(tools::TableWriter::Write(std::vector{jade}));
    cfg::BuddyCfg aqing;
    aqing.id = kAqing;
    aqing.name = "aqing";
    cfg::BuddyCfg::Load(tools::TableWriter::Write(std::vector{aqing}));
    cfg::SkillCfg sword;
    sword.id = kSword;
    sword.name = "sword";
    cfg::SkillCfg::Load(tools::TableWriter::Write(std::vector{sword}));
  }

  // One task row; its end condition (if any) has the task's id.
  static cfg::TaskCfg Task(int id, int type, std::string name) {
    cfg::TaskCfg t;
    t.id = id;
    t.type = type;
    t.name = std::move(name);
    return t;
  }

  // Both tables are loaded together on each call. A test without end conditions passes none, which
  // loads an empty table rather than leaving rows of an earlier call in charge.
  void Tables(std::vector<cfg::TaskCfg> tasks, std::vector<cfg::EndConditionCfg> ends = {}) {
    cfg::TaskCfg::Load(tools::TableWriter::Write(tasks));
    cfg::EndConditionCfg::Load(tools::TableWriter::Write(ends));
  }

  // The time left is in milliseconds: 90500 stands for 90.5 seconds. Kills are monster id to
  // number killed, and a monster without an entry counts as 0.
  static TaskInfo Info(int id, int state, std::map<int, int> kills = {}, std::int64_t left = 0) {
    TaskInfo info;
    info.taskCfgId = id;
    info.state = state;
    info.mapKillMonsterCfgId2Num = std::move(kills);
    info.leftTime = left;
    return info;
  }

  // The whole task list from the server.
  static void Store(std::vector<TaskInfo> infos) {
    task::msg::STasks msg;
    msg.setTaskInfo = std::move(infos);
    TaskMgr::Instance().OnSTasks(msg);
  }

  // Reading also empties the list, so each expectation covers just the tips queued since the
  // previous call. Call it once per check.
  std::vector<std::pair<int, std::string>> Tips() { return std::exchange(env->tips, {}); }

  // Contexts of other types are skipped, so the result holds guide ids alone, in queue order.
  std::vector<int> QueuedGuides() const {
    std::vector<int> out;
    for (const ViewContextPtr& c : queue->Contexts())
      if (c->GetType() == ViewContext::Type::Guide) out.push_back(static_cast<int>(c->Key()));
    return out;
  }

  TaskMgr& Mgr() { return TaskMgr::Instance(); }

  std::shared_ptr<Env> env;
  std::optional<testsupport::FakeProvider<hub::IRole, Env>> role;
  std::optional<testsupport::FakeProvider<hub::IWorld, Env>> world;
  std::optional<testsupport::FakeProvider<hub::IBag, Env>> bag;
  std::optional<testsupport::FakeProvider<hub::IBuddies, Env>> buddies;
  std::optional<testsupport::FakeProvider<hub::ISkills, Env>> skills;
  ViewQueue* queue = nullptr;
};

// --- Spot tips -----------------------------------------------------------------------------------

class LowerLevelTipTest : public TaskGuidanceTest {
 protected:
  void SetUp() override {
    TaskGuidanceTest::SetUp();
    // A branch task offered at kSpot from level 20 while the role is at 15: the state in which the
    // lower-level tip is due.
    cfg::TaskCfg t = Task(101, cfg::TaskType::Branch, "herbs");
    t.triggerType = cfg::TaskTriggerType::Spot;
    t.beginSpotCfgId = kSpot;
    t.acceptLevel = 20;
    Tables({t});
  }
  // The template "at level {0} {1}" filled with the accept level and the task's name. The 20 here
  // must follow acceptLevel in SetUp.
  const std::pair<int, std::string> tip{kSpot, "at level " + N(20) + " herbs"};
};

TEST_F(LowerLevelTipTest, SpokenOncePerStayAndAgainAfterLeavingOrHearingIt) {
  Store({Info(101, TaskInfo::CanGet)});
  Mgr().OnEnterSpot(kSpot);
  EXPECT_THAT(Tips(), ElementsAre(tip));
  // A second enter before the tip was heard, without leaving: nothing more.
  Mgr().OnEnterSpot(kSpot);
  EXPECT_THAT(Tips(), IsEmpty());
  // Another spot's end does not count.
  Mgr().OnSpotTaskTipsFinish(kOtherSpot);
  Mgr().OnExitSpot(kOtherSpot);
  Mgr().OnEnterSpot(kSpot);
  EXPECT_THAT(Tips(), IsEmpty());
  // Heard through: the next entry speaks again.
  Mgr().OnSpotTaskTipsFinish(kSpot);
  // Hearing the tip to its end sets the current spot back to 0. That is why the next enter counts
  // as a new one although the role never left.
  EXPECT_EQ(Mgr().CurSpotCfgId(), 0);
  Mgr().OnEnterSpot(kSpot);
  EXPECT_THAT(Tips(), ElementsAre(tip));
  // Left and entered again: again.
  Mgr().OnExitSpot(kSpot);
  Mgr().OnEnterSpot(kSpot);
  EXPECT_THAT(Tips(), ElementsAre(tip));
}

TEST_F(LowerLevelTipTest, NothingOnceTheLevelIsReached) {
  // Reached before the task came: not even registered.
  env->level = 20;
  // The level is compared when the task arrives, so it has to be set before this call.
  Store({Info(101, TaskInfo::CanGet)});
  Mgr().OnEnterSpot(kSpot);
  EXPECT_THAT(Tips(), IsEmpty());
  // Reached after it was registered: caught on entering.
  env->level = 15;
  Store({Info(101, TaskInfo::CanGet)});
  env->level = 20;
  Mgr().OnEnterSpot(kSpot);
  EXPECT_THAT(Tips(), IsEmpty());
}

TEST_F(LowerLevelTipTest, OnlyATaskOfferedAtTheSpotIsRegistered) {
  cfg::TaskCfg byNpc = Task(102, cfg::TaskType::Branch, "npc task");
  byNpc.triggerType = cfg::TaskTriggerType::Npc;
  byNpc.beginSpotCfgId = kOtherSpot;
  byNpc.acceptLevel = 20;
  // Copied out by value before the tables are loaded again, so that the row from SetUp can be
  // written beside the new one.
  cfg::TaskCfg atSpot = *cfg::TaskCfg::Get(101);
  Tables({atSpot, byNpc});
  // Each task misses one of the two conditions: 101 belongs to the spot but is in state CanAccept
  // instead of CanGet, and 102 is in state CanGet but is triggered by an NPC. Neither may speak,
  // although both lie above the role's level.
  Store({Info(101, TaskInfo::CanAccept), Info(102, TaskInfo::CanGet)});
  Mgr().OnEnterSpot(kSpot);
  Mgr().OnEnterSpot(kOtherSpot);
  EXPECT_THAT(Tips(), IsEmpty());
}

TEST_F(LowerLevelTipTest, ATaskThatLeftTheStoreSpeaksNoMore) {
  struct Case {
    const char* name;
    std::function<void()> leave;
  };
  const std::vector<Case> cases = {
      {"removed by the server",
       [] {
         task::msg::SRemoveTasks removed;
         removed.setTaskCfgId = {101};
         TaskMgr::Instance().OnSRemoveTasks(removed);
       }},
      // The registration stays under the old id: passed over on entering.
      {"moved to another school's task", [] { TaskMgr::Instance().TranMenpai(101, 103); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts task 101 back for each case, since the case before has taken it out of the store.
    Store({Info(101, TaskInfo::CanGet)});
    c.leave();
    // Leaving first makes the next enter a fresh stay. Without it the once-per-stay rule alone
    // could explain the silence.
    Mgr().OnExitSpot(kSpot);
    Mgr().OnEnterSpot(kSpot);
    EXPECT_THAT(Tips(), IsEmpty());
  }
}

TEST_F(LowerLevelTipTest, TheWorldsEventsReachTheGuidance) {
  // Init ties the manager to the events. The other tests skip it and call the handlers themselves,
  // so this one covers the wiring for enter, tip finished and exit.
  Mgr().Init();
  Store({Info(101, TaskInfo::CanGet)});
  SpotEvent::OnEnterSpot.Raise(kSpot);
  EXPECT_THAT(Tips(), ElementsAre(tip));
  TaskEvent::OnSpotTaskTipsFinish.Raise(kSpot);
  SpotEvent::OnEnterSpot.Raise(kSpot);
  EXPECT_THAT(Tips(), ElementsAre(tip));
  SpotEvent::OnExitSpot.Raise(kSpot);
  EXPECT_EQ(Mgr().CurSpotCfgId(), 0);
}

// --- What a task lacks -------------------------------------------------------------------------

// An in-progress task without an end NPC that ends at kSpot, its end condition filled by the
// case.
class LackTest : public TaskGuidanceTest {
 protected:
  // The callback receives the row with its id and spot already set and adds just the demands of
  // the case. A cost time of 0 makes an untimed task; the timed tests pass 300.
  void Prepare(const std::function<void(cfg::EndConditionCfg&)>& fill, int costTime = 0) {
    cfg::TaskCfg t = Task(201, cfg::TaskType::Branch, "hunt");
    t.endConditionCfgId = 201;
    t.costTime = costTime;
    cfg::EndConditionCfg end;
    end.id = 201;
    end.spotCfgId = kSpot;
    fill(end);
    Tables({t}, {end});
  }
};

TEST_F(LackTest, ClausesInOrderAndTheLocalTest) {
  using End = cfg::EndConditionCfg;
  struct Case {
    const char* name;
    std::function<void(End&)> fill;
    std::map<int, int> kills;
    // Sets what the role owns in this case. It runs on a fresh Env, so what is not set here is not
    // held and the level is 15.
    std::function<void(Env&)> holds;
    std::string lacks;  // after "hunt lacks:"; empty: nothing lacks
    bool canSubmit;
  };
  auto none = [](Env&) {};
  const std::vector<Case> cases = {
      {"kills short",
       [](End& e) {
         // Kills are spoken as what is still missing: 3 wanted less 1 made gives 2.
         e.listKillMonsterCfgIdNum = {{kWolf, 3}};
       },
       {{kWolf, 1}},
       none,
       " kill " + N(2) + " wolf",
       false},
      {"monster absent from the kill map counts 0",
       [](End& e) {
         // The bear's demand of 1 is met and drops out of the text. The wolf has no entry in the
         // kill map, so the full 3 - 0 = 3 is spoken.
         e.listKillMonsterCfgIdNum = {{kWolf, 3}, {kBear, 1}};
       },
       {{kBear, 1}},
       none,
       " kill " + N(3) + " wolf",
       false},
      {"kills done",
       [](End& e) {
         e.listKillMonsterCfgIdNum = {{kWolf, 3}};
       },
       {{kWolf, 3}},
       none,
       "",
       true},
      {"level", [](End& e) { e.leastLevel = 30; }, {}, none, " level " + N(30), false},
      {"own item: the required count",
       [](End& e) {
         // Unlike kills and collected things, an owned item is spoken with the full demand: with 2
         // of 5 held the text says 5, not 3.
         e.ownItemCfgIdNum = {kHerb, 5};
       },
       {},
       [](Env& v) { v.items[kHerb] = 2; },
       " own " + N(5) + "bunch of herb",
       false},
      {"collect: the missing counts, gem and item, other kinds skipped",
       [](End& e) {
         // The first number is the kind: 1 is a gem and 0 an item. With one of each held, 3 - 1 =
         // 2 gems and 4 - 1 = 3 herbs are missing. Kind 7 adds no clause, although its 9 herbs are
         // not held either.
         e.listCollectThing = {{1, kJade, 3}, {0, kHerb, 4}, {7, kHerb, 9}};
       },
       {},
       [](Env& v) {
         v.gems[kJade] = 1;
         v.items[kHerb] = 1;
       },
       " collect " + N(2) + "gem jade collect " + N(3) + "bunch of herb",
       false},
      {"collect held",
       [](End& e) {
         e.listCollectThing = {{1, kJade, 3}};
       },
       {},
       [](Env& v) { v.gems[kJade] = 3; },
       "",
       true},
      {"buddy not owned",
       [](End& e) { e.listBuddyCfgId = {kAqing}; },
       {},
       none,
       " befriend aqing",
       false},
      {"buddy owned",
       [](End& e) { e.listBuddyCfgId = {kAqing}; },
       {},
       [](Env& v) { v.buddies.insert(kAqing); },
       "",
       true},
      {"skill not held",
       [](End& e) {
         e.skillCfgIdLevel = {kSword, 4};
       },
       {},
       none,
       " learn sword to " + N(4),
       false},
      {"skill below the level",
       [](End& e) {
         // Level 3 against a demanded 4: the skill is held, so the text says "train" instead of
         // "learn". It names the level to reach, not the difference.
         e.skillCfgIdLevel = {kSword, 4};
       },
       {},
       [](Env& v) { v.skills[kSword] = 3; },
       " train sword to " + N(4),
       false},
      {"skill reached",
       [](End& e) {
         e.skillCfgIdLevel = {kSword, 4};
       },
       {},
       [](Env& v) { v.skills[kSword] = 4; },
       "",
       true},
      // The battle is always spoken and never tested.
      {"battle", [](End& e) { e.battleCfgId = kArena; }, {}, none, " fight arena", true},
      {"everything, in the spoken order",
       [](End& e) {
         // Each demand is left unmet so that the whole order shows: level, own item, kills,
         // battle, collect, buddy, skill. Swapping two clauses in the manager would fail here and
         // possibly in no other case.
         e.leastLevel = 30;
         e.ownItemCfgIdNum = {kHerb, 1};
         e.listKillMonsterCfgIdNum = {{kWolf, 1}};
         e.battleCfgId = kArena;
         e.listCollectThing = {{1, kJade, 1}};
         e.listBuddyCfgId = {kAqing};
         e.skillCfgIdLevel = {kSword, 1};
       },
       {},
       none,
       " level " + N(30) + " own " + N(1) + "bunch of herb kill " + N(1) + " wolf fight arena" +
           " collect " + N(1) + "gem jade befriend aqing learn sword to " + N(1),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    *env = Env{};
    c.holds(*env);
    Prepare(c.fill);
    Store({Info(201, TaskInfo::InProgress, c.kills)});
    EXPECT_EQ(Mgr().GetCannotSubmitTaskTTS(201), c.lacks.empty() ? "" : "hunt lacks:" + c.lacks);
    // Checked apart from the text because the two can disagree: a battle alone gives a text and
    // still allows handing in.
    EXPECT_EQ(Mgr().canSubmitExceptSpot(201), c.canSubmit);
  }
}

TEST_F(LackTest, EnteringTheEndSpotSpeaksWhatLacks) {
  Prepare([](cfg::EndConditionCfg& e) { e.listKillMonsterCfgIdNum = {{kWolf, 3}}; });
  Store({Info(201, TaskInfo::InProgress, {{kWolf, 1}})});
  Mgr().OnEnterSpot(kSpot);
  Mgr().OnEnterSpot(kSpot);
  // Two enters, one tip: the once-per-stay rule holds for this kind of tip too. The number is 3 -
  // 1 = 2.
  EXPECT_THAT(Tips(), ElementsAre(std::pair{kSpot, "hunt lacks: kill " + N(2) + " wolf"}));
  // Once the kills are made (the server's update), nothing is said there.
  Mgr().OnExitSpot(kSpot);
  task::msg::SUpdateTask update;
  update.taskInfo = Info(201, TaskInfo::InProgress, {{kWolf, 3}});
  Mgr().OnSUpdateTask(update);
  Mgr().OnEnterSpot(kSpot);
  EXPECT_THAT(Tips(), IsEmpty());
}

TEST_F(LackTest, ABattleAloneIsNoReasonToStop) {
  // Met except the battle when registered: not registered, the spot stays silent.
  Prepare([](cfg::EndConditionCfg& e) { e.battleCfgId = kArena; });
  Store({Info(201, TaskInfo::InProgress)});
  Mgr().OnEnterSpot(kSpot);
  EXPECT_THAT(Tips(), IsEmpty());
}

TEST_F(LackTest, TimedTaskCarriesTheTimeLeftUntilItIsUp) {
  // Nothing is filled in, so the time is the sole thing that can be lacking.
  Prepare([](cfg::EndConditionCfg&) {}, 300);
  // 90.5 s left when it arrives.
  Store({Info(201, TaskInfo::InProgress, {}, 90500)});
  struct Step {
    double at;  // seconds after arrival
    std::string lacks;
    bool canSubmit;
  };
  // Seconds are cut, not rounded: 90.5 s left is spoken as 1m30s, and at 89.4 the remaining 1.1 s
  // as 1s. The task arrives at clock 100, so the deadline lies at 190.5, and reaching it exactly
  // already counts as up.
  const std::vector<Step> steps = {
      {0, " wait " + N(1) + "m" + N(30) + "s", false},
      {89.4, " wait " + N(1) + "s", false},
      // At the deadline and after it nothing lacks: no time clause, never a negative one.
      {90.5, "", true},
      {500, "", true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    Clock().SetReal(100 + s.at);
    EXPECT_EQ(Mgr().GetCannotSubmitTaskTTS(201), s.lacks.empty() ? "" : "hunt lacks:" + s.lacks);
    EXPECT_EQ(Mgr().canSubmitExceptSpot(201), s.canSubmit);
  }
}

TEST_F(LackTest, TimedTaskWithSomethingElseLackingKeepsThatAfterTheDeadline) {
  Prepare([](cfg::EndConditionCfg& e) { e.listKillMonsterCfgIdNum = {{kWolf, 2}}; }, 300);
  Store({Info(201, TaskInfo::InProgress, {}, 5000)});
  EXPECT_EQ(Mgr().GetCannotSubmitTaskTTS(201),
            "hunt lacks: wait " + N(5) + "s kill " + N(2) + " wolf");
  // Six seconds after arrival, past the 5 s that were left. The wait clause goes away, and the
  // kill clause that stood behind it stays.
  Clock().SetReal(106);
  EXPECT_EQ(Mgr().GetCannotSubmitTaskTTS(201), "hunt lacks: kill " + N(2) + " wolf");
}

TEST_F(LackTest, MissingRowsAndTasksGiveNothing) {
  // Monster 99 is not among the rows loaded by Names, which are 11 and 12. The kill template then
  // fills its second place with nothing, hence the trailing space in the expected text.
  Prepare([](cfg::EndConditionCfg& e) { e.listKillMonsterCfgIdNum = {{99, 1}}; });
  Store({Info(201, TaskInfo::InProgress)});
  // A monster without a row is still counted, with no name.
  EXPECT_EQ(Mgr().GetCannotSubmitTaskTTS(201), "hunt lacks: kill " + N(1) + " ");
  // Not held: nothing to say, nothing to submit.
  EXPECT_EQ(Mgr().GetCannotSubmitTaskTTS(999), "");
  EXPECT_FALSE(Mgr().canSubmitExceptSpot(999));
}

// The answer follows the state of the task: true in progress, false once finished without its
// award, and false when it is no longer held.
TEST_F(TaskGuidanceTest, TaskWithAnEndNpcIsHandedInThereOnlyWhileInProgress) {
  cfg::TaskCfg t = Task(301, cfg::TaskType::Branch, "letter");
  t.endNpcId = 40;
  Tables({t});
  Store({Info(301, TaskInfo::InProgress)});
  EXPECT_TRUE(Mgr().IsNpcCannotSubmitTask(301));
  task::msg::SUpdateTask update;
  update.taskInfo = Info(301, TaskInfo::FinishedNoAward);
  Mgr().OnSUpdateTask(update);
  EXPECT_FALSE(Mgr().IsNpcCannotSubmitTask(301));
  // Brings the answer back to true, so that the false after the removal is the removal's doing and
  // not left over from the update.
  Store({Info(301, TaskInfo::InProgress)});
  task::msg::SRemoveTasks removed;
  removed.setTaskCfgId = {301};
  Mgr().OnSRemoveTasks(removed);
  EXPECT_FALSE(Mgr().IsNpcCannotSubmitTask(301));
}

// --- Navigation guidance -----------------------------------------------------------------------

class NavGuideTest : public TaskGuidanceTest {
 protected:
  // Loads one main task and stores it, which resets the guidance with the clock's present time.
  // The interval is in milliseconds, so 60000 is one minute of walking.
  void Main(bool guide, int interval, bool forced) {
    cfg::TaskCfg t = Task(401, cfg::TaskType::Main, "the road");
    t.ifGuideNav = guide;
    t.guideNavTime = interval;
    t.ifForceGuideNav = forced;
    Tables({t});
    Store({Info(401, TaskInfo::InProgress)});
  }
  // Real time (seconds since the reset at 100 s) and a tick of the role's frame.
  void TickAt(double seconds) {
    Clock().SetReal(100 + seconds);
    // Called by hand in place of the frame. The manager notices an elapsed interval in this call,
    // so time that passes without a tick gives no prompt.
    Mgr().UpdateTaskNavGuide();
  }
  void MoveStart(double seconds, std::int64_t id = kRoleId) {
    Clock().SetReal(100 + seconds);
    Mgr().OnMoveStart(id, 0);
  }
  void MoveStop(double seconds, std::int64_t id = kRoleId) {
    Clock().SetReal(100 + seconds);
    Mgr().OnMoveStop(id, 0);
  }
  // Reading takes the lines out of the fake speech, so a second call counts only what was said
  // since. Forced mode must give 0 here.
  int Prompts() {
    int n = 0;
    for (const std::string& line : Said()) n += line.find("walk on") != std::string::npos;
    return n;
  }
};

TEST_F(NavGuideTest, OnePromptPerIntervalOfWalkingStandingNotCounted) {
  Main(true, 60000, false);
  // A reset leaves the interval paused. It runs only after the role's own move start.
  EXPECT_TRUE(Mgr().NavGuide().paused);
  // Standing from the reset to 10 s does not count.
  MoveStart(10);
  TickAt(40);
  MoveStop(40);
  // 30 s walked; standing until 100 s.
  MoveStart(100);
  // 30 s from the first walk and 29.9 s from this one make 59.9 s, just short of the minute. The
  // tick at 130.5 brings it to 60.5 s and prompts.
  TickAt(129.9);
  EXPECT_EQ(Prompts(), 0);
  TickAt(130.5);
  EXPECT_EQ(Prompts(), 1);
  // The interval starts again with the prompt.
  TickAt(131);
  // Counted from the prompt at 130.5 this is 59.5 s, still too early; at 191 it is 60.5 s. Had the
  // interval restarted from the nominal 130, this tick would already prompt.
  TickAt(190);
  EXPECT_EQ(Prompts(), 0);
  TickAt(191);
  EXPECT_EQ(Prompts(), 1);
  EXPECT_EQ(env->stops, 0);
  EXPECT_THAT(QueuedGuides(), IsEmpty());
}

TEST_F(NavGuideTest, ForcedModeStopsTheRoleAndQueuesOneNavigationGuide) {
  Main(true, 60000, true);
  MoveStart(0);
  // 61 s of walking exceed the 60 s interval. Forced mode answers with a stop and a queued guide
  // instead of the spoken line.
  TickAt(61);
  EXPECT_EQ(env->stops, 1);
  EXPECT_THAT(QueuedGuides(), ElementsAre(kForceNavGuide));
  EXPECT_EQ(Prompts(), 0);
  // Walking on while the guide is held back does not pile up guides.
  TickAt(122);
  // The second interval stops the role again, but the guide of the first one is still waiting and
  // is not added twice.
  EXPECT_EQ(env->stops, 2);
  EXPECT_THAT(QueuedGuides(), ElementsAre(kForceNavGuide));
  // A new main task takes the waiting guide away.
  Store({Info(401, TaskInfo::FinishedNoAward)});
  EXPECT_THAT(QueuedGuides(), IsEmpty());
}

TEST_F(NavGuideTest, AnotherCharactersMovesDoNotTouchTheGuidance) {
  Main(true, 60000, false);
  // Paused: another's start does not run the interval.
  MoveStart(30, kRoleId + 1);
  EXPECT_TRUE(Mgr().NavGuide().paused);
  // The role's own start at 50 sets the interval going, so it is due at 110. Had the stranger's
  // stop at 60 paused it, only 10 s would count and the last tick would stay silent.
  MoveStart(50);
  EXPECT_FALSE(Mgr().NavGuide().paused);
  // Running: another's stop does not pause it.
  MoveStop(60, kRoleId + 1);
  EXPECT_FALSE(Mgr().NavGuide().paused);
  TickAt(110.5);
  EXPECT_EQ(Prompts(), 1);
}

TEST_F(NavGuideTest, NoPromptWithoutGuidance) {
  struct Case {
    const char* name;
    bool guide;
    int interval;
    bool removed;
  };
  const std::vector<Case> cases = {
      {"guidance off", false, 60000, false},
      // An interval of 0 would prompt on every frame: the row guides nobody.
      {"no interval", true, 0, false},
      {"task no longer held", true, 60000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before left the clock at 300. It goes back to 100 before Main, because the reset
    // takes its starting time from there.
    Clock().SetReal(100);
    Main(c.guide, c.interval, false);
    if (c.removed) {
      task::msg::SRemoveTasks removed;
      removed.setTaskCfgId = {401};
      Mgr().OnSRemoveTasks(removed);
    }
    // The walk and both ticks would bring prompts with a valid row and a held task, so the silence
    // comes from the case's own setting.
    MoveStart(0);
    TickAt(61);
    TickAt(200);
    EXPECT_EQ(Prompts(), 0);
  }
}

TEST_F(NavGuideTest, OnlyAMainTaskResetsTheGuidance) {
  Main(true, 60000, false);
  cfg::TaskCfg main = *cfg::TaskCfg::Get(401);
  cfg::TaskCfg branch = Task(402, cfg::TaskType::Branch, "side");
  // The branch row differs from the main one in id and in this flag. A wrong reset would therefore
  // show in both checks: 402 in place of 401, and guidance switched off.
  branch.ifGuideNav = false;
  Tables({main, branch});
  Mgr().resetTaskNavGuide(402);
  EXPECT_EQ(Mgr().NavGuide().taskCfgId, 401);
  EXPECT_TRUE(Mgr().NavGuide().ifGuideNav);
}

}  // namespace

}  // namespace task_guidance_test
