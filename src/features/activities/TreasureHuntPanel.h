#pragma once
// TreasureHuntPanel: the spoken treasure-hunt lottery, opened from the main menu's running
// activities. Its top grid starts the hunt, asks for the score ranking, lists the rank rewards
// or explains the game; the start grid (entered once the server says the hunt is open) tells the
// round, draws, and tells the prizes left in the round or lists every round's prizes.
//
// A draw is sent only with the cost items in the bag and awaits the server's result: until it
// comes (or the connection gives it up) taps and swipes do nothing, so a draw is never paid
// twice. The result is spoken with the activity's sound (a special prize with its frame); a
// result that renews the round then announces the finished round until a double tap, which plays
// the next-draw sound and gives the top grid back. A result without a readable prize is logged
// and gives the start grid back like a spoken one.
//
// The three lists (all prizes, ranking, rank rewards) are pages of bars turned with two fingers,
// each page's first tip naming the page.
//
// While shown the panel holds the role still. Main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "shell/SpokenPanel.h"

namespace activity::msg {
struct STreasureHuntDraw;
struct SGetTreasureHuntRank;
}  // namespace activity::msg

namespace cfg {
struct ActivityBaseInfoCfg;
}

class TreasureHuntPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "TreasureHuntPanel";
  static constexpr int TTS_MENU_LEVEL = 2;

  static constexpr int TTS_HUNT_RANK = 10302;
  static constexpr int TTS_CUR_ROUND_COUNT = 10303;
  static constexpr int TTS_START_DRAW = 10305;
  static constexpr int TTS_CHECK_CUR_REWARD = 10306;
  static constexpr int TTS_CHECK_ALL_REWARD = 10307;
  static constexpr int TTS_EXPLAIN = 10308;
  static constexpr int TTS_EXPLAIN_INFO = 10309;
  static constexpr int TTS_NO_ITEM = 10310;
  static constexpr int TTS_GAIN = 10312;
  static constexpr int TTS_NUM_ITEM = 10313;
  static constexpr int TTS_SPECIAL_REWARD = 10314;
  static constexpr int TTS_REFRESH_HUNT = 10315;
  static constexpr int TTS_REWARD_INFO = 10316;
  static constexpr int TTS_RANK_INFO = 10317;
  static constexpr int TTS_LEFT_REWARD = 10320;
  static constexpr int TTS_NO_REWARD = 10321;
  static constexpr int TTS_NO_LEFT_REWARD = 10323;
  static constexpr int TTS_REWAD_MAX_INFO = 10324;
  static constexpr int TTS_START_HUNT = 10325;
  static constexpr int TTS_RANK_REWARD = 10326;
  static constexpr int TTS_RANK_ONE = 10327;
  static constexpr int TTS_RANK_TWO = 10328;
  static constexpr int TTS_RANK_REWARD_INFO = 10329;

  // DrawWait: a draw was sent and its result is awaited.
  enum class Menu {
    Menu = 0,
    Start = 1,
    DrawIng = 2,
    DrawNext = 3,
    AllReward = 4,
    Rank = 5,
    RankReward = 6,
    DrawWait = 7
  };
  enum class MenuType { Start = 0, Rank = 1, RankReward = 2, Explain = 3 };
  enum class StartType { CurRound = 0, Draw = 1, CheckCur = 2, CheckAll = 3 };

  Menu State() const { return mMenu; }
  int Page() const { return mPage; }
  // The shown bars of the list of the present state (empty in the grids).
  const std::vector<std::string>& ListTxt() const;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }
  bool TipRepeats() const override { return mMenu != Menu::DrawIng && mMenu != Menu::DrawWait; }

 private:
  using Items = std::vector<std::pair<std::int32_t, std::int64_t>>;

  void OnStepBack() override;
  void OnSwipeDown() override;
  void OnTouchSelect(int index);
  void OnDoubleTap();
  // A page turn of the shown list (1 the next page, -1 the previous one); false at its end.
  bool turnPage(int step);
  void OnOpened();
  void OnDrawn(const activity::msg::STreasureHuntDraw& msg);
  void OnRank(const activity::msg::SGetTreasureHuntRank& msg);

  void showMenu();
  void showStart();
  void showList(Menu state);
  void fillList();
  void tips();
  void onMenuDoubleTap();
  void onStartDoubleTap();
  void afterDraw(bool refresh, int roundsCount);
  // The prize text of an item list: shown (",\n" after each) or spoken ("," after each).
  static std::string rewardText(const Items& items, bool isTts);

  // The list of the present state: its shown and spoken bars and its selected bar.
  struct List {
    std::vector<std::string> txt;
    std::vector<std::string> tts;
    int index = 0;
  };
  List* list();
  const List* list() const;

  Menu mMenu = Menu::Menu;
  int mMenuTypeIndex = 0;
  int mStartTypeIndex = 0;
  int mPage = 0;
  int mPageNum = 0;
  bool mFirstInPage = true;
  const cfg::ActivityBaseInfoCfg* mActivityBaseInfoCfg = nullptr;
  std::vector<std::string> mStartTypeTxt;
  std::vector<std::string> mStartTypeTts;
  List mRewardList;
  List mRankList;
  List mRankRewardList;
  engine::SceneObject* m_special = nullptr;
  engine::SceneObject* m_specialLabel = nullptr;
  engine::SceneObject* m_specialInfo = nullptr;
};
