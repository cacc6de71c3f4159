#pragma once
// RecordedSounds: the sounds of a panel test heard through the real audio controller on a
// recording device. Install() puts in the device (noting the cfg::AudioCfg id of every sound it
// starts), a clip loader whose clips last one second and load at once, and a 2D cue row for
// each id given, then makes the audio controllers.
//
//   testsupport::RecordedSounds sounds;
//   sounds.Install({101, 102});
//   ... sounds.Played() -> {101}
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "app/LoadMgr.h"
#include "audio/AudioController.h"
#include "audio/AudioDevices.h"
#include "common/TableWriter.h"
#include "config/TextEnums.h"
#include "config/TextTables.h"
#include "engine/AudioBackend.h"
#include "engine/AudioBackendFake.h"
#include "engine/AudioClip.h"
#include "engine/Clock.h"

namespace testsupport {

class RecordedSounds {
 public:
  // The sound device, noting the clip of every sound it starts.
  class Backend : public engine::AudioBackendFake {
   public:
    explicit Backend(std::vector<int>& played)
        : AudioBackendFake([] { return engine::Clock::RealTime(); }), played_(played) {}
    void Play(engine::AudioBackend::SourceId id) override {
      AudioBackendFake::Play(id);
      const Source* s = Find(id);
      if (s && s->clip) played_.push_back(std::stoi(s->clip->name));
    }

   private:
    std::vector<int>& played_;
  };

  void Install(const std::vector<int>& ids) {
    engine::AudioBackend::Install(std::make_unique<Backend>(played_));
    AudioController::ClipLoader = [](const std::string& path) {
      auto task = LoadTask::Make(path, LoadTask::ResType::AssetBundle);
      const std::string asset = path.substr(path.find('|') + 1);
      task->data = engine::AudioClip::FromSamples(asset.substr(0, asset.rfind('.')), 1, 1000,
                                                  std::vector<float>(1000, 0.25f));
      task->progress = 1;
      task->finished = true;
      return task;
    };
    std::vector<cfg::AudioCfg> rows;
    for (int id : ids) {
      cfg::AudioCfg cue;
      cue.id = id;
      cue.resource =
          "res/platform/audio/sound/" + std::to_string(id) + ".ab|" + std::to_string(id) + ".wav";
      cue.type = cfg::AudioType::MajorUI;
      cue.minDistance = 1;
      cue.maxDistance = 20;
      cue.volume = 1;
      cue.pitch = 1;
      rows.push_back(cue);
    }
    cfg::AudioCfg::Load(tools::TableWriter::Write(rows));
    audio::CreateControllers();
  }
  // Takes the loader and the rows away again.
  static void Uninstall() {
    AudioController::ClipLoader = nullptr;
    cfg::AudioCfg::Reset();
  }

  // The sounds started since the last call, in order.
  std::vector<int> Played() {
    auto out = played_;
    played_.clear();
    return out;
  }
  // Sounds the controller still holds.
  static int Live() {
    int n = 0;
    if (AudioController* ac = AudioController::Instance())
      for (const auto& a : ac->Sounds2D()) n += a->audioCfg != nullptr;
    return n;
  }

 private:
  std::vector<int> played_;
};

}  // namespace testsupport
