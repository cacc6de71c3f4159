// The main menu's activity category: daily activities, tasks, team, the activities not open yet
// and the seek of the dream activity's NPC.
#include "config/DreamTables.h"
#include "features/world_menus/MainPanel.h"
#include "features/world_menus/MainPanelParts.h"
#include "hub/IGuide.h"
#include "hub/INavigation.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

using namespace main_panel;

// The texts of the level in the text map.
void MainPanel::initActivityTTS() {
  auto put = [this](Category c, int entry, int text) {
    mDicTTS[getMenuKey(Code(c), entry)] = text;
  };
  put(Category::Activity, -1, 120);
  using MA = MenuActivity;
  const std::pair<MA, int> activity[] = {
      {MA::Daily, 139}, {MA::Task, 114}, {MA::Team, 131}, {MA::NoOpen, 148}, {MA::Seek, 10288}};
  for (auto [e, t] : activity) put(Category::Activity, Code(e), t);
}

void MainPanel::initMenuActivity() {
  hub::IGuide& guide = hub::Guide();
  mListMenuActivity.clear();
  auto add = [this](MenuActivity e) { mListMenuActivity.push_back(e); };
  if (guide.IsAreaOpen(Area::ActivityDaily)) add(MenuActivity::Daily);
  if (guide.IsFunctionOpen(FN_TASK)) add(MenuActivity::Task);
  if (guide.IsAreaOpen(Area::ActivityTeam)) add(MenuActivity::Team);
  if (guide.IsFunctionOpen(FN_MELODY)) add(MenuActivity::NoOpen);
  if (guide.IsFunctionOpen(FN_DREAM)) add(MenuActivity::Seek);
}

void MainPanel::fillMenuActivity() {
  FillLevel(Code(Category::Activity), mListMenuActivity, mMenuActivityIdx, 1);
}

void MainPanel::ActivityDoubleTap() {
  MenuActivity e;
  if (!Selected(mListMenuActivity, mMenuActivityIdx, e)) return;
  switch (e) {
    case MenuActivity::Daily:
      OpenChild("ActivityPanel");
      return;
    case MenuActivity::Task:
      OpenChild("TaskPanel");
      return;
    case MenuActivity::Team:
      OpenChild("TeamPanel");
      return;
    case MenuActivity::NoOpen:
      OpenChild("ActivityNoOpenPanel");
      return;
    case MenuActivity::Seek: {
      // The navigation leads the role to the NPC and its panel tells the way; without a way
      // (or without the navigation) the menu stays.
      const auto* dream = cfg::DreamConstCfg::First();
      const hub::NavData data = hub::Navigation().NavigateActivityNpc(dream ? dream->seek : 0);
      if (!data.canNav) return;
      mStage = Stage::Category;
      // The panels close together, none of them saying anything on its way out, before the
      // walk's shows.
      ProjectUtils::CloseAllPanel(nullptr, false, false);
      ViewManager::GetInstance().ShowView("NavigationPanel", -1, data);
      return;
    }
  }
}
