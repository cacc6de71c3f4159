#pragma once
// FactionFightViewContext: the pop-up through which the faction fight's panel comes up when the
// role has entered the fight's battle map. The base screen queues it on entering that map, so
// the panel waits until the player is free (the map's notice and any level-up come first).
//
// It has no panel of its own and carries no data: playing it, while the map is still the
// battle map and the fight's panel is not up, closes every panel and shows the fight's panel
// (through hub::Pvp()); in every case the pop-up ends at once, so the queue goes on.
//
// Main thread only.

#include "shell/ViewQueue.h"

class FactionFightViewContext : public ViewContext {
 public:
  Type GetType() const override { return Type::FactionFight; }
  bool Play(ViewQueue& queue) override;
};
