#pragma once
// Footsteps: the step sounds of one character, on its feet object.
//
// While the character moves, it keeps a play list playing: the ridden mount's list when one
// applies, else the list of the terrain surface under the character (the colour of the map's
// surface texture: 4 for red above 0.5, + 2 for green, + 1 for blue, indexing the map's
// surface list). When the surface or the mount changes, the old list finishes its current step
// and a new one starts; when the character stops, the list stops after its current step.
//
// The map and the mount live above this layer and are asked through the hub (hub::World():
// the map is ready, its id and the surface colour; hub::Mounts(): the ridden mount's list). The
// world layer raises MoveStarted / MoveStopped (character id and kind) along with the role
// events; the character sets characterId when it adds the component.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Resets.h"

class PlayList;

class Footsteps : public engine::Component {
 public:
  static engine::Event<std::int64_t, int> MoveStarted;
  static engine::Event<std::int64_t, int> MoveStopped;
  // No listeners (tests).
  static void Reset();

  int mCurIndex = -1;
  int mCurMountPlayListCfgId = -1;
  // Handles: a scene change can take the lists back and destroy them under us.
  engine::Handle<PlayList> mPlayList;
  bool mMove = false;
  std::vector<engine::Handle<PlayList>> mSetNeedStopPlayList;
  std::int64_t characterId = 0;

  void OnMoveStart(std::int64_t id, int type);
  void OnMoveStop(std::int64_t id, int type);

 protected:
  void OnFirstTick() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  engine::Event<std::int64_t, int>::Token mStartToken = 0, mStopToken = 0;
};
