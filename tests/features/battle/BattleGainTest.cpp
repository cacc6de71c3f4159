// The battle panel's heartbeat cues and shouted gain: the heartbeat's speed and the panting by
// health, the cues' start and stop with the turn, death and flight, the shout measured from
// given microphone samples on the fake clock (start sound, recording, end sound, the cast with
// the levels), the silent clip, the swipe down that cancels, the guided shout's retries, and
// the spoken feedback of the server's rank. Sounds go through the real audio controller on a
// fake backend that notes each clip it starts.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "BattlePanelTestEnv.h"
#include "audio/AudioController.h"
#include "audio/PlayList.h"
#include "audio/Recorder.h"
#include "config/RoleTables.h"
#include "config/TextEnums.h"
#include "config/TextTables.h"
#include "engine/AudioBackend.h"
#include "engine/AudioBackendFake.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Microphone.h"
#include "shell/ProjectUtils.h"

namespace battle_gain_test {

namespace {

using namespace paneltest;

// Sounds: the heartbeats' play lists and beats, the pantings, the shout's start and end.
constexpr int kLeftList = 61, kRightList = 62;
constexpr int kLeftBeat = 161, kRightBeat = 162;
constexpr int kLeftPant = 171, kRightPant = 172;
constexpr int kGainStart = 181, kGainEnd = 182;
constexpr int kMask = 5;

// The fake backend, noting the clip of every sound it starts.
class NotingBackend : public engine::AudioBackendFake {
 public:
  explicit NotingBackend(std::function<void(const std::string&)> note)
      : AudioBackendFake([] { return engine::Clock::RealTime(); }), mNote(std::move(note)) {}
  void Play(engine::AudioBackend::SourceId id) override {
    AudioBackendFake::Play(id);
    const Source* s = Find(id);
    mNote("sound " + (s && s->clip ? s->clip->name : std::string("none")));
  }

 private:
  std::function<void(const std::string&)> mNote;
};

// The fake microphone, noting its starts and ends.
class NotingMicrophone : public engine::MicrophoneFake {
 public:
  explicit NotingMicrophone(std::function<void(const std::string&)> note)
      : mNote(std::move(note)) {}
  std::shared_ptr<engine::AudioClip> Start(int lengthSec, int frequency) override {
    auto clip = MicrophoneFake::Start(lengthSec, frequency);
    mNote("mic " + std::to_string(lengthSec) + " s at " + std::to_string(frequency));
    return clip;
  }
  void End() override {
    if (IsRecording()) mNote("mic end");
    MicrophoneFake::End();
  }

 private:
  std::function<void(const std::string&)> mNote;
};

cfg::AudioCfg Sound(int id, bool hasPostfix = false) {
  cfg::AudioCfg r;
  r.id = id;
  r.resource =
      "res/platform/audio/sound/" + std::to_string(id) + ".ab|" + std::to_string(id) + ".wav";
  r.type = cfg::AudioType::MinorFX2D;
  r.minDistance = 1;
  r.maxDistance = 20;
  r.volume = 1;
  r.pitch = 1;
  r.hasPostfix = hasPostfix;
  return r;
}

cfg::PlayListCfg Beats(int id, int beat) {
  cfg::PlayListCfg l;
  l.id = id;
  l.listPlayListOne = {{beat, 1000, 1000}};
  l.playType = 1;
  l.loopTimes = 0;
  return l;
}

class BattleGainTest : public BattlePanelTest {
 protected:
  void SetUp() override {
    BattlePanelTest::SetUp();
    auto note = [this](const std::string& what) { Note(what); };
    engine::AudioBackend::Install(std::make_unique<NotingBackend>(note));
    auto mic = std::make_unique<NotingMicrophone>(note);
    this->mic = mic.get();
    engine::Microphone::Install(std::move(mic));
    // Every clip is one second long; its name is the asset's, postfix included.
    AudioController::ClipLoader = [](const std::string& path) {
      auto task = LoadTask::Make(path, LoadTask::ResType::AssetBundle);
      std::string asset = path.substr(path.find('|') + 1);
      task->data = engine::AudioClip::FromSamples(asset.substr(0, asset.rfind('.')), 1, 1000,
                                                  std::vector<float>(1000, 0.25f));
      task->progress = 1;
      task->finished = true;
      return task;
    };
    cfg::AudioCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::AudioCfg>{Sound(kLeftBeat), Sound(kRightBeat), Sound(kLeftPant, true),
                                   Sound(kRightPant, true), Sound(kGainStart), Sound(kGainEnd)}));
    cfg::PlayListCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::PlayListCfg>{Beats(kLeftList, kLeftBeat), Beats(kRightList, kRightBeat)}));
    cfg::MaskTypeCfg mask;
    mask.id = kMask;
    mask.postfix = "mask";
    cfg::MaskTypeCfg::Load(tools::TableWriter::Write(std::vector<cfg::MaskTypeCfg>{mask}));
    ProjectUtils::Init();  // the audio controller and the recorder
    Pump(1);

    using C = cfg::Consts;
    C::PANT_HP_RATIO = 0.4f;
    C::HEAT_BEAT_MAX_SPEED_RATIO = 0.5f;
    C::AUDIO_CFG_ID_LEFT_PANT = kLeftPant;
    C::AUDIO_CFG_ID_RIGHT_PANT = kRightPant;
    C::BATTLE_GAIN_TIME_SHOUT = 2;
    C::AUDIO_CFG_ID_GAIN_START = kGainStart;
    C::AUDIO_CFG_ID_GAIN_END = kGainEnd;
    C::MIN_DB_THRESHHOLD = 60;
    C::GAIN_GUIDE_MAX_TIMES = 3;
    C::DEFAULT_GAIN_RANK = 3;
    Clock().SetFrameStep(0.05);
  }

  void TearDown() override {
    using C = cfg::Consts;
    C::PLAY_LIST_CFG_ID_LEFT_HEART_BEAT = C::PLAY_LIST_CFG_ID_RIGHT_HEART_BEAT = 0;
    C::AUDIO_CFG_ID_LEFT_PANT = C::AUDIO_CFG_ID_RIGHT_PANT = 0;
    C::PANT_HP_RATIO = C::HEAT_BEAT_MAX_SPEED_RATIO = 0;
    C::BATTLE_GAIN_TIME_SHOUT = C::AUDIO_CFG_ID_GAIN_START = C::AUDIO_CFG_ID_GAIN_END = 0;
    C::MIN_DB_THRESHHOLD = 0;
    C::GAIN_GUIDE_MAX_TIMES = C::DEFAULT_GAIN_RANK = 0;
    cfg::AudioCfg::Reset();
    cfg::PlayListCfg::Reset();
    cfg::MaskTypeCfg::Reset();
    AudioController::ClipLoader = nullptr;
    BattlePanelTest::TearDown();
  }

  // The heartbeats are heard only in the tests about them.
  void WithHeartBeats() {
    cfg::Consts::PLAY_LIST_CFG_ID_LEFT_HEART_BEAT = kLeftList;
    cfg::Consts::PLAY_LIST_CFG_ID_RIGHT_HEART_BEAT = kRightList;
  }

  // A timed note: seconds since Mark(), two decimals.
  void Note(const std::string& what) {
    char t[32];
    std::snprintf(t, sizeof t, "%.2f ", engine::Clock::Time() - t0);
    notes.push_back(t + what);
  }
  void Mark() {
    t0 = engine::Clock::Time();
    notes.clear();
    Said();
  }
  // The spoken lines since the last call as notes, without their "[speech] " mark.
  void NoteSaid() {
    for (std::string line : Said()) Note(line.rfind("[speech] ", 0) == 0 ? line.substr(9) : line);
  }
  // The notes since the last call (RunFor notes the spoken lines at the end of each frame).
  std::vector<std::string> Notes() {
    std::vector<std::string> out;
    out.swap(notes);
    return out;
  }
  // Runs frames for the given game time, noting spoken lines and the stage's end of a shout.
  void RunFor(double seconds) {
    const double end = engine::Clock::Time() + seconds;
    while (engine::Clock::Time() + 1e-9 < end) {
      const Stage before = Panel()->CurrentStage();
      Pump(1);
      NoteSaid();
      const Stage after = Panel()->CurrentStage();
      if ((before == Stage::Gain || before == Stage::GuideGain) && after == Stage::None)
        Note("cast");
    }
  }
  // Runs until the microphone records (at most the given time), then gives it samples.
  void ShoutWhenRecording(const std::vector<float>& samples, double within = 5) {
    const double end = engine::Clock::Time() + within;
    while (!mic->IsRecording() && engine::Clock::Time() < end) RunFor(0.05);
    ASSERT_TRUE(mic->IsRecording());
    mic->Feed(samples);
  }

  // To the target choice of a battle offering the gain: the turn, the trick, the target.
  void ToTheCast(int battleCfgId, int round) {
    Battle(battleCfgId, round, {kSlash}, {Monster(7001, 1, kWolf)});
    BattleMgr::Instance().GainOpened = true;
    Show();
    Turn();
    if (Panel()->Guiding()) FinishSpeech();
    DoubleTap();
    Mark();
    DoubleTap();
    NoteSaid();
  }

  FighterInfo* Own() { return battle::FighterRoster::Instance().GetFighterInfo(kRoleId); }
  FighterInfo* Enemy(int seat) {
    return battle::FighterRoster::Instance().GetEnemyFighterInfo(seat);
  }
  static float Level(float amplitude) { return 20.f * std::log10(amplitude * 65536.f); }
  // One second of the two at 0.5, the rest silent: peak 0.5, mean 0.25.
  static std::vector<float> Shout() { return std::vector<float>(8000, 0.5f); }

  NotingMicrophone* mic = nullptr;
  std::vector<std::string> notes;
  double t0 = 0;
};

// --- Heartbeat cues ------------------------------------------------------------------------------

struct HeartCase {
  int hp;
  float scale;
  bool pants;
};

TEST_F(BattleGainTest, TheOwnHeartBeatsFasterAsHealthFallsAndPantsBelowTheThreshold) {
  WithHeartBeats();
  // Threshold 0.4, fastest 0.5: half way between the threshold and full health is half way
  // between 0.5 and 1.
  const HeartCase cases[] = {
      {100, 1.0f, false}, {70, 0.75f, false}, {40, 0.5f, false}, {39, 0.5f, true}, {5, 0.5f, true},
  };
  for (const HeartCase& c : cases) {
    SCOPED_TRACE(c.hp);
    Battle(kBattle, 2, {kSlash}, {Monster(7001, 1, kWolf)});
    Own()->hp = c.hp;
    Show();
    ASSERT_NE(Panel()->OwnHeartBeat(), nullptr);
    EXPECT_TRUE(Panel()->OwnHeartBeat()->IsPlayed);
    EXPECT_FLOAT_EQ(Panel()->OwnHeartBeat()->mIntervalScale, c.scale);
    EXPECT_EQ(Panel()->OwnPant() != nullptr, c.pants);
    ViewManager::GetInstance().HideView<BattlePanel>();
    Pump(1);
    // Hiding releases the play lists and the sounds.
    EXPECT_EQ(AudioController::Instance()->PlayLists().size(), 0u);
    EXPECT_EQ(Panel()->OwnPant(), nullptr);
  }
}

TEST_F(BattleGainTest, TheOwnPantingKeepsOnAfterHealingUntilTheNextTurn) {
  WithHeartBeats();
  Battle(kBattle, 2, {kSlash}, {Monster(7001, 1, kWolf)});
  Own()->equipMaskId = kMask;
  Show();
  Mark();
  Own()->hp = 20;
  BattleEvent::OnHpChanged.Raise(kRoleId, 20, -80, 1);
  RunFor(0.1);
  // The panting joins, in the worn mask's voice.
  EXPECT_EQ(Notes(),
            (std::vector<std::string>{"0.00 sound " + std::to_string(kLeftPant) + "mask"}));
  EXPECT_FLOAT_EQ(Panel()->OwnHeartBeat()->mIntervalScale, 0.5f);
  Own()->hp = 100;
  BattleEvent::OnHpChanged.Raise(kRoleId, 100, 80, 1);
  EXPECT_FLOAT_EQ(Panel()->OwnHeartBeat()->mIntervalScale, 1.0f);
  EXPECT_NE(Panel()->OwnPant(), nullptr);
  // The turn's menu is heard without the cues; its end brings the heartbeat back alone.
  Turn();
  EXPECT_FALSE(Panel()->OwnHeartBeat()->IsPlayed);
  EXPECT_EQ(Panel()->OwnPant(), nullptr);
  BattleEvent::OnSelectTrickFinished.Raise();
  EXPECT_TRUE(Panel()->OwnHeartBeat()->IsPlayed);
  EXPECT_EQ(Panel()->OwnPant(), nullptr);
}

TEST_F(BattleGainTest, TheTargetsCuesFollowTheChoiceAndItsHealth) {
  WithHeartBeats();
  Battle(kBattle, 3, {kSlash},
         {Monster(7001, 1, kWolf, 20), Monster(7002, 2, kWolf, 30), Monster(7003, 3, kWolf, 100)});
  Show();
  Turn();
  EXPECT_EQ(Panel()->TargetHeartBeat(), nullptr);
  DoubleTap();
  PlayList* target = Panel()->TargetHeartBeat();
  ASSERT_NE(target, nullptr);
  EXPECT_TRUE(target->IsPlayed);
  EXPECT_FLOAT_EQ(target->mIntervalScale, 0.5f);
  EXPECT_NE(Panel()->TargetPant(), nullptr);
  // From one weak enemy to another: it still pants.
  Swipe(SwipeDirection::Right);
  EXPECT_NE(Panel()->TargetPant(), nullptr);
  EXPECT_FLOAT_EQ(target->mIntervalScale, 0.5f);
  // A healthy one: no panting, a slow beat.
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Panel()->TargetPant(), nullptr);
  EXPECT_FLOAT_EQ(target->mIntervalScale, 1.0f);
  // Hurt while chosen it pants; healed above the threshold it stops.
  Enemy(3)->hp = 10;
  BattleEvent::OnHpChanged.Raise(7003, 10, -90, 1);
  EXPECT_NE(Panel()->TargetPant(), nullptr);
  Enemy(3)->hp = 70;
  BattleEvent::OnHpChanged.Raise(7003, 70, 60, 1);
  EXPECT_EQ(Panel()->TargetPant(), nullptr);
  EXPECT_FLOAT_EQ(target->mIntervalScale, 0.75f);
  // Back to the trick menu: the target's cues stop.
  Swipe(SwipeDirection::Left);
  Swipe(SwipeDirection::Left);
  EXPECT_NE(Panel()->TargetPant(), nullptr);
  Swipe(SwipeDirection::Up);
  EXPECT_FALSE(target->IsPlayed);
  EXPECT_EQ(Panel()->TargetPant(), nullptr);
}

TEST_F(BattleGainTest, DeathAndFlightStopTheOwnCuesAndKeepThemOff) {
  WithHeartBeats();
  Battle(kBattle, 2, {kSlash}, {Monster(7001, 1, kWolf)});
  Own()->hp = 10;
  Show();
  ASSERT_NE(Panel()->OwnPant(), nullptr);
  Own()->hp = 0;
  Own()->dead = true;
  BattleEvent::OnDie.Raise(kRoleId);
  EXPECT_FALSE(Panel()->OwnHeartBeat()->IsPlayed);
  EXPECT_EQ(Panel()->OwnPant(), nullptr);
  BattleEvent::OnBattleStart.Raise();
  BattleEvent::OnSelectTrickFinished.Raise();
  EXPECT_FALSE(Panel()->OwnHeartBeat()->IsPlayed);
  ViewManager::GetInstance().HideView<BattlePanel>();
  Pump(1);

  // A fled fighter gets no cues at all.
  Battle(kBattle, 2, {kSlash}, {Monster(7001, 1, kWolf)});
  Own()->fled = true;
  Show();
  BattleEvent::OnBattleStart.Raise();
  EXPECT_EQ(Panel()->OwnHeartBeat(), nullptr);
}

TEST_F(BattleGainTest, AfterASceneChangeReleasedEveryPlayListTheCuesStartAfresh) {
  WithHeartBeats();
  Battle(kBattle, 2, {kSlash}, {Monster(7001, 1, kWolf)});
  Show();
  ASSERT_NE(Panel()->OwnHeartBeat(), nullptr);
  // The audio controller takes back and destroys every play list at a scene change.
  AudioController::Instance()->ReleaseAll(false);
  Pump(1);
  EXPECT_EQ(Panel()->OwnHeartBeat(), nullptr);
  Turn();
  BattleEvent::OnSelectTrickFinished.Raise();
  ASSERT_NE(Panel()->OwnHeartBeat(), nullptr);
  EXPECT_TRUE(Panel()->OwnHeartBeat()->IsPlayed);
  ViewManager::GetInstance().HideView<BattlePanel>();
  Pump(1);
  EXPECT_EQ(AudioController::Instance()->PlayLists().size(), 0u);
}

// --- The shout ----------------------------------------------------------------------------------

TEST_F(BattleGainTest, TheShoutIsMeasuredBetweenItsSoundsAndCastWithItsLevels) {
  ToTheCast(kBattle, 3);
  EXPECT_EQ(Panel()->CurrentStage(), Stage::Gain);
  ShoutWhenRecording(Shout());
  RunFor(4);
  const std::string start = std::to_string(kGainStart), end = std::to_string(kGainEnd);
  EXPECT_EQ(Notes(), (std::vector<std::string>{
                         "0.00 sound " + start,
                         "1.00 mic 2 s at 8000",
                         // The recording is stopped 2.1 s later (the first frame at or past
                         // it: the clock's 0.05 s steps add up to a little less than 3.1); the
                         // end sound (1 s) is played once.
                         "3.15 mic end",
                         "3.15 sound " + end,
                         "4.20 cast",
                     }));
  auto cast = Expect<bm::CCastTrick>();
  ASSERT_TRUE(cast);
  EXPECT_EQ(cast->trickCfgId, kSlash);
  EXPECT_EQ(cast->targetSeat, 1);
  EXPECT_TRUE(cast->hasGain);
  EXPECT_NEAR(cast->maxDb, Level(0.5f), 1e-3);
  EXPECT_NEAR(cast->avgDb, Level(0.25f), 1e-3);
  EXPECT_FALSE(Panel()->HasGainSounds());
  EXPECT_EQ(Panel()->CurrentStage(), Stage::None);
  ExpectNothingMore();
}

TEST_F(BattleGainTest, ASilentShoutIsSentAtTheLowestLevelNotMinusInfinity) {
  ToTheCast(kBattle, 3);
  RunFor(5);
  auto cast = Expect<bm::CCastTrick>();
  ASSERT_TRUE(cast);
  EXPECT_TRUE(cast->hasGain);
  EXPECT_EQ(cast->maxDb, 0.0f);
  EXPECT_EQ(cast->avgDb, 0.0f);
}

TEST_F(BattleGainTest, ASwipeDownCancelsTheShoutAndCastsWithoutGain) {
  ToTheCast(kBattle, 3);
  RunFor(1.5);
  ASSERT_TRUE(mic->IsRecording());
  Swipe(SwipeDirection::Down);
  EXPECT_EQ(Panel()->CurrentStage(), Stage::None);
  EXPECT_FALSE(Panel()->HasGainSounds());
  auto cast = Expect<bm::CCastTrick>();
  ASSERT_TRUE(cast);
  EXPECT_FALSE(cast->hasGain);
  EXPECT_EQ(cast->maxDb, 0.0f);
  EXPECT_EQ(cast->avgDb, 0.0f);
  // Nothing follows: no end sound, no second cast.
  Notes();
  RunFor(4);
  for (const std::string& n : Notes())
    EXPECT_EQ(n.find("sound " + std::to_string(kGainEnd)), std::string::npos) << n;
  ExpectNothingMore();
}

// --- The guided shout ---------------------------------------------------------------------------

TEST_F(BattleGainTest, TheGuidedShoutAsksForALouderOneUntilItIsLoudEnough) {
  ToTheCast(kGainBattle, 1);
  EXPECT_EQ(Panel()->CurrentStage(), Stage::GuideGain);
  // A swipe down does not cancel the guided shout.
  Swipe(SwipeDirection::Down);
  EXPECT_EQ(Panel()->CurrentStage(), Stage::GuideGain);
  ExpectNothingMore();
  // The first attempt is silent, the second loud enough.
  RunFor(5);
  ShoutWhenRecording(Shout());
  RunFor(5);
  std::vector<std::string> seen;
  for (const std::string& n : Notes()) seen.push_back(n.substr(n.find(' ') + 1));
  const std::string start = "sound " + std::to_string(kGainStart);
  const std::string end = "sound " + std::to_string(kGainEnd);
  EXPECT_EQ(seen, (std::vector<std::string>{"shout now", start, "mic 2 s at 8000", "mic end", end,
                                            "louder!", start, "mic 2 s at 8000", "mic end", end,
                                            "cast"}));
  auto cast = Expect<bm::CCastTrick>();
  ASSERT_TRUE(cast);
  EXPECT_TRUE(cast->hasGain);
  EXPECT_NEAR(cast->avgDb, Level(0.25f), 1e-3);
  ExpectNothingMore();
}

TEST_F(BattleGainTest, TheGuidedShoutSendsTheLastAttemptWhenAllAreTooSoft) {
  struct Case {
    int maxTimes;
    int attempts;
  };
  for (const Case c : {Case{3, 3}, Case{0, 0}}) {
    SCOPED_TRACE(c.maxTimes);
    cfg::Consts::GAIN_GUIDE_MAX_TIMES = c.maxTimes;
    ToTheCast(kGainBattle, 1);
    RunFor(16);
    int louder = 0, recordings = 0, casts = 0;
    for (const std::string& n : Notes()) {
      louder += n.find("louder!") != std::string::npos;
      recordings += n.find("mic 2 s") != std::string::npos;
      casts += n.find("cast") != std::string::npos;
    }
    EXPECT_EQ(louder, c.attempts);
    EXPECT_EQ(recordings, c.attempts);
    EXPECT_EQ(casts, 1);
    auto cast = Expect<bm::CCastTrick>();
    ASSERT_TRUE(cast);
    EXPECT_TRUE(cast->hasGain);
    EXPECT_EQ(cast->avgDb, 0.0f);
    EXPECT_EQ(cast->maxDb, 0.0f);
    ViewManager::GetInstance().HideView<BattlePanel>();
    Pump(1);
  }
}

// --- Feedback -----------------------------------------------------------------------------------

TEST_F(BattleGainTest, TheRankIsSpokenInStepsFromTheDefault) {
  struct Case {
    int battleCfgId;
    int round;
    int rank;
    std::string said;
  };
  // The default rank 3 is one step louder; there is no step 0.
  const Case cases[] = {
      {kBattle, 3, 3, N(1) + " louder"},
      {kBattle, 3, 5, N(3) + " louder"},
      {kBattle, 3, 1, N(2) + " softer"},
      {kGainBattle, 2, 2, N(1) + " softer"},
      {kGainBattle, 1, 4, "well shouted, " + N(2) + " up.no auto"},
      {kGainBattle, 1, 0, "weak, " + N(3) + " down.no auto"},
      // The server's rank may be any value: the steps are counted in 64 bits.
      {kBattle, 3, std::numeric_limits<int>::min(),
       Utils::GetNumberTTSText("2147483651") + " softer"},
      {kBattle, 3, std::numeric_limits<int>::max(),
       Utils::GetNumberTTSText("2147483645") + " louder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    Battle(c.battleCfgId, c.round, {kSlash}, {Monster(7001, 1, kWolf)});
    Show();
    Said();
    BattleEvent::OnGain.Raise(c.rank);
    Pump(1);
    EXPECT_EQ(Said(), std::vector<std::string>{S(c.said)});
    ViewManager::GetInstance().HideView<BattlePanel>();
    Pump(1);
  }
}

}  // namespace

}  // namespace battle_gain_test
