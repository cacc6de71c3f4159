#pragma once
// PoemPanel: the poem game by ear. On the poem map its menu offers the introduction, the play,
// the rules and the ranking (MapGamePanel). A play counts in (four seconds, the count-in sound
// once) and asks the start; each riddle is announced (the first with how to play and the number
// of riddles; a later one after the riddle-done sound) and its words are scattered over the word
// grid, which divides the whole screen; a touch on a cell speaks its word at speed 1 and picks it
// 0.2 s later (touches are held back pickTimeInterval from the touch; an empty cell ignores
// touches). A right pick marks its cell, a wrong one clears every mark. The result (score, rank,
// reward) is spoken and the role leaves the map. A cell's key (or touch) while the count-in
// runs or a riddle is announced is not lost and cuts nothing: the keys wait in the order they
// came and, once the riddle has been said, each is taken in turn, its word heard whole and the
// hold-back past before the next (a key meanwhile queues behind them); those still waiting when
// the riddle is over go with it: they came too late for it, and that is said (TTS_TOO_LATE), as
// it is for a key from a riddle's end until the next riddle begins to be said, and for a pick
// whose riddle ended before it was sent. Each such key has its own line: those that waited are
// said one after the other, each heard to its end, and the next riddle or the result waits for
// them. A key never picks on a riddle the player has not begun
// to hear. A key held back by the last pick waits the same way: it is
// taken once that word has been heard and the hold-back has passed. A refused start is spoken
// and the menu comes back; so is a riddle that cannot be played here (no word to pick, fewer
// words than it asks for, or more than the grid has cells): it is refused as the game refuses
// (TTS_NO_RESULT), in the line that brings the menu back, and not announced. The user's speech
// speed is set back after each word and when the panel hides. Main thread only.

#include <deque>
#include <vector>

#include "audio/TTSInfo.h"
#include "engine/Gestures.h"
#include "engine/Routine.h"
#include "features/minigames/map_games/MapGamePanel.h"
#include "features/minigames/map_games/PoemGrid.h"
#include "net/DropMsg.h"

namespace minigames {

class PoemPanel : public MapGamePanel {
 public:
  static constexpr const char* kName = "PoemPanel";
  enum class Menu { Intro = 0, Play = 1, PlayIntro = 2, Rank = 3 };
  static constexpr int kCells = 6;
  static constexpr int TTS_NO_RESULT = 325;
  static constexpr int TTS_MENU_INTRO = 4203;
  static constexpr int TTS_MENU_PLAY = 4205;
  static constexpr int TTS_RIDDLE_NUM = 4207;
  static constexpr int TTS_RIDDLE_INFO = 4208;
  static constexpr int TTS_START = 4209;
  static constexpr int TTS_NOT_OPEN = 4211;
  static constexpr int TTS_NO_CHANCE = 4212;
  static constexpr int TTS_RESULT_PLAY = 4214;
  static constexpr int TTS_PLAY_INTRO = 4216;
  static constexpr int TTS_RANK = 4217;
  static constexpr int TTS_RANG_NUM = 4218;
  static constexpr int TTS_RANK_MENU = 4219;
  static constexpr int TTS_MY_RANK_MENU = 4220;
  static constexpr int TTS_NO_RANK = 4221;
  static constexpr int TTS_NO_DATA = 4222;
  static constexpr int TTS_JIFEN = 4223;
  static constexpr int TTS_OTCHER_ROLE_INFO = 4224;
  static constexpr int TTS_ADD_FRIEND = 4225;
  static constexpr int TTS_FRIEND_FULL = 4230;
  static constexpr int TTS_CAOZUO_MENU = 4232;
  static constexpr int TTS_OPERATION_TIPS = 4233;
  static constexpr int TTS_NO_OVER = 4234;
  // A cell's key for a riddle that is over.
  static constexpr int TTS_TOO_LATE = 4236;
  static constexpr int kActivity = 5;
  static constexpr int kExplain = 10;

  PoemPanel();

  // What the tests read.
  bool Picking() const { return mPlaying; }
  const PoemGrid& Grid() const { return mGrid; }
  // Each cell's marks: 's' selected, 'r' right, '-' resting.
  std::vector<char> Marks() const;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;

  int GameMapCfgId() const override;
  int Progress() const override;
  int Score() const override;
  bool Enter() override;
  void Leave() override;
  void AskRank(int page) override;
  void AskMyRank() override;
  int EnterRefusedText() const override { return TTS_NOT_OPEN; }
  void OnConfirm(int entry) override;
  void JoinGame() override;

 private:
  void place();
  bool play();
  void resetWords();
  void mark(int cell, const char* part, bool shown);
  void userSpeed();
  engine::Routine poem();
  engine::Routine poemRiddle(int riddleIndex, int wordNum);
  engine::Routine pick(int word, int riddle);
  engine::Routine finishPoem(int score, int rank, int correctNum, drop::msg::TotalDropInfo drop);
  void OnSimpleTap(const engine::Gesture& gesture);
  void OnPoemPickWord(bool correct);
  void OnFinishPoem(int score, int rank, int correctNum, const drop::msg::TotalDropInfo& drop);

  // From the count-in to the end of each riddle's announcement the grid is declared but takes no
  // pick: a tap then waits (in order with the others) and is taken once the riddle has been said;
  // so does a tap within the hold-back, until it has passed.
  void AwaitRiddle();
  // Takes the waiting taps one after the other (routine "taps").
  engine::Routine takeWaitingTaps();
  // The pick of a tap on the grid, once it counts.
  void Take(const engine::Gesture& gesture);
  // A pick now would fall within the hold-back of the last one.
  bool HeldBack() const;
  // Says that `keys` of the player's keys came after their riddle was over: the first at once,
  // each other one once the one before has been heard (routine mLate).
  void TooLate(int keys = 1);
  engine::Routine sayLate();
  // No key's line of that is owed or being said.
  bool LateSaid() const;
  static constexpr double kLateWaitSeconds = 10;
  // The riddle just come can be played on this grid; when not, it is refused (see above).
  bool Playable(int riddleIndex, int wordNum) const;
  void RefuseRiddle();

  PoemGrid mGrid;
  bool mPlaying = false;
  bool mRiddleComing = false;
  // From a riddle's end until the next one begins to be said: a cell's key is too late.
  bool mRiddleOver = false;
  // The riddle the grid's keys are for now.
  int mRiddle = 0;
  std::deque<engine::Gesture> mWaitingTaps;
  // The keys' lines that a riddle's end still owes, and the last one said.
  int mLateOwed = 0;
  TTSInfoPtr mLateLine;
  engine::RoutineHandle mLate;
  int mCurPickIndex = 0;
  double mLastPickTime = 0;
  int mTTSSpeed = 0;
  std::vector<engine::SceneObject*> m_words;
};

}  // namespace minigames
