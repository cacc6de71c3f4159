// The combat comparison with another role: what each part's prompt says for another player
// and for a ladder AI opponent, which answers it takes, its repeat and its gestures.

#include <gtest/gtest.h>

#include <optional>

#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/PvpTables.h"
#include "features/growth/CombatComparePanel.h"
#include "hub/HubFakes.h"
#include "hub/OtherRoleCombatParam.h"
#include "hub/RoleEvent.h"
#include "login/PanelTestEnv.h"
#include "net/RoleMsg.h"
#include "ui/ViewRegistry.h"

namespace combat_compare_panel_test {

using namespace uitest;
using engine::SwipeDirection;
using growth::OtherRoleCombatPanel;

namespace {

constexpr int kMyLevel = 30;
constexpr int kOtherLevel = 42;

class CombatComparePanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    views.AddView<OtherRoleCombatPanel>();
    WriteLayout("OtherRoleCombatPanel", PanelLayout("OtherRoleCombatPanel", {MenuNode(12)}));
    SetStrings({{1029, "总战力"},
                {1030, "等级"},
                {1031, "装备"},
                {1039, "修炼"},
                {1051, "优"},
                {1052, "良"},
                {1053, "中"},
                {1054, "差"},
                {1057, "战力"},
                {1058, "评价"},
                {1060, "与{0}对比:"},
                {1062, "你的"}});
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 5000;
    mine = {100, 10, 20, 0, 0, 0, 0, 0, 0, 0, 0, 70};
    answers.getCombatList = [this] { return mine; };
    // The grade says whose figures it was asked for: 0 at the other's level, 1 at mine; the
    // exercise part (11) has none.
    answers.getEvaluate = [](int type, int, int level) {
      if (type == 11) return -1;
      return level == kOtherLevel ? 0 : 1;
    };
    answers.roleLevel = [] { return kMyLevel; };
    answers.enableRoleController = [this](bool on) { holds.push_back(on); };
    answers.getRoleCombatInfo = [this](std::int64_t id) {
      asked.push_back(id);
      return true;
    };
    fakes.emplace(answers);
  }
  void TearDown() override {
    fakes.reset();
    cfg::LadderAi::Reset();
    RoleEvent::Reset();
    PanelTest::TearDown();
  }

  void Open(const std::any& param) {
    ViewManager::GetInstance().ShowView("OtherRoleCombatPanel", -1, param);
    Pump();
  }
  static OtherRoleCombatParam ForRole(std::int64_t id) {
    OtherRoleCombatParam p;
    p.roleId = id;
    return p;
  }
  static role::msg::SGetRoleCombatInfo Answer(std::int64_t id, const std::string& name,
                                              std::vector<int32_t> combat) {
    role::msg::SGetRoleCombatInfo m;
    m.targetRoleId = id;
    m.roleCombatInfo.roleName = name;
    m.roleCombatInfo.roleNamePinyin = name;
    m.roleCombatInfo.level = kOtherLevel;
    m.roleCombatInfo.listCombat = std::move(combat);
    return m;
  }
  void Arrive(const role::msg::SGetRoleCombatInfo& m) {
    RoleEvent::OnGetRoleCombatInfo.Raise(m);
    Pump(1);
  }
  OtherRoleCombatPanel* Panel() {
    return ViewManager::GetInstance().GetView<OtherRoleCombatPanel>();
  }
  bool Shown() { return ViewManager::GetInstance().IsShow<OtherRoleCombatPanel>(); }
  bool GridShown() { return Panel()->m_menus->ActiveSelf(); }
  void Swipe(SwipeDirection d) {
    engine::Gestures::Instance().Swipe(d, 0.05f);
    Pump(1);
  }
  static std::string N(int v) { return Utils::GetNumberTTSText(std::to_string(v)); }

  hubtest::Answers answers;
  std::optional<hubtest::Fakes> fakes;
  std::vector<int> mine;
  std::vector<bool> holds;
  std::vector<std::int64_t> asked;
};

const std::vector<int32_t> kTheirs = {300, 40, 50, 0, 0, 0, 0, 0, 0, 0, 0, 90};

TEST_F(CombatComparePanelTest, AnotherPlayersPartsAreAskedForThenComparedPartByPart) {
  Open(ForRole(77));
  ASSERT_TRUE(Shown());
  EXPECT_EQ(asked, std::vector<std::int64_t>{77});
  EXPECT_EQ(holds, std::vector<bool>{false});
  EXPECT_EQ(Panel()->GetStage(), OtherRoleCombatPanel::Stage::None);
  EXPECT_FALSE(GridShown()) << "the grid waits for the answer";
  EXPECT_TRUE(Said().empty());

  Arrive(Answer(77, "阿飞", kTheirs));
  EXPECT_TRUE(GridShown());
  // The total carries no "combat" word; the header names the other role once.
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 与阿飞对比:总战力" + N(300) + ",评价优." +
                                              "你的总战力" + N(100) + ",评价良."}));
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), (std::vector<std::string>{
                        "[speech] 等级战力" + N(40) + ",评价优.你的等级战力" + N(10) + ",评价良.",
                        "[speech] 装备战力" + N(50) + ",评价优.你的装备战力" + N(20) + ",评价良.",
                    }));
  // A grade of -1 speaks no grade (exercise, the last part: one swipe left from the first).
  Swipe(SwipeDirection::Left);
  Swipe(SwipeDirection::Left);
  Swipe(SwipeDirection::Left);
  EXPECT_EQ(Said().back(), "[speech] 修炼战力" + N(90) + ".你的修炼战力" + N(70) + ".");

  // A slow swipe up is no gesture; a quick one hides the panel and gives the control back.
  engine::Gestures::Instance().Swipe(SwipeDirection::Up, 1.0f);
  Pump(1);
  EXPECT_TRUE(Shown());
  Swipe(SwipeDirection::Up);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(holds, (std::vector<bool>{false, true}));
}

TEST_F(CombatComparePanelTest, AnAnswerForAnotherRoleThanTheOneAskedForIsIgnored) {
  Open(ForRole(77));
  Said();
  // A late answer for an earlier opening (role 12) must not be spoken under this one.
  Arrive(Answer(12, "旧人", kTheirs));
  EXPECT_EQ(Panel()->GetStage(), OtherRoleCombatPanel::Stage::None);
  EXPECT_FALSE(GridShown());
  EXPECT_TRUE(Said().empty());
  EXPECT_TRUE(log->Contains(engine::LogKind::Warning,
                            "[OtherRoleCombatPanel.OnGetRoleCombatInfo] answer for role 12"));
  Arrive(Answer(77, "阿飞", kTheirs));
  EXPECT_EQ(Panel()->GetStage(), OtherRoleCombatPanel::Stage::Got);
  EXPECT_EQ(Said().size(), 1u);
}

TEST_F(CombatComparePanelTest, ALadderOpponentIsComparedAtOnceFromItsRowWithoutAsking) {
  cfg::LadderAi ai;
  ai.id = 5;
  ai.name = "木人";
  ai.namePinyin = "mu4 ren2";
  ai.level = kOtherLevel;
  ai.listCombat = {8, 1, 2};  // short: the rest count as zero
  cfg::LadderAi::Load(tools::TableWriter::Write(std::vector<cfg::LadderAi>{ai}));
  OtherRoleCombatParam p;
  p.type = OtherRoleCombatParam::LadderAI;
  p.ladderAICfgId = 5;
  Open(p);
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(GridShown());
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 与木人对比:总战力" + N(8) + ",评价优." +
                                              "你的总战力" + N(100) + ",评价良."}));
  Swipe(SwipeDirection::Left);  // the last part, filled with zero
  EXPECT_EQ(Said(),
            (std::vector<std::string>{"[speech] 修炼战力" + N(0) + ".你的修炼战力" + N(70) + "."}));
  // A server answer arriving now was not asked for.
  Arrive(Answer(0, "别人", kTheirs));
  EXPECT_TRUE(Said().empty());

  // An opponent the table does not know closes the panel.
  Swipe(SwipeDirection::Up);
  p.ladderAICfgId = 6;
  Open(p);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(log->Contains(engine::LogKind::Error,
                            "[OtherRoleCombatPanel.onShow] cfg.LadderAi has no row 6"));
}

TEST_F(CombatComparePanelTest, SilenceRepeatsThePartWithTheHeader) {
  Open(ForRole(77));
  // Nothing repeats while the answer is awaited.
  Clock().AdvanceReal(10);
  Pump(1);
  EXPECT_TRUE(Said().empty());
  Arrive(Answer(77, "阿#3#飞", kTheirs));
  Swipe(SwipeDirection::Right);
  Said();
  FinishSpeech();
  // Past the speech's estimated end and the quiet interval.
  Clock().AdvanceReal(30);
  Pump(1);
  // The header again, with the chosen name spoken as text (no sound marker).
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 与阿＃3＃飞对比:等级战力" + N(40) +
                                              ",评价优.你的等级战力" + N(10) + ",评价良."}));
}

TEST_F(CombatComparePanelTest, WithoutAParameterThePanelCloses) {
  Open(std::any{});
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(holds.empty());
}

}  // namespace

}  // namespace combat_compare_panel_test
