// The local game server's instances module: a login tells the chapters' entries left and the
// training time; a chapter's start is refused, naming the role when the level or the entries
// stop it, else for want of a team; training takes the role to the place's map and back with the
// time trained taken off, on the test's clock; a start is refused (and nothing moves) for a
// place, level, time or training that does not allow it; the time running out takes the role
// back with a time-out; a role stored as training starts on the first map, not training.
// The role and instances modules are installed in a core of the test's own over a small world
// written by the test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/world_menus/ChapterMsg.h"
#include "features/world_menus/MineMsg.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeInstancesModule();
}  // namespace tools

namespace instances_module_test {

namespace {

namespace fs = std::filesystem;
namespace cm = chapter::msg;
namespace mm = mine::msg;
using tools::GameConnection;
using tools::GamePlace;

void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

class InstancesModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("instances_module_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "data");
    const fs::path tables = root / "world" / "tables";
    WriteFile(root / "world" / "world.json", R"({"firstMap": 1, "newRole": {"level": 1}})");
    // Map 1 is the town, 6 the training map.
    WriteFile(tables / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 2.5, "bornZ": -4},
      {"id": 6, "type": 3, "ifMainMap": false, "accessLevel": 1, "bornX": 1, "bornZ": 2}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(tables / "FunctionCfg.json", R"([{"function": 12}])");
    // Chapter 1 has 3 entries a day and levels for level 1 and 5; chapter 2 none.
    WriteFile(tables / "ChapterCfg.json", R"([
      {"id": 1, "dailyTimes": 3, "listChapterLevel": [{"levelLimit": 1}, {"levelLimit": 5}]},
      {"id": 2, "dailyTimes": 0, "listChapterLevel": [{"levelLimit": 1}]}])");
    // Place 1 is for level 1, place 2 for level 5; both on map 6.
    WriteFile(tables / "TrainCfg.json", R"([
      {"id": 1, "name": "石窟", "mapCfgId": 6, "levelLimit": 1},
      {"id": 2, "name": "寒潭", "mapCfgId": 6, "levelLimit": 5}])");
    // The constant names the second row: 100 s a day, more than 60 s to start.
    WriteFile(tables / "TrainConstantCfg.json", R"([
      {"id": 1, "dailyDuration": 7200, "minEnterTime": 1},
      {"id": 7, "dailyDuration": 100, "minEnterTime": 60}])");
    WriteFile(tables / "Consts.json", R"({"TRAIN_CONSTANT_CFG_ID": 7})");
  }
  void TearDown() override {
    modules.clear();
    core.reset();
    fs::remove_all(root);
  }
  void Install() {
    core = std::make_unique<moduletest::StoredCore>(root / "world", root / "data");
    core->Options().clock = [this] { return now; };
    core->LoadWorld();
    modules.push_back(tools::MakeRoleModule());
    modules.push_back(tools::MakeInstancesModule());
    for (auto& m : modules) m->Install(*core);
    c.id = 1;
    c.roleId = 10001;
  }
  void MakeRole() {
    core->MakeRole();
    ASSERT_TRUE(core->Places().MoveTo(*core->role, GamePlace{1, -30, 28}));
  }
  GamePlace Place() { return core->Places().PlaceOf(*core->role); }
  // What a request sends: a training answer as "SStartTrain place result left",
  // "STrainGoOut left", an SEnterMap as "SEnterMap map", others by class name.
  std::vector<std::string> Ask(const Net::Message& request) {
    core->sent.clear();
    core->Receive(c, request);
    return Sent();
  }
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const auto& m : core->sent) {
      if (const auto* s = dynamic_cast<const mm::SStartTrain*>(m.get()))
        out.push_back("SStartTrain " + std::to_string(s->trainCfgId) + " " +
                      std::to_string(s->result) + " " + std::to_string(s->leftTime));
      else if (const auto* g = dynamic_cast<const mm::STrainGoOut*>(m.get()))
        out.push_back("STrainGoOut " + std::to_string(g->leftTime));
      else if (const auto* e = dynamic_cast<const role::msg::SEnterMap*>(m.get()))
        out.push_back("SEnterMap " + std::to_string(e->mapCfgId));
      else
        out.push_back(m->className());
    }
    return out;
  }
  // The first message of the type sent since the last clearing, or null.
  template <class T>
  const T* First() const {
    for (const auto& m : core->sent)
      if (const auto* t = dynamic_cast<const T*>(m.get())) return t;
    return nullptr;
  }
  static mm::CStartTrain Start(std::int32_t place) {
    mm::CStartTrain m;
    m.trainCfgId = place;
    return m;
  }

  fs::path root;
  double now = 1000;
  std::unique_ptr<moduletest::StoredCore> core;
  std::vector<std::unique_ptr<tools::GameModule>> modules;
  GameConnection c;
};

using V = std::vector<std::string>;

TEST_F(InstancesModuleTest, ALoginTellsTheChaptersEntriesAndTheTrainingTimeLeft) {
  Install();
  MakeRole();
  core->sent.clear();
  core->RoleLoggedIn(c, *core->role);
  const auto* chapters = First<cm::SChapter>();
  ASSERT_NE(chapters, nullptr);
  EXPECT_EQ(chapters->mapLeftTimes, (std::map<std::int32_t, std::int32_t>{{1, 3}, {2, 0}}));
  EXPECT_EQ(chapters->startedChapterCfgId, 0);
  const auto* train = First<mm::STrain>();
  ASSERT_NE(train, nullptr);
  EXPECT_EQ(train->trainCfgId, 0);
  EXPECT_EQ(train->leftTime, 100);  // the row the constant names, not the first
}

TEST_F(InstancesModuleTest, AChapterStartIsRefusedNamingTheRoleOrForWantOfATeam) {
  Install();
  MakeRole();
  const struct {
    const char* what;
    int chapter, index;
    bool notOpen, noTimes;
  } cases[] = {
      {"a level the role may enter: a team is wanted", 1, 0, false, false},
      {"a level above the role's", 1, 1, true, false},
      {"a level the chapter does not have", 1, 2, true, false},
      {"a negative level", 1, -1, true, false},
      {"a chapter the table does not have", 9, 0, true, false},
      {"a chapter without entries", 2, 0, false, true},
  };
  for (const auto& k : cases) {
    cm::CStartChapter m;
    m.chapterCfgId = k.chapter;
    m.chapterLevelIndex = k.index;
    ASSERT_EQ(Ask(m), V{"chapter::msg::SStartChapter"}) << k.what;
    const auto& reply = static_cast<const cm::SStartChapter&>(*core->sent[0]);
    EXPECT_EQ(reply.chapterCfgId, k.chapter) << k.what;
    EXPECT_EQ(reply.chapterLevelIndex, k.index) << k.what;
    const std::set<std::int64_t> named{10001}, none;
    EXPECT_EQ(reply.setNotOpenRoleId, k.notOpen ? named : none) << k.what;
    EXPECT_EQ(reply.setNoTimesRoleId, k.noTimes ? named : none) << k.what;
    const bool wantsTeam = !k.notOpen && !k.noTimes;
    EXPECT_EQ(reply.result,
              wantsTeam ? cm::SStartChapter::NeedMoreMember : cm::SStartChapter::Normal)
        << k.what;
  }
  EXPECT_TRUE(core->Logged("chapter 1 level 0 refused: the role is in no team"));
  // A leave is answered: the client waits for it.
  EXPECT_EQ(Ask(cm::CLeaveChapter{}), V{"chapter::msg::SLeaveChapter"});
}

TEST_F(InstancesModuleTest, TrainingTakesTheRoleToThePlacesMapAndBackWithTheTimeTrainedTaken) {
  Install();
  MakeRole();
  EXPECT_EQ(Ask(Start(1)), (V{"SStartTrain 1 0 100", "SEnterMap 6"}));
  EXPECT_EQ(Place().mapCfgId, 6);
  // While training a second start is refused and nothing moves.
  EXPECT_EQ(Ask(Start(1)), V{"SStartTrain 1 2 100"});
  EXPECT_TRUE(core->Logged("refused: the role trains at place 1 already"));
  EXPECT_EQ(Place().mapCfgId, 6);
  now += 30;
  EXPECT_EQ(Ask(mm::CTrainGoOut{}), (V{"STrainGoOut 70", "SEnterMap 1"}));
  EXPECT_EQ(Place().x, -30);  // back where it stood
  // Outside training a leave is answered and moves nothing.
  EXPECT_EQ(Ask(mm::CTrainGoOut{}), V{"STrainGoOut 70"});
  EXPECT_EQ(Place().mapCfgId, 1);
  // The time is stored: a later login tells what is left.
  const std::string stored = core->Stored();
  EXPECT_NE(stored.find("\"leftTime\": 70,\n          \"trainCfgId\": 0"), std::string::npos)
      << stored;
}

// The training's start and the move onto its map are one write, as are its end and the move
// back: no file holds the role on the place's map untrained, or back in the town still training.
TEST_F(InstancesModuleTest, TheTrainingsStartAndEndAreEachOneWriteWithTheMove) {
  Install();
  MakeRole();
  const auto show = [this] {
    const nlohmann::json file = nlohmann::json::parse(core->Stored());
    const nlohmann::json& role = file.at("accounts").at(0).at("role");
    return "map " + std::to_string(role.value("mapCfgId", 0)) + ", training " +
           std::to_string(role.at("training").value("trainCfgId", 0));
  };
  EXPECT_EQ(moduletest::WritesOf(*core, show, [&] { Ask(Start(1)); }), V{"map 6, training 1"});
  now += 30;
  EXPECT_EQ(moduletest::WritesOf(*core, show, [&] { Ask(mm::CTrainGoOut{}); }),
            V{"map 1, training 0"});
}

TEST_F(InstancesModuleTest, AStartIsRefusedForAPlaceALevelOrTheTimeLeftAndNothingMoves) {
  Install();
  MakeRole();
  EXPECT_EQ(Ask(Start(2)), V{"SStartTrain 2 2 100"});
  EXPECT_TRUE(core->Logged("refused: the role's level is below the place's limit"));
  EXPECT_EQ(Ask(Start(9)), V{"SStartTrain 9 2 100"});
  EXPECT_TRUE(core->Logged("refused: place 9 is not known"));
  EXPECT_EQ(Place().mapCfgId, 1);
  // Trained down to exactly minEnterTime: no more start.
  Ask(Start(1));
  now += 40;
  EXPECT_EQ(Ask(mm::CTrainGoOut{}), (V{"STrainGoOut 60", "SEnterMap 1"}));
  EXPECT_EQ(Ask(Start(1)), V{"SStartTrain 1 2 60"});
  EXPECT_TRUE(core->Logged("refused: no training time left above 60 s"));
  EXPECT_EQ(Place().mapCfgId, 1);
}

TEST_F(InstancesModuleTest, TheTimeRunningOutEndsTheTrainingAndTakesTheRoleBack) {
  Install();
  MakeRole();
  Ask(Start(1));
  now += 99;
  core->sent.clear();
  core->MapEntered(c, *core->role, 6);
  EXPECT_EQ(Sent(), V{});  // a second is left
  now += 1;
  core->MapEntered(c, *core->role, 6);
  EXPECT_EQ(Sent(), (V{"mine::msg::STrainTimeOut", "SEnterMap 1"}));
  EXPECT_EQ(Place().mapCfgId, 1);
  // Once out, a leave asked before the answer arrived finds the role not training.
  EXPECT_EQ(Ask(mm::CTrainGoOut{}), V{"STrainGoOut 0"});
}

TEST_F(InstancesModuleTest, ARoleStoredAsTrainingStartsOnTheFirstMapNotTraining) {
  // The server stopped while it trained on map 6.
  WriteFile(root / "data" / "accounts.json", R"({"accounts": [
    {"userId": "u", "role": {"roleId": 10001, "name": "行者", "roleCfgId": 1, "mapCfgId": 6,
                             "x": 1, "z": 2, "training": {"leftTime": 50, "trainCfgId": 1}}}],
    "nextRoleId": 10002})");
  Install();
  ASSERT_TRUE(core->Accounts().Load());
  tools::GameAccount* account = core->Accounts().Find("u");
  ASSERT_TRUE(account != nullptr && account->role);
  EXPECT_EQ(core->Places().PlaceOf(*account->role).mapCfgId, 1);
  EXPECT_TRUE(core->Logged("role 10001 was training at place 1; it trains no longer"));
  core->sent.clear();
  core->RoleLoggedIn(c, *account->role);
  const auto* train = First<mm::STrain>();
  ASSERT_NE(train, nullptr);
  EXPECT_EQ(train->trainCfgId, 0);
  EXPECT_EQ(train->leftTime, 50);
}

}  // namespace

}  // namespace instances_module_test
