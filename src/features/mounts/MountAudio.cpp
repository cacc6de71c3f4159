/*
 * Plays one mount sound from creation to release as a coroutine, ending early without an audio
 * controller, a positive id or a sound.
 */
#include "features/mounts/MountAudio.h"

#include "audio/AudioController.h"

namespace mounts {

engine::Routine PlayMountAudio(int audioId, AudioPtr& holder,
                               std::function<void(double length)> started) {
  AudioController* ac = AudioController::Instance();
  if (ac == nullptr || audioId <= 0) co_return;
  AudioPtr sound = ac->Create(audioId, nullptr, {}, "");
  if (!sound) co_return;
  holder = sound;
  co_await sound->WaitLoad();
  if (!sound->LoadFailed) {
    if (started) started(sound->GetLength());
    sound->Play();
    co_await sound->WaitPlayOnce();
  }
  // By now the holder may carry a newer sound, which has to stay.
  if (holder == sound) holder.reset();
  if (AudioController* live = AudioController::Instance()) live->Release(sound);
}

}  // namespace mounts
