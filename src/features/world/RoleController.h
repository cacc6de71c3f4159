#pragma once
// RoleController: the character controller of the player's own role. The map manager adds it to
// the role's body when a map is initialised. It carries the audio listener (the world is heard
// from the role), walks the role by touch drag, reports the role's position to the server while
// it walks, plays a bump sound while the body presses against an obstacle, and plays the guide
// spot's hints.
//
// Touch walking: the direction is the drag from where the finger first touched to where it is
// now (screen x as world x, screen y as world z); a drag shorter than 20 pixels does not walk.
// How far a touch walks is measured in the touch's own held time (each gesture's deltaTime),
// not in frames: every touch down walks the time held since the one before in the direction the
// finger had until then, and the touch up walks the rest up to the lift. So a walk is as long as
// the finger was dragged, whatever the frames' lengths or where the lift falls among them; time
// held while the role may not move is not walked later. A walk goes in pieces of at most
// kWalkPiece, each checked for walkability, so a long frame cannot step over a blocked cell.
// While the role moves (by touch, cruise or navigation) its position is reported through the
// hub's role (Move) at most every 0.5 s and only after it moved more than one unit; lifting the
// finger reports at once.
//
// Bump sound: an obstacle calls PlayAudioCollision on every physics step of a contact with the
// unit contact normal (pointing from the role into the obstacle). The contact is classed as
// lateral, front or back; walking along the obstacle is silent. A sound of another kind starts
// only after the current one has played through (stopAudioCollision).
//
// Main thread only.

#include <cstdint>
#include <limits>
#include <string>

#include "audio/Audio.h"
#include "engine/Event.h"
#include "engine/Gestures.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "features/world/CharacterBaseController.h"

class RoleController : public CharacterBaseController {
 public:
  enum class Collision { None = 0, Front = 1, Back = 2, Lateral = 3 };

  // Strings-table ids of the gesture guides.
  static constexpr int TTS_GESTURE_GUIDE_RIGHT = 243;
  static constexpr int TTS_GESTURE_GUIDE_LEFT = 244;
  // The routine name of the bump sound's finish.
  static constexpr const char* kStopAudioCollision = "stopAudioCollision";
  // The longest piece (world units) of a touch walk tested for walkability at once.
  static constexpr float kWalkPiece = 0.25f;

  engine::Handle<engine::SceneObject> mListener;  // "root/listener"
  engine::Vector2 mTouchStartPoint;
  engine::Vector3 mDir;  // unit walking direction, zero when not walking
  bool mMove = false;    // walking by touch
  float mLastMoveTime = std::numeric_limits<float>::lowest();
  engine::Vector3 mLastPos{10000, 0, 10000};
  AudioPtr mAudioCollision;
  Collision mCollision = Collision::None;
  bool mStoped = false;  // the bump sound is being let finish
  bool mTouchStart = false;
  float mWalkedHeld = 0;  // how much of the touch's held time the role has walked
  float mLastWalkTime = std::numeric_limits<float>::lowest();  // the player's last touch walk
  float mLastGuideSpotHintTime = 0;
  std::string mGestureGuideTTSId;

  // The base Init with the role's id and height; the listener point, the kind and the speed.
  void Init(float height);
  // The role may walk now (controllable or led, no task teleport, not a team member, map ready).
  bool canMove() const;
  // Ends a touch walk at once (always announces the stop).
  void Stop();
  // The player walked the role by touch within the last `seconds` (real time).
  bool WalkedWithin(float seconds) const;
  // A straight cruise to pos at the running speed (a short move the server asks for).
  void MoveTo(engine::Vector3 pos);
  // Places the role without reporting the jump back to the server.
  void SetPos(engine::Vector3 pos);
  std::string GetPostfix(PostfixType postfixType) override;

  // The touch recogniser's touch start, touch held and touch end.
  void OnTouchStart(const engine::Gesture& gesture);
  void OnTouchDown(const engine::Gesture& gesture);
  void OnTouchUp(const engine::Gesture& gesture);

  // The bump sound towards offset (a unit direction on the ground plane), and its end.
  void PlayAudioCollision(engine::Vector3 offset);
  void StopAudioCollision();
  engine::Routine stopAudioCollision();

  // The guide spot's hints; inUpdate: asked by Tick (no gesture guide then).
  void spotGuideHint(bool inUpdate);
  void OnGuideSpotChanged();

 protected:
  void OnFirstTick() override;
  void Tick() override;
  void OnDestroyed() override;

  // Seams over the map manager (tests stand in for a loaded map and its walkability grid).
  virtual bool isMapReady() const;
  virtual bool isPosAvailable(engine::Vector3 pos) const;

 private:
  void reportPos();
  // Walks the touch's held time from mWalkedHeld to `held` in mDir.
  void walkHeld(float held);
  int touchStartToken_ = 0, touchDownToken_ = 0, touchUpToken_ = 0;
  engine::Event<>::Token guideSpotToken_ = 0;
};
