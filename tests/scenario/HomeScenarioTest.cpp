// The home's rooms by ear: a returning player standing in its study, with a decoration, trap
// items and writing materials in the bag, long-taps for the room panel, places the decoration
// and upgrades it, answers the room's event, then at the production spot starts a short run,
// sets two traps and, once the run has ripened on the game server's clock, harvests it.
//
// The home from the main menu: a returning role in the town hears its home's figures, finishes
// the main room's running upgrade for gold, chooses a rival, sends a buddy to rob its study and
// fights the robbery's battle, hears the loot, then enters a neighbour's ripe kitchen and steals,
// stepping into its trap: the escape game starts with its guide for a first game. Left alone,
// the runner is caught by the dog; in jail the role hears its time, pays gold to clear it and
// is released into the town, where it stood before it entered the neighbour's home. The room
// list's study opens a menu headed by the study, whose figures name the study's kind.
//
// With the server's answers held back or changed by a proxy: the room's and the production
// spot's panels close on a swipe down while their request waits; the home menu closed while
// its entry's answer is on its way stays closed, and the main room's long tap opens it; a
// refusal in a team that comes while the escape game's introduction speaks is heard and ends
// the game.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FrameProxy.h"
#include "Scenario.h"

namespace home_scenario_test {

namespace {

using namespace scenario;

class HomeScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.mapCfgId = 22;  // the study, a room of the home
    setup.role.x = 0;
    setup.role.z = 0;
    setup.role.sections = R"(, "items": {"items": {"30601": 1, "30602": 5, "30603": 3}})";
    return setup;
  }
  // The spoken lines from the first quit question after line `from` on, up to and with the
  // first that holds `until`, each without what it cut.
  std::vector<std::string> SaidFromQuestion(std::size_t from, std::string_view until) {
    std::vector<std::string> said;
    const std::vector<std::string>& lines = Client().Lines();
    std::size_t at = from;
    while (at < lines.size() && lines[at].find(kQuestion) == std::string::npos) ++at;
    for (; at < lines.size(); ++at) {
      if (lines[at].rfind("[speech", 0) != 0) continue;
      said.push_back(lines[at].substr(0, lines[at].find(" (interrupts")));
      if (lines[at].find(until) != std::string::npos) break;
    }
    return said;
  }
  // Nothing was said between the last line that begins with `first` and the line after it that
  // begins with `second` (the last Hear found them).
  ::testing::AssertionResult NothingBetween(std::string_view first, std::string_view second) {
    const std::vector<std::string>& lines = Client().Lines();
    std::size_t end = lines.size();
    while (end > 0 && lines[end - 1].rfind(second, 0) != 0) --end;
    std::size_t begin = end > 0 ? end - 1 : 0;
    while (begin > 0 && lines[begin - 1].rfind(first, 0) != 0) --begin;
    if (end == 0 || begin == 0) return ::testing::AssertionFailure() << "not heard in order";
    for (std::size_t at = begin; at + 1 < end; ++at)
      if (lines[at].rfind("[speech", 0) == 0)
        return ::testing::AssertionFailure() << "said in between: " << lines[at];
    return ::testing::AssertionSuccess();
  }
  static constexpr const char* kQuestion = "[speech] 确定要退出游戏吗？双击退出，向上滑动返回";
};

TEST_F(HomeScenarioTest, AReturningRoleFurnishesItsRoomAnswersItsEventAndHarvests) {
  ASSERT_TRUE(GameLog("[HomeModule.Entered] connection 1: home map, room 1")) << Transcripts();
  // The room panel on the base screen's long tap.
  ASSERT_TRUE(PressUntil("l", "[speech] 摆放装饰")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 你的装饰位置,位置一,衣架位置，还没有摆放装饰，双击摆放"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("檀木衣架,类型衣架,品质二,摆在房间里的衣架，能让伙伴更强")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[HomeModule.Equip] connection 1: decoration 30601 at 0: result 0"))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 装饰摆放成功",
                    "[speech] 你的装饰位置,位置一,衣架位置，摆着我的檀木衣架，二，一级"}))
      << Transcripts();

  // Its details name the buddies' gain; the upgrade its cost and what it adds.
  Keys(key::Enter);
  ASSERT_TRUE(
      Hear("[speech] 选择操作,装饰信息,檀木衣架，二，一级，最高五级，法术伤害减免提升百分之五"))
      << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 升级装饰,当前一级，升级需要,木材一百，法术伤害减免提升百分之三"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[HomeModule.Upgrade] connection 1: position 0: result 0, level 2"))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 装饰升级成功", "摆着我的檀木衣架，二，二级"})) << Transcripts();

  // The room's event, answered with its first option.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 摆放装饰")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 伙伴互动")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("林月在书房里打翻了砚台,,进行中")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 选择互动方式,帮忙收拾")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[HomeModule.Answer] connection 1: event 1 option 0: result 0"))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 砚台收拾好了，林月很开心:", "[speech] 伙伴互动"})) << Transcripts();

  // The production spot, where the role stands: a run of ten seconds, then two traps. The room
  // panel held the role while the spot's hint came due: the double tap's line and the panel it
  // opens take the hint's place, the back key and the double tap in the same frame.
  Keys(std::string(key::Back) + key::Enter);
  // (A line the player did not ask for, such as the login's welcome still waiting for a free
  // voice, may come in between: the panel's line then cuts it.)
  ASSERT_TRUE(Hear({"[speech] 双击打开生产", "[speech] 生产选择生产时长"})) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(
      Hear("[speech] 选择生产时长,十秒,需要笔墨一份，生产十秒，每小时三千六百珍宝，共产出十珍宝"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[HomeModule.Produce] connection 1: room 1: result 0")) << Transcripts();
  // The menu again once the result has been said (ripe already on a slow machine).
  ASSERT_TRUE(Hear({"[speech] 开始生产，时长十秒", "[speech] 生产"})) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 设置陷阱，房间里有零个陷阱，双击增加陷阱")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 左右滑动选择陷阱数量,设置一个陷阱")) << Transcripts();
  Keys(key::Left);
  ASSERT_TRUE(Hear("[speech] 设置二个陷阱，消耗二个捕兽夹，双击确认")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[HomeModule.Traps] connection 1: room 1 holds 2")) << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 成功设置二个陷阱，房间里现有二个陷阱", "[speech] 生产"}))
      << Transcripts();

  // Ripe on the server's clock: the spot again, and the harvest.
  ASSERT_TRUE(GameLog("[HomeModule.Ripen] connection 1: room 1 ripe, 10")) << Transcripts();
  Keys(std::string(key::Back) + key::Enter);
  ASSERT_TRUE(
      Hear({"[speech] 双击打开生产", "[speech] 生产完成，共产出十珍宝，剩余十珍宝，双击收获"}))
      << Transcripts();
  EXPECT_TRUE(CutAtMost("双击打开生产")) << Transcripts();
  EXPECT_TRUE(NothingBetween("[speech] 双击打开生产", "[speech] 生产完成")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[HomeModule.Harvest] connection 1: room 1: result 0, 10")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 收获成功，获得十珍宝")) << Transcripts();

  // The quit question over the panel speaks alone while it waits, asked again after its pause
  // (the panel's tip, due meanwhile, waits); its cancel is heard whole, then the panel speaks.
  const std::size_t asked = Client().Lines().size();
  Keys(key::Escape);
  ASSERT_TRUE(Hear("双击退出")) << Transcripts();
  ASSERT_TRUE(Hear("双击退出")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 已取消退出")) << Transcripts();
  EXPECT_EQ(SaidFromQuestion(asked, "已取消退出"),
            (std::vector<std::string>{kQuestion, kQuestion, "[speech] 已取消退出"}))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] ")) << Transcripts();
  EXPECT_TRUE(NotCut("已取消退出")) << Transcripts();
  ASSERT_TRUE(Quit());
}

// home.msg.SEquipDeco and SStartRoomProduce, homegame.msg.SEnterHomegame.
constexpr std::int32_t kSEquipDeco = 0x3a00012;
constexpr std::int32_t kSStartRoomProduce = 0x3a00021;
constexpr std::int32_t kSEnterHomegame = 0x3d00000;
// home.msg.SEnterMainRoom.
constexpr std::int32_t kSEnterMainRoom = 0x3a00006;

// A scene played through a proxy that can hold the server's answers back (a slow server) or
// change them.
template <class Base>
class Proxied : public Base {
 protected:
  using Setup = typename Base::Setup;
  Setup Scene() const override {
    Setup setup = Base::Scene();
    setup.serverList = proxy.ServerList();
    return setup;
  }
  Proxied() {
    proxy.SetUpstream([this] { return this->GamePort(); });
  }
  FrameProxy proxy;
};

// The study with its answers held back.
using LateRoomAnswerScenarioTest = Proxied<HomeScenarioTest>;

TEST_F(LateRoomAnswerScenarioTest, ASwipeDownClosesTheRoomsPanelsWhileTheirRequestWaits) {
  ASSERT_TRUE(GameLog("[HomeModule.Entered] connection 1: home map, room 1")) << Transcripts();
  // The placement asked for, its answer held back: the swipe down closes all the same.
  proxy.Hold(kSEquipDeco);
  ASSERT_TRUE(PressUntil("l", "[speech] 摆放装饰")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 你的装饰位置,位置一")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("檀木衣架,类型衣架")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[HomeModule.Equip] connection 1: decoration 30601 at 0: result 0"))
      << Transcripts();
  Keys(key::Home);
  ASSERT_TRUE(Hear("[speech] 关闭所有界面")) << Transcripts();
  // The late answer finds the panel gone; the long tap opens it afresh.
  proxy.Release();
  ASSERT_TRUE(PressUntil("l", "[speech] 摆放装饰")) << Transcripts();
  Keys(key::Back);

  // The production spot's run asked for, its answer held back likewise.
  proxy.Hold(kSStartRoomProduce);
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 双击打开生产", "[speech] 生产选择生产时长"})) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 选择生产时长,十秒")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[HomeModule.Produce] connection 1: room 1: result 0")) << Transcripts();
  Keys(key::Home);
  ASSERT_TRUE(Hear("[speech] 关闭所有界面")) << Transcripts();
  proxy.Release();
  EXPECT_EQ(proxy.HeldBack(), 2);
  ASSERT_TRUE(PressUntil("l", "[speech] 摆放装饰")) << Transcripts();
  ASSERT_TRUE(Quit());
}

// A returning role in the town, with gold to spare.
class HomeRoadScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.gold = 1000;
    return setup;
  }
  // From the town, by the main menu's home entry, to the home menu (heard when `heard`: the
  // entry's answer has come).
  void OpenTheHomeFromTheMainMenu(bool heard = true) {
    ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
    ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
    Keys(key::Right);
    ASSERT_TRUE(Hear("[speech] 角色")) << Transcripts();
    Keys(key::Right);
    ASSERT_TRUE(Hear("[speech] 提升")) << Transcripts();
    Keys(key::Enter);
    ASSERT_TRUE(Hear("[speech] 提升:综合")) << Transcripts();
    ASSERT_TRUE(StepUntil(key::Right, "[speech] 家园")) << Transcripts();
    Keys(key::Enter);
    if (heard) ASSERT_TRUE(Hear("[speech] 家园菜单，信息")) << Transcripts();
  }
  // From the home menu into the neighbour's kitchen, stealing until its trap starts the escape
  // game: the chase's map is named, then its introduction (a first game's, with the guide) is
  // heard.
  void StealIntoTheTrap() {
    ASSERT_TRUE(StepUntil(key::Right, "[speech] 偷取资源")) << Transcripts();
    Keys(key::Enter);
    ASSERT_TRUE(Hear("[speech] 偷取资源:邻居")) << Transcripts();
    Keys(key::Enter);
    ASSERT_TRUE(Hear("[speech] 可偷取的邻居:萧远")) << Transcripts();
    Keys(key::Enter);
    ASSERT_TRUE(Hear("[speech] 进入")) << Transcripts();
    Keys(key::Enter);
    ASSERT_TRUE(GameLog("[RoleModule.EnteredMap] connection 1: map 23 loaded")) << Transcripts();
    ASSERT_TRUE(PressUntil(key::Enter, "[speech] 双击打开生产")) << Transcripts();
    Keys(key::Enter);
    ASSERT_TRUE(Hear("[speech] 偷取，共产出六十粮食")) << Transcripts();
    Keys(key::Enter);
    ASSERT_TRUE(GameLog("[HomeGameModule.Start] connection 1: escape game on map 24"))
        << Transcripts();
    ASSERT_TRUE(Hear({"[speech] 来到青石镇后巷。",
                      "[speech] 你触发了陷阱，被看家的狗追赶，快逃到终点,点击屏幕奔跑"}))
        << Transcripts();
  }
};

TEST_F(HomeRoadScenarioTest, AReturningRoleRobsStealsIntoATrapIsCaughtAndPaysItsWayOutOfJail) {
  ASSERT_NO_FATAL_FAILURE(OpenTheHomeFromTheMainMenu());
  // Its figures.
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 信息:房间数量")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 资源数量")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 家园菜单，信息")) << Transcripts();
  // The main room's running upgrade, finished for gold.
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 正堂")) << Transcripts();
  Keys(key::Enter);
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 升级")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 升级元宝升级")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[HomeModule.FinishForGold] connection 1: level 3")) << Transcripts();
  ASSERT_TRUE(Hear("元宝，正堂升到三级")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 正堂信息，正堂三级")) << Transcripts();

  // A rival chosen, one of its rooms robbed by a buddy in a battle.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 家园菜单，信息")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 掠夺资源")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 掠夺资源:选择对手")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 选择对手:柳青")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 确定")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 房间列表:")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 伙伴列表")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 派遣")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[HomeRobModule.Rob] connection 1: room 1 of 91002")) << Transcripts();
  // The battle by its first trick until it is won; the loot is told.
  ASSERT_TRUE(PressUntil(key::Enter, "[speech] 战斗胜利", 60)) << Transcripts();
  ASSERT_TRUE(Hear("抢得木材")) << Transcripts();
  ASSERT_TRUE(GameLog("[HomeRobModule.Ended] connection 1: won")) << Transcripts();

  // A neighbour's ripe kitchen, entered to steal from.
  ASSERT_TRUE(PressUntil("l", "[speech] 家园菜单")) << Transcripts();
  ASSERT_NO_FATAL_FAILURE(StealIntoTheTrap());
  // Left alone, the runner is caught by the dog.
  ASSERT_TRUE(Hear("[speech] 你被抓住了")) << Transcripts();
  ASSERT_TRUE(GameLog("[HomeGameModule.Result] connection 1: caught, jailed for 60 s"))
      << Transcripts();
  ASSERT_TRUE(GameLog("[RoleModule.EnteredMap] connection 1: map 25 loaded")) << Transcripts();
  EXPECT_EQ(ClientLogText().find("has no runner"), std::string::npos) << ClientLogText();
  // The jail: its time heard, cleared for gold once confirmed, and the release.
  ASSERT_TRUE(PressUntil("l", "[speech] 剩余时间还有")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 清除时间花费二十元宝")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 双击确认花费二十元宝,上滑取消")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[HomeGameModule.Pay] connection 1: released")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 清除时间成功")) << Transcripts();
  ASSERT_TRUE(GameLog("[RoleModule.EnteredMap] connection 1: map 1 loaded")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(HomeRoadScenarioTest, TheStudysMenuIsItsOwnAndItsFiguresNameItsKind) {
  ASSERT_NO_FATAL_FAILURE(OpenTheHomeFromTheMainMenu());
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 房间列表")) << Transcripts();
  Keys(key::Enter);
  // The study, with its kind and level.
  ASSERT_TRUE(Hear("书房，二庭院，一级，")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 书房:进入房间")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 房间属性，书房，二，一级，最高一级，生产珍宝，庭院，衣架二，"))
      << Transcripts();
  EXPECT_EQ(Heard().find("正堂:进入房间"), std::string::npos) << Heard();
  EXPECT_EQ(Heard().find("，，"), std::string::npos) << Heard();
  ASSERT_TRUE(Quit());
}

// The town's role with its answers held back or changed.
using LateHomeAnswerScenarioTest = Proxied<HomeRoadScenarioTest>;

TEST_F(LateHomeAnswerScenarioTest,
       TheHomeKeyClosesTheHomeMenuForGoodAndTheMainRoomsLongTapOpensIt) {
  proxy.Hold(kSEnterMainRoom);
  ASSERT_NO_FATAL_FAILURE(OpenTheHomeFromTheMainMenu(false));
  ASSERT_TRUE(GameLog("[HomeModule.EnterMainRoom] connection 1: to map 21")) << Transcripts();
  // Every panel closes while the entry's answer is on its way; the answer, come during the
  // close, opens nothing.
  Keys(key::Home);
  ASSERT_TRUE(Hear("[speech] 关闭所有界面")) << Transcripts();
  proxy.Release();
  ASSERT_TRUE(GameLog("[RoleModule.EnteredMap] connection 1: map 21 loaded")) << Transcripts();
  // The long tap on the main room's map opens its menu, the home's.
  ASSERT_TRUE(PressUntil("l", "[speech] 家园菜单，信息")) << Transcripts();
  // It closes again, and the long tap opens it once more at its first entry.
  Keys(key::Home);
  ASSERT_TRUE(Hear("[speech] 关闭所有界面")) << Transcripts();
  ASSERT_TRUE(PressUntil("l", "[speech] 家园菜单，信息")) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(LateHomeAnswerScenarioTest, ARefusalInATeamDuringTheEscapesIntroductionIsHeardAndClosesIt) {
  // The escape game's entry turned into a refusal in a team, held back until the game's
  // introduction speaks.
  proxy.SetRewrite([](std::int32_t type, std::vector<std::uint8_t>& body) {
    if (type == kSEnterHomegame) FrameProxy::WriteInt(body, 0, 1);  // InTeam
  });
  proxy.Hold(kSEnterHomegame);
  ASSERT_NO_FATAL_FAILURE(OpenTheHomeFromTheMainMenu());
  ASSERT_NO_FATAL_FAILURE(StealIntoTheTrap());
  proxy.Release();
  ASSERT_TRUE(Hear("[speech] 组队状态下不能进行逃脱")) << Transcripts();
  EXPECT_EQ(proxy.Rewritten(), 1);
  // No game runs behind the closed panel: the long tap opens the main menu.
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  for (const std::string& line : Client().Lines())
    EXPECT_EQ(line.find("你被抓住了"), std::string::npos) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(HomeRoadScenarioTest, ARunnerWhoJumpsTheLowBarrierAndKeepsRunningEscapes) {
  ASSERT_NO_FATAL_FAILURE(OpenTheHomeFromTheMainMenu());
  ASSERT_NO_FATAL_FAILURE(StealIntoTheTrap());
  // The chase starts once its introduction has been said.
  ASSERT_TRUE(ClientLog("[HomegamePanel.StartGame] the chase starts")) << Transcripts();
  // Double taps run (each press waits a moment for the answer); standing, the runner runs into
  // the high barrier, which holds the run until taps are asked for again, once the hit's line
  // has been said.
  ASSERT_TRUE(PressUntil(key::Enter, "[speech] 撞到障碍了，稍等片刻")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 点击屏幕奔跑")) << Transcripts();
  EXPECT_TRUE(NotCut("来到青石镇后巷。"));
  EXPECT_TRUE(NotCut("你触发了陷阱"));
  EXPECT_TRUE(NotCut("撞到障碍了"));
  // A swipe up jumps the low barrier ahead; the run goes on to the goal without another hit.
  Keys(key::Back);
  ASSERT_TRUE(PressUntil(key::Enter, "[speech] 逃脱成功")) << Transcripts();
  int hits = 0;
  for (const std::string& line : Client().Lines())
    if (line.rfind("[speech] 撞到障碍了", 0) == 0) ++hits;
  EXPECT_EQ(hits, 1) << Transcripts();
  ASSERT_TRUE(GameLog("[HomeModule.Steal] connection 1: completed after the escape"))
      << Transcripts();
  ASSERT_TRUE(GameLog("[HomeGameModule.Result] connection 1: the goal reached")) << Transcripts();
  ASSERT_TRUE(GameLog("[RoleModule.EnteredMap] connection 1: map 23 loaded")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace home_scenario_test
