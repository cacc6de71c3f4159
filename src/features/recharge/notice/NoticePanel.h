#pragma once
// NoticePanel: the spoken list of the system notices the notice module holds, opened from the
// reminders panel's notice entry. The player hears the notices one by one, pages through them
// ten at a time, likes one with a double tap (which asks for a reward while a chance is left),
// and leaves with a swipe up (back to the reminders) or down (every panel closes); the notices
// heard in that visit then leave the list.
//
// A like with no chance left says so (5218) and does not mark the notice, so it can be liked
// once a chance has come. The list can shrink under the panel (a notice arriving trims the
// oldest, a held one expires): the selection is kept inside it.
//
// Opened with no notice held, it hides at once, silent, and the reminder is frozen. While shown
// it holds the role still. Main thread only.

#include <any>
#include <set>
#include <string>

#include "net/DropMsg.h"
#include "shell/SpokenPanel.h"

class NoticePanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "NoticePanel";
  static constexpr int LIST_NUM_PER_PAGE = 10;

  static constexpr int NO_NOTICE = 5213;
  static constexpr int REWAED = 5214;
  static constexpr int LEFT_REWAED = 5215;
  static constexpr int TTS_INTRO = 5216;
  static constexpr int HAS_REWAED = 5217;
  static constexpr int TTS_NO_CHANCE = 5218;
  static constexpr int TTS_PAGE_COUNT = 3374;
  static constexpr int TTS_PAGE = 3367;
  // The like cue of the audio table.
  static constexpr int AUDIO_LIKE = 2016;

  // --- Read-outs (tests) -------------------------------------------------------------------
  int ListIndex() const { return mlistIndex; }
  const std::set<int>& HasReaded() const { return hasReaded; }
  const std::set<int>& HasReward() const { return hasReward; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;

 private:
  void fill();
  void tips();
  void OnSelect(int index);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnDoubleTap();
  void OnReward(const drop::msg::DropInfo& dropInfo);
  // A leaving swipe (up or down) removes the notices heard.
  void DropHeard();
  void OnSwipeDown() override;
  void OnStepBack() override;
  // Keeps the selection inside the list; false when the list is empty.
  bool KeepInside();
  static int Count();
  static void FreezeIfEmpty();

  int mlistIndex = 0;
  bool mFirstTime = true;
  bool ttsPageInfo = true;
  std::set<int> hasReaded;
  std::set<int> hasReward;
};
