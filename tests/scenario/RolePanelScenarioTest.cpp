// The role panel by ear: a new role on the first map opens the main menu, enters its role
// category and hears the role panel's menu; the attribute menu's basic page speaks the role's
// name, level, combat power and property totals, and the detailed page, which the new role has
// nothing for, is refused with its text. The level menu tells the sample world's level and the
// date it ends. After the sample battle the panel's report entry opens
// the battle records, where the battle's record is listed and tells its narrative.

#include <chrono>
#include <string>
#include <vector>

#include "Scenario.h"

namespace role_panel_scenario_test {

namespace {

using namespace scenario;

class RolePanelScenarioTest : public Scenario {
 protected:
  // A few steps north of the mountain road's battle spot (as the battle scenario stands).
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.x = 2.5f;
    setup.role.z = -6.5f;
    return setup;
  }

  // From the first map: the main menu's role category, after the reminders (the sample role has
  // a better weapon waiting in its bag), opens the role panel.
  ::testing::AssertionResult OpenRolePanel() {
    if (auto menu = PressUntil("l", "[speech] 主菜单"); !menu) return menu;
    Keys(key::Right);
    if (auto role = Hear("[speech] 角色"); !role) return role;
    Keys(key::Enter);
    return Hear("[speech] 角色菜单角色属性");
  }

  // The sample battle on the mountain road, by keys, to its victory and the return to the map.
  ::testing::AssertionResult FightTheSampleBattle() {
    if (auto here = PressUntil("s", "[speech] 山路口，有山贼拦路"); !here) return here;
    Keys(key::Enter);
    if (auto start = Hear("[speech] 战斗开始"); !start) return start;
    const char* targets[] = {"一号位山贼", "山贼头目", "山贼头目"};
    for (const char* target : targets) {
      if (auto turn = Hear("[speech] 请选择招式：劈砍"); !turn) return turn;
      Keys(key::Enter);
      if (auto aim = Hear(std::string("[speech] 请选择目标：") + target); !aim) return aim;
      Keys(key::Enter);
    }
    if (auto won = Hear("[speech] 战斗胜利。获得"); !won) return won;
    return GameLog("[BattleModule.BroadFinished] connection 1: battle 1 left");
  }
};

TEST_F(RolePanelScenarioTest, TheRolePanelSpeaksTheBasicPageAndRefusesTheEmptyDetailPage) {
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  ASSERT_TRUE(OpenRolePanel()) << Transcripts();
  // The attribute menu; its basic page: the header, the role's name, level 1, the combat power
  // the server gave (100), then the property totals from health to the xuan defence.
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 属性菜单基础属性")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 属性信息,石青,")) << Transcripts();
  const std::string page = Heard();
  const std::vector<std::string> parts = {"等级一,",  "战斗力一百,", "门派",     "经验零,",
                                          "生命",     "物理攻击",    "法术攻击", "物理防御",
                                          "法术防御", "玄攻",        "玄防"};
  std::size_t at = 0;
  for (const std::string& part : parts) {
    const std::size_t found = page.find(part, at);
    ASSERT_NE(found, std::string::npos) << part << " in " << page;
    at = found + part.size();
  }
  // Back to the attribute menu; the detailed page has nothing to show for a new role.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 属性菜单基础属性")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 详细属性")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 暂无详细属性")) << Transcripts();
  // Up to the role menu, and out of the panel to the main menu.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 角色菜单角色属性")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 主菜单")) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(RolePanelScenarioTest, TheLevelMenuTellsTheSampleWorldsLevelAndWhenItEnds) {
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  ASSERT_TRUE(OpenRolePanel()) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 等级")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 等级菜单当前等级,当前等级一,")) << Transcripts();
  // The sample world's level, 35, until a date of this week, not the time 0 of 1970.
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 世界等级,世界等级三十五，")) << Transcripts();
  const std::string line = Heard().substr(Heard().rfind("[speech] 世界等级,"));
  EXPECT_EQ(line.find("一九六九"), std::string::npos) << line;
  EXPECT_EQ(line.find("一九七零"), std::string::npos) << line;
  EXPECT_NE(line.find("提升"), std::string::npos) << line;
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 世界等级奖励,储存经验最多可兑换银两五千")) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(RolePanelScenarioTest, AfterTheSampleBattleTheReportEntryTellsItsRecord) {
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  ASSERT_TRUE(HushTheLogin()) << Transcripts();
  ASSERT_TRUE(FightTheSampleBattle()) << Transcripts();
  ASSERT_TRUE(OpenRolePanel()) << Transcripts();
  // With every function closed: attributes, level, property, report.
  for (const char* entry : {"[speech] 等级", "[speech] 财产", "[speech] 战报"}) {
    Keys(key::Right);
    ASSERT_TRUE(Hear(entry)) << Transcripts();
  }
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 玩家对战记录")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 普通战斗记录")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 最近的战斗记录")) << Transcripts();
  // The list names the record: the main-line battle, won in three rounds against the bandits.
  EXPECT_NE(Heard().find("胜利，三回合，我方石青，对方山贼"), std::string::npos) << Heard();
  Keys(key::Enter);
  // Its narrative, from the first page: the battle's gains.
  ASSERT_TRUE(Hear("[speech] 战斗详情,第一页,本场战斗获得")) << Transcripts();
  EXPECT_NE(Heard().find("二十五银子六十经验"), std::string::npos) << Heard();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace role_panel_scenario_test
