/*
 * Gives a speaking panel its tip with a timed repeat, its waits for the voice, its listeners and
 * its hold on the role. Lines pass through Speak, which notes an accepted one as the panel's own;
 * a refused one waits in a routine or, for an alert, in the shared turn queue. Tick compares the
 * clock with mLastTipsTime, which the speaking methods move, to decide when RepeatTip is due.
 * beforeShow clears what an earlier showing left, and EndShowing undoes the joins, the waits and
 * the hold on both hide and destroy.
 */
#include "shell/SpokenPanel.h"

#include <algorithm>

#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/SceneObject.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "shell/NoticeViewContext.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "shell/Turn.h"
#include "shell/ViewQueue.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"

namespace shell {

namespace {
constexpr const char* kTipWaitRoutine = "SpokenPanel.TipWhenFree";
constexpr const char* kSayWaitRoutine = "SpokenPanel.SayWhenFree";

// A repeat due while another line holds the voice is an unasked line: it waits its turn behind
// the lines that wait for theirs already; the routine ends when it comes, and the next tick
// repeats.
engine::Routine RepeatTurn(bool takesTheScreen) {
  co_await UntilTurn(LineKind::Unasked,
                     [takesTheScreen] { return MayBegin(LineKind::Unasked, takesTheScreen); });
}

}  // namespace

SpokenPanel::~SpokenPanel() {
  LeaveAll();
  LeaveUnused();
  // Gone without its destroy hook: its hold no longer counts (the hub may be gone already).
  if (mHoldsRole) --sRoleHolds;
}

TTSController* SpokenPanel::Speech() {
  return TTSController::Instance();
}

int SpokenPanel::TipDelayMs() const {
  return cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG;
}

// A refused line leaves mOwnSpeech as it was, so SpeaksOwn and StopOwnSpeech still refer to the
// last line that was accepted.
TTSInfoPtr SpokenPanel::Speak(const std::string& text, engine::SpeechPriority priority) {
  TTSController* tts = Speech();
  if (tts == nullptr) {
    engine::NotAvailable(Owner().Name() + ".Say", "speech");
    return nullptr;
  }
  TTSInfoPtr info = tts->Synthesis(text, priority);
  if (info && info->succeed) mOwnSpeech = info;
  return info;
}

bool SpokenPanel::RefusedForTheVoice(const TTSInfoPtr& info, const std::string& text) {
  // A refusal shows as a speech already finished without success. An empty text or a silent voice
  // rules out waiting, because no other line's end would help then.
  return info && info->finished && !info->succeed && !text.empty() && Speech() &&
         Speech()->IsSpeaking();
}

// The caller gets the info of the first attempt, even when it was refused. The later speech of the
// waiting line is not handed back, so a caller that needs it should use SayOnce and do its own
// waiting.
TTSInfoPtr SpokenPanel::Say(const std::string& text, engine::SpeechPriority priority) {
  TTSInfoPtr info = SayOnce(text, priority);
  if (RefusedForTheVoice(info, text) && IsShow())
    StartRoutine(kSayWaitRoutine, SayWhenFree(text, priority));
  return info;
}

TTSInfoPtr SpokenPanel::SayOnce(const std::string& text, engine::SpeechPriority priority) {
  TTSInfoPtr info = Speak(text, priority);
  if (info && info->succeed) {
    // The repeat waits for the line's end: a repeat due meanwhile would cut it.
    const float end = static_cast<float>(engine::Clock::RealTime() + info->duration / 1000.0);
    // The end only moves later. With a tip end of 101 s, a line of 2000 ms begun at 100 s moves it
    // to 102 s, while one of 500 ms changes nothing. The largest float means that no repeat is
    // being counted, and it stays.
    if (mLastTipsTime != std::numeric_limits<float>::max() && end > mLastTipsTime)
      mLastTipsTime = end;
  }
  return info;
}

engine::Routine SpokenPanel::SayWhenFree(std::string text, engine::SpeechPriority priority) {
  // Its turn: the voice is free and no question takes the screen over the panel.
  const bool own = TakesTheScreen();
  co_await UntilTurn(LineKind::Unasked, [own] { return MayBegin(LineKind::Unasked, own); });
  // Goes through Say, not Speak, so a line refused again starts a new wait and an accepted one
  // still pushes the repeat back.
  Say(text, priority);
}

bool SpokenPanel::SpeaksOwn() const {
  TTSController* tts = Speech();
  return tts != nullptr && tts->Speaks(mOwnSpeech);
}

void SpokenPanel::StopOwnSpeech() {
  // The waits are stopped before the voice, so no waiting line of this panel can take the voice
  // that is freed here.
  StopRoutine(kSayWaitRoutine);
  StopRoutine(kTipWaitRoutine);
  if (TTSController* tts = Speech()) tts->Stop(mOwnSpeech);
  mOwnSpeech.reset();
}

// The count starts from now even when Speak returns null. With a speech, the estimate in
// milliseconds is added: a tip of 3000 ms begun at 50 s ends at 53 s.
TTSInfoPtr SpokenPanel::SpeakTipNow(const std::string& text, engine::SpeechPriority priority) {
  const double now = engine::Clock::RealTime();
  mLastTipsTime = static_cast<float>(now);
  TTSInfoPtr info = Speak(text, priority);
  if (info) mLastTipsTime = static_cast<float>(now + info->duration / 1000.0);
  return info;
}

TTSInfoPtr SpokenPanel::SpeakTip(const std::string& text, engine::SpeechPriority priority) {
  // A new tip supersedes one still waiting, which would otherwise be said after it and be out of
  // date.
  StopRoutine(kTipWaitRoutine);
  TTSInfoPtr info = SpeakTipNow(text, priority);
  // Refused at once because a more urgent line holds the voice: said when its turn comes.
  if (RefusedForTheVoice(info, text)) TipWaits(text, priority, false);
  return info;
}

bool SpokenPanel::InTurnBesidePopUps() const {
  // Its own line it replaces (a new alert the one before).
  return MayBegin(LineKind::Alert, TakesTheScreen()) || SpeaksOwn();
}

TTSInfoPtr SpokenPanel::SpeakTipInTurn(const std::string& text, engine::SpeechPriority priority) {
  // An empty text does not wait, as there is nothing to be heard whole.
  if (!text.empty() && !InTurnBesidePopUps()) {
    StopRoutine(kTipWaitRoutine);
    TipWaits(text, priority, true);
    return nullptr;
  }
  TTSInfoPtr info = SpeakTip(text, priority);
  AlertBegun(info);
  return info;
}

void SpokenPanel::TipWaits(const std::string& text, engine::SpeechPriority priority,
                           bool popUpsToo) {
  // The largest float keeps Tick from finding a repeat due while the tip has not been said yet.
  mLastTipsTime = std::numeric_limits<float>::max();
  if (!popUpsToo) {
    mTipWait = StartRoutine(kTipWaitRoutine, TipWhenFree(text, priority));
    return;
  }
  // An alert waits in the turn's own queue: it outlives the panel (a menu the player opens
  // meanwhile may close it) and is said in its turn all the same.
  ++mAlertsWaiting;
  // Raised before the line is handed over, so the count cannot fall below zero even if the
  // callback runs at once. The callback touches members through `this`, which WhileAlive makes
  // harmless once the panel is gone; without a speech the repeat counts from the moment of the
  // call.
  auto begun = WhileAlive<const TTSInfoPtr&>([this](const TTSInfoPtr& info) {
    --mAlertsWaiting;
    const double now = engine::Clock::RealTime();
    mLastTipsTime = static_cast<float>(now + (info ? info->duration : 0) / 1000.0);
  });
  shell::Say(text, LineKind::Alert, priority, std::move(begun));
}

engine::Routine SpokenPanel::TipWhenFree(std::string text, engine::SpeechPriority priority) {
  // Read once before the wait, so the condition calls no virtual method of the panel while it is
  // polled.
  const bool own = TakesTheScreen();
  co_await UntilTurn(LineKind::Unasked, [own] { return MayBegin(LineKind::Unasked, own); });
  SpeakTipNow(text, priority);
}

void SpokenPanel::RestartTipCount() {
  StopRoutine(kTipWaitRoutine);
  mLastTipsTime = static_cast<float>(engine::Clock::RealTime());
}

void SpokenPanel::SetTipEnd(double realTime) {
  StopRoutine(kTipWaitRoutine);
  mLastTipsTime = static_cast<float>(realTime);
}

void SpokenPanel::StopTips() {
  StopRoutine(kTipWaitRoutine);
  mLastTipsTime = std::numeric_limits<float>::max();
}

// Runs the cheap checks first and leaves as soon as one says no. With a tip end of 53 s and a
// delay of 10000 ms, nothing happens up to and including 63 s. The tip end itself is left alone
// here: RepeatTip has to speak a tip or restart the count, or the repeat stays due on the next
// tick.
void SpokenPanel::Tick() {
  const int delay = TipDelayMs();
  if (delay <= 0 || !IsShow()) return;
  if (engine::Clock::RealTime() <= static_cast<double>(mLastTipsTime) + delay / 1000.0) return;
  if (!TipRepeats() || hub::Guide().IsGuiding()) return;
  // Not over a question that takes the screen (the next tick after it is gone repeats), nor
  // over an alert of its own still waiting; nor over another line, nor before the lines that
  // wait their turn already: the repeat waits for its own turn behind them.
  if (mTipWait.Running() || mAlertsWaiting > 0 ||
      (!TakesTheScreen() && engine::Gestures::Instance().Captured()))
    return;
  // The panel's own line does not hold the repeat back, since the panel may replace its own words.
  if (!MayBegin(LineKind::Unasked, TakesTheScreen()) && !SpeaksOwn()) {
    mTipWait = StartRoutine(kTipWaitRoutine, RepeatTurn(TakesTheScreen()));
    return;
  }
  RepeatTip();
}

void SpokenPanel::WhenSpoken(const TTSInfoPtr& info, std::function<void()> then) {
  if (!info) {
    then();
    return;
  }
  auto guarded = WhileAlive<>(std::move(then));
  // Assigned, not added: a second WhenSpoken on the same speech replaces the first callback.
  info->OnFinish = [guarded](const TTSInfoPtr&) { guarded(); };
}

void SpokenPanel::ThenWhileShown(const TTSInfoPtr& info, std::function<void()> then) {
  // Only in the showing that asked: a later showing cuts the words off and opens afresh.
  WhenSpoken(info, [this, showing = mShowings, then = std::move(then)] {
    // The number is compared as well as IsShow(), because a panel hidden and shown again before
    // the speech ends would pass IsShow() alone.
    if (IsShow() && showing == mShowings && then) then();
  });
}

TTSInfoPtr SpokenPanel::Notice(int textId) {
  return Notice(Utils::GetString(textId), Utils::GetTTSText(textId));
}

TTSInfoPtr SpokenPanel::Notice(const std::string& shown, const std::string& spoken) {
  if (mTipLabel != nullptr) SetLabelText(mTipLabel, shown);
  return SpeakTip(spoken);
}

void SpokenPanel::NoticeThen(int textId, std::function<void()> then) {
  NoticeThen(Utils::GetString(textId), Utils::GetTTSText(textId), std::move(then));
}

void SpokenPanel::NoticeThen(const std::string& shown, const std::string& spoken,
                             std::function<void()> then) {
  NoticeIn(mTipLabel, shown, spoken, std::move(then));
}

// SpeakTip may return the info of a refused tip that now waits its turn. `then` follows that first
// info, so it can run before the waiting tip is heard.
void SpokenPanel::NoticeIn(engine::SceneObject* label, const std::string& shown,
                           const std::string& spoken, std::function<void()> then) {
  if (label != nullptr) SetLabelText(label, shown);
  ThenWhileShown(SpeakTip(spoken), std::move(then));
}

// The timer's id is known only after TimeUtil returns it, so the callback reads it from a shared
// int filled in afterwards. The id leaves mDelays before `fn` runs, so code in `fn` that destroys
// the panel does not cancel the call it is in.
int SpokenPanel::DelayCall(float seconds, std::function<void()> fn) {
  auto call = WhileAlive<>(std::move(fn));
  engine::Handle<SpokenPanel> self(this);
  auto id = std::make_shared<int>(0);
  *id = TimeUtil::DelayCall(seconds, [self, id, call](const std::vector<std::any>&) {
    if (SpokenPanel* panel = self.Get()) std::erase(panel->mDelays, *id);
    call();
  });
  mDelays.push_back(*id);
  return *id;
}

void SpokenPanel::CancelDelay(int& id) {
  // An id of 0 or less stands for no pending call. Setting it to 0 below makes a second cancel do
  // nothing.
  if (id > 0) {
    TimeUtil::CancelCall(id);
    std::erase(mDelays, id);
  }
  id = 0;
}

void SpokenPanel::AfterSpeech(const std::string& name, TTSInfoPtr info,
                              std::function<void()> then) {
  // An earlier wait of this name would otherwise run its own `then` as well.
  StopRoutine(name);
  StartRoutine(name, AfterSpoken(std::move(info), std::move(then), Owner().Name() + "." + name));
}

void SpokenPanel::HideWhenSpoken(const std::string& name, TTSInfoPtr info) {
  if (!info || (info->finished && !info->succeed)) {
    Hide();
    return;
  }
  AfterSpeech(name, std::move(info), [this] { Hide(); });
}

void SpokenPanel::EndQueuedPopUp() {
  StopAllRoutines();
  ReleaseRoleControl();
  if (ViewQueue* q = ViewQueue::Instance()) q->HideView();
  ProjectUtils::PlayAudioUIClose();
}

void SpokenPanel::JoinGesture(engine::GestureKind kind,
                              std::function<void(const engine::Gesture&)> fn) {
  // The leaving closure keeps just the token, not the panel, and WhileAlive guards the listener
  // itself.
  const int token = engine::Gestures::Instance().Add(kind, WhileAlive<const engine::Gesture&>(fn));
  mLeave.push_back([token] { engine::Gestures::Instance().Remove(token); });
}

void SpokenPanel::JoinDoubleTap(std::function<void()> fn) {
  JoinGesture(engine::GestureKind::DoubleTap,
              [fn = std::move(fn)](const engine::Gesture&) { fn(); });
}

void SpokenPanel::JoinSwipe(std::function<void(const engine::Gesture&)> fn) {
  JoinGesture(engine::GestureKind::SwipeEnd, std::move(fn));
}

// One handler serves three events, so it is copied for the first two and moved only into the last.
// The same order holds in JoinList.
void SpokenPanel::JoinMenu(std::function<void(int)> onSelect) {
  Join(ui::TouchMenu::OnSwipeLeft, onSelect);
  Join(ui::TouchMenu::OnSwipeRight, onSelect);
  Join(ui::TouchMenu::OnTouchSelect, std::move(onSelect));
}

void SpokenPanel::JoinList(std::function<void(int)> onSelect) {
  Join(ui::TouchList::OnSwipeLeft, onSelect);
  Join(ui::TouchList::OnSwipeRight, onSelect);
  Join(ui::TouchList::OnTouchSelect, std::move(onSelect));
}

void SpokenPanel::JoinListPages(std::function<bool()> next, std::function<bool(bool)> prev) {
  // These listeners must answer whether the page was turned, and WhileAlive wraps only functions
  // that return nothing. The handle is therefore tested by hand, and a panel that is gone answers
  // false.
  engine::Handle<SpokenPanel> self(this);
  const auto nextToken = ui::TouchList::OnSwipeLeft2Fingers.Add(
      [self, next = std::move(next)] { return self && next(); });
  const auto prevToken = ui::TouchList::OnSwipeRight2Fingers.Add(
      [self, prev = std::move(prev)](bool twoFingers) { return self && prev(twoFingers); });
  LeaveLater(ui::TouchList::OnSwipeLeft2Fingers, nextToken);
  LeaveLater(ui::TouchList::OnSwipeRight2Fingers, prevToken);
}

void SpokenPanel::LeaveLater(engine::detail::ListenerList& list,
                             engine::detail::ListenerList::Token token) {
  // The list is kept by reference, so an event joined this way must outlive the panel's joins.
  mLeave.push_back([&list, token] { list.Remove(token); });
}

void SpokenPanel::LeaveAll() {
  // A leave may run code that joins again: the list is taken first.
  std::vector<std::function<void()>> leave;
  leave.swap(mLeave);
  // What a leave joins goes into the now empty mLeave and stays joined after this call, until the
  // next LeaveAll.
  for (auto& l : leave) l();
}

bool SpokenPanel::SlowSwipe(const engine::Gesture& gesture) {
  // The gesture's time is in seconds and the limit in milliseconds. A swipe of exactly the limit
  // is not slow.
  return gesture.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME);
}

// A sideways swipe does nothing here but still answers true, which tells the caller that it may
// read it.
bool SpokenPanel::StandardSwipe(const engine::Gesture& gesture, bool slowToo) {
  if (!slowToo && SlowSwipe(gesture)) return false;
  if (gesture.swipe == engine::SwipeDirection::Down)
    OnSwipeDown();
  else if (gesture.swipe == engine::SwipeDirection::Up)
    OnStepBack();
  return true;
}

void SpokenPanel::JoinStandardSwipe(bool slowToo) {
  JoinSwipe([this, slowToo](const engine::Gesture& g) { StandardSwipe(g, slowToo); });
}

void SpokenPanel::OnSwipeDown() {
  ProjectUtils::CloseAllPanel(this, true, false);
}

// Must run before InitMenuAndList, which uses the objects found here and the panel name kept for
// its messages.
void SpokenPanel::BindMenuAndList(const char* panelName, MenuParts parts) {
  mMenuPanelName = panelName;
  const bool grid = parts != MenuParts::List;
  const bool list = parts != MenuParts::Grid;
  if (grid) m_menus = Owner().Find("m_menus");
  if (list) m_list = Owner().Find("m_list");
  AddComponentIfNotExist<ui::GTouchMenu>(m_menus);
  AddComponentIfNotExist<ui::GTouchList>(m_list);
  // Only parts that were asked for are reported. With both absent the text reads "m_menus and
  // m_list".
  std::string missing;
  if (grid && !m_menus) missing = "m_menus";
  if (list && !m_list) missing += missing.empty() ? "m_list" : " and m_list";
  if (!missing.empty())
    engine::Log::Error("[" + std::string(panelName) + ".OnCreated] the layout lacks " + missing);
}

// A missing object stays silent here, because BindMenuAndList has reported it. Only an object that
// was found but lacks its component is logged.
void SpokenPanel::InitMenuAndList() {
  mTouchMenu = m_menus ? m_menus->GetComponent<ui::TouchMenu>() : nullptr;
  mTouchList = m_list ? m_list->GetComponent<ui::TouchList>() : nullptr;
  const std::string where = "[" + mMenuPanelName + ".onInit] the layout has no ";
  if (mTouchMenu)
    mTouchMenu->OnInit();
  else if (m_menus)
    engine::Log::Error(where + "gesture menu at m_menus");
  if (mTouchList)
    mTouchList->OnInit();
  else if (m_list)
    engine::Log::Error(where + "bar list at m_list");
}

void SpokenPanel::ShowMenuAndList(bool menus, bool list) {
  if (m_menus) m_menus->SetActive(menus);
  if (m_list) m_list->SetActive(list);
}

int SpokenPanel::ListCol() const {
  // At least 1, since the pager divides the lines by this number.
  return mTouchList ? std::max(1, mTouchList->GetCol()) : ui::TouchList::COL;
}

int SpokenPanel::FillListPage(const std::vector<std::string>& shown, int page, int index) {
  const Pager pager(static_cast<int>(shown.size()), ListCol());
  // Without a list nothing is drawn, but the page count is still right for the caller's paging.
  if (mTouchList == nullptr) return pager.Pages();
  const int first = pager.First(page);
  mTouchList->Init(pager.Size(page), index, true, true);
  for (int r = first; r < pager.End(page); ++r) mTouchList->SetLabel(r - first, shown[r]);
  return pager.Pages();
}

// A second hold by the same panel counts once, so one release is enough, but the role is told to
// stand still on each call.
void SpokenPanel::HoldRoleControl() {
  if (!mHoldsRole) ++sRoleHolds;
  mHoldsRole = true;
  hub::Role().EnableRoleController(false);
}

void SpokenPanel::ReleaseRoleControl() {
  if (!mHoldsRole) return;
  // Cleared before the count is lowered, so a repeated release does nothing. With two panels
  // holding, the first release lowers the count from 2 to 1 and returns, and the second reaches 0
  // and frees the role.
  mHoldsRole = false;
  // Another panel that still holds the role keeps it still.
  if (--sRoleHolds > 0) return;
  sRoleHolds = 0;
  hub::Role().EnableRoleController(true);
}

// Can run twice for one showing, on the hide and again on the destroy. Each step leaves nothing
// for a second run: the list is emptied, the token is zeroed and the hold flag is cleared.
void SpokenPanel::EndShowing() {
  LeaveAll();
  LeaveUnused();
  StopRoutine(kTipWaitRoutine);
  StopRoutine(kSayWaitRoutine);
  ReleaseRoleControl();
}

void SpokenPanel::OnUnusedGesture(const engine::Gesture& gesture) {
  const std::int64_t frame = engine::Clock::FrameCount();
  if (frame == sUnusedAnsweredFrame) return;
  // With the role free the base screen takes a long tap (the map's menu).
  if (gesture.kind == engine::GestureKind::LongTap && hub::Role().IsRoleControllable()) return;
  // Marked only after the long tap check, so a key left to the base screen does not count as
  // answered. The frame is shared by the panels, which lets one answer per frame through.
  sUnusedAnsweredFrame = frame;
  AnswerUnusedKey(gesture, NothingHereText(gesture));
}

void SpokenPanel::beforeShow() {
  // Outdates the callbacks that ThenWhileShown made in earlier showings.
  ++mShowings;
  LeaveAll();
  // The keys the panel's own grid or list takes and does nothing with are answered here.
  LeaveUnused();
  mUnusedToken = ui::GestureMenu::OnUnused.Add(WhileAlive<ui::GestureMenu*, const engine::Gesture&>(
      [this](ui::GestureMenu* menu, const engine::Gesture& g) {
        // The event is raised for menus of other panels too, so the sender is compared with this
        // panel's own. The null test comes first because an unbound mTouchMenu or mTouchList would
        // equal a null sender. Both are read when the gesture comes, so they may be set after this
        // join.
        const bool own = menu != nullptr && (menu == static_cast<ui::GestureMenu*>(mTouchMenu) ||
                                             menu == static_cast<ui::GestureMenu*>(mTouchList));
        if (own) OnUnusedGesture(g);
      }));
}

void SpokenPanel::LeaveUnused() {
  if (mUnusedToken != 0) ui::GestureMenu::OnUnused.Remove(mUnusedToken);
  // Zero marks that nothing is joined, so calling this again removes nothing.
  mUnusedToken = 0;
}

void SpokenPanel::afterHide() {
  EndShowing();
}

void SpokenPanel::OnDestroyed() {
  EndShowing();
  // Delayed calls are cancelled here and not in EndShowing, so a call started in one showing
  // survives a hide and may run while the panel is hidden.
  for (int id : mDelays) TimeUtil::CancelCall(id);
  mDelays.clear();
  View::OnDestroyed();
}

}  // namespace shell
