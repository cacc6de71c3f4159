/*
 * Checks when a finished login enters the role's map and when it does not. Most tests set up the
 * role manager and the new-user flag, raise OnLoginFinished themselves and run frames; the last
 * one receives the same event from the scripted server. The state has to be set before the event
 * is raised, because the map and the greeting are chosen from it. The result is read from the
 * recorded calls, the speech and the log.
 */
#include "features/role/RoleTestEnv.h"

#include "config/Consts.h"

namespace roletest {
namespace role_login_test {

namespace {

using namespace role::msg;

class RoleLoginTest : public RoleTest {};

TEST_F(RoleLoginTest, ANewRoleHearsItsGreetingBeforeItsMapIsEntered) {
  RoleMgr& r = Role();
  r.MapCfgId = 2;
  r.IsShowingLoginNotice = true;
  mgr->SetIsNewUser(true);
  OnlineEvent::OnLoginFinished.Raise(false);
  Frame();
  EXPECT_FALSE(r.IsShowingLoginNotice);
  // The flag is used up by the greeting, so a later login in the same session is not greeted
  // again.
  EXPECT_FALSE(mgr->IsNewUser());
  EXPECT_EQ(Speech(), std::vector<std::string>{"created"});
  EXPECT_FALSE(Called("loadMap 2")) << "the map waits for the greeting";
  FinishSpeech();
  ASSERT_TRUE(PumpUntil([] { return Called("loadMap 2"); }));
  EXPECT_TRUE(r.IsRoleControllable);
  EXPECT_TRUE(Called("unmute"));
}

TEST_F(RoleLoginTest, AGreetingThatNeverEndsIsGivenUpAfterItsDeadline) {
  RoleMgr& r = Role();
  r.MapCfgId = 1;
  mgr->SetIsNewUser(true);
  OnlineEvent::OnLoginFinished.Raise(false);
  Frame();
  // The speech is never finished here. One second before the deadline the map still waits; two
  // more seconds put the clock one second past it.
  AdvanceFrameClock(RoleMgr::kGreetingSeconds - 1);
  EXPECT_FALSE(Called("loadMap 1"));
  AdvanceFrameClock(2);
  Frame();
  EXPECT_TRUE(Called("loadMap 1"));
  EXPECT_TRUE(log->Contains(engine::LogKind::Warning, "[RoleMgr.OnLoginFinished] the greeting did not report its end"));
}

TEST_F(RoleLoginTest, ALoginInsideABattleOrTheOpeningPlotEntersNoMap) {
  cfg::Consts::OPENING_PLOT_CFG_ID = 5;
  RoleMgr& r = Role();
  r.MapCfgId = 1;
  r.IsShowingLoginNotice = true;
  OnlineEvent::OnLoginFinished.Raise(true);
  // Several frames, so that a map load delayed by a frame or two would still be noticed.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_FALSE(r.IsShowingLoginNotice);
  EXPECT_TRUE(CallsStartingWith("loadMap").empty());

  // The event now says false, so only the plot, equal to OPENING_PLOT_CFG_ID, keeps the map from
  // being entered.
  others->plot = 5;
  OnlineEvent::OnLoginFinished.Raise(false);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(CallsStartingWith("loadMap").empty());

  others->plot = 4;  // another plot: the map is entered
  OnlineEvent::OnLoginFinished.Raise(false);
  ASSERT_TRUE(PumpUntil([] { return Called("loadMap 1"); }));
}

// The road from the server: the role record fills from the login and its map is entered when
// the login has finished; a malformed body reaches no handler.
TEST_F(RoleLoginTest, TheRecordFillsFromTheLoginMessagesAndItsMapIsEntered) {
  using namespace online::msg;
  RoleMgr& r = Role();
  mgr->DoLogin();
  ASSERT_TRUE(server.AcceptClient());
  ASSERT_TRUE(server.Expect<CLoginNew>());
  // SLogin is sent only once the client is in Logining, the state in which it waits for that
  // answer.
  ASSERT_TRUE(PumpUntil([&] { return mgr->GetOnlineStatus() == OnlineMgr::OnlineStatus::Logining; }));
  SLogin ok;
  ok.roleId = 55;
  ok.roleName = "hero";
  ok.roleCfgId = 2;
  ok.userId = "user-1";
  ASSERT_TRUE(server.Send(ok));
  ASSERT_TRUE(ExpectWhilePumping<CLoginRole>());
  SLoginRole loginRole;
  loginRole.roleId = 55;
  loginRole.roleName = "hero";
  loginRole.roleNamePinyin = "hero py";
  loginRole.roleCfgId = 2;
  SRoleInfo info;
  info.roleInfo.level = 12;
  info.roleInfo.gold = 30;
  // Differs on purpose from the 2 in SLoginRole: the record must still hold 2 at the end, although
  // this message comes later.
  info.roleInfo.roleCfgId = 1;
  SRolePosInfo pos;
  pos.mapCfgId = 2;
  pos.x = 3;
  pos.z = 4;
  SLoginFinished finished;
  // SLoginFinished goes last, since the map it enters is the one SRolePosInfo has just set.
  ASSERT_TRUE(server.SendBatch({&loginRole, &info, &pos, &finished}));
  ASSERT_TRUE(PumpUntil([] { return Called("loadMap 2"); }));
  EXPECT_EQ(r.RoleId, 55);
  EXPECT_EQ(r.RoleNamePinyin, "hero py");
  EXPECT_EQ(r.RoleCfgId, 2);
  EXPECT_FALSE(r.IsMale);
  EXPECT_EQ(r.Level, 12);
  EXPECT_EQ(r.Gold, 30);
  EXPECT_EQ(r.CurPos.x, 3);
  EXPECT_EQ(r.CurPos.z, 4);

  // A record cut short is refused by the codec: the network layer names it as it closes the
  // session, and no handler sees it.
  ASSERT_TRUE(server.SendFrame(SRoleInfo::TYPE, {1, 2, 3}));
  ASSERT_TRUE(PumpUntil([&] { return connectionLost == 1; }));
  EXPECT_TRUE(log->Contains("bad body of role::msg::SRoleInfo"));
  // Still the level from the good record, so no part of the refused body was applied.
  EXPECT_EQ(r.Level, 12);
}

}  // namespace

}  // namespace role_login_test
}  // namespace roletest
