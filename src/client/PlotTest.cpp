/*
 * Enters the configured plot once the shared test-scene start-up hands over, then waits a frame at
 * a time until the plot stops playing.
 */
#include "client/PlotTest.h"

#include "client/Modules.h"
#include "engine/Routine.h"
#include "hub/IPlot.h"
#include "shell/ProjectUtils.h"

const std::vector<std::string>& PlotTest::TableFiles() {
  static const std::vector<std::string> files = {
      "cfg.Strings.oc",      "cfg.AudioCfg.oc", "cfg.NotificationCfg.oc",   "cfg.Consts.oc",
      "cfg.ReverbPreset.oc", "cfg.MapCfg.oc",   "cfg.TerrainSurfaceCfg.oc", "cfg.NpcCfg.oc",
      "cfg.RoleCfg.oc",      "cfg.PlotCfg.oc",  "cfg.PlotPhaseCfg.oc",      "cfg.TrailCfg.oc",
      "cfg.AudioTypeCfg.oc"};
  return files;
}

// Null both when no scene runs and when the running scene is of another kind, since dynamic_cast
// gives null for either.
PlotTest* PlotTest::Ins() {
  return dynamic_cast<PlotTest*>(TestScene::Current());
}

engine::Routine PlotTest::RunScene() {
  SetStage("entering");
  co_await ProjectUtils::EnterPlot(plotCfgId);
  if (!hub::Plot().IsPlaying()) {
    // EnterPlot has logged why; the player is not left in silence.
    client::Say(client::kNotAvailableText);
    // StartUp still resumes after this early return and sets the stage to "done".
    co_return;
  }
  SetStage("playing");
  while (hub::Plot().IsPlaying()) co_await engine::NextFrame();
}
