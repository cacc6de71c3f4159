// The NPC panel on scripted gestures and the fake speech engine, with fakes of the hub's
// answers (world, tasks, dialogues, team, bag, role): the opening and the menu's order, pages
// and tips, the swipes, the station list, the chapter check, the task and battle dialogues'
// ends, recycling and raiding.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/BattleTables.h"
#include "config/Consts.h"
#include "config/DreamTables.h"
#include "config/HomeTables.h"
#include "config/ItemTables.h"
#include "config/MapTables.h"
#include "config/MinigameTables.h"
#include "config/TaskTables.h"
#include "config/TextTables.h"
#include "engine/Clock.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "features/npc/NpcModule.h"
#include "features/npc/NpcPanel.h"
#include "hub/DreamEvent.h"
#include "hub/IBag.h"
#include "hub/IHome.h"
#include "hub/IChapters.h"
#include "hub/IDialogues.h"
#include "hub/IMinigames.h"
#include "hub/IRole.h"
#include "hub/ITasks.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "hub/LogicTreeEvent.h"
#include "hub/NpcEvent.h"
#include "hub/RecycleEvent.h"
#include "hub/Speaker.h"
#include "hub/TaskEvent.h"
#include "shell/ShellTestEnv.h"
#include "support/FakeProvider.h"

namespace npc_panel_test {

namespace {

using engine::SwipeDirection;
using npc::NpcPanel;
using shelltest::Calls;
using Stage = NpcPanel::Stage;
using Rows = std::vector<std::string>;
using S = NpcPanel::Service;
using T = NpcPanel::TaskState;

constexpr int kNpc = 1001;
constexpr int kGossip = 4001;
constexpr int kDoubleTapCue = 601, kAcceptCue = 604;

struct Speaker : hub::Speaker {
  explicit Speaker(Calls& c) : calls(c) {}
  void Speak(int audioCfgId, engine::Vector3) override {
    calls.push_back("npc.say(" + std::to_string(audioCfgId) + ")");
  }
  void ShutUp() override {}
  engine::Routine WaitPlayOnce() override { co_return; }
  Calls& calls;
};

struct World : hub::IWorld {
  explicit World(Calls& c) : calls(c), speaker(c) {}
  std::optional<std::vector<NpcService>> NpcServices(int id) override {
    auto it = services.find(id);
    if (it == services.end()) return std::nullopt;
    return it->second;
  }
  std::vector<int> StationMapCfgIdList() override { return stations; }
  void BattleService(int npc, int root, int child) override {
    calls.push_back("battle(" + std::to_string(npc) + "," + std::to_string(root) + "," +
                    std::to_string(child) + ")");
  }
  void GetCanRaidingList() override { calls.push_back("raidingList"); }
  std::vector<int> CanRaidingList() override { return raiding; }
  void Rading(int id) override { calls.push_back("raid(" + std::to_string(id) + ")"); }
  std::string RaidingReward(bool) override { return "reward"; }
  void NpcMenuClosed(int id) override { calls.push_back("npc.closed(" + std::to_string(id) + ")"); }
  hub::Speaker* FindSpeaker(int, int id) override { return id == kNpc ? &speaker : nullptr; }
  Calls& calls;
  Speaker speaker;
  std::map<int, std::vector<NpcService>> services;
  std::vector<int> stations;
  std::vector<int> raiding;
};

struct Tasks : hub::ITasks {
  explicit Tasks(Calls& c) : calls(c) {}
  std::optional<int> GetTaskState(int id) override {
    auto it = states.find(id);
    if (it == states.end()) return std::nullopt;
    return it->second;
  }
  std::vector<int> NpcTaskCfgIds(int npc) override {
    return npc == kNpc ? atNpc : std::vector<int>{};
  }
  std::int64_t TaskLeftTime(int) override { return deadlineMs; }
  bool IsNpcCannotSubmitTask(int, int) override { return cannotSubmit; }
  std::string GetCannotSubmitTaskTTS(int) override { return why; }
  int PlayNpcTaskLogicTree(int, int task) override {
    calls.push_back("task.play(" + std::to_string(task) + ")");
    return task * 100;
  }
  bool AcceptTask(int id) override {
    calls.push_back("accept(" + std::to_string(id) + ")");
    return true;
  }
  bool SubmitTask(int id, int node) override {
    calls.push_back("submit(" + std::to_string(id) + "," + std::to_string(node) + ")");
    return true;
  }
  Calls& calls;
  std::map<int, int> states;
  std::vector<int> atNpc;
  std::int64_t deadlineMs = 0;
  bool cannotSubmit = false;
  std::string why;
};

struct Dialogues : hub::IDialogues {
  explicit Dialogues(Calls& c) : calls(c) {}
  bool PlayNpcTree(int root, int type, int npc) override {
    calls.push_back("tree.play(" + std::to_string(root) + "," + std::to_string(type) + "," +
                    std::to_string(npc) + ")");
    registered[root] = {type, root};
    return true;
  }
  bool IsRegistered(int root) override { return registered.count(root) != 0; }
  int TreeType(int root) override {
    auto it = registered.find(root);
    return it == registered.end() ? -1 : it->second.first;
  }
  int CurrentNode(int root) override {
    auto it = registered.find(root);
    return it == registered.end() ? 0 : it->second.second;
  }
  void ReadFinishContentFinished(int root) override {
    calls.push_back("tree.release(" + std::to_string(root) + ")");
  }
  // A tree of the task manager's, registered as the test says.
  void Reach(int root, int type, int node) {
    registered[root] = {type, node};
    LogicTreeEvent::OnReadFinishContent.Raise(root, node);
  }
  Calls& calls;
  std::map<int, std::pair<int, int>> registered;  // root -> type, current node
};

struct Team : hub::ITeam {
  int state = NoTeam;
  std::vector<Member> members;
  int GetTeamState() override { return state; }
  std::vector<Member> Members() override { return members; }
};

struct Role : hub::IRole {
  explicit Role(Calls& c) : calls(c) {}
  int Level() override { return 10; }
  void EnableRoleController(bool on) override { calls.push_back(on ? "role(on)" : "role(off)"); }
  bool EnterMap(int map) override {
    calls.push_back("enterMap(" + std::to_string(map) + ")");
    return true;
  }
  Calls& calls;
};

struct Bag : hub::IBag, hub::IHome {
  explicit Bag(Calls& c) : calls(c) {}
  std::int64_t GetItemNum(int id) override { return owned[id]; }
  std::vector<int> RecycleItemCfgIds() override { return items; }
  std::vector<int> GetRecycleRomeDesignList() override { return designs; }
  std::int64_t GetRoomDesignNum(int id) override { return owned[id]; }
  bool RecycleItem(int id, int num) override {
    calls.push_back("recycle(" + std::to_string(id) + "," + std::to_string(num) + ")");
    return true;
  }
  std::vector<RecycleRecord> RecycleRecords() override { return records; }
  Calls& calls;
  std::map<int, std::int64_t> owned;
  std::vector<int> items, designs;
  std::vector<RecycleRecord> records;
};

struct Chapters : hub::IChapters {
  std::optional<int> left = 1;
  std::optional<int> ChapterLeftTimes(int) override { return left; }
};

struct Minigames : hub::IMinigames {
  std::map<int, bool> open;
  bool AnswerActivityOpen(int id) override { return open[id]; }
};

// The map games' entry question: the games asked, in order.
struct Games : hub::IMinigames {
  bool can = false;
  std::vector<std::string> asked;
  bool CanEnterMelody() override {
    asked.push_back("melody");
    return can;
  }
  bool CanEnterPoem() override {
    asked.push_back("poem");
    return can;
  }
};

template <class Row>
void LoadRows(const std::vector<Row>& rows) {
  Row::Load(tools::TableWriter::Write(rows));
}

class NpcPanelTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ProjectUtils::Init();
    Clock().SetFrameStep(0);
    Clock().SetReal(100);
    ui::ViewRegistry views;
    npc::RegisterViews(views);
    WriteLayout(NpcPanel::kName, uitest::PanelLayout(NpcPanel::kName, {uitest::ListNode(10)}));
    world.emplace(calls);
    tasks.emplace(calls);
    dialogues.emplace(calls);
    role.emplace(calls);
    bag.emplace(calls);
    // The room designs are the home's: the same fake answers them.
    home.emplace(testsupport::kUse, std::shared_ptr<Bag>(std::shared_ptr<Bag>{}, &**bag));
    team.emplace();
    chapters.emplace();
    minigames.emplace();

    using C = cfg::Consts;
    C::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    C::TOUCH_MIN_TIME = 500;
    C::AUDIO_CFG_ID_DOUBLE_TAP = kDoubleTapCue;
    C::AUDIO_CFG_ID_ACCEPT_TASK = kAcceptCue;
    C::CHAPTER_CFG_ID_WOLF_CAVE = 2;
    cfg::AudioCfg::Load(tools::TableWriter::Write(std::vector<cfg::AudioCfg>{
        shelltest::CueRow(kDoubleTapCue), shelltest::CueRow(kAcceptCue)}));
    std::vector<cfg::Strings> texts;
    for (auto [id, text] : std::vector<std::pair<int, std::string>>{
             {NpcPanel::TTS_STAGE_MENU, "menu {0}"},
             {NpcPanel::TTS_TASK_LABEL, "task "},
             {NpcPanel::TTS_FINISHED, " done"},
             {NpcPanel::TTS_MAP_TIP, "maps"},
             {NpcPanel::TTS_LEVEL, " level {0}"},
             {NpcPanel::TTS_RECOMMEND_COMBAT, " power {0}"},
             {NpcPanel::TTS_NOT_LEVEL, "too low"},
             {NpcPanel::TTS_TEAM_MEMBER_NOT_LEVEL, "{0} is "},
             {NpcPanel::TTS_CHAPYER_NO_TEAM, "no team"},
             {NpcPanel::TTS_CHAPTER_NO_LEFTTIMES, "no times"},
             {NpcPanel::TTS_ACCEPT_TASK_DESC, "take "},
             {NpcPanel::TTS_ACCEPT_TASK, "taken "},
             {NpcPanel::TTS_FINISH_TASK, "hand in "},
             {NpcPanel::TTS_TASK_LEFT_TIME, "left {0}"},
             {NpcPanel::TTS_CANNOT_SUBMIT_IN_TEAM, "not in team {0}"},
             {NpcPanel::TTS_CANNOT_START_BATTLE_WHEN_NO_ALLOW_TEAM, "no team battle"},
             {NpcPanel::TTS_CANNOT_START_BATTLE_WHEN_IS_TEAM_MEMBER, "member"},
             {NpcPanel::TTS_RECYCLE_ITEM_INFO, "{0} x{1} {2}"},
             {NpcPanel::TTS_RECYCLE_ROOMDESIGN_INFO, "{0} x{1}"},
             {NpcPanel::TTS_RECYCLE_NUM, "num {0}"},
             {NpcPanel::TTS_SINGLE_MAX, "max {0}"},
             {NpcPanel::TTS_CONFIRM_RECYCLE, "confirm {0} {1}"},
             {NpcPanel::TTS_RECYCLE_SUCCESS, "recycled"},
             {NpcPanel::TTS_RECYCLE_SUCCESS_RETURN, "recycled for"},
             {NpcPanel::TTS_RECYCLE_RETURN, "{1} {2} for {3}"},
             {NpcPanel::TTS_RECYCLE_NO_RETURN, "{1} {2} for nothing"},
             {NpcPanel::TTS_GE, "{0} {1}"},
             {NpcPanel::TTS_CANNOT_RADING, "cannot raid"},
             {NpcPanel::TTS_RAIDING_CONSUME, " costs "},
             {NpcPanel::TTS_NUMBER_ITEM, "{0} {1} "},
             {NpcPanel::TTS_RAIDING, "raid"},
             {NpcPanel::TTS_NOFINISH_PREPLAY, "finish {0} first"},
             {NpcPanel::TTS_STARTDREAM_SUCCESS, "dreaming"},
             {101, "station"},
             {102, "tavern"},
             {103, "hunt"},
             {104, "battle"},
             {105, "wolf cave"},
             {106, "recycle"},
             {ProjectUtils::TTS_ALREADY_FIRST_PAGE, "first page"},
             {ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"},
             {ProjectUtils::TTS_PAGE, "page {0}"},
             {ProjectUtils::TTS_PAGE_TIPS, "{0} pages, page {1}"},
             {Utils::TTS_SECOND, "{0}s"},
             {ProjectUtils::TTS_CLOSE_PANEL, "closing"}}) {
      cfg::Strings s;
      s.id = id;
      s.content = text;
      texts.push_back(s);
    }
    cfg::Strings::Load(tools::TableWriter::Write(texts));

    cfg::NpcCfg npcRow;
    npcRow.id = kNpc;
    npcRow.name = "zheng";
    npcRow.listGossipAudioCfgId = {kGossip};
    LoadRows(std::vector<cfg::NpcCfg>{npcRow});
    std::vector<cfg::NpcTypeCfg> types;
    for (auto [type, str] : std::vector<std::pair<int, int>>{{S::Station, 101},
                                                             {S::Tavern, 102},
                                                             {S::Hunt, 103},
                                                             {S::Battle, 104},
                                                             {48, 105},
                                                             {S::Recycle, 106}}) {
      cfg::NpcTypeCfg t;
      t.id = type + 1;
      t.type = type;
      t.str_table_id = str;
      t.activity_table_type = -1;
      t.relevancy_str_id = -1;
      types.push_back(t);
    }
    LoadRows(types);
    std::vector<cfg::TaskCfg> taskRows;
    for (int id = 1; id <= 12; ++id) {
      cfg::TaskCfg t;
      t.id = id;
      t.name = "t" + std::to_string(id);
      taskRows.push_back(t);
    }
    taskRows[8].costTime = 60;          // 9: timed
    taskRows[9].skipAcceptTips = true;  // 10
    taskRows[10].allowTeam = false;     // 11
    LoadRows(taskRows);
    Frame();
    calls.clear();
  }

  void Open(int id = kNpc) {
    ViewManager::GetInstance().ShowView(NpcPanel::kName, -1, std::any(id));
    Frame(2);
    FinishSpeech();  // the introduction
    Frame(2);
  }
  NpcPanel* Panel() {
    ui::ViewType t = ViewManager::Name2Type(NpcPanel::kName);
    if (t == nullptr || !ViewManager::GetInstance().IsShow(t)) return nullptr;
    return dynamic_cast<NpcPanel*>(ViewManager::GetInstance().GetView(t));
  }
  void Swipe(SwipeDirection d, int fingers = 1, float seconds = 0.05f) {
    engine::Gestures::Instance().Swipe(d, seconds, fingers);
    Frame();
  }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(100, 100);
    Frame();
  }
  Rows Heard() {
    Rows out;
    for (std::string c : calls) {
      if (c.rfind("[speech", 0) != 0 && c.rfind("cue(", 0) != 0) continue;
      if (auto cut = c.find(" (interrupts: "); cut != std::string::npos) c.erase(cut);
      out.push_back(c);
    }
    calls.clear();
    return out;
  }
  bool Called(const std::string& what) const {
    return std::find(calls.begin(), calls.end(), what) != calls.end();
  }
  static std::string Cue(int id) { return "cue(" + std::to_string(id) + ")"; }
  void Services(std::vector<hub::IWorld::NpcService> list) { (*world)->services[kNpc] = list; }

  std::optional<testsupport::FakeProvider<hub::IWorld, World>> world;
  std::optional<testsupport::FakeProvider<hub::ITasks, Tasks>> tasks;
  std::optional<testsupport::FakeProvider<hub::IDialogues, Dialogues>> dialogues;
  std::optional<testsupport::FakeProvider<hub::IRole, Role>> role;
  std::optional<testsupport::FakeProvider<hub::IBag, Bag>> bag;
  std::optional<testsupport::FakeProvider<hub::IHome, Bag>> home;
  std::optional<testsupport::FakeProvider<hub::ITeam, Team>> team;
  std::optional<testsupport::FakeProvider<hub::IChapters, Chapters>> chapters;
  std::optional<testsupport::FakeProvider<hub::IMinigames, Minigames>> minigames;
};

// The opening names the NPC, lets it say its gossip line, then offers the menu: the tasks by
// state then id, then the services in the server's order; eleven entries make two pages of
// ten, the first tips name the page and the first entry.
TEST_F(NpcPanelTest, TheMenuListsTasksByStateThenIdThenServicesOnPagesOfTen) {
  (*tasks)->atNpc = {7, 3, 5, 1, 2, 4, 6, 8};
  (*tasks)->states = {{7, T::FinishedNoAward}, {3, T::CanGet}, {5, T::FinishedNoAward},
                      {1, T::InProgress},      {2, T::CanGet}, {4, T::CanGet},
                      {6, T::InProgress},      {8, T::CanGet}};
  Services({{S::Station, 0}, {S::Tavern, 0}, {S::Hunt, 0}});
  ViewManager::GetInstance().ShowView(NpcPanel::kName, -1, std::any(kNpc));
  Frame(2);
  EXPECT_TRUE(Called("role(off)"));
  EXPECT_EQ(Heard(), (Rows{"[speech] menu zheng"}));
  ASSERT_EQ(Panel()->GetStage(), Stage::Gossip);
  FinishSpeech();
  Frame(2);
  EXPECT_TRUE(Called("npc.say(" + std::to_string(kGossip) + ")"));
  ASSERT_EQ(Panel()->GetStage(), Stage::Menu);
  std::vector<int> order;
  for (const auto& m : Panel()->Menus())
    order.push_back(m.type == NpcPanel::NpcMenu::Type::Task ? m.taskCfgId : -m.service - 100);
  EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 8, 1, 6, 5, 7, -100, -102, -182}));
  ASSERT_EQ(Panel()->Labels().size(), 10u);
  EXPECT_EQ(Panel()->Labels()[6], "task t5 done");
  EXPECT_EQ(Panel()->Labels()[8], "station");
  EXPECT_EQ(Heard(), (Rows{"[speech] page 一task t2"}));

  Swipe(SwipeDirection::Left, 2);
  EXPECT_EQ(Panel()->MenuPage(), 1);
  EXPECT_EQ(Panel()->Labels(), (Rows{"hunt"}));
  EXPECT_EQ(Heard(), (Rows{"[speech] page 二hunt"}));
  Swipe(SwipeDirection::Left, 2);
  EXPECT_EQ(Panel()->MenuPage(), 1);
  EXPECT_EQ(Heard(), (Rows{"[speech] last page"}));
}

// An idle player hears the introduction, the page and the selection again after the silence:
// the three texts joined as they stand, with no separator of the panel's own.
TEST_F(NpcPanelTest, TheTipsRepeatWithTheIntroductionAfterTheSilence) {
  struct Case {
    int services;
    Rows opening, repeated;
  };
  for (const Case& c :
       {Case{2, {"[speech] menu zheng", "[speech] station"}, {"[speech] menu zhengstation"}},
        Case{11,
             {"[speech] menu zheng", "[speech] page 一station"},
             {"[speech] menu zheng二 pages, page 一station"}}}) {
    SCOPED_TRACE(c.services);
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 1000;
    Services(std::vector<hub::IWorld::NpcService>(static_cast<std::size_t>(c.services),
                                                  {S::Station, 0}));
    Open();
    EXPECT_EQ(Heard(), c.opening);
    FinishSpeech();
    Clock().AdvanceReal(5);
    Frame();
    EXPECT_EQ(Heard(), c.repeated);
    ViewManager::GetInstance().HideView(ViewManager::Name2Type(NpcPanel::kName));
    Frame(2);
    calls.clear();
  }
}

// A slow swipe counts as none; a quick upward one on the menu closes the panels; the downward
// one closes them from every stage, a dialogue's included.
TEST_F(NpcPanelTest, SwipesCloseTheMenuAndTheDownwardOneWorksInEveryStage) {
  Services({{S::Station, 0}, {S::Battle, 900}});
  (*world)->stations = {1};
  Open();
  Swipe(SwipeDirection::Up, 1, 0.8f);
  EXPECT_NE(Panel(), nullptr);
  Swipe(SwipeDirection::Up);
  FinishSpeech();  // the closing notice
  Frame(2);
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_TRUE(Called("npc.closed(1001)"));
  EXPECT_TRUE(Called("role(on)"));

  Open();
  Swipe(SwipeDirection::Right);  // to the battle entry
  DoubleTap();
  ASSERT_EQ(Panel()->GetStage(), Stage::LogicTree);
  Swipe(SwipeDirection::Down);
  FinishSpeech();
  Frame(2);
  EXPECT_EQ(Panel(), nullptr);
}

// The battle entry plays the NPC's battle dialogue; its end asks the server for the battle and
// hides the panel, unless the team forbids it.
TEST_F(NpcPanelTest, ABattleDialoguesEndRequestsTheBattleOrSaysWhyNot) {
  std::vector<cfg::LogicTreeCfg> nodes(1);
  nodes[0].id = 902;
  nodes[0].leadToBattleCfgId = 7;
  LoadRows(nodes);
  std::vector<cfg::BattleCfg> battles(1);
  battles[0].id = 7;
  battles[0].allowTeam = false;
  LoadRows(battles);
  struct Case {
    int teamState;
    std::string refusal;  // empty: the battle is asked for
  };
  const Case cases[] = {{hub::ITeam::NoTeam, ""},
                        {hub::ITeam::TeamLeader, "[speech] no team battle"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.teamState);
    (*team)->state = c.teamState;
    Services({{S::Battle, 900}});
    Open();
    calls.clear();
    DoubleTap();
    EXPECT_TRUE(Called("tree.play(900,4,1001)"));
    ASSERT_EQ(Panel()->GetStage(), Stage::LogicTree);
    // The end of another tree is not this panel's.
    (*dialogues)->Reach(555, 5, 902);
    EXPECT_EQ(Panel()->GetStage(), Stage::LogicTree);
    (*dialogues)->Reach(900, NpcPanel::kTreeBattle, 902);
    Frame();
    EXPECT_TRUE(Called("tree.release(900)"));
    if (c.refusal.empty()) {
      EXPECT_TRUE(Called("battle(1001,900,902)"));
      EXPECT_EQ(Panel(), nullptr);
    } else {
      EXPECT_FALSE(Called("battle(1001,900,902)"));
      EXPECT_EQ(Heard(), (Rows{Cue(kDoubleTapCue), c.refusal}));
      ASSERT_NE(Panel(), nullptr);
      ViewManager::GetInstance().HideView(ViewManager::Name2Type(NpcPanel::kName));
      Frame();
    }
    calls.clear();
  }
}

// A task to take: its dialogue ends with the closing text; a double tap speaks the accept and
// then sends it; the server's confirmation hides the panel. A task with skipAcceptTips is
// accepted at once, with no text.
TEST_F(NpcPanelTest, ATaskDialoguesEndAcceptsTheTask) {
  std::vector<cfg::LogicTreeCfg> nodes(2);
  nodes[0].id = 301;
  nodes[0].leadToTaskCfgId = 3;
  nodes[1].id = 1001;
  nodes[1].leadToTaskCfgId = 10;
  LoadRows(nodes);
  (*tasks)->atNpc = {3, 10};
  (*tasks)->states = {{3, T::CanGet}, {10, T::CanGet}};
  Open();
  calls.clear();
  DoubleTap();
  EXPECT_TRUE(Called("task.play(3)"));
  (*dialogues)->Reach(300, 1, 301);
  EXPECT_EQ(Panel()->GetStage(), Stage::ReadContent);
  EXPECT_EQ(Heard(), (Rows{Cue(kDoubleTapCue), "[speech] take t3"}));
  DoubleTap();
  EXPECT_EQ(Heard(), (Rows{Cue(kDoubleTapCue), Cue(kAcceptCue), "[speech:more] taken t3"}));
  EXPECT_FALSE(Called("accept(3)"));
  FinishSpeech();
  Frame(2);
  EXPECT_TRUE(Called("accept(3)"));
  TaskEvent::OnAcceptTask.Raise(3);
  Frame();
  EXPECT_EQ(Panel(), nullptr);

  Open();
  Swipe(SwipeDirection::Right);
  calls.clear();
  DoubleTap();
  (*dialogues)->Reach(1000, 1, 1001);
  Frame(2);
  EXPECT_TRUE(Called("accept(10)"));
  EXPECT_EQ(Heard(), (Rows{Cue(kDoubleTapCue)}));
}

// A finished task's dialogue ends with the hand-in text; a double tap hands it in, and the
// server's confirmation hides the panel.
TEST_F(NpcPanelTest, AFinishedTasksDialogueEndHandsTheTaskIn) {
  std::vector<cfg::LogicTreeCfg> nodes(1);
  nodes[0].id = 501;
  nodes[0].finished = true;
  LoadRows(nodes);
  (*tasks)->atNpc = {5};
  (*tasks)->states = {{5, T::FinishedNoAward}};
  Open();
  calls.clear();
  DoubleTap();
  EXPECT_TRUE(Called("task.play(5)"));
  (*dialogues)->Reach(500, NpcPanel::kTreeEndTask, 501);
  EXPECT_EQ(Heard(), (Rows{Cue(kDoubleTapCue), "[speech] hand in t5"}));
  DoubleTap();
  Frame();
  EXPECT_TRUE(Called("tree.release(500)"));
  EXPECT_TRUE(Called("submit(5,501)"));
  TaskEvent::OnSubmitTask.Raise(4);  // another task's answer is not this panel's
  EXPECT_NE(Panel(), nullptr);
  TaskEvent::OnSubmitTask.Raise(5);
  Frame();
  EXPECT_EQ(Panel(), nullptr);
}

// A timed finished task speaks the time left instead of its dialogue while its time runs, and
// plays its end dialogue once the time is up; a finished task that forbids teams is refused in
// a team and plays nothing.
TEST_F(NpcPanelTest, TimedAndTeamRefusedTasksSpeakInsteadOfPlaying) {
  (*tasks)->atNpc = {9, 11};
  (*tasks)->states = {{9, T::FinishedNoAward}, {11, T::FinishedNoAward}};
  struct Case {
    double deadline;  // seconds on the real-time clock
    std::int64_t seconds;
    bool plays;
  };
  for (const Case& c :
       {Case{130, 30, false}, Case{100.001, 0, false}, Case{100, 0, true}, Case{40, 0, true}}) {
    SCOPED_TRACE(c.deadline);
    (*tasks)->deadlineMs = static_cast<std::int64_t>(c.deadline * 1000 + 0.5);
    Open();
    calls.clear();
    DoubleTap();
    if (c.plays) {
      EXPECT_TRUE(Called("task.play(9)"));
    } else {
      EXPECT_EQ(Heard(), (Rows{Cue(kDoubleTapCue),
                               "[speech] left " + Utils::SecondToTime(c.seconds, true, false)}));
      EXPECT_FALSE(Called("task.play(9)"));
    }
    ViewManager::GetInstance().HideView(ViewManager::Name2Type(NpcPanel::kName));
    Frame();
  }
  (*team)->state = hub::ITeam::TeamLeader;
  Open();
  Swipe(SwipeDirection::Right);
  calls.clear();
  DoubleTap();
  EXPECT_EQ(Heard(), (Rows{Cue(kDoubleTapCue), "[speech] not in team t11"}));
  EXPECT_FALSE(Called("task.play(11)"));
}

// A task under way that cannot be handed in here speaks why and plays nothing; the menu comes
// back when the explanation ends, and at once when there is none to speak.
TEST_F(NpcPanelTest, ATaskThatCannotBeHandedInHereSpeaksWhyAndTheMenuComesBack) {
  (*tasks)->atNpc = {1};
  (*tasks)->states = {{1, T::InProgress}};
  (*tasks)->cannotSubmit = true;
  for (const std::string why : {"not here", ""}) {
    SCOPED_TRACE(why);
    (*tasks)->why = why;
    Open();
    calls.clear();
    DoubleTap();
    EXPECT_FALSE(Called("task.play(1)"));
    if (!why.empty()) {
      EXPECT_EQ(Panel()->GetStage(), Stage::CannotSubmitTask);
      EXPECT_EQ(Heard(), (Rows{Cue(kDoubleTapCue), "[speech] not here"}));
      FinishSpeech();
    }
    Frame(2);
    EXPECT_EQ(Panel()->GetStage(), Stage::Menu);
    ViewManager::GetInstance().HideView(ViewManager::Name2Type(NpcPanel::kName));
    Frame();
  }
}

// The station lists its maps as "name(Lv.N)"; choosing one asks the role manager and hides.
TEST_F(NpcPanelTest, TheStationListsMapsWithTheirLevelAndEntersTheChosenOne) {
  std::vector<cfg::MapCfg> maps(2);
  maps[0].id = 1;
  maps[0].name = "town";
  maps[0].accessLevel = 1;
  maps[1].id = 2;
  maps[1].name = "hill";
  maps[1].accessLevel = 20;
  LoadRows(maps);
  (*world)->stations = {1, 2};
  Services({{S::Station, 0}});
  Open();
  calls.clear();
  DoubleTap();
  ASSERT_EQ(Panel()->GetStage(), Stage::Map);
  EXPECT_EQ(Panel()->Labels(), (Rows{"town(Lv.1)", "hill(Lv.20)"}));
  EXPECT_EQ(Heard(), (Rows{Cue(kDoubleTapCue), "[speech] mapstown"}));
  Swipe(SwipeDirection::Right);
  DoubleTap();
  EXPECT_TRUE(Called("enterMap(2)"));
  EXPECT_EQ(Panel(), nullptr);
}

// A chapter entry speaks its level's limit (and the recommended power when there is one); the
// check refuses in order: no entries left, no team, a member below the level by name.
TEST_F(NpcPanelTest, AChapterEntrySpeaksItsLevelAndChecksTheTeamInOrder) {
  cfg::ChapterCfg chapter;
  chapter.id = 2;
  chapter.listChapterLevel.resize(7);
  chapter.listChapterLevel[6].levelLimit = 30;
  chapter.listChapterLevel[6].recommendCombat = 500;
  LoadRows(std::vector<cfg::ChapterCfg>{chapter});
  Services({{48, 0}});  // WolfCave7: level index 6
  Open();
  EXPECT_EQ(Heard(), (Rows{"[speech] menu zheng", "[speech] wolf cave level 三十 power 五百"}));
  struct Case {
    std::optional<int> left;
    int state;
    std::vector<hub::ITeam::Member> members;
    std::string heard;  // empty: the chapter panel is asked for
  };
  const hub::ITeam::Member high{"lead", "", 40, 0}, low{"wu", "", 10, 0};
  const Case cases[] = {
      {0, hub::ITeam::TeamLeader, {high, high}, "[speech] no times"},
      {1, hub::ITeam::NoTeam, {}, "[speech] no team"},
      {1, hub::ITeam::TeamLeader, {high, low, low}, "[speech] wu is too low"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heard);
    (*chapters)->left = c.left;
    (*team)->state = c.state;
    (*team)->members = c.members;
    DoubleTap();
    EXPECT_EQ(Heard(), (Rows{Cue(kDoubleTapCue), c.heard}));
    EXPECT_EQ(Panel()->GetStage(), Stage::Menu);
  }
}

// Recycling: items then room designs; the quantity stops at the owned count silently and at
// the most per request with a tip; a confirmation sends once, a second one while the request
// is pending sends nothing; the result is spoken and the list comes back, also when there is
// nothing to speak.
TEST_F(NpcPanelTest, RecyclingChoosesAQuantityAndSendsOneRequestAtATime) {
  std::vector<cfg::ItemCfg> items(2);
  items[0].id = 100;
  items[0].name = "ore";
  items[1].id = 101;
  items[1].name = "silk";
  LoadRows(items);
  cfg::RoomDesignCfg design;
  design.id = 5;
  design.name = "hall";
  LoadRows(std::vector<cfg::RoomDesignCfg>{design});
  cfg::RecycleConstantCfg limit;
  limit.id = 1;
  limit.ItemMax = 10;
  LoadRows(std::vector<cfg::RecycleConstantCfg>{limit});
  (*bag)->items = {100, 101};
  (*bag)->designs = {5};
  (*bag)->owned = {{100, 20}, {101, 3}, {5, 1}};
  Services({{S::Recycle, 0}});
  Open();
  calls.clear();
  DoubleTap();
  ASSERT_EQ(Panel()->GetStage(), Stage::Recycle);
  EXPECT_EQ(Panel()->Labels(), (Rows{"ore x20 ", "silk x3 ", "hall x1"}));

  // 20 owned, at most 10: nine steps reach 10, the tenth speaks the most.
  DoubleTap();
  ASSERT_EQ(Panel()->GetStage(), Stage::SelectRecycleNum);
  for (int i = 0; i < 9; ++i) Swipe(SwipeDirection::Right);
  EXPECT_EQ(Panel()->RecycleNum(), 10);
  calls.clear();
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Heard(), (Rows{"[speech] max 十"}));
  EXPECT_EQ(Panel()->RecycleNum(), 10);
  Swipe(SwipeDirection::Up);
  // 3 owned: the quantity stops at 3.
  Swipe(SwipeDirection::Right);
  ASSERT_EQ(Panel()->GetStage(), Stage::Recycle);
  DoubleTap();
  for (int i = 0; i < 5; ++i) Swipe(SwipeDirection::Right);
  EXPECT_EQ(Panel()->RecycleNum(), 3);
  DoubleTap();
  ASSERT_EQ(Panel()->GetStage(), Stage::ConfirmRecycle);
  calls.clear();
  DoubleTap();
  DoubleTap();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "recycle(101,3)"), 1);
  EXPECT_TRUE(Panel()->RecyclePending());

  RecycleEvent::OnRecycle.Raise(RecycleEvent::Success, std::string("two silver"));
  Frame();
  EXPECT_EQ(Heard(), (Rows{"[speech] recycled for,two silver"}));
  DoubleTap();
  EXPECT_FALSE(Called("recycle(101,3)"));
  FinishSpeech();
  Frame(2);
  EXPECT_EQ(Panel()->GetStage(), Stage::Recycle);
  EXPECT_FALSE(Panel()->RecyclePending());

  // A result with nothing to say goes on at once.
  DoubleTap();
  DoubleTap();
  DoubleTap();
  RecycleEvent::OnRecycle.Raise(99, std::string());
  Frame(2);
  EXPECT_EQ(Panel()->GetStage(), Stage::Recycle);
  EXPECT_FALSE(Panel()->RecyclePending());
}

// A recycling list longer than ten entries is paged; an entry that goes after a recycling
// leaves the selection on the page.
TEST_F(NpcPanelTest, ALongRecyclingListIsPagedAndTheSelectionClampedAfterARefill) {
  std::vector<cfg::ItemCfg> items;
  for (int i = 0; i < 12; ++i) {
    cfg::ItemCfg item;
    item.id = 100 + i;
    item.name = "i" + std::to_string(i);
    items.push_back(item);
    (*bag)->items.push_back(item.id);
    (*bag)->owned[item.id] = 1;
  }
  LoadRows(items);
  Services({{S::Recycle, 0}});
  Open();
  DoubleTap();
  EXPECT_EQ(Panel()->Labels().size(), 10u);
  calls.clear();
  Swipe(SwipeDirection::Left, 2);
  EXPECT_EQ(Panel()->ItemPage(), 1);
  EXPECT_EQ(Panel()->Labels().size(), 2u);
  const Rows turned = Heard();
  ASSERT_FALSE(turned.empty());
  EXPECT_EQ(turned.back().rfind("[speech] page 二i10", 0), 0u) << turned.back();
  Swipe(SwipeDirection::Right);  // the page's second entry, i11
  DoubleTap();
  DoubleTap();
  DoubleTap();
  EXPECT_TRUE(Called("recycle(111,1)"));
  (*bag)->items.pop_back();
  RecycleEvent::OnRecycle.Raise(RecycleEvent::Success, std::string());
  FinishSpeech();
  Frame(2);
  ASSERT_EQ(Panel()->GetStage(), Stage::Recycle);
  EXPECT_EQ(Panel()->Labels().size(), 1u);
  calls.clear();
  DoubleTap();
  DoubleTap();
  DoubleTap();
  EXPECT_TRUE(Called("recycle(110,1)"));
}

// The recycling history names a record's thing as a room design up to id 60 and as an item
// from 61 on, and tells a record that gave nothing back as such.
TEST_F(NpcPanelTest, TheRecyclingHistoryNamesDesignsUpTo60AndItemsFrom61) {
  std::vector<cfg::ItemCfg> items(2);
  items[0].id = 60;
  items[0].name = "item60";
  items[1].id = 61;
  items[1].name = "item61";
  LoadRows(items);
  std::vector<cfg::RoomDesignCfg> designs(2);
  designs[0].id = 60;
  designs[0].name = "design60";
  designs[1].id = 61;
  designs[1].name = "design61";
  LoadRows(designs);
  cfg::NpcTypeCfg type;
  type.id = 1;
  type.type = S::RecycleRcord;
  type.str_table_id = 106;
  type.activity_table_type = -1;
  type.relevancy_str_id = -1;
  LoadRows(std::vector<cfg::NpcTypeCfg>{type});
  (*bag)->records = {{1700000000, 60, 1, {}}, {1700000000, 61, 2, {{61, 3}}}};
  Services({{S::RecycleRcord, 0}});
  Open();
  DoubleTap();
  ASSERT_EQ(Panel()->GetStage(), Stage::RecycleRecord);
  EXPECT_EQ(Panel()->Labels(), (Rows{"1 design60 for nothing", "2 item61 for 3 item61"}));
}

// The quiz service stands for one entry per quiz activity open at this NPC, named after it;
// while none is open it stands for none.
TEST_F(NpcPanelTest, TheQuizServiceListsTheOpenQuizActivitiesOfThisNpc) {
  std::vector<cfg::AnswerActivityCfg> quizzes(4);
  for (int i = 0; i < 4; ++i) {
    quizzes[static_cast<std::size_t>(i)].activity_id = 70 + i;
    quizzes[static_cast<std::size_t>(i)].activity_name = "quiz" + std::to_string(i);
    quizzes[static_cast<std::size_t>(i)].trigger_npc = i == 3 ? 2002 : kNpc;
  }
  LoadRows(quizzes);
  Services({{S::AnswerActivity, 0}, {S::Station, 0}});
  (*minigames)->open = {{70, true}, {72, true}, {73, true}};
  Open();
  EXPECT_EQ(Panel()->Labels(), (Rows{"quiz0", "quiz2", "station"}));
  ViewManager::GetInstance().HideView(ViewManager::Name2Type(NpcPanel::kName));
  Frame();
  (*minigames)->open.clear();
  Open();
  EXPECT_EQ(Panel()->Labels(), (Rows{"station"}));
}

// A dream play's start: another play unfinished names it; success hides the panel.
TEST_F(NpcPanelTest, ADreamPlaysStartIsAnsweredByItsResult) {
  std::vector<cfg::DreamPlayCfg> plays(2);
  plays[0].id = 1;
  plays[0].playName = "first";
  plays[0].npcType = S::DreamPlot;
  plays[1].id = 2;
  plays[1].playName = "second";
  plays[1].npcType = S::DreamPlot;
  LoadRows(plays);
  Services({{S::DreamPlot, 0}});
  Open();
  DoubleTap();
  ASSERT_EQ(Panel()->GetStage(), Stage::DreamPlot);
  EXPECT_EQ(Panel()->Labels(), (Rows{"first", "second"}));
  calls.clear();
  DreamEvent::OnStartDream.Raise(5, 1);
  EXPECT_EQ(Heard(), (Rows{"[speech] finish first first"}));
  DreamEvent::OnStartDream.Raise(0, 0);
  Frame();
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_EQ(Heard(), (Rows{"[speech] dreaming"}));
}

// Raiding lists only the dream tower's plays; a play whose cost the role lacks is refused
// without a request, and the list takes a double tap again when the refusal has been said.
TEST_F(NpcPanelTest, RaidingChecksTheCostBeforeSending) {
  std::vector<cfg::ItemCfg> items(2);
  items[0].id = 100;
  items[0].name = "ore";
  items[1].id = 101;
  items[1].name = "silk";
  LoadRows(items);
  std::vector<cfg::DreamPlayCfg> plays(2);
  plays[0].id = 1;
  plays[0].playName = "tower";
  plays[0].npcType = S::DreamTower;
  plays[0].raiding_cost = "100,2;101,1";
  plays[1].id = 2;
  plays[1].playName = "plot";
  plays[1].npcType = S::DreamPlot;
  LoadRows(plays);
  (*world)->raiding = {2, 1};
  (*bag)->owned = {{100, 1}, {101, 5}};
  Services({{S::DreamTowerRaiding, 0}});
  Open();
  DoubleTap();
  EXPECT_TRUE(Called("raidingList"));
  calls.clear();
  NpcEvent::OnGetCanRaidingList.Raise();
  ASSERT_EQ(Panel()->GetStage(), Stage::DreamTowerRaiding);
  EXPECT_EQ(Panel()->Labels(), (Rows{"tower costs 2 ore 1 silk raid"}));
  EXPECT_EQ(Heard(), (Rows{"[speech] tower costs 二 ore 一 silk raid"}));
  DoubleTap();
  DoubleTap();
  EXPECT_EQ(Heard(), (Rows{"[speech] cannot raid"}));
  EXPECT_FALSE(Called("raid(1)"));
  FinishSpeech();
  Frame(2);
  (*bag)->owned[100] = 2;
  DoubleTap();
  EXPECT_TRUE(Called("raid(1)"));
}

}  // namespace

// A map game's service asks the game first; only an allowed entry goes on to its panel (not
// built here: the panel's absence is reported).
TEST_F(NpcPanelTest, AMapGamesServiceOpensItsPanelOnlyWhenTheGameAllowsTheEntry) {
  testsupport::FakeProvider<hub::IMinigames, Games> games;
  std::vector<cfg::NpcTypeCfg> types;
  for (int type : {S::Poem, S::Melody}) {
    cfg::NpcTypeCfg t;
    t.id = type + 1;
    t.type = type;
    t.str_table_id = 101;
    t.activity_table_type = -1;
    t.relevancy_str_id = -1;
    types.push_back(t);
  }
  LoadRows(types);
  struct Case {
    int service;
    bool can;
    const char* asked;
    const char* panel;
  };
  const std::vector<Case> cases = {{S::Poem, false, "poem", "PoemPanel"},
                                   {S::Poem, true, "poem", "PoemPanel"},
                                   {S::Melody, false, "melody", "MelodyPanel"},
                                   {S::Melody, true, "melody", "MelodyPanel"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + (c.can ? " allowed" : " refused"));
    engine::LogRecorder log;
    games->can = c.can;
    games->asked.clear();
    Services({{c.service, 0}});
    Open();
    DoubleTap();
    EXPECT_EQ(games->asked, (std::vector<std::string>{c.asked}));
    EXPECT_EQ(log.Contains(std::string(c.panel) + " not available"), c.can);
    ViewManager::GetInstance().HideView(ViewManager::Name2Type(NpcPanel::kName));
    Frame();
  }
}

}  // namespace npc_panel_test
