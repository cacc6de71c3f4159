#pragma once
// KongfuSoulPanel: the spoken menu of the kongfu souls. The grid of the six equipment types
// (and the explanation) leads to the souls of a type (bar list, pages of 10, the worn one
// first), a soul to its actions (grid: properties, wear, wash, sell, resolve, level up), the
// properties to a bar list of the current rolls, the wash to its grid (wash, new rolls, current
// rolls, keep) and the two roll lists.
//
// Requests go through KongfuSoulManager (wear, resolve, wash, keep, level up) and the trading
// house (hub::ITrade::Putaway, after the host's price dialog); the panel checks what it can
// first and speaks why it does not send. From a request (or the price dialog) until its answer
// has been spoken the grid is hidden and gestures are ignored; a request refused before it was
// sent speaks why and gives the menu back at once. A resolve, a level-up and a sale wait for a
// second double tap (mTwoConfirm), a wash or a keep that would lose remarkable or better rolls
// too (mTwoDouble); a swipe up drops the waiting confirmation. A sale's confirmation is spent
// by its double tap: the panel then waits for the trading house's answer.
//
// The panel keeps the chosen soul by id and asks the manager for it on each use: a soul that
// left the player meanwhile is logged and the soul list (or the types) opens again. Kept
// selections are brought back into a list that became shorter.
//
// Main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "features/skills/KongfuSoulManager.h"
#include "shell/Pager.h"
#include "shell/SpokenPanel.h"

namespace skills {

class KongfuSoulPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "KongfuSoulPanel";

  static constexpr int TTS_PLEASE_KONGFUSOUL_TYPE = 6201;
  static constexpr int TTS_DOUBLE_OPERATION_KONGFUSOUL = 6202;
  static constexpr int TTS_PLEASE_OPERATION = 6203;
  static constexpr int TTS_KONGFUSOUL_INFO = 6204;
  static constexpr int TTS_ALREADY_EQUIP = 6205;
  static constexpr int TTS_CAN_EQUIP = 6206;
  static constexpr int TTS_LEVEL_EQUIP = 6207;
  static constexpr int TTS_MENU_KONGFUSOUL_INFO = 6208;
  static constexpr int TTS_MENU_KONGFUSOUL_EQUIP = 6209;
  static constexpr int TTS_MENU_KONGFUSOUL_WASH = 6210;
  static constexpr int TTS_MENU_KONGFUSOUL_SELL = 6211;
  static constexpr int TTS_MENU_KONGFUSOUL_RESOLVE = 6212;
  static constexpr int TTS_PROPERTY_INFO = 6213;
  static constexpr int TTS_MENU_RESET_PROPERTY = 6214;
  static constexpr int TTS_MENU_NEW_PROPERTY = 6215;
  static constexpr int TTS_MENU_OLD_PROPERTY = 6216;
  static constexpr int TTS_MENU_SAVE_PROPERTY = 6217;
  static constexpr int TTS_ALL_OLD_PROPERTY = 6218;
  static constexpr int TTS_ALL_NEW_PROPERTY = 6219;
  static constexpr int TTS_TIP_NULL_EQUIPTYPE_KONGFUSOUL = 6220;
  static constexpr int TTS_TIP_ALREADY_EQUIP = 6221;
  static constexpr int TTS_TIP_REPLACE_RESOLVE = 6222;
  static constexpr int TTS_TIP_REPLACE_SELL = 6223;
  static constexpr int TTS_TIP_LESS_LEVEL = 6224;
  static constexpr int TTS_TIP_LESS_WASHSTONE = 6225;
  static constexpr int TTS_RESET_SCORE = 6226;
  static constexpr int TTS_ALL_PROPERTY_NUMBER = 6227;
  static constexpr int TTS_EQUIP_COMBAT_CHANGE = 6228;
  static constexpr int TTS_UP = 6229;
  static constexpr int TTS_DOWN = 6230;
  static constexpr int TTS_NO_CHANGE = 6231;
  static constexpr int TTS_NOW_WASH_SCORE = 6232;
  static constexpr int TTS_RESET_WASH_SCORE = 6233;
  static constexpr int TTS_NULL_NEW_PROPERTY = 6234;
  static constexpr int TTS_SAVE_TIP = 6235;
  static constexpr int TTS_NULL_NEW_PROPERTY_SAVE = 6236;
  static constexpr int TTS_TIP_EQUIP_SUCCEED = 6237;
  static constexpr int TTS_TIP_RESOLVE_SUCCEED = 6238;
  static constexpr int TTS_TIP_RESET_SUCCEED = 6239;
  static constexpr int TTS_TIP_SAVE_SUCCEED = 6242;
  static constexpr int TTS_NO_WASH = 6244;
  static constexpr int TTS_NO_DEAL = 6245;
  static constexpr int TTS_TIP_GOOD_WAIT_PROPERTY = 6246;
  static constexpr int TTS_TIP_BETTER_THAN_OLD = 6247;
  static constexpr int TTS_TIP_GOOD_OLD_PROPERTY = 6248;
  static constexpr int TTS_TIP_BETTER_THAN_WAIT = 6249;
  static constexpr int TTS_DEAL_KONGFUSOUL_EXPLAIN = 6250;
  static constexpr int TTS_COMTFIRM_RESOLVE = 6251;
  static constexpr int TTS_MENU_KONGFUSOUL_UPLEVEL = 6252;
  static constexpr int TTS_KONGFUSOUL_UPLEVEL_NEED = 6253;
  static constexpr int TTS_KONGFUSOUL_UPLEVEL_SUCCESS = 6254;
  static constexpr int TTS_KONGFUSOUL_NOT_UPLEVEL = 6255;
  static constexpr int TTS_KONGFUSOUL_UPLEVEL_NOITEM = 6256;
  static constexpr int TTS_TIP_PRICE_BEFORE = 6442;
  static constexpr int TTS_TIP_PRICE_AFTER = 6443;
  static constexpr int TTS_TIP_CANCEL_INPUTPRICE = 6451;
  static constexpr int TTS_TIP_NOT_MONEY = 6456;
  static constexpr int TTS_TIP_NOT_DEAL = 6466;
  static constexpr int TTS_TIP_PUTAWAY_MAX = 6467;
  static constexpr int TTS_TIP_PUTAWAY_SUCCEED = 6474;
  static constexpr int TTS_TIP_ZERO_RPICE = 6479;
  // The names of the equipment types 1 to 6 (weapon, helmet, armour, belt, shoes, bracers).
  static constexpr int TTS_EQUIP_WUQI = 401;
  static constexpr int TTS_EQUIP_TOUKUI = 402;
  static constexpr int TTS_EQUIP_HUJIA = 403;
  static constexpr int TTS_EQUIP_YAODAI = 404;
  static constexpr int TTS_EQUIP_XIE = 405;
  static constexpr int TTS_EQUIP_HUWAN = 406;

  static constexpr int menulevel = 2;
  static constexpr int kPageSize = 10;
  // The function explanation spoken on the explanation entry.
  static constexpr int kExplainFunction = 30;
  static constexpr int kSilver = 1;
  static constexpr int kDiamond = 4;
  // The trading house's answers to a put-away that have a text.
  static constexpr int kPutawaySuccess = 0, kPutawayMax = 3, kLessSilver = 6, kNotDeal = 7;

  enum class KongfuSoulMenu { FirstMenu = 0, SecondMenu, ThirdMenu, FourthMenu, FiFthMenu };
  enum class KongfuSoulThirdMenu { Info = 0, Equip, Wash, Sell, Resolve, Uplevel };
  enum class KongfuSoulFourthdMenu { Reset = 0, NewP, OldP, Save };

  using KongfuSoul = kongfusoul::msg::KongfuSoul;
  using KongfuSoulRP = kongfusoul::msg::KongfuSoulRP;

  // --- Read-outs (tests) -------------------------------------------------------------------
  KongfuSoulMenu Stage() const { return menuStage; }
  // The selected entry of the open level (within the page on the soul list).
  int Index() const;
  int Page() const { return mCurrentPage; }
  bool CanDouble() const { return mCanDouble; }
  bool TwoConfirm() const { return mTwoConfirm; }
  bool TwoDouble() const { return mTwoDouble; }
  const std::vector<std::string>& SpokenEntries() const { return mListMenuTTS; }
  std::int64_t ChosenSoulId() const { return mCurrentKongfuSoulId; }

  // --- Texts ------------------------------------------------------------------------------
  // The sum of onePropertyScore x value over the current rolls in single precision, truncated
  // once at the end; a roll without its property row is logged and skipped.
  static int ListCombat(const KongfuSoul& soul);
  // The two arguments of a combat change: up and c, down and -c, or no change and "".
  static Utils::TextArgs CombatChangePair(int change, bool tts);
  // One bar of a property list.
  static std::string PropertyEntry(const KongfuSoulRP& rp, bool tts);

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override { return mCanDouble; }

 private:
  // What the panel waits for; an answer of another kind is not the panel's.
  enum class Waiting { None, Equip, Resolve, Wash, Save, Uplevel, Price, Putaway };

  // --- Levels (KongfuSoulPanelMenus.cpp) ----------------------------------------------------
  void OpenLevel(KongfuSoulMenu stage);
  void OpenSoulList();
  // The souls of the second menu cut into pages.
  shell::Pager SoulPager() const;
  void FillPage();
  void BuildEntries();
  void ShowEntries();
  void ShowLevelWidget();
  int* IndexOf(KongfuSoulMenu stage);
  void tips();
  std::string TipOfLevel();
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnSelect(int index);
  void OnSwipeEnd(const engine::Gesture& g);

  // --- Texts (KongfuSoulPanelTexts.cpp) -----------------------------------------------------
  std::string SoulEntry(const KongfuSoul& soul, bool tts) const;
  std::string WearState(const KongfuSoul& soul, bool tts) const;
  std::vector<std::string> PropertyList(const std::vector<KongfuSoulRP>& fixed,
                                        const std::vector<KongfuSoulRP>& random, bool tts) const;
  static std::string TypeName(int equipmentType, bool tts);
  static std::string StoneName(bool tts);
  static std::string StoneUnit(bool tts);
  // The wash stones in the bag.
  static std::int64_t StonesHeld();

  // --- Actions (KongfuSoulPanel.cpp) --------------------------------------------------------
  void OnDoubleTap();
  void OnThirdMenu(const KongfuSoul& soul);
  void OnSell(const KongfuSoul& soul);
  void OnFourthMenu(const KongfuSoul& soul);
  // The chosen soul as the manager holds it now; null (logged under `where`, the list opened
  // again) when it is no longer held.
  KongfuSoulManager::SoulPtr Chosen(const char* where);
  // Hides the grid, blocks gestures and sends; a refusal speaks `why` and gives the menu back.
  void Send(Waiting what, bool sent, int why, const Utils::TextArgs& args = {});
  // Shows the level's widget and accepts gestures again.
  void GiveBack();
  // Speaks a text (shown on the tip label unless speech only) and runs `then` when it ends (at
  // once for an empty or refused speech).
  void Speak(int id, const Utils::TextArgs& shown, const Utils::TextArgs& spoken,
             std::function<void()> then = {}, bool speechOnly = false);
  void SpeakThenGiveBack(int id, const Utils::TextArgs& shown = {},
                         const Utils::TextArgs& spoken = {});
  // After the chosen soul left the list: the list again when souls of the type remain, else
  // the types (after the no-soul text when `sayEmpty`); gestures accepted.
  void AfterSoulLeft(bool sayEmpty);
  void ClearLabels();

  // --- Answers ------------------------------------------------------------------------------
  void OnEquip(int result);
  void OnResolve(int result, int stones);
  void OnWash(int result, int change);
  void OnSave(int result, int change);
  void OnUplevel(const kongfusoul::msg::SUplevelKongfuSoul& msg);
  void OnInputDealPriceEnd(int price);
  void OnCancelInputDealPrice();
  void OnPutaway(int result);

  std::vector<std::string> mListMenuTxt, mListMenuTTS;
  std::vector<KongfuSoulManager::SoulPtr> mCurrentKongfuSoulList;
  KongfuSoulMenu menuStage = KongfuSoulMenu::FirstMenu;
  int mFirstMenuIndex = 0, mSecondMenuIndex = 0, mThirdMenuIndex = 0, mFourthdMenuIndex = 0,
      mFifthMenuIndex = 0;
  int mCurrentPage = 0;
  int mEquipmentType = 1;  // of the soul list
  std::int64_t mCurrentKongfuSoulId = 0;
  bool mCanDouble = false;
  bool mTwoConfirm = false;
  bool mTwoDouble = false;
  bool mFirstTime = false;
  bool mFirstTime2 = false;
  Waiting mWaiting = Waiting::None;
  int wantToSellPrice = 0, wantToSellDealCfgId = 0;
  std::string updatePriceString, updateResolveString, updateUplevelString;
  engine::SceneObject* txt_info = nullptr;
  engine::SceneObject* txt_tip = nullptr;
};

}  // namespace skills
