// The trick and its phases on the fake clock (frames of 1/30 s): timelines of what is heard
// ("<ms> play s20", "<ms> release s20", "<ms> say <text>") from the moment the trick joins the
// event serial. A trick appended outside the walk plays at the next frame and builds its phase
// serial there; the serial joins one frame later, so the first phase sounds at 67 ms. A wait
// ends at the first frame at or past its end, which the frame clock's rounding may put one
// frame later (a 400 ms phase begun at 67 ms ends at 500, not 467), and each composite takes
// one more frame to see its child done.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/battle/ActionChanges.h"
#include "features/battle/TrickTestEnv.h"

namespace action_trick_test {

namespace {

using namespace tricktest;
using PT = cfg::TrickPhaseType;
using Pos = cfg::TrickAudioPos;
using Move = cfg::TrickMoveType;
using Lines = std::vector<std::string>;
using battle::msg::SHpChanged;

TEST_F(TrickTest, PhasesOfOneOrderPlayTogetherAndTheNextOrderWaitsForAllOfThem) {
  Battle();
  Rows(std::vector{Phase(1, PT::Sound, 1, 300, 20), Phase(2, PT::Sound, 1, 600, 21),
                   Phase(3, PT::Sound, 2, 100, 22)});
  Rows(std::vector{Trick(100, {3, 1, 2})});
  auto trick = Start(Cast(kWolf, 100), true);
  EXPECT_EQ(RunUntilFinished(trick), 867);
  Run(1);
  // The longer phase of order 1 ends at 667; the parallel and then the serial take a frame
  // each. The one-second sounds ring on into the next phase and are released as they end.
  EXPECT_EQ(timeline, (Lines{"67 play s20", "67 play s21", "733 play s22", "1067 release s20",
                             "1067 release s21", "1733 release s22"}));
}

TEST_F(TrickTest, AnEmptyListFinishesAtOnceAndSkipTakesTheShortListEvenWhenEmpty) {
  struct Case {
    const char* what;
    std::vector<int32_t> phases, simple;
    bool skip;
    int finished;
    Lines heard;
  };
  const Case cases[] = {
      {"no phases", {}, {1}, false, 100, {}},
      {"skip, empty short list", {1}, {}, true, 100, {}},
      {"skip, short list", {1}, {2}, true, 167, {"67 play s22"}},
      {"full list", {1}, {2}, false, 167, {"67 play s20"}},
  };
  Battle();
  Rows(std::vector{Phase(1, PT::Sound, 1, 50, 20), Phase(2, PT::Sound, 1, 50, 22)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rows(std::vector{Trick(100, c.phases, c.simple)});
    auto trick = Start(Cast(kWolf, 100), true, c.skip);
    EXPECT_EQ(RunUntilFinished(trick), c.finished);
    EXPECT_EQ(Heard("play"), c.heard);
    Run(1.5);
  }
}

TEST_F(TrickTest, TheSoundFollowsTheCastersSideAndTheWornMask) {
  cfg::MaskAudio unused;  // maskId 0: never used
  unused.duration = 900;
  unused.audioCfgId1 = 29;
  cfg::MaskAudio second;
  second.maskId = 7;
  second.duration = 200;
  second.audioCfgId1 = 0;  // keeps the phase's own sound
  second.audioCfgId2 = 27;
  cfg::MaskAudio third;
  third.maskId = 8;
  third.duration = 100;
  third.audioCfgId1 = 26;
  struct Case {
    const char* what;
    int audio1, audio2;
    bool enemy;
    int mask;
    int sound;     // 0: none
    int finished;  // the phase's length shows through the trick's end
  };
  const Case cases[] = {
      {"own side", 20, 21, false, 0, 20, 533},
      {"enemy with its own sound", 20, 21, true, 0, 21, 533},
      {"enemy without one", 20, 0, true, 0, 20, 533},
      {"no sound at all", 0, 0, true, 0, 0, 533},
      {"mask 1 has maskId 0", 20, 21, false, 1, 20, 533},
      {"mask 2, own side: own sound, mask length", 20, 21, false, 2, 20, 300},
      {"mask 2, enemy: mask's enemy sound", 20, 21, true, 2, 27, 300},
      {"mask 3 replaces the sound on both sides", 20, 21, true, 3, 26, 200},
      {"mask 4 beyond the list", 20, 21, false, 4, 20, 533},
  };
  Battle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cfg::TrickPhaseCfg phase = Phase(1, PT::Sound, 1, 400, c.audio1, c.audio2);
    phase.listMaskAudio = {unused, second, third};
    Rows(std::vector{phase});
    Rows(std::vector{Trick(100, {1})});
    auto trick = Start(Cast(c.enemy ? kWolf : kAlly, 100, {}, 1, 1, c.mask), c.enemy);
    EXPECT_EQ(RunUntilFinished(trick), c.finished);
    EXPECT_EQ(Heard("play"), c.sound ? Lines{"67 play s" + std::to_string(c.sound)} : Lines{});
    Run(1.5);
  }
}

TEST_F(TrickTest, SoundsArePlacedAtTheCasterTheTrailTheTargetsOrTheCentres) {
  Battle();
  struct Case {
    int pos, type;
    std::vector<Vector3> at;
    std::string clip;  // the resource as loaded: the caster's skill voice for a Speak phase
  };
  const Case cases[] = {
      {Pos::Self, PT::Speak, {SeatPos(false, 1)}, "s40_ms"},
      {Pos::Self, PT::Sound, {SeatPos(false, 1)}, "s40"},
      {Pos::Trail, PT::Speak, {SeatPos(false, 1)}, "s40"},
      {Pos::Target, PT::Sound, {SeatPos(true, 2), SeatPos(true, 1)}, "s40"},
      {Pos::OwnSide, PT::Sound, {{-5, 0, 0}}, "s40"},
      {Pos::OtherSide, PT::Sound, {{5, 0, 0}}, "s40"},
      {Pos::Center, PT::Sound, {{0, 0, 0}}, "s40"},
      {9, PT::Sound, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    Rows(std::vector{Phase(1, c.type, 1, 100, 40, 0, c.pos)});
    Rows(std::vector{Trick(100, {1})});
    auto trick =
        Start(Cast(kWolf, 100, {Msg<SHpChanged>(kAlly), Msg<SHpChanged>(kRoleId)}, 0, 1), true);
    Step();
    Step();
    std::vector<Vector3> at;
    for (const auto& a : ac->Sounds3D()) {
      at.push_back(a->GetPosition());
      EXPECT_EQ(a->resourcePath.substr(a->resourcePath.rfind('|') + 1), c.clip + ".wav");
    }
    ASSERT_EQ(at.size(), c.at.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
      EXPECT_NEAR(at[i].x, c.at[i].x, 1e-4);
      EXPECT_NEAR(at[i].z, c.at[i].z, 1e-4);
    }
    RunUntilFinished(trick);
    Run(1.5);
  }
}

// Positions on the ground (x, z) of the caster's body and of its wave point, frame by frame
// while the trick plays.
struct Track {
  std::vector<std::pair<float, float>> body, wave;
};

Track Follow(TrickTest& t, const std::shared_ptr<battle::ActionTrick>& trick, std::int64_t id) {
  Track track;
  for (int i = 0; i < 60 && !trick->IsFinished(); ++i) {
    t.Step();
    battle::FighterController* fc = battle::BattleMgr::Instance().GetFighterController(id);
    Vector3 body = fc->GetPos();
    Vector3 wave = fc->waveGo->Position();
    track.body.emplace_back(body.x, body.z);
    track.wave.emplace_back(wave.x, wave.z);
  }
  return track;
}

using XZ = std::pair<float, float>;

TEST_F(TrickTest, ABackMoveToASelectedTargetReturnsFromItsSeatToTheCasters) {
  Battle();
  cfg::TrickPhaseCfg back = Phase(1, PT::Move, 1, 0, 0);
  back.moveType = Move::Back;
  back.moveTime = 100;
  Rows(std::vector{back});
  Rows(std::vector{Trick(100, {1}, {}, true)});
  // The ally casts at the wolf, black seat 1 at (1, 2); the ally stands at (-2, 4).
  auto trick = Start(Cast(kAlly, 100, {Msg<SHpChanged>(kWolf)}, 1, 1));
  Track track = Follow(*this, trick, kAlly);
  ASSERT_GE(track.body.size(), 4u);
  EXPECT_EQ(track.body[0], XZ(-2, 4));  // before the phase
  EXPECT_EQ(track.body[1], XZ(1, 2));   // the phase's first frame: at the far point
  for (std::size_t i = 2; i < track.body.size(); ++i)
    EXPECT_LE(track.body[i].first, track.body[i - 1].first) << i;
  EXPECT_EQ(track.body.back(), XZ(-2, 4));
  for (const XZ& w : track.wave) EXPECT_EQ(w, XZ(-2, 4));  // the trail is not moved
}

TEST_F(TrickTest, ATrailFliesToTheFarCentreAndSnapsBackWhileTheCasterStays) {
  struct Case {
    int moveType;
    std::int64_t caster;
    bool enemy;
    XZ seat, far;
  };
  const Case cases[] = {
      {Move::FlyTrail, kAlly, false, {-2, 4}, {5, 0}},   // self side: to the enemy centre
      {Move::BlinkTrail, kWolf, true, {1, 2}, {-5, 0}},  // enemy: to the self centre
  };
  Battle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moveType);
    cfg::TrickPhaseCfg fly = Phase(1, PT::Move, 1, 0, 0);
    fly.moveType = c.moveType;
    fly.moveTime = 200;
    Rows(std::vector{fly});
    Rows(std::vector{Trick(100, {1})});
    auto trick = Start(Cast(c.caster, 100), c.enemy);
    Track track = Follow(*this, trick, c.caster);
    for (const XZ& b : track.body) EXPECT_EQ(b, c.seat);
    // Out to the far point, then back to the seat at once.
    std::size_t back = 1;
    while (back < track.wave.size() &&
           !(track.wave[back - 1] != c.seat && track.wave[back] == c.seat))
      ++back;
    ASSERT_LT(back, track.wave.size());
    EXPECT_NEAR(track.wave[back - 1].first, c.far.first, 1e-4);
    EXPECT_NEAR(track.wave[back - 1].second, c.far.second, 1e-4);
    EXPECT_GE(back, 4u);  // it travelled over several frames
    EXPECT_EQ(track.wave.back(), c.seat);
  }
}

TEST_F(TrickTest, ARunWithoutAMoveTimeEndsAtTheFarPointAtOnce) {
  Battle();
  cfg::TrickPhaseCfg run = Phase(1, PT::Move, 1, 100, 0);
  run.moveType = Move::Run;
  run.moveTime = 0;
  Rows(std::vector{run});
  Rows(std::vector{Trick(100, {1})});
  auto trick = Start(Cast(kWolf, 100), true);
  Track track = Follow(*this, trick, kWolf);
  ASSERT_GE(track.body.size(), 2u);
  EXPECT_EQ(track.body[0], XZ(1, 2));
  for (std::size_t i = 1; i < track.body.size(); ++i) EXPECT_EQ(track.body[i], XZ(-5, 0)) << i;
}

TEST_F(TrickTest, ThePlayersOwnCastPausesBeforeItsFirstPhase) {
  struct Case {
    const char* what;
    std::int64_t caster;
    int battleCfgId, round;
    Lines heard;
  };
  const Case cases[] = {
      {"another's cast", kAlly, 0, 1, {"67 play s20"}},
      {"own cast", kRoleId, 0, 1, {"600 play s20"}},
      {"own cast, gain battle round 1", kRoleId, kGainBattle, 1, {"1633 play s20"}},
      {"own cast, gain battle round 2", kRoleId, kGainBattle, 2, {"600 play s20"}},
  };
  Battle();
  Rows(std::vector{Phase(1, PT::Sound, 1, 100, 20)});
  Rows(std::vector{Trick(100, {1})});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mgr().SetBattleForTest(1, c.battleCfgId, 0, c.round);
    auto trick = Start(Cast(c.caster, 100));
    RunUntilFinished(trick);
    EXPECT_EQ(Heard("play"), c.heard);
    Run(1.5);
  }
}

TEST_F(TrickTest, TheTutorialsSecondRoundHoldsThePlayersResultPhaseForTheHitGuide) {
  struct Case {
    int round;
    Lines heard;
    int finished;
  };
  // The result phase lasts at least 4 ms + 2 hits x 200 ms + 100 ms; in round 2 it also waits
  // 2.5 s and the guide's speech (ended here half a second after it began). The blows the phase
  // applies speak their damage one after the other from the frame after it (each speech also
  // lasting half a second), so in round 1 only the first is heard before the trick ends.
  const Case cases[] = {
      {1, {"567 play s20", "600 say 十"}, 1100},  // the clock's rounding differs at this point
      {2, {"600 play s20", "633 say 十", "1167 say 二十", "3133 say now hit back"}, 3700},
  };
  Battle();
  Rows(std::vector{Phase(1, PT::Result, 1, 100, 20)});
  Rows(std::vector{Trick(100, {1})});
  auto blow = [](int delta) {
    auto m = Msg<SHpChanged>(kWolf);
    m->delta = delta;
    m->hit = 1;
    return m;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.round);
    Mgr().SetBattleForTest(1, kGuideBattle, 0, c.round);
    auto trick = Start(Cast(kRoleId, 100, {blow(-10), blow(-20)}));
    EXPECT_EQ(RunUntilFinished(trick), c.finished);
    Lines heard = Heard("play");
    for (const std::string& s : Heard("say")) heard.push_back(s);
    EXPECT_EQ(heard, c.heard);
    Run(1.5);
  }
}

TEST_F(TrickTest, AWatcherHearsWhoStrikesWhomBeforeThePhases) {
  struct Case {
    const char* what;
    std::vector<std::int64_t> targets;
    bool menuOpen;
    Lines heard;
  };
  const Case cases[] = {
      {"two targets", {kWolf, kBear}, false, {"33 say Wu＃21＃ strikes everyone", "600 play s20"}},
      {"one target", {kBear}, false, {"33 say Wu＃21＃ strikes bear", "600 play s20"}},
      {"no target", {}, false, {"67 play s20"}},
      {"watcher menu open", {kBear}, true, {}},
  };
  // The ally's chosen name carries a sound marker: it is spoken as text.
  Battle(true, "Wu#21#");
  Rows(std::vector{Phase(1, PT::Sound, 1, 100, 20)});
  Rows(std::vector{Trick(100, {1})});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mgr().InGuardPanel = c.menuOpen;
    std::vector<std::shared_ptr<Net::Message>> effects;
    for (std::int64_t id : c.targets) effects.push_back(Msg<SHpChanged>(id));
    auto trick = Start(Cast(kAlly, 100, effects));
    EXPECT_NE(RunUntilFinished(trick), -1);
    Lines heard = Heard("say");
    for (const std::string& s : Heard("play")) heard.push_back(s);
    EXPECT_EQ(heard, c.heard);
    Run(1.5);
  }
}

TEST_F(TrickTest, SoundsAreReleasedAsTheyEndAndLoopsAfterTheirCurrentPass) {
  struct Case {
    const char* what;
    int duration, sound;
    Lines heard;
  };
  const Case cases[] = {
      {"a one-shot rings past its phase", 300, 20, {"67 play s20", "1067 release s20"}},
      // Told to stop after its pass when the phase ends, else it would loop on unreleased.
      {"a loop ends its pass after its phase", 300, 30, {"67 play s30", "1100 release s30"}},
  };
  Battle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rows(std::vector{Phase(1, PT::Sound, 1, c.duration, c.sound)});
    Rows(std::vector{Trick(100, {1})});
    auto trick = Start(Cast(kWolf, 100), true);
    Run(3);
    EXPECT_TRUE(trick->IsFinished());
    EXPECT_EQ(timeline, c.heard);
  }
}

// Clearing the controller (a battle released, a reconnect) stops every routine; the sounds
// the phases created go with them, whether the phase still plays or its sounds ring out.
TEST_F(TrickTest, ClearingTheControllerReleasesThePhasesSounds) {
  struct Case {
    const char* what;
    int duration, sound;
  };
  const Case cases[] = {{"a loop in a playing phase", 5000, 30},
                        {"a one-shot ringing after its phase", 100, 20}};
  Battle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rows(std::vector{Phase(1, PT::Sound, 1, c.duration, c.sound)});
    Rows(std::vector{Trick(100, {1})});
    Start(Cast(kWolf, 100), true);
    Run(0.5);
    ctl->Clear();
    Step();
    const std::string s = std::to_string(c.sound);
    EXPECT_EQ(timeline, (Lines{"67 play s" + s, "533 release s" + s}));
    EXPECT_TRUE(ac->Sounds3D().empty());
    Mgr().initActions();
  }
}

TEST_F(TrickTest, TwoResultPhasesApplyTheWorkflowOnce) {
  Battle();
  Rows(std::vector{Phase(1, PT::Result, 1, 100, 20), Phase(2, PT::Result, 2, 100, 21)});
  Rows(std::vector{Trick(100, {1, 2})});
  auto workflow = Cast(kWolf, 100, {Msg<SHpChanged>(kAlly)});
  const int pending = Mgr().PendingWorkflows();
  int hpActions = 0;
  auto trick = Start(workflow, true);
  while (!trick->IsFinished() && Now() < 3000) {
    Step();
    auto* serial = dynamic_cast<ActionSerial*>(ctl->GetAction(Mgr().SerialBId()));
    ASSERT_NE(serial, nullptr);
    for (const auto& child : serial->Children())
      if (dynamic_cast<battle::ActionHpChanged*>(child.get()) != nullptr && !child->IsPlaying())
        ++hpActions;
  }
  EXPECT_TRUE(trick->IsFinished());
  // The first result phase lasts 100 ms + 1 hit x 200 ms.
  EXPECT_EQ(Heard("play"), (Lines{"67 play s20", "433 play s21"}));
  EXPECT_EQ(Mgr().PendingWorkflows(), pending - 1);
  EXPECT_TRUE(workflow->ResultsApplied());
  EXPECT_TRUE(log->Contains(engine::LogKind::Warning, "are already applied"));
}

// A trick whose phases hold no result phase, or an unknown trick (played as one without
// phases), applies its effects when its phases end and counts itself off once, so that the
// battle's result can come; nothing it made stays behind.
TEST_F(TrickTest, ATrickWithoutAResultPhaseAppliesItsEffectsAndCountsItselfOffWhenItsPhasesEnd) {
  struct Case {
    const char* what;
    int trick;
    bool skip;
  };
  const Case cases[] = {
      {"a row without a result phase", 100, false},
      {"skip, empty short list", 100, true},
      {"a row without phases", 101, false},
      {"an unknown trick", 999, false},
  };
  Battle();
  Rows(std::vector{Phase(1, PT::Sound, 1, 50, 20)});
  Rows(std::vector{Trick(100, {1}), Trick(101, {})});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto hit = Msg<SHpChanged>(kAlly);
    hit->hp = 40;
    hit->delta = -60;
    auto workflow = Cast(kWolf, c.trick, {hit});
    const int pending = Mgr().PendingWorkflows();
    const std::size_t actions = ctl->RegisteredCount();
    auto trick = Start(workflow, true, c.skip);
    EXPECT_NE(RunUntilFinished(trick), -1);
    EXPECT_TRUE(workflow->ResultsApplied());
    EXPECT_EQ(Mgr().PendingWorkflows(), pending - 1);
    Run(1.5);  // the hit plays
    EXPECT_EQ(Mgr().GetFighterInfo(kAlly)->hp, 40);
    EXPECT_EQ(Mgr().PendingWorkflows(), pending - 1) << "once only";
    EXPECT_EQ(ctl->RegisteredCount(), actions);
    Mgr().GetFighterInfo(kAlly)->hp = 100;
  }
}

TEST_F(TrickTest, APhaseTheTableLacksIsLoggedAndSkipped) {
  Battle();
  Rows(std::vector{Phase(1, PT::Sound, 1, 100, 20), Phase(2, PT::Sound, 3, 100, 21)});
  Rows(std::vector{Trick(100, {1, 99, 2})});
  auto trick = Start(Cast(kWolf, 100), true);
  EXPECT_NE(RunUntilFinished(trick), -1);
  EXPECT_EQ(Heard("play"), (Lines{"67 play s20", "233 play s21"}));
  EXPECT_TRUE(log->Contains(engine::LogKind::Warning, "no phase 99"));
}

}  // namespace

}  // namespace action_trick_test
