// Book study by ear against the local game server: a role of level 20, where book study opens,
// opens it from the main menu (提升 → 悟道), whose panel offers the books first; in the first
// category the player buys the Analects with ink (the operations then offer its study), confirms
// the study with its time and experience, hears the time left, and shortens the study with more
// ink than it needs, which the server asks to confirm; the confirmed shortening ends the study and
// the book list says so.
//
// The way to the recycling NPC: the navigation starts under the panel, and its cancel brings the
// panel's top menu back. A shortening whose answer comes only after the wait for it gave up and
// closed every panel: the panel opened again from the main menu confirms a shortening again.

#include <chrono>
#include <cstdint>
#include <string>

#include "FrameProxy.h"
#include "Scenario.h"

namespace wisdom_scenario_test {

namespace {

using namespace scenario;

class WisdomScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.level = 20;  // book study opens at 20 in the sample world
    setup.role.sections = R"(, "items": {"items": {"30603": 20}})";
    return setup;
  }
  // From the map: the main menu's 提升, its 悟道 entry and the double tap that opens the panel.
  ::testing::AssertionResult OpenWisdom() {
    if (auto menu = OpenMenu("[speech] 提升", "[speech] 提升:"); !menu) return menu;
    if (auto entry = StepUntil(key::Right, "[speech] 悟道", 12); !entry) return entry;
    Keys(key::Enter);
    return ::testing::AssertionSuccess();
  }
};

TEST_F(WisdomScenarioTest, ABookIsBoughtStudiedTimedAndShortened) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(OpenWisdom()) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 查看书籍")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 经部")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 论语，未购买，儒家经典")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 购买书籍，需要二个笔墨")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 购买成功", "[speech] 论语，儒家经典"})) << Transcripts();

  // The study's confirmation names its time and experience; the double tap starts it.
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 研读下一级")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 研读论语需要十分钟，可获得十点悟道经验")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[WisdomModule.Start] connection 1: book 1 is studied")) << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 开始研读论语", "[speech] 论语，研读中，儒家经典"})) << Transcripts();

  // The time left is asked of the server.
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 查看剩余研读时间")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 剩余研读时间")) << Transcripts();

  // Eleven ink for ten minutes at a minute each: the server asks to confirm, then ends the study.
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 使用道具减少研读时间", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 笔墨，拥有十八个")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 是否使用，一个")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 十一个", 10)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 使用的道具超过所需数量")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[WisdomModule.EndStudy] connection 1: book 1 reached level 2"))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 研读时间已减少", "[speech] 论语，儒家经典"})) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(WisdomScenarioTest, TheWayToTheRecyclingNpcIsCancelledBackToTheMenu) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(OpenWisdom()) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 查看书籍")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 前往回收商人", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 开始自动导航，目标是竹林的樵夫")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear({"已取消自动导航", "[speech] 查看书籍"})) << Transcripts();
  ASSERT_TRUE(Quit());
}

// The same role, studying the Analects until far ahead; the client's servers
// are a proxy that can hold the shortening's answer back.
class LateWisdomAnswerScenarioTest : public WisdomScenarioTest {
 protected:
  static constexpr std::int32_t kSKillTime = 0x480000d;
  Setup Scene() const override {
    Setup setup = WisdomScenarioTest::Scene();
    setup.role.sections +=
        R"(, "wisdom": {"levels": {"1": 1}, "studying": 1, "studyEnd": 2000000000, "exp": 0})";
    setup.serverList = proxy.ServerList();
    return setup;
  }
  LateWisdomAnswerScenarioTest() {
    proxy.SetUpstream([this] { return GamePort(); });
  }
  // From the panel's first line to the number choice of the book being studied, confirmed.
  ::testing::AssertionResult ConfirmAShortening() {
    if (auto menu = Hear("[speech] 查看书籍"); !menu) return menu;
    Keys(key::Enter);
    if (auto category = Hear("[speech] 经部"); !category) return category;
    Keys(key::Enter);
    if (auto book = Hear("[speech] 论语，研读中，儒家经典"); !book) return book;
    Keys(key::Enter);
    if (auto first = Hear("[speech] 查看剩余研读时间"); !first) return first;
    if (auto step = StepUntil(key::Right, "[speech] 使用道具减少研读时间", 1); !step) return step;
    Keys(key::Enter);
    if (auto item = Hear("[speech] 笔墨，拥有"); !item) return item;
    Keys(key::Enter);
    if (auto number = Hear("[speech] 是否使用，一个"); !number) return number;
    Keys(key::Enter);
    return ::testing::AssertionSuccess();
  }
  FrameProxy proxy;
};

TEST_F(LateWisdomAnswerScenarioTest, AfterALostAnswerTheReopenedPanelShortensAgain) {
  proxy.Hold(kSKillTime);
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(OpenWisdom()) << Transcripts();
  ASSERT_TRUE(ConfirmAShortening()) << Transcripts();
  // The wait for the answer gives up and closes every panel (after 12.1 s of the client's clock,
  // which a loaded machine runs slower); then the answer comes, to no panel.
  ASSERT_TRUE(
      ClientLog("[OnlineMgr.CheckWaitingMessage]No msg reply", 1, std::chrono::seconds(120)))
      << Transcripts();
  proxy.Release();
  EXPECT_EQ(proxy.HeldBack(), 1);
  // Opened again, the panel sends the next shortening and hears its answer.
  ASSERT_TRUE(OpenWisdom()) << Transcripts();
  ASSERT_TRUE(ConfirmAShortening()) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 研读时间已减少")) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace wisdom_scenario_test
