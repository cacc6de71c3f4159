#pragma once
// BossPanel: the spoken panel of the world-boss activity, a child of the activity calendar. Its
// gesture grid offers the activity's explanation, the feature's introduction and the boss list;
// from a boss of the list (a bar list, bosses by cfg id) the information grid offers the boss's
// time window, level window, rank rewards (a bar list), description and damage ranking (a bar
// list, asked for with the role's own place first). It only reads and speaks: fights start at
// the boss's spot; the one request is the role's own rank.
//
// Levels: 0 the operations, 1 the bosses, 2 a boss's information, 3 its rewards, 4 its
// ranking, 5 waiting for the own rank. Double tap goes down, swipe up back one level (from 0 the
// panel hides), swipe down closes every panel. An empty boss list, reward list or ranking is
// said and the level stays. The first prompt of a new panel has no title; the idle repeat adds
// it. Other players' names are spoken with their sound markers neutralised.
//
// While shown the panel holds the role still. Main thread only.

#include <any>
#include <string>
#include <vector>

#include "config/Records.h"
#include "features/challenges/BossMsg.h"
#include "shell/SpokenPanel.h"

class BossPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "BossPanel";

  static constexpr int TTS_DEAD = 5401;
  static constexpr int TTS_NOT_DEAD = 5402;
  static constexpr int TTS_FINISHED = 5403;
  static constexpr int TTS_NOT_OPEN = 5404;
  static constexpr int TTS_MENU = 5405;
  static constexpr int TTS_TIME = 5406;
  static constexpr int TTS_LEVEL = 5407;
  static constexpr int TTS_REWARD = 5408;
  static constexpr int TTS_INTRODUCE = 5409;
  static constexpr int TTS_ATKRANK = 5410;
  static constexpr int TTS_TIME_MENU = 5411;
  static constexpr int TTS_LEVEL_MENU = 5412;
  static constexpr int TTS_INFO_MENU = 5413;
  static constexpr int TTS_REWARD_MENU = 5414;
  static constexpr int TTS_ATKRANK_MENU = 5415;
  static constexpr int TTS_NOT_ATKRANK = 5416;
  static constexpr int TTS_REWARD_MENU_TWO = 5417;
  static constexpr int TTS_SHI = 5418;
  static constexpr int TTS_FEN = 5419;
  static constexpr int TTS_MY_RANK = 5420;
  static constexpr int TTS_NO_RANK = 5421;
  static constexpr int TTS_EXPLAIN = 5435;
  static constexpr int TTS_INTRODUCES = 5436;
  static constexpr int TTS_BOSS_INTRODUCE = 5437;
  static constexpr int TTS_CAOZUO_MENU = 5438;
  // "There is no {0}": an empty boss or reward list.
  static constexpr int TTS_NONE = 5958;
  // The world-boss activity (cfg.ActivityType) and its function's introduction
  // (cfg.FunctionExplainType).
  static constexpr int kActivityType = 18;
  static constexpr int kExplainType = 27;

  enum class Menu {
    CaoZuoMenu = 0,
    Menu = 1,
    Info = 2,
    Reward = 3,
    AtkRank = 4,
    OpenAtkRankIng = 5
  };
  enum class CaoZuoMenu { Explain = 0, Introduce = 1, BossIntroduce = 2 };
  enum class InfoMenu { Time = 0, Level = 1, Reward = 2, Introduce = 3, AtkRank = 4 };

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu State() const { return mMenu; }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  // The labels of the shown bars.
  const std::vector<std::string>& Labels() const { return mLabels; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override { return mMenu != Menu::OpenAtkRankIng; }

 private:
  void OnStepBack() override;
  void OnDoubleTap();
  void OnTouchSelect(int index);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnMyRank(int bossCfgId, int rank, int harm);

  // The levels, entered with their first selection and spoken.
  void toOperations(const std::string& before = {});
  // False (and nothing changes) when the manager knows no boss.
  bool toBossList();
  void toInfo();

  void fillCaoZuoMenu();
  void fillInfoMenu();
  void fillInit(int selected);
  // The items of the shown list.
  int listCount() const;
  std::string barLabel(int item) const;
  int& listIndex();
  // The model's record of the boss at this place of the list (null when it knows it no more).
  const boss::msg::BossInfo* bossAt(int pos) const;
  const boss::msg::BossInfo* selectedBoss() const;

  std::string bossText(const boss::msg::BossInfo& info, bool tts) const;
  std::string rewardText(const cfg::RankReward& row, bool tts) const;
  std::string timeText(const boss::msg::BossInfo& info) const;
  void tips();

  Menu mMenu = Menu::CaoZuoMenu;
  int mCaoZuoIndex = 0;
  int mMenuIndex = 0;
  int mInfoMenuIndex = 0;
  int mRewardIndex = 0;
  int mAtkRankIndex = 0;
  int mPage = 0;
  int mPageNum = 0;
  // The boss chosen from the list: its place in mBossIds.
  int mBossPos = 0;
  // The listed bosses by cfg id: their records are read from the model at each prompt, so a
  // death or a close it hears is heard at once.
  std::vector<int> mBossIds;
  std::vector<cfg::RankReward> mRankRewards;
  std::vector<boss::msg::BossRoleInfo> mBossRoleInfos;
  int mMyRank = 0;
  int mMyHarm = 0;
  bool mFirstTime = false;
  bool mFirstInPage = false;
  std::vector<int> mCaoZuoMenuList;
  std::vector<int> mInfoMenuList;
  std::vector<std::string> mLabels;
};
