#pragma once
// GrabPanel: the spoken panel of the spot grabbing. Away from the grab maps it is a gesture
// menu of the six grab maps and the activity's explanation, from which the team leader enters a
// map (the team's levels are checked and spoken first). On a grab map it stays up while the
// role walks: it shows the spots left per place and the reward times left, answers a grab
// spot's double tap (fight it, or hear the fight running there, the spot's own hint waiting
// meanwhile), asks before fighting with no reward times left, and speaks the grab's opening
// and closing.
//
// Modes: Menu (the map menu; the role stands still), InGrab (on a grab map, nothing pending),
// NotBattle (the asked spot was not in a battle: a double tap fights it), ContinueBattle (no
// reward times left: a double tap fights anyway, a swipe up cancels). A spot request is pending
// until its answer, a refusal, a show or a map entered; further spot taps wait. The map menu and
// the continue question repeat after quiet with the activity's name first; the on-map modes
// stay silent. An entry is sent from the menu and the panel turns to its on-map face when the
// server accepts it.
//
// Main thread only.

#include <any>
#include <map>
#include <string>
#include <vector>

#include "features/challenges/GrabMsg.h"
#include "shell/SpokenPanel.h"

class GrabPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "GrabPanel";

  static constexpr int TTS_MENU_LEVEL = 2;
  static constexpr int TTS_GRAB_OPEN = 3802;
  static constexpr int TTS_GRAB_CLOSE = 3803;
  static constexpr int TTS_GRAB_IN_BATTLE = 3804;
  static constexpr int TTS_GRAB_BEING_BATTLE = 3805;
  static constexpr int TTS_GRAB_BATTLE_ROLE = 3807;
  static constexpr int TTS_GRAB_BATTLE_MONSTER = 3808;
  static constexpr int TTS_GRAB_HUIHE = 3809;
  static constexpr int TTS_GRAB_XUELIANG = 3810;
  static constexpr int TTS_GRAB_RESIDUE_TIMES = 3816;
  static constexpr int TTS_GRAB_LESS_GRABCFG_LEVEL = 3817;
  static constexpr int TTS_GRAB_GREATER_GRABCFG_LEVEL = 3818;
  static constexpr int TTS_GRAB_LESS_INFO_LEVEL = 3819;
  static constexpr int TTS_GRAB_GREATER_INFO_LEVEL = 3820;
  static constexpr int TTS_GRAB_ASKFORGRAB_NOTACTIVE = 3821;
  static constexpr int TTS_GRAB_ASKFORGRAB_NOTBATTLE = 3822;
  static constexpr int TTS_GRAB_NO_MONSTER = 3823;
  static constexpr int TTS_GRAB_CONTINUE_BATTLE = 3824;
  static constexpr int TTS_GRAB_NO_LEADER = 3825;
  static constexpr int TTS_GARB_NO_MEMBER = 3826;
  static constexpr int TTS_GARB_NEED_MEMBER = 3827;
  static constexpr int TTS_INTO = 3828;
  static constexpr int TTS_INFO = 3829;
  static constexpr int TTS_NO_TEAM = 3831;
  static constexpr int TTS_INTO_SHENCHU = 3832;
  static constexpr int TTS_JINRU = 3833;
  static constexpr int TTS_INTO_GAOCHU = 3834;
  static constexpr int TTS_INTO_HELL = 3835;
  static constexpr int TTS_INTO_AMANO = 3836;
  static constexpr int TTS_INTO_MARSH = 3837;
  static constexpr int TTS_NOT_LEVEL = 531;
  static constexpr int TTS_TEAM_MEMBER_NOT_LEVEL = 532;
  static constexpr int TTS_INTO_LEVEL = 533;
  static constexpr int TTS_MAX_LEVEL = 534;
  static constexpr int TTS_CHAPTER_NO_LEADER = 3203;
  // The spot grabbing's activity (cfg.ActivityType.YuZhuLin) and its explanation topic.
  static constexpr int kActivityType = 11;
  static constexpr int kExplainType = 18;

  enum class GrabMenu { Menu = 0, InGrab = 1, NotBattle = 2, ContinueBattle = 3 };
  enum class MenuType { Into = 0, Into2, Into3, Into4, Into5, Into6, Info };

  // --- Read-outs (tests) -------------------------------------------------------------------
  GrabMenu Mode() const { return mGrabMenu; }
  bool Prepareing() const { return mPrepareing; }
  int SpotCfgId() const { return mSpotCfgId; }
  std::string ResidueText() const;
  std::string CheckText() const;
  bool CheckShown() const;
  bool ResidueShown() const;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override;

 private:
  void OnTouchSelect(int index);
  void OnSwipeEnd(const engine::Gesture& gesture);
  void OnSwipeDown() override;
  void OnStepBack() override;
  void OnDoubleTap();
  void OnTriggerGrabSpot(int spotCfgId);
  void OnGrabSpotInBattle(const grab::msg::SFightGrabSpot& msg);
  void OnGetGrabSpotFightInfo(int grabCfgId, int spotCfgId);
  void OnEnterGrabMap();
  void OnEnterMapFinished(int mapCfgId);

  void initMenus();
  void fillMenus();
  void setRewardMenu(int grabCfgId);
  void tips();
  void toInGrab();
  // The map entry's checks of the team's (or the role's) level; true when they pass (a failure
  // is spoken).
  bool entryLevelsPass(int grabCfgId);
  // The team checks and the level checks of a spot; true when they pass (a failure is spoken).
  bool spotChecksPass(int spotCfgId);
  void fight(int spotCfgId);
  void ask(int spotCfgId);
  // A refusal is spoken at once; the repeat counts from its end.
  void refuse(const std::string& text);

  GrabMenu mGrabMenu = GrabMenu::Menu;
  int mMenuIndex = 0;
  bool mFristTimeInGrab = true;
  int mGrabCfgId = 0;
  int mSpotCfgId = 0;
  bool mPrepareing = false;
  bool mEntering = false;
  std::vector<int> mMenuList;
  std::map<int, MenuType> mDicIde2MenuType;
  engine::SceneObject* m_grab_residue = nullptr;
  engine::SceneObject* txt_monster_info = nullptr;
  engine::SceneObject* m_grab_check = nullptr;
  engine::SceneObject* txt_check = nullptr;
  std::string mResidueText;
  std::string mCheckText;
};
