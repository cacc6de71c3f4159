// The back key on the sample package, as a player meets it in the terminal: Escape opens the
// back-key panel, which asks whether to quit; the back key (a swipe up) returns, and a double
// tap quits the client. (The host's key map is spoken at a higher priority, so the prompt
// that follows it is printed as refused; the panel is up all the same.) The client runs alone.

#include "Scenario.h"

namespace {

using namespace scenario;

class BackKeyScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return {.services = false}; }
};

TEST_F(BackKeyScenarioTest, EscapeAsksToQuitBackReturnsAndADoubleTapQuits) {
  Keys("?");
  ASSERT_TRUE(Hear("按键说明："));  // running, its handlers in place
  Keys(key::Escape);
  ASSERT_TRUE(Hear("双击退出"));
  Keys(std::string(key::Back) + "?");  // back closes the panel; then the key map, to know it acted
  ASSERT_TRUE(Hear("按键说明："));
  Keys(key::Escape);  // the key opens the panel again
  ASSERT_TRUE(Hear("双击退出"));
  Keys(key::Enter);  // confirm: a double tap quits
  ASSERT_TRUE(Exits(0));
}

}  // namespace
