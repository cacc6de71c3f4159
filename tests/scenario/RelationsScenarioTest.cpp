// The bonds by ear, against the local game server's bonds module.
// A wedding: a returning player in the market forms a team, as the application asks, walks to
// the matchmaker 月老 from the role panel's marriage page and applies for marriage with the ring
// in the bag; the bride joins his team, the matchmaker weds him to the sample role 苏婉 and takes
// him to the wedding hall,
// where the couple is greeted and the countdown is heard; he hands out candy, hears the ceremony
// ask for quiet, and leaves once it is over. From the friend list he sends his wife flowers and
// hears the intimacy rise, and at the matchmaker he divorces her after the warning (she comes
// into his team for it, having left it with the wedding).
// A guest: the matchmaker names the sample couple's wedding, the player enters it, is greeted
// as a guest, hears the countdown and gives a cash gift.
// Sworn brothers: a player who leads a team of his own applies at the sworn hall's 结义使, the
// two sample brothers join the team and accept, and the sworn level is raised with its item.
// The sworn page's seek walks a player to the envoy.
// The road of a new player: the refusals say the level and the ring missing, the GM console sets
// the level, the matchmaker's shop sells the ring, and the application is made; once the couple
// has left its wedding the bride has left the team, and the daily quiz opens.

#include <chrono>
#include <string>
#include <string_view>

#include "Scenario.h"

namespace relations_scenario_test {

namespace {

using namespace scenario;

// The roads of the bonds: a returning player of level 34 beside one of the bonds' characters.
class BondsScenario : public Scenario {
 protected:
  static Setup Beside(float x) {
    Setup setup{.start = Start::World};
    setup.role.level = 34;
    setup.role.x = x;
    setup.role.z = 0.0f;
    return setup;
  }
  // The matchmaker's marriage menu, its first entry heard.
  ::testing::AssertionResult OpenMarriage() {
    if (auto talk = TalkTo("月老", "[speech] 姻缘"); !talk) return talk;
    Keys(key::Enter);
    return Hear("[speech] 结婚介绍");
  }
};

class RelationsWeddingScenarioTest : public BondsScenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.level = 34;
    setup.role.silver = 2000;
    setup.role.sections =
        R"(, "items": {"items": {"30871": 1, "30872": 2}}, "friends": {"friends": [95001]})";
    return setup;
  }
};

TEST_F(RelationsWeddingScenarioTest, TheCoupleWedsHandsOutCandySendsFlowersAndDivorces) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(CreateTeam()) << Transcripts();
  Keys(key::Home);
  ASSERT_TRUE(Hear("[speech] 关闭所有界面")) << Transcripts();
  ASSERT_TRUE(OpenMenu("[speech] 角色", "[speech] 角色菜单")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 婚姻", 14)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 婚姻信息")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 寻找月老", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 开始自动导航，目标是青石镇的月老", "已到达目的地",
                    "[speech] 这里有月老，双击屏幕与其交谈"}))
      << Transcripts();
  ASSERT_TRUE(OpenMarriage()) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 申请结婚", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[TeamModule.TakeIntoTeam] connection 1: role 95001 joins team 1"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 申请结婚成功，婚礼马上开始")) << Transcripts();
  ASSERT_TRUE(GameLog("[RelationsModule.Apply] connection 1: wed to the sample role"))
      << Transcripts();
  ASSERT_TRUE(GameLog("[RoleModule.EnteredMap] connection 1: map 35 loaded")) << Transcripts();
  // The sample's wait of 140 s leaves one minute (20 s) at the countdown's first time, 120 s.
  ASSERT_TRUE(Hear({"[speech] 欢迎新人，长按屏幕可以发喜糖", "[speech] 婚礼仪式还有一分钟开始"}))
      << Transcripts();

  ASSERT_TRUE(PressUntil("l", "[speech] 发喜糖，每次花费一百银两，还可以发十次")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 发喜糖成功，花费一百银两")) << Transcripts();
  ASSERT_TRUE(GameLog("[RelationsModule.Candy] connection 1: hand-out 1 to the sample guests"))
      << Transcripts();
  // The ceremony closes the candy panel; a long tap in its silence is asked to keep quiet.
  ASSERT_TRUE(PressUntil("l", "[speech] 新人正在安静时间，请保持安静", 60)) << Transcripts();
  // Once it is over the candy panel opens again, and its last entry leaves the wedding.
  ASSERT_TRUE(PressUntil("l", "[speech] 发喜糖，每次花费一百银两，还可以发九次", 60))
      << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 离开婚礼", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 再次双击确认离开婚礼")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[RelationsModule.Leave] connection 1: left the wedding")) << Transcripts();
  // The wedding done, the bride leaves the team he made, which stays his.
  ASSERT_TRUE(GameLog("[TeamModule.DropCompanions] connection 1: role 95001 leaves team 1"))
      << Transcripts();
  ASSERT_TRUE(GameLog("[RoleModule.EnteredMap] connection 1: map 1 loaded")) << Transcripts();

  // The wife on the friend list: flowers raise the intimacy.
  ASSERT_TRUE(OpenFriendMenu()) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 你的好友列表,苏婉,女,八级,剑侠,无帮派")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 语音留言")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 夫妻互动", 8)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 送花")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 送花要消耗一朵鲜花，双击确认")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 送花成功，亲密度增加十")) << Transcripts();
  ASSERT_TRUE(GameLog("[RelationsModule.Interact] connection 1: kind 0: result 0, intimacy 10"))
      << Transcripts();
  Keys(key::Home);

  // At the matchmaker the divorce warns with its fee and cool-down, then goes through.
  ASSERT_TRUE(OpenMarriage()) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Left, "[speech] 离婚", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 离婚需要五百银两，离婚后三天内不能再结婚，再次双击确认离婚"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 离婚成功")) << Transcripts();
  ASSERT_TRUE(GameLog("[RelationsModule.Divorce] connection 1: result 0")) << Transcripts();
  ASSERT_TRUE(GameLog("role 95001 leaves team 1")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

class RelationsGuestScenarioTest : public BondsScenario {
 protected:
  Setup Scene() const override {
    Setup setup = Beside(29.0f);
    setup.role.silver = 2000;
    return setup;
  }
};

TEST_F(RelationsGuestScenarioTest, AGuestEntersTheSampleCouplesWeddingAndGivesACashGift) {
  ASSERT_TRUE(Hear("[speech] 这里有月老，双击屏幕与其交谈")) << Transcripts();
  ASSERT_TRUE(OpenMarriage()) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 参加婚礼", 2)) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 正在举行林风和秦月的婚礼，双击进入")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 进入婚礼成功")) << Transcripts();
  ASSERT_TRUE(GameLog("[RoleModule.EnteredMap] connection 1: map 35 loaded")) << Transcripts();
  ASSERT_TRUE(
      Hear({"[speech] 欢迎来参加婚礼，长按屏幕可以送礼金", "[speech] 婚礼仪式还有一分钟开始"}))
      << Transcripts();
  ASSERT_TRUE(PressUntil("l", "[speech] 送礼金一，花费八十八银两")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 送出礼金八十八银两")) << Transcripts();
  ASSERT_TRUE(GameLog("[RelationsModule.Gift] connection 1: 88 silver to the sample couple"))
      << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

class RelationsSwornScenarioTest : public BondsScenario {
 protected:
  Setup Scene() const override {
    Setup setup = Beside(-29.0f);
    setup.role.sections = R"(, "items": {"items": {"30876": 1}})";
    return setup;
  }
};

TEST_F(RelationsSwornScenarioTest, ATeamSwearsAtTheSwornHallAndRaisesItsLevel) {
  ASSERT_TRUE(Hear("[speech] 这里有结义使，双击屏幕与其交谈")) << Transcripts();
  ASSERT_TRUE(CreateTeam()) << Transcripts();
  Keys(key::Home);
  ASSERT_TRUE(TalkTo("结义使", "[speech] 结义")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 申请结义")) << Transcripts();
  Keys(key::Enter);
  // The outcome waits for the application's answer, each heard whole.
  ASSERT_TRUE(Hear({"[speech] 结义申请已发出，等待队友回应", "[speech] 恭喜，结拜成功"}))
      << Transcripts();
  EXPECT_TRUE(NotCut("结义申请已发出"));
  ASSERT_TRUE(GameLog("[RelationsModule.ApplySworn] connection 1: result 0")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 提升结义等级", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 提升结义等级需要兄弟共三十点，每人至少十点")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 恭喜，结义等级提升成功")) << Transcripts();
  ASSERT_TRUE(GameLog("[RelationsModule.UpgradeLevel] connection 1: result 0, level 2"))
      << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

// The marriage as a new player makes it, on the sample's test account (a game master's) beside
// the matchmaker: his introduction to marriage speaks; at level 1 the application is refused with
// the level it needs; the GM console sets that level; the refusal for the ring says where it is
// sold, and no team is formed for it; the matchmaker's shop sells the ring for copper, and the
// application then forms the team with the bride and weds the couple.
class RelationsRoadScenarioTest : public BondsScenario {
 protected:
  Setup Scene() const override {
    Setup setup = Beside(29.0f);
    setup.role.level = 0;  // the new role's
    setup.role.userId = "10000000";
    return setup;
  }
  ::testing::AssertionResult Apply(std::string_view answer) {
    if (auto open = OpenMarriage(); !open) return open;
    if (auto step = StepUntil(key::Right, "[speech] 申请结婚", 1); !step) return step;
    Keys(key::Enter);
    return Hear(answer);
  }
  // The mist's code (swipes up, left, down, right) clears the mist, over which the console's key
  // (the two-finger long tap) opens the console. The code counts every swipe within its time, the
  // menus' too: while the key is answered with the map's hint the mist is still there, and the
  // code is swiped again, long after the swipes before it.
  ::testing::AssertionResult OpenConsole() {
    for (int attempt = 0; attempt < 5; ++attempt) {
      Keys(std::string(key::Back) + key::Left + key::Home + key::Right);
      for (int press = 0; press < 10; ++press) {
        Keys("g");
        if (ClientLog("[GmConsole.onShow] open for commands", 1, std::chrono::seconds(3)))
          return ::testing::AssertionSuccess();
        if (Hear("[speech] 长按屏幕打开主菜单", std::chrono::seconds(1))) break;
      }
    }
    return ::testing::AssertionFailure() << "the GM console did not open";
  }
  ::testing::AssertionResult CloseAll() {
    Keys(key::Home);
    return Hear("[speech] 关闭所有界面");
  }
};

TEST_F(RelationsRoadScenarioTest, TheRefusalsSayWhatIsMissingAndTheShopsRingMakesTheMarriage) {
  ASSERT_TRUE(Hear("[speech] 这里有月老，双击屏幕与其交谈")) << Transcripts();
  ASSERT_TRUE(OpenMarriage()) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 达到十级的男女两人组成两人队伍，带上同心戒向月老申请结婚"))
      << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 申请结婚", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 等级不足，不能结婚，需要十级")) << Transcripts();
  ASSERT_TRUE(GameLog("[RelationsModule.Apply] connection 1: result 5")) << Transcripts();
  ASSERT_TRUE(CloseAll()) << Transcripts();

  // The level by the test account's GM console: the mist's code, the console's key, the command.
  ASSERT_TRUE(OpenConsole()) << Transcripts();
  Keys(std::string(8, '\x7f') + "level 10\r");
  ASSERT_TRUE(GameLog("\"level 10\" done for role 10001")) << Transcripts();
  Keys(key::Escape);
  // What the command did is said after the level-up; then the matchmaker's hint says the role
  // stands on the map with no panel open.
  ASSERT_TRUE(
      Hear({"[speech] GM控制台已关闭", "[speech] 恭喜你升到十级",
            "[speech] GM命令已执行：等级设为10级", "[speech] 这里有月老，双击屏幕与其交谈"}))
      << Transcripts();

  // Without the ring: the refusal says where it is sold, and no team is formed for it.
  ASSERT_TRUE(Apply("[speech] 没有婚戒，不能结婚，同心戒可在月老的商店购买")) << Transcripts();
  ASSERT_TRUE(GameLog("[RelationsModule.Apply] connection 1: result 4")) << Transcripts();
  ASSERT_TRUE(CloseAll()) << Transcripts();

  // The matchmaker's shop sells it for copper.
  ASSERT_TRUE(TalkTo("月老", "[speech] 姻缘")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 商店", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 物品列表,同心戒,售价:五百二十铜钱,")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[ShopModule.Buy] connection 1: goods 4 x1 bought for 520 of currency 0"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 购买成功，获得一枚同心戒")) << Transcripts();
  // The list again after the purchase, then out of the shop.
  ASSERT_TRUE(Hear("[speech] 物品列表,同心戒,")) << Transcripts();
  ASSERT_TRUE(CloseAll()) << Transcripts();

  // The application now forms the team with the bride (the first team since the refusal) and
  // weds the couple.
  ASSERT_TRUE(Apply("[speech] 申请结婚成功，婚礼马上开始")) << Transcripts();
  ASSERT_TRUE(GameLog("leads team 1 with role 95001")) << Transcripts();
  ASSERT_TRUE(GameLog("[RelationsModule.Apply] connection 1: wed to the sample role"))
      << Transcripts();

  // The couple leaves its wedding by the candy panel's last entry: the wedding is done, and the
  // bride leaves the team formed for it, which ends.
  ASSERT_TRUE(GameLog("[RoleModule.EnteredMap] connection 1: map 35 loaded")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 欢迎新人，长按屏幕可以发喜糖")) << Transcripts();
  ASSERT_TRUE(PressUntil("l", "[speech] 发喜糖，每次花费一百银两")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 离开婚礼", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 再次双击确认离开婚礼")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[RelationsModule.Leave] connection 1: left the wedding")) << Transcripts();
  ASSERT_TRUE(GameLog("role 95001 leaves team 1; the team ends")) << Transcripts();
  ASSERT_TRUE(GameLog("[RoleModule.EnteredMap] connection 1: map 1 loaded")) << Transcripts();

  // Out of the team, the daily quiz of the calendar opens with its first question.
  ASSERT_TRUE(JoinFromCalendar("每日答题", 16)) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 每日答题,本次答题共三题第一题")) << Transcripts();
  EXPECT_EQ(Transcripts().find("你在队伍中，请先离开队伍"), std::string::npos) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

// The sworn page of the role panel walks to the envoy from the market: the sworn page, the role
// panel and the main menu close together for the walk, none saying its title on its way out.
class RelationsSwornWalkScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.level = 34;
    return setup;
  }
};

TEST_F(RelationsSwornWalkScenarioTest, TheSwornPagesSeekWalksToTheEnvoyWithoutATitleOnTheWayOut) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(OpenMenu("[speech] 角色", "[speech] 角色菜单")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 结义", 16)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 寻找结义使者")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 开始自动导航，目标是青石镇的结义使")) << Transcripts();
  // The walk's first line cuts at most the entry's own: the panels said nothing in between.
  EXPECT_TRUE(CutAtMost("寻找结义使者"));
  ASSERT_TRUE(Hear({"已到达目的地", "[speech] 这里有结义使，双击屏幕与其交谈"})) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace relations_scenario_test
