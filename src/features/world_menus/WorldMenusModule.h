#pragma once
// The world menus' module row: the main menu of the normal maps, the settings panel, the
// combat-power overview, the GM console, the base screen, the instance-map menu, the chapter
// screen and its finish pop-up and the training panel, registered by class name in the view
// registry so that other subsystems open them by name (ViewManager::ShowView("MainPanel"),
// ShowView("SettingPanel"), ShowView("GmConsole"), ShowView("InsMainPanel"),
// ShowView("ChapterPanel"), ShowView("TrainPanel")).

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace world_menus {

void RegisterViews(ui::ViewRegistry& registry);

// The chapter model's row (ChapterMgr): the chapter.msg family, the chapter model in the hub
// (hub::Chapters()), its handlers and the clearing of the chapters of the role that left.
void RegisterChapterMessages(Net::MessageRegistry& registry);
void InstallChapterMgr();
void ChapterMgrInit();
void ClearChapterState();

// The training model's row (MineMgr): the mine.msg family, the training model in the hub
// (hub::Training()), its handlers and the clearing of the training of the role that left.
void RegisterMineMessages(Net::MessageRegistry& registry);
void InstallMineMgr();
void MineMgrInit();
void ClearMineState();

}  // namespace world_menus
