/*
 * Answers the gestures made on the base screen: it opens the panel that suits the role's map,
 * speaks what can be done there, and draws touch markers on the mist. Handlers are joined in
 * onShow; one-finger long taps and two-finger double taps pass the gate canShow before a game
 * panel opens. Tick does the timed work: the swipe code, the idle hint, the banquet hints and the
 * mount sound. The idle hint and the mount sound both measure the role's last operation time, so
 * whatever records it holds both back. mAlpha copies the startup service's mist value and decides
 * between markers and cameras.
 */
#include "features/world_menus/MistPanel.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/Utils.h"
#include "audio/Audio.h"
#include "audio/AudioController.h"
#include "config/Consts.h"
#include "config/HomeTables.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/ui/UIRoot.h"
#include "features/world_menus/FactionFightViewContext.h"
#include "features/world_menus/GmConsole.h"
#include "hub/BattleEvent.h"
#include "hub/FactionEvents.h"
#include "hub/GuideEvent.h"
#include "hub/IActivities.h"
#include "hub/IBattle.h"
#include "hub/IChallenges.h"
#include "hub/IConnection.h"
#include "hub/IFaction.h"
#include "hub/IGuide.h"
#include "hub/IHome.h"
#include "hub/IMounts.h"
#include "hub/IPlot.h"
#include "hub/IPvp.h"
#include "hub/IRelations.h"
#include "hub/IRole.h"
#include "hub/IStartup.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "hub/MapEvent.h"
#include "hub/RoleEvent.h"
#include "hub/SpouseEvent.h"
#include "login/OnlineEvent.h"
#include "shell/MessageBox.h"
#include "shell/ProjectUtils.h"
#include "shell/Turn.h"
#include "shell/ViewQueue.h"
#include "ui/GBindings.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"
#include "ui/VisibleSyncer.h"

using engine::GestureKind;
using engine::SwipeDirection;
using MapType = cfg::MapType;

// Empties both static events, the handlers of a living panel included.
void MistPanel::Reset() {
  OnCheckShow.Clear();
  OnChangeMist.Clear();
}
const engine::Resets::Entry kResetEntry("MistPanel", engine::Resets::kFeatures, &MistPanel::Reset);

bool MistPanel::IsNormalMap(int type) {
  return type == MapType::Normal;
}

// Defined by exclusion, so any value other than the three tested counts, a service map such as
// Market too. OnDoubleTap2Fingers relies on this to keep the shortcuts shut there.
bool MistPanel::IsInsMap(int type) {
  return type != MapType::Normal && type != MapType::Battle && type != MapType::Plot;
}

// Tells OperationTip which maps have an idle hint. It does not mean that the long tap opens
// InsMainPanel: Room is listed here, yet openLongTapMenu opens RoomPanel for it. A new map type
// has to be considered in both switches.
bool MistPanel::HasInsMainPanelMap(int type) {
  switch (type) {
    case MapType::Train:
    case MapType::Chapter:
    case MapType::Faction:
    case MapType::FactionPK:
    case MapType::grab:
    case MapType::HotSpring:
    case MapType::CannibalPrepare:
    case MapType::CannibalContest:
    case MapType::MainRoom:
    case MapType::Room:
    case MapType::Brig:
    case MapType::Wedding:
    case MapType::Quanfuzhengba:
    case MapType::Spousefuzhengba:
    case MapType::Attack:
    case MapType::Dream:
      return true;
    default:
      return false;
  }
}

// --- Helpers ---------------------------------------------------------------------------------

float MistPanel::Now() {
  return static_cast<float>(engine::Clock::RealTime());
}

// A name without a view type counts as not shown, so callers may ask about a panel that has not
// been built.
bool MistPanel::Shown(const char* name) {
  ui::ViewType t = ViewManager::Name2Type(name);
  return t && ViewManager::GetInstance().IsShow(t);
}

// By name: a panel no subsystem has built yet answers "not available" in the view manager.
void MistPanel::Open(const char* name, const std::any& param) {
  ViewManager::GetInstance().ShowView(name, -1, param, false, true);
}

void MistPanel::HideIfShown(const char* name) {
  if (Shown(name)) ViewManager::GetInstance().HideView(ViewManager::Name2Type(name));
}

bool MistPanel::QuizPanelShown() const {
  return Shown("DrinkAnswerPanel");
}

// --- Life cycle ------------------------------------------------------------------------------

void MistPanel::OnCreated() {
  View::OnCreated();
  m_main = Owner().Find("m_main");
  m_background = Owner().Find("m_main/m_background");
  m_barsObj = Owner().Find("effects/m_bars");
  // The lists stay empty when their parent is missing from the layout. The placing loops are
  // bounded by the list size and test each entry, so a reduced layout only loses markers.
  if (m_barsObj) m_bars = ui::binding::ListObjects(*m_barsObj);
  m_menusObj = Owner().Find("effects/m_menus");
  if (m_menusObj) m_menus = ui::binding::ListObjects(*m_menusObj);
  m_touch = Owner().Find("effects/m_touch");
  m_doubletap = Owner().Find("effects/m_doubletap");
  m_singlebutton1 = Owner().Find("effects/m_singlebutton1");
  m_singlebutton2 = Owner().Find("effects/m_singlebutton2");
  m_info = Owner().Find("m_info");
  txt_info = Owner().Find("m_info/txt_info");
  ViewManager::GetInstance().addView(this);
}

void MistPanel::onInit() {
  SetLayer(LAYER_TOPPEST);
  // Brings mAlpha in line with the startup service before the first show, because the markers, the
  // status line and the console all branch on it.
  updateAlpha();
  placeMenu();
  // Indexed by the menu level that OnTouchMenuShow receives, so levels 0 to 5 are valid and level
  // 0 takes MENU_LEVEL_1_SCALE.
  mListMenuLevelScale = {cfg::Consts::MENU_LEVEL_1_SCALE, cfg::Consts::MENU_LEVEL_2_SCALE,
                         cfg::Consts::MENU_LEVEL_3_SCALE, cfg::Consts::MENU_LEVEL_4_SCALE,
                         cfg::Consts::MENU_LEVEL_5_SCALE, cfg::Consts::MENU_LEVEL_6_SCALE};
  placeBar();
  JoinWhileHidden();
}

void MistPanel::JoinWhileHidden() {
  // onInit and onShow both call this method. A set mLeaveHidden means the handlers are joined
  // already; without this test each show would add them once more.
  if (mLeaveHidden) return;
  // Both handlers only set state, so they stay joined while the screen is hidden: a login or
  // a mist choice made then still reaches it. Joined once for the panel's life.
  auto login =
      OnlineEvent::OnLoginFinished.Add(WhileAlive<bool>([this](bool) { isLoginin = true; }));
  auto mist = OnChangeMist.Add(WhileAlive<bool>([this](bool wantnew) { onChangeMist(wantnew); }));
  // Keeps the two handles by value, so that LeaveWhileHidden can remove exactly these handlers and
  // leave those of other listeners alone.
  mLeaveHidden = [login, mist] {
    OnlineEvent::OnLoginFinished.Remove(login);
    OnChangeMist.Remove(mist);
  };
}

void MistPanel::LeaveWhileHidden() {
  if (mLeaveHidden) mLeaveHidden();
  mLeaveHidden = nullptr;
}

void MistPanel::OnDestroyed() {
  // These two handlers are not part of what onShow joins, so they are taken off here, before the
  // base class tears the panel down.
  LeaveWhileHidden();
  SpokenPanel::OnDestroyed();
}

void MistPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  engine::Gestures::Instance().SetTwistEnabled(false);
  JoinWhileHidden();
  // Every touch restarts the idle time that TickIdleHint and TickMountSound measure, even a touch
  // that turns out to be no gesture.
  JoinGesture(GestureKind::TouchDown,
              [](const engine::Gesture&) { hub::Role().RecordLastOperationTime(); });
  // A battle closes the gate, so the tap would otherwise go unanswered; AnswerInBattle therefore
  // comes first and ends the handling when it has spoken.
  JoinGesture(GestureKind::LongTap, [this](const engine::Gesture& g) {
    if (AnswerInBattle(g)) return;
    if (g.touchCount >= 2)
      OnLongTap2Fingers(g);
    else
      OnLongTap();
  });
  JoinGesture(GestureKind::DoubleTap, [this](const engine::Gesture& g) {
    if (AnswerInBattle(g)) return;
    if (g.touchCount >= 2)
      OnDoubleTap2Fingers();
    else {
      // Time and place are kept for OnDoubleTaped, whose event carries neither. They must be
      // stored before the tap is answered.
      mDoubleTapTime = Now();
      mDoubleTapX = g.x;
      mDoubleTapY = g.y;
      AnswerUnheardDoubleTap(g);
    }
  });
  JoinGesture(GestureKind::TouchUp, [this](const engine::Gesture&) { OnTouchUp(); });
  JoinGesture(GestureKind::Swipe, [this](const engine::Gesture& g) { OnSwipe(g); });
  // The code counts one-finger swipe ends only.
  JoinGesture(GestureKind::SwipeEnd, [this](const engine::Gesture& g) { OnSwipeEnd(g); });
  Join(ui::TouchMenu::OnShow,
       [this](int row, int col, int count, int level) { OnTouchMenuShow(row, col, count, level); });
  Join(ui::TouchMenu::OnHide, [this] {
    if (m_menusObj) m_menusObj->SetActive(false);
  });
  Join(ui::TouchList::OnShow, [this](int count) { OnTouchListShow(count); });
  Join(ui::TouchList::OnHide, [this] {
    if (m_barsObj) m_barsObj->SetActive(false);
  });
  // A guide that starts to restrain the player is treated like a lifted finger, so the touch
  // marker does not stay on the screen.
  Join(GuideEvent::OnStartRestrainEvent, [this] { OnTouchUp(); });
  Join(ProjectUtils::OnDoubleTaped, [this] { OnDoubleTaped(); });
  Join(ui::SingleButton::OnShow, [this](engine::SceneObject* b) { OnSingleButtonShow(b); });
  Join(ui::SingleButton::OnHide, [this](engine::SceneObject* b) { OnSingleButtonHide(b); });
  Join(RoleEvent::OnPosChanged, [this] { fillInfo(); });
  Join(RoleEvent::OnHideInfo, [this] {
    if (m_info) m_info->SetActive(false);
  });
  Join(SpouseEvent::OnRemind, [this](int type) { OnRemind(type); });
  Join(BattleEvent::OnBroadBattleFinished, [this] { OnBroadBattleFinished(); });
  Join(FactionFightEvents::OnFightStageChange, [this](int stage) { OnFightStageChange(stage); });
  Join(FactionActivityEvents::OnOpenQuestion, [this] { OnOpenQuestion(); });
  Join(MapEvent::OnEnterMapFinished, [this](int mapId) { OnEnterMapFinished(mapId); });
  // The second half of OnBroadBattleFinished: panels that had to wait for pop-ups after a battle
  // open once the queue is empty.
  Join(ViewQueue::OnQueueEmpty, [this] { broadBattleFinished(); });
  Join(OnCheckShow, [this] { canShow(true); });
  HideMarkers();
  if (m_info) m_info->SetActive(false);
  if (m_background) SetUITextureName(m_background, cfg::Consts::UITEXTURE_PATH_MIST);
}

// onHide stops the routines that would have switched the touch and double tap markers off, so a
// marker can still be on at the next show. The button map is cleared along with them, or it would
// name markers that are no longer visible.
void MistPanel::HideMarkers() {
  for (engine::SceneObject* o :
       {m_touch, m_menusObj, m_barsObj, m_doubletap, m_singlebutton1, m_singlebutton2})
    if (o) o->SetActive(false);
  mDicGo2SingleButton.clear();
}

// Ends what is still pending: a long tap menu waiting for a pop-up, the delayed hiding of markers,
// and the waits for sounds.
void MistPanel::onHide(ui::ViewType) {
  StopAllRoutines();
}

// --- The gate --------------------------------------------------------------------------------

bool MistPanel::canShow(bool alert, PopUps popUps) const {
  // With alert set the box shows the verdict in every case, "can show" included; this is what
  // OnCheckShow uses.
  auto verdict = [alert](bool ok, const std::string& text) {
    if (alert) AlertBox::Show(text);
    return ok;
  };
  // OnLongTap2Fingers marks the frame it was handled in. Refusing for the rest of that frame keeps
  // the same touch from opening a second panel.
  if (mLongTap2FingersFrameCount == engine::Clock::FrameCount())
    return verdict(false, "same frame count");
  ViewQueue* queue = ViewQueue::Instance();
  // A showing pop-up may be the very thing that holds the role. When the caller sets pop-ups
  // aside, that hold is excused here, otherwise PopUps::Ignored could still fail on the role
  // check.
  const bool heldByPopUp = popUps == PopUps::Ignored && queue && queue->IsShowing();
  if (!hub::Role().IsRoleControllable() && !heldByPopUp)
    return verdict(false, "can not control role");
  if (hub::Plot().IsPlaying()) return verdict(false, "plot is playing");
  bool popUpsHold = false;
  if (queue != nullptr) {
    // Any refuses while the queue holds anything, Keys only while a pop-up takes the keys, and
    // Ignored lets both pass. A notice that is merely spoken thus blocks Any but not Keys.
    switch (popUps) {
      case PopUps::Any:
        popUpsHold = !queue->IsEmpty();
        break;
      case PopUps::Keys:
        popUpsHold = shell::PopUpTakesKeys();
        break;
      case PopUps::Ignored:
        break;
    }
  }
  // A running guide overrides the pop-ups, but not the checks before and after this one.
  // popUpsHold can only be true with a queue, so the pointer is valid here, while the current
  // context may still be null.
  if (popUpsHold && !hub::Guide().IsGuiding()) {
    ViewContext* cur = queue->CurViewContext();
    return verdict(false, "view queue is not empty and not guiding, showing view is " +
                              (cur ? ViewContext::TypeName(cur->GetType()) : std::string()));
  }
  if (hub::Battle().InBattle()) return verdict(false, "in battle");
  if (!hub::World().IsReady()) return verdict(false, "map is not ready");
  if (!hub::Connection().IsOnline())
    return verdict(
        false, "wrong online status, current status is " + hub::Connection().OnlineStatusName());
  return verdict(true, "can show");
}

// --- Gestures --------------------------------------------------------------------------------

bool MistPanel::onlyPopUpsHold() const {
  // True when a pop-up that takes the keys is the sole obstacle: the gate must open once pop-ups
  // are set aside. A battle or a plot still gives false, so OnLongTap starts no wait for those.
  if (!shell::PopUpTakesKeys() || hub::Guide().IsGuiding()) return false;
  return canShow(false, PopUps::Ignored);
}

namespace {

constexpr const char* kLongTapMenuRoutine = "longTapMenu";
// How long the long tap's menu waits for the pop-up showing now at most.
constexpr double kPopUpWaitSeconds = 30;

// Keeps the queue's next pop-up back while it lives.
struct KeptQueue {
  // The hold is bound to the object's lifetime, so each co_return of the routine that owns it
  // releases the queue. Copying is deleted because a second destructor would release the hold
  // early.
  KeptQueue() {
    if (ViewQueue* queue = ViewQueue::Instance()) queue->KeepNext(true);
  }
  ~KeptQueue() {
    if (ViewQueue* queue = ViewQueue::Instance()) queue->KeepNext(false);
  }
  KeptQueue(const KeptQueue&) = delete;
  KeptQueue& operator=(const KeptQueue&) = delete;
};

// No pop-up that takes the keys shows: a spoken notice showing does not keep the menu back.
bool NoPopUpShowing() {
  return !shell::PopUpTakesKeys();
}

}  // namespace

// Opens the menu as soon as the showing pop-up is gone. Nothing opens if that takes longer than
// kPopUpWaitSeconds, or if the gate has closed for another reason in the meantime.
engine::Routine MistPanel::longTapMenuAfterPopUp() {
  const KeptQueue kept;
  if (!co_await engine::UntilOr(NoPopUpShowing, kPopUpWaitSeconds)) co_return;
  // The gate once more, the pop-ups still to come aside: they wait for the menu.
  if (!canShow(false, PopUps::Keys)) co_return;
  // HoldForPlayer has to follow while kept is still alive. If kept were released first, the next
  // pop-up could come up over the menu just opened.
  openLongTapMenu();
  // The pop-ups still to come wait until the player is back from the menu.
  if (ViewQueue* queue = ViewQueue::Instance()) queue->HoldForPlayer();
}

void MistPanel::OnLongTap() {
  if (!canShow(false)) {
    if (onlyPopUpsHold()) {
      // A repeated long tap replaces the wait in progress, so one menu opens at most and the
      // thirty seconds start again.
      StopRoutine(kLongTapMenuRoutine);
      StartRoutine(kLongTapMenuRoutine, longTapMenuAfterPopUp());
    }
    return;
  }
  openLongTapMenu();
  holdNoticesForPlayer();
}

// Called after a panel was opened by gesture, so that notices already queued do not interrupt it.
// An empty queue is left alone, with nothing to hold back.
void MistPanel::holdNoticesForPlayer() {
  ViewQueue* queue = ViewQueue::Instance();
  if (queue != nullptr && !queue->IsEmpty()) queue->HoldForPlayer();
}

// Does not ask the gate itself; both callers have passed canShow before. The choice follows the
// map type of the role's map, not the loaded map.
void MistPanel::openLongTapMenu() {
  const bool member = hub::Team().GetTeamState() == hub::ITeam::TeamMember;
  switch (hub::World().MapType(hub::Role().MapCfgId())) {
    case MapType::Normal:
      Open(member ? "TeamPanel" : "MainPanel");
      return;
    case MapType::Train:
    case MapType::Chapter:
    case MapType::grab:
    case MapType::HotSpring:
    case MapType::CannibalPrepare:
    case MapType::CannibalContest:
      Open("InsMainPanel");
      return;
    case MapType::Faction:
      // While the quiz panel is up the long tap opens nothing, so the menu does not cover the
      // question.
      if (!QuizPanelShown()) Open("InsMainPanel");
      return;
    case MapType::FactionPK:
      Open("FactionFightPanel");
      return;
    case MapType::MainRoom:
      // std::any keeps the exact type it was given, so the cast settles that the receiver must
      // read an int32_t.
      Open("HomePanel", std::any(static_cast<int32_t>(1)));
      return;
    case MapType::Room:
      Open("RoomPanel");
      return;
    case MapType::Brig:
      hub::Home().ShowJailChatPanelIfCan();
      Open("JailPanel");
      return;
    case MapType::Wedding:
      if (hub::Relations().MarrySilentTime())
        Say(Utils::GetTTSText(TTS_KEEP_QUIET));
      else
        Open(hub::Relations().MarryIsSelf() ? "GiveCandyPanel" : "SendCashGiftPanel");
      return;
    case MapType::Quanfuzhengba:
      Open("AllServerFightFOPPanel");
      return;
    case MapType::Spousefuzhengba:
      Open("SpouseFightFOPPanel");
      return;
    case MapType::Attack:
      // Successive long taps go one step further: the first opens AttackPanel, the next
      // AttackChatPanel on top of it, and with both showing nothing more happens.
      if (!Shown("AttackPanel"))
        Open("AttackPanel", std::any(static_cast<int32_t>(0)));
      else if (!Shown("AttackChatPanel"))
        Open("AttackChatPanel");
      return;
    case MapType::Dream:
      Open("DreamPanel");
      return;
    // A service map's own panel, shown again on its map, builds its menu at once and leads
    // back to the world (its swipe up or down leaves the map): the way out when that panel was
    // closed under the player (a wait for the entry's answer that gave up after the move).
    case MapType::Market:
      Open("MarketPanel");
      return;
    case MapType::Tavern:
      Open("TavernPanel");
      return;
    case MapType::EquipUpgrade:
      Open("UpgradePanel");
      return;
    case MapType::Forge:
      Open("ForgePanel");
      return;
    default:
      // A map without a menu of its own still has the main one: no long tap is left unanswered.
      Open(member ? "TeamPanel" : "MainPanel");
      return;
  }
}

void MistPanel::OnDoubleTap2Fingers() {
  if (hub::Guide().IsGuiding()) return;
  // The frame is stamped before the gate is asked, so the touch menu and the touch list learn of
  // the two-finger gesture even when no shortcuts open.
  const int frame = static_cast<int>(engine::Clock::FrameCount());
  ui::TouchMenu::SetPinchEndFrameCount(frame);
  ui::TouchList::SetPinchEndFrameCount(frame);
  if (!canShow(false)) return;
  // The shortcuts lead into the open world: a feature's map and a team member's place in a team
  // keep them shut, which the player hears, with what can be done here.
  if (IsInsMap(hub::World().MapType(hub::Role().MapCfgId()))) {
    Say(std::string(kNoShortcutsHere) + "。" + HereHint());
  } else if (hub::Team().GetTeamState() == hub::ITeam::TeamMember) {
    Say(Utils::GetTTSText(TTS_NOT_WHILE_TEAMED) + Utils::GetTTSText(TTS_SHORTCUTS) + "。" +
        HereHint());
  } else {
    Open("ShortcutPanel");
    holdNoticesForPlayer();
    return;
  }
  // Reached only by the two spoken refusals, since the branch that opens the panel returns early.
  // It keeps the idle hint from following right after them.
  hub::Role().RecordLastOperationTime();
}

void MistPanel::OnLongTap2Fingers(const engine::Gesture& g) {
  // The console needs a fully cleared mist: an alpha of 0.5 already switches the cameras on but
  // still counts as not clear here.
  const bool console = hub::Startup().HasMainRoot() && mAlpha == 0;
  // Asked before the frame is marked: the gate refuses every gesture of a marked frame.
  const bool unheard = !console && HeardHereOnly(g);
  mLongTap2FingersFrameCount = engine::Clock::FrameCount();
  if (console) {
    if (!Shown("GmConsole")) ViewManager::GetInstance().ShowView("GmConsole", LAYER_ALERT);
    return;
  }
  // The console stays hidden behind the mist: the long tap is answered as any gesture that
  // nothing here takes. An account the console would open for hears what it waits for; any
  // other hears what can be done here.
  if (!unheard) return;
  Say(hub::Startup().HasMainRoot() && GmConsole::Allowed() ? kConsoleWantsClearMist : HereHint());
  hub::Role().RecordLastOperationTime();
}

// Appends one digit per swipe, so up, up, right gives "112". The time is renewed by each swipe,
// which makes mOneStep the longest pause between two swipes and not a limit for the whole code.
void MistPanel::OnSwipeEnd(const engine::Gesture& g) {
  isStart = true;
  mStartTime = Now();
  switch (g.swipe) {
    case SwipeDirection::Up:
      mPassword += '1';
      break;
    case SwipeDirection::Right:
      mPassword += '2';
      break;
    case SwipeDirection::Down:
      mPassword += '3';
      break;
    case SwipeDirection::Left:
      mPassword += '4';
      break;
    default:
      break;
  }
  // The swipe that completes the code is answered by the mist's change (TickPassword).
  if (CodeEntered()) return;
  AnswerUnheardSwipe(g);
}

bool MistPanel::CodeEntered() const {
  // An empty code would match before any digit: it never matches.
  const std::string& code = cfg::Consts::MIST_PASSWORD;
  return isStart && !code.empty() && mPassword == code;
}

// A gesture that nothing but the base screen listens to (no panel is open, nothing in reach)
// would go unanswered. Not while the gate is closed (the role held by a speaking
// panel, a plot, a battle) or a guide runs: the gesture is not the player's to use then.
bool MistPanel::HeardHereOnly(const engine::Gesture& g) {
  // This panel's own listener is one of those counted, so a count above 1 means that another panel
  // hears the gesture too and will answer it.
  if (g.fingerIndex != 0) return false;
  if (engine::Gestures::Instance().ListenerCount(g.kind) > 1) return false;
  return !hub::Guide().IsGuiding() && canShow(false);
}

// OperationTip gives 0 for maps without a hint, such as Market. A player who has just made a
// gesture still gets an answer, so the general tips stand in.
std::string MistPanel::HereHint() {
  const int text = OperationTip();
  return Utils::GetTTSText(text != 0 ? text : TTS_OPERATION_TIPS_WITHOUT_MAIN);
}

// Returns true only when it has spoken, which tells the caller to stop. It stays silent for a
// second finger, during a guide, and when another listener takes the gesture.
bool MistPanel::AnswerInBattle(const engine::Gesture& g) {
  if (g.fingerIndex != 0 || !hub::Battle().InBattle() || hub::Guide().IsGuiding()) return false;
  if (engine::Gestures::Instance().ListenerCount(g.kind) > 1) return false;
  Say(Utils::GetTTSText(TTS_IN_BATTLE));
  return true;
}

// Such a swipe is answered with what can be done here, the hint of the map.
void MistPanel::AnswerUnheardSwipe(const engine::Gesture& g) {
  // The battle is tested first because HeardHereOnly asks the gate, which is closed during a
  // battle and would end the method without a word.
  if (AnswerInBattle(g)) return;
  if (g.touchCount >= 2 || !HeardHereOnly(g)) return;
  Say(HereHint());
  hub::Role().RecordLastOperationTime();
}

// Such a double tap finds no character or spot in reach: the base screen says so, and what can
// be done here.
void MistPanel::AnswerUnheardDoubleTap(const engine::Gesture& g) {
  // One-finger taps only: the caller has sent two-finger taps to OnDoubleTap2Fingers and has dealt
  // with battles.
  if (!HeardHereOnly(g)) return;
  std::string line = kNothingInReach;
  line += "。";
  line += HereHint();
  Say(line);
  hub::Role().RecordLastOperationTime();
}

// --- Per frame -------------------------------------------------------------------------------

void MistPanel::Tick() {
  SpokenPanel::Tick();
  if (!IsShow()) return;
  TickPassword();
  // Read once per frame. The value handed on to TickMountSound is still the old one when
  // TickIdleHint has just spoken and restarted the clock.
  const float idle = Now() - hub::Role().LastOperationTime();
  bool skipRest = false;
  // skipRest is set on a wedding map alone, where it also silences the banquet hints and the mount
  // sound.
  TickIdleHint(idle, skipRest);
  if (skipRest) return;
  TickBanquetHints();
  TickMountSound(idle);
}

void MistPanel::TickPassword() {
  if (isStart) {
    const std::string& code = cfg::Consts::MIST_PASSWORD;
    if (CodeEntered()) {
      // Only a fully opaque mist is cleared; from any other value, 0.3 for instance, the code
      // brings the mist back.
      const bool clear = mAlpha == 1;
      SetMainAlpha(clear ? 0.0f : 1.0f);
      // Nothing shows the mist to a player who hears the game: the code says what it did.
      Say(clear ? kMistCleared : kMistBack);
      hub::Role().RecordLastOperationTime();
      mPassword.clear();
    } else if (!code.empty() && mPassword.size() >= code.size()) {
      // A wrong entry is dropped whole once it is as long as the code; there is no sliding match.
      // With a code of four swipes, one stray swipe at the start spoils the attempt, and the
      // fourth swipe empties the entry.
      mPassword.clear();
    }
    if (Now() - mStartTime > mOneStep) {
      isStart = false;
      mPassword.clear();
    }
  }
  // SetMainAlpha leaves mAlpha untouched. The change, whether from the code or from elsewhere, is
  // picked up here, and updateAlpha then switches the cameras as well.
  if (hub::Startup().MistAlpha() != mAlpha) updateAlpha();
}

void MistPanel::TickIdleHint(float idle, bool& skipRest) {
  // An interval of 0 or less (the constant missing from the data) would speak every frame.
  const int interval = cfg::Consts::OPERATION_TIPS_INTERVAL;
  // idle is in seconds and the constant in milliseconds: with an interval of 20000, 20.5 seconds
  // of rest give 20500 and the hint is due.
  if (interval <= 0 || idle * 1000.0f <= static_cast<float>(interval)) return;
  if (!canShow(false, PopUps::Any) || hub::Guide().IsGuiding()) return;
  const int loaded = hub::World().MapCfgId();
  // The banquet map has its own hints in TickBanquetHints, so the general one stays out of their
  // way. The other hints still run, as skipRest is not set.
  if (loaded == hub::Faction().BanquetMapCfgId() ||
      loaded == hub::Pvp().FactionFightBattleMapCfgId())
    return;
  if (hub::World().MapType(hub::Role().MapCfgId()) == MapType::Wedding) {
    skipRest = true;
    return;
  }
  const int text = OperationTip();
  if (text == 0) return;
  Say(Utils::GetTTSText(text));
  // Restarts the interval, so the hint returns after another full interval and not in the next
  // frame.
  hub::Role().RecordLastOperationTime();
}

// Picks the hint from map type and team place: a team member hears the member's text, and on a
// normal map others hear the one with the main menu only once FN_MAIN is open. 0 means that this
// map has no hint.
int MistPanel::OperationTip() {
  const int type = hub::World().MapType(hub::Role().MapCfgId());
  const bool member = hub::Team().GetTeamState() == hub::ITeam::TeamMember;
  if (IsNormalMap(type))
    return member                                 ? TTS_TEAM_MEMBER_OPERATION_TIPS
           : hub::Guide().IsFunctionOpen(FN_MAIN) ? TTS_OPERATION_TIPS_WITH_MAIN
                                                  : TTS_OPERATION_TIPS_WITHOUT_MAIN;
  if (HasInsMainPanelMap(type))
    return member ? TTS_TEAM_MEMBER_INS_OPERATION_TIPS : TTS_INS_OPERATION_TIPS;
  return 0;
}

void MistPanel::SayBanquet(const std::string& text) {
  const float now = Now();
  TTSInfoPtr info = Say(text);
  // The pause until the next hint counts from the end of the speech: a line begun at 100 s that
  // lasts 2500 ms sets 102.5. Without speech info it counts from now.
  mCycleTipsTime = now + (info ? static_cast<float>(info->duration / 1000.0) : 0.0f);
}

void MistPanel::TickBanquetHints() {
  if (!isLoginin) return;
  const int banquet = hub::Faction().BanquetMapCfgId();
  const bool onBanquet = banquet > 0 && hub::World().MapCfgId() == banquet;
  if (!onBanquet || QuizPanelShown()) return;
  // Negative while the last hint is still being spoken, so no threshold below can be met then. d
  // is in seconds: a constant of 5000 gives 5, and the first two hints wait for 15 seconds of
  // silence.
  const double gap = static_cast<double>(Now()) - static_cast<double>(mCycleTipsTime);
  const double d = cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG / 1000.0;
  const int team = hub::Team().GetTeamState();
  const bool inFight = hub::Pvp().MyFactionInFight();
  // An open question goes first until the player has answered them all. This hint does not ask the
  // gate, unlike the two others.
  if (hub::Faction().QuestionOpen() && !hub::Faction().HadAnswerAllQuestion()) {
    if (gap > 3 * d) {
      std::string text =
          Utils::GetTTSText(TTS_IN_PROGRESS,
                            {hub::Activities().ActivityTTSName(hub::IActivities::BangPaiHeJiu)}) +
          ",";
      if (team != hub::ITeam::NoTeam) text += Utils::GetTTSText(TTS_TIP_PLEASE_QUIT_TEAM) + ",";
      SayBanquet(text + Utils::GetTTSText(TTS_TIP_FACTION_ANSWER));
    }
  } else if (!inFight && canShow(false, PopUps::Any)) {
    if (gap > 3 * d)
      SayBanquet(Utils::GetTTSText(team == hub::ITeam::TeamMember
                                       ? TTS_TEAM_MEMBER_INS_OPERATION_TIPS
                                       : TTS_INS_OPERATION_TIPS));
  }
  // A hint just spoken above counts: the gap is taken again.
  const double gapNow = static_cast<double>(Now()) - static_cast<double>(mCycleTipsTime);
  // Waits for four times d where the others wait for three. After a hint in this same frame gapNow
  // is zero or negative, so two hints never follow each other at once.
  if (inFight && hub::Pvp().FactionFightIsPrepare() && canShow(false, PopUps::Any) &&
      gapNow > 4 * d) {
    SayBanquet(
        Utils::GetTTSText(team == hub::ITeam::NoTeam ? TTS_TIP_PREPARE : TTS_TIP_WAIT,
                          {hub::Pvp().OpponentFactionName(),
                           hub::Activities().ActivityTTSName(hub::IActivities::BangPaiLianSai)}));
  }
}

void MistPanel::TickMountSound(float idle) {
  const int wait = cfg::Consts::MOUNT_AWAIT_TIME;
  // A missing constant (below 1) switches the sound off. Without a valid sound the method returns
  // before the clock is touched, so a role without one does not delay the idle hint.
  if (wait < 1 || idle * 1000.0f <= static_cast<float>(wait)) return;
  const int audio = hub::Mounts().AwaitAudio();
  if (audio < 1) return;
  StartRoutine(ReceiveAudioPlay(audio));
  hub::Role().RecordLastOperationTime();
}

// The sound is held by the suspended routine until it has played once. Without an audio
// controller, or when the sound cannot be created, the routine ends silently.
engine::Routine MistPanel::ReceiveAudioPlay(int audioId) {
  AudioController* audio = AudioController::Instance();
  if (audio == nullptr) co_return;
  AudioPtr sound = audio->Create(audioId, nullptr, {}, "");
  if (!sound) co_return;
  sound->Play();
  co_await sound->WaitPlayOnce();
}

// --- The mist --------------------------------------------------------------------------------

void MistPanel::updateAlpha() {
  mAlpha = std::clamp(hub::Startup().MistAlpha(), 0.0f, 1.0f);
  if (m_main) SetWidgetAlpha(m_main, mAlpha);
  // Any alpha below 1 lets something be seen, so both cameras run; they are off only behind a
  // fully opaque mist.
  const bool see = mAlpha < 1;
  hub::World().EnableCamera(see);
  hub::Battle().EnableCamera(see);
}

// Shows the new value at once but leaves mAlpha and the cameras to updateAlpha, which Tick calls
// when it finds the two values apart.
void MistPanel::SetMainAlpha(float alpha) {
  hub::Startup().SetMistAlpha(alpha);
  if (m_main) SetWidgetAlpha(m_main, alpha);
}

void MistPanel::onChangeMist(bool wantnew) {
  if (m_background)
    SetUITextureName(m_background, wantnew ? kNewMistTexture : cfg::Consts::UITEXTURE_PATH_MIST);
  hub::Role().SetNewMist(wantnew);
}

// --- Events ----------------------------------------------------------------------------------

void MistPanel::OnBroadBattleFinished() {
  // A guide decides for itself what comes after a battle, so the follow-up is dropped for good and
  // not merely put off.
  if (hub::Guide().IsGuiding()) {
    mBroadBattleJustFinished = false;
    return;
  }
  mBroadBattleJustFinished = true;
  ViewQueue* queue = ViewQueue::Instance();
  if (queue == nullptr || queue->IsEmpty()) broadBattleFinished();
}

void MistPanel::broadBattleFinished() {
  if (!mBroadBattleJustFinished) return;
  // Cleared before any panel opens, so a queue that empties again meanwhile cannot run the
  // follow-up twice.
  mBroadBattleJustFinished = false;
  hub::Team().ShowTeamChatPanelIfCan();
  hub::Activities().ShowSpringChatPanelIfCan();
  const int type = hub::World().MapType(hub::Role().MapCfgId());
  if (type == MapType::FactionPK && hub::Pvp().HasOpponentTeams()) Open("FactionFightPanel");
  if (type == MapType::grab) Open("GrabPanel");
  // Independent of the map checks above, so a map panel and a battle panel may both open. For
  // Contest only the team leader gets the panel.
  switch (hub::Battle().BattleType()) {
    case DataPK:
      Open("LadderPanel");
      return;
    case Contest:
      if (hub::Team().GetTeamState() == hub::ITeam::TeamLeader) Open("TeamContestPanel");
      return;
    case Recall:
      Open("RecallPanel");
      return;
    case Bloody:
      Open("BloodyPanel");
      return;
    case Tower:
      Open("TowerPanel");
      return;
    case BuddyTower:
      Open("BuddyTowerPanel");
      return;
    case NewTower:
      if (!hub::Challenges().IsNewTowerMaxFloor()) Open("NewTowerPanel");
      return;
    default:
      return;
  }
}

void MistPanel::OnFightStageChange(int) {
  // Set before the checks, so a new stage restarts the pause of the cyclic hints even if nothing
  // is announced.
  mCycleTipsTime = Now();
  const int banquet = hub::Faction().BanquetMapCfgId();
  if (banquet <= 0 || hub::Role().MapCfgId() != banquet || !hub::Pvp().FactionFightIsPrepare())
    return;
  const int opponent = hub::Pvp().OpponentFactionId();
  // A negative id says nothing. 0 has a text of its own, and only a positive id is announced with
  // level and stage.
  if (opponent < 0) return;
  if (opponent == 0)
    SayBanquet(Utils::GetTTSText(TTS_LUNKONG));
  else
    SayBanquet(Utils::GetTTSText(TTS_BANGHUILIANSAI) + hub::Pvp().FightLevelAndStageSpoken() +
               Utils::GetTTSText(TTS_KAISHI));
}

// Speaks the opening once; while the question stays open, TickBanquetHints repeats the request to
// answer. A quiz panel already showing makes the announcement needless.
void MistPanel::OnOpenQuestion() {
  mCycleTipsTime = Now();
  const int banquet = hub::Faction().BanquetMapCfgId();
  if (banquet <= 0 || hub::Role().MapCfgId() != banquet || QuizPanelShown()) return;
  SayBanquet(Utils::GetTTSText(
                 TTS_START, {hub::Activities().ActivityTTSName(hub::IActivities::BangPaiHeJiu)}) +
             Utils::GetTTSText(TTS_TIP_FACTION_ANSWER));
}

void MistPanel::OnEnterMapFinished(int mapId) {
  fillInfo();
  // Without the main root only the status line is refreshed, and no panel is touched.
  if (!hub::Startup().HasMainRoot()) return;
  const int banquet = hub::Faction().BanquetMapCfgId();
  if (banquet > 0 && mapId == banquet) mCycleTipsTime = Now();
  const cfg::HomegameConstCfg* homegame = cfg::HomegameConstCfg::First();
  if (homegame && homegame->mapId > 0 && mapId == homegame->mapId) ShowChildView("HomegamePanel");
  const int type = hub::World().MapType(hub::Role().MapCfgId());
  if (type != MapType::grab) HideIfShown("GrabPanel");
  const int fightMap = hub::Pvp().FactionFightBattleMapCfgId();
  // The id must be positive, so an unset id cannot match. The fight's entry goes through the
  // pop-up queue and takes its turn behind what is waiting there.
  if (fightMap > 0 && mapId == fightMap) {
    if (ViewQueue* queue = ViewQueue::Instance())
      queue->Add(std::make_shared<FactionFightViewContext>());
    else
      engine::Log::Error("[MistPanel.OnEnterMapFinished] no pop-up queue for the faction fight");
  }
  if (type == MapType::Wedding) {
    HideIfShown("TeamChatPanel");
    HideIfShown("TeamPanel");
    HideIfShown("MainPanel");
    if (!Shown("MarryChatPanel")) Open("MarryChatPanel");
  } else if (Shown("MarryChatPanel")) {
    HideIfShown("MarryChatPanel");
    HideIfShown("GiveCandyPanel");
    HideIfShown("SendCashGiftPanel");
  } else if (type == MapType::Quanfuzhengba || type == MapType::Spousefuzhengba) {
    HideIfShown("MainPanel");
    HideIfShown("TeamPanel");
    HideIfShown("ActivityPanel");
  }
  hub::Team().ShowTeamChatPanelIfCan();
}

void MistPanel::OnRemind(int type) {
  // 0 flowers, 1 hug, 2 kiss; any other type has no sound.
  if (type < 0 || type > 2) return;
  // An id below 1 means no sound is set for this kind.
  const int audio = hub::Relations().SpouseInteractionAudio(type);
  if (audio >= 1) StartRoutine(ReceiveAudioPlay(audio));
}

// --- Markers ---------------------------------------------------------------------------------

void MistPanel::UiSize(float& w, float& h) {
  // Gives the UI size in the units of the layout: the height comes from the UI root and the width
  // follows the screen's shape. With a height of 640 on a 1280 by 720 screen the width is about
  // 1138; without a screen height it is 960.
  auto* root = ViewManager::GetInstance().uiRoot();
  h = root ? static_cast<float>(root->activeHeight()) : 640.0f;
  const float sw = static_cast<float>(engine::Device::ScreenWidth());
  const float sh = static_cast<float>(engine::Device::ScreenHeight());
  w = sh > 0 ? h * sw / sh : h * 1.5f;
}

void MistPanel::placeMenu() {
  placeTouchMenuEffect(3, 4);
}

void MistPanel::placeTouchMenuEffect(int row, int col) {
  if (row < 1 || col < 1) return;
  float w = 0, h = 0;
  UiSize(w, h);
  for (int r = 0; r < row; ++r) {
    for (int c = 0; c < col; ++c) {
      // Markers are numbered row by row: with 4 columns, row 1 and column 2 give marker 6.
      const size_t k = static_cast<size_t>(r * col + c);
      if (k >= m_menus.size() || !m_menus[k]) continue;  // the layout has fewer markers
      // Centres the marker in its cell, with the origin in the middle of the screen and y pointing
      // up. For 960 by 640 and 3 rows of 4, the first cell's centre is at x = -360, y = 213.3.
      m_menus[k]->SetLocalPosition({w / col * (c + 0.5f) - w / 2, h / 2 - h / row * (r + 0.5f), 0});
    }
  }
}

// Spreads up to ten bars over ten equal columns, at the middle height of a band that hangs from
// the top edge. With a ratio of 0.6 and a height of 640 the band is 384 high and its middle lies
// at y = 128.
void MistPanel::placeBar() {
  float w = 0, h = 0;
  UiSize(w, h);
  const float ratio = cfg::Consts::TOUCH_LIST_VALID_RATIO;
  for (size_t i = 0; i < m_bars.size() && i < 10; ++i)
    if (m_bars[i])
      m_bars[i]->SetLocalPosition(
          {w / 10 * (static_cast<float>(i) + 0.5f) - w / 2, (0.5f - ratio / 2) * h, 0});
}

void MistPanel::OnTouchMenuShow(int row, int col, int count, int level) {
  // The markers belong to the opaque mist: with any transparency nothing is drawn here, nor for
  // lists, swipes, double taps and single buttons.
  if (mAlpha < 1 || !m_menusObj) return;
  m_menusObj->SetActive(true);
  float scale = 1;
  if (level >= 0 && level < static_cast<int>(mListMenuLevelScale.size()))
    scale = mListMenuLevelScale[static_cast<size_t>(level)];
  else
    engine::Log::Error("[MistPanel.OnTouchMenuShow] illegal menu level " + std::to_string(level));
  // Each menu may have another grid, so the markers are placed anew; only the first count of them
  // are then switched on.
  placeTouchMenuEffect(row, col);
  for (size_t i = 0; i < m_menus.size(); ++i) {
    if (!m_menus[i]) continue;
    m_menus[i]->SetActive(static_cast<int>(i) < count);
    m_menus[i]->SetLocalScale({scale, scale, scale});
  }
}

void MistPanel::OnTouchListShow(int count) {
  if (mAlpha < 1 || !m_barsObj) return;
  m_barsObj->SetActive(true);
  for (size_t i = 0; i < m_bars.size(); ++i)
    if (m_bars[i]) m_bars[i]->SetActive(static_cast<int>(i) < count);
}

void MistPanel::OnSwipe(const engine::Gesture& g) {
  if (mAlpha < 1 || !m_touch) return;
  // A hide still pending from the last lift of the finger would otherwise switch the marker off in
  // the middle of this swipe.
  StopRoutine("hideTouch");
  m_touch->SetActive(true);
  m_touch->SetLocalPosition(ViewManager::GetUiPosFromTouchPos({g.x, g.y}));
}

// Leaves the marker visible for another 0.6 seconds. An inactive marker needs no routine.
void MistPanel::OnTouchUp() {
  if (m_touch && m_touch->ActiveSelf()) StartRoutine("hideTouch", hideTouch());
}

engine::Routine MistPanel::hideTouch() {
  co_await engine::Seconds(0.6);
  if (m_touch) m_touch->SetActive(false);
}

void MistPanel::OnDoubleTaped() {
  if (mAlpha < 1 || !m_doubletap) return;
  // The stored position is used only while it is fresh. An older one belongs to an earlier tap and
  // would put the marker in the wrong place.
  if (Now() - mDoubleTapTime > 0.2f) return;
  m_doubletap->SetActive(true);
  m_doubletap->SetLocalPosition(ViewManager::GetUiPosFromTouchPos({mDoubleTapX, mDoubleTapY}));
  StartRoutine("hideDoubleTap", hideDoubleTap());
}

engine::Routine MistPanel::hideDoubleTap() {
  co_await engine::Seconds(0.6);
  if (m_doubletap) m_doubletap->SetActive(false);
}

// Two markers serve all buttons. Button A gets the first and B the second; a third button C takes
// the second from B, whose entry is erased, so hiding B later does not switch off C's marker.
void MistPanel::OnSingleButtonShow(engine::SceneObject* button) {
  if (mAlpha < 1 || button == nullptr) return;
  bool firstPlaced = false;
  for (const auto& [b, marker] : mDicGo2SingleButton)
    if (marker == m_singlebutton1) firstPlaced = true;
  engine::SceneObject* marker = firstPlaced ? m_singlebutton2 : m_singlebutton1;
  if (marker == nullptr) return;
  // A marker taken from another button leaves that button unmarked.
  for (auto it = mDicGo2SingleButton.begin(); it != mDicGo2SingleButton.end();)
    it = it->second == marker ? mDicGo2SingleButton.erase(it) : std::next(it);
  marker->SetActive(true);
  marker->SetPosition(button->Position());
  mDicGo2SingleButton[button] = marker;
}

// A button without an entry, because its marker was taken or never given, changes nothing.
void MistPanel::OnSingleButtonHide(engine::SceneObject* button) {
  auto it = mDicGo2SingleButton.find(button);
  if (it == mDicGo2SingleButton.end()) return;
  if (it->second) it->second->SetActive(false);
  mDicGo2SingleButton.erase(it);
}

engine::SceneObject* MistPanel::SingleButtonMarker(engine::SceneObject* button) const {
  auto it = mDicGo2SingleButton.find(button);
  return it == mDicGo2SingleButton.end() ? nullptr : it->second;
}

// --- The status line -------------------------------------------------------------------------

void MistPanel::fillInfo() {
  // Going offline hides the line whatever the mist, which is why this test stands before the one
  // for the opaque mist.
  if (!hub::Connection().IsOnline()) {
    if (m_info) m_info->SetActive(false);
    return;
  }
  // While the mist is opaque the line is neither refreshed nor hidden.
  if (mAlpha == 1) return;
  if (m_info) m_info->SetActive(true);
  const int mapId = hub::Role().MapCfgId();
  const cfg::MapCfg* map = cfg::MapCfg::Get(mapId);
  char pos[64];
  // One decimal each for X and Z: 12.34 and 5 give "(12.3,5.0)". snprintf cuts the text to the
  // buffer, so extreme values cannot overrun it.
  std::snprintf(pos, sizeof pos, "(%.1f,%.1f)", static_cast<double>(hub::Role().PosX()),
                static_cast<double>(hub::Role().PosZ()));
  SetLabelText(txt_info, "用户：" + hub::Connection().UserId() + " " + hub::Role().Name() + " (" +
                             std::to_string(hub::Role().RoleId()) + ") " + "地图：" +
                             (map ? map->name : std::string()) + " " + std::to_string(mapId) + pos);
}

engine::Event<> MistPanel::OnCheckShow{"MistPanel.OnCheckShow"};
engine::Event<bool> MistPanel::OnChangeMist{"MistPanel.OnChangeMist"};
