#include "features/challenges/BossMgr.h"

#include <memory>
#include <string>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/ChallengeTables.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/BossCDParam.h"
#include "hub/BossEvent.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "hub/MapEvent.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "shell/NoticeViewContext.h"
#include "shell/ViewQueue.h"
#include "ui/ViewManager.h"

using namespace boss::msg;

namespace {

void Error(const std::string& line, int id) {
  engine::Log::Error(line + std::to_string(id));
}

void Speak(const std::string& text, const char* method) {
  TTSController* tts = TTSController::Instance();
  if (tts == nullptr) {
    engine::Log::Error(std::string("[BossMgr.") + method +
                       "] there is no speech, not spoken: " + text);
    return;
  }
  tts->Synthesis(text, TTSController::Normal);
}

const engine::Resets::Entry kMgrEntry{"BossMgr", engine::Resets::kFeatures, &BossMgr::Reset};

}  // namespace

BossMgr& BossMgr::Instance() {
  static BossMgr instance;
  return instance;
}

double BossMgr::Now() {
  return engine::Clock::RealTime();
}

void BossMgr::Init() {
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
  ins.removeHandlers();
  ins = BossMgr();
}

void BossMgr::ClearRoleState() {
  mDicBoss.clear();
  mDicSpotCfgId2BossCfgId.clear();
  mDicBossCfgId2LeftCDTime.clear();
}

// --- Queries -----------------------------------------------------------------------------------

std::vector<const BossInfo*> BossMgr::GetBossInfos() const {
  // The map is ordered by cfg id already.
  std::vector<const BossInfo*> out;
  out.reserve(mDicBoss.size());
  for (const auto& [id, info] : mDicBoss) out.push_back(&info);
  return out;
}

const BossInfo* BossMgr::GetBossInfo(int bossCfgId) const {
  auto it = mDicBoss.find(bossCfgId);
  return it == mDicBoss.end() ? nullptr : &it->second;
}

double BossMgr::GetBossCdTime(int bossCfgId) const {
  auto it = mDicBossCfgId2LeftCDTime.find(bossCfgId);
  return it == mDicBossCfgId2LeftCDTime.end() ? 0 : it->second;
}

int BossMgr::BossAtSpot(int spotCfgId) const {
  auto it = mDicSpotCfgId2BossCfgId.find(spotCfgId);
  return it == mDicSpotCfgId2BossCfgId.end() ? 0 : it->second;
}

// --- Requests ----------------------------------------------------------------------------------

bool BossMgr::FightBoss(int spotCfgId) {
  const cfg::SpotCfg* spot = cfg::SpotCfg::Get(spotCfgId);
  if (spot == nullptr) {
    Error("[BossMgr.FightBoss]spot is not exist, spotCfgId=", spotCfgId);
    return false;
  }
  if (spot->type != cfg::SpotType::Boss) {
    Error("[BossMgr.FightBoss]spot type is not Boss, spotCfgId=", spotCfgId);
    return false;
  }
  const int bossCfgId = BossAtSpot(spotCfgId);
  if (bossCfgId == 0) {
    Speak(Utils::GetTTSText(TTS_NOT_IN_SPOT), "FightBoss");
    return false;
  }
  const cfg::BossCfg* row = cfg::BossCfg::Get(bossCfgId);
  if (row == nullptr) {
    Error("[BossMgr.FightBoss]boss cfg is not exist, bossCfgId=", bossCfgId);
    return false;
  }
  if (!cfg::BossCfg::InLevelWindow(*row, hub::Role().Level())) {
    Speak(Utils::GetTTSText(TTS_NOT_LEVEL), "FightBoss");
    return false;
  }
  if (GetBossInfo(bossCfgId) == nullptr) {
    Error("[BossMgr.FightBoss]boss is not exist, bossCfgId=", bossCfgId);
    return false;
  }
  const int left = BossCDParam::SecondsLeft(GetBossCdTime(bossCfgId), Now());
  if (left < 1) {
    CFightBoss req;
    req.spotCfgId = spotCfgId;
    OnlineMgr::Ins().Send<SFightBoss>(req);
    return true;
  }
  BossCDParam param;
  param.bossType = BossCDParam::Boss;
  param.bossCfgID = bossCfgId;
  param.leftTime = left;
  ViewManager::GetInstance().ShowView("BossCDPanel", -1, param, false, true);
  return false;
}

bool BossMgr::BossMyRank(int bossCfgId) {
  if (cfg::BossCfg::Get(bossCfgId) == nullptr) {
    Error("[BossMgr.BossMyRank]boss cfg is not exist, bossCfgId=", bossCfgId);
    return false;
  }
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
  if (GetBossCdTime(bossCfgId) - Now() <= 0) {
    Error("[BossMgr.BossKillCDTime]cd time is up, bossCfgId=", bossCfgId);
    return false;
  }
  if (!cfg::BossCfg::CanClearCooldown(*row, hub::Role().Gold())) {
    Error("[BossMgr.BossKillCDTime]do not have enough gold, bossCfgId=", bossCfgId);
    return false;
  }
  CBossKillCDTime req;
  req.bossCfgId = bossCfgId;
  OnlineMgr::Ins().Send<SBossKillCDTime>(req);
  return true;
}

// --- Server messages ---------------------------------------------------------------------------

void BossMgr::leaveSpot(BossInfo& info) {
  if (info.spotCfgId > 0) {
    hub::World().RemoveSpot(info.spotCfgId);
    mDicSpotCfgId2BossCfgId.erase(info.spotCfgId);
  }
  info.spotCfgId = 0;
}

void BossMgr::OnSBoss(SBoss& msg) {
  const std::map<int, int> oldSpots = std::move(mDicSpotCfgId2BossCfgId);
  mDicBoss.clear();
  mDicSpotCfgId2BossCfgId.clear();
  mDicBossCfgId2LeftCDTime.clear();
  for (const BossInfo& info : msg.setBossInfo) {
    const int id = info.bossCfgId;
    auto [it, added] = mDicBoss.insert_or_assign(id, info);
    if (!added) {
      // The later record is kept; the earlier one's spot is no longer this boss's.
      Error("[BossMgr.OnSBoss]boss is reported twice, the later is kept, bossCfgId=", id);
      std::erase_if(mDicSpotCfgId2BossCfgId, [id](const auto& e) { return e.second == id; });
    }
    mDicBossCfgId2LeftCDTime[id] = Now() + info.leftCDTime;
    if (info.state == BossInfo::NotDead && info.spotCfgId > 0)
      mDicSpotCfgId2BossCfgId[info.spotCfgId] = id;
  }
  // A spot of the previous state that the new one does not hold leaves the world.
  for (const auto& [spot, boss] : oldSpots)
    if (!mDicSpotCfgId2BossCfgId.contains(spot)) hub::World().RemoveSpot(spot);
  for (const auto& [spot, boss] : mDicSpotCfgId2BossCfgId) hub::World().AddSpot(spot, -1);
}

void BossMgr::OnSBossOpen(SBossOpen& msg) {
  auto it = mDicBoss.find(msg.bossCfgId);
  if (it == mDicBoss.end()) {
    Error("[BossMgr.OnSBossOpen]boss is not exist, bossCfgId=", msg.bossCfgId);
    return;
  }
  BossInfo& info = it->second;
  if (info.spotCfgId > 0 && info.spotCfgId != msg.spotCfgId) leaveSpot(info);
  info.state = BossInfo::NotDead;
  info.spotCfgId = msg.spotCfgId;
  mDicSpotCfgId2BossCfgId[msg.spotCfgId] = msg.bossCfgId;
  hub::World().AddSpot(msg.spotCfgId, -1);

  const cfg::BossCfg* row = cfg::BossCfg::Get(msg.bossCfgId);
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
  it->second.state = BossInfo::Dead;
  it->second.listBossRoleInfo = msg.listBossRoleInfo;
  leaveSpot(it->second);
}

void BossMgr::OnSBossDayChanged(SBossDayChanged&) {
  // Spots and cool-downs stay: a standing boss keeps its spot until it dies or closes.
  for (auto& [id, info] : mDicBoss) info.state = BossInfo::NotOpen;
}

void BossMgr::OnEnterMapFinished(int mapCfgId) {
  for (const auto& [spot, boss] : mDicSpotCfgId2BossCfgId) {
    const cfg::SpotCfg* row = cfg::SpotCfg::Get(spot);
    if (row != nullptr && row->mapCfgId == mapCfgId) hub::World().AddSpot(spot, -1);
  }
}

void BossMgr::OnSFightBoss(SFightBoss& msg) {
  switch (msg.result) {
    case SFightBoss::AlreadyDead:
      Speak(Utils::GetTTSText(TTS_ALREADY_DEAD), "OnSFightBoss");
      break;
    case SFightBoss::AlreadyFinished:
      Speak(Utils::GetTTSText(TTS_NOT_IN_SPOT), "OnSFightBoss");
      break;
    case SFightBoss::InTeam:
      Speak(Utils::GetTTSText(TTS_IN_TEAM), "OnSFightBoss");
      break;
    case SFightBoss::HaveCD:
      engine::Log::Error("left cd " + std::to_string(msg.leftCDTime));
      if (const int id = BossAtSpot(msg.spotCfgId); id != 0)
        mDicBossCfgId2LeftCDTime[id] = Now() + msg.leftCDTime;
      break;
    default:
      break;
  }
  BossEvent::OnFightBoss.Raise(msg.result);
}

void BossMgr::OnSBossMyRank(SBossMyRank& msg) {
  BossEvent::OnMyRank.Raise(msg.bossCfgId, msg.rank, msg.harm);
}

void BossMgr::OnSBossKillCDTime(SBossKillCDTime& msg) {
  mDicBossCfgId2LeftCDTime[msg.bossCfgId] = 0;
  BossEvent::OnKillTime.Raise(msg.bossCfgId, msg.result);
}

void BossMgr::OnSBossLeftCDTime(SBossLeftCDTime& msg) {
  mDicBossCfgId2LeftCDTime[msg.bossCfgId] = Now() + msg.leftCDTime;
}
