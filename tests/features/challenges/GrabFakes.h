#pragma once
// The spot grabbing's surroundings for its model and panel tests: one fake that answers the
// world (spots placed and taken out, recorded in order), the role, the team, the guide and the
// privilege card; the grab tables (two grabs on their maps, a third row repeating the first
// grab's map, two places of different stars) and the message helpers.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/ChallengeTables.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "config/TaskEnums.h"
#include "features/challenges/ChallengesModule.h"
#include "features/challenges/GrabEvent.h"
#include "features/challenges/GrabMgr.h"
#include "features/challenges/GrabMsg.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/IWelfare.h"
#include "hub/IWorld.h"
#include "support/FakeProvider.h"

namespace grabtest {

// Grab 1 on map 50 (levels 20 to 40), grab 2 on map 51 (levels 30 to 50); a later row, grab 3,
// stands on map 50 too and so owns it. Map 50 and 51 need level 10 to enter.
constexpr int kMap = 50, kMap2 = 51, kPlainMap = 60;
constexpr int kSelf = 1000;

struct Fakes : hub::IWorld, hub::IRole, hub::ITeam, hub::IGuide, hub::IWelfare {
  std::vector<std::string> spots;
  std::vector<std::string> paused;
  int level = 30;
  int map = kPlainMap;
  bool ready = true;
  bool grabOpen = true;
  int state = NoTeam;
  std::vector<Member> members;
  int extraGrab = 0;
  bool controller = true;

  void AddSpot(int spot, int id) override {
    spots.push_back("+" + std::to_string(spot) + " " + std::to_string(id));
  }
  void RemoveSpot(int spot) override { spots.push_back("-" + std::to_string(spot)); }
  void PauseSpot(int spot, bool pause) override {
    paused.push_back((pause ? "pause " : "resume ") + std::to_string(spot));
  }
  bool IsReady() override { return ready; }
  int MapType(int mapCfgId) override {
    const cfg::MapCfg* row = cfg::MapCfg::Get(mapCfgId);
    return row ? row->type : 0;
  }
  int Level() override { return level; }
  std::int64_t RoleId() override { return kSelf; }
  int MapCfgId() override { return map; }
  void EnableRoleController(bool on) override { controller = on; }
  int GetTeamState() override { return state; }
  std::vector<Member> Members() override { return members; }
  bool IsFunctionOpen(int function) override { return function != cfg::Function::Grab || grabOpen; }
  int PrivilegeCardExtraGrabTimes() override { return extraGrab; }
  std::string GetIntro(int type) override { return "intro" + std::to_string(type); }

  // A team led by the role: the role first, then members of the given levels.
  void Lead(std::vector<int> levels) {
    state = TeamLeader;
    members.clear();
    std::int64_t id = kSelf;
    for (int l : levels) {
      Member m;
      m.roleId = id;
      m.level = l;
      m.name = id == kSelf ? "Me" : "M" + std::to_string(id - kSelf);
      members.push_back(m);
      ++id;
    }
  }
};

inline void LoadTables() {
  auto grab = [](int id, int map, int minL, int maxL) {
    cfg::GrabCfg r;
    r.id = id;
    r.mapCfgId = map;
    r.minLevel = minL;
    r.maxLevel = maxL;
    return r;
  };
  cfg::GrabCfg::Load(tools::TableWriter::Write(std::vector<cfg::GrabCfg>{
      grab(1, kMap, 20, 40), grab(2, kMap2, 30, 50), grab(3, kMap, 20, 40)}));
  auto place = [](int id, const char* name, int star) {
    cfg::GrabPlaceCfg r;
    r.id = id;
    r.name = name;
    r.star = star;
    return r;
  };
  cfg::GrabPlaceCfg::Load(tools::TableWriter::Write(
      std::vector<cfg::GrabPlaceCfg>{place(7, "竹屋", 3), place(8, "竹亭", 1)}));
  auto map = [](int id, int type) {
    cfg::MapCfg r;
    r.id = id;
    r.type = type;
    r.accessLevel = 10;
    return r;
  };
  cfg::MapCfg::Load(tools::TableWriter::Write(
      std::vector<cfg::MapCfg>{map(kMap, cfg::MapType::grab), map(kMap2, cfg::MapType::grab),
                               map(kPlainMap, cfg::MapType::Normal)}));
  cfg::Consts::GRAB_REWARD_TIMES = 3;
}

inline void ResetTables() {
  cfg::GrabCfg::Reset();
  cfg::GrabPlaceCfg::Reset();
  cfg::MapCfg::Reset();
  cfg::Consts::GRAB_REWARD_TIMES = 0;
}

inline grab::msg::GrabSpotInfo Spot(int spot, int place, bool inBattle = false, int minL = 20,
                                    int maxL = 40) {
  return {spot, place, inBattle, minL, maxL};
}

inline void Grabbed(int grab, std::vector<grab::msg::GrabSpotInfo> spots, int total = 5) {
  grab::msg::SGrab m;
  m.grabCfgId = grab;
  m.setGrabSpot = std::move(spots);
  m.grabSpotTotalNum = total;
  m.handle();
}

template <class M>
void Push(int grab, int spot) {
  M m;
  m.grabCfgId = grab;
  m.spotCfgId = spot;
  m.handle();
}

// The fakes in the hub, the tables and a fresh grab model with its handlers, for the life of the
// object (made in a fixture's SetUp after the panel environment, reset before its TearDown).
class GrabWorld {
 public:
  GrabWorld() : fakes(std::make_shared<Fakes>()) {
    world.emplace(testsupport::kUse, fakes);
    role.emplace(testsupport::kUse, fakes);
    team.emplace(testsupport::kUse, fakes);
    guide.emplace(testsupport::kUse, fakes);
    welfare.emplace(testsupport::kUse, fakes);
    LoadTables();
    GrabMgr::Reset();
    challenges::InstallChallenges();
    challenges::GrabMgrInit();
  }
  ~GrabWorld() {
    GrabEvent::Reset();
    GrabMgr::Reset();
    ResetTables();
  }
  GrabWorld(const GrabWorld&) = delete;
  GrabWorld& operator=(const GrabWorld&) = delete;

  std::shared_ptr<Fakes> fakes;

 private:
  std::optional<testsupport::FakeProvider<hub::IWorld, Fakes>> world;
  std::optional<testsupport::FakeProvider<hub::IRole, Fakes>> role;
  std::optional<testsupport::FakeProvider<hub::ITeam, Fakes>> team;
  std::optional<testsupport::FakeProvider<hub::IGuide, Fakes>> guide;
  std::optional<testsupport::FakeProvider<hub::IWelfare, Fakes>> welfare;
};

}  // namespace grabtest
