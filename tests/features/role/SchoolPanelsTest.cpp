// The school choice and the school rank title as pop-ups of the queue, through the real view
// manager and speech controller: the prompts and their introduction, the join, the refusals
// before sending, the joined speech (also when it is refused), the close swipe in every stage,
// the pages of a long school list, and the title's sound, pause and speech.

#include "PopUpTestEnv.h"
#include "net/RoleMsg.h"
#include "ui/TouchMenu.h"

namespace school_panels_test {

using engine::SwipeDirection;
using namespace popuptest;

namespace {

class SchoolPanelsTest : public PopUpTest {
 protected:
  SelectMenpaiPanel* OpenChoice() {
    Queue().Add(std::make_shared<KindViewContext>(ViewContext::Type::SelectMenpai));
    Pump();
    return Panel<SelectMenpaiPanel>();
  }
  std::shared_ptr<role::msg::CJoinMenpai> SentJoin() {
    return std::dynamic_pointer_cast<role::msg::CJoinMenpai>(OnlineMgr::Ins().LastSendMsg());
  }
  void Joined(int school) {
    role::msg::SJoinMenpai m;
    m.menpai = school;
    RoleMgr::Instance().OnSJoinMenpai(m);
    Pump(1);
  }
};

TEST_F(SchoolPanelsTest, ThePromptIntroducesOnlyTheFirstAndTheRepeatedPrompt) {
  SelectMenpaiPanel* p = OpenChoice();
  ASSERT_TRUE(Shown<SelectMenpaiPanel>());
  EXPECT_EQ(holds, (Lines{"hold"}));
  EXPECT_EQ(p->Schools(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Said(), (Lines{Prompt(1, true)}));
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), (Lines{Prompt(2, false), Prompt(3, false)}));
  FinishSpeech();
  Wait(8);
  Lines repeated = Said();
  ASSERT_FALSE(repeated.empty());
  EXPECT_EQ(repeated.front(), Prompt(3, true));
}

TEST_F(SchoolPanelsTest, TheThirdCellJoinsSchoolThreeAndTheConfirmationClosesThePopUp) {
  SelectMenpaiPanel* p = OpenChoice();
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(p->CurrentStage(), SelectMenpaiPanel::Stage::Joined);
  auto join = SentJoin();
  ASSERT_TRUE(join);
  EXPECT_EQ(join->menpai, 3);
  // No prompt repeats once the join is asked, and a second double tap asks nothing more.
  OnlineMgr::Reset();
  DoubleTap();
  FinishSpeech();
  Wait(12);
  EXPECT_TRUE(Said().empty());
  EXPECT_FALSE(SentJoin());

  Joined(3);
  EXPECT_EQ(Said(), (Lines{"[speech] t1077 s3"}));
  EXPECT_TRUE(Shown<SelectMenpaiPanel>());
  FinishSpeech();
  EXPECT_FALSE(Shown<SelectMenpaiPanel>());
  EXPECT_TRUE(Queue().IsEmpty());
  EXPECT_EQ(holds, (Lines{"hold", "release"}));
}

TEST_F(SchoolPanelsTest, AJoinRefusedBeforeSendingOffersTheChoiceAgain) {
  tasks.value()->joinTask = 2;  // the join-school task is held but not in progress
  SelectMenpaiPanel* p = OpenChoice();
  Said();
  DoubleTap();
  EXPECT_FALSE(SentJoin());
  EXPECT_EQ(p->CurrentStage(), SelectMenpaiPanel::Stage::Select);
  // Nothing was chosen yet: the prompt still introduces.
  EXPECT_EQ(Said(), (Lines{Prompt(1, true)}));
  EXPECT_TRUE(Shown<SelectMenpaiPanel>());
}

TEST_F(SchoolPanelsTest, ARefusedJoinedSpeechStillClosesThePopUp) {
  OpenChoice();
  DoubleTap();
  HoldVoice();
  Joined(2);
  Pump(2);
  EXPECT_FALSE(Shown<SelectMenpaiPanel>());
  EXPECT_TRUE(Queue().IsEmpty());
}

TEST_F(SchoolPanelsTest, TheCloseSwipeWorksInEveryStageAndASlowSwipeIsNone) {
  struct Case {
    const char* name;
    bool join;
  };
  for (const Case& c : {Case{"choosing", false}, Case{"joined, unanswered", true}}) {
    OpenChoice();
    if (c.join) DoubleTap();
    Swipe(SwipeDirection::Down, 0.5f);
    EXPECT_TRUE(Shown<SelectMenpaiPanel>()) << c.name;
    Swipe(SwipeDirection::Down);
    EXPECT_FALSE(Shown<SelectMenpaiPanel>()) << c.name;
    EXPECT_TRUE(Queue().IsEmpty()) << c.name;
  }
  // A later showing chooses afresh.
  SelectMenpaiPanel* p = OpenChoice();
  EXPECT_EQ(p->CurrentStage(), SelectMenpaiPanel::Stage::Select);
  EXPECT_EQ(p->SelectedIndex(), 0);
}

TEST_F(SchoolPanelsTest, ALongListIsPagedByTenAndAStaleCellIsClamped) {
  Schools(13);
  SelectMenpaiPanel* p = OpenChoice();
  Said();
  Swipe(SwipeDirection::Left, 0.05f, 2);
  EXPECT_EQ(p->Page(), 1);
  EXPECT_EQ(Said(), (Lines{Prompt(11, false)}));
  Swipe(SwipeDirection::Left, 0.05f, 2);
  EXPECT_EQ(p->Page(), 1);
  EXPECT_EQ(Said(), (Lines{"[speech] t61"}));
  // The last page has three schools: a touch on a cell past them stands for the last one.
  ui::TouchMenu::OnTouchSelect.Raise(7);
  Pump(1);
  EXPECT_EQ(p->SelectedIndex(), 12);
  EXPECT_EQ(Said(), (Lines{Prompt(13, false)}));
  DoubleTap();
  auto join = SentJoin();
  ASSERT_TRUE(join);
  EXPECT_EQ(join->menpai, 13);
  Swipe(SwipeDirection::Down);
  p = OpenChoice();
  Said();
  Swipe(SwipeDirection::Right, 0.05f, 2);
  EXPECT_EQ(Said(), (Lines{"[speech] t60"}));
}

// --- The school rank title -------------------------------------------------------------------

class MenPaiLevelTest : public PopUpTest {
 protected:
  void SetUp() override {
    PopUpTest::SetUp();
    cfg::MenPaiLevelCfg row;
    row.id = 302;
    row.menPai = 1;
    row.menpaiTitle = "title";
    cfg::MenPaiLevelCfg::Load(tools::TableWriter::Write(std::vector<cfg::MenPaiLevelCfg>{row}));
  }
  void Title(int id) {
    Queue().Add(KindViewContext::WithInt(ViewContext::Type::MenpaiLevel, id));
    Pump();
  }
};

TEST_F(MenPaiLevelTest, TheTitleIsSpokenAfterOneSecondAndItsEndClosesThePopUp) {
  Title(302);
  ASSERT_TRUE(Shown<MenPaiLevelPanel>());
  EXPECT_EQ(holds, (Lines{"hold"}));
  Wait(0.75);
  EXPECT_TRUE(Said().empty());
  Wait(0.5);
  EXPECT_EQ(Said(), (Lines{"[speech] t4605t4606 title"}));
  FinishSpeech();
  EXPECT_FALSE(Shown<MenPaiLevelPanel>());
  EXPECT_TRUE(Queue().IsEmpty());
  EXPECT_EQ(holds, (Lines{"hold", "release"}));
}

TEST_F(MenPaiLevelTest, AnUnknownTitleOrARefusedSpeechEndsThePopUpAtOnce) {
  Title(999);
  EXPECT_FALSE(Shown<MenPaiLevelPanel>());
  EXPECT_TRUE(Queue().IsEmpty());
  EXPECT_TRUE(Logged("[MenPaiLevelPanel.onShow] shown without a known title (999): hidden"));

  Title(302);
  Wait(0.5);
  HoldVoice();
  Wait(1);
  EXPECT_FALSE(Shown<MenPaiLevelPanel>());
  EXPECT_TRUE(Queue().IsEmpty());
}

TEST_F(MenPaiLevelTest, TheCloseSwipeEndsTheTitleEarly) {
  Title(302);
  Swipe(SwipeDirection::Down);
  EXPECT_FALSE(Shown<MenPaiLevelPanel>());
  EXPECT_TRUE(Queue().IsEmpty());
  Wait(2);
  EXPECT_TRUE(Said().empty());
}

}  // namespace

}  // namespace school_panels_test
