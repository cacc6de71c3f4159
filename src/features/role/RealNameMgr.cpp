#include "features/role/RealNameMgr.h"

RealNameMgr& RealNameMgr::Instance() {
  static RealNameMgr ins;
  return ins;
}

void RealNameMgr::Init() {}

void RealNameMgr::ProcessSmrz() {}

void RealNameMgr::ProcessSmrzEnterPlot() {}

void RealNameMgr::ClearRoleState() {}

void RealNameMgr::Reset() {}
