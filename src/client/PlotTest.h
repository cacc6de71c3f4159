#pragma once
// PlotTest: the reduced root component of the plot test scene, which plays one plot without
// logging in.
//
// It brings up only what a plot needs (TestScene: the shared services, the common atlas, the
// mist panel, the audio engine and the user settings) with the thirteen tables plots read
// (texts, sounds, notifications, constants, reverbs, maps, terrain surfaces, NPCs, roles,
// plots, plot phases, trails, sound types); then it enters the plot plotCfgId, which loads the
// plot's map or the empty scene and plays it. While it runs, the role's voice postfix is that
// of the role config roleCfgId, and a plot that has played through is announced with the alert
// "Plot finished" instead of being reported to a server. The client executable runs it
// instead of Main with --plot-test PLOT [--plot-role ROLE].
//
// A plot that cannot be played (no such plot, its map not loaded) is told to the player as not
// available. The stage is "playing" while the plot plays and "done" once it has ended.
//
// Main thread only.

#include <string>
#include <vector>

#include "client/TestScene.h"

class PlotTest : public TestScene {
 public:
  // The tables the test scene loads, in order.
  static const std::vector<std::string>& TableFiles();
  // The role config whose voice a plot test plays with when none is given.
  static constexpr int kDefaultRoleCfgId = 1;

  // The running plot test scene, or null.
  static PlotTest* Ins();

  // The plot to play and the role config whose voice postfix its sounds use; the scene (here
  // the command line) sets them.
  int plotCfgId = 0;
  int roleCfgId = kDefaultRoleCfgId;

  const char* SceneName() const override { return "plot test"; }

 protected:
  const std::vector<std::string>& Tables() const override { return TableFiles(); }
  engine::Routine RunScene() override;
};
