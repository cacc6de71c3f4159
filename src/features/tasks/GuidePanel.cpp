/*
 * Speaks the guide's tips and reward and reports to GuideController when each has ended, since the
 * guide waits for those reports. A phase event sets the stage and the tips, StartTips runs
 * TipsRoutine, and AfterSpeech clears the matching reading flag. The stage decides what is said
 * again after a long silence, a refused key or a finished move. A two-finger double tap puts the
 * skip question in place of the tips, and a double tap confirms it or a quick swipe up cancels it.
 */
#include "features/tasks/GuidePanel.h"

#include <string>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "audio/TTSInfo.h"
#include "config/Consts.h"
#include "config/TaskEnums.h"
#include "config/TaskTables.h"
#include "engine/Clock.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "features/tasks/GuideController.h"
#include "features/tasks/GuidePlayerEvent.h"
#include "hub/INavigation.h"
#include "hub/IRole.h"
#include "hub/RoleEvent.h"
#include "shell/ViewQueue.h"
#include "ui/ViewManager.h"

namespace {

constexpr const char* kTipsRoutine = "GuidePanel.Tips";
constexpr const char* kTipsEnd = "GuidePanel.TipsEnd";
constexpr const char* kDropEnd = "GuidePanel.DropEnd";

bool IsMovePhase(int type) {
  // Relies on the move types being consecutive, from MoveLeft as the lowest to MoveDown as the
  // highest.
  return type >= cfg::GuidePhaseType::MoveLeft && type <= cfg::GuidePhaseType::MoveDown;
}

bool Speaking() {
  // Without a speech controller this counts as silence, so the waits on it in TipsRoutine still
  // end.
  TTSController* tts = TTSController::Instance();
  return tts != nullptr && tts->IsSpeaking();
}

}  // namespace

void GuidePanel::OnCreated() {
  View::OnCreated();
  m_tips = Owner().Find("m_tips");
  txt_tips = Owner().Find("m_tips/txt_tips");
  ViewManager::GetInstance().addView(this);
}

void GuidePanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  JoinGesture(engine::GestureKind::DoubleTap, [this](const engine::Gesture& g) {
    if (g.touchCount >= 2)
      OnDoubleTap2Fingers();
    else
      OnDoubleTap();
  });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  Join(GuidePlayerEvent::OnPhaseBeforeTips, [this](int id) { OnPhaseTips(id, true); });
  Join(GuidePlayerEvent::OnPhaseAfterTips, [this](int id) { OnPhaseTips(id, false); });
  Join(GuidePlayerEvent::OnFinishGuidePhase, [this](int) { ShowTips(false); });
  Join(GuidePlayerEvent::OnFinishGuide, [this] { Hide(); });
  Join(GuidePlayerEvent::OnDrop, [this](int drop) { OnDrop(drop); });
  Join(GuidePlayerEvent::OnStartWait, [this] {
    mStage = Stage::Wait;
    ShowTips(false);
  });
  Join(RoleEvent::OnMoveStop, [this](std::int64_t id, int type) { OnMoveStop(id, type); });
  Join(GuidePlayerEvent::OnGestureRefused, [this] { OnGestureRefused(); });
  // As long as this holds the largest float, the elapsed time in Tick is negative and nothing is
  // repeated; the first tips put a real time here.
  mLastTipsTime = std::numeric_limits<float>::max();
  mStage = Stage::None;
  mInTips = false;
  ShowTips(false);
}

void GuidePanel::onHide(ui::ViewType) {
  StopRoutine(kTipsRoutine);
  mInTips = false;
  if (ViewQueue* queue = ViewQueue::Instance()) {
    // The queue is told to hide only when its current pop-up is a guide, so that another pop-up on
    // show is left alone.
    if (queue->IsShowing() && queue->CurViewContext() &&
        queue->CurViewContext()->GetType() == ViewContext::Type::Guide)
      queue->HideView();
  }
  // A skip question still open ends with the screen; otherwise the flag would stay set for the
  // next guide.
  if (GuideController* guide = GuideController::Instance()) guide->SetSkipGuiding(false);
}

void GuidePanel::ShowTips(bool show) {
  if (m_tips) m_tips->SetActive(show);
}

// --- The guide's events -------------------------------------------------------------------------

void GuidePanel::OnPhaseTips(int phaseId, bool before) {
  mGuidePhaseCfgId = phaseId;
  // A confirmed skip runs through the remaining phases in one frame: their tips would only cut
  // the confirmation off.
  if (GuideController* guide = GuideController::Instance(); guide && guide->IsSkipping()) return;
  mStage = before ? Stage::BeforeTips : Stage::AfterTips;
  const cfg::GuidePhaseCfg* phase = cfg::GuidePhaseCfg::Get(phaseId);
  // A phase without a row gives null tips. The routine is started all the same: it says nothing
  // but reports the end that the guide player waits for.
  mGuideTips = phase ? (before ? &phase->beforeTips : &phase->afterTips) : nullptr;
  const std::string text = mGuideTips ? mGuideTips->tips : std::string();
  ShowTips(!engine::text::Trim(text).empty());
  if (txt_tips) SetLabelText(txt_tips, Utils::GetString(text, {}));
  StartTips();
}

void GuidePanel::OnDrop(int dropMainCfgId) {
  TTSInfoPtr info = Say(Utils::GetDropInfo(dropMainCfgId, hub::Role().Level(), true, true, false));
  // Refused, empty or never reporting its end: the guide ends all the same.
  AfterSpeech(kDropEnd, info, [] {
    if (GuideController* guide = GuideController::Instance()) guide->ReadDropTipsFinished();
  });
}

// --- Tips ---------------------------------------------------------------------------------------

void GuidePanel::StartTips() {
  // An earlier run may still be in one of its waits; stopped here, it cannot speak the old tip
  // after the new one.
  StopRoutine(kTipsRoutine);
  StartRoutine(kTipsRoutine, TipsRoutine(mStage != Stage::AfterTips));
}

engine::Routine GuidePanel::TipsRoutine(bool before) {
  // Set before the waits, so that Tick and OnMoveStop do not start the tips over while they are
  // still waiting to be spoken.
  mInTips = true;
  co_await engine::While([] { return hub::Navigation().IsNavigating(); });
  const cfg::GuideTips* tips = mGuideTips;
  if (tips && tips->dodge) {
    // Give way to speech that is about to start, then to the speech that runs.
    co_await engine::UntilOr([] { return Speaking(); }, kDodgeSeconds);
    co_await engine::While([] { return Speaking(); });
  }
  // Stays null for blank or refused tips; the duration is then 0 and the end is still reported
  // below.
  TTSInfoPtr info;
  double d = 0;
  if (tips && !engine::text::Trim(tips->tips).empty()) {
    info = Say(Utils::GetTTSText(tips->tips, tips->pinyin),
               static_cast<engine::SpeechPriority>(tips->priority));
    if (info) d = info->duration / 1000.0;
  }
  const int blank = tips ? tips->beforeBlankTime + tips->afterBlankTime : 0;
  // The expected end of the tips, blanks included. Tips of 4000 ms begun at 100 s with blanks of
  // 500 and 1500 ms give 100 + 4 + 2 = 106.
  mLastTipsTime = static_cast<float>(engine::Clock::RealTime() + d + blank * 0.001);
  // The flag of the stage the tips began in: a skip question that came meanwhile must not
  // leave the guide player waiting for them.
  AfterSpeech(kTipsEnd, info, [this, before] {
    mInTips = false;
    if (GuideController* guide = GuideController::Instance()) {
      if (before)
        guide->ReadBeforeTipsFinished();
      else
        guide->ReadAfterTipsFinished();
    }
  });
}

void GuidePanel::Tick() {
  SpokenPanel::Tick();
  const int delay = cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG;
  if (delay <= 0 || !IsShow()) return;
  // Waits twice the delay after the expected end: with a delay of 5000 ms and an end at 106 s, the
  // repeat comes once the clock has passed 116 s. A delay of 0 or less turns repeats off.
  if (engine::Clock::RealTime() - static_cast<double>(mLastTipsTime) <= 2.0 * delay / 1000.0)
    return;
  if (mStage == Stage::SkipGuide) {
    skipTips();
  } else if (mStage == Stage::BeforeTips && !mInTips) {
    StartTips();
  }
}

// --- The skip question --------------------------------------------------------------------------

void GuidePanel::skipTips() {
  if (mStage != Stage::SkipGuide) return;
  TTSInfoPtr info = Say(Utils::GetTTSText(TTS_ISSKIPGUIDE));
  const double d = info ? info->duration / 1000.0 : 0;
  // Moved forward even when nothing could be said, so the next try comes after the full interval
  // and not on the next frame.
  mLastTipsTime = static_cast<float>(engine::Clock::RealTime() + d);
}

void GuidePanel::OnDoubleTap2Fingers() {
  if (TTSController* tts = Speech(); tts && tts->IsSpeaking()) tts->StopSynthesis();
  if (GuideController* guide = GuideController::Instance()) guide->SetSkipGuiding(true);
  // Set before skipTips, which returns at once in any other stage.
  mStage = Stage::SkipGuide;
  skipTips();
}

void GuidePanel::OnDoubleTap() {
  GuideController* guide = GuideController::Instance();
  // A double tap counts as a yes only while the question is open, by the controller's flag and by
  // the stage.
  if (!guide || !guide->GetIsSkipGuiding() || mStage != Stage::SkipGuide) return;
  guide->SkipGuide();
  guide->SetSkipGuiding(false);
  Say(Utils::GetTTSText(TTS_SKIPGUIDESUCCES));
}

void GuidePanel::OnSwipeEnd(const engine::Gesture& g) {
  GuideController* guide = GuideController::Instance();
  // TOUCH_MIN_TIME is scaled by 0.001 to compare with deltaTime: at 500, an upward swipe of 0.4
  // passes and one of 0.6 is ignored.
  if (g.swipe != engine::SwipeDirection::Up || g.deltaTime > cfg::Consts::TOUCH_MIN_TIME * 0.001f)
    return;
  if (!guide || !guide->GetIsSkipGuiding() || mStage != Stage::SkipGuide) return;
  // Leaving the stage keeps Tick from asking the question again.
  mStage = Stage::None;
  guide->SetSkipGuiding(false);
  Say(Utils::GetTTSText(TTS_CANCELSKIPGUIDE));
}

void GuidePanel::OnGestureRefused() {
  // The key is not what the guide asks for: what it asks is said again. The praise or closing
  // words after a phase ask for nothing and lead on when they end: they are not started again,
  // or a player pressing keys through them would hold the guide on them for good.
  if (mStage == Stage::SkipGuide) {
    skipTips();
  } else if (mStage == Stage::AfterTips && mInTips) {
    return;
  } else if ((mStage == Stage::BeforeTips || mStage == Stage::AfterTips) && mGuideTips &&
             !engine::text::Trim(mGuideTips->tips).empty()) {
    StartTips();
  }
}

void GuidePanel::OnMoveStop(std::int64_t roleId, int /*type*/) {
  if (roleId != hub::Role().RoleId() || mStage != Stage::BeforeTips || mInTips || Speaking())
    return;
  const cfg::GuidePhaseCfg* phase = cfg::GuidePhaseCfg::Get(mGuidePhaseCfgId);
  // Only phases that teach a move repeat their tip here: when the player's own role stops, all is
  // quiet and the before-tips stage still holds, the request is spoken again.
  if (phase && IsMovePhase(phase->type)) StartTips();
}
