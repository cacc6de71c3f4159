/*
 * Keeps the battle's fighter records and turns the seated ones into bodies in the scene. Store
 * comes first, since it empties the roster, scene handles included, and settles the player's side;
 * Build then finds the field and places what was stored. Later arrivals enter through Register, or
 * through Summon, which also places them. The records live in mDicFighterInfos, while the seat
 * maps and the controllers hold plain pointers into it, so a record's address must stay fixed
 * until Release.
 */
#include "features/battle/FighterRoster.h"

#include <string>

#include "audio/EarTrigger.h"
#include "config/BattleTables.h"
#include "config/BuddyTables.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/SceneObject.h"
#include "features/battle/BattleField.h"
#include "features/battle/FighterController.h"

namespace battle {

namespace {

// A copy of a model's object tree (names, activity and local transforms) under parent. The
// model's own components are the content tool's markers, of no use to a fighter.
engine::SceneObject* CopyTree(const engine::SceneObject& src, engine::SceneObject* parent) {
  engine::SceneObject* copy = engine::SceneObject::Create(src.Name(), parent);
  copy->SetLocalPosition(src.LocalPosition());
  copy->SetLocalRotation(src.LocalRotation());
  copy->SetLocalScale(src.LocalScale());
  for (engine::SceneObject* child : src.Children()) CopyTree(*child, copy);
  copy->SetActive(src.ActiveSelf());
  return copy;
}

std::string IdText(std::int64_t id) {
  return std::to_string(id);
}

void ResetRoster() {
  FighterRoster::Instance().Release();
}

// Its construction at static initialisation hands ResetRoster to engine::Resets, so no other code
// here has to call it.
const engine::Resets::Entry kResetEntry("FighterRoster", engine::Resets::kFeatures + 1,
                                        &ResetRoster);

}  // namespace

FighterRoster& FighterRoster::Instance() {
  static FighterRoster instance;
  return instance;
}

void FighterRoster::Release() {
  // The seat maps go before mDicFighterInfos because they point into it. Clearing that map
  // destroys the records, so a pointer got from a getter must not be used after this call.
  mDicWhiteFighterInfos.clear();
  mDicBlackFighterInfos.clear();
  mDicFighterInfos.clear();
  mDicFighterControllers.clear();
  mSetSelfFighterId.clear();
  mSetEnemyFighterId.clear();
  mSelfSide = 0;
  mBattleField.Reset();
  mFighterRootGo.Reset();
  mSelfRootGo.Reset();
  mEnemyRootGo.Reset();
}

msg::FighterInfo* FighterRoster::add(const msg::FighterInfo& source) {
  // All three checks run before anything is inserted, so a skipped fighter leaves no trace. Only
  // the upper bound is tested here: a seat of 0 or less is valid and means stored but not placed.
  if (source.seat > BattleField::kSeats) {
    engine::Log::Error("[FighterRoster.add]unknown seat " + std::to_string(source.seat) +
                       " of fighter " + IdText(source.fighterId));
    return nullptr;
  }
  if (mDicFighterInfos.count(source.fighterId) != 0) {
    engine::Log::Error("[FighterRoster.add]repeated fighter id " + IdText(source.fighterId));
    return nullptr;
  }
  // Side 0 is white and any other value black. A seat stays taken until Release, since no method
  // removes a single fighter.
  auto& bySeat = source.side != 0 ? mDicBlackFighterInfos : mDicWhiteFighterInfos;
  if (source.seat > 0 && bySeat.count(source.seat) != 0) {
    engine::Log::Error("[FighterRoster.add]seat " + std::to_string(source.seat) + " of side " +
                       std::to_string(source.side) + " is taken, fighter " +
                       IdText(source.fighterId));
    return nullptr;
  }
  msg::FighterInfo& info = mDicFighterInfos[source.fighterId];
  info = source;
  if (info.type == FighterController::Monster || info.type == FighterController::Npc) {
    // The configured name replaces the one in the message; without a row the message's name stays.
    if (const cfg::MonsterCfg* row = cfg::MonsterCfg::Get(info.cfgId)) {
      info.name = row->name;
      info.pinyin = row->pinyin;
    }
  } else if (info.type == FighterController::Buddy) {
    if (const cfg::BuddyCfg* row = cfg::BuddyCfg::Get(info.cfgId)) {
      info.name = row->name;
      info.pinyin = row->pinyin;
    }
  }
  // Points at the stored copy, not at source, which may end with the caller's message.
  if (info.seat > 0) bySeat[info.seat] = &info;
  return &info;
}

void FighterRoster::Store(const std::vector<msg::FighterInfo>& setFighterInfo,
                          std::int64_t roleId) {
  // Also resets mSelfSide to 0, which is why the player counts as white when no accepted record
  // has roleId.
  Release();
  for (const msg::FighterInfo& source : setFighterInfo) {
    msg::FighterInfo* info = add(source);
    if (info != nullptr && info->fighterId == roleId) mSelfSide = info->side;
  }
  // Needs a second pass because the player's record may come last. With fighters 11 on side 0 and
  // 12 on side 1 and a roleId of 12, mSelfSide becomes 1 only at the second record; then 11 goes
  // to the enemy set and 12 to the player's.
  for (const auto& [id, info] : mDicFighterInfos)
    (info.side == mSelfSide ? mSetSelfFighterId : mSetEnemyFighterId).insert(id);
}

bool FighterRoster::Build(engine::SceneObject* fighterGo) {
  if (fighterGo == nullptr) {
    engine::Log::Error("[FighterRoster.Build]no fighter model");
    return false;
  }
  mFighterRootGo = fighterGo;
  fighterGo->SetActive(false);
  BattleField* field = engine::Engine::FindComponent<BattleField>(true);
  if (field == nullptr) {
    // A scene without the component may still have the field's object by name; the component is
    // then added and bound here, before any seat is asked for.
    if (engine::SceneObject* go = engine::Engine::Find(BattleField::kObjectName)) {
      field = &go->AddComponent<BattleField>();
      field->Bind();
    }
  }
  if (field == nullptr) {
    engine::Log::Error("[FighterRoster.Build]the scene has no battle field");
    return false;
  }
  // The field and both roots must be set before the loop below, as createFighterController reads
  // them. A fighter that cannot be placed is logged there and the others still follow.
  mBattleField = field;
  mSelfRootGo = engine::SceneObject::Create("self");
  mEnemyRootGo = engine::SceneObject::Create("enemy");
  for (auto& [id, info] : mDicFighterInfos)
    if (info.seat > 0) createFighterController(info);
  if (engine::SceneObject* ear = field->Ear.Get()) ear->GetOrAddComponent<EarTrigger>();
  return true;
}

msg::FighterInfo* FighterRoster::Register(const msg::FighterInfo& fighterInfo) {
  msg::FighterInfo* info = add(fighterInfo);
  // The side sets are filled by comparing with mSelfSide, so this must come after Store.
  if (info == nullptr) return nullptr;
  (info->side == mSelfSide ? mSetSelfFighterId : mSetEnemyFighterId).insert(info->fighterId);
  return info;
}

FighterController* FighterRoster::Summon(const msg::FighterInfo& fighterInfo) {
  msg::FighterInfo* info = Register(fighterInfo);
  if (info == nullptr) return nullptr;
  // Null does not prove the fighter was skipped: an unseated one, or one whose placing failed, is
  // stored all the same.
  return info->seat > 0 ? createFighterController(*info) : nullptr;
}

FighterController* FighterRoster::createFighterController(msg::FighterInfo& fighterInfo) {
  engine::SceneObject* model = mFighterRootGo.Get();
  BattleField* field = mBattleField.Get();
  if (model == nullptr || field == nullptr) {
    engine::Log::Error("[FighterRoster.createFighterController]the battle scene is not built, " +
                       std::string("fighter ") + IdText(fighterInfo.fighterId));
    return nullptr;
  }
  const bool self = fighterInfo.side == mSelfSide;
  engine::SceneObject* seat = field->Seat(self, fighterInfo.seat);
  if (seat == nullptr) {
    engine::Log::Error("[FighterRoster.createFighterController]no seat " +
                       std::to_string(fighterInfo.seat) + " for fighter " +
                       IdText(fighterInfo.fighterId));
    return nullptr;
  }
  engine::SceneObject* body = CopyTree(*model, nullptr);
  // Build made the template inactive and CopyTree copies that flag, so the new body has to be
  // switched on.
  body->SetActive(true);
  engine::SceneObject* wave = engine::SceneObject::Create("wave");
  wave->SetLocalScale({0.1f, 0.1f, 0.1f});

  FighterController& c = body->AddComponent<FighterController>();
  c.waveGo = wave;
  c.fighterId = fighterInfo.fighterId;
  c.fighterGo = body;
  // Init keeps the address of fighterInfo, so it must be the roster's own record and not a
  // temporary. It also sets the height that SetPos needs.
  c.Init(fighterInfo.fighterId, &fighterInfo);
  mDicFighterControllers[fighterInfo.fighterId] = &c;

  engine::SceneObject* holder = engine::SceneObject::Create(
      "fighter_" + std::to_string(fighterInfo.seat) + "_" + IdText(fighterInfo.fighterId),
      self ? mSelfRootGo.Get() : mEnemyRootGo.Get());
  const engine::Vector3 pos = seat->Position();
  body->SetParent(holder);
  wave->SetParent(holder);
  c.seatGo = seat;
  // The order matters: SetWavePos takes its height from the arms, which move with the body.
  c.SetPos(pos);
  c.SetWavePos(pos);
  return &c;
}

msg::FighterInfo* FighterRoster::GetFighterInfo(std::int64_t fighterId) {
  // Uses find because operator[] would insert an empty record for an unknown id.
  auto it = mDicFighterInfos.find(fighterId);
  return it == mDicFighterInfos.end() ? nullptr : &it->second;
}

msg::FighterInfo* FighterRoster::GetWhiteFighterInfo(int seat) {
  auto it = mDicWhiteFighterInfos.find(seat);
  return it == mDicWhiteFighterInfos.end() ? nullptr : it->second;
}

msg::FighterInfo* FighterRoster::GetBlackFighterInfo(int seat) {
  auto it = mDicBlackFighterInfos.find(seat);
  return it == mDicBlackFighterInfos.end() ? nullptr : it->second;
}

msg::FighterInfo* FighterRoster::GetSelfFighterInfo(int seat) {
  // With mSelfSide 1, the player's seat 2 is black seat 2 and the enemy's seat 2 is white seat 2.
  return mSelfSide == 0 ? GetWhiteFighterInfo(seat) : GetBlackFighterInfo(seat);
}

msg::FighterInfo* FighterRoster::GetEnemyFighterInfo(int seat) {
  return mSelfSide == 0 ? GetBlackFighterInfo(seat) : GetWhiteFighterInfo(seat);
}

BattleField* FighterRoster::GetBattleField() const {
  return mBattleField.Get();
}

engine::SceneObject* FighterRoster::SelfRoot() const {
  return mSelfRootGo.Get();
}

engine::SceneObject* FighterRoster::EnemyRoot() const {
  return mEnemyRootGo.Get();
}

FighterController* FighterRoster::GetFighterController(std::int64_t fighterId) {
  auto it = mDicFighterControllers.find(fighterId);
  return it == mDicFighterControllers.end() ? nullptr : it->second.Get();
}

}  // namespace battle
