#pragma once
// The buddy tower's fixture: the client connected to the scripted game server (fake clock and
// speech), the buddy and tower families on the connection, the tower manager started as its
// module row starts it, the role's gold, the bag and the guide faked in the hub, the engine log
// recorded, and table fixtures for the tower's floors and buffs and the combat row.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/BuddyTables.h"
#include "config/Consts.h"
#include "config/RoleTables.h"
#include "engine/Log.h"
#include "features/buddies/BuddiesModule.h"
#include "features/buddies/BuddyMgr.h"
#include "features/buddies/BuddyTowerMgr.h"
#include "features/buddies/BuddyTowerMsg.h"
#include "hub/IBag.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "login/ServerPanelTestEnv.h"
#include "net/MessageRegistry.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"

namespace towertest {

using Lines = std::vector<std::string>;
using namespace buddytower::msg;

struct Hub : hub::IRole, hub::IBag, hub::IGuide {
  int gold = 0;
  std::map<int, std::int64_t> items;
  std::string intro;
  std::vector<bool> control;
  int Gold() override { return gold; }
  void EnableRoleController(bool on) override { control.push_back(on); }
  std::int64_t GetItemNum(int id) override { return items.count(id) ? items[id] : 0; }
  std::string GetIntro(int type) override { return type == 42 ? intro : std::string(); }
};

inline BuddyTowerInfo Record(int buddy, int hp, int position, int status = 0) {
  BuddyTowerInfo r;
  r.buddyCfgId = buddy;
  r.curhp = hp;
  r.status = status;
  r.position = position;
  return r;
}

inline cfg::BuddyTowerBuffCfg Buff(int id, int proptype, int propadd) {
  cfg::BuddyTowerBuffCfg b;
  b.id = id;
  b.proptype = proptype;
  b.propadd = propadd;
  return b;
}

class TowerTest : public ServerPanelTest {
 protected:
  void SetUp() override {
    ServerPanelTest::SetUp();
    log.emplace();
    fakes = std::make_shared<Hub>();
    role.emplace(testsupport::kUse, fakes);
    bag.emplace(testsupport::kUse, fakes);
    guide.emplace(testsupport::kUse, fakes);
    buddies::BuddyTowerMgr::Instance().Reset();
    buddies::BuddyMgr::Instance().Reset();
    buddies::BuddyTowerEvent::Reset();
    online::AllMsgs::AddFamily(&buddies::RegisterBuddyMessages);
    online::AllMsgs::AddFamily(&buddies::RegisterBuddyTowerMessages);
    online::AllMsgs::Reset();
    OnlineMgr::Reset();
    Connect();
    // The connection's waiting panel has no layout here: its load's complaint is not the
    // tower's.
    Pump(2);
    log->Clear();
    // Two floors; buffs: health 10 % and 2.5 %, attack 5 %, both defences 3 %, and a speed
    // buff that the tower does not count.
    std::vector<cfg::BuddyTowerCfg> floors(2);
    floors[0].id = 1;
    floors[1].id = 2;
    cfg::BuddyTowerCfg::Load(tools::TableWriter::Write(floors));
    cfg::BuddyTowerBuffCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::BuddyTowerBuffCfg>{Buff(1, 2, 1000), Buff(2, 2, 250), Buff(3, 7, 500),
                                            Buff(4, 5, 300), Buff(5, 6, 300), Buff(6, 3, 900)}));
    buddies::BuddyTowerMgrInit();
  }

  void TearDown() override {
    buddies::BuddyTowerMgr::Instance().Reset();
    buddies::BuddyMgr::Instance().Reset();
    buddies::BuddyTowerEvent::Reset();
    cfg::BuddyTowerCfg::Reset();
    cfg::BuddyTowerBuffCfg::Reset();
    guide.reset();
    bag.reset();
    role.reset();
    log.reset();
    ServerPanelTest::TearDown();
  }

  static buddies::BuddyTowerMgr& Mgr() { return buddies::BuddyTowerMgr::Instance(); }

  // The frames the client sent since the last check, up to a fence it never sends itself.
  std::vector<std::int32_t> Requests() { return Sent<SBuddyTowers>(); }
  // The error lines logged since the last check.
  Lines Errors() { return testsupport::TakeErrors(*log); }

  // The tower as the server reports it: `records` with the line-up `lineup` at `floor`.
  void Tower(const std::vector<BuddyTowerInfo>& records, const std::vector<int>& lineup, int floor,
             const std::vector<int>& buffids = {}) {
    SBuddyTowers m;
    m.buddyTowers = records;
    m.listTowerBuddyCfgId.assign(lineup.begin(), lineup.end());
    m.curFloor = floor;
    m.buffids.assign(buffids.begin(), buffids.end());
    Deliver(m);
  }
  // The buffs chosen per floor (floor, buff id) in wire order.
  void Chosen(const std::vector<std::pair<int, int>>& floors) {
    SBuffids m;
    for (const auto& [floor, buff] : floors) m.mfloor2buffid.push_back({floor, buff});
    Deliver(m);
  }

  std::optional<engine::LogRecorder> log;
  std::shared_ptr<Hub> fakes;
  std::optional<testsupport::FakeProvider<hub::IRole, Hub>> role;
  std::optional<testsupport::FakeProvider<hub::IBag, Hub>> bag;
  std::optional<testsupport::FakeProvider<hub::IGuide, Hub>> guide;
};

}  // namespace towertest
