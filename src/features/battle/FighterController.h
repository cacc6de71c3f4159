#pragma once
// FighterController: one fighter of a battle as a character of the audio world. Its body is a
// copy of the fighter model standing on a seat of the battle field; it speaks from the body's
// mouth (trick cries, hits, pants, deaths in the fighter's voice variant) and a second sound
// point, the wave point, carries the trick sounds that travel between the seats.
//
// It carries its own small speaking and placing parts on the audio and engine layers: the
// world's character base lives in another feature, which this one does not include. Walking
// routes are not needed in battle; the trick moves place the body frame by frame (GroundMove).
//
// Main thread only.

#include <cstdint>
#include <string>

#include "audio/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "hub/Speaker.h"

namespace battle::msg {
struct FighterInfo;
}

namespace battle {

class FighterController : public engine::Component, public hub::Speaker {
 public:
  // The character kinds of the audio world; a fighter is kind Fighter.
  enum class Type { Role = 0, OtherRole = 1, NPC = 2, Buddy = 3, Fighter = 4 };
  enum class PostfixType { None = 0, Skill = 1, Hit = 2, Die = 3, Pant = 4 };
  // FighterInfo.type.
  enum FighterType { Player = 0, Monster = 1, Buddy = 2, Npc = 3, PlayerBot = 4 };

  std::int64_t fighterId = 0;
  engine::Handle<engine::SceneObject> fighterGo;  // the body
  engine::Handle<engine::SceneObject> waveGo;     // the second sound point
  engine::Handle<engine::SceneObject> seatGo;     // the seat it stands on
  // The fighter's record, owned by the roster (shared with the battle's handlers).
  msg::FighterInfo* mFighterInfo = nullptr;

  Type type = Type::Fighter;
  std::int64_t Id = 0;
  float mHeight = 0;  // world units
  engine::Handle<engine::SceneObject> mMouth;
  engine::Handle<engine::SceneObject> mFeet;
  engine::Handle<engine::SceneObject> mArms;
  AudioPtr mAudioSpeak;

  // Takes the record (null: the fighter keeps the height it has) and the body height from the
  // fighter's configuration row, finds the body's points and stands it on the ground.
  void Init(std::int64_t id, msg::FighterInfo* info);

  // The voice variant of the fighter's sounds.
  std::string GetPostfix(PostfixType postfixType) const;

  // Puts the body on the ground under pos, at half its height (pos.y is ignored).
  void SetPos(engine::Vector3 pos);
  engine::Vector3 GetPos() const;
  // Puts the wave point at pos's x and z, at the height of the arms.
  void SetWavePos(engine::Vector3 pos);

  // Cuts the current speech and plays the audio row from the mouth in the fighter's voice
  // variant. An id below 1 leaves the current speech.
  void Speak(int audioCfgId, engine::Vector3 offset, PostfixType postfixType);
  void Speak(int audioCfgId, engine::Vector3 offset) override {
    Speak(audioCfgId, offset, PostfixType::None);
  }
  void ShutUp() override;
  engine::Routine WaitPlayOnce() override;

 protected:
  void OnDestroyed() override { ShutUp(); }
};

// A move at constant speed along the ground plane, from one point to another in moveTime
// milliseconds (the trick phases' runs and flights). Both points are taken at height 0.
struct GroundMove {
  engine::Vector3 from;
  engine::Vector3 to;
  engine::Vector3 direction;  // normalised; zero when the points coincide
  float distance = 0;
  float speed = 0;  // world units per second: distance * 1000 / moveTime

  GroundMove(engine::Vector3 start, engine::Vector3 end, int moveTime);
  // Where the mover is after `seconds`; the end point once the distance is covered (at once
  // for a moveTime of 0 or less).
  engine::Vector3 At(double seconds) const;
  bool Done(double seconds) const;
};

}  // namespace battle
