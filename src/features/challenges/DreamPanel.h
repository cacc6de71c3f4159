#pragma once
// DreamPanel: the spoken menu of the dream map. Its grid offers the run's properties (base ones
// with the hit points left, or special ones), the skills with their levels, the war items with
// their counts and effects, and a confirmed leave that asks the server to end the run. The
// lists go by pages of ten bars (two-finger swipes turn them); the panel reads the run when an
// entry opens. Swipe up steps back one level, else hides the panel; swipe down closes every
// panel, as does the server's confirmation of the leave.
//
// While shown the panel holds the role still. Main thread only.

#include <any>
#include <map>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

class DreamPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "DreamPanel";
  static constexpr int TTS_MY_PROP = 10220;
  static constexpr int TTS_MY_SKILL = 10221;
  static constexpr int TTS_BAG = 10222;
  static constexpr int TTS_LEAVEDREAM = 10223;
  static constexpr int TTS_MY_BASE_PROP = 10224;
  static constexpr int TTS_MY_SPECIAL_PROP = 10225;
  static constexpr int TTS_NO_SPECIAL_PROP = 10226;
  static constexpr int TTS_NO_SKILL = 10227;
  static constexpr int TTS_NO_WARITEM = 10228;
  static constexpr int TTS_SKILL_INFO = 10229;
  static constexpr int TTS_WARITEM_INFO = 10230;
  static constexpr int TTS_DREAM_BASEPROP = 10231;
  static constexpr int TTS_DREAM_SPEPROP = 10232;
  static constexpr int TTS_CONFIRM_LEAVE = 10233;

  enum class Menu { Menu, Prop, BaseProp, SpeProp, Skill, Bag, Leave, LeaveDreamIng };

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu Stage() const { return mMenu; }
  const std::vector<std::string>& Shown() const {
    return mMenu == Menu::Bag ? mWarItemListTxt : mSkillListTxt;
  }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  const std::string& BasePropText() const { return mBasePropTxt; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }
  void OnStepBack() override;

 private:
  void OnTouchSelect(int index);
  void OnDoubleTap();
  bool OnNextPage();
  bool OnPrevPage(bool twoFingers);

  void fillGrid(const std::vector<int>& texts, int index);
  void toMenu();
  void toProp();
  void openList(Menu list);
  void showInfo(int heading, const std::string& body);
  void fillList();
  void tips();
  int& listIndex() { return mMenu == Menu::Bag ? mWarItemIndex : mSkillIndex; }

  Menu mMenu = Menu::Menu;
  int mPageNum = 0, mPage = 0;
  int mMenuTypeIndex = 0, mPropTypeIndex = 0;
  std::string mBasePropTxt, mBasePropTts, mSpePropTts;
  int mSkillIndex = 0;
  std::vector<std::string> mSkillListTxt, mSkillListTts;
  int mWarItemIndex = 0;
  std::vector<std::string> mWarItemListTxt, mWarItemListTts;
  engine::SceneObject* m_role_menu = nullptr;
  engine::SceneObject* txt_Label = nullptr;
  engine::SceneObject* txt_info = nullptr;
};
