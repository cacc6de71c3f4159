#pragma once
// PlayList: plays the entries of a play-list table row one after another, each an audio-table
// sound followed by a random pause (game time), in one of five orders, for a number of passes
// or for ever. Made and pooled by AudioController (CreatePlayList / ReleasePlayList). Used for
// footsteps and for the heartbeat and panting in battle.
//
// Play types: 0 one random entry; 1 all in table order; 2 all in table order, a new Play going
// on at the entry where the list stopped; 3 as many random draws as entries; 4 all in a random
// order. A pass that comes out empty, or an entry missing from the audio table, ends the list.

#include <string>
#include <vector>

#include "audio/Audio.h"
#include "config/TextTables.h"
#include "engine/Component.h"

class AudioController;

class PlayList : public engine::Component {
 public:
  int mId = 0;
  engine::Handle<engine::SceneObject> mTransform;
  engine::Vector3 mOffset;
  std::string mPostfix;
  int mCurIndex = -1;
  const cfg::PlayListCfg* mPlayListCfg = nullptr;
  std::vector<cfg::PlayListOne> mListOneLoop;
  AudioPtr mCurAudio;
  int mLeftLoopTimes = 1;
  float mIntervalScale = 1;
  std::string mAudioMixerGroupPath;
  bool IsAboutToStop = false;
  bool IsRecycled = false;
  bool IsPlayed = false;

  void Init(int id, engine::SceneObject* trans, engine::Vector3 offset, const std::string& postfix);
  void Play();
  void Stop();
  void StopAfterCurPlay() { IsAboutToStop = true; }
  void Release();
  void SetIntervalScale(float scale) { mIntervalScale = scale; }
  void SetAudioMixerGroup(const std::string& audioMixerGroupPath);

 private:
  engine::Routine PlayRoutine();
  void BuildPass();
};
