#pragma once
// The fixture of the mask and medal panels: the panel fixture (fake clock, headless speech
// engine, every spoken line recorded) with the masks' views registered, the client connected
// to the scripted game server (ServerPanelTest: each spoken text written as its text id
// "t9702 ...", helpers for gestures, replies and the frames the client sent).

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/Consts.h"
#include "engine/Gestures.h"
#include "features/masks/MaskMgr.h"
#include "features/masks/MaskMsg.h"
#include "features/masks/MasksModule.h"
#include "features/masks/MedalMgr.h"
#include "hub/IBag.h"
#include "login/AuthMgr.h"
#include "login/ServerPanelTestEnv.h"
#include "net/MessageRegistry.h"
#include "net/OnlineMsg.h"
#include "support/FakeProvider.h"
#include "support/ScriptedGameServer.h"

namespace maskstest {

using Lines = std::vector<std::string>;

struct FakeBag : hub::IBag {
  std::map<int, std::int64_t> counts;
  std::int64_t GetItemNum(int id) override { return counts.count(id) ? counts[id] : 0; }
};

class MasksPanelTest : public ServerPanelTest {
 protected:
  void SetUp() override {
    ServerPanelTest::SetUp();
    ui::ViewRegistry views;
    masks::RegisterViews(views);
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    bag.emplace();
    masks::MaskMgr::Instance().Reset();
    masks::MedalMgr::Instance().Reset();
    masks::MaskEvent::Reset();
    masks::MedalEvent::Reset();
    masks::Init();
    // The connection manager reads the message list when it is made: made again with the
    // masks' families in it.
    online::AllMsgs::AddFamily(&masks::RegisterMessages);
    online::AllMsgs::Reset();
    OnlineMgr::Reset();
    Connect();
  }

  void TearDown() override {
    masks::MaskMgr::Instance().Reset();
    masks::MedalMgr::Instance().Reset();
    bag.reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    ServerPanelTest::TearDown();
  }

  // The frames the client sent since the last check, up to a fence it never sends itself.
  std::vector<std::int32_t> Sent() { return ServerPanelTest::Sent<mask::msg::SRealquipMask>(); }

  std::optional<testsupport::FakeProvider<hub::IBag, FakeBag>> bag;
};

}  // namespace maskstest
