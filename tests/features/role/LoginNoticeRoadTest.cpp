// The road from a finished login to the login notice with the real role manager, map manager,
// real-name manager and panels against the scripted game server: what a player hears once the
// role stands in its map when no real-name step is needed, also for an account the server calls
// unregistered (every account counts as overseas once its registration is told).

#include "engine/Zip.h"
#include "features/role/LoginNoticePanel.h"
#include "features/role/RealNamePanel.h"
#include "features/role/RealNameViews.h"
#include "features/role/RoleTestEnv.h"
#include "features/world/MapMgr.h"
#include "features/world/NpcMgr.h"
#include "hub/IStartup.h"
#include "hub/SpotEvent.h"
#include "support/FakeProvider.h"

namespace roletest {
namespace login_notice_road_test {

namespace {

// The game proper: the map's name is a queued notice.
struct GameStartup : hub::IStartup {
  bool HasMainRoot() override { return true; }
};

class LoginNoticeRoadTest : public RoleTest {
 protected:
  void SetUp() override {
    RoleTest::SetUp();
    game.emplace();
    MapMgr::Install();
    engine::ZipWriter zip;
    zip.AddText("role.json", "{}");
    std::filesystem::create_directories(dir / "package/res/model");
    ASSERT_TRUE(zip.WriteTo(dir / "package/res/model/role.ab"));
    cfg::Consts::MODEL_PATH_ROLE = "res/model/role.ab|role";
    SetStrings({{LoginNoticePanel::TTS_WELCOME_BACK, "level {0} combat {1}, "},
                {LoginNoticePanel::TTS_MAP_INFO, "at {0}."},
                {RealNamePanel::TTS_REAL_NOTICE, "register please"}});
    using namespace uitest;
    WriteLayout("LoginNoticePanel",
                PanelLayout("LoginNoticePanel", {Node("txt_content", {Label()})}));
    WriteLayout("RealNamePanel", PanelLayout("RealNamePanel", {MenuNode(12), ListNode(10),
                                                               Node("m_text", {Label()})}));
    ui::ViewRegistry views;
    role::RegisterRealNameViews(views);
    RealNameMgr::Instance().Init();
    RoleMgr& r = Role();
    r.MapCfgId = 1;
  }
  void TearDown() override {
    RealNameMgr::Reset();
    RoleTest::TearDown();
  }
  std::optional<testsupport::FakeProvider<hub::IStartup, GameStartup>> game;
  static bool NoticeShown() {
    auto* p = ViewManager::GetInstance().GetView<LoginNoticePanel>();
    return p != nullptr && p->IsShow();
  }
  static bool RealNameShown() {
    auto* p = ViewManager::GetInstance().GetView<RealNamePanel>();
    return p != nullptr && p->IsShow();
  }
};

TEST_F(LoginNoticeRoadTest, WithoutARealNameStepTheNoticeNamesTheMap) {
  RoleMgr& r = RoleMgr::Instance();
  r.Level = 1;
  r.Combat = 100;
  LoginToOnline();
  // The map is entered and the server's lists complete it.
  ASSERT_TRUE(PumpUntil([] { return MapMgr::Instance().RoleBody() != nullptr; }));
  SpotEvent::OnGetSpots.Raise();
  NpcEvent::OnGetNpcInfos.Raise();
  ASSERT_TRUE(PumpUntil([] { return NoticeShown(); }));
  Frame();
  // The local server says nothing of the registration: logged, and the notice comes.
  EXPECT_TRUE(log->Contains("[RealNameMgr.ProcessSmrz] no known registration status (0)"));
  // While the login notice is showing the map's name is not announced on its own: the notice
  // says where the player is.
  EXPECT_FALSE(Called("speak town"));
  const auto notice = CallsStartingWith("spoken [speech:more] ");
  ASSERT_EQ(notice.size(), 1u);
  EXPECT_EQ(notice[0], "spoken [speech:more] " + r.RoleName + "，level 一 combat 一百, at town.");
  EXPECT_TRUE(r.IsShowingLoginNotice);

  FinishSpeech();
  ASSERT_TRUE(PumpUntil([] { return !NoticeShown(); }));
  EXPECT_FALSE(r.IsShowingLoginNotice);
  EXPECT_TRUE(r.IsRoleControllable);
}

// The server's word on the registration makes the account overseas, whatever its flag: an
// unregistered account goes on to the notice, and no registration panel comes.
TEST_F(LoginNoticeRoadTest, AnAccountTheServerCallsUnregisteredGoesOnToTheNotice) {
  vrenkinfo::msg::SMyRealName status;
  status.result = RealNameMgr::kStatusNotRegistered;
  status.age = 30;
  status.isoverseas = false;
  vrenkinfo::msg::SMyRealName::handler.Raise(status);
  LoginToOnline();
  ASSERT_TRUE(PumpUntil([] { return MapMgr::Instance().RoleBody() != nullptr; }));
  SpotEvent::OnGetSpots.Raise();
  NpcEvent::OnGetNpcInfos.Raise();
  ASSERT_TRUE(PumpUntil([] { return NoticeShown(); }));
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FALSE(RealNameShown());
  EXPECT_FALSE(Called("speak register please"));
  EXPECT_TRUE(RoleMgr::Instance().IsShowingLoginNotice);
}

}  // namespace

}  // namespace login_notice_road_test
}  // namespace roletest
