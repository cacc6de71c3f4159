#pragma once
// TTSController: the single front end through which the whole client speaks.
//
// Synthesis(text, priority) turns a request into one utterance of the host's speech engine
// (through AndroidSDKInterface), keeps at most one current request, and decides by priority
// whether a new request interrupts the current one (equal or lower priority running) or is
// refused (strictly higher priority running). Sound effects embedded as "#" + audio id + "#"
// play when the voice reaches them (by the host's progress reports, whose percent is kept to
// 0..100), a leading one at once.
// The duration is estimated from the spoken text by engine::SpokenMilliseconds (syllables of
// Han characters, words and spelled letters, numbers, percents, pauses and a lead-in) at the
// rate the installed speech engine speaks at with the saved speed.
//
// The host's own lines (HostSynthesis: the terminal host's answers to a key, standing in for a
// phone's screen reader) sit outside the game's priorities: one takes the voice from whatever
// runs, as a screen reader answers a key at once, except from a game line that started in the
// same frame and after that frame's key (KeyPressed), which is the game's own answer to the key:
// then it only prints. A game line that a tick started earlier in the key's frame (a server's
// answer, a pop-up's turn) is not the key's answer and gives way. It refuses nothing, so any
// game line that follows replaces it. StopHostSpeech ends one at once (a key press).
//
// Besides the host engine it offers a delayed speech, a looping speech and a speech through
// the built-in syllable synthesiser (SimpleSynthesis).
//
// Utterance numbers start at 2016818 and advance with every non-empty request, accepted or not.
//
// No dead ends: a refused, empty or rejected request is finished at once with succeed false and
// its OnFinish runs on the next frame. A stopped or replaced utterance finishes (its OnFinish
// runs) before the next utterance is handed to the host. Every request finishes exactly once,
// whatever its callbacks do:
// - A request made by the finish callback of the speech that a newer request is interrupting
//   is refused unless it outranks the newcomer (the newcomer was asked for first and is not
//   cut by what its own start set off); one that outranks it takes the floor and the newcomer
//   is refused in its turn.
// - A request whose callback is attached only after it finished (it ended within the call that
//   made it) still gets that callback on the next frame.
// - A finished current request (inside its own finish callback) refuses nothing.
// - A delayed or looping speech never cuts a newer request on the host: one that ended during
//   its delay is not spoken, and a loop ends once another request has the floor.
// Sound markers belong to the request whose text held them.
//
// Every request is also printed, one plain line each, through the spoken-line sink
// (engine::SpokenLines) at the moment its voice starts, or at once when it is refused:
//   [speech] text                      a Normal request starts
//   [speech:P] text                    another priority P: least, less, more or most
//   [speech refused] text              refused (also "[speech:P refused]")
//   [speech:host] text                 a host line starts
//   [host] text                        a host line only printed: the game's answer speaks
//   [speech cancelled] text            a delayed request that ended before its delay ran out
//   ... (interrupts: previous)         the request cut off the one before, shown by its first
//                                      24 characters ("..." when cut)
// The text is the spoken text with markers removed and line breaks turned into blanks; an
// empty request prints nothing, and a looping speech prints only its first repetition.
//
// A component on the hidden object of the scene controllers; Instance() is the live one.
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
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
  // The host's own line (see above); printed as "[host] text" and finished at once when the
  // game's answer to the same key is speaking.
  TTSInfoPtr HostSynthesis(const std::string& text);
  // Ends the running host line now, if one runs; a game line is left alone.
  void StopHostSpeech();
  // A player's key is being handled now: its host line stops (StopHostSpeech), and the game
  // lines that begin from here to the frame's end are its answer (HostSynthesis above).
  void KeyPressed();
  // Whether the running speech is a host line.
  bool HostSpeaking() const;
  // Whether the running speech answers the player's key (TTSInfo::asked): a host line, or a game
  // line begun after a key in that key's frame.
  bool AnswerSpeaking() const;
  // The lines that began since the last key (the first few), host lines among them: what may
  // have answered it (shell/Turn tells which did).
  const std::vector<TTSInfoPtr>& BegunSinceKey() const { return mBegunSinceKey; }
  bool IsSpeaking() const;
  // Whether `info` is the line speaking now (not finished, not replaced).
  bool Speaks(const TTSInfoPtr& info) const {
    return info && !info->finished && mCurTTSInfo == info;
  }
  // Ends `info` if it is the line speaking now; any other line is left alone.
  void Stop(const TTSInfoPtr& info) {
    if (Speaks(info)) StopSynthesis();
  }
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
  // The user settings' saved speed and speaker, handed down by the settings whenever they load
  // or change them (the speech layer never reads the settings itself). A controller that
  // starts later tells the host speech engine the saved speaker on its first frame.
  static void UseSavedVoice(int speed, int speaker);
  // Back to speed 5 and speaker 0 (tests).
  static void ResetSavedVoice();
  // Pending markers of the marker utterance (tests).
  const std::vector<TTSEffect>& PendingEffects() const { return mListTTSEffect; }

  // Raised with the spoken text of each speech as it starts (the speech tip shows it).
  static engine::Event<const std::string&> OnSpokenText;

  // Marker analysis (exposed for tests): spoken text and markers; a leading marker is played.
  std::string analyzeEffect(const std::string& text, std::vector<TTSEffect>& effects);
  // The estimate of a spoken text at the given speed, in milliseconds, for the installed
  // speech engine (see the header comment).
  static int getTTSTime(const std::string& spokenText, int speed);

 protected:
  void OnFirstTick() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  // Finishes a request that was not accepted: finished now, OnFinish on the next frame.
  TTSInfoPtr NotAccepted(TTSInfoPtr info);
  // The same, printed as refused.
  TTSInfoPtr Refused(TTSInfoPtr info);
  // Whether a new request of this priority is refused now.
  bool Refuses(Priority priority) const;
  // The text of the speech a new request would cut off, or empty.
  std::string InterruptedText() const;
  // Makes info the current request: ends the running one first (whose finish callbacks may
  // request speech again), registers info and makes it current. With dropMarkers the running
  // speech's unplayed markers are dropped instead of sounding at its end. False when such a
  // callback started a request that outranks info; info is then not registered.
  bool Begin(const TTSInfoPtr& info, bool dropMarkers);
  // Ends an accepted request: raises the finish event for it (this controller's handler among
  // the listeners), or finishes it directly while the handler has not joined yet.
  void End(const TTSInfoPtr& info);
  // Hands one printed line for the request to the spoken-line sink (format above).
  void Report(const TTSInfo& info, const char* state, const std::string& interrupted);
  // The text on one line (runs of blanks and line breaks become one blank); cut to maxUnits
  // UTF-16 units with "..." when maxUnits > 0.
  static std::string OneLine(const std::string& text, std::size_t maxUnits);
  static constexpr std::size_t kBriefLength = 24;
  void PlayEffect(int audioCfgId);
  engine::Routine synthesis(SynthesisParam param, std::string interrupted);
  engine::Routine loopSynthesis(LoopSynthesisParam param, std::string interrupted);

  int mUtteranceId = FIRST_UTTERANCE_ID;
  TTSInfoPtr mCurTTSInfo;
  // The frame in which the current request became current, and the keys pressed before it.
  std::int64_t mCurSinceFrame = -1;
  std::uint64_t mCurSinceKeys = 0;
  // Keys pressed (KeyPressed) and the frame of the last one.
  std::uint64_t mKeys = 0;
  std::int64_t mKeyFrame = -1;
  std::vector<TTSInfoPtr> mBegunSinceKey;
  static constexpr std::size_t kMostBegunSinceKey = 8;
  std::map<std::string, TTSInfoPtr> mDicId2Info;
  std::vector<TTSEffect> mListTTSEffect;
  std::string mCurEffectTTSId;

  // Finished requests whose OnFinish runs on the next frame, by the frame they finished in.
  std::vector<std::pair<std::int64_t, TTSInfoPtr>> mFinishLater;
  // The request being made current while the speech before it ends (Begin), or null.
  TTSInfoPtr mStarting;
  // Delayed requests still waiting for their delay, by utterance id.
  std::set<std::string> mWaiting;
  engine::Event<const std::string&>::Token mFinishToken = 0, mProgressToken = 0;
  bool mJoined = false;
};
