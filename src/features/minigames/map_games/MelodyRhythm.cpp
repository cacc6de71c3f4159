/*
 * Turns a tune's config rows into beat tables, then walks them against a clock to say what sounds
 * and when. Build fills the tables and the instance plan, Start copies their times into lists and
 * rewinds the run. Step presents a hint and later sounds its beat; a Tap in between may mark it
 * answered, which decides that beat's volume. Build must come before Start, and Start before Step
 * or Tap.
 */
#include "features/minigames/map_games/MelodyRhythm.h"

#include "config/MinigameEnums.h"

namespace minigames {

namespace {
// A note instance serves another beat only this long after its last one.
constexpr int kReuseAfterMs = 4001;
constexpr float kMissedVolume = 0.2f;
constexpr float kRightVolume = 0.5f;
}  // namespace

int MelodyRhythm::Clock(double startTime, double now) {
  // The difference is taken in double before narrowing, so a large clock value keeps its fraction.
  // Adding 0.5 before the truncating cast rounds to the nearest ms: 1.2346 s gives 1235.
  return static_cast<int>(static_cast<float>(now - startTime) * 1000.0f + 0.5f);
}

void MelodyRhythm::Clear() {
  mDicTime2KeyIdSet.clear();
  mDicTime2HintKeyId.clear();
  mInstances.clear();
  mInstanceOf.clear();
}

void MelodyRhythm::Build(const cfg::MelodyCfg& tune) {
  Clear();
  for (int section : tune.listMelodySection) {
    const cfg::MelodySectionCfg* s = cfg::MelodySectionCfg::Get(section);
    if (s == nullptr) continue;
    for (int id : s->listMelodyKeyAction) {
      const cfg::MelodyKeyActionCfg* k = cfg::MelodyKeyActionCfg::Get(id);
      if (k == nullptr) continue;
      if (k->action == cfg::MelodyAction::Reserve)
        mDicTime2KeyIdSet[k->time].insert(id);
      else
        mDicTime2HintKeyId[k->time] = id;
    }
  }
  // Every beat in time order; per note audio, the last beat each instance served.
  std::map<int, std::set<int>> beats = mDicTime2KeyIdSet;
  // Both tables are merged in time order because the reuse test below relies on last being the
  // earlier beat.
  for (const auto& [time, id] : mDicTime2HintKeyId) beats[time].insert(id);
  std::map<int, std::map<int, int>> pools;  // audio -> instance -> last beat
  for (const auto& [time, ids] : beats) {
    for (int id : ids) {
      // No null check is needed: the tables hold only ids whose row was found above.
      const cfg::MelodyKeyActionCfg* k = cfg::MelodyKeyActionCfg::Get(id);
      const int audio = k->keyAudioCfgId;
      const std::int64_t key = NoteKey(audio, time);
      // Beats of one audio at 0, 3000 and 4001 ms: the first takes instance 0, the second is too
      // close and opens instance 1, the third reuses instance 0.
      std::map<int, int>& pool = pools[audio];
      int chosen = -1;
      for (auto& [instance, last] : pool)
        if (time - last >= kReuseAfterMs) {
          chosen = instance;
          break;
        }
      if (chosen < 0) {
        chosen = mInstances[audio]++;
      }
      pool[chosen] = time;
      mInstanceOf[key] = chosen;
    }
  }
}

const cfg::MelodyKeyActionCfg* MelodyRhythm::hintAt(int time) const {
  auto it = mDicTime2HintKeyId.find(time);
  return it == mDicTime2HintKeyId.end() ? nullptr : cfg::MelodyKeyActionCfg::Get(it->second);
}

void MelodyRhythm::Start(const cfg::MelodyConstantCfg& constants) {
  mConst = constants;
  mKeyTimes.clear();
  mHintTimes.clear();
  for (const auto& [time, ids] : mDicTime2KeyIdSet) mKeyTimes.push_back(time);
  for (const auto& [time, id] : mDicTime2HintKeyId) mHintTimes.push_back(time);
  mKeyIdx = mHintIdx = mNextHintIdx = 0;
  mHintTime = 0;
  mHintShown = false;
  mCorrect = false;
}

bool MelodyRhythm::Step(int now, Output& out) {
  // One step per call, not a loop: after a long frame the overdue times sound on successive
  // frames.
  if (mKeyIdx < mKeyTimes.size() && mKeyTimes[mKeyIdx] < now) {
    const int time = mKeyTimes[mKeyIdx];
    for (int id : mDicTime2KeyIdSet[time])
      if (const cfg::MelodyKeyActionCfg* k = cfg::MelodyKeyActionCfg::Get(id))
        out.PlayNote(NoteKey(k->keyAudioCfgId, time), k->volume);
    ++mKeyIdx;
  }
  // With a hintAheadOfTime of 1000, a beat at 5000 shows its hint from 4001 and sounds from 5001.
  // The index comparison keeps a hint already answered right from being shown again.
  if (mHintIdx < mHintTimes.size() && !mHintShown && mNextHintIdx == mHintIdx &&
      mHintTimes[mHintIdx] - mConst.hintAheadOfTime < now) {
    mCorrect = false;
    mHintTime = mHintTimes[mHintIdx];
    const cfg::MelodyKeyActionCfg* k = hintAt(mHintTime);
    const int action = k ? k->action : cfg::MelodyAction::Right;
    mHintShown = true;
    out.ShowHint(action);
    out.PlayCue(mConst.hintAudioCfgId, 1, action == cfg::MelodyAction::Left ? -1.0f : 1.0f);
  }
  if (mHintIdx < mHintTimes.size() && mHintTimes[mHintIdx] < now) {
    const int time = mHintTimes[mHintIdx];
    if (const cfg::MelodyKeyActionCfg* k = hintAt(time))
      out.PlayNote(NoteKey(k->keyAudioCfgId, time), mCorrect ? k->volume : kMissedVolume);
    mHintShown = false;
    out.HideHint();
    mCorrect = false;
    ++mHintIdx;
    mNextHintIdx = mHintIdx;
  }
  return mHintIdx >= mHintTimes.size() && mKeyIdx >= mKeyTimes.size();
}

void MelodyRhythm::Tap(int now, int side, Output& out) {
  // Judged only against the hint presented for the beat still to sound: a tap after its beat
  // never answers the next one.
  const bool current = mHintIdx < mHintTimes.size() && mNextHintIdx == mHintIdx && mHintShown &&
                       mHintTimes[mHintIdx] == mHintTime;
  const cfg::MelodyKeyActionCfg* k = current ? hintAt(mHintTime) : nullptr;
  if (k == nullptr) {
    out.PlayCue(mConst.wrongAudioCfgId, 1, 0);
    return;
  }
  // Outside the window mCorrect is still false from when the hint was shown, so the tap sounds
  // wrong; the hint stays up and a later tap may still answer it.
  if (cfg::MelodyConstantCfg::InTapWindow(mConst, k->time, now) &&
      k->action != cfg::MelodyAction::Reserve)
    mCorrect = (side == 0 && k->action == cfg::MelodyAction::Left) ||
               (side == 1 && k->action == cfg::MelodyAction::Right);
  if (mCorrect) {
    out.PlayCue(mConst.rightAudioCfgId, kRightVolume, 0);
    mHintShown = false;
    out.HideHint();
    // Stepping ahead of mHintIdx closes this beat: further taps sound wrong but leave mCorrect set
    // until Step sounds the beat.
    mNextHintIdx = mHintIdx + 1;
  } else {
    out.PlayCue(mConst.wrongAudioCfgId, 1, 0);
  }
}

}  // namespace minigames
