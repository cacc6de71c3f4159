// The melody run's timing: beats to note instances (a pool per note audio, reused from 4001 ms
// on), the tables (one hint beat per time, every accompaniment note), the tune clock's rounding,
// the screen's halves, and, frame by frame with a recording output, the hints panned to their
// side, one accompaniment time a frame, the tap window with both bounds inside, the beat's
// volume after a right or a missed answer, and a tap after its beat sounded answering nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/MinigameEnums.h"
#include "config/MinigameTables.h"
#include "features/minigames/map_games/MelodyRhythm.h"

namespace melody_rhythm_test {

namespace {

using minigames::MelodyRhythm;
using Lines = std::vector<std::string>;
using A = cfg::MelodyAction;

constexpr int kHint = 90, kRight = 91, kWrong = 92;

struct Recorder : MelodyRhythm::Output {
  Lines lines;
  void PlayNote(std::int64_t key, float volume) override {
    lines.push_back("note " + std::to_string(key >> 32) + "@" + std::to_string(key & 0xffffffff) +
                    " " + Num(volume));
  }
  void PlayCue(int id, float volume, float pan) override {
    lines.push_back("cue " + std::to_string(id) + " " + Num(volume) + " " + Num(pan));
  }
  void ShowHint(int action) override { lines.push_back("show " + std::to_string(action)); }
  void HideHint() override { lines.push_back("hide"); }
  static std::string Num(float v) {
    const int tenths = static_cast<int>(v * 10 + (v < 0 ? -0.5f : 0.5f));
    return std::to_string(tenths);
  }
  Lines Take() {
    Lines out;
    out.swap(lines);
    return out;
  }
};

cfg::MelodyKeyActionCfg Key(int id, int time, int action, int audio, float volume) {
  cfg::MelodyKeyActionCfg k;
  k.id = id;
  k.time = time;
  k.action = action;
  k.keyAudioCfgId = audio;
  k.volume = volume;
  return k;
}

// Loads one section of the given key actions, in order, as tune 1.
cfg::MelodyCfg Tune(const std::vector<cfg::MelodyKeyActionCfg>& keys) {
  cfg::MelodyKeyActionCfg::Load(tools::TableWriter::Write(keys));
  cfg::MelodySectionCfg section;
  section.id = 1;
  for (const auto& k : keys) section.listMelodyKeyAction.push_back(k.id);
  cfg::MelodySectionCfg::Load(
      tools::TableWriter::Write(std::vector<cfg::MelodySectionCfg>{section}));
  cfg::MelodyCfg tune;
  tune.id = 1;
  tune.duration = 5000;
  tune.listMelodySection = {1};
  return tune;
}

// The window of a beat at h: [h - 300, h - 100].
cfg::MelodyConstantCfg Constants(int offsetRight = 400) {
  cfg::MelodyConstantCfg c;
  c.hintAheadOfTime = 500;
  c.offsetTimeLeft = 200;
  c.offsetTimeRight = offsetRight;
  c.hintAudioCfgId = kHint;
  c.rightAudioCfgId = kRight;
  c.wrongAudioCfgId = kWrong;
  return c;
}

}  // namespace

TEST(MelodyRhythmTest, BeatsGetTheirNoteInstancesAndOneHintBeatPerTime) {
  MelodyRhythm rhythm;
  rhythm.Build(Tune({Key(1, 1000, A::Reserve, 7, 1), Key(2, 1000, A::Reserve, 8, 1),
                     Key(3, 2000, A::Left, 7, 1), Key(4, 2000, A::Right, 7, 1),
                     Key(5, 5001, A::Reserve, 7, 1), Key(6, 6000, A::Reserve, 7, 1)}));
  EXPECT_EQ(rhythm.HintBeats(), (std::map<int, int>{{2000, 4}}));
  EXPECT_EQ(rhythm.Accompaniment(),
            (std::map<int, std::set<int>>{{1000, {1, 2}}, {5001, {5}}, {6000, {6}}}));
  // 5001 is 4001 after the first instance's beat: reused; 6000 is 4000 after the second's.
  EXPECT_EQ(rhythm.InstanceOf(),
            (std::map<std::int64_t, int>{{MelodyRhythm::NoteKey(7, 1000), 0},
                                         {MelodyRhythm::NoteKey(8, 1000), 0},
                                         {MelodyRhythm::NoteKey(7, 2000), 1},
                                         {MelodyRhythm::NoteKey(7, 5001), 0},
                                         {MelodyRhythm::NoteKey(7, 6000), 2}}));
  EXPECT_EQ(rhythm.InstancesPerAudio(), (std::map<int, int>{{7, 3}, {8, 1}}));
  EXPECT_EQ(MelodyRhythm::NoteKey(7, 1000), 7LL * 4294967296LL + 1000);
}

TEST(MelodyRhythmTest, TheClockRoundsToTheMillisecondAndTheMiddleLineIsRight) {
  struct Case {
    double start, now;
    int ms;
  };
  for (const Case& c :
       {Case{10, 10, 0}, Case{10, 10.0015, 2}, Case{0, 0.0334, 33}, Case{100, 101.2344, 1234}})
    EXPECT_EQ(MelodyRhythm::Clock(c.start, c.now), c.ms) << c.now;
  EXPECT_EQ(MelodyRhythm::SideOf(959.9f, 1920), 0);
  EXPECT_EQ(MelodyRhythm::SideOf(960, 1920), 1);
  EXPECT_EQ(MelodyRhythm::SideOf(1919, 1920), 1);
}

// Tap time x side -> the sound, then the beat's volume.
TEST(MelodyRhythmTest, ATapInsideTheWindowOnTheBeatsSideSoundsRightAndTheBeatLoud) {
  struct Case {
    int time, side;
    Lines heard;
    const char* beat;
  };
  const std::string wrong = "cue 92 10 0", right = "cue 91 5 0";
  const std::vector<Case> cases = {
      {1699, 0, {wrong}, "note 7@2000 2"},         {1700, 0, {right, "hide"}, "note 7@2000 9"},
      {1900, 0, {right, "hide"}, "note 7@2000 9"}, {1901, 0, {wrong}, "note 7@2000 2"},
      {1800, 1, {wrong}, "note 7@2000 2"},
  };
  MelodyRhythm rhythm;
  rhythm.Build(Tune({Key(1, 2000, A::Left, 7, 0.9f), Key(2, 3000, A::Right, 7, 0.8f)}));
  Recorder out;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.time) + " side " + std::to_string(c.side));
    rhythm.Start(Constants());
    EXPECT_FALSE(rhythm.Step(1500, out));  // not yet due: strict
    EXPECT_EQ(out.Take(), Lines{});
    rhythm.Step(1501, out);
    EXPECT_EQ(out.Take(), (Lines{"show 0", "cue 90 10 -10"}));
    rhythm.Tap(c.time, c.side, out);
    EXPECT_EQ(out.Take(), c.heard);
    rhythm.Step(2001, out);
    EXPECT_EQ(out.Take(), (Lines{c.beat, "hide"}));
    // The next hint comes only now, from the right.
    rhythm.Step(2501, out);
    EXPECT_EQ(out.Take(), (Lines{"show 1", "cue 90 10 10"}));
    EXPECT_TRUE(rhythm.Step(3001, out));
    out.Take();
  }
}

TEST(MelodyRhythmTest, AWrongTapLeavesTheAnswerOpenAndARightOneClosesIt) {
  MelodyRhythm rhythm;
  rhythm.Build(Tune({Key(1, 2000, A::Right, 7, 1)}));
  Recorder out;
  rhythm.Start(Constants());
  rhythm.Step(1600, out);
  out.Take();
  rhythm.Tap(1750, 0, out);
  rhythm.Tap(1760, 1, out);
  rhythm.Tap(1770, 1, out);  // already answered: wrong
  EXPECT_EQ(out.Take(), (Lines{"cue 92 10 0", "cue 91 5 0", "hide", "cue 92 10 0"}));
  rhythm.Step(2001, out);
  EXPECT_EQ(out.Take(), (Lines{"note 7@2000 10", "hide"}));
}

TEST(MelodyRhythmTest, ATapAfterItsBeatSoundedAnswersNothing) {
  MelodyRhythm rhythm;
  rhythm.Build(Tune({Key(1, 2000, A::Left, 7, 1), Key(2, 2400, A::Left, 7, 1)}));
  Recorder out;
  // The window reaches past the beat: [1700, 2300].
  rhythm.Start(Constants(800));
  rhythm.Step(1600, out);
  rhythm.Step(2001, out);
  out.Take();
  rhythm.Tap(2100, 0, out);
  EXPECT_EQ(out.Take(), (Lines{"cue 92 10 0"}));
  // The next beat still gets its hint, and unanswered it sounds at 0.2.
  rhythm.Step(2101, out);
  EXPECT_EQ(out.Take(), (Lines{"show 0", "cue 90 10 -10"}));
  rhythm.Step(2401, out);
  EXPECT_EQ(out.Take(), (Lines{"note 7@2400 2", "hide"}));
}

TEST(MelodyRhythmTest, AccompanimentTimesDueTogetherSoundAFrameApartAndARunRepeats) {
  MelodyRhythm rhythm;
  rhythm.Build(Tune({Key(1, 100, A::Reserve, 7, 0.5f), Key(2, 100, A::Reserve, 8, 0.6f),
                     Key(3, 110, A::Reserve, 7, 0.7f)}));
  Recorder out;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    rhythm.Start(Constants());
    EXPECT_FALSE(rhythm.Step(100, out));
    EXPECT_FALSE(rhythm.Step(200, out));
    EXPECT_EQ(out.Take(), (Lines{"note 7@100 5", "note 8@100 6"}));
    EXPECT_TRUE(rhythm.Step(233, out));
    EXPECT_EQ(out.Take(), (Lines{"note 7@110 7"}));
  }
}

}  // namespace melody_rhythm_test
