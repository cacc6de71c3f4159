// The real-name panel through the real view manager, speech controller and desktop host: its
// states and what each gesture does there, the server's results and the dialog's cancel, the
// minor's notice, the deadline of a result that never comes, and the repeated prompt.

#include <filesystem>

#include "RealNameTestEnv.h"
#include "common/LayoutSource.h"
#include "hub/IGuide.h"
#include "hub/IPlot.h"

namespace real_name_panel_test {

using engine::SwipeDirection;
using Menu = RealNamePanel::Menu;
using namespace realnametest;

namespace {

class RealNamePanelTest : public RealNameTest {
 protected:
  // The panel in its menu, the selection on "register now".
  RealNamePanel* AtMenu() {
    // Parameter 1 opens the panel on its notice, and one double tap leads on to the menu with its
    // first entry selected.
    RealNamePanel* p = OpenPanel(1);
    DoubleTap();
    EXPECT_EQ(p->GetMenu(), Menu::Menu);
    // Takes the lines spoken on the way here, so that a test can compare what follows with an
    // exact list.
    Said();
    return p;
  }
  // Registration chosen; the host's dialog answers with `answer` (entered or cancelled).
  RealNamePanel* Registering(engine::AndroidHost::DialogAnswer answer) {
    // The answer is scripted before the tap that opens the dialog; AtMenu opens none, so it is
    // still waiting when "register now" is chosen.
    engine::AndroidHost::Instance().ScriptDialog("RealName", std::move(answer));
    RealNamePanel* p = AtMenu();
    DoubleTap();
    Pump(2);
    return p;
  }
};

// A guide that runs or not as the test says. The test keeps a shared pointer to it and flips the
// flag while the provider is installed.
class RecordingStory : public hub::IGuide {
 public:
  bool guiding = false;
  bool IsGuiding() override { return guiding; }
};

// The current plot for the tests that set OPENING_PLOT_CFG_ID; the constant must be 9 too for this
// plot to count as the opening one.
class OpeningPlot : public hub::IPlot {
 public:
  int CurPlotCfgId() override { return 9; }
};

TEST_F(RealNamePanelTest, TheNoticeLeadsToTheMenuWhoseRulesAreReadAndNoSwipeCloses) {
  RealNamePanel* p = OpenPanel(1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetMenu(), Menu::Notice);
  EXPECT_EQ(Said(), (Lines{"[speech] 请实名"}));
  EXPECT_EQ(ui::View::GetLabelText(p->Owner().Find("m_text")), "请实名");
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(p->GetMenu(), Menu::Notice);

  DoubleTap();
  EXPECT_EQ(p->GetMenu(), Menu::Menu);
  EXPECT_TRUE(p->Owner().Find("m_menus")->ActiveSelf());
  EXPECT_FALSE(p->Owner().Find("m_list")->ActiveSelf());
  EXPECT_EQ(Said(), (Lines{"[speech] 立即认证"}));
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(p->MenuTypeIndex(), 1);
  EXPECT_EQ(Said(), (Lines{"[speech] 认证规则"}));
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{"[speech] 规则详情"}));
  for (auto d : {SwipeDirection::Up, SwipeDirection::Down}) Swipe(d);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(p->GetMenu(), Menu::Menu);
  // The double tap fell on the second entry, which reads the rules; only "register now" may call
  // the host.
  EXPECT_EQ(HostCalls("RealName"), 0);
}

TEST_F(RealNamePanelTest, ACancelledDialogIsSpokenAndTheMenuReturns) {
  RealNamePanel* p = Registering(engine::AndroidHost::DialogAnswer::Cancel());
  EXPECT_EQ(HostCalls("RealName"), 1);
  EXPECT_EQ(Said(), (Lines{"[speech] 已取消"}));
  // The menu's prompt comes only after the cancel text has ended: the exact list above holds that
  // text alone.
  FinishSpeech();
  EXPECT_EQ(p->GetMenu(), Menu::Menu);
  EXPECT_EQ(Said(), (Lines{"[speech] 立即认证"}));
}

TEST_F(RealNamePanelTest, AnEntryWaitsSilentlyAndAResultThatNeverComesEndsInTheRefusal) {
  RealNamePanel* p = Registering(engine::AndroidHost::DialogAnswer::Enter("张三~110101"));
  EXPECT_EQ(p->GetMenu(), Menu::NotOperation);
  EXPECT_TRUE(Mgr().IsAwaitingResult());
  // Waiting: nothing responds and nothing is repeated.
  DoubleTap();
  Swipe(SwipeDirection::Right);
  // One second short of the deadline. The 1.5 seconds added below take the clock half a second
  // past it, so the two steps enclose the limit whatever kReplySeconds is.
  Clock().AdvanceReal(RealNamePanel::kReplySeconds - 1);
  Pump(2);
  EXPECT_EQ(Said(), Lines{});
  EXPECT_EQ(p->GetMenu(), Menu::NotOperation);

  Clock().AdvanceReal(1.5);
  Pump(1);
  EXPECT_FALSE(Mgr().IsAwaitingResult());
  EXPECT_TRUE(Logged("[RealNameMgr.GiveUpResult] no real-name result"));
  EXPECT_EQ(Said(), (Lines{"[speech] 认证失败"}));
  FinishSpeech();
  EXPECT_EQ(p->GetMenu(), Menu::Menu);
  EXPECT_EQ(Said(), (Lines{"[speech] 立即认证"}));
  // A late result after the give-up is still heard.
  Result(vrenkinfo::msg::SRealName::Defeat);
  // The text equals the one spoken at the give-up. Since the earlier lines have been taken by
  // Said(), this one can only come from the late result.
  EXPECT_EQ(Said(), (Lines{"[speech] 认证失败"}));
}

TEST_F(RealNamePanelTest, EachResultMovesThePanelWhenItsTextHasBeenSpoken) {
  struct Case {
    int result;
    int age;
    // Set on the manager before the result arrives; for a panel that ends in CanPlay it must come
    // back as GetCanDouble().
    bool canPlay;
    Lines said;
    // After the speech: the panel gone with the notice queued, or the state it is in.
    bool gone;
    // Read only when gone is false; the rows that end in the login notice carry Menu::Notice just
    // to fill the field.
    Menu then;
    Lines thenSaid;
  };
  // Result 3 is split by age: at 17 the panel stays and tells the minor's notice, at 18 it closes
  // and the login notice follows. Result 4 waits in IsNonage without a further prompt, hence its
  // empty list.
  const Case cases[] = {
      {1, 20, false, {"[speech] 审核中"}, true, Menu::Notice, {}},
      {2, 20, false, {"[speech] 认证失败"}, false, Menu::Menu, {"[speech] 立即认证"}},
      {3, 17, true, {"[speech] 认证成功"}, false, Menu::CanPlay, {"[speech] 防沉迷"}},
      {3, 18, false, {"[speech] 认证成功"}, true, Menu::Notice, {}},
      {4, 15, false, {"[speech] 未成年"}, false, Menu::IsNonage, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("result " + std::to_string(c.result) + " age " + std::to_string(c.age));
    Mgr().IsCanPlay = c.canPlay;
    RealNamePanel* p = Registering(engine::AndroidHost::DialogAnswer::Enter("张三~110101"));
    ASSERT_EQ(p->GetMenu(), Menu::NotOperation);
    Result(c.result, c.age);
    EXPECT_EQ(Said(), c.said);
    EXPECT_FALSE(Mgr().IsAwaitingResult());
    FinishSpeech();
    if (c.gone) {
      // The panel must be gone from the view manager, not merely hidden. IsShowingLoginNotice is
      // up already here, while the notice itself appears only after the Pump below.
      EXPECT_EQ(Panel(), nullptr);
      EXPECT_TRUE(RoleMgr::Instance().IsShowingLoginNotice);
      Pump();
      EXPECT_TRUE(NoticeShown());
      ViewManager::GetInstance().HideView<LoginNoticePanel>();
    } else {
      ASSERT_EQ(Panel(), p);
      EXPECT_EQ(p->GetMenu(), c.then);
      EXPECT_EQ(Said(), c.thenSaid);
      if (c.then == Menu::CanPlay) {
        EXPECT_EQ(p->GetCanDouble(), c.canPlay);
      }
      // The next row is to start from a new panel at its notice, not from the state this row ended
      // in.
      ViewManager::GetInstance().Destroy<RealNamePanel>();
    }
    Pump(1);
    Said();
    queue->Clear();
    // Lowered by hand, or the next row that expects the flag would pass on the value left by this
    // one.
    RoleMgr::Instance().IsShowingLoginNotice = false;
  }
  // A result the panel does not know changes nothing.
  RealNamePanel* p = Registering(engine::AndroidHost::DialogAnswer::Enter("张三~110101"));
  Result(5);
  EXPECT_EQ(Said(), Lines{});
  EXPECT_EQ(p->GetMenu(), Menu::NotOperation);
}

TEST_F(RealNamePanelTest, TheMinorSendsTheStoredIdentityOrSwipesBackToTheMenu) {
  RealNamePanel* p = Registering(engine::AndroidHost::DialogAnswer::Enter("张三~110101"));
  Result(vrenkinfo::msg::SRealName::Nonage, 15);
  EXPECT_EQ(Said(), (Lines{"[speech] 未成年"}));
  FinishSpeech();
  ASSERT_EQ(p->GetMenu(), Menu::IsNonage);
  // A slow swipe does nothing; a quick one returns to the menu.
  Swipe(SwipeDirection::Up, 0.5f);
  EXPECT_EQ(p->GetMenu(), Menu::IsNonage);
  Swipe(SwipeDirection::Down, 0.1f);
  EXPECT_EQ(p->GetMenu(), Menu::Menu);
  EXPECT_EQ(Said(), (Lines{"[speech] 立即认证"}));

  // Raised with no dialog open: the panel takes a result from its menu as well and comes back to
  // the minor's state.
  Result(vrenkinfo::msg::SRealName::Nonage, 15);
  FinishSpeech();
  ASSERT_EQ(p->GetMenu(), Menu::IsNonage);
  // Only the panel's state and the manager's wait are checked here; the message that carries the
  // identity is read in RealNameServerTest.
  DoubleTap();
  EXPECT_EQ(p->GetMenu(), Menu::NotOperation);
  EXPECT_TRUE(Mgr().IsAwaitingResult());
}

TEST_F(RealNamePanelTest, TheMinorsNoticeLetsThePlayerOnOnlyWhenPlayIsAllowed) {
  Mgr().IsCanPlay = false;
  // Parameter 3 is what ProcessSmrz passes for a registered minor; it opens the panel directly in
  // CanPlay, without the first notice.
  RealNamePanel* p = OpenPanel(3);
  EXPECT_EQ(p->GetMenu(), Menu::CanPlay);
  EXPECT_EQ(Said(), (Lines{"[speech] 防沉迷"}));
  for (auto d : {SwipeDirection::Up, SwipeDirection::Down, SwipeDirection::Left}) Swipe(d);
  EXPECT_EQ(p->GetMenu(), Menu::CanPlay);
  // With play forbidden the double tap leads to registration instead of the game. The entry has
  // text on both sides of the separator, since "~" alone would make the dialog open again.
  engine::AndroidHost::Instance().ScriptDialog("RealName",
                                               engine::AndroidHost::DialogAnswer::Enter("a~b"));
  DoubleTap();
  EXPECT_EQ(HostCalls("RealName"), 1);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(p->GetMenu(), Menu::NotOperation);
  ViewManager::GetInstance().Destroy<RealNamePanel>();
  Pump(1);

  // Play allowed: the double tap hides the panel and the login notice comes.
  Mgr().IsCanPlay = true;
  p = OpenPanel(3);
  Said();
  DoubleTap();
  // The panel is already hidden after the tap's own frame; the login notice comes through the
  // queue and needs the Pump that follows.
  EXPECT_FALSE(PanelShown());
  Pump();
  EXPECT_TRUE(NoticeShown());
  ViewManager::GetInstance().HideView<LoginNoticePanel>();
  Pump(1);

  // The opening plot is the current plot: it starts instead of the notice.
  testsupport::FakeProvider<hub::IPlot, OpeningPlot> plot;
  cfg::Consts::OPENING_PLOT_CFG_ID = 9;
  // IsCanPlay is still true from the step above, so this tap leaves the panel as before. Only the
  // plot's id, now equal to OPENING_PLOT_CFG_ID, replaces the notice.
  p = OpenPanel(3);
  DoubleTap();
  Pump(2);
  EXPECT_FALSE(NoticeShown());
  EXPECT_EQ(QueuedNotices(), 0);
  EXPECT_TRUE(Logged("plotCfgId=9"));
}

TEST_F(RealNamePanelTest, ThePlayTimeStopHidesEveryPanelAndShowsTheMinorsNotice) {
  ViewManager::GetInstance().ShowView("LoginNoticePanel");
  Pump();
  ASSERT_TRUE(NoticeShown());
  Said();
  vrenkinfo::msg::SRealNameTime stop;
  stop.iscanplay = false;
  // Raised on the message's handler, as if the server had sent it; the manager has to react
  // without any gesture from the player.
  vrenkinfo::msg::SRealNameTime::handler.Raise(stop);
  Pump();
  EXPECT_FALSE(NoticeShown());
  ASSERT_TRUE(PanelShown());
  EXPECT_EQ(Panel()->Param(), 3);
  EXPECT_FALSE(Panel()->GetCanDouble());
  EXPECT_EQ(Said().back(), "[speech] 防沉迷");

  // Arriving again while the panel shows: only the permission changes.
  vrenkinfo::msg::SRealNameTime go;
  go.iscanplay = true;
  vrenkinfo::msg::SRealNameTime::handler.Raise(go);
  Pump();
  EXPECT_TRUE(Panel()->GetCanDouble());
}

TEST_F(RealNamePanelTest, ThePromptRepeatsAfterSilenceButNotDuringAGuide) {
  RealNamePanel* p = OpenPanel(1);
  ASSERT_NE(p, nullptr);
  Said();
  FinishSpeech();
  // Four seconds after the end of the speech are too short for a repeat; the 60 added next are
  // enough.
  Clock().AdvanceReal(4);
  Pump(1);
  EXPECT_EQ(Said(), Lines{});
  Clock().AdvanceReal(60);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{"[speech] 请实名"}));

  auto story = std::make_shared<RecordingStory>();
  story->guiding = true;
  // The provider is given the test's own object, so that clearing guiding below reaches it.
  testsupport::FakeProvider<hub::IGuide, RecordingStory> guide(testsupport::kUse, story);
  FinishSpeech();
  Clock().AdvanceReal(60);
  Pump(2);
  EXPECT_EQ(Said(), Lines{});
  story->guiding = false;
  // The clock is not moved here: the silence that passed during the guide counts, and the prompt
  // comes with the first frame after it.
  Pump(1);
  EXPECT_EQ(Said(), (Lines{"[speech] 请实名"}));
}

TEST_F(RealNamePanelTest, TheSamplePackagesLayoutsCarryTheWidgetsThePanelsBind) {
  // Found from this source's own path: three levels up from tests/features/role is the project's
  // root, so the source tree must be present when the test runs.
  const auto sources =
      std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
  for (const char* name : {"RealNamePanel", "LoginNoticePanel"}) {
    std::string cls, error;
    // Built before any panel opens, so that the panels below are made from the sample's layouts
    // rather than from those SetUp wrote.
    ASSERT_TRUE(tools::LayoutSource::Build(sources / (std::string(name) + ".json"), dir / "package",
                                           &cls, &error))
        << error;
    EXPECT_EQ(cls, name);
  }
  RealNamePanel* p = AtMenu();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->Owner().Find("m_menus")->ActiveSelf());
  EXPECT_FALSE(p->Owner().Find("m_list")->ActiveSelf());
  // The binding is checked by the absence of log lines, so these tags must stay the ones the
  // panels log under; otherwise the checks prove nothing.
  EXPECT_FALSE(Logged("[RealNamePanel.OnCreated]"));
  EXPECT_FALSE(Logged("[RealNamePanel.onInit]"));
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), (Lines{"[speech] 认证规则"}));
  ViewManager::GetInstance().ShowView("LoginNoticePanel");
  Pump();
  ASSERT_TRUE(NoticeShown());
  EXPECT_FALSE(Logged("[LoginNoticePanel.OnCreated]"));
}

}  // namespace

}  // namespace real_name_panel_test
