#pragma once
// The fixture of the kongfu soul and scripture managers: the client connected to the scripted
// game server (ServerPanelTest, fake clock), both families on the connection, the managers
// started as their module rows start them, the role, bag and trading house faked in the hub,
// and the engine log recorded.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "features/skills/KongfuSoulManager.h"
#include "features/skills/KongfuSoulMsg.h"
#include "features/skills/ScriptureMgr.h"
#include "features/skills/ScriptureMsg.h"
#include "features/skills/SkillsModule.h"
#include "hub/IBag.h"
#include "hub/IRole.h"
#include "hub/ITrade.h"
#include "hub/PropSources.h"
#include "hub/ScriptureEvent.h"
#include "login/ServerPanelTestEnv.h"
#include "net/MessageRegistry.h"
#include "support/FakeProvider.h"

namespace soulstest {

using Lines = std::vector<std::string>;

struct Hub : hub::IRole, hub::IBag, hub::ITrade {
  int level = 1;
  int menPai = 0;
  std::map<int, std::int64_t> items;
  std::set<int> noDeal;  // soul rows the trading house does not take
  int Level() override { return level; }
  int MenPai() override { return menPai; }
  std::int64_t GetItemNum(int id) override { return items.count(id) ? items[id] : 0; }
  bool CanDeal(int dealType, int id) override { return dealType == 4 && !noDeal.count(id); }
};

class SoulsTest : public ServerPanelTest {
 protected:
  void SetUp() override {
    ServerPanelTest::SetUp();
    log.emplace();
    fakes = std::make_shared<Hub>();
    role.emplace(testsupport::kUse, fakes);
    bag.emplace(testsupport::kUse, fakes);
    trade.emplace(testsupport::kUse, fakes);
    skills::KongfuSoulManager::Instance().Reset();
    skills::ScriptureMgr::Instance().Reset();
    skills::KongfuSoulEvents::Reset();
    skills::ScriptureEvent::Reset();
    ::ScriptureEvent::Reset();
    hub::PropSources::Reset();
    online::AllMsgs::AddFamily(&skills::RegisterKongfuSoulMessages);
    online::AllMsgs::AddFamily(&skills::RegisterScriptureMessages);
    online::AllMsgs::Reset();
    OnlineMgr::Reset();
    Connect();
  }

  void TearDown() override {
    skills::KongfuSoulManager::Instance().Reset();
    skills::ScriptureMgr::Instance().Reset();
    skills::KongfuSoulEvents::Reset();
    skills::ScriptureEvent::Reset();
    ::ScriptureEvent::Reset();
    hub::PropSources::Reset();
    trade.reset();
    bag.reset();
    role.reset();
    log.reset();
    ServerPanelTest::TearDown();
  }

  // The frames the client sent since the last check, up to a fence it never sends itself.
  std::vector<std::int32_t> Sent() {
    return ServerPanelTest::Sent<kongfusoul::msg::SPutawayKongfuSoul>();
  }
  // The error lines logged since the last check.
  Lines Errors() {
    Lines out;
    for (const engine::LogEntry& e : log->OfKind(engine::LogKind::Error)) out.push_back(e.message);
    log->Clear();
    return out;
  }

  std::optional<engine::LogRecorder> log;
  std::shared_ptr<Hub> fakes;
  std::optional<testsupport::FakeProvider<hub::IRole, Hub>> role;
  std::optional<testsupport::FakeProvider<hub::IBag, Hub>> bag;
  std::optional<testsupport::FakeProvider<hub::ITrade, Hub>> trade;
};

}  // namespace soulstest
