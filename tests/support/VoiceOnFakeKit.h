#pragma once
// A voice-message controller made for a feature test: on a hidden persistent object, on a
// FakeVoiceKit, with test settings and focus, started and its key granted. The caller runs a
// frame or two so the grant arrives, then clears kit->calls.

#include <memory>

#include "audio/VoiceMessageController.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "support/FakeVoiceKit.h"

namespace testsupport {

struct VoiceOnFakeKit {
  VoiceMessageController* voice = nullptr;
  FakeVoiceKit* kit = nullptr;
};

inline VoiceOnFakeKit StartVoiceOnFakeKit() {
  VoiceOnFakeKit out;
  auto* go = engine::SceneObject::CreateHiddenPersistent("Voice");
  out.voice = &go->AddComponent<VoiceMessageController>();
  auto kit = std::make_unique<FakeVoiceKit>();
  out.kit = kit.get();
  out.voice->SetKit(std::move(kit));
  out.voice->SetSettings(
      {"123456789", "0123456789abcdef0123456789abcdef", "udp://voice.test:8700"});
  engine::Engine::SetFocus(true);
  out.voice->Init("device-1");
  if (out.voice->IsAvailable()) out.kit->FinishKey(audio::VoiceKit::Result::Success);
  return out;
}

}  // namespace testsupport
