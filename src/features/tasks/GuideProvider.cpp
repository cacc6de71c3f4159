/*
 * Answers the provider hub's guide questions by passing each one on, keeping no state of its own.
 * Questions about what is open, and the explanations, go to GuideMgr, which is reached by
 * reference. Questions about a running guide go to GuideController, whose instance can be null, so
 * each of those methods fetches it anew and has an answer ready for its absence.
 */
#include "features/tasks/GuideProvider.h"

#include <memory>
#include <string>

#include "engine/Log.h"
#include "features/tasks/GuideController.h"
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
  // Reached only by a value that none of the cases names, such as a number cast to Area. It is
  // logged and counts as closed.
  engine::Log::Error("[GuideProvider.IsAreaOpen] unknown area " +
                     std::to_string(static_cast<int>(area)));
  return false;
}

bool GuideProvider::IsGuiding() {
  const GuideController* guide = GuideController::Instance();
  return guide != nullptr && guide->IsGuiding();
}

int GuideProvider::GuidePhaseType() {
  const GuideController* guide = GuideController::Instance();
  // -1 tells the caller that there is no controller to ask.
  return guide ? guide->GetCurGuidePhaseType() : -1;
}

bool GuideProvider::IsGuideSelecting() {
  const GuideController* guide = GuideController::Instance();
  return guide != nullptr && guide->IsSelecting();
}

bool GuideProvider::Play(int guideCfgId) {
  GuideController* guide = GuideController::Instance();
  if (guide == nullptr) {
    // Unlike the queries, a lost request is logged, because the caller expected a guide to start.
    engine::Log::Error("[GuideProvider.Play] there is no guide player, guide " +
                       std::to_string(guideCfgId) + " not played");
    return false;
  }
  return guide->Play(guideCfgId);
}

void GuideProvider::Continue() {
  if (GuideController* guide = GuideController::Instance()) guide->Continue();
}

std::string GuideProvider::GetIntro(int functionExplainType) {
  return GuideMgr::Instance().GetIntro(functionExplainType);
}

void GuideProvider::Install() {
  hub::Hub::Install<hub::IGuide>(std::make_shared<GuideProvider>(), hub::IGuide::kAnsweredBy);
}
