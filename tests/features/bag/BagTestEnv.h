#pragma once
// The fixture of the item and equipment manager tests: everything reset, the log muted and
// recorded, the hint controller made, the managers' handlers joined, and one fake standing in
// for every subsystem the bag asks (the guide's open functions, the role's level, school and
// copper, the random tasks held, the deal table, the buddies, the team). Requests go to an
// offline connection manager, which keeps the last one sent (no server is needed to read it).

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "common/TableWriter.h"
#include "config/ItemTables.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/SceneObject.h"
#include "features/bag/EquipmentMgr.h"
#include "features/bag/ItemMgr.h"
#include "hub/IBuddies.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITasks.h"
#include "hub/ITeam.h"
#include "hub/ITrade.h"
#include "login/OnlineMgr.h"
#include "shell/HintController.h"
#include "support/FakeProvider.h"

namespace bagtest {

struct Others : hub::IGuide, hub::IRole, hub::ITasks, hub::ITrade, hub::IBuddies, hub::ITeam {
  std::set<int> closed;  // functions not open
  int level = 30;
  int menPai = 1;
  std::int64_t copper = 0;
  std::set<int> randomTasks;            // random tasks held
  std::set<std::pair<int, int>> deals;  // (deal type, id) the trading house takes
  bool canUpgradeBuddy = false;
  int teamState = hub::ITeam::NoTeam;

  bool IsFunctionOpen(int f) override { return !closed.count(f); }
  int Level() override { return level; }
  int MenPai() override { return menPai; }
  std::int64_t Copper() override { return copper; }
  bool HaveSameRandomTask(int id) override { return randomTasks.count(id) != 0; }
  bool CanDeal(int type, int id) override { return deals.count({type, id}) != 0; }
  bool HaveCanUpgradeBuddy() override { return canUpgradeBuddy; }
  int GetTeamState() override { return teamState; }
};

class BagTest : public ::testing::Test {
 protected:
  using HT = HintController::HintType;

  void SetUp() override {
    engine::Resets::ResetAll();
    engine::Log::SetMuted(true);
    log.emplace();
    others = std::make_shared<Others>();
    guide.emplace(testsupport::kUse, others);
    role.emplace(testsupport::kUse, others);
    tasks.emplace(testsupport::kUse, others);
    trade.emplace(testsupport::kUse, others);
    buddies.emplace(testsupport::kUse, others);
    team.emplace(testsupport::kUse, others);
    hints = &engine::SceneObject::CreateHiddenPersistent("Hints")->AddComponent<HintController>();
    bag::ItemMgr::Instance().Init();
    bag::EquipmentMgr::Instance().Init();
  }

  void TearDown() override {
    guide.reset();
    role.reset();
    tasks.reset();
    trade.reset();
    buddies.reset();
    team.reset();
    log.reset();
    engine::Resets::ResetAll();
  }

  template <class M>
  static void Deliver(const M& m) {
    M copy = m;
    copy.handle();
  }
  // The last request sent awaiting a reply, as M (null when it is another one or none).
  template <class M>
  static std::shared_ptr<M> Sent() {
    return std::dynamic_pointer_cast<M>(OnlineMgr::Ins().LastSendMsg());
  }
  static void ForgetSent() { OnlineMgr::Reset(); }
  // The error lines logged since the last call.
  std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const engine::LogEntry& e : log->OfKind(engine::LogKind::Error)) out.push_back(e.message);
    log->Clear();
    return out;
  }

  std::shared_ptr<Others> others;
  std::optional<engine::LogRecorder> log;
  HintController* hints = nullptr;
  std::optional<testsupport::FakeProvider<hub::IGuide, Others>> guide;
  std::optional<testsupport::FakeProvider<hub::IRole, Others>> role;
  std::optional<testsupport::FakeProvider<hub::ITasks, Others>> tasks;
  std::optional<testsupport::FakeProvider<hub::ITrade, Others>> trade;
  std::optional<testsupport::FakeProvider<hub::IBuddies, Others>> buddies;
  std::optional<testsupport::FakeProvider<hub::ITeam, Others>> team;
};

}  // namespace bagtest
