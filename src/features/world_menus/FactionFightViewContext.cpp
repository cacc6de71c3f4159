/*
 * Asks for the fight's state when the queue plays it, since it can change while the pop-up waits.
 */
#include "features/world_menus/FactionFightViewContext.h"

#include "hub/IPvp.h"
#include "shell/ProjectUtils.h"

bool FactionFightViewContext::Play(ViewQueue& queue) {
  if (hub::Pvp().OnFactionFightMapWithoutPanel()) {
    ProjectUtils::CloseAllPanel(nullptr, false, false);
    hub::Pvp().ShowFactionFightPanel();
  }
  queue.HideView();
  return true;
}
