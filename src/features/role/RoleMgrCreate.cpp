// RoleMgr: role creation, random names, rename, school choice and transfer, sex change, and
// the names of schools and sexes.
#include "features/role/RoleMgr.h"

#include "net/OnlineMsg.h"
#include "net/RoleMsg.h"

void RoleMgr::CreateRole(int, int, const std::string&, const std::string&) {}

std::string RoleMgr::GetRandomName(std::string& pinyin, int) {
  pinyin.clear();
  return {};
}

void RoleMgr::ReleaseNameCfg() {}

void RoleMgr::ChangePlayerNameInputEnd2(const std::string&) {}

void RoleMgr::JoinMenpai(int) {}

void RoleMgr::ChangeSTranMenpai(int) {}

void RoleMgr::ChangeSTranSex() {}

std::string RoleMgr::GetMenPai(int, bool) const {
  return {};
}

std::string RoleMgr::whichSex(int, bool) const {
  return {};
}

std::string RoleMgr::GetSex(bool, bool) const {
  return {};
}

void RoleMgr::processName() {}

void RoleMgr::OnSCreateRole(online::msg::SCreateRole&) {}

void RoleMgr::OnSChangePlayerName(role::msg::SChangePlayerName&) {}

void RoleMgr::OnSJoinMenpai(role::msg::SJoinMenpai&) {}

void RoleMgr::OnSTranMenpai(role::msg::STranMenpai&) {}

void RoleMgr::OnSTranSex(role::msg::STranSex&) {}
