#pragma once
// GuidePanel: the screen that stands while a guide plays (GuideController).
//
// It speaks and shows the tips of each phase and tells the guide player when each has been
// spoken, repeats a phase's instruction while the player has not yet acted (2 x
// SYNTHESIS_DELAY_TIME_VERY_LONG ms after the tips ended; unlike other panels it repeats while
// the guide plays, that is what it is for), speaks the guide's reward at the end, and lets the
// player skip the rest of the guide: a two-finger double tap asks (4607), a double tap confirms
// (4609), a quick swipe up cancels (4608). It has no menu: the player acts on the world or on
// other panels through the gestures the guide player lets through. A key the guide player does
// not take (GuidePlayerEvent::OnGestureRefused) hears the present tips again, or the skip
// question while it is asked.
//
// No dead ends: every wait for a speech goes on when the speech is refused or empty (at once, or
// on the next frame for a refused one), and after its estimate plus the grace when it never
// reports its end; a tips record with `dodge` gives way to other speech for at most kDodgeSeconds
// before it waits for that speech to end.
//
// Always shown: a close-all that keeps the always-shown panels keeps it. Hiding ends the pop-up
// queue's guide pop-up. Main thread only.

#include <any>
#include <limits>

#include "engine/Gestures.h"
#include "engine/Routine.h"
#include "shell/SpokenPanel.h"

namespace cfg {
struct GuideTips;
}

class GuidePanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "GuidePanel";
  static constexpr int TTS_ISSKIPGUIDE = 4607;
  static constexpr int TTS_CANCELSKIPGUIDE = 4608;
  static constexpr int TTS_SKIPGUIDESUCCES = 4609;
  static constexpr double kDodgeSeconds = 5;

  enum class Stage { None = 0, BeforeTips = 1, AfterTips = 2, Wait = 3, SkipGuide = 4 };

  Stage CurStage() const { return mStage; }
  bool InTips() const { return mInTips; }
  float LastGuideTipsTime() const { return mLastTipsTime; }

 protected:
  void OnCreated() override;
  void onInit() override {}
  void onDestroy() override {}
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void Tick() override;
  // The repeat here is the panel's own (it runs while a guide plays).
  int TipDelayMs() const override { return 0; }

 private:
  void OnPhaseTips(int phaseId, bool before);
  void OnDoubleTap2Fingers();
  void OnDoubleTap();
  void OnSwipeEnd(const engine::Gesture& g);
  void OnMoveStop(std::int64_t roleId, int type);
  void OnGestureRefused();
  void OnDrop(int dropMainCfgId);
  void skipTips();
  void ShowTips(bool show);
  void StartTips();
  engine::Routine TipsRoutine(bool before);

  float mLastTipsTime = std::numeric_limits<float>::max();
  Stage mStage = Stage::None;
  const cfg::GuideTips* mGuideTips = nullptr;
  int mGuidePhaseCfgId = 0;
  bool mInTips = false;
  engine::SceneObject* m_tips = nullptr;
  engine::SceneObject* txt_tips = nullptr;
};
