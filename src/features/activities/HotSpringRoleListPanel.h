#pragma once
// HotSpringRoleListPanel: the spoken list of the pits of one hot spring (its id the show
// parameter; without one the panel hides at once), ten bars a page, each pit spoken from 1 with
// its occupant or as empty and with its state (in an interaction with whom and for how long,
// polluted for how long). From a normal map an empty pit is entered and an occupant challenged
// (with the challenge item once the free challenges are used up); off a normal map a pit opens
// its operations grid: occupy (a challenge), invite its occupant to an interaction, and the egg,
// the milk and the configured extra items, each used after a confirming double tap.
//
// The pit map's arrival brings the list back at the first pit; a pit state's change or another
// role coming or going refreshes it in place (the selection, the grid and a confirmation kept).
// A request the spring manager refuses is spoken and the list given back. Swipe up steps back,
// swipe down closes all. The role stands still while it shows. Hidden off a hot spring map, it
// stops watching the spring's pits. Main thread only.

#include <any>
#include <map>
#include <string>
#include <vector>

#include "features/activities/SpringMgr.h"
#include "shell/SpokenPanel.h"

namespace engine {
struct Gesture;
}

namespace activities {

class HotSpringRoleListPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "HotSpringRoleListPanel";
  static constexpr int kBarsPerPage = 10;

  enum class Menu {
    Menu = 0,
    Nottimes = 1,
    Entering = 2,
    SpringCaozuo = 3,
    ConfirmInteraction = 4,
    ConfirmEgg = 5,
    ConfirmMilk = 6,
    ConfirmStandbyOne = 7,
    ConfirmStandbyTwo = 8,
    ConfirmStandbyThree = 9,
    ConfirmStandbyFour = 10,
  };
  enum class CaozuoType {
    Occupy = 0,
    InviteInter = 1,
    Egg = 2,
    Milk = 3,
    StandbyOne = 4,
    StandbyTwo = 5,
    StandbyThree = 6,
    Standbyfour = 7,
  };

  static constexpr int TTS_NOT_ITEM = 5907;
  static constexpr int TTS_NOT_ROLE = 5909;
  static constexpr int TTS_USE_ITEM = 5910;
  static constexpr int TTS_CLOSED = 5918;
  static constexpr int TTS_EMPTY = 5919;
  static constexpr int TTS_ALREADY_PIT = 5921;
  static constexpr int TTS_LEVEL = 5922;
  static constexpr int TTS_TIAOZHAN = 5923;
  static constexpr int TTS_NUM = 5924;
  static constexpr int TTS_HAVE_ROLE = 5927;
  static constexpr int TTS_PIT = 5930;
  static constexpr int TTS_ENTER_IN_TEAM = 5932;
  static constexpr int TTS_CHALLENGE_IN_TEAM = 5933;
  static constexpr int TTS_IN_BATTLE = 5934;
  static constexpr int TTS_IN_TEAM = 5941;
  static constexpr int TTS_INTERACTION_STATE = 5943;
  static constexpr int TTS_POLLUTE_STATE = 5944;
  static constexpr int TTS_INVITE_INTERACTION = 5945;
  static constexpr int TTS_EGG = 5946;
  static constexpr int TTS_MILK = 5947;
  static constexpr int TTS_MY_ISINTERING = 5949;
  static constexpr int TTS_OPP_ISINTERING = 5950;
  static constexpr int TTS_OPP_ISBATTLING = 5951;
  static constexpr int TTS_MY_ISPOLLUTED = 5952;
  static constexpr int TTS_OPP_ISPOLLUTED = 5953;
  static constexpr int TTS_SUCCESS_INTER = 5954;
  static constexpr int TTS_FREQUENT_INTERACTION = 5955;
  static constexpr int TTS_CONFIRM_INTERACTION = 5956;
  static constexpr int TTS_CONFIRM_EGG = 5957;
  static constexpr int TTS_NO_ITEM = 5958;
  static constexpr int TTS_EGG_SUCCESS = 5959;
  static constexpr int TTS_CONFIRM_MILK = 5960;
  static constexpr int TTS_MILK_SUCCESS = 5961;
  static constexpr int TTS_EGG_INTERACTION = 5984;
  static constexpr int TTS_OCCUPY = 5985;
  static constexpr int TTS_INTERACT = 5989;
  static constexpr int TTS_STANDBYONE = 5991;
  static constexpr int TTS_STANDBYTWO = 5992;
  static constexpr int TTS_STANDBYTHREE = 5993;
  static constexpr int TTS_STANDBYFOUR = 10002;
  static constexpr int TTS_STANDBY_MAXTIMES = 6000;

  // --- Read-outs (tests) ---------------------------------------------------------------------
  Menu State() const { return mMenu; }
  int SelectedPit() const { return mPage * kBarsPerPage + mMenuIndex; }
  const std::vector<CaozuoType>& Cells() const { return mCells; }
  const std::vector<std::string>& Bars() const { return mBars; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }
  bool TipRepeats() const override { return mMenu != Menu::Entering; }

 private:
  void OnStepBack() override;
  void OnDoubleTap();
  void OnTouchSelect(int index);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnSpringRoleInfo();
  void OnPitState();
  void OnEnterSpring(const spring::msg::SEnterSpring& msg);
  void OnSpringChallenge(const spring::msg::SSpringChallenge& msg);
  void OnSInviteInteraction(int result);
  void OnSSpringPit(int result, const std::string& interactionName, const std::string& reward);
  void OnEnterMapFinished(int mapCfgId);

  void fillList();
  void buildGrid(std::int64_t roleId);
  void openGrid(std::int64_t roleId);
  void toList();
  void tips();
  void challenge();
  void useItem(int itemCfgId, Menu confirm, int confirmText);
  // Speaks why the manager refused a request and gives the list back.
  void refused(SpringMgr::Refusal refusal);
  const spring::msg::SpringRoleInfo* occupant(int pit) const;
  static bool OnNormalMap();
  static int ItemOf(CaozuoType type);

  int mNowSpringCfgId = 0;
  int mPage = 0;
  int mPageNum = 0;
  int mMenuIndex = 0;
  Menu mMenu = Menu::Menu;
  int mCaozuoTypeIndex = 0;
  std::vector<CaozuoType> mCells;
  std::vector<std::string> mCaozuoListText;
  std::vector<std::string> mCaozuoListTts;
  std::vector<std::string> mBars;
  bool mCanDouble = true;
};

}  // namespace activities
