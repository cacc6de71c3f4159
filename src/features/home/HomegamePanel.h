#pragma once
// HomegamePanel: the escape chase a trapped thief plays by ear. The runner stands still while the
// track (high and low barriers and the goal, built from HomegameMgr's track) slides towards it
// at the speed the player builds by tapping (a double tap counts twice), never faster than the
// game row's rolemaxSpeed; the run stops 2 s after the last tap. A dog, heard where it runs,
// chases from behind. A swipe down ducks under high barriers, a swipe up jumps low ones; a
// barrier ahead announces itself with its sound, and hitting one holds the run for 2 s. The goal
// less than 1 ahead wins, the dog within 1 of the runner (or past it) catches; either outcome is
// sent once, spoken, and closes the panel. A game that lasts kGameTimeoutSeconds is lost.
//
// The introduction (with the guide text for a first game) waits for the map's name and starts
// the game when it ends, also when the voice refused it; after a hit, taps are asked for again
// once the hold is over and the hit's line has been said. The server's refusal of a player in a team, heard from the
// introduction on, closes the panel with no outcome sent. The track objects stay in the scene after the panel hides; the next game clears
// them. Scene axes: x runs along the track, z is the height, y is 1.
//
// Main thread only.

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "shell/SpokenPanel.h"

namespace cfg {
struct HomegameConstCfg;
}

namespace home {

class HomegamePanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "HomegamePanel";
  static constexpr int TTS_CLICK_SCREEN = 8001;
  static constexpr int TTS_SCUCESS = 8004;
  static constexpr int TTS_LOSE = 8005;
  static constexpr int TTS_IN_TEAM = 8010;
  static constexpr int TTS_STARTGAME = 8011;
  static constexpr int TTS_HOLDTIME = 8012;
  static constexpr int TTS_GUIDE = 8024;
  // The run stops this long after the last tap; a hit holds the run this long.
  static constexpr double kIdleSeconds = 2.0;
  static constexpr double kHoldSeconds = 2.0;
  // A game that nobody ends (a dog that never closes in) is lost after this long.
  static constexpr double kGameTimeoutSeconds = 180.0;
  // How near a barrier may stand in height before it hits (low barriers a little more).
  static constexpr float kUpHitHeight = 5.4f;
  static constexpr float kDownHitHeight = 5.46f;
  static constexpr float kDuckZ = -16.0f;
  static constexpr float kJumpZ = -5.0f;

  float moveSpeed = 0;
  float dogMoveSpeed = 0;
  std::map<int, int> bornPosList;
  engine::Handle<engine::SceneObject> dog, role, blankBlock, upBlock, downBlock, end;
  bool gameResult = false;
  bool simpleTap = false;
  bool swipEnd = false;
  double time = 0;

  // The sounds started since the last call (audio table ids), in order.
  std::vector<int> TakeSounds();
  // The outcome was sent.
  bool ResultSent() const { return mResultSent; }
  // The live objects of the track of one kind ("upBlock", "downBlock", "end", "blankBlock").
  std::vector<engine::SceneObject*> Active(const char* tag) const;

 protected:
  void OnCreated() override;
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType) override;
  void onDestroy() override {}
  void Tick() override;
  bool TipRepeats() const override { return false; }

 private:
  struct Tagged {
    engine::Handle<engine::SceneObject> obj;
    const char* tag;
  };
  void StartGame();
  void OnBornProp();
  engine::SceneObject* MakeBlock(const char* tag, engine::Vector3 at, engine::Vector3 scale);
  void ClearTrack();
  void OnTap(bool twice, const engine::Gesture& gesture);
  void OnSwipeEnd(const engine::Gesture& gesture);
  void OnEnterHomegame(int result);
  void OnStartGame(bool isstarting);
  // Ends the game with its outcome (sent once).
  void Finish(bool won);
  void Hit(engine::Handle<engine::SceneObject> barrier, int audioId);
  // Starts a sound at an object (or not positioned); the routine ends when it has played once
  // (one frame without a sound system).
  engine::Routine PlayOnce(int audioId, engine::Handle<engine::SceneObject> at);
  float Gap() const;
  float Dx(const engine::SceneObject& o) const;

  engine::Routine dogMove();
  engine::Routine barrierMove();
  engine::Routine dogAudio();
  engine::Routine barrierAudio();
  // After a hit: the run held for kHoldSeconds and until the hit's line has been said, then
  // taps are asked for again.
  engine::Routine Continue(engine::Handle<engine::SceneObject> barrier, TTSInfoPtr hitLine);
  // Says the introduction in its turn (after the map's name) and starts the game once it has
  // been said.
  engine::Routine introduce(std::string text);
  engine::Routine gameTimeout();

  const cfg::HomegameConstCfg* mRow = nullptr;
  std::vector<Tagged> mTrack;
  std::vector<int> mSounds;
  bool mRunning = false;
  bool mResultSent = false;
  float mOriginZ = 0;
};

}  // namespace home
