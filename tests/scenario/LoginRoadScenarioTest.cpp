// The road into the world on the sample package, with the client and the three local services
// as real processes (see Scenario.h).
//
// A new player: the start-up chain, then, with no stored login, the choice of login method;
// the mailbox login (typed into the host's prompts) gives the account; the login panel follows
// with the notice and the server list, and a double tap logs in: the account's first login gets
// code 1 and the creation panel; the role is created by keys and its login speaks text 78. A
// second run on the same data folder logs in with the stored token, the account's role with
// code 0; the role enters the first map, whose name is said, and the login notice follows.

#include <string>

#include "Scenario.h"

namespace login_road_scenario_test {

namespace {

using namespace scenario;

class LoginRoadScenarioTest : public Scenario {};

TEST_F(LoginRoadScenarioTest, ANewPlayerLogsInByKeysAndASecondRunKeepsTheAccount) {
  // The start-up chain, stage by stage.
  ASSERT_TRUE(Hear("欢迎来到声音的江湖"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("单指左右滑动选择"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("现在设置语速"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("介绍结束"));
  Keys(key::Enter);
  // No stored login: the account is proved first, by a method of the menu.
  ASSERT_TRUE(LoginByMailbox());
  // The login panel: the notice comes once the version check, the server list and the
  // account are all there, after the login's success has been said; a double tap ends it, and
  // the server list is offered.
  ASSERT_TRUE(Hear("欢迎来到本地测试服务器"));
  EXPECT_TRUE(NotCut("邮箱登录成功"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("全部服务器。"));
  EXPECT_NE(Heard().find("当前服务器：新月"), std::string::npos)
      << Heard();  // the highest id first
  // A double tap logs in. The account's first login: it has no role, and the creation panel
  // leads through the sex and a random name to the confirmation.
  Keys(key::Enter);
  ASSERT_TRUE(GameLog(", no role: code 1"));
  ASSERT_TRUE(Hear("左右滑动选择性别"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("左右滑动换一个随机名字"));
  Keys(key::Right);  // another name
  ASSERT_TRUE(Hear("[speech]"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("创建角色吗"));
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("look 1: code 0, role "));
  ASSERT_TRUE(GameLog("LoginRole] connection 1: role "));
  // Text 78; once it has been said the new role enters the first map and hears its name.
  ASSERT_TRUE(Hear("角色创建成功"));
  ASSERT_TRUE(GameLog("connection 1: map 1 loaded"));
  ASSERT_TRUE(Hear("青石镇"));
  ASSERT_TRUE(Quit());
  ASSERT_TRUE(GameLog("ended"));
  const std::string stored = ReadFile(GameData() / "accounts.json");
  EXPECT_NE(stored.find("\"roleId\""), std::string::npos) << stored;

  // Again on the same data folder: the intro is known, the stored token proves the account
  // and the same account logs in.
  Launch();
  ASSERT_TRUE(Hear("欢迎来到声音的江湖"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("单指左右滑动选择"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("欢迎来到本地测试服务器"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("全部服务器"));
  Keys(key::Enter);
  ASSERT_TRUE(GameLog(": code 0"));
  ASSERT_TRUE(GameLog("LoginRole] connection 2: role "));
  // The role stands in the first map: the client reports it loaded, and the login notice
  // greets the role and says where it stands.
  ASSERT_TRUE(GameLog("connection 2: map 1 loaded"));
  ASSERT_TRUE(Hear("欢迎回来"));
  EXPECT_NE(Heard().find("位于青石镇"), std::string::npos) << Heard();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace login_road_scenario_test
