#pragma once
// The fixture of the battle's tests that follow a battle through the battle manager: the
// connection manager, views, speech and loader of the login tests (fake clocks, the fake
// speech engine, the scripted game server to see what is sent), the battle's families in the
// message list, the timer service in the frame loop, the action controller on the hidden
// object of the scene controllers (paused on request, so that a test reads the tree as the
// handlers built it), a role, a navigation that records its stop, and a small battle world of
// tables written by the table writer. The battle manager's handlers are joined.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/TimeUtil.h"
#include "common/TableWriter.h"
#include "config/BattleTables.h"
#include "config/BuddyTables.h"
#include "config/Consts.h"
#include "features/battle/Action.h"
#include "features/battle/ActionChanges.h"
#include "features/battle/ActionController.h"
#include "features/battle/ActionEnd.h"
#include "features/battle/ActionIntro.h"
#include "features/battle/ActionParallel.h"
#include "features/battle/ActionSerial.h"
#include "features/battle/ActionTrick.h"
#include "features/battle/BattleMgr.h"
#include "features/battle/BattleModule.h"
#include "features/battle/BattleMsg.h"
#include "features/battle/BattleProvider.h"
#include "features/battle/BattleRecord.h"
#include "features/battle/FighterController.h"
#include "hub/INavigation.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "login/LoginTestEnv.h"

namespace battletest {

using battle::BattleMgr;
using battle::msg::FighterInfo;

// The player's role and the fighters of the fixture's battles.
constexpr std::int64_t kRoleId = 5001;
constexpr std::int64_t kBuddyId = 5002;
constexpr std::int64_t kWolfId = 6001;
constexpr std::int64_t kBearId = 6002;
constexpr int kMonsterCfgId = 300;
constexpr int kBuddyCfgId = 400;
// Battle rows: a plain one (15 s to choose, music 71, ambience 72), the guide battle and the
// gain battle.
constexpr int kBattle = 10;
constexpr int kGuideBattle = 20;
constexpr int kGainBattle = 30;
constexpr int kMusic = 71;
constexpr int kAmbience = 72;

class FixtureRole : public hub::IRole {
 public:
  std::int64_t id = kRoleId;
  int map = 0;
  std::int64_t RoleId() override { return id; }
  int MapCfgId() override { return map; }
};

class FixtureNavigation : public hub::INavigation {
 public:
  bool navigating = false;
  int stops = 0;
  bool IsNavigating() override { return navigating; }
  void Stop() override {
    ++stops;
    navigating = false;
  }
};

// The battle's map as the scene change sees it: its load starts and runs until the test ends
// it (`finish`, loaded or not), so that the handlers' tree stays as they built it; a test
// builds the scene itself (Init). The role's own map stays the one shown.
class FixtureWorld : public hub::IWorld {
 public:
  int map = 0;
  std::vector<int> loads;
  bool finished = false;
  bool loaded = false;
  bool IsReady() override { return true; }
  int MapCfgId() override { return map; }
  bool Load(int mapCfgId) override {
    loads.push_back(mapCfgId);
    return true;
  }
  engine::Routine Wait() override {
    while (!finished) co_await engine::NextFrame();
  }
  bool Loaded() override { return loaded; }
};

inline FighterInfo Fighter(std::int64_t id, int side, int seat, int type, int cfgId) {
  FighterInfo f;
  f.fighterId = id;
  f.side = side;
  f.seat = seat;
  f.type = type;
  f.cfgId = cfgId;
  f.name = "server name";
  f.hp = f.initHp = 100;
  return f;
}

// The player (white 1) with a buddy (white 2) against two monsters (black 1 and 2); the
// player's trick 7 may be cast 3 times.
inline battle::msg::SBattleInfo Info(int battleType = battle::msg::BattleType::Task,
                                     int battleCfgId = kBattle, int round = 0) {
  using battle::FighterController;
  battle::msg::SBattleInfo info;
  info.battleId = 900;
  info.battleCfgId = battleCfgId;
  info.battleType = battleType;
  info.round = round;
  info.setFighterInfo = {
      Fighter(kRoleId, 0, 1, FighterController::Player, 1),
      Fighter(kBuddyId, 0, 2, FighterController::Buddy, kBuddyCfgId),
      Fighter(kWolfId, 1, 1, FighterController::Monster, kMonsterCfgId),
      Fighter(kBearId, 1, 2, FighterController::Monster, kMonsterCfgId),
  };
  info.mapLeftTrickTimes = {{7, 3}};
  return info;
}

// The kind of an action, by its class ("Serial", "Parallel", "Trick", "HpChanged", ...).
inline std::string Kind(const Oskaro::Action* a) {
  using namespace battle;
  if (a == nullptr) return "null";
  if (dynamic_cast<const ActionSerial*>(a)) return "Serial";
  if (dynamic_cast<const ActionParallel*>(a)) return "Parallel";
  if (dynamic_cast<const ActionStartBattle*>(a)) return "StartBattle";
  if (dynamic_cast<const ActionStartOpening*>(a)) return "StartOpening";
  if (dynamic_cast<const ActionRound*>(a)) return "Round";
  if (dynamic_cast<const ActionTrick*>(a)) return "Trick";
  if (dynamic_cast<const ActionBalance*>(a)) return "Balance";
  if (dynamic_cast<const ActionResult*>(a)) return "Result";
  if (dynamic_cast<const ActionFlee*>(a)) return "Flee";
  if (dynamic_cast<const ActionSummon*>(a)) return "Summon";
  if (dynamic_cast<const ActionHpChanged*>(a)) return "HpChanged";
  if (dynamic_cast<const ActionPhysicalAtkChanged*>(a)) return "PhysicalAtkChanged";
  if (dynamic_cast<const ActionMagicAtkChanged*>(a)) return "MagicAtkChanged";
  if (dynamic_cast<const ActionPhysicalDefChanged*>(a)) return "PhysicalDefChanged";
  if (dynamic_cast<const ActionMagicDefChanged*>(a)) return "MagicDefChanged";
  if (dynamic_cast<const ActionAddBuff*>(a)) return "AddBuff";
  if (dynamic_cast<const ActionRemoveBuff*>(a)) return "RemoveBuff";
  if (dynamic_cast<const ActionDie*>(a)) return "Die";
  if (dynamic_cast<const ActionBloodyReward*>(a)) return "BloodyReward";
  if (dynamic_cast<const ActionGoWild*>(a)) return "GoWild";
  return "other";
}

class BattleTest : public onlinetest::OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    // The connection manager reads the message list when it is made: made again with the
    // battle's families in it.
    online::AllMsgs::AddFamily(&battle::RegisterMessages);
    online::AllMsgs::Reset();
    OnlineMgr::Reset();
    mgr = &OnlineMgr::Ins();
    mgr->SetDebug(false);
    mgr->Init();
    engine::Engine::AddFrameService([] { TimeUtil::Update(); });

    role = std::make_shared<FixtureRole>();
    navigation = std::make_shared<FixtureNavigation>();
    hub::Hub::Install<hub::IRole>(role, "test");
    hub::Hub::Install<hub::INavigation>(navigation, "test");
    world = std::make_shared<FixtureWorld>();
    hub::Hub::Install<hub::IWorld>(world, "test");
    battle::BattleProvider::Install();
    controller = ActionController::Instance();

    cfg::BattleCfg plain, guide, gain;
    plain.id = kBattle;
    plain.selectTime = 15000;
    plain.musicAudioCfgId = kMusic;
    plain.ambientAudioCfgId = kAmbience;
    plain.canSurrender = true;
    guide.id = kGuideBattle;
    guide.selectTime = 15000;
    gain.id = kGainBattle;
    gain.selectTime = 15000;
    cfg::BattleCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::BattleCfg>{plain, guide, gain}));
    cfg::MonsterCfg monster;
    monster.id = kMonsterCfgId;
    monster.name = "wolf";
    monster.pinyin = "lang";
    cfg::MonsterCfg::Load(tools::TableWriter::Write(std::vector<cfg::MonsterCfg>{monster}));
    cfg::BuddyCfg buddy;
    buddy.id = kBuddyCfgId;
    buddy.name = "sister";
    buddy.pinyin = "meimei";
    cfg::BuddyCfg::Load(tools::TableWriter::Write(std::vector<cfg::BuddyCfg>{buddy}));
    cfg::Consts::BATTLE_CFG_ID_GUIDE = kGuideBattle;
    cfg::Consts::BATTLE_CFG_ID_GAIN = kGainBattle;

    Battle().Reset();
    Battle().Init();
    ClosedRecords().clear();
    closingToken = battle::BattleRecord::OnClosing.Add([](const battle::BattleRecord& r) {
      std::vector<std::string> names;
      for (const auto& m : r.listBattleRecordMessage) names.push_back(Short(m->className()));
      ClosedRecords().push_back(names);
    });
  }

  void TearDown() override {
    battle::BattleRecord::OnClosing.Remove(closingToken);
    Battle().Reset();
    cfg::BattleCfg::Reset();
    cfg::MonsterCfg::Reset();
    cfg::BuddyCfg::Reset();
    OnlineTest::TearDown();
  }

  static BattleMgr& Battle() { return BattleMgr::Instance(); }

  // The records closed so far, each as its messages' short class names.
  static std::vector<std::vector<std::string>>& ClosedRecords() {
    static std::vector<std::vector<std::string>> closed;
    return closed;
  }
  // "battle::msg::SRound" -> "SRound".
  static std::string Short(const std::string& name) {
    auto cut = name.rfind("::");
    return cut == std::string::npos ? name : name.substr(cut + 2);
  }
  // The open record's messages by short class name.
  static std::vector<std::string> OpenRecord() {
    std::vector<std::string> names;
    if (const battle::BattleRecord* r = Battle().CurrentRecord())
      for (const auto& m : r->listBattleRecordMessage) names.push_back(Short(m->className()));
    return names;
  }

  // A battle starts; the playback waits (paused) so that the tree stays as built.
  void Start(const battle::msg::SBattleInfo& info = Info()) {
    if (controller != nullptr) controller->Pause(true);
    auto m = std::make_shared<battle::msg::SBattleInfo>(info);
    m->handle();
  }

  // Delivers a server message to its handlers, as the connection's drain does.
  template <class M>
  static void Deliver(const M& m) {
    auto copy = std::make_shared<M>(m);
    copy->handle();
  }

  // The kinds of the actions waiting in serial A, or in B, in play order.
  std::vector<std::string> SerialKinds(int id) const {
    std::vector<std::string> kinds;
    auto* serial = controller ? dynamic_cast<ActionSerial*>(controller->GetAction(id)) : nullptr;
    if (serial == nullptr) return {"no serial"};
    for (const auto& child : serial->Children()) kinds.push_back(Kind(child.get()));
    return kinds;
  }
  std::vector<std::string> SerialA() const { return SerialKinds(Battle().SerialAId()); }
  // The root's children after the parallel.
  std::vector<std::string> RootKinds() const { return SerialKinds(Battle().RootSerialId()); }

  // The i-th action of serial A as class T (null when it is another).
  template <class T>
  T* InA(std::size_t i) const {
    auto* serial = dynamic_cast<ActionSerial*>(controller->GetAction(Battle().SerialAId()));
    if (serial == nullptr || i >= serial->Children().size()) return nullptr;
    auto it = serial->Children().begin();
    std::advance(it, static_cast<long>(i));
    return dynamic_cast<T*>(it->get());
  }

  ActionController* controller = nullptr;
  std::shared_ptr<FixtureRole> role;
  std::shared_ptr<FixtureNavigation> navigation;
  std::shared_ptr<FixtureWorld> world;
  engine::Event<const battle::BattleRecord&>::Token closingToken = 0;
};

}  // namespace battletest
