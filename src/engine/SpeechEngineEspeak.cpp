// espeak-ng speech engine; see SpeechEngine.h.
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/SpeechEngine.h"

namespace engine {

namespace {

// espeak-ng keeps global state and calls back into plain functions: the synthesis of one
// utterance collects its samples here (Speak runs it to the end before returning).
struct Collect {
  std::vector<short>* samples = nullptr;
  std::chrono::steady_clock::time_point start;
  double firstSample = -1;
};
Collect gCollect;
// espeak-ng is started once per process: starting it again after a stop leaves its
// synchroniser waiting for ever, so engines share the one start.
int gSampleRate = 0;

int OnSynth(short* wav, int count, espeak_EVENT*) {
  if (wav && count > 0 && gCollect.samples) {
    if (gCollect.firstSample < 0)
      gCollect.firstSample =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - gCollect.start).count();
    gCollect.samples->insert(gCollect.samples->end(), wav, wav + count);
  }
  return 0;
}

// Voice variants by speaker number: 0 female, 1 male (espeak's plain voice), then others.
const char* const kVariants[] = {"+f3", "", "+f2", "+m3", "+m1"};

class SpeechEngineEspeak final : public SpeechEngine {
 public:
  explicit SpeechEngineEspeak(std::string voice)
      : mVoice(voice.empty() ? "cmn" : std::move(voice)) {}

  bool Init(const std::string& dataPath, int speed, int speaker) override {
    // The host's data folder holds espeak's data when it has an "espeak-ng-data" folder;
    // otherwise the system's data is used.
    std::error_code ec;
    bool own = !dataPath.empty() && std::filesystem::is_directory(
                                        std::filesystem::path(dataPath) / "espeak-ng-data", ec);
    if (gSampleRate <= 0)
      gSampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200,
                                      own ? dataPath.c_str() : nullptr, espeakINITIALIZE_DONT_EXIT);
    mSampleRate = gSampleRate;
    if (mSampleRate <= 0) {
      Log::Error("[SpeechEngineEspeak.Init] espeak-ng cannot start");
      mReady = false;
      return false;
    }
    espeak_SetSynthCallback(OnSynth);
    mReady = true;
    SetSpeaker(speaker);
    SetSpeed(speed);
    return true;
  }

  void Speak(const std::string& text, const std::string& utteranceId) override {
    if (!mReady && !Init("", mSpeed, mSpeaker)) return;
    StopPlayback();
    std::vector<short> pcm;
    gCollect.samples = &pcm;
    gCollect.start = std::chrono::steady_clock::now();
    gCollect.firstSample = -1;
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                 nullptr);
    gCollect.samples = nullptr;
    mFirstSample = gCollect.firstSample;
    std::vector<float> samples(pcm.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) samples[i] = pcm[i] / 32768.f;
    mClip = AudioClip::FromSamples("tts_" + utteranceId, 1, mSampleRate, std::move(samples));
    mLength = mClip->Length();
    mCurrent = utteranceId;
    mLastPercent = -1;
    mSource.SetClip(mClip);
    mSource.Play();
    mStarted = true;
  }

  void Stop() override { StopPlayback(); }

  void Shutdown() override {
    StopPlayback();
    mReady = false;
  }

  void SetSpeed(int speed) override {
    mSpeed = std::clamp(speed, 1, 10);
    if (mReady) espeak_SetParameter(espeakRATE, EspeakRateForSpeed(mSpeed), 0);
  }

  void SetSpeaker(int speaker) override {
    mSpeaker = speaker;
    if (!mReady) return;
    std::size_t n = sizeof(kVariants) / sizeof(kVariants[0]);
    std::string voice = mVoice;
    if (voice.find('+') == std::string::npos)
      voice += kVariants[static_cast<std::size_t>(std::abs(speaker)) % n];
    if (espeak_SetVoiceByName(voice.c_str()) != EE_OK) {
      if (!mVoiceWarned)
        Log::Warning("[SpeechEngineEspeak.SetSpeaker] no espeak-ng voice \"" + voice +
                     "\", speaking Mandarin");
      mVoiceWarned = true;
      if (espeak_SetVoiceByName("cmn") != EE_OK)
        Log::Error("[SpeechEngineEspeak.SetSpeaker] no Mandarin voice");
    }
    espeak_SetParameter(espeakRATE, EspeakRateForSpeed(mSpeed), 0);
  }

  void Pump() override {
    if (mCurrent.empty() || !mStarted) return;
    bool playing = mSource.IsPlaying();
    int percent = 100;
    if (playing && mLength > 0)
      percent = std::clamp(static_cast<int>(mSource.Time() / mLength * 100.f), 0, 100);
    std::string id = mCurrent;
    if (!playing) {
      mCurrent.clear();
      mStarted = false;
      if (mLastPercent < 100) ReportProgress(id, 100);
      ReportFinish(id);
      return;
    }
    if (percent != mLastPercent) {
      mLastPercent = percent;
      ReportProgress(id, percent);
    }
  }

  AudioSource* Source() override { return &mSource; }
  bool IsSpeaking() const override { return !mCurrent.empty(); }
  double LastFirstSampleLatency() const override { return mFirstSample; }
  double LastUtteranceLength() const override { return mLength; }

 private:
  void StopPlayback() {
    mSource.Stop();
    mCurrent.clear();
    mStarted = false;
  }

  std::string mVoice;
  bool mVoiceWarned = false;
  bool mReady = false;
  int mSampleRate = 22050;
  int mSpeed = 5, mSpeaker = 0;
  AudioSource mSource;
  AudioClipPtr mClip;
  float mLength = 0;
  std::string mCurrent;
  bool mStarted = false;
  int mLastPercent = -1;
  double mFirstSample = -1;
};

}  // namespace

int EspeakRateForSpeed(int speed) {
  // espeak's Mandarin voice takes about 64000 / rate ms per syllable: 350 - 20 * speed ms.
  speed = std::clamp(speed, 1, 10);
  double msPerChar = 350.0 - 20.0 * speed;
  return std::clamp(static_cast<int>(std::lround(64000.0 / msPerChar)), 80, 450);
}

std::unique_ptr<SpeechEngine> MakeEspeakSpeechEngine(const std::string& voice) {
  return std::make_unique<SpeechEngineEspeak>(voice);
}

}  // namespace engine
