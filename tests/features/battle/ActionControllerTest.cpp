// The battle playback's action tree on a fake clock: ids (101 first, 1 after Clear, the
// skeleton 1 to 4), serial order, a parallel that waits for all or for one, the event and
// workflow branches with the result last, actions created during the walk joining next frame,
// a failing or removed action not stalling its parent, Clear in the middle of the walk, the
// pause, and the controller reached through ProjectUtils.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppTestEnv.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "features/battle/Action.h"
#include "features/battle/ActionController.h"
#include "features/battle/BattleProvider.h"
#include "hub/Hub.h"
#include "hub/IBattle.h"
#include "shell/ProjectUtils.h"

namespace action_controller_test {

namespace {

using Type = Oskaro::Action::Type;

// A leaf that plays for `frames` of its Updates (0: it ends inside Play), noting its start and
// end; a fault makes its Play throw.
class Leaf : public Oskaro::Action {
 public:
  Leaf(ActionController* c, std::string name, std::vector<std::string>& played, int frames = 0)
      : Oskaro::Action(c), name_(std::move(name)), log_(played), left_(frames) {}
  bool fault = false;
  std::function<void()> onUpdate;

  void Play() override {
    if (fault) throw std::runtime_error("broken " + name_);
    m_bPlaying = true;
    log_.push_back("play " + name_);
    if (left_ == 0) End();
  }
  void Update() override {
    if (onUpdate) onUpdate();
    if (m_bPlaying && --left_ <= 0) End();
  }

 private:
  void End() {
    log_.push_back("end " + name_);
    Finish();
  }
  std::string name_;
  std::vector<std::string>& log_;
  int left_;
};

// A leaf whose Play runs a hook (to create actions during the walk) and ends at once.
class Hook : public Oskaro::Action {
 public:
  Hook(ActionController* c, std::function<void()> hook) : Oskaro::Action(c), hook_(hook) {}
  void Play() override {
    m_bPlaying = true;
    hook_();
    Finish();
  }

 private:
  std::function<void()> hook_;
};

// A leaf that ends through a routine on the controller, `frames` frames after it started.
class Waiter : public Oskaro::Action {
 public:
  Waiter(ActionController* c, int frames, bool& ended)
      : Oskaro::Action(c), frames_(frames), ended_(ended) {}
  void Play() override {
    m_bPlaying = true;
    StartRoutine(Run());
  }

 private:
  engine::Routine Run() {
    for (int i = 0; i < frames_; ++i) co_await engine::NextFrame();
    ended_ = true;
    Finish();
  }
  int frames_;
  bool& ended_;
};

class ActionControllerTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Clock().SetFrameStep(1.0 / 30);
    go = engine::SceneObject::Create("controllers");
    ctl = &go->AddComponent<ActionController>();
  }

  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine::Engine::RunFrame();
  }
  std::shared_ptr<Leaf> Add(int parent, const std::string& name, int frames = 0) {
    return ctl->Create<Leaf>(parent, name, played, frames);
  }
  // The battle's skeleton as the battle manager lays it out after a Clear.
  void Skeleton() {
    ctl->Clear();
    root = ctl->CreateSerialAction(0)->ID();
    auto parallel = ctl->CreateParallelAction(true, root);
    events = ctl->CreateSerialAction(parallel->ID())->ID();
    workflows = ctl->CreateSerialAction(parallel->ID())->ID();
    parallel->SetIsFinishFillData(true);
  }
  void Fill(int id) { ctl->GetAction(id)->SetIsFinishFillData(true); }
  // What was played frame by frame, a frame's entries in one string: "play a,end a|play b".
  std::string RunLog(int frames) {
    std::string out;
    for (int i = 0; i < frames; ++i) {
      played.clear();
      Frames();
      std::string frame;
      for (const std::string& e : played) frame += (frame.empty() ? "" : ",") + e;
      out += (i ? "|" : "") + frame;
    }
    return out;
  }

  engine::SceneObject* go = nullptr;
  ActionController* ctl = nullptr;
  std::vector<std::string> played;
  int root = 0, events = 0, workflows = 0;
};

TEST_F(ActionControllerTest, IdsStartAt101WhenNewAndAt1AfterClearSoTheSkeletonIs1To4) {
  EXPECT_EQ(ctl->CreateSerialAction(0)->ID(), 101);
  EXPECT_EQ(ctl->CreateAction(Type::Round, 101)->ID(), 102);
  Skeleton();
  EXPECT_EQ(root, 1);
  EXPECT_EQ(events, 3);
  EXPECT_EQ(workflows, 4);
  auto* parallel = dynamic_cast<ActionParallel*>(ctl->GetAction(2));
  ASSERT_NE(parallel, nullptr);
  EXPECT_TRUE(parallel->WaitAll());
  EXPECT_EQ(parallel->parent(), ctl->GetAction(1));
  EXPECT_EQ(ctl->GetAction(3)->parent(), parallel);
  EXPECT_EQ(ctl->GetAction(4)->parent(), parallel);
  EXPECT_EQ(ctl->GetAction(1)->parent(), nullptr);  // parent id 0 names nothing
  EXPECT_EQ(ctl->GetAction(101), nullptr);
  EXPECT_EQ(ctl->RegisteredCount(), 4u);
}

TEST_F(ActionControllerTest, BareAndUnknownKindsTakeNoId) {
  auto bare = ctl->CreateAction(Type::Die, -1);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->ID(), 0);
  EXPECT_EQ(ctl->RegisteredCount(), 0u);
  EXPECT_EQ(ctl->CreateAction(static_cast<Type>(20), 0), nullptr);
  EXPECT_EQ(ctl->CreateAction(static_cast<Type>(-1), 0), nullptr);
  EXPECT_EQ(ctl->CreateSerialAction(0)->ID(), 101);
  Frames(3);
  EXPECT_FALSE(bare->IsPlaying() || bare->IsFinished());  // never seen by the controller
}

TEST_F(ActionControllerTest, AKindNotBuiltYetFinishesAtOnceSoTheTreeGoesOn) {
  Skeleton();
  ctl->CreateAction(Type::AIAction, events);
  Add(events, "after");
  EXPECT_EQ(RunLog(2), "play after,end after|");
}

TEST_F(ActionControllerTest, ASerialPlaysItsChildrenInOrderAndFinishesOnlyOnceFilled) {
  int s = ctl->CreateSerialAction(0)->ID();
  Add(s, "a", 2);
  Add(s, "b");
  Add(s, "c", 1);
  bool finished = false;
  ctl->GetAction(s)->onFinish = [&] { finished = true; };
  // Frame 1 starts the root and its first child; every registered action then gets its
  // Update in id order, so a child started by its parent counts that frame already.
  EXPECT_EQ(RunLog(4), "play a|end a|play b,end b,play c,end c|");
  EXPECT_FALSE(finished);
  ASSERT_NE(ctl->GetAction(s), nullptr);
  Fill(s);
  Frames();
  EXPECT_TRUE(finished);
  EXPECT_EQ(ctl->RegisteredCount(), 0u);
}

TEST_F(ActionControllerTest, ASerialOfInstantChildrenPlaysThemAllInOneFrame) {
  int s = ctl->CreateSerialAction(0)->ID();
  for (const char* n : {"a", "b", "c"}) Add(s, n);
  Fill(s);
  EXPECT_EQ(RunLog(2), "play a,end a|play b,end b,play c,end c");
  EXPECT_EQ(ctl->RegisteredCount(), 0u);
}

TEST_F(ActionControllerTest, AnEmptyCompositeFinishesOnlyOnceFilled) {
  auto s = ctl->CreateSerialAction(0);
  auto p = ctl->CreateParallelAction(true, 0);
  Frames(3);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_TRUE(p->IsPlaying());
  EXPECT_FALSE(s->IsFinished() || p->IsFinished());
  s->SetIsFinishFillData(true);
  p->SetIsFinishFillData(true);
  Frames();
  EXPECT_TRUE(s->IsFinished() && p->IsFinished());
  EXPECT_EQ(ctl->RegisteredCount(), 0u);
}

TEST_F(ActionControllerTest, AWaitAllParallelWaitsForItsLastChild) {
  auto p = ctl->CreateParallelAction(true, 0);
  Add(p->ID(), "short", 1);
  Add(p->ID(), "long", 3);
  p->SetIsFinishFillData(true);
  bool finished = false;
  p->onFinish = [&] {
    finished = true;
    played.push_back("parallel done");
  };
  // The short child ends in its first frame; the parallel sees the last one gone a frame later.
  EXPECT_EQ(RunLog(5), "play short,play long,end short||end long|parallel done|");
  EXPECT_TRUE(finished);
}

TEST_F(ActionControllerTest, AParallelWithoutWaitAllEndsWithItsFirstChildAndTheOthersPlayOn) {
  auto p = ctl->CreateParallelAction(false, 0);
  Add(p->ID(), "short", 1);
  auto longer = Add(p->ID(), "long", 4);
  p->SetIsFinishFillData(true);
  p->onFinish = [&] { played.push_back("parallel done"); };
  EXPECT_EQ(RunLog(4), "play short,play long,end short|parallel done||end long");
  EXPECT_TRUE(longer->IsFinished());
}

TEST_F(ActionControllerTest, TheResultPlaysAfterTheEventAndWorkflowBranchesHavePlayedOut) {
  Skeleton();
  Add(events, "round");
  Add(events, "trick", 3);
  Frames();
  // A workflow's results arrive while the event serial is busy; they play beside it.
  Add(workflows, "hp", 1);
  // The battle is over and no workflow is pending: the result goes to the root.
  Add(root, "result");
  for (int id : {events, workflows, root}) Fill(id);
  Frames(8);
  std::vector<std::string> expected{"play round", "end round", "play trick",  "play hp",
                                    "end hp",     "end trick", "play result", "end result"};
  EXPECT_EQ(played, expected);
  EXPECT_EQ(ctl->RegisteredCount(), 0u);
}

TEST_F(ActionControllerTest, ActionsCreatedDuringTheWalkJoinAtTheNextFrameInCreationOrder) {
  Skeleton();
  Oskaro::Action* seenDuring = reinterpret_cast<Oskaro::Action*>(1);
  int made = 0, inner = 0;
  ctl->Create<Hook>(events, [&] {
    // A new serial under the workflow serial, and a leaf under that new (parked) serial.
    made = ctl->CreateSerialAction(workflows)->ID();
    inner = Add(made, "inner", 2)->ID();
    seenDuring = ctl->GetAction(made);
    played.push_back("hook");
  });
  Frames();  // the root starts, and with it the event serial and the hook
  ASSERT_EQ(played, (std::vector<std::string>{"hook"}));
  EXPECT_EQ(seenDuring, nullptr);
  EXPECT_EQ(made, 6);
  EXPECT_EQ(inner, 7);
  EXPECT_EQ(ctl->GetAction(made), nullptr);  // not before the next frame
  Frames();
  ASSERT_NE(ctl->GetAction(made), nullptr);
  EXPECT_EQ(ctl->GetAction(made)->parent(), ctl->GetAction(workflows));
  ASSERT_NE(ctl->GetAction(inner), nullptr);
  EXPECT_EQ(ctl->GetAction(inner)->parent(), ctl->GetAction(made));
  // Outside the walk an action joins at once.
  int now = Add(events, "now", 5)->ID();
  EXPECT_NE(ctl->GetAction(now), nullptr);
  Frames(2);
  // The event serial comes before the new serial in the walk (ids in creation order).
  EXPECT_EQ(played, (std::vector<std::string>{"hook", "play inner", "play now", "end inner"}));
}

TEST_F(ActionControllerTest, ACreatedChildWhoseParentNeverJoinsStaysARootAndStartsItself) {
  int leaf = Add(0, "leaf", 5)->ID();
  ctl->Create<Hook>(0, [&] {
    Add(leaf, "under a leaf");
    Add(999, "under nothing");
  });
  EXPECT_EQ(RunLog(3),
            "play leaf|play under a leaf,end under a leaf,play under nothing,"
            "end under nothing|");
}

TEST_F(ActionControllerTest, AFailingOrRemovedActionDoesNotStallItsParent) {
  int s = ctl->CreateSerialAction(0)->ID();
  auto broken = Add(s, "broken");
  broken->fault = true;
  auto stuck = Add(s, "stuck", 1000);
  Add(s, "last");
  auto p = ctl->CreateParallelAction(true, 0);
  auto stuck2 = Add(p->ID(), "stuck2", 1000);
  Add(p->ID(), "quick");
  p->SetIsFinishFillData(true);
  Fill(s);
  Frames(2);
  EXPECT_TRUE(broken->IsFinished());
  EXPECT_TRUE(AppTest::log->Contains(engine::LogKind::Error,
                                     "[Action.Play] action 102 failed and counts as finished: "
                                     "broken broken"));
  ASSERT_TRUE(stuck->IsPlaying());
  ctl->RemoveAction(stuck->ID());
  ctl->RemoveAction(stuck2->ID());
  ctl->RemoveAction(12345);  // unknown: ignored
  played.clear();
  Frames(2);
  EXPECT_EQ(played, (std::vector<std::string>{"play last", "end last"}));
  EXPECT_TRUE(p->IsFinished());
  EXPECT_EQ(ctl->RegisteredCount(), 0u);
}

TEST_F(ActionControllerTest, AFaultInUpdateEndsThatActionOnly) {
  int s = ctl->CreateSerialAction(0)->ID();
  auto bad = Add(s, "bad", 5);
  bad->onUpdate = [] { throw std::logic_error("update fault"); };
  Add(s, "next");
  Fill(s);
  Frames(3);
  EXPECT_TRUE(bad->IsFinished());
  EXPECT_EQ(played, (std::vector<std::string>{"play bad", "play next", "end next"}));
}

TEST_F(ActionControllerTest, ClearInTheMiddleOfTheWalkEndsTheOldTreeAndIdsRestartAt1) {
  Skeleton();
  bool oldFinished = false, routineEnded = false;
  ctl->Create<Waiter>(workflows, 5, routineEnded);
  auto a = Add(events, "a", 5);
  a->onFinish = [&] { oldFinished = true; };
  int fresh = 0;
  // A leaf of the root that clears the controller from its Update and lays out a new root.
  auto clearer = Add(root, "clearer", 100);
  Frames();
  clearer->onUpdate = [&] {
    ctl->Clear();
    auto serial = ctl->CreateSerialAction(0);
    fresh = serial->ID();
    Add(fresh, "fresh");
    serial->SetIsFinishFillData(true);
  };
  // The clearer is not started yet (it waits behind the parallel), but it gets its Update.
  Frames();
  EXPECT_EQ(fresh, 1);
  EXPECT_EQ(ctl->GetAction(1), nullptr);  // created during the walk: next frame
  clearer->onUpdate = nullptr;
  Frames(10);
  EXPECT_FALSE(oldFinished);
  EXPECT_FALSE(routineEnded);  // the Clear stopped the old tree's routines
  EXPECT_EQ(played, (std::vector<std::string>{"play a", "play fresh", "end fresh"}));
  EXPECT_EQ(ctl->RegisteredCount(), 0u);
}

TEST_F(ActionControllerTest, APausedControllerDoesNothingUntilResumed) {
  ctl->Pause(true);
  int s = ctl->CreateSerialAction(0)->ID();
  Add(s, "a");
  Fill(s);
  EXPECT_NE(ctl->GetAction(s), nullptr);
  Frames(3);
  EXPECT_TRUE(played.empty());
  ctl->Pause(false);
  Frames(2);
  EXPECT_EQ(played, (std::vector<std::string>{"play a", "end a"}));
  ctl->Pause(true);
  ctl->Clear();  // clears the pause too
  EXPECT_FALSE(ctl->IsPaused());
}

TEST_F(ActionControllerTest, SimpleActionsRunOnceOutsideTheRegistry) {
  int runs = 0;
  auto simple = std::make_shared<ActionSimple>(ctl);
  EXPECT_EQ(simple->ID(), -1);
  simple->Do = [&] { ++runs; };
  bool started = false, finished = false;
  simple->onStart = [&] { started = true; };
  simple->onFinish = [&] { finished = true; };
  ctl->AddSimpleAction(simple);
  EXPECT_EQ(ctl->RegisteredCount(), 0u);
  Frames(3);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(started && finished);
  EXPECT_EQ(ctl->SimpleCount(), 0u);
}

TEST_F(ActionControllerTest, ProjectUtilsHandsOutTheControllerTheBattleRowAdds) {
  go->Destroy();
  Frames();
  ASSERT_EQ(ActionController::Instance(), nullptr);
  EXPECT_EQ(ProjectUtils::GetActionController(), nullptr);
  battle::BattleProvider::Install();
  ProjectUtils::Init();
  ActionController* c = ProjectUtils::GetActionController();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c, ActionController::Instance());
  EXPECT_EQ(&c->Owner(), &ProjectUtils::ins()->Owner());
  EXPECT_EQ(c->CreateSerialAction(0)->ID(), 101);
  ctl = c;
  Add(101, "x");
  Fill(101);
  Frames(2);
  EXPECT_EQ(played, (std::vector<std::string>{"play x", "end x"}));
}

}  // namespace

}  // namespace action_controller_test
