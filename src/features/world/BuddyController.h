#pragma once
// BuddyController: the role's current buddy as a character of its own beside the role, so that
// its footsteps and voice are heard near the player. It follows the walking role, keeping
// SPACING_DISTANCE behind at the role's speed; while the role stands it strolls, every 10 to
// 15 seconds, to a random point within 10 units of the role on each axis; and when the role
// comes to an NPC it steps PREMANENT_POS units aside, to the side of the role away from the
// NPC. Its voice takes the buddy's skill, hit and die postfixes.
//
// The map manager loads the buddy model, adds this component and calls Init with the current
// buddy; a change of the current buddy runs Init again on the same object, which replaces the
// previous buddy's subscriptions and walk (nothing is doubled). The role is read through the
// map manager's role controller.
//
// Main thread only. The follow step and the strolls advance by the frame time.

#include <cstdint>
#include <optional>
#include <string>

#include "config/BuddyTables.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "features/world/CharacterBaseController.h"

class BuddyController : public CharacterBaseController {
 public:
  enum class BuddyState { Idle = 0, Move = 1, Chat = 2 };

  // The idle wait in hundredths of a second, upper bound excluded.
  static constexpr int RANDOM_NUM = 1000;
  static constexpr int RANDOM_NUM_MAX = 1500;
  static constexpr float PREMANENT_POS = 3;     // the sideways distance when stepping aside
  static constexpr float SPACING_DISTANCE = 5;  // the distance kept to the walking role
  static constexpr int PREMANENT_SCOPE = 100;
  static constexpr float kSpeed = 3;  // the buddy's own walks, units per second
  // The stroll's reach in hundredths of a unit on each axis, upper bound excluded.
  static constexpr int kStrollMin = -1000;
  static constexpr int kStrollMax = 1000;
  // The routine the strolls and steps aside run under.
  static constexpr const char* kBuddyCruiseName = "buddyCruise";

  std::optional<cfg::BuddyCfg> mBuddyCfg;  // none: the buddy does nothing
  engine::Vector3 mRolePos;                // the role's ground position as last read
  BuddyState mBuddyState = BuddyState::Idle;
  float mTime = 0;          // seconds until the next stroll while idle
  engine::Vector3 mNpcPos;  // ground position of the NPC the role came to
  bool mStopNpc = false;    // the step aside for the current NPC has been started
  bool mFristMove = true;   // the next follow step is the first of a walk

  // Takes the buddy's row, stands the buddy at the role + (1, 0, 1) and follows the role's
  // walks. Again on the same object for a new buddy: the earlier buddy's walk and
  // subscriptions end first. A buddy without a row is logged and stays inert.
  void Init(int buddyCfgId);

  // The role's walk began, ended; the role came into an NPC's zone.
  void OnMoveStart(std::int64_t id, Type type);
  void OnMoveStop(std::int64_t id, Type type);
  void OnMoveStopNpc(int npcCfgId);

  std::string GetPostfix(PostfixType postfixType) override;

  // Walks the buddy in a straight line to ver at its own speed.
  engine::Routine buddyCruise(engine::Vector3 ver);

  // The idle wait, 10.00 to 14.99 seconds.
  static float RandomWait();

 protected:
  void Tick() override;
  void OnDestroyed() override;

 private:
  void leaveEvents();
  void startBuddyCruise(engine::Vector3 target);
  void follow();
  bool readRole(engine::Vector3& pos, float& speed) const;

  engine::Event<std::int64_t, int>::Token moveStartToken_ = 0, moveStopToken_ = 0;
  engine::Event<int>::Token moveStopNpcToken_ = 0;
};
