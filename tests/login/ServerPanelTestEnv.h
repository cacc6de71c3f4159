#pragma once
// The panel fixture (fake clock, headless speech engine, every spoken line recorded) with the
// client connected to the scripted game server, for the panels of a feature that send requests
// and hear answers. A feature's fixture adds its families to the message list, remakes the
// connection manager and calls Connect() in its SetUp; then Deliver hands a server message to
// its handlers, Sent<Fence>() lists the frames the client sent since the last check, Swipe
// takes a finger count, the texts are laid out as "t<id> {0} ..." (Texts) and BuildLayout puts a
// panel's layout of the sample package into the test's package.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "common/LayoutSource.h"
#include "engine/Gestures.h"
#include "login/AuthMgr.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "net/OnlineMsg.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"

class ServerPanelTest : public PanelTest {
 protected:
  void Connect() {
    AuthMgr::Ins().SetAuth("user-1", "secret-key");
    OnlineMgr& mgr = OnlineMgr::Ins();
    mgr.SetDebug(false);
    mgr.Init();
    mgr.Connect(server.Host(), server.Port());
    ASSERT_TRUE(server.AcceptClient());
    ASSERT_TRUE(server.Expect<online::msg::CLoginNew>());
  }

  // Builds the sample package's layout of that panel into the test's package.
  void BuildLayout(const char* name) {
    const auto sources =
        std::filesystem::path(__FILE__).parent_path() / "../../data/sample/layouts";
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(sources / (std::string(name) + ".json"), dir / "package",
                                           &className, &error))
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

  void Swipe(engine::SwipeDirection d, float seconds = 0.05f, int fingers = 1) {
    engine::Gestures::Instance().Swipe(d, seconds, fingers);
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

  // The frames the client sent since the last check (type ids in order), up to a fence: a
  // message of class Fence that the client itself never sends.
  template <class Fence>
  std::vector<std::int32_t> Sent() {
    return testsupport::TypesOf(testsupport::FramesBefore(server, Fence{}));
  }

  static std::string N(long long v) { return Utils::GetNumberTTSText(std::to_string(v)); }
  static std::string S(const std::string& s) { return "[speech] " + s; }

  testsupport::ScriptedGameServer server;
};
