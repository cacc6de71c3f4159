// The notices and the couples tournament by ear: a returning player with silver hears, once on
// the map, the server's notification and its broadcast. The couples lobby is joined from the
// activity calendar; the player closes it, opens the notices from the main menu's tips and likes
// the first one, whose reward is heard. Logged in again, the lobby is joined anew: the couple
// applies (the game server makes the spouses one team, the player at its head), hears the stage of
// 8 (a fought pairing, then an unfought one with its bet prompt), opens the unfought pairing's bet
// list and bets silver on its first couple (the game server takes the stake), then goes to the
// venue (the game server makes the spouses one team, the player at its head), where the base
// screen's long tap opens the venue panel, which reads the running stage's bracket and hands the
// team's lead to the spouse.
//
// The venue's matches by ear: the lobby's rewards are heard entry by entry; the couple applies,
// which leaves the player in no team, and goes to the venue, where the game server plays the
// couple's road through the bracket: a battle a stage, fought by keys, the next pairing said after
// each win; as champion the team is taken back to 青石镇, where the player hears why and stands
// in no team (the daily quiz opens).

#include <string>
#include <string_view>

#include "Scenario.h"

namespace couples_scenario_test {

namespace {

using namespace scenario;

class CouplesScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.silver = 5000;
    // The venue's first match waits long enough for the venue panel's road.
    setup.role.sections = R"(, "couples": {"prepareSeconds": 600})";
    return setup;
  }
};

TEST_F(CouplesScenarioTest, ACoupleLikesANoticeAppliesBetsAndHandsTheLeadOverAtTheVenue) {
  // The notification (an alert) waits its turn after the welcome, the broadcast after it.
  ASSERT_TRUE(GameLog("[NoticesModule.Greet] connection 1: broadcast sent")) << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 今日签到奖励尚未领取", "[speech] 江湖传闻：青石镇来了一位神秘商人"}))
      << Transcripts();
  // The lobby is joined from the calendar; closed with it, the notices wait in the tips.
  ASSERT_TRUE(JoinFromCalendar("夫妻争霸赛", 16)) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 报名参赛")) << Transcripts();
  Keys(key::Home);
  ASSERT_TRUE(Hear("[speech] 关闭所有界面")) << Transcripts();
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 提示", 12)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 新公告", 12)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(
      Hear("[speech] 系统公告,共一页，当前第一页,武林大会将于今晚开启,双击点赞可以领取奖励"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[NoticesModule.Reward] connection 1: liked; 0 chances left"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 获得,")) << Transcripts();
  EXPECT_NE(Heard().find("没有可以领取的奖励次数了"), std::string::npos) << Heard();
  ASSERT_TRUE(Quit());

  // Back in the game, the lobby is joined again.
  ASSERT_TRUE(EnterWorld());
  ASSERT_TRUE(JoinFromCalendar("夫妻争霸赛", 16)) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 报名参赛")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 报名成功")) << Transcripts();

  // The bracket of the stage of 8: the fought pairing, then the unfought one's bet prompt.
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 查看对阵", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 十六强")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 八强", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 第一场，萧远和白芷对阵陆川和秦雪萧远晋级，")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 第二场，顾长风和林婉对阵程远和宋萍双击下注", 1))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 顾长风的队伍,赔率一点五,顾长风和林婉,双击下注下注一千银两"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[CouplesModule.Bet] connection 2: on 91003 at 8: result 1"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 下注成功")) << Transcripts();

  // Back to the main menu, and to the venue.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 第二场，")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 十六强")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 报名参赛")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 进入赛场", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(
      GameLog("[TeamModule.FormTeam] connection 2: role 10001 leads team 1 with role 90002"))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 进入夫妻争霸赛场", "夫妻争霸场。"})) << Transcripts();

  // The venue panel on the base screen's long tap: the running stage's bracket.
  ASSERT_TRUE(PressUntil("l", "[speech] 查看对阵")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 第一场，萧远和白芷对阵陆川和秦雪萧远晋级，")) << Transcripts();

  // The leader hands the lead to the spouse, the one other member.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 查看对阵")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 交出队长", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 柳烟,")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[TeamModule.AppointTeamLeader] connection 2: role 90002 leads team 1"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 你已任命柳烟为队长")) << Transcripts();
  ASSERT_TRUE(Quit());
}

class CouplesVenueScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.sections = R"(, "couples": {"prepareSeconds": 8})";
    return setup;
  }
  // One match: the battle's entry line names the pairing, one trick at the one opponent wins it.
  ::testing::AssertionResult Win(std::string_view pairing) {
    if (auto heard = Hear({pairing, "[speech] 请选择招式：劈砍"}); !heard) return heard;
    Keys(key::Enter);
    if (auto heard = Hear("[speech] 请选择目标：山贼"); !heard) return heard;
    Keys(key::Enter);
    return Hear("[speech] 战斗胜利");
  }
};

TEST_F(CouplesVenueScenarioTest, TheCoupleWinsItsRoadAndIsBackInTownInNoTeamHearingWhy) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(JoinFromCalendar("夫妻争霸赛", 16)) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 报名参赛")) << Transcripts();
  // The rewards: each entry says its place and its reward.
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 活动奖励", 5)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 冠军，")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 亚军，")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 报名参赛")) << Transcripts();
  // The application keeps no team.
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 报名成功")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 进入赛场", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[CouplesModule.Go] connection 1: the couple is one team")) << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 进入夫妻争霸赛场", "夫妻争霸场。"})) << Transcripts();

  // The road through the bracket, each next pairing said after a win.
  ASSERT_TRUE(Win("[speech] 八强赛第三场，沈青和苏晴携手迎战。")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 夫妻争霸赛：你们战胜了沈青和苏晴，进入四强，下一场对阵韩松和叶灵"))
      << Transcripts();
  ASSERT_TRUE(Win("[speech] 四强赛第二场，韩松和叶灵携手迎战。")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 夫妻争霸赛：你们战胜了韩松和叶灵，进入决赛，下一场对阵萧远和白芷"))
      << Transcripts();
  ASSERT_TRUE(Win("[speech] 决赛，萧远和白芷携手迎战。")) << Transcripts();

  // Champion: back in the town, told why and what was given, and in no team.
  ASSERT_TRUE(
      GameLog("[TeamModule.DropCompanions] connection 1: role 90002 leaves team 1; the "
              "team ends"))
      << Transcripts();
  ASSERT_TRUE(Hear(
      {"来到青石镇。", "[speech] 夫妻争霸赛结束：你们夺得冠军，获得五十银子、一颗经验丹，离开了赛场"}))
      << Transcripts();
  ASSERT_TRUE(JoinFromCalendar("每日答题", 16)) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 每日答题,本次答题共三题第一题")) << Transcripts();
  EXPECT_EQ(Heard().find("你在队伍中"), std::string::npos) << Heard();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace couples_scenario_test
