// The plot player: when a plot's end is reported, how phase sounds start, fade and end, that the
// phases' lines are heard whole and in order, how sources and the ear travel along trails, and
// that stopping leaves nothing behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioTestEnv.h"
#include "audio/EarTrigger.h"
#include "audio/TTSController.h"
#include "config/TaskEnums.h"
#include "config/TaskTables.h"
#include "engine/SceneObject.h"
#include "features/tasks/PlotController.h"
#include "features/tasks/PlotEvent.h"
#include "features/tasks/PlotMgr.h"
#include "features/tasks/PlotViewContext.h"

namespace plot_controller_test {

namespace {

using Key = PlotController::KeyData;

cfg::PlotCfg Plot(int id, int audioCfgId, std::vector<int32_t> phases) {
  cfg::PlotCfg row;
  row.id = id;
  row.audioCfgId = audioCfgId;
  row.listPhases = std::move(phases);
  return row;
}

cfg::PlotPhaseCfg Phase(int id, int audioCfgId, int start, int end, int audioTrail = 0,
                        int earTrail = 0, int fadein = 0, int fadeout = 0) {
  cfg::PlotPhaseCfg row;
  row.id = id;
  row.audioCfgId = audioCfgId;
  row.startTime = start;
  row.endTime = end;
  row.audioTrailId = audioTrail;
  row.earTrailId = earTrail;
  row.fadeinTime = fadein;
  row.fadeoutTime = fadeout;
  return row;
}

cfg::TrailNode Node(float x, float speed, int stay = 0) {
  cfg::TrailNode n;
  n.x = x;
  n.speed = speed;
  n.stayTime = stay;
  return n;
}

cfg::TrailCfg Trail(int id, std::vector<cfg::TrailNode> nodes, int type = 0, int times = 1) {
  cfg::TrailCfg row;
  row.id = id;
  row.trailType = type;
  row.times = times;
  row.trailMode = cfg::TrailMode::Line;
  row.listNodes = std::move(nodes);
  return row;
}

class PlotControllerTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    clipLength = 2.f;
    go = engine::SceneObject::CreateHiddenPersistent("plots");
    plot = &go->AddComponent<PlotController>();
    PlotEvent::OnPlotStart.Add([this](int id) { events.push_back("start " + std::to_string(id)); });
    PlotEvent::OnPlotFinished.Add(
        [this](int id) { events.push_back("finished " + std::to_string(id)); });
  }

  void TearDown() override {
    cfg::PlotCfg::Reset();
    cfg::PlotPhaseCfg::Reset();
    cfg::TrailCfg::Reset();
    AudioFixture::TearDown();
  }

  void Tables(std::vector<cfg::PlotCfg> plots, std::vector<cfg::PlotPhaseCfg> phases,
              std::vector<cfg::TrailCfg> trails = {}) {
    audiotest::SetRows(plots);
    audiotest::SetRows(phases);
    audiotest::SetRows(trails);
  }

  // Runs frames until the plot's end is reported or `seconds` have passed; the time it took.
  double RunUntilFinished(double seconds) {
    const double start = engine::Clock::RealTime();
    const auto reported = [this] {
      return !events.empty() && events.back().rfind("finished", 0) == 0;
    };
    while (!reported() && engine::Clock::RealTime() - start < seconds) Frames(1);
    return engine::Clock::RealTime() - start;
  }
  bool Reported() const { return !events.empty() && events.back().rfind("finished", 0) == 0; }

  // The x of a trail's current position (-1 when it has none).
  float TrailX(int trail) const {
    auto p = plot->TrailPos(trail);
    return p ? p->x : -1.f;
  }

  engine::SceneObject* go = nullptr;
  PlotController* plot = nullptr;
  std::vector<std::string> events;
};

TEST_F(PlotControllerTest, TheSceneIsBuiltAndThePlayerAnnouncesTheStart) {
  Tables({Plot(1, 0, {})}, {});
  PlotMgr::Instance().JustAfterPlot(true);
  plot->Play(1);
  EXPECT_FALSE(PlotMgr::Instance().JustAfterPlot());
  ASSERT_NE(plot->Root(), nullptr);
  EXPECT_EQ(plot->Root()->Name(), "plot");
  engine::SceneObject* ear = plot->Ear();
  ASSERT_NE(ear, nullptr);
  EXPECT_EQ(ear->Parent(), plot->Root());
  EXPECT_FLOAT_EQ(ear->LocalScale().x, 0.2f);
  EXPECT_NE(ear->GetComponent<EarTrigger>(), nullptr);
  engine::SceneObject* camera = plot->Root()->FindChild("Camera");
  ASSERT_NE(camera, nullptr);
  EXPECT_NEAR(camera->Position().y, 10, 1e-4);
  EXPECT_NEAR(camera->Position().z, -10, 1e-4);
  EXPECT_NEAR(camera->EulerAngles().x, 45, 1e-3);
  // Looking down at the origin.
  EXPECT_NEAR(camera->Forward().y, -camera->Forward().z, 1e-4);
  EXPECT_NE(plot->Root()->FindChild("light"), nullptr);
  EXPECT_EQ(events.front(), "start 1");
}

// The end comes once every phase has ended and the main sound has played through.
TEST_F(PlotControllerTest, TheEndIsReportedAfterEveryPhaseAndTheMainSound) {
  struct Case {
    const char* what;
    int mainSound;
    float clip;
    double at;
  };
  for (const Case& c :
       {Case{"no main sound", 0, 2.f, 5.0}, Case{"a longer main sound", 1, 7.f, 7.0},
        Case{"a shorter main sound", 1, 1.f, 5.0}}) {
    SCOPED_TRACE(c.what);
    events.clear();
    clipLength = c.clip;
    Tables({Plot(1, c.mainSound, {11, 12})}, {Phase(11, 0, 0, 3000), Phase(12, 0, 1000, 5000)});
    plot->Play(1);
    EXPECT_TRUE(plot->IsPlaying());
    const double took = RunUntilFinished(12);
    ASSERT_TRUE(Reported());
    EXPECT_GE(took, c.at - 0.05);
    EXPECT_LE(took, c.at + 0.25);
    EXPECT_FALSE(plot->IsPlaying());
    EXPECT_EQ(events, (std::vector<std::string>{"start 1", "finished 1"}));
    plot->Stop();
  }
}

TEST_F(PlotControllerTest, PhaseSoundsFadeAndEndAtTheirTimes) {
  Tables({Plot(1, 0, {11, 12})}, {Phase(11, 2, 0, 5000, 0, 0, 1000, 1000), Phase(12, 3, 0, 5000)});
  clipLength = 10.f;
  plot->Play(1);
  Frames(1);
  std::shared_ptr<Audio> faded, plain;
  for (const auto& a : ac->Sounds2D()) {
    if (a->audioCfg && a->audioCfg->id == 2) faded = a;
    if (a->audioCfg && a->audioCfg->id == 3) plain = a;
  }
  ASSERT_TRUE(faded && plain);
  RunFor(0.5);
  EXPECT_NEAR(faded->mVolume, 0.5, 0.1);  // fading in
  RunFor(1.0);
  EXPECT_FLOAT_EQ(faded->mVolume, 1);
  RunFor(3.0);  // 4.5 s: fading out since 4 s
  EXPECT_NEAR(faded->mVolume, 0.5, 0.1);
  EXPECT_TRUE(faded->IsPlayed);
  EXPECT_FALSE(plain->IsAboutToStop);
  RunFor(0.6);                        // 5.1 s
  EXPECT_FALSE(faded->IsPlayed);      // stopped
  EXPECT_TRUE(plain->IsAboutToStop);  // ends after its current play-through
  EXPECT_TRUE(Reported());
}

TEST_F(PlotControllerTest, ALegChangesItsSpeedEvenlyAndStaysAtItsNodes) {
  // 4 units from speed 1 to speed 3: 2 s, 1.5 units after 1 s; then 500 ms at the end node.
  Tables({Plot(1, 0, {11})}, {Phase(11, 20, 0, 10000, 7)},
         {Trail(7, {Node(0, 1), Node(4, 3, 500), Node(8, 4)})});
  plot->Play(1);
  EXPECT_FLOAT_EQ(TrailX(7), 0);
  RunFor(1.0);
  EXPECT_NEAR(TrailX(7), 1.5, 0.1);
  // The phase's source rides on the trail.
  ASSERT_NE(plot->PhaseGo(11), nullptr);
  EXPECT_FLOAT_EQ(plot->PhaseGo(11)->Position().x, TrailX(7));
  RunFor(1.1);  // 2.1 s: at the node, staying
  EXPECT_FLOAT_EQ(TrailX(7), 4);
  RunFor(0.35);  // 2.45 s
  EXPECT_FLOAT_EQ(TrailX(7), 4);
  RunFor(0.5);  // 2.95 s: on the next leg
  EXPECT_GT(TrailX(7), 4);
  EXPECT_LT(TrailX(7), 8);
}

// Straight trails and two-node curves walk their nodes; a longer curve walks its sampled points,
// with the nodes' own speeds and stays at the nodes and speeds between them elsewhere.
TEST_F(PlotControllerTest, KeyPointsFollowTheTrailsMode) {
  cfg::TrailNode bend = Node(5, 3, 400);
  bend.z = 5;
  cfg::TrailCfg line = Trail(7, {Node(0, 1), bend, Node(10, 1)});
  EXPECT_EQ(PlotController::KeyPoints(line).size(), 3u);
  cfg::TrailCfg two = Trail(7, {Node(0, 1), Node(10, 1)});
  two.trailMode = cfg::TrailMode::Bezier;
  EXPECT_EQ(PlotController::KeyPoints(two).size(), 2u);

  cfg::TrailCfg curve = line;
  curve.trailMode = cfg::TrailMode::Bezier;
  const std::vector<Key> keys = PlotController::KeyPoints(curve);
  ASSERT_GT(keys.size(), 3u);
  EXPECT_FLOAT_EQ(keys.front().vPos.x, 0);
  EXPECT_FLOAT_EQ(keys.back().vPos.x, 10);
  int atBend = 0;
  for (const Key& k : keys) {
    if ((k.vPos - engine::Vector3{5, 0, 5}).Magnitude() < 1e-4f) {
      ++atBend;
      EXPECT_FLOAT_EQ(k.fSpeed, 3);
      EXPECT_FLOAT_EQ(k.fStayTime, 0.4f);
    } else {
      EXPECT_GE(k.fSpeed, 1);
      EXPECT_LE(k.fSpeed, 3);
      EXPECT_FLOAT_EQ(k.fStayTime, 0);
    }
  }
  EXPECT_EQ(atBend, 1);
}

// The walks a trail makes, read frame by frame: "+" forward, "-" backward, "j" a jump back to
// the start before the next walk.
TEST_F(PlotControllerTest, TrailsWalkAsOftenAndInTheDirectionsTheirTypeSays) {
  struct Case {
    const char* what;
    int type, times;
    std::string walks;
  };
  const std::vector<Case> cases = {
      {"ping-pong 3", cfg::TrailType::PingPong, 3, "+-+"},
      {"ping-pong 4", cfg::TrailType::PingPong, 4, "+-+-"},
      {"ping-pong 1", cfg::TrailType::PingPong, 1, "+"},
      {"monotonic 2", cfg::TrailType::Monotonic, 2, "+j+"},
      {"another type", 5, 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plot->Stop();
    // Two nodes 1 unit apart at speed 1: each walk takes about 1 s.
    Tables({Plot(1, 0, {11})}, {Phase(11, 20, 0, 10000, 7)},
           {Trail(7, {Node(0, 1), Node(1, 1)}, c.type, c.times)});
    plot->Play(1);
    std::string walks;
    float x = TrailX(7);
    for (int frame = 0; frame < 8 * 30; ++frame) {
      Frames(1);
      const float now = TrailX(7);
      const float d = now - x;
      x = now;
      char step = d > 0.2f || d < -0.2f ? 'j' : d > 1e-6f ? '+' : d < -1e-6f ? '-' : 0;
      if (step && (walks.empty() || walks.back() != step)) walks.push_back(step);
    }
    EXPECT_EQ(walks, c.walks);
  }
}

TEST_F(PlotControllerTest, ASourceOrTheEarJoiningATrailTakesItsPosition) {
  cfg::TrailNode fixed = Node(3, 0);
  fixed.z = 2;
  Tables({Plot(1, 0, {11, 12})}, {Phase(11, 20, 1000, 10000, 8), Phase(12, 0, 1500, 10000, 0, 7)},
         {Trail(7, {Node(0, 1), Node(10, 1)}), Trail(8, {fixed})});
  plot->Play(1);
  // The one-node trail stands still; its source comes later and takes its place.
  EXPECT_FLOAT_EQ(TrailX(8), 3);
  RunFor(1.1);
  ASSERT_NE(plot->PhaseGo(11), nullptr);
  EXPECT_FLOAT_EQ(plot->PhaseGo(11)->Position().x, 3);
  EXPECT_FLOAT_EQ(plot->PhaseGo(11)->Position().z, 2);
  // The ear is at the origin until its phase; then it jumps to the trail and moves with it.
  EXPECT_FLOAT_EQ(plot->Ear()->Position().x, 0);
  RunFor(0.5);
  EXPECT_NEAR(plot->Ear()->Position().x, 1.6, 0.1);
  RunFor(1.0);
  EXPECT_NEAR(plot->Ear()->Position().x, 2.6, 0.1);
  EXPECT_FLOAT_EQ(plot->Ear()->Position().x, TrailX(7));
}

// No dead ends: a phase sound the audio table lacks ends its phase at its time, a leg without
// speed ends its walk where it begins, and trails without nodes give no position.
TEST_F(PlotControllerTest, MissingSoundsAndUnwalkableTrailsNeverHoldThePlot) {
  // Phase 11 is named twice: it ends once, and the plot with it.
  Tables({Plot(1, 999, {11, 12, 11})}, {Phase(11, 998, 0, 1000, 7), Phase(12, 20, 0, 2000, 9)},
         {Trail(7, {Node(0, 0), Node(4, 0)}), Trail(9, {})});
  plot->Play(1);
  const double took = RunUntilFinished(10);
  ASSERT_TRUE(Reported());
  EXPECT_NEAR(took, 2.0, 0.2);
  EXPECT_FLOAT_EQ(TrailX(7), 0);
  EXPECT_FALSE(plot->TrailPos(9));
  EXPECT_TRUE(log->Contains("[PlotController.cruise] trail 7 leg 0 has no speed"));
  EXPECT_TRUE(log->Contains("[PlotController.trail] trail 9 has no nodes"));
  EXPECT_TRUE(log->Contains("[PlotController.playAudioPlot] the plot's sound 999 is not made"));
}

// The phases' lines are heard whole and in order: a line whose phase starts while the one before
// is spoken waits for it, and the end is reported only once the last line has been heard.
TEST_F(PlotControllerTest, ThePhasesLinesAreHeardWholeInOrderBeforeTheEnd) {
  cfg::PlotPhaseCfg first = Phase(11, 0, 0, 2000), second = Phase(12, 0, 1000, 2000);
  first.text = "a horse comes from the left";
  second.text = "the hooves fade away";
  Tables({Plot(1, 0, {11, 12})}, {first, second});
  std::vector<std::string> heard;
  const auto token =
      TTSController::OnSpokenText.Add([&heard](const std::string& text) { heard.push_back(text); });
  plot->Play(1);
  RunFor(1.5);
  EXPECT_EQ(heard, (std::vector<std::string>{first.text}))
      << "the second phase has started, its line waits";
  speech->QueueFinish();
  Frames(3);
  EXPECT_EQ(heard, (std::vector<std::string>{first.text, second.text}));
  RunFor(1.0);
  EXPECT_FALSE(Reported()) << "both phases have ended, the last line is still spoken";
  EXPECT_TRUE(plot->LinesPending());
  speech->QueueFinish();
  Frames(3);
  EXPECT_TRUE(Reported());
  EXPECT_FALSE(plot->LinesPending());
  TTSController::OnSpokenText.Remove(token);
}

// Stop releases the main sound and every phase sound, stops every routine and reports nothing;
// SkipPlot reports once, and does nothing without a plot.
TEST_F(PlotControllerTest, StopLeavesNothingBehindAndSkipReportsOnce) {
  Tables({Plot(1, 1, {11, 12})}, {Phase(11, 2, 0, 8000, 7), Phase(12, 3, 0, 8000)},
         {Trail(7, {Node(0, 1), Node(10, 1)})});
  const std::size_t idle = engine::Routines::CountOn(*plot);
  plot->SkipPlot();
  EXPECT_TRUE(events.empty());
  // The plot's pop-up holds the queue while the plot plays, and no longer.
  const PlotViewContext context(1);
  const double limit = context.MaxShowSeconds();
  plot->Play(1);
  Frames(2);
  EXPECT_EQ(context.MaxShowSeconds(), PlotViewContext::kPlayingSeconds);
  EXPECT_LT(limit, PlotViewContext::kPlayingSeconds);
  EXPECT_EQ(LiveIds().size(), 3u);
  plot->Stop();
  EXPECT_FALSE(plot->IsPlaying());
  EXPECT_EQ(plot->PlotCfg(), nullptr);
  EXPECT_TRUE(LiveIds().empty());
  EXPECT_EQ(engine::Routines::CountOn(*plot), idle);
  const float x = TrailX(7);
  RunFor(1.0);
  EXPECT_FLOAT_EQ(TrailX(7), x);
  EXPECT_EQ(events, (std::vector<std::string>{"start 1"}));
  plot->SkipPlot();  // nothing set any more
  EXPECT_EQ(events.size(), 1u);

  plot->Play(1);
  Frames(2);
  plot->SkipPlot();
  EXPECT_TRUE(LiveIds().empty());
  EXPECT_EQ(events, (std::vector<std::string>{"start 1", "start 1", "finished 1"}));
  RunFor(9);
  EXPECT_EQ(events.size(), 3u);

  // A role that leaves takes its plot with it, unreported.
  plot->Play(1);
  Frames(2);
  PlotMgr::Instance().ClearRoleState();
  EXPECT_FALSE(plot->IsPlaying());
  EXPECT_TRUE(LiveIds().empty());
  EXPECT_EQ(events.size(), 4u);
}

}  // namespace

}  // namespace plot_controller_test
