#pragma once
// MelodyPanel: the melody game by ear. On the melody map its menu offers the introduction, a
// practice, the scored play, the rules and the ranking (MapGamePanel). A practice or a play
// counts in (four seconds, the count-in sound once), then the rhythm engine plays today's tune:
// the accompaniment, a hint panned to the side before each marked beat, the beat loud when it
// was answered right; a touch on the left or the right half of the screen answers it. A
// practice sends its taps in one request at the end and speaks its score, then the menu comes
// back; a play asks the start when the count-in ends, sends every tap alone and asks the finish
// once the tune has run its duration; its score, rank and reward are spoken and the role leaves
// the map. A refused finish, or no answer within kResultWaitSeconds, is spoken and the menu
// comes back. The beat tables and the sounds are built on arriving on the map and again on
// coming back from the role view, and released when the panel hides. Main thread only.

#include <cstdint>
#include <map>
#include <vector>

#include "audio/Audio.h"
#include "engine/Routine.h"
#include "features/minigames/map_games/MapGamePanel.h"
#include "features/minigames/map_games/MelodyMsg.h"
#include "features/minigames/map_games/MelodyRhythm.h"

namespace minigames {

class MelodyPanel : public MapGamePanel, private MelodyRhythm::Output {
 public:
  static constexpr const char* kName = "MelodyPanel";
  enum class Menu { Intro = 0, Practice = 1, Play = 2, PlayIntro = 3, Rank = 4 };
  static constexpr int TTS_NO_RESULT = 325;
  static constexpr int TTS_START = 4109;
  static constexpr int TTS_NOT_OPEN = 4111;
  static constexpr int TTS_NO_CHANCE = 4112;
  static constexpr int TTS_RESULT_PRACTICE = 4113;
  static constexpr int TTS_RESULT_PLAY = 4114;
  static constexpr int TTS_MY_RANK_MENU = 4115;
  static constexpr int TTS_NO_RANK = 4117;
  static constexpr int TTS_JIFEN = 4118;
  static constexpr int TTS_RANK_MENU = 4119;
  static constexpr int TTS_RANG_NUM = 4120;
  static constexpr int TTS_NO_DATA = 4121;
  static constexpr int TTS_OTCHER_ROLE_INFO = 4124;
  static constexpr int TTS_ADD_FRIEND = 4125;
  static constexpr int TTS_FRIEND_FULL = 4127;
  static constexpr int TTS_CAOZUO_MENU = 4128;
  static constexpr int TTS_MENU_INTRO = 4130;
  static constexpr int TTS_MENU_PLAY = 4131;
  static constexpr int TTS_MENU_PRACTICE_PLAY = 4132;
  static constexpr int TTS_PLAY_INTRO = 4133;
  static constexpr int TTS_RANK = 4134;
  static constexpr int TTS_NO_OVER = 4139;
  static constexpr int kActivity = 4;
  static constexpr int kExplain = 9;
  // How long a finished play waits for its result before it gives up.
  static constexpr double kResultWaitSeconds = 12.1;

  MelodyPanel();

  // What the tests read.
  bool Running() const { return mPlaying; }
  const MelodyRhythm& Rhythm() const { return mRhythm; }
  // The note instances made (one per distinct instance of the plan).
  int NoteSounds() const;

 protected:
  void OnCreated() override;
  void onInit() override;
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
  void OnGameMapEntered() override { process(); }
  void OnBackFromChild() override;
  void JoinGame() override;

 private:
  // MelodyRhythm::Output
  void PlayNote(std::int64_t key, float volume) override;
  void PlayCue(int audioCfgId, float volume, float pan) override;
  void ShowHint(int action) override;
  void HideHint() override;

  void process();
  void release();
  void practice();
  bool play();
  engine::Routine melody(bool scored);
  void OnTouchStart(const engine::Gesture& gesture);
  void OnMelodyPractice(int score);
  void OnFinishMelody(int score, int rank, const drop::msg::TotalDropInfo& drop);
  void noResult();
  int clockNow() const;

  MelodyRhythm mRhythm;
  cfg::MelodyConstantCfg mConst;
  std::map<int, AudioPtr> mDicAudio;
  std::map<std::int64_t, AudioPtr> mDicInsAudio;
  std::vector<minigame::melody::msg::MelodyTap> mTaps;
  bool mPlaying = false;
  bool mAnswered = false;
  double mStartTime = 0;
  engine::SceneObject* m_left = nullptr;
  engine::SceneObject* m_right = nullptr;
};

}  // namespace minigames
