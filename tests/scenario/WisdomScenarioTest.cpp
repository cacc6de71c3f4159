// Book study by ear against the local game server: the panel opened by name (--open-panel) offers
// the books first; in the first category the player buys the Analects with ink (the operations
// then offer its study), confirms the study with its time and experience, hears the time left,
// and shortens the study with more ink than it needs, which the server asks to confirm; the
// confirmed shortening ends the study and the book list says so.

#include <string>

#include "Scenario.h"

namespace wisdom_scenario_test {

namespace {

using namespace scenario;

class WisdomScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.sections = R"(, "items": {"items": {"30603": 20}})";
    setup.clientArgs = {"--headless", "--open-panel", "WisdomPanel"};
    return setup;
  }
};

TEST_F(WisdomScenarioTest, ABookIsBoughtStudiedTimedAndShortened) {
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

}  // namespace

}  // namespace wisdom_scenario_test
