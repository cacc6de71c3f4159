#pragma once
// GuideProvider: the guide subsystem's answers in the provider hub (hub::IGuide): whether a
// function or a whole menu area is open, from GuideMgr's set of opened functions; whether a guide
// plays, in which phase and whether it waits for a selection, and the guide player's requests
// (Play, Continue), from GuideController; the explanations of the topics (GetIntro), from
// GuideMgr. Without a controller (no scene services yet) nothing plays and Play refuses.

#include <string>

#include "hub/IGuide.h"

class GuideProvider : public hub::IGuide {
 public:
  bool IsFunctionOpen(int function) override;
  bool IsAreaOpen(Area area) override;
  bool IsGuiding() override;
  int GuidePhaseType() override;
  bool IsGuideSelecting() override;
  bool Play(int guideCfgId) override;
  void Continue() override;
  std::string GetIntro(int functionExplainType) override;

  // Installs it as the hub's guide, by the GuideMgr row.
  static void Install();
};
