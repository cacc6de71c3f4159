// The local game server's tasks module: a new role is offered its first task at login; an
// accepted task counts the kills of won battles and is finished once its end condition is met;
// a hand-in gives the reward and offers what follows; a loop is started for the role's school
// only and gives its tasks one by one and its reward at the end; every refusal changes nothing
// and a refused hand-in or loop start is answered with a code that is no success. The role and
// tasks modules are installed in a core of the test's own over a small world written by the
// test.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/tasks/TaskMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeTasksModule();
}  // namespace tools

namespace tasks_module_test {

namespace {

namespace fs = std::filesystem;
using namespace task::msg;
using moduletest::WriteFile;
using tools::GameConnection;

// A bag that takes every gift (or none, when it refuses) and keeps what it was given; each gift
// is a change of the accounts (ReportsWrites).
struct GivingBag : tools::GameItems, moduletest::ReportsWrites {
  bool refuse = false;
  std::map<std::int32_t, std::int32_t> given;
  bool Give(GameConnection&, tools::GameRole&, const std::map<std::int32_t, std::int32_t>& items,
            std::string* why) override {
    if (refuse) {
      *why = "the bag is full";
      return false;
    }
    for (const auto& [id, n] : items) given[id] += n;
    Wrote();
    return true;
  }
};

// Task 1 (first, kills one 2001 and two 2002, level 3 needed to accept it only for task 4)
// opens task 2 (timed, 30 s) and task 4 (acceptLevel 5). Loop 10 of school 1 gives 21, 22;
// loop 20 is school 2's. Drop 900 gives silver and item 500, 901 silver alone.
constexpr const char* kTasks = R"([
  {"id": 1, "endConditionCfgId": 1, "dropMainCfgId": 900},
  {"id": 2, "costTime": 30, "dropMainCfgId": 901},
  {"id": 4, "acceptLevel": 5},
  {"id": 21, "type": 5, "dropMainCfgId": 901},
  {"id": 22, "type": 5},
  {"id": 31, "type": 5}])";
constexpr const char* kRules = R"({
  "firstTasks": [1, 77],
  "nextTasks": {"1": [2, 4]},
  "loops": {"10": {"tasks": [21, 22], "dropMainCfgId": 900},
            "20": {"tasks": [31]},
            "30": {"tasks": [31, 78]}}})";

class TasksModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("tasks_module_test_");
    fs::create_directories(root / "data");
    WriteFile(root / "world" / "world.json",
              R"({"firstMap": 1, "newRole": {"level": 1, "menPai": 1}})");
    WriteFile(root / "world" / "tables" / "MapCfg.json",
              R"([{"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1}])");
    WriteFile(root / "world" / "tables" / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(root / "world" / "tables" / "TaskCfg.json", kTasks);
    WriteFile(root / "world" / "tables" / "EndConditionCfg.json", R"([
      {"id": 1, "listKillMonsterCfgIdNum": [{"id": 2001, "num": 1}, {"id": 2002, "num": 2}]}])");
    WriteFile(root / "world" / "tables" / "DropMainCfg.json", R"([
      {"id": 900, "silver": 50, "listFixedDrop": [{"dropType": 0, "id": 500, "num": 2}]},
      {"id": 901, "silver": 5}])");
    WriteFile(root / "world" / "tables" / "MenPaiCfg.json",
              R"([{"menPai": 1, "taskLoopCfgId": 10}, {"menPai": 2, "taskLoopCfgId": 20}])");
    WriteFile(root / "world" / "tasks.json", kRules);
  }
  void Install() {
    InstallModules(root / "world", {&tools::MakeRoleModule, &tools::MakeTasksModule},
                   [this](moduletest::StoredCore& k) { k.KeepsItems(bag); });
  }
  // What a request (or the login) sends, one line each: the class name without the namespace,
  // then the task or loop and its state, result and reward as the message carries them.
  std::vector<std::string> Ask(const Net::Message* request) {
    core->sent.clear();
    if (request == nullptr)
      core->RoleLoggedIn(c, *core->role);
    else
      core->Receive(c, *request);
    return Said();
  }
  std::vector<std::string> Ask(const Net::Message& request) { return Ask(&request); }
  std::vector<std::string> Won(std::int32_t battle, std::map<std::int32_t, std::int32_t> fallen) {
    core->sent.clear();
    core->BattleWon(c, *core->role, battle, fallen);
    return Said();
  }
  std::vector<std::string> Said() {
    std::vector<std::string> out;
    for (const auto& m : core->sent) {
      if (const auto* all = dynamic_cast<const STasks*>(m.get())) {
        std::string line = "STasks";
        for (const TaskInfo& t : all->setTaskInfo) line += " " + Task(t);
        for (const TaskLoopInfo& l : all->setTaskLoopInfo) line += " " + Loop(l);
        out.push_back(line);
      } else if (const auto* a = dynamic_cast<const SAcceptTask*>(m.get())) {
        out.push_back("SAcceptTask " + Task(a->taskInfo));
      } else if (const auto* u = dynamic_cast<const SUpdateTask*>(m.get())) {
        out.push_back("SUpdateTask " + Task(u->taskInfo));
      } else if (const auto* o = dynamic_cast<const SAddCanGetTask*>(m.get())) {
        out.push_back("SAddCanGetTask " + Task(o->taskInfo));
      } else if (const auto* s = dynamic_cast<const SSubmitTask*>(m.get())) {
        out.push_back("SSubmitTask " + std::to_string(s->taskCfgId) + " result " +
                      std::to_string(s->result) + Reward(s->dropInfo));
      } else if (const auto* l = dynamic_cast<const SStartTaskLoop*>(m.get())) {
        out.push_back("SStartTaskLoop " + Loop(l->taskLoopInfo) + " result " +
                      std::to_string(l->result));
      } else if (const auto* e = dynamic_cast<const SEndTaskLoop*>(m.get())) {
        out.push_back("SEndTaskLoop " + std::to_string(e->taskLoopCfgId) + Reward(e->dropInfo));
      } else if (m->className().rfind("task::msg::", 0) == 0) {
        out.push_back(m->className());
      }  // the role module's part of the login is not this module's
    }
    return out;
  }
  // "id:state", then the loop place, the time left and the kills when there are any.
  static std::string Task(const TaskInfo& t) {
    std::string s = std::to_string(t.taskCfgId) + ":" + std::to_string(t.state);
    if (t.taskLoopCfgId != 0)
      s += " loop " + std::to_string(t.taskLoopCfgId) + " " + std::to_string(t.taskLoopIndex) +
           "/" + std::to_string(t.taskLoopNum);
    if (t.leftTime != 0) s += " left " + std::to_string(t.leftTime);
    for (const auto& [monster, n] : t.mapKillMonsterCfgId2Num)
      s += " kill " + std::to_string(monster) + "x" + std::to_string(n);
    return s;
  }
  static std::string Loop(const TaskLoopInfo& l) {
    return "loop " + std::to_string(l.taskLoopCfgId) + " " + std::to_string(l.taskIndex) + "/" +
           std::to_string(l.taskNum) + (l.started ? " started" : "");
  }
  static std::string Reward(const drop::msg::TotalDropInfo& total) {
    std::string s;
    for (const auto& [part, d] : total.mapDropInfo) {
      s += " part " + std::to_string(part) + " silver " + std::to_string(d.silver);
      for (const auto& item : d.setDropDetailInfo)
        s += " item " + std::to_string(item.id) + "x" + std::to_string(item.num);
    }
    return s;
  }
  static CAcceptTask Accept(std::int32_t id) {
    CAcceptTask m;
    m.taskCfgId = id;
    return m;
  }
  static CSubmitTask Submit(std::int32_t id) {
    CSubmitTask m;
    m.taskCfgId = id;
    return m;
  }
  static CStartTaskLoop StartLoop(std::int32_t id) {
    CStartTaskLoop m;
    m.taskLoopCfgId = id;
    return m;
  }

  GivingBag bag;
};

using V = std::vector<std::string>;

TEST_F(TasksModuleTest, TheFirstTaskIsOfferedCountsItsKillsAndItsHandInOpensTheNextTasks) {
  Install();
  // The rules' unknown tasks are left out, and so is the loop that names one.
  EXPECT_TRUE(core->Logged("a first task 77 is not in TaskCfg.json; left out"));
  EXPECT_TRUE(core->Logged("loop 30 has no tasks or an unknown one; left out"));
  EXPECT_EQ(Ask(nullptr), V{"STasks 1:0 loop 10 0/2 loop 20 0/1"});
  EXPECT_EQ(Ask(Accept(1)), V{"SAcceptTask 1:1"});
  std::vector<std::int32_t> handedIn;  // the other modules' part of a hand-in
  core->OnTaskSubmitted([&handedIn](tools::GameConnection&, tools::GameRole&, std::int32_t id) {
    handedIn.push_back(id);
  });
  // A win counts only the condition's monsters, never beyond what is needed; one that moves
  // nothing sends nothing.
  EXPECT_EQ(Won(7, {{2002, 1}, {2003, 4}}), V{"SUpdateTask 1:1 kill 2002x1"});
  EXPECT_EQ(Won(7, {{2003, 1}}), V{});
  EXPECT_EQ(Won(7, {{2001, 3}, {2002, 5}}), V{"SUpdateTask 1:2 kill 2001x1 kill 2002x2"});
  EXPECT_EQ(Won(7, {{2001, 1}}), V{});  // a finished task counts no more
  // The hand-in gives the reward (its items into the bag) and offers what the task opens.
  EXPECT_EQ(Ask(Submit(1)), (V{"SSubmitTask 1 result 0 part 1 silver 50 item 500x2",
                               "SAddCanGetTask 2:0", "SAddCanGetTask 4:0"}));
  EXPECT_EQ(bag.given, (std::map<std::int32_t, std::int32_t>{{500, 2}}));
  EXPECT_EQ(handedIn, std::vector<std::int32_t>{1});
  // The stored role holds what it was offered; the next login lists it.
  EXPECT_NE(core->Stored().find("\"tasks\""), std::string::npos);
  EXPECT_EQ(Ask(nullptr), V{"STasks 2:0 4:0 loop 10 0/2 loop 20 0/1"});
}

// A hand-in's end of the task, its reward's silver and items and the tasks it offers are one
// write: no file holds the reward paid with the task still to hand in.
TEST_F(TasksModuleTest, AHandInAndItsRewardAreOneWrite) {
  Install();
  Ask(Accept(1));
  Won(7, {{2001, 1}, {2002, 2}});
  bag.store = core.get();
  const auto show = [this] {
    const nlohmann::json role = WrittenRole("u");
    return "silver " + std::to_string(role.at("info").value("silver", 0)) + ", items " +
           std::to_string(bag.given[500]) + ", tasks " + role.at("tasks").dump();
  };
  const V writes = Writes(show, [&] { Ask(Submit(1)); });
  EXPECT_EQ(writes, V{show()});
  EXPECT_EQ(bag.given[500], 2);
}

TEST_F(TasksModuleTest, RefusedRequestsChangeNothingAndAHandInIsAnsweredWithANoSuccessCode) {
  Install();
  Ask(Accept(1));
  Won(7, {{2001, 1}, {2002, 2}});
  Ask(Submit(1));
  core->lines.clear();
  std::vector<std::int32_t> handedIn;  // the other modules' part of a hand-in: none refused
  core->OnTaskSubmitted([&handedIn](tools::GameConnection&, tools::GameRole&, std::int32_t id) {
    handedIn.push_back(id);
  });
  struct Case {
    const char* what;
    Net::Message* request;
    V sent;
    const char* line;
  };
  CAcceptTask unknown = Accept(99), high = Accept(4), again = Accept(2);
  CSubmitTask early = Submit(2), notHeld = Submit(1), notFinished = Submit(4);
  Ask(again);  // the timed task, finished at once, to be handed in 30 s later
  for (const Case& k : std::vector<Case>{
           {"a task not held", &unknown, {}, "refused: task 99 is not the role's"},
           {"a level too low", &high, {}, "refused: task 4 needs level 5"},
           {"an accepted task", &again, {}, "refused: task 2 is in state 2, not offered"},
           {"before its time", &early, {"SSubmitTask 2 result 3"}, "may be handed in 30000 ms"},
           {"handed in already", &notHeld, {"SSubmitTask 1 result 3"}, "task 1 is not the role's"},
           {"not finished", &notFinished, {"SSubmitTask 4 result 3"}, "in state 0, not finished"},
       }) {
    EXPECT_EQ(Ask(*k.request), k.sent) << k.what;
    EXPECT_TRUE(core->Logged(k.line)) << k.what;
  }
  EXPECT_EQ(Ask(nullptr), V{"STasks 2:2 left 30000 4:0 loop 10 0/2 loop 20 0/1"});
  // Once its time is up the timed task is handed in; a bag that takes nothing leaves the items
  // out of what is told.
  now += 30;
  bag.refuse = true;
  EXPECT_EQ(Ask(Submit(2)), V{"SSubmitTask 2 result 0 part 1 silver 5"});
  EXPECT_EQ(handedIn, std::vector<std::int32_t>{2});
  // Without a role every request is refused.
  c.roleId = 0;
  EXPECT_EQ(Ask(Submit(4)), V{"SSubmitTask 4 result 3"});
  EXPECT_EQ(Ask(StartLoop(10)), V{"SStartTaskLoop loop 10 0/0 result 3"});
  EXPECT_EQ(Ask(Accept(4)), V{});
}

TEST_F(TasksModuleTest, TheSchoolLoopGivesItsTasksOneByOneAndItsRewardAtTheEnd) {
  Install();
  EXPECT_EQ(Ask(StartLoop(20)), V{"SStartTaskLoop loop 20 0/1 result 3"});
  EXPECT_TRUE(core->Logged("loop 20 is the loop of school 2, not the role's"));
  EXPECT_EQ(Ask(StartLoop(40)), V{"SStartTaskLoop loop 40 0/0 result 3"});
  EXPECT_EQ(Ask(StartLoop(10)),
            (V{"SStartTaskLoop loop 10 0/2 started result 0", "SAddCanGetTask 21:5 loop 10 0/2"}));
  EXPECT_EQ(Ask(StartLoop(10)), V{"SStartTaskLoop loop 10 0/2 started result 3"});
  // A loop task without an end condition is finished as soon as it is accepted.
  EXPECT_EQ(Ask(Accept(21)), V{"SAcceptTask 21:2 loop 10 0/2"});
  EXPECT_EQ(Ask(Submit(21)),
            (V{"SSubmitTask 21 result 0 part 1 silver 5", "SAddCanGetTask 22:5 loop 10 1/2"}));
  EXPECT_EQ(Ask(nullptr), V{"STasks 1:0 22:5 loop 10 1/2 loop 10 1/2 started loop 20 0/1"});
  Ask(Accept(22));
  EXPECT_EQ(Ask(Submit(22)), (V{"SSubmitTask 22 result 0",
                                "SEndTaskLoop 10 part 1 silver 50 "
                                "item 500x2"}));
  EXPECT_EQ(Ask(nullptr), V{"STasks 1:0 loop 10 2/2 started loop 20 0/1"});
}

TEST_F(TasksModuleTest, BrokenRulesOfferNothingAndTheModuleStarts) {
  WriteFile(root / "world" / "tasks.json", R"({"firstTasks": "all"})");
  Install();
  EXPECT_TRUE(core->Logged("[TasksModule.Load] tasks.json.firstTasks"));
  EXPECT_EQ(Ask(nullptr), V{});  // nothing to tell
  EXPECT_EQ(Ask(Accept(1)), V{});
}

}  // namespace

}  // namespace tasks_module_test
