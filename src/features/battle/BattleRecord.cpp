/*
 * Keeps the fighters of a recorded battle in two tables by seat, names them for the shown and the
 * spoken narration, and runs the routine that turns a closed recorder into a stored record. A
 * fighter's totals change by a copy: getOneFight hands one out and putBack stores it again. The
 * recorder inherits these tables and needs mSelfSide set before fillBattleRecord, since that value
 * decides which table a fighter goes into. creatBattleRecordFile then moves the whole recorder
 * into startCreat, whose outcome listeners learn through OnCreated.
 */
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
const RecordFighters::OneFight* Find(const RecordFighters::FightTable& table,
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

// The name is looked up before anything is stored, so a fighter whose row is missing leaves both
// tables as they were. A type that the switch does not know is still added, with an empty name.
std::string RecordFighters::addFighter(const msg::FighterInfo& info, int selfSide) {
  OneFight f;
  f.fighterId = info.fighterId;
  f.seat = info.seat;
  f.fighterType = info.type;
  switch (info.type) {
    case Info::Monster:
    case Info::Npc: {
      const cfg::MonsterCfg* row = cfg::MonsterCfg::Get(info.cfgId);
      if (row == nullptr) return "no monster row " + std::to_string(info.cfgId);
      f.name = row->name;
      f.namePinYin = row->pinyin;
      break;
    }
    case Info::Buddy: {
      const cfg::BuddyCfg* row = cfg::BuddyCfg::Get(info.cfgId);
      if (row == nullptr) return "no buddy row " + std::to_string(info.cfgId);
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
  // With selfSide 1, a fighter of side 0 in seat 2 goes to EnemyTeamDictionary under key 2.
  // emplace never overwrites, so the first holder of a seat stays and the second one is reported.
  FightTable& table = info.side == selfSide ? OurTeamDictionary : EnemyTeamDictionary;
  if (!table.emplace(f.seat, f).second)
    return "seat " + std::to_string(f.seat) + " of side " + std::to_string(info.side) +
           " held twice";
  return {};
}

// The result is also the value that putBack takes as own, so a caller can pass it on to write the
// changed copy into the table it came from.
bool RecordFighters::getOneFight(std::int64_t fighterId, OneFight& oneFighter) const {
  if (const OneFight* f = Find(OurTeamDictionary, fighterId)) {
    oneFighter = *f;
    return true;
  }
  if (const OneFight* f = Find(EnemyTeamDictionary, fighterId)) {
    oneFighter = *f;
    return false;
  }
  // Unknown fighters count as own ones with an empty record (seat 0, never listed).
  oneFighter = OneFight{};
  return true;
}

// Replaces the whole entry, so a change made to the table between getOneFight and this call is
// lost.
void RecordFighters::putBack(const OneFight& fight, bool own) {
  (own ? OurTeamDictionary : EnemyTeamDictionary)[fight.seat] = fight;
}

std::string RecordFighters::recordName(const OneFight& fight, bool isTTS) {
  if (!isTTS) return fight.name;
  const std::string spoken = Utils::GetTTSText(fight.name, fight.namePinYin);
  // A name that a player chose must not sound a marker.
  const bool chosen = fight.fighterType == Info::Player || fight.fighterType == Info::PlayerBot;
  // Neutralised after the name and its pinyin are combined, so markers from either are caught.
  // Names from the monster and buddy tables pass unchanged.
  return chosen ? engine::text::NeutraliseSoundMarkers(spoken) : spoken;
}

std::string RecordFighters::getOneFighterName(std::int64_t fighterId, bool isTTS) const {
  bool ours = true;
  const OneFight* f = Find(OurTeamDictionary, fighterId);
  if (f == nullptr) {
    ours = false;
    f = Find(EnemyTeamDictionary, fighterId);
  }
  if (f == nullptr) return {};
  const std::string name = recordName(*f, isTTS);
  if (f->fighterType != Info::Buddy) return name;
  // A buddy is named with its side's word first.
  const int side = ours ? TTS_OUR : TTS_EMENY;
  return (isTTS ? Utils::GetTTSText(side) : Utils::GetString(side)) + name;
}

// --- The recorder --------------------------------------------------------------------------------

void BattleRecord::fillBattleRecord(const msg::SBattleInfo& msg) {
  // The tables are not cleared first: filling a recorder twice from the same battle info throws on
  // the first seat already held. A throw also leaves the fighters added before it in place.
  for (const Info& info : msg.setFighterInfo) {
    const std::string why = addFighter(info, mSelfSide);
    if (!why.empty()) throw std::runtime_error("[BattleRecord.fillBattleRecord]" + why);
  }
}

std::int64_t BattleRecord::RecordTime() {
  // The cast drops the fraction before the zone is added: 1000.9 s after the epoch gives 1000 +
  // 28800 = 29800. The result is therefore not plain Unix time and must not be compared with one.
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

// The shared pointer is taken by value so that the coroutine's frame keeps the recorder alive
// across the waits. The role id is fixed at the start too, so the file goes to that role whatever
// happens meanwhile. Each exit below raises OnCreated once.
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
  // The save writes the new number into mCurrentJson through its reference, so the record raised
  // below already carries its final number.
  if (!LoadBattleRecordJson::SaveOneRecord(roleId, record->mCurrentJson, *folder)) {
    OnCreated.Raise(std::nullopt);
    co_return;
  }
  OnCreated.Raise(record->mCurrentJson);
}

engine::Event<const BattleRecord&> BattleRecord::OnClosing{"BattleRecord.OnClosing"};
engine::Event<const std::optional<BattleRecordJson>&> BattleRecord::OnCreated{
    "BattleRecord.OnCreated"};

}  // namespace battle
