/*
 * Plugs the masks and medals into the game by passing calls on to the message families, the two
 * panels and the two manager singletons, and keeps no state of its own.
 */
#include "features/masks/MasksModule.h"

#include "features/masks/MaskMgr.h"
#include "features/masks/MaskMsg.h"
#include "features/masks/MaskPanel.h"
#include "features/masks/MedalMgr.h"
#include "features/masks/MedalMsg.h"
#include "features/masks/MedalPanel.h"
#include "hub/PropSources.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace masks {

void RegisterMessages(Net::MessageRegistry& registry) {
  mask::msg::Register(registry);
  medal::msg::Register(registry);
}

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<MaskPanel>();
  registry.AddView<MedalPanel>();
}

void Install() {
  // The lambdas fetch the singleton only when they run, so a bonus source can be installed before
  // Init has joined the managers' message handlers.
  hub::PropSources::Register(hub::PropSource::Mask, [](int propType) {
    return MaskMgr::Instance().GetMaskProp(propType);
  });
  hub::PropSources::Register(hub::PropSource::Medal, [](int propType) {
    return MedalMgr::Instance().GetMedalProp(propType);
  });
}

// The masks first, then the medals.
void Init() {
  MaskMgr::Instance().Init();
  MedalMgr::Instance().Init();
}

void ClearRoleState() {
  MaskMgr::Instance().ClearRoleState();
  MedalMgr::Instance().ClearRoleState();
}

}  // namespace masks
