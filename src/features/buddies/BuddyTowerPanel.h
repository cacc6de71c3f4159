#pragma once
// BuddyTowerPanel: the spoken panel of the buddy tower. The activity list opens it with a
// parameter (the main menu: enter, shop, explanation); the end of a tower battle, and anyone
// opening it by name without a parameter, opens it at the battle menu: enter the floor, place
// buddies in the three line-up positions, take the floor's buff, hear the buffs held, reset
// the hit points. Back from the shop (the formula panel, its child) it opens at the main menu.
//
// It holds no game state: every list comes from BuddyTowerMgr (and the buddies' records from
// BuddyMgr), every request goes through it, and the replies come through BuddyTowerEvent.
// A grid (ui::TouchMenu) serves the menus and the buff offer, the bar row (ui::TouchList, ten
// to a page) the positions and the buddies to place; confirmations are speech only.
//
// Every request reports whether it was sent: a refused one is spoken and the menu it came from
// is offered again. While a request or a speech that leads on is awaited, double taps do
// nothing (so nothing is sent twice); swipes still lead back. A pre-entry refused for want of
// buddies keeps the battle menu; only a warned one waits for the confirming double tap.
//
// No idle repeat. While shown the panel holds the role still. Main thread only.

#include <any>
#include <string>
#include <vector>

#include "features/buddies/BuddyTowerMsg.h"
#include "shell/SpokenPanel.h"

namespace buddies {

class BuddyTowerPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "BuddyTowerPanel";

  enum class Menu {
    Menu = 0,
    Start = 1,
    RealBattle = 2,
    SelectBuddy = 3,
    RealSelectBuddy = 4,
    SelectBuff = 5,
    ConfirmSelectBuff = 6,
    ConfirmSetBuddyHp = 7,
    Shop = 8,
  };
  enum class MenuType { Start = 0, Shop = 1, PlayExplain = 2 };
  enum class BattleMenuType {
    EnterBattle = 0,
    SelectBuddy = 1,
    SelectBuff = 2,
    CheckBuff = 3,
    HpReset = 4
  };

  static constexpr int TTS_MENU_LEVEL = 2;
  static constexpr int TTS_NOT_SENT = 653;
  static constexpr int TTS_START = 8702;
  static constexpr int TTS_SHOP = 8703;
  static constexpr int TTS_PLAYEXPLAIN = 8704;
  static constexpr int TTS_CURFLOOR = 8705;
  static constexpr int TTS_ENTERBATTLE = 8706;
  static constexpr int TTS_SELECTBUDDY = 8707;
  static constexpr int TTS_SELECTBUFF = 8708;
  static constexpr int TTS_CHECKBUFF = 8709;
  static constexpr int TTS_HPRESET = 8710;
  static constexpr int TTS_NO_BUDDY = 8712;
  static constexpr int TTS_NO_PROPADD = 8713;
  static constexpr int TTS_BUDDY_ISLOW = 8714;
  static constexpr int TTS_ISFIGHT_BUDDYHP = 8715;
  static constexpr int TTS_ISFIGHT_BUDDYDIE = 8716;
  static constexpr int TTS_NOFIGHT = 8717;
  static constexpr int TTS_NOOTHER_BUDDY = 8718;
  static constexpr int TTS_CAN_SELECT = 8719;
  static constexpr int TTS_NOT_SELECT = 8720;
  static constexpr int TTS_BUDDYDIE_NOTBATTLE = 8721;
  static constexpr int TTS_SELECT_BUDDY_SUCCESS = 8722;
  static constexpr int TTS_SELECT_BUDDY_DEFEAT = 8723;
  static constexpr int TTS_PROP_ADD_NUM = 8724;
  static constexpr int TTS_REFRESH = 8725;
  static constexpr int TTS_SELECT_BUFF_SUCCESS = 8726;
  static constexpr int TTS_GOLD_LOW = 8727;
  static constexpr int TTS_CONFIRM_REFRESH = 8728;
  static constexpr int TTS_CUR_BUFF = 8729;
  static constexpr int TTS_SET_BUDDYHP_ITEM_LOW = 8730;
  static constexpr int TTS_CONFIRM_SET_BUDDYHP = 8731;
  static constexpr int TTS_SET_BUDDYHP_SUCCESS = 8732;
  static constexpr int TTS_SET_BUDDYHP_DEFEAT = 8733;
  static constexpr int TTS_NO_PROP_ADD = 8734;
  static constexpr int TTS_HEALTH_ADD_NUM = 8735;
  static constexpr int TTS_HAS_SELECT_BUFF = 8736;
  static constexpr int TTS_BOTHATK_ADD_NUM = 8738;
  static constexpr int TTS_PDF_ADD_NUM = 8739;
  static constexpr int TTS_MDF_ADD_NUM = 8740;
  static constexpr int TTS_HAS_MAX_FLOOR = 8741;
  static constexpr int TTS_DAY_ONE_HPRESET = 8742;

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu State() const { return mMenu; }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  bool Waiting() const { return mWaiting; }
  // The shown texts of the grid or the bars of the present level.
  const std::vector<std::string>& Entries() const { return mShown; }
  const std::vector<std::string>& SpokenEntries() const;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }
  bool TipRepeats() const override { return false; }
  int TipDelayMs() const override { return 0; }

 private:
  void OnStepBack() override;
  void OnDoubleTap();
  void OnTouchSelect(int inc);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnSPreEnterBuddyTowerBattle(int result);
  void OnSAddBattleBuddy(int result);
  void OnSReFreshPropAdd();
  void OnSAgainReFreshPropAdd();
  void OnSelectPropAdd();
  void OnSCheckPropAdd(const buddytower::msg::SCheckPropAdd& msg);
  void OnSBuddyHpReset(int result);

  void OnMenuDoubleTap();
  void OnBattleMenuDoubleTap();
  void OnSelectBuffDoubleTap();

  // The levels, each shown with its selection at `index` (no speech).
  void showMenu(int index);
  void showBattleMenu(int index);
  void showBuddyPosition(int index);
  void showOtherBuddy(int index);
  void showSelectBuff(int index);
  void fillBuddyPosition(int index);
  void fillOtherBuddy(int index);
  // Speaks `text`; once it has finished, `then` runs (the panel waits meanwhile).
  void SpeakThen(const std::string& text, std::function<void()> then);
  // A request's outcome: a refused one is spoken ahead of the tip of the level `restore` goes
  // back to. Sent ones wait for their answer when `awaits`.
  bool Sent(bool sent, bool awaits, const std::function<void()>& restore);
  std::string HeldBuffText(const std::vector<std::int32_t>& buffids) const;
  void tips(const std::string& before = {});

  Menu mMenu = Menu::Menu;
  bool mWaiting = false;
  bool mFirstInPage = false;
  int mPage = 0;
  int mPageNum = 0;
  int mMenuTypeIndex = 0;
  int mBattleMenuTypeIndex = 0;
  int mSelectBuddyIndex = 0;
  int mOtherBuddyIndex = 0;
  int mSelectBuffIndex = 0;
  std::vector<int> mMenuTypeList;
  std::vector<std::string> mBattleMenuTypeList, mBattleMenuTypeListTts;
  std::vector<std::string> mSelectBuddyPostion, mSelectBuddyPostionTts;
  std::vector<int> mOtherBuddyCfgIdList;
  std::vector<std::string> mOtherBuddy, mOtherBuddyTts;
  std::vector<std::string> mSelectBuffMenuTypeList, mSelectBuffMenuTypeListTts;
  std::vector<int> mBuffIdList;
  std::vector<std::string> mShown;
};

}  // namespace buddies
