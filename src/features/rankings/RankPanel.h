#pragma once
// RankPanel: the spoken leaderboards, opened from the main menu. Its first grid offers the
// kinds of board (combat power, level, gold, silver, and the ladder, factions, team contest and
// bloody arena once their functions are open, the schools and the exam). The level, gold,
// silver, ladder and faction kinds list their board a server page at a time, opening with the
// player's own rank, value and the page; combat, contest and arena list their title bands
// (each band its players, or its rewards), the schools their four combat boards, the exam its
// own menu. From a player entry a small grid compares combat power or asks the player to be a
// friend.
//
// While a page, an own rank or an invitation's answer is awaited the grid and bars are hidden
// and gestures are ignored (the panel is blocked). Every wait ends: an answer unblocks it, a
// request refused here gives the menu back at once and says so, and a request that gets no
// answer within kReplySeconds is said to have had none and the menu comes back. Main thread
// only.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "features/rankings/RankManager.h"
#include "shell/SpokenPanel.h"

namespace rankings {

class RankPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "RankPanel";
  static constexpr const char* kCombatPanel = "OtherRoleCombatPanel";
  // How long a blocked panel waits for its answer.
  static constexpr double kReplySeconds = 12.1;
  // A ladder rank past the ladder's last place: not on the ladder.
  static constexpr int kLadderUnranked = 3001;
  // The combat and contest boards name bands for the first places only.
  static constexpr int kBandedRanks = 1000;

  enum class RankMenu {
    FirstMenu = 0,
    SecondMenu = 1,
    ThirdMenu = 2,
    FourthMenu = 3,
    CombatRank = 4,
    CombatRankReward = 5,
    CombatRankNext = 6,
    CombatRankRewardNext = 7,
    ContestRank = 8,
    ContestRankNext = 9,
    XuezhanRank = 10,
    XuezhanRankNext = 11,
    XuezhanRankRewad = 12,
    XuezhanRankRewadNext = 13,
    ThirdKejuMenu = 14,
    XiangShiRank = 15,
    KejuRankReward = 16,
  };
  enum class RankFirstMenu {
    Combat = 0,
    Level = 1,
    Gold = 2,
    Silver = 3,
    Ladder = 4,
    Faction = 5,
    Luandou = 6,
    Xuezhan = 7,
    Menpai = 8,
    KeJu = 9,
  };
  // The entries of the combat, contest and arena sub-menus.
  enum class RankSencondCombatMenu { MyRank = 0, Rank = 1, RankReward = 2 };
  enum class RankSecondKejuMenu { XiangshiRankMenu = 0, HuishiRankMenu = 1, DianshiRankMenu = 2 };
  enum class RankThirdKeju {
    XiangshiMyRank = 0,
    XiangshiRank = 1,
    XiangshiRankReward = 2,
    XiangshiRankExplain = 3,
  };

  // Text ids of the strings table.
  static constexpr int TTS_TIP_UP = 1509;
  static constexpr int TTS_RANK_MENU = 1701;
  static constexpr int TTS_TIP_RANK_IS_NULL = 1704;
  static constexpr int TTS_RANKING = 1709;
  static constexpr int TTS_NO_UP = 1710;
  static constexpr int TTS_YOUER_FACTION_NO_UP = 1711;
  static constexpr int TTS_HAVE = 1712;
  static constexpr int TTS_YOUER_FACTION_RANK = 1714;
  static constexpr int TTS_YOUER_RANK = 1715;
  static constexpr int TTS_DANSHENGOU_HOME = 1716;
  static constexpr int TTS_LOVES_HOME = 1717;
  static constexpr int TTS_SHOW_INFO = 1718;
  static constexpr int TTS_ADD_FRINEND = 1719;
  static constexpr int TTS_YOUR_LEVEL = 1720;
  static constexpr int TTS_YOUR_COMBAT = 1721;
  static constexpr int TTS_YOUR_HAVE = 1722;
  static constexpr int TTS_YOUR_BANGGONG = 1724;
  static constexpr int TTS_NOT_FRIEND = 1725;
  static constexpr int TTS_MYRANK = 1726;
  static constexpr int TTS_CHECK_RANK = 1727;
  static constexpr int TTS_CHECK_RANK_REWARD = 1728;
  static constexpr int TTS_MY_RANK_DESC = 1729;
  static constexpr int TTS_NO_RANK = 1730;
  static constexpr int TTS_NOOPEN = 1731;
  static constexpr int TTS_KEJURANK_EXPLAIN = 1732;
  static constexpr int TTS_KEJU_EXPLAIN_INFO = 1733;
  static constexpr int TTS_KEJU_RANK_INFO = 1734;
  static constexpr int TTS_COMBAT_RANK = 1780;
  static constexpr int TTS_LEVEL_RANK = 1781;
  static constexpr int TTS_GOLD_RANK = 1782;
  static constexpr int TTS_SILVER_RANK = 1783;
  static constexpr int TTS_CANGDAOSHANZHUANG_RANK = 1784;
  static constexpr int TTS_JUNZITANG_RANK = 1785;
  static constexpr int TTS_LUOYUEZONG_RANK = 1786;
  static constexpr int TTS_SHANGWUMEN_RANK = 1787;
  static constexpr int TTS_LADDER_RANK = 1788;
  static constexpr int TTS_FACTION_RANK = 1789;
  static constexpr int TTS_LUANDOU_RANK = 1790;
  static constexpr int TTS_ZHANSHEN_RANK = 1791;
  static constexpr int TTS_MENPAI_RANK = 1792;
  static constexpr int TTS_KEJU_RANK = 1794;
  static constexpr int TTS_KEJU_XIANGSHI_RANK = 1795;
  static constexpr int TTS_KEJU_HUISHI_RANK = 1796;
  static constexpr int TTS_KEJU_DIANSHI_RANK = 1797;
  static constexpr int TTS_LEVEL = 1011;
  static constexpr int TTS_COMBAT = 1080;
  static constexpr int TTS_SCORE = 1083;
  static constexpr int TTS_MY_FULL = 1915;
  static constexpr int TTS_ALREADY_FRIEND = 1953;
  static constexpr int TTS_NO_REPLY = 1986;
  static constexpr int TTS_FRIEND_NOT_ASKED = 2121;
  static constexpr int TTS_RANK_ONE = 2115;
  static constexpr int TTS_RANK_TWO = 2116;
  static constexpr int TTS_THE_REWARD = 2117;
  static constexpr int TTS_FACTIONFIGHT_RANK = 2654;
  static constexpr int TTS_FACTION_LEADER = 2655;
  static constexpr int TTS_FACTION_BOOM = 2656;
  static constexpr int TTS_FACTION_PEOPLE = 2658;
  static constexpr int TTS_BLOODY_RANKEXP_NAME = 4885;

  // The function codes that open the kinds beyond the six always shown.
  static constexpr int kFunctionLadder = 16;
  static constexpr int kFunctionContest = 21;
  static constexpr int kFunctionFaction = 23;
  static constexpr int kFunctionBloody = 36;

  // What the tests read.
  RankMenu Stage() const { return menuStage; }
  bool CanDouble() const { return mCanDouble; }
  const std::vector<std::string>& Entries() const { return mListMenuTTS; }
  const std::vector<std::string>& Labels() const { return mListMenuTxt; }
  const std::vector<RankFirstMenu>& Kinds() const { return mFirstMenuList; }
  int MinPage() const { return minpage; }
  int MaxPage() const { return maxpage; }
  int CurrentPage() const { return mCurrentPage; }

  // The title of a rank of a board (its spoken form when isTTS); "" without one.
  static std::string getTitle(int rankType, int rank, bool isTTS);
  // The own rank as a phrase: not ranked (0, or 3001 on the ladder) or "rank n".
  static std::string getMyRank(int rank, bool isLadder, bool isTTS);
  // The sentence of an own rank on a board with title bands (0 combat, 6 contest, 7 arena with
  // the arena tier, 24 exam): its band and place, or not ranked.
  static std::string ownRankSentence(int rankType, int rank, int arenaTier);

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override { return mCanDouble; }
  void OnStepBack() override;
  void OnSwipeDown() override;

 private:
  void initialize();
  void buildFirstMenu();
  void enterSecondMenu();
  void enterThirdMenu();
  void enterFourthMenu();
  void enterKejuMenu();
  void onBackFirstMenu();
  void onBackSecondMenu();
  void onBackThirdMenu();
  void toBands(RankMenu level, int rankType);
  void chooseBand(RankMenu level, int rankType);
  void fill();
  void fillGrid(const std::vector<std::string>& shown, int index, int menuLevel);
  void fillBars(const std::vector<std::string>& shown, int index);
  void showWidgetOfLevel();
  void tips();
  void resetLabel();
  void addEntry(int id);
  // Line `index` of a list, "" outside it.
  static const std::string& Line(const std::vector<std::string>& lines, int index);

  // Texts.
  void fillRankName(int index, int rankType);
  void fillXuezhanrank(int index);
  void fillRewardList(int index, int type);
  void addRewardLine(int from, int to, int drop);
  void getRewardList(int rankmin, int rankmax);
  void getKejuRewardList(int rankmin, int rankmax);
  void getXuezhanRewardList(int bigrank);
  void buildEntries(int rankType);
  std::string openingWords() const;

  // The wait for an answer.
  // Blocks a request made at level `from` (where a refusal or silence returns).
  void block(RankMenu from);
  void unblock();
  // A blocked request that went out waits; one refused here gives the menu back and says so.
  void waitFor(bool sent);
  void giveBack(int textId);

  void OnSelect(int index);
  void OnSwipeEnd(const engine::Gesture& gesture);
  void OnDoubleTap();
  void doubleTapSecond();
  void doubleTapKeju();
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers();
  bool turnServerPage(int step, int rankType);
  bool turnBandPage(int step);
  bool turnBandPlayers(int step, int rankType);
  bool turnRewardPage(int step);
  // The blood-battle band's players, paged here; the exam ranking, paged by the server.
  bool turnBloodyPlayers(int step);
  bool turnExamPage(int step);
  void OnDataChange(int rankType);
  void OnMyRankChange(int rank);
  void OnInviteResult(int result);
  void showCombat(bool asPlayer);
  void inviteFriend(bool levelTwo);
  void tip(int id);

  RankFirstMenu kind() const;
  int subKind() const;
  bool isSubMenuKind() const;
  int listRankType() const;
  // The role id of entry `index` of the page on show; false without a player there.
  bool entryRole(int index, std::int64_t* roleId, bool* isPlayer) const;

  RankMenu menuStage = RankMenu::FirstMenu;
  // The level a blocked request was made at, where a refusal or silence returns.
  RankMenu mBlockedAt = RankMenu::FirstMenu;
  int mFirstMenuIndex = 0, mSecondMenuIndex = 0, mThirdMenuIndex = 0, mFourthMenuIndex = 0;
  int mranknameindex = 0, combatranknextindex = 0, mrewardindex = 0, contestranknextindex = 0;
  int xuezhanranknextindex = 0, mxuezhanrewardindex = 0, mKejuThirdMenuIndex = 0;
  int mXiangshiRankindex = 0, mkejurewardindex = 0;
  int mCurrentPage = 0, mPage = 0, mPageNum = 0, mrewardPage = 0, mrewardPageNum = 0;
  int minpage = 1, firstpage = 1, maxpage = 1, readpage = 0;
  std::int64_t mCurrentRoleId = 0;
  bool mCurrentIsPlayer = true;
  bool isCombat = false, isLuandou = false, isXuezhan = false, isKeju = false;
  int mLeftOrRight = 0;
  bool mCanDouble = true;
  bool mInviting = false;
  bool mFirstTime = true, mFirstTime2 = true;
  int mReplyWait = 0;

  std::vector<std::string> mListMenuTxt, mListMenuTTS;
  std::vector<std::string> mListRanknameTxt, mListRanknameTTS;
  std::vector<std::string> mRewardTxt, mRewardTTS;
  std::vector<std::string> mListPlayerMenuTxt, mListPlayerMenuTTS;
  std::vector<RankManager::Entry> mPlayerList;
  std::vector<RankFirstMenu> mFirstMenuList;
  // The entry kinds of the sub-menu on show (a RankSencondCombatMenu or RankSecondKejuMenu
  // value, or the school's index).
  std::vector<int> mSubKinds;

  engine::SceneObject* m_info = nullptr;
  engine::SceneObject* txt_tip = nullptr;
  engine::SceneObject* m_rank = nullptr;
  engine::SceneObject* txt_rank = nullptr;
};

}  // namespace rankings
