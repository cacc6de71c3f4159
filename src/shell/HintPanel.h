// HintPanel: the spoken grid of the pending hints, opened from the main menu's hints category.
//
// Three grid levels: the top level (become stronger, mail, messages, achievements, notices,
// friend and faction applications, the free tavern draw, gifts, sign-in, the spouse's news),
// the become-stronger level and the gift level. Each lists its entries in a fixed order when
// their kind is pending (the reminder switch does not matter here). A selection speaks the
// entry; a double tap opens the panel that deals with it (by name, as a child panel: one not
// built yet answers "not available") or enters a sub-level; a swipe up goes back a level (from
// the top it hides the panel), a swipe down closes every panel. The tip (with the level's title
// after entering) repeats by the spoken-panel base's tip rule (SYNTHESIS_DELAY_TIME_VERY_LONG ms
// of silence, not during a guide). While it shows the role's controller is held still.
// Shown again after one of its child panels closed, it returns to the level it came from.
// What it lists comes from the hint controller; the mail, the team, the spouse's news, the role's
// sex and the stage recharge are asked of their providers in the hub.
//
// The spouse entry clears the news and speaks the first interaction record; with no record
// (news announced without one) it says there is nothing to tell (text 4311) instead of failing.
// A gift entry whose recharge row is missing is labelled by its kind's text alone.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Gestures.h"
#include "shell/SpokenPanel.h"

class HintPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "HintPanel";

  enum class Stage {
    Menu = 0,
    Notice = 1,
    Mail = 2,
    Stronger = 3,
    Message = 4,
    Achievement = 5,
    StrongerSub = 6,
    MessageSub = 7,
    FriendAppply = 8,
    FactionApply = 9,
    TavernFreeTime = 10,
    Gift = 11,
    GiftSub = 12,
    Sign = 13,
    Spouse = 14,
  };
  enum class Menu {
    Stronger = 0,
    Mail = 1,
    Message = 2,
    Achievement = 3,
    Notice = 4,
    FriendAppply = 5,
    FactionApply = 6,
    TavernFreeTime = 7,
    Gift = 8,
    Sign = 9,
    Spouse = 10,
  };
  enum class StrongerMenu {
    EmbedGem = 0,
    BetterEquip = 1,
    UpgradeBuddy = 2,
    FightBuddy = 3,
    Exercise = 4
  };
  enum class GiftMenu { PermanentRecharge = 0, EverydayRecharge = 1, StageRecharge = 2, Fund = 3 };

  static constexpr int TTS_MENU = 4301;
  static constexpr int TTS_MENU_STRONGER = 4302;
  static constexpr int TTS_MENU_MAIL = 4303;
  static constexpr int TTS_MENU_MESSAGE = 4304;
  static constexpr int TTS_MENU_EMBED_GEM = 4305;
  static constexpr int TTS_MENU_BETTER_EQUIP = 4306;
  static constexpr int TTS_MENU_UPGRADE_BUDDY = 4307;
  static constexpr int TTS_MENU_FIGHT_BUDDY = 4308;
  static constexpr int TTS_MENU_ACHIEVEMENT = 4309;
  static constexpr int TTS_MENU_EXERCISE = 4310;
  static constexpr int TTS_NO_HINT = 4311;
  static constexpr int TTS_NO_STRONGER_HINT = 4312;
  static constexpr int TTS_MENU_NOTICE = 4313;
  static constexpr int TTS_MENU_FRIEND_APPLY = 4314;
  static constexpr int TTS_MENU_FACTION_APPLY = 4315;
  static constexpr int TTS_MENU_TAVERN_FREE_TIME = 4316;
  static constexpr int TTS_MENU_EVERYDAY_RECHARGE = 4317;
  static constexpr int TTS_MENU_GIFT_BAG = 4318;
  static constexpr int TTS_MENU_FUND = 4319;
  static constexpr int TTS_MENU_SIGN = 4320;
  static constexpr int TTS_TIP_NULL_GIFT = 4321;
  static constexpr int TTS_MENU_GIFT = 4322;
  static constexpr int TTS_MAIL_NO = 2204;
  static constexpr int TTS_IN_TEAM = 996;
  static constexpr int TTS_MENU_SPOUSE = 8517;
  static constexpr int TTS_NVSENDFLOWERSRECORD = 8528;
  static constexpr int TTS_NANSENDFLOERSRECORD = 8529;
  static constexpr int TTS_NVHUGRECORD = 8530;
  static constexpr int TTS_NANHUGRECORD = 8531;
  static constexpr int TTS_NVKISSRECORD = 8532;
  static constexpr int TTS_NANKISSRECORD = 8533;

  Stage CurrentStage() const { return mStage; }
  int EntryCount() const;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType) override {}
  void onDestroy() override {}
  // The level's tip again, with its title.
  void RepeatTip() override;
  // Only the grid levels speak a tip (not while a child panel's stage is noted).
  bool TipRepeats() const override;

 private:
  void OnSwipeEnd(const engine::Gesture& g);
  void OnDoubleTap();
  void OnTouchSelect(int idx);
  void tips();
  void initMenu();
  void fillMenu();
  void initStrongerMenu();
  void fillStrongerMenu();
  void initGiftMenu();
  void fillGiftMenu();
  void EnterMenu();
  void OpenChild(Stage stage, const char* panel, std::optional<int> param = std::nullopt);
  void SpeakSpouseRecord();
  void Fill(const std::vector<std::string>& labels, int idx, int level);

  bool mFirstTime = true;
  Stage mStage = Stage::Menu;
  std::vector<std::string> mListMenuTxt, mListMenuTTS;
  int mMenuIndex = 0;
  std::vector<Menu> mListMenu;
  std::vector<StrongerMenu> mListStrongerMenu;
  std::vector<GiftMenu> mListGiftMenu;
  std::vector<int> mListStrongerMenuTTS;
  std::vector<std::string> mListGiftMenuTxt, mListGiftMenuTTS;
  int mStrongerMenuIndex = 0, mGiftMenuIndex = 0;
};
