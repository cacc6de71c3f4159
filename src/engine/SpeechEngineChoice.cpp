// The silent speech engine and the choice of an engine by name; see SpeechEngine.h.
#include <algorithm>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/SpeechEngine.h"
#include "engine/SpokenDuration.h"

namespace engine {

namespace {

class SpeechEngineSilent final : public SpeechEngine {
 public:
  bool Init(const std::string&, int speed, int) override {
    SetSpeed(speed);
    return true;
  }
  void Speak(const std::string& text, const std::string& utteranceId) override {
    mCurrent = utteranceId;
    // As long as the voice would take: the speech controller's estimate.
    mEnd = Clock::RealTime() + SpokenMilliseconds(text, WordsPerMinuteAt(mSpeed)) / 1000.0;
  }
  void Stop() override { mCurrent.clear(); }
  void Shutdown() override { mCurrent.clear(); }
  void SetSpeed(int speed) override { mSpeed = std::clamp(speed, 1, 10); }
  void SetSpeaker(int) override {}
  void Pump() override {
    if (mCurrent.empty() || Clock::RealTime() < mEnd) return;
    std::string id = std::move(mCurrent);
    mCurrent.clear();
    ReportProgress(id, 100);
    ReportFinish(id);
  }
  bool IsSpeaking() const override { return !mCurrent.empty(); }

 private:
  std::string mCurrent;
  double mEnd = 0;
  int mSpeed = 5;
};

std::unique_ptr<SpeechEngine> TryEspeak(const std::string& voice, MainThreadPost post) {
  auto espeak = MakeEspeakSpeechEngine(voice, std::move(post));
  if (!espeak->Init("", 5, 0)) return nullptr;
  return espeak;
}

}  // namespace

std::unique_ptr<SpeechEngine> MakeSilentSpeechEngine() {
  return std::make_unique<SpeechEngineSilent>();
}

std::unique_ptr<SpeechEngine> MakeSpeechEngine(const SpeechEngineChoice& choice,
                                               MainThreadPost post, std::string* chosen) {
  std::string name = choice.engine;
  if (name != "auto" && name != "speechd" && name != "espeak" && name != "none") {
    Log::Warning("[SpeechEngine.MakeSpeechEngine] unknown speech engine \"" + name +
                 "\", using auto");
    name = "auto";
  }
  auto done = [&](std::unique_ptr<SpeechEngine> engine, const char* what) {
    if (chosen) *chosen = what;
    return engine;
  };
  if (name == "none") return done(MakeSilentSpeechEngine(), "none");
  if (name == "auto" || name == "speechd") {
    SpeechdOptions options;
    options.socketPath = choice.speechdSocket;
    options.voice = choice.voice;
    // Asked for by name, a server is started when none runs; auto only joins a running one.
    options.autospawn = name == "speechd";
    std::string error;
    if (auto speechd = MakeSpeechdSpeechEngine(options, post, &error))
      return done(std::move(speechd), "speechd");
    if (name == "speechd")
      Log::Warning("[SpeechEngine.MakeSpeechEngine] speech-dispatcher does not answer (" + error +
                   "), espeak-ng speaks instead");
  }
  // A voice espeak-ng does not know (a speech-dispatcher name) gives its Mandarin voice.
  if (auto espeak = TryEspeak(choice.voice, post)) return done(std::move(espeak), "espeak");
  Log::Warning(
      "[SpeechEngine.MakeSpeechEngine] espeak-ng cannot start: no speech, lines are "
      "printed only");
  return done(MakeSilentSpeechEngine(), "none");
}

}  // namespace engine
