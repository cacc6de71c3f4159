#include "engine/Microphone.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Resets.h"

namespace engine {

namespace {
std::unique_ptr<Microphone>& Current() {
  static std::unique_ptr<Microphone> mic;
  return mic;
}

std::shared_ptr<AudioClip> EmptyClip(int lengthSec, int frequency) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "microphone";
  clip->channels = 1;
  clip->sampleRate = std::max(1, frequency);
  clip->samples.assign(static_cast<std::size_t>(std::max(0, lengthSec)) * clip->sampleRate, 0.f);
  return clip;
}

class MicrophoneOpenAL final : public Microphone {
 public:
  ~MicrophoneOpenAL() override { End(); }

  std::shared_ptr<AudioClip> Start(int lengthSec, int frequency) override {
    End();
    mClip = EmptyClip(lengthSec, frequency);
    mWritten = 0;
    mRecording = true;
    mDevice = alcCaptureOpenDevice(nullptr, static_cast<ALCuint>(mClip->sampleRate),
                                   AL_FORMAT_MONO16, mClip->sampleRate);
    if (!mDevice) {
      Log::Warning("[Microphone.Start] no capture device, the capture stays silent");
      return mClip;
    }
    alcCaptureStart(mDevice);
    return mClip;
  }

  void End() override {
    if (mDevice) {
      Pump();
      alcCaptureStop(mDevice);
      alcCaptureCloseDevice(mDevice);
      mDevice = nullptr;
    }
    mRecording = false;
  }

  bool IsRecording() const override { return mRecording; }

  void Pump() override {
    if (!mDevice || !mClip) return;
    ALCint available = 0;
    alcGetIntegerv(mDevice, ALC_CAPTURE_SAMPLES, 1, &available);
    if (available <= 0) return;
    std::vector<ALshort> buf(static_cast<std::size_t>(available));
    alcCaptureSamples(mDevice, buf.data(), available);
    for (ALshort s : buf) {
      if (mWritten >= mClip->samples.size()) break;
      mClip->samples[mWritten++] = s / 32768.f;
    }
  }

 private:
  ALCdevice* mDevice = nullptr;
  std::shared_ptr<AudioClip> mClip;
  std::size_t mWritten = 0;
  bool mRecording = false;
};

}  // namespace

Microphone& Microphone::Get() {
  auto& m = Current();
  if (!m) m = std::make_unique<MicrophoneFake>();
  return *m;
}

void Microphone::Install(std::unique_ptr<Microphone> mic) {
  Current() = std::move(mic);
}

void Microphone::Reset() {
  Current().reset();
}
const engine::Resets::Entry kResetEntry("Microphone", engine::Resets::kEngine, &Microphone::Reset);

std::unique_ptr<Microphone> MakeOpenALMicrophone() {
  return std::make_unique<MicrophoneOpenAL>();
}

std::shared_ptr<AudioClip> MicrophoneFake::Start(int lengthSec, int frequency) {
  End();
  ++mStarts;
  mClip = EmptyClip(lengthSec, frequency);
  mWritten = 0;
  mRecording = true;
  return mClip;
}

void MicrophoneFake::End() {
  if (mRecording) ++mEnds;
  mRecording = false;
}

void MicrophoneFake::Feed(const std::vector<float>& samples) {
  if (!mRecording || !mClip) return;
  for (float s : samples) {
    if (mWritten >= mClip->samples.size()) break;
    mClip->samples[mWritten++] = s;
  }
}

}  // namespace engine
