#include "features/role/RoleTestEnv.h"

#include "engine/Zip.h"
#include "features/world/MapMgr.h"
#include "hub/IWorld.h"

namespace roletest {
namespace {

class MapMgrTest : public RoleTest {
 protected:
  void SetUp() override {
    RoleTest::SetUp();
    MapMgr::Install();
    engine::ZipWriter zip;
    zip.AddText("role.json", "{}");
    std::filesystem::create_directories(dir / "package/res/model");
    ASSERT_TRUE(zip.WriteTo(dir / "package/res/model/role.ab"));
    cfg::Consts::MODEL_PATH_ROLE = "res/model/role.ab|role";
    MapEvent::OnEnterMapFinished.Add([](int id) { Call("entered " + std::to_string(id)); });
  }

  void Enter(int mapCfgId) {
    Utils::StartConroutine(ProjectUtils::EnterMap(mapCfgId));
    PumpUntil([] { return !ProjectUtils::IsChangingMap(); });
    Frame();
  }
};

TEST_F(MapMgrTest, EnteringAMapMakesItCurrentAndSaysWhereThePlayerStands) {
  RoleMgr& r = Role();
  LoginToOnline();
  Record::calls.clear();
  r.MapCfgId = 12;
  Enter(12);
  MapMgr& map = MapMgr::Instance();
  EXPECT_EQ(map.MapCfgId, 12);
  EXPECT_TRUE(map.IsReady());
  EXPECT_TRUE(hub::World().IsReady()) << "the world row answers";
  EXPECT_NE(map.RoleBody(), nullptr);
  EXPECT_TRUE(Called("entered 12"));
  EXPECT_EQ(Speech(), std::vector<std::string>{"regionstreet"});
  auto reported = ExpectWhilePumping<role::msg::CEnteredMap>();
  ASSERT_TRUE(reported);
  EXPECT_EQ(reported->mapCfgId, 12);

  // The role's own map decides readiness: a server move elsewhere makes this map not ready.
  r.MapCfgId = 2;
  EXPECT_FALSE(map.IsReady());
  map.Release();
  r.MapCfgId = 12;
  EXPECT_FALSE(map.IsReady());
  EXPECT_EQ(map.RoleBody(), nullptr);
  EXPECT_EQ(map.LastMapCfgId, 12);
}

TEST_F(MapMgrTest, AMapWithoutARowIsRefusedAndBlocksNoLaterEntry) {
  RoleMgr& r = Role();
  r.MapCfgId = 77;
  Enter(77);
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "[MapMgr.Load] map is not exist, mapCfgId=77"));
  EXPECT_FALSE(MapMgr::Instance().IsReady());
  EXPECT_TRUE(Speech().empty());
  r.MapCfgId = 1;
  Enter(1);
  EXPECT_EQ(Speech(), std::vector<std::string>{"town"});
}

TEST_F(MapMgrTest, TheWorldTeardownReleasesTheMapAndHoldsTheRole) {
  RoleMgr& r = Role();
  r.MapCfgId = 1;
  Enter(1);
  r.IsRoleControllable = true;
  ASSERT_TRUE(MapMgr::Instance().IsReady());
  OnlineEvent::OnWorldTeardown.Raise();
  EXPECT_FALSE(MapMgr::Instance().IsReady());
  EXPECT_EQ(MapMgr::Instance().RoleBody(), nullptr);
  EXPECT_FALSE(r.IsRoleControllable);
}

// The world reaches the role only through the hub: with the role's defaults the map still
// loads and the teardown still releases it; the role's part is logged as not available.
TEST_F(MapMgrTest, WithoutTheRolesProviderTheMapStandsAloneAndSaysNothing) {
  hub::Hub::Install<hub::IRole>(nullptr, "role");
  MapMgr& map = MapMgr::Instance();
  ASSERT_TRUE(map.Load(1));
  map.Init(nullptr, 1);
  EXPECT_EQ(map.MapCfgId, 1);
  EXPECT_TRUE(Called("entered 1"));
  EXPECT_TRUE(log->Contains("[RoleMgr.EnteredMap] not available"));
  EXPECT_FALSE(map.IsReady());  // the role's default map is none
  EXPECT_TRUE(Speech().empty());
  OnlineEvent::OnWorldTeardown.Raise();
  EXPECT_FALSE(map.Loaded());
  EXPECT_TRUE(log->Contains("[RoleMgr.EnableRoleController] not available"));
}

TEST_F(MapMgrTest, TheRoleManagersLevelUpClearsTheLastMap) {
  RoleMgr& r = Role();
  MapMgr::Instance().LastMapCfgId = 5;
  role::msg::SUpdateRoleLevelExp m;
  m.level = static_cast<std::int16_t>(r.Level + 1);
  role::msg::SUpdateRoleLevelExp::handler.Raise(m);
  EXPECT_EQ(MapMgr::Instance().LastMapCfgId, 0);
}

}  // namespace
}  // namespace roletest
