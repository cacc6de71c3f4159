// OpenAL Soft backend with EFX filters and reverb; see AudioBackend.h.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#include <dlfcn.h>
#include <pthread.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/AudioBackend.h"
#include "engine/Log.h"

namespace engine {

namespace {

// EFX entry points, fetched once a context is current.
struct Efx {
  LPALGENFILTERS alGenFilters = nullptr;
  LPALDELETEFILTERS alDeleteFilters = nullptr;
  LPALFILTERI alFilteri = nullptr;
  LPALFILTERF alFilterf = nullptr;
  LPALGENEFFECTS alGenEffects = nullptr;
  LPALDELETEEFFECTS alDeleteEffects = nullptr;
  LPALEFFECTI alEffecti = nullptr;
  LPALEFFECTF alEffectf = nullptr;
  LPALGENAUXILIARYEFFECTSLOTS alGenAuxiliaryEffectSlots = nullptr;
  LPALDELETEAUXILIARYEFFECTSLOTS alDeleteAuxiliaryEffectSlots = nullptr;
  LPALAUXILIARYEFFECTSLOTI alAuxiliaryEffectSloti = nullptr;
  bool ok = false;

  void Load(ALCdevice* device) {
    if (!alcIsExtensionPresent(device, "ALC_EXT_EFX")) return;
#define LOAD_EFX(name) name = reinterpret_cast<decltype(name)>(alGetProcAddress(#name))
    LOAD_EFX(alGenFilters);
    LOAD_EFX(alDeleteFilters);
    LOAD_EFX(alFilteri);
    LOAD_EFX(alFilterf);
    LOAD_EFX(alGenEffects);
    LOAD_EFX(alDeleteEffects);
    LOAD_EFX(alEffecti);
    LOAD_EFX(alEffectf);
    LOAD_EFX(alGenAuxiliaryEffectSlots);
    LOAD_EFX(alDeleteAuxiliaryEffectSlots);
    LOAD_EFX(alAuxiliaryEffectSloti);
#undef LOAD_EFX
    ok = alGenFilters && alDeleteFilters && alFilteri && alFilterf && alGenEffects &&
         alDeleteEffects && alEffecti && alEffectf && alGenAuxiliaryEffectSlots &&
         alDeleteAuxiliaryEffectSlots && alAuxiliaryEffectSloti;
  }
};

float MbToGain(float mb) {
  return std::pow(10.f, mb / 2000.f);
}

// A clip's samples as the 16-bit mono a buffer holds, into pcm (resized to the clip's frames):
// the channels' mean, clamped to -1..1, times 32767, rounded to the nearest (ties to even); a
// sample that is not a number gives 0. Mono clips (every piece of speech) are converted four
// samples at a time where the processor has SSE2, to the same values.
void ToMono16(const AudioClip& clip, std::vector<ALshort>& pcm) {
  const std::size_t frames = clip.Frames();
  pcm.resize(frames);
  const float* in = clip.samples.data();
  std::size_t f = 0;
  if (clip.channels == 1) {
#if defined(__SSE2__)
    const __m128 lo = _mm_set1_ps(-1.f), hi = _mm_set1_ps(1.f), scale = _mm_set1_ps(32767.f);
    auto convert = [&](const float* at) {
      __m128 v = _mm_loadu_ps(at);
      v = _mm_and_ps(v, _mm_cmpord_ps(v, v));  // not a number: 0, as the rounding below gives
      v = _mm_min_ps(_mm_max_ps(v, lo), hi);
      return _mm_cvtps_epi32(_mm_mul_ps(v, scale));  // rounds as lrint does, to the nearest
    };
    for (; f + 8 <= frames; f += 8) {
      __m128i packed = _mm_packs_epi32(convert(in + f), convert(in + f + 4));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pcm.data() + f), packed);
    }
#endif
  }
  for (; f < frames; ++f) {
    float sum = 0;
    for (int c = 0; c < clip.channels; ++c) sum += in[f * clip.channels + c];
    float v = std::clamp(sum / static_cast<float>(clip.channels), -1.f, 1.f);
    pcm[f] = static_cast<ALshort>(std::lrint(v * 32767.f));
  }
}

class AudioBackendOpenAL final : public AudioBackend {
 public:
  // selfRendering: a loopback device rendered by its own thread by the clock (see
  // MakeOpenALSilentDevice).
  AudioBackendOpenAL(ALCdevice* device, ALCcontext* context, bool loopback, bool selfRendering,
                     int sampleRate)
      : mDevice(device), mContext(context), mLoopback(loopback), mSampleRate(sampleRate) {
    alcMakeContextCurrent(mContext);
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    mEfx.Load(mDevice);
    if (mLoopback) {
      mRender = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
          alcGetProcAddress(mDevice, "alcRenderSamplesSOFT"));
    }
    if (mLoopback && selfRendering && mRender) {
      mSelfRendering = true;
      mRenderer = std::thread([this] { RenderByTheClock(); });
    }
  }

  ~AudioBackendOpenAL() override {
    if (mRenderer.joinable()) {
      {
        std::lock_guard lock(mRendererMutex);
        mRendererQuit = true;
      }
      mRendererWake.notify_one();
      mRenderer.join();
    }
    // A backend that replaces this one has made its own context current: it stays so.
    ALCcontext* previous = alcGetCurrentContext();
    alcMakeContextCurrent(mContext);
    for (auto& [id, s] : mSources) ReleaseSource(s);
    mSources.clear();
    for (auto& slot : mSlots) {
      mEfx.alDeleteAuxiliaryEffectSlots(1, &slot.slot);
      mEfx.alDeleteEffects(1, &slot.effect);
    }
    for (auto& [clip, b] : mBuffers) alDeleteBuffers(1, &b.buffer);
    alcMakeContextCurrent(previous == mContext ? nullptr : previous);
    alcDestroyContext(mContext);
    alcCloseDevice(mDevice);
  }

  SourceId CreateSource() override {
    Src s;
    alGenSources(1, &s.al);
    if (alGetError() != AL_NO_ERROR) {
      Log::Error("[AudioBackendOpenAL.CreateSource] no more sources");
      return 0;
    }
    SourceId id = ++mNextId;
    mSources.emplace(id, s);
    Src& src = mSources[id];
    ApplyPlacement(src);
    return id;
  }

  void DestroySource(SourceId id) override {
    auto it = mSources.find(id);
    if (it == mSources.end()) return;
    ReleaseSource(it->second);
    mSources.erase(it);
  }

  void SetClip(SourceId id, AudioClipPtr clip) override {
    Src* s = Find(id);
    if (!s) return;
    EndStream(*s);
    alSourceStop(s->al);
    alSourcei(s->al, AL_BUFFER, 0);
    DetachBuffer(*s);
    s->clip = std::move(clip);
    if (!s->clip) return;
    auto& b = BufferFor(s->clip);
    ++b.users;
    alSourcei(s->al, AL_BUFFER, static_cast<ALint>(b.buffer));
  }

  void Play(SourceId id) override {
    Src* s = Find(id);
    if (s) EndStream(*s);
    if (s && s->clip) {
      alSourceStop(s->al);
      alSourcePlay(s->al);
    }
  }

  void Stop(SourceId id) override {
    if (Src* s = Find(id)) {
      alSourceStop(s->al);
      EndStream(*s);
    }
  }

  bool IsPlaying(SourceId id) override {
    Src* s = Find(id);
    if (!s) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(s->al, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }

  float PlaybackTime(SourceId id) override {
    // Asked every frame while a voice speaks: the source is looked up and its state asked once.
    Src* s = Find(id);
    if (!s) return 0.f;
    ALint state = AL_STOPPED;
    alGetSourcei(s->al, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) return 0.f;
    if (s->streaming) Unqueue(*s);
    ALfloat t = 0;
    alGetSourcef(s->al, AL_SEC_OFFSET, &t);
    return s->streaming ? static_cast<float>(s->streamPlayed + t) : t;
  }

  void SetGain(SourceId id, float gain) override {
    if (Src* s = Find(id)) alSourcef(s->al, AL_GAIN, std::max(0.f, gain));
  }

  void SetPitch(SourceId id, float pitch) override {
    if (Src* s = Find(id)) alSourcef(s->al, AL_PITCH, std::max(0.01f, std::fabs(pitch)));
  }

  void SetLoop(SourceId id, bool loop) override {
    if (Src* s = Find(id)) alSourcei(s->al, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }

  void SetSpatial(SourceId id, bool spatial) override {
    if (Src* s = Find(id)) {
      s->spatial = spatial;
      ApplyPlacement(*s);
    }
  }

  void SetStereoPan(SourceId id, float pan) override {
    if (Src* s = Find(id)) {
      s->pan = std::clamp(pan, -1.f, 1.f);
      ApplyPlacement(*s);
    }
  }

  void SetPosition(SourceId id, AudioVec3 pos) override {
    if (Src* s = Find(id)) {
      s->pos = pos;
      if (s->spatial) alSource3f(s->al, AL_POSITION, pos.x, pos.y, pos.z);
    }
  }

  void SetRolloff(SourceId id, float minDistance, float maxDistance) override {
    if (Src* s = Find(id)) {
      s->minDistance = std::max(0.f, minDistance);
      s->maxDistance = std::max(s->minDistance + 0.001f, maxDistance);
      ApplyPlacement(*s);
    }
  }

  void SetDopplerLevel(SourceId id, float level) override {
    if (Src* s = Find(id)) alSourcef(s->al, AL_DOPPLER_FACTOR, std::max(0.f, level));
  }

  void SetLowPass(SourceId id, bool enabled, float cutoffHz, float q) override {
    (void)q;  // EFX's low-pass is a high shelf at 5 kHz: no resonance to set.
    Src* s = Find(id);
    if (!s || !mEfx.ok) return;
    if (!enabled) {
      alSourcei(s->al, AL_DIRECT_FILTER, AL_FILTER_NULL);
      return;
    }
    if (s->filter == 0) {
      mEfx.alGenFilters(1, &s->filter);
      mEfx.alFilteri(s->filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    }
    // Cut-off to the shelf's high-frequency gain: a second-order fall above the cut-off,
    // measured at the shelf's 5 kHz reference.
    float ratio = std::clamp(cutoffHz / 5000.f, 0.f, 1.f);
    mEfx.alFilterf(s->filter, AL_LOWPASS_GAIN, 1.f);
    mEfx.alFilterf(s->filter, AL_LOWPASS_GAINHF, std::max(0.01f, ratio * ratio));
    alSourcei(s->al, AL_DIRECT_FILTER, static_cast<ALint>(s->filter));
  }

  void SetReverb(SourceId id, const ReverbParams* params) override {
    Src* s = Find(id);
    if (!s || !mEfx.ok) return;
    if (s->slot >= 0 && params && mSlots[s->slot].params == *params) return;
    if (s->slot >= 0) {
      --mSlots[s->slot].users;
      s->slot = -1;
      alSource3i(s->al, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
    }
    if (!params) return;
    int slot = SlotFor(*params);
    if (slot < 0) return;
    s->slot = slot;
    ++mSlots[slot].users;
    alSource3i(s->al, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(mSlots[slot].slot), 0,
               AL_FILTER_NULL);
  }

  void Queue(SourceId id, AudioClipPtr piece) override {
    Src* s = Find(id);
    if (!s || !piece || piece->Frames() == 0) return;
    if (!s->streaming) {
      alSourceStop(s->al);
      alSourcei(s->al, AL_BUFFER, 0);
      DetachBuffer(*s);
      s->streaming = true;
      s->streamPlayed = 0;
    }
    // A source that ran dry counts every buffer as processed: they go before it starts again,
    // or it would replay them.
    Unqueue(*s);
    ToMono16(*piece, mPcm);
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, mPcm.data(),
                 static_cast<ALsizei>(mPcm.size() * sizeof(ALshort)), piece->sampleRate);
    alSourceQueueBuffers(s->al, 1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
      Log::Error("[AudioBackendOpenAL.Queue] the piece cannot be queued");
      alDeleteBuffers(1, &buffer);
      return;
    }
    s->stream.push_back({buffer, piece->Length()});
    ALint state = AL_STOPPED;
    alGetSourcei(s->al, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(s->al);
  }

  void SetListener(AudioVec3 pos, AudioVec3 forward, AudioVec3 up) override {
    // Called every frame: a listener that stands still costs OpenAL's lock nothing. The
    // values are compared exactly, so any move at all reaches the context.
    const std::array<ALfloat, 9> now{pos.x,     pos.y,     pos.z, forward.x, forward.y,
                                     forward.z, up.x,      up.y,  up.z};
    if (mListenerSet && now == mListener) return;
    mListener = now;
    mListenerSet = true;
    alListener3f(AL_POSITION, pos.x, pos.y, pos.z);
    alListenerfv(AL_ORIENTATION, now.data() + 3);
  }

  void Pump() override {
    for (auto& [id, src] : mSources)
      if (src.streaming) Unqueue(src);
    DropUnusedBuffers();
  }

  bool IsLoopback() const override { return mLoopback; }

  bool Render(float* out, int frames) override {
    // A device that renders itself is read by nobody else.
    if (mSelfRendering) return false;
    return RenderFrames(out, frames);
  }

  int SampleRate() const override { return mSampleRate; }

 private:
  bool RenderFrames(float* out, int frames) {
    if (!mLoopback || !mRender || frames <= 0) return false;
    // First the frames the previous call rendered beyond what it asked for.
    const int carried = std::min(frames, mCarried);
    std::copy_n(mCarry.begin(), carried * 2, out);
    std::copy(mCarry.begin() + carried * 2, mCarry.begin() + mCarried * 2, mCarry.begin());
    mCarried -= carried;
    out += carried * 2;
    frames -= carried;
    const int whole = frames / kQuantum * kQuantum;
    if (whole > 0) mRender(mDevice, out, whole);
    if (const int rest = frames - whole; rest > 0) {
      std::array<float, kQuantum * 2> group{};
      mRender(mDevice, group.data(), kQuantum);
      std::copy_n(group.begin(), rest * 2, out + whole * 2);
      std::copy(group.begin() + rest * 2, group.end(), mCarry.begin());
      mCarried = kQuantum - rest;
    }
    return true;
  }

  // The thread of a device that renders itself: as a sound card's mixer, every kPeriod it
  // renders the frames the steady clock owes the device (at most a quarter of a second's:
  // a thread held up loses the time instead of racing through it), in whole groups, and
  // throws them away. Only this thread renders the device and touches the carried frames;
  // OpenAL takes the device's own lock around each render, as it does for its mixer threads.
  static constexpr std::chrono::milliseconds kPeriod{20};
  void RenderByTheClock() {
    pthread_setname_np(pthread_self(), "sound device");
    std::vector<float> scratch;
    double owed = 0;
    auto last = std::chrono::steady_clock::now();
    std::unique_lock lock(mRendererMutex);
    while (!mRendererWake.wait_for(lock, kPeriod, [this] { return mRendererQuit; })) {
      lock.unlock();
      const auto now = std::chrono::steady_clock::now();
      owed = std::min(owed + std::chrono::duration<double>(now - last).count() * mSampleRate,
                      0.25 * mSampleRate);
      last = now;
      if (const int frames = static_cast<int>(owed) / kQuantum * kQuantum; frames > 0) {
        scratch.resize(static_cast<std::size_t>(frames) * 2);
        RenderFrames(scratch.data(), frames);
        owed -= frames;
      }
      lock.lock();
    }
  }

  struct Src {
    ALuint al = 0;
    AudioClipPtr clip;
    bool spatial = false;
    float pan = 0;
    AudioVec3 pos;
    float minDistance = 1, maxDistance = 500;
    ALuint filter = 0;
    int slot = -1;
    // A streamed source: its queued buffers in order with their lengths, and the seconds of
    // the stream already played and unqueued.
    bool streaming = false;
    std::vector<std::pair<ALuint, float>> stream;
    double streamPlayed = 0;
  };
  struct Buffer {
    ALuint buffer = 0;
    AudioClipPtr clip;  // keeps the key alive while the buffer exists
    int users = 0;
  };
  struct Slot {
    ReverbParams params;
    ALuint effect = 0, slot = 0;
    int users = 0;
  };

  Src* Find(SourceId id) {
    auto it = mSources.find(id);
    return it == mSources.end() ? nullptr : &it->second;
  }

  void ApplyPlacement(Src& s) {
    if (s.spatial) {
      alSourcei(s.al, AL_SOURCE_RELATIVE, AL_FALSE);
      alSource3f(s.al, AL_POSITION, s.pos.x, s.pos.y, s.pos.z);
      alSourcef(s.al, AL_REFERENCE_DISTANCE, s.minDistance);
      alSourcef(s.al, AL_MAX_DISTANCE, s.maxDistance);
      alSourcef(s.al, AL_ROLLOFF_FACTOR, 1.f);
    } else {
      // A 2D sound sits on the unit circle around the listener: pan -1 hard left, 1 right.
      alSourcei(s.al, AL_SOURCE_RELATIVE, AL_TRUE);
      float z = -std::sqrt(std::max(0.f, 1.f - s.pan * s.pan));
      alSource3f(s.al, AL_POSITION, s.pan, 0.f, z);
      alSourcef(s.al, AL_ROLLOFF_FACTOR, 0.f);
    }
  }

  // Takes the buffers a streamed source has played off its queue.
  void Unqueue(Src& s) {
    ALint processed = 0;
    alGetSourcei(s.al, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && !s.stream.empty(); --processed) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(s.al, 1, &buffer);
      s.streamPlayed += s.stream.front().second;
      s.stream.erase(s.stream.begin());
      alDeleteBuffers(1, &buffer);
    }
  }

  void EndStream(Src& s) {
    if (!s.streaming) return;
    alSourceStop(s.al);
    alSourcei(s.al, AL_BUFFER, 0);  // unqueues every buffer
    for (auto& [buffer, length] : s.stream) alDeleteBuffers(1, &buffer);
    s.stream.clear();
    s.streaming = false;
    s.streamPlayed = 0;
  }

  Buffer& BufferFor(const AudioClipPtr& clip) {
    auto it = mBuffers.find(clip.get());
    if (it != mBuffers.end()) return it->second;
    // Positioned sound needs a mono buffer: every clip is mixed down to one channel.
    ToMono16(*clip, mPcm);
    Buffer b;
    b.clip = clip;
    alGenBuffers(1, &b.buffer);
    alBufferData(b.buffer, AL_FORMAT_MONO16, mPcm.data(),
                 static_cast<ALsizei>(mPcm.size() * sizeof(ALshort)), clip->sampleRate);
    return mBuffers.emplace(clip.get(), std::move(b)).first->second;
  }

  void DetachBuffer(Src& s) {
    if (!s.clip) return;
    auto it = mBuffers.find(s.clip.get());
    if (it != mBuffers.end()) --it->second.users;
    s.clip.reset();
  }

  void DropUnusedBuffers() {
    for (auto it = mBuffers.begin(); it != mBuffers.end();) {
      if (it->second.users <= 0 && it->second.clip.use_count() == 1) {
        alDeleteBuffers(1, &it->second.buffer);
        it = mBuffers.erase(it);
      } else {
        ++it;
      }
    }
  }

  void ReleaseSource(Src& s) {
    EndStream(s);
    alSourceStop(s.al);
    alSourcei(s.al, AL_BUFFER, 0);
    if (s.slot >= 0) --mSlots[s.slot].users;
    DetachBuffer(s);
    alDeleteSources(1, &s.al);
    if (s.filter) mEfx.alDeleteFilters(1, &s.filter);
  }

  int SlotFor(const ReverbParams& p) {
    for (std::size_t i = 0; i < mSlots.size(); ++i)
      if (mSlots[i].params == p) return static_cast<int>(i);
    // Reuse a slot that no source uses, else make one (the device offers a few dozen).
    int index = -1;
    for (std::size_t i = 0; i < mSlots.size(); ++i)
      if (mSlots[i].users <= 0) index = static_cast<int>(i);
    if (index < 0) {
      if (mSlots.size() >= 32) return -1;
      Slot s;
      mEfx.alGenEffects(1, &s.effect);
      mEfx.alGenAuxiliaryEffectSlots(1, &s.slot);
      if (alGetError() != AL_NO_ERROR) {
        Log::Error("[AudioBackendOpenAL.SetReverb] no effect slot left");
        return -1;
      }
      mSlots.push_back(s);
      index = static_cast<int>(mSlots.size() - 1);
    }
    Slot& s = mSlots[index];
    s.params = p;
    const auto& v = p.values;
    mEfx.alEffecti(s.effect, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
    bool eax = alGetError() == AL_NO_ERROR;
    if (!eax) mEfx.alEffecti(s.effect, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
    auto set = [&](ALenum eaxParam, ALenum stdParam, float value, float lo, float hi) {
      mEfx.alEffectf(s.effect, eax ? eaxParam : stdParam, std::clamp(value, lo, hi));
    };
    set(AL_EAXREVERB_GAIN, AL_REVERB_GAIN, MbToGain(v[0]), 0.f, 1.f);
    set(AL_EAXREVERB_GAINHF, AL_REVERB_GAINHF, MbToGain(v[1]), 0.f, 1.f);
    if (eax) set(AL_EAXREVERB_GAINLF, AL_EAXREVERB_GAINLF, MbToGain(v[2]), 0.f, 1.f);
    set(AL_EAXREVERB_DECAY_TIME, AL_REVERB_DECAY_TIME, v[3], 0.1f, 20.f);
    set(AL_EAXREVERB_DECAY_HFRATIO, AL_REVERB_DECAY_HFRATIO, v[4], 0.1f, 2.f);
    set(AL_EAXREVERB_REFLECTIONS_GAIN, AL_REVERB_REFLECTIONS_GAIN, MbToGain(v[5]), 0.f, 3.16f);
    set(AL_EAXREVERB_REFLECTIONS_DELAY, AL_REVERB_REFLECTIONS_DELAY, v[6], 0.f, 0.3f);
    set(AL_EAXREVERB_LATE_REVERB_GAIN, AL_REVERB_LATE_REVERB_GAIN, MbToGain(v[7]), 0.f, 10.f);
    set(AL_EAXREVERB_LATE_REVERB_DELAY, AL_REVERB_LATE_REVERB_DELAY, v[8], 0.f, 0.1f);
    if (eax) {
      set(AL_EAXREVERB_HFREFERENCE, AL_EAXREVERB_HFREFERENCE, v[9], 1000.f, 20000.f);
      set(AL_EAXREVERB_LFREFERENCE, AL_EAXREVERB_LFREFERENCE, v[10], 20.f, 1000.f);
    }
    set(AL_EAXREVERB_DIFFUSION, AL_REVERB_DIFFUSION, v[11] / 100.f, 0.f, 1.f);
    set(AL_EAXREVERB_DENSITY, AL_REVERB_DENSITY, v[12] / 100.f, 0.f, 1.f);
    mEfx.alAuxiliaryEffectSloti(s.slot, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(s.effect));
    return index;
  }

  ALCdevice* mDevice;
  ALCcontext* mContext;
  bool mLoopback;
  bool mSelfRendering = false;
  int mSampleRate;
  Efx mEfx;
  LPALCRENDERSAMPLESSOFT mRender = nullptr;
  SourceId mNextId = 0;
  std::map<SourceId, Src> mSources;
  std::unordered_map<const AudioClip*, Buffer> mBuffers;
  std::vector<Slot> mSlots;
  // The loopback device is rendered in whole groups of kQuantum frames only, as a sound card's
  // period always is: OpenAL Soft's mixer and effects step through a piece in groups of 4
  // frames, and a piece of another size can leave the reverb's cross-fade after a change of
  // its settings a step of no frames, where its filters run off their buffers (a crash in
  // alcRenderSamplesSOFT, OpenAL Soft 1.19). Render keeps the frames of its last group that
  // were not asked for (mCarry) for its next call.
  static constexpr int kQuantum = 4;
  std::array<float, kQuantum * 2> mCarry{};
  int mCarried = 0;
  // The samples of the last clip or piece made into a buffer, kept for the next one.
  std::vector<ALshort> mPcm;
  // The listener as last given to the context (see SetListener).
  std::array<ALfloat, 9> mListener{};
  bool mListenerSet = false;
  std::thread mRenderer;
  std::mutex mRendererMutex;
  std::condition_variable mRendererWake;
  bool mRendererQuit = false;
};

// ALSA writes its own error lines to stderr (a machine without a sound card gets a screenful
// of them when OpenAL looks for a device); they go to the engine log at info level instead.
void AlsaError(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  Log::Info(std::string("[ALSA] ") + (file ? file : "") + ":" + std::to_string(line) + " " +
            (function ? function : "") + ": " + text +
            (err ? " (" + std::to_string(err) + ")" : ""));
}

// Before the first device is opened: OpenAL Soft's own log (its "(EE)" lines) is off unless
// the user asked for it with ALSOFT_LOGLEVEL, and ALSA's errors are routed as above. ALSA is
// reached through the library OpenAL already loaded, so no ALSA headers are needed here.
void QuietSoundLibraries() {
  static bool done = false;
  if (done) return;
  done = true;
  ::setenv("ALSOFT_LOGLEVEL", "0", 0);
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (void* set = ::dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"))
    reinterpret_cast<SetHandler>(set)(&AlsaError);
}

ALCcontext* MakeContext(ALCdevice* device, const std::vector<ALCint>& attrs) {
  ALCcontext* ctx = alcCreateContext(device, attrs.empty() ? nullptr : attrs.data());
  return ctx;
}

std::unique_ptr<AudioBackend> OpenLoopback(int sampleRate, bool selfRendering) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    Log::Error("[AudioBackendOpenAL.Open] ALC_SOFT_loopback is missing");
    return nullptr;
  }
  auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  ALCdevice* device = openLoopback ? openLoopback(nullptr) : nullptr;
  if (!device) {
    Log::Error("[AudioBackendOpenAL.Open] cannot open a loopback device");
    return nullptr;
  }
  std::vector<ALCint> attrs = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               ALC_MAX_AUXILIARY_SENDS,
                               2,
                               0};
  ALCcontext* ctx = MakeContext(device, attrs);
  if (!ctx) {
    Log::Error("[AudioBackendOpenAL.Open] cannot create the loopback context");
    alcCloseDevice(device);
    return nullptr;
  }
  return std::make_unique<AudioBackendOpenAL>(device, ctx, true, selfRendering, sampleRate);
}

}  // namespace

std::unique_ptr<AudioBackend> MakeOpenALBackend(bool loopback, int sampleRate) {
  if (loopback) return OpenLoopback(sampleRate, false);
  QuietSoundLibraries();
  if (ALCdevice* device = alcOpenDevice(nullptr)) {
    ALCint attrs[] = {ALC_MAX_AUXILIARY_SENDS, 2, 0};
    if (ALCcontext* ctx = alcCreateContext(device, attrs)) {
      ALCint freq = sampleRate;
      alcGetIntegerv(device, ALC_FREQUENCY, 1, &freq);
      return std::make_unique<AudioBackendOpenAL>(device, ctx, false, false, freq);
    }
    alcCloseDevice(device);
  }
  Log::Warning("[AudioBackendOpenAL.Open] no sound device: sound is off");
  return OpenLoopback(sampleRate, true);
}

std::unique_ptr<AudioBackend> MakeOpenALSilentDevice(int sampleRate) {
  return OpenLoopback(sampleRate, true);
}

}  // namespace engine
