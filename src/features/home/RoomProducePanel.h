#pragma once
// RoomProducePanel: the spoken menu of a room's production spot. In the player's own home it
// offers the room's production (a run of a chosen duration, or the harvest of what ripened) and
// its traps (a number of trap items set against thieves); in another player's home, where the
// player stands as a thief, it offers the theft of that room's ripe yield.
//
// Before a request the panel checks what the client can (a placed design, the production items,
// the trap items, the free space of the home store) and speaks why it sends nothing. A request
// locks the panel (all but the swipe down that closes it) until its result has been spoken; a
// request the manager refuses, a result the panel has no text for and a wait of kAnswerWait
// seconds without an answer each unlock it on the main menu, which speaks the room's state
// again.
//
// While shown the panel holds the role still. Main thread only.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "features/home/HomeMsg.h"
#include "features/home/HomeRequestPanel.h"
#include "features/home/HomeWords.h"

namespace cfg {
struct ItemCfg;
struct RoomUpgradeCfg;
}  // namespace cfg

class RoomProducePanel : public home::HomeRequestPanel {
 public:
  static constexpr const char* kName = "RoomProducePanel";

  static constexpr int TTS_PRODUCE = 8101;
  static constexpr int TTS_CHOOSE_PRODUCE_TIME = 8102;
  static constexpr int TTS_PRODUCING = 8103;
  static constexpr int TTS_PRODUCE_END = 8104;
  static constexpr int TTS_SET_TRAP = 8105;
  static constexpr int TTS_TIP_PRODUCING = 8106;
  static constexpr int TTS_TIP_PRODUCE_END = 8107;
  static constexpr int TTS_TIP_HAD_STEAL = 8108;
  static constexpr int TTS_PRODUCE_TIME = 8109;
  static constexpr int TTS_TIP_ITEM_ENOUGH = 8110;
  static constexpr int TTS_TIP_ITEM_NOT_ENOUGH = 8111;
  static constexpr int TTS_TIP_CURRENT_TRAP = 8112;
  static constexpr int TTS_TIP_INCREASE_TRAP = 8113;
  static constexpr int TTS_TIP_TRAP_NOT_ENOUGH = 8114;
  static constexpr int TTS_TIP_SWAP = 8115;
  static constexpr int TTS_TIP_INCREASE_TRAP_NUMBER = 8116;
  static constexpr int TTS_TIP_ONCE_MAX_LIMIT = 8117;
  static constexpr int TTS_TIP_ONCE_MIN_LIMIT = 8118;
  static constexpr int TTS_TIP_START_PRODUCE_SUCCEED = 8119;
  static constexpr int TTS_TIP_SET_TRAP_SUCCEED = 8120;
  static constexpr int TTS_TIP_EXCEED_RES_MAX = 8121;
  static constexpr int TTS_HARVEST = 8122;
  static constexpr int TTS_NO_SYSTEM_NUMBER = 8123;
  static constexpr int TTS_HAVE_SYSTEM_NUMBER = 8124;
  static constexpr int TTS_ALREADY_HARVEST = 8125;
  static constexpr int TTS_DOUBLE_HARVEST = 8126;
  static constexpr int TTS_NULL_DESIGN_TO_PRODUCE = 8127;
  static constexpr int TTS_NULL_DESIGN_TO_SET_TRAP = 8128;
  static constexpr int TTS_STEAL = 8150;
  static constexpr int TTS_TIP_HAVE_TRAP = 8151;
  static constexpr int TTS_TIP_STEAL_GET_NUMBER = 8152;
  static constexpr int TTS_TIP_STEAL_EXCEED_RES_MAX = 8153;
  static constexpr int TTS_TIP_HAD_HARVEST = 8154;
  static constexpr int TTS_TIP_STEAL_MAX = 8155;
  static constexpr int TTS_DOUBLE_STEAL = 8156;
  // The most traps one request sets.
  static constexpr int kMaxTrapsOnce = 50;

  enum class RoomProduceMenu {
    MainMenu = 0,
    TimeMenu = 1,
    NumberMenu = 2,
    Harvest2 = 3,
    Steal2 = 4
  };
  enum class MainMenu { Produce = 0, SetTrap = 1, Steal = 2 };

  // --- Read-outs (tests) -------------------------------------------------------------------
  RoomProduceMenu Stage() const { return menuStage; }
  int SetNumber() const { return mSetNumber; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;

 private:
  void enterMainMenu(bool isReset);
  void enterTimeMenu(bool isReset);
  void enterNumberMenu();
  void fill();
  void tips();
  std::string GetProduceState();
  void OnSelect(int index);
  void OnSwipeEnd(const engine::Gesture& gesture);
  void OnSwipeDown() override;
  void OnStepBack() override;
  void OnDoubleTap();
  void OnStartRoomProduce(int result);
  void OnRoomSetTrap(int trapNumber);
  void OnRoomHarvest(const home::msg::SRoomHarvest& msg);
  void OnRoomSteal(const home::msg::SRoomSteal& msg);

  // The room the panel works on: the own room, or the room being robbed; null for none.
  const home::msg::RoomInfo* room() const;
  const cfg::RoomUpgradeCfg* upgradeRow() const;
  // The production entry's text for the room's state now.
  int produceEntryId() const;
  const cfg::ItemCfg* produceItem() const;
  // The duration entries the room's upgrade row has a cost and a speed for.
  int durationCount() const;
  std::int64_t durationAt(int i) const;
  std::int64_t costAt(int i) const;
  std::int64_t speedAt(int i) const;
  std::int64_t owned(int itemCfgId) const;
  home::Words itemName(const cfg::ItemCfg* item) const;
  home::Words itemUnit(const cfg::ItemCfg* item) const;
  home::Words notEnough(int i) const;
  // Locks the panel for a request that was sent (true) or unlocks it on the main menu.
  void sent(bool wasSent);
  // Speaks a result, then the main menu from its first entry, unlocked.
  void result(const home::Words& text);
  void gain(int wordId, std::int64_t resNumber, std::int64_t systemNumber);

  std::vector<MainMenu> mMainMenuList;
  std::vector<std::string> mListMenuTxt;
  std::vector<std::string> mListMenuTTS;
  RoomProduceMenu menuStage = RoomProduceMenu::MainMenu;
  int mMainIndex = 0;
  int mTimeIndex = 0;
  bool mFirstTime = true;
  bool mInOtherHome = false;
  int mRoomCfgId = 0;
  int mSetNumber = 1;
  const cfg::ItemCfg* mTrapItemCfg = nullptr;
  int mTrapItemCfgId = 0;
  int mResType = 0;
  engine::SceneObject* m_info = nullptr;
};
