#pragma once
// JewelryForgePanel: the spoken panel in which the player forges a new piece of jewelry from a
// plan, opened by the jewelry panel as its child. Forging happens on the forge map: showing the
// panel asks the jewelry forge manager to enter, and the menus appear only once the role has
// arrived there; leaving asks to leave and waits for the arrival elsewhere, then hides the
// panel (a swipe up: the jewelry panel shows again) or closes every panel (a swipe down).
//
// Three levels: a jewelry kind (the grid), a plan level of that kind told with the best piece it
// can yield (the bar list, 10 bars a page), the plan's detail (its reward, the forge book and
// the auxiliary item needed and held), where a double tap forges or names what is short. The
// server's answer is spoken with the piece's gain sound.
//
// A request the manager refuses here gets no answer: the panel says why and gives its menu
// back (entering: it says why and hides). A kind without a plan of the role's school, or a level
// without a best piece, is told as empty rather than left silent.
//
// Main thread only.

#include <any>
#include <set>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "features/bag/JewelryForgeMgr.h"
#include "shell/SpokenPanel.h"

namespace cfg {
struct JewelryCfg;
struct JewelryForgeCfg;
}  // namespace cfg
namespace drop::msg {
struct DropInfo;
}

namespace bag {

class JewelryForgePanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "JewelryForgePanel";

  static constexpr int TTS_FORGE_EQUIPMENT_TYPE = 2502;
  static constexpr int TTS_FORGE_LEVEL = 2503;
  static constexpr int TTS_LEVEL = 1011;
  static constexpr int TTS_TIP_SHENZHUANG = 2516;
  static constexpr int TTS_CAN_GET = 2511;
  static constexpr int TTS_NEED_ITEM = 2506;
  static constexpr int TTS_CURRENT_HAVE = 2508;
  static constexpr int TTS_DOUBLETAP_DUANZAO = 454;
  static constexpr int TTS_BUZU = 465;
  static constexpr int TTS_DOUBLETAP_GET = 455;
  static constexpr int TTS_GET_JEWELRY = 2550;
  static constexpr int TTS_NOGET_JEWELRY = 2551;
  static constexpr int TTS_ZIZHI = 409;
  static constexpr int TTS_TIP_IN_TEAM = 2515;
  // Said when the forge function is not open, and when a request cannot be made now.
  static constexpr int TTS_FUNCTION_ON_OPEN = 2774;
  static constexpr int TTS_CANNOT_DO_NOW = 325;

  enum class ForgeMenu { FirstMenu = 0, SecondMenu = 1, ThirdMenu = 2 };
  enum class ForgeState { AllOk = 0, BookShort = 1, AuxiliaryShort = 2 };

  // --- Read-outs (tests) -------------------------------------------------------------------
  ForgeMenu Stage() const { return menuStage; }
  ForgeState State() const { return mForgeState; }
  bool CanDouble() const { return mCanDouble; }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  const std::vector<int>& Levels() const { return mCanForgeLevel; }
  const std::vector<std::string>& Entries() const { return mListMenuTxt; }
  const cfg::JewelryForgeCfg* CurrentPlan() const { return mCurrentForgeCfg; }
  std::string Info() const;
  std::string Tip() const;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}

 private:
  // The plans of a kind (7 to 12) and their levels.
  std::vector<const cfg::JewelryForgeCfg*>& PlansOf(int kind);
  std::set<int>& LevelsOf(int kind);

  void OnForgeFinished(const drop::msg::DropInfo& dropInfo);
  void onEnter(int result);
  void OnEnterMapFinished(int mapId);
  void initialize();
  void initKinds();
  void fill();
  void tips();
  void OnTouchSelect(int index);
  void enterSecondMenu();
  void onBackFirstMenu();
  void enterThirdMenu();
  const cfg::JewelryCfg* getOneLevelBestEquipmentCfg(int jewelryType, int level) const;
  // The detail of mCurrentForgeCfg: shown (true) or spoken; sets mForgeState.
  std::string setForgeDetailInfo(bool shown);
  void showInfo();
  void resetLabel();
  void OnDoubleTap();
  void OnSwipeEnd(const engine::Gesture& g);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  // Leaves the forge (a swipe up: upOrDown set); a refusal gives the menu back.
  void Leave(bool upOrDown);
  // Speaks why a request was refused here, then does `then`.
  void SayRefusal(JewelryForgeMgr::Check why, std::function<void()> then);

  ForgeMenu menuStage = ForgeMenu::FirstMenu;
  int mFirstMenuIndex = 0;
  int mSecondMenuIndex = 0;
  int mThirdMenuIndex = 0;
  int mStartSelect = 0;
  // The kinds listed, parallel to the kind entries.
  std::vector<int> mKinds;
  std::vector<std::string> mListMenuTxt;
  std::vector<std::string> mListMenuTTS;
  // Plans and levels by kind 7 + i.
  std::vector<const cfg::JewelryForgeCfg*> mForges[6];
  std::set<int> mForgeLevels[6];
  std::vector<int> mCanForgeLevel;
  const cfg::JewelryForgeCfg* mCurrentForgeCfg = nullptr;
  ForgeState mForgeState = ForgeState::BookShort;
  bool mCanDouble = false;
  bool mFirstTime = true;
  bool mUpOrDown = false;
  int mPage = 0;
  int mPageNum = 0;

  engine::SceneObject* m_info = nullptr;
  engine::SceneObject* txt_info = nullptr;
  engine::SceneObject* txt_tip = nullptr;
  engine::EventList<bool()>::Token mNextToken = 0;
  engine::EventList<bool(bool)>::Token mPrevToken = 0;
};

}  // namespace bag
