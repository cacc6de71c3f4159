#pragma once
// MelodyRhythm: the timing of one melody run, apart from its sounds and its panel. It builds
// the beat tables of a tune (the accompaniment notes by time, one hint beat per time: the later
// in tune order), plans the note sound instances (one per note audio and beat, reused only by a
// beat 4001 ms or more after the last one it served, so a note never cuts off its own echo),
// and, driven once a frame with the tune clock, says what sounds and shows: at most one
// accompaniment time a frame, the hint of the next hint beat once the current one has sounded,
// the beat's note loud when answered right and at 0.2 otherwise. A tap is judged against the
// window of the hint presented last, and only while that hint's beat has not sounded yet.
//
// Every time is in ms on the tune clock; every due test is strict (a time is due once it lies
// before the clock). Main thread only.

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "config/MinigameTables.h"

namespace minigames {

class MelodyRhythm {
 public:
  // What a run asks of its panel.
  class Output {
   public:
    virtual ~Output() = default;
    // A note instance (NoteKey) at a volume, pan 0.
    virtual void PlayNote(std::int64_t key, float volume) = 0;
    // A cue sound of the constants row at a volume and stereo pan.
    virtual void PlayCue(int audioCfgId, float volume, float pan) = 0;
    // The hint indicator: shown with the side's mark, or hidden with both marks.
    virtual void ShowHint(int action) = 0;
    virtual void HideHint() = 0;
  };

  // The key of a note instance: note audio id × 2^32 + beat time.
  static std::int64_t NoteKey(int audioCfgId, int time) {
    return (static_cast<std::int64_t>(audioCfgId) << 32) + time;
  }
  // The tune clock: the seconds since the start as whole ms, rounded in single precision.
  static int Clock(double startTime, double now);

  // Builds the tables and the instance plan of the tune (missing rows are skipped).
  void Build(const cfg::MelodyCfg& tune);
  void Clear();

  // The sound instances of each note audio, and the instance (0-based, per audio) of each key.
  const std::map<int, int>& InstancesPerAudio() const { return mInstances; }
  const std::map<std::int64_t, int>& InstanceOf() const { return mInstanceOf; }
  const std::map<int, std::set<int>>& Accompaniment() const { return mDicTime2KeyIdSet; }
  const std::map<int, int>& HintBeats() const { return mDicTime2HintKeyId; }

  // A run: Start when the count-in ends, then Step once a frame; true once every beat has
  // sounded (the run then waits for the tune's duration).
  void Start(const cfg::MelodyConstantCfg& constants);
  bool Step(int now, Output& out);
  // A tap at `now` on a side (0 left, 1 right): sounds right or wrong; the caller records it.
  void Tap(int now, int side, Output& out);
  // Side of a touch at pixel x on a screen `width` wide: the middle line is right.
  static int SideOf(float x, float width) { return x < width * 0.5f ? 0 : 1; }

 private:
  const cfg::MelodyKeyActionCfg* hintAt(int time) const;

  std::map<int, std::set<int>> mDicTime2KeyIdSet;
  std::map<int, int> mDicTime2HintKeyId;
  std::map<int, int> mInstances;
  std::map<std::int64_t, int> mInstanceOf;

  cfg::MelodyConstantCfg mConst;
  std::vector<int> mKeyTimes;
  std::vector<int> mHintTimes;
  std::size_t mKeyIdx = 0;
  std::size_t mHintIdx = 0;
  std::size_t mNextHintIdx = 0;
  int mHintTime = 0;
  bool mHintShown = false;
  bool mCorrect = false;
};

}  // namespace minigames
