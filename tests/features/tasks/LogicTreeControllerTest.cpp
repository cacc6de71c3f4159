// The dialogue-tree player on a fake clock (frames of 1/8 s): node by node with the reading of
// the texts by the player's sex, the speakers' sounds at their offsets, the pauses, the options
// and the owner's acknowledgement of the end; skipping; stopping; the mirroring of task trees
// by a leader of a team of more than one, and a member following its leader's mirror.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LogicTreeRows.h"
#include "app/AppTestEnv.h"
#include "app/LoadMgr.h"
#include "app/Utils.h"
#include "common/TableWriter.h"
#include "config/TaskEnums.h"
#include "config/TaskTables.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "features/tasks/LogicTreeController.h"
#include "features/tasks/LogicTreePanel.h"
#include "features/tasks/LogicTreeProvider.h"
#include "features/tasks/TaskMsg.h"
#include "features/tasks/TasksModule.h"
#include "hub/Hub.h"
#include "hub/IBattle.h"
#include "hub/IDialogues.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "hub/LogicTreeEvent.h"
#include "hub/Speaker.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewRegistry.h"

namespace logic_tree_controller_test {

namespace {

using logictreetest::Node;
using logictreetest::Texted;
using ST = cfg::LogicTreeSpeakerType;
using Type = LogicTree::Type;
constexpr double kStep = 0.125;

// A speaker whose sound lasts `frames` frames; a refused sound ends in the next frame.
class FakeSpeaker : public hub::Speaker {
 public:
  FakeSpeaker(std::string name, std::vector<std::string>& calls)
      : name_(std::move(name)), calls_(calls) {}
  int frames = 1;
  bool refuse = false;
  bool playing = false;
  double endedAt = -1;

  void Speak(int audioCfgId, engine::Vector3 o) override {
    calls_.push_back(name_ + " says " + std::to_string(audioCfgId) + " at " + Num(o.x) + "," +
                     Num(o.y) + "," + Num(o.z));
    playing = !refuse;
    left_ = frames;
  }
  void ShutUp() override {
    calls_.push_back(name_ + " shuts up");
    playing = false;
  }
  engine::Routine WaitPlayOnce() override {
    do {
      co_await engine::NextFrame();
    } while (playing && --left_ > 0);
    playing = false;
    endedAt = engine::Clock::Time();
  }

 private:
  static std::string Num(float f) { return std::to_string(static_cast<int>(f)); }
  std::string name_;
  std::vector<std::string>& calls_;
  int left_ = 0;
};

struct World : hub::IWorld {
  std::map<std::pair<int, int>, hub::Speaker*> speakers;
  bool IsReady() override { return true; }
  bool HasRoleController() override { return true; }
  hub::Speaker* FindSpeaker(int type, int id) override {
    auto it = speakers.find({type, id});
    return it == speakers.end() ? nullptr : it->second;
  }
};
struct Battle : hub::IBattle {
  bool in = false;
  std::map<int, hub::Speaker*> fighters;
  bool InBattle() override { return in; }
  hub::Speaker* FindSpeaker(int type, int) override {
    auto it = fighters.find(type);
    return it == fighters.end() ? nullptr : it->second;
  }
};
struct Team : hub::ITeam {
  int state = NoTeam;
  int num = 0;
  int GetTeamState() override { return state; }
  int GetTeamMemberNum() override { return num; }
};
struct Role : hub::IRole {
  bool male = true;
  bool IsMale() override { return male; }
};

// The controller with its requests recorded instead of sent.
class RecordingController : public LogicTreeController {
 public:
  std::vector<std::string> sent;

 protected:
  void Send(const Net::Message& msg) override {
    using namespace task::msg;
    if (auto* m = dynamic_cast<const CStartLogicTree*>(&msg))
      sent.push_back("start " + std::to_string(m->logicTreeCfgId));
    else if (auto* o = dynamic_cast<const CLogicTreeOpt*>(&msg))
      sent.push_back("opt " + std::to_string(o->rootLogicTreeCfgId) + " " +
                     std::to_string(o->curLogicTreeCfgId) + " " + std::to_string(o->optIdx));
    else if (auto* e = dynamic_cast<const CEndLogicTree*>(&msg))
      sent.push_back("end " + std::to_string(e->logicTreeCfgId));
    else
      sent.push_back(msg.className());
  }
};

cfg::LogicTreeCfg Voiced(cfg::LogicTreeCfg row, int speakerType, int who, int audio, int stay) {
  row.speakerType = speakerType;
  row.npcCfgId = row.spotCfgId = row.buddyCfgId = who;
  row.dialogAudioCfgId = audio;
  row.stayTime = stay;
  row.offsetX = 1, row.offsetY = 2, row.offsetZ = 3;
  return row;
}

// 1001 "hello" -> 1002 (NPC 5 says 77, stays 500 ms; yes/no) -> 1003 "accepted", finished
//                                                              -> 1004, an unfinished leaf.
std::vector<cfg::LogicTreeCfg> TaskTree() {
  return {Texted(Node(1001, {1002}), "hello sir", "hello madam"),
          Voiced(Node(1002, {1003, 1004}), ST::Npc, 5, 77, 500),
          Texted(Node(1003, {}, true), "accepted", "accepted"), Node(1004)};
}

class LogicTreeControllerTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Clock().SetFrameStep(kStep);
    Utils::Init();
    LoadMgr::Instance().Init();
    hub::Hub::Install<hub::IWorld>(world, "test");
    hub::Hub::Install<hub::IBattle>(battle, "test");
    hub::Hub::Install<hub::ITeam>(team, "test");
    hub::Hub::Install<hub::IRole>(role, "test");
    npc = std::make_unique<FakeSpeaker>("npc5", calls);
    world->speakers[{ST::Npc, 5}] = npc.get();
    go = engine::SceneObject::Create("controllers");
    ctl = &go->AddComponent<RecordingController>();
    Join();
    Load(TaskTree());
    Frame();  // the first tick sets the mirror's handlers
  }
  void TearDown() override {
    cfg::LogicTreeCfg::Reset();
    AppTest::TearDown();
  }

  void Load(const std::vector<cfg::LogicTreeCfg>& rows) {
    cfg::LogicTreeCfg::Load(tools::TableWriter::Write(rows));
  }

  // Every event, with the frame time of the last of each kind.
  void Join() {
    auto note = [this](const std::string& what) {
      events.push_back(what);
      at[what.substr(0, what.find(' '))] = engine::Clock::Time();
    };
    LogicTreeEvent::OnLogicTreeStart.Add([note](int id) { note("start " + std::to_string(id)); });
    LogicTreeEvent::OnLogicTreeFinish.Add([note](int id) { note("finish " + std::to_string(id)); });
    LogicTreeEvent::OnSpeak.Add([note](int id) { note("speak " + std::to_string(id)); });
    LogicTreeEvent::OnOpt.Add([note](int id) { note("opt " + std::to_string(id)); });
    LogicTreeEvent::OnReadContent.Add([note](int root, int id) {
      note("read " + std::to_string(root) + "/" + std::to_string(id));
    });
    LogicTreeEvent::OnReadFinishContent.Add([note](int root, int id) {
      note("end " + std::to_string(root) + "/" + std::to_string(id));
    });
  }

  // A reader that has read every text at once, and a panel that chooses `option` one frame
  // after the options are offered.
  void AutoRead() {
    LogicTreeEvent::OnReadContent.Add([this](int root, int) { ctl->ReadContentFinished(root); });
  }
  void AutoChoose(int root, int option) {
    LogicTreeEvent::OnOpt.Add([this, root, option](int) {
      Utils::AddMainThreadFunc([this, root, option] { ctl->Opt(root, option); });
    });
  }
  void AutoAcknowledge() {
    LogicTreeEvent::OnReadFinishContent.Add(
        [this](int root, int) { ctl->ReadFinishContentFinished(root); });
  }

  std::shared_ptr<LogicTree> Tree(int root, Type type, bool show = false) {
    auto tree = std::make_shared<LogicTree>();
    tree->type = type;
    tree->show = show;
    tree->rootLogicTreeId = root;
    tree->currentLogicTreeId = root;
    ctl->AddLogicTree(tree);
    return tree;
  }

  // One frame of the client: the engine's frame, then the main-thread queue (as the client's
  // main component drains it every frame).
  static void Frame() {
    LoadMgr::Instance().Update();
    engine::Engine::RunFrame();
    Utils::Update();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Runs frames until pred holds (at most `max`); false when it never did.
  bool RunUntil(const std::function<bool()>& pred, int max = 200) {
    for (int i = 0; i < max && !pred(); ++i) Frame();
    return pred();
  }
  bool Saw(const std::string& event) const {
    for (const std::string& e : events)
      if (e == event) return true;
    return false;
  }
  int CountOf(const std::string& event) const {
    int n = 0;
    for (const std::string& e : events) n += e == event;
    return n;
  }

  // Installed after the fixture's reset of the hub.
  std::shared_ptr<World> world = std::make_shared<World>();
  std::shared_ptr<Battle> battle = std::make_shared<Battle>();
  std::shared_ptr<Team> team = std::make_shared<Team>();
  std::shared_ptr<Role> role = std::make_shared<Role>();
  std::vector<std::string> calls;
  std::unique_ptr<FakeSpeaker> npc;
  engine::SceneObject* go = nullptr;
  RecordingController* ctl = nullptr;
  std::vector<std::string> events;
  std::map<std::string, double> at;
};

TEST_F(LogicTreeControllerTest, ATreePlaysNodeByNodeAndFinishesOnTheOwnersAcknowledgement) {
  auto tree = Tree(1001, Type::BeginTask);
  ctl->Play(1001);
  EXPECT_TRUE(ctl->IsPlaying());
  EXPECT_EQ(events, (std::vector<std::string>{"start 1001", "read 1001/1001"}));

  // The text waits for its reader as long as it takes.
  Frames(10);
  EXPECT_EQ(events.size(), 2u);
  const double read = engine::Clock::Time();
  ctl->ReadContentFinished(1001);

  // Then 0.3 s, and the one option leads on to the NPC's sound, placed at the node's offset.
  ASSERT_TRUE(RunUntil([&] { return Saw("speak 1002"); }));
  EXPECT_GE(at["speak"] - read, 0.3);
  EXPECT_LT(at["speak"] - read, 0.3 + 2 * kStep);
  EXPECT_EQ(calls, (std::vector<std::string>{"npc5 says 77 at 1,2,3"}));
  EXPECT_TRUE(tree->speaking);

  // After the sound, its 500 ms; then the two options wait for a choice.
  ASSERT_TRUE(RunUntil([&] { return Saw("opt 1002"); }));
  EXPECT_FALSE(tree->speaking);
  EXPECT_GE(at["opt"] - npc->endedAt, 0.5);
  EXPECT_LT(at["opt"] - npc->endedAt, 0.5 + 2 * kStep);
  Frames(10);
  EXPECT_EQ(tree->currentLogicTreeId, 1002);
  ctl->Opt(1001, 0);

  AutoRead();
  ASSERT_TRUE(RunUntil([&] { return Saw("end 1001/1003"); }));
  EXPECT_TRUE(Saw("read 1001/1003"));
  // The end waits for the owner.
  Frames(10);
  EXPECT_FALSE(Saw("finish 1001"));
  EXPECT_EQ(ctl->GetLogicTree(1001), tree);
  ctl->ReadFinishContentFinished(1001);
  ASSERT_TRUE(RunUntil([&] { return Saw("finish 1001"); }));
  EXPECT_EQ(ctl->GetLogicTree(1001), nullptr);
  EXPECT_FALSE(ctl->IsPlaying());
  // A finished node keeps the tree where it ended; no team, nothing sent.
  EXPECT_EQ(tree->currentLogicTreeId, 1003);
  EXPECT_TRUE(ctl->sent.empty());
  Frames(5);
  EXPECT_EQ(CountOf("finish 1001"), 1);
}

// The pause a node makes before its options: the text's reading is followed by 0.3 s; the stay
// time follows only a sound (said, refused or with its speaker missing).
TEST_F(LogicTreeControllerTest, PausesFollowTheTextAndTheSoundOnly) {
  enum class Voice { None, Plays, Refused, Missing };
  struct Case {
    const char* what;
    bool text;
    Voice voice;
    int stay;
    double pause;  // after the reading, or after the sound, or after the play began
  };
  const Case cases[] = {
      {"no text, no sound, a stay time", false, Voice::None, 500, 0},
      {"a text, no sound", true, Voice::None, 500, 0.3},
      {"a sound and its stay", false, Voice::Plays, 500, 0.5},
      {"a sound without a stay", false, Voice::Plays, 0, 0},
      {"a refused sound still stays", false, Voice::Refused, 250, 0.25},
      {"a missing speaker still stays", false, Voice::Missing, 250, 0.25},
  };
  AutoRead();
  int root = 2000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    root += 10;
    cfg::LogicTreeCfg first = Node(root, {root + 1});
    if (c.text) first = Texted(first, "words", "words");
    if (c.voice != Voice::None)
      first = Voiced(first, ST::Npc, c.voice == Voice::Missing ? 6 : 5, 80, c.stay);
    else
      first.stayTime = c.stay;
    Load({first, Node(root + 1, {root + 2, root + 3}), Node(root + 2), Node(root + 3)});
    npc->refuse = c.voice == Voice::Refused;
    npc->endedAt = -1;
    log->Clear();
    events.clear();
    auto tree = Tree(root, Type::None);
    const double began = engine::Clock::Time();
    ctl->Play(root);
    ASSERT_TRUE(RunUntil([&] { return Saw("opt " + std::to_string(root + 1)); }));
    double from = c.text ? at["read"] : began;
    if (c.voice == Voice::Plays || c.voice == Voice::Refused) from = npc->endedAt;
    EXPECT_GE(at["opt"] - from, c.pause);
    EXPECT_LT(at["opt"] - from, c.pause + 2 * kStep);
    if (c.voice == Voice::Missing) {
      EXPECT_TRUE(
          log->Contains(engine::LogKind::Error,
                        "[LogicTreeController.play] npcController is null, logicTreeCfgId = " +
                            std::to_string(root) + ", audioCfgId = 80"));
    }
    ctl->Stop(root);
  }
}

TEST_F(LogicTreeControllerTest, TheTextReadIsTheOneOfThePlayersSex) {
  struct Case {
    bool male;
    const char* maleText;
    const char* femaleText;
    bool reads;
  };
  const Case cases[] = {{true, "sir", "  ", true},
                        {false, "sir", "  ", false},
                        {false, "", "madam", true},
                        {true, "", "madam", false}};
  int root = 3000;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.male ? "male " : "female ") + c.maleText + "|" + c.femaleText);
    ++root;
    role->male = c.male;
    Load({Texted(Node(root), c.maleText, c.femaleText)});
    events.clear();
    Tree(root, Type::Test);
    ctl->Play(root);
    EXPECT_EQ(Saw("read " + std::to_string(root) + "/" + std::to_string(root)), c.reads);
    ctl->Stop(root);
  }
}

// The dialogue panel's class is there but its layout cannot be loaded: the shown tree plays
// unshown, said once, instead of waiting for the panel for ever.
TEST_F(LogicTreeControllerTest, AShownTreeWhosePanelFailsToLoadPlaysUnshown) {
  ui::ViewRegistry views;
  views.AddView<LogicTreePanel>();
  Tree(1001, Type::Dialog, true);
  ctl->Play(1001);
  ASSERT_TRUE(RunUntil([&] { return Saw("read 1001/1001"); }));
  EXPECT_TRUE(log->Contains(engine::LogKind::Error,
                            "[LogicTreeController.play] the dialogue panel did not come up, tree "
                            "1001 plays unshown"));
}

TEST_F(LogicTreeControllerTest, ANodeWithOneOptionMovesOnWithoutOffering) {
  Load({Node(4001, {4002}), Node(4002, {4003}), Node(4003, {}, true)});
  team->state = hub::ITeam::TeamLeader;
  team->num = 3;
  AutoAcknowledge();
  Tree(4001, Type::BeginTask);
  ctl->Play(4001);
  ASSERT_TRUE(RunUntil([&] { return Saw("finish 4001"); }));
  EXPECT_EQ(events, (std::vector<std::string>{"start 4001", "end 4001/4003", "finish 4001"}));
  EXPECT_EQ(ctl->sent, (std::vector<std::string>{"start 4001", "end 4001"}));
}

TEST_F(LogicTreeControllerTest, AnUnfinishedLeafGoesBackToTheRootAndATestTreeDoesNotWait) {
  AutoRead();
  AutoChoose(1001, 1);  // to 1004, the unfinished leaf
  auto tree = Tree(1001, Type::Test);
  ctl->Play(1001);
  ASSERT_TRUE(RunUntil([&] { return Saw("finish 1001"); }));
  EXPECT_TRUE(Saw("end 1001/1004"));
  EXPECT_EQ(tree->currentLogicTreeId, 1001);

  // Played again, the same object starts at the root.
  events.clear();
  ctl->AddLogicTree(tree);
  ctl->Play(1001);
  EXPECT_EQ(events, (std::vector<std::string>{"start 1001", "read 1001/1001"}));
}

TEST_F(LogicTreeControllerTest, SkippingRunsOnToTheNextChoiceAndCutsTheSound) {
  ctl->SkipTree();  // nothing plays: nothing to skip
  EXPECT_FALSE(ctl->IsSkipping());

  // Skipped while the text is read: no 0.3 s, no sound, no stay; the options still wait.
  Tree(1001, Type::None);
  ctl->Play(1001);
  const double skipped = engine::Clock::Time();
  ctl->SkipTree();
  ASSERT_TRUE(RunUntil([&] { return Saw("opt 1002"); }));
  EXPECT_LT(at["opt"] - skipped, 2 * kStep);
  EXPECT_TRUE(Saw("speak 1002"));
  EXPECT_TRUE(calls.empty());
  ctl->Stop(1001);
  RunUntil([&] { return !ctl->IsPlaying(); });

  // Skipped while the sound is said: the sound is cut, its stay still follows.
  npc->frames = 100;
  calls.clear();
  events.clear();
  AutoRead();
  Tree(1001, Type::None);
  ctl->Play(1001);
  ASSERT_TRUE(RunUntil([&] { return Saw("speak 1002"); }));
  Frame();
  ctl->SkipTree();
  EXPECT_EQ(calls, (std::vector<std::string>{"npc5 says 77 at 1,2,3", "npc5 shuts up"}));
  ASSERT_TRUE(RunUntil([&] { return Saw("opt 1002"); }));
  EXPECT_GE(at["opt"] - npc->endedAt, 0.5);
}

TEST_F(LogicTreeControllerTest, AStoppedTreeFinishesOnceAndItsPlayEnds) {
  npc->frames = 100;
  AutoRead();
  auto tree = Tree(1001, Type::BeginTask);
  team->state = hub::ITeam::TeamLeader;
  team->num = 2;
  ctl->Play(1001);
  ASSERT_TRUE(RunUntil([&] { return tree->speaking; }));
  ctl->Stop(1001);
  EXPECT_TRUE(tree->stopped);
  EXPECT_FALSE(tree->speaking);
  EXPECT_EQ(calls.back(), "npc5 shuts up");
  EXPECT_EQ(ctl->GetLogicTree(1001), nullptr);
  EXPECT_TRUE(RunUntil([&] { return !ctl->IsPlaying(); }));
  Frames(5);
  EXPECT_EQ(CountOf("finish 1001"), 1);
  EXPECT_FALSE(Saw("opt 1002"));
  // Stopping sends nothing; only the start went out.
  EXPECT_EQ(ctl->sent, (std::vector<std::string>{"start 1001"}));
}

TEST_F(LogicTreeControllerTest, ATaskTreeStopsTheChatterThatPlays) {
  Load({Texted(Node(5001), "chatter", "chatter"), Texted(Node(1001, {1002}), "hi", "hi"),
        Voiced(Node(1002, {1003, 1004}), ST::Npc, 5, 77, 500), Node(1003), Node(1004)});
  auto chatter = Tree(5001, Type::Dialog);
  ctl->Play(5001);
  Tree(1001, Type::BeginTask);
  ctl->Play(1001);
  EXPECT_TRUE(chatter->stopped);
  EXPECT_EQ(ctl->GetLogicTree(5001), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"start 5001", "read 5001/5001", "finish 5001",
                                              "start 1001", "read 1001/1001"}));
  Frames(5);
  EXPECT_EQ(CountOf("finish 5001"), 1);
  EXPECT_NE(ctl->GetLogicTree(1001), nullptr);
}

// Only a leader of a team of more than one mirrors, and only a task tree: its start, its
// choice among two options (not the single option of the first node) and its end.
TEST_F(LogicTreeControllerTest, OnlyALeaderOfATeamOfMoreThanOneMirrorsATaskTree) {
  struct Case {
    const char* what;
    int state;
    int num;
    Type type;
    std::vector<std::string> sent;
  };
  const std::vector<std::string> all = {"start 1001", "opt 1001 1002 1", "end 1001"};
  const Case cases[] = {
      {"leader of two, begin", hub::ITeam::TeamLeader, 2, Type::BeginTask, all},
      {"leader of five, middle", hub::ITeam::TeamLeader, 5, Type::MiddleTask, all},
      {"leader of five, end", hub::ITeam::TeamLeader, 5, Type::EndTask, all},
      {"leader alone", hub::ITeam::TeamLeader, 1, Type::BeginTask, {}},
      {"member", hub::ITeam::TeamMember, 3, Type::BeginTask, {}},
      {"no team", hub::ITeam::NoTeam, 0, Type::BeginTask, {}},
      {"leader of two, battle tree", hub::ITeam::TeamLeader, 2, Type::Battle, {}},
      {"leader of two, chatter", hub::ITeam::TeamLeader, 2, Type::Dialog, {}},
  };
  AutoRead();
  AutoChoose(1001, 1);
  AutoAcknowledge();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    team->state = c.state;
    team->num = c.num;
    ctl->sent.clear();
    events.clear();
    Tree(1001, c.type);
    ctl->Play(1001);
    ASSERT_TRUE(RunUntil([&] { return Saw("finish 1001"); }));
    EXPECT_EQ(ctl->sent, c.sent);
  }
}

TEST_F(LogicTreeControllerTest, AMemberFollowsItsLeadersMirror) {
  team->state = hub::ITeam::TeamMember;
  team->num = 3;
  AutoRead();
  task::msg::SStartLogicTree start;
  start.logicTreeCfgId = 1001;
  start.handle();
  auto tree = ctl->GetLogicTree(1001);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->type, Type::None);
  EXPECT_TRUE(tree->show);
  EXPECT_TRUE(RunUntil([&] { return Saw("start 1001"); }));

  // The leader's choice at 1002 comes before the member gets there: it is taken there, with no
  // input. An index outside the node's list is dropped first.
  task::msg::SLogicTreeOpt bad;
  bad.rootLogicTreeCfgId = 1001;
  bad.curLogicTreeCfgId = 1002;
  bad.optIdx = 7;
  bad.handle();
  ASSERT_TRUE(RunUntil([&] { return Saw("opt 1002"); }));
  Frames(2);
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "option index 7 out of 2"));
  EXPECT_EQ(tree->currentLogicTreeId, 1002);
  task::msg::SLogicTreeOpt opt;
  opt.rootLogicTreeCfgId = 1001;
  opt.curLogicTreeCfgId = 1002;
  opt.optIdx = 1;
  opt.handle();

  // The member's end waits for the leader's.
  ASSERT_TRUE(RunUntil([&] { return Saw("end 1001/1004"); }));
  Frames(10);
  EXPECT_FALSE(Saw("finish 1001"));
  task::msg::SEndLogicTree end;
  end.logicTreeCfgId = 1001;
  end.handle();
  EXPECT_EQ(CountOf("finish 1001"), 1);
  EXPECT_EQ(ctl->GetLogicTree(1001), nullptr);
  EXPECT_TRUE(RunUntil([&] { return !ctl->IsPlaying(); }));
  Frames(5);
  EXPECT_EQ(CountOf("finish 1001"), 1);
  EXPECT_TRUE(ctl->sent.empty());
}

// The three server messages are handled only by a member (and the start not in a battle).
TEST_F(LogicTreeControllerTest, TheMirrorChangesNothingForAnyoneButAMember) {
  auto tree = Tree(1001, Type::BeginTask);
  for (int state : {hub::ITeam::NoTeam, hub::ITeam::TeamLeader}) {
    SCOPED_TRACE(state);
    team->state = state;
    task::msg::SStartLogicTree start;
    start.logicTreeCfgId = 2001;
    start.handle();
    task::msg::SLogicTreeOpt opt;
    opt.rootLogicTreeCfgId = 1001;
    opt.curLogicTreeCfgId = 1002;
    opt.optIdx = 1;
    opt.handle();
    task::msg::SEndLogicTree end;
    end.logicTreeCfgId = 1001;
    end.handle();
    EXPECT_EQ(ctl->GetLogicTree(2001), nullptr);
    EXPECT_TRUE(tree->dicLogicTreeCfgId2OptIdx.empty());
    EXPECT_EQ(ctl->GetLogicTree(1001), tree);
  }
  team->state = hub::ITeam::TeamMember;
  battle->in = true;
  task::msg::SStartLogicTree start;
  start.logicTreeCfgId = 2001;
  start.handle();
  EXPECT_EQ(ctl->GetLogicTree(2001), nullptr);
  // Messages about a tree the member does not hold are ignored.
  task::msg::SEndLogicTree end;
  end.logicTreeCfgId = 9999;
  end.handle();
  EXPECT_TRUE(events.empty());
}

TEST_F(LogicTreeControllerTest, BattleSidesSpeakThroughTheBattle) {
  FakeSpeaker white("white", calls);
  battle->fighters[ST::SelfSide] = &white;
  battle->in = true;
  Load({Voiced(Node(6001, {6002}), ST::SelfSide, 0, 90, 0),
        Voiced(Node(6002, {6003, 6004}), ST::OtherSide, 0, 91, 0), Node(6003), Node(6004)});
  Tree(6001, Type::None);
  ctl->Play(6001);
  ASSERT_TRUE(RunUntil([&] { return Saw("opt 6002"); }));
  EXPECT_EQ(calls, (std::vector<std::string>{"white says 90 at 1,2,3"}));
  EXPECT_TRUE(log->Contains(engine::LogKind::Error,
                            "fighterController is null, logicTreeCfgId = 6002, audioCfgId = 91"));
}

// The module row puts the provider in the hub and the controller on the hidden object of the
// scene controllers, which ProjectUtils hands out.
TEST_F(LogicTreeControllerTest, TheRowAddsTheControllerToTheSceneControllers) {
  go->Destroy();
  Frame();
  ASSERT_EQ(LogicTreeController::Instance(), nullptr);
  tasks::InstallTaskMgr();
  ProjectUtils::Init();
  LogicTreeController* c = ProjectUtils::GetLogicTreeController();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c, LogicTreeController::Instance());
  EXPECT_EQ(&c->Owner(), &ProjectUtils::ins()->Owner());

  hub::Dialogues().PlayDialog(1001);
  EXPECT_TRUE(hub::Dialogues().IsRegistered(1001));
  EXPECT_FALSE(c->GetLogicTree(1001)->show);
  hub::Dialogues().StopAllExcept(0);
  EXPECT_FALSE(hub::Dialogues().IsRegistered(1001));

  // It ticks there: from its first tick on, it answers the leader's mirror.
  Frame();
  team->state = hub::ITeam::TeamMember;
  task::msg::SStartLogicTree start;
  start.logicTreeCfgId = 1001;
  start.handle();
  EXPECT_TRUE(hub::Dialogues().IsRegistered(1001));
  ProjectUtils::Reset();
}

}  // namespace

}  // namespace logic_tree_controller_test
