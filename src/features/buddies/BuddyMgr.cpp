#include "features/buddies/BuddyMgr.h"

// Placeholder bodies: the manager's behaviour is being written.

namespace buddies {

BuddyMgr& BuddyMgr::Instance() {
  static BuddyMgr instance;
  return instance;
}

void BuddyMgr::Init() {}
void BuddyMgr::Shutdown() {}
void BuddyMgr::ClearRoleState() {}
void BuddyMgr::Reset() {}

bool BuddyMgr::ChangeCurBuddy(int) {
  return false;
}
bool BuddyMgr::UpgradeBuddyStar(int) {
  return false;
}
bool BuddyMgr::SetFightBuddy(const std::vector<int>&) {
  return false;
}
bool BuddyMgr::EnterAcupoint() {
  return false;
}
bool BuddyMgr::LeaveAcupoint() {
  return false;
}
bool BuddyMgr::Acupoint(int, int) {
  return false;
}
bool BuddyMgr::AddAcupointTimes() {
  return false;
}
bool BuddyMgr::PreBuddyWish(int) {
  return false;
}
bool BuddyMgr::BuddyWish(int, int, int) {
  return false;
}

const BuddyMgr::BuddyInfo* BuddyMgr::GetBuddyInfo(int) const {
  return nullptr;
}
std::vector<int> BuddyMgr::GetBuddiesCfgIdList() const {
  return {};
}
int BuddyMgr::CompareBuddies(int x, int y) const {
  return x - y;
}
bool BuddyMgr::isBuddyFight(int) const {
  return false;
}
int BuddyMgr::GetBuddyStarCfgId(int, int) const {
  return -1;
}
int BuddyMgr::GetBuddyWishCfgId(int, int) const {
  return -1;
}
int BuddyMgr::GetBuddyIdByTokenItemId(int) const {
  return 0;
}
double BuddyMgr::GetBuddyCombat(int, int, int, int) const {
  return 0;
}
bool BuddyMgr::CanUpgradeBuddyStar(int, bool) const {
  return false;
}
bool BuddyMgr::HaveCanUpgradeBuddy() const {
  return false;
}
bool BuddyMgr::CanEnterAcupoint() const {
  return false;
}
std::string BuddyMgr::GetBuddyPart(int, bool) const {
  return {};
}
std::string BuddyMgr::GetLotsTTS(int, bool) const {
  return {};
}
int BuddyMgr::GetGuaXiang(int) const {
  return 0;
}

void BuddyMgr::OnSBuddies(buddy::msg::SBuddies&) {}
void BuddyMgr::OnSAddBuddy(buddy::msg::SAddBuddy&) {}
void BuddyMgr::OnSUpdateBuddy(buddy::msg::SUpdateBuddy&) {}
void BuddyMgr::OnSChangeCurBuddy(buddy::msg::SChangeCurBuddy&) {}
void BuddyMgr::OnSUpgradeBuddyStar(buddy::msg::SUpgradeBuddyStar&) {}
void BuddyMgr::OnSSetFightBuddy(buddy::msg::SSetFightBuddy&) {}
void BuddyMgr::OnSUpdateBuddyLevelExp(buddy::msg::SUpdateBuddyLevelExp&) {}
void BuddyMgr::OnSUpdateBuddyStepLevel(buddy::msg::SUpdateBuddyStepLevel&) {}
void BuddyMgr::OnSStepLevelTimesChanged(buddy::msg::SStepLevelTimesChanged&) {}
void BuddyMgr::OnSAcupoint(buddy::msg::SAcupoint&) {}
void BuddyMgr::OnSAcupointTimesChanged(buddy::msg::SAcupointTimesChanged&) {}
void BuddyMgr::OnSAddAcupointTimes(buddy::msg::SAddAcupointTimes&) {}
void BuddyMgr::OnSEnterAcupoint(buddy::msg::SEnterAcupoint&) {}
void BuddyMgr::OnSLeaveAcupoint(buddy::msg::SLeaveAcupoint&) {}
void BuddyMgr::OnSBuddyWish(buddy::msg::SBuddyWish&) {}
void BuddyMgr::OnSPreBuddyWish(buddy::msg::SPreBuddyWish&) {}

}  // namespace buddies
