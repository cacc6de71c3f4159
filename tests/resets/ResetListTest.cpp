// A program that links the libraries up to the role and nothing else: no composition root, no
// test support, and none of the managers (the connection manager, the role manager) whose
// object files would otherwise bring the event files in. The class-wide lists and fields that
// it uses must still be on the one reset list.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/Footsteps.h"
#include "config/Consts.h"
#include "engine/Resets.h"
#include "engine/SpokenLines.h"
#include "hub/Hub.h"
#include "hub/IRole.h"
#include "hub/MapEvent.h"
#include "hub/PropSources.h"
#include "hub/RoleEvent.h"
#include "login/LoginEvent.h"
#include "login/OnlineEvent.h"
#include "shell/BackKeyPanel.h"
#include "shell/MessageBox.h"
#include "shell/ViewQueue.h"
#include "ui/GestureMenu.h"
#include "ui/TTSTipPanel.h"
#include "ui/View.h"
#include "ui/ViewManager.h"
#include "ui/VisibleSyncer.h"

namespace {

bool Listed(const std::string& name) {
  const std::vector<std::string> names = engine::Resets::Names();
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A provider as a test's fake installs it.
struct LevelTen : hub::IRole {
  int Level() override { return 10; }
};

struct Case {
  const char* name;
  std::function<void()> use;
  std::function<bool()> cleared;
};

}  // namespace

TEST(ResetListTest, ClearsWhatAProgramWithoutTheManagersUses) {
#ifdef CLIENT_SHARED_LIBS
  GTEST_SKIP() << "the libraries are shared: every object file of theirs is in the program";
#endif
  // The setting: the managers are not in this program.
  ASSERT_FALSE(Listed("OnlineMgr"));
  ASSERT_FALSE(Listed("RoleMgr"));

  int spoken = 0;
  const std::vector<Case> cases = {
      {"OnlineEvent", [] { OnlineEvent::OnWorldTeardown.Add([] {}); },
       [] { return OnlineEvent::OnWorldTeardown.Empty(); }},
      {"LoginEvent", [] { LoginEvent::OnAuthSuccess.Add([] {}); },
       [] { return LoginEvent::OnAuthSuccess.Empty(); }},
      {"RoleEvent", [] { RoleEvent::OnLevelChanged.Add([](int) {}); },
       [] { return RoleEvent::OnLevelChanged.Empty(); }},
      {"MapEvent", [] { MapEvent::OnEnterMapFinished.Add([](int) {}); },
       [] { return MapEvent::OnEnterMapFinished.Empty(); }},
      {"MessageBox",
       [] {
         MessageBox::recentTip = "tip";
         MessageBox::okFunc = [] {};
         MessageBox::confirm = true;
       },
       [] { return MessageBox::recentTip.empty() && !MessageBox::okFunc && !MessageBox::confirm; }},
      {"AlertBox", [] { AlertBox::recentTip = "tip"; }, [] { return AlertBox::recentTip.empty(); }},
      {"BackKeyPanel", [] { BackKeyPanel::OnInputStateCleared.Add([] {}); },
       [] { return BackKeyPanel::OnInputStateCleared.Empty(); }},
      {"ui::SingleButton",
       [] {
         ui::SingleButton::OnShow.Add([](engine::SceneObject*) {});
         ui::SingleButton::OnHide.Add([](engine::SceneObject*) {});
       },
       [] { return ui::SingleButton::OnShow.Empty() && ui::SingleButton::OnHide.Empty(); }},
      {"ViewManager",
       [] {
         ViewManager::OnViewShown.Add([](ui::ViewType) {});
         ViewManager::OnViewHidden.Add([](ui::ViewType) {});
       },
       [] { return ViewManager::OnViewShown.Empty() && ViewManager::OnViewHidden.Empty(); }},
      {"ViewQueue", [] { ViewQueue::OnQueueEmpty.Add([] {}); },
       [] { return ViewQueue::OnQueueEmpty.Empty(); }},
      {"ui::View", [] { ui::View::OnLockCameraRotate.Add([](bool) {}); },
       [] { return ui::View::OnLockCameraRotate.Empty(); }},
      {"ui::GestureMenu", [] { ui::GestureMenu::OnGuideSelectionUsed.Add([] {}); },
       [] { return ui::GestureMenu::OnGuideSelectionUsed.Empty(); }},
      {"TTSTipMgr", [] { ui::TTSTipEvent::OnSetTipText.Add([](const std::string&) {}); },
       [] { return ui::TTSTipEvent::OnSetTipText.Empty(); }},
      {"Footsteps", [] { Footsteps::MoveStarted.Add([](std::int64_t, int) {}); },
       [] { return Footsteps::MoveStarted.Empty(); }},
      // Only the record's values: their definitions bring the record's reset with them.
      {"cfg::Consts",
       [] {
         cfg::Consts::MIXER_PATH = "mixer";
         cfg::Consts::TOUCH_MIN_TIME = 300;
       },
       [] { return cfg::Consts::MIXER_PATH.empty() && cfg::Consts::TOUCH_MIN_TIME == 0; }},
      // Only the hub's header: a fake a case installed must not answer in the next one.
      {"hub::Hub", [] { hub::Hub::Install<hub::IRole>(std::make_shared<LevelTen>(), "role"); },
       [] { return !hub::Hub::Installed<hub::IRole>(); }},
      {"hub::PropSources",
       [] {
         hub::PropSources::Register(hub::PropSource::Mask, [](int) { return 5; });
         hub::CombatSources::Registered().jewelry = [] { return hub::JewelryCombat{1, 2}; };
       },
       [] {
         return !hub::PropSources::Registered(hub::PropSource::Mask) &&
                !hub::CombatSources::Registered().jewelry;
       }},
      {"SpokenLines", [&] { engine::SpokenLines::SetSink([&](const std::string&) { ++spoken; }); },
       [&] {
         engine::SpokenLines::Print("line");
         return spoken == 0;
       }},
  };
  for (const Case& c : cases) c.use();
  engine::Resets::ResetAll();
  for (const Case& c : cases) {
    EXPECT_TRUE(Listed(c.name)) << c.name << " is not on the list";
    EXPECT_TRUE(c.cleared()) << c.name << " kept its state";
  }
}
