#pragma once
// MapGamePanel: what the melody and the poem panels share. Shown, it takes the role onto the
// game's map (a local refusal is spoken and the panel hides; shown on the game's map it opens
// its menu at once), offers the game's menu there, pages the game's ranking (ten to a page,
// rank = page × 10 + row + 1; the player's own rank is asked with the first page only, when the
// player has played today), opens an operation menu on a ranked role (look at the role,
// befriend it), speaks the friend answers, and leads back off the map: a swipe up in the menu
// hides the panel on arrival, a swipe down closes every panel; swipes leave only on the game's
// map.
//
// A game names its texts and its map and answers the requests; its own menu entries and its
// run are its own (OnConfirm, the stages Practice to Practiceing). Main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shell/SpokenPanel.h"

namespace minigames {

class MapGamePanel : public shell::SpokenPanel {
 public:
  enum class Stage {
    None = 0,
    Menu = 1,
    Practice = 3,
    Play = 4,
    Rank = 6,
    CaoZuo = 7,
    UpLeaveing = 8,
    DownLeaveing = 9,
    Playing = 10,
    Practiceing = 11,
  };
  enum class CaoZuoMenu { OtherRoleInfo = 0, AddFriend = 1 };
  static constexpr int kPerPage = 10;
  // Texts the two games share.
  static constexpr int TTS_ALREADY_FRIEND = 1936;
  static constexpr int TTS_IN_TEAM = 4432;

  // A ranked role.
  struct RankRow {
    std::int64_t roleId = 0;
    std::string name;
    std::string pinyin;
    int score = 0;
  };

  // The game's texts and places.
  struct Game {
    const char* name = "";
    int activity = 0;       // its activity id (name and summary)
    int explain = 0;        // its explanation topic (cfg::FunctionExplainType)
    int mapType = 0;        // cfg::MapType of its map
    std::vector<int> menu;  // the menu's text ids, in order
    int introEntry = 0, playIntroEntry = 0, rankEntry = 0;
    int lookAt = 0, befriend = 0, caoZuoMenu = 0;
    int rankMenu = 0, rankNum = 0, score = 0, myRankMenu = 0, noRank = 0, noOver = 0, noData = 0;
    int friendFull = 0;
  };

  // What the tests read.
  Stage CurrentStage() const { return mStage; }
  int Page() const { return mPage; }
  int MenuIndex() const { return mMenuIndex; }
  // The bar labels and the info box of the ranking shown.
  const std::vector<std::string>& RankLabels() const { return mRankLabels; }
  const std::string& RankInfo() const { return mRankInfo; }

 protected:
  explicit MapGamePanel(Game game) : mGame(std::move(game)) {}

  // --- What the game answers ---------------------------------------------------------------
  virtual int GameMapCfgId() const = 0;
  virtual int Progress() const = 0;
  virtual int Score() const = 0;
  virtual bool Enter() = 0;
  virtual void Leave() = 0;
  virtual void AskRank(int page) = 0;
  virtual void AskMyRank() = 0;
  // The refusal spoken when the game refused the entering before the team and map checks.
  virtual int EnterRefusedText() const = 0;
  // A double tap on a menu entry that is not the ranking.
  virtual void OnConfirm(int entry) = 0;
  // The game's map has loaded (before the menu opens).
  virtual void OnGameMapEntered() {}
  // Shown again after the role view (before the tip).
  virtual void OnBackFromChild() {}
  // The game's own part of the show (its events), after the shared joins.
  virtual void JoinGame() = 0;

  // --- What the game calls -----------------------------------------------------------------
  // Binds the shared layout parts (in OnCreated) and the menus (in onInit).
  void BindShared();
  void InitShared();
  // The menu again: stage Menu, the long tip; `entry` selected. `lead` is said first, in the
  // same line (what brought the menu back), so that every key acts on the menu at once.
  void ToMenu(int entry, const std::string& lead = {});
  // Speaks a line that the repeat counts from; `then` follows its end while the panel shows.
  void Speak(const std::string& text, std::function<void()> then = nullptr);
  // The rows of a ranking page (a game's entries: a role and its score), and the player's own
  // rank.
  template <class Entry>
  void OnRankPage(const std::vector<Entry>& entries) {
    std::vector<RankRow> rows;
    for (const Entry& e : entries)
      rows.push_back({e.otherRoleInfo.roleId, e.otherRoleInfo.roleName,
                      e.otherRoleInfo.roleNamePinYin, e.score});
    OnRankRows(std::move(rows));
  }
  void OnRankRows(std::vector<RankRow> rows);
  void OnMyRank(int rank);
  void OnEnterResult(int result);
  bool OnGameMap() const;
  // Leaves the map after the scored result; the panel hides on arrival.
  void LeaveAfterResult();
  void ShowPart(engine::SceneObject* part, bool shown) {
    if (part != nullptr) part->SetActive(shown);
  }

  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override;
  void OnStepBack() override;
  void OnSwipeDown() override;

  Stage mStage = Stage::None;
  bool mFirstTime = true;
  int mMenuIndex = 0;
  engine::SceneObject* m_tips = nullptr;
  engine::SceneObject* txt_tips = nullptr;
  engine::SceneObject* m_play = nullptr;

 private:
  void tips(const std::string& lead = {});
  void fillMenu();
  void fillCaoZuo();
  void fillList();
  void fillRankInfo();
  void openList();
  void OnTouchSelect(int index);
  void OnDoubleTap();
  bool OnNextPage();
  bool OnPreviousPage(bool twoFingers);
  void OnInviteResult(int result);
  void OnEnterMapFinished(int mapCfgId);
  std::string rankLine(int rank) const;

  Game mGame;
  int mCaoZuoIndex = 0;
  int mRankIndex = 0;
  int mPage = 0;
  int mSelfRank = 0;
  bool mFirstInPage = false;
  bool mIsFristOne = false;
  std::vector<RankRow> mRows;
  std::vector<std::string> mRankLabels;
  std::string mRankInfo;
  engine::SceneObject* m_news_info = nullptr;
  engine::SceneObject* txt_news_info = nullptr;
};

}  // namespace minigames
