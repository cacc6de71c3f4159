#pragma once
// TeamContestPanel: the spoken panel of the seasonal team contest, opened at the contest's NPC.
// Its main menu matches the leader's team (a loop sound plays while the team waits; a swipe up
// cancels), and browses, without asking the server, the join and win rewards with whether each
// is reached, the season's rank rewards in pages, and the recent records: from a record to its
// players, from a player to his combat information or a friendship request. Everything comes
// from ContestMgr and the contest settings row.
//
// A refused cancel keeps the panel matching and says why. A record without players, or a
// season without rank rewards, says there is nothing to tell instead of entering. Main thread
// only.

#include <any>
#include <string>
#include <vector>

#include "audio/Audio.h"
#include "config/PvpTables.h"
#include "net/ContestMsg.h"
#include "shell/SpokenPanel.h"

namespace pvp {

class TeamContestPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "TeamContestPanel";
  enum class TeamContestMenu {
    Menu = 0,
    Matching = 1,
    Reward = 2,
    Season = 3,
    CancelMatching = 4,
    Record = 5,
    TeamInfo = 6,
    CaoZuoMenu = 7
  };
  enum class MenuType { Matching = 0, Reward = 1, Season = 2, Record = 3 };
  enum class CaoZuoMenu { MemberInfo = 0, AddFriend = 1 };

  static constexpr int TTS_MENU_LEVEL = 2;  // the main menu's level on the grid
  static constexpr int TTS_MENU_MATCH = 3401;
  static constexpr int TTS_MENU_REWARD = 3402;
  static constexpr int TTS_MENU_SEASON = 3404;
  static constexpr int TTS_MENU_MENU = 3405;
  static constexpr int TTS_MENU_NO_OPEN = 3406;
  static constexpr int TTS_MENU_NO_LEADER = 3407;
  static constexpr int TTS_JOIN_REWARD = 3408;
  static constexpr int TTS_WIN_REWARD = 3409;
  static constexpr int TTS_MENU_FINISH = 3410;
  static constexpr int TTS_MENU_ON_FINISH = 3411;
  static constexpr int TTS_MENU_JOIN_TIEMS = 3412;
  static constexpr int TTS_MENU_WIN_TIEMS = 3413;
  static constexpr int TTS_MENU_REWARD_MENU = 3414;
  static constexpr int TTS_MENU_SEASON_MENU = 3416;
  static constexpr int TTS_MENU_SEASON_RANK_ONE = 3425;
  static constexpr int TTS_MENU_SEASON_RANK_TWO = 3426;
  static constexpr int TTS_MENU_SEASON_TIME = 3427;
  static constexpr int TTS_MATCHING = 3430;
  static constexpr int TTS_NO_IN_TEAM = 3435;
  static constexpr int TTS_ISFINISH = 3436;
  static constexpr int TTS_TEAM_NO_OPEN = 3437;
  static constexpr int TTS_RECORD = 3438;
  static constexpr int TTS_NOT_RECORD = 3439;
  static constexpr int TTS_WIN = 3440;
  static constexpr int TTS_LOSE = 3441;
  static constexpr int TTS_DELTA_NORMAL = 3442;
  static constexpr int TTS_DELTA_WIN = 3443;
  static constexpr int TTS_DELTA_LOSE = 3444;
  static constexpr int TTS_TEAMINFO_MENU = 3445;
  static constexpr int TTS_MEMBER_INFO = 3446;
  static constexpr int TTS_ADD_FRIEND = 3447;
  static constexpr int TTS_RECORD_MENU = 3448;
  static constexpr int TTS_CANCEL_IN_BATTLE = 3449;
  static constexpr int TTS_NO_SEASON_REWARD = 3450;
  static constexpr int TTS_MY_FULL = 1915;
  static constexpr int TTS_OTHER_FULL = 1923;
  static constexpr int TTS_ALREADY_FRIEND = 1936;
  static constexpr int TTS_TIP_APPLY_SUCCEED = 1944;
  static constexpr int TTS_OTHER_APPLY_FULL = 1952;
  static constexpr int TTS_FRIEND_FULL = 4127;
  static constexpr int kContestActivity = 13;

  // What the tests read.
  TeamContestMenu State() const { return mTeamContestMenu; }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  // The spoken text of the present state, as the tip says it.
  std::string StateText();

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  void OnStepBack() override;
  void OnSwipeDown() override;

 private:
  struct RewardEntry {
    bool join = true;
    cfg::TimesReward row;
  };
  void SpeakState();
  void EnterMenu();
  void Go(TeamContestMenu state);
  void ShowMainMenu();
  void ShowRewardMenu();
  void ShowPlayerMenu();
  void ShowCaoZuoMenu();
  void ShowGridOf(const std::vector<std::string>& labels, int index, int level);
  void FillPage();
  void WriteDetail();
  void OnDoubleTap();
  void OnMainMenu();
  void OnMatch();
  void OnSelect(int index);
  bool TurnPage(int by, bool speak);
  void OnContestAutoMatch(const contest::msg::SContestAutoMatch& msg);
  void OnCancelContestAutoMatch(int result);
  void OnInviteResult(int result);
  void Tell(int textId);
  void StopLoop();
  const std::vector<cfg::RankReward>& RankRewards() const;
  const contest::msg::ContestRecordInfo* ChosenRecord() const;
  const contest::msg::ContestRankRoleInfo* ChosenPlayer() const;

  TeamContestMenu mTeamContestMenu = TeamContestMenu::Menu;
  bool mFirstTimeInTeamContest = true;
  int mMenuIndex = 0, mRewardIdx = 0, mSeasonIndex = 0, mRecordIndex = 0, mTeamInfoIndex = 0,
      mCaoZuoIndex = 0;
  int mPage = 0;
  int mPageNum = 0;
  bool mFirstInPage = false;
  std::vector<RewardEntry> mContestRewardDic;
  std::vector<contest::msg::ContestRecordInfo> mContestRecordInfos;
  AudioPtr mAudio;
  engine::SceneObject* m_matching = nullptr;
  engine::SceneObject* m_contest_season_time = nullptr;
  engine::SceneObject* txt_season_time = nullptr;
  engine::SceneObject* m_news_info = nullptr;
  engine::SceneObject* txt_news_info = nullptr;
};

}  // namespace pvp
