// The combat skills by ear: a role holding two skills of the blade school opens the main menu's
// improvement category and its skill panel. The second skill is equipped: the game server
// records it, the change is said to have succeeded and the list names it as equipped. The first
// skill then starts self-study: the server starts its clock, the panel tells the twenty seconds
// to the next level and the list says the skill self-studies.
#include <string>

#include "Scenario.h"

namespace {

using namespace scenario;

class SkillsScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.level = 15;
    setup.role.sections =
        R"(, "skills": {"skills": [{"skillCfgId": 1001, "level": 1, "exp": 0, "unlocked": false},)"
        R"( {"skillCfgId": 1002, "level": 1, "exp": 0, "unlocked": false}], "equipped": 0,)"
        R"( "studied": 0, "studyFrom": 0, "livings": [], "souls": [{"kongfuSoulId": 1,)"
        R"( "kongfuSoulCfgId": 1, "fixedSoul": [{"randomPropertyCfgId": 1, "property": 3}],)"
        R"( "randomSoul": [{"randomPropertyCfgId": 2, "property": 3}]}], "worn": {}})";
    return setup;
  }

  ::testing::AssertionResult OpenImprovement(std::string_view entry) {
    if (auto heard = Hear("你现在位于青石镇"); !heard) return heard;
    if (auto menu = PressUntil("l", "[speech] 主菜单"); !menu) return menu;
    const char* steps[][2] = {{key::Right, "[speech] 角色"},
                              {key::Right, "[speech] 提升"},
                              {key::Enter, "[speech] 提升:综合"}};
    for (const auto& [k, line] : steps) {
      Keys(k);
      if (auto heard = Hear(line); !heard) return heard;
    }
    if (auto found = StepUntil(key::Right, entry, 12); !found) return found;
    Keys(key::Enter);
    return ::testing::AssertionSuccess();
  }
};

TEST_F(SkillsScenarioTest, ASkillIsEquippedAndAnotherSelfStudiesByEar) {
  ASSERT_TRUE(OpenImprovement("[speech] 技能")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 武学菜单,更换武学")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 武学列表,破风刀法,一级,双击更换")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 断岳刀法,一级,双击更换")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[SkillsModule.EquipSkill] connection 1: skill 1002 equipped"))
      << Transcripts();
  // Equipping changes no level, so the sample server tells no new combat power: the line says
  // the change succeeded and the list comes back with the equipped skill first.
  ASSERT_TRUE(Hear({"[speech] 武学更换成功", "[speech] 武学列表,"})) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Left, "[speech] 断岳刀法,一级,装备中", 3)) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 武学菜单,更换武学")) << Transcripts();

  // Self-study of the first skill: 1800 points an hour, 10 to the next level, 20 seconds.
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 修炼武学", 5)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请选择武学类型,普通武学")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 武学列表,破风刀法,一级,二十秒后升级")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请选择修炼方式,开始修炼")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[SkillsModule.StudySkill] connection 1: skill 1001 self-studies"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 开始修炼,还需二十秒升到二级")) << Transcripts();
  // Once the answer is spoken the study menu is given back; a swipe up returns to the list,
  // where the skill tells the seconds left and that it self-studies.
  ASSERT_TRUE(PressUntil(key::Back, "[speech] 武学列表,破风刀法,一级,")) << Transcripts();
  EXPECT_NE(Heard().find("秒后升级"), std::string::npos) << Heard();
  EXPECT_NE(Heard().find("修炼中"), std::string::npos) << Heard();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace
