// RoleMgr: role control, movement, map entry, teleports, the navigation bracket and the names
// of the current map.
#include "features/role/RoleMgr.h"

#include "net/RoleMsg.h"

void RoleMgr::EnableRoleController(bool) {}

void RoleMgr::RecordLastOperationTime() {}

void RoleMgr::Move(float, float) {}

void RoleMgr::EnterMap(int) {}

bool RoleMgr::Teleport(int) {
  return false;
}

void RoleMgr::EnteredMap(int) {}

void RoleMgr::StartNavigate() {}

void RoleMgr::StopNavigate() {}

std::string RoleMgr::GetMapTTSText() const {
  return {};
}

std::string RoleMgr::GetMapString() const {
  return {};
}

std::string RoleMgr::GetPostfix() {
  return {};
}

void RoleMgr::InitForAudioTest() {}

bool RoleMgr::checkWhenChangeMap(int, bool) {
  return false;
}

void RoleMgr::OnSMove(role::msg::SMove&) {}

void RoleMgr::OnSRolePosInfo(role::msg::SRolePosInfo&) {}

void RoleMgr::OnSEnterMap(role::msg::SEnterMap&) {}

void RoleMgr::OnSTeleport(role::msg::STeleport&) {}

void RoleMgr::OnEnterMapFinished(int) {}

