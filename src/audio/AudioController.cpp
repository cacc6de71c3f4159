/*
 * Hands out pooled sounds and play lists, loads their clips and drives them from one tick. Create
 * puts a sound in the live 2D or 3D set and starts a load routine; Release moves it to the pool,
 * but only after that load has ended, so a release during loading is finished by the routine
 * itself. Tick updates the live sounds, restarts paused loops, ends zones that are due and reacts
 * to listener movement. Volumes go to the mixer by parameter name, and speech events fade the
 * minor volume down and back up. InitScene drops the old scene's sounds before collecting the new
 * scene's components.
 */
#include "audio/AudioController.h"

#include <algorithm>
#include <cmath>

#include "app/LoadMgr.h"
#include "app/Utils.h"
#include "audio/Audio2DZone.h"
#include "audio/AudioEvent.h"
#include "audio/AudioListener.h"
#include "audio/AudioRoom.h"
#include "audio/AudioZone.h"
#include "audio/PlayList.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "config/TextEnums.h"
#include "config/TextTables.h"
#include "engine/AudioBackend.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Resets.h"
#include "engine/SpeechEngine.h"
#include "hub/IStartup.h"

namespace {

AudioController* gInstance = nullptr;

float Now() {
  return static_cast<float>(engine::Clock::RealTime());
}

template <class T>
bool Contains(const std::vector<T>& v, const T& x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

// Removes the first match only, keeps the order of the rest and tells whether anything was found,
// which Release uses to decide on pooling.
template <class T>
bool EraseValue(std::vector<T>& v, const T& x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it == v.end()) return false;
  v.erase(it);
  return true;
}

// Puts the object exactly on its parent, so a recycled or new object carries no transform of its
// own.
void Normalize(engine::SceneObject* o) {
  if (!o) return;
  o->SetLocalPosition({0, 0, 0});
  o->SetLocalRotation(engine::Quaternion::Identity());
  o->SetLocalScale({1, 1, 1});
}

// The clip in a finished load: a decoded clip, or the bytes of a sound file to decode.
engine::AudioClipPtr ClipOf(const LoadTask& task) {
  if (!task.success) return nullptr;
  const std::any& d = task.data;
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the
  // possible payloads can be tried in turn.
  if (auto* clip = std::any_cast<engine::AudioClipPtr>(&d)) return *clip;
  if (auto* tpl = std::any_cast<std::shared_ptr<AssetTemplate>>(&d)) {
    if (*tpl && (*tpl)->Exists()) return engine::AudioClip::Decode((*tpl)->Bytes(), task.path);
    return nullptr;
  }
  if (auto* bytes = std::any_cast<std::vector<std::uint8_t>>(&d))
    return engine::AudioClip::Decode(*bytes, task.path);
  return nullptr;
}

// A set ClipLoader takes the place of LoadMgr entirely. Either way the caller polls the returned
// task until it is finished.
std::shared_ptr<LoadTask> StartClipLoad(const std::string& path) {
  if (AudioController::ClipLoader) return AudioController::ClipLoader(path);
  auto task = LoadTask::Make(path, LoadTask::ResType::AssetBundle);
  task->cache = false;
  task->reuse = false;
  task->instantiate = false;
  task->lruType = LoadTask::LRUType::Audio;
  LoadMgr::Instance().Load(task);
  return task;
}

}  // namespace

AudioController::AudioController() {
  gInstance = this;
}

AudioController::~AudioController() {
  // The event handlers capture this object, so they have to be removed before it goes.
  LeaveEvents();
  // A newer controller may have taken over the global pointer; that one must stay registered.
  if (gInstance == this) gInstance = nullptr;
}

// The clip loader the tests set.
const engine::Resets::Entry kResetEntry("AudioController", engine::Resets::kAudio,
                                        [] { AudioController::ClipLoader = nullptr; });

AudioController* AudioController::Instance() {
  return gInstance;
}

// Creates only what is missing, so it can be called again at any time. Create and CreatePlayList
// call it themselves and so don't depend on Init or the first tick having run.
void AudioController::EnsureChildren() {
  if (!mSynthesisGo) {
    mSynthesisGo = engine::SceneObject::Create("synthesis", &Owner());
    Normalize(mSynthesisGo.Get());
  }
  if (!mAudioSourceSynthesis) mAudioSourceSynthesis = std::make_unique<engine::AudioSource>();
  if (!mAudioGo) {
    mAudioGo = engine::SceneObject::Create("audio", &Owner());
    Normalize(mAudioGo.Get());
  }
  if (!mPlayListGo) {
    mPlayListGo = engine::SceneObject::Create("play list", &Owner());
    Normalize(mPlayListGo.Get());
  }
}

void AudioController::OnFirstTick() {
  Owner().Root()->SetPersistent(true);
  EnsureChildren();
}

void AudioController::JoinEvents() {
  if (mJoined) return;
  mJoined = true;
  // The order here is a contract with LeaveEvents, which removes each token by its index. A new
  // event needs the same position in both places.
  mTokens = {
      AudioEvent::OnEnterAudioZone.Add([this](const std::any& o) { OnEnterAudioZone(o); }),
      AudioEvent::OnExitAudioZone.Add([this](const std::any& o) { OnExitAudioZone(o); }),
      AudioEvent::OnTTSStart.Add([this](const std::string& id) { OnTTSStart(id); }),
      AudioEvent::OnTTSFinish.Add([this](const std::string& id) { OnTTSFinish(id); }),
      AudioEvent::OnExitAudioRoom.Add([this](const std::any& o, int k) { OnExitAudioRoom(o, k); }),
      AudioEvent::OnEnterAudioRoom.Add(
          [this](const std::any& o, int k) { OnEnterAudioRoom(o, k); })};
}

void AudioController::LeaveEvents() {
  if (!mJoined) return;
  mJoined = false;
  AudioEvent::OnEnterAudioZone.Remove(mTokens[0]);
  AudioEvent::OnExitAudioZone.Remove(mTokens[1]);
  AudioEvent::OnTTSStart.Remove(mTokens[2]);
  AudioEvent::OnTTSFinish.Remove(mTokens[3]);
  AudioEvent::OnExitAudioRoom.Remove(mTokens[4]);
  AudioEvent::OnEnterAudioRoom.Remove(mTokens[5]);
  mTokens.clear();
}

void AudioController::Init() {
  EnsureChildren();
  mAudioMixer = engine::Mixer::Load("MainMixer");
  // Set whether or not the load gave a mixer; Wait ends on this flag when mAudioMixer stays null.
  mMixerTried = true;
  mSetEnteredAudioZoneInfo.clear();
  mDicAudioZone2Info.clear();
  mSetAboutToStopAudioZoneInfo.clear();
  mCurrentAudioZoneInfo = nullptr;
  mDicLevel2MusicMixerGroupPath = {{Level1, cfg::Consts::MIXER_GROUP_MUSIC_1},
                                   {Level2, cfg::Consts::MIXER_GROUP_MUSIC_2},
                                   {Level3, cfg::Consts::MIXER_GROUP_MUSIC_3},
                                   {Level4, cfg::Consts::MIXER_GROUP_MUSIC_4}};
  mDicLevel2AmbienceMixerGroupPath = {{Level1, cfg::Consts::MIXER_GROUP_AMBIENCE_1},
                                      {Level2, cfg::Consts::MIXER_GROUP_AMBIENCE_2},
                                      {Level3, cfg::Consts::MIXER_GROUP_AMBIENCE_3},
                                      {Level4, cfg::Consts::MIXER_GROUP_AMBIENCE_4}};
  JoinEvents();
  // The host speech engine's voice plays through the audio engine here: it goes to the group
  // of the speech type like the built-in synthesiser's.
  if (engine::AudioSource* voice = engine::SpeechEngine::Get().Source()) {
    if (const auto* t = cfg::AudioTypeCfg::Get(cfg::AudioType::MajorTTS))
      SetAudioMixerGroup(voice, t->mixerGroup);
  }
}

engine::RoutineHandle AudioController::Wait() {
  // Ends once the mixer is loaded, or once loading it has failed (logged by the mixer), so the
  // start-up sequence never hangs on a broken package.
  return StartRoutine([](AudioController* self) -> engine::Routine {
    while (self->mAudioMixer == nullptr && !self->mMixerTried) co_await engine::NextFrame();
  }(this));
}

// Builds the resource name of a variant, such as a language. "audio/a.ab|a.wav" with "_en" becomes
// "audio/a_en.ab|a_en.wav": the bundle keeps its directory but takes its file name from the asset.
// A resource without a bar is returned unchanged.
std::string AudioController::ApplyPostfix(const std::string& resource, const std::string& postfix) {
  auto bar = resource.find('|');
  if (bar == std::string::npos) return resource;
  std::string bundle = resource.substr(0, bar);
  std::string asset = resource.substr(bar + 1);
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    auto dot = asset.find('.', start);
    pieces.push_back(
        asset.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  // "audio/x.ab|b" with "_en" gives "audio/b_en.ab|b_en".
  if (pieces.size() == 1) {
    // An asset named without an extension: the whole name is the stem.
    std::string stem = pieces[0] + postfix;
    auto cut = bundle.rfind('/');
    std::string dir = cut == std::string::npos ? std::string() : bundle.substr(0, cut + 1);
    return dir + stem + ".ab|" + stem;
  }
  // The postfix goes on the piece before the extension, so "a.b.wav" becomes "a.b_en.wav". An
  // empty postfix still rebuilds the bundle name from the asset.
  if (!postfix.empty()) pieces[pieces.size() - 2] += postfix;
  std::string stem;
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) stem += pieces[i] + ".";
  std::string dir;
  auto slash = bundle.rfind('/');
  if (slash != std::string::npos) dir = bundle.substr(0, slash + 1);
  return dir + stem + "ab|" + stem + pieces.back();
}

// Returns at once with a sound whose clip is still to come; the caller may call Play straight
// away. An unknown id is logged and gives null, so callers must check the result.
AudioPtr AudioController::Create(int id, engine::SceneObject* trans, engine::Vector3 offset,
                                 const std::string& postfix) {
  const cfg::AudioCfg* row = cfg::AudioCfg::Get(id);
  if (!row) {
    engine::Log::Error("[AudioController.Create]audio id is not exist, id=" + std::to_string(id));
    return nullptr;
  }
  EnsureChildren();
  AudioPtr audio;
  if (mSetRecycleAudio.empty()) {
    audio = std::make_shared<Audio>();
    engine::SceneObject* go = engine::SceneObject::Create("", mAudioGo.Get());
    Normalize(go);
    audio->mAttachObject = go;
  } else {
    audio = mSetRecycleAudio.front();
    mSetRecycleAudio.erase(mSetRecycleAudio.begin());
  }
  bool twoD = row->spatialBlend < engine::Mathf::Epsilon;
  std::string name = (twoD ? "2d_" : "3d_") + std::to_string(id);
  // A pooled sound can outlast its scene object, in which case it gets a new one here.
  if (!audio->mAttachObject) {
    engine::SceneObject* go = engine::SceneObject::Create("", mAudioGo.Get());
    Normalize(go);
    audio->mAttachObject = go;
  }
  audio->SetName(name);
  std::vector<AudioPtr>& live = twoD ? mSet2DSoundAudio : mSet3DSoundAudio;
  // Must come before the push, so that a walk in progress over this set can save the old contents
  // first.
  beforeSoundSetChange(live);
  live.push_back(audio);
  audio->resourcePath = row->hasPostfix ? ApplyPostfix(row->resource, postfix) : row->resource;
  audio->Init(id, audio->mAttachObject.Get(), trans, offset);
  audio->volumePercent = 1;
  // These flags are reset before the load routine starts, because it sets Loaded and reads
  // Released.
  audio->Loaded = false;
  audio->Released = false;
  StartRoutine(LoadRoutine(audio));
  return audio;
}

// Holds its own reference, so the sound lives until the load is over even if the caller has
// dropped it.
engine::Routine AudioController::LoadRoutine(AudioPtr audio) {
  const cfg::AudioCfg* row = audio->audioCfg;
  // The delay is in milliseconds: 500 waits half a second before the load begins.
  if (row && row->delay > 0) co_await engine::Seconds(row->delay / 1000.0);
  auto task = StartClipLoad(audio->resourcePath);
  while (!task->finished) co_await engine::NextFrame();
  // Must be set before the Release below, which otherwise would return early again and leave the
  // sound in its live set.
  audio->Loaded = true;
  if (audio->Released) {
    Release(audio);
    co_return;
  }
  if (audio->audioSource) {
    engine::AudioClipPtr clip = ClipOf(*task);
    // Lets WaitLoad end when no clip came out of the task.
    audio->LoadFailed = clip == nullptr;
    audio->audioSource->SetClip(clip);
  } else {
    co_return;
  }
  // Catches up with what the caller asked for during the load: a sound played meanwhile starts
  // now, while one never played, stopped or told to end after its current pass stays silent.
  if (!audio->IsPlayed || audio->IsAboutToStop) {
    audio->Stop();
  } else if (audio->audioSource && !audio->audioSource->IsPlaying()) {
    audio->Play();
  }
}

// Works in two stages. While the clip is loading it only marks the sound, and LoadRoutine calls
// again when the load ends. Null, or a sound already recycled, is ignored, so a double release
// cannot put the same object in the pool twice.
void AudioController::Release(const AudioPtr& audio) {
  if (!audio || audio->IsRecycled || Contains(mSetRecycleAudio, audio)) return;
  audio->Released = true;
  if (!audio->Loaded) return;
  audio->Stop();
  // A null row is also the sign of a released sound that the muting methods test for.
  audio->audioCfg = nullptr;
  if (audio->audioSource) audio->audioSource->SetClip(nullptr);
  audio->audioSource.reset();
  audio->lowPass = false;
  // Both sets are announced before either is changed, since the sound is looked up and erased in
  // both.
  beforeSoundSetChange(mSet2DSoundAudio);
  beforeSoundSetChange(mSet3DSoundAudio);
  bool in2D = EraseValue(mSet2DSoundAudio, audio);
  bool in3D = EraseValue(mSet3DSoundAudio, audio);
  bool live = in2D || in3D;
  // Only a sound that was in a live set enters the pool.
  if (live) mSetRecycleAudio.push_back(audio);
  audio->SetName("recycled");
  audio->IsRecycled = true;
}

// Both fades change mFadingMinorVolume, so neither may run on while the other starts.
void AudioController::StopFades() {
  StopRoutine("fadeOut");
  StopRoutine("fadeIn");
}

// Ends the sounds of a scene and empties the pools. Sounds still loading are only marked here and
// are released by their own routines later. With includeUI false, non-looping UI sounds are left
// alone and can play on into the next scene.
void AudioController::ReleaseAll(bool includeUI) {
  StopFades();
  mCurrentAudioZoneInfo = nullptr;
  mSetAboutToStopAudioZoneInfo.clear();
  mDicAudioZone2Info.clear();
  mSetEnteredAudioZoneInfo.clear();
  mDicPlayedAudioContainer2Audio.clear();
  // The zones' and containers' sounds are released below and may be handed out again for
  // other rows: the components must not keep pointing at them.
  for (auto& h : mAudio2DZones)
    if (Audio2DZone* z = h.Get()) z->attachedAudio = nullptr;
  for (auto& h : mAudioContainers)
    if (AudioContainer* c = h.Get()) c->attachedAudio = nullptr;
  mAudio2DZones.clear();
  mAudioCustomReverbZones.clear();
  mAudioContainers.clear();
  audioRooms.clear();
  mHasRooms = mHas2DZones = mHasReverbZones = mHasContainers = false;
  // Release erases from the live sets, so the loops walk copies.
  auto copy2D = mSet2DSoundAudio;
  for (auto& a : copy2D) {
    if (!includeUI && a->audioCfg && !a->audioCfg->loop &&
        (a->audioCfg->type == cfg::AudioType::MajorUI ||
         a->audioCfg->type == cfg::AudioType::SoleUI))
      continue;
    Release(a);
  }
  auto copy3D = mSet3DSoundAudio;
  for (auto& a : copy3D) Release(a);
  // Runs after the releases above, so the scene objects of sounds that were just pooled are
  // destroyed too.
  for (auto& a : mSetRecycleAudio) {
    engine::Destroy(a->mAttachObject.Get());
    a->mAttachObject = nullptr;
  }
  mSetRecycleAudio.clear();
  // ReleasePlayList takes each list out of mSetPlayList, hence the copy. It also moves the list to
  // the recycled set, whose objects the next loop destroys.
  auto lists = mSetPlayList;
  for (PlayList* p : lists) ReleasePlayList(p);
  for (PlayList* p : mSetRecyclePlayList) engine::Destroy(&p->Owner());
  mSetRecyclePlayList.clear();
}

// Old components and sounds must be dropped first, or they would stay in the lists next to those
// of the new scene.
void AudioController::InitScene() {
  ReleaseAll(false);
  for (AudioContainer* c : engine::Engine::FindComponents<AudioContainer>()) {
    mAudioContainers.push_back(c);
    // An invalid id is only logged; the container stays in the list.
    if (c->attachedAudioCfgId < 1)
      engine::Log::Error("AudioContainer attachedAudioCfgId <= 0, id=" +
                         std::to_string(c->attachedAudioCfgId));
  }
  for (Audio2DZone* z : engine::Engine::FindComponents<Audio2DZone>()) {
    mAudio2DZones.push_back(z);
    z->Init();
  }
  for (AudioCustomReverbZone* z : engine::Engine::FindComponents<AudioCustomReverbZone>()) {
    mAudioCustomReverbZones.push_back(z);
    z->Init();
  }
  for (AudioZone* z : engine::Engine::FindComponents<AudioZone>()) z->Init();
  // Rooms are numbered from 0 in the order they are found.
  int i = 0;
  for (AudioRoom* r : engine::Engine::FindComponents<AudioRoom>()) {
    audioRooms.push_back(r);
    r->Init(i++);
  }
  mHasContainers = !mAudioContainers.empty();
  mHas2DZones = !mAudio2DZones.empty();
  mHasReverbZones = !mAudioCustomReverbZones.empty();
  mHasRooms = !audioRooms.empty();
}

// The list is a component of its scene object, so the returned pointer is not the caller's to
// delete; it goes back through ReleasePlayList. An unknown id gives null without a log entry.
PlayList* AudioController::CreatePlayList(int id, engine::SceneObject* trans,
                                          engine::Vector3 offset, const std::string& postfix) {
  if (!cfg::PlayListCfg::Get(id)) return nullptr;
  EnsureChildren();
  PlayList* list = nullptr;
  std::string name = "play_list_" + std::to_string(id);
  if (!mSetRecyclePlayList.empty()) {
    list = mSetRecyclePlayList.front();
    mSetRecyclePlayList.erase(mSetRecyclePlayList.begin());
    Normalize(&list->Owner());
    list->Owner().SetName(name);
  } else {
    engine::SceneObject* go = engine::SceneObject::Create(name, mPlayListGo.Get());
    Normalize(go);
    list = &go->AddComponent<PlayList>();
  }
  mSetPlayList.push_back(list);
  list->Init(id, trans, offset, postfix);
  return list;
}

// A second release of the same list does nothing, so it can't be pooled twice.
void AudioController::ReleasePlayList(PlayList* playList) {
  if (!playList || playList->IsRecycled || Contains(mSetRecyclePlayList, playList)) return;
  playList->Stop();
  EraseValue(mSetPlayList, playList);
  mSetRecyclePlayList.push_back(playList);
  playList->Owner().SetName("recycled");
  playList->IsRecycled = true;
}

// Without a mixer, or with a path that matches no group, the source keeps the output it had.
void AudioController::SetAudioMixerGroup(engine::AudioSource* source,
                                         const std::string& audioMixerGroupPath) {
  if (!mAudioMixer || !source) return;
  if (const auto* g = mAudioMixer->FindGroup(audioMixerGroupPath))
    source->SetOutput(mAudioMixer.get(), g);
}

void AudioController::SetFloat(const std::string& name, float value) {
  if (mAudioMixer) mAudioMixer->SetFloat(name, value);
}

void AudioController::GetFloat(const std::string& name, float& value) const {
  // Callers get 0 rather than an unset value when there is no mixer.
  value = 0;
  if (mAudioMixer) mAudioMixer->GetFloat(name, value);
}

// The stored value is also the level FadeIn climbs back to after speech.
void AudioController::SetMinorVolume(float v) {
  mMinorVolume = v;
  SetFloat(cfg::Consts::MIXER_PARAM_NAME_MINOR_VOLUME, v);
}
void AudioController::SetMajorVolume(float v) {
  mMajorVolume = v;
  SetFloat(cfg::Consts::MIXER_PARAM_NAME_MAJOR_VOLUME, v);
}
void AudioController::SetSoleVolume(float v) {
  mSoleVolume = v;
  SetFloat(cfg::Consts::MIXER_PARAM_NAME_SOLE_VOLUME, v);
}
void AudioController::SetMusicVolume(float v) {
  mMusicVolume = v;
  SetFloat(cfg::Consts::MIXER_PARAM_NAME_MUSIC_VOLUME, v);
}

void AudioController::SetAllVolumeExceptOther(float volume) {
  SetMinorVolume(volume);
  SetMajorVolume(volume);
  SetSoleVolume(volume);
  if (volume != 0) SetMusicVolume(volume);
}

// With hold set, a later VolumeUp(true) does nothing, and only VolumeUp(false) raises the volume
// and ends the hold. A following VolumeDown(false) does not clear it.
void AudioController::VolumeDown(bool hold) {
  if (hold) mVolumeHeld = true;
  SetAllVolumeExceptOther(-30);
  if (TTSController* t = TTSController::Instance()) t->SetTTSVolume(10);
}

void AudioController::VolumeUp(bool hasExcept) {
  if (hasExcept && mVolumeHeld) return;
  mVolumeHeld = false;
  SetAllVolumeExceptOther(0);
  if (TTSController* t = TTSController::Instance()) t->SetTTSVolume(100);
}

void AudioController::SnapshotTransitionTo(const std::string& snapshotName, float time) {
  if (mAudioMixer) mAudioMixer->TransitionToSnapshot(snapshotName, time);
}

// Only the flag changes here; the source goes silent at the sound's next Update. Sounds already
// released have no row and are skipped.
void AudioController::MuteAudio2DZones(bool mute) {
  for (auto& h : mAudio2DZones)
    if (Audio2DZone* z = h.Get(); z && z->attachedAudio && z->attachedAudio->audioCfg)
      z->attachedAudio->Mute(mute);
}

void AudioController::MuteAudioContainers(bool mute) {
  for (auto& h : mAudioContainers)
    if (AudioContainer* c = h.Get(); c && c->attachedAudio && c->attachedAudio->audioCfg)
      c->attachedAudio->Mute(mute);
}

// Looks for the text anywhere in the object's name, which Create sets in the form "3d_12". Only
// the first match in the live set is changed, so further sounds of the same row keep their volume.
void AudioController::Set3DAudioVolumeByID(const std::string& id, float volume) {
  for (auto& a : mSet3DSoundAudio) {
    engine::SceneObject* o = a->GetGameObject();
    if (o && o->Name().find(id) != std::string::npos) {
      a->SetVolumePercent(volume);
      return;
    }
  }
}

void AudioController::PlayAudio(int audioCfgId, float volume, float stereoPan,
                                const std::string& postfix) {
  if (audioCfgId <= 0) return;
  // Everything is passed by value because the routine runs on after this call returns, when the
  // caller's postfix string may be gone.
  Utils::StartConroutine([](int id, float vol, float pan, std::string fix) -> engine::Routine {
    AudioController* ac = AudioController::Instance();
    if (!ac) co_return;
    AudioPtr audio = ac->Create(id, nullptr, {}, fix);
    if (!audio) co_return;
    audio->SetVolume(vol);
    audio->setStereoPan(pan);
    // The clip is normally not there yet; this records the wish to play, and LoadRoutine starts
    // the sound.
    audio->Play();
    engine::RoutineHandle once = audio->WaitPlayOnce();
    while (!once.Done()) co_await engine::NextFrame();
    // The controller may have been destroyed during the wait, so it is fetched again instead of
    // using the earlier pointer.
    if (AudioController* again = AudioController::Instance()) again->Release(audio);
  }(audioCfgId, volume, stereoPan, postfix));
}

// --- Ducking --------------------------------------------------------------------------------

void AudioController::OnTTSStart(const std::string& utteranceId) {
  // Stopping the running fade first lets the new one go on from the level already reached. Speech
  // marked sole doesn't lower the minor volume.
  StopFades();
  TTSInfoPtr info =
      TTSController::Instance() ? TTSController::Instance()->GetTTSInfo(utteranceId) : nullptr;
  if (!(info && info->sole)) StartRoutine("fadeOut", FadeOut());
}

void AudioController::OnTTSFinish(const std::string&) {
  StopFades();
  if (IsActive()) StartRoutine("fadeIn", FadeIn());
}

// Each step is scaled by the frame time, so the speed doesn't depend on the frame rate.
// mFadingMinorVolume keeps the current level between fades, which lets an interrupted one turn
// round without a jump.
engine::Routine AudioController::FadeOut() {
  while (mFadingMinorVolume > DUCK_VOLUME) {
    co_await engine::NextFrame();
    mFadingMinorVolume -= VOLUME_FADE_SPEED * static_cast<float>(engine::Clock::DeltaTime());
    SetFloat(cfg::Consts::MIXER_PARAM_NAME_MINOR_VOLUME, mFadingMinorVolume);
  }
  // The last step can go past the target, so the mixer is finally given the exact value.
  SetFloat(cfg::Consts::MIXER_PARAM_NAME_MINOR_VOLUME, DUCK_VOLUME);
}

// Reads mMinorVolume afresh each frame, so a change of the setting during the fade moves its
// target. If the level is already there, the loop is skipped and only the final value is written.
engine::Routine AudioController::FadeIn() {
  while (mFadingMinorVolume < mMinorVolume) {
    co_await engine::NextFrame();
    mFadingMinorVolume += VOLUME_FADE_SPEED * static_cast<float>(engine::Clock::DeltaTime());
    SetFloat(cfg::Consts::MIXER_PARAM_NAME_MINOR_VOLUME, mFadingMinorVolume);
  }
  SetFloat(cfg::Consts::MIXER_PARAM_NAME_MINOR_VOLUME, mMinorVolume);
}

// --- Tick -----------------------------------------------------------------------------------

void AudioController::ManualLoopRestart(Audio& audio, float now) {
  if (!audio.audioSource || !audio.audioSource->Clip() || !audio.audioCfg) return;
  if (!audio.audioCfg->loop || audio.IsAboutToStop || !audio.IsManualLoop) return;
  if (audio.mNextPlayTime < now) audio.Play();
}

void AudioController::StopAboutToStopZones(float now) {
  // Entries are erased during the loop, so it walks a copy.
  auto copy = mSetAboutToStopAudioZoneInfo;
  for (auto& info : copy) {
    if (info->stopTime > now) continue;
    EraseValue(mSetAboutToStopAudioZoneInfo, info);
    AudioZone* zone = info->audioZone.Get();
    // If the zone object is gone its ids can't be read; an existing sound then counts as id 1, so
    // it is still stopped and released.
    int musicId = zone ? zone->musicId : (info->audioMusic ? 1 : 0);
    int ambienceId = zone ? zone->ambienceId : (info->audioAmbience ? 1 : 0);
    if (musicId > 0 && info->audioMusic) {
      info->audioMusic->Stop();
      Release(info->audioMusic);
      info->audioMusic = nullptr;
    }
    if (ambienceId >= 1 && info->audioAmbience) {
      info->audioAmbience->Stop();
      Release(info->audioAmbience);
      info->audioAmbience = nullptr;
    }
  }
}

// The mixer and the listener's pose are kept current even before preloading is ready. Sounds,
// zones and containers wait for both the preload and a listener.
void AudioController::Tick() {
  if (mHasRooms) updateAudioByRoom();
  if (mAudioMixer) {
    mAudioMixer->Update(static_cast<float>(engine::Clock::DeltaTime()));
    engine::AudioSource::RefreshAll();
  }
  AudioListener* listener = AudioListener::Current();
  if (listener) {
    engine::SceneObject& o = listener->Owner();
    engine::AudioSource::SetListener(o.Position(), o.Forward(), o.Up());
  }
  if (!hub::Startup().PreloadReady()) return;
  if (!listener) return;
  float now = Now();
  engine::Vector3 listenerPos = listener->Owner().Position();
  for (auto* set : {&mSet2DSoundAudio, &mSet3DSoundAudio}) {
    forEachSound(*set, [&](Audio& a) {
      a.Update();
      // Tested after Update, which may just have stopped the sound.
      if (a.IsPlayed) {
        ManualLoopRestart(a, now);
        if (a.audioCfg && a.audioCfg->effectedByReverbZone) updateAudioInReverbZone(a);
      }
    });
  }
  StopAboutToStopZones(now);
  // Zones and containers are revisited only when the listener has moved. The limit is on the
  // squared distance: 1e-10 means 0.00001 units, so a move of 0.001, squared to 1e-6, counts. An x
  // of FLOAT_MAX forces the pass whatever the distance.
  if ((listenerPos - mLastListenerPos).SqrMagnitude() > 1e-10f ||
      mLastListenerPos.x == Audio::FLOAT_MAX) {
    mLastListenerPos = listenerPos;
    updateAudio2DZone();
    updateAudioContainer();
  }
}

// Gives walks over a live set copy-on-write behaviour: a walk gets its own copy just before the
// first change, and a set that doesn't change is never copied. Later changes leave that copy
// alone, so the walk keeps the contents from before the first one. Every push to or erase from a
// live set must call this first.
void AudioController::beforeSoundSetChange(const std::vector<AudioPtr>& set) {
  for (SoundWalk* walk : mSoundWalks) {
    // Sets are told apart by address, so the member itself must be passed, not a copy.
    if (walk->set != &set || walk->copied) continue;
    walk->held = set;
    walk->copied = true;
  }
}

void AudioController::OnDestroyed() {
  // Nothing is to play on here, so UI sounds are released as well.
  ReleaseAll(true);
  LeaveEvents();
}
