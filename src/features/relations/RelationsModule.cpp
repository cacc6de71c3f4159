/*
 * Wires the bonds into the program: their message families, panels, hub answers and property
 * shares, and the start and clearing of their managers. Property values flow both ways: Install
 * offers the spouse's, the sworn level's and the sworn soul's shares to PropSources, while
 * SoulBaseValue reads other sources on behalf of the sworn manager. Init hands that function over
 * before SwornMgr starts, and ClearRoleState empties the same four managers that Init started.
 */
#include "features/relations/RelationsModule.h"

#include <cstdint>

#include "config/SocialEnums.h"
#include "config/SocialTables.h"
#include "config/TableQuery.h"
#include "engine/Figures.h"
#include "features/relations/AcceptSwornPanel.h"
#include "features/relations/ApplySwornPanel.h"
#include "features/relations/GiveCandyPanel.h"
#include "features/relations/MarryChatPanel.h"
#include "features/relations/MarryMgr.h"
#include "features/relations/MarryMsg.h"
#include "features/relations/MarryPanel.h"
#include "features/relations/RelationsProvider.h"
#include "features/relations/SendCashGiftPanel.h"
#include "features/relations/SpouseManager.h"
#include "features/relations/SpouseMsg.h"
#include "features/relations/SpousePanel.h"
#include "features/relations/SwornMgr.h"
#include "features/relations/SwornMsg.h"
#include "features/relations/SwornPanel.h"
#include "hub/IBag.h"
#include "hub/ISkills.h"
#include "hub/PropSources.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace relations {

namespace {

// The role's value of the part a model-based sworn soul entry scales: the worn equipment, its
// gems and the veins as their subsystems give them to the role's totals, and the martial arts
// the entry's row names ("101,102") summed as the scriptures give each.
int SoulBaseValue(int modelType, int propType, const cfg::SwornSoulRandomPropertyCfg& row) {
  using M = cfg::SwornModelType;
  // The parts are read one by one and not as the role's totals; the SwornSoul share that Install
  // registers is not among them, so the soul is not scaled by itself.
  switch (modelType) {
    case M::Equipment:
      return hub::PropSources::Get(hub::PropSource::Equipment, propType);
    case M::Gem:
      return hub::Bag().GetGemProp(propType);
    case M::CommonVein:
    case M::SpecialVein:
      return hub::PropSources::Get(hub::PropSource::Vein, propType);
    case M::Scripture: {
      // Summed in 64 bits and clamped once at the end, so several large values cannot overflow an
      // int on the way. A row without ids leaves the sum at 0.
      std::int64_t sum = 0;
      for (std::int32_t wuXueId : cfg::query::SplitInts(row.scriptureWuxueId))
        sum += hub::Skills().GetWuxueProp(propType, wuXueId);
      return engine::ClampTo<int>(sum);
    }
    default:
      return 0;
  }
}

}  // namespace

void RegisterMessages(Net::MessageRegistry& registry) {
  marry::msg::Register(registry);
  merriage::msg::Register(registry);
  spouse::msg::Register(registry);
  sworn::msg::Register(registry);
}

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<MarryPanel>();
  registry.AddView<MarryChatPanel>();
  registry.AddView<GiveCandyPanel>();
  registry.AddView<SendCashGiftPanel>();
  registry.AddView<SpousePanel>();
  registry.AddView<ApplySwornPanel>();
  registry.AddView<AcceptSwornPanel>();
  registry.AddView<SwornPanel>();
}

void Install() {
  RelationsProvider::Install();
  // Each of these lambdas looks its manager up when a property is asked for and stores no value,
  // so a share follows the manager's current state, also after ClearRoleState.
  hub::PropSources::Register(hub::PropSource::Spouse, [](int propType) {
    return SpouseManager::Instance().GetProp(propType);
  });
  hub::PropSources::Register(hub::PropSource::SwornLevel, [](int propType) {
    return SwornMgr::Instance().GetSwornLevelProp(propType);
  });
  hub::PropSources::Register(hub::PropSource::SwornSoul, [](int propType) {
    return SwornMgr::Instance().GetSwornSoulProperty(propType);
  });
}

void Init() {
  MarriageMgr::Instance().Init();
  MarryMgr::Instance().Init();
  SpouseManager::Instance().Init();
  // Set before SwornMgr's Init, so that anything Init sets going already finds the base values.
  SwornMgr::Instance().SetBaseValue(&SoulBaseValue);
  SwornMgr::Instance().Init();
}

void ClearRoleState() {
  MarriageMgr::Instance().ClearRoleState();
  MarryMgr::Instance().ClearRoleState();
  SpouseManager::Instance().ClearRoleState();
  SwornMgr::Instance().ClearRoleState();
}

}  // namespace relations
