// SpeechEngine: the host's text-to-speech engine, as the desktop host serves it.
//
// Init takes the speech data folder, the speed (1 slow .. 10 fast) and the speaker; Speak says a
// text under an utterance id, replacing whatever is being said; Stop silences it. The engine
// reports progress (percent of the utterance heard, 0..100) and the end of each utterance it
// finished saying. Reports are delivered only from Pump, which the frame loop calls on the main
// thread, never from inside Speak or Stop. An utterance that was stopped or replaced is not
// reported as finished: its end is the caller's business, and no late report can arrive after
// the next utterance has begun.
//
// Implementations: SpeechEngineEspeak (espeak-ng, Mandarin voice "cmn", samples played through
// the audio engine) and SpeechEngineFake (records calls; tests say when utterances progress and
// finish). Main thread only.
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
  // Seconds from the last Speak call to its first synthesised sample; -1 when unknown.
  virtual double LastFirstSampleLatency() const { return -1; }
  // Seconds of audio the last Speak call produced; -1 when unknown.
  virtual double LastUtteranceLength() const { return -1; }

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

// espeak-ng. Speed s maps to a rate in words per minute chosen so that a Mandarin character
// takes about 350 - 20 s milliseconds, the duration the speech controller estimates.
std::unique_ptr<SpeechEngine> MakeEspeakSpeechEngine();
// The espeak rate for a speed 1..10 (clamped).
int EspeakRateForSpeed(int speed);

class SpeechEngineFake : public SpeechEngine {
 public:
  struct Call {
    std::string method;  // "Init", "Speak", "Stop", "Shutdown", "SetSpeed", "SetSpeaker"
    std::string text;    // Speak: the text; Init: the data path
    std::string id;      // Speak: the utterance id
    int value = 0;       // SetSpeed / SetSpeaker / Init speed
  };

  bool Init(const std::string& dataPath, int speed, int speaker) override;
  void Speak(const std::string& text, const std::string& utteranceId) override;
  void Stop() override;
  void Shutdown() override;
  void SetSpeed(int speed) override;
  void SetSpeaker(int speaker) override;
  void Pump() override;
  bool IsSpeaking() const override { return !mCurrent.empty(); }

  // Test control: queue reports for the current utterance, delivered at the next Pump.
  void QueueProgress(int percent);
  void QueueFinish();
  // Queue a report for any id (a stale or unasked report).
  void QueueFinishFor(const std::string& id);
  void QueueProgressText(const std::string& id, int percent);

  const std::vector<Call>& Calls() const { return mCalls; }
  const std::string& CurrentId() const { return mCurrent; }
  const std::string& CurrentText() const { return mCurrentText; }
  int Speed() const { return mSpeed; }
  int Speaker() const { return mSpeaker; }

 private:
  struct Report {
    std::string id;
    int percent;  // -1: finish
  };
  std::vector<Call> mCalls;
  std::vector<Report> mQueue;
  std::string mCurrent, mCurrentText;
  int mSpeed = 5, mSpeaker = 0;
};

}  // namespace engine
