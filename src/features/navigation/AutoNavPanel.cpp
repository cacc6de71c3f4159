/*
 * Leads the role to a task's target while the panel shows, and hides the panel when no target can
 * be found. onShow takes the task id, joins the finish events and holds the role's control;
 * startNavigation then turns the task's state into mNavData, starts the controller and fills the
 * labels. The tips are built from mNavData, so it has to be complete before the first one is
 * spoken.
 */
#include "features/navigation/AutoNavPanel.h"

#include <string>

#include "app/Utils.h"
#include "config/MapTables.h"
#include "config/TaskEnums.h"
#include "config/TaskTables.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/navigation/NavigationController.h"
#include "features/navigation/NavigationWrapper.h"
#include "hub/ITasks.h"
#include "hub/MapEvent.h"
#include "ui/ViewManager.h"

namespace navigation {

void AutoNavPanel::OnCreated() {
  View::OnCreated();
  m_nav = Owner().Find("m_nav");
  txt_target_map_name = Owner().Find("m_nav/txt_target_map_name");
  txt_target_info = Owner().Find("m_nav/txt_target_info");
  ViewManager::GetInstance().addView(this);
}

void AutoNavPanel::HideSelf() {
  // Hides only a registered view that is showing, so the early exits and the finish event can each
  // call this without checking first.
  if (ui::ViewType self = ViewManager::Name2Type(kName);
      self && ViewManager::GetInstance().IsShow(self))
    ViewManager::GetInstance().HideView(self);
}

void AutoNavPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  // The pointer form of any_cast gives null for an empty parameter or another type, a long for
  // instance, instead of throwing. Leaving here means no event is joined and no control is held.
  const int* taskCfgId = std::any_cast<int>(&param);
  if (taskCfgId == nullptr) {
    HideSelf();
    return;
  }
  Join(MapEvent::OnNavigationFinishedStart, [this] { RestartTipCount(); });
  Join(MapEvent::OnNavigationFinishedEnd, [this] { HideSelf(); });
  mTaskCfgId = *taskCfgId;
  // Given back by the base when the panel hides.
  HoldRoleControl();
  startNavigation();
}

void AutoNavPanel::startNavigation() {
  mNavData.npcCfgId = 0;
  // None is the fallback: without a state, or with one the switch doesn't handle, it stays None
  // and the second switch hides the panel.
  mNavData.navType = cfg::TaskNavType::None;
  const cfg::TaskCfg* task = cfg::TaskCfg::Get(mTaskCfgId);
  const std::optional<int> state = hub::Tasks().GetTaskState(mTaskCfgId);
  if (task == nullptr) {
    engine::Log::Error("[AutoNavPanel.startNavigation] task is not exist, taskCfgId=" +
                       std::to_string(mTaskCfgId));
    HideSelf();
    return;
  }
  if (state) {
    switch (*state) {
      case NavigationWrapper::CanGet:
        mNavData.npcCfgId = task->beginNpcCfgId;
        mNavData.navType = cfg::TaskNavType::Npc;
        break;
      case NavigationWrapper::InProgress:
        mNavData.navType = task->navType;
        mNavData.npcCfgId = task->navNpcCfgId;
        if (task->navSpotCfgId > 0) {
          if (const cfg::SpotCfg* spot = cfg::SpotCfg::Get(task->navSpotCfgId)) {
            mNavData.mapCfgId = spot->mapCfgId;
            // The spot supplies only x and z, so x 3 and z 8 become (3, 0, 8).
            mNavData.targetPos = engine::Vector3(spot->x, 0, spot->z);
          } else {
            engine::Log::Error("[AutoNavPanel.startNavigation] spot is not exist, spotCfgId=" +
                               std::to_string(task->navSpotCfgId));
          }
        }
        break;
      case NavigationWrapper::FinishedNoAward:
        mNavData.npcCfgId = task->endNpcId;
        mNavData.navType = cfg::TaskNavType::Npc;
        break;
      default:
        break;
    }
  }
  std::string info;
  switch (mNavData.navType) {
    case cfg::TaskNavType::None:
      HideSelf();
      return;
    case cfg::TaskNavType::Npc: {
      // An id below 1 means the task names no NPC and hides the panel silently; an id of 1 or more
      // without a row is logged first.
      const cfg::NpcCfg* npc =
          mNavData.npcCfgId >= 1 ? cfg::NpcCfg::Get(mNavData.npcCfgId) : nullptr;
      if (npc == nullptr) {
        if (mNavData.npcCfgId >= 1)
          engine::Log::Error("[AutoNavPanel.startNavigation] npc is not exist, npcCfgId=" +
                             std::to_string(mNavData.npcCfgId));
        HideSelf();
        return;
      }
      NavigationController::Instance().NavigateNpc(mNavData.npcCfgId);
      // The map comes from the NPC's own row; the map label and the spoken tip both look it up by
      // this id afterwards.
      mNavData.mapCfgId = npc->mapCfgId;
      info = npc->name;
      break;
    }
    case cfg::TaskNavType::Spot:
      NavigationController::Instance().NavigateMap(mNavData.mapCfgId, mNavData.targetPos);
      info = NavigationWrapper::PositionText(mNavData.targetPos);
      break;
    default:
      break;
  }
  mNavData.targetName = info;
  if (m_nav) m_nav->SetActive(true);
  const cfg::MapCfg* map = cfg::MapCfg::Get(mNavData.mapCfgId);
  SetLabelText(txt_target_map_name, map != nullptr ? map->name : std::string());
  SetLabelText(txt_target_info, info);
  // Must be set before tips(), which picks the start text by it.
  mFirstTime = true;
  tips();
}

void AutoNavPanel::tips() {
  std::string text = Utils::GetTTSText(mFirstTime ? TTS_START_NAV : TTS_DURING_NAV);
  if (mNavData.navType == cfg::TaskNavType::Npc) {
    const cfg::MapCfg* map = cfg::MapCfg::Get(mNavData.mapCfgId);
    const cfg::NpcCfg* npc = cfg::NpcCfg::Get(mNavData.npcCfgId);
    // A missing row passes an empty string, so the map stays the first argument and the NPC the
    // second.
    text += Utils::GetTTSText(
        TTS_NAV_TIP, {map != nullptr ? Utils::GetTTSText(map->name, map->pinyin) : std::string(),
                      npc != nullptr ? Utils::GetTTSText(npc->name, npc->pinyin) : std::string()});
  }
  SpeakTip(text);
}

}  // namespace navigation
