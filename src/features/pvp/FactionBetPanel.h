#pragma once
// FactionBetPanel: the spoken panel of the faction fight's league news and bets. For each
// division it lists the rounds that have fights (the latest first) and, per round, every fight
// with its sides and state; for the first division it also lists the fights open for bets now,
// tells how many roles bet on each side and stakes the constants row's betCopper on one side,
// once per fight. Opened from the faction station's instance menu and the activity calendar.
//
// While a bet or the bet counts are asked the menu is hidden and gestures wait; every answer,
// also one this panel has no text of its own for, is spoken and gives the menu back. Main
// thread only.

#include <any>
#include <string>
#include <vector>

#include "net/FactionFightMsg.h"
#include "shell/SpokenPanel.h"

namespace pvp {

class FactionBetPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "FactionBetPanel";
  enum class Menu {
    Menu = 0,
    Jia = 1,
    Yi = 2,
    JiaLeagueNews = 3,
    JiaBet = 4,
    YiLeagueNews = 5,
    JiaFightFactionList = 6,
    YiFightFactionList = 7,
    JiaBetInfo = 8,
    BetIng = 9,
    GetBetNum = 10
  };
  enum class FightLevelMenu { ShiLiu = 0, Ba = 1, Si = 2, ZuiZhong = 3 };

  static constexpr int TTS_LEAGUE_NEWS = 3902;
  static constexpr int TTS_BET_MENU = 3903;
  static constexpr int TTS_NO_FIGHT_LIST = 3904;
  static constexpr int TTS_WIN_NOW = 3906;
  static constexpr int TTS_BET_LIST = 3907;
  static constexpr int TTS_DUIZHAN = 3908;
  static constexpr int TTS_YET_BET = 3910;
  static constexpr int TTS_BET_OK = 3914;
  static constexpr int TTS_BET_WIN = 3917;
  static constexpr int TTS_BET_LOSE = 3918;
  static constexpr int TTS_CAN_NOT_BET = 3919;
  static constexpr int TTS_BET_NOW = 3921;
  static constexpr int TTS_YI_BET = 3922;
  static constexpr int TTS_CHANG = 3923;
  static constexpr int TTS_GUANGJUN = 3924;
  static constexpr int TTS_JIJUN = 3925;
  static constexpr int TTS_NOT_BET_START = 3926;
  static constexpr int TTS_FIGHT_NOW = 3927;
  static constexpr int TTS_NOT_OPEN = 3928;
  static constexpr int TTS_BET_COPPER = 3929;
  static constexpr int TTS_NO_DUIZHAN = 3930;
  static constexpr int TTS_LUN_KONG = 3931;
  static constexpr int TTS_BEIZHAN = 3932;
  static constexpr int TTS_NOT_CAN_BET = 3933;
  static constexpr int TTS_NO_COPPER = 1508;

  Menu State() const { return mMenu; }
  std::string Prompt();

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType) override {}
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override { return mMenu != Menu::BetIng && mMenu != Menu::GetBetNum; }
  void OnStepBack() override;
  void OnSwipeDown() override;

 private:
  using Fight = factionfight::msg::MsgFactionFight;
  struct Round {
    FightLevelMenu level;
    std::string shown, spoken;
  };
  void Enter(Menu menu);
  void Fill(const std::vector<std::string>& labels, int index);
  void OnDoubleTap();
  void OnSelect(int index);
  void OpenRounds(Menu target);
  void OnFactionFightBet(int result);
  void OnFightBetNumber(const factionfight::msg::SFactionFightBetNumber& msg);
  void BackTo(Menu menu, int textId, const std::string& extra = {});
  const Fight* Selected() const;
  std::vector<Fight> RoundFights(FightLevelMenu level) const;

  Menu mMenu = Menu::Menu;
  bool mFristTime = true;
  bool mIsJia = true;
  int mLevelMenuIndex = 0, mMenuTypeIndex = 0, mFightLevelIndex = 0, mBetFactionIndex = 0,
      mBetInfoIndex = 0;
  std::vector<Round> mRounds;
  std::vector<Fight> mMsgFactionFights;
  std::vector<int> mListBetFactionNum;
};

}  // namespace pvp
