#pragma once
// BuddyPanel: the spoken gesture menu of the buddies, a child of the main menu's improvement
// menu and of the hint panel. A main menu on the grid (fighting buddies, star upgrade, recruit,
// the catalogue, the acupoint game, wishes, explanations), lists of buddies on the bar list (ten
// bars a page) with an information box beside the selected bar, and three request flows:
// choosing one or two fighting buddies, raising a buddy's star and making wishes.
//
// Sources by concern: BuddyPanel.cpp the frame (showing, menus, lists, pages, gestures, the way
// back), BuddyPanelTexts.cpp what each stage says and shows, BuddyPanelFlows.cpp the requests,
// their answers, sounds and routines.
//
// Opened with an optional start stage (a Menu value or its integer): the hint panel opens it at
// ChangeFight (1) or BuddyUpStar (2). It opens the tavern ("TavernPanel") and the acupoint game
// ("BuddyThroghHole") as its child panels by name. Every buddy fact comes from BuddyMgr, every
// request goes through it; the answers come through ::BuddyEvent.
//
// Every request reports whether it was sent: a refused one is spoken and the panel gives back
// the menu it came from. A speech that is refused or empty ends at once, so nothing waits for
// it. Each sound the panel plays is released after its single play and when the panel hides.
// A wish is made only for a buddy the role owns. Main thread only.

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "audio/TTSInfo.h"
#include "engine/Routine.h"
#include "shell/SpokenPanel.h"

class Audio;

namespace cfg {
struct BuddyCfg;
}

namespace buddies {

class BuddyPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "BuddyPanel";
  // The acupoint game's panel and the tavern, opened as children by name.
  static constexpr const char* kAcupointPanel = "BuddyThroghHole";
  static constexpr const char* kTavernPanel = "TavernPanel";

  static constexpr int TTS_FIGHT = 901;
  static constexpr int TTS_UP_STAR = 902;
  static constexpr int TTS_RECRUIT = 903;
  static constexpr int TTS_QUNXIA = 904;
  static constexpr int TTS_BUDDY_MENU = 905;
  static constexpr int TTS_MY_BUDDY = 907;
  static constexpr int TTS_EXPLAIN = 908;
  static constexpr int TTS_SKILL = 909;
  static constexpr int TTS_LIVING_SKILL = 910;
  static constexpr int TTS_FIGHT_ONE = 912;
  static constexpr int TTS_FIGHT_TWO = 919;
  static constexpr int TTS_BUDDY_LIST = 920;
  static constexpr int TTS_LIVINGSKILL_LEVEL = 922;
  static constexpr int TTS_UP_STAR_INFO = 924;
  static constexpr int TTS_DOUBLE_UP_STAR = 926;
  static constexpr int TTS_FIGHT_NO_BUDDY = 932;
  static constexpr int TTS_FIGHT_OK = 933;
  static constexpr int TTS_NOT_HAVE_BUDDY = 934;
  static constexpr int TTS_MAX_STAR = 935;
  static constexpr int TTS_NOT_HAVE_XINWU = 936;
  static constexpr int TTS_XINWU_BUZHU = 937;
  static constexpr int TTS_LEVEL = 950;
  static constexpr int TTS_NEED_EXP = 951;
  static constexpr int TTS_ZHANLI = 952;
  static constexpr int TTS_HP = 953;
  static constexpr int TTS_PHY_ATK = 954;
  static constexpr int TTS_MAG_ATK = 955;
  static constexpr int TTS_PHY_DEF = 956;
  static constexpr int TTS_ZHANLI_TISHENG = 959;
  static constexpr int TTS_MAG_DEF = 964;
  static constexpr int TTS_PINGZHI = 965;
  static constexpr int TTS_BUDDY_INFO = 967;
  static constexpr int TTS_YIYONGYOU = 968;
  static constexpr int TTS_WEIYONGYOU = 969;
  static constexpr int TTS_BUDDY_STAR = 972;
  static constexpr int TTS_YICHUZHAN = 973;
  static constexpr int TTS_WEICHUZHAN = 979;
  static constexpr int TTS_NUM_NOT = 984;
  static constexpr int TTS_NO_BUDDY_UP_START = 985;
  static constexpr int TTS_BUDD_WANFA = 986;
  static constexpr int TTS_BUDDY_UP_STAR_WANFA = 987;
  static constexpr int TTS_SHUANGXIU_WANFA = 988;
  static constexpr int TTS_NOT_BUDDY_SHUANGXIU = 989;
  static constexpr int TTS_BUDDY_ZENGYI = 990;
  static constexpr int TTS_CAN_UP_STAR = 991;
  static constexpr int TTS_NO_CAN_UP_STAR = 992;
  static constexpr int TTS_STAR = 993;
  static constexpr int TTS_UP_START = 994;
  static constexpr int TTS_NOW = 995;
  static constexpr int TTS_IN_TEAM = 996;
  static constexpr int TTS_LIVING_LEVEL = 997;
  static constexpr int TTS_SHUXING = 998;
  static constexpr int TTS_STEPLEVEL = 999;
  static constexpr int TTS_BUDDY_WISH = 1000;
  static constexpr int TTS_SHENGYU_NUM = 4426;
  static constexpr int TTS_WISH_SHENGYU_NUM = 4435;
  static constexpr int TTS_WISH_NO_ITEM = 4437;
  static constexpr int TTS_TODAY_NO_WISH_TIMES = 4438;
  static constexpr int TTS_BUDDY_WISH_EXP = 4439;
  static constexpr int TTS_BUDDY_NOT_WISH = 4453;
  static constexpr int TTS_BUDDY_STAR_LIMIT = 4454;
  static constexpr int TTS_BUDDY_MAX_WISH_LEVEL = 4455;
  static constexpr int TTS_NEED_WISHEXP = 4456;
  static constexpr int TTS_UPCOMBAT = 4457;
  static constexpr int TTS_UPSTEPLEVEL = 4458;
  static constexpr int TTS_BUDDYWISH_WANFA = 4459;
  static constexpr int TTS_BUDDY_LEVEL_LIMIT = 4460;
  static constexpr int TTS_MIN_BUDDYWISH_TIMES = 4461;
  static constexpr int TTS_MAX_BUDDYWISH_TIMES = 4462;
  static constexpr int TTS_BUDDYWISH_TIMES = 4463;
  static constexpr int TTS_BUDDYWISH_LEFT_RIGHT = 4464;
  static constexpr int TTS_BUDDYWISH_ADDEXP = 4465;
  // A request the buddy manager did not send.
  static constexpr int TTS_REQUEST_NOT_SENT = 4466;

  // The most wishes of one request, and the step of a swipe by a second finger.
  static constexpr int kMaxWishes = 100;
  static constexpr int kBigWishStep = 50;

  enum class Menu {
    Menu = 0,
    ChangeFight = 1,
    BuddyUpStar = 2,
    BuddyRecruit = 3,
    BuddyQunXia = 4,
    BuddyAcupoint = 5,
    BuddyExplain = 6,
    FightOne = 7,
    FightTwo = 8,
    BuddyStar = 9,
    BuddyUpStarInfo = 10,
    BuddyUpStarOK = 11,
    BuddyUpStarNo = 12,
    ChangeFighting = 13,
    changeFightOK = 14,
    changeFightOk2 = 15,
    BuddyWish = 16,
    WishFinish = 17,
    PreBuddyWish = 18,
    SelectWishNum = 19,
    NoDouble = 20,
  };
  enum class MenuType {
    ChangeFight = 0,
    BuddyUpStar = 1,
    BuddyRecruit = 2,
    BuddyQunXia = 3,
    BuddyAcupoint = 4,
    BuddyWish = 5,
    BuddyExplain = 6
  };
  enum class ExplainType { Buddy = 0, buddyUpStar = 1, Acupoint = 2, BuddyWish = 3 };

  // The wish counts after a swipe in SelectWishNum: free f and paid c chosen, F and C left
  // today; `refused` is the text spoken instead of a change (4461 or 4462), 0 when none.
  struct WishCounts {
    int free = 0;
    int cost = 0;
    int refused = 0;
    bool operator==(const WishCounts&) const = default;
  };
  static WishCounts StepWishes(int f, int c, int F, int C, bool right, bool big);

  // The up-star order of two owned buddies: true when x comes first (a strict weak order).
  static bool UpStarBefore(int x, int y);

  // The token items held for a buddy and those its next star needs (none past the quality's
  // list, or without its rows).
  struct Tokens {
    long long held = 0;
    std::optional<long long> need;
    bool Enough() const { return need && held >= *need; }
  };
  static Tokens TokensOf(int buddyCfgId);

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu Stage() const { return mMenu; }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  const std::vector<int>& BuddyList() const { return mBuddyCfgIdList; }
  // The text ids of the grid's cells (the main menu, or the explanations in BuddyExplain).
  const std::vector<int>& Cells() const {
    return mMenu == Menu::BuddyExplain ? mExplainTypeList : mMenuTypeList;
  }
  const std::vector<int>& FightList() const { return mSetFightList; }
  // The panel holds a sound (playing or loading).
  bool HoldsSound() const { return mAudio != nullptr; }
  int FreeTimes() const { return mFreetimes; }
  int CostTimes() const { return mCosttimes; }
  // The information box: its headline and body, whether it shows and stands on the right.
  std::string InfoHeadline() const;
  std::string InfoBody() const;
  bool InfoShown() const;
  bool InfoOnRight() const;
  // The selected buddy of the present list stage, 0 when none.
  int SelectedBuddy() const;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override;

 private:
  // --- Frame (BuddyPanel.cpp) --------------------------------------------------------------
  void StartAt(Menu stage);
  void OnTouchSelect(int index);
  void OnSwipeEnd(const engine::Gesture& gesture);
  void OnSwipeDown() override;
  void OnStepBack() override;
  void OnDoubleTap();
  void OnMenuDoubleTap();
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  // The selected-bar field of a list stage, or null.
  int* SelectionField();
  const int* SelectionField() const;
  // Enters a list stage over `ids` at page 0 and bar 0 with the list and the box shown.
  void EnterList(Menu stage, std::vector<int> ids, bool firstTime = true,
                 const std::string& before = {});
  // Back to the main menu with its introduction; the kept cell unless `firstCell`.
  void BackToMenu(bool firstCell, const std::string& before = {});
  void OpenCatalogue();
  // Why the tavern or the acupoint game cannot open now (a text id), 0 when it can.
  int RecruitRefusal() const;
  int AcupointRefusal() const;
  // Opens the child panel, or speaks the refusal (from a start stage, with the main menu).
  void OpenChildOrRefuse(int refusal, const char* panel, bool fromStart);
  // Speaks a refusal (a text id) at Normal priority; the stage does not change.
  void Refuse(int textId);
  void initMenus();
  void fillMenus();
  void initExplainMenus();
  void fillExplainMenus();
  void fillbuddyList();
  void fillInit(int index);
  void setBuddyInfoPos(int bar);
  void ShowBox(bool shown);

  // --- Texts (BuddyPanelTexts.cpp) ---------------------------------------------------------
  // Speaks the present stage's tip, after `before`.
  void tips(const std::string& before = {});
  std::string StageTip();
  std::string PagePrefix();
  void fillBuddyInfo();
  void SetInfo(const std::string& headline, const std::string& body);
  // The figure lines of an owned buddy (spoken with its "," separators, or shown with "\n").
  std::string FightFigures(int buddyCfgId, bool tts) const;
  std::string UpStarList(int buddyCfgId, bool tts) const;
  std::string Catalogue(int buddyCfgId, bool tts) const;
  std::string StarRow(int starCfgId, bool tts) const;
  std::string WishList(int buddyCfgId, bool tts) const;
  std::string UpStarInfo(int buddyCfgId, bool tts) const;
  std::string UpStarNo(int buddyCfgId, bool tts) const;
  std::string UpStarOk(int buddyCfgId, bool tts) const;
  std::string WishFigures(int buddyCfgId) const;
  std::string SelectWishTip() const;

  // --- Flows (BuddyPanelFlows.cpp) ---------------------------------------------------------
  void DoubleTapChangeFight();
  void DoubleTapFightOne();
  void DoubleTapUpStar();
  void DoubleTapUpStarInfo();
  void OpenWishes();
  void DoubleTapWish();
  void DoubleTapSelectWishNum();
  void SwipeWishNum(const engine::Gesture& gesture, bool right);
  void BackToWishList(const std::string& before = {});
  // The request's outcome: not sent, the refusal is spoken after `giveBack` restored the menu
  // (that `function`, the one the request needs, is not open yet while it is closed).
  bool Sent(bool sent, const char* method, const std::function<void(const std::string&)>& giveBack,
            int function = 0);
  // Back to the fighting list of the owned buddies (the main menu when none is left).
  void BackToFightList(const std::string& before = {});
  void OnSetFightBuddies();
  void OnUpgradeBuddyStar(int buddyCfgId);
  void OnPreBuddyWish(int result);
  void OnBuddyWish(int addexp);
  void AfterWishExp();
  // Speaks `text` as the tip and runs `then` when it ends (at once when refused or empty).
  void SpeakThen(const std::string& text, std::function<void()> then);
  void stopUpStarAudio();
  void stopTextAndAudio();
  // Plays one sound of the audio table once (a missing or failed sound is skipped), holding it
  // in mAudio and releasing it after the play, also when the routine is stopped.
  engine::Routine PlayOnce(int audioCfgId);
  void ReleaseAudio();
  engine::Routine playBuddyAudio();
  engine::Routine upStarAudio(int buddyCfgId);
  engine::Routine BuddyWishAudioPlay();
  engine::Routine UpBuddyWishLevel(int buddyCfgId);

  // --- State ---------------------------------------------------------------------------------
  Menu mMenu = Menu::Menu;
  bool mFirstTimeInbuddy = true;
  std::vector<int> mBuddyCfgIdList;
  std::vector<int> mSetFightList;
  std::vector<int> mBuddyStarCfgList;
  int mFightIndex = 0;
  int mQunXiaIndex = 0;
  int mUpStarIndex = 0;
  int mBuddyStarIndex = 0;
  int mPage = 0;
  int mPageNum = 0;
  int mBuddyCfgId = 0;
  int playTextAndAudioState = 0;
  bool mFirstInPage = false;
  std::shared_ptr<Audio> mAudio;
  int mBuddyWishIndex = 0;
  int mFreetimes = 0;
  int mCosttimes = 0;
  // The catalogue buddy whose star rows stage BuddyStar lists.
  int mStarBuddyCfgId = 0;
  // The buddy the wish request names (the wish list's selection when the counts were chosen).
  int mWishBuddyCfgId = 0;
  int mMenuTypeIndex = 0;
  std::vector<int> mMenuTypeList;
  std::map<int, MenuType> mDicIdx2MenuType;
  int mExplainTypeIndex = 0;
  std::vector<int> mExplainTypeList;
  std::map<int, ExplainType> mDicIdx2ExplainType;
  // A request was sent and its answer is awaited: double taps and the way back wait too.
  bool mAwaiting = false;
  engine::SceneObject* m_buddy_info = nullptr;
  engine::SceneObject* m_buddy_info_menu = nullptr;
  engine::SceneObject* txt_headline = nullptr;
  engine::SceneObject* txt_info = nullptr;
};

}  // namespace buddies
