#pragma once
// AchievePanel: the spoken panel of the role's achievements, opened by name ("AchievePanel") as
// a child panel of the role panel and of the hint panel. Four pages:
// - Classify: a grid of the two lists, rewards ready to claim and achievements not finished;
//   a double tap on an empty list says so and stays.
// - List: the chosen list as a bar list, ten bars a page (two-finger swipes, and one-finger
//   swipes past the ends, turn the page); each bar is the name and whether it is finished.
// - SubMenu: the details of one achievement: claim the reward and the description for a
//   finished one; status, description and reward for an unfinished one.
// - DropInfo: a claim is out; the reward reply reads out the reward and returns to the list of
//   rewards still waiting, or, when none is left, says so and returns to the first page.
// A swipe up steps back a page (out of the panel from the first), a swipe down closes every
// panel; swipes longer than cfg::Consts TOUCH_MIN_TIME ms are ignored. The prompt of a page
// opens with its header on entering it and on every repeat after
// SYNTHESIS_DELAY_TIME_VERY_LONG ms of silence (not while a guide runs).
//
// The list in view is taken afresh from AchieveMgr at every fill, and the page and the selected
// bar are kept inside it, so a list shortened by a claim never leaves them past its end. Each
// wait for a result speech goes on at once when that speech is refused.
//
// Main thread only.

#include <any>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "features/growth/AchieveMgr.h"
#include "shell/SpokenPanel.h"

namespace cfg {
struct AchieveCfg;
}
namespace engine {
class SceneObject;
}

namespace growth {

class AchievePanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "AchievePanel";

  static constexpr int MENU_LEVEL = 2;
  static constexpr int SUB_MENU_LEVEL = 4;
  // Bars on one list page.
  static constexpr int P = 10;

  static constexpr int TTS_MENU = 5003;
  static constexpr int TTS_SUB_MENU_DESC = 5004;
  static constexpr int TTS_SUB_MENU_STATUS = 5005;
  static constexpr int TTS_SUB_MENU_REWARD = 5006;
  static constexpr int TTS_FINISHED = 5007;
  static constexpr int TTS_SUB_MENU_GET_REWARD = 5009;
  static constexpr int TTS_CAN_GET_REWARD = 5010;
  static constexpr int TTS_NOT_FINISHED = 5011;
  static constexpr int TTS_ACHIEVE_MENU = 5012;
  static constexpr int TTS_FINISH_NULL = 5013;
  static constexpr int TTS_NOT_FINISH_NULL = 5014;
  static constexpr int TTS_MENU_CAN_GET_REWARD = 5015;
  static constexpr int TTS_MENU_NOT_FINISHED = 5016;

  enum class Stage { Classify = 0, List = 1, SubMenu = 2, DropInfo = 3 };
  enum class Classify { Finish = 0, NotFinish = 1 };
  enum class SubMenu { GetReward = 0, Desc = 1, Status = 2, Reward = 3 };

  // --- Read-outs (tests) -----------------------------------------------------------------------
  Stage CurrentStage() const { return mStage; }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  int AchieveIndex() const { return mAchieveIndex; }
  const std::vector<AchieveInfoPtr>& Shown() const { return mListAchieveInfo; }
  const std::vector<int>& EntryTexts() const { return mListSubMenuTTS; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void OnDestroyed() override;
  void RepeatTip() override;
  bool TipRepeats() const override { return mStage != Stage::DropInfo; }

 private:
  void OnStepBack() override;
  void OnDoubleTap();
  void OnTouchSelect(int idx);
  bool OnListSwipeLeft2Fingers();
  bool OnListSwipeRight2Fingers(bool twoFingers);
  void OnGetReward(const achieve::msg::SAchieveGetReward& msg);
  void AfterReward();

  void EnterClassify();
  void initClassifyMenu();
  void fillList();
  void initSubMenu();
  void tips();
  std::string ListEntry() const;
  std::string SubMenuDetail(SubMenu entry, const achieve::msg::AchieveInfo& info,
                            const cfg::AchieveCfg& row) const;
  std::string StatusText(const achieve::msg::AchieveInfo& info, const cfg::AchieveCfg& row) const;
  // The record whose details are open, or null.
  AchieveInfoPtr Current() const;
  bool ChoseFinish() const { return mClassifyMenuIndex == static_cast<int>(Classify::Finish); }
  // A result speech (not the prompt): the repeat counts from its end.
  TTSInfoPtr SayResult(const std::string& text);
  void ShowWidgets(bool grid, bool list, bool desc);
  void leavePaging();

  bool mFirstTime = true;
  int mClassifyMenuIndex = 0;
  int mSubMenuIndex = 0;
  std::vector<int> mListSubMenuTTS;
  std::vector<Classify> mListClassifyMenu;
  std::vector<SubMenu> mListSubMenu;
  Stage mStage = Stage::Classify;
  int mPageNum = 0;
  int mPage = 0;
  int mAchieveIndex = 0;
  bool mFirstInPage = false;
  int mCurAchieveIndex = 0;
  std::vector<AchieveInfoPtr> mListAchieveInfo;
  engine::SceneObject* m_desc = nullptr;
  engine::SceneObject* txt_desc = nullptr;
  engine::EventList<bool()>::Token mNextPageToken = 0;
  engine::EventList<bool(bool)>::Token mPrevPageToken = 0;
};

}  // namespace growth
