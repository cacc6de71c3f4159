// What the composition root wires between the libraries that may not call each other: the
// pop-up queue and the world teardown, the pop-up queue and the hint reminder.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/AppTestEnv.h"
#include "client/Modules.h"
#include "features/role/RoleMgr.h"
#include "hub/IWorld.h"
#include "hub/IConnection.h"
#include "login/OnlineMgr.h"
#include "shell/HintController.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"

namespace composition_root_test {

namespace {

class CompositionRootTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    OnlineMgr::Reset();
    // The persistent controllers as start-up makes them: the queue and the hint controller.
    ProjectUtils::Init();
    client::RegisterModules();
    // The role stands on a loaded map and may move, so the queue is free to show.
    RoleMgr::Instance().IsRoleControllable = true;
    world.emplace();
  }
  void TearDown() override {
    OnlineMgr::Reset();
    AppTest::TearDown();
  }
  struct LoadedMap : hub::IWorld {
    bool IsReady() override { return true; }
  };
  std::optional<testsupport::FakeProvider<hub::IWorld, LoadedMap>> world;

  ViewQueue& Queue() {
    ViewQueue* queue = ProjectUtils::GetViewQueue();
    EXPECT_NE(queue, nullptr);
    return *queue;
  }
  // A level-up and a reward waiting, the level-up showing (as after a frame of the queue).
  void QueuePopUps() {
    Queue().Add(std::make_shared<LevelUpViewContext>());
    Queue().Add(KindViewContext::WithInt(ViewContext::Type::OpenFunction, 7));
    engine::Engine::RunFrame();
    ASSERT_TRUE(Queue().IsShowing());
  }
};

TEST_F(CompositionRootTest, TheSwitchAccountLogoutEmptiesThePopUpQueue) {
  QueuePopUps();
  OnlineMgr::Ins().DoLogoutAndClearLogin();
  EXPECT_TRUE(Queue().IsEmpty());
  EXPECT_FALSE(Queue().IsShowing());
  EXPECT_EQ(Queue().CurViewContext(), nullptr);
}

TEST_F(CompositionRootTest, TheHintReminderWaitsWhileAPopUpIsQueuedOrShowing) {
  HintController* hints = HintController::Instance();
  ASSERT_NE(hints, nullptr);
  // Online (the role free to move and the map loaded, as set up; the rest as the rows answer).
  struct Online : hub::IConnection {
    bool IsOnline() override { return true; }
  };
  testsupport::FakeProvider<hub::IConnection, Online> online;
  hints->ActivateHint(HintController::HintType::Mail);
  ASSERT_TRUE(hints->Idle());

  Queue().Add(std::make_shared<LevelUpViewContext>());
  EXPECT_FALSE(hints->Idle()) << "a pop-up waits";
  engine::Engine::RunFrame();
  ASSERT_TRUE(Queue().IsShowing());
  EXPECT_FALSE(hints->Idle()) << "a pop-up shows";
  Queue().HideView();
  EXPECT_TRUE(hints->Idle());
}

}  // namespace

}  // namespace composition_root_test
