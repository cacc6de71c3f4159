// The pop-up queue: its gates, ordering rules, look-ups, and the ends that keep it from jamming.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/TTSInfo.h"
#include "engine/AndroidHost.h"
#include "hub/Hub.h"
#include "hub/IBuddies.h"
#include "hub/IGuide.h"
#include "hub/INavigation.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "shell/NoticeViewContext.h"
#include "shell/ProjectUtils.h"
#include "shell/ShellTestEnv.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "ui/TestPanels.h"
#include "ui/UiTestEnv.h"

namespace view_queue_test {

using namespace uitest;
using Type = ViewContext::Type;

namespace {

// A pop-up panel as the features write them: it ends its context when it hides.
class QueuedPanel : public RecordingView {
 protected:
  // The base records the hide first, then the queue is told, so by the time HideView<Panel>()
  // returns the context has ended without a further frame. HideView names no context: it ends
  // whichever one is showing. The null check lets a panel hide when no queue exists.
  void onHide(ui::ViewType child) override {
    RecordingView::onHide(child);
    if (ViewQueue* q = ViewQueue::Instance()) q->HideView();
  }
};
class TeamInvitePanel : public QueuedPanel {
 public:
  // The same string must stand in the layout list of the fixture's SetUp, which writes one layout
  // for each panel name registered there.
  static constexpr const char* kName = "TeamInvitePanel";
};
class LevelUpPanel : public QueuedPanel {
 public:
  static constexpr const char* kName = "LevelUpPanel";
};
// A panel that forgets to end its context.
class AchieveFinishedPanel : public RecordingView {
 public:
  static constexpr const char* kName = "AchieveFinishedPanel";
};

// A notice without a panel: its time on show is tied to `speech` alone. Leave `speech` null for a
// line the speech engine refused; give it a duration and leave `finished` unset for one still
// being said. The counters tell the tests how often the queue started and stopped it.
class NoticeContext : public ViewContext {
 public:
  explicit NoticeContext(bool map = false) : map_(map) {}
  Type GetType() const override { return Type::Notice; }
  // Map notices and plain ones share Type::Notice, so this flag is the only thing that tells them
  // apart when map notices are removed.
  bool IsMapNotice() const override { return map_; }
  void Stop() override { ++stops; }
  // The speech is read here, once, so a test must set it before the frame in which the queue shows
  // this context.
  bool Play(ViewQueue& q) override {
    ++plays;
    q.EndWhenSpeechEnds(speech);
    return true;
  }
  TTSInfoPtr speech;
  int plays = 0, stops = 0;

 private:
  bool map_;
};

// Builds a level-up as one reward would cause it: whether the role itself rose, and the ids of the
// buddies that did. Two of these waiting together get merged, so the lists may overlap.
std::shared_ptr<LevelUpViewContext> LevelUp(bool role, std::vector<int> buddies) {
  auto c = std::make_shared<LevelUpViewContext>();
  c->levelUpSum->ifRoleLevelUp = role;
  c->levelUpSum->listBuddyCfgId = std::move(buddies);
  return c;
}

// A context with an empty payload. The key is what the look-ups and removals compare, such as the
// 42 in IsTeamInvite(42); it defaults to 0 for kinds where the test does not care.
ViewContextPtr Kind(Type t, std::int64_t key = 0) {
  return std::make_shared<KindViewContext>(t, std::any{}, key);
}

// The subsystems the queue asks, as their rows answer: by default every gate is open.
struct FakeRole : hub::IRole {
  bool controllable = true;
  bool IsRoleControllable() override { return controllable; }
};
struct FakeNavigation : hub::INavigation {
  bool navigating = false;
  bool IsNavigating() override { return navigating; }
};
struct FakeWorld : hub::IWorld {
  bool ready = true;
  bool IsReady() override { return ready; }
};
struct FakeGuide : hub::IGuide {
  bool guiding = false;
  bool player = false;  // a guide player is built
  int played = 0;
  bool IsGuiding() override { return guiding; }
  bool Play(int id) override {
    // A refusal leaves `played` untouched, so a test can tell a guide that was turned down from
    // one that began.
    if (!player) return false;
    played = id;
    return true;
  }
};
struct FakeBuddies : hub::IBuddies {
  bool byQuality = false;  // the buddies' order: descending ids
  // Both orders are strict: two equal ids come before each other in neither, as a sort's
  // comparison requires.
  bool BuddyBefore(int a, int b) override { return byQuality ? a > b : a < b; }
};

// Runs a real ViewQueue against fakes of the five subsystems it asks. Time moves only as a test
// pumps frames or advances the clock, so each test decides in which frame a gate opens or a limit
// passes.
class ViewQueueTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Hooks::Reset();
    ProjectUtils::Reset();
    hub::Hub::Reset();
    ViewQueue::Reset();
    // The fakes go in after the hub's reset, since a reset puts the hub back to its defaults. That
    // is why they are optionals filled here and not plain members, which would be built before
    // SetUp runs.
    role.emplace();
    navigation.emplace();
    world.emplace();
    guide.emplace();
    buddies.emplace();
    ui::RegisterView<TeamInvitePanel>();
    ui::RegisterView<LevelUpPanel>();
    ui::RegisterView<AchieveFinishedPanel>();
    for (const char* n : {"TeamInvitePanel", "LevelUpPanel", "AchieveFinishedPanel"})
      WriteLayout(n, PanelLayout(n));
    queue = &engine::SceneObject::CreateHiddenPersistent("Queue")->AddComponent<ViewQueue>();
    emptied = 0;
    // Counts how often the queue reports itself empty. The handler captures this fixture, so it is
    // good only for the length of one test.
    ViewQueue::OnQueueEmpty.Add([this] { ++emptied; });
  }
  void TearDown() override {
    ViewQueue::Reset();
    UiTest::TearDown();
    Hooks::Reset();
  }

  // Lists the kinds from front to back. A showing context stays in the list as its first entry
  // until it ends, so expected orders must include it.
  std::vector<Type> Kinds() const {
    std::vector<Type> out;
    for (const auto& c : queue->Contexts()) out.push_back(c->GetType());
    return out;
  }
  // Shows the head (the player is free) without ending it.
  void ShowHead() { Pump(1); }

  // Not owned here: the component belongs to the scene object made in SetUp.
  ViewQueue* queue = nullptr;
  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::INavigation, FakeNavigation>> navigation;
  std::optional<testsupport::FakeProvider<hub::IWorld, FakeWorld>> world;
  std::optional<testsupport::FakeProvider<hub::IGuide, FakeGuide>> guide;
  std::optional<testsupport::FakeProvider<hub::IBuddies, FakeBuddies>> buddies;
  int emptied = 0;
};

TEST_F(ViewQueueTest, IdsCountUpFromTheFixedStartAndEachAddIsLogged) {
  queue->Add(Kind(Type::TeamInvite, 1));
  queue->AddFront(Kind(Type::Notice));
  // Ids follow the order of adding, not the place in the queue: the invitation came first and has
  // +1, though the notice put in front of it holds index 0 with +2.
  EXPECT_EQ(queue->Contexts()[1]->id, 20170125 + 1);
  EXPECT_EQ(queue->Contexts()[0]->id, 20170125 + 2);
  EXPECT_TRUE(Logged("add TeamInvite"));
  EXPECT_TRUE(Logged("add front Notice"));
}

TEST_F(ViewQueueTest, NothingShowsUntilEveryGateIsOpenThenTheHeadShowsInTheNextFrame) {
  // References into the fakes, so that a plain assignment below is what the queue reads in the
  // next frame.
  bool& controllable = (*role)->controllable;
  bool& navigating = (*navigation)->navigating;
  bool& mapReady = (*world)->ready;
  bool& guiding = (*guide)->guiding;
  queue->Add(Kind(Type::TeamInvite, 7));
  struct Case {
    const char* what;
    bool controllable, navigating, mapReady, guiding;
  };
  // Each row closes one gate and leaves the other three open, so a gate the queue failed to ask
  // about would let the invitation show.
  for (const Case& c : {Case{"not controllable", false, false, true, false},
                        Case{"navigating", true, true, true, false},
                        Case{"map not ready", true, false, false, false},
                        Case{"guiding", true, false, true, true}}) {
    SCOPED_TRACE(c.what);
    controllable = c.controllable;
    navigating = c.navigating;
    mapReady = c.mapReady;
    guiding = c.guiding;
    Pump(3);
    EXPECT_FALSE(queue->IsShowing());
  }
  controllable = true;
  // Setting both to true works in opposite ways: it opens the map's gate but closes the
  // navigation's, which leaves navigation as the one thing holding the queue in the next frame.
  navigating = mapReady = true;
  guiding = false;
  Pump(1);
  EXPECT_FALSE(queue->IsShowing());  // still navigating
  navigating = false;
  Pump(1);
  EXPECT_TRUE(queue->IsShowing());
  EXPECT_EQ(queue->CurID(), 20170125 + 1);
  // The context counts as showing from the frame it is picked; its panel is given a few more
  // frames to come up.
  Pump(3);
  EXPECT_TRUE(ViewManager::GetInstance().IsShow<TeamInvitePanel>());
}

// A menu the player opened holds the waiting contexts back until the player has been back on
// the world's screen for a few frames running: a frame free between two panels, or an input
// dialog open, does not let them out.
TEST_F(ViewQueueTest, ContextsHeldForThePlayerShowOnlyOnceThePlayerIsBackForAFewFrames) {
  bool& controllable = (*role)->controllable;
  queue->Add(Kind(Type::TeamInvite, 7));
  controllable = false;  // the menu holds the role
  queue->HoldForPlayer();
  Pump(3);
  controllable = true;  // a frame between the menu and the panel it opens
  // One free frame starts the count of frames the player has been back; losing control again must
  // start it over, or the invitation would show over the panel being opened.
  Pump(1);
  controllable = false;
  Pump(2);
  EXPECT_FALSE(queue->IsShowing());
  controllable = true;
  engine::AndroidHost& host = engine::AndroidHost::Instance();
  host.InstallDesktopHost();
  // A prompter that does nothing leaves the dialog open until CancelDialog, so the test chooses
  // when it closes.
  host.SetDialogPrompter([](const engine::AndroidHost::Dialog&) {});
  host.Call(host.CurrentActivity(), "InputGiftCode", {});
  ASSERT_NE(host.OpenDialog(), nullptr);
  // More frames than the hold needs, with the role controllable throughout: only the open dialog
  // can be what keeps the contexts back.
  Pump(ViewQueue::kPlayerBackFrames + 2);
  EXPECT_FALSE(queue->IsShowing()) << "an open dialog is not the world's screen";
  host.CancelDialog();
  host.SetDialogPrompter(nullptr);
  // The count begins when the dialog closes. One frame short of kPlayerBackFrames the hold still
  // stands; the two frames after that pass the limit and show the head.
  Pump(ViewQueue::kPlayerBackFrames - 1);
  EXPECT_TRUE(queue->HeldForPlayer());
  Pump(2);
  EXPECT_FALSE(queue->HeldForPlayer());
  EXPECT_TRUE(queue->IsShowing());
}

TEST_F(ViewQueueTest, APanelThatHidesEndsItsContextAndTheNextOneComes) {
  queue->Add(Kind(Type::TeamInvite, 1));
  queue->Add(LevelUp(true, {}));
  Pump(4);
  ASSERT_TRUE(ViewManager::GetInstance().IsShow<TeamInvitePanel>());
  ViewManager::GetInstance().HideView<TeamInvitePanel>();
  // Checked before any frame is pumped: the panel's own onHide ended the context. The queue still
  // holds the level-up, so the empty event has not been raised.
  EXPECT_TRUE(Logged("hide TeamInvite"));
  EXPECT_EQ(emptied, 0);
  Pump(4);
  EXPECT_TRUE(ViewManager::GetInstance().IsShow<LevelUpPanel>());
  ViewManager::GetInstance().HideView<LevelUpPanel>();
  EXPECT_TRUE(queue->IsEmpty());
  EXPECT_EQ(emptied, 1);
  queue->HideView();  // nothing showing: nothing happens, nothing raised
  EXPECT_EQ(emptied, 1);
}

TEST_F(ViewQueueTest, TwoLevelUpsQueuedBehindAShowingRewardBecomeOneAtTheBack) {
  (*buddies)->byQuality = true;
  queue->Add(Kind(Type::TeamInvite, 1));
  ShowHead();
  queue->Add(LevelUp(true, {3, 1}));
  queue->Add(Kind(Type::Notice));
  queue->Add(LevelUp(false, {1, 5}));
  // The first level-up left its place ahead of the notice, and the merged one stands where the
  // second was added.
  ASSERT_EQ(Kinds(), (std::vector<Type>{Type::TeamInvite, Type::Notice, Type::LevelUp}));
  auto* merged = dynamic_cast<LevelUpViewContext*>(queue->Contexts().back().get());
  ASSERT_NE(merged, nullptr);
  EXPECT_TRUE(merged->levelUpSum->ifRoleLevelUp);
  // The lists {3, 1} and {1, 5} join into three ids, with the shared 1 kept once, ordered by
  // BuddyBefore, here descending. The role's flag is true because one of the two had it.
  EXPECT_EQ(merged->levelUpSum->listBuddyCfgId, (std::vector<int>{5, 3, 1}));
}

TEST_F(ViewQueueTest, ALevelUpAddedWhileOneShowsWaitsBehindIt) {
  queue->Add(LevelUp(false, {1}));
  ShowHead();
  queue->Add(LevelUp(true, {2}));
  ASSERT_EQ(Kinds(), (std::vector<Type>{Type::LevelUp, Type::LevelUp}));
  auto* second = dynamic_cast<LevelUpViewContext*>(queue->Contexts().back().get());
  // The showing level-up is left out of merging, so the new one keeps just its own buddy 2 and
  // does not take over the 1 already on screen.
  EXPECT_EQ(second->levelUpSum->listBuddyCfgId, (std::vector<int>{2}));
}

TEST_F(ViewQueueTest, ARewardAddedAtTheFrontComesRightBeforeTheLevelUpItCaused) {
  queue->Add(Kind(Type::Notice));
  queue->Add(Kind(Type::TeamInvite, 1));
  queue->Add(LevelUp(true, {}));
  // Adding at the front also pulls the waiting level-up forward from the back to index 1; the
  // notice and the invitation keep their order behind the pair.
  queue->AddFront(Kind(Type::SimpleReward));
  EXPECT_EQ(Kinds(), (std::vector<Type>{Type::SimpleReward, Type::LevelUp, Type::Notice,
                                        Type::TeamInvite}));
}

TEST_F(ViewQueueTest, WhileAGuideRunsTaskPopUpsWaitBehindEverythingElse) {
  (*guide)->guiding = true;
  queue->Add(Kind(Type::Task));
  queue->Add(Kind(Type::Task));
  queue->Add(Kind(Type::Notice));
  // The notice was added last but stands first: during a guide, anything that is not a task goes
  // in ahead of the tasks already waiting.
  EXPECT_EQ(Kinds(), (std::vector<Type>{Type::Notice, Type::Task, Type::Task}));
  (*guide)->guiding = false;
  queue->Add(Kind(Type::Task));
  // With the guide over, adding is a plain append again, so the invitation stays behind the tasks.
  queue->Add(Kind(Type::TeamInvite, 1));
  EXPECT_EQ(Kinds().back(), Type::TeamInvite);
}

TEST_F(ViewQueueTest, InvitationsAreQueuedOncePerSource) {
  queue->Add(Kind(Type::TeamInvite, 42));
  queue->Add(Kind(Type::FriendFight, 7));
  queue->Add(Kind(Type::SpringInter, 8));
  queue->Add(Kind(Type::AcceptSworn, 9));
  // These look-ups answer whether an invitation may still be queued: false means one from that
  // source already waits, true means there is none.
  EXPECT_FALSE(queue->IsTeamInvite(42));
  EXPECT_TRUE(queue->IsTeamInvite(43));
  EXPECT_FALSE(queue->IsFriendFight(7));
  EXPECT_TRUE(queue->IsFriendFight(8));
  EXPECT_FALSE(queue->IsSpringInter(8));
  EXPECT_FALSE(queue->IsAcceptSworn(9));
  // Key 7 is in the queue, but for a FriendFight. Keys are compared within one kind, so a sworn
  // invitation from 7 is still free to come.
  EXPECT_TRUE(queue->IsAcceptSworn(7));
}

TEST_F(ViewQueueTest, RemovalsNeverTouchTheShowingContext) {
  queue->Add(Kind(Type::AchieveFinished, 5));
  queue->Add(Kind(Type::AchieveFinished, 5));
  queue->Add(Kind(Type::Guide, 3));
  queue->Add(Kind(Type::Task, 0));
  ShowHead();
  ASSERT_TRUE(queue->IsShowing());
  // Two contexts carry key 5, one showing and one waiting. Only the waiting one goes; taking the
  // head would pull it from under its panel.
  queue->RemoveAchieveFinishedViewContext(5);
  EXPECT_EQ(Kinds(), (std::vector<Type>{Type::AchieveFinished, Type::Guide, Type::Task}));
  queue->RemoveGuideViewContext(3);
  queue->RemoveFactionLoopTaskViewContext();  // the faction loop is 0 without constants
  EXPECT_EQ(Kinds(), (std::vector<Type>{Type::AchieveFinished}));
}

TEST_F(ViewQueueTest, AShowingMapNoticeIsStoppedAndTheNextQueuedOneRemoved) {
  auto showing = std::make_shared<NoticeContext>(true);
  showing->speech = std::make_shared<TTSInfo>();
  showing->speech->duration = 60000;  // accepted, still speaking
  auto plain = std::make_shared<NoticeContext>(false);
  auto waiting = std::make_shared<NoticeContext>(true);
  auto last = std::make_shared<NoticeContext>(true);
  queue->Add(showing);
  queue->Add(plain);
  queue->Add(waiting);
  queue->Add(last);
  ShowHead();
  ASSERT_EQ(showing->plays, 1);
  // Does two things in one call: stops the showing map notice, which stays in the list, and
  // removes the first waiting map notice, passing over the plain one. That leaves showing, plain,
  // last, so index 2 is `last`.
  queue->RemoveMapNoticeViewContext();
  EXPECT_EQ(showing->stops, 1);
  ASSERT_EQ(queue->Contexts().size(), 3u);
  EXPECT_EQ(queue->Contexts()[2].get(), last.get());
}

TEST_F(ViewQueueTest, KindsThatShowNothingAreDroppedSoTheQueueGoesOn) {
  queue->Add(Kind(Type::Function));
  queue->Add(Kind(static_cast<Type>(99)));
  queue->Add(Kind(Type::TeamInvite, 1));
  // One context is dropped per frame, which is why each log line is looked for after its own pump.
  // A value outside the known kinds is dropped the same way and logged by its number.
  Pump(1);
  EXPECT_TRUE(Logged("[ViewQueue.Show] the kind Function shows nothing: dropped"));
  Pump(1);
  EXPECT_TRUE(Logged("[ViewQueue.Show] the kind Unknown(99) shows nothing: dropped"));
  Pump(4);
  EXPECT_TRUE(ViewManager::GetInstance().IsShow<TeamInvitePanel>());
}

TEST_F(ViewQueueTest, AContextWhosePanelIsNotUpEndsAfterTheGrace) {
  // ChapterFinishPanel is not built; AchieveFinishedPanel hides without ending its context.
  queue->Add(Kind(Type::ChapterFinish));
  queue->Add(Kind(Type::AchieveFinished, 1));
  queue->Add(Kind(Type::TeamInvite, 1));
  Pump(1);
  ASSERT_EQ(queue->CurViewContext()->GetType(), Type::ChapterFinish);
  // One second short of the grace the context must remain; the two seconds added next carry it one
  // second past.
  Clock().Advance(ViewQueue::kPanelGraceSeconds - 1);
  Pump(1);
  EXPECT_EQ(queue->CurViewContext()->GetType(), Type::ChapterFinish);
  Clock().Advance(2);
  Pump(1);
  EXPECT_TRUE(Logged("ChapterFinish"));
  Pump(4);
  ASSERT_TRUE(ViewManager::GetInstance().IsShow<AchieveFinishedPanel>());
  // The grace runs only while the panel is not up, so three times its length changes nothing here.
  Clock().Advance(ViewQueue::kPanelGraceSeconds * 3);  // up as long as the player likes
  Pump(1);
  EXPECT_EQ(queue->CurViewContext()->GetType(), Type::AchieveFinished);
  // This panel does not call the queue when it hides, so its context stays current until the grace
  // has passed, and only then can the invitation come.
  ViewManager::GetInstance().HideView<AchieveFinishedPanel>();
  Clock().Advance(ViewQueue::kPanelGraceSeconds + 1);
  Pump(6);
  EXPECT_TRUE(ViewManager::GetInstance().IsShow<TeamInvitePanel>());
}

TEST_F(ViewQueueTest, ASpeakingContextEndsWithItsSpeechAtOnceWhenRefusedAndOnATimeOut) {
  auto refused = std::make_shared<NoticeContext>();  // no speech: refused
  auto finishes = std::make_shared<NoticeContext>();
  finishes->speech = std::make_shared<TTSInfo>();
  finishes->speech->duration = 1000;
  auto silent = std::make_shared<NoticeContext>();  // accepted, never reports its end
  silent->speech = std::make_shared<TTSInfo>();
  silent->speech->duration = 2000;
  queue->Add(refused);
  queue->Add(finishes);
  queue->Add(silent);
  Pump(1);
  EXPECT_EQ(refused->plays, 1);
  // The refused notice was played and ended within the same frame, leaving two contexts.
  EXPECT_EQ(queue->Contexts().size(), 2u);
  Pump(1);
  ASSERT_EQ(finishes->plays, 1);
  // Reporting the end takes effect at the queue's next frame, so two pumps are needed: the first
  // can end this notice and the second start the silent one.
  finishes->speech->finished = finishes->speech->succeed = true;
  Pump(2);
  ASSERT_EQ(silent->plays, 1);
  // The limit is the speech's own duration, 2000 ms or 2 seconds, plus the grace. The check falls
  // half a second before it, and the next one half a second after.
  Clock().Advance(2 + kSpeechGraceSeconds - 0.5);
  Pump(1);
  EXPECT_FALSE(queue->IsEmpty());
  Clock().Advance(1);
  Pump(1);
  EXPECT_TRUE(queue->IsEmpty());
  EXPECT_TRUE(Logged("its speech did not report its end"));
  // Three contexts ended, but the event is raised only when the last one leaves the queue.
  EXPECT_EQ(emptied, 1);
}

TEST_F(ViewQueueTest, APlotThatNeverEndsFreesTheQueueAfterItsLongestShow) {
  queue->Add(KindViewContext::WithInt(Type::Plot, 5));
  queue->Add(Kind(Type::TeamInvite, 1));
  Pump(1);
  ASSERT_EQ(queue->CurViewContext()->GetType(), Type::Plot);
  // A plot brings its own limit, asked from the context itself. The steps of -1 and +2 seconds
  // check either side of it.
  Clock().Advance(queue->CurViewContext()->MaxShowSeconds() - 1);
  Pump(1);
  EXPECT_EQ(queue->CurViewContext()->GetType(), Type::Plot);
  Clock().Advance(2);
  Pump(6);
  // The id is the fixed start plus one, as the plot was the first context added.
  EXPECT_TRUE(Logged("Plot 20170126 ended: it did not end in time"));
  EXPECT_TRUE(ViewManager::GetInstance().IsShow<TeamInvitePanel>());
}

TEST_F(ViewQueueTest, AGuideWithoutAGuidePlayerEndsAtOnceAndWithOneIsPlayed) {
  queue->Add(KindViewContext::WithInt(Type::Guide, 12));
  Pump(1);
  EXPECT_TRUE(queue->IsEmpty());
  (*guide)->player = true;
  queue->Add(KindViewContext::WithInt(Type::Guide, 13));
  Pump(1);
  // An accepted guide stays on show until something calls HideView, unlike guide 12, which was
  // refused and left the queue in the frame it was shown.
  EXPECT_EQ((*guide)->played, 13);
  EXPECT_TRUE(queue->IsShowing());
  queue->HideView();
  EXPECT_TRUE(queue->IsEmpty());
}

TEST_F(ViewQueueTest, ClearLeavesNothingShowingAndAudioFollowsTheShowingContext) {
  auto notice = std::make_shared<NoticeContext>();
  notice->speech = std::make_shared<TTSInfo>();
  notice->speech->duration = 5000;
  queue->Add(notice);
  // With nothing showing, audio is allowed. Once a context shows, its enableAudio decides, and a
  // change to that field counts at once, without another frame.
  EXPECT_TRUE(queue->IsAudioEnabled());
  ShowHead();
  EXPECT_FALSE(queue->IsAudioEnabled());
  notice->enableAudio = true;
  EXPECT_TRUE(queue->IsAudioEnabled());
  queue->Clear();
  EXPECT_TRUE(queue->IsEmpty());
  EXPECT_FALSE(queue->IsShowing());
  EXPECT_EQ(queue->CurID(), 0);
}

// --- A flood of spoken notices ------------------------------------------------------------------

// The queue with the real speech controller on the fake speech engine and every gate open; the
// lines dropped unsaid go to a keeper, as the host's history takes them.
class NoticeFloodTest : public ShellTest {
 protected:
  static constexpr int kMost = ViewQueue::kMaxWaitingNotices;

  void SetUp() override {
    ShellTest::SetUp();
    ViewQueue::Reset();
    role.emplace();
    world.emplace();
    queue = &engine::SceneObject::CreateHiddenPersistent("Queue")->AddComponent<ViewQueue>();
    // The keeper captures this fixture, so TearDown must take it away before the fixture is gone.
    engine::SpokenLines::SetKeeper([this](const std::string& line) { kept.push_back(line); });
  }
  void TearDown() override {
    engine::SpokenLines::SetKeeper(nullptr);
    world.reset();
    role.reset();
    ViewQueue::Reset();
    ShellTest::TearDown();
  }
  // Both ends are included, as in Named, so the same name and bounds give the added notices and
  // the lines expected for them.
  void Notices(const std::string& name, int from, int to) {
    for (int i = from; i <= to; ++i)
      queue->Add(std::make_shared<NoticeViewContext>(name + std::to_string(i)));
  }
  static std::vector<std::string> Named(const std::string& name, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(name + std::to_string(i));
    return out;
  }
  // The next line said, within a few frames ("" when none comes).
  std::string NextLine() {
    for (int i = 0; i < 5; ++i) {
      Frame();
      const std::vector<std::string> said = Take({"[speech"});
      // Cuts the tag off, so "[speech] n5" gives "n5". A line that interrupted another would keep
      // its "(interrupts: ...)" ending and fail the comparison.
      if (!said.empty()) return said.back().substr(said.back().find("] ") + 2);
    }
    return "";
  }
  // Each line said, heard to its end, until no more comes.
  std::vector<std::string> HearAll() {
    std::vector<std::string> heard;
    for (std::string line = NextLine(); !line.empty(); line = NextLine()) {
      heard.push_back(line);
      // Each line has to be ended by hand, since the next notice waits for the current one's
      // speech to finish.
      FinishSpeech();
    }
    return heard;
  }

  ViewQueue* queue = nullptr;
  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IWorld, FakeWorld>> world;
  std::vector<std::string> kept;
};

TEST_F(NoticeFloodTest, AFloodKeepsTheQueueBoundedKeepsWhatItDropsAndSaysSoOncePerFlood) {
  EXPECT_EQ(ViewQueue::DroppedNoticesLine(3), "通知太多，已略过三条，可在朗读记录中查看");
  constexpr int kFlood = 100000;
  // While the player is held, a map's name, a pop-up of another kind and then the flood come.
  (*role)->controllable = false;
  queue->Add(std::make_shared<NoticeViewContext>("青石镇", NoticeViewContext::SubType::MapNotice));
  // This kind shows nothing and is dropped only when its turn to show comes, so it stays in the
  // list for as long as the player is held.
  queue->Add(Kind(Type::Function));
  std::size_t most = 0;
  for (int i = 1; i <= kFlood; ++i) {
    queue->Add(std::make_shared<NoticeViewContext>("n" + std::to_string(i)));
    // Measured after every add, so a queue that grew past its bound and was trimmed later would be
    // caught.
    most = std::max(most, queue->Contexts().size());
  }
  // The newest notices wait, behind the line of what went; the other two are never dropped.
  EXPECT_EQ(most, static_cast<std::size_t>(kMost + 3));
  // What was dropped reaches the keeper oldest first, and the count in the spoken line below is
  // this same kFlood - kMost.
  EXPECT_EQ(kept, Named("n", 1, kFlood - kMost));
  EXPECT_TRUE(queue->ContainsType(Type::Function));

  (*role)->controllable = true;
  EXPECT_EQ(NextLine(), "青石镇");
  FinishSpeech();
  EXPECT_EQ(NextLine(), ViewQueue::DroppedNoticesLine(kFlood - kMost));
  // More while that line is said: the oldest waiting go too, and no second line comes.
  kept.clear();
  // kMost notices still wait behind the line being said, so five more push out the five oldest of
  // them.
  Notices("late", 1, 5);
  EXPECT_EQ(kept, Named("n", kFlood - kMost + 1, kFlood - kMost + 5));
  FinishSpeech();
  // What remains is kMost lines again: the flood's last kMost - 5, then the five late ones. A
  // second line about dropped notices would show up here as an extra entry.
  std::vector<std::string> rest = Named("n", kFlood - kMost + 6, kFlood);
  for (const std::string& late : Named("late", 1, 5)) rest.push_back(late);
  EXPECT_EQ(HearAll(), rest);
  EXPECT_TRUE(queue->IsEmpty());

  // That flood is over: the next one has its own line, with its own count.
  kept.clear();
  (*role)->controllable = false;
  // Three more than the bound, added while the player is held so that none is said before all have
  // come: the first three go and 4 to kMost + 3 remain.
  Notices("m", 1, kMost + 3);
  EXPECT_EQ(kept, Named("m", 1, 3));
  (*role)->controllable = true;
  // The count starts afresh at 3 and carries nothing over from the first flood. The line comes
  // before the notices that were kept.
  std::vector<std::string> second = {ViewQueue::DroppedNoticesLine(3)};
  for (const std::string& m : Named("m", 4, kMost + 3)) second.push_back(m);
  EXPECT_EQ(HearAll(), second);
}

}  // namespace

}  // namespace view_queue_test
