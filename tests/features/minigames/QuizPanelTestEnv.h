/*
 * Puts one quiz panel on its feet for a test and takes it down again. SetUp registers a single
 * World as provider of three hub interfaces, sets the timing constants, registers the answer views
 * and builds the panel's layout package from its JSON. A derived test calls Texts for the strings
 * it needs, drives the panel through View and moves past speech with Heard. TearDown hides the
 * panel before it drops the providers and the base fixture.
 */
#pragma once
// The fixture of the quiz panels: the role, the guide and the activities as the panels ask
// them, the tip and swipe constants, texts "t<id>" (with " {0}" where the text takes one), the
// panel's sample layout, and the speech heard to its end.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/LayoutSource.h"
#include "config/Consts.h"
#include "features/minigames/MinigamesModule.h"
#include "hub/IActivities.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace quiztest {

// The two names differ in prefix, so a test can tell them apart: activity 5 gives "act5" for
// speech and "name5" otherwise.
struct World : hub::IRole, hub::IGuide, hub::IActivities {
  bool IsRoleControllable() override { return true; }
  void EnableRoleController(bool) override {}
  bool IsFunctionOpen(int) override { return true; }
  std::string ActivityTTSName(int id) override { return "act" + std::to_string(id); }
  std::string ActivityName(int id) override { return "name" + std::to_string(id); }
};

inline std::string T(int id) {
  return "t" + std::to_string(id);
}

// A line of `lines` holds `part`.
inline bool Has(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

template <class Panel>
class QuizPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    world = std::make_shared<World>();
    role.emplace(testsupport::kUse, world);
    guide.emplace(testsupport::kUse, world);
    activities.emplace(testsupport::kUse, world);
    // These constants are static and outlive the fixture, so TearDown sets them to 0 for the tests
    // that follow.
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 1000;
    ProjectUtils::Init();
    ui::ViewRegistry views;
    minigames::RegisterAnswerViews(views);
    ui::detail::UseViewClass(ui::ViewTypeOf<Panel>());
    // Found from this header's own path: three levels up from tests/features/minigames, then into
    // data/sample/layouts. Moving the header changes that count.
    const std::filesystem::path layouts =
        std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(layouts / (std::string(Panel::kName) + ".json"),
                                           dir / "package", &className, &error))
        << error;
  }
  void TearDown() override {
    // Hidden while the providers are still registered, and only if shown, since a test may have
    // closed it itself.
    if (Shown()) Views().GetView<Panel>()->Hide();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    activities.reset();
    guide.reset();
    role.reset();
    OnlineMgr::Reset();
    PanelTest::TearDown();
  }
  // The texts "t<id>" of `plain`, "t<id> {0}" of `withArg`.
  void Texts(std::initializer_list<int> plain, std::initializer_list<int> withArg) {
    std::vector<std::pair<int, std::string>> texts;
    for (int id : plain) texts.push_back({id, T(id)});
    for (int id : withArg) texts.push_back({id, T(id) + " {0}"});
    SetStrings(texts);
  }
  static ViewManager& Views() { return ViewManager::GetInstance(); }
  Panel* View() { return Views().GetView<Panel>(); }
  bool Shown() { return Views().IsShow<Panel>(); }
  void Heard() {
    FinishSpeech();
    Pump(2);
  }

  // Declared before the providers, so it is destroyed after them.
  std::shared_ptr<World> world;
  std::optional<testsupport::FakeProvider<hub::IRole, World>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, World>> guide;
  std::optional<testsupport::FakeProvider<hub::IActivities, World>> activities;
};

}  // namespace quiztest
