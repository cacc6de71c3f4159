/*
 * Forwards the module's start-up and clean-up steps to the panels' registry and to the chapter and
 * training models. Callers include only the module's header, which forward-declares the registries
 * and names no panel or model class.
 */
#include "features/world_menus/WorldMenusModule.h"

#include "features/world_menus/ChapterFinishPanel.h"
#include "features/world_menus/ChapterMgr.h"
#include "features/world_menus/ChapterMsg.h"
#include "features/world_menus/ChapterPanel.h"
#include "features/world_menus/GeneralPanel.h"
#include "features/world_menus/GmConsole.h"
#include "features/world_menus/InsMainPanel.h"
#include "features/world_menus/MainPanel.h"
#include "features/world_menus/MineMgr.h"
#include "features/world_menus/MineMsg.h"
#include "features/world_menus/MistPanel.h"
#include "features/world_menus/SettingPanel.h"
#include "features/world_menus/ShortcutPanel.h"
#include "features/world_menus/TrainPanel.h"
#include "ui/ViewRegistry.h"

namespace world_menus {

void RegisterViews(ui::ViewRegistry& registry) {
  // AddView takes the panel's class as its template argument, so a further panel needs its include
  // above as well as a line here.
  registry.AddView<MainPanel>();
  registry.AddView<SettingPanel>();
  registry.AddView<GeneralPanel>();
  registry.AddView<GmConsole>();
  registry.AddView<MistPanel>();
  registry.AddView<InsMainPanel>();
  registry.AddView<ChapterPanel>();
  registry.AddView<ChapterFinishPanel>();
  registry.AddView<TrainPanel>();
  registry.AddView<ShortcutPanel>();
}

void RegisterChapterMessages(Net::MessageRegistry& registry) {
  chapter::msg::Register(registry);
}

void InstallChapterMgr() {
  ChapterMgr::Install();
}

void ChapterMgrInit() {
  ChapterMgr::Instance().Init();
}

void ClearChapterState() {
  ChapterMgr::Instance().ClearRoleState();
}

void RegisterMineMessages(Net::MessageRegistry& registry) {
  mine::msg::Register(registry);
}

void InstallMineMgr() {
  MineMgr::Install();
}

void MineMgrInit() {
  MineMgr::Instance().Init();
}

// TrainPanel asks this same model for the time left whenever it shows or speaks it and keeps no
// copy, so its next read comes from the cleared state.
void ClearMineState() {
  MineMgr::Instance().ClearRoleState();
}

}  // namespace world_menus
