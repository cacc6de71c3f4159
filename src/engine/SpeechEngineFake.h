#pragma once
// SpeechEngineFake: the speech engine of the tests and the default until a real one is
// installed. It records every call; the test says when the current utterance progresses and
// finishes, and the reports arrive at the next Pump. Main thread only.

#include <string>
#include <vector>

#include "engine/SpeechEngine.h"

namespace engine {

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
