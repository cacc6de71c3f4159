#pragma once
// The fixture of the chapters and training: the panel fixture (fake clock, headless speech
// engine, every spoken line recorded) with the world menus' views registered, the chapter and
// training models started, the client connected to the scripted game server, fake role, team,
// guide, marriage and activity providers, a pop-up queue, each spoken text written as its text
// id ("t3202 ..."), and helpers for gestures, server messages and the frames the client sent.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "config/Consts.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/world_menus/ChapterMgr.h"
#include "features/world_menus/MineMgr.h"
#include "features/world_menus/WorldMenusModule.h"
#include "hub/IActivities.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "hub/ITeam.h"
#include "login/AuthMgr.h"
#include "login/PanelTestEnv.h"
#include "net/MessageRegistry.h"
#include "net/OnlineMsg.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "support/ScriptedGameServer.h"
#include "ui/ViewRegistry.h"

namespace instancestest {

using Lines = std::vector<std::string>;

struct FakeRole : hub::IRole {
  int level = 30;
  std::int64_t id = 1;
  std::vector<bool> controller;  // every hold (false) and release (true)
  int Level() override { return level; }
  std::int64_t RoleId() override { return id; }
  void EnableRoleController(bool enabled) override { controller.push_back(enabled); }
};

struct FakeTeam : hub::ITeam {
  int state = NoTeam;
  std::vector<Member> members;
  int chatShown = 0;
  int GetTeamState() override { return state; }
  std::vector<Member> Members() override { return members; }
  void ShowTeamChatPanelIfCan() override { ++chatShown; }
};

struct FakeGuide : hub::IGuide {
  std::set<int> closed;
  bool guiding = false;
  bool IsFunctionOpen(int function) override { return closed.count(function) == 0; }
  bool IsGuiding() override { return guiding; }
};

struct FakeSocial : hub::ISocial {
  std::int64_t spouse = 0;
  std::int64_t SpouseId() override { return spouse; }
};

// Activity 12 is shown as "act12" and spoken as "act12s".
struct FakeActivities : hub::IActivities {
  std::string ActivityName(int id) override { return "act" + std::to_string(id); }
  std::string ActivityTTSName(int id) override { return "act" + std::to_string(id) + "s"; }
};

// A team member: role id, level, name "m<id>" (spoken "m<id>").
inline hub::ITeam::Member Member(std::int64_t roleId, int level) {
  hub::ITeam::Member m;
  m.roleId = roleId;
  m.level = level;
  m.name = "m" + std::to_string(roleId);
  return m;
}

class InstancesTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    world_menus::RegisterViews(views);
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    slots.emplace(*this);
    // The client's main loop runs the timers each frame (the panels' waits for answers).
    engine::Engine::AddFrameService([] { TimeUtil::Update(); });
    queue = &engine::SceneObject::CreateHiddenPersistent("Queue")->AddComponent<ViewQueue>();
    world_menus::ChapterMgr::Instance().Reset();
    world_menus::MineMgr::Instance().Reset();
    world_menus::ChapterEvent::Reset();
    world_menus::TrainEvent::Reset();
    world_menus::InstallChapterMgr();
    world_menus::InstallMineMgr();
    world_menus::ChapterMgrInit();
    world_menus::MineMgrInit();
    // The connection manager reads the message list when it is made: made again with the
    // chapter and training families in it.
    online::AllMsgs::AddFamily(&world_menus::RegisterChapterMessages);
    online::AllMsgs::AddFamily(&world_menus::RegisterMineMessages);
    online::AllMsgs::Reset();
    OnlineMgr::Reset();
    Connect();
  }

  void TearDown() override {
    world_menus::ChapterMgr::Instance().Reset();
    world_menus::MineMgr::Instance().Reset();
    slots.reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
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

  void BuildLayout(const char* name) {
    const auto sources =
        std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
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

  // The role leads a team of itself (id 1, the fake role's level) and members of these levels
  // (ids 2, 3, ...).
  void LeadTeam(std::vector<int> memberLevels) {
    team->state = hub::ITeam::TeamLeader;
    team->members = {Member(role->id, role->level)};
    std::int64_t id = 2;
    for (int level : memberLevels) team->members.push_back(Member(id++, level));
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
  // Holds the voice with a more urgent line, so that the next Normal speech is refused.
  void HoldVoice() {
    TTSController::Instance()->Synthesis("urgent", engine::SpeechPriority::Most);
    Pump(1);
  }

  // The frames the client sent since the last check (type ids in order), up to a fence.
  std::vector<std::int32_t> Sent() {
    OnlineMgr::Ins().Send(mine::msg::CTrainPause{});
    std::vector<std::int32_t> types;
    for (int i = 0; i < 32; ++i) {
      auto frame = server.ReadFrame();
      if (!frame) {
        ADD_FAILURE() << "the fence never came";
        break;
      }
      if (frame->type == mine::msg::CTrainPause::TYPE) break;
      types.push_back(frame->type);
    }
    return types;
  }

  static std::string N(long long v) { return Utils::GetNumberTTSText(std::to_string(v)); }
  static std::string S(const std::string& s) { return "[speech] " + s; }

  testsupport::ScriptedGameServer server;
  ViewQueue* queue = nullptr;
  std::shared_ptr<FakeRole> role = std::make_shared<FakeRole>();
  std::shared_ptr<FakeTeam> team = std::make_shared<FakeTeam>();
  std::shared_ptr<FakeGuide> guide = std::make_shared<FakeGuide>();
  std::shared_ptr<FakeSocial> social = std::make_shared<FakeSocial>();
  std::shared_ptr<FakeActivities> activities = std::make_shared<FakeActivities>();

 private:
  template <class P, class F>
  using Slot = testsupport::FakeProvider<P, F>;
  // The fakes in the hub, installed after the panel fixture has reset it.
  struct Slots {
    explicit Slots(InstancesTest& t)
        : role(testsupport::kUse, t.role),
          team(testsupport::kUse, t.team),
          guide(testsupport::kUse, t.guide),
          social(testsupport::kUse, t.social),
          activities(testsupport::kUse, t.activities) {}
    Slot<hub::IRole, FakeRole> role;
    Slot<hub::ITeam, FakeTeam> team;
    Slot<hub::IGuide, FakeGuide> guide;
    Slot<hub::ISocial, FakeSocial> social;
    Slot<hub::IActivities, FakeActivities> activities;
  };
  std::optional<Slots> slots;
};

}  // namespace instancestest
