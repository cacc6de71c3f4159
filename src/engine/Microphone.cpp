/*
 * Keeps one process-wide microphone and fills mono clips of fixed length from an OpenAL device,
 * from samples fed by tests or from a decoded sound file. In each implementation Start ends the
 * previous capture, allocates the whole clip as silence and returns it at once; samples then land
 * in that same shared clip while mWritten marks how far it is filled. The clip never grows, so its
 * sample count bounds the writes. File input is mixed and resampled once at Start, then copied by
 * position.
 */
#include "engine/Microphone.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resets.h"

namespace engine {

namespace {
// The function-local static is built on first use, so it is ready even for calls made while other
// static objects are being set up.
std::unique_ptr<Microphone>& Current() {
  static std::unique_ptr<Microphone> mic;
  return mic;
}

// 10 seconds at 16000 Hz give 160000 zero samples. A negative length gives an empty clip, and the
// rate is raised to at least 1, which MonoAt relies on as a divisor.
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
    // The last argument sizes OpenAL's own buffer in sample frames, here one second of sound, so
    // Pump has to run more often than that to keep up.
    mDevice = alcCaptureOpenDevice(nullptr, static_cast<ALCuint>(mClip->sampleRate),
                                   AL_FORMAT_MONO16, mClip->sampleRate);
    // mRecording is already true, so without a device IsRecording still answers true until End.
    if (!mDevice) {
      Log::Warning("[Microphone.Start] no capture device, the capture stays silent");
      return mClip;
    }
    alcCaptureStart(mDevice);
    return mClip;
  }

  void End() override {
    if (mDevice) {
      // The last samples must be drained while the device is still open; closing it discards them.
      Pump();
      alcCaptureStop(mDevice);
      alcCaptureCloseDevice(mDevice);
      mDevice = nullptr;
    }
    mRecording = false;
  }

  bool IsRecording() const override { return mRecording; }
  std::size_t Captured() const override { return mWritten; }

  void Pump() override {
    if (!mDevice || !mClip) return;
    ALCint available = 0;
    alcGetIntegerv(mDevice, ALC_CAPTURE_SAMPLES, 1, &available);
    if (available <= 0) return;
    std::vector<ALshort> buf(static_cast<std::size_t>(available));
    alcCaptureSamples(mDevice, buf.data(), available);
    // The device has already been emptied into buf, so input beyond the clip's end is dropped here
    // and does not pile up.
    for (ALshort s : buf) {
      if (mWritten >= mClip->samples.size()) break;
      // Scales 16-bit samples to -1 up to just under 1: -32768 becomes -1 and 16384 becomes 0.5.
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

// With nothing installed, or after Reset, a MicrophoneFake is created. Don't keep the reference
// across Install or Reset, since both destroy the object behind it.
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
  // Only an End that stops a running capture counts, so the End inside Start adds nothing when
  // idle.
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

// --- MicrophoneFile ----------------------------------------------------------------------

namespace {

// The source's frames mixed to mono and brought to `rate` by linear interpolation.
std::vector<float> MonoAt(const AudioClip& source, int rate) {
  const std::size_t frames = source.Frames();
  const int channels = std::max(1, source.channels);
  std::vector<float> mono(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    float sum = 0;
    // Samples are interleaved: in stereo, frame 3 is at indexes 6 and 7.
    for (int c = 0; c < channels; ++c) sum += source.samples[f * channels + c];
    mono[f] = sum / static_cast<float>(channels);
  }
  if (source.sampleRate == rate || frames == 0) return mono;
  // Source frames per output sample: 48000 to 16000 Hz gives 3, so 48000 frames become 16000;
  // 22050 to 44100 gives 0.5, so out[1] lies halfway between mono[0] and mono[1].
  const double step = static_cast<double>(source.sampleRate) / rate;
  const auto count = static_cast<std::size_t>(std::floor(static_cast<double>(frames) / step));
  std::vector<float> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double at = static_cast<double>(i) * step;
    const auto left = static_cast<std::size_t>(at);
    // The last frame has no right neighbour and is blended with itself.
    const std::size_t right = std::min(left + 1, frames - 1);
    const auto t = static_cast<float>(at - static_cast<double>(left));
    out[i] = mono[left] * (1 - t) + mono[right] * t;
  }
  return out;
}

}  // namespace

MicrophoneFile::MicrophoneFile(AudioClipPtr source, bool realTime)
    : mSource(std::move(source)), mRealTime(realTime) {}

std::unique_ptr<MicrophoneFile> MicrophoneFile::Open(const std::string& path, bool realTime) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("[MicrophoneFile.Open] cannot read the microphone file " + path);
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  AudioClipPtr clip = AudioClip::Decode(bytes, path);
  if (!clip) return nullptr;
  return std::make_unique<MicrophoneFile>(std::move(clip), realTime);
}

std::shared_ptr<AudioClip> MicrophoneFile::Start(int lengthSec, int frequency) {
  End();
  mClip = EmptyClip(lengthSec, frequency);
  mMono = mSource ? MonoAt(*mSource, mClip->sampleRate) : std::vector<float>();
  mWritten = 0;
  // Taken after the conversion, so the time spent resampling does not count as recorded time.
  mStartTime = Clock::RealTime();
  mRecording = true;
  // All at once: the file, not the silence after it.
  if (!mRealTime) FeedUntil(mMono.size());
  return mClip;
}

void MicrophoneFile::End() {
  if (!mRecording) return;
  // Must come before mRecording is cleared, because Pump does nothing once it is false.
  Pump();
  mRecording = false;
}

void MicrophoneFile::Pump() {
  if (!mRecording || !mClip) return;
  const double elapsed = std::max(0.0, Clock::RealTime() - mStartTime);
  // The target is an absolute position, not an increment, so uneven frame times add no drift: 0.5
  // s at 16000 Hz is sample 8000.
  FeedUntil(static_cast<std::size_t>(elapsed * mClip->sampleRate));
}

// Moves the file's samples up to sample `count` of the capture into the clip; past the file's
// end the capture counts silence.
void MicrophoneFile::FeedUntil(std::size_t count) {
  count = std::min(count, mClip->samples.size());
  for (; mWritten < count; ++mWritten)
    mClip->samples[mWritten] = mWritten < mMono.size() ? mMono[mWritten] : 0.f;
}

}  // namespace engine
