/*
 * Answers the hub's questions about the ranked modes by passing each one on to the manager that
 * owns the state. The provider has no fields of its own: values are read from the singletons at
 * the moment of the call, so an answer is as fresh as its manager. Most methods forward a single
 * field or call. The faction fight ones also combine manager state with the current map, the view
 * manager or a second lookup.
 */
#include "features/pvp/PvpProvider.h"

#include <memory>

#include "features/pvp/AttackMgr.h"
#include "features/pvp/BloodyMgr.h"
#include "features/pvp/ContestMgr.h"
#include "features/pvp/FactionFightManager.h"
#include "features/pvp/LadderManager.h"
#include "hub/IWorld.h"
#include "ui/ViewManager.h"

namespace pvp {

namespace {
AttackMgr& Mgr() {
  return AttackMgr::Instance();
}
FactionFightManager& Fight() {
  return FactionFightManager::Instance();
}
// The panel is reached by name, which spares including its header. The name has to match the one
// the view is registered under, and the compiler can't check that.
constexpr const char* kFactionFightPanel = "FactionFightPanel";
}  // namespace

void PvpProvider::Install() {
  hub::Hub::Install<hub::IPvp>(std::make_shared<PvpProvider>(), hub::IPvp::kAnsweredBy);
}

bool PvpProvider::IsAttackMap(int mapCfgId) {
  return Mgr().IsAttackMap(mapCfgId);
}

// The caller says only whether the teleport begins; room and camp come from the manager's current
// state, so both must be set before this is called.
void PvpProvider::AttackTeleport(bool begin) {
  Mgr().AttackTeleportt(Mgr().RoomId, Mgr().Camp, begin);
}

bool PvpProvider::AttackDeath() {
  return Mgr().Death;
}

int PvpProvider::AttackCamp() {
  return Mgr().Camp;
}

// Camp goes before room here, the reverse of the teleport call above.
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

// Describes the rank passed in, which need not be the player's own, and so needs no manager
// instance.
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

bool PvpProvider::ContestIsOpen() {
  return ContestMgr::Instance().IsOpen;
}

bool PvpProvider::ContestIsFinished() {
  return ContestMgr::Instance().IsFinished;
}

int PvpProvider::ContestWinTimes() {
  return ContestMgr::Instance().WinTimes;
}

int PvpProvider::ContestJoinTimes() {
  return ContestMgr::Instance().JoinTimes;
}

bool PvpProvider::OnFactionFightMapWithoutPanel() {
  const int map = Fight().constCfg.battleMapCfgId;
  // The check for zero or below comes first, so an unset map id can't match a world that also
  // reports 0. With a battle map of 12, a player on map 12 goes on to the panel check and one on
  // map 7 gets false.
  if (map <= 0 || hub::World().MapCfgId() != map) return false;
  ui::ViewType type = ViewManager::Name2Type(kFactionFightPanel);
  // A name that yields no type counts as a panel not shown, and the null test keeps IsShow from
  // being asked about it.
  return type == nullptr || !ViewManager::GetInstance().IsShow(type);
}

void PvpProvider::ShowFactionFightPanel() {
  ViewManager::GetInstance().ShowView(kFactionFightPanel);
}

// Hands out the raw configured id, without the check for zero or below made in
// OnFactionFightMapWithoutPanel.
int PvpProvider::FactionFightBattleMapCfgId() {
  return Fight().constCfg.battleMapCfgId;
}

bool PvpProvider::MyFactionInFight() {
  return Fight().GetMyFactionInFight();
}

bool PvpProvider::FactionFightIsPrepare() {
  return Fight().GetStateIsPrepare();
}

int PvpProvider::FactionFightStage() {
  return Fight().fightStage;
}

bool PvpProvider::FactionFightIsInBattle() {
  return Fight().GetStateIsInBattle();
}

int PvpProvider::FactionFightPrepareSurplusTime() {
  return Fight().prepareSurplusTime;
}

int PvpProvider::OpponentFactionId() {
  return Fight().GetOpponentFactionId();
}

std::string PvpProvider::OpponentFactionName() {
  return Fight().GetOpponentFactionName(true);
}

std::string PvpProvider::FightLevelAndStageSpoken() {
  // The stage is read once, so the level looked up for it and the stage text describe the same
  // stage. The level text comes first and the two are joined with no separator.
  const int stage = Fight().fightStage;
  return FactionFightManager::GetFightLevelDescribe(Fight().GetMyFactionFightLevel(stage), true) +
         FactionFightManager::GetFightStageDescribe(stage, true);
}

bool PvpProvider::HasOpponentTeams() {
  return !Fight().opponentTeams.empty();
}

}  // namespace pvp
