#pragma once
// NpcController: the character of one NPC on the current map. It stands where the map's scene
// placed it (the NpcContainer's object), speaks from its mouth as a positioned sound, may walk
// a patrol route of the map forwards and backwards for ever, and has a trigger sphere. When
// the player's ear comes into the sphere the NPC becomes a candidate for the current NPC (the
// map manager picks the one of smallest priority), greets the player and tells by a spoken
// hint that a double tap talks with it; while the player stays inside and has not yet double
// tapped, the greeting comes back every NPC_GREETING_INTERVAL_TIME, and the current NPC's hint
// every time it has been said and the player stayed silent. A double tap opens the NPC's menu
// ("NpcPanel") when the NPC has services or task dialogues, else the NPC says one of its
// gossip lines. A patrolling NPC stands while the player is in its sphere.
//
// While the player cannot act (the role held, a guide running, a pop-up queued) every NPC
// falls silent, except the one whose own menu is open.
//
// The map manager adds the controller to the NPC's object, calls Init and registers it as the
// NPC's hint target; the controller takes itself out of the registry when it goes. An id
// without a table row leaves the controller inert. The trigger sphere's outline goes into the
// scene's line renderer when there is one.
//
// Main thread only; the routines run on the NPC's object.

#include <cstddef>
#include <limits>
#include <optional>

#include "config/MapTables.h"
#include "engine/Gestures.h"
#include "engine/Physics.h"
#include "engine/Routine.h"
#include "features/world/CharacterBaseController.h"
#include "features/world/MapMgr.h"

class NpcController : public CharacterBaseController,
                      public engine::TriggerReceiver,
                      public NpcHintTarget {
 public:
  // Strings-table ids of the hint; each takes the NPC's spoken name.
  static constexpr int TTS_INTERACT_WITH_NPC = 537;  // an NPC with services or task dialogues
  static constexpr int TTS_TALK_WITH_NPC = 539;      // an NPC that only gossips
  static constexpr float FLOAT_MAX = std::numeric_limits<float>::max();
  // The routine the patrol runs under.
  static constexpr const char* kPatrolName = "patrol";

  std::optional<cfg::NpcCfg> mNpcCfg;  // none: the controller does nothing
  // Real times since start-up after which the next greeting and the next hint may play.
  float mLastGreetingTime = FLOAT_MAX;
  // No double tap has reached this NPC yet: it keeps repeating its greeting.
  bool mNoActions = true;
  bool mEntered = false;  // the player's ear is inside the sphere
  int mWireBatchId = 0;
  float mLastHintTime = FLOAT_MAX;

  // Looks the row up, stands the body, makes the trigger sphere (with hasCollider), draws its
  // outline, takes the patrol speed and starts the patrol of a row that names one.
  void Init(int npcCfgId, bool hasCollider);
  // The NPC's id; 0 for an inert controller.
  int NpcCfgId() const { return mNpcCfg ? mNpcCfg->id : 0; }

  // The spoken hint of the current NPC, and the greeting; both wait while the player cannot
  // hear them (the next tick inside the sphere tries again).
  void PlayHint() override;
  void Greetings() override;
  // Postpones the next hint and greeting (the NPC's menu closed: the world is not talked over
  // at once).
  void DelayInteractTime();
  // Says the audio row index from the mouth.
  void PlayAudio(int index);
  // NPCs have one voice.
  std::string GetPostfix(PostfixType postfixType) override;

  void OnZoneEnter(engine::Collider& other) override;
  void OnZoneExit(engine::Collider& other) override;
  void OnDoubleTap(const engine::Gesture& gesture);

  // A line of a list of count lines, drawn uniformly: every line, the last included, can come.
  static std::size_t PickLine(std::size_t count);

 protected:
  void OnFirstTick() override {}
  void Tick() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;

 private:
  // The player may act on the world: the role is free, no guide runs, no pop-up is queued.
  static bool playerCanAct();
  // The NPC's own menu is open (the NPC panel shows and this NPC is the current NPC).
  bool ownMenuShown() const;
  // The NPC has a menu: services in its info or task dialogues at it.
  bool hasMenu() const;
  bool speaking() const;
  void draw();
  void clearOutline();
  void joinDoubleTap();
  void leaveDoubleTap();
  void pause(bool pause);
  void untrigger();
  void startPatrol();

  engine::Routine onEnter();
  engine::Routine onExit();
  engine::Routine patrol();

  int doubleTapToken_ = 0;
  bool patrolPaused_ = false;
  engine::RoutineHandle patrol_;
};
