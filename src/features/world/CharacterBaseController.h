#pragma once
// CharacterBaseController: the common part of every character that stands in the audio world
// (the player's role, the buddy that follows it, NPCs, battle fighters). A character is heard,
// not seen: it has an identity (Id and type), a body of mHeight standing on the ground plane,
// three attachment points below its own scene object ("root/mouth", "root/feet", "root/arms"),
// at most one current speech played from its mouth, and a timed walk along a list of points
// (a cruise) that can be paused and stopped.
//
// Every walk is announced: RoleEvent::OnMoveStart / OnMoveStop (Id, type) for the features that
// follow characters, and Footsteps::MoveStarted / MoveStopped for the step sounds on the feet.
//
// A subclass chooses the voice variant of its speech through GetPostfix (the base has none),
// calls Init right after the component is added, and sets type and Speed itself.
//
// Main thread only. The cruise is a routine on this component, advanced once per frame and
// timed on the real-time clock.

#include <cstdint>
#include <string>
#include <vector>

#include "audio/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "hub/Speaker.h"

class CharacterBaseController : public engine::Component, public hub::Speaker {
 public:
  enum class Type { Role = 0, OtherRole = 1, NPC = 2, Buddy = 3, Fighter = 4 };
  enum class PostfixType { None = 0, Skill = 1, Hit = 2, Die = 3, Pant = 4 };

  struct CruiseParam {
    std::vector<engine::Vector3> listPos;  // the walk, in order
    float speed = 0;                       // world units per second
  };

  // The routine name the cruise runs under (StopCruise stops it by that name).
  static constexpr const char* kCruiseName = "cruise";

  engine::Handle<engine::SceneObject> mMouth;
  engine::Handle<engine::SceneObject> mFeet;
  engine::Handle<engine::SceneObject> mArms;
  AudioPtr mAudioSpeak;
  float mHeight = 0;  // world units (tables give centimetres; callers pass height * 0.01)
  Type type = Type::Role;
  // The role id, the buddy's configuration id, the NPC's configuration id or the fighter id.
  std::int64_t Id = 0;
  float Speed = 0;  // walking speed, world units per second
  bool mCruisePaused = false;
  float mCruisePauseTime = 0;       // paused seconds of the running cruise
  float mCruisePauseStartTime = 0;  // real time at which the current pause began

  // The voice variant of this character's sounds; none in the base.
  virtual std::string GetPostfix(PostfixType postfixType);

  // Sets Id and mHeight, finds the three points, stands the body (two units high) on the
  // ground and puts the step sounds on the feet.
  void Init(std::int64_t id, float height);

  // Cuts the current speech off and plays the audio row audioCfgId from the mouth (offset
  // vOffset) in this character's voice variant. An id below 1 leaves the current speech.
  void Speak(int audioCfgId, engine::Vector3 vOffset, PostfixType postfixType);
  void Speak(int audioCfgId, engine::Vector3 vOffset) override {
    Speak(audioCfgId, vOffset, PostfixType::None);
  }
  void ShutUp() override;
  bool IsSpeaking() const;
  // Ends when the current speech has played once; at the next frame when there is none.
  engine::Routine WaitPlayOnce() override;
  // Ends when the current speech's clip has loaded; at once when there is none.
  engine::Routine WaitLoad();
  // The length in seconds of the current speech's clip (0 without one).
  float GetLength() const;

  // Places the body on the ground under pos (pos.y is ignored).
  void SetPos(engine::Vector3 pos);
  // The position on the ground plane (y 0).
  engine::Vector3 GetPos() const;

  // Starts a walk along listPos (at least one point). A running cruise is not stopped:
  // callers that redirect a character call StopCruise first.
  void Cruise(std::vector<engine::Vector3> listPos, float speed);
  // The walk itself; another routine may run it nested to wait for the walk's end.
  engine::Routine cruise(CruiseParam cruiseParam);
  // Pairs of true, then false: the paused time is left out of the walk.
  void PauseCruise(bool pause);
  // Stops the cruise and announces the stop, also when no cruise was running.
  void StopCruise();

 protected:
  void OnFirstTick() override {}
  void Tick() override {}
  void OnDestroyed() override;

  // The walk announcements (RoleEvent and the footsteps); the role's touch walk raises them too.
  void RaiseMoveStart();
  void RaiseMoveStop();
};
