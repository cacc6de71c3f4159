// A friend's duel by ear, against the local game server's sample roles (data/sample/friends.json):
// a returning player whose friend's challenge waits hears the duel pop-up once the map has
// loaded, accepts it by a double tap, and hears the duel battle begin.

#include <string>

#include "Scenario.h"

namespace friend_duel_scenario_test {

namespace {

using namespace scenario;

class FriendDuelScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.sections = R"(, "friends": {"friends": [90002], "challengedBy": [90002]})";
    return setup;
  }
};

TEST_F(FriendDuelScenarioTest, AFriendsChallengePopsUpAndADoubleTapStartsTheDuel) {
  ASSERT_TRUE(GameLog("[FriendsModule.Challenges] connection 1: role 90002 challenges role 10001"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 好友柳烟向你发起切磋，双击屏幕接受挑战，上滑拒绝。")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(
      GameLog("[FriendsModule.AgreePKFriend] connection 1: role 10001 duels role 90002 in battle "
              "1301"))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 好友与你切磋武艺，点到为止。", "[speech] 战斗开始"}))
      << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace friend_duel_scenario_test
