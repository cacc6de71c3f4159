#pragma once
// The fixture of the role library's tests: the connection manager, views, speech and loader of
// the login tests (on fake clocks, against the scripted game server), the role's families in
// the message list, a small world of tables, and recording stand-ins for the subsystems the
// role manager asks (the world's map and role body, team, battle and the other managers). The
// shell's world records the maps the entering routine is asked to load. Everything the test
// reads is one list of calls, in the order it happened.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/MapTables.h"
#include "config/RoleTables.h"
#include "features/role/RealNameMgr.h"
#include "features/role/RoleMgr.h"
#include "features/role/RoleModule.h"
#include "features/role/RoleProvider.h"
#include "hub/MapEvent.h"
#include "hub/RoleEvent.h"
#include "login/LoginTestEnv.h"
#include "hub/IBag.h"
#include "hub/IBattle.h"
#include "hub/IGuide.h"
#include "hub/INavigation.h"
#include "hub/IPlot.h"
#include "hub/IPvp.h"
#include "hub/ISkills.h"
#include "hub/ITeam.h"
#include "hub/IWelfare.h"
#include "hub/IWorld.h"
#include "net/DreamMsg.h"
#include "net/GiftMsg.h"
#include "net/RoleMsg.h"
#include "net/VrenkinfoMsg.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"

namespace roletest {

using onlinetest::Record;

inline void Call(const std::string& c) {
  Record::calls.push_back(c);
}

// The world: the role's body and the maps the entering routine is asked for (each refused, so
// that the routine ends at once).
class RecordingWorld : public hub::IWorld {
 public:
  bool ready = true;
  bool controller = true;
  bool stationOpen = true;
  bool IsReady() override { return ready; }
  void SetLastMapCfgId(int v) override { Call("lastMap " + std::to_string(v)); }
  bool HasRoleController() override { return controller; }
  void RoleControllerStop() override { Call("controller stop"); }
  void RoleControllerSetPos(const engine::Vector3& p) override { Call("jump " + Pos(p)); }
  void RoleControllerMoveTo(const engine::Vector3& p) override { Call("walk " + Pos(p)); }
  void MuteSceneAudios(bool mute) override { Call(mute ? "mute" : "unmute"); }
  void PauseSpot(int spot, bool pause) override {
    Call((pause ? "pause spot " : "resume spot ") + std::to_string(spot));
  }
  bool IsStationOpen(int) override { return stationOpen; }
  bool Load(int id) override {
    Call("loadMap " + std::to_string(id));
    return false;
  }
  static std::string Pos(const engine::Vector3& p) {
    auto n = [](float f) { return std::to_string(static_cast<int>(f)); };
    return n(p.x) + "," + n(p.y) + "," + n(p.z);
  }
};

class RecordingTeam : public hub::ITeam {
 public:
  int state = NoTeam;
  std::vector<Member> members;
  int GetTeamState() override { return state; }
  std::vector<Member> Members() override { return members; }
};

class RecordingBattle : public hub::IBattle {
 public:
  bool inBattle = false;
  bool finished = false;
  bool InBattle() override { return inBattle; }
  bool IsBattleFinished() override { return finished; }
  void BroadBattleFinished() override { Call("broadBattleFinished"); }
};

// The other subsystems the role asks: skills, bag, welfare, navigation, guide, plot, siege.
class RecordingOthers : public hub::ISkills,
                        public hub::IBag,
                        public hub::IWelfare,
                        public hub::INavigation,
                        public hub::IGuide,
                        public hub::IPlot,
                        public hub::IPvp {
 public:
  int plot = 0;
  bool navigating = false;
  bool betterEquip = false;
  bool exercise = false;
  std::set<int> attackMaps;
  bool CanUpgradeAnyExercise() override { return exercise; }
  bool HasBetterEquipmentInBag() override { return betterEquip; }
  void ShowFundHint() override { Call("fundHint"); }
  bool IsNavigating() override { return navigating; }
  void Stop() override {
    Call("stopNavigation");
    navigating = false;
  }
  void Continue() override { Call("guideContinue"); }
  int CurPlotCfgId() override { return plot; }
  bool IsAttackMap(int id) override { return attackMaps.count(id) != 0; }
  void AttackTeleport(bool begin) override { Call(begin ? "attack begin" : "attack end"); }
};

inline cfg::MapCfg Map(int id, const std::string& name, int pre = 0, int access = 0,
                       bool allowTeam = true, int type = 0) {
  cfg::MapCfg m;
  m.id = id;
  m.name = name;
  m.pinyin = name;
  m.preMapCfgId = pre;
  m.accessLevel = access;
  m.allowTeam = allowTeam;
  m.type = type;
  m.bornX = static_cast<float>(id);
  m.bornZ = static_cast<float>(id + 1);
  return m;
}

inline cfg::SpotCfg Spot(int id, int mapCfgId, int type, int toMap = 0, int toSpot = 0,
                         int audio = 0, float x = 0, float z = 0) {
  cfg::SpotCfg s;
  s.id = id;
  s.mapCfgId = mapCfgId;
  s.teleporterType = type;
  s.teleportMapCfgId = toMap;
  s.teleportSpotCfgId = toSpot;
  s.teleportAudioCfgId = audio;
  s.x = x;
  s.z = z;
  return s;
}

class RoleTest : public onlinetest::OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    // The connection manager reads the message list when it is made: make it again with the
    // role's families in the list.
    online::AllMsgs::AddFamily(&role::RegisterMessages);
    online::AllMsgs::Reset();
    OnlineMgr::Reset();
    mgr = &OnlineMgr::Ins();
    mgr->SetDebug(false);
    mgr->Init();

    world = std::make_shared<RecordingWorld>();
    team = std::make_shared<RecordingTeam>();
    battle = std::make_shared<RecordingBattle>();
    others = std::make_shared<RecordingOthers>();
    role::Install();
    hub::Hub::Install<hub::IWorld>(world, "test");
    hub::Hub::Install<hub::ITeam>(team, "test");
    hub::Hub::Install<hub::IBattle>(battle, "test");
    hub::Hub::Install<hub::ISkills>(others, "test");
    hub::Hub::Install<hub::IBag>(others, "test");
    hub::Hub::Install<hub::IWelfare>(others, "test");
    hub::Hub::Install<hub::INavigation>(others, "test");
    hub::Hub::Install<hub::IGuide>(others, "test");
    hub::Hub::Install<hub::IPlot>(others, "test");
    hub::Hub::Install<hub::IPvp>(others, "test");
    // The server's word on the role's faction.
    RoleEvent::OnFactionId.Add([](int id) { Call("factionId " + std::to_string(id)); });

    SetStrings({{RoleMgr::TTS_CREATE_ROLE_SUCCESS, "created"},
                {RoleMgr::TTS_CANNOT_TELEPORT_WHEN_IS_TEAM_MEMBER, "members cannot"},
                {RoleMgr::TTS_LEVEL_LOWER_THAN_MAP_LIMIT, "level {0} for {1}"},
                {RoleMgr::TTS_CANNOT_ENTER_MAP_WHEN_IN_TEAM, " refuses teams"},
                {RoleMgr::TTS_TEAM_MEMBER_LEVEL_LOWER_THAN_MAP_LIMIT, "{0} below {1} for {2}"},
                {RoleMgr::TTS_MEMBER_NOT_OPEN_STATION, "{0} station closed"},
                {501, "tip five"}});
    cfg::RoleCfg male, female;
    male.id = 1, male.gender = 1, male.postfix = "_m";
    female.id = 2, female.gender = 2, female.postfix = "_f";
    cfg::RoleCfg::Load(tools::TableWriter::Write(std::vector<cfg::RoleCfg>{male, female}));
    cfg::RoleUpgradeCfg a, b, c;
    a.level = 1, b.level = 60, c.level = 50;  // the last row in file order is the highest
    cfg::RoleUpgradeCfg::Load(tools::TableWriter::Write(std::vector<cfg::RoleUpgradeCfg>{a, b, c}));
    cfg::MapCfg::Load(tools::TableWriter::Write(std::vector<cfg::MapCfg>{
        Map(1, "town"), Map(2, "field"), Map(10, "region"), Map(11, "city", 10),
        Map(12, "street", 11), Map(20, "loopA", 21), Map(21, "loopB", 20), Map(22, "self", 22),
        Map(30, "arena", 0, 0, true, 1), Map(31, "story", 0, 0, true, 2),
        Map(40, "peak", 0, 30, true), Map(41, "cave", 0, 0, false), Map(42, "orphan", 99)}));
    cfg::SpotCfg::Load(tools::TableWriter::Write(std::vector<cfg::SpotCfg>{
        Spot(100, 1, 0), Spot(101, 1, 1, 40), Spot(102, 1, 2, 0, 103), Spot(103, 2, 0, 0, 0, 0, 7, 8),
        Spot(104, 1, 3), Spot(105, 1, 1, 2, 0, 500), Spot(106, 1, 2, 0, 999),
        Spot(107, 1, 2, 0, 108), Spot(108, 1, 0, 0, 0, 0, 3, 4)}));
    cfg::Consts::ROLE_RUN_SPEED = 2;
  }

  void TearDown() override {
    cfg::RoleCfg::Reset();
    cfg::RoleUpgradeCfg::Reset();
    cfg::MapCfg::Reset();
    cfg::SpotCfg::Reset();
    OnlineTest::TearDown();
  }

  void SetStrings(const std::vector<std::pair<int, std::string>>& rows) {
    std::vector<cfg::Strings> list;
    for (const auto& [id, text] : rows) list.push_back(Text(id, text));
    cfg::Strings::Load(tools::TableWriter::Write(list));
  }

  // The role manager started as the client starts it, with the calls so far forgotten. The
  // recording world loads no map: its refusals are not the role's map failing, which would send
  // the player back to the login.
  RoleMgr& Role() {
    RoleMgr& r = RoleMgr::Instance();
    r.Init();
    ProjectUtils::OnEnterMapFailed.Clear();
    return r;
  }

  // A pop-up queue that holds what it is given (nothing shows while the role may not move).
  ViewQueue& Queue() {
    if (ViewQueue* q = ViewQueue::Instance()) return *q;
    return engine::SceneObject::Create("queue")->AddComponent<ViewQueue>();
  }

  std::vector<std::string> Speech() const {
    std::vector<std::string> out;
    for (const auto& c : Record::calls)
      if (c.rfind("speak ", 0) == 0) out.push_back(c.substr(6));
    return out;
  }
  std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : Record::calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }

  std::shared_ptr<RecordingWorld> world;
  std::shared_ptr<RecordingTeam> team;
  std::shared_ptr<RecordingBattle> battle;
  std::shared_ptr<RecordingOthers> others;
};

}  // namespace roletest
