// The automatic task pop-up, shown by the real pop-up queue and playing through the real
// dialogue-tree player and dialogue panel: which record leads to which request, the line at the
// last node with its repeat and the double tap, the team and faction refusals, the confirmations,
// the chapter skip, and the showings that end with nothing to confirm (a tree without a request, a
// local refusal, a tree stopped from outside, no confirmation in time) so that the pop-up never
// stays open.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/LoadTask.h"
#include "app/Utils.h"
#include "audio/AudioController.h"
#include "audio/AudioDevices.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "config/TaskTables.h"
#include "config/TextEnums.h"
#include "config/TextTables.h"
#include "engine/AudioBackend.h"
#include "engine/AudioBackendFake.h"
#include "engine/AudioClip.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "features/tasks/AutoTaskPanel.h"
#include "features/tasks/LogicTreeController.h"
#include "features/tasks/LogicTreePanel.h"
#include "features/tasks/TaskMsg.h"
#include "features/tasks/TaskViewContexts.h"
#include "hub/IFaction.h"
#include "hub/IRole.h"
#include "hub/ITasks.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "hub/LogicTreeEvent.h"
#include "hub/TaskEvent.h"
#include "login/PanelTestEnv.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "support/OneSecondSounds.h"
#include "ui/ViewRegistry.h"

namespace auto_task_panel_test {

namespace {

using Lines = std::vector<std::string>;
using State = task::msg::TaskInfo;
using Stage = AutoTaskPanel::Stage;
using Team = hub::ITeam;

// In milliseconds, while the test clock counts seconds, hence the division by 1000.0 in the repeat
// test. With 3000 the accept line is still silent 2.9 s after the last tip and is heard again by
// 3.1 s.
constexpr int kDelayMs = 3000;
// SetUp makes 40 the faction's loop. The other loop must differ from it and from 0, because Info()
// uses 0 for a record outside a loop.
constexpr int kFactionLoop = 40, kOtherLoop = 41;
constexpr int kNormalMap = 1, kChapterMap = 2;
// The ids must differ from one another, since the recorded list of numbers is all that tells a
// test which cue was played and in what order.
constexpr int kDoubleTapCue = 91, kAcceptCue = 92, kSubmitCue = 93;

// The tasks and their trees: a tree r is r -> r+1, its last node (finished or not, leading to a
// task or not); tree 900 waits at its first node while its text is read.
enum Task {
  kSeek = 1,       // begin 100, leads to itself
  kIdle = 2,       // begin tree 0
  kRush = 3,       // begin and end tree -1
  kPatrol = 5,     // begin 300, a loop task's information tree
  kQuiet = 6,      // begin 600, skipAcceptTips
  kDeliver = 7,    // end 700, allowTeam
  kTribute = 8,    // end 800, allowTeam (faction or other loop by its record)
  kChat = 9,       // begin 900, waits at its text
  kAstray = 10,    // begin 1000: finished, leads to no task
  kDetour = 11,    // begin 1100: finished, leads to kSeek
  kShortEnd = 12,  // end 1200: an unfinished leaf
  kBand = 13,      // begin 1300, allowTeam
  kAlone = 14,     // end 1400, no team allowed
  kQuietEnd = 15,  // end 1500, skipFinishTips
};

// The sound device, noting every cue it starts.
class RecordingBackend : public engine::AudioBackendFake {
 public:
  // The device takes its time from the engine's clock, which the tests set by hand. The list is
  // held by reference, so clearing heardCues in the fixture empties the same list that later plays
  // append to.
  explicit RecordingBackend(std::vector<int>& c)
      : AudioBackendFake([] { return engine::Clock::RealTime(); }), cues(c) {}
  // The base class starts the source first, then the source is looked up to learn its clip. A
  // source without a clip adds nothing. std::stoi throws on a name that does not begin with a
  // number, so clips played here need their numeric id as their name.
  void Play(engine::AudioBackend::SourceId id) override {
    AudioBackendFake::Play(id);
    const Source* s = Find(id);
    if (s && s->clip) cues.push_back(std::stoi(s->clip->name));
  }
  std::vector<int>& cues;
};

// The task model, the team, the faction, the role and the world as the panel asks them.
struct Env : hub::ITasks, hub::ITeam, hub::IFaction, hub::IRole, hub::IWorld {
  // One ordered log for requests and dialogue brackets. Most tests compare the whole list, so a
  // request that is missing, doubled or out of order fails them as surely as a wrong id.
  Lines calls;
  // The answer given to AcceptTask. The call is logged before the answer is returned, so a refused
  // request still appears in calls and still counts for Sent().
  bool acceptOk = true;
  bool submitOk = true;
  int teamState = Team::NoTeam;
  int factionId = 0;
  int mapCfgId = kNormalMap;
  // One flag behind both IsRoleControllable and EnableRoleController: when the panel takes control
  // from the role, the role also reads as not controllable, and a showing that forgets to give it
  // back leaves this false.
  bool free = true;

  bool AcceptTask(int id) override {
    calls.push_back("accept " + std::to_string(id));
    return acceptOk;
  }
  bool SubmitTask(int id, int node) override {
    calls.push_back("submit " + std::to_string(id) + " " + std::to_string(node));
    return submitOk;
  }
  void InTask() override { calls.push_back("in"); }
  void OutTask() override { calls.push_back("out"); }
  int GetTeamState() override { return teamState; }
  int FactionId() override { return factionId; }
  std::int64_t RoleId() override { return 7; }
  int MapCfgId() override { return mapCfgId; }
  bool IsRoleControllable() override { return free; }
  void EnableRoleController(bool on) override { free = on; }
  bool IsReady() override { return true; }
  bool HasRoleController() override { return true; }
};

// For both trees 0 means that there is none and -1 that the request goes out without a dialogue.
// The two skip flags are not parameters; Tables() sets them afterwards on the rows that need them.
cfg::TaskCfg TaskRow(int id, std::string name, int begin, int end, bool allowTeam = false) {
  cfg::TaskCfg t;
  t.id = id;
  t.name = std::move(name);
  t.beginLogicTreeCfgId = begin;
  t.endLogicTreeCfgId = end;
  t.allowTeam = allowTeam;
  return t;
}

// Tree `root`: the root leads on to its last node.
void TwoNodes(std::vector<cfg::LogicTreeCfg>& rows, int root, bool finished, int leadTo) {
  // TwoNodes(rows, 700, true, 0) appends node 700 with the single option 701, then node 701,
  // finished and leading to no task. Roots must therefore lie at least two apart, and the root is
  // always the last but one row right after the call, which Tables() relies on for tree 900.
  cfg::LogicTreeCfg first;
  first.id = root;
  cfg::LogicTreeOption o;
  o.id = root + 1;
  first.listOptions.push_back(o);
  cfg::LogicTreeCfg last;
  last.id = root + 1;
  // With false the last node has neither an option to follow nor the finished mark, so the tree
  // runs out without a result; tree 1200 is built this way.
  last.finished = finished;
  last.leadToTaskCfgId = leadTo;
  rows.push_back(first);
  rows.push_back(last);
}

State Info(int task, int state, int loop = 0) {
  State s;
  s.taskCfgId = task;
  s.state = state;
  s.taskLoopCfgId = loop;
  return s;
}

// Takes one record through the real queue, panel and tree controller. Show() feeds it in; the
// results are read from env->calls for requests, Said() for speech and heardCues for sounds. No
// server answers here: a test raises TaskEvent itself to confirm a request, and without that the
// panel waits until its reply time is over.
class AutoTaskPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = kDelayMs;
    cfg::Consts::TASK_LOOP_CFG_ID_FACTION = kFactionLoop;
    cfg::Consts::AUDIO_CFG_ID_DOUBLE_TAP = kDoubleTapCue;
    cfg::Consts::AUDIO_CFG_ID_ACCEPT_TASK = kAcceptCue;
    cfg::Consts::AUDIO_CFG_ID_SUBMIT_TASK = kSubmitCue;
    Cues();
    WriteLayout(AutoTaskPanel::kName, uitest::PanelLayout(AutoTaskPanel::kName));
    // The registry object is local and is gone before a test shows the panel, so what AddView
    // registers has to outlast it.
    ui::ViewRegistry views;
    views.AddView<AutoTaskPanel>();
    WithDialoguePanel();
    // The same object stands behind all five hub interfaces. That keeps their calls in one order
    // in a single log and lets a test change team, faction or map through env at any moment.
    env = std::make_shared<Env>();
    tasks.emplace(testsupport::kUse, env);
    team.emplace(testsupport::kUse, env);
    faction.emplace(testsupport::kUse, env);
    role.emplace(testsupport::kUse, env);
    world.emplace(testsupport::kUse, env);
    // The tree controller lives on a persistent object that the fixture has to destroy itself in
    // TearDown; otherwise its trees would reach into the next test.
    controllers = engine::SceneObject::CreateHiddenPersistent("LogicTreeController");
    trees = &controllers->AddComponent<LogicTreeController>();
    queue = &engine::SceneObject::Create("queue")->AddComponent<ViewQueue>();
    // The client drains the main-thread queue every frame (a stopped tree finishes there).
    engine::Engine::AddFrameService([] { Utils::Update(); });
    // Texts with {0} take the task's name in that place, while those ending in a space are
    // prefixes put before it: "accept: " and "seek" make "accept: seek". The line at the last node
    // and the line after the double tap are separate texts, so a test can tell the offer from its
    // acceptance.
    SetStrings(
        {{AutoTaskPanel::TTS_CANNOT_ACCEPT_IN_TEAM, "in a team you cannot accept {0}"},
         {AutoTaskPanel::TTS_CANNOT_SUBMIT_IN_TEAM, "in a team you cannot hand in {0}"},
         {AutoTaskPanel::TTS_ACCEPT_TASK_DESC, "accept: "},
         {AutoTaskPanel::TTS_ACCEPT_TASK, "accepted: "},
         {AutoTaskPanel::TTS_FINISH_TASK, "finish: "},
         {AutoTaskPanel::TTS_CANNOT_SUBMIT_FACTION_LOOP_TASK_WHEN_NOT_IN_FACTION,
          "no faction for {0}"},
         {AutoTaskPanel::TTS_TASK_DIALOGUE_ENDED_WITHOUT_TASK, "dialogue over, {0} untouched"},
         {AutoTaskPanel::TTS_CANNOT_ACCEPT_TASK_NOW, "cannot accept {0} now"},
         {AutoTaskPanel::TTS_CANNOT_SUBMIT_TASK_NOW, "cannot hand in {0} now"},
         {AutoTaskPanel::TTS_TASK_NOT_CONFIRMED, "{0} not confirmed"}});
    Tables();
    Pump(1);
    // Drops whatever was spoken during the setup, so that the first Said() of a test returns its
    // own lines.
    Said();
  }

  void TearDown() override {
    // The tree controller goes first, then the hub providers in the reverse of the order in which
    // SetUp installed them.
    engine::Destroy(controllers);
    world.reset();
    role.reset();
    faction.reset();
    team.reset();
    tasks.reset();
    // The loader, the tables and the constants are static and outlive the fixture. They go back to
    // empty or zero so that the next test in the process does not inherit them.
    AudioController::ClipLoader = nullptr;
    cfg::AudioCfg::Reset();
    cfg::TaskCfg::Reset();
    cfg::LogicTreeCfg::Reset();
    cfg::MapCfg::Reset();
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::TASK_LOOP_CFG_ID_FACTION = 0;
    cfg::Consts::AUDIO_CFG_ID_DOUBLE_TAP = 0;
    cfg::Consts::AUDIO_CFG_ID_ACCEPT_TASK = 0;
    cfg::Consts::AUDIO_CFG_ID_SUBMIT_TASK = 0;
    PanelTest::TearDown();
  }

  // The three cues through the real audio controller on the recording device.
  void Cues() {
    // The device, the clip loader and the table rows are in place before the controllers are
    // created, so a controller finds them however early it looks.
    engine::AudioBackend::Install(std::make_unique<RecordingBackend>(heardCues));
    testsupport::LoadEveryClipAsOneSecond();
    std::vector<cfg::AudioCfg> rows;
    for (int id : {kDoubleTapCue, kAcceptCue, kSubmitCue})
      rows.push_back(testsupport::UiSoundRow(id));
    cfg::AudioCfg::Load(tools::TableWriter::Write(rows));
    audio::CreateControllers();
  }

  static void Tables() {
    std::vector<cfg::TaskCfg> tasks = {TaskRow(kSeek, "seek", 100, 0),
                                       TaskRow(kIdle, "idle", 0, 0),
                                       TaskRow(kRush, "rush", -1, -1),
                                       TaskRow(kPatrol, "patrol", 300, 0),
                                       TaskRow(kQuiet, "quiet", 600, 0),
                                       TaskRow(kDeliver, "deliver", 0, 700, true),
                                       TaskRow(kTribute, "tribute", 0, 800, true),
                                       TaskRow(kChat, "chat", 900, 0),
                                       TaskRow(kAstray, "astray", 1000, 0),
                                       TaskRow(kDetour, "detour", 1100, 0),
                                       TaskRow(kShortEnd, "short", 0, 1200),
                                       TaskRow(kBand, "band", 1300, 0, true),
                                       TaskRow(kAlone, "alone", 0, 1400),
                                       TaskRow(kQuietEnd, "hush", 0, 1500)};
    // The flags have to be set before the rows are written out below; changing this vector after
    // Load would no longer reach the table.
    for (cfg::TaskCfg& t : tasks) {
      if (t.id == kQuiet) t.skipAcceptTips = true;
      if (t.id == kQuietEnd) t.skipFinishTips = true;
    }
    cfg::TaskCfg::Load(tools::TableWriter::Write(tasks));

    std::vector<cfg::LogicTreeCfg> nodes;
    TwoNodes(nodes, 100, true, kSeek);
    TwoNodes(nodes, 300, true, 0);
    TwoNodes(nodes, 600, true, kQuiet);
    TwoNodes(nodes, 700, true, 0);
    TwoNodes(nodes, 800, true, 0);
    TwoNodes(nodes, 900, true, kChat);
    // Must follow directly on the call for tree 900, because size() - 2 is its root only until
    // more rows are appended. Both texts are filled so that the role's gender does not matter. The
    // other trees have no text and run to their last node without waiting for speech.
    nodes[nodes.size() - 2].maleText = nodes[nodes.size() - 2].femaleText = "a long talk";
    TwoNodes(nodes, 1000, true, 0);
    // Belongs to kDetour but leads to kSeek. The mismatch is intended: it gives a dialogue whose
    // offer names a task other than the one the pop-up was opened for.
    TwoNodes(nodes, 1100, true, kSeek);
    TwoNodes(nodes, 1200, false, 0);
    TwoNodes(nodes, 1300, true, kBand);
    TwoNodes(nodes, 1400, true, 0);
    TwoNodes(nodes, 1500, true, 0);
    cfg::LogicTreeCfg::Load(tools::TableWriter::Write(nodes));

    // The two maps differ in type alone, which is what the chapter skip depends on.
    cfg::MapCfg normal;
    normal.id = kNormalMap;
    normal.type = cfg::MapType::Normal;
    cfg::MapCfg chapter;
    chapter.id = kChapterMap;
    chapter.type = cfg::MapType::Chapter;
    cfg::MapCfg::Load(tools::TableWriter::Write(std::vector<cfg::MapCfg>{normal, chapter}));
  }

  // The dialogue panel that every shown tree opens: it reads the nodes' texts (the tree waits
  // until a text has been spoken to its end).
  void WithDialoguePanel() {
    using namespace uitest;
    auto bubble = [](const std::string& name) {
      return Node(name, Json::Value::array(),
                  {Node("txt_info", {Label()}), Node("txt_name", {Label("?")})});
    };
    Json::Value cell = Node("m_cell", {{{"type", "UISprite"}, {"width", 300}, {"height", 40}}},
                            {bubble("m_dialog_other"), bubble("m_dialog_self")});
    Json::Value list = Node("scp_dialog_list",
                            {{{"type", "UIScrollPanel2"}, {"gap", 0}, {"clip", {0, 0, 300, 400}}}},
                            {Node("panel", {{{"type", "UIScrollView"}}}, {cell})});
    WriteLayout(
        LogicTreePanel::kName,
        PanelLayout(
            LogicTreePanel::kName,
            {MenuNode(12),
             Node("m_content", Json::Value::array(),
                  {Node("content", Json::Value::array(), {Node("txt_content", {Label()})})}),
             Node("m_dialogs", Json::Value::array(), {list})}));
    ui::ViewRegistry views;
    views.AddView<LogicTreePanel>();
  }

  // The record comes as a pop-up of the queue, which shows the panel once the player is free.
  void Show(const State& info) {
    // Calls and cues start afresh for each showing, so tests that loop over cases compare one case
    // at a time. Speech is not cleared, nor are the team, faction, map and answers set in env; a
    // test that changes them between showings has to do so itself.
    env->calls.clear();
    heardCues.clear();
    // Goes through the queue and not straight to the view, so that a pop-up that never reports its
    // end is noticed. The previous showing must be over, or this record has to wait behind it.
    queue->Add(std::make_shared<TaskViewContext>(info));
    Pump(8);  // the pop-up, then the dialogue panel its tree waits for
  }
  AutoTaskPanel* Panel() { return ViewManager::GetInstance().GetView<AutoTaskPanel>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  // The showing is over as a pop-up: the panel is hidden, the queue free, the role given back.
  void ExpectEnded() {
    // The three checks are separate because each can fail alone: a hidden panel may leave the
    // queue blocked for later pop-ups, or the role unable to move.
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(queue->IsShowing());
    EXPECT_TRUE(env->free);
  }
  bool Sent() const {
    return std::any_of(env->calls.begin(), env->calls.end(), [](const std::string& c) {
      // rfind with position 0 is a test for a prefix, so "in" and "out" do not count as requests.
      return c.rfind("accept", 0) == 0 || c.rfind("submit", 0) == 0;
    });
  }

  std::shared_ptr<Env> env;
  std::optional<testsupport::FakeProvider<hub::ITasks, Env>> tasks;
  std::optional<testsupport::FakeProvider<hub::ITeam, Env>> team;
  std::optional<testsupport::FakeProvider<hub::IFaction, Env>> faction;
  std::optional<testsupport::FakeProvider<hub::IRole, Env>> role;
  std::optional<testsupport::FakeProvider<hub::IWorld, Env>> world;
  // These three are plain pointers to objects owned by the engine's scene, not by the fixture.
  engine::SceneObject* controllers = nullptr;
  LogicTreeController* trees = nullptr;
  ViewQueue* queue = nullptr;
  // The recording device writes here through its reference, so this vector has to stay in place
  // while cues can still be played.
  std::vector<int> heardCues;
};

// --- Which record leads to which request
// ----------------------------------------------------------

TEST_F(AutoTaskPanelTest, ARecordWithoutADialogueEndsTheShowingAtOnce) {
  struct Case {
    const char* what;
    State info;
    Lines calls;
  };
  // None of the expected lists contains "in", which is how the table shows that no dialogue was
  // begun. The hand-in without a tree has no last node to report and sends -1 in its place.
  const Case cases[] = {
      {"begin tree 0: nothing", Info(kIdle, State::CanGet), {"out"}},
      {"begin tree -1: accepted at once", Info(kRush, State::CanAccept), {"accept 3", "out"}},
      {"end tree -1: handed in with -1",
       Info(kRush, State::FinishedNoAward),
       {"submit 3 -1", "out"}},
      {"in progress outside a loop", Info(kSeek, State::InProgress), {"out"}},
      {"already awarded", Info(kSeek, State::FinishedAndAwarded), {"out"}},
      {"failed", Info(kSeek, State::Failed), {"out"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Show(c.info);
    EXPECT_EQ(env->calls, c.calls);
    EXPECT_TRUE(Said().empty());
    ExpectEnded();
    EXPECT_EQ(trees->Count(), 0u);
  }
}

TEST_F(AutoTaskPanelTest, ALoopTaskInProgressTellsItsBeginTreeAndSendsNothing) {
  // The loop id makes the difference: with 41 a task in progress has its begin tree told, whereas
  // kSeek in progress with loop 0, in the test above, ends without "in". Node 301 leads to no
  // task, so nothing is offered or sent.
  Show(Info(kPatrol, State::InProgress, kOtherLoop));
  EXPECT_EQ(env->calls, (Lines{"in", "out"}));
  EXPECT_TRUE(Said().empty());
  ExpectEnded();
  Pump(2);
  EXPECT_EQ(trees->Count(), 0u) << "the released tree has finished";
}

// --- Accepting ----------------------------------------------------------------------------------

TEST_F(AutoTaskPanelTest, TheAcceptLineIsConfirmedByADoubleTapAndTheServerConfirmationHides) {
  Show(Info(kSeek, State::CanGet));
  ASSERT_TRUE(Shown());
  EXPECT_FALSE(env->free) << "the role stands still while the pop-up shows";
  EXPECT_EQ(Said(), (Lines{"[speech] accept: seek"}));
  EXPECT_EQ(Panel()->CurStage(), Stage::ReadingFinishContent);
  FinishSpeech();

  DoubleTap(2);
  EXPECT_EQ(Said(), (Lines{"[speech:more] accepted: seek"}));
  // The order matters: the tap is acknowledged first, then the acceptance has its own sound.
  EXPECT_EQ(heardCues, (std::vector<int>{kDoubleTapCue, kAcceptCue}));
  EXPECT_EQ(env->calls, (Lines{"in"})) << "the request waits for the accepted line";
  FinishSpeech();
  EXPECT_EQ(env->calls, (Lines{"in", "accept 1"}));
  EXPECT_TRUE(Panel()->AwaitsConfirmation());

  // Another task's confirmation is logged and changes nothing.
  TaskEvent::OnAcceptTask.Raise(99);
  EXPECT_TRUE(
      Logged("[AutoTaskPanel]id is not equal when accept task, taskCfgId = 99, "
             "mTaskCfgId = 1"));
  EXPECT_TRUE(Shown());
  // The request alone does not close the pop-up. It stays open after "accept 1", and "out" is
  // logged only once the confirmation carries this task's own id.
  TaskEvent::OnAcceptTask.Raise(kSeek);
  EXPECT_EQ(env->calls, (Lines{"in", "accept 1", "out"}));
  ExpectEnded();
}

TEST_F(AutoTaskPanelTest, TheLineRepeatsAfterTheQuietAndADoubleTapDuringItCommitsOnce) {
  Show(Info(kSeek, State::CanGet));
  Said();
  FinishSpeech();
  // The quiet is counted from the time the panel noted for its last tip, not from the showing. The
  // test looks 0.1 s before and after the limit, so that rounding of the clock cannot decide the
  // result.
  const double end = Panel()->LastTipsTime();
  Clock().SetReal(end + kDelayMs / 1000.0 - 0.1);
  Pump(2);
  EXPECT_TRUE(Said().empty());
  Clock().SetReal(end + kDelayMs / 1000.0 + 0.1);
  Pump(2);
  EXPECT_EQ(Said(), (Lines{"[speech] accept: seek"}));

  // While the repeat is still spoken: the double tap confirms; a second one does nothing.
  DoubleTap(1);
  DoubleTap(1);
  EXPECT_EQ(Said(), (Lines{"[speech:more] accepted: seek"}));
  FinishSpeech();
  Pump(2);
  // Two taps, one accepted line and one request: the first tap commits the panel, and it stays
  // committed after the request has gone out.
  EXPECT_EQ(env->calls, (Lines{"in", "accept 1"}));
  EXPECT_TRUE(Panel()->Committed());
}

TEST_F(AutoTaskPanelTest, SkippedAcceptTipsSendAtTheLastNodeWithoutLineOrCue) {
  Show(Info(kQuiet, State::CanGet));
  Pump(2);
  // The request leaves without a double tap, but the pop-up still waits for the server, so the
  // confirmation below is needed to end it.
  EXPECT_EQ(env->calls, (Lines{"in", "accept 6"}));
  EXPECT_TRUE(Said().empty());
  EXPECT_TRUE(heardCues.empty());
  TaskEvent::OnAcceptTask.Raise(kQuiet);
  ExpectEnded();
}

// --- Handing in ---------------------------------------------------------------------------------

TEST_F(AutoTaskPanelTest, AHandInCarriesTheFinishedNodeAndItsConfirmationPlaysTheCue) {
  Show(Info(kDeliver, State::FinishedNoAward));
  EXPECT_EQ(Said(), (Lines{"[speech] finish: deliver"}));
  DoubleTap(2);
  // The hand-in carries 701, the node where the dialogue finished, not the root 700. Unlike an
  // acceptance, it is already out before any FinishSpeech().
  EXPECT_EQ(env->calls, (Lines{"in", "submit 7 701"}));
  // Removes the cue of the double tap, so that the list checked below holds just what the
  // confirmation played.
  heardCues.clear();
  TaskEvent::OnSubmitTask.Raise(42);
  EXPECT_TRUE(Logged("id is not equal when submit task, taskCfgId = 42, mTaskCfgId = 7"));
  EXPECT_TRUE(Shown());
  TaskEvent::OnSubmitTask.Raise(kDeliver);
  Pump(2);
  EXPECT_EQ(heardCues, (std::vector<int>{kSubmitCue}));
  ExpectEnded();

  // Skipped finish tips: no line, the hand-in at once, and no cue on its confirmation.
  Show(Info(kQuietEnd, State::FinishedNoAward));
  Pump(2);
  EXPECT_TRUE(Said().empty());
  EXPECT_EQ(env->calls, (Lines{"in", "submit 15 1501"}));
  TaskEvent::OnSubmitTask.Raise(kQuietEnd);
  Pump(2);
  EXPECT_TRUE(heardCues.empty());
  ExpectEnded();
}

// --- Team and faction rules ---------------------------------------------------------------------

TEST_F(AutoTaskPanelTest, TeamAndFactionRulesAreSpokenBeforeThePopUpEnds) {
  struct Case {
    const char* what;
    State info;
    int team;
    int faction;
    std::string refusal;  // empty: the request goes out
    std::string request;
  };
  // The rows vary one condition at a time. The last three use the same task: in loop 40 without a
  // faction it is refused, in loop 40 with faction 5 it sends "submit 8 801", and in loop 41 it
  // does so without a faction.
  const Case cases[] = {
      {"accept alone", Info(kSeek, State::CanGet), Team::NoTeam, 0, "", "accept 1"},
      {"accept as leader, no team allowed", Info(kSeek, State::CanGet), Team::TeamLeader, 0,
       "in a team you cannot accept seek", ""},
      {"accept as member, no team allowed", Info(kSeek, State::CanAccept), Team::TeamMember, 0,
       "in a team you cannot accept seek", ""},
      {"accept as leader, team allowed", Info(kBand, State::CanGet), Team::TeamLeader, 0, "",
       "accept 13"},
      {"hand in alone", Info(kAlone, State::FinishedNoAward), Team::NoTeam, 0, "",
       "submit 14 1401"},
      {"hand in as leader, no team allowed", Info(kAlone, State::FinishedNoAward), Team::TeamLeader,
       0, "in a team you cannot hand in alone", ""},
      {"faction loop without a faction", Info(kTribute, State::FinishedNoAward, kFactionLoop),
       Team::NoTeam, 0, "no faction for tribute", ""},
      {"faction loop in a faction", Info(kTribute, State::FinishedNoAward, kFactionLoop),
       Team::NoTeam, 5, "", "submit 8 801"},
      {"another loop without a faction", Info(kTribute, State::FinishedNoAward, kOtherLoop),
       Team::NoTeam, 0, "", "submit 8 801"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    env->teamState = c.team;
    env->factionId = c.faction;
    Show(c.info);
    ASSERT_TRUE(Shown());
    // Discards the offer, so that the lines taken after the double tap hold nothing but the answer
    // to it.
    Said();
    DoubleTap(2);
    const Lines said = Said();
    // Needed for both outcomes: an accept request goes out when its accepted line has ended, and a
    // refused pop-up closes when the refusal has ended.
    FinishSpeech();
    if (c.refusal.empty()) {
      EXPECT_EQ(env->calls, (Lines{"in", c.request}));
      EXPECT_TRUE(Shown()) << "waits for the confirmation";
      // The confirmation has to be of the kind that was requested, or the pop-up would stay open
      // and block the next row's record in the queue.
      if (c.request.rfind("accept", 0) == 0)
        TaskEvent::OnAcceptTask.Raise(c.info.taskCfgId);
      else
        TaskEvent::OnSubmitTask.Raise(c.info.taskCfgId);
    } else {
      EXPECT_EQ(said, (Lines{"[speech] " + c.refusal}));
      EXPECT_FALSE(Sent());
    }
    ExpectEnded();
  }
}

TEST_F(AutoTaskPanelTest, TheRefusalWaitsForItsSpeechBeforeThePopUpEnds) {
  env->teamState = Team::TeamLeader;
  Show(Info(kSeek, State::CanGet));
  DoubleTap(2);
  Pump(3);
  EXPECT_TRUE(Shown()) << "the refusal is still spoken";
  FinishSpeech();
  ExpectEnded();
}

// --- The chapter skip ---------------------------------------------------------------------------

TEST_F(AutoTaskPanelTest, OnlyALeaderOnAChapterMapSkipsTheDialogueByADoubleTap) {
  struct Case {
    int map;
    int team;
    bool skips;
  };
  // Leader and chapter map are both required; each of the other rows lacks at least one of the
  // two.
  const Case cases[] = {{kChapterMap, Team::TeamLeader, true},
                        {kChapterMap, Team::TeamMember, false},
                        {kChapterMap, Team::NoTeam, false},
                        {kNormalMap, Team::TeamLeader, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("map " + std::to_string(c.map) + ", team " + std::to_string(c.team));
    env->mapCfgId = c.map;
    env->teamState = c.team;
    Show(Info(kChat, State::CanGet));
    ASSERT_EQ(Panel()->CurStage(), Stage::None) << "the text is still read";
    DoubleTap(3);
    EXPECT_EQ(Panel()->CurStage(), c.skips ? Stage::ReadingFinishContent : Stage::None);
    // The skip leads to the offer at the last node and no further. Accepting the task still takes
    // a double tap of its own.
    EXPECT_FALSE(Sent());
    // Neither outcome has sent a request that could end the showing, so the test closes it by hand
    // before the next row.
    ViewManager::GetInstance().HideView(ViewManager::Name2Type(AutoTaskPanel::kName));
    ExpectEnded();
    Said();
  }
}

// --- Nothing to confirm -------------------------------------------------------------------------

TEST_F(AutoTaskPanelTest, ATreeThatEndsWithoutARequestSaysWhyAndEnds) {
  struct Case {
    const char* what;
    State info;
    Lines line;  // the last node's line, confirmed by a double tap
    std::string reason;
  };
  const Case cases[] = {
      {"a finished begin node that leads to no task",
       Info(kAstray, State::CanGet),
       {},
       "dialogue over, astray untouched"},
      {"a begin tree that leads to another task",
       Info(kDetour, State::CanGet),
       {"[speech] accept: seek"},
       "dialogue over, detour untouched"},
      {"an end tree that stops on an unfinished leaf",
       Info(kShortEnd, State::FinishedNoAward),
       {},
       "dialogue over, short untouched"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // For kDetour the offer takes its name from the task the last node leads to, so it says
    // "accept: seek". The double tap then finds that task 1 is not the record's task 11: no
    // accepted line is spoken and no request is sent, just the reason.
    Show(c.info);
    if (!c.line.empty()) {
      EXPECT_EQ(Said(), c.line);
      DoubleTap(2);
    }
    EXPECT_EQ(Said(), (Lines{"[speech] " + c.reason}));
    EXPECT_TRUE(Shown()) << "the reason is spoken first";
    FinishSpeech();
    EXPECT_FALSE(Sent());
    ExpectEnded();
  }
  EXPECT_TRUE(Logged("No task can be accepted."));
}

TEST_F(AutoTaskPanelTest, ALocalRefusalOfTheTaskModelIsSpokenAndEndsThePopUp) {
  env->acceptOk = env->submitOk = false;
  struct Case {
    const char* what;
    State info;
    bool doubleTap;
    std::string reason;
  };
  const Case cases[] = {
      {"accept after the dialogue", Info(kSeek, State::CanGet), true, "cannot accept seek now"},
      {"hand in after the dialogue", Info(kDeliver, State::FinishedNoAward), true,
       "cannot hand in deliver now"},
      {"accept at once", Info(kRush, State::CanGet), false, "cannot accept rush now"},
      {"hand in at once", Info(kRush, State::FinishedNoAward), false, "cannot hand in rush now"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Show(c.info);
    if (c.doubleTap) {
      Said();
      DoubleTap(2);
      FinishSpeech();  // the accepted line, where there is one
    }
    const Lines said = Said();
    // Looks for the reason among the lines instead of comparing the whole list, because an
    // acceptance after a dialogue also speaks its accepted line while the other rows do not.
    EXPECT_NE(std::find(said.begin(), said.end(), "[speech] " + c.reason), said.end());
    FinishSpeech();
    ExpectEnded();
  }
}

TEST_F(AutoTaskPanelTest, RefusedSpeechNeverHoldsThePopUp) {
  // A more urgent line holds the voice: the accepted line and the refusal are refused, and
  // the request and the end go on by themselves.
  env->acceptOk = false;
  Show(Info(kSeek, State::CanGet));
  tts->Synthesis("urgent", engine::SpeechPriority::Most);
  DoubleTap(1);
  Pump(4);
  // There is no FinishSpeech() in this test. A panel that waited for the end of a line the voice
  // had refused would stop here with "in" alone; "out" follows without the server because acceptOk
  // is false.
  EXPECT_EQ(env->calls, (Lines{"in", "accept 1", "out"}));
  ExpectEnded();
}

TEST_F(AutoTaskPanelTest, NoConfirmationWithinTheReplyTimeEndsThePopUp) {
  Show(Info(kDeliver, State::FinishedNoAward));
  DoubleTap(2);
  ASSERT_EQ(env->calls, (Lines{"in", "submit 7 701"}));
  Said();
  const double sent = engine::Clock::RealTime();
  // The limit runs from the request, so the time is taken right after it went out. Just before the
  // limit the panel must be silent and open; just after it, it gives up.
  Clock().SetReal(sent + AutoTaskPanel::kReplySeconds - 0.1);
  Pump(2);
  EXPECT_TRUE(Said().empty());
  EXPECT_TRUE(Shown());
  Clock().SetReal(sent + AutoTaskPanel::kReplySeconds + 0.1);
  Pump(2);
  EXPECT_EQ(Said(), (Lines{"[speech] deliver not confirmed"}));
  EXPECT_TRUE(
      Logged("[AutoTaskPanel.waitReply] no confirmation from the server within 12.1 s, "
             "taskCfgId = 7"));
  FinishSpeech();
  ExpectEnded();
}

TEST_F(AutoTaskPanelTest, ATreeStoppedFromOutsideEndsThePopUp) {
  Show(Info(kChat, State::CanGet));
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Said(), (Lines{"[speech] a long talk"})) << "read by the dialogue panel";
  // No tree in the table has the id 0, so the exception matches nothing and tree 900 is stopped
  // too.
  trees->StopAllExcept(0);  // the leader went offline, say
  EXPECT_EQ(Said(), (Lines{"[speech] dialogue over, chat untouched"}));
  FinishSpeech();
  EXPECT_FALSE(Sent());
  ExpectEnded();
}

TEST_F(AutoTaskPanelTest, AnotherTreesEndIsNotThePopUps) {
  Show(Info(kChat, State::CanGet));
  Said();
  // Tree events reach every listener, so the panel has to compare the tree's id with its own, 900.
  // Node 101 is a real last node that leads to kSeek: a panel that ignored the id would move on to
  // that offer and the stage check would fail.
  LogicTreeEvent::OnReadFinishContent.Raise(4242, 101);
  LogicTreeEvent::OnLogicTreeFinish.Raise(4242);
  EXPECT_EQ(Panel()->CurStage(), Stage::None);
  EXPECT_TRUE(Said().empty());
  EXPECT_TRUE(Shown());
  EXPECT_NE(trees->GetLogicTree(900), nullptr);
}

TEST_F(AutoTaskPanelTest, AShowingClosedAtItsLastNodeLeavesNothingToTheNext) {
  Show(Info(kSeek, State::CanGet));
  ASSERT_EQ(Panel()->CurStage(), Stage::ReadingFinishContent);
  // Closed from outside (every panel closed): the pop-up ends and its tree goes with it.
  ViewManager::GetInstance().HideView(ViewManager::Name2Type(AutoTaskPanel::kName));
  ExpectEnded();
  EXPECT_EQ(trees->GetLogicTree(100), nullptr);
  // Closing from outside still logs "out", so the task model is told of the end although nothing
  // was requested.
  EXPECT_EQ(env->calls, (Lines{"in", "out"}));

  // The next showing starts at its first stage: a double tap during its dialogue commits
  // nothing.
  Show(Info(kChat, State::CanGet));
  EXPECT_EQ(Panel()->CurStage(), Stage::None);
  EXPECT_TRUE(Panel()->FinishContent().empty());
  EXPECT_FALSE(Panel()->Committed());
  // If the stage or the offer of the closed showing had survived, this tap would accept kSeek. The
  // player has no team and is on the normal map, so the tap does not skip the dialogue either.
  DoubleTap(2);
  EXPECT_FALSE(Sent());
  EXPECT_TRUE(Shown());
  EXPECT_NE(trees->GetLogicTree(900), nullptr);
}

TEST_F(AutoTaskPanelTest, TheDialoguePanelReadsTheTreeBeforeTheAcceptLine) {
  // Each frame now moves the clock by 0.1 s, so the pause can run out through Pump() alone; the
  // six frames after the text's end give it 0.6 s.
  Clock().SetFrameStep(0.1);  // the pause after a read text
  Show(Info(kChat, State::CanGet));
  Pump(4);
  EXPECT_EQ(Said(), (Lines{"[speech] a long talk"}));
  EXPECT_EQ(Panel()->CurStage(), Stage::None);
  // The order is the point of the test: the tree stays at its first node until the text has been
  // spoken to its end, and the offer is heard only after that.
  FinishSpeech();
  Pump(6);
  EXPECT_EQ(Said(), (Lines{"[speech] accept: chat"}));
  DoubleTap(2);
  FinishSpeech();
  EXPECT_EQ(env->calls, (Lines{"in", "accept 9"}));
  TaskEvent::OnAcceptTask.Raise(kChat);
  Pump(2);
  ExpectEnded();
  // The pop-up and the dialogue panel are separate views, and ExpectEnded() looks at the first one
  // alone.
  EXPECT_FALSE(ViewManager::GetInstance().IsShow<LogicTreePanel>());
}

}  // namespace

}  // namespace auto_task_panel_test
