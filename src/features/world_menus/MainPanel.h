// MainPanel: the spoken main menu of the normal maps, opened by name ("MainPanel").
//
// One gesture grid shows the top level (hints, role, improvement, activity, scripture, wishing
// well, sociality, trade, running activities, ranking, system, help); a double tap on a
// category opens its sub-menu in the same grid or a feature panel as a child view, and a double
// tap on a sub-menu entry opens the entry's panel or starts its action. Every selection is
// spoken ("title:" first when a level is entered), and repeated with its title by the
// spoken-panel base's tip rule (SYNTHESIS_DELAY_TIME_VERY_LONG ms after it ended, while no
// guide runs). A swipe up goes back one level (from the top level it closes every panel), a
// swipe down closes every panel.
//
// Menu texts come from one map, key = category x 1024 + entry (entry -1 for a category's own
// name), to strings-table ids. A listed entry whose key is missing is labelled and spoken empty
// and logged; a kept selection beyond a rebuilt list falls back to the first entry.
//
// Every feature panel is opened by its class name through the view registry (OpenChild): a
// name that no subsystem registered answers "not available" (to the player in speech, through
// engine::NotAvailable) and the menu stays on its level. What the menu asks of other subsystems
// goes to their providers in the hub; a provider whose subsystem is not built answers neutrally.
//
// No dead ends: each step that waits for the end of a speech goes on at once when the speech
// is refused or empty, and after its estimate plus kSpeechGraceSeconds when it never reports
// its end. Regaining the application's focus shows the system menu only while the panel itself
// is shown (never over a child panel).
//
// While a menu level is shown the role's controller is held still (hub::Role()).
//
// Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "audio/TTSInfo.h"
#include "engine/Event.h"
#include "engine/Gestures.h"
#include "engine/Octets.h"
#include "engine/Routine.h"
#include "hub/IGuide.h"
#include "hub/IWelfare.h"
#include "hub/ShopParams.h"
#include "shell/SpokenPanel.h"

namespace online::msg {
struct SBindOtherLoginType;
}

class MainPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "MainPanel";

  enum class Stage {
    Category = 0,
    MenuActivity = 1,
    MenuSociality = 2,
    MenuImprovement = 3,
    MenuTrade = 4,
    MenuSystem = 5,
    ChildView = 6,
    Quiting = 7,
    UploadLog = 8,
    InputCode = 9,
    RechargeActivity = 10,
    RunActivity = 11,
    GetDoubleGold = 12,
    Binding = 13,
    Help = 14,
    ChangeIding = 15,
    Vrenk2Info = 16,
    VerifyPassword = 17,
    NextVerifyPassword = 18,
  };
  enum class Category {
    Tips = 0,
    Role = 1,
    Improvement = 2,
    Activity = 3,
    Sociality = 4,
    Trade = 5,
    Rank = 6,
    System = 7,
    RechargeActivity = 8,
    RunActivity = 9,
    Help = 10,
    Scripture = 11,
    WishingWell = 12,
  };
  enum class MenuActivity { Daily = 0, Task = 1, Team = 2, NoOpen = 3, Seek = 4 };
  enum class MenuSociality { Chat = 0, Friend = 1, Faction = 2 };
  enum class MenuImprovement {
    General = 0,
    Bag = 1,
    Equipment = 2,
    JewelryEquip = 3,
    Vein = 4,
    Buddy = 5,
    ZhenFa = 6,
    Skill = 7,
    Living = 8,
    KongfuSoul = 9,
    Home = 10,
    Wisdom = 11,
  };
  enum class MenuTrade { Recharge = 0, Activity = 1, Shop = 2, Diamond = 3, Market = 4, Deal = 5 };
  enum class MenuSystem {
    Setting = 0,
    Recommend = 1,
    Mail = 2,
    Gift = 3,
    Binding = 4,
    ChangeId = 5,
    Quit = 6,
    Vrenk2 = 7,
    Password = 8,
    QoRN = 9,
    VoiceReport = 10,
    PermitChangeBind = 11,
  };
  enum class MenuRechargeActivity {
    Permanent = 0,
    Everyday = 1,
    Stage = 2,
    First = 3,
    OneRMB = 4,
    MonthCard = 5,
    PrivilegeCard = 6,
  };
  enum class MenuRunActivity {
    RunActivityNotice = 0,
    OnlineTime = 1,
    SignTime = 2,
    Fund = 3,
    SingleRank = 4,
    DoubleGold = 5,
    Seven = 6,
    AccCost = 7,
    TaskBoss1 = 8,
    TaskBoss2 = 9,
    TaskBoss3 = 10,
    Festival = 11,
    Expiry = 12,
    Hunt = 13,
    Money = 14,
    GetMoney = 15,
  };

  // Function codes (cfg.Function) the menu tests.
  enum Function {
    FN_MAIN = 1,
    FN_MELODY = 2,
    FN_BUDDY = 4,
    FN_FIRST_EQUIP = 5,
    FN_FORGE = 6,
    FN_SKILL = 9,
    FN_RANK = 10,
    FN_FRIEND = 14,
    FN_FACTION = 23,
    FN_GET_BUDDY = 24,
    FN_TRADE = 29,
    FN_WORLD_CHANNEL = 31,
    FN_FRIEND_CHANNEL = 32,
    FN_SHOP = 33,
    FN_TASK = 34,
    FN_TEAM_CHANNEL = 37,
    FN_KONGFU_SOUL = 45,
    FN_HOME = 48,
    FN_SCRIPTURE = 54,
    FN_ZHENFA = 56,
    FN_WISDOM = 57,
    FN_VEIN = 58,
    FN_JEWELRY = 59,
    FN_DREAM = 64,
    FN_HUNT = 65,
  };
  // The guide's open tests of whole areas (GuideMgr.IsAcivityOpen and the like).
  using Area = hub::IGuide::Area;

  static constexpr int TTS_MAIN_MENU = 145;
  static constexpr int TTS_QUIT_WARN = 156;
  static constexpr int TTS_UPLOAD_LOG_FINISHED = 158;
  static constexpr int TTS_CURRENT_NOT_OPEN = 168;
  static constexpr int TTS_ACTIVITY_DURATIONTIME = 169;
  static constexpr int TTS_REFRESH_TIME = 170;
  static constexpr int TTS_FIRST_RECHARGE_DESC = 180;
  static constexpr int TTS_TODAY_THEME = 183;
  static constexpr int TTS_REWARD_TIME = 184;
  static constexpr int TTS_DOUBLE_GOLD_DESC = 191;
  static constexpr int TTS_GET_SUCCEED_MAIL = 192;
  static constexpr int TTS_ALREADY_SEND_MAIL = 194;
  static constexpr int TTS_SINGLE_RANK_ALREADY_END = 195;
  static constexpr int TTS_HAVE_BIND = 198;
  static constexpr int TTS_LOGIN_SUCESS = 199;
  static constexpr int TTS_IS_VERIFY_PASSWORD = 876;
  static constexpr int TTS_RECHARGE_NO_OPEN = 1607;
  static constexpr int TTS_WEIXIN_ERR_CODE_1 = 1843;  // .. TTS_WEIXIN_ERR_CODE_6 1848
  static constexpr int TTS_HAD_GET = 5108;            // the one-yuan offer is taken
  static constexpr int TTS_ACTIVITY_ALREADY_END = 5110;
  static constexpr int TTS_EXP = 5161;  // the single-rank themes 5161 .. 5167 by type 0 .. 6
  static constexpr int TTS_GIFTCODE_CANCEL = 5540;
  static constexpr int TTS_GIFTCODE_SUCCEED = 5541;  // results 0 .. 6: 5541 .. 5547
  static constexpr int TTS_ACCCOST_ON_OPEN = 5565;
  static constexpr int TTS_ONE_RMB = 21200;  // the one-yuan offer's entry
  static constexpr int TTS_ACCCOST_TIME = 6802;
  static constexpr int TTS_CHANGE_ID = 6812;
  static constexpr int TTS_NOTGO_HOME = 7600;
  static constexpr int TTS_ZHENFA = 8935;
  static constexpr int TTS_ZHENFA_NONE = 8936;
  static constexpr int TTS_ZHENFA_NONE_SPOKEN = 8963;

  // The shop panel's parameter (the hub's): it starts in the diamond shop when DiamondShopId
  // is 1.
  using ShowShopParam = ::ShowShopParam;

  // One timed activity as its manager knows it (the welfare provider's record).
  using Period = hub::IWelfare::Period;

  // What the menu asks of other subsystems goes to their providers in the hub (hub::Guide(),
  // hub::Role(), hub::Welfare(), ...), whose defaults answer while a subsystem is not built: an
  // action whose subsystem is missing answers "not available" and leaves the menu on its level.
  // The results of the account actions it starts come back as the role's and the login road's
  // events (RoleEvent, LoginEvent, RechargeEvents), which the menu joins while it shows.

  static int getMenuKey(int category, int entry) { return category * 1024 + entry; }

  // --- Read-outs (tests) ---------------------------------------------------------------------
  Stage CurrentStage() const { return mStage; }
  Stage LastStage() const { return mLastStage; }
  int CategoryIdx() const { return mCategoryIdx; }
  const std::vector<Category>& Categories() const { return mListCategory; }
  const std::vector<MenuRunActivity>& RunActivities() const { return mListMenuRunActivity; }
  const std::vector<MenuSystem>& SystemEntries() const { return mListMenuSystem; }
  const std::vector<MenuTrade>& TradeEntries() const { return mListMenuTrade; }
  int getTTS(int category, int entry) const;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override;
  // The selection again, with its level's title.
  void RepeatTip() override;
  void OnAppFocus(bool focus) override;
  void OnDestroyed() override;

 private:
  void onReset();
  void initTTS();
  // Each sub-menu's texts, from its own source.
  void initImprovementTTS();
  void initActivityTTS();
  void initSocialityTTS();
  void initTradeTTS();
  void initRunActivityTTS();
  void initSystemTTS();
  void initStage();
  void EnterLevel(Stage stage);
  void BuildAndFill(Stage stage);
  void initCategory();
  void fillCategory();
  void initMenuActivity();
  void fillMenuActivity();
  void initMenuSociality();
  void fillMenuSociality();
  void initMenuImprovement();
  void fillMenuImprovement();
  void initMenuTrade();
  void fillMenuTrade();
  void initMenuSystem();
  void fillMenuSystem();
  void initMenuRechargeActivity();
  void fillMenuRechargeActivity();
  void initMenuRunActivity();
  void fillMenuRunActivity();
  // Fills the grid with a sub-menu's entries (by their codes), keeping a valid selection.
  template <class E>
  void FillLevel(int category, const std::vector<E>& list, int& idx, int level) {
    std::vector<int> entries;
    for (E e : list) entries.push_back(static_cast<int>(e));
    FillEntries(category, entries, idx, level);
  }
  void FillEntries(int category, const std::vector<int>& entries, int& idx, int level);

  void OnTouchSelect(int index);
  void OnSwipeEnd(const engine::Gesture& g);
  void OnDoubleTap();
  void CategoryDoubleTap();
  void ActivityDoubleTap();
  void SocialityDoubleTap();
  void ImprovementDoubleTap();
  void TradeDoubleTap();
  void SystemDoubleTap();
  void RechargeActivityDoubleTap();
  void RunActivityDoubleTap();
  void BackToCategory();
  void BackToSystemMenu();
  // The password guard: true when the entry waits for the password (text 876 is spoken).
  bool PasswordGuard(Stage waitIn);
  // Opens a feature panel as a child view by class name; false (said "not available") when no
  // subsystem registered it.
  bool OpenChild(const std::string& name, const std::any& param = {});

  std::string tipsText();
  void tips();
  std::string EntryText(int category, int entry) const;
  std::string ZhenFaText(bool spoken) const;
  std::string RechargeActivityStatus(MenuRechargeActivity e) const;
  std::string RunActivityStatus(MenuRunActivity e) const;
  int TaskBossId(MenuRunActivity e) const;

  void HandleUploadLogFinished();
  void HandleCancelInputGiftCode();
  void HandleInputGiftCode(int result);
  void HandleGetDoubleGold();
  void HandleWXLoginErrCode(int code);
  void HandleWXLoginSuccess();
  void HandleSMSLoginSuccess();
  void HandleBindOtherLogin(const online::msg::SBindOtherLoginType& msg);
  // Asks the role to bind the login type; gives the menu back when nothing could be asked.
  void RequestBinding(int type, const Share::Octets& data);

  std::vector<Category> mListCategory;
  std::vector<MenuActivity> mListMenuActivity;
  std::vector<MenuSociality> mListMenuSociality;
  std::vector<MenuImprovement> mListMenuImprovement;
  std::vector<MenuTrade> mListMenuTrade;
  std::vector<MenuSystem> mListMenuSystem;
  std::vector<MenuRechargeActivity> mListMenuRechargeActivity;
  std::vector<MenuRunActivity> mListMenuRunActivity;
  std::map<int, int> mDicTTS;
  Stage mStage = Stage::Category;
  Stage mLastStage = Stage::Category;
  int mCategoryIdx = 0;
  int mMenuActivityIdx = 0;
  int mMenuSocialityIdx = 0;
  int mMenuImprovementIdx = 0;
  int mMenuTradeIdx = 0;
  int mMenuRunActivityIdx = 0;
  int mMenuSystemIdx = 0;
  int mMenuRechargeActivityIdx = 0;
  int mMenuHelpIndex = 0;
  bool mFirstTime = false;

  std::function<void()> mLeaveReset;
};
