/*
 * Answers from the role's current team and map at the moment of each call, keeping no state.
 */
#include "features/minigames/map_games/MapGameEntry.h"

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/MapEnums.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "shell/ProjectUtils.h"

namespace minigames {

int CurrentMapType() {
  return hub::World().MapType(hub::Role().MapCfgId());
}

bool CanEnterFromHere() {
  // Zero means no refusal; a role in a team on a special map hears only 4122, as the else skips
  // the map test.
  int text = 0;
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam)
    text = TTS_IN_TEAM;
  else if (CurrentMapType() != cfg::MapType::Normal)
    text = TTS_IN_NOT_NORMAL;
  if (text == 0) return true;
  if (TTSController* tts = ProjectUtils::GetTTSController())
    tts->Synthesis(Utils::GetTTSText(text), TTSController::Normal);
  return false;
}

}  // namespace minigames
