#pragma once
// The fixture of the navigation's tests: the role fixture (the real role manager on fake clocks
// and fake speech, against the scripted game server) with a world whose body, NPCs, grid and
// routes the test sets, and the navigation's own provider in the hub.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "features/navigation/NavigationController.h"
#include "features/navigation/NavigationModule.h"
#include "features/role/RoleTestEnv.h"

namespace navtest {

using roletest::Call;
using roletest::Record;

// The map the role stands on, its body, its NPCs and grid, and the routes between maps.
class NavWorld : public roletest::RecordingWorld {
 public:
  int map = 1;
  engine::Vector3 body;
  std::map<int, engine::Vector3> npcs;
  std::vector<engine::Vector3> path;  // the grid's cells between any two points
  std::map<std::pair<int, int>, std::vector<int>> routes;
  std::map<int, std::vector<int>> teleportSpots;
  std::map<int, int> stations;
  std::vector<std::vector<engine::Vector3>> cruises;

  int MapCfgId() override { return map; }
  engine::Vector3 RoleControllerPos() override { return body; }
  void RoleControllerCruise(const std::vector<engine::Vector3>& points) override {
    cruises.push_back(points);
    Call("cruise " + std::to_string(points.size()));
  }
  void RoleControllerStopCruise() override { Call("stop cruise"); }
  bool GetNpcPos(int npcCfgId, engine::Vector3& pos) override {
    auto it = npcs.find(npcCfgId);
    if (it == npcs.end()) return false;
    pos = it->second;
    return true;
  }
  int GetStationNpcCfgId(int mapCfgId) override {
    auto it = stations.find(mapCfgId);
    return it == stations.end() ? 0 : it->second;
  }
  std::vector<engine::Vector3> FindGridPath(const engine::Vector3&,
                                            const engine::Vector3&) override {
    Call("grid");
    return path;
  }
  std::vector<int> GetMapToMapPath(int a, int b) override {
    auto it = routes.find({a, b});
    return it == routes.end() ? std::vector<int>{} : it->second;
  }
  std::vector<int> GetTeleportSpots(int mapCfgId) override { return teleportSpots[mapCfgId]; }
};

class NavigationTest : public roletest::RoleTest {
 protected:
  static constexpr int kTown = 1, kField = 2;
  static constexpr int kOldZheng = 1001, kWoodcutter = 1002;

  void SetUp() override {
    RoleTest::SetUp();
    nav = std::make_shared<NavWorld>();
    hub::Hub::Install<hub::IWorld>(nav, "test");
    navigation::Install();
    // The controller lives on a persistent object: an earlier test's navigation is forgotten.
    if (auto* c = navigation::NavigationController::Find()) c->ClearRoleState();
    SetStrings({{navigation::NavigationController::TTS_CAN_NOT_NAVIGATE, "no way"},
                {navigation::NavigationController::TTS_NAV_FINISHED_TIP, "arrived"},
                {navigation::NavigationController::TTS_STATION_TIP, "station to "},
                {navigation::NavigationController::TTS_NAV_FINISHED_CHANGEMAP, "reached {0}"},
                {navigation::NavigationController::TTS_ENTER_MAP, "entered {0}"},
                {navigation::NavigationController::TTS_TELEPORT_TIP, "teleporting"},
                {RoleMgr::TTS_CANNOT_TELEPORT_WHEN_IS_TEAM_MEMBER, "members cannot"}});
    std::vector<cfg::MapCfg> maps{roletest::Map(kTown, "town"), roletest::Map(kField, "field", 1)};
    maps[0].ifMainMap = true;
    cfg::MapCfg::Load(tools::TableWriter::Write(maps));
    cfg::NpcCfg zheng, woodcutter;
    zheng.id = kOldZheng, zheng.name = "zheng", zheng.mapCfgId = kTown, zheng.triggerRadius = 200;
    woodcutter.id = kWoodcutter, woodcutter.name = "woodcutter", woodcutter.mapCfgId = kField;
    woodcutter.triggerRadius = 200;
    cfg::NpcCfg::Load(tools::TableWriter::Write(std::vector<cfg::NpcCfg>{zheng, woodcutter}));
    cfg::SpotCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::SpotCfg>{roletest::Spot(101, kTown, 2, 0, 201, 0, 20, 0),
                                  roletest::Spot(201, kField, 2, 0, 101, 0, 0, 25)}));
    cfg::Consts::MIN_NAVIGATION_DISTANCE = 3;
    cfg::Consts::NAVIGATION_INTERVAL_TIME = 0;
    nav->npcs = {{kOldZheng, {10, 0, 0}}};
    nav->path = {{3, 0, 0}, {6, 0, 0}};
    nav->routes[{kTown, kField}] = {kTown, kField};
    nav->teleportSpots[kTown] = {101};
  }

  void TearDown() override {
    cfg::NpcCfg::Reset();
    cfg::Consts::MIN_NAVIGATION_DISTANCE = 0;
    RoleTest::TearDown();
  }

  // The role logged in and standing on the town, with the calls so far forgotten.
  RoleMgr& Online() {
    RoleMgr& r = Role();
    LoginToOnline();
    r.MapCfgId = kTown;
    Record::calls.clear();
    MapEvent::OnNavigationFinishedStart.Add([] { Call("finished start"); });
    MapEvent::OnNavigationFinishedEnd.Add([] { Call("finished end"); });
    return r;
  }

  static navigation::NavigationController& Controller() {
    return navigation::NavigationController::Instance();
  }

  // The next request the server reads, as "<class> <fields>".
  std::string NextRequest() {
    using namespace role::msg;
    auto frame = std::async(std::launch::async, [this] { return server.ReadFrame(); });
    PumpUntil([&] { return frame.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    auto f = frame.get();
    if (!f) return "none";
    auto msg = online::AllMsgs::All().Create(f->type);
    if (!msg) return "unknown";
    Share::Octets in(f->body, Share::Octets::kDefaultCapacity);
    msg->unmarshal(in);
    if (auto* m = dynamic_cast<CMove*>(msg.get()))
      return "CMove " + std::to_string(m->mapCfgId) + " " + NavWorld::Pos({m->x, 0, m->z});
    if (auto* m = dynamic_cast<CTeleport*>(msg.get()))
      return "CTeleport " + std::to_string(m->spotCfgId);
    return msg->className();
  }

  // Every line spoken, at any priority, in order.
  static std::vector<std::string> Speech() {
    std::vector<std::string> out;
    for (const auto& c : Record::calls) {
      if (c.rfind("speak ", 0) == 0) out.push_back(c.substr(6));
      const std::string more = "spoken [speech:more] ";
      if (c.rfind(more, 0) == 0) out.push_back(c.substr(more.size()));
    }
    return out;
  }

  static void TeleportReply(int spot, int result) {
    role::msg::STeleport m;
    m.spotCfgId = spot, m.result = result;
    role::msg::STeleport::handler.Raise(m);
  }

  std::shared_ptr<NavWorld> nav;
};

}  // namespace navtest
