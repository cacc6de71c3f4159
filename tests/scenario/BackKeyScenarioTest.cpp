// The back key on the sample package, as a player meets it in the terminal: Escape opens the
// back-key panel, which asks whether to quit; the back key (a swipe up) returns, and a double
// tap quits the client; the back key again cancels the question too. Each way out is said. The
// client runs alone.

#include "Scenario.h"

namespace back_key_scenario_test {

namespace {

using namespace scenario;

class BackKeyScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return {.services = false}; }
};

TEST_F(BackKeyScenarioTest, EscapeAsksToQuitBackReturnsAndADoubleTapQuits) {
  ASSERT_TRUE(Hear("欢迎来到声音的江湖"));  // running, its handlers in place
  Keys(key::Escape);
  ASSERT_TRUE(Hear("双击退出"));
  Keys(key::Back);  // back closes the panel, and says so
  ASSERT_TRUE(Hear("[speech] 已取消退出"));
  Keys(key::Escape);  // the key opens the panel again
  ASSERT_TRUE(Hear("双击退出"));
  Keys(key::Escape);  // and the key again closes it
  ASSERT_TRUE(Hear("[speech] 已取消退出"));
  Keys(key::Escape);
  ASSERT_TRUE(Hear("双击退出"));
  Keys(key::Enter);  // confirm: a double tap quits, and says so
  ASSERT_TRUE(Hear("正在退出"));
  ASSERT_TRUE(Exits(0));
  EXPECT_TRUE(NothingRefused());
}

// The quit question over a panel or beside an NPC: while it shows it alone takes the keys, so
// none of them reaches the panel below, which stays where it was, and it alone speaks: from the
// question to its cancel the client says the question (again, for a key that is no answer, and
// after its pause) and the cancel, nothing else.
class BackKeyOverPanelsTest : public Scenario {
 protected:
  // The speech lines from the first question after line `from` on, up to and with the first
  // that holds `until`.
  std::vector<std::string> SaidFromQuestion(std::size_t from, std::string_view until) {
    const std::vector<std::string>& lines = Client().Lines();
    std::size_t at = from;
    while (at < lines.size() && lines[at].find("[speech] 确定要退出游戏吗") == std::string::npos)
      ++at;
    std::vector<std::string> said;
    for (; at < lines.size(); ++at) {
      if (lines[at].rfind("[speech", 0) != 0) continue;
      said.push_back(lines[at].substr(0, lines[at].find(" (interrupts")));
      if (lines[at].find(until) != std::string::npos) break;
    }
    return said;
  }
  static constexpr const char* kQuestion = "[speech] 确定要退出游戏吗？双击退出，向上滑动返回";
};

class BackKeyOverRolePanelScenarioTest : public BackKeyOverPanelsTest {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }
};

TEST_F(BackKeyOverRolePanelScenarioTest, TheQuestionAloneTakesTheKeysAndThePanelStaysPut) {
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  ASSERT_TRUE(OpenMenu("[speech] 角色", "[speech] 角色菜单角色属性")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 等级", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 当前等级")) << Transcripts();
  const std::size_t from = Client().Lines().size();
  Keys(key::Escape);
  ASSERT_TRUE(Hear("双击退出")) << Transcripts();
  Keys(key::Right);  // no answer: the question is asked again, the level page does not move
  ASSERT_TRUE(Hear("双击退出")) << Transcripts();
  Keys(key::Back);  // the question's cancel, and only that
  ASSERT_TRUE(Hear("[speech] 已取消退出")) << Transcripts();
  EXPECT_EQ(SaidFromQuestion(from, "已取消退出"),
            (std::vector<std::string>{kQuestion, kQuestion, "[speech] 已取消退出"}))
      << Transcripts();
  // The level page is still there: the next back key leaves it for the role menu.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 角色菜单角色属性")) << Transcripts();
  ASSERT_TRUE(Quit());
}

// Beside old Zheng, whose hint says that a double tap talks with him: while the question waits
// (a double tap now quits) nothing but the question speaks, though his hint comes due again
// meanwhile; once it is cancelled, the cancel is heard whole and his hint comes after it.
class BackKeyBesideAnNpcScenarioTest : public BackKeyOverPanelsTest {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.x = 5.0f;
    setup.role.z = -2.0f;
    return setup;
  }
  static constexpr const char* kHint = "[speech] 这里有老郑，双击屏幕与其交谈";
};

TEST_F(BackKeyBesideAnNpcScenarioTest, NothingButTheQuestionSpeaksWhileItWaits) {
  ASSERT_TRUE(Hear(kHint)) << Transcripts();
  const std::size_t from = Client().Lines().size();
  Keys(key::Escape);
  ASSERT_TRUE(Hear("双击退出")) << Transcripts();
  ASSERT_TRUE(Hear("双击退出")) << Transcripts();  // asked again after its pause
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 已取消退出")) << Transcripts();
  EXPECT_EQ(SaidFromQuestion(from, "已取消退出"),
            (std::vector<std::string>{kQuestion, kQuestion, "[speech] 已取消退出"}))
      << Transcripts();
  ASSERT_TRUE(Hear(kHint)) << Transcripts();
  EXPECT_TRUE(NotCut("已取消退出")) << Transcripts();
  ASSERT_TRUE(Quit());
}

class BackKeyOverLoginScenarioTest : public BackKeyOverPanelsTest {};

TEST_F(BackKeyOverLoginScenarioTest, ADoubleTapOnTheQuestionQuitsWithoutStartingALogin) {
  // Through the start-up chain, stage by stage, to the login-method menu.
  for (const char* stage : {"欢迎来到声音的江湖", "单指左右滑动选择", "现在设置语速", "介绍结束"}) {
    ASSERT_TRUE(Hear(stage)) << Transcripts();
    Keys(key::Enter);
  }
  ASSERT_TRUE(Hear("当前：邮箱验证码登录")) << Transcripts();
  const std::size_t from = Client().Lines().size();
  Keys(key::Back);  // the login-method menu asks whether to quit
  ASSERT_TRUE(Hear("双击退出")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("正在退出")) << Transcripts();
  ASSERT_TRUE(Exits(0));
  EXPECT_EQ(SaidFromQuestion(from, "正在退出"),
            (std::vector<std::string>{kQuestion, "[speech] 正在退出"}))
      << Transcripts();
}

}  // namespace

}  // namespace back_key_scenario_test
