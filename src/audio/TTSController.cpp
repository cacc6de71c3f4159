#include "audio/TTSController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/AndroidSDKInterface.h"
#include "app/Utils.h"
#include "audio/AudioController.h"
#include "audio/AudioEvent.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/SpeechEngine.h"
#include "engine/SpokenDuration.h"
#include "engine/SpokenLines.h"
#include "engine/Text.h"

namespace {
TTSController* gInstance = nullptr;
}  // namespace

engine::RoutineHandle TTSInfo::Wait() {
  auto self = shared_from_this();
  return Utils::StartConroutine([](std::shared_ptr<TTSInfo> info) -> engine::Routine {
    while (!info->finished) co_await engine::EndOfFrame();
  }(self));
}

TTSController::TTSController() {
  gInstance = this;
}

TTSController::~TTSController() {
  if (gInstance == this) gInstance = nullptr;
  if (mJoined) {
    AudioEvent::OnTTSFinish.Remove(mFinishToken);
    AudioEvent::OnTTSProgressChanged.Remove(mProgressToken);
  }
}

namespace {
// The settings' saved voice (UseSavedVoice); the defaults are the settings' own.
int gSavedSpeed = 5;
int gSavedSpeaker = 0;
}  // namespace

TTSController* TTSController::Instance() {
  return gInstance;
}

void TTSController::OnFirstTick() {
  mFinishToken = AudioEvent::OnTTSFinish.Add([this](const std::string& id) { OnTTSFinish(id); });
  mProgressToken = AudioEvent::OnTTSProgressChanged.Add(
      [this](const std::string& p) { OnTTSProgressChanged(p); });
  mJoined = true;
  SetSpeaker(gSavedSpeaker);
}

void TTSController::OnDestroyed() {
  if (mJoined) {
    AudioEvent::OnTTSFinish.Remove(mFinishToken);
    AudioEvent::OnTTSProgressChanged.Remove(mProgressToken);
    mJoined = false;
  }
}

void TTSController::Tick() {
  if (mFinishLater.empty()) return;
  // Requests that were not accepted finish here, in a frame after the one they were made in.
  auto now = engine::Clock::FrameCount();
  std::vector<TTSInfoPtr> due;
  std::vector<std::pair<std::int64_t, TTSInfoPtr>> later;
  for (auto& [frame, info] : mFinishLater) {
    if (frame < now)
      due.push_back(info);
    else
      later.emplace_back(frame, info);
  }
  mFinishLater = std::move(later);
  for (auto& info : due) {
    auto cb = std::move(info->OnFinish);
    info->OnFinish = nullptr;
    if (cb) cb(info);
  }
}

int TTSController::getAndAddUtteranceId() {
  return mUtteranceId++;
}

int TTSController::getTTSTime(const std::string& spokenText, int speed) {
  // At the rate the installed engine speaks at with this speed.
  return engine::SpokenMilliseconds(spokenText,
                                    engine::SpeechEngine::Get().WordsPerMinuteAt(speed));
}

int TTSController::getSynthesisTime(const std::string& text) const {
  return getTTSTime(text, Speed());
}

void TTSController::PlayEffect(int audioCfgId) {
  AudioController::PlayAudio(audioCfgId, 1.f, 0.f, "");
}

std::string TTSController::analyzeEffect(const std::string& text, std::vector<TTSEffect>& effects) {
  std::u16string s = engine::text::ToUtf16(text);
  std::u16string spoken;
  int count = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] != u'#') {
      spoken.push_back(s[i]);
      ++count;
      ++i;
      continue;
    }
    std::size_t close = s.size() > i + 2 ? s.find(u'#', i + 2) : std::u16string::npos;
    if (close == std::u16string::npos) break;  // unclosed: the rest is dropped
    std::u16string content = s.substr(i + 1, close - i - 1);
    int id = 0;
    if (!engine::text::ParseInt(content, id)) {
      engine::Log::Error("string to effect audioCfgId  error ." + engine::text::ToUtf8(content));
    } else if (i == 0) {
      PlayEffect(id);
    } else {
      effects.push_back({count, id});
    }
    i = close + 1;
  }
  return engine::text::ToUtf8(spoken);
}

TTSInfoPtr TTSController::NotAccepted(TTSInfoPtr info) {
  info->succeed = false;
  info->finished = true;
  mFinishLater.emplace_back(engine::Clock::FrameCount(), info);
  return info;
}

TTSInfoPtr TTSController::Refused(TTSInfoPtr info) {
  Report(*info, "refused", "");
  return NotAccepted(std::move(info));
}

bool TTSController::Refuses(Priority priority) const {
  // A host line refuses nothing: the game's lines replace it; nor does a line that yields.
  if (mCurTTSInfo && !mCurTTSInfo->finished && !mCurTTSInfo->host && !mCurTTSInfo->yields &&
      mCurTTSInfo->priority > priority)
    return true;
  // A request made while another one takes over (by the finish callbacks of the speech it
  // interrupts) does not cut the newcomer unless it outranks it.
  return mStarting && !mStarting->host && mStarting->priority >= priority;
}

std::string TTSController::InterruptedText() const {
  if (!mCurTTSInfo || mCurTTSInfo->finished || mWaiting.count(mCurTTSInfo->id)) return {};
  return mCurTTSInfo->text;
}

bool TTSController::Begin(const TTSInfoPtr& info, bool dropMarkers) {
  TTSInfoPtr prev = mCurTTSInfo;
  TTSInfoPtr outer = std::exchange(mStarting, info);
  if (dropMarkers) {
    mListTTSEffect.clear();
    mCurEffectTTSId.clear();
  }
  if (prev && !prev->finished) End(prev);
  mStarting = outer;
  // A finish callback of the ended speech started a request that outranks this one.
  if (mCurTTSInfo && mCurTTSInfo != prev) return false;
  mCurTTSInfo = info;
  mCurSinceFrame = engine::Clock::FrameCount();
  mCurSinceKeys = mKeys;
  // Begun after a key in that key's frame: the key's answer.
  info->asked = info->host || mKeyFrame == mCurSinceFrame;
  if (mBegunSinceKey.size() < kMostBegunSinceKey) mBegunSinceKey.push_back(info);
  mDicId2Info[info->id] = info;
  return true;
}

void TTSController::End(const TTSInfoPtr& info) {
  std::string id = info->id;
  AudioEvent::OnTTSFinish.Raise(id);
  // Before the first frame this controller has not joined the finish event yet.
  if (!info->finished) OnTTSFinish(id);
}

void TTSController::Report(const TTSInfo& info, const char* state, const std::string& interrupted) {
  static const char* const kNames[] = {"least", "less", "", "more", "most"};
  std::string line = "[speech";
  const int rank = static_cast<int>(info.priority);
  if (info.host)
    line += ":host";
  else if (rank >= 0 && rank <= 4 && info.priority != Normal)
    line += std::string(":") + kNames[rank];
  if (state && *state) line += std::string(" ") + state;
  line += "] " + OneLine(info.text, 0);
  if (!interrupted.empty()) line += " (interrupts: " + OneLine(interrupted, kBriefLength) + ")";
  engine::SpokenLines::Print(line);
}

std::string TTSController::OneLine(const std::string& text, std::size_t maxUnits) {
  std::u16string s = engine::text::ToUtf16(text);
  std::u16string out;
  bool blank = false;
  for (char16_t c : s) {
    bool space = c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\v';
    if (space) {
      blank = !out.empty();
      continue;
    }
    if (blank) out.push_back(u' ');
    blank = false;
    out.push_back(c);
  }
  if (maxUnits > 0 && out.size() > maxUnits) {
    std::size_t cut = maxUnits;
    // At a blank when one is near the end, so no word is cut; never inside a surrogate pair.
    std::size_t blankAt = out.rfind(u' ', maxUnits);
    if (blankAt != std::u16string::npos && blankAt > maxUnits / 2)
      cut = blankAt;
    else if (out[cut - 1] >= 0xD800 && out[cut - 1] <= 0xDBFF)
      --cut;
    out.resize(cut);
    return engine::text::ToUtf8(out) + "...";
  }
  return engine::text::ToUtf8(out);
}

TTSInfoPtr TTSController::Synthesis(const std::string& text, Priority priority) {
  if (text.empty()) {
    engine::Log::Error("tts text is empty");
    return NotAccepted(std::make_shared<TTSInfo>());
  }
  std::string id = std::to_string(getAndAddUtteranceId());
  std::vector<TTSEffect> effects;
  std::string spoken = analyzeEffect(text, effects);
  auto info = std::make_shared<TTSInfo>();
  info->id = id;
  info->text = spoken;
  info->priority = priority;
  info->duration = getTTSTime(spoken, Speed());
  if (Refuses(priority)) return Refused(info);
  info->succeed = true;
  std::string interrupted = InterruptedText();
  // The running speech's unplayed markers are dropped with it.
  if (!Begin(info, true)) return Refused(info);
  mListTTSEffect = std::move(effects);
  mCurEffectTTSId = id;
  AndroidSDKInterface::Instance().TTSStop();
  AndroidSDKInterface::Instance().TTSSpeak(spoken, id);
  OnSpokenText.Raise(spoken);
  Report(*info, nullptr, interrupted);
  return info;
}

TTSInfoPtr TTSController::Synthesis(const std::string& text, int delayTime, Priority priority,
                                    bool sole) {
  if (text.empty()) {
    engine::Log::Error("tts text is empty");
    return NotAccepted(std::make_shared<TTSInfo>());
  }
  std::string id = std::to_string(getAndAddUtteranceId());
  std::vector<TTSEffect> effects;
  std::string spoken = analyzeEffect(text, effects);
  auto info = std::make_shared<TTSInfo>();
  info->id = id;
  info->text = spoken;
  info->priority = priority;
  info->duration = delayTime + getTTSTime(spoken, Speed());
  info->sole = sole;
  if (Refuses(priority)) return Refused(info);
  info->succeed = true;
  std::string interrupted = InterruptedText();
  if (!Begin(info, false)) return Refused(info);
  AndroidSDKInterface::Instance().TTSStop();
  mWaiting.insert(id);
  StartRoutine("synthesis", synthesis({spoken, delayTime, id}, interrupted));
  return info;
}

engine::Routine TTSController::synthesis(SynthesisParam param, std::string interrupted) {
  co_await engine::Seconds(param.delayTime / 1000.0);
  // Ended while waiting (interrupted or stopped): it must not cut whatever speaks now.
  if (!mWaiting.erase(param.ttsId)) co_return;
  TTSInfoPtr info = GetTTSInfo(param.ttsId);
  if (!info || info != mCurTTSInfo) co_return;
  AndroidSDKInterface::Instance().TTSSpeak(param.text, param.ttsId);
  Report(*info, nullptr, interrupted);
}

TTSInfoPtr TTSController::LoopSynthesis(const std::string& text, int delayTime, int intervalTime) {
  if (text.empty()) {
    engine::Log::Error("tts text is empty");
    return NotAccepted(std::make_shared<TTSInfo>());
  }
  std::string id = std::to_string(getAndAddUtteranceId());
  auto info = std::make_shared<TTSInfo>();
  info->id = id;
  info->text = text;
  info->priority = Least;
  info->duration = 0;
  if (Refuses(Least)) {
    Report(*info, "refused", "");
    return nullptr;
  }
  std::string interrupted = InterruptedText();
  if (!Begin(info, false)) {
    Report(*info, "refused", "");
    return nullptr;
  }
  AndroidSDKInterface::Instance().TTSStop();
  info->succeed = true;
  StartRoutine("loopSynthesis", loopSynthesis({text, delayTime, intervalTime, id}, interrupted));
  return info;
}

engine::Routine TTSController::loopSynthesis(LoopSynthesisParam param, std::string interrupted) {
  co_await engine::Seconds(param.delayTime / 1000.0);
  for (bool first = true;; first = false) {
    // Another request has the floor: repeating now would cut it on the host.
    if (mCurTTSInfo && mCurTTSInfo->id != param.ttsId) co_return;
    int estimate = getTTSTime(param.text, Speed());
    AndroidSDKInterface::Instance().TTSSpeak(param.text, param.ttsId);
    if (first) {
      TTSInfo shown;
      shown.text = param.text;
      shown.priority = Least;
      Report(shown, nullptr, interrupted);
    }
    co_await engine::Seconds((estimate + param.intervalTime) / 1000.0);
  }
}

TTSInfoPtr TTSController::SimpleSynthesis(const std::string& text, Priority priority) {
  if (text.empty()) {
    engine::Log::Error("tts text is empty");
    return NotAccepted(std::make_shared<TTSInfo>());
  }
  std::string id = std::to_string(getAndAddUtteranceId());
  AudioController* ac = AudioController::Instance();
  int duration = ac ? ac->Analyze(text) : 0;
  auto info = std::make_shared<TTSInfo>();
  info->id = id;
  info->text = text;
  info->priority = priority;
  info->duration = duration;
  if (Refuses(priority)) return Refused(info);
  // A text the synthesiser cannot say (or no synthesiser) would never finish: it is treated
  // like a refused request and the running speech goes on.
  if (!ac || !ac->HasAnalysedElements()) return Refused(info);
  info->succeed = true;
  std::string interrupted = InterruptedText();
  // The host engine is not told to stop: the built-in synthesiser plays on its own source.
  if (!Begin(info, false)) return Refused(info);
  StopRoutine("synthesis");
  StopRoutine("loopSynthesis");
  ac->StopSynthesis();
  // Analyze above was for this text; a finish callback may have analysed another since.
  ac->Analyze(text);
  ac->Synthesis(text, id);
  Report(*info, nullptr, interrupted);
  return info;
}

TTSInfoPtr TTSController::HostSynthesis(const std::string& text) {
  if (text.empty()) {
    engine::Log::Error("tts text is empty");
    return NotAccepted(std::make_shared<TTSInfo>());
  }
  std::string id = std::to_string(getAndAddUtteranceId());
  std::vector<TTSEffect> effects;
  auto info = std::make_shared<TTSInfo>();
  info->id = id;
  info->text = analyzeEffect(text, effects);
  info->priority = Least;
  info->host = true;
  info->duration = getTTSTime(info->text, Speed());
  auto printOnly = [&] {
    engine::SpokenLines::Print("[host] " + OneLine(info->text, 0));
    return NotAccepted(info);
  };
  // The game's answer to this very key is speaking, or taking over: it keeps the voice. A line
  // of this frame that began before the frame's key is not its answer.
  const std::int64_t frame = engine::Clock::FrameCount();
  const bool gameAnswering = mCurTTSInfo && !mCurTTSInfo->finished && !mCurTTSInfo->host &&
                             mCurSinceFrame == frame &&
                             (mKeyFrame != frame || mCurSinceKeys == mKeys);
  if (gameAnswering || mStarting) return printOnly();
  info->succeed = true;
  std::string interrupted = InterruptedText();
  // A finish callback of the speech it cuts may start a game line: that one keeps the voice.
  if (!Begin(info, true)) {
    info->succeed = false;
    return printOnly();
  }
  mCurEffectTTSId = id;
  AndroidSDKInterface::Instance().TTSStop();
  AndroidSDKInterface::Instance().TTSSpeak(info->text, id);
  Report(*info, nullptr, interrupted);
  return info;
}

void TTSController::StopHostSpeech() {
  if (HostSpeaking()) StopSynthesis();
}

void TTSController::KeyPressed() {
  StopHostSpeech();
  ++mKeys;
  mKeyFrame = engine::Clock::FrameCount();
  mBegunSinceKey.clear();
}

bool TTSController::AnswerSpeaking() const {
  return IsSpeaking() && mCurTTSInfo->asked;
}

bool TTSController::HostSpeaking() const {
  return mCurTTSInfo && !mCurTTSInfo->finished && mCurTTSInfo->host;
}

void TTSController::StopSynthesis() {
  TTSInfoPtr cur = mCurTTSInfo;
  if (cur && !cur->finished) End(cur);
  // A finish callback that started new speech has already stopped the host for it.
  if (mCurTTSInfo && mCurTTSInfo != cur) return;
  mCurTTSInfo = nullptr;
  AndroidSDKInterface::Instance().TTSStop();
}

bool TTSController::IsSpeaking() const {
  return mCurTTSInfo && !mCurTTSInfo->finished;
}

TTSInfoPtr TTSController::GetTTSInfo(const std::string& id) const {
  auto it = mDicId2Info.find(id);
  return it == mDicId2Info.end() ? nullptr : it->second;
}

int TTSController::Speed() const {
  return gSavedSpeed;
}

void TTSController::UseSavedVoice(int speed, int speaker) {
  gSavedSpeed = speed;
  gSavedSpeaker = speaker;
}

void TTSController::ResetSavedVoice() {
  gSavedSpeed = 5;
  gSavedSpeaker = 0;
}
const engine::Resets::Entry kResetEntry("TTSController", engine::Resets::kAudio, [] {
  TTSController::ResetSavedVoice();
  TTSController::OnSpokenText.Clear();
});

void TTSController::SetSpeed(int speed) {
  AndroidSDKInterface::Instance().SetTTSSpeed(speed);
}

void TTSController::SetSpeaker(int speaker) {
  AndroidSDKInterface::Instance().SetTTSSpeaker(speaker);
}

void TTSController::SetTTSVolume(int volume) {
  AndroidSDKInterface::Instance().SetTTSVolume(volume);
}

int TTSController::GetTTSVolume() {
  return AndroidSDKInterface::Instance().GetTTSVolume();
}

void TTSController::OnTTSFinish(const std::string& reported) {
  std::string ttsId = reported;
  if (mCurTTSInfo) {
    if (ttsId.empty()) ttsId = mCurTTSInfo->id;
    if (mCurTTSInfo->id == mCurEffectTTSId && !mListTTSEffect.empty()) {
      auto pending = std::move(mListTTSEffect);
      mListTTSEffect.clear();
      for (const auto& e : pending) PlayEffect(e.audioCfgId);
    }
  }
  auto it = mDicId2Info.find(ttsId);
  if (it != mDicId2Info.end()) {
    TTSInfoPtr info = it->second;
    mDicId2Info.erase(it);
    // A delayed speech that ends before its delay ran out was never heard.
    if (mWaiting.erase(ttsId)) Report(*info, "cancelled", "");
    if (!info->finished) {
      info->finished = true;
      if (info->OnFinish) {
        auto cb = std::move(info->OnFinish);
        info->OnFinish = nullptr;
        cb(info);
      } else {
        // Ended before its owner could attach a callback (within the call that made it):
        // one attached by the next frame still runs, once.
        mFinishLater.emplace_back(engine::Clock::FrameCount(), info);
      }
    }
  }
  if (mCurTTSInfo && mCurTTSInfo->id == ttsId) {
    mCurTTSInfo->finished = true;
    mCurTTSInfo = nullptr;
  }
}

void TTSController::OnTTSProgressChanged(const std::string& progress) {
  // A report is only of use to the sound effects still waiting for their place in the text:
  // with none waiting (every line but a few), it is not even read.
  if (mListTTSEffect.empty()) return;
  auto sep = progress.find('_');
  if (sep == std::string::npos) return;
  std::string id = progress.substr(0, sep);
  int percent = 0;
  if (!engine::text::ParseInt(engine::text::ToUtf16(progress.substr(sep + 1)), percent)) return;
  if (id != mCurEffectTTSId) return;
  auto it = mDicId2Info.find(id);
  if (it == mDicId2Info.end()) return;
  // The host's figure is outside input: kept to 0..100, and the product taken in 64 bits.
  std::int64_t clamped = std::clamp(percent, 0, 100);
  auto length = static_cast<std::int64_t>(engine::text::Utf16Length(it->second->text));
  std::int64_t p = (clamped * length + 50) / 100;  // to the nearest position, halves up
  while (!mListTTSEffect.empty() && mListTTSEffect.front().index <= p) {
    int audioCfgId = mListTTSEffect.front().audioCfgId;
    mListTTSEffect.erase(mListTTSEffect.begin());
    PlayEffect(audioCfgId);
  }
}

engine::Event<const std::string&> TTSController::OnSpokenText{"TTSController.OnSpokenText"};
