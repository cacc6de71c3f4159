#include "features/role/RoleProvider.h"

#include <memory>

#include "features/role/RoleMgr.h"

namespace role {

std::int64_t RoleProvider::RoleId() {
  return RoleMgr::Instance().RoleId;
}
std::string RoleProvider::Name() {
  return RoleMgr::Instance().RoleName;
}
int RoleProvider::Level() {
  return RoleMgr::Instance().Level;
}
bool RoleProvider::IsMale() {
  return RoleMgr::Instance().IsMale;
}
int RoleProvider::RoleCfgId() {
  return RoleMgr::Instance().RoleCfgId;
}
int RoleProvider::MapCfgId() {
  return RoleMgr::Instance().MapCfgId;
}
float RoleProvider::PosX() {
  return RoleMgr::Instance().CurPos.x;
}
float RoleProvider::PosZ() {
  return RoleMgr::Instance().CurPos.z;
}
bool RoleProvider::IsRoleControllable() {
  return RoleMgr::Instance().IsRoleControllable;
}
void RoleProvider::EnableRoleController(bool enabled) {
  RoleMgr::Instance().EnableRoleController(enabled);
}
bool RoleProvider::Teleport(int spotCfgId) {
  return RoleMgr::Instance().Teleport(spotCfgId);
}
bool RoleProvider::EnterMap(int mapCfgId) {
  return RoleMgr::Instance().EnterMap(mapCfgId);
}
void RoleProvider::StartNavigate() {
  RoleMgr::Instance().StartNavigate();
}
void RoleProvider::StopNavigate() {
  RoleMgr::Instance().StopNavigate();
}
void RoleProvider::Move(float x, float z) {
  RoleMgr::Instance().Move(x, z);
}
void RoleProvider::EnteredMap(int mapCfgId) {
  RoleMgr::Instance().EnteredMap(mapCfgId);
}
std::string RoleProvider::GetMapTTSText() {
  return RoleMgr::Instance().GetMapTTSText();
}
bool RoleProvider::IsTeleporting() {
  return RoleMgr::Instance().mIsTeleporting;
}
bool RoleProvider::IsShowingLoginNotice() {
  return RoleMgr::Instance().IsShowingLoginNotice;
}
std::int64_t RoleProvider::Exp() {
  return RoleMgr::Instance().Exp;
}
int RoleProvider::MenPai() {
  return RoleMgr::Instance().MenPai;
}
std::string RoleProvider::GetMenPai(int menPai, bool isTTS) {
  return RoleMgr::Instance().GetMenPai(menPai, isTTS);
}
void RoleProvider::SetNewMist(bool newMist) {
  RoleMgr::Instance().newMist = newMist;
}
float RoleProvider::LastOperationTime() {
  return RoleMgr::Instance().LastOperationTime;
}
void RoleProvider::RecordLastOperationTime() {
  RoleMgr::Instance().RecordLastOperationTime();
}
bool RoleProvider::NewMist() {
  return RoleMgr::Instance().newMist;
}
int RoleProvider::FestivalActivityId() {
  return RoleMgr::Instance().GetFestivalActivityCfgId();
}

int RoleProvider::GetProp(int propType) {
  return RoleMgr::Instance().GetProp(propType);
}
std::vector<int> RoleProvider::GetCombatList() {
  return RoleMgr::Instance().GetCombatList();
}
std::string RoleProvider::GetCombatChangeTTSText() {
  return RoleMgr::Instance().GetCombatChangeTTSText();
}
void RoleProvider::UpdateCombat() {
  RoleMgr::Instance().UpdateCombat();
}
int RoleProvider::GetEvaluate(int type, int value, int level) {
  return RoleMgr::GetEvaluate(type, value, level);
}

bool RoleProvider::BindOtherLoginType(int type, const Share::Octets& data) {
  RoleMgr::Instance().BindOtherLoginType(type, data);
  return true;
}

bool RoleProvider::GetRoleCombatInfo(std::int64_t targetRoleId) {
  RoleMgr::Instance().GetRoleCombatInfo(targetRoleId);
  return true;
}

bool RoleProvider::MoneyEnough(int currency, std::int64_t count) {
  return RoleMgr::Instance().MoneyEnough(currency, count);
}

void Install() {
  hub::Hub::Install<hub::IRole>(std::make_shared<RoleProvider>(), "role");
}

}  // namespace role
