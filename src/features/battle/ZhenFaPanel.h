#pragma once
// ZhenFaPanel: the spoken panel of the formations. Menu 1 (grid) lists the formations by
// ascending id with their levels and descriptions, then the how-to-play entry; a formation
// opens menu 2 (grid) with its four actions: put it in use, raise its eyes (menu 3, bar list of
// the eyes with their bonuses and costs), place buddies (menu 4, bar list of the eyes with
// their buddies, then menu 5, bar list of the player's buddies that fit the eye), and hear what
// it counters. A double tap descends (the entered menu starts at its first entry), a short
// swipe up ascends (the parent keeps its entry) and hides the panel from menu 1; a short swipe
// down closes every panel from any menu (the spoken-panel base's close).
//
// Before sending it checks the formation's level, the eye's level and the two upgrade items;
// a refusal is spoken and sends nothing. The server's answers (ZhenFaEvent) are spoken
// whatever menu is open; after a successful upgrade or a placed buddy both widgets hide while
// the result is spoken and the eye list comes back (rebuilt) when that speech ends, also when
// it was refused.
//
// The bar lists page by 10: two-finger swipes (and a one-finger swipe past either end) turn the
// page with the page-turn sound, or speak the first-page / last-page tip.
//
// Main thread only.

#include <any>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "shell/SpokenPanel.h"
#include "ui/TouchList.h"

namespace cfg {
struct ZhenYanUpgradeCfg;
}
namespace zhenfa::msg {
struct ZhenYanInfo;
}

namespace battle {

class ZhenFaPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "ZhenFaPanel";

  static constexpr int TTS_ZHENFA_INFO = 8902;
  static constexpr int TTS_ZHENFA_PLAY = 8903;
  static constexpr int TTS_ZHENFA_PLAYEXPLAIN = 8904;
  static constexpr int TTS_USEZHENFA = 8905;
  static constexpr int TTS_ZHENYANUPGRADE = 8906;
  static constexpr int TTS_ADDBUDDY = 8907;
  static constexpr int TTS_CHECK_ZHENFA_PROP = 8908;
  static constexpr int TTS_ZHENYAN_INFO = 8909;
  static constexpr int TTS_ZHENYANUPGRADE_LEVELLIMIT = 8912;
  static constexpr int TTS_ZHENYANUPGRADE_ITEMISLOW = 8913;
  static constexpr int TTS_ZHENYANUPGRADE_DEFEAT = 8914;
  static constexpr int TTS_ZHENYANUPGRADE_SUCCESS = 8915;
  static constexpr int TTS_ISUSING_ZHENFA = 8916;
  static constexpr int TTS_USEZHENFA_ADDCOMBAT = 8917;
  static constexpr int TTS_USEZHENFA_REDUCECOMBAT = 8918;
  static constexpr int TTS_CANADD_BUDDY = 8919;
  static constexpr int TTS_HAVE_BUDDY = 8920;
  static constexpr int TTS_NOTHAVE_BUDDY = 8921;
  static constexpr int TTS_ADDBUDDY_ADDCOMBAT = 8922;
  static constexpr int TTS_ADDBUDDY_REDUCECOMBAT = 8923;
  static constexpr int TTS_ZHENFA_EFFECT_ADD_REDUCE = 8926;
  static constexpr int TTS_ZHENYANUPGRADE_MAXLEVEL = 8929;
  static constexpr int TTS_BUDDY_INFO = 8930;
  static constexpr int TTS_ZHENFA_LEVEL_NOTUSE = 8931;
  static constexpr int TTS_ZHENFA_NO_EFFECT = 8932;
  static constexpr int TTS_ZHENYAN_LEVEL_IS_ZERO = 8933;
  static constexpr int TTS_ZHENYAN_INFO_MAX = 8934;

  static constexpr int MENU_LEVEL = 2;

  enum class Menu {
    Menu = 0,
    ZhenFa = 1,
    ZhenFaIn = 2,
    UpgradeZhenYan = 3,
    SeclectProp = 4,
    SeclectBuddy = 5
  };
  enum class ZhenFaType { UseZhenfa = 0, Upgrade = 1, AddBuddy = 2, CheckZhenFaEffect = 3 };

  // --- Read-outs (tests) -----------------------------------------------------------------------
  Menu CurrentMenu() const { return mMenu; }
  // The spoken entries of the open menu (all pages of a bar list).
  const std::vector<std::string>& SpokenEntries() const;
  int Page() const { return mPage; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }

 private:
  void OnTouchSelect(int index);
  void OnDoubleTap();
  void OnSwipeEnd(const engine::Gesture& g);
  bool TurnPage(int step, bool announce);

  void tips();
  int& IndexOf(Menu menu);
  int CurrentIndex();
  int ChosenZhenFa() const;
  int ChosenZhenYan() const;

  void initMenu();
  void initZhenfaTypeMenu();
  // One eye of the chosen formation as menus 3 and 4 list it: its number n (from 1), its id,
  // its record, its level and the row of that level (null when the table lacks it).
  struct EyeEntry {
    int n = 0;
    int id = 0;
    const zhenfa::msg::ZhenYanInfo* eye = nullptr;
    int level = 0;
    int rowId = 0;
    const cfg::ZhenYanUpgradeCfg* row = nullptr;
  };
  // The one walk of the chosen formation's eyes that menus 3 and 4 share: fills mZhenYanIdList
  // (ascending) and returns its eyes in that order.
  std::vector<EyeEntry> walkZhenYan();
  void fillZhenYanList();
  void fillZhenYanProp();
  void fillBuddiesList();
  void fillGrid(const std::vector<std::string>& shown, int index);
  void fillBar();
  void Restore();
  std::string DefendName(int kind, bool tts) const;
  std::string ItemName(int itemCfgId, bool tts) const;
  std::string CounterNames(const std::string& ids) const;
  void Speak(const std::string& text);

  void CheckZhenFaEffect();
  void OnUseZhenFa(int result, int diffcombat);
  void OnZhenYanUpgrade(int result, int addcombat);
  void OnSAddZhenYanBuddy(int addcombat);

  Menu mMenu = Menu::Menu;
  int mMenuTypeIndex = 0;
  int mZhenfaTypeIndex = 0;
  int mZhenYanIndex = 0;
  int mZhenYanPropIndex = 0;
  int mBuddyIndex = 0;
  int mPage = 0;  // page of the open bar list
  std::vector<int> mZhenFaIdList;
  std::vector<int> mZhenYanIdList;
  std::vector<int> mBuddyCfgIdList;
  std::vector<std::string> mMenuTypeList, mMenuTypeTtsList;
  std::vector<std::string> mZhenfaTypeTxt, mZhenfaTypeTts;
  std::vector<std::string> mZhenYanTxt, mZhenYanTts;
  std::vector<std::string> mZhenYanPropTxt, mZhenYanPropTts;
  std::vector<std::string> mBuddyTxt, mBuddyTts;
  std::vector<ZhenFaType> mDicIndex2ZhenFaTypes;
  engine::EventList<bool()>::Token mNextToken = 0;
  engine::EventList<bool(bool)>::Token mPrevToken = 0;
};

}  // namespace battle
