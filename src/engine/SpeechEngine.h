// SpeechEngine: the host's text-to-speech engine, as the desktop host serves it.
//
// Init takes the speech data folder, the speed (1 slow .. 10 fast) and the speaker; Speak says a
// text under an utterance id, replacing whatever is being said; Stop silences it. The engine
// reports progress (percent of the utterance heard, 0..100) and the end of each utterance it
// finished saying. Reports are delivered on the main thread only, from Pump (which the frame
// loop calls) or, for an engine whose reports arise on another thread, from the main-thread
// queue it was given; never from inside Speak or Stop. An utterance that was stopped or
// replaced is not reported as finished: its end is the caller's business, and no late report
// can arrive after the next utterance has begun.
//
// The speaker picks a voice: 0 a female one, 1 a male one (the settings panel's order).
//
// Implementations: SpeechEngineEspeak (espeak-ng, Mandarin voice "cmn" unless another is named,
// synthesised on its own thread, samples streamed through the audio engine), SpeechEngineSpeechd
// (the desktop's speech-dispatcher through libspeechd: its own voice, rate and output), a silent
// engine (says nothing; each utterance finishes after the time its text would take) and
// SpeechEngineFake (engine/SpeechEngineFake.h: records calls; tests say when utterances progress
// and finish). MakeSpeechEngine picks one by name. Main thread only, except where
// SpeechEngineSpeechd says otherwise.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioSource;

class SpeechEngine {
 public:
  struct Listener {
    std::function<void(const std::string& utteranceId)> onFinish;
    std::function<void(const std::string& utteranceId, int percent)> onProgress;
  };

  virtual ~SpeechEngine() = default;

  virtual bool Init(const std::string& dataPath, int speed, int speaker) = 0;
  virtual void Speak(const std::string& text, const std::string& utteranceId) = 0;
  virtual void Stop() = 0;
  virtual void Shutdown() = 0;
  virtual void SetSpeed(int speed) = 0;
  virtual void SetSpeaker(int speaker) = 0;
  virtual void Pump() = 0;
  // The source the voice plays on, when the engine plays through the audio engine (so the
  // audio layer can route it to its mixer group); null otherwise.
  virtual AudioSource* Source() { return nullptr; }
  virtual bool IsSpeaking() const = 0;
  // Seconds from the last Speak call to its first synthesised sample; -1 when unknown (or not
  // reported yet).
  virtual double LastFirstSampleLatency() const { return -1; }
  // Seconds of audio the last Speak call produced; -1 when unknown.
  virtual double LastUtteranceLength() const { return -1; }
  // The espeak-ng rate in words per minute this engine speaks at with a speed 1..10 (what the
  // spoken-length estimate of SpokenDuration.h takes); espeak-ng's own speed mapping unless the
  // engine maps speeds otherwise.
  virtual int WordsPerMinuteAt(int speed) const;

  void SetListener(Listener listener) { mListener = std::move(listener); }

  // The installed engine; a fake until a real one is installed.
  static SpeechEngine& Get();
  static void Install(std::unique_ptr<SpeechEngine> engine);
  static void Reset();

 protected:
  void ReportFinish(const std::string& id) {
    if (mListener.onFinish) mListener.onFinish(id);
  }
  void ReportProgress(const std::string& id, int percent) {
    if (mListener.onProgress) mListener.onProgress(id, percent);
  }

 private:
  Listener mListener;
};

// How an engine whose reports arise on another thread hands them to the main thread: posts a
// function to run there (the client's main-thread queue). Callable from any thread.
using MainThreadPost = std::function<void(std::function<void()>)>;

// espeak-ng. Speed s maps to a rate of 64000 / (350 - 20 s) words per minute (194 at speed 1,
// 256 at 5, 427 at 10), the voice's pace of about 350 - 20 s milliseconds per Mandarin
// syllable; the speech controller's estimate follows the rate (SpokenDuration.h). voice is
// an espeak-ng voice name (empty: "cmn"); the speaker adds a female or male variant to it
// unless the name carries its own ("en+m2"). The text is synthesised on the synthesiser
// thread while Speak returns at once; the samples stream to the engine's source as they come,
// and what the thread reports reaches the main thread through post (empty: the main-thread
// queue, MainThreadChanger), so an utterance begins, progresses and finishes only once the
// main thread has run those reports and Pump. LastUtteranceLength is -1 until the synthesis
// of the last Speak has ended.
std::unique_ptr<SpeechEngine> MakeEspeakSpeechEngine(const std::string& voice = {},
                                                     MainThreadPost post = {});
// The espeak rate for a speed 1..10 (clamped).
int EspeakRateForSpeed(int speed);

// speech-dispatcher, through libspeechd (see SpeechEngineSpeechd.cpp).
struct SpeechdOptions {
  // The server's socket; empty: the desktop's (SPEECHD_ADDRESS, else the user's own socket).
  std::string socketPath;
  // A synthesis voice name; empty: the player's own voice (see SetSpeaker there).
  std::string voice;
  // Start a server when none answers (as the desktop would).
  bool autospawn = false;
};
// Connects; null, with the reason in *error, when no server answers.
std::unique_ptr<SpeechEngine> MakeSpeechdSpeechEngine(const SpeechdOptions& options,
                                                      MainThreadPost post,
                                                      std::string* error = nullptr);
// speech-dispatcher's rate (-100..100) for a speed 1..10 (clamped): speed 5 is the player's
// own rate (baseRate), each step up or down 12 points.
int SpeechdRateForSpeed(int speed, int baseRate);
// The espeak-ng rate in words per minute that speech-dispatcher's espeak-ng output module uses
// for a speech-dispatcher rate -100..100 (clamped), with the module's default configuration:
// 80, 170 and 449 words per minute at -100, 0 and 100, straight lines between.
int SpeechdEspeakRate(int rate);

// Says nothing; an utterance finishes once the time its text would take at the current speed
// (the estimate of SpokenDuration.h at espeak-ng's rate for the speed) has passed on the real-time
// clock (engine::Clock::RealTime), reported from Pump.
std::unique_ptr<SpeechEngine> MakeSilentSpeechEngine();

// The engine a setting names: "speechd", "espeak", "none" or "auto" (speech-dispatcher when
// one runs, else espeak-ng, else none). An engine that cannot start falls back the same way,
// with a log line; an unknown name counts as auto. *chosen gets the name of the engine made.
struct SpeechEngineChoice {
  std::string engine = "auto";
  std::string voice;          // the engine's own voice name, empty for its default
  std::string speechdSocket;  // empty: the desktop's
};
std::unique_ptr<SpeechEngine> MakeSpeechEngine(const SpeechEngineChoice& choice,
                                               MainThreadPost post, std::string* chosen);

}  // namespace engine
