#pragma once
// JewelryPanel: the spoken panel in which the player looks after jewelry. From the top menu the
// player picks an activity, then a jewelry kind (7 to 12; 11 and 12 once the jewelry task is
// finished), and can hear the worn piece's values, wear the best piece with one gesture,
// change or take off the worn piece, level a piece up, resolve an unworn piece, open the
// intensify panel or the jewelry forge panel, and hear the explanations. Every request goes
// through the jewelry manager; the panel speaks its answer and moves between its levels. A
// refusal here is spoken and the level gives back its entries.
//
// Main thread only.

#include <any>
#include <array>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Gestures.h"
#include "shell/SpokenPanel.h"

namespace bag {

class JewelryPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "JewelryPanel";

  static constexpr int TTS_CHANGE_JEWELRY = 9306, TTS_FORGE_JEWELRY = 9307,
                       TTS_INTENSIFY_JEWELRY = 9308, TTS_UPGRADE_JEWELRY = 9309,
                       TTS_RESOLVE_JEWELRY = 9310, TTS_JEWELRY_EXPLAIN = 9352,
                       TTS_CHECK_PROP = 9311, TTS_ONE_WEAR = 9312, TTS_CHANGE = 9313,
                       TTS_UNEQUIP = 9314, TTS_JEWELRY_GENERAL = 9319, TTS_CUR_EQUIP_INFO = 9344,
                       TTS_BASI_PROP = 9315, TTS_INTENSIFY_PROP = 9316,
                       TTS_EQUIP_INTENSITY_PROP = 9317, TTS_INTENSITY_LEVEL = 9350,
                       TTS_JEWELRY_INFO = 9320, TTS_JEWELRY_INFO_EQUIPED = 9321,
                       TTS_JEWELRY_INFO_NOEQUIP = 9322, TTS_RESOLVE_JEWELRY_INFO = 9367,
                       TTS_NO_BETTER = 9323, TTS_EQUIP_JEWELRY_SUCCESS = 9324,
                       TTS_NO_CHANGE_JEWELRY = 9325, TTS_CHANGE_JEWELRY_SUCCESS = 9326,
                       TTS_UPLEVEL_NEEDITEM = 9327, TTS_NO_UNEQUIP = 9328, TTS_IS_UNEQUIP = 9329,
                       TTS_UNEQUIP_SUCCESS = 9330, TTS_JEWELRY_NOUPGRADE = 9331,
                       TTS_JEWELRY_NORESOLVE = 9332, TTS_LOW_RESOLVE = 9333,
                       TTS_HIGH_RESOLVE = 9334, TTS_LOW_JEWELRY_TIP = 9335,
                       TTS_UPLEVEL_SUCCESS = 9336, TTS_RESOLVE_SUCCESS = 9337,
                       TTS_UPLEVEL_NEED = 9338, TTS_ITEM_LOW = 9339, TTS_ROLE_LEVEL_LOW = 9340,
                       TTS_DOUBLE_UP = 9341, TTS_NO_INTENSITY_JEWELRY = 9342,
                       TTS_NO_JEWELRY_CANNOT_INTENSITY = 9343, TTS_CUR_NOEQUIP = 9345,
                       TTS_MENPAI_NOSAME = 9351, TTS_LEVEL_LOW_CHANGE = 9365,
                       TTS_JEWELRY_NOT_UPLEVEL = 9366, TTS_COMBAT_ADD = 9363,
                       TTS_COMBAT_REDUCE = 9364, TTS_TIP_FORGE_IN_TEAM = 9369,
                       TTS_TIP_UPGRADE_IN_TEAM = 9370, TTS_TIP_INTENSITY_MAXLEVEL = 9371;

  enum class Menu {
    Menu = 0,
    Jewelry = 1,
    Change = 2,
    Prop = 3,
    JewelryExplain = 4,
    ConfirmUnequip = 5,
    ChangeJewelry = 6,
    UpgradeJewelry = 7,
    ConfirmUplevel = 8,
    ResolveJewelry = 9,
    ResolveJewelryType = 10,
    LowResolveJewelry = 11,
    IntensityJewelry = 12,
  };
  enum class MenuType {
    Change = 0,
    Forge = 1,
    Intensify = 2,
    Upgrade = 3,
    Resolve = 4,
    Explain = 5
  };
  enum class JewelryChange { CheckProp = 0, OneWear = 1, Change = 2, Unequip = 3 };

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu CurrentMenu() const { return mMenu; }
  int JewelryType() const { return jewelryType; }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  // The instance ids of a list level (6, 7, 9, 12), in entry order.
  const std::vector<int>& ListIds(Menu level) const { return ListOf(level).ids; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }

 private:
  // One bar list level: its pieces and their shown and spoken texts, the selection in the page.
  struct ListLevel {
    std::vector<int> ids;
    std::vector<std::string> txt;
    std::vector<std::string> tts;
    int index = 0;
  };
  ListLevel& ListOf(Menu level);
  const ListLevel& ListOf(Menu level) const;
  static bool IsList(Menu level);
  // The piece chosen at a list level; 0 when the selection is outside the list.
  int Chosen(Menu level) const;

  void initMenu();
  void initJewelry();
  void initJewelryChange();
  void initJewelryExplain();
  void initJewelryResolve();
  void initProp(int instanceId);
  void FillGrid(const std::vector<std::string>& labels, int selection);
  // Builds a list level from the manager's pieces; false (its message spoken, back at the kinds)
  // when nothing is listed.
  bool BuildList(Menu level);
  void FillPage(Menu level);
  void tips();
  void Speak(const std::string& text);
  // Speaks a text, and once it is heard runs `then`.
  void SpeakThen(const std::string& text, std::function<void()> then);
  void GoMenu();
  void GoJewelry();
  void GoChange();
  void GoResolveType();
  void BackToList(Menu level);

  void OnTouchSelect(int index);
  void OnDoubleTap();
  void OnSwipeEnd(const engine::Gesture& g);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnSOneWear(int result, int diffcombat);
  void OnSChangeOrUnequip(int textId, int diffcombat);
  void OnSUplevelJewelry(int jewelryCfgId);
  void OnSResolveJewelry(const std::string& rewardTts);

  engine::SceneObject* m_tip = nullptr;
  engine::SceneObject* txt_info = nullptr;
  engine::SceneObject* txt_tip = nullptr;

  Menu mMenu = Menu::Menu;
  int jewelryType = 0;
  bool mCanDouble = true;
  int mPage = 0;
  int mPageNum = 0;
  bool mFirstInPage = false;

  std::vector<int> mMenuTypeList;
  std::vector<MenuType> mDicIndex2MenuTypes;
  int mMenuTypeIndex = 0;
  std::vector<std::string> mJewelryListTxt, mJewelryListTts;
  std::vector<int> mJewelryTypeList;
  int mJewelryIndex = 0;
  std::vector<int> mJewelryChangeList;
  int mJewelryChangeIndex = 0;
  std::vector<std::string> mJewelryPropListTxt, mJewelryPropListTts;
  int mJewelryPropIndex = 0;
  std::vector<int> mJewelryExplainList;
  std::vector<std::string> mJewelryExplainTts;
  int mJewelryExplainIndex = 0;
  std::vector<int> mJewelryResolveList;
  int mResolveType = 0;
  std::array<ListLevel, 4> mLists;
  engine::EventList<bool()>::Token mNextToken = 0;
  engine::EventList<bool(bool)>::Token mPrevToken = 0;
};

}  // namespace bag
