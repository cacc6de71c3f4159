#pragma once
// TTSController: the single front end through which the whole client speaks.
//
// Synthesis(text, priority) turns a request into one utterance of the host's speech engine
// (through AndroidSDKInterface), keeps at most one current request, and decides by priority
// whether a new request interrupts the current one (equal or lower priority running) or is
// refused (strictly higher priority running). Sound effects embedded as "#" + audio id + "#"
// play when the voice reaches them (by the host's progress reports), a leading one at once.
// The duration is estimated as (350 - 20 * speed) ms per counted character.
//
// Besides the host engine it offers a delayed speech, a looping speech and a speech through
// the built-in syllable synthesiser (SimpleSynthesis).
//
// Utterance numbers start at 2016818 and advance with every non-empty request, accepted or not.
//
// No dead ends: a refused, empty or rejected request is finished at once with succeed false and
// its OnFinish runs on the next frame. A stopped or replaced utterance finishes (its OnFinish
// runs) before the next utterance is handed to the host.
//
// A component on the hidden object of the scene controllers; Instance() is the live one.
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/TTSInfo.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/SpeechPriority.h"

class TTSController : public engine::Component {
 public:
  using Priority = engine::SpeechPriority;
  using enum engine::SpeechPriority;  // TTSController::Normal, ...

  struct TTSEffect {
    int index = 0;       // spoken characters before the marker
    int audioCfgId = 0;  // the audio-table row
  };
  struct SynthesisParam {
    std::string text;
    int delayTime = 0;
    std::string ttsId;
  };
  struct LoopSynthesisParam {
    std::string text;
    int delayTime = 0;
    int intervalTime = 0;
    std::string ttsId;
  };

  static constexpr int FIRST_UTTERANCE_ID = 2016818;

  TTSController();
  ~TTSController() override;

  // The live controller, or null.
  static TTSController* Instance();

  TTSInfoPtr Synthesis(const std::string& text, Priority priority);
  TTSInfoPtr Synthesis(const std::string& text, int delayTime, Priority priority, bool sole);
  // Null when refused.
  TTSInfoPtr LoopSynthesis(const std::string& text, int delayTime, int intervalTime);
  TTSInfoPtr SimpleSynthesis(const std::string& text, Priority priority);
  void StopSynthesis();
  bool IsSpeaking() const;
  TTSInfoPtr GetCurTTSInfo() const { return mCurTTSInfo; }
  TTSInfoPtr GetTTSInfo(const std::string& id) const;
  int getSynthesisTime(const std::string& text) const;
  int getAndAddUtteranceId();
  void SetSpeed(int speed);
  void SetSpeaker(int speaker);
  void SetTTSVolume(int volume);
  int GetTTSVolume();
  void OnTTSFinish(const std::string& ttsId);
  void OnTTSProgressChanged(const std::string& progress);

  // The speed the estimate uses: the saved speech speed of the settings (1..10).
  int Speed() const;
  // Pending markers of the marker utterance (tests).
  const std::vector<TTSEffect>& PendingEffects() const { return mListTTSEffect; }

  // The speech tip (TTSTipMgr.SetTipText), set at start by the views layer.
  static inline std::function<void(const std::string&)> TipSink;

  // Marker analysis (exposed for tests): spoken text and markers; a leading marker is played.
  std::string analyzeEffect(const std::string& text, std::vector<TTSEffect>& effects);
  // The estimate of a spoken text at the given speed.
  static int getTTSTime(const std::string& spokenText, int speed);

 protected:
  void OnFirstTick() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  // Finishes a request that was not accepted: finished now, OnFinish on the next frame.
  TTSInfoPtr NotAccepted(TTSInfoPtr info);
  void PlayEffect(int audioCfgId);
  engine::Routine synthesis(SynthesisParam param);
  engine::Routine loopSynthesis(LoopSynthesisParam param);

  int mUtteranceId = FIRST_UTTERANCE_ID;
  TTSInfoPtr mCurTTSInfo;
  std::map<std::string, TTSInfoPtr> mDicId2Info;
  std::vector<TTSEffect> mListTTSEffect;
  std::string mCurEffectTTSId;

  std::vector<std::pair<std::int64_t, TTSInfoPtr>> mNotAccepted;  // OnFinish next frame
  engine::Event<const std::string&>::Token mFinishToken = 0, mProgressToken = 0;
  bool mJoined = false;
};
