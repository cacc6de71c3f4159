// RoleMgr: the record, the login handlers, the value updates, the level-up summary, the
// currency test and the small requests.
#include "features/role/RoleMgr.h"

#include "net/OnlineMsg.h"
#include "net/RoleMsg.h"

void RoleMgr::Init() {}

void RoleMgr::OnLoginFinished(bool) {}

bool RoleMgr::MoneyEnough(int, std::int64_t) const {
  return false;
}

void RoleMgr::AddLevelUpBuddy(int) {}

void RoleMgr::ClearLevelUpSum() {}

void RoleMgr::AddLevelUpPanelToViewQueue() {}

void RoleMgr::GetRoleCombatInfo(std::int64_t) {}

void RoleMgr::BindOtherLoginType(int, const Share::Octets&) {}

std::string RoleMgr::GetHeadPath(int) const {
  return {};
}

void RoleMgr::OnSLogin(online::msg::SLogin&) {}

void RoleMgr::OnSLoginRole(online::msg::SLoginRole&) {}

void RoleMgr::OnSRoleInfo(role::msg::SRoleInfo&) {}

void RoleMgr::OnSUpdateVigour(role::msg::SUpdateVigour&) {}

void RoleMgr::OnSUpdateCopper(role::msg::SUpdateCopper&) {}

void RoleMgr::OnSUpdateSilver(role::msg::SUpdateSilver&) {}

void RoleMgr::OnSUpdateGold(role::msg::SUpdateGold&) {}

void RoleMgr::OnSUpdateGlory(role::msg::SUpdateGlory&) {}

void RoleMgr::OnSUpdateGoldLeaf(role::msg::SUpdateGoldLeaf&) {}

void RoleMgr::OnSUpdateBully(role::msg::SUpdateBully&) {}

void RoleMgr::OnSUpdateBrotherhood(role::msg::SUpdateBrotherhood&) {}

void RoleMgr::OnSUpdateKind(role::msg::SUpdateKind&) {}

void RoleMgr::OnSUpdateDreamPoint(dream::msg::SUpdateDreamPoint&) {}

void RoleMgr::OnSUpdateRoleLevelExp(role::msg::SUpdateRoleLevelExp&) {}

void RoleMgr::OnSupdateCombat(role::msg::SUpdateCombat&) {}

void RoleMgr::OnSGetRoleCombatInfo(role::msg::SGetRoleCombatInfo&) {}

void RoleMgr::OnSDropStart(drop::msg::SDropStart&) {}

void RoleMgr::OnSDropEnd(drop::msg::SDropEnd&) {}

void RoleMgr::OnSTestDrop(drop::msg::STestDrop&) {}

void RoleMgr::OnSUploadLog(role::msg::SUploadLog&) {}

void RoleMgr::OnSGMUploadLog(role::msg::SGMUploadLog&) {}

void RoleMgr::OnSGetGift(operation::gift::msg::SGetGift&) {}

void RoleMgr::OnSBindOtherLoginType(online::msg::SBindOtherLoginType&) {}

void RoleMgr::OnSFestival(role::msg::SFestival&) {}

void RoleMgr::OnSFestivalActivityOpen(role::msg::SFestivalActivityOpen&) {}

void RoleMgr::OnSFestivalActivityClose(role::msg::SFestivalActivityClose&) {}

void RoleMgr::OnSInputVreninfo(vrenkinfo::msg::SInputInfo&) {}

void RoleMgr::OnSRoleTips(role::msg::SRoleTips&) {}

RoleMgr& RoleMgr::Instance() {
  static RoleMgr ins;
  return ins;
}

void RoleMgr::ClearRoleState() {}

void RoleMgr::Reset() {}
