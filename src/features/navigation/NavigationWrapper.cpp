/*
 * Resolves a task, activity, NPC or spot id through the config tables into a map and target, then
 * asks NavigationController to start the walk. Each public call builds its own hub::NavData; most
 * hand it by reference to navigateNpc or navigatePos, which run the team test first, call the
 * controller and fill in the target name. Callers must read canNav: a refused request can still
 * return data with the map, position or type already filled in.
 */
#include "features/navigation/NavigationWrapper.h"

#include <cstdio>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/ActivityTables.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "config/TaskEnums.h"
#include "config/TaskTables.h"
#include "engine/Log.h"
#include "features/navigation/NavigationController.h"
#include "hub/IFaction.h"
#include "hub/IRole.h"
#include "hub/ITasks.h"
#include "hub/ITeam.h"
#include "shell/ProjectUtils.h"

namespace navigation {

std::string NavigationWrapper::PositionText(engine::Vector3 pos) {
  char text[96];
  // snprintf cuts the text at 95 characters plus the terminator, so extreme coordinates shorten it
  // instead of overrunning the buffer.
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(pos.x),
                static_cast<double>(pos.y), static_cast<double>(pos.z));
  return text;
}

void NavigationWrapper::speak(int textId) {
  if (TTSController* tts = ProjectUtils::GetTTSController())
    tts->Synthesis(Utils::GetTTSText(textId), TTSController::Normal);
}

// True means "not refused here": an unknown map passes and is left to the controller. The test
// speaks its own refusal, so callers return without speaking a second one.
bool NavigationWrapper::canNavMap(int mapCfgId) {
  const cfg::MapCfg* map = cfg::MapCfg::Get(mapCfgId);
  if (map == nullptr ||
      (map->type != cfg::MapType::Faction && map->type != cfg::MapType::FactionPK))
    return true;
  hub::ITeam& team = hub::Team();
  if (team.GetTeamState() != hub::ITeam::TeamLeader) return true;
  const int faction = hub::Faction().FactionId();
  // Tested before the members, because a leader and members who all had faction 0 would otherwise
  // match each other below and pass.
  if (faction < 1) {
    speak(TTS_NOT_IN_FACTION);
    return false;
  }
  for (const hub::ITeam::Member& member : team.Members()) {
    if (member.factionId != faction) {
      speak(TTS_MEMBER_NOT_IN_SAME_FACTION);
      return false;
    }
  }
  return true;
}

// Leaves navType and npcCfgId to the caller. The map is written before the team test, so it stays
// in the data after a refusal.
void NavigationWrapper::navigateNpc(hub::NavData& data, int npcCfgId) {
  const cfg::NpcCfg* npc = cfg::NpcCfg::Get(npcCfgId);
  if (npc == nullptr) {
    engine::Log::Error("[NavigationWrapper.navigateNpc] npc is not exist, npcCfgId=" +
                       std::to_string(npcCfgId));
    speak(TTS_CAN_NOT_NAVIGATE);
    return;
  }
  data.mapCfgId = npc->mapCfgId;
  if (!canNavMap(data.mapCfgId)) return;
  if (NavigationController::Instance().NavigateNpc(npcCfgId)) {
    data.targetName = npc->name;
    data.canNav = true;
  } else {
    speak(TTS_CAN_NOT_NAVIGATE);
  }
}

// Expects mapCfgId and targetPos to be set already; the target has no name of its own, so its
// coordinates serve as one.
void NavigationWrapper::navigatePos(hub::NavData& data) {
  if (!canNavMap(data.mapCfgId)) return;
  if (NavigationController::Instance().NavigateMap(data.mapCfgId, data.targetPos)) {
    data.targetName = PositionText(data.targetPos);
    data.canNav = true;
  } else {
    speak(TTS_CAN_NOT_NAVIGATE);
  }
}

hub::NavData NavigationWrapper::NavigateTask(int taskCfgId) {
  hub::NavData data;
  const cfg::TaskCfg* task = cfg::TaskCfg::Get(taskCfgId);
  const std::optional<int> state = hub::Tasks().GetTaskState(taskCfgId);
  if (task == nullptr || !state) {
    // Only a missing table row is logged; a task without a state gets the spoken refusal alone.
    if (task == nullptr)
      engine::Log::Error("[NavigationWrapper.NavigateTask] task is not exist, taskCfgId=" +
                         std::to_string(taskCfgId));
    speak(TTS_CANNOT_NAV_CUR_TASK);
    return data;
  }
  // Writes to data only when the row exists. A spot gives x and z, and the height is set to 0.
  auto fromSpot = [&data](int spotCfgId) {
    const cfg::SpotCfg* spot = cfg::SpotCfg::Get(spotCfgId);
    if (spot == nullptr) {
      engine::Log::Error("[NavigationWrapper.NavigateTask] spot is not exist, spotCfgId=" +
                         std::to_string(spotCfgId));
      return false;
    }
    data.mapCfgId = spot->mapCfgId;
    data.targetPos = engine::Vector3(spot->x, 0, spot->z);
    return true;
  };
  switch (*state) {
    case CanGet:
    case CanAccept:
      // The begin NPC wins over the accept spot. A spot id without a row makes fromSpot false,
      // which leads to the spoken refusal in the last branch.
      if (task->beginNpcCfgId > 0) {
        data.navType = cfg::TaskNavType::Npc;
        data.npcCfgId = task->beginNpcCfgId;
        navigateNpc(data, data.npcCfgId);
      } else if (task->acceptNavSpotCfgId >= 1 && fromSpot(task->acceptNavSpotCfgId)) {
        data.navType = cfg::TaskNavType::Spot;
        navigatePos(data);
      } else {
        speak(TTS_CANNOT_NAV_CUR_TASK);
      }
      return data;
    case InProgress:
      data.navType = task->navType;
      data.npcCfgId = task->navNpcCfgId;
      // The spot is read whatever the type is: for an Npc target navigateNpc then replaces the map
      // with the NPC's own, while targetPos keeps the spot's.
      if (task->navSpotCfgId > 0) fromSpot(task->navSpotCfgId);
      switch (task->navType) {
        case cfg::TaskNavType::None:
          speak(TTS_CANNOT_NAV_CUR_TASK);
          break;
        case cfg::TaskNavType::Npc:
          if (data.npcCfgId >= 1)
            navigateNpc(data, data.npcCfgId);
          else
            speak(TTS_CANNOT_NAV_CUR_TASK);
          break;
        case cfg::TaskNavType::Spot:
          navigatePos(data);
          break;
        // The remaining types start nothing in the controller; canNav is set so that the caller
        // can act on navType.
        default:
          data.canNav = true;
          break;
      }
      return data;
    case FinishedNoAward:
      data.navType = cfg::TaskNavType::Npc;
      data.npcCfgId = task->endNpcId;
      if (data.npcCfgId >= 1)
        navigateNpc(data, data.npcCfgId);
      else
        speak(TTS_CANNOT_NAV_CUR_TASK);
      return data;
    default:
      speak(TTS_CANNOT_NAV_CUR_TASK);
      return data;
  }
}

hub::NavData NavigationWrapper::NavigateActivity(int activityType) {
  hub::NavData data;
  const cfg::ActivityCfg* activity = cfg::ActivityCfg::Get(activityType);
  if (activity == nullptr) {
    engine::Log::Error("[NavigationWrapper.NavigateActivity] activity is not exist, type=" +
                       std::to_string(activityType));
    speak(TTS_CAN_NOT_NAVIGATE);
    return data;
  }
  const int npc = cfg::ActivityCfg::NavigationNpc(*activity, hub::Role().MenPai());
  navigateNpc(data, npc);
  // Type and NPC are filled in only after a successful start, unlike in NavigateTask, which sets
  // them beforehand.
  if (data.canNav) {
    data.navType = cfg::TaskNavType::Npc;
    data.npcCfgId = npc;
  }
  return data;
}

hub::NavData NavigationWrapper::NavigateActivityNpc(int npcCfgId) {
  hub::NavData data;
  navigateNpc(data, npcCfgId);
  if (data.canNav) {
    data.navType = cfg::TaskNavType::Npc;
    data.npcCfgId = npcCfgId;
  }
  return data;
}

hub::NavData NavigationWrapper::NavigateSpot(int spotCfgId) {
  hub::NavData data;
  const cfg::SpotCfg* spot = cfg::SpotCfg::Get(spotCfgId);
  if (spot == nullptr) {
    engine::Log::Error("[NavigationWrapper.NavigateSpot] spot is not exist, spotCfgId=" +
                       std::to_string(spotCfgId));
    return data;
  }
  data.mapCfgId = spot->mapCfgId;
  data.targetPos = engine::Vector3(spot->x, 0, spot->z);
  if (!canNavMap(data.mapCfgId)) return data;
  // Starts through NavigateAttackMap rather than NavigateMap, which is why navigatePos is not used
  // here.
  if (NavigationController::Instance().NavigateAttackMap(data.mapCfgId, data.targetPos)) {
    data.targetName = PositionText(data.targetPos);
    data.canNav = true;
  } else {
    speak(TTS_CAN_NOT_NAVIGATE);
  }
  return data;
}

}  // namespace navigation
