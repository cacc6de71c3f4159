/*
 * Answers the hub's role questions by forwarding each one to RoleMgr, fetched afresh through
 * Instance(), so the provider keeps no copy that could go stale. Most answers are plain field
 * reads or calls passed straight on. A few requests do not report the manager's result:
 * BindOtherLoginType and GetRoleCombatInfo answer true once the call is made, and ChangeSTranSex
 * works out its answer from the bag. Install puts one provider into the hub.
 */
#include "features/role/RoleProvider.h"

#include <memory>

#include "config/Consts.h"
#include "features/role/RoleMgr.h"
#include "hub/IBag.h"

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
std::string RoleProvider::GetPostfix() {
  return RoleMgr::Instance().GetPostfix();
}
int RoleProvider::MapCfgId() {
  return RoleMgr::Instance().MapCfgId;
}
// PosX and PosZ each read CurPos at their own call. A caller that needs a matching pair should
// fetch both before anything can move the role.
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
// Takes a spot id, while EnterMap below takes a map id. Both are plain ints, so the compiler will
// not notice if they are swapped.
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
// Names the school passed in, not the role's own; for that, pass the value of MenPai().
std::string RoleProvider::GetMenPai(int menPai, bool isTTS) {
  return RoleMgr::Instance().GetMenPai(menPai, isTTS);
}
// Writes the manager's field directly and raises no event here, so readers see the change at their
// next NewMist() call.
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
// GetEvaluate is called on the class, so no manager instance is fetched here.
int RoleProvider::GetEvaluate(int type, int value, int level) {
  return RoleMgr::GetEvaluate(type, value, level);
}

// True means only that the request was handed to the manager. It says nothing of whether the
// binding succeeds.
bool RoleProvider::BindOtherLoginType(int type, const Share::Octets& data) {
  RoleMgr::Instance().BindOtherLoginType(type, data);
  return true;
}

// As with BindOtherLoginType, true means the query was passed on; the combat figures themselves
// are not returned here.
bool RoleProvider::GetRoleCombatInfo(std::int64_t targetRoleId) {
  RoleMgr::Instance().GetRoleCombatInfo(targetRoleId);
  return true;
}

bool RoleProvider::MoneyEnough(int currency, std::int64_t count) {
  return RoleMgr::Instance().MoneyEnough(currency, count);
}

bool RoleProvider::IsDroping() {
  return RoleMgr::Instance().IsDroping;
}

void RoleProvider::AddLevelUpBuddy(int buddyCfgId) {
  RoleMgr::Instance().AddLevelUpBuddy(buddyCfgId);
}

void RoleProvider::ClearLevelUpSum() {
  RoleMgr::Instance().ClearLevelUpSum();
}

void RoleProvider::AddLevelUpPanelToViewQueue() {
  RoleMgr::Instance().AddLevelUpPanelToViewQueue();
}

// --- What the role panel reads and asks ----------------------------------------------------------

std::string RoleProvider::NamePinyin() {
  return RoleMgr::Instance().RoleNamePinyin;
}
int RoleProvider::MaxLevel() {
  return RoleMgr::Instance().MaxLevel;
}
int RoleProvider::Combat() {
  return RoleMgr::Instance().Combat;
}
// Copper and Silver are 64-bit, whereas Gold and GoldLeaf are int. Code that puts them in one
// variable should use std::int64_t, or large copper and silver amounts would be cut short.
std::int64_t RoleProvider::Copper() {
  return RoleMgr::Instance().Copper;
}
std::int64_t RoleProvider::Silver() {
  return RoleMgr::Instance().Silver;
}
int RoleProvider::Gold() {
  return RoleMgr::Instance().Gold;
}
int RoleProvider::GoldLeaf() {
  return RoleMgr::Instance().GoldLeaf;
}
int RoleProvider::Glory() {
  return RoleMgr::Instance().Glory;
}
int RoleProvider::Vigour() {
  return RoleMgr::Instance().Vigour;
}
int RoleProvider::DreamPoint() {
  return RoleMgr::Instance().DreamPoint;
}
int RoleProvider::Bully() {
  return RoleMgr::Instance().Bully;
}
int RoleProvider::MaxBully() {
  return RoleMgr::Instance().MaxBully;
}
int RoleProvider::Brotherhood() {
  return RoleMgr::Instance().Brotherhood;
}
int RoleProvider::MaxBrotherhood() {
  return RoleMgr::Instance().MaxBrotherhood;
}
int RoleProvider::Kind() {
  return RoleMgr::Instance().Kind;
}
int RoleProvider::MaxKind() {
  return RoleMgr::Instance().MaxKind;
}
// Gives the word for the sex passed in, so a caller asking about the role itself passes IsMale().
std::string RoleProvider::GetSex(bool isMale, bool isTTS) {
  return RoleMgr::Instance().GetSex(isMale, isTTS);
}
bool RoleProvider::ChangeSTranSex() {
  // The role manager sends only with the item (and logs its refusal); the caller is told which.
  const bool asked = hub::Bag().GetItemNum(cfg::Consts::TRAN_SEX_ITEM_CFG_ID) >= 1;
  // The count is taken before this call, so the answer reflects the bag as it was when the request
  // was made, whatever the call does to it. The call is made with no item too: a count of 0
  // returns false but still lets the manager log its refusal, and a count of 1 returns true.
  RoleMgr::Instance().ChangeSTranSex();
  return asked;
}
// The name is passed on unchecked; no result comes back to the caller.
void RoleProvider::ChangePlayerNameInputEnd2(const std::string& name) {
  RoleMgr::Instance().ChangePlayerNameInputEnd2(name);
}

// The provider has no fields, so the hub's shared pointer is its only owner here and a freshly
// made instance answers just like an earlier one.
void Install() {
  hub::Hub::Install<hub::IRole>(std::make_shared<RoleProvider>(), "role");
}

}  // namespace role
