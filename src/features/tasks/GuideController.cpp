/*
 * Plays a guide phase by phase in a coroutine while deciding which gestures reach the rest of the
 * game. PlayRoutine selects a phase, registers its gesture sets, raises events for its tips and
 * waits until PhaseDone or a skip. Meanwhile the recogniser's filter calls Process, which tests
 * gestures against those sets and counts the ones that perform the phase. The two sides meet in
 * shared members: the current phase row, the sets, mTimes and the skip, wait and reading flags,
 * which the routine polls. Stop drops the routine and resets this state.
 */
#include "features/tasks/GuideController.h"

#include <algorithm>
#include <string>

#include "app/Utils.h"
#include "audio/Audio.h"
#include "audio/AudioController.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "config/TaskEnums.h"
#include "config/TaskTables.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "features/tasks/GuideMgr.h"
#include "features/tasks/GuidePlayerEvent.h"
#include "hub/GuideEvent.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "login/OnlineEvent.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"
#include "ui/GestureMenu.h"
#include "ui/MenuCues.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace {

using PT = cfg::GuidePhaseType;
using K = GestureKind;

GuideController* sInstance = nullptr;

// Relies on the four move types having consecutive values, from MoveLeft up to MoveDown.
bool IsMovePhase(int type) {
  return type >= PT::MoveLeft && type <= PT::MoveDown;
}

// Text of nothing but white space counts as none, so the routine does not wait for a speech of
// blanks.
bool HasText(const std::string& text) {
  return !engine::text::Trim(text).empty();
}

engine::SwipeDirection DirectionOf(int type) {
  switch (type) {
    case PT::SwipeLeft:
      return engine::SwipeDirection::Left;
    case PT::SwipeRight:
      return engine::SwipeDirection::Right;
    case PT::SwipeUp:
      return engine::SwipeDirection::Up;
    case PT::SwipeDown:
      return engine::SwipeDirection::Down;
    default:
      return engine::SwipeDirection::None;
  }
}

bool LeftOrRight(const engine::Gesture& g) {
  return g.swipe == engine::SwipeDirection::Left || g.swipe == engine::SwipeDirection::Right;
}

}  // namespace

GuideController* GuideController::Instance() {
  return sInstance;
}

// Creates the controller now if the project is already up, and again on later initialisations.
// GetOrAddComponent keeps this to one controller per owner.
void GuideController::Install() {
  auto make = [] {
    if (ProjectUtils* pu = ProjectUtils::ins()) pu->Owner().GetOrAddComponent<GuideController>();
  };
  if (ProjectUtils::IsInited()) make();
  ProjectUtils::OnInited.Add(make);
}

void GuideController::OnCreated() {
  sInstance = this;
  // Every gesture of the recogniser asks the guide first; without a controller all pass.
  engine::Gestures::Instance().SetFilter([](engine::Gesture& g) {
    GuideController* guide = GuideController::Instance();
    return guide == nullptr || guide->Process(KindOf(g), g);
  });
  mSelectionToken = ui::GestureMenu::OnGuideSelectionUsed.Add([this] { mIsSelecting = false; });
  // The world goes (a lost connection's reconnect panel, a switch of account): so does the
  // guide, and the reconnect panel's gestures reach it unfiltered.
  mTeardownToken = OnlineEvent::OnWorldTeardown.Add([this] {
    if (!mIsGuiding) return;
    engine::Log::Info("[GuideController.OnWorldTeardown] the world is torn down: the guide ends");
    Stop();
  });
}

void GuideController::OnDestroyed() {
  LeavePhaseLists();
  ui::GestureMenu::OnGuideSelectionUsed.Remove(mSelectionToken);
  OnlineEvent::OnWorldTeardown.Remove(mTeardownToken);
  // Only the current instance takes the filter away; if a newer controller has replaced this one,
  // its filter stays.
  if (sInstance == this) {
    sInstance = nullptr;
    engine::Gestures::Instance().SetFilter(nullptr);
  }
}

// --- Gesture sets -------------------------------------------------------------------------------

GuideController::Sets GuideController::SetsOf(int type) {
  Sets s;
  s.error = {K::SwipeEnd2Fingers, K::DoubleTap2Fingers, K::SimpleTap2Fingers};
  auto used = [&s](std::initializer_list<K> kinds) { s.used.insert(kinds); };
  auto error = [&s](std::initializer_list<K> kinds) { s.error.insert(kinds); };
  switch (type) {
    case PT::LongTap:
      used({K::LongTap});
      error({K::SwipeEnd, K::SimpleTap, K::DoubleTap, K::PinchEnd});
      break;
    case PT::SwipeLeft:
    case PT::SwipeRight:
    case PT::SwipeUp:
    case PT::SwipeDown:
      used({K::SwipeEnd});
      error({K::SimpleTap, K::DoubleTap, K::PinchEnd});
      break;
    case PT::Tap:
      used({K::SimpleTap});
      error({K::SwipeEnd, K::DoubleTap, K::PinchEnd});
      break;
    case PT::DoubleTap:
      used({K::DoubleTap});
      // A simple tap is in neither set here, so a single tap in this phase is refused without the
      // error cue.
      error({K::SwipeEnd, K::PinchEnd});
      break;
    case PT::MoveLeft:
    case PT::MoveRight:
    case PT::MoveUp:
    case PT::MoveDown:
      used({K::TouchStart, K::TouchDown, K::TouchUp});
      error({K::SwipeEnd, K::SimpleTap, K::DoubleTap, K::PinchEnd});
      break;
    case PT::Select:
    case PT::VagueSelect:
      used({K::SwipeEnd, K::TouchStart, K::TouchDown, K::TouchUp, K::SimpleTap, K::DoubleTap});
      break;
    case PT::OnlySelect:
      used({K::SwipeEnd, K::TouchStart, K::TouchDown, K::TouchUp, K::SimpleTap});
      error({K::PinchEnd});
      break;
    case PT::Shake:
      break;
    case PT::Speak:
      used({K::DoubleTap2Fingers});
      break;
    case PT::DoubleTap2Fingers:
      used({K::DoubleTap2Fingers});
      error({K::SwipeEnd, K::SimpleTap, K::DoubleTap});
      break;
    // With no used kinds, gestures are refused between phases; a touch's start is the one-finger
    // kind that sounds the cue.
    default:  // None, between phases and unknown types
      error({K::TouchStart});
      break;
  }
  return s;
}

// Replaces the previous phase's sets and listeners in one step. The old listeners are left before
// the new ones are joined, so two phases do not listen at once. Passing -1 gives the state between
// phases.
void GuideController::registerSets(int type) {
  GuideEvent::OnStartRestrainEvent.Raise();
  LeavePhaseLists();
  Sets s = SetsOf(type);
  mSetUsedEventName = std::move(s.used);
  mSetErrorEventName = std::move(s.error);
  mGuidePhaseType = type;
  if (type == PT::Shake || type == PT::Speak) JoinShake();
}

void GuideController::JoinShake() {
  if (mGuidePhaseType == PT::Shake) {
    // A shake performs the phase once: the sets go back to the state between phases before it is
    // counted, so a second shake is not heard.
    mShakeToken = ProjectUtils::OnShake.Add([this] {
      LeavePhaseLists();
      registerSets(-1);
      Count();
    });
    return;
  }
  // Speak: a two-finger double tap stands in for shaking the phone, as on other screens. The
  // voice upload that counts this phase belongs to the voice messages, which are not built.
  mTwoFingerToken = engine::Gestures::Instance().Add(engine::GestureKind::DoubleTap,
                                                     [this](const engine::Gesture& g) {
                                                       if (g.touchCount < 2) return;
                                                       // The member is cleared before the removal and the
                                                       // raise, so a LeavePhaseLists called from within
                                                       // OnShake finds no token to remove again.
                                                       const int token = mTwoFingerToken;
                                                       mTwoFingerToken = 0;
                                                       engine::Gestures::Instance().Remove(token);
                                                       ProjectUtils::OnShake.Raise();
                                                     });
}

// A token of 0 means not joined, so this may be called repeatedly and when nothing was joined.
void GuideController::LeavePhaseLists() {
  if (mShakeToken) ProjectUtils::OnShake.Remove(mShakeToken);
  if (mTwoFingerToken) engine::Gestures::Instance().Remove(mTwoFingerToken);
  mShakeToken = mTwoFingerToken = 0;
}

// --- The filter ---------------------------------------------------------------------------------

bool GuideController::SwipeInTime(const engine::Gesture& g) const {
  // The constant is in milliseconds and deltaTime in seconds: a limit of 500 would let through a
  // swipe of 0.5 seconds or less.
  return g.deltaTime <= cfg::Consts::TOUCH_MIN_TIME * 0.001f;
}

// The label may be current in either kind of menu, so a match in one of them is enough.
bool GuideController::CurLabelIs(const std::string& label) const {
  return ui::TouchMenu::CurLabel() == label || ui::TouchList::CurLabel() == label;
}

// The result tells the recogniser whether the gesture goes on (true) or is dropped (false). Taking
// the player action marks the key as answered, which is why Filter may take it first to keep the
// refusal event from being raised.
bool GuideController::Process(GestureKind kind, engine::Gesture& g) {
  if (Filter(kind, g)) return true;
  // A key the guide does not take is answered by the guide screen (its tip again). One key may
  // raise several gestures (a long tap's three, a walk's touches): it is answered once.
  if (engine::PlayerAction::Take()) GuidePlayerEvent::OnGestureRefused.Raise();
  return false;
}

bool GuideController::Filter(GestureKind kind, engine::Gesture& g) {
  // Without a guide, or while the guide waits for Continue, gestures pass untouched. The
  // two-finger double tap passes in every phase, before the sets are consulted.
  if (!mIsGuiding || kind == K::DoubleTap2Fingers || mWait) return true;
  // A touch begun during the last words of a guide whose phases are done reaches the world (a
  // touch's start does nothing by itself), so that a walk the player goes on with once they
  // end is walked; its drags wait for the guide's end like any other key.
  if (mClosing && kind == K::TouchStart) return true;
  if (mSkipGuiding && (kind == K::DoubleTap || g.swipe == engine::SwipeDirection::Up)) return true;
  if (!mSetUsedEventName.count(kind)) {
    // The error cue goes the way of the menus' cues, which the composition root plays.
    if (mSetErrorEventName.count(kind))
      ui::MenuCues::OnCue.Raise(cfg::Consts::AUDIO_CFG_ID_UI_ERROR);
    return false;
  }
  const cfg::GuidePhaseCfg* phase = mCurGuidePhaseCfg;
  // A used kind with no phase row has nothing to be tested against, so it passes uncounted.
  if (phase == nullptr) return true;
  const int type = phase->type;
  switch (type) {
    case PT::SwipeLeft:
    case PT::SwipeRight:
    case PT::SwipeUp:
    case PT::SwipeDown:
      // A swipe in another direction or a slow one is refused without the cue, since its kind is
      // in the used set; Process may still have the tip repeated.
      if (g.swipe != DirectionOf(type) || !SwipeInTime(g)) return false;
      Count();
      return true;
    case PT::MoveLeft:
    case PT::MoveRight:
    case PT::MoveUp:
    case PT::MoveDown:
      return ProcessMove(kind, g);
    case PT::Select:
      if (kind == K::DoubleTap) {
        if (g.touchCount != 1) return false;
        // The right entry counts and the gesture also passes, so the menu receives the double tap.
        // Closing the sets straight away keeps another tap from being counted.
        if (CurLabelIs(phase->stringParam)) {
          Count();
          registerSets(-1);
          return true;
        }
        // On a wrong entry the double tap is withheld and the player is told which entry to pick.
        TTSController* tts = TTSController::Instance();
        if (tts != nullptr) {
          engine::PlayerAction::Take();  // the key is answered here
          tts->Synthesis(
              Utils::GetTTSText(TTS_SELECT,
                                {Utils::GetTTSText(phase->stringParam, phase->stringParamPinyin)}),
              engine::SpeechPriority::Normal);
        }
        return false;
      }
      if (kind == K::SwipeEnd) return LeftOrRight(g) && SwipeInTime(g);
      return true;
    case PT::VagueSelect:
      if (kind == K::DoubleTap) {
        // Here the choice is free: a double tap counts whatever the current label is.
        Count();
        registerSets(-1);
        return true;
      }
      if (kind == K::SwipeEnd) return LeftOrRight(g) && SwipeInTime(g);
      return true;
    case PT::OnlySelect:
      if (kind == K::SwipeEnd && (!LeftOrRight(g) || !SwipeInTime(g))) return false;
      // Being on the entry is enough in this type, with no double tap. The filter runs before the
      // gesture is passed on, so the label read is the one that was current until now.
      if (CurLabelIs(phase->stringParam)) {
        Count();
        registerSets(-1);
      }
      return true;
    case PT::Shake:
      return true;
    default:
      Count();
      return true;
  }
}

// Rewrites the touch position in place, so the walk that receives it can only go the way the phase
// asks. For MoveLeft with a touch begun at x 300, a drag to 350 becomes 300 and a drag to 250
// stays 250, while y stays at its starting value.
bool GuideController::ProcessMove(GestureKind kind, engine::Gesture& g) {
  const int type = mCurGuidePhaseCfg->type;
  if (kind == K::TouchStart) {
    mTouchStartX = g.x;
    mTouchStartY = g.y;
  } else if (type == PT::MoveLeft) {
    g.y = mTouchStartY;
    g.x = std::min(g.x, mTouchStartX);
  } else if (type == PT::MoveRight) {
    g.y = mTouchStartY;
    g.x = std::max(g.x, mTouchStartX);
  } else if (type == PT::MoveUp) {
    g.x = mTouchStartX;
    g.y = std::max(g.y, mTouchStartY);
  } else {
    g.x = mTouchStartX;
    g.y = std::min(g.y, mTouchStartY);
  }
  const cfg::SpotCfg* spot = cfg::SpotCfg::Get(mCurGuidePhaseCfg->param);
  if (spot == nullptr) {
    engine::Log::Error("[GuideController.Process] spot is not exist. id=" +
                       std::to_string(mCurGuidePhaseCfg->param));
    return true;
  }
  const engine::Vector3 pos = hub::World().RoleControllerPos();
  // The role has passed once it is strictly beyond the spot on the phase's axis. Up and down
  // compare the world's z, although the touch uses y.
  const bool passed =
      (type == PT::MoveLeft && pos.x < spot->x) || (type == PT::MoveRight && pos.x > spot->x) ||
      (type == PT::MoveUp && pos.z > spot->z) || (type == PT::MoveDown && pos.z < spot->z);
  if (passed) {
    // Control is taken away before the role is put back on the spot, so that the walk does not
    // carry it further. PlayRoutine gives control back after the phase's closing tips.
    hub::Role().EnableRoleController(false);
    PlaceOnSpot(spot->x, spot->z);
  }
  return true;
}

void GuideController::PlaceOnSpot(float x, float z) {
  hub::Role().Move(x, z);
  const engine::Vector3 pos = hub::World().RoleControllerPos();
  // The spot supplies x and z alone, so the controller keeps its own height.
  hub::World().RoleControllerSetPos(engine::Vector3(x, pos.y, z));
}

// --- Requests -----------------------------------------------------------------------------------

bool GuideController::Play(int guideCfgId) {
  if (mIsGuiding) {
    engine::Log::Error("[GuideController.Play] a guide already plays, guide " +
                       std::to_string(guideCfgId) + " refused");
    return false;
  }
  const cfg::GuideCfg* row = cfg::GuideCfg::Get(guideCfgId);
  if (row == nullptr) {
    engine::Log::Error("[GuideController.Play] guide is not exist. id=" +
                       std::to_string(guideCfgId));
    return false;
  }
  mGuideCfg = row;
  StopAllRoutines();
  StartRoutine("GuideController.Play", PlayRoutine());
  return true;
}

// Ends the guide at once, without the remaining phases' messages or the drop. It also serves as
// the routine's own ending, and clearing mIsGuiding opens the filter again. The screen is hidden
// only if it is registered and showing.
void GuideController::Stop() {
  mSkipGuide = false;
  StopAllRoutines();
  LeavePhaseLists();
  mGuideCfg = nullptr;
  mCurGuidePhaseCfg = nullptr;
  mIsGuiding = false;
  mIsSelecting = false;
  mWait = false;
  mGuidePhaseType = -1;
  mSetUsedEventName.clear();
  mSetErrorEventName.clear();
  ViewManager& vm = ViewManager::GetInstance();
  if (ui::ViewType t = ViewManager::Name2Type(kGuidePanel); t && vm.IsShow(t)) vm.HideView(t);
}

void GuideController::Continue() {
  if (mIsGuiding) mWait = false;
}

// Sets a flag and does not stop the routine: its waits give way and speech and sounds are passed
// over, but the remaining phases are still walked, so their finish messages and the drop event go
// out.
void GuideController::SkipGuide() {
  if (mIsGuiding) mSkipGuide = true;
}

// By end type, a phase is done after enough counted gestures or on the server's word. With times
// 2, mTimes 1 is not done and 2 is; with times 0 the phase is done from the start. mFinished is
// reset per guide, not per phase, so once set it holds for later phases too. Other end types give
// false.
bool GuideController::PhaseDone() const {
  if (mGuideCfg == nullptr || mCurGuidePhaseCfg == nullptr) return false;
  if (mGuideCfg->endType == cfg::GuideEndType::Client) return mTimes >= mCurGuidePhaseCfg->times;
  if (mGuideCfg->endType == cfg::GuideEndType::Server) return mFinished;
  return false;
}

bool GuideController::GuidePanelUp() const {
  ui::ViewType t = ViewManager::Name2Type(kGuidePanel);
  return t && ViewManager::GetInstance().IsShow(t);
}

bool GuideController::LostPanel(const char* where) {
  // A skipped guide is not treated as lost, even when its screen is down.
  if (mSkipGuide || GuidePanelUp()) return false;
  const int id = mGuideCfg ? mGuideCfg->id : 0;
  engine::Log::Error(std::string("[GuideController.") + where +
                     "] the guide screen is not up, guide " + std::to_string(id) + " ended");
  mLost = true;
  // The queue's pop-up ends here: the screen that would have ended it is not there.
  if (ViewQueue* queue = ViewQueue::Instance()) {
    // The queue is moved on only if what it shows is a guide, so that another kind of pop-up is
    // not closed.
    if (queue->IsShowing() && queue->CurViewContext() &&
        queue->CurViewContext()->GetType() == ViewContext::Type::Guide)
      queue->HideView();
  }
  return true;
}

// Gives the phase's NPC, or -1 for none. A direct id wins; otherwise a list of at least four is
// indexed by MenPai() less one, so 2 picks the second entry and 5 in a list of four gives -1.
int GuideController::getGuideNpcCfgId(int guidePhaseCfgId) {
  const cfg::NpcGuideCfg* row = cfg::NpcGuideCfg::Get(guidePhaseCfgId);
  if (row == nullptr) return -1;
  if (row->npcCfgId > 0) return row->npcCfgId;
  if (row->listNpcCfgId.size() >= 4) {
    const int school = hub::Role().MenPai() - 1;
    if (school >= 0 && school < static_cast<int>(row->listNpcCfgId.size()))
      return row->listNpcCfgId[school];
  }
  return -1;
}

// --- The play routine ---------------------------------------------------------------------------

engine::Routine GuideController::Pause(int ms) {
  // The skip flag is read once, before waiting: a pause already begun runs to its end. 1500
  // becomes 1.5 seconds.
  if (ms > 0 && !mSkipGuide) co_await engine::Seconds(ms * 0.001);
}

engine::Routine GuideController::PlaySound(int audioCfgId) {
  if (audioCfgId <= 0 || mSkipGuide) co_return;
  AudioController* ac = ProjectUtils::GetAudioController();
  if (ac == nullptr) co_return;
  AudioPtr audio = ac->Create(audioCfgId, nullptr, engine::Vector3{}, {});
  if (!audio) co_return;
  audio->Play();
  // The audio is captured by value, so the handle stays valid for the whole wait. A failed load or
  // a release elsewhere ends the wait too, and the time limit covers a sound that reports none of
  // these.
  auto played = [this, audio] {
    return mSkipGuide || audio->IsPlayed || audio->LoadFailed || audio->Released;
  };
  co_await engine::UntilOr(played, kSoundWaitSeconds);
  // The controller may have gone with its scene meanwhile.
  if (AudioController* again = AudioController::Instance()) again->Release(audio);
}

engine::Routine GuideController::Tips(const cfg::GuideTips* tips, int phaseId, bool before) {
  // Only a phase done while its tips speak cuts them short: one done before they begin (no
  // times to perform, the server's word come in an earlier phase) has them heard whole.
  const bool doneBefore = before && PhaseDone();
  co_await Pause(tips->beforeBlankTime);
  co_await PlaySound(tips->beforeAudioCfgId);
  // The flag is set before the screen hears of the tips: a speech refused at once clears it
  // inside the event, and must not leave the wait below hanging.
  bool& reading = before ? mReadingBeforeTips : mReadingAfterTips;
  reading = HasText(tips->tips);
  if (before)
    GuidePlayerEvent::OnPhaseBeforeTips.Raise(phaseId);
  else
    GuidePlayerEvent::OnPhaseAfterTips.Raise(phaseId);
  if (HasText(tips->tips)) {
    // The phase's own gesture is taken while its tips speak: done meanwhile, the tips give way.
    co_await engine::Until([this, &reading, before, doneBefore] {
      return !reading || mSkipGuide || !GuidePanelUp() || (before && !doneBefore && PhaseDone());
    });
    // The wait may have ended for another reason than the end of the speech, so the flag is
    // cleared here as well.
    reading = false;
    if (LostPanel(before ? "BeforeTips" : "AfterTips")) co_return;
  }
  co_await PlaySound(tips->afterAudioCfgId);
  co_await Pause(tips->afterBlankTime);
}

engine::Routine GuideController::PlayRoutine() {
  // Kept locally because Stop sets mGuideCfg to null.
  const cfg::GuideCfg* guide = mGuideCfg;
  mFinished = mWait = mSkipGuide = mLost = mClosing = false;
  mIsGuiding = true;
  mGuidePhaseType = -1;
  // Gestures are closed off before the panels go, so that nothing is taken until the first phase
  // registers its sets.
  registerSets(-1);
  ProjectUtils::CloseAllPanel(nullptr, false, false);
  ViewManager& vm = ViewManager::GetInstance();
  if (!ViewManager::Name2Type(kGuidePanel)) {
    LostPanel("Play");
    Stop();
    co_return;
  }
  vm.ShowView(std::string(kGuidePanel));
  // The wait has a time limit, so a screen that does not come up ends the guide through LostPanel
  // instead of hanging it.
  co_await engine::UntilOr([this] { return GuidePanelUp(); }, kPanelWaitSeconds);
  if (LostPanel("Play")) {
    Stop();
    co_return;
  }

  for (int phaseId : guide->listPhase) {
    const cfg::GuidePhaseCfg* phase = cfg::GuidePhaseCfg::Get(phaseId);
    if (phase == nullptr) {
      engine::Log::Error("[GuideController.Play] guide phase is not exist. id=" +
                         std::to_string(phaseId));
      // A missing row drops that phase alone; the guide goes on with the next one.
      continue;
    }
    mCurGuidePhaseCfg = phase;
    // The phase's gesture is taken from the start of its tips: a player who acts while they
    // speak is not ignored.
    mTimes = 0;
    mIsSelecting = phase->type == PT::Select || phase->type == PT::VagueSelect ||
                   phase->type == PT::OnlySelect;
    registerSets(phase->type);
    co_await Tips(&phase->beforeTips, phaseId, true);
    if (mLost) {
      Stop();
      co_return;
    }
    // The cue to act is played after spoken tips, and only if something is still left for the
    // player to do.
    if (HasText(phase->beforeTips.tips) && phase->type != PT::None && !mSkipGuide && !PhaseDone())
      ProjectUtils::PlayAudioGoOn();

    // PhaseDone stays false for other end types, so waiting on them would last until a skip; they
    // go straight on.
    if (guide->endType == cfg::GuideEndType::Client || guide->endType == cfg::GuideEndType::Server)
      co_await engine::Until([this] { return mSkipGuide || PhaseDone(); });

    const int npc = getGuideNpcCfgId(phaseId);
    // The NPC's panel is not opened for the NPC that is already the triggered one.
    if (npc > 0 && npc != hub::World().CurrentTriggeredNpcCfgId())
      vm.ShowView(std::string(kNpcPanel), -1, std::any(npc));

    mIsSelecting = false;
    if (IsMovePhase(phase->type)) {
      // Puts the role exactly on the spot however the phase ended, a skip included.
      if (const cfg::SpotCfg* spot = cfg::SpotCfg::Get(phase->param)) PlaceOnSpot(spot->x, spot->z);
    }
    registerSets(-1);
    // Sent once the phase is over and before its closing tips, so it does not wait for them to be
    // spoken.
    if (phase->sendFinishMsg) GuideMgr::Instance().FinishGuide(guide->id);
    if (phase->ifWait) {
      // While mWait is set the filter lets gestures through, so the player can act freely until
      // Continue or a skip. The flag goes up before the event, so a listener that calls Continue
      // at once is not overruled.
      mWait = true;
      GuidePlayerEvent::OnStartWait.Raise();
      co_await engine::Until([this] { return !mWait || mSkipGuide; });
      mWait = false;
    }
    // True for the closing tips of the last listed phase: in a list of 3 and 5, for phase 5.
    // Filter uses it to let a touch begin during them.
    mClosing = phaseId == guide->listPhase.back();
    co_await Tips(&phase->afterTips, phaseId, false);
    mClosing = false;
    if (mLost) {
      Stop();
      co_return;
    }
    if (IsMovePhase(phase->type)) hub::Role().EnableRoleController(true);
  }

  if (guide->dropMainCfgId >= 1) {
    // Set before the event for the same reason as the reading flags in Tips: a listener may clear
    // it at once.
    mReadingDropTips = true;
    GuidePlayerEvent::OnDrop.Raise(guide->dropMainCfgId);
    co_await engine::Until([this] { return !mReadingDropTips || mSkipGuide || !GuidePanelUp(); });
    mReadingDropTips = false;
    // Called for its log and for ending the queue's pop-up; its result is not needed, as Stop
    // follows either way.
    LostPanel("Drop");
  }
  Stop();
}
