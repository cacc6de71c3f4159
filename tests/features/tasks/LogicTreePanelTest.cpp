// The dialogue panels on the real dialogue-tree player, pop-up queue, speech and audio
// controllers, with small tree tables, the fake speech engine and scripted gestures on the fake
// clock: the reading of the node texts, the options and their prompts, the choice handed back,
// the gestures of each stage, the developer's skip, the spoken-node list, the trees of others,
// a panel hidden under its tree, and the single-tree pop-up from the queue to its end.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LogicTreeRows.h"
#include "common/TableWriter.h"
#include "config/MapTables.h"
#include "config/TaskEnums.h"
#include "config/TaskTables.h"
#include "config/TextTables.h"
#include "features/tasks/LogicTreeController.h"
#include "features/tasks/LogicTreePanel.h"
#include "features/tasks/LogicTreeProvider.h"
#include "features/tasks/SimpleLogicTreePanel.h"
#include "features/tasks/TaskViewContexts.h"
#include "features/tasks/TasksModule.h"
#include "hub/IDialogues.h"
#include "hub/ITeam.h"
#include "hub/LogicTreeEvent.h"
#include "shell/ShellTestEnv.h"
#include "ui/GFeatureBindings.h"
#include "ui/UIScrollPanel2.h"

namespace logic_tree_panel_test {

namespace {

using logictreetest::Row;
using logictreetest::Spoken;
using logictreetest::Texted;
using ST = cfg::LogicTreeSpeakerType;
using Stage = LogicTreePanel::Stage;
using D = engine::SwipeDirection;
using Rows = std::vector<std::string>;
using engine::Json;

constexpr int kErrorCue = 701, kDoubleTapCue = 702;

struct Role : hub::IRole {
  explicit Role(shelltest::Calls& c) : calls(c) {}
  bool IsMale() override { return male; }
  bool IsRoleControllable() override { return true; }
  void EnableRoleController(bool on) override { calls.push_back(on ? "role(on)" : "role(off)"); }
  shelltest::Calls& calls;
  bool male = true;
};
struct World : hub::IWorld {
  bool IsReady() override { return true; }
  bool HasRoleController() override { return true; }
};
struct Team : hub::ITeam {
  int state = NoTeam;
  int GetTeamState() override { return state; }
};

// 1001 the player says "hello ..." -> 1002 NPC 5 asks: yes -> 1003 "accepted", finished;
//                                                     no -> 1004, an unfinished leaf.
// 2001 "welcome" -> 2002 the player, finished. 3001 two options without text. 4001 a leaf.
std::vector<cfg::LogicTreeCfg> Trees() {
  return {Spoken(Texted(Row(1001, {{1002, "on"}}), "hello sir", "hello madam"), ST::Self),
          Spoken(Row(1002, {{1003, "yes"}, {1004, "no"}}), ST::Npc, 5),
          Texted(Row(1003, {}, true), "accepted", "accepted"),
          Row(1004),
          Texted(Row(2001, {{2002, "on"}}), "welcome", "welcome"),
          Spoken(Row(2002, {}, true), ST::Self),
          Row(3001, {{4001, "left"}, {4001, "right"}}),
          Row(4001)};
}

Json::Value Bubble(const std::string& name) {
  using namespace uitest;
  return Node(name, Json::Value::array(),
              {Node("txt_info", {Label()}), Node("txt_name", {Label("?")})});
}

class LogicTreePanelTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ProjectUtils::Init();
    LogicTreeProvider::Install();
    // The client drains the main-thread queue every frame.
    engine::Engine::AddFrameService([] { Utils::Update(); });
    Clock().SetFrameStep(0);
    ui::ViewRegistry views;
    tasks::RegisterTaskViews(views);
    using namespace uitest;
    Json::Value cell = Node("m_cell", {{{"type", "UISprite"}, {"width", 300}, {"height", 40}}},
                            {Bubble("m_dialog_other"), Bubble("m_dialog_self")});
    Json::Value list = Node("scp_dialog_list",
                            {{{"type", "UIScrollPanel2"}, {"gap", 0}, {"clip", {0, 0, 300, 400}}}},
                            {Node("panel", {{{"type", "UIScrollView"}}}, {cell})});
    WriteLayout("LogicTreePanel",
                PanelLayout("LogicTreePanel", {MenuNode(12),
                                               Node("m_content", Json::Value::array(),
                                                    {Node("content", Json::Value::array(),
                                                          {Node("txt_content", {Label()})})}),
                                               Node("m_dialogs", Json::Value::array(), {list})}));
    WriteLayout("SimpleLogicTreePanel", PanelLayout("SimpleLogicTreePanel"));

    using C = cfg::Consts;
    C::AUDIO_CFG_ID_UI_ERROR = kErrorCue;
    C::AUDIO_CFG_ID_DOUBLE_TAP = kDoubleTapCue;
    C::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::AudioCfg::Load(tools::TableWriter::Write(std::vector<cfg::AudioCfg>{
        shelltest::CueRow(kErrorCue), shelltest::CueRow(kDoubleTapCue)}));
    SetStrings({{LogicTreePanel::TTS_STAGE_OPT, "choose,"}});
    cfg::NpcCfg npc;
    npc.id = 5;
    npc.name = "Old Wang";
    cfg::NpcCfg::Load(tools::TableWriter::Write(std::vector<cfg::NpcCfg>{npc}));
    cfg::LogicTreeCfg::Load(tools::TableWriter::Write(Trees()));

    role.emplace(calls);
    world.emplace();
    team.emplace();
    controller = LogicTreeController::Instance();
    ASSERT_NE(controller, nullptr);
    LogicTreeEvent::OnLogicTreeFinish.Add([this](int id) { finished.push_back(id); });
    Frame();  // the controller's first tick
    calls.clear();
  }
  void TearDown() override {
    using C = cfg::Consts;
    C::AUDIO_CFG_ID_UI_ERROR = C::AUDIO_CFG_ID_DOUBLE_TAP = 0;
    C::IS_GM_SKIPTREE = false;
    cfg::LogicTreeCfg::Reset();
    cfg::NpcCfg::Reset();
    ShellTest::TearDown();
  }

  // Plays a shown tree as its owner would, and lets the dialogue panel come up.
  void Play(int root) {
    ASSERT_TRUE(hub::Dialogues().PlayShown(root));
    Frame(4);
    ASSERT_TRUE(Shown("LogicTreePanel"));
  }
  // Frames of 0.1 s of the frame clock.
  void Step(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.1) {
      Clock().Advance(0.1);
      Frame();
    }
  }
  // Lets the speech end and the tree take its 0.3 s pause.
  void SpeechEnds() {
    FinishSpeech();
    Step(0.5);
  }
  void Swipe(D d, float seconds = 0.05f) {
    engine::Gestures::Instance().Swipe(d, seconds);
    Frame();
  }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(100, 100);
    Frame();
  }
  void Touch() {
    engine::Gestures::Instance().TouchStart(100, 100);
    Frame();
  }
  // The spoken lines, cues and role holds since the last call.
  Rows Heard() { return Take({"[speech", "cue(", "role("}); }
  LogicTreePanel* Panel() { return ViewManager::GetInstance().GetView<LogicTreePanel>(); }
  bool Active(const std::string& path) {
    engine::SceneObject* o = Panel()->Owner().Find(path);
    return o != nullptr && o->ActiveSelf();
  }
  std::string Text(const std::string& path) {
    return ui::View::GetLabelText(Panel()->Owner().Find(path));
  }
  // Brings tree 1001 to its options at node 1002.
  void ToOptions() {
    Play(1001);
    SpeechEnds();
    ASSERT_EQ(Panel()->CurStage(), Stage::Opt);
    Heard();
  }

  std::optional<testsupport::FakeProvider<hub::IRole, Role>> role;
  std::optional<testsupport::FakeProvider<hub::IWorld, World>> world;
  std::optional<testsupport::FakeProvider<hub::ITeam, Team>> team;
  LogicTreeController* controller = nullptr;
  std::vector<int> finished;
};

TEST_F(LogicTreePanelTest, ATreeIsReadItsOptionsBrowsedAndTheChoiceHandedBack) {
  Play(1001);
  EXPECT_EQ(Panel()->RootLogicTreeCfgId(), 1001);
  EXPECT_EQ(Panel()->CurStage(), Stage::LogicTree);
  EXPECT_EQ(Heard(), Rows{"[speech] hello sir"});
  EXPECT_TRUE(Active("m_content"));
  EXPECT_EQ(Text("m_content/content/txt_content"), "hello sir");
  EXPECT_TRUE(Active("m_dialogs"));
  EXPECT_FALSE(Active("m_menus"));
  // The tree waits for the reading as long as it lasts.
  Step(2);
  EXPECT_EQ(hub::Dialogues().CurrentNode(1001), 1001);

  // Read: the grid opens at option 0 and names the choice first.
  SpeechEnds();
  EXPECT_EQ(Panel()->CurStage(), Stage::Opt);
  EXPECT_EQ(Heard(), Rows{"[speech] choose,yes"});
  EXPECT_TRUE(Active("m_menus"));
  EXPECT_FALSE(Active("m_dialogs"));
  EXPECT_FALSE(Active("m_content"));
  EXPECT_EQ(Text("m_menus/m_list/m_menu_1/txt_name"), "no");
  EXPECT_EQ(Panel()->OptionIdx(), 0);

  // Browsing reads the option alone, however long the pause before the swipe.
  Swipe(D::Right);
  EXPECT_EQ(Heard(), Rows{"[speech] no"});
  EXPECT_EQ(Panel()->OptionIdx(), 1);
  Clock().AdvanceReal(60);
  Step(30);
  Swipe(D::Left);
  EXPECT_EQ(Heard(), Rows{"[speech] yes"});
  Swipe(D::Right);
  Swipe(D::Right);
  EXPECT_EQ(Heard(), (Rows{"[speech] no", "[speech] yes"}));

  // The double tap hands option 0 to the tree and brings the list and the text back.
  DoubleTap();
  EXPECT_FALSE(Active("m_menus"));
  EXPECT_TRUE(Active("m_dialogs"));
  EXPECT_TRUE(Active("m_content"));
  EXPECT_EQ(hub::Dialogues().CurrentNode(1001), 1003);
  EXPECT_EQ(Heard(), (Rows{"cue(702)", "[speech] accepted"}));

  // The end waits for the tree's owner; the panel hides when the tree has finished.
  SpeechEnds();
  EXPECT_EQ(Panel()->CurStage(), Stage::ReadingFinishContent);
  Step(1);
  EXPECT_TRUE(Shown("LogicTreePanel"));
  hub::Dialogues().ReadFinishContentFinished(1001);
  Frame(2);
  EXPECT_FALSE(Shown("LogicTreePanel"));
  EXPECT_FALSE(hub::Dialogues().IsRegistered(1001));
  EXPECT_EQ(finished, std::vector<int>{1001});
  // The panel holds nothing of the role.
  EXPECT_EQ(Heard(), Rows{});
}

TEST_F(LogicTreePanelTest, TheSpokenNodesAreListedWithTheirSpeakersLatestInView) {
  ToOptions();
  EXPECT_EQ(Panel()->ListDialogs(), (std::vector<int>{1001, 1002}));
  DoubleTap();
  Frame(2);
  auto* list =
      Panel()->Owner().Find("m_dialogs/scp_dialog_list")->GetComponent<ui::UIScrollPanel2>();
  ASSERT_NE(list, nullptr);
  const auto& cells = list->ShownCells();
  ASSERT_EQ(cells.size(), 2u);
  struct Want {
    bool self;
    const char* info;
    const char* name;
  };
  const Want want[] = {{true, "l:1001  a:0", "?"}, {false, "l:1002  a:0", "Old Wang"}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    auto* bubbles = cells.at(i)->GetComponent<ui::GNpcDialogCell>();
    ASSERT_NE(bubbles, nullptr);
    ui::GNpcDialog* shown = want[i].self ? bubbles->m_dialog_self : bubbles->m_dialog_other;
    ui::GNpcDialog* hidden = want[i].self ? bubbles->m_dialog_other : bubbles->m_dialog_self;
    EXPECT_TRUE(shown->Owner().ActiveSelf());
    EXPECT_FALSE(hidden->Owner().ActiveSelf());
    EXPECT_EQ(ui::View::GetLabelText(shown->txt_info), want[i].info);
    EXPECT_EQ(ui::View::GetLabelText(shown->txt_name), want[i].name);
  }
  // The next tree starts a new list.
  controller->Stop(1001);
  Frame(2);
  Play(2001);
  EXPECT_TRUE(Panel()->ListDialogs().empty());
}

// After a long silence the whole prompt names the choice again, until the choice is made.
TEST_F(LogicTreePanelTest, TheOptionPromptRepeatsAfterALongSilenceUntilTheChoice) {
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 3000;
  ToOptions();
  Swipe(D::Right);
  EXPECT_EQ(Heard(), Rows{"[speech] no"});
  FinishSpeech();
  Clock().SetReal(Panel()->LastTipsTime() + 2.9);
  Frame();
  EXPECT_EQ(Heard(), Rows{});
  Clock().SetReal(Panel()->LastTipsTime() + 3.1);
  Frame();
  EXPECT_EQ(Heard(), Rows{"[speech] choose,no"});
  // The next swipe reads the option alone again.
  Swipe(D::Left);
  EXPECT_EQ(Heard(), Rows{"[speech] yes"});
  DoubleTap();
  SpeechEnds();
  Heard();
  Clock().AdvanceReal(10);
  Frame();
  EXPECT_EQ(Heard(), Rows{});
}

// What a touch and a double tap do in each stage of a tree.
TEST_F(LogicTreePanelTest, TouchesAndDoubleTapsActOnlyWhereTheStageTakesThem) {
  struct Want {
    bool errorOnTouch;
    bool doubleTapChooses;
  };
  auto check = [&](const char* stage, Want want) {
    SCOPED_TRACE(stage);
    Heard();
    Touch();
    EXPECT_EQ(Heard(), want.errorOnTouch ? Rows{"cue(701)"} : Rows{});
    const int node = hub::Dialogues().CurrentNode(1001);
    DoubleTap();
    EXPECT_EQ(Heard(), want.doubleTapChooses ? (Rows{"cue(702)", "[speech] accepted"}) : Rows{});
    EXPECT_EQ(hub::Dialogues().CurrentNode(1001) != node, want.doubleTapChooses);
  };
  Play(1001);
  check("LogicTree", {true, false});
  SpeechEnds();
  ASSERT_EQ(Panel()->CurStage(), Stage::Opt);
  check("Opt", {false, true});
  SpeechEnds();
  ASSERT_EQ(Panel()->CurStage(), Stage::ReadingFinishContent);
  check("ReadingFinishContent", {false, false});
}

TEST_F(LogicTreePanelTest, ASwipeDownSkipsOnlyWithTheDeveloperSwitchAndOutsideATeam) {
  struct Case {
    bool gm;
    int team;
    bool skips;
  };
  const Case cases[] = {{true, hub::ITeam::NoTeam, true},
                        {false, hub::ITeam::NoTeam, false},
                        {true, hub::ITeam::TeamMember, false},
                        {true, hub::ITeam::TeamLeader, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gm ? "gm " : "") + "team " + std::to_string(c.team));
    cfg::Consts::IS_GM_SKIPTREE = c.gm;
    (*team)->state = c.team;
    Play(1001);
    Swipe(D::Down);
    EXPECT_EQ(controller->IsSkipping(), c.skips);
    // A skip runs on to the options without waiting for the reading.
    Step(0.3);
    EXPECT_EQ(Panel()->CurStage() == Stage::Opt, c.skips);
    controller->Stop(1001);
    Frame(2);
    EXPECT_FALSE(Shown("LogicTreePanel"));
    FinishSpeech();
  }
}

TEST_F(LogicTreePanelTest, ARefusedOrBlankTextLetsTheTreeGoOnAtOnce) {
  // A more urgent line takes the voice as the panel comes up: the text is refused and the tree
  // goes on by itself.
  auto token = ViewManager::OnViewShown.Add([this](ui::ViewType t) {
    if (ui::NameOf(t) == "LogicTreePanel") tts->Synthesis("urgent", engine::SpeechPriority::Most);
  });
  Play(1001);
  ViewManager::OnViewShown.Remove(token);
  EXPECT_EQ(Heard(), (Rows{"[speech:most] urgent", "[speech refused] hello sir"}));
  std::shared_ptr<LogicTree> tree = controller->GetLogicTree(1001);
  ASSERT_NE(tree, nullptr);
  EXPECT_FALSE(tree->readingContent);
  Step(0.5);
  EXPECT_EQ(Panel()->CurStage(), Stage::Opt);
  controller->Stop(1001);
  Frame(2);
  FinishSpeech();

  // A node whose text is blank for the player: the box stays hidden, the reading ends in the
  // same frame.
  Play(3001);
  ASSERT_EQ(Panel()->CurStage(), Stage::Opt);
  tree = controller->GetLogicTree(3001);
  tree->readingContent = true;
  Heard();
  LogicTreeEvent::OnReadContent.Raise(3001, 4001);
  EXPECT_FALSE(tree->readingContent);
  EXPECT_FALSE(Active("m_content"));
  EXPECT_EQ(Heard(), Rows{});
}

TEST_F(LogicTreePanelTest, TheTextIsTheOneOfThePlayersSex) {
  (*role)->male = false;
  Play(1001);
  EXPECT_EQ(Heard(), Rows{"[speech] hello madam"});
  EXPECT_EQ(Text("m_content/content/txt_content"), "hello madam");
}

TEST_F(LogicTreePanelTest, TheEndOfAnotherTreeLeavesThePanelToItsOwn) {
  ToOptions();
  // An NPC's chatter plays beside the shown tree and ends: the panel keeps its tree and stage.
  hub::Dialogues().PlayDialog(4001);
  Frame(2);
  EXPECT_EQ(Panel()->RootLogicTreeCfgId(), 1001);
  EXPECT_EQ(Panel()->CurStage(), Stage::Opt);
  controller->Stop(4001);
  Frame(2);
  EXPECT_EQ(finished, std::vector<int>{4001});
  EXPECT_TRUE(Shown("LogicTreePanel"));
  DoubleTap();
  EXPECT_EQ(Heard(), (Rows{"cue(702)", "[speech] accepted"}));
  // Its own tree's end hides it.
  controller->Stop(1001);
  Frame(2);
  EXPECT_FALSE(Shown("LogicTreePanel"));
}

// The panel hidden by something else (all panels closed) while its tree waits for it stops the
// tree; at the tree's end the owner still has it.
TEST_F(LogicTreePanelTest, APanelHiddenUnderItsWaitingTreeStopsIt) {
  struct Case {
    const char* what;
    int steps;  // how far the tree is brought before the hide
    bool stopped;
  };
  const Case cases[] = {
      {"reading a text", 0, true}, {"offering options", 1, true}, {"at its end", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    finished.clear();
    Play(1001);
    if (c.steps >= 1) SpeechEnds();
    if (c.steps >= 2) {
      DoubleTap();
      Frame(2);
      SpeechEnds();
      ASSERT_EQ(Panel()->CurStage(), Stage::ReadingFinishContent);
    }
    ViewManager::GetInstance().HideView(ui::ViewTypeOf<LogicTreePanel>());
    Frame(2);
    EXPECT_EQ(hub::Dialogues().IsRegistered(1001), !c.stopped);
    EXPECT_EQ(finished, c.stopped ? std::vector<int>{1001} : std::vector<int>{});
    if (!c.stopped) {
      hub::Dialogues().ReadFinishContentFinished(1001);
      Frame(2);
      EXPECT_FALSE(hub::Dialogues().IsRegistered(1001));
    }
    FinishSpeech();
  }
}

TEST_F(LogicTreePanelTest, TheSingleTreePopUpPlaysItsTreeToItsEndAndFreesTheQueue) {
  ViewQueue* queue = ProjectUtils::GetViewQueue();
  queue->Add(std::make_shared<LogicTreeViewContext>(2001));
  Frame(8);
  EXPECT_TRUE(Shown("SimpleLogicTreePanel"));
  ASSERT_TRUE(Shown("LogicTreePanel"));
  EXPECT_EQ(hub::Dialogues().TreeType(2001), static_cast<int>(LogicTree::Type::None));
  EXPECT_EQ(Heard(), (Rows{"role(off)", "[speech] welcome"}));
  SpeechEnds();
  // The pop-up acknowledged the end: the tree finished, both panels are gone, the role is free.
  EXPECT_FALSE(Shown("SimpleLogicTreePanel"));
  EXPECT_FALSE(Shown("LogicTreePanel"));
  EXPECT_EQ(finished, std::vector<int>{2001});
  EXPECT_FALSE(hub::Dialogues().IsRegistered(2001));
  EXPECT_TRUE(queue->IsEmpty());
  EXPECT_EQ(Heard(), Rows{"role(on)"});
}

// The pop-up never stays with nothing to play: a tree that cannot reach its end, or no tree.
TEST_F(LogicTreePanelTest, TheSingleTreePopUpEndsWhenItsTreeNeverReachesItsEnd) {
  struct Case {
    const char* what;
    int root;
    bool stopAll;
  };
  const Case cases[] = {{"a root the table lacks", 9999, false},
                        {"stopped by the player's team", 2001, true}};
  ViewQueue* queue = ProjectUtils::GetViewQueue();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    queue->Add(std::make_shared<LogicTreeViewContext>(c.root));
    Frame(8);
    if (c.stopAll) {
      ASSERT_TRUE(Shown("SimpleLogicTreePanel"));
      hub::Dialogues().StopAllExcept(0);
    }
    Frame(2);
    EXPECT_FALSE(Shown("SimpleLogicTreePanel"));
    EXPECT_FALSE(Shown("LogicTreePanel"));
    EXPECT_TRUE(queue->IsEmpty());
    const Rows heard = Heard();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "role(off)");
    EXPECT_EQ(heard.back(), "role(on)");
    FinishSpeech();
  }
  ViewManager::GetInstance().ShowView("SimpleLogicTreePanel", -1, {});
  Frame(2);
  EXPECT_FALSE(Shown("SimpleLogicTreePanel"));
  EXPECT_TRUE(Logged("[SimpleLogicTreePanel.onShow] shown without a tree: hidden"));
}

}  // namespace

}  // namespace logic_tree_panel_test
