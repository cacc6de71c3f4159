// The activity calendar by ear: a returning player on the first map opens the shortcut hub with
// the two-finger double tap, walks to its calendar entry and opens it: the calendar's title and
// today's first activity, the tower not completed with its challenges left, then the running bloody
// arena are heard.

#include <string>

#include "Scenario.h"

namespace {

using namespace scenario;

class CalendarScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }
};

TEST_F(CalendarScenarioTest, TheShortcutHubOpensTodaysCalendar) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(PressUntil("t", "[speech] 快捷菜单主线任务导航。")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 活动。", 3)) << Transcripts();
  Keys(key::Enter);
  // The tower is not completed (three challenges left) and comes before the running arena.
  ASSERT_TRUE(Hear("[speech] 日常活动历练之塔,未完成剩余次数三")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 血战到底,进行中", 2)) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace
