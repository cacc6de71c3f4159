#pragma once
// IGuide: what the guide and the opened functions answer: whether a function is open, whether a
// guide runs and in which phase, and the guide's own requests.

#include <string>

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class IGuide {
 public:
  static constexpr const char* kProvider = "Guide";
  static constexpr const char* kAnsweredBy = "GuideMgr";
  virtual ~IGuide();  // defined in Hub.cpp, with the vtable and the defaults

  // The function (a cfg::FunctionCfg id) is open for the role. Until the guide subsystem is
  // built every function counts as open, so that nothing is hidden for want of it.
  virtual bool IsFunctionOpen(int /*function*/) { return true; }
  // The open tests of whole areas of the menus (GuideMgr.IsAcivityOpen and the like): each is
  // open when at least one function of its group is. Open until the guide subsystem is built,
  // as the functions are. WantActivity is the activity way of the ways-to-get panel, Get the
  // shortcut menu's entry that opens that panel.
  enum class Area { Activity, Sociality, Trade, ActivityDaily, ActivityTeam, WantActivity, Get };
  virtual bool IsAreaOpen(Area /*area*/) { return true; }
  virtual bool IsGuiding() { return false; }
  // The current guide phase's cfg::GuidePhaseType code.
  virtual int GuidePhaseType() { return 0; }
  // A guide phase waits for the player to select a menu entry.
  virtual bool IsGuideSelecting() { return false; }
  // Plays a guide; false when none was started (nothing plays then).
  virtual bool Play(int /*guideCfgId*/) {
    engine::NotAvailable("GuideController.Play");
    return false;
  }
  virtual void Continue() { engine::NotAvailable("GuideController.Continue"); }
  // The spoken explanation of a topic (a cfg::FunctionExplainType value); "" when there is
  // none.
  virtual std::string GetIntro(int /*functionExplainType*/) { return {}; }
  // The role's school title (a cfg::MenPaiLevelCfg row; 0: none).
  virtual int MenPaiLevelCfgId() { return 0; }
};

// The installed provider, or the defaults above.
IGuide& Guide();

}  // namespace hub
