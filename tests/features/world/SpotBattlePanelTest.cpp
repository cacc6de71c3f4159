// The spot battle panel through the real view manager and speech controller, with the
// dialogue trees faked (hub::Dialogues: what is played and whose end is acknowledged) and the
// spot manager knowing the spot; and the spot task tips played by the pop-up queue. Spoken
// lines are checked as their text ids, requests as the connection's last awaited one.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "config/TaskTables.h"
#include "engine/Gestures.h"
#include "features/world/SpotBattlePanel.h"
#include "features/world/SpotMgr.h"
#include "features/world/SpotMsg.h"
#include "features/world/SpotTaskTips.h"
#include "features/world/WorldModule.h"
#include "hub/HubFakes.h"
#include "hub/IDialogues.h"
#include "hub/LogicTreeEvent.h"
#include "hub/SpotEvent.h"
#include "hub/TaskEvent.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "ui/ViewRegistry.h"

namespace spot_battle_panel_test {

namespace {

using Lines = std::vector<std::string>;
using engine::SwipeDirection;

// Play requests and end acknowledgements share one list, so a test checks their order as well as
// their ids, such as "play 500" before "end 500". The playable flag is the answer to a play
// request; false stands for a dialogue that cannot be played.
struct FakeDialogues : hub::IDialogues {
  std::vector<std::string> calls;
  bool playable = true;
  bool PlayShown(int id) override {
    calls.push_back("play " + std::to_string(id));
    return playable;
  }
  void ReadFinishContentFinished(int id) override { calls.push_back("end " + std::to_string(id)); }
};

struct FakeWorld : hub::IWorld {
  bool IsReady() override { return true; }
};

class SpotBattlePanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    cfg::Consts::TOUCH_MIN_TIME = 300;
    WriteLayout(SpotBattlePanel::kName, uitest::PanelLayout(SpotBattlePanel::kName, {}));
    ui::ViewRegistry views;
    world::RegisterViews(views);
    // Both lambdas work on the fixture's free flag at the time of the call. A panel that takes
    // control from the role therefore shows as free being false and as a "hold" entry in holds,
    // and giving it back as "release".
    answers.controllable = [this] { return free; };
    answers.enableRoleController = [this](bool on) {
      free = on;
      holds.push_back(on ? "release" : "hold");
    };
    fakes.emplace(answers);
    dialogues.emplace();
    worldFake.emplace();
    SetStrings({{SpotBattlePanel::TTS_ENTER_BATTLE, "t212"}});
    cfg::SpotCfg tree, plain;
    // Spot 40 points at tree 500, which gets a row below. Spot 41 points at 999, which gets none,
    // so a panel opened for 41 finds no tree to play.
    tree.id = 40, tree.mapCfgId = 1, tree.type = 5, tree.logicTreeCfgId = 500;
    plain.id = 41, plain.mapCfgId = 1, plain.type = 5, plain.logicTreeCfgId = 999;
    cfg::SpotCfg::Load(tools::TableWriter::Write(std::vector<cfg::SpotCfg>{tree, plain}));
    cfg::LogicTreeCfg root;
    root.id = 500;
    cfg::LogicTreeCfg::Load(tools::TableWriter::Write(std::vector<cfg::LogicTreeCfg>{root}));
    SpotMgr::Reset();
    SpotEvent::Reset();
    SpotMgr::Instance().Init();
    // The manager must know the spots before a panel opens, because it refuses a tree battle
    // request for a spot that is not in its list.
    spot::msg::SSpots spots;
    spots.mapCfgId = 1;
    spots.spotCfgId2DecoId = {{40, -1}, {41, -1}};
    spots.handle();
    Pump(1);
    // The result is dropped on purpose: it takes away whatever was spoken during set-up, so that a
    // test's first check sees its own lines alone.
    Said();
  }
  // The tables, the managers and the event lists are static and would carry over into the next
  // test, so they are reset here. The fakes go in the reverse order of their creation, before the
  // base environment they were built on.
  void TearDown() override {
    cfg::Consts::TOUCH_MIN_TIME = 0;
    SpotMgr::Reset();
    SpotEvent::Reset();
    TaskEvent::Reset();
    cfg::SpotCfg::Reset();
    cfg::LogicTreeCfg::Reset();
    worldFake.reset();
    dialogues.reset();
    fakes.reset();
    PanelTest::TearDown();
  }

  SpotBattlePanel* Open(int spot) {
    ViewManager::GetInstance().ShowView(SpotBattlePanel::kName, -1, spot, false, true);
    Pump();
    return ViewManager::GetInstance().GetView<SpotBattlePanel>();
  }
  // A closed panel may be gone from the view manager or still be there but hidden; both count as
  // not shown.
  bool Shown() {
    auto* p = ViewManager::GetInstance().GetView<SpotBattlePanel>();
    return p != nullptr && p->IsShow();
  }
  // The faked dialogues never end a tree by themselves, so the test raises the end: root is the
  // tree that was played, node the place where it ended.
  void TreeEnds(int root, int node) {
    LogicTreeEvent::OnReadFinishContent.Raise(root, node);
    Pump(1);
  }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(600, 400);
    Pump(1);
  }
  // Null when nothing was sent or when the last message is of another type. Reading does not clear
  // the message, so a test must reset the connection manager before it can show that a later tap
  // sends nothing.
  std::shared_ptr<spot::msg::CSpotTreeBattle> Sent() {
    return std::dynamic_pointer_cast<spot::msg::CSpotTreeBattle>(OnlineMgr::Ins().LastSendMsg());
  }
  // Occupies the voice with a line of the highest priority, so that the next prompt or tip is
  // refused. The urgent line is taken out of the record but is still being spoken.
  void HoldVoice() {
    TTSController::Instance()->Synthesis("urgent", engine::SpeechPriority::Most);
    Pump(1);
    Said();
  }

  hubtest::Answers answers;
  std::optional<hubtest::Fakes> fakes;
  std::optional<testsupport::FakeProvider<hub::IDialogues, FakeDialogues>> dialogues;
  std::optional<testsupport::FakeProvider<hub::IWorld, FakeWorld>> worldFake;
  bool free = true;
  Lines holds;
};

TEST_F(SpotBattlePanelTest, ThePromptAfterTheTreeThenOneDoubleTapAsksForTheBattle) {
  SpotBattlePanel* p = Open(40);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(holds, (Lines{"hold"}));
  EXPECT_EQ((*dialogues)->calls, (Lines{"play 500"}));
  DoubleTap();
  EXPECT_FALSE(Sent()) << "nothing before the tree's end";
  // Another tree's end is not this spot's.
  TreeEnds(600, 601);
  // The end of tree 600 leaves the stage untouched, since the panel compares the root with the 500
  // it asked to play.
  EXPECT_EQ(p->CurrentStage(), SpotBattlePanel::Stage::None);
  EXPECT_TRUE(Said().empty());

  TreeEnds(500, 503);
  EXPECT_EQ(Said(), (Lines{"[speech] t212"}));
  DoubleTap();
  EXPECT_FALSE(Sent()) << "the prompt is still being spoken";
  FinishSpeech();
  DoubleTap();
  auto sent = Sent();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->spotCfgId, 40);
  EXPECT_EQ(sent->rootCfgId, 500);
  // The child is the node given by the end event, 503, and not the root, so the two ids must not
  // be swapped on the way to the request.
  EXPECT_EQ(sent->childCfgId, 503);
  EXPECT_EQ((*dialogues)->calls, (Lines{"play 500", "end 500"}));
  // Clears the request of the first tap; otherwise Sent would find it again and the next check
  // would prove nothing.
  OnlineMgr::Reset();
  DoubleTap();
  EXPECT_FALSE(Sent()) << "a second double tap asks nothing";

  // A team member's refusal keeps the panel; the acceptance hides it.
  spot::msg::SSpotTreeBattle refused;
  refused.spotCfgId = 40;
  refused.result = spot::msg::SSpotTreeBattle::TeamMember;
  refused.handle();
  Pump(1);
  EXPECT_TRUE(Shown());
  spot::msg::SSpotTreeBattle accepted;
  // The result keeps its default value here, which is handled as an acceptance.
  accepted.spotCfgId = 40;
  accepted.rootCfgId = 500;
  accepted.childCfgId = 503;
  accepted.handle();
  Pump(1);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(holds, (Lines{"hold", "release"}));
}

// With the voice held, no end of the prompt will ever arrive. The panel must not wait for one, so
// the tap right after the tree's end is already accepted, without FinishSpeech. The tree ends on
// its own root here, which gives 500 as the child too.
TEST_F(SpotBattlePanelTest, ARefusedPromptLeavesTheDoubleTapOpen) {
  Open(40);
  HoldVoice();
  TreeEnds(500, 500);
  DoubleTap();
  auto sent = Sent();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->childCfgId, 500);
}

TEST_F(SpotBattlePanelTest, ThePanelClosesWhenNothingCanBePlayedOrOnTheCloseSwipe) {
  struct Case {
    const char* name;
    std::any param;
    bool played;
  };
  // Three ways to have nothing to play: no spot passed at all, spot 41 whose tree 999 has no row,
  // and spot 40 whose tree exists but is turned down by the player. In each case control of the
  // role must be free afterwards.
  for (const Case& c : {Case{"no spot", std::any{}, true}, Case{"no tree row", std::any{41}, true},
                        Case{"no player", std::any{40}, false}}) {
    (*dialogues)->playable = c.played;
    ViewManager::GetInstance().ShowView(SpotBattlePanel::kName, -1, c.param, false, true);
    Pump();
    EXPECT_FALSE(Shown()) << c.name;
    EXPECT_TRUE(free) << c.name;
  }
  (*dialogues)->playable = true;
  // The close swipe must work both while the tree is still running and after it has ended. The two
  // swipes differ just in their second argument: 0.5 leaves the panel open, 0.05 closes it.
  for (bool atEnd : {false, true}) {
    Open(40);
    if (atEnd) TreeEnds(500, 500);
    engine::Gestures::Instance().Swipe(SwipeDirection::Down, 0.5f);
    Pump(1);
    EXPECT_TRUE(Shown()) << "a slow swipe is none";
    engine::Gestures::Instance().Swipe(SwipeDirection::Down, 0.05f);
    Pump(1);
    EXPECT_FALSE(Shown()) << atEnd;
    EXPECT_TRUE(free);
  }
}

// --- Spot task tips ----------------------------------------------------------------------------

class SpotTaskTipsTest : public SpotBattlePanelTest {
 protected:
  // Created at the first call, so a test that relies on a queue being there must call this before
  // anything is queued.
  ViewQueue& Queue() {
    if (!queue) queue = &engine::SceneObject::Create("queue")->AddComponent<ViewQueue>();
    return *queue;
  }
  void Tip(int spot, const std::string& text) {
    auto c = std::make_shared<SpotTaskTipsViewContext>();
    c->spotCfgId = spot;
    c->tts = text;
    Queue().Add(c);
  }
  ViewQueue* queue = nullptr;
  std::vector<int> finished;
};

// The queue does not wait for the first tip to be spoken to its end. The second tip cuts it, which
// reports spot 40 at once, while spot 41 is reported when its own speech finishes.
TEST_F(SpotTaskTipsTest, TwoTipsInARowTheSecondCutsTheFirstAndBothReport) {
  TaskEvent::OnSpotTaskTipsFinish.Add([this](int s) { finished.push_back(s); });
  Tip(40, "tip one");
  Tip(41, "tip two");
  Pump(4);
  EXPECT_TRUE(Queue().IsEmpty());
  Lines said = Said();
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0], "[speech] tip one");
  EXPECT_EQ(said[1], "[speech] tip two");
  EXPECT_EQ(finished, (std::vector<int>{40}));
  FinishSpeech();
  EXPECT_EQ(finished, (std::vector<int>{40, 41}));
}

// A tip that is never spoken has no end of speech to wait for. It must still report and leave the
// queue, or whoever waits for spot 40 would wait for good.
TEST_F(SpotTaskTipsTest, ARefusedTipReportsAtOnce) {
  TaskEvent::OnSpotTaskTipsFinish.Add([this](int s) { finished.push_back(s); });
  HoldVoice();
  Tip(40, "tip one");
  Pump(2);
  EXPECT_EQ(finished, (std::vector<int>{40}));
  EXPECT_TRUE(Queue().IsEmpty());
}

TEST_F(SpotTaskTipsTest, TheWorldQueuesATipForTheTasks) {
  // Through the world's own provider, as the task manager asks it.
  worldFake.reset();
  // The fake world has to be gone first, so that the real provider answers hub::World(). There is
  // no pump after the request, which keeps the context in the queue for inspection.
  world::Install();
  Queue();
  hub::World().QueueSpotTaskTips(40, "tip");
  ASSERT_EQ(Queue().Contexts().size(), 1u);
  auto* c = dynamic_cast<SpotTaskTipsViewContext*>(Queue().Contexts()[0].get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->spotCfgId, 40);
  EXPECT_EQ(c->tts, "tip");
}

}  // namespace

}  // namespace spot_battle_panel_test
