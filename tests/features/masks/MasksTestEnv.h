#pragma once
// The fixture of the mask and medal panels: the panel fixture (fake clock, headless speech
// engine, every spoken line recorded) with the masks' views registered, the client connected
// to the scripted game server, each spoken text written as its text id ("t9702 ..."), and
// helpers for gestures, replies and the frames the client sent.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/LayoutSource.h"
#include "config/Consts.h"
#include "engine/Gestures.h"
#include "features/masks/MaskMgr.h"
#include "features/masks/MaskMsg.h"
#include "features/masks/MasksModule.h"
#include "features/masks/MedalMgr.h"
#include "hub/IBag.h"
#include "login/AuthMgr.h"
#include "login/PanelTestEnv.h"
#include "net/MessageRegistry.h"
#include "net/OnlineMsg.h"
#include "support/FakeProvider.h"
#include "support/ScriptedGameServer.h"

namespace maskstest {

using Lines = std::vector<std::string>;

inline const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

struct FakeBag : hub::IBag {
  std::map<int, std::int64_t> counts;
  std::int64_t GetItemNum(int id) override { return counts.count(id) ? counts[id] : 0; }
};

class MasksPanelTest : public PanelTest {
 protected:
  // The texts as "t<id>" followed by their arguments, "{0}".."{n-1}".
  void SetUp() override {
    PanelTest::SetUp();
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
    PanelTest::TearDown();
  }

  void BuildLayout(const char* name) {
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / (std::string(name) + ".json"),
                                           dir / "package", &className, &error))
        << error;
  }

  // Each id's text is "t<id>" then " {0}" .. " {args-1}".
  void Texts(const std::vector<std::pair<int, int>>& idsWithArgs) {
    std::vector<std::pair<int, std::string>> texts;
    for (const auto& [id, args] : idsWithArgs) {
      std::string t = "t" + std::to_string(id);
      for (int i = 0; i < args; ++i) t += " {" + std::to_string(i) + "}";
      texts.emplace_back(id, t);
    }
    SetStrings(texts);
  }

  void Connect() {
    AuthMgr::Ins().SetAuth("user-1", "secret-key");
    OnlineMgr& mgr = OnlineMgr::Ins();
    mgr.SetDebug(false);
    mgr.Init();
    mgr.Connect(server.Host(), server.Port());
    ASSERT_TRUE(server.AcceptClient());
    ASSERT_TRUE(server.Expect<online::msg::CLoginNew>());
  }

  void Swipe(engine::SwipeDirection d, float seconds = 0.05f, int fingers = 1) {
    engine::Gestures::Instance().Swipe(d, seconds, fingers);
    Pump(1);
  }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(600, 400);
    Pump(1);
  }
  // Delivers a server message to its handlers, as the connection's drain does.
  template <class M>
  void Deliver(const M& m) {
    auto copy = std::make_shared<M>(m);
    copy->handle();
    Pump(1);
  }
  // Runs frames with the connection's drain (as the client's main loop does) until `pred`
  // holds, 5 s at most.
  template <class Pred>
  bool PumpUntil(Pred pred) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
      OnlineMgr::Ins().Update();
      Pump(1);
      if (pred()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::yield();
    }
  }
  // Holds the voice with a more urgent line, so that the next Normal speech is refused.
  void HoldVoice() {
    TTSController::Instance()->Synthesis("urgent", engine::SpeechPriority::Most);
    Pump(1);
  }

  // The frames the client sent since the last check (type ids in order), up to a fence.
  std::vector<std::int32_t> Sent() {
    OnlineMgr::Ins().Send(mask::msg::SRealquipMask{});
    std::vector<std::int32_t> types;
    for (int i = 0; i < 32; ++i) {
      auto frame = server.ReadFrame();
      if (!frame) {
        ADD_FAILURE() << "the fence never came";
        break;
      }
      if (frame->type == mask::msg::SRealquipMask::TYPE) break;
      types.push_back(frame->type);
    }
    return types;
  }

  static std::string N(long long v) { return Utils::GetNumberTTSText(std::to_string(v)); }
  static std::string S(const std::string& s) { return "[speech] " + s; }

  testsupport::ScriptedGameServer server;
  std::optional<testsupport::FakeProvider<hub::IBag, FakeBag>> bag;
};

}  // namespace maskstest
