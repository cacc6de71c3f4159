#pragma once
// BloodyPanel: the spoken panel of the bloody arena. Opened, it moves the player into the arena
// map and offers its menu there: the description, matching, the recent battles, the rules, the
// own tier, the own win rates, the timed tasks and the faction point ranking. A shake (or a
// two-finger double tap) in the matching page starts a match: the shake cue, then the request,
// then the matching sound until an opponent is found, the wait runs out or the player cancels.
// The recent battles are read newest first in pages of ten; each opens a sub-menu (the combat
// comparison, a friendship request, the opponent's tier and win rates). A challenge notice
// interrupts whatever is shown until a swipe up.
//
// The info pages (the own tier and win rates, the timed tasks with their rewards, the faction
// ranking and its reward bands) live in BloodyPanelPages.cpp. State and requests belong to
// BloodyMgr; the panel reads them and speaks. Hidden for good, it leaves the arena map. Opened by
// the activity calendar (by name until it lands) and by the base screen after an arena battle.
// Main thread only.

#include <any>
#include <limits>
#include <string>
#include <vector>

#include "audio/Audio.h"
#include "config/PvpTables.h"
#include "engine/Routine.h"
#include "net/BloodyMsg.h"
#include "shell/SpokenPanel.h"

namespace pvp {

class BloodyPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "BloodyPanel";
  enum class Stage {
    None = 0,
    Menu = 1,
    RecordList = 2,
    Record = 3,
    StartMatching = 4,
    Matching = 5,
    NotMatching = 6,
    MatchTimeUp = 7,
    Tips = 8,
    NotifyChallenge = 9,
    Canceling = 10,
    MyRank = 11,
    MyWinRate = 12,
    XianShiTask = 13,
    FactionPoint = 14,
    FactionPointRank = 15,
    FactionPointReward = 16,
    XianshiTaskList = 17,
  };
  enum class Menu {
    Desc = 0,
    Match,
    Record,
    Intro,
    MyRank,
    MyWinRate,
    XianshiTask,
    FactionPointRank
  };
  enum class RecordMenu { Detail = 0, ApplyFriend, CheckDuanWei };

  // Text ids of the strings table.
  static constexpr int TTS_FRIEND_FULL = 1915;
  static constexpr int TTS_OTHER_FULL = 1923;
  static constexpr int TTS_TIP_APPLY_SUCCEED = 1944;
  static constexpr int TTS_OTHER_APPLY_FULL = 1952;
  static constexpr int TTS_ALREADY_FRIEND = 1953;
  static constexpr int TTS_BLOODY_FACTIONPOINT_RANK_ONE = 2115;
  static constexpr int TTS_BLOODY_FACTIONPOINT_RANK_TWO = 2116;
  static constexpr int TTS_BLOODY_FACTIONPOINT_REWARD = 2117;
  static constexpr int TTS_CANNOT_MATCH_WHEN_IN_TEAM = 3639;
  static constexpr int TTS_IN_TEAM = 4432;
  static constexpr int TTS_MENU_DESC = 4803;
  static constexpr int TTS_MENU_MATCH = 4804;
  static constexpr int TTS_MENU_RECORD = 4806;
  static constexpr int TTS_MENU_INTRO = 4807;
  static constexpr int TTS_NOT_OPEN = 4809;
  static constexpr int TTS_START_SHAKE = 4810;
  static constexpr int TTS_MATCHING = 4811;
  static constexpr int TTS_NO_MATCH = 4812;
  static constexpr int TTS_WIN = 4817;
  static constexpr int TTS_LOSE = 4818;
  static constexpr int TTS_NO_RECORD = 4819;
  static constexpr int TTS_RECORD_NUM = 4820;
  static constexpr int TTS_RECORD_MENU_DETAIL = 4821;
  static constexpr int TTS_RECORD_MENU_APPLY_FRIEND = 4822;
  static constexpr int TTS_RECORD_MENU_CHECKDUANWEI = 4823;
  static constexpr int TTS_CHALLENGE_TIPS = 4828;
  static constexpr int TTS_CANCEL_MATCH = 4833;
  static constexpr int TTS_MY_RANK = 4844;
  static constexpr int TTS_XIANSHI_TASK = 4845;
  static constexpr int TTS_BLOODY_CHECK_XIANSHITASK = 4846;
  static constexpr int TTS_BLOODY_CHECK_PASSIVE = 4847;
  static constexpr int TTS_BLOODY_XIANSHITASK_BATTLE = 4849;
  static constexpr int TTS_BLOODY_XIANSHITASK_CURRANK = 4850;
  static constexpr int TTS_BLOODY_OPPROLE_RANK_WINRATE = 4851;
  static constexpr int TTS_BLOODY_OPPROLE_NO_BATTLE = 4852;
  static constexpr int TTS_BLOODY_WEIWANCHENG = 4853;
  static constexpr int TTS_BLOODY_YIWANCHENG = 4854;
  static constexpr int TTS_BLOODY_HASGETED = 4855;
  static constexpr int TTS_BLOODY_DOUBLEGET = 4856;
  static constexpr int TTS_MY_WINRATE = 4862;
  static constexpr int TTS_FACTION_POINT_RANK = 4863;
  static constexpr int TTS_BLOODY_MY_RANK = 4864;
  static constexpr int TTS_BLOODY_MY_RANK_MAX = 4865;
  static constexpr int TTS_BLOODY_WINRATE = 4866;
  static constexpr int TTS_BLOODY_PASSIVE = 4870;
  static constexpr int TTS_BLOODY_CHECK_FACTIONPOINT_RANK = 4871;
  static constexpr int TTS_BLOODY_CHECK_FACTIONPOINT_REWARD = 4872;
  static constexpr int TTS_BLOODY_CHECK_FACTIONPOINT_PLAYEXPLAIN = 4873;
  static constexpr int TTS_BLOODY_FACTIONPOINT_NUM = 4874;
  static constexpr int TTS_BLOODY_FACTIONPOINT_PLAYEXPLAIN = 4875;
  static constexpr int TTS_BLOODY_NO_FACTIONPOINT_RANK = 4876;
  static constexpr int TTS_BLOODY_GET_TASKREWARD_SUCCESS = 4881;
  static constexpr int TTS_BLOODY_GET_TASKREWARD_DEFEAT = 4882;
  static constexpr int kArenaActivity = 17;
  static constexpr int kArenaIntro = 23;
  static constexpr int kPerPage = 10;

  // A win rate kept in hundredths (scale 100) or tenths of a percent (scale 10) as its decimal
  // text (0, 52.5, 52.34), spoken.
  static std::string SpokenRate(int value, int scale);

  // What the tests read.
  Stage CurrentStage() const { return mStage; }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  // The lines of the list shown now (display form).
  const std::vector<std::string>& ListLines() const { return mShownLines; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override;

 private:
  using Lines = std::vector<std::string>;

  void tips();
  void toMenu();
  void toRecordList();
  void fillMenu(const std::vector<int>& texts, int index, int level);
  void fillRecords();
  // Fills the bar list with one page of `shown` from row `row` (clamped to the page).
  void fillPage(const Lines& shown, int& row);
  // The record a double tap on the selected row opens, or null.
  const bloody::msg::BloodyRecordInfo* selectedRecord() const;
  void stopMatchingSound();
  void releaseMatchingSound();
  void releaseShakeSound();
  // Speaks `text` as the panel's answer; `then` follows its end (at once when refused).
  void answer(const std::string& text, std::function<void()> then = nullptr);
  void backToNotMatching();
  engine::Routine match();

  void OnTouchSelect(int index);
  void OnSwipeDown() override;
  void OnStepBack() override;
  void OnDoubleTap();
  bool OnListSwipeLeft2Fingers();
  bool OnListSwipeRight2Fingers(bool twoFingers);
  void refillList();
  void OnShake();
  void OnEnterMapFinished(int mapCfgId);
  void OnEnterBloody(int result);
  void OnAutoMatch(int result);
  void OnCancelAutoMatch();
  void OnMatchTimeIsUp();
  void OnMatchSucceed();
  void OnNotifyChallenge(const bloody::msg::SBloodyNotifyChallenge& msg);
  void OnSCheckBloodyOtherRank(const bloody::msg::SCheckBloodyOtherRank& msg);
  void OnInviteResult(int result);

  // --- The info pages (BloodyPanelPages.cpp) -------------------------------------------------
  void pagesTips();
  bool pagesDoubleTap();
  bool pagesSwipeUp();
  void pagesSelect(int index);
  void toXianShiTask();
  void toFactionPoint();
  void OnGetFactionPointRewardList();
  void OnCheckBloodyMyRank(const bloody::msg::SCheckBloodyMyRank& msg);
  void OnCheckBloodyMyWinRate(const bloody::msg::SCheckBloodyMyWinRate& msg);
  void OnCheckBloodyXianShiTask(const bloody::msg::SCheckBloodyXianshiTask& msg);
  void OnCheckBloodyFactionPoint(const bloody::msg::SCheckBloodyFactionPointRank& msg);
  void OnSGetBloodyReward(int result);

  Stage mStage = Stage::None;
  Stage mLastStage = Stage::None;
  bool mFirstTime = true;
  bool mFirstInPage = false;
  int mPageNum = 0;
  int mPage = 0;
  int mMenuIndex = 0;
  int mRecordIndex = 0;
  int mRecordMenuIndex = 0;
  double mLastShakeTime = std::numeric_limits<double>::max();
  const cfg::BloodyCfg* mBloodyCfg = nullptr;
  AudioPtr mAudioMatching;
  AudioPtr mAudioShake;
  bloody::msg::BloodyRecordInfo mCurRecordInfo;
  bloody::msg::BloodyRankRoleInfo mChallengerRoleInfo;
  Lines mShownLines;

  std::vector<bloody::msg::XianshiTaskInfo> mXianShiTaskList;
  Lines mXianShiTaskTxt, mXianShiTaskTts;
  int mXianshiTaskmenuindex = 0;
  int mXianshiTaskIndex = 0;
  int mFactionPointmenuIndex = 0;
  Lines mfactionpointrankTxt, mfactionpointrankTts;
  int mfactionpointrankIndex = 0;
  Lines mFactionPointRewardListTxt, mFactionPointRewardListTTS;
  int mFactionPointRewardIndex = 0;

  engine::SceneObject* m_challenge = nullptr;
  engine::SceneObject* txt_info = nullptr;
  engine::SceneObject* m_main = nullptr;
};

}  // namespace pvp
