/*
 * Runs the list as one routine named "play", which takes a sound from the controller for each
 * entry, waits it out, gives it back and pauses. mCurIndex and mListOneLoop outlive the routine,
 * so a later Play can pick up from them. IsPlayed tells owners whether the routine is still at
 * work; StopAfterCurPlay sets a flag the routine reads between sounds, while Stop cuts it at once.
 */
#include "audio/PlayList.h"

#include <algorithm>

#include "app/Utils.h"
#include "audio/AudioController.h"

void PlayList::Init(int id, engine::SceneObject* trans, engine::Vector3 offset,
                    const std::string& postfix) {
  IsRecycled = false;
  IsAboutToStop = false;
  mId = id;
  mPlayListCfg = cfg::PlayListCfg::Get(id);
  mTransform = trans;
  mOffset = offset;
  mPostfix = postfix;
  mCurIndex = -1;
  mListOneLoop.clear();
  int loops = mPlayListCfg ? mPlayListCfg->loopTimes : 0;
  // A loopTimes of 0 means endless: the count starts at 1 and PlayRoutine puts it back to 1 after
  // each pass.
  mLeftLoopTimes = loops == 0 ? 1 : loops;
  mIntervalScale = 1;
}

void PlayList::BuildPass() {
  mListOneLoop.clear();
  if (!mPlayListCfg) return;
  const auto& all = mPlayListCfg->listPlayListOne;
  int n = static_cast<int>(all.size());
  if (n == 0) return;
  switch (mPlayListCfg->playType) {
    case 0:
      mListOneLoop.push_back(all[Utils::Random(0, n)]);
      break;
    case 1:
    case 2:
      mListOneLoop = all;
      break;
    case 3:
      for (int i = 0; i < n; ++i) mListOneLoop.push_back(all[Utils::Random(0, n)]);
      break;
    // Drawn entries leave `rest`, so each is played once per pass, unlike type 3, which may repeat
    // some and miss others.
    case 4: {
      std::vector<cfg::PlayListOne> rest = all;
      while (!rest.empty()) {
        int k = Utils::Random(0, static_cast<int>(rest.size()));
        mListOneLoop.push_back(rest[k]);
        rest.erase(rest.begin() + k);
      }
      break;
    }
    default:
      break;
  }
}

void PlayList::Play() {
  // Cancels a pending stop, so a list still sounding its last entry carries on without a second
  // routine.
  IsAboutToStop = false;
  if (IsPlayed) return;
  StartRoutine("play", PlayRoutine());
}

engine::Routine PlayList::PlayRoutine() {
  IsPlayed = true;
  int count = static_cast<int>(mListOneLoop.size());
  // A type 2 list halted before its last entry keeps the pass it has: with 4 entries, that is
  // mCurIndex 0 to 2.
  bool keep =
      mPlayListCfg && mPlayListCfg->playType == 2 && mCurIndex >= 0 && mCurIndex <= count - 2;
  if (!keep) BuildPass();
  for (;;) {
    // Once a finite count is used up, further Play calls end here until Init sets it again.
    if (mLeftLoopTimes < 1 || mListOneLoop.empty()) {
      IsPlayed = false;
      co_return;
    }
    if (mCurIndex < 0 || mCurIndex >= static_cast<int>(mListOneLoop.size())) mCurIndex = 0;
    while (mCurIndex < static_cast<int>(mListOneLoop.size())) {
      const cfg::PlayListOne entry = mListOneLoop[mCurIndex];
      AudioController* ac = AudioController::Instance();
      AudioPtr audio =
          ac ? ac->Create(entry.audioCfgId, mTransform.Get(), mOffset, mPostfix) : nullptr;
      if (!audio) {
        IsPlayed = false;
        co_return;
      }
      mCurAudio = audio;
      audio->Play();
      engine::RoutineHandle load = audio->WaitLoad();
      while (!load.Done()) co_await engine::NextFrame();
      // The path belongs to the list but each sound has its own source, so it is applied anew for
      // each entry.
      if (!mAudioMixerGroupPath.empty() && audio->audioSource) {
        if (AudioController* a = AudioController::Instance())
          a->SetAudioMixerGroup(audio->audioSource.get(), mAudioMixerGroupPath);
      }
      engine::RoutineHandle once = audio->WaitPlayOnce();
      while (!once.Done()) co_await engine::NextFrame();
      if (AudioController* a = AudioController::Instance()) a->Release(audio);
      mCurAudio = nullptr;
      // Checked before mCurIndex moves on, so the index stays at the entry just heard.
      if (IsAboutToStop) {
        IsAboutToStop = false;
        IsPlayed = false;
        co_return;
      }
      int lo = entry.minInterval, hi = entry.maxInterval;
      // The bounds are put in order first, so a row with minInterval above maxInterval still
      // works. A pause of 400 ms at scale 0.5 waits 0.2 s.
      int pause = lo == hi ? lo : Utils::Random(std::min(lo, hi), std::max(lo, hi));
      co_await engine::Seconds(pause * mIntervalScale / 1000.0);
      ++mCurIndex;
    }
    --mLeftLoopTimes;
    bool endless = mPlayListCfg && mPlayListCfg->loopTimes == 0;
    if (endless) mLeftLoopTimes = 1;
    if (mLeftLoopTimes >= 1) BuildPass();
  }
}

void PlayList::Stop() {
  IsPlayed = false;
  StopRoutine("play");
  // A routine stopped midway never reaches its own release, so the current sound is given back
  // here.
  if (mCurAudio) {
    mCurAudio->Stop();
    if (AudioController* a = AudioController::Instance()) a->Release(mCurAudio);
    mCurAudio = nullptr;
  }
}

void PlayList::Release() {
  Stop();
  if (AudioController* a = AudioController::Instance()) a->ReleasePlayList(this);
}

void PlayList::SetAudioMixerGroup(const std::string& audioMixerGroupPath) {
  mAudioMixerGroupPath = audioMixerGroupPath;
  if (mCurAudio && !audioMixerGroupPath.empty() && mCurAudio->audioSource) {
    if (AudioController* a = AudioController::Instance())
      a->SetAudioMixerGroup(mCurAudio->audioSource.get(), audioMixerGroupPath);
  }
}
