// The escape chase on the fake clock (a tenth of a second a frame), the fake speech engine and a
// runner in the scene: the introduction with and without the guide, a refused introduction that
// still starts the game, taps and the speed cap, the idle stop, barrier kind x runner height ->
// hit, the hold after a hit, the warnings, the goal, the dog's catch (also when it crosses the
// runner within a step), the outcome sent once, the refusal in a team and the time-out.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/HomeTables.h"
#include "config/MapTables.h"
#include "engine/Engine.h"
#include "engine/Gestures.h"
#include "engine/SceneObject.h"
#include "features/home/HomeMgr.h"
#include "features/home/HomeTestEnv.h"
#include "features/home/HomegameMgr.h"
#include "features/home/HomegameModule.h"
#include "features/home/HomegameMsg.h"
#include "features/home/HomegamePanel.h"
#include "hub/IRole.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace homegame_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = home::HomegamePanel;
using homegame::msg::CGameResult;

const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// Sounds of the game row.
enum Sound {
  kChase = 1,
  kClick,
  kUpWarn,
  kDuck,
  kUpHit,
  kDownWarn,
  kJump,
  kDownHit,
  kEndNear,
  kWin,
  kLose
};
constexpr int kMap = 50;
// The track's origin height (the map's bornZ) and the barriers' offset: high barriers stand at
// -7, low ones at -12; the runner starts at -10 (both hit), ducks to -16, jumps to -5.
constexpr float kBornZ = -10;
constexpr int kOffset = 3;
constexpr float kRunnerX = -5;

struct Role : hub::IRole {
  void EnableRoleController(bool) override {}
};

class HomegamePanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    home::RegisterHomegameViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "HomegamePanel.json", dir / "package",
                                           &className, &error))
        << error;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    SetStrings({{P::TTS_CLICK_SCREEN, "tap"},
                {P::TTS_SCUCESS, "escaped"},
                {P::TTS_LOSE, "caught"},
                {P::TTS_IN_TEAM, "in a team"},
                {P::TTS_STARTGAME, "go"},
                {P::TTS_HOLDTIME, "hit"},
                {P::TTS_GUIDE, "guide"}});
    role.emplace();
    cfg::MapCfg map;
    map.id = kMap;
    map.bornZ = kBornZ;
    cfg::MapCfg::Load(tools::TableWriter::Write(std::vector{map}));
    row.id = 1;
    row.mapId = kMap;
    row.unitDistance = 10;
    row.clickSpeedUp = 1;
    row.chaseSpeed = 0;
    row.rolemaxSpeed = 5;
    row.updownBlockOffsetdis = kOffset;
    row.chaseAudio = kChase;
    row.clickScreenAudio = kClick;
    row.upBlockAudio = kUpWarn;
    row.eludeUpBlockAudio = kDuck;
    row.upBlockHitAudio = kUpHit;
    row.downBlockAudio = kDownWarn;
    row.eludeDownBlockAudio = kJump;
    row.downBlockHitAudio = kDownHit;
    row.endAudio = kEndNear;
    row.successAudio = kWin;
    row.loseAudio = kLose;
    LoadRow();
    home::HomeMgr::Reset();
    home::HomegameMgr::Reset();
    home::HomegameMgrInit();
    PlayedBefore(true);
    runner = engine::SceneObject::Create("role");
    runner->SetPosition(engine::Vector3(kRunnerX, 1, kBornZ));
    Clock().SetFrameStep(0.1);
  }
  void TearDown() override {
    home::HomegameMgr::Reset();
    home::HomegameEvent::Reset();
    home::HomeMgr::Reset();
    cfg::HomegameConstCfg::Reset();
    cfg::MapCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    role.reset();
    PanelTest::TearDown();
  }
  void LoadRow() { cfg::HomegameConstCfg::Load(tools::TableWriter::Write(std::vector{row})); }
  void PlayedBefore(bool played) {
    home::msg::SHome snapshot;
    snapshot.hasPlayedGame = played;
    home::HomeMgr::Instance().OnSHome(snapshot);
  }
  void Track(std::map<int, int> kinds) {
    homegame::msg::SPosId msg;
    msg.posId = std::map<std::int32_t, std::int32_t>(kinds.begin(), kinds.end());
    homegame::msg::SPosId::handler.Raise(msg);
  }
  void Show() {
    ViewManager::GetInstance().ShowView(P::kName, -1, {});
    Pump();
  }
  // Shows the panel and ends its introduction: the game runs.
  void Play(std::map<int, int> kinds) {
    Track(std::move(kinds));
    // A line left over from a game before ends: the introduction waits for none.
    tts->StopSynthesis();
    Show();
    FinishSpeech();
    Said();
    // Running, or already over (a dog that needs no time).
    ASSERT_TRUE(Panel()->simpleTap || Panel()->ResultSent());
    Panel()->TakeSounds();
  }
  Lines Spoken() { return hometest::Spoken(Said()); }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  void Tap(int n = 1) {
    for (int i = 0; i < n; ++i) engine::Gestures::Instance().SimpleTap(600, 400);
    Pump(1);
  }
  bool Heard(const std::vector<int>& sounds, int sound) {
    return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
  }
  // The outcome sent, if any (forgotten either way).
  std::optional<bool> Outcome() {
    auto sent = testsupport::TakeSent<CGameResult>();
    if (!sent) return std::nullopt;
    return sent->result;
  }
  // Frames until the panel hides, at most `limit`.
  int RunUntilHidden(int limit) {
    for (int i = 0; i < limit; ++i) {
      if (!Shown()) return i;
      Pump(1);
    }
    return limit;
  }

  cfg::HomegameConstCfg row;
  engine::SceneObject* runner = nullptr;
  std::optional<testsupport::FakeProvider<hub::IRole, Role>> role;
};

TEST_F(HomegamePanelTest, TheIntroductionGuidesOnlyAFirstGameAndStartsTheGameWhenItEnds) {
  struct Case {
    bool played;
    Lines said;
  };
  for (const Case& c : {Case{false, {"guide,tap"}}, Case{true, {"tap"}}}) {
    PlayedBefore(c.played);
    Track({{1, 3}});
    Show();
    EXPECT_EQ(Spoken(), c.said) << c.played;
    EXPECT_FALSE(Panel()->simpleTap) << "no gestures before the introduction ends";
    Tap();
    EXPECT_EQ(Panel()->moveSpeed, 0);
    FinishSpeech();
    EXPECT_TRUE(Panel()->simpleTap);
    EXPECT_EQ(Panel()->Active("end").size(), 1u);
    ViewManager::GetInstance().HideView<P>();
    Pump(1);
  }
}

// A line holding the voice as the chase opens (the map's name) is not cut: the introduction
// waits for it, and the game starts once the introduction has been said.
TEST_F(HomegamePanelTest, TheIntroductionWaitsForTheLineSpeakingAndTheGameStartsAfterIt) {
  Track({{1, 3}});
  tts->Synthesis("urgent", engine::SpeechPriority::Most);
  Show();
  EXPECT_EQ(Spoken(), Lines{});
  EXPECT_FALSE(Panel()->simpleTap);
  FinishSpeech();
  Pump(1);
  EXPECT_EQ(Spoken(), Lines{"tap"});
  EXPECT_FALSE(Panel()->simpleTap);
  FinishSpeech();
  EXPECT_TRUE(Panel()->simpleTap);
  EXPECT_EQ(Panel()->Active("end").size(), 1u);
}

TEST_F(HomegamePanelTest, TapsBuildTheSpeedTheTrackIsCappedAndTheRunStopsWhenIdle) {
  row.chaseSpeed = -1;
  LoadRow();
  Play({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 3}});
  Tap(3);
  EXPECT_FLOAT_EQ(Panel()->moveSpeed, 3);
  engine::Gestures::Instance().DoubleTap(600, 400);
  Pump(1);
  EXPECT_FLOAT_EQ(Panel()->moveSpeed, 5);
  Tap(4);
  EXPECT_FLOAT_EQ(Panel()->moveSpeed, 9) << "the speed itself is not capped";
  EXPECT_FLOAT_EQ(Panel()->dogMoveSpeed, 5 - 1);
  const std::vector<int> sounds = Panel()->TakeSounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kClick), 8) << "a click for every tap";
  // The track moves at the cap: 5 units a second, half a unit a frame.
  engine::SceneObject* goal = Panel()->Active("end").at(0);
  const float before = goal->Position().x;
  Pump(1);
  EXPECT_NEAR(before - goal->Position().x, 0.5f, 1e-4);
  // A slow swipe or tap is not a gesture of the game.
  engine::Gestures::Instance().Swipe(D::Down, 0.6f);
  Pump(1);
  EXPECT_FLOAT_EQ(runner->Position().z, kBornZ);
  // Two seconds after the last tap the run stops and the dog runs at its own speed.
  Pump(21);
  EXPECT_EQ(Panel()->moveSpeed, 0);
  EXPECT_FLOAT_EQ(Panel()->dogMoveSpeed, -1);
  const float still = goal->Position().x;
  Pump(1);
  EXPECT_FLOAT_EQ(goal->Position().x, still);
}

TEST_F(HomegamePanelTest, ABarrierHitsByItsKindAndTheRunnersHeight) {
  struct Case {
    int kind;
    D swipe;  // None: the runner keeps its height
    bool hits;
    int hitSound;
  };
  const std::vector<Case> cases = {
      {1, D::None, true, kUpHit},   {1, D::Down, false, 0}, {1, D::Up, true, kUpHit},
      {2, D::None, true, kDownHit}, {2, D::Up, false, 0},   {2, D::Down, true, kDownHit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " swipe " << static_cast<int>(c.swipe));
    runner->SetPosition(engine::Vector3(kRunnerX, 1, kBornZ));
    Play({{1, c.kind}, {2, 0}, {3, 0}});
    if (c.swipe != D::None) Swipe(c.swipe);
    Tap(5);
    Said();
    Panel()->TakeSounds();
    // The barrier stands 5 ahead; at half a unit a frame it passes the runner within 12 frames.
    Pump(12);
    const std::vector<int> sounds = Panel()->TakeSounds();
    EXPECT_EQ(Heard(sounds, c.hitSound), c.hits);
    EXPECT_EQ(Spoken(), c.hits ? Lines{"hit"} : Lines{});
    EXPECT_EQ(Panel()->Active(c.kind == 1 ? "upBlock" : "downBlock").empty(), c.hits)
        << "a barrier that hit is gone";
    ViewManager::GetInstance().HideView<P>();
    Pump(1);
  }
}

// On a slow machine a frame can carry a barrier further than the runner's band: it still hits.
TEST_F(HomegamePanelTest, ALongFrameCannotCarryABarrierThroughTheRunner) {
  Play({{1, 1}, {2, 0}, {3, 0}});
  Tap(5);
  Said();
  Panel()->TakeSounds();
  // At the top speed of 5, half a second a frame moves the barrier 2.5 units: from 5 ahead to
  // 2.5, then to the runner's own place.
  Clock().SetFrameStep(0.5);
  Pump(3);
  EXPECT_TRUE(Heard(Panel()->TakeSounds(), kUpHit));
  EXPECT_EQ(Spoken(), Lines{"hit"});
}

TEST_F(HomegamePanelTest, AHitHoldsTheRunForTwoSecondsThenAsksForTaps) {
  Play({{1, 1}, {2, 0}, {3, 0}});
  Tap(5);
  Pump(12);
  ASSERT_EQ(Spoken(), Lines{"hit"});
  EXPECT_EQ(Panel()->moveSpeed, 0);
  EXPECT_FALSE(Panel()->simpleTap);
  Tap();
  EXPECT_EQ(Panel()->moveSpeed, 0) << "taps are refused during the hold";
  Pump(20);
  // The hold is over while the hit's line is still said: taps are asked for once it ends.
  EXPECT_EQ(Spoken(), Lines{});
  EXPECT_FALSE(Panel()->simpleTap);
  FinishSpeech();
  Pump(1);
  EXPECT_EQ(Spoken(), Lines{"tap"});
  EXPECT_TRUE(Panel()->simpleTap);
  // The run resumes from rest, with new taps.
  Tap();
  EXPECT_FLOAT_EQ(Panel()->moveSpeed, 1);
}

TEST_F(HomegamePanelTest, BarriersAheadWarnOnlyAtADangerousHeight) {
  struct Case {
    int kind;
    float runnerZ;
    int warning;
    bool warns;
    bool hits;
  };
  // The low barrier stands at -12: a runner 5.43 above it is hit although it was not warned.
  const std::vector<Case> cases = {
      {1, kBornZ, kUpWarn, true, true},   {1, -16, kUpWarn, false, false},
      {2, kBornZ, kDownWarn, true, true}, {2, -12 + 5.43f, kDownWarn, false, true},
      {2, -5, kDownWarn, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " z " << c.runnerZ);
    runner->SetPosition(engine::Vector3(kRunnerX, 1, c.runnerZ));
    Play({{1, c.kind}, {2, 0}, {3, 0}});
    Pump(3);
    EXPECT_EQ(Heard(Panel()->TakeSounds(), c.warning), c.warns);
    Tap(5);
    Pump(12);
    EXPECT_EQ(Spoken(), c.hits ? Lines{"hit"} : Lines{});
    ViewManager::GetInstance().HideView<P>();
    Pump(1);
  }
}

TEST_F(HomegamePanelTest, TheGoalWinsOnceAndClosesThePanel) {
  Play({{1, 0}, {2, 3}});
  EXPECT_EQ(Panel()->Active("blankBlock").size(), 0u) << "empty places are inactive";
  // The goal stands 15 ahead and is heard from 10 on.
  Tap(5);
  Pump(12);
  EXPECT_TRUE(Heard(Panel()->TakeSounds(), kEndNear));
  Tap(5);
  EXPECT_LT(RunUntilHidden(40), 40);
  EXPECT_EQ(Outcome(), std::optional<bool>(true));
  EXPECT_TRUE(Panel()->gameResult);
  EXPECT_EQ(Spoken(), Lines{"escaped"});
  EXPECT_TRUE(Heard(Panel()->TakeSounds(), kWin));
  Pump(10);
  EXPECT_EQ(Outcome(), std::nullopt) << "the outcome is sent once";
}

TEST_F(HomegamePanelTest, TheDogCatchesWithinOneAndWhenItCrossesTheRunner) {
  struct Case {
    float chaseSpeed;
    const char* what;
  };
  // The dog starts 20 behind: at -10 a second it closes in step by step; at -300 a second it
  // jumps 30 in one step, past the runner.
  for (const Case& c : {Case{-10, "closes in"}, Case{-300, "crosses"}}) {
    SCOPED_TRACE(c.what);
    row.chaseSpeed = c.chaseSpeed;
    LoadRow();
    Track({{1, 0}, {2, 0}, {3, 3}});
    tts->StopSynthesis();  // the case before's outcome: the introduction waits for none
    Show();
    FinishSpeech();
    EXPECT_LT(RunUntilHidden(40), 40);
    EXPECT_EQ(Outcome(), std::optional<bool>(false));
    EXPECT_FALSE(Panel()->gameResult);
    EXPECT_EQ(Spoken(), (Lines{"tap", "caught"}));
    EXPECT_TRUE(Heard(Panel()->TakeSounds(), kLose));
  }
}

TEST_F(HomegamePanelTest, ARefusalInATeamClosesWithoutAnOutcome) {
  for (const bool running : {true, false}) {
    SCOPED_TRACE(running ? "while the game runs" : "while the introduction speaks");
    if (running) {
      Play({{1, 3}});
      homegame::msg::SStartHomegame start;
      start.isStarting = true;
      homegame::msg::SStartHomegame::handler.Raise(start);
      EXPECT_EQ(Spoken(), Lines{"go"});
    } else {
      Track({{1, 3}});
      Show();
      Said();
    }
    homegame::msg::SEnterHomegame enter;
    enter.result = homegame::msg::SEnterHomegame::InTeam;
    homegame::msg::SEnterHomegame::handler.Raise(enter);
    Pump(2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Spoken(), Lines{"in a team"});
    EXPECT_EQ(Outcome(), std::nullopt);
    // The introduction cut short starts no game behind the closed panel.
    if (!running) EXPECT_FALSE(Panel()->simpleTap);
  }
}

TEST_F(HomegamePanelTest, AGameNobodyEndsIsLostAtItsTimeOut) {
  Play({{1, 0}});
  Clock().AdvanceFrame(P::kGameTimeoutSeconds - 1);
  Pump(1);
  EXPECT_TRUE(Shown());
  Clock().AdvanceFrame(2);
  Pump(2);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Outcome(), std::optional<bool>(false));
}

}  // namespace

}  // namespace homegame_panel_test
