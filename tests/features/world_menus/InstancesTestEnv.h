#pragma once
// The fixture of the chapters and training: the panel fixture (fake clock, headless speech
// engine, every spoken line recorded) with the world menus' views registered, the chapter and
// training models started, the client connected to the scripted game server, fake role, team,
// guide, marriage and activity providers, a pop-up queue, each spoken text written as its text
// id ("t3202 ...", ServerPanelTest) and helpers for teams, server messages and the frames sent.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/world_menus/ChapterMgr.h"
#include "features/world_menus/MineMgr.h"
#include "features/world_menus/WorldMenusModule.h"
#include "hub/IActivities.h"
#include "hub/IGuide.h"
#include "hub/IRelations.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "login/ServerPanelTestEnv.h"
#include "net/MessageRegistry.h"
#include "net/OnlineMsg.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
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

struct FakeRelations : hub::IRelations {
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

// A chapter row with one level per limit.
inline cfg::ChapterCfg Chapter(int id, std::vector<int> levelLimits) {
  cfg::ChapterCfg row;
  row.id = id;
  for (int limit : levelLimits) {
    cfg::ChapterLevel level;
    level.levelLimit = limit;
    row.listChapterLevel.push_back(level);
  }
  return row;
}

class InstancesTest : public ServerPanelTest {
 protected:
  void SetUp() override {
    ServerPanelTest::SetUp();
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
    ServerPanelTest::TearDown();
  }

  // The role leads a team of itself (id 1, the fake role's level) and members of these levels
  // (ids 2, 3, ...).
  void LeadTeam(std::vector<int> memberLevels) {
    team->state = hub::ITeam::TeamLeader;
    team->members = {Member(role->id, role->level)};
    std::int64_t id = 2;
    for (int level : memberLevels) team->members.push_back(Member(id++, level));
  }

  // A slow swipe does nothing; a swipe down closes every panel with the spoken closing (text
  // 73 as "t73"), a swipe up hides the panel. `show` shows it, `shown` says whether it shows.
  void ExpectSwipesHideAndClose(const std::function<void()>& show,
                                const std::function<bool()>& shown) {
    show();
    Said();
    Swipe(engine::SwipeDirection::Up, 0.6f);
    Swipe(engine::SwipeDirection::Down, 0.6f);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(Said().empty());
    Swipe(engine::SwipeDirection::Down);
    EXPECT_EQ(Said(), (Lines{S("t73")}));
    FinishSpeech();
    EXPECT_FALSE(shown());
    EXPECT_EQ(role->controller.back(), true);
    show();
    Swipe(engine::SwipeDirection::Up);
    EXPECT_FALSE(shown());
  }

  // The frames the client sent since the last check, up to a fence it never sends itself.
  std::vector<std::int32_t> Sent() { return ServerPanelTest::Sent<mine::msg::CTrainPause>(); }

  ViewQueue* queue = nullptr;
  std::shared_ptr<FakeRole> role = std::make_shared<FakeRole>();
  std::shared_ptr<FakeTeam> team = std::make_shared<FakeTeam>();
  std::shared_ptr<FakeGuide> guide = std::make_shared<FakeGuide>();
  std::shared_ptr<FakeRelations> social = std::make_shared<FakeRelations>();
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
    Slot<hub::IRelations, FakeRelations> social;
    Slot<hub::IActivities, FakeActivities> activities;
  };
  std::optional<Slots> slots;
};

}  // namespace instancestest
