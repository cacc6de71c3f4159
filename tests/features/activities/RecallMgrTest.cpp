// The recall model: the start's and the ready request's checks in order with their log lines
// and refusals, the lists ascending without duplicates and new on every change, a start refused
// for a team spoken and changing nothing, the started stage held until the battle is asked for
// or the ready request's wait gives up, and everything forgotten at a logout. The guide and the
// team are fakes in the hub.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "features/activities/ActivitiesModule.h"
#include "features/activities/RecallMgr.h"
#include "features/activities/RecallMsg.h"
#include "hub/IActivities.h"
#include "hub/IGuide.h"
#include "hub/ITeam.h"
#include "login/OnlineEvent.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"

namespace recall_mgr_test {

namespace {

using namespace recall::msg;
using activities::RecallEvent;
using Lines = std::vector<std::string>;
using M = activities::RecallMgr;
using R = M::Refusal;

// One object stands behind both hub interfaces and is shared with the fixture, so a test can open
// or close the function and change the team state in the middle of a run.
struct Fakes : hub::IGuide, hub::ITeam {
  bool open = true;
  int team = hub::ITeam::NoTeam;
  // Only the recall function can be open; asking about any other number gets false, so a check of
  // the wrong function shows up as a refusal.
  bool IsFunctionOpen(int function) override { return open && function == M::kRecallFunction; }
  int GetTeamState() override { return team; }
};

// Replaces the whole state as the server's full message does; the started stage is not part of it.
void State(std::set<int> opened, std::set<int> crushed, int times) {
  SRecall m;
  m.setOpenedRecallCfgId = std::move(opened);
  m.setCrushRecallCfgId = std::move(crushed);
  m.leftTimes = times;
  m.handle();
}

void Started(int id, int result = SStartRecall::Success) {
  SStartRecall m;
  m.recallCfgId = id;
  m.result = result;
  m.handle();
}

}  // namespace

class RecallMgrTest : public PanelTest {
 protected:
  // The fakes enter the hub before the model is set up, and the model is reset before
  // RecallMgrInit, so that each test begins with an empty one. The listener is added last and
  // records the stages whose start was accepted.
  void SetUp() override {
    PanelTest::SetUp();
    log.emplace();
    fakes = std::make_shared<Fakes>();
    guide.emplace(testsupport::kUse, fakes);
    team.emplace(testsupport::kUse, fakes);
    SetStrings({{M::TTS_CANNOT_START_WHEN_IN_TEAM, "no {0} in a team"}});
    M::Reset();
    activities::InstallActivities();
    activities::RecallMgrInit();
    OnlineMgr::Reset();
    RecallEvent::OnRecallStarted.Add([this](int id) { started.push_back(id); });
  }
  // The listener added in SetUp captures this fixture, so RecallEvent has to be reset before the
  // fixture is gone. The providers leave the hub before the base is taken down.
  void TearDown() override {
    M::Reset();
    RecallEvent::Reset();
    team.reset();
    guide.reset();
    log.reset();
    PanelTest::TearDown();
  }
  static M& Mgr() { return M::Instance(); }
  Lines Errors() { return testsupport::TakeErrors(*log); }
  // Returns a copy, so it suits comparing contents; a check of whether the list object itself was
  // replaced has to use the pointer.
  static std::vector<int> Opened() { return *Mgr().OpenedRecallCfgIdList(); }

  std::optional<engine::LogRecorder> log;
  std::shared_ptr<Fakes> fakes;
  std::optional<testsupport::FakeProvider<hub::IGuide, Fakes>> guide;
  std::optional<testsupport::FakeProvider<hub::ITeam, Fakes>> team;
  std::vector<int> started;
};

// Each row still fails all the checks after its own, so the refusal proves the order. The first
// row is closed, in a team, asks for the unopened stage 9, has no times left and has stage 1
// started, yet only the closed function is reported. Every following row mends one more condition,
// until the last passes.
TEST_F(RecallMgrTest, AStartIsCheckedInOrder) {
  struct Case {
    const char* name;
    bool open;
    int team;
    int id;
    int times;
    // The stage started before the request, or 0 for none.
    int startedBefore;
    R refusal;
    const char* line;
  };
  const Case cases[] = {
      {"function closed", false, 1, 9, 0, 1, R::NotOpenFunction,
       "[RecallMgr.StartRecall] Recall function is not open yet"},
      {"in a team", true, 1, 9, 0, 1, R::InTeam,
       "[RecallMgr.StartRecall] can not start recall when in team, recallCfgId=9"},
      {"not opened", true, 0, 9, 0, 1, R::NotOpened,
       "[RecallMgr.StartRecall] recall 9 is not open yet"},
      {"no times", true, 0, 2, 0, 1, R::NoTimesLeft, "[RecallMgr.StartRecall] no times left"},
      {"started", true, 0, 2, 1, 1, R::AlreadyStarted,
       "[RecallMgr.StartRecall] already started recall 1"},
      {"free", true, 0, 2, 1, 0, R::None, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    M::Reset();
    activities::RecallMgrInit();
    State({1, 2}, {}, c.times);
    if (c.startedBefore != 0) Started(c.startedBefore);
    fakes->open = c.open;
    fakes->team = c.team;
    EXPECT_EQ(Mgr().StartRecall(c.id), c.refusal);
    // A null line marks the accepted start: nothing is logged and the request carries the asked
    // stage. A refused start logs exactly one line and sends nothing.
    if (c.line == nullptr) {
      EXPECT_TRUE(Errors().empty());
      auto sent = testsupport::TakeSent<CStartRecall>();
      ASSERT_TRUE(sent);
      EXPECT_EQ(sent->recallCfgId, c.id);
    } else {
      EXPECT_EQ(Errors(), (Lines{c.line}));
      EXPECT_TRUE(testsupport::NothingSent());
    }
  }
}

TEST_F(RecallMgrTest, TheStartedStageIsHeldUntilItsBattleIsAskedFor) {
  State({1}, {}, 2);
  EXPECT_EQ(Mgr().ReadyForRecallBattle(), R::NotStarted);
  // The text is compared exactly: this line has no space after the bracket, while the closed
  // function's line below has one.
  EXPECT_EQ(Errors(), (Lines{"[RecallMgr.ReadyForRecallBattle]no recall started"}));
  EXPECT_TRUE(testsupport::NothingSent());

  // A start refused for a team is spoken and changes nothing.
  Started(1, SStartRecall::InTeam);
  // Id 0 means that no stage is started.
  EXPECT_EQ(Mgr().StartedRecallCfgId(), 0);
  EXPECT_TRUE(started.empty());
  Pump(1);
  EXPECT_EQ(Said().size(), 1u);

  Started(1);
  EXPECT_EQ(started, (std::vector<int>{1}));
  // A new state keeps the started stage.
  State({1, 3}, {}, 2);
  EXPECT_EQ(Mgr().StartedRecallCfgId(), 1);
  // A closed function refuses the request but keeps the started stage, which is why the same call
  // succeeds once the function is open again.
  fakes->open = false;
  EXPECT_EQ(Mgr().ReadyForRecallBattle(), R::NotOpenFunction);
  EXPECT_EQ(Errors(), (Lines{"[RecallMgr.ReadyForRecallBattle] Recall function is not open yet"}));
  fakes->open = true;
  EXPECT_EQ(Mgr().ReadyForRecallBattle(), R::None);
  EXPECT_TRUE(testsupport::TakeSent<CReadyForRecallBattle>());
  SReadyForRecallBattle ready;
  ready.handle();
  EXPECT_EQ(Mgr().StartedRecallCfgId(), 0);
  // Works only because the ready reply has cleared stage 1, as a held stage would be refused with
  // AlreadyStarted. Stage 3 was opened by the second state.
  EXPECT_EQ(Mgr().StartRecall(3), R::None);
  OnlineMgr::Reset();

  // A wait that gives up on the ready reply forgets the stage; one for another reply keeps it.
  Started(3);
  // The event carries the type of the reply waited for, so the model has to compare it before
  // forgetting anything.
  OnlineEvent::OnReplyWaitGaveUp.Raise({SStartRecall::TYPE});
  EXPECT_EQ(Mgr().StartedRecallCfgId(), 3);
  OnlineEvent::OnReplyWaitGaveUp.Raise({SReadyForRecallBattle::TYPE});
  EXPECT_EQ(Mgr().StartedRecallCfgId(), 0);
}

TEST_F(RecallMgrTest, TheListsStayAscendingWithoutDuplicatesAndAreNewOnEveryChange) {
  // The message holds std::set, which already sorts {5, 1, 3} into 1, 3, 5; keeping the order on a
  // later insertion is tested with the single messages below.
  State({5, 1, 3}, {4, 2}, 1);
  EXPECT_EQ(Opened(), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(*Mgr().CrushedRecallCfgIdList(), (std::vector<int>{2, 4}));
  std::vector<int> opened, crushed, times;
  RecallEvent::OnRecallOpened.Add([&](int id) { opened.push_back(id); });
  RecallEvent::OnRecallCrushed.Add([&](int id) { crushed.push_back(id); });
  RecallEvent::OnRecallLeftTimesChanged.Add([&](int n) { times.push_back(n); });

  // Holds on to the list as a reader would. A change has to build a new list, since altering this
  // one in place would change it under its holder.
  const auto kept = Mgr().OpenedRecallCfgIdList();
  // Stage 2 is new and goes between 1 and 3; stage 3 is already there and is not added twice. The
  // event is raised for both, so a listener must bear a repeated id.
  for (int id : {2, 3}) {
    SRecallOpened m;
    m.recallCfgId = id;
    m.handle();
  }
  EXPECT_EQ(Opened(), (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(*kept, (std::vector<int>{1, 3, 5}));
  EXPECT_NE(kept, Mgr().OpenedRecallCfgIdList());
  EXPECT_EQ(opened, (std::vector<int>{2, 3}));
  SRecallCrushed c;
  c.recallCfgId = 3;
  c.handle();
  EXPECT_EQ(*Mgr().CrushedRecallCfgIdList(), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(crushed, (std::vector<int>{3}));
  SRecallTimesChanged t;
  t.leftTimes = 4;
  t.handle();
  EXPECT_EQ(Mgr().LeftTimes(), 4);
  // The hub answers from the same model, through what InstallActivities set up in the fixture.
  EXPECT_EQ(hub::Activities().RecallLeftTimes(), 4);
  EXPECT_EQ(times, (std::vector<int>{4}));

  // A stage is started first, so that the clearing has one to forget besides the lists and the
  // count.
  Started(1);
  activities::ClearRecallState();
  EXPECT_EQ(Mgr().LeftTimes(), 0);
  EXPECT_TRUE(Opened().empty());
  EXPECT_TRUE(Mgr().CrushedRecallCfgIdList()->empty());
  EXPECT_EQ(Mgr().StartedRecallCfgId(), 0);
}

}  // namespace recall_mgr_test
