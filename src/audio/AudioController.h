#pragma once
// AudioController: the one audio engine of the client.
//
// Every sound is a row of the audio table, addressed by id, played as an Audio that this
// component creates (Create), loads, updates once per frame and takes back into a pool
// (Release). It owns the mixer ("MainMixer", our engine::Mixer loaded from the package): it
// routes each sound to the mixer group of its audio type, keeps the four group volumes, ducks
// the minor group while the built-in synthesiser speaks, lowers everything while a voice
// message records or plays, and moves between snapshots. At a scene change it releases what
// belongs to the old scene and collects the audio components of the new one (zones, rooms,
// 2D zones, reverb zones, containers). It also plays the built-in syllable synthesiser and
// pools play lists.
//
// A component on a persistent object; Instance() is the live one. Main thread only.
//
// Until the start-up root has preloaded its common resources (hub::Startup().PreloadReady())
// no sound is updated. ClipLoader is how a clip is loaded (by default a LoadTask through LoadMgr;
// tests set another).

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/LoadTask.h"
#include "audio/Audio.h"
#include "audio/SpellAnalyser.h"
#include "engine/Component.h"
#include "engine/Mixer.h"

class AudioZone;
class AudioRoom;
class AudioPortal;
class Audio2DZone;
class AudioCustomReverbZone;
class AudioContainer;
class PlayList;

class AudioController : public engine::Component {
 public:
  enum Level { None = 0, Level1 = 1, Level2 = 2, Level3 = 3, Level4 = 4 };

  static constexpr float DUCK_VOLUME = -14.0f;
  static constexpr float VOLUME_FADE_SPEED = 20.0f;

  struct AudioZoneInfo {
    engine::Handle<AudioZone> audioZone;
    AudioZone* zoneKey = nullptr;  // identity of the zone, also once it is gone
    AudioPtr audioMusic;
    AudioPtr audioAmbience;
    float stopTime = 0;
  };
  using AudioZoneInfoPtr = std::shared_ptr<AudioZoneInfo>;

  using ClipLoaderFn = std::function<std::shared_ptr<LoadTask>(const std::string& path)>;

  AudioController();
  ~AudioController() override;
  static AudioController* Instance();

  // --- Seams ---
  static inline ClipLoaderFn ClipLoader;

  // --- Engine ---
  void Init();
  engine::RoutineHandle Wait();
  AudioPtr Create(int id, engine::SceneObject* trans, engine::Vector3 offset,
                  const std::string& postfix);
  void Release(const AudioPtr& audio);
  void ReleaseAll(bool includeUI);
  void InitScene();
  PlayList* CreatePlayList(int id, engine::SceneObject* trans, engine::Vector3 offset,
                           const std::string& postfix);
  void ReleasePlayList(PlayList* playList);
  void SetAudioMixerGroup(engine::AudioSource* source, const std::string& audioMixerGroupPath);
  void SetFloat(const std::string& name, float value);
  void GetFloat(const std::string& name, float& value) const;
  void SetMinorVolume(float v);
  void SetMajorVolume(float v);
  void SetSoleVolume(float v);
  void SetMusicVolume(float v);
  void SetAllVolumeExceptOther(float volume);
  // Turns every group but "other" down; held (the back-key panel while it shows), a later
  // VolumeUp(true) leaves it down. VolumeUp(false) always turns it up and ends the hold.
  void VolumeDown(bool hold = false);
  void VolumeUp(bool hasExcept);
  void SnapshotTransitionTo(const std::string& snapshotName, float time);
  void MuteAudio2DZones(bool mute);
  void MuteAudioContainers(bool mute);
  void Set3DAudioVolumeByID(const std::string& id, float volume);
  void OnTTSStart(const std::string& utteranceId);
  void OnTTSFinish(const std::string& utteranceId);

  // The one-shot cue (ProjectUtils.PlayAudio): for an id above 0, a routine that creates the
  // sound, sets volume and pan, plays it, waits one pass and releases it.
  static void PlayAudio(int audioCfgId, float volume, float stereoPan, const std::string& postfix);

  // The postfix rule for rows with hasPostfix.
  static std::string ApplyPostfix(const std::string& resource, const std::string& postfix);

  // --- Zones (audio zones, rooms) ---
  void OnEnterAudioZone(const std::any& obj);
  void OnExitAudioZone(const std::any& obj);
  void OnEnterAudioRoom(const std::any& obj, int param);
  void OnExitAudioRoom(const std::any& obj, int param);
  void updateAudioByRoom();
  void changeAudioByRoom(Audio& audio);

  // --- 2D zones, reverb zones, containers ---
  void updateAudio2DZone();
  void updateAudioContainer();
  void updateAudioInReverbZone(Audio& audio);
  // Zone tests: in or out, with the ratio (0..1) when in.
  static bool inSphereZone(engine::Vector3 p, engine::Vector3 center, float radius,
                           float fadeOutDistance, float& ratio);
  static bool inBoxZone(engine::Vector3 p, const engine::SceneObject& trans,
                        engine::Vector3 extents, float fadeOutDistance, float& ratio);

  // --- Built-in syllable synthesiser ---
  int Analyze(const std::string& text);
  void Synthesis(const std::string& text, const std::string& utteranceId);
  void StopSynthesis();
  void SetTTSStereoPan(float pan);
  bool HasAnalysedElements() const { return mListElement.has_value(); }

  // --- Inspection ---
  engine::Mixer* Mixer() const { return mAudioMixer.get(); }
  const std::vector<AudioPtr>& Sounds2D() const { return mSet2DSoundAudio; }
  const std::vector<AudioPtr>& Sounds3D() const { return mSet3DSoundAudio; }
  const std::vector<AudioPtr>& Pool() const { return mSetRecycleAudio; }
  float MinorVolume() const { return mMinorVolume; }
  float MajorVolume() const { return mMajorVolume; }
  float SoleVolume() const { return mSoleVolume; }
  float MusicVolume() const { return mMusicVolume; }
  float FadingMinorVolume() const { return mFadingMinorVolume; }
  AudioZoneInfoPtr CurrentZoneInfo() const { return mCurrentAudioZoneInfo; }
  const std::vector<AudioZoneInfoPtr>& AboutToStopZoneInfos() const {
    return mSetAboutToStopAudioZoneInfo;
  }
  AudioRoom* CurrentRoom() const;
  const std::map<int, std::set<int>>& CurrentPortals() const { return curPostals; }
  engine::AudioSource* SynthesisSource() const { return mAudioSourceSynthesis.get(); }
  const std::string& CurrentSynthesisId() const { return mCurTTSId; }
  const std::vector<PlayList*>& PlayLists() const { return mSetPlayList; }

 protected:
  void OnFirstTick() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  engine::Routine LoadRoutine(AudioPtr audio);
  engine::Routine FadeOut();
  engine::Routine FadeIn();
  engine::Routine SynthesisRoutine(std::vector<SpellAnalyser::Element> elements, std::string id);
  void StopFades();
  void changeAudioZone(AudioZoneInfoPtr info, bool needCreateNew);
  void changeReverbPreset(int reverbPresetId);
  void changeSnapshot(const std::string& snapshotName, bool changeFromNone);
  void StopAboutToStopZones(float now);
  void ManualLoopRestart(Audio& audio, float now);
  void EnsureChildren();
  void JoinEvents();
  void LeaveEvents();
  static std::string MusicGroupFor(const std::map<Level, std::string>& m, int level);

  // Calls visit(audio) for each sound of a live set, in order, without copying the set: when
  // the set changes during the walk (a sound created or released by what visit calls), what it
  // held is copied first and the walk goes on over the copy, so that every walk visits exactly
  // the sounds the set held when it began.
  template <class F>
  void forEachSound(std::vector<AudioPtr>& set, F&& visit);
  // Before a live set changes: the walks over it keep what it holds now.
  void beforeSoundSetChange(const std::vector<AudioPtr>& set);
  struct SoundWalk {
    const std::vector<AudioPtr>* set = nullptr;
    std::vector<AudioPtr> held;  // filled when the set changed during the walk
    bool copied = false;
  };
  std::vector<SoundWalk*> mSoundWalks;  // the walks under way, innermost last

  std::unique_ptr<engine::AudioSource> mAudioSourceSynthesis;
  engine::Handle<engine::SceneObject> mAudioGo;
  engine::Handle<engine::SceneObject> mPlayListGo;
  engine::Handle<engine::SceneObject> mSynthesisGo;
  // Live sounds in creation order (the sets of the design, kept ordered so that "the first in
  // the set's order" is the same on every run).
  std::vector<AudioPtr> mSet3DSoundAudio;
  std::vector<AudioPtr> mSet2DSoundAudio;
  std::vector<AudioPtr> mSetRecycleAudio;  // pool, in release order
  std::vector<PlayList*> mSetPlayList;
  std::vector<PlayList*> mSetRecyclePlayList;
  std::map<AudioContainer*, AudioPtr> mDicPlayedAudioContainer2Audio;
  std::unique_ptr<engine::Mixer> mAudioMixer;
  bool mMixerTried = false;
  float mMinorVolume = 0, mMajorVolume = 0, mSoleVolume = 0, mMusicVolume = 0;
  float mFadingMinorVolume = 0;
  engine::Vector3 mLastListenerPos{Audio::FLOAT_MAX, Audio::FLOAT_MAX, Audio::FLOAT_MAX};
  std::vector<engine::Handle<Audio2DZone>> mAudio2DZones;
  std::vector<engine::Handle<AudioCustomReverbZone>> mAudioCustomReverbZones;
  std::vector<engine::Handle<AudioContainer>> mAudioContainers;
  std::vector<engine::Handle<AudioRoom>> audioRooms;
  bool mHasRooms = false, mHas2DZones = false, mHasReverbZones = false, mHasContainers = false;
  engine::Handle<AudioRoom> curRoom;
  std::map<int, std::set<int>> curPostals;
  std::optional<std::vector<SpellAnalyser::Element>> mListElement;
  std::string mCurTTSId;
  std::map<Level, std::string> mDicLevel2MusicMixerGroupPath;
  std::map<Level, std::string> mDicLevel2AmbienceMixerGroupPath;
  std::vector<AudioZoneInfoPtr> mSetEnteredAudioZoneInfo;
  std::map<AudioZone*, AudioZoneInfoPtr> mDicAudioZone2Info;
  AudioZoneInfoPtr mCurrentAudioZoneInfo;
  std::vector<AudioZoneInfoPtr> mSetAboutToStopAudioZoneInfo;

  std::vector<std::uint64_t> mTokens;
  bool mJoined = false;
  bool mVolumeHeld = false;
};

template <class F>
void AudioController::forEachSound(std::vector<AudioPtr>& set, F&& visit) {
  SoundWalk walk;
  walk.set = &set;
  mSoundWalks.push_back(&walk);
  struct Done {
    std::vector<SoundWalk*>& walks;
    ~Done() { walks.pop_back(); }
  } done{mSoundWalks};
  for (std::size_t i = 0;; ++i) {
    const std::vector<AudioPtr>& now = walk.copied ? walk.held : set;
    if (i >= now.size()) break;
    // Kept alive by the set or, once the set has changed, by the walk's copy.
    Audio& audio = *now[i];
    visit(audio);
  }
}
