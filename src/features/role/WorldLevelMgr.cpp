/*
 * Stores the last world level the server sent and answers the hub's questions about it. Init joins
 * two message handlers that write the record, and WorldLevelProvider reads that record afresh at
 * each call, looking up the table row by its id. Nothing derived is stored, so a new message shows
 * at the next read.
 */
#include "features/role/WorldLevelMgr.h"

#include <memory>

#include "config/RoleTables.h"
#include "engine/Resets.h"
#include "hub/IWorldLevel.h"
#include "net/RoleMsg.h"

namespace role {

namespace {

const engine::Resets::Entry kResetEntry("WorldLevelMgr", engine::Resets::kFeatures,
                                        &WorldLevelMgr::Reset);

// The world level's answers to the hub.
class WorldLevelProvider : public hub::IWorldLevel {
 public:
  int WorldLevelCfgId() override { return WorldLevelMgr::Instance().worldLevel().worldLevelCfgId; }
  std::int64_t WorldLevelExp() override { return WorldLevelMgr::Instance().worldLevel().exp; }
  std::int64_t WorldLevelEndTime() override {
    return WorldLevelMgr::Instance().worldLevel().endTime;
  }
  int WorldLevelRoleLevel() override {
    const cfg::WorldLevelCfg* row = Row();
    return row != nullptr ? row->level : 0;
  }
  int WorldLevelMaxSilver() override {
    const cfg::WorldLevelCfg* row = Row();
    return row != nullptr ? row->maxSilver : 0;
  }
  // The silver is worked out from the row and the current experience together, so an experience
  // update alone changes the answer.
  std::int64_t WorldLevelPoolSilver() override {
    const cfg::WorldLevelCfg* row = Row();
    if (row == nullptr) return 0;
    return cfg::WorldLevelCfg::SilverWorth(*row, WorldLevelMgr::Instance().worldLevel().exp);
  }

 private:
  // Id 0 (nothing received yet) and an unknown id name no row: the readers then hear nothing
  // about the world level.
  static const cfg::WorldLevelCfg* Row() {
    const int id = WorldLevelMgr::Instance().worldLevel().worldLevelCfgId;
    return id >= 1 ? cfg::WorldLevelCfg::Get(id) : nullptr;
  }
};

}  // namespace

WorldLevelMgr& WorldLevelMgr::Instance() {
  static WorldLevelMgr ins;
  return ins;
}

void WorldLevelMgr::Init() {
  // A filled mRemovers marks the handlers as joined; without this test a second Init would have
  // each message handled twice.
  if (!mRemovers.empty()) return;
  const auto a = role::msg::SWorldLevel::handler.Add(
      [](role::msg::SWorldLevel& m) { Instance().OnSWorldLevel(m); });
  const auto b = role::msg::SUpdateWorldLevelExp::handler.Add(
      [](role::msg::SUpdateWorldLevelExp& m) { Instance().OnSUpdateWorldLevelExp(m); });
  mRemovers.push_back([a] { role::msg::SWorldLevel::handler.Remove(a); });
  mRemovers.push_back([b] { role::msg::SUpdateWorldLevelExp::handler.Remove(b); });
}

void WorldLevelMgr::OnSWorldLevel(const role::msg::SWorldLevel& msg) {
  mWorldLevel.worldLevelCfgId = msg.worldLevelCfgId;
  mWorldLevel.endTime = msg.endTime;
  mWorldLevel.exp = msg.exp;
}

void WorldLevelMgr::OnSUpdateWorldLevelExp(const role::msg::SUpdateWorldLevelExp& msg) {
  // The id and the end time stay as they were. An update that comes before the first SWorldLevel
  // leaves the id at 0, and the row readers still answer 0.
  mWorldLevel.exp = msg.exp;
}

void WorldLevelMgr::Reset() {
  WorldLevelMgr& m = Instance();
  // The removers must run before the list is cleared, as they hold the only copies of the tokens.
  // The empty list then lets Init join again.
  for (auto& remove : m.mRemovers) remove();
  m.mRemovers.clear();
  m.mWorldLevel = WorldLevel{};
}

void InstallWorldLevel() {
  hub::Hub::Install<hub::IWorldLevel>(std::make_shared<WorldLevelProvider>(), "WorldLevelMgr");
}

void WorldLevelMgrInit() {
  WorldLevelMgr::Instance().Init();
}

}  // namespace role
