// The web-permit road on the sample package, with the client and the three local services as
// real processes (see Scenario.h): the account service answers the permit request with its
// permit page, the host's prompt stands in for the page and asks for the account and the
// ticket, and the permit account logs in to the game server.

#include <string>

#include "Scenario.h"

namespace permit_road_scenario_test {

namespace {

using namespace scenario;

class PermitRoadScenarioTest : public Scenario {};

TEST_F(PermitRoadScenarioTest, ThePermitPageAsksForAccountAndTicketAndTheAccountLogsIn) {
  ASSERT_TRUE(Hear("欢迎来到声音的江湖"));
  Keys(key::Skip);
  // The menu starts at the mailbox login; the permit login is the next entry.
  ASSERT_TRUE(Hear("当前：邮箱验证码登录"));
  Keys(key::Right);
  ASSERT_TRUE(Hear("通行证登录"));
  Keys(key::Enter);
  // The permit request reached the account service, whose page the prompt stands for.
  ASSERT_TRUE(Hear("请输入通行证账号"));
  Keys("wanderer\r");
  ASSERT_TRUE(Hear("请输入通行证票据"));
  Keys("ticket-1\r");
  ASSERT_TRUE(Hear("通行证登录成功"));
  // The login panel: the notice, the servers, and a double tap logs the permit account in.
  ASSERT_TRUE(Hear("欢迎来到本地测试服务器"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("全部服务器"));
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("user wanderer"));
  ASSERT_TRUE(Hear("左右滑动选择性别"));
  for (const std::string& line : Client().Lines())
    EXPECT_EQ(line.find("ticket-1"), std::string::npos) << "the ticket was said back: " << line;
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace permit_road_scenario_test
