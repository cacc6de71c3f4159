// The rewards the local game server announces are credited to the stored role: a won battle's
// silver and experience, a task's silver, an item's experience, with the level-ups of the role
// tables; and what a rise of the level brings (the functions it opens, the school's skills it
// grants). The sample world's own modules play it, as the run command serves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ModuleTestCore.h"
#include "features/bag/ItemMsg.h"
#include "features/battle/BattleMsg.h"
#include "features/skills/SkillMsg.h"
#include "features/tasks/GuideMsg.h"
#include "features/tasks/TaskMsg.h"
#include "features/world/SpotMsg.h"
#include "net/RoleMsg.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeGuideModule();
std::unique_ptr<GameModule> MakeBattleModule();
std::unique_ptr<GameModule> MakeItemsModule();
std::unique_ptr<GameModule> MakeTasksModule();
std::unique_ptr<GameModule> MakeSkillsModule();
}  // namespace tools

namespace rewards_test {

#ifdef SAMPLE_WORLD_DIR
namespace {

namespace bm = battle::msg;
namespace rm = role::msg;
using V = std::vector<std::string>;

class RewardsTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("rewards_test_");
    std::filesystem::create_directories(root / "data");
    InstallModules(SAMPLE_WORLD_DIR,
                   {&tools::MakeRoleModule, &tools::MakeGuideModule, &tools::MakeBattleModule,
                    &tools::MakeItemsModule, &tools::MakeTasksModule, &tools::MakeSkillsModule});
  }

  rm::RoleInfo Info() { return core->RoleInfos().InfoOf(*core->role); }

  // What the server told of the role's values, the bag, the functions and the skills, in order.
  static V Told(const std::vector<std::shared_ptr<Net::Message>>& sent) {
    V out;
    for (const auto& m : sent) {
      if (auto* x = dynamic_cast<const rm::SUpdateSilver*>(m.get()))
        out.push_back("silver " + std::to_string(x->silver));
      else if (auto* x = dynamic_cast<const rm::SUpdateCopper*>(m.get()))
        out.push_back("copper " + std::to_string(x->copper));
      else if (auto* x = dynamic_cast<const rm::SUpdateRoleLevelExp*>(m.get()))
        out.push_back("level " + std::to_string(x->level) + " exp " + std::to_string(x->exp));
      else if (auto* x = dynamic_cast<const guide::msg::SOpenFunction*>(m.get()))
        out.push_back("function " + std::to_string(x->function));
      else if (auto* x = dynamic_cast<const skill::msg::SLearnSkill*>(m.get()))
        out.push_back("skill " + std::to_string(x->skillInfo.skillCfgId));
      else if (dynamic_cast<const bm::SBattleResult*>(m.get()) != nullptr)
        out.push_back("result");
      else if (dynamic_cast<const task::msg::SSubmitTask*>(m.get()) != nullptr)
        out.push_back("handed in");
    }
    return out;
  }

  // Plays the sample's battle spot (battle 1001) to its win, cutting at the first monster; what
  // was told from the result on.
  V WinTheSpotBattle() {
    spot::msg::CStartSpotBattle start;
    start.spotCfgId = 103;
    Ask(start);
    Ask(bm::CEnterBattle{});
    Ask(bm::CIntroFinished{});
    Ask(bm::COpeningFinished{});
    for (std::int32_t round = 1; round <= 10; ++round) {
      bm::CCastTrick cast;
      cast.trickCfgId = 3001;
      cast.targetSeat = 1;
      Ask(cast);
      bm::CPlayFinished played;
      played.round = round;
      const V told = Told(Ask(played));
      if (!told.empty()) return told;
    }
    return {};
  }

  V Use(std::int32_t itemId) {
    item::msg::CUseItem use;
    use.itemId = itemId;
    use.useNum = 1;
    return Told(Ask(use));
  }
};

// The battle's 25 silver and 60 experience, the task's 50 silver and the experience pill's 100
// are the role's: told as they come, stored, and the pill's experience passes level 1's 100,
// which raises the level with 60 left over, grants the school's first skill (the second waits
// for the first at its second level) and opens no function of a later level.
TEST_F(RewardsTest, TheBattleTheTaskAndThePillAreCreditedAndRaiseTheLevel) {
  core->RoleLoggedIn(c, *core->role);  // the first task is offered
  task::msg::CAcceptTask accept;
  accept.taskCfgId = 101;
  Ask(accept);

  EXPECT_EQ(WinTheSpotBattle(), (V{"result", "silver 25", "level 1 exp 60"}));
  EXPECT_EQ(Info().silver, 25);
  EXPECT_EQ(Info().exp, 60);

  task::msg::CSubmitTask submit;
  submit.taskCfgId = 101;
  EXPECT_EQ(Told(Ask(submit)), (V{"silver 75", "handed in"}));
  EXPECT_EQ(Info().silver, 75);

  EXPECT_EQ(Use(30001), V{"level 2 exp 60"});  // the login granted the skill already
  EXPECT_EQ(Info().level, 2);
  EXPECT_EQ(Info().exp, 60);
  // Written for the next start.
  const std::string stored = core->Stored();
  EXPECT_NE(stored.find("\"silver\": 75"), std::string::npos) << stored;
  EXPECT_NE(stored.find("\"level\": 2"), std::string::npos) << stored;
  EXPECT_NE(stored.find("\"skillCfgId\": 1001"), std::string::npos) << stored;
}

// Experience counts within a level: several levels at once keep the rest, the table's highest
// level keeps no more than its own need, and what cannot change anything is refused.
TEST_F(RewardsTest, ExperiencePassesLevelsUpToTheTablesHighest) {
  std::string why;
  ASSERT_TRUE(core->GiveExp(c, *core->role, 100 + 400 + 50, &why)) << why;
  EXPECT_EQ(Told(core->sent), (V{"level 3 exp 50", "skill 1001"}));
  EXPECT_FALSE(core->GiveExp(c, *core->role, 0, &why));
  core->sent.clear();
  ASSERT_TRUE(core->SetLevel(c, *core->role, 35, &why)) << why;
  ASSERT_TRUE(core->GiveExp(c, *core->role, 1000000, &why)) << why;
  EXPECT_EQ(Info().level, 35);
  EXPECT_EQ(Info().exp, 122500);
  EXPECT_FALSE(core->GiveExp(c, *core->role, 1, &why));
  EXPECT_EQ(why, "level 35 holds no more experience");
  EXPECT_FALSE(core->SetLevel(c, *core->role, 36, &why));
  EXPECT_FALSE(core->SetLevel(c, *core->role, 0, &why));
  EXPECT_EQ(Info().level, 35);
}

// A rise of the level opens each function of the levels passed, once; the market's (29, at
// level 25) among them.
TEST_F(RewardsTest, ALevelUpOpensTheFunctionsOfTheLevelsPassed) {
  std::string why;
  ASSERT_TRUE(core->SetLevel(c, *core->role, 25, &why)) << why;
  const V told = Told(core->sent);
  EXPECT_EQ(told.front(), "level 25 exp 0");
  for (const char* function : {"function 18", "function 4", "function 24", "function 29"})
    EXPECT_NE(std::find(told.begin(), told.end(), function), told.end()) << function;
  EXPECT_EQ(std::find(told.begin(), told.end(), "function 13"), told.end());
  EXPECT_TRUE(core->FunctionOpen(*core->role, 29));
  core->sent.clear();
  ASSERT_TRUE(core->SetLevel(c, *core->role, 26, &why)) << why;
  EXPECT_EQ(Told(core->sent), V{"level 26 exp 0"});
}

// A login grants the school's skills that the role may learn and reports them with the rest; a
// role that holds them is granted nothing again.
TEST_F(RewardsTest, ALoginGrantsTheSchoolsSkills) {
  core->RoleLoggedIn(c, *core->role);
  const skill::msg::SSkills* skills = nullptr;
  for (const auto& m : core->sent)
    if (auto* x = dynamic_cast<const skill::msg::SSkills*>(m.get())) skills = x;
  ASSERT_NE(skills, nullptr);
  ASSERT_EQ(skills->setSkillInfo.size(), 1u);
  EXPECT_EQ(skills->setSkillInfo[0].skillCfgId, 1001);
  core->sent.clear();
  core->RoleLoggedIn(c, *core->role);
  EXPECT_TRUE(core->Logged("skill 1001 granted to role 10001"));
  int grants = 0;
  for (const auto& line : core->lines) grants += line.find("granted to role") != std::string::npos;
  EXPECT_EQ(grants, 1);
}

}  // namespace
#endif

}  // namespace rewards_test
