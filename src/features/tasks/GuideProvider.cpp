#include "features/tasks/GuideProvider.h"

#include <memory>
#include <string>

#include "engine/Log.h"
#include "features/tasks/GuideMgr.h"

bool GuideProvider::IsFunctionOpen(int function) {
  return GuideMgr::Instance().IsFunctionOpen(function);
}

bool GuideProvider::IsAreaOpen(Area area) {
  const GuideMgr& mgr = GuideMgr::Instance();
  switch (area) {
    case Area::Activity:
      return mgr.IsAcivityOpen();
    case Area::Sociality:
      return mgr.IsSocialityOpen();
    case Area::Trade:
      return mgr.IsTradeOpen();
    case Area::ActivityDaily:
      return mgr.IsActivityDailyOpen();
    case Area::ActivityTeam:
      return mgr.IsActivityTeamOpen();
    case Area::WantActivity:
      return mgr.IsWantAcivityOpen();
    case Area::Get:
      return mgr.IsGetOpen();
  }
  engine::Log::Error("[GuideProvider.IsAreaOpen] unknown area " +
                     std::to_string(static_cast<int>(area)));
  return false;
}

void GuideProvider::Install() {
  hub::Hub::Install<hub::IGuide>(std::make_shared<GuideProvider>(), hub::IGuide::kAnsweredBy);
}
