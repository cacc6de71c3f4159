#pragma once
// SpokenPanel: the base of every panel that speaks.
//
// It owns what each spoken panel used to write for itself: the speech controller, the tip and
// its repeat, the joining of events, menu and gesture events that end with the panel, holding
// the role's control while the panel shows, callbacks that cannot outlive it, and the binding
// of the layout's gesture grid and bar list.
//
// How a panel is written with it:
//   class MyPanel : public shell::SpokenPanel {
//     void onShow(...) override {
//       HoldRoleControl();                               // if the role must stand still
//       JoinDoubleTap([this] { OnConfirm(); });
//       JoinStandardSwipe();                             // down closes all, up: OnStepBack
//       JoinMenu([this](int index) { OnSelect(index); }); // the gesture menu's swipes and taps
//       Join(SomeEvent::OnDone, [this] { ... });
//       RepeatTip();                                     // the first tip
//     }
//     // A layout with the gesture grid and the bar list: BindMenuAndList("MyPanel") in
//     // OnCreated, InitMenuAndList() in onInit, then ShowGrid / ShowBar / HideBoth.
//     void OnStepBack() override { ... }  // the stage one level up
//     void RepeatTip() override { SpeakTip(TextOfTheStage()); }
//     bool TipRepeats() const override { return mStage != Stage::Waiting; }
//   };
// A panel is then its texts, its stages and its actions.
//
// The tip rule (one for all panels): SpeakTip speaks the text (Normal priority unless asked
// otherwise) and notes when it should end by its estimate (now, when nothing is spoken). Once
// the real-time clock is past that end plus TipDelayMs (cfg::Consts
// SYNTHESIS_DELAY_TIME_VERY_LONG unless the panel says otherwise), the base calls RepeatTip,
// but only while the panel shows, TipRepeats() answers true and no guide runs (hub::Guide()).
// A repeat answers no key, so it cuts nothing: it is an unasked line (shell/Turn) that waits
// while another line holds the voice and while a question that takes the screen shows over the
// panel (TakesTheScreen: the quit question), and comes once they are done.
// A delay of 0 or less repeats nothing. Before the first tip of the panel's life nothing
// repeats. A tip refused because a more urgent line holds the voice is not lost until the next
// repeat: it waits its turn (shell/Turn: as soon as the voice is free), and the repeat counts
// from that speech.
//
// Other lines (Say: a reply's result, a greeting) are not the tip, but they are heard whole: a
// line that is said pushes the repeat back to its estimated end plus the delay, so no repeat
// cuts it, and a line refused because a more urgent one holds the voice waits its turn as a
// refused tip does, in the order the lines were said, while the panel shows.
//
// Keys the gesture menu does nothing with: while the panel shows, a key its own grid or bar list
// takes without acting on it (ui::GestureMenu::OnUnused) is answered, once per key, through
// AnswerUnusedKey: a two-finger swipe up or down says that it does nothing here, a two-finger
// swipe left or right in a menu of one page (no page listener) that this is the last or the
// first page, a tap on a menu with no entry that there is none, a long tap (one or two fingers)
// whose touch selected no entry that it does nothing here, while the role is held (else the
// base screen takes it: its menus).
// A tap that selects no other entry selects the selected one again (the menu raises its touch
// selection), so the panel says where the player stands.
//
// Lifetime: everything joined through Join*, the waits of refused lines and the role's hold end
// when the panel hides (after its own onHide) and when it is destroyed (also with its scene,
// without the view manager); a show leaves what an earlier show joined before onShow runs.
// Every listener runs only while the panel lives, WhenSpoken / AfterSpeech hand a speech's end
// and DelayCall a timer's call to the panel only while it lives (a pending call is cancelled
// when it dies), so nothing keeps a raw pointer to a panel that is gone.
// Routines started on the panel (StartRoutine) already end with it.
//
// A panel with its own Tick calls SpokenPanel::Tick(); one with its own OnDestroyed calls
// SpokenPanel::OnDestroyed(). Main thread only.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "audio/TTSInfo.h"
#include "engine/Event.h"
#include "engine/Gestures.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SpeechPriority.h"
#include "shell/Turn.h"
#include "ui/View.h"

class TTSController;

namespace ui {
class TouchList;
class TouchMenu;
}  // namespace ui

namespace shell {

class SpokenPanel : public ui::View {
 public:
  // Which of the layout's gesture grid "m_menus" and bar list "m_list" a panel has.
  enum class MenuParts { Grid, List, Both };
  // What a key the gesture menu does nothing with says (see the header comment).
  static constexpr int TTS_NO_TWO_FINGER_UP = kNoTwoFingerUpText;
  static constexpr int TTS_NO_TWO_FINGER_DOWN = kNoTwoFingerDownText;
  static constexpr int TTS_NO_ENTRY = kNoEntryText;
  static constexpr int TTS_NO_LONG_TAP = kNoLongTapText;
  static constexpr int TTS_NO_TWO_FINGER_LONG_TAP = kNoTwoFingerLongTapText;
  // How long a refused tip or line waits for the voice at most.
  static constexpr double kTipWaitSeconds = kLongestTurnWaitSeconds;

  // Leaves what is still joined also when the panel goes without its destroy hooks.
  ~SpokenPanel() override;

  // Real-time seconds at which the last tip is expected to end (the largest float before the
  // first tip, and while a refused tip waits for the voice).
  float LastTipsTime() const { return mLastTipsTime; }
  // A refused tip waits for the voice to be free (it is said once it is).
  bool TipWaiting() const { return mTipWait.Running() || mAlertsWaiting > 0; }
  // Something joined through the base is still joined.
  bool Joined() const { return !mLeave.empty(); }
  bool HoldsRoleControl() const { return mHoldsRole; }
  // Some panel holds the role now (a menu or a panel the player opened).
  static bool AnyHoldsRoleControl() { return sRoleHolds > 0; }

 protected:
  // --- Speech -----------------------------------------------------------------------------
  // The live speech controller, or null.
  static TTSController* Speech();
  // Speaks a line that is not the tip (the repeat does not count from it, but waits for its
  // end; a refused line waits its turn: see the header comment); null without a controller
  // (logged "not available" once).
  TTSInfoPtr Say(const std::string& text,
                 engine::SpeechPriority priority = engine::SpeechPriority::Normal);
  // As Say, but a refused line is not said again: for a caller that waits for the voice itself.
  TTSInfoPtr SayOnce(const std::string& text,
                     engine::SpeechPriority priority = engine::SpeechPriority::Normal);
  // Ends the panel's own speech if it is still speaking (its last line or tip), and drops its
  // lines still waiting for their turn: for a panel whose words end when it hides.
  void StopOwnSpeech();
  // The line speaking now is one this panel said.
  bool SpeaksOwn() const;
  // Speaks the tip and counts the repeat from its estimated end (see the header comment).
  TTSInfoPtr SpeakTip(const std::string& text,
                      engine::SpeechPriority priority = engine::SpeechPriority::Normal);
  // As SpeakTip, for a line from outside the pop-up queue that must be heard whole (an alert):
  // while a game line holds the voice or a queued pop-up shows, it is not said but waits its
  // turn (TipWaiting) and is said when it comes; null while it waits.
  TTSInfoPtr SpeakTipInTurn(const std::string& text,
                            engine::SpeechPriority priority = engine::SpeechPriority::Normal);
  // The repeat counts from now, as if a tip had just ended.
  void RestartTipCount();
  // The repeat counts from this real time, for a tip that is not a speech (a recorded prompt:
  // its end by its length).
  void SetTipEnd(double realTime);
  // Nothing repeats until the next tip; a refused tip waiting for the voice is dropped.
  void StopTips();
  // What the repeat says (usually the stage's tip through SpeakTip).
  virtual void RepeatTip() {}
  // Whether the tip repeats in the panel's present stage.
  virtual bool TipRepeats() const { return true; }
  // The silence after a tip before it repeats, in milliseconds; 0 or less: no repeat.
  virtual int TipDelayMs() const;
  // The panel alone takes the screen while it shows (it captures the gestures: the quit
  // question): no other panel's tip repeats meanwhile.
  virtual bool TakesTheScreen() const { return false; }

  // --- Announcements -------------------------------------------------------------------------
  // A panel that shows its announcements in a label names it once it has found it. Notice puts
  // the shown text into that label and speaks the spoken one as the tip (the repeat counts from
  // it); NoticeThen runs `then` once that speech has ended, also when it was refused, while the
  // panel still shows; NoticeIn does so with another label. A text id stands for its shown and
  // spoken texts. Without a label only the speech is made.
  void SetTipLabel(engine::SceneObject* label) { mTipLabel = label; }
  TTSInfoPtr Notice(int textId);
  TTSInfoPtr Notice(const std::string& shown, const std::string& spoken);
  void NoticeThen(int textId, std::function<void()> then);
  void NoticeThen(const std::string& shown, const std::string& spoken, std::function<void()> then);
  void NoticeIn(engine::SceneObject* label, const std::string& shown, const std::string& spoken,
                std::function<void()> then);

  // --- Callbacks that end with the panel ---------------------------------------------------
  // `fn` wrapped so that it runs only while this panel lives.
  template <class... Args, class F>
  std::function<void(Args...)> WhileAlive(F fn) {
    engine::Handle<SpokenPanel> self(this);
    return [self, fn = std::move(fn)](Args... args) mutable {
      if (self) fn(args...);
    };
  }
  // Runs `then` when the speech finishes (at once without a speech; on the next frame for a
  // refused one), only while the panel lives. Takes the speech's finish callback.
  void WhenSpoken(const TTSInfoPtr& info, std::function<void()> then);
  // As WhenSpoken, only while the panel still shows: a step cut short by closing the panel
  // builds nothing behind it (the next showing opens afresh).
  void ThenWhileShown(const TTSInfoPtr& info, std::function<void()> then);
  // Calls `fn` after `seconds` (a delayed call of TimeUtil) only while the panel lives; a call
  // still pending when the panel is destroyed is cancelled. Returns the call's id (above 0).
  int DelayCall(float seconds, std::function<void()> fn);
  // Cancels a pending call of DelayCall and sets the id to 0.
  void CancelDelay(int& id);
  // Runs `then` in a routine of the panel named `name` (replacing one of that name) once the
  // speech has finished, or after its estimate plus the grace when it never reports its end.
  void AfterSpeech(const std::string& name, TTSInfoPtr info, std::function<void()> then);
  // Hides the panel once the speech has ended (AfterSpeech, routine `name`): at once when the
  // speech was refused or is empty, as its end would never come. A queued pop-up that says one
  // line ends with it, so the queue never waits for a speech that does not come.
  void HideWhenSpoken(const std::string& name, TTSInfoPtr info);
  // What a queued pop-up does when it hides: its routines stop, the role's control is given back
  // before the queue moves on (so the next pop-up holds it anew), the queue's showing pop-up
  // ends (ViewQueue::HideView) and the close cue plays.
  void EndQueuedPopUp();

  // --- Subscriptions left on hide and on destroy -------------------------------------------
  template <class... Args, class F>
  void Join(engine::Event<Args...>& ev, F fn) {
    LeaveLater(ev, ev.Add(WhileAlive<Args...>(std::move(fn))));
  }
  void JoinGesture(engine::GestureKind kind, std::function<void(const engine::Gesture&)> fn);
  void JoinDoubleTap(std::function<void()> fn);
  // The end of every swipe (the panel reads its direction).
  void JoinSwipe(std::function<void(const engine::Gesture&)> fn);
  // The gesture menu's (ui::TouchMenu) swipes left and right and its touch select.
  void JoinMenu(std::function<void(int)> onSelect);
  // The bar list's (ui::TouchList) swipes left and right and its touch select.
  void JoinList(std::function<void(int)> onSelect);
  // The bar list's page requests: `next` for the next page (a two-finger swipe left, or a swipe
  // past the last bar), `prev` for the previous one (with true when two fingers asked); each
  // answers whether it turned the page.
  void JoinListPages(std::function<bool()> next, std::function<bool(bool)> prev);
  // Leaves everything joined through the base.
  void LeaveAll();
  // The listener `token` of `list` leaves with LeaveAll. Out of line, so that a Join compiles
  // only the wrapper of its own listener.
  void LeaveLater(engine::detail::ListenerList& list, engine::detail::ListenerList::Token token);

  // --- The standard swipe ------------------------------------------------------------------
  // A swipe that lasted longer than cfg::Consts TOUCH_MIN_TIME: a resting hand, not a swipe.
  static bool SlowSwipe(const engine::Gesture& gesture);
  // The way out of a panel, the same in every panel: a slow swipe does nothing, a swipe down
  // runs OnSwipeDown (by default every panel closes), a swipe up steps back (OnStepBack).
  // Answers false for a slow swipe, so a panel that also reads the sideways swipes reads them
  // only when it answers true. With `slowToo` a slow swipe counts as well (the panels whose
  // way out acts whatever the swipe lasted).
  bool StandardSwipe(const engine::Gesture& gesture, bool slowToo = false);
  // Joins the end of every swipe to StandardSwipe, for a panel that reads no other swipe.
  void JoinStandardSwipe(bool slowToo = false);
  // What a swipe up does in the panel's present stage (nothing by default).
  virtual void OnStepBack() {}
  // What a swipe down does: closes every panel (ProjectUtils::CloseAllPanel with the cue, the
  // always-shown ones kept). A panel that must see a step through does not call it then, and
  // one that ends something of its own first (a sound, a search) does that before it.
  virtual void OnSwipeDown();

  // --- The gesture grid and the bar list --------------------------------------------------
  // In OnCreated: finds the layout's m_menus and m_list among `parts`, gives each found one its
  // binding (ui::GTouchMenu, ui::GTouchList) and logs "[<panelName>.OnCreated] the layout
  // lacks ..." naming the missing ones.
  void BindMenuAndList(const char* panelName, MenuParts parts = MenuParts::Both);
  // In onInit: takes the bound objects' ui::TouchMenu and ui::TouchList and initialises them;
  // a bound object without its component is logged.
  void InitMenuAndList();
  // Answers a key (its gesture) the panel's grid or list takes but does nothing with; `text`
  // says what it does here (see the header comment). By default said as it is; a panel that
  // follows such a word with where the player stands says it its way, and one that answers a
  // kind of gesture itself leaves it.
  virtual void AnswerUnusedKey(const engine::Gesture& gesture, const std::string& text) {
    (void)gesture;
    Say(text);
  }
  // Shows or hides the grid and the list (those that are bound).
  void ShowMenuAndList(bool menus, bool list);
  void ShowGrid() { ShowMenuAndList(true, false); }
  void ShowBar() { ShowMenuAndList(false, true); }
  void HideBoth() { ShowMenuAndList(false, false); }
  // The list's bars on one page: at least 1, ui::TouchList::COL without a list.
  int ListCol() const;
  // Shows page `page` of `shown` (ListCol() lines a page) in the bar list with bar `index`
  // selected, and answers the page count (the lines divided by a page, rounded up).
  int FillListPage(const std::vector<std::string>& shown, int page, int index);

  engine::SceneObject* m_menus = nullptr;
  engine::SceneObject* m_list = nullptr;
  ui::TouchMenu* mTouchMenu = nullptr;
  ui::TouchList* mTouchList = nullptr;

  // --- The role's control ------------------------------------------------------------------
  // Holds the role still (hub::Role()) until ReleaseRoleControl, the hide or the destroy.
  // Holds are counted over the panels: while two panels show (a queued pop-up over a panel
  // that holds the role), the one that hides first leaves the role still.
  void HoldRoleControl();
  // Gives the control back when this panel holds it and no other panel still does.
  void ReleaseRoleControl();

  void Tick() override;
  void OnDestroyed() override;
  void beforeShow() override;
  void afterHide() override;

 private:
  engine::Routine TipWhenFree(std::string text, engine::SpeechPriority priority);
  // The turn of SpeakTipInTurn: the voice and the pop-ups are free, or the voice holds only the
  // panel's own line, which the new one replaces.
  bool InTurnBesidePopUps() const;
  // The tip waits for its turn: in a routine of the panel, or, an alert (popUpsToo), in the
  // turn's own queue, which it outlives.
  void TipWaits(const std::string& text, engine::SpeechPriority priority, bool popUpsToo);
  engine::Routine SayWhenFree(std::string text, engine::SpeechPriority priority);
  TTSInfoPtr SpeakTipNow(const std::string& text, engine::SpeechPriority priority);
  // Speaks through the controller, nothing more; the line is noted as the panel's own.
  TTSInfoPtr Speak(const std::string& text, engine::SpeechPriority priority);
  // Refused because a more urgent line holds the voice (not for want of a text or a controller).
  static bool RefusedForTheVoice(const TTSInfoPtr& info, const std::string& text);
  // Leaves, stops the wait of a refused tip and gives the role's control back.
  void EndShowing();
  // A gesture of the key that the panel's own grid or list did nothing with.
  void OnUnusedGesture(const engine::Gesture& gesture);
  void LeaveUnused();

  std::string mMenuPanelName = "SpokenPanel";
  float mLastTipsTime = std::numeric_limits<float>::max();
  engine::RoutineHandle mTipWait;
  // The panel's last line or tip.
  TTSInfoPtr mOwnSpeech;
  bool mHoldsRole = false;
  // The panels holding the role now.
  int mAlertsWaiting = 0;  // alerts of this panel waiting in the turn's queue
  static inline int sRoleHolds = 0;
  // The listener of the unused gestures while the panel shows (0: none); apart from what
  // Joined() counts, as every panel has it.
  engine::detail::ListenerList::Token mUnusedToken = 0;
  // The frame of the last unused gesture answered: one answer per key, however many menus
  // took it.
  static inline std::int64_t sUnusedAnsweredFrame = -1;
  std::vector<std::function<void()>> mLeave;
  engine::SceneObject* mTipLabel = nullptr;
  std::vector<int> mDelays;
  // Counts the showings, so that a step of an earlier one runs no more.
  int mShowings = 0;
};

}  // namespace shell
