/*
 * Keeps the client's picture of the world bosses in step with the server and sends the player's
 * requests about them. Init joins the handlers, which write the records into mDicBoss and the
 * spots and cool-downs into fight_; both are changed together, so that a standing boss can be
 * found by its id and by its spot. The request methods check their argument against config and
 * that state before sending, and the answers come back through the handlers, which speak, update
 * cool-downs or raise BossEvent.
 */
#include "features/challenges/BossMgr.h"

#include <memory>
#include <optional>
#include <string>

#include "app/Utils.h"
#include "config/ChallengeTables.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/BossEvent.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "hub/MapEvent.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "shell/NoticeViewContext.h"
#include "shell/ViewQueue.h"

using namespace boss::msg;

namespace {

void Error(const std::string& line, int id) {
  engine::Log::Error(line + std::to_string(id));
}

const engine::Resets::Entry kMgrEntry{"BossMgr", engine::Resets::kFeatures, &BossMgr::Reset};

}  // namespace

BossMgr& BossMgr::Instance() {
  static BossMgr instance;
  return instance;
}

double BossMgr::Now() {
  return shell::BossFight::Now();
}

void BossMgr::Init() {
  // Leaves what an earlier Init joined, so that a second Init does not make one message run its
  // handler twice.
  removeHandlers();
  leaveHandlers_ = {
      Net::JoinHandler(&BossMgr::OnSBoss),           Net::JoinHandler(&BossMgr::OnSBossOpen),
      Net::JoinHandler(&BossMgr::OnSBossClose),      Net::JoinHandler(&BossMgr::OnSBossDie),
      Net::JoinHandler(&BossMgr::OnSBossDayChanged), Net::JoinHandler(&BossMgr::OnSFightBoss),
      Net::JoinHandler(&BossMgr::OnSBossMyRank),     Net::JoinHandler(&BossMgr::OnSBossKillCDTime),
      Net::JoinHandler(&BossMgr::OnSBossLeftCDTime),
  };
  const auto token =
      MapEvent::OnEnterMapFinished.Add([](int map) { Instance().OnEnterMapFinished(map); });
  leaveHandlers_.push_back([token] { MapEvent::OnEnterMapFinished.Remove(token); });
}

void BossMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void BossMgr::Reset() {
  BossMgr& ins = Instance();
  // The handlers must be left before the assignment, which replaces leaveHandlers_ with an empty
  // list: the leave functions would be lost without having run.
  ins.removeHandlers();
  ins = BossMgr();
}

// Empties records, spots and cool-downs together, so that no spot goes on naming a forgotten boss.
// The world hub is not called here.
void BossMgr::ClearRoleState() {
  mDicBoss.clear();
  fight_.Spots().clear();
  fight_.ClearCds();
}

// --- Queries -----------------------------------------------------------------------------------

std::vector<const BossInfo*> BossMgr::GetBossInfos() const {
  // The map is ordered by cfg id already.
  std::vector<const BossInfo*> out;
  out.reserve(mDicBoss.size());
  for (const auto& [id, info] : mDicBoss) out.push_back(&info);
  return out;
}

// The pointer goes straight into mDicBoss. Map nodes keep their address when others are added, so
// it holds until OnSBoss, ClearRoleState or Reset drops the records.
const BossInfo* BossMgr::GetBossInfo(int bossCfgId) const {
  auto it = mDicBoss.find(bossCfgId);
  return it == mDicBoss.end() ? nullptr : &it->second;
}

double BossMgr::GetBossCdTime(int bossCfgId) const {
  return fight_.CdEnd(bossCfgId);
}

int BossMgr::BossAtSpot(int spotCfgId) const {
  return fight_.BossAtSpot(spotCfgId);
}

// --- Requests ----------------------------------------------------------------------------------

bool BossMgr::FightBoss(int spotCfgId) {
  // The checks run from the spot to its boss, then to the config row, the level window and the
  // model's record. The first that fails ends the request with nothing sent.
  if (!fight_.IsFightSpot(spotCfgId)) return false;
  const int bossCfgId = BossAtSpot(spotCfgId);
  if (bossCfgId == 0) return fight_.NoBossHere();
  const cfg::BossCfg* row = cfg::BossCfg::Get(bossCfgId);
  if (row == nullptr) {
    Error("[BossMgr.FightBoss]boss cfg is not exist, bossCfgId=", bossCfgId);
    return false;
  }
  if (!cfg::BossCfg::InLevelWindow(*row, hub::Role().Level())) {
    fight_.Speak(Utils::GetTTSText(TTS_NOT_LEVEL), "FightBoss");
    return false;
  }
  if (GetBossInfo(bossCfgId) == nullptr) {
    Error("[BossMgr.FightBoss]boss is not exist, bossCfgId=", bossCfgId);
    return false;
  }
  // The spot id is captured by value, so the function may also run after FightBoss has returned.
  // The request names the spot, while the cool-down goes by the boss.
  return fight_.SendOrWait(bossCfgId, [spotCfgId] {
    CFightBoss req;
    req.spotCfgId = spotCfgId;
    OnlineMgr::Ins().Send<SFightBoss>(req);
  });
}

bool BossMgr::BossMyRank(int bossCfgId) {
  if (cfg::BossCfg::Get(bossCfgId) == nullptr) {
    Error("[BossMgr.BossMyRank]boss cfg is not exist, bossCfgId=", bossCfgId);
    return false;
  }
  // A boss can have a config row and still be unknown here: records come from SBoss alone, and
  // OnSBossOpen does not create one.
  if (GetBossInfo(bossCfgId) == nullptr) {
    Error("[BossMgr.BossMyRank]boss is not exist, bossCfgId=", bossCfgId);
    return false;
  }
  CBossMyRank req;
  req.bossCfgId = bossCfgId;
  OnlineMgr::Ins().Send<SBossMyRank>(req);
  return true;
}

bool BossMgr::BossKillCDTime(int bossCfgId) {
  const cfg::BossCfg* row = cfg::BossCfg::Get(bossCfgId);
  if (row == nullptr) {
    Error("[BossMgr.BossKillCDTime]boss cfg is not exist, bossCfgId=", bossCfgId);
    return false;
  }
  if (GetBossInfo(bossCfgId) == nullptr) {
    Error("[BossMgr.BossKillCDTime]boss is not exist, bossCfgId=", bossCfgId);
    return false;
  }
  if (!fight_.MayBuyOff(bossCfgId, cfg::BossCfg::CanClearCooldown(*row, hub::Role().Gold())))
    return false;
  CBossKillCDTime req;
  req.bossCfgId = bossCfgId;
  OnlineMgr::Ins().Send<SBossKillCDTime>(req);
  return true;
}

// --- Server messages ---------------------------------------------------------------------------

void BossMgr::leaveSpot(BossInfo& info) {
  // The id is set to 0 once the spot is left, so a repeated close or death cannot take the spot
  // out again when another boss may already stand there.
  if (info.spotCfgId > 0) fight_.LeaveSpot(info.spotCfgId);
  info.spotCfgId = 0;
}

void BossMgr::OnSBoss(SBoss& msg) {
  std::map<int, int>& spots = fight_.Spots();
  // The old spots are moved aside for the comparison at the end. A moved-from map has no
  // guaranteed content, hence the clear before it is filled again.
  const std::map<int, int> oldSpots = std::move(spots);
  mDicBoss.clear();
  spots.clear();
  fight_.ClearCds();
  for (const BossInfo& info : msg.setBossInfo) {
    const int id = info.bossCfgId;
    auto [it, added] = mDicBoss.insert_or_assign(id, info);
    if (!added) {
      // The later record is kept; the earlier one's spot is no longer this boss's.
      Error("[BossMgr.OnSBoss]boss is reported twice, the later is kept, bossCfgId=", id);
      // With boss 7 reported at spot 3 and then at spot 5, the entry 3 -> 7 goes here and 5 -> 7
      // is added below. The search is by value because the map is keyed by spot.
      std::erase_if(spots, [id](const auto& e) { return e.second == id; });
    }
    fight_.SetCdLeft(id, info.leftCDTime);
    if (info.state == BossInfo::NotDead && info.spotCfgId > 0) spots[info.spotCfgId] = id;
  }
  // A spot of the previous state that the new one does not hold leaves the world.
  for (const auto& [spot, boss] : oldSpots)
    if (!spots.contains(spot)) hub::World().RemoveSpot(spot);
  // Spots that were there before are added again too: with old spots 3 and 5 and new spots 5 and
  // 8, 3 is removed, then 5 and 8 are added.
  for (const auto& [spot, boss] : spots) hub::World().AddSpot(spot, -1);
}

void BossMgr::OnSBossOpen(SBossOpen& msg) {
  auto it = mDicBoss.find(msg.bossCfgId);
  if (it == mDicBoss.end()) {
    Error("[BossMgr.OnSBossOpen]boss is not exist, bossCfgId=", msg.bossCfgId);
    return;
  }
  BossInfo& info = it->second;
  // A boss that opens elsewhere leaves its old spot first; otherwise the old entry would go on
  // naming it.
  if (info.spotCfgId > 0 && info.spotCfgId != msg.spotCfgId) leaveSpot(info);
  info.state = BossInfo::NotDead;
  info.spotCfgId = msg.spotCfgId;
  fight_.Spots()[msg.spotCfgId] = msg.bossCfgId;
  hub::World().AddSpot(msg.spotCfgId, -1);

  const cfg::BossCfg* row = cfg::BossCfg::Get(msg.bossCfgId);
  // Model and world are up to date by now, so a role outside the level window misses the notice
  // and nothing else.
  if (row == nullptr || !cfg::BossCfg::InLevelWindow(*row, hub::Role().Level())) return;
  const cfg::SpotCfg* spot = cfg::SpotCfg::Get(msg.spotCfgId);
  const cfg::MapCfg* map = spot ? cfg::MapCfg::Get(spot->mapCfgId) : nullptr;
  const std::string mapName = map ? Utils::GetTTSText(map->name, map->pinyin) : std::string();
  ViewQueue* queue = ViewQueue::Instance();
  if (queue == nullptr) {
    engine::Log::Error("[BossMgr.OnSBossOpen] no pop-up queue");
    return;
  }
  queue->Add(std::make_shared<NoticeViewContext>(
      Utils::GetTTSText(TTS_NOTICE, {Utils::GetTTSText(row->name, row->pinyin), mapName})));
}

void BossMgr::OnSBossClose(SBossClose& msg) {
  auto it = mDicBoss.find(msg.bossCfgId);
  if (it == mDicBoss.end()) {
    Error("[BossMgr.OnSBossClose]boss is not exist, bossCfgId=", msg.bossCfgId);
    return;
  }
  it->second.state = BossInfo::Finished;
  leaveSpot(it->second);
  it->second.listBossRoleInfo = msg.listBossRoleInfo;
}

void BossMgr::OnSBossDie(SBossDie& msg) {
  auto it = mDicBoss.find(msg.bossCfgId);
  if (it == mDicBoss.end()) {
    Error("[BossMgr.OnSBossDie]boss is not exist, bossCfgId=", msg.bossCfgId);
    return;
  }
  // The record stays after the death, so the panel can still list the boss with its state and
  // ranking.
  it->second.state = BossInfo::Dead;
  it->second.listBossRoleInfo = msg.listBossRoleInfo;
  leaveSpot(it->second);
}

void BossMgr::OnSBossDayChanged(SBossDayChanged&) {
  // Spots and cool-downs stay: a standing boss keeps its spot until it dies or closes.
  for (auto& [id, info] : mDicBoss) info.state = BossInfo::NotOpen;
}

void BossMgr::OnEnterMapFinished(int mapCfgId) {
  fight_.OnEnterMap(mapCfgId);
}

void BossMgr::OnSFightBoss(SFightBoss& msg) {
  switch (msg.result) {
    case SFightBoss::AlreadyDead:
      fight_.Speak(Utils::GetTTSText(TTS_ALREADY_DEAD), "OnSFightBoss");
      break;
    case SFightBoss::AlreadyFinished:
      fight_.Speak(Utils::GetTTSText(TTS_NOT_IN_SPOT), "OnSFightBoss");
      break;
    case SFightBoss::InTeam:
      fight_.Speak(Utils::GetTTSText(TTS_IN_TEAM), "OnSFightBoss");
      break;
    case SFightBoss::HaveCD: {
      // The answer names a spot, but cool-downs are kept by boss. If the boss has left the spot by
      // the time the answer arrives, OnHaveCD gets no id.
      const int id = BossAtSpot(msg.spotCfgId);
      fight_.OnHaveCD(id != 0 ? std::optional<int>(id) : std::nullopt, msg.leftCDTime);
      break;
    }
    default:
      break;
  }
  BossEvent::OnFightBoss.Raise(msg.result);
}

void BossMgr::OnSBossMyRank(SBossMyRank& msg) {
  BossEvent::OnMyRank.Raise(msg.bossCfgId, msg.rank, msg.harm);
}

void BossMgr::OnSBossKillCDTime(SBossKillCDTime& msg) {
  // The cool-down is changed before the event is raised, so a listener that asks GetBossCdTime
  // reads the new value.
  fight_.SetBoughtOff(msg.bossCfgId);
  BossEvent::OnKillTime.Raise(msg.bossCfgId, msg.result);
}

void BossMgr::OnSBossLeftCDTime(SBossLeftCDTime& msg) {
  fight_.SetCdLeft(msg.bossCfgId, msg.leftCDTime);
}
