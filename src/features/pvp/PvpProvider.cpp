#include "features/pvp/PvpProvider.h"

#include <memory>

#include "features/pvp/AttackMgr.h"
#include "features/pvp/BloodyMgr.h"
#include "features/pvp/LadderManager.h"

namespace pvp {

namespace {
AttackMgr& Mgr() {
  return AttackMgr::Instance();
}
}  // namespace

void PvpProvider::Install() {
  hub::Hub::Install<hub::IPvp>(std::make_shared<PvpProvider>(), hub::IPvp::kAnsweredBy);
}

bool PvpProvider::IsAttackMap(int mapCfgId) {
  return Mgr().IsAttackMap(mapCfgId);
}

void PvpProvider::AttackTeleport(bool begin) {
  Mgr().AttackTeleportt(Mgr().RoomId, Mgr().Camp, begin);
}

bool PvpProvider::AttackDeath() {
  return Mgr().Death;
}

int PvpProvider::AttackCamp() {
  return Mgr().Camp;
}

bool PvpProvider::AttackPickUpSpot(int spotCfgId) {
  return Mgr().AttackPickUpSpot(spotCfgId, Mgr().Camp, Mgr().RoomId);
}

bool PvpProvider::AttackTeamSurrender() {
  return Mgr().TeamSurrender;
}

bool PvpProvider::AttackIsOver() {
  return Mgr().isOver;
}

int PvpProvider::AttackBattleDiffPoint() {
  return Mgr().BattleDiffPoint;
}

void PvpProvider::SetAttackBattlePoint(int point) {
  Mgr().SetBattlePoint(point);
}

int PvpProvider::LadderTimes() {
  return LadderManager::Instance().Times;
}

int PvpProvider::BloodyDiffRankexp() {
  return BloodyMgr::Instance().DiffRankexp;
}

int PvpProvider::BloodyDiffCurRank() {
  return BloodyMgr::Instance().DiffCurRank;
}

bool PvpProvider::BloodyIsOpen() {
  return BloodyMgr::Instance().IsOpen;
}

int PvpProvider::BloodyCurRank() {
  return BloodyMgr::Instance().CurRank;
}

std::string PvpProvider::BloodyDuanWeiName(int curRank, bool tts) {
  return BloodyMgr::GetDuanWeiName(curRank, tts);
}

int PvpProvider::BloodyLeftRewardTimes() {
  return BloodyMgr::Instance().LeftRewardTimes;
}

int PvpProvider::LadderLastPage() {
  return LadderManager::Instance().maxPage;
}

int PvpProvider::LadderRank() {
  return LadderManager::Instance().Rank;
}

int PvpProvider::BloodyBigRank() {
  return BloodyMgr::Instance().BigRank;
}

}  // namespace pvp
