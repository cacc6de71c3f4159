/*
 * Holds which boss stands at which spot and when each boss's cool-down ends, and answers a model's
 * fight and buy-off requests from that. A fight request has its spot checked by IsFightSpot; once
 * the model has settled on a boss, SendOrWait either runs the model's send callback or opens the
 * cool-down panel. SetCdLeft, SetBoughtOff and OnHaveCD move the ends that SendOrWait and
 * MayBuyOff compare with Now().
 */
#include "shell/BossFight.h"

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/MapTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "hub/IWorld.h"
#include "ui/ViewManager.h"

namespace shell {

double BossFight::Now() {
  return engine::Clock::RealTime();
}

void BossFight::Error(const char* method, const std::string& what, int id) const {
  engine::Log::Error(std::string("[") + kind_.owner + "." + method + "]" + what +
                     std::to_string(id));
}

void BossFight::Speak(const std::string& text, const char* method) const {
  TTSController* tts = TTSController::Instance();
  if (tts == nullptr) {
    engine::Log::Error(std::string("[") + kind_.owner + "." + method +
                       "] there is no speech, not spoken: " + text);
    return;
  }
  tts->Synthesis(text, TTSController::Normal);
}

// --- Spots -------------------------------------------------------------------------------------

int BossFight::BossAtSpot(int spotCfgId) const {
  auto it = spots_.find(spotCfgId);
  return it == spots_.end() ? 0 : it->second;
}

void BossFight::LeaveSpot(int spotCfgId) {
  // Both removals belong together: a spot left in the map would be put back into the world by the
  // next OnEnterMap for its map.
  hub::World().RemoveSpot(spotCfgId);
  spots_.erase(spotCfgId);
}

void BossFight::OnEnterMap(int mapCfgId) const {
  for (const auto& [spot, boss] : spots_) {
    const cfg::SpotCfg* row = cfg::SpotCfg::Get(spot);
    if (row != nullptr && row->mapCfgId == mapCfgId) hub::World().AddSpot(spot, -1);
  }
}

// --- Cool-downs --------------------------------------------------------------------------------

double BossFight::CdEnd(int bossCfgId) const {
  auto it = cdEnds_.find(bossCfgId);
  // An end of 0 reads as a cool-down long over, so a boss without an entry needs no special case
  // in the callers.
  return it == cdEnds_.end() ? 0 : it->second;
}

// --- The fight request -------------------------------------------------------------------------

bool BossFight::IsFightSpot(int spotCfgId) const {
  const cfg::SpotCfg* spot = cfg::SpotCfg::Get(spotCfgId);
  if (spot == nullptr) {
    Error(kind_.fight, "spot is not exist, spotCfgId=", spotCfgId);
    return false;
  }
  if (spot->type != kind_.spotType) {
    Error(kind_.fight, std::string("spot type is not ") + kind_.spotTypeName + ", spotCfgId=",
          spotCfgId);
    return false;
  }
  return true;
}

bool BossFight::NoBossHere() const {
  Speak(Utils::GetTTSText(TTS_NOT_IN_SPOT), kind_.fight);
  return false;
}

bool BossFight::SendOrWait(int bossCfgId, const std::function<void()>& send) const {
  // With an end of 130 and a clock of 100, 30 seconds are left: nothing is sent and the panel
  // receives 30.
  const int left = BossCDParam::SecondsLeft(CdEnd(bossCfgId), Now());
  if (left < 1) {
    send();
    return true;
  }
  BossCDParam param;
  param.bossType = kind_.cdType;
  param.bossCfgID = bossCfgId;
  param.leftTime = left;
  ViewManager::GetInstance().ShowView("BossCDPanel", -1, param, false, true);
  return false;
}

void BossFight::OnHaveCD(std::optional<int> bossCfgId, int leftCDTime) {
  engine::Log::Error("left cd " + std::to_string(leftCDTime));
  // This overwrites the stored end, so a repeated request is stopped by SendOrWait until the
  // reported time has run out.
  if (bossCfgId) SetCdLeft(*bossCfgId, leftCDTime);
}

// --- The buy-off -------------------------------------------------------------------------------

bool BossFight::MayBuyOff(int bossCfgId, bool enoughGold) const {
  // The unrounded difference counts here: 0.4 seconds left can still be bought off, while an end
  // of 0 is refused.
  if (CdEnd(bossCfgId) - Now() <= 0) {
    Error("BossKillCDTime", "cd time is up, bossCfgId=", bossCfgId);
    return false;
  }
  if (!enoughGold) {
    Error("BossKillCDTime", "do not have enough gold, bossCfgId=", bossCfgId);
    return false;
  }
  return true;
}

}  // namespace shell
