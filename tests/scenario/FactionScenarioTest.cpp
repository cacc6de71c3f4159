// The faction by ear, against the local game server's sample faction (data/sample/faction.json):
// the returning player is the deputy leader of 听雨楼. From the main menu's social category the
// player opens the faction panel and hears its first level, the faction's record and the member
// list (the leader first); then management, the applicants (the server gives them with the
// login, for a post that may approve them), and approves the one applicant: the server makes him
// a member and the panel says so.

#include <string>

#include "Scenario.h"

namespace faction_scenario_test {

namespace {

using namespace scenario;

class FactionScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }
};

TEST_F(FactionScenarioTest, TheFactionIsHeardItsMembersListedAndAnApplicantApproved) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  // Each answer is heard before the next step, so no step counts an earlier key's answer.
  ASSERT_TRUE(OpenFactionMenu()) << Transcripts();

  // The faction's record, asked for when the entry is opened, with the members its count tells
  // (the member list's).
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[FactionModule.FactionMembers] connection 1: 4 members")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 听雨楼,帮主:秦岳,二级,成员数:四,")) << Transcripts();
  // The record is one line with nothing to choose: the double tap and the swipes read it again,
  // each at once (before the swipe up that follows them is answered).
  Keys(std::string(key::Enter) + key::Right + key::Left + key::Back);
  ASSERT_TRUE(Hear({"[speech] 听雨楼,帮主:秦岳,二级,成员数:四,",
                    "[speech] 听雨楼,帮主:秦岳,二级,成员数:四,",
                    "[speech] 听雨楼,帮主:秦岳,二级,成员数:四,", "[speech] 帮派菜单,帮派信息"}))
      << Transcripts();

  // The members: the leader leads the list.
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 帮派成员", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 帮派成员列表,双击操作,秦岳,帮主,十五级,刀客,")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 帮派菜单,帮派信息")) << Transcripts();

  // Management: the applicant held since the login is approved.
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 帮派管理", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 申请列表")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 入帮申请列表,唐风,九级,刀客,")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 查看信息")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 同意加入", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog(
      "[FactionModule.AgreeFactionApplication] connection 1: role 90005 joins faction 2001"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 对方已加入帮派")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace faction_scenario_test
