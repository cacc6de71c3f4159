#pragma once
// RoomPanel: the spoken menu of one room of the player's home, opened by a long tap on the
// room's map. In the own home it offers the room's decoration positions (look at, place,
// upgrade, replace or remove decorations) and the room's decoration events with their buddy
// answers; in another player's home it offers only leaving the room.
//
// The positions are numbered 1..n in the order of their keys. The decoration and event lists
// are paged, ten a page. A request locks the panel (all but the swipe down that closes it) until
// its result has been spoken; a request the manager refuses, a result code without a text and a
// wait of kAnswerWait seconds without an answer each unlock it on a menu that speaks again.
//
// While shown the panel holds the role still. Main thread only.

#include <any>
#include <string>
#include <vector>

#include "features/home/HomeMsg.h"
#include "features/home/HomeRequestPanel.h"
#include "features/home/HomeWords.h"

namespace drop::msg {
struct DropInfo;
}

class RoomPanel : public home::HomeRequestPanel {
 public:
  static constexpr const char* kName = "RoomPanel";
  static constexpr int kPageSize = 10;

  static constexpr int TTS_PUT_DECO = 7701;
  static constexpr int TTS_EXIT_ROOM = 7702;
  static constexpr int TTS_DECO_INFO = 7703;
  static constexpr int TTS_DECO_UPGRADE = 7704;
  static constexpr int TTS_DECO_CHANGE = 7705;
  static constexpr int TTS_DECO_UNEQUIP = 7706;
  static constexpr int TTS_NOT_HAVE_DESIGN = 7707;
  static constexpr int TTS_NEED_ROOM_LEVEL = 7708;
  static constexpr int TTS_POS = 7709;
  static constexpr int TTS_ALREADY_PUT = 7710;
  static constexpr int TTS_NOT_PUT = 7711;
  static constexpr int TTS_NOT_OPEN = 7712;
  static constexpr int TTS_DECO_DETAIL_INFO = 7713;
  static constexpr int TTS_DECO_UPGRADE_TIP = 7714;
  static constexpr int TTS_NOT_HAVE_ONE_TYPE_DECO = 7715;
  static constexpr int TTS_ONE_RES_TYPE_SHORT = 7716;
  static constexpr int TTS_UNEQUIP_DECO_TWO_COMFIRM = 7717;
  static constexpr int TTS_CHANGE_DECO_TWO_COMFIRM = 7718;
  static constexpr int TTS_TIP_EQUIP_SUCCEED = 7719;
  static constexpr int TTS_TIP_ALREADY_EQUIP = 7720;
  static constexpr int TTS_TIP_UPGREADE_SUCCEED = 7721;
  static constexpr int TTS_TIP_RES_SHORT = 7722;
  static constexpr int TTS_TIP_ALREADY_UPGREADE = 7723;
  static constexpr int TTS_TIP_ALREADY_UNEQUIP = 7724;
  static constexpr int TTS_TIP_ALREADY_CHANGE = 7725;
  static constexpr int TTS_TIP_CHANGE_SUCCEED = 7726;
  static constexpr int TTS_TIP_UNEQUIP_SUCCEED = 7727;
  static constexpr int TTS_TIP_POS_NOT_OPEN = 7728;
  static constexpr int TTS_TIP_DESIGN_NOT_POS = 7729;
  static constexpr int TTS_YOUR_DECO_POS = 7730;
  static constexpr int TTS_CHOOSE_OPERATION = 7731;
  static constexpr int TTS_CHOOSE_DECO = 7732;
  static constexpr int TTS_BUDDY_INTERACTIVE = 7733;
  static constexpr int TTS_OVER = 7734;
  static constexpr int TTS_EVENT_ONGOING = 7735;
  static constexpr int TTS_CHOOSEINTERACTIVE = 7739;
  static constexpr int TTS_TIME_TO_TIME = 7741;
  static constexpr int TTS_NULL_EVENT = 7742;
  static constexpr int TTS_TIP_ALREADY_INTERACTION = 7743;
  static constexpr int TTS_NULL_NOT_INTERACTION = 7744;
  static constexpr int TTS_EVENT_OVER = 7745;
  static constexpr int TTS_DECO_UPGRADE_TIP_PROPTYPE = 7754;
  static constexpr int TTS_DECO_MAX_LEVEL = 7755;
  static constexpr int TTS_DECO_DETAIL_INFO2 = 7756;
  static constexpr int TTS_NO_EVENT = 7757;
  static constexpr int TTS_DECO_QUALITY = 7588;
  static constexpr int TTS_DECO_TYPE = 7589;
  static constexpr int TTS_ROOM_MAX_LEVEL = 8027;

  enum class RoomMenu {
    MainMenu = 0,
    DecoMenu = 1,
    DecoOperationMenu = 2,
    DecoListMenu = 3,
    UnequipDecoListMenu = 4,
    UnequipDeco2 = 5,
    ChangeDeco2 = 6,
    BuddyInteractionMenu = 7,
    InteractionSelectMenu = 8
  };
  enum class MainMenu { PutDeco = 0, BuddyInteraction = 1, ExitRoom = 2 };
  enum class OperationMenu { Info = 0, Upgrade = 1, Change = 2, Unequip = 3 };

  // --- Read-outs (tests) -------------------------------------------------------------------
  RoomMenu Stage() const { return menuStage; }
  int Page() const { return mCurrentPage; }
  const std::vector<int>& DecoPos() const { return mDecoPos; }
  const std::vector<std::string>& Entries() const { return mListMenuTTS; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;

 private:
  void enterMainMenu(bool isReset);
  void enterDecoMenu(bool isReset);
  void enterDecoOperationMenu(bool isReset);
  void enterDecoListMenu(bool isReset);
  void enterUnequipDecoListMenu();
  // The decoration list of either stage, from its first page.
  void enterDecoList(RoomMenu stage, bool isReset);
  void enterUnequipDeco2Menu();
  void enterChangeDeco2Menu();
  // A confirmation that names what the placed decoration's upgrades cost.
  void enterConfirm(RoomMenu stage, int textId);
  void enterBuddyInteractionMenu(bool isReset);
  void buddyInteractionFillMenu();
  void enterInteractiveSelectMenu(bool isReset);
  void fillDecoPage();
  void clearEntries();
  void addEntry(const home::Words& entry);
  void fill();
  void tips();
  void OnSelect(int index);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnSwipeEnd(const engine::Gesture& gesture);
  void OnSwipeDown() override;
  void OnStepBack() override;
  void OnDoubleTap();
  void OnEquipDeco(int result);
  void OnUpgradeDeco(int result);
  void OnChangeDeco(int result);
  void OnUnEquipDeco(int result);
  void OnChangeRoomDesign(const home::msg::SChangeRoomDesign& msg);
  void OnInteractionFinished(int result, int resultId, const drop::msg::DropInfo& dropInfo);
  void OnUpdateDecoEvent();

  const home::msg::RoomInfo* room() const;
  // The selected position's key (0 for none), its record and the decoration placed there.
  int selectedPos() const;
  const home::msg::DecoPosInfo* posInfo() const;
  const home::msg::DecoInfo* placedDeco() const;
  int selectedDeco() const;
  // The event of the selected bar (the page is listed newest first); null for none.
  const home::msg::DecoEventInfo* chosenEvent() const;
  std::string positionDetail();
  std::string operationDetail();
  // What the placed decoration's upgrades have cost so far, per resource.
  home::Words spentSum() const;
  // Locks for a sent request, or unlocks on the positions when the manager refused it.
  void sent(bool wasSent);
  // Speaks a result, then the positions (or the main menu) again, unlocked.
  void result(int textId, bool toMain);

  std::vector<MainMenu> mMainMenuList;
  std::vector<int> mCanEquipDecoList;
  std::vector<int> mCurrentCanEquipDecoList;
  std::vector<home::msg::DecoEventInfo> mDecoEventList;
  std::vector<home::msg::DecoEventInfo> mCurrentDecoEventList;
  std::vector<int> mDecoPos;
  std::vector<std::string> mListMenuTxt;
  std::vector<std::string> mListMenuTTS;
  // The options of the chosen event.
  int mChosenEventId = 0;
  RoomMenu menuStage = RoomMenu::MainMenu;
  int mMainIndex = 0;
  int mDecoMenuIndex = 0;
  int mOperationIndex = 0;
  int mListIndex = 0;
  int mInteractionSelectMenuIndex = 0;
  bool mFirstTime = true;
  bool mFirstTime2 = true;
  int mCurrentPage = 0;
  int mCurrentPageMax = 0;
  bool mInOtherHome = false;
  int mRoomCfgId = 0;
};
