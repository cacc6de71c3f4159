#pragma once
// ForgePanel: the spoken panel in which the player forges a piece of equipment from a forge
// recipe, on the forge map of its own.
//
// Showing asks the forge manager to enter the forge; the server answers (InTeam is spoken and the
// panel hides) and moves the role into cfg::Consts MAP_CFG_ID_FORGE, and the menus are built on
// arrival there. The first menu lists the six equipment types, the second (a paged bar list) the
// levels that the role's recipes of that type make, each with the best piece of that level, the
// third the chosen recipe: what forging gives, the books and auxiliary items needed and held. A
// double tap forges when both suffice, else says which is short and how to get it. The result
// names the piece the server gave (the drop's instance id) with its quality and base property.
// Leaving (a swipe up from the first menu, a swipe down from any) asks to leave; on arrival
// elsewhere the panel hides after a swipe up and closes every panel after a swipe down.
//
// A request that the forge manager refuses here is spoken and gives the menu back, since no
// answer will come; a missing best piece, forged piece or recipe is logged and spoken.
// Main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

namespace engine {
class SceneObject;
}
namespace cfg {
struct EquipmentCfg;
struct ForgeCfg;
}  // namespace cfg
namespace drop::msg {
struct DropInfo;
}

namespace bag {

class ForgePanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "ForgePanel";

  static constexpr int TTS_FORGE_EQUIPMENT_TYPE = 2502;
  static constexpr int TTS_FORGE_LEVEL = 2503;
  static constexpr int TTS_NEED_ITEM = 2506;
  static constexpr int TTS_CURRENT_HAVE = 2508;
  static constexpr int TTS_CAN_GET = 2511;
  static constexpr int TTS_TIP_GET_NORMAL = 2512;
  static constexpr int TTS_TIP_GET_BETTER = 2513;
  static constexpr int TTS_TIP_GET_BEST = 2514;
  static constexpr int TTS_TIP_IN_TEAM = 2515;
  static constexpr int TTS_TIP_SHENZHUANG = 2516;
  // Said when a request goes nowhere here, when no piece of a level is known, when the forged
  // piece is not in the bag, and when a type has no recipe.
  static constexpr int TTS_TIP_CANNOT_FORGE = 2517;
  static constexpr int TTS_TIP_NO_EQUIPMENT = 2518;
  static constexpr int TTS_TIP_FORGED = 2519;
  static constexpr int TTS_TIP_NO_RECIPE = 2520;
  static constexpr int TTS_LEVEL = 1011;
  static constexpr int TTS_ZIZHI = 409;
  static constexpr int TTS_BUZU = 465;
  static constexpr int TTS_DOUBLETAP_GET = 455;
  static constexpr int TTS_DOUBLETAP_DUANZAO = 454;

  static constexpr int kTypes = 6;

  enum class ForgeMenu { FirstMenu = 0, SecondMenu = 1, ThirdMenu = 2 };
  enum class ForgeState { AllOk = 0, BookShort = 1, AuxiliaryShort = 2 };

  // --- Read-outs (tests) -------------------------------------------------------------------
  ForgeMenu Stage() const { return menuStage; }
  ForgeState State() const { return mForgeState; }
  int FirstMenuIndex() const { return mFirstMenuIndex; }
  int SecondMenuIndex() const { return mSecondMenuIndex; }
  int Page() const { return mPage; }
  bool CanDouble() const { return mCanDouble; }
  bool FinishInitialize() const { return mFinishInitialize; }
  const std::vector<std::string>& MenuTexts() const { return mListMenuTxt; }
  const std::vector<std::string>& MenuTTS() const { return mListMenuTTS; }
  const std::vector<int>& Levels() const { return mCanForgeLevel; }
  const cfg::ForgeCfg* CurrentForge() const { return mCurrentForgeCfg; }

  // The first orange piece of the type and level that the role's school (or every school) may
  // wear, in table order; null when there is none.
  static const cfg::EquipmentCfg* getOneLevelBestEquipmentCfg(int equipmentType, int level);

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override { return mFinishInitialize; }

 private:
  void initialize();
  void buildFirstMenu();
  void enterSecondMenu();
  void enterThirdMenu();
  void onBackFirstMenu();
  void setForgeDetailInfo();
  void fill();
  void showInfo();
  void tips();
  void resetLabel();
  // The entry of the level list that is meant (selection within the page plus the page).
  int MeantLevelEntry() const;
  // Says why a request went nowhere and gives the current menu back.
  void Refused(const std::string& shown, const std::string& spoken);
  void Tip(const std::string& shown, const std::string& spoken);

  void OnSelect(int index);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnDoubleTap();
  void OnSwipeEnd(const engine::Gesture& g);
  void onEnter(int result);
  void OnEnterMapFinished(int mapId);
  void OnForgeFinished(const drop::msg::DropInfo& dropInfo);
  // The piece a forge gave: the drop's equipment instance held in the bag, else the first piece
  // in the bag that was not there before the request; 0 when there is none.
  int ForgedPiece(const drop::msg::DropInfo& dropInfo) const;
  void leave(bool up);

  engine::SceneObject* m_info = nullptr;
  engine::SceneObject* txt_info = nullptr;
  engine::SceneObject* txt_tip = nullptr;

  std::vector<std::string> mListMenuTxt;
  std::vector<std::string> mListMenuTTS;
  // The role's recipes and the levels they make, by equipment type 1 to 6 (index type − 1).
  std::array<std::vector<const cfg::ForgeCfg*>, kTypes> mForges;
  std::array<std::set<int>, kTypes> mForgeLevels;
  std::vector<int> mCanForgeLevel;
  std::vector<int> mBeforeForgeList;
  const cfg::ForgeCfg* mCurrentForgeCfg = nullptr;
  ForgeMenu menuStage = ForgeMenu::FirstMenu;
  ForgeState mForgeState = ForgeState::BookShort;
  int mFirstMenuIndex = 0;
  int mSecondMenuIndex = 0;
  int mStartSelect = 0;
  int mPage = 0;
  int mPageNum = 0;
  std::uint64_t mNextToken = 0;
  std::uint64_t mPrevToken = 0;
  bool mFinishInitialize = false;
  bool mUpOrDown = false;
  bool mCanDouble = true;
  bool mFirstTime = true;
};

}  // namespace bag
