#pragma once
// GuideProvider: the guide subsystem's answers in the provider hub (hub::IGuide): whether a
// function or a whole menu area is open, from GuideMgr's set of opened functions. The guide
// player's questions (IsGuiding, Play, Continue, ...) keep the hub's defaults until that player
// answers them here.

#include "hub/IGuide.h"

class GuideProvider : public hub::IGuide {
 public:
  bool IsFunctionOpen(int function) override;
  bool IsAreaOpen(Area area) override;

  // Installs it as the hub's guide, by the GuideMgr row.
  static void Install();
};
