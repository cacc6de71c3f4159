#include "audio/TTSController.h"

#include <cmath>

#include "app/AndroidSDKInterface.h"
#include "app/AppServices.h"
#include "app/Utils.h"
#include "audio/AudioController.h"
#include "audio/AudioEvent.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Text.h"

namespace {
TTSController* gInstance = nullptr;

// The 25 characters the duration estimate does not count.
constexpr char16_t kUncounted[] = u".。,！?？：:-—、\"'“”《》<…；;[]【】";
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

TTSController* TTSController::Instance() {
  return gInstance;
}

void TTSController::OnFirstTick() {
  mFinishToken = AudioEvent::OnTTSFinish.Add([this](const std::string& id) { OnTTSFinish(id); });
  mProgressToken = AudioEvent::OnTTSProgressChanged.Add(
      [this](const std::string& p) { OnTTSProgressChanged(p); });
  mJoined = true;
  SetSpeaker(app::AppServices::Settings().TTSSpeaker());
}

void TTSController::OnDestroyed() {
  if (mJoined) {
    AudioEvent::OnTTSFinish.Remove(mFinishToken);
    AudioEvent::OnTTSProgressChanged.Remove(mProgressToken);
    mJoined = false;
  }
}

void TTSController::Tick() {
  if (mNotAccepted.empty()) return;
  // Requests that were not accepted finish here, in a frame after the one they were made in.
  auto now = engine::Clock::FrameCount();
  std::vector<TTSInfoPtr> due;
  std::vector<std::pair<std::int64_t, TTSInfoPtr>> later;
  for (auto& [frame, info] : mNotAccepted) {
    if (frame < now)
      due.push_back(info);
    else
      later.emplace_back(frame, info);
  }
  mNotAccepted = std::move(later);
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
  std::u16string s = engine::text::ToUtf16(spokenText);
  int count = 0;
  for (char16_t c : s) {
    bool skip = false;
    for (char16_t u : std::u16string_view(kUncounted))
      if (c == u) skip = true;
    if (!skip) ++count;
  }
  return (350 - 20 * speed) * count;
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
  mNotAccepted.emplace_back(engine::Clock::FrameCount(), info);
  return info;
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
  if (mCurTTSInfo && mCurTTSInfo->priority > priority) return NotAccepted(info);
  info->succeed = true;
  mListTTSEffect = std::move(effects);
  mCurEffectTTSId = id;
  StopSynthesis();
  mDicId2Info[id] = info;
  AndroidSDKInterface::Instance().TTSSpeak(spoken, id);
  if (TipSink) TipSink(spoken);
  mCurTTSInfo = info;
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
  if (mCurTTSInfo && mCurTTSInfo->priority > priority) return NotAccepted(info);
  mDicId2Info[id] = info;
  StopSynthesis();
  StartRoutine("synthesis", synthesis({spoken, delayTime, id}));
  info->succeed = true;
  mCurTTSInfo = info;
  return info;
}

engine::Routine TTSController::synthesis(SynthesisParam param) {
  co_await engine::Seconds(param.delayTime / 1000.0);
  AndroidSDKInterface::Instance().TTSSpeak(param.text, param.ttsId);
}

TTSInfoPtr TTSController::LoopSynthesis(const std::string& text, int delayTime, int intervalTime) {
  if (text.empty()) {
    engine::Log::Error("tts text is empty");
    return NotAccepted(std::make_shared<TTSInfo>());
  }
  std::string id = std::to_string(getAndAddUtteranceId());
  if (mCurTTSInfo && mCurTTSInfo->priority > Least) return nullptr;
  auto info = std::make_shared<TTSInfo>();
  info->id = id;
  info->text = text;
  info->priority = Least;
  info->duration = 0;
  StopSynthesis();
  mDicId2Info[id] = info;
  StartRoutine("loopSynthesis", loopSynthesis({text, delayTime, intervalTime, id}));
  info->succeed = true;
  mCurTTSInfo = info;
  return info;
}

engine::Routine TTSController::loopSynthesis(LoopSynthesisParam param) {
  co_await engine::Seconds(param.delayTime / 1000.0);
  for (;;) {
    int estimate = getTTSTime(param.text, Speed());
    AndroidSDKInterface::Instance().TTSSpeak(param.text, param.ttsId);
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
  if (mCurTTSInfo && mCurTTSInfo->priority > priority) return NotAccepted(info);
  // A text the synthesiser cannot say (or no synthesiser) would never finish: it is treated
  // like a refused request and the running speech goes on.
  if (!ac || !ac->HasAnalysedElements()) return NotAccepted(info);
  info->succeed = true;
  if (mCurTTSInfo) {
    std::string cur = mCurTTSInfo->id;
    AudioEvent::OnTTSFinish.Raise(cur);
    mCurTTSInfo = nullptr;
  }
  StopRoutine("synthesis");
  StopRoutine("loopSynthesis");
  ac->StopSynthesis();
  mDicId2Info[id] = info;
  ac->Synthesis(text, id);
  mCurTTSInfo = info;
  return info;
}

void TTSController::StopSynthesis() {
  if (mCurTTSInfo) {
    std::string id = mCurTTSInfo->id;
    AudioEvent::OnTTSFinish.Raise(id);
    mCurTTSInfo = nullptr;
  }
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
  return app::AppServices::Settings().TTSSpeed();
}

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
    if (info->OnFinish && !info->finished) {
      info->finished = true;
      auto cb = std::move(info->OnFinish);
      info->OnFinish = nullptr;
      cb(info);
    } else {
      info->finished = true;
    }
  }
  if (mCurTTSInfo && mCurTTSInfo->id == ttsId) {
    mCurTTSInfo->finished = true;
    mCurTTSInfo = nullptr;
  }
}

void TTSController::OnTTSProgressChanged(const std::string& progress) {
  auto sep = progress.find('_');
  if (sep == std::string::npos) return;
  std::string id = progress.substr(0, sep);
  int percent = 0;
  if (!engine::text::ParseInt(engine::text::ToUtf16(progress.substr(sep + 1)), percent)) return;
  if (id != mCurEffectTTSId) return;
  auto it = mDicId2Info.find(id);
  if (it == mDicId2Info.end()) return;
  int length = static_cast<int>(engine::text::Utf16Length(it->second->text));
  int product = percent * length;
  int p = static_cast<int>(static_cast<float>(product) * 0.01f + 0.5f);
  while (!mListTTSEffect.empty() && mListTTSEffect.front().index <= p) {
    int audioCfgId = mListTTSEffect.front().audioCfgId;
    mListTTSEffect.erase(mListTTSEffect.begin());
    PlayEffect(audioCfgId);
  }
}
