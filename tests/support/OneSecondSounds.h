#pragma once
// Sounds for panel tests that hear clips through the real audio controller: every clip loads
// at once as one second of sound (named after its asset), and audio-table rows of UI sounds
// whose resource names the id.
//
//   testsupport::LoadEveryClipAsOneSecond();
//   cfg::AudioCfg::Load(tools::TableWriter::Write(std::vector{testsupport::UiSoundRow(70)}));
//   audio::CreateControllers();
//   ...
//   AudioController::ClipLoader = nullptr;  // in TearDown

#include <string>
#include <vector>

#include "app/LoadTask.h"
#include "audio/AudioController.h"
#include "config/TextEnums.h"
#include "config/TextTables.h"
#include "engine/AudioClip.h"

namespace testsupport {

inline void LoadEveryClipAsOneSecond() {
  AudioController::ClipLoader = [](const std::string& path) {
    auto task = LoadTask::Make(path, LoadTask::ResType::AssetBundle);
    const std::string asset = path.substr(path.find('|') + 1);
    task->data = engine::AudioClip::FromSamples(asset.substr(0, asset.rfind('.')), 1, 1000,
                                                std::vector<float>(1000, 0.25f));
    task->progress = 1;
    task->finished = true;
    return task;
  };
}

// A UI sound of the audio table: resource "res/platform/audio/sound/<id>.ab|<id>.wav".
inline cfg::AudioCfg UiSoundRow(int id) {
  cfg::AudioCfg cue;
  cue.id = id;
  cue.resource =
      "res/platform/audio/sound/" + std::to_string(id) + ".ab|" + std::to_string(id) + ".wav";
  cue.type = cfg::AudioType::MajorUI;
  cue.minDistance = 1;
  cue.maxDistance = 20;
  cue.volume = 1;
  cue.pitch = 1;
  return cue;
}

}  // namespace testsupport
