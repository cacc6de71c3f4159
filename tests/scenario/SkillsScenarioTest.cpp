// The skills by ear: a role holding two skills of the blade school opens the main menu's
// improvement category and its skill panel. The second skill is equipped: the game server
// records it, the change is said to have succeeded with the rise of the combat power and the
// list names it as equipped. The first skill then starts self-study: the server starts its
// clock, the panel tells the twenty seconds to the next level and the list says the skill
// self-studies. The second skill, which studies fast, self-studies to its next level. The same
// role wears, washes and keeps a kongfu soul, learns smithing and makes its product, and draws
// a scripture fragment for gold.
#include <string>

#include "Scenario.h"

namespace skills_scenario_test {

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
  // The equipped skill's level counts for combat: the server tells the new combat power before
  // the answer, and the line says the change succeeded and the rise. The list comes back with
  // the equipped skill first and the selection in its place, the second, where the skill
  // equipped before now stands (a swipe made while the line is spoken is not taken).
  ASSERT_TRUE(Hear("[speech] 武学更换成功,战力提升五")) << Transcripts();
  EXPECT_EQ(Heard().find("战力提升五,"), std::string::npos) << Heard();
  ASSERT_TRUE(StepUntil(key::Left, "[speech] 断岳刀法,一级,装备中", 3)) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 武学菜单,更换武学")) << Transcripts();

  // Self-study of the first skill: 1800 points an hour, 10 to the next level, 20 seconds.
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 修炼武学", 5)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请选择武学类型,普通武学")) << Transcripts();
  Keys(key::Enter);
  // The entry ends on its time: no trick rises, so no ":" follows.
  ASSERT_TRUE(Hear("[speech] 武学列表,破风刀法,一级,二十秒后升级")) << Transcripts();
  EXPECT_EQ(Heard().find("升级:"), std::string::npos) << Heard();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请选择修炼方式,开始修炼")) << Transcripts();
  EXPECT_EQ(Heard().find("开始修炼,"), std::string::npos) << Heard();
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

// Self-study to the next level: the second skill gains 18000 points an hour (5 a second), so the
// eleven points that pass its level's ten come in three of the client's seconds. The client's own
// count passes the level and tells the server, which counts on its clock, reaches the table's top
// (level 2) and ends the study there; the list then names the skill at level 2 and full.
TEST_F(SkillsScenarioTest, ASelfStudyReachesTheNextLevelAndTheListSaysSo) {
  ASSERT_TRUE(OpenImprovement("[speech] 技能")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 武学菜单,更换武学")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 修炼武学", 5)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请选择武学类型,普通武学")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 武学列表,破风刀法,一级,")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 断岳刀法,一级,二秒后升级", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请选择修炼方式,开始修炼")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[SkillsModule.StudySkill] connection 1: skill 1002 self-studies"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 开始修炼,还需二秒升到二级")) << Transcripts();
  // The client raised its record before it told the server: the list says level 2 from then.
  ASSERT_TRUE(GameLog("[SkillsModule.UpdateStudy] connection 1: skill 1002 gained"))
      << Transcripts();
  // The list puts a skill still studied first; once the server's answer has ended the study,
  // the first skill comes first again.
  ASSERT_TRUE(PressUntil(key::Back, "[speech] 武学列表,")) << Transcripts();
  if (Heard().find("断岳刀法") == std::string::npos) {
    ASSERT_TRUE(StepUntil(key::Right, "[speech] 断岳刀法,", 3)) << Transcripts();
  }
  EXPECT_NE(Heard().find("断岳刀法,二级,这门武学已经满级"), std::string::npos) << Heard();
  EXPECT_EQ(Heard().find("满级,"), std::string::npos) << Heard();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

// The kongfu souls (open from level 15 in the sample world): the role's soul of the weapon slot
// is worn, which the server answers with the new combat power (its score of six, two combat a
// point), then washed for two stones (the life roll takes its likeliest range's top, five) and
// the new rolls are saved.
TEST_F(SkillsScenarioTest, ASoulIsWornWashedAndItsNewRollsSavedByEar) {
  ASSERT_TRUE(OpenImprovement("[speech] 武魂")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 请选择装备类型，左右滑动选择，双击进入，上滑返回,武器"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("一级青锋魂，甲品质，评分五，可装备，洗练积分零")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请选择操作，左右滑动选择，双击确认，上滑返回,属性,共二条属性"))
      << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 装备,可装备,装备后战斗力提升六")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[SkillsModule.WearSoul] connection 1: soul 1 worn in slot 1"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 装备成功战力提升十二")) << Transcripts();
  // Once spoken, the soul list comes back with the soul worn.
  ASSERT_TRUE(Hear("一级青锋魂，甲品质，评分五，已装备，洗练积分零")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请选择操作，")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 洗练", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 洗练属性")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[SkillsModule.WashSoul] connection 1: soul 1 washed for 2 stones"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 洗练成功，保存后战斗力")) << Transcripts();
  // The current rolls hold a remarkable one: the keep waits for a second double tap.
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 保存属性", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 当前属性十分难得，再次双击确认保存，上滑取消")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[SkillsModule.SaveSoul] connection 1: soul 1 keeps its washed rolls"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 保存成功，战斗力")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

// A living skill: smithing is learned, then used. A double tap on the product chooses it and
// opens the count, which says that a double tap starts; two are made after the product's wait,
// and the result tells what was gained and what the bag holds.
TEST_F(SkillsScenarioTest, ASmithIsLearnedAndMakesTwoPiecesByEar) {
  ASSERT_TRUE(OpenImprovement("[speech] 生活技能")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 请选择工作技能")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请选择锻造")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请选择操作学习")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 技能学习当前等级零级")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[SkillsModule.LearnLiving] connection 1: living skill 1 learned"))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 学习成功", "[speech] 总等级一级"})) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 请选择操作升级")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 使用", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请选择要生产的物品生产:玄铁。需要活力零。双击选择数量。"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请左右滑动选择数量，双击开始生产，生产一次，消耗活力零，现有活力一百"))
      << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 生产二次，消耗活力零，现有活力一百")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[SkillsModule.Produce] connection 1: product 1 made 2 times"))
      << Transcripts();
  // The role held two pieces of black iron already.
  ASSERT_TRUE(Hear("[speech] 获得二块玄铁现有四块剩余活力一百")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

// The scriptures (open from level 15 in the sample world): the main menu's scripture category,
// its fragment draws, the sample's one pool and a draw for gold, which asks once more; the
// server takes five of the role's fifty gold and the fragment drawn is named.
TEST_F(SkillsScenarioTest, AFragmentIsDrawnForGoldFromTheScripturePanel) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(OpenMenu("[speech] 经书", "[speech] 已学经书", 8)) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 残卷抽取", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 武学卷池,抽取武学残页,双击抽取")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 银两抽一次")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 金币抽一次，五金币", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 将花费五金币，再次双击确认，上滑取消")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[SkillsModule.Draw] connection 1: 1 drawn from pool 1")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 恭喜获得，武学残页")) << Transcripts();
  EXPECT_EQ(Heard().find("残页,"), std::string::npos) << Heard();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace skills_scenario_test
