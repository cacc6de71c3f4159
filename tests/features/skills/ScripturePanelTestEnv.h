/*
 * Puts one hub object behind the role, bag and team interfaces, so a test changes its fields and
 * the panel code sees the change through whichever interface it asks. Set-up builds the layout,
 * texts and constants before starting the scripture manager, and leaves the panel closed. A test
 * then loads its own rows, calls Show or Open, drives the panel with gestures, and compares speech
 * with T and requests with Requests. Tear-down empties the tables and the touch settings, which
 * are static and would otherwise reach the next test.
 */
#pragma once
// The scripture panel's fixture: the scripture manager's fixture (scripted game server, fake
// clock and speech, role and bag in the hub) with the panel registered and its sample layout
// built, the bag able to list held items by type, a team in the hub, every panel text laid out
// as "t<id> {0} ..." and the gesture injector's second finger.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SoulsTestEnv.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/SkillTables.h"
#include "engine/Gestures.h"
#include "features/skills/ScripturePanel.h"
#include "hub/ITeam.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace scripturetest {

using Lines = std::vector<std::string>;
using P = skills::ScripturePanel;
using Stage = skills::ScripturePanel::Menu;
using D = engine::SwipeDirection;

// Given both to the role and to the rows made by Wuxue, so such a row belongs to the role's own
// school unless the test changes it.
constexpr int kSchool = 2;

struct PanelHub : soulstest::Hub, hub::ITeam {
  std::map<int, int> itemTypes;  // item id -> cfg::ItemType
  int teamState = hub::ITeam::NoTeam;
  // Every switch of the role controller in call order, so a test can check that a disable was
  // followed by an enable.
  std::vector<bool> control;
  std::vector<int> GetItemCfgIdList(int type) override {
    std::vector<int> ids;
    // An item is listed only with a count above 0 and an entry in itemTypes. The count() test
    // comes before operator[], which would otherwise insert type 0 for an unknown id.
    for (const auto& [id, n] : items)
      if (n > 0 && itemTypes.count(id) && itemTypes[id] == type) ids.push_back(id);
    return ids;
  }
  int GetTeamState() override { return teamState; }
  void EnableRoleController(bool on) override { control.push_back(on); }
};

class ScripturePanelTest : public soulstest::SoulsTest {
 protected:
  void SetUp() override {
    SoulsTest::SetUp();
    panelHub = std::make_shared<PanelHub>();
    panelHub->menPai = kSchool;
    role2.emplace(testsupport::kUse, panelHub);
    bag2.emplace(testsupport::kUse, panelHub);
    team.emplace(testsupport::kUse, panelHub);
    ui::ViewRegistry views;
    skills::RegisterScriptureViews(views);
    BuildLayout(P::kName);
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    std::vector<std::pair<int, int>> texts;
    // Both ends are included. An id that ArgsOf does not know is laid out without arguments.
    for (int id = 8602; id <= 8698; ++id) texts.emplace_back(id, ArgsOf(id));
    texts.emplace_back(ProjectUtils::TTS_ALREADY_FIRST_PAGE, 0);
    texts.emplace_back(ProjectUtils::TTS_ALREADY_LAST_PAGE, 0);
    texts.emplace_back(ProjectUtils::TTS_CLOSE_PANEL, 0);
    texts.emplace_back(ProjectUtils::TTS_PAGE, 1);
    Texts(texts);
    cfg::ScriptureConstant c;
    c.id = 1;
    c.silver_one = 100;
    // Ten cost 900 and not 10 x 100, so a price worked out from the single one shows up as wrong.
    c.silver_ten = 900;
    c.gold_one = 10;
    c.gold_ten = 90;
    c.prop_one = 1;
    c.propid = 700;
    c.wuxuejuanmaxlevel = 9;
    c.skillpropid = 701;
    cfg::ScriptureConstant::Load(tools::TableWriter::Write(std::vector<cfg::ScriptureConstant>{c}));
    // Comes after the constants are loaded, so the row is there for whatever start-up reads.
    skills::ScriptureMgrInit();
  }

  void TearDown() override {
    for (auto reset :
         {&cfg::ScriptureConstant::Reset, &cfg::WuXueCfg::Reset, &cfg::UpgradeWuXueCfg::Reset,
          &cfg::KnowledgeCfg::Reset, &cfg::ItemCfg::Reset, &cfg::SimPoolExplainCfg::Reset,
          &cfg::DrawCardCfg::Reset, &cfg::WuXueSuitCfg::Reset, &cfg::ScriptureSkillCfg::Reset,
          &cfg::TrialCfg::Reset})
      reset();
    // The providers go before the base fixture is torn down, in the reverse of the order they were
    // made.
    team.reset();
    bag2.reset();
    role2.reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    SoulsTest::TearDown();
  }

  // How many arguments each panel text takes.
  static int ArgsOf(int id) {
    static const std::map<int, int> args = {
        {8611, 1}, {8613, 1}, {8631, 3}, {8667, 2}, {8634, 7}, {8635, 2}, {8671, 7},
        {8672, 2}, {8638, 3}, {8614, 2}, {8615, 1}, {8619, 1}, {8624, 1}, {8629, 2},
        {8666, 1}, {8658, 1}, {8659, 1}, {8660, 1}, {8661, 1}, {8662, 2}, {8689, 1},
        {8652, 2}, {8694, 3}, {8682, 7}, {8696, 3}, {8686, 3}, {8695, 1}, {8641, 3}};
    auto it = args.find(id);
    return it == args.end() ? 0 : it->second;
  }

  void Show() {
    ViewManager::GetInstance().ShowView(P::kName, -1, {});
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  // Panel() may be null, so it is tested before IsShow() is called.
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  // A one-finger swipe made by the second finger on the screen.
  void SecondFinger(D d) {
    engine::Gestures::Instance().Raise(
        engine::Gesture{engine::GestureKind::SwipeEnd, 1, 2, 0, 0, 0.05f, d});
    Pump(1);
  }
  void Steps(int n, D d = D::Right) {
    for (int i = 0; i < n; ++i) Swipe(d);
  }
  // Opens the top cell `cell` with a double tap.
  void Open(int cell) {
    // Cells count from 0: Open(0) taps the cell focused on showing, Open(2) swipes right twice
    // first.
    Show();
    Steps(cell);
    Said();
    DoubleTap();
  }
  // The type ids sent since the last check.
  std::vector<std::int32_t> Requests() { return Sent(); }

  static cfg::WuXueCfg Wuxue(int id, int wuxueid, const std::string& name, int knowledge = 0) {
    cfg::WuXueCfg r;
    r.id = id;
    r.wuxueid = wuxueid;
    r.wuxuename = name;
    r.factionname = "F";
    r.profession = kSchool;
    r.knowledgelevel = knowledge;
    r.addPhysicalAttack = 1;
    r.addHealth = 5;
    return r;
  }
  // The description is the name plus "d": Item(700, "a") has "ad", so speech shows which of the
  // two was read.
  static cfg::ItemCfg Item(int id, const std::string& name, int type = 0) {
    cfg::ItemCfg r;
    r.id = id;
    r.name = name;
    r.desc = name + "d";
    r.type = type;
    return r;
  }
  // Builds what a laid-out text should read: T(8613, {"x"}) is "t8613 x" and T(8602) is "t8602".
  // The number of arguments has to match ArgsOf.
  static std::string T(int id, const std::vector<std::string>& args = {}) {
    std::string s = "t" + std::to_string(id);
    for (const auto& a : args) s += " " + a;
    return s;
  }

  std::shared_ptr<PanelHub> panelHub;
  std::optional<testsupport::FakeProvider<hub::IRole, PanelHub>> role2;
  std::optional<testsupport::FakeProvider<hub::IBag, PanelHub>> bag2;
  std::optional<testsupport::FakeProvider<hub::ITeam, PanelHub>> team;
};

}  // namespace scripturetest
