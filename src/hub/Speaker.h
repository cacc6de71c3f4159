#pragma once
// Speaker: something in the audio world that can say a dialogue sound at its own position: the
// player's character, an NPC, the buddy, a spot, a fighter. The dialogue-tree player finds one
// through the world or the battle (IWorld::FindSpeaker, IBattle::FindSpeaker) and never keeps
// it past the node it speaks: a speaker may leave the scene while the tree waits.
//
// Main thread only.

#include "engine/Math.h"
#include "engine/Routine.h"

namespace hub {

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Says the sound of the audio table's row, placed at offset from the speaker.
  virtual void Speak(int audioCfgId, engine::Vector3 offset) = 0;
  // Cuts the sound being said; nothing when there is none.
  virtual void ShutUp() = 0;
  // Ends when the sound has been said once, has been cut, or could not be played at all (a
  // refused or missing sound ends it in the next frame, so that nothing that waits hangs).
  virtual engine::Routine WaitPlayOnce() = 0;
};

}  // namespace hub
