#pragma once
// TrainPanel: the spoken list of the training places, from which the player starts offline
// training (activity HouShanShiKu). The activity calendar opens it as its child panel and an
// NPC's training entry by name. It lists the places the role's level allows, last of the table
// first, a page at a time on the bar list; each place is spoken with its level limit and
// recommended combat power, and the information label shows it with the training time left.
// The first tip after a show starts with the introduction and the time left (hours, minutes);
// the first tip after a page turn names the page.
//
// A double tap starts training at the selected place: a role in a team hears 3011, too little
// time (not more than the settings' minEnterTime, the same row the training model checks) 3012.
// Otherwise the request goes out and the panel takes no double taps or swipe ends until the
// answer: a start closes every panel; a refusal, by the model or by the server, is spoken and
// the list is usable again, as it is when no answer comes within kStartReplySeconds.
//
// One page size serves the page count, the page fill and the place a bar stands for
// (PageSize: cfg::Consts LADDER_PER_PAGE within 1..10, else 10), so the place started is the
// place spoken. A role below every place's level hears that there is no place (3014).
//
// Two-finger swipes (and a one-finger swipe past either end) turn the page; a swipe up hides
// the panel (its parent shows again), a swipe down closes every panel with the spoken closing;
// swipes longer than cfg::Consts TOUCH_MIN_TIME ms are ignored. The role is held still while
// the panel shows. Main thread only.

#include <any>
#include <string>
#include <vector>

#include "config/MapTables.h"
#include "engine/Event.h"
#include "shell/SpokenPanel.h"

namespace engine {
class SceneObject;
}

namespace world_menus {

class TrainPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "TrainPanel";

  static constexpr int TTS_MENU_SELECT_PLACE = 3007;
  static constexpr int TTS_TIP_IN_TEAM = 3011;
  static constexpr int TTS_TIP_TIMEISNULL = 3012;
  static constexpr int TTS_TIP_TRAINPLACE_LEVEL = 3013;
  static constexpr int TTS_TIP_NO_TRAINPLACE = 3014;
  static constexpr int TTS_SURPLUS_TRAINPLACE_TIME = 3017;
  static constexpr int TTS_RECOMMEND_COMBAT = 3021;
  static constexpr int TTS_TIME_HOUR = 1560;
  static constexpr int TTS_TIME_MINUTE = 1561;
  // A start refused for a reason of its own (the function closed, already training, an unknown
  // answer): "currently not open".
  static constexpr int TTS_CURRENT_NOT_OPEN = 168;
  // The longest the panel waits for the server's answer to a start.
  static constexpr float kStartReplySeconds = 12.1f;

  // The places on one page.
  static int PageSize();

  // --- Read-outs (tests) -------------------------------------------------------------------
  int Page() const { return mCurrentPage; }
  int PageCount() const { return mMapListPageMax; }
  int SelectedBar() const { return mSecondMenuIndex; }
  bool CanDouble() const { return mCanDouble; }
  const std::vector<std::string>& SpokenBars() const { return mListMenuTTS; }
  const std::vector<std::string>& ShownBars() const { return mListMenuTxt; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  // The idle repeat starts with the introduction again.
  void RepeatTip() override;
  bool TipRepeats() const override { return mCanDouble; }

 private:
  void initialize();
  void fillMapList(int page);
  void fill();
  void showInfo();
  std::string getSurplusTime(int seconds, bool isTTS) const;
  void tips();
  // The place of the selected bar on the current page, or null.
  const cfg::TrainCfg* SelectedPlace() const;

  void OnSelect(int index);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  // Turns the places one page forward or back; the tip only when `speak`.
  bool turnPage(int step, bool speak);
  void OnSwipeEnd(const engine::Gesture& g);
  void OnDoubleTap();
  void OnEnterMap();
  void OnStartTrainRefused(int result);
  // A refusal with the activity's name: shown in the tip label and spoken.
  void Refuse(int textId);
  // A refusal spoken as it is; the list is usable again.
  void SayRefusal(const std::string& text);
  void ClearLabels();

  engine::SceneObject* m_info = nullptr;
  engine::SceneObject* txt_tip = nullptr;
  engine::SceneObject* txt_info = nullptr;

  std::vector<cfg::TrainCfg> mListTrainPlace;  // copies: a reload of the table cannot move them
  std::vector<std::string> mListMenuTxt;
  std::vector<std::string> mListMenuTTS;
  int mSecondMenuIndex = 0;
  int mCurrentPage = 0;
  int mMapListPageMax = 0;
  std::string mActivityName;
  std::string mActivityTTSName;
  bool mCanDouble = true;
  bool mFirstTime = true;
  bool mFirstTime2 = true;
  int mStartWait = 0;  // the time-out of the wait for the start's answer (0: not waiting)
  engine::EventList<bool()>::Token mNextToken = 0;
  engine::EventList<bool(bool)>::Token mPrevToken = 0;
};

}  // namespace world_menus
