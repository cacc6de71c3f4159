/*
 * Holds the process's one current speech engine and implements a recording engine that stands in
 * when none is installed. Calls to the recording engine are logged and change its state at once,
 * while queued reports wait for Pump, which delivers them in the order queued.
 */
#include "engine/SpeechEngineFake.h"

#include <chrono>

#include "engine/Resets.h"

namespace engine {

namespace {
std::unique_ptr<SpeechEngine>& Current() {
  static std::unique_ptr<SpeechEngine> engine;
  return engine;
}
}  // namespace

// Default for engines that do not override it: speed 5 gives 64000 / 250 = 256.
int SpeechEngine::WordsPerMinuteAt(int speed) const {
  return EspeakRateForSpeed(speed);
}

SpeechEngine& SpeechEngine::Get() {
  auto& e = Current();
  if (!e) e = std::make_unique<SpeechEngineFake>();
  return *e;
}

// Destroys the previous engine, so references obtained from Get before this dangle; after a null,
// the next Get makes a fresh fake.
void SpeechEngine::Install(std::unique_ptr<SpeechEngine> engine) {
  Current() = std::move(engine);
}

void SpeechEngine::Reset() {
  Current().reset();
}
const engine::Resets::Entry kResetEntry("SpeechEngine", engine::Resets::kEngine,
                                        &SpeechEngine::Reset);

bool SpeechEngineFake::Init(const std::string& dataPath, int speed, int speaker) {
  mCalls.push_back({"Init", dataPath, "", speed});
  mSpeed = speed;
  mSpeaker = speaker;
  return true;
}

void SpeechEngineFake::Speak(const std::string& text, const std::string& utteranceId) {
  mCalls.push_back({"Speak", text, utteranceId, 0});
  mCurrent = utteranceId;
  mCurrentText = text;
}

void SpeechEngineFake::Stop() {
  mCalls.push_back({"Stop", "", mCurrent, 0});
  mCurrent.clear();
  mCurrentText.clear();
}

void SpeechEngineFake::Shutdown() {
  mCalls.push_back({"Shutdown", "", "", 0});
  mCurrent.clear();
}

void SpeechEngineFake::SetSpeed(int speed) {
  mCalls.push_back({"SetSpeed", "", "", speed});
  mSpeed = speed;
}

void SpeechEngineFake::SetSpeaker(int speaker) {
  mCalls.push_back({"SetSpeaker", "", "", speaker});
  mSpeaker = speaker;
}

// The id is taken now, not at Pump: a Speak in between leaves this report under the old id.
void SpeechEngineFake::QueueProgress(int percent) {
  mQueue.push_back({mCurrent, percent});
}

void SpeechEngineFake::QueueFinish() {
  mQueue.push_back({mCurrent, -1});
}

void SpeechEngineFake::QueueFinishFor(const std::string& id) {
  mQueue.push_back({id, -1});
}

void SpeechEngineFake::QueueProgressText(const std::string& id, int percent) {
  mQueue.push_back({id, percent});
}

void SpeechEngineFake::Pump() {
  // Moved out first, so a report handler may queue more without disturbing this loop; those wait
  // for the next Pump.
  auto queue = std::move(mQueue);
  mQueue.clear();
  for (const auto& r : queue) {
    if (r.percent < 0) {
      // Cleared before reporting, so a handler can Speak again and keep its new utterance; a
      // finish for another id leaves the current one speaking.
      if (r.id == mCurrent) {
        mCurrent.clear();
        mCurrentText.clear();
      }
      ReportFinish(r.id);
    } else {
      ReportProgress(r.id, r.percent);
    }
  }
}

}  // namespace engine
