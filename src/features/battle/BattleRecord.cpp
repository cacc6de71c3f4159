#include "features/battle/BattleRecord.h"

#include <chrono>
#include <exception>
#include <stdexcept>
#include <utility>

#include "app/Utils.h"
#include "config/BattleTables.h"
#include "config/BuddyTables.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "hub/IRole.h"

namespace battle {

namespace {

using Info = msg::FighterInfo;

// The fighter of that id in a table, or null.
const BattleRecord::OneFight* Find(const std::map<int, BattleRecord::OneFight>& table,
                                   std::int64_t fighterId) {
  for (const auto& [seat, f] : table)
    if (f.fighterId == fighterId) return &f;
  return nullptr;
}

}  // namespace

// --- The fighter tables --------------------------------------------------------------------------

int BattleRecord::getMyselfSide(const msg::SBattleInfo& msg) {
  const std::int64_t roleId = hub::Role().RoleId();
  for (const Info& f : msg.setFighterInfo)
    if (f.fighterId == roleId) return f.side;
  return -1;
}

void BattleRecord::fillBattleRecord(const msg::SBattleInfo& msg) {
  for (const Info& info : msg.setFighterInfo) {
    OneFight f;
    f.fighterId = info.fighterId;
    f.seat = info.seat;
    f.fighterType = info.type;
    switch (info.type) {
      case Info::Monster:
      case Info::Npc: {
        const cfg::MonsterCfg* row = cfg::MonsterCfg::Get(info.cfgId);
        if (row == nullptr)
          throw std::runtime_error("[BattleRecord.fillBattleRecord]no monster row " +
                                   std::to_string(info.cfgId));
        f.name = row->name;
        f.namePinYin = row->pinyin;
        break;
      }
      case Info::Buddy: {
        const cfg::BuddyCfg* row = cfg::BuddyCfg::Get(info.cfgId);
        if (row == nullptr)
          throw std::runtime_error("[BattleRecord.fillBattleRecord]no buddy row " +
                                   std::to_string(info.cfgId));
        f.name = row->name;
        f.namePinYin = row->pinyin;
        break;
      }
      case Info::Player:
      case Info::PlayerBot:
        f.name = info.name;
        f.namePinYin = info.pinyin;
        break;
      default:
        break;
    }
    std::map<int, OneFight>& table =
        info.side == mSelfSide ? OurTeamDictionary : EnemyTeamDictionary;
    if (!table.emplace(f.seat, f).second)
      throw std::runtime_error("[BattleRecord.fillBattleRecord]seat " + std::to_string(f.seat) +
                               " held twice");
  }
}

bool BattleRecord::getOneFight(std::int64_t fighterId, OneFight& oneFighter) const {
  if (const OneFight* f = Find(OurTeamDictionary, fighterId)) {
    oneFighter = *f;
    return true;
  }
  if (const OneFight* f = Find(EnemyTeamDictionary, fighterId)) {
    oneFighter = *f;
    return false;
  }
  oneFighter = OneFight{};
  return true;
}

std::string BattleRecord::getOneFighterName(std::int64_t fighterId, bool isTTS) const {
  bool ours = true;
  const OneFight* f = Find(OurTeamDictionary, fighterId);
  if (f == nullptr) {
    ours = false;
    f = Find(EnemyTeamDictionary, fighterId);
  }
  if (f == nullptr) return {};
  const int side = ours ? TTS_OUR : TTS_EMENY;
  if (!isTTS) return f->fighterType == Info::Buddy ? Utils::GetString(side) + f->name : f->name;
  // Players choose their names: spoken as text, never as sound markers.
  const bool chosen = f->fighterType == Info::Player || f->fighterType == Info::PlayerBot;
  std::string name = Utils::GetTTSText(
      chosen ? engine::text::NeutraliseSoundMarkers(f->name) : f->name, f->namePinYin);
  return f->fighterType == Info::Buddy ? Utils::GetTTSText(side) + name : name;
}

std::int64_t BattleRecord::RecordTime() {
  const auto since = engine::Device::UtcNow().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::seconds>(since).count() +
         Utils::SERVER_TIME_ZONE_SECONDS;
}

// --- Making the file
// ------------------------------------------------------------------------------

void BattleRecord::creatBattleRecordFile(std::int64_t roleId) {
  // The routine outlives the manager's hold on this recorder: it takes the contents over.
  auto record = std::make_shared<BattleRecord>(std::move(*this));
  Utils::StartConroutine(startCreat(std::move(record), roleId));
}

engine::Routine BattleRecord::startCreat(std::shared_ptr<BattleRecord> record,
                                         std::int64_t roleId) {
  bool made = false;
  std::optional<std::filesystem::path> folder;
  try {
    record->fillClass();
    made = true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[BattleRecord.startCreat]") + e.what());
  }
  if (!made) {
    OnCreated.Raise(std::nullopt);
    co_return;
  }
  co_await engine::Seconds(0.1);
  folder = LoadBattleRecordJson::CreatBattleRecordJsonFolder(roleId);
  co_await engine::Seconds(0.1);
  if (!folder) {
    engine::Log::Error("[BattleRecord.startCreat]no record folder for role " +
                       std::to_string(roleId));
    OnCreated.Raise(std::nullopt);
    co_return;
  }
  if (!LoadBattleRecordJson::SaveOneRecord(roleId, record->mCurrentJson, *folder)) {
    OnCreated.Raise(std::nullopt);
    co_return;
  }
  OnCreated.Raise(record->mCurrentJson);
}

}  // namespace battle
