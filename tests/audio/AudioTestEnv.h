/*
 * Builds a complete audio world for each test and takes it down again. SetUp resets the engine,
 * installs fakes and a clip loader, fills constants and tables, and then starts the controllers.
 * From there a test drives everything through Frames or RunFor, since a frame also pumps speech,
 * host and physics. Derived fixtures call this SetUp first and add their own rows afterwards,
 * because the reset at its start would come too late for them otherwise.
 */
#pragma once
// The fixture of the audio layer's tests: a fresh engine on the fake clock, the recording
// audio backend and fake speech engine, the desktop host, a small audio table and mixer, and a
// clip loader the test finishes by hand (or at once).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/AndroidSDKInterface.h"
#include "app/LoadMgr.h"
#include "app/Utils.h"
#include "audio/AudioController.h"
#include "audio/AudioEvent.h"
#include "audio/AudioDevices.h"
#include "audio/AudioListener.h"
#include "audio/Pinyin.h"
#include "audio/TTSController.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/TextEnums.h"
#include "config/TextTables.h"
#include "engine/AndroidHost.h"
#include "engine/AudioBackend.h"
#include "engine/AudioBackendFake.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Microphone.h"
#include "engine/Physics.h"
#include "engine/Resets.h"
#include "engine/SpeechEngine.h"
#include "engine/SpeechEngineFake.h"

namespace audiotest {

// Puts rows into a table as a loaded file would: written by the table writer and loaded.
template <class T>
void SetRows(const std::vector<T>& rows) {
  T::Load(tools::TableWriter::Write(rows));
}

// Makes a row without loading it; SetRows does that. The resource joins a bundle path and an asset
// name with a bar, so id 30 gives "res/platform/audio/sound/s30.ab|s30.wav". A blend of 0 is used
// for 2D sounds and 1 for 3D ones.
inline cfg::AudioCfg Row(int id, int type, float blend, bool loop = false, float maxDistance = 20) {
  cfg::AudioCfg r;
  r.id = id;
  r.resource =
      "res/platform/audio/sound/s" + std::to_string(id) + ".ab|s" + std::to_string(id) + ".wav";
  r.type = type;
  r.spatialBlend = blend;
  r.minDistance = 1;
  r.maxDistance = maxDistance;
  r.volume = 1;
  r.pitch = 1;
  r.loop = loop;
  return r;
}

// The names here must agree with SetConsts, which names the volumes, the groups and the neutral
// snapshot, and with the group paths in SetTables. The Cave level is set on Master/Minor/Music, so
// it also lowers what plays in the Music1 group below it.
inline const char* kMixer = R"({
  "name": "MainMixer",
  "groups": [
    {"path": "Master"},
    {"path": "Master/Minor", "reverb": true},
    {"path": "Master/Minor/Music"},
    {"path": "Master/Minor/Music/Music1"},
    {"path": "Master/Minor/Ambience"},
    {"path": "Master/Minor/Ambience/Ambience1"},
    {"path": "Master/Major"},
    {"path": "Master/Major/TTS"},
    {"path": "Master/Major/UI"},
    {"path": "Master/Sole"},
    {"path": "Master/Sole/SoleTTS"}
  ],
  "volumes": {"MinorVolume": "Master/Minor", "MajorVolume": "Master/Major",
              "SoleVolume": "Master/Sole", "MusicVolume": "Master/Minor/Music"},
  "reverbParams": ["Room", "RoomHF", "RoomLF", "DecayTime", "DecayHFRatio", "Reflections",
                   "ReflectionsDelay", "Reverb", "ReverbDelay", "HFReference", "LFReference",
                   "Diffusion", "Density"],
  "snapshots": [{"name": "None"}, {"name": "Cave", "levels": {"Master/Minor/Music": -6}}]
})";

}  // namespace audiotest

// Not named AudioTest: that is the client's audio test scene component, and a test program that
// links the client would hold two classes of one name.
class AudioFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first so that nothing an earlier test left in the engine's shared state
    // reaches this one.
    engine::Resets::ResetAll();
    engine::Log::SetMuted(true);
    log = std::make_unique<engine::LogRecorder>();
    static int counter = 0;
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for the tests within one process.
    root = std::filesystem::temp_directory_path() /
           ("audio_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "package/res/mixer");
    std::filesystem::create_directories(root / "data");
    std::ofstream(root / "package/res/mixer/MainMixer.json") << audiotest::kMixer;
    engine::FileSystem::SetPackageDir(root / "package");
    engine::FileSystem::SetDataDir(root / "data");

    // Install takes ownership, so backend and speech are plain views for inspection and must not
    // be used after TearDown. The fake device reads the engine's clock, so playback moves on with
    // the frames.
    backend = new engine::AudioBackendFake([] { return engine::Clock::RealTime(); });
    engine::AudioBackend::Install(std::unique_ptr<engine::AudioBackend>(backend));
    speech = new engine::SpeechEngineFake();
    engine::SpeechEngine::Install(std::unique_ptr<engine::SpeechEngine>(speech));
    engine::AndroidHost::Instance().InstallDesktopHost();
    AudioEvent::JoinHostSpeechReports();
    TTSController::UseSavedVoice(5, 1);
    // Trigger events come out of the physics step, which is why a test moves an object and then
    // runs a frame before it looks at the result.
    engine::Engine::AddFrameService([] {
      engine::SpeechEngine::Get().Pump();
      engine::AndroidHost::Instance().Pump();
      engine::Physics::Step();
    });
    // With autoLoad on, the task is already finished when the caller receives it. With it off, the
    // task stays open in loads until the test calls Finish or FinishAll. The function captures the
    // fixture, so it must not be called once the fixture is gone.
    AudioController::ClipLoader = [this](const std::string& path) {
      auto task = LoadTask::Make(path, LoadTask::ResType::AssetBundle);
      loads.push_back(task);
      if (autoLoad) Finish(task, clipLength);
      return task;
    };

    // The controllers start on filled constants and tables, so both calls have to stay ahead of
    // CreateControllers and Init.
    SetConsts();
    SetTables();
    audio::CreateControllers();
    ac = AudioController::Instance();
    tts = TTSController::Instance();
    ac->Init();
    engine::Engine::RunFrame();  // first ticks
  }

  void TearDown() override {
    // The engine is reset while the log recorder and the files still exist. The directory is then
    // removed with an error code, so a failed removal does not throw out of TearDown.
    engine::Resets::ResetAll();
    log.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  // The times are in milliseconds: DELAY_STOP_TIME is two seconds, so a test that waits for the
  // stop has to run a little longer. The values are static and are written again in each SetUp, so
  // a change made by one test does not last.
  static void SetConsts() {
    using C = cfg::Consts;
    C::MIXER_PARAM_NAME_MINOR_VOLUME = "MinorVolume";
    C::MIXER_PARAM_NAME_MAJOR_VOLUME = "MajorVolume";
    C::MIXER_PARAM_NAME_SOLE_VOLUME = "SoleVolume";
    C::MIXER_PARAM_NAME_MUSIC_VOLUME = "MusicVolume";
    C::MIXER_GROUP_MUSIC_1 = "Music1";
    C::MIXER_GROUP_AMBIENCE_1 = "Ambience1";
    C::SNAPSHOT_NAME_NONE = "None";
    C::SNAPSHOT_TRANSITION_TIME = 1000;
    C::DELAY_STOP_TIME = 2000;
    C::AUDIO_UNLOAD_RADIUS = 5;
    C::TTS_SPEAKER_MALE = 1;
    C::TTS_SPEAKER_FEMALE = 2;
    C::SYNTHESIS_SYLLABLE_TIME = 300;
    C::SYNTHESIS_PAUSE_TIME = 100;
    C::SYNTHESIS_COMMA_TIME = 200;
    C::SYNTHESIS_PERIOD_TIME = 400;
  }

  // Ids are grouped by kind: 1 to 9 are 2D effects, 10 and 11 UI cues, 20 and 21 3D effects, and
  // 30 to 33 looping music and ambience. The last group has two of each kind, so that two zones
  // can hold different sounds at once.
  static void SetTables() {
    using audiotest::Row;
    std::vector<cfg::AudioCfg> rows;
    for (int id = 1; id <= 9; ++id) rows.push_back(Row(id, cfg::AudioType::MinorFX2D, 0));
    rows.push_back(Row(10, cfg::AudioType::MajorUI, 0));  // a UI cue
    rows.push_back(Row(11, cfg::AudioType::MajorUI, 0, true));
    rows.push_back(Row(20, cfg::AudioType::MinorFX3D, 1));
    rows.push_back(Row(21, cfg::AudioType::MinorFX3D, 1, true));
    rows.push_back(Row(30, cfg::AudioType::MinorMusic, 0, true));
    rows.push_back(Row(31, cfg::AudioType::MinorAmbience, 0, true));
    rows.push_back(Row(32, cfg::AudioType::MinorMusic, 0, true));
    rows.push_back(Row(33, cfg::AudioType::MinorAmbience, 0, true));
    audiotest::SetRows(rows);
    // Gives each sound type used above a mixer group. Both effect types go straight to
    // Master/Minor and so are not touched by a level set on the music group.
    std::vector<cfg::AudioTypeCfg> types;
    auto type = [&](int t, const char* g) {
      cfg::AudioTypeCfg r;
      r.audioType = t;
      r.mixerGroup = g;
      types.push_back(r);
    };
    type(cfg::AudioType::MajorTTS, "Master/Major/TTS");
    type(cfg::AudioType::MajorUI, "Master/Major/UI");
    type(cfg::AudioType::MinorMusic, "Master/Minor/Music");
    type(cfg::AudioType::MinorAmbience, "Master/Minor/Ambience");
    type(cfg::AudioType::MinorFX2D, "Master/Minor");
    type(cfg::AudioType::MinorFX3D, "Master/Minor");
    type(cfg::AudioType::SoleTTS, "Master/Sole/SoleTTS");
    audiotest::SetRows(types);
  }

  // Finishes a load with a clip of the given length (or as failed when length < 0).
  static void Finish(const std::shared_ptr<LoadTask>& task, float length) {
    // A finished task keeps its result, so FinishAll can run over loads that were completed
    // earlier.
    if (task->finished) return;
    if (length < 0) {
      task->success = false;
    } else {
      // The low rate keeps clips small: a length of 1 gives 1000 samples and 0.5 gives 500. The
      // samples are a constant 0.25, not silence.
      int rate = 1000;
      task->data = engine::AudioClip::FromSamples(
          task->path, 1, rate, std::vector<float>(static_cast<std::size_t>(length * rate), 0.25f));
    }
    task->progress = 1;
    // Set last, once the clip or the failure it announces is in place.
    task->finished = true;
  }

  // The list is not emptied, so this visits old tasks too; the length applies to those still open.
  void FinishAll(float length = 1.f) {
    for (auto& t : loads) Finish(t, length);
  }

  void Frames(int n) { engine::Engine::RunFrames(n); }
  // Runs frames until the fake clock has moved on by seconds (frames of 1/30 s).
  void RunFor(double seconds) {
    // Adding 0.5 rounds to the nearest frame instead of cutting down: 2.2 s becomes 66 frames, and
    // 0.99 s becomes 30 rather than 29.
    int n = static_cast<int>(seconds * 30.0 + 0.5);
    Frames(n);
  }

  // Host calls of the speech object, by method name.
  std::vector<engine::AndroidHost::CallRecord> SpeechCalls(const std::string& method) const {
    // Searches the whole call record of the host, in order, so calls made earlier in the test are
    // included.
    std::vector<engine::AndroidHost::CallRecord> out;
    for (const auto& c : engine::AndroidHost::Instance().Calls())
      if (c.className == AndroidSDKInterface::QUIB_CLASS && c.method == method) out.push_back(c);
    return out;
  }

  // Ids of the sounds created so far that are still live (2D, then 3D).
  std::vector<int> LiveIds() const {
    // A released sound can still be in the sets with a null audioCfg, and is skipped. An id
    // appears twice if two sounds of it are live.
    std::vector<int> ids;
    for (auto* set : {&ac->Sounds2D(), &ac->Sounds3D()})
      for (const auto& a : *set)
        if (a->audioCfg) ids.push_back(a->audioCfg->id);
    return ids;
  }

  std::filesystem::path root;
  std::unique_ptr<engine::LogRecorder> log;
  engine::AudioBackendFake* backend = nullptr;
  engine::SpeechEngineFake* speech = nullptr;
  std::vector<std::shared_ptr<LoadTask>> loads;
  // Both values are read at each load, so a test can change them between loads. A negative
  // clipLength makes loads fail at once.
  bool autoLoad = true;
  float clipLength = 1.f;
  AudioController* ac = nullptr;
  TTSController* tts = nullptr;
};
