#pragma once
// The fixture of the world menus' panels: the panel fixture of the login library's tests with
// the world menus' views registered, and the hub answered by the test (hubtest::Answers: an
// answer left unset is the provider's own default, as when its subsystem is not built; the
// fakes leave the hub with the test).

#include <optional>

#include "features/world_menus/GeneralPanel.h"
#include "features/world_menus/GmConsole.h"
#include "features/world_menus/MainPanel.h"
#include "features/world_menus/SettingPanel.h"
#include "features/world_menus/WorldMenusModule.h"
#include "hub/HubFakes.h"
#include "login/PanelTestEnv.h"
#include "ui/ViewRegistry.h"

class MenusTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    world_menus::RegisterViews(views);
    fakes.emplace(answers);
  }

  hubtest::Answers answers;
  std::optional<hubtest::Fakes> fakes;
};
