#include "client/AudioTest.h"

#include "audio/AudioController.h"
#include "client/Modules.h"
#include "features/role/RoleMgr.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "shell/ProjectUtils.h"

const std::vector<std::string>& AudioTest::TableFiles() {
  static const std::vector<std::string> files = {
      "cfg.Strings.oc",      "cfg.AudioCfg.oc", "cfg.NotificationCfg.oc",   "cfg.Consts.oc",
      "cfg.ReverbPreset.oc", "cfg.MapCfg.oc",   "cfg.TerrainSurfaceCfg.oc", "cfg.NpcCfg.oc",
      "cfg.RoleCfg.oc",      "cfg.SpotCfg.oc",  "cfg.PlayListCfg.oc",       "cfg.AudioTypeCfg.oc"};
  return files;
}

AudioTest* AudioTest::Ins() {
  return dynamic_cast<AudioTest*>(TestScene::Current());
}

void AudioTest::Reset() {
  TestScene::Reset();
}

engine::Routine AudioTest::RunScene() {
  RoleMgr::Instance().InitForAudioTest(mapCfgId);
  if (AudioController* ac = AudioController::Instance()) ac->InitScene();
  SetStage("entering");
  engine::RoutineHandle entering = StartRoutine("EnterMap", ProjectUtils::EnterMap(mapCfgId));
  hub::Role().EnableRoleController(true);
  co_await entering;
  // Without a map there is nothing to hear: say so rather than leave the player in silence.
  // The stage is "done" first, as it was when this was heard.
  SetStage("done");
  if (!hub::World().Loaded()) client::Say(client::kNotAvailableText);
}
