#pragma once
// Spot: the scene component of one map spot on the current map, a place the player hears and
// can walk into. It gives the spot its trigger zone (a sphere or a 5 m high box sized from the
// spot's table row), plays the spot's ambient sounds at the spot (the fully positional ones only
// while the listener is near), speaks the spot's hint while it is the spot the player stands
// in, tells the map manager when the player's ear enters and leaves it, and runs the spot's
// action when the player double-taps inside it (a battle, a teleport, a treasure, a boss fight,
// a feature's panel: by the spot's type). Dialogue trees also speak through a spot (Speak,
// ShutUp, WaitPlayOnce).
//
// The map manager makes the object "spot_<id>" under "spots", adds this component, calls Init
// and registers it as the spot's hint target; it calls Release before it destroys the object.
// The actions of other features go through the hub and the view registry; their answers come
// back as events (SpotEvent, RoleEvent, BossEvent, TaskBossEvent). While an interaction of the
// spot is under way (its interaction speech, or a request awaiting its answer) the hint is held
// back and a second request of the same kind is refused. A treasure that was not collected
// frees the spot again, so that it can be tried once more.
//
// The spot draws its outline into the scene's line renderer when there is one.
//
// Main thread only; the routines run on the spot's object.

#include <limits>
#include <map>
#include <optional>

#include "audio/Audio.h"
#include "config/MapTables.h"
#include "engine/Component.h"
#include "engine/Gestures.h"
#include "engine/Math.h"
#include "engine/Physics.h"
#include "engine/Routine.h"
#include "features/world/MapMgr.h"
#include "hub/Speaker.h"

class Spot : public engine::Component,
             public engine::TriggerReceiver,
             public SpotHintTarget,
             public hub::Speaker {
 public:
  static constexpr int TTS_NO_TEAM = 3831;
  static constexpr int TTS_CANNOT_START_BATTLE_WHEN_IS_TEAM_MEMBER = 3637;
  static constexpr int TTS_CANNOT_START_BATTLE_WHEN_NO_ALLOW_TEAM = 3658;
  static constexpr float FLOAT_MAX = std::numeric_limits<float>::max();
  // The longest wait for the answer to a pick-up (real seconds).
  static constexpr double kPickUpSeconds = 10;

  enum class Shape { Circle = 0, Rect = 1 };
  // The spot's geometry: position in metres, sizes in centimetres as in the row.
  struct SpotData {
    engine::Vector3 pos;
    Shape shape = Shape::Circle;
    int radius = 0;
    int length = 0;
    int width = 0;
    bool operator==(const SpotData& o) const {
      return pos.x == o.pos.x && pos.y == o.pos.y && pos.z == o.pos.z && shape == o.shape &&
             radius == o.radius && length == o.length && width == o.width;
    }
  };

  // Set while the scene's sounds are muted, during a teleport and by the grab panel: the first
  // sound pass waits and the spot's world activity stops.
  bool mPause = false;
  SpotData spotData;

  // Builds the spot from its row: place, trigger zone, outline, ambient sounds.
  void Init(int spotCfgId);
  // Tears the spot down: sounds, outline, double tap; announces the ear's leaving.
  void Release();
  void Pause(bool pause) { mPause = pause; }
  // Speaks the hint when the role is free to hear it; otherwise tries again on the first free
  // tick.
  void PlayHint() override;
  // 0 before Init.
  int SpotCfgId() const { return mSpotCfg ? mSpotCfg->id : 0; }

  // The spot as a speaker of a dialogue tree: ids of 0 or below do nothing.
  void Speak(int audioCfgId, engine::Vector3 vOffset) override;
  void ShutUp() override;
  // Ends when the current speech has played once; at the next frame when there is none.
  engine::Routine WaitPlayOnce() override;

  // Whether a double tap in this spot offers an action now.
  bool canDoubleTap() const;

  void OnZoneEnter(engine::Collider& other) override;
  void OnZoneExit(engine::Collider& other) override;
  // A double tap the spot answers (its interaction line, its action, the panel that opens) takes
  // the hint's place: the hint is not said over it, and comes again only after the pause that
  // follows a hint.
  void OnDoubleTap(const engine::Gesture& gesture);

  // A loop entry's pause after each play-through, in milliseconds: from the smaller bound up
  // to, not including, the larger (equal bounds give that value).
  static int RandomLoopInterval(const cfg::SpotAudio& spotAudio);

  // What the spot holds now (inspection).
  const std::map<int, AudioPtr>& Audios() const { return mDicAudio; }
  bool IsLooping(const AudioPtr& audio) const { return mDicAudio2NextPlayTime.count(audio) > 0; }
  float NextPlayTime(const AudioPtr& audio) const;
  bool Interacting() const { return mInteract; }
  float LastHintTime() const { return mLastHintTime; }
  int WireBatchId() const { return mWireBatchId; }
  // The sound passes (updateAudio) started so far.
  int SoundPasses() const { return mSoundPasses; }

 protected:
  void OnActivated() override;
  void OnDeactivated() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  bool isWorldFree() const;
  void drawOutline();
  void clearOutline();
  void joinDoubleTap();
  void leaveDoubleTap();
  void leaveReplies();
  // The hint comes again after its pause, counted from now (see OnDoubleTap).
  void hintAnswered();
  AudioPtr createAudio(const cfg::SpotAudio& entry);
  void schedule(const AudioPtr& audio, const cfg::SpotAudio& entry);
  void releaseAudio(int audioCfgId);
  void stopStartedLoops();
  void speakText(int textId);
  void showPanel(const char* name, std::optional<int> param);

  engine::Routine playAudios();
  engine::Routine updateAudio();
  // Whether a sound pass started now would create or release a sound; one that would not is
  // left unstarted. After a check that found nothing the listener's distance to the nearest
  // threshold is kept, and nothing is looked at again until the listener has gone that far or
  // the held sounds change.
  bool soundPassWouldAct();
  // What a sound pass does with one entry of the list as things stand: nothing, create its
  // sound or release it. With nothing to do, *margin (when given) is lowered to how far the
  // listener may move before that could change.
  enum class SoundStep { None, Create, Release };
  SoundStep soundStep(const cfg::SpotAudio& entry, float* margin) const;
  void heldSoundsChanged() { mQuietPass.reset(); }
  engine::Routine onEnter();
  engine::Routine onExit();
  engine::Routine doubleTap();
  void runAction(int teamState);

  void OnStartSpotBattle(int result);
  void OnTeleport(int spotCfgId, int result);
  void OnFightBoss(int result);
  void OnFightTaskBoss(int result);
  void OnGetTreasure(int spotCfgId);

  std::optional<cfg::SpotCfg> mSpotCfg;
  std::map<int, AudioPtr> mDicAudio;
  std::map<AudioPtr, float> mDicAudio2NextPlayTime;
  // No later than the earliest time of mDicAudio2NextPlayTime (FLOAT_MAX: none is due).
  float mEarliestPlayTime = FLOAT_MAX;
  std::map<AudioPtr, cfg::SpotAudio> mDicAudio2SpotAudio;
  float mLastHintTime = FLOAT_MAX;
  AudioPtr mAudioSpeak;
  int mWireBatchId = 0;
  engine::Vector3 mLastListenerPos{FLOAT_MAX, FLOAT_MAX, FLOAT_MAX};
  bool mInteract = false;
  std::optional<SpotData> mCurSpotData;
  // Where a sound pass was last found to have nothing to do, and how far the listener may move
  // on the ground plane before it might (the spot's place and the unload radius as they were).
  struct QuietPass {
    float x = 0, z = 0, reach = 0;
    engine::Vector3 spotPos;
    float unloadRadius = 0;
  };
  std::optional<QuietPass> mQuietPass;
  int mSoundPasses = 0;

  bool released_ = false;
  int doubleTapToken_ = 0;
  std::uint64_t startBattleToken_ = 0;
  std::uint64_t teleportToken_ = 0;
  std::uint64_t fightBossToken_ = 0;
  std::uint64_t fightTaskBossToken_ = 0;
  std::uint64_t getTreasureToken_ = 0;
  std::uint64_t treasureFailedToken_ = 0;
  std::uint64_t pickUpToken_ = 0;
  // Ends the interaction of a pick-up that is never answered.
  engine::Routine awaitPickUp();
};
