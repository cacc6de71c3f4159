#include "shell/Turn.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/IConnection.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"
#include "ui/ViewManager.h"

namespace shell {

namespace {

struct WaitingLine {
  std::string text;
  LineKind kind;
  engine::SpeechPriority priority;
  Begun begun;
};

// The latest key, until it is answered.
struct LatestKey {
  bool waits = false;
  engine::Gesture gesture;
  bool walk = false;
  int frames = 0;  // frames counted while its answer may still come
  int map = 0;
  bool ready = false;      // the world was ready at the press
  bool requested = false;  // a request of the player's awaited its answer since the press
  engine::Vector3 from;
};

struct TurnState {
  std::deque<WaitingLine> lines;  // alerts first, then unasked lines, each in its order
  std::weak_ptr<TTSInfo> alert;   // the alert being said
  engine::Engine::ServiceToken release = 0;
  // The last frame an answer or a question held the voice.
  std::int64_t answeredAt = -1000;
  std::int64_t releasedAt = -1000;  // the last frame the release step ran
  LatestKey key;
  // The player's answers as the voice holds them (ObserveAnswers): the last one and its text,
  // the one that says again what the one before it said, with nothing but unasked lines and
  // alerts between (a repeat), and the frame that repeat began; and since when lines have waited
  // without a break.
  std::weak_ptr<TTSInfo> answer;
  std::string answerText;
  std::weak_ptr<TTSInfo> repeat;
  std::int64_t repeatSince = 0;
  std::int64_t observedAt = -1000;
  std::int64_t waitingSince = 0;
  std::int64_t polledAt = -1000;
};

TurnState& S() {
  static TurnState s;
  return s;
}

bool IsAlert(const WaitingLine& line) {
  return line.kind == LineKind::Alert;
}

// What the voice holds now, as the table sees it.
enum class Held { Nothing, AnswerOrQuestion, Alert, Unasked };

Held VoiceHolds() {
  const TTSController* tts = TTSController::Instance();
  if (tts == nullptr || !tts->IsSpeaking()) return Held::Nothing;
  const TTSInfoPtr current = tts->GetCurTTSInfo();
  if (current == nullptr) return Held::Nothing;
  if (current == S().alert.lock()) return Held::Alert;
  if (current->yields) return Held::Unasked;
  return Held::AnswerOrQuestion;
}

// A question takes the screen (the quit question): nothing that waits speaks over it.
bool QuestionShows() {
  return engine::Gestures::Instance().Captured();
}

void EnsureRelease();

// Notes the frame while the answer to a key holds the voice (a line begun in the key's frame).
void NoteAnswer() {
  const TTSController* tts = TTSController::Instance();
  if (tts != nullptr && tts->AnswerSpeaking()) S().answeredAt = engine::Clock::FrameCount();
}

// The answer to the player's key is on its way: a request awaits the server's answer, or the
// panel it opens is loading.
bool AnswerOnItsWay() {
  return hub::Connection().AwaitsAnswer() || ViewManager::GetInstance().AnyLoading();
}

// The answer to the player's key is on its way, or one has just been said and what follows it
// (a menu's entry after its title) may still come: it comes first.
bool AnswerDue() {
  EnsureRelease();
  NoteAnswer();
  return AnswerOnItsWay() || engine::Clock::FrameCount() - S().answeredAt < kSettleFrames;
}

// Follows the player's answers in the voice, once a frame: an answer that says again what his
// previous one said, with nothing between but lines he did not ask for, is a repeat (he presses
// on through a line he has heard, as Enter every few seconds where nothing is in reach). A
// moment's silence ends the chain; a host line is no repeat (the player asked to hear a line
// again).
void ObserveAnswers() {
  TurnState& s = S();
  const std::int64_t frame = engine::Clock::FrameCount();
  if (s.observedAt == frame) return;
  s.observedAt = frame;
  const Held held = VoiceHolds();
  if (held == Held::Nothing) {
    s.answer.reset();
    s.answerText.clear();
    s.repeat.reset();
    return;
  }
  if (held != Held::AnswerOrQuestion) return;
  const TTSInfoPtr current = TTSController::Instance()->GetCurTTSInfo();
  if (current == s.answer.lock()) return;
  const bool again = !current->host && !s.answerText.empty() && current->text == s.answerText;
  s.answer = current;
  s.answerText = current->host ? std::string() : current->text;
  s.repeat.reset();
  if (!again) return;
  s.repeat = current;
  s.repeatSince = frame;
}

// A line that waits notes it: the wait goes on from frame to frame.
void NoteWaiting() {
  TurnState& s = S();
  const std::int64_t frame = engine::Clock::FrameCount();
  if (frame - s.polledAt > 2) s.waitingSince = frame;
  s.polledAt = frame;
}

// The lines that wait behind an answer wait for that answer, not for the player to stop
// pressing: a repeat begun since they wait does not hold them, and they take the voice once it
// has been said kSettleFrames. An answer that says something else (a menu's next entry, a
// question) is waited for in its turn.
bool PressedThrough() {
  ObserveAnswers();
  const TurnState& s = S();
  const TTSInfoPtr current = TTSController::Instance()->GetCurTTSInfo();
  const std::int64_t frame = engine::Clock::FrameCount();
  return current != nullptr && current == s.repeat.lock() && s.repeatSince > s.waitingSince &&
         frame - s.repeatSince >= kSettleFrames && !AnswerOnItsWay();
}

bool Free(LineKind kind, bool ownQuestion = false) {
  switch (kind) {
    case LineKind::Answer:
    case LineKind::Question:
      return true;
    case LineKind::Alert:
    case LineKind::Unasked: {
      NoteWaiting();
      if (!ownQuestion && QuestionShows()) return false;
      const bool due = AnswerDue();
      // An alert does not cut a pop-up's words; it cuts an unasked line.
      const bool alert = kind == LineKind::Alert;
      if (alert && PopUpSpeaks()) return false;
      const Held held = VoiceHolds();
      if (held == Held::AnswerOrQuestion) return PressedThrough();
      return !due && (held == Held::Nothing || (alert && held == Held::Unasked));
    }
  }
  return false;
}

void Release();

void EnsureRelease() {
  TurnState& s = S();
  // Registered once; again when the engine's services were reset under it (a step missed).
  const std::int64_t frame = engine::Clock::FrameCount();
  if (s.release != 0 && frame - s.releasedAt <= 1) return;
  if (s.release != 0) engine::Engine::RemoveFrameService(s.release);
  s.release = engine::Engine::AddEndOfFrameService(&Release);
  s.releasedAt = frame;
}

void AnswerKey();

// At a frame's end, after the frame's key: the latest key is answered if nothing did, and the
// first waiting line whose turn has come begins.
void Release() {
  TurnState& s = S();
  s.releasedAt = engine::Clock::FrameCount();
  NoteAnswer();
  AnswerKey();
  ObserveAnswers();
  if (s.lines.empty()) return;
  if (!Free(s.lines.front().kind)) return;
  WaitingLine line = std::move(s.lines.front());
  s.lines.pop_front();
  TTSInfoPtr info = SayNow(line.text, line.kind, line.priority);
  if (line.begun) line.begun(info);
}

// A line that began since the key answers it, unless it is one the player did not ask for.
bool LineAnsweredKey() {
  const TTSController* tts = TTSController::Instance();
  if (tts == nullptr) return true;
  const TTSInfoPtr alert = S().alert.lock();
  for (const TTSInfoPtr& line : tts->BegunSinceKey())
    if (line->host || (!line->yields && line != alert)) return true;
  return false;
}

// What the key did is heard without a line of its own: it led to another map or scene (the
// login's entry into the world, a teleport or a plot its request asked for; their lines
// follow), or its walk moved the role. A move the server makes of itself answers no key: the
// key pressed just before or during it is answered as any other.
bool Acted(const LatestKey& key) {
  const bool moved = hub::World().IsReady() != key.ready || hub::Role().MapCfgId() != key.map ||
                     hub::Role().IsTeleporting();
  if (moved && (key.requested || key.map == 0)) return true;
  if (!key.walk) return false;
  const engine::Vector3 at = hub::World().RoleControllerPos();
  const float dx = at.x - key.from.x, dz = at.z - key.from.z;
  return dx * dx + dz * dz > 0.01f;
}

// Once per frame: the latest key that nothing answered in its frames is answered as doing
// nothing here.
void AnswerKey() {
  LatestKey& key = S().key;
  if (!key.waits) return;
  key.requested = key.requested || hub::Connection().AwaitsAnswer();
  if (LineAnsweredKey() || Acted(key)) {
    key.waits = false;
    return;
  }
  // Its answer may still come: the request it made awaits the server, the panel it opens loads,
  // the map it leads to is being entered (the login's, or one its request asked for), or a
  // question takes the screen and hears the key first.
  const bool entering = (key.requested || key.map == 0) && !hub::World().IsReady();
  if (AnswerOnItsWay() || entering || QuestionShows()) return;
  if (++key.frames < kKeyAnswerFrames) return;
  key.waits = false;
  const std::string text = NothingHereText(key.gesture, key.walk);
  engine::Log::Info("[Turn.AnswerKey] nothing answered " +
                    std::string(key.walk ? "a walk" : engine::ToString(key.gesture.kind)) + ": \"" +
                    text + "\"");
  if (TTSController* tts = TTSController::Instance()) tts->HostSynthesis(text);
}

void Enqueue(WaitingLine line) {
  TurnState& s = S();
  if (s.lines.size() >= kMostWaitingLines) {
    auto oldest = std::find_if(s.lines.begin(), s.lines.end(),
                               [](const WaitingLine& l) { return !IsAlert(l); });
    if (oldest == s.lines.end()) oldest = s.lines.begin();
    engine::Log::Warning("[Turn.Say] too many lines wait: \"" + oldest->text + "\" is dropped");
    Begun begun = std::move(oldest->begun);
    s.lines.erase(oldest);
    if (begun) begun(nullptr);
  }
  if (IsAlert(line)) {
    auto after = std::find_if(s.lines.begin(), s.lines.end(),
                              [](const WaitingLine& l) { return !IsAlert(l); });
    s.lines.insert(after, std::move(line));
  } else {
    s.lines.push_back(std::move(line));
  }
  EnsureRelease();
}

}  // namespace

TTSInfoPtr SayNow(const std::string& text, LineKind kind, engine::SpeechPriority priority) {
  TTSController* tts = TTSController::Instance();
  if (tts == nullptr) return nullptr;
  // A line whose turn has come over a repeat the player pressed through takes the voice from it,
  // whatever its own priority.
  const TTSInfoPtr current = tts->GetCurTTSInfo();
  if (kind != LineKind::Answer && kind != LineKind::Question && current != nullptr &&
      current == S().repeat.lock() && current->priority > priority)
    priority = current->priority;
  TTSInfoPtr info = tts->Synthesis(text, priority);
  if (info && info->succeed && !info->finished) {
    if (kind == LineKind::Alert) {
      AlertBegun(info);
    } else if (kind == LineKind::Unasked) {
      info->asked = false;
      info->yields = true;
    }
  }
  return info;
}

bool MayBegin(LineKind kind, bool ownQuestion) {
  if (!Free(kind, ownQuestion)) return false;
  // The question's own lines go before those that wait for it to be gone.
  if (ownQuestion && QuestionShows()) return true;
  const TurnState& s = S();
  switch (kind) {
    case LineKind::Answer:
    case LineKind::Question:
      return true;
    case LineKind::Alert:
      return std::none_of(s.lines.begin(), s.lines.end(), IsAlert);
    case LineKind::Unasked:
      // The alerts that wait let a pop-up's words go first: they wait for it.
      return std::all_of(s.lines.begin(), s.lines.end(),
                         [](const WaitingLine& l) { return IsAlert(l) && PopUpSpeaks(); });
  }
  return false;
}

void Say(std::string text, LineKind kind, engine::SpeechPriority priority, Begun begun) {
  if (kind == LineKind::Answer || kind == LineKind::Question) {
    TTSInfoPtr info = SayNow(text, kind, priority);
    if (begun) begun(info);
    return;
  }
  Enqueue({std::move(text), kind, priority, std::move(begun)});
}

engine::UntilOr UntilTurn(LineKind kind, std::function<bool()> also) {
  std::function<bool()> turn = [kind, also = std::move(also)] {
    return MayBegin(kind) && (!also || also());
  };
  return engine::UntilOr(turn, kLongestTurnWaitSeconds);
}

void AlertBegun(const TTSInfoPtr& line) {
  if (line && line->succeed && !line->finished) {
    line->asked = false;
    S().alert = line;
  }
}

bool AlertsFirst() {
  const TurnState& s = S();
  if (std::any_of(s.lines.begin(), s.lines.end(), IsAlert)) return true;
  const TTSController* tts = TTSController::Instance();
  return tts != nullptr && tts->Speaks(s.alert.lock());
}

bool AnswerOrQuestionSpeaks() {
  return VoiceHolds() == Held::AnswerOrQuestion || QuestionShows();
}

bool LinesWait() {
  return !S().lines.empty();
}

std::size_t WaitingLines() {
  return S().lines.size();
}

bool PopUpSpeaks() {
  const ViewQueue* queue = ViewQueue::Instance();
  return queue != nullptr && (queue->IsShowing() || queue->KeepsNext());
}

bool PopUpsDone() {
  const ViewQueue* queue = ViewQueue::Instance();
  return queue == nullptr || queue->IsEmpty();
}

bool PopUpTakesKeys() {
  const ViewQueue* queue = ViewQueue::Instance();
  if (queue == nullptr || !queue->IsShowing()) return false;
  const ViewContext* current = queue->CurViewContext();
  return current == nullptr || current->HoldsKeys();
}

void KeyPressed(const engine::Gesture& gesture, bool walk) {
  S().key = LatestKey{.waits = true,
                      .gesture = gesture,
                      .walk = walk,
                      .map = hub::Role().MapCfgId(),
                      .ready = hub::World().IsReady(),
                      .from = hub::World().RoleControllerPos()};
  EnsureRelease();
}

void KeyTaken() {
  S().key.waits = false;
}

std::string NothingHereText(const engine::Gesture& gesture, bool walk) {
  int text = kNoEntryText;
  const bool twoFingers = gesture.touchCount >= 2;
  if (walk) {
    text = kNoWalkingText;
  } else if (gesture.kind == engine::GestureKind::LongTap) {
    text = twoFingers ? kNoTwoFingerLongTapText : kNoLongTapText;
  } else if (gesture.kind == engine::GestureKind::DoubleTap && twoFingers) {
    text = kNoTwoFingerDoubleTapText;
  } else if (gesture.kind == engine::GestureKind::TwoFingerSwipeEnd) {
    switch (gesture.swipe) {
      case engine::SwipeDirection::Left:
        // The next page, in a menu of one page.
        text = ProjectUtils::TTS_ALREADY_LAST_PAGE;
        break;
      case engine::SwipeDirection::Right:
        text = ProjectUtils::TTS_ALREADY_FIRST_PAGE;
        break;
      case engine::SwipeDirection::Down:
      case engine::SwipeDirection::DownLeft:
      case engine::SwipeDirection::DownRight:
        text = kNoTwoFingerDownText;
        break;
      default:
        text = kNoTwoFingerUpText;
        break;
    }
  }
  return Utils::GetTTSText(text);
}

void ResetTurn() {
  TurnState& s = S();
  if (s.release != 0) engine::Engine::RemoveFrameService(s.release);
  s = TurnState{};
}

namespace {
const engine::Resets::Entry kReset("Turn", engine::Resets::kShell, &ResetTurn);
}  // namespace

}  // namespace shell
