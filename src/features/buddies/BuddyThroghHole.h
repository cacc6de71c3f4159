#pragma once
// BuddyThroghHole: the acupoint game, a child panel of the buddy panel. On show it asks to
// enter the acupoint map; there the player picks a buddy from a spoken list (pages of ten),
// hears the body part to find among twelve cells covering the screen (the lower right cell is
// 11, the top left 0), taps cells (a wrong one answers with its part's name and a sound of the
// buddy) and, once the part is found and a three-two-one count is over, strokes it with
// one-finger swipes for the buddy's acupoint duration. The strokes go to the server through the
// buddy manager; the result (and a level-up) is spoken and the role leaves the map again.
//
// Mends kept here: the target is drawn over every candidate part; a game of D seconds plays D
// seconds (the first tick comes after a second); the board's part sounds are those of the chosen
// buddy alone; arriving without plays or buddies speaks why and leaves the map; a tap outside
// the cells, a buddy row without twelve cells or without a candidate is logged and skipped; a
// request the manager refuses speaks why and gives the menu back (an entry refused hides the
// panel once spoken); every sound is released after its play and on hide.
//
// Main thread only.

#include <any>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "audio/HeldSound.h"
#include "config/BuddyTables.h"
#include "engine/Routine.h"
#include "shell/SpokenPanel.h"

namespace buddies {

class BuddyThroghHole : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "BuddyThroghHole";

  static constexpr int TTS_BUDDY_SELECT = 4428;
  static constexpr int TTS_LEVEL = 4434;
  static constexpr int TTS_BUDDY_GET_EXP = 4429;
  static constexpr int TTS_NOT_HAVE_TIMES = 4431;
  static constexpr int TTS_NOT_HAVE_BUDDY = 4430;
  static constexpr int TTS_IN_TEAM = 4432;
  static constexpr int TTS_FIND_PRAT_NUM = 4427;
  static constexpr int TTS_SHANZHONG = 4433;
  static constexpr int TTS_START_SLIDE = 4416;
  static constexpr int TTS_START = 4417;
  static constexpr int TTS_TIME = 4418;
  static constexpr int TTS_TIEMS = 4419;
  static constexpr int TTS_EXP = 4420;
  static constexpr int TTS_GAME_OVER = 4421;
  // A request refused before it was sent, or a buddy whose board cannot be laid out.
  static constexpr int TTS_REQUEST_REFUSED = 4435;
  static constexpr int TTS_BUDDY_NAME = 976;
  static constexpr int TTS_BUDDY_LEVEL = 977;

  static constexpr int kCells = 12;
  static constexpr int kColumns = 4;
  static constexpr int kRows = 3;
  static constexpr int kPageSize = 10;
  // Reactions are drawn from 0 up to this (exclusive) against a part's probability.
  static constexpr int kProbabilityScale = 10000;

  enum class Menu {
    None = 0,
    Menu = 1,
    Acupoint = 2,
    Game = 3,
    GameOver = 4,
    UpLeaveing = 5,
    DownLeaveing = 6
  };

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu Stage() const { return mMenu; }
  int Target() const { return mZhu; }
  int Strokes() const { return mTimes; }
  int SecondsLeft() const { return mTime; }
  int Page() const { return mPage; }
  int PageCount() const { return mPageNum; }
  int SelectedBuddy() const;
  bool TapsAccepted() const;
  // The cell a tap at these screen pixels falls on; -1 outside the cells.
  static int CellAt(float x, float y);
  // The labels as shown.
  std::string CellText(int cell) const;
  std::string GameText() const;
  std::string ResultText() const;
  std::string CountDownText() const;
  bool BoardShown() const;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override;
  void Tick() override;

 private:
  // --- The list ----------------------------------------------------------------------------
  void fillInit(int index);
  void tips();
  void OnTouchSelect(int index);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  engine::Routine listRoutine();
  void stopTextAndAudio();

  // --- The board ---------------------------------------------------------------------------
  void OnDoubleTap();
  void startBoard();
  void place();
  void markCell(int cell, bool selected);
  void unselectAll();
  void OnSimpleTap(const engine::Gesture& g);
  void reaction(int part);
  void playAudio(int audioCfgId);
  engine::Routine playAudioRoutine(int audioCfgId);
  engine::Routine rightRoutine();

  // --- The game ----------------------------------------------------------------------------
  engine::Routine startGame();
  void fillTime();
  void UpdateTimes();
  void stroke();
  void setTimeAndTimes(int time, int times);
  void StopTimer();

  // --- Gestures, answers, leaving ------------------------------------------------------------
  void OnSwipeEnd(const engine::Gesture& g);
  void OnEnterAcupoint(int result);
  void OnEnterMapFinished(int mapCfgId);
  void OnAcupoint(int times, int deltaExp, bool levelUp);
  void levelUpReport();
  void afterResult();
  // Leaves the acupoint map in `leaving`; a refused leave speaks why and gives the list back.
  void leave(Menu leaving);
  // Speaks why a request was refused, then runs `then`.
  void Refused(std::function<void()> then);
  void backToList();
  bool OnAcupointMap() const;
  const cfg::BuddyCfg* Chosen() const;

  Menu mMenu = Menu::Menu;
  std::vector<int> mBuddyCfgIdList;
  int mPage = 0, mPageNum = 0, mMenuIndex = 0;
  int mBuddyCfgId = 0;
  int mZhu = -1;
  std::vector<int> mListAcupoint;
  std::map<int, cfg::BuddyPartTypeAudio> mDicBuddyType;
  int mTimes = 0, mTime = 0, mExp = 0;
  int mUpdateTimerId = 0;
  bool mSent = false;
  bool mLevelUp = false;
  bool mPlaying = false, mSimpleTap = false, mIsOpenGame = false, mIsSpeakOver = false;
  bool mIsAcupoint = true;
  bool mFristTimeInBuddyThroghHole = true;
  bool mFirstInPage = false;
  int playTextAndAudioState = 0;
  double mUpdateTime = 0;
  // The happy sound of the game, made when the game box shows and played with the first stroke.
  HeldSound mAudio;
  bool mHappyPlayed = false;

  engine::SceneObject* m_play = nullptr;
  std::array<engine::SceneObject*, kCells> m_words{};
  engine::SceneObject* m_tips = nullptr;
  engine::SceneObject* m_tipsLabel = nullptr;
  engine::SceneObject* m_game = nullptr;
  engine::SceneObject* m_gameLabel = nullptr;
  engine::SceneObject* m_award = nullptr;
  engine::SceneObject* m_awardLabel = nullptr;
};

}  // namespace buddies
