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

}  // namespace

}  // namespace back_key_scenario_test
