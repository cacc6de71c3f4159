/*
 * Supplies the fallback behaviour of the four service interfaces and the slots through which real
 * ones are reached. The interface methods have bodies instead of being pure, so a subsystem can
 * override just the ones it supports and inherit the rest. The accessors look the service up at
 * each call, so a service installed later takes effect at the next call.
 */
#include "features/role/RoleServices.h"

#include "app/ServiceSlot.h"
#include "engine/NotAvailable.h"

namespace role {

using engine::NotAvailable;

// --- Later subsystems: neutral defaults ------------------------------------------------------

bool IRoleWorld::IsReady() {
  return false;
}
void IRoleWorld::SetLastMapCfgId(int) {}
bool IRoleWorld::HasRoleController() {
  return false;
}
void IRoleWorld::RoleControllerStop() {}
void IRoleWorld::RoleControllerSetPos(const engine::Vector3&) {}
void IRoleWorld::RoleControllerMoveTo(const engine::Vector3&) {}
void IRoleWorld::MuteSceneAudios(bool) {
  NotAvailable("MapMgr.MuteSceneAudios");
}
void IRoleWorld::PauseSpot(int, bool) {}
bool IRoleWorld::IsStationOpen(int) {
  // This query logs as well as answering, unlike the other false defaults of IRoleWorld: without a
  // station list, every station counts as closed.
  NotAvailable("NpcMgr.StationMapCfgIdList");
  return false;
}

int IRoleTeam::GetTeamState() {
  return NoTeam;
}
std::vector<IRoleTeam::Member> IRoleTeam::Members() {
  // Empty to agree with the NoTeam state above; an override of one should keep the two consistent.
  return {};
}

bool IRoleBattle::InBattle() {
  return false;
}
bool IRoleBattle::IsBattleFinished() {
  // False here does not mean that a battle is running, since InBattle is false as well. Callers
  // need both answers to tell the cases apart.
  return false;
}
void IRoleBattle::BroadBattleFinished() {
  NotAvailable("BattleMgr.BroadBattleFinished");
}

void IRoleOthers::SetFactionId(int) {
  NotAvailable("FactionManager.FactionId");
}
bool IRoleOthers::CanUpgradeAnyExercise() {
  return false;
}
bool IRoleOthers::HasBetterEquipmentInBag() {
  return false;
}
void IRoleOthers::ShowFundHint() {
  NotAvailable("FundManager.ShowFundHint");
}
bool IRoleOthers::IsNavigating() {
  return false;
}
void IRoleOthers::StopNavigation() {}
void IRoleOthers::GuideContinue() {
  NotAvailable("GuideController.Continue");
}
int IRoleOthers::CurPlotCfgId() {
  return 0;
}
bool IRoleOthers::IsAttackMap(int) {
  return false;
}
void IRoleOthers::AttackTeleport(bool) {
  NotAvailable("AttackMgr.AttackTeleportt");
}

// --- Registry --------------------------------------------------------------------------------

IRoleWorld& RoleServices::World() {
  // Use the reference at once instead of storing it: the slot may hold the last share of the
  // service, and SetWorld or Reset would then destroy it. The same goes for the other three
  // accessors.
  return app::ServiceOrDefault<IRoleWorld>();
}
IRoleTeam& RoleServices::Team() {
  return app::ServiceOrDefault<IRoleTeam>();
}
IRoleBattle& RoleServices::Battle() {
  return app::ServiceOrDefault<IRoleBattle>();
}
IRoleOthers& RoleServices::Others() {
  return app::ServiceOrDefault<IRoleOthers>();
}

void RoleServices::SetWorld(std::shared_ptr<IRoleWorld> s) {
  // Replaces whatever was installed and drops the slot's share of it. Passing a null pointer
  // leaves the slot empty, as Reset does.
  app::ServiceSlot<IRoleWorld>() = std::move(s);
}
void RoleServices::SetTeam(std::shared_ptr<IRoleTeam> s) {
  app::ServiceSlot<IRoleTeam>() = std::move(s);
}
void RoleServices::SetBattle(std::shared_ptr<IRoleBattle> s) {
  app::ServiceSlot<IRoleBattle>() = std::move(s);
}
void RoleServices::SetOthers(std::shared_ptr<IRoleOthers> s) {
  app::ServiceSlot<IRoleOthers>() = std::move(s);
}

// Slots are separate per interface, so a fifth service would need its own line here or it would
// survive from one test into the next.
void RoleServices::Reset() {
  app::ServiceSlot<IRoleWorld>().reset();
  app::ServiceSlot<IRoleTeam>().reset();
  app::ServiceSlot<IRoleBattle>().reset();
  app::ServiceSlot<IRoleOthers>().reset();
}

}  // namespace role
