#pragma once
// GuideController: plays one beginner guide at a time.
//
// A guide (cfg::GuideCfg) is a list of phases (cfg::GuidePhaseCfg); each teaches one gesture or
// action. A phase is introduced by spoken tips (the guide screen, GuidePanel, speaks them and
// tells the player when it is done), then only the taught gesture gets through, the phase waits
// until the player has performed it `times` times (a client-ended guide) or until the server
// declares the guide done (a server-ended one), may wait again until the panel in use calls
// Continue, and ends with spoken tips. At the end the guide's reward is spoken.
//
// While a guide plays every gesture event of the engine's recogniser passes Process first: the
// controller installs itself as the recogniser's filter when it is made. Between phases and
// during the after-tips every gesture but the two-finger double tap (the skip gesture) is
// dropped; during a phase's action only its let-through kinds pass; during a Continue wait
// everything passes. A phase's action begins with its before-tips: its gesture is taken while
// they speak, and once the action is done the tips give way (a phase done before its tips began,
// with no times to perform or after the server's word, has them heard whole). A gesture that a
// player's key raised and that the guide drops is answered by GuidePlayerEvent::OnGestureRefused
// (once per key), which the guide screen answers with its tip again.
//
// The world's teardown (OnlineEvent::OnWorldTeardown: the reconnect panel, a switch of account)
// stops the guide, so that nothing filters the gestures of the panels that follow.
//
// No dead ends: each wait for the guide screen (its show, and each of its tips and the reward)
// ends, with a log line and the guide stopped, when the screen is not up (a guide screen that
// is not built never leaves every gesture filtered); a sound that never reports its end is
// given up after kSoundWaitSeconds. A guide or phase id without a row is logged: the guide is
// not played, the phase skipped.
//
// A component on the hidden persistent object of the scene controllers, reached through
// Instance(). The pop-up queue starts guides through hub::Guide().Play. Main thread only.

#include <set>
#include <string>

#include "engine/Component.h"
#include "engine/Gestures.h"
#include "engine/Routine.h"
#include "features/tasks/GestureKind.h"

namespace cfg {
struct GuideCfg;
struct GuidePhaseCfg;
struct GuideTips;
}  // namespace cfg

class GuideController : public engine::Component {
 public:
  static constexpr const char* kGuidePanel = "GuidePanel";
  static constexpr const char* kNpcPanel = "NpcPanel";
  static constexpr int TTS_SELECT = 4604;
  // How long a sound of the tips may take before it is given up.
  static constexpr double kSoundWaitSeconds = 30;
  // How long the guide screen may take to show.
  static constexpr double kPanelWaitSeconds = 10;

  // The live controller, or null.
  static GuideController* Instance();
  // Makes the controller on the hidden object of the scene controllers (once; also when that
  // object is made later).
  static void Install();

  // Starts the guide; false (logged) when it has no row or a guide already plays.
  bool Play(int guideCfgId);
  void Stop();
  void Continue();
  void SkipGuide();
  void Finished() { mFinished = true; }
  void ReadBeforeTipsFinished() { mReadingBeforeTips = false; }
  void ReadAfterTipsFinished() { mReadingAfterTips = false; }
  void ReadDropTipsFinished() { mReadingDropTips = false; }
  int GetCurGuidePhaseType() const { return mGuidePhaseType; }
  bool GetIsSkipGuiding() const { return mSkipGuiding; }
  void SetSkipGuiding(bool value) { mSkipGuiding = value; }
  bool IsGuiding() const { return mIsGuiding; }
  bool IsSelecting() const { return mIsSelecting; }
  void IsSelecting(bool value) { mIsSelecting = value; }
  const cfg::GuidePhaseCfg* CurGuidePhaseCfg() const { return mCurGuidePhaseCfg; }
  int Times() const { return mTimes; }
  bool IsWaiting() const { return mWait; }
  // Skipping was confirmed: the rest of the guide runs through without waiting.
  bool IsSkipping() const { return mSkipGuide; }

  // The gesture filter: true lets the event through, with the gesture as left here.
  bool Process(GestureKind kind, engine::Gesture& gesture);

  // The let-through and refused sets a phase type installs (-1: between phases).
  struct Sets {
    std::set<GestureKind> used;
    std::set<GestureKind> error;
  };
  static Sets SetsOf(int guidePhaseType);
  // The NPC whose menu opens after the phase, or -1.
  static int getGuideNpcCfgId(int guidePhaseCfgId);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void registerSets(int guidePhaseType);
  void Count() { ++mTimes; }
  bool SwipeInTime(const engine::Gesture& g) const;
  bool CurLabelIs(const std::string& label) const;
  bool ProcessMove(GestureKind kind, engine::Gesture& g);
  void PlaceOnSpot(float x, float z);
  void JoinShake();
  void LeavePhaseLists();
  bool GuidePanelUp() const;
  // The present phase's action is done: performed its times (a client-ended guide) or declared
  // done by the server (a server-ended one).
  bool PhaseDone() const;
  // Process without its answer to a refused key.
  bool Filter(GestureKind kind, engine::Gesture& gesture);
  // Ends the guide with a log line when the guide screen is gone.
  bool LostPanel(const char* where);

  engine::Routine PlayRoutine();
  engine::Routine Tips(const cfg::GuideTips* tips, int phaseId, bool before);
  engine::Routine PlaySound(int audioCfgId);
  engine::Routine Pause(int ms);

  const cfg::GuideCfg* mGuideCfg = nullptr;
  bool mIsGuiding = false;
  bool mReadingBeforeTips = false;
  bool mReadingAfterTips = false;
  bool mReadingDropTips = false;
  bool mWait = false;
  bool mClosing = false;  // the last phase's after-tips are being said
  std::set<GestureKind> mSetUsedEventName;
  std::set<GestureKind> mSetErrorEventName;
  int mTimes = 0;
  float mTouchStartX = 0, mTouchStartY = 0;
  bool mFinished = false;
  const cfg::GuidePhaseCfg* mCurGuidePhaseCfg = nullptr;
  bool mSkipGuide = false;
  int mGuidePhaseType = -1;
  bool mIsSelecting = false;
  bool mSkipGuiding = false;
  bool mLost = false;
  int mShakeToken = 0;
  int mTwoFingerToken = 0;
  int mSelectionToken = 0;
  int mTeardownToken = 0;
};
