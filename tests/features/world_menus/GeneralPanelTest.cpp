// The combat-power overview: which parts it lists, how each is spoken, and its gestures.

#include <gtest/gtest.h>

#include "MenusTestEnv.h"
#include "features/world_menus/GeneralPanel.h"

namespace general_panel_test {

using namespace uitest;
using engine::SwipeDirection;

namespace {

class GeneralPanelTest : public MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    WriteLayout("GeneralPanel", PanelLayout("GeneralPanel", {MenuNode(12)}));
    SetStrings({{1029, "总战力"},
                {1030, "等级"},
                {1031, "装备"},
                {1039, "修炼"},
                {1040, "多练"},
                {1041, "升级"},
                {1042, "穿装备"},
                {1050, "勤修"},
                {1051, "差"},
                {1052, "中"},
                {1053, "良"},
                {1054, "优"},
                {1056, "综合"},
                {1057, "战力"},
                {1058, "评价"}});
    // The index is the part's type: 0 the total, 1 the level, 2 the equipment and 11 the exercise.
    // Their values differ, so a part that read its neighbour's value would be heard.
    combat = {7, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 9};
    auto& h = answers;
    h.getCombatList = [this] { return combat; };
    // Type 11 stays below every grade. For the others the grade picks the word counted from text
    // 1051: 2 gives 1053 and 3 gives 1054.
    h.getEvaluate = [this](int type, int, int) { return type == 11 ? -1 : grade; };
    h.roleLevel = [] { return 30; };
    // The answers read the fixture's fields when they are called, so a test can change them after
    // SetUp.
    h.isFunctionOpen = [this](int f) { return f == openFunction; };
    roles.clear();
    h.enableRoleController = [this](bool on) { roles.push_back(on); };
  }
  void Open() {
    ViewManager::GetInstance().ShowView("GeneralPanel");
    Pump();
  }
  GeneralPanel* Panel() { return ViewManager::GetInstance().GetView<GeneralPanel>(); }
  static std::string N(int v) { return Utils::GetNumberTTSText(std::to_string(v)); }
  void Swipe(SwipeDirection d) {
    engine::Gestures::Instance().Swipe(d, 0.05f);
    Pump(1);
  }

  std::vector<int> combat;
  int grade = 2;
  int openFunction = 0;
  std::vector<bool> roles;
};

TEST_F(GeneralPanelTest, WithNothingOpenTheGridHoldsTotalLevelAndExercise) {
  Open();
  ASSERT_TRUE(ViewManager::GetInstance().IsShow<GeneralPanel>());
  // These three parts need no open function; the equipment, type 2, joins them once its function
  // is open.
  EXPECT_EQ(Panel()->ListedTypes(), (std::vector<int>{0, 1, 11}));
  EXPECT_EQ(roles, (std::vector<bool>{false}));
  // The total carries no "combat" word before its value; the title opens the first tip.
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 综合总战力" + N(7) + ",评价良.多练."}));
}

TEST_F(GeneralPanelTest, EachPartIsSpokenWithItsValueGradeAndAdvice) {
  openFunction = GeneralPanel::FUNCTION_FIRST_EQUIP;
  Open();
  EXPECT_EQ(Panel()->ListedTypes(), (std::vector<int>{0, 1, 2, 11}));
  Said();
  // One swipe for each part after the total. The lines are compared together afterwards, which
  // checks their order as well.
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), (std::vector<std::string>{
                        "[speech] 等级战力" + N(3) + ",评价良.升级.",
                        "[speech] 装备战力" + N(2) + ",评价良.穿装备.",
                        // below every grade: no grade is said
                        "[speech] 修炼战力" + N(9) + ",勤修.",
                    }));
}

TEST_F(GeneralPanelTest, ASecondOpeningSpeaksTheGradesOfThatOpening) {
  Open();
  Said();
  Swipe(SwipeDirection::Up);
  EXPECT_FALSE(ViewManager::GetInstance().IsShow<GeneralPanel>());
  EXPECT_EQ(roles, (std::vector<bool>{false, true}));
  // Both values change while the panel is hidden, so the second opening has to ask again instead
  // of repeating 7 and the old grade.
  grade = 3;
  combat[0] = 8;
  Open();
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 综合总战力" + N(8) + ",评价优.多练."}));
}

TEST_F(GeneralPanelTest, WithoutTheRoleSubsystemItStillSpeaksZeroValues) {
  // Drops every answer set in SetUp. The total is then spoken as 0 and its grade left out, while
  // the advice stays.
  answers = hubtest::Answers{};
  Open();
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 综合总战力" + N(0) + ",多练."}));
}

}  // namespace

}  // namespace general_panel_test
