#pragma once
// EquipPanel: the spoken equipment screen. The player hears the six worn slots and their
// values, puts on the better pieces waiting in the bag, opens the forging and upgrading
// screens, and embeds gems.
//
// Four menu levels: the first lists what the opened functions allow (change equipment,
// properties, forge, upgrade, gems, explanations); under properties the second lists the six
// slots and the third the four parts of a slot's value; under gems the second lists the two
// gem kinds, the third the six slots with their gems of that kind and the fourth the offer of
// the slot's level-1 gem. Opened with Menu (0) it starts at the first level, with Gem (3) at
// the gem kinds. It holds no equipment state: it asks the equipment manager, describes the
// slots with getEquipEquipmentInfo and getGemInfo (EquipPanelTexts.cpp) and announces the
// manager's results through EquipAnnouncer.
//
// While a change or an embed request is out, or a child screen opens, double taps, swipes and
// the repeat of the prompt rest. A request the manager declines is spoken and gives the menu
// back (no answer will come). A selection is kept within its menu when the menu is rebuilt
// shorter. Main thread only.

#include <any>
#include <string>
#include <vector>

#include "features/bag/EquipAnnouncements.h"
#include "features/bag/EquipmentValues.h"

namespace engine {
class SceneObject;
}
namespace cfg {
struct GemCfg;
}

namespace bag {

class EquipPanel : public EquipAnnouncer {
 public:
  static constexpr const char* kName = "EquipPanel";

  enum class Menu { Menu = 0, Base = 1, Upgrade = 2, Gem = 3 };
  enum class EquipmentMenu { FirstMenu = 0, SecondMenu = 1, ThirdMenu = 2, FourthMenu = 3 };
  enum class EquipmentFirstMenu {
    Equip = 0,
    Property = 1,
    Forge = 2,
    Upgrade = 3,
    Gem = 4,
    Explain = 5
  };
  enum class GemType { Caishi = 0, Baoyu = 1 };
  enum class ExplainType { Equip = 0, Upgrade = 1, Yushi = 2 };

  // --- Text ids ------------------------------------------------------------------------------
  static constexpr int TTS_ALL_PROPERTY = 418;
  static constexpr int TTS_NEW_EQUIPMENT_FORGE = 419;
  static constexpr int TTS_EQUIPMENT_UPGRADE = 420;
  static constexpr int TTS_CAISHI_BAOYU = 421;
  static constexpr int TTS_CAISHI_PROPERTY = 425;
  static constexpr int TTS_BAOYU_PROPERTY = 426;
  static constexpr int TTS_CHANGE_EQUIPMENT = 427;
  static constexpr int TTS_NULL_EQUIPMENT_TO_CHANGE = 428;
  static constexpr int TTS_SOME_EQUIPMENT_TO_CHANGE = 429;
  static constexpr int TTS_EXPLAIN = 430;
  static constexpr int TTS_EQUIPMENT_FUNCTION_EXPLAIN = 431;
  static constexpr int TTS_UPGRADE_FUNCTION_EXPLAIN = 432;
  static constexpr int TTS_YUSHI_FUNCTION_EXPLAIN = 433;
  static constexpr int TTS_GEM_LEVEL_FULL = 436;
  static constexpr int TTS_CAISHI = 444;
  static constexpr int TTS_NUMBER_AND_LEVEL = 446;
  static constexpr int TTS_NULL_KONG = 447;
  static constexpr int TTS_EUIQPMENT_MENU = 456;
  static constexpr int TTS_TIP_NO_WEAR = 463;
  static constexpr int TTS_EQUIPMENT_LIST = 469;
  static constexpr int TTS_WEAR_LEVEL = 470;
  static constexpr int TTS_PROMOTE_WAY = 471;
  static constexpr int TTS_BASE_PROPERTY = 472;
  static constexpr int TTS_UPGRADE_PROPERTY = 473;
  static constexpr int TTS_PROPERTY_INCREASE = 474;
  static constexpr int TTS_NULL = 476;
  static constexpr int TTS_CAN = 478;
  static constexpr int TTS_TIP_CURRENT_CAN_EMBED = 490;
  static constexpr int TTS_TIP_CURRENT_NOT_EMBED = 491;
  static constexpr int TTS_TIP_ALREADY_EMBED = 492;
  static constexpr int TTS_TIP_ALREADY_RESIDUE = 493;
  static constexpr int TTS_TIP_FORGE_IN_TEAM = 2501;
  static constexpr int TTS_TIP_UPGRADE_IN_TEAM = 4013;

  // The children opened from the first menu, by name.
  static constexpr const char* kForgePanel = "ForgePanel";
  static constexpr const char* kUpgradePanel = "UpgradePanel";

  // --- Descriptions of a slot (EquipPanelTexts.cpp) -----------------------------------------
  // Slot equipmentType (1 to 6) for one part of its value, spoken when isTTS, shown otherwise;
  // isShortInfo asks for the head only (the piece's name for AllProperty, else nothing).
  std::string getEquipEquipmentInfo(int equipmentType, bool isTTS,
                                    EquipmentProperty firstMenuChoice, bool isShortInfo) const;
  // The slot's normal (isCaishi) or advanced gems: the offer of its level-1 gem, the kind's
  // value, the gems embedded (a full slot's from the lowest level up, from a sorted copy) and
  // the free places. Stores the offer's state in tipEmbedState.
  std::string getGemInfo(int equipmentType, bool isTTS, bool isCaishi, bool isShortInfo);

  // --- Read-outs (tests) -------------------------------------------------------------------
  EquipmentMenu Stage() const { return menuStage; }
  int SelectedIndex() const { return Selected(); }
  bool CanDouble() const { return mCanDouble; }
  bool EquipChange() const { return mEquipChange; }
  const std::vector<EquipmentFirstMenu>& FirstMenuList() const { return mFirstMenuList; }
  const std::vector<std::string>& MenuTexts() const { return mListMenuTxt; }
  const std::vector<std::string>& MenuTTS() const { return mListMenuTTS; }
  GemEmbedState TipEmbedState() const { return tipEmbedState; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType) override {}
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override { return mCanDouble; }
  void OnEquipChanged() override;
  void OnEmbedGemEnd() override;

 private:
  void initialize();
  void buildFirstMenuList();
  // Rebuilds both text lists of the current level (the selection is kept within them).
  void buildTexts();
  void onBackFirstMenu();
  void enterSecondMenu();
  void enterThirdMenu();
  void enterFourthMenu();
  // Entering a level: labels emptied, selection 0, the introduction next, texts, grid, prompt.
  void enterLevel(EquipmentMenu level);
  void fill();
  void showInfo();
  void tips();
  void resetLabel();
  // A refusal or a result spoken as a tip: shown on the tip label, spoken as the prompt.
  void Tip(const std::string& shown, const std::string& spoken);
  void Tip(int id);
  // A request the manager declined: the reason is spoken (that `function`, the one the request
  // needs, is not open yet while it is closed) and the menu comes back.
  void Declined(int id, int function = 0);

  void OnSelect(int index);
  void OnDoubleTap();
  void OnSwipeEnd(const engine::Gesture& g);
  void OpenChildScreen(const char* panel, int teamTip);
  void DoubleTapFourthMenu();

  // The selection of the current level, and the first-menu entry chosen.
  int& Selected();
  int Selected() const;
  EquipmentFirstMenu FirstChoice() const;
  // The first level-1 gem row, in table order, of that kind (cfg::GemCfg.type) for that slot.
  static const cfg::GemCfg* FirstGemOf(int gemType, int equipmentType);

  engine::SceneObject* m_tip = nullptr;

  std::vector<std::string> mListMenuTxt;
  std::vector<std::string> mListMenuTTS;
  std::vector<EquipmentFirstMenu> mFirstMenuList;
  Menu mMenu = Menu::Menu;
  EquipmentMenu menuStage = EquipmentMenu::FirstMenu;
  int mFirstMenuIndex = 0;
  int mSecondMenuIndex = 0;
  int mThirdMenuIndex = 0;
  int mFourthMenuIndex = 0;
  bool mFirstTime = true;
  bool mCanDouble = false;
  int mCurrentGemCfgId = 0;
  GemEmbedState EmbedState = GemEmbedState::IsShort;
  GemEmbedState tipEmbedState = GemEmbedState::IsShort;
};

}  // namespace bag
