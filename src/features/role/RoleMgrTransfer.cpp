// RoleMgr: the school transfer. The request is checked here before it is sent; the server's
// acceptance moves every school-bound record (skills, tasks, equipment, spots, achievements) from
// the old school's ids to the new school's, row by row of cfg::TranMenpaiCfg. The list is
// checked whole before the first record moves: a row without an id for one of the schools would
// otherwise stop the migration half way and leave records of both schools.
#include <string>

#include "config/RoleEnums.h"
#include "config/RoleTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "features/role/RoleMgr.h"
#include "hub/IBag.h"
#include "hub/ISkills.h"
#include "hub/ITasks.h"
#include "hub/IWorld.h"
#include "hub/RoleEvent.h"
#include "login/OnlineMgr.h"
#include "net/RoleMsg.h"

namespace {

bool IsSchool(int menPai) {
  return menPai >= RoleMgr::kFirstMenPai && menPai <= RoleMgr::kLastMenPai;
}

// The kinds of row that move records; Trick and any other kind move nothing.
bool Migrates(int tranType) {
  switch (tranType) {
    case cfg::TranType::Skill:
    case cfg::TranType::Task:
    case cfg::TranType::Equip:
    case cfg::TranType::Spot:
    case cfg::TranType::Achieve:
      return true;
    default:
      return false;
  }
}

std::string At(const char* method) {
  return std::string("[RoleMgr.") + method + "] ";
}

}  // namespace

bool RoleMgr::CanTranMenpai(int src, int dst, const char* method) {
  if (!IsSchool(src) || !IsSchool(dst)) {
    engine::Log::Error(At(method) + "invalid menpai, from " + std::to_string(src) + " to " +
                       std::to_string(dst));
    return false;
  }
  const auto* rows = cfg::TranMenpaiCfg::GetAllList();
  if (rows == nullptr) return true;
  const std::size_t need = static_cast<std::size_t>(src > dst ? src : dst);
  for (const auto& row : *rows) {
    if (!row) continue;
    if (row->listId.size() < need) {
      engine::Log::Error(At(method) + "cfg.TranMenpaiCfg row " + std::to_string(row->id) +
                         " has no id for menpai " + std::to_string(need));
      return false;
    }
  }
  return true;
}

void RoleMgr::ChangeSTranMenpai(int menPaiIndex) {
  const cfg::TranMenpaiConstCfg* c = cfg::TranMenpaiConstCfg::First();
  if (c == nullptr) {
    engine::Log::Error("[RoleMgr.ChangeSTranMenpai] cfg.TranMenpaiConstCfg has no row");
    return;
  }
  if (MenPai == 0) {
    engine::Log::Error("[RoleMgr.ChangeSTranMenpai] not have menpai");
    return;
  }
  if (hub::Bag().GetItemNum(c->itemId) < 1) {
    engine::Log::Error("[RoleMgr.ChangeSTranMenpai] not have tran menpai item");
    return;
  }
  if (Level < c->needLevel) {
    engine::Log::Error("[RoleMgr.ChangeSTranMenpai] not have need level");
    return;
  }
  if (TransMenPaiTime - static_cast<float>(engine::Clock::RealTime()) > 0) {
    engine::Log::Error("[RoleMgr.ChangeSTranMenpai]have trans menupai time");
    return;
  }
  // A transfer the client could not migrate is not asked for.
  if (!CanTranMenpai(MenPai, menPaiIndex, "ChangeSTranMenpai")) return;
  role::msg::CTranMenpai req;
  req.desMenpai = menPaiIndex;
  OnlineMgr::Ins().Send<role::msg::STranMenpai>(req);
}

void RoleMgr::OnSTranMenpai(role::msg::STranMenpai& msg) {
  if (msg.result != role::msg::STranMenpai::Success) {
    engine::Log::Info("[RoleMgr.OnSTranMenpai] the transfer was refused, result=" +
                      std::to_string(msg.result));
    return;
  }
  if (!CanTranMenpai(MenPai, msg.destMenpai, "OnSTranMenpai")) return;
  const std::size_t from = static_cast<std::size_t>(MenPai - 1);
  const std::size_t to = static_cast<std::size_t>(msg.destMenpai - 1);

  hub::Bag().BeginTranMenpai();
  RoleEvent::OnBeginTranMenpai.Raise();
  if (const auto* rows = cfg::TranMenpaiCfg::GetAllList()) {
    for (const auto& row : *rows) {
      if (!row || !Migrates(row->tranType)) continue;
      const int src = row->listId[from];
      const int dst = row->listId[to];
      switch (row->tranType) {
        case cfg::TranType::Skill:
          hub::Skills().TranMenpai(src, dst);
          break;
        case cfg::TranType::Task:
          hub::Tasks().TranMenpai(src, dst);
          break;
        case cfg::TranType::Equip:
          hub::Bag().TranMenpai(src, dst);
          break;
        case cfg::TranType::Spot:
          hub::World().TranMenpaiSpot(src, dst);
          break;
        default:  // the achievements re-key theirs from the event
          break;
      }
      RoleEvent::OnTranMenpai.Raise(row->tranType, src, dst);
    }
  }
  RoleEvent::OnEndTranMenpai.Raise();
  hub::Bag().EndTranMenpai();

  MenPai = msg.destMenpai;
  const cfg::TranMenpaiConstCfg* c = cfg::TranMenpaiConstCfg::First();
  TransMenPaiTime = static_cast<float>(engine::Clock::RealTime()) + (c ? c->cdTime : 0);
  if (!RoleEvent::OnSTranMenpai.Empty()) RoleEvent::OnSTranMenpai.Raise(msg.destMenpai);
}
