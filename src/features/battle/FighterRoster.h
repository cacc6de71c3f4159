#pragma once
// FighterRoster: the fighters of the current battle: their records by id and by side and seat,
// the player's side and the two id sets, and the scene controllers of the placed fighters. It
// builds the battle scene's fighters once the battle map and the fighter model have loaded:
// each placed fighter is a copy of the model under an object named "fighter_<seat>_<id>",
// under the "self" root for the player's side (on the field's SelfSeats) and under "enemy"
// otherwise.
//
// The records are the server's: a fighter with a seat outside 1 to 4 (other than 0 or less, a
// fighter that is not placed), a repeated id or a seat already taken on its side is logged and
// skipped.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "engine/Handle.h"
#include "features/battle/BattleMsg.h"

namespace engine {
class SceneObject;
}

namespace battle {

class BattleField;
class FighterController;

class FighterRoster {
 public:
  static FighterRoster& Instance();

  // Forgets every fighter and controller (the controllers stay in the scene, which ends with
  // the next map).
  void Release();

  // Takes the battle's fighters; the player's side is the side of the fighter whose id is
  // roleId (white when none is). Monsters and NPCs take their names from cfg.MonsterCfg,
  // buddies from cfg.BuddyCfg.
  void Store(const std::vector<msg::FighterInfo>& setFighterInfo, std::int64_t roleId);

  // Builds the fighters in the loaded scene: fighterGo (the loaded model) becomes the inactive
  // template; the field is the scene's BattleField; every stored fighter with a seat above 0
  // is placed; the field's ear gets the ear trigger. False, logged, without a field.
  bool Build(engine::SceneObject* fighterGo);

  // A summoned fighter joins: stored and, with a seat above 0, placed. Null when skipped.
  FighterController* Summon(const msg::FighterInfo& fighterInfo);

  // A summoned fighter's record joins (by id, by seat and in its side's set) without being
  // placed: its summon action places it later. Null (logged) when it is skipped.
  msg::FighterInfo* Register(const msg::FighterInfo& fighterInfo);

  // Places one stored fighter (its record must be this roster's).
  FighterController* createFighterController(msg::FighterInfo& fighterInfo);

  msg::FighterInfo* GetFighterInfo(std::int64_t fighterId);
  msg::FighterInfo* GetWhiteFighterInfo(int seat);
  msg::FighterInfo* GetBlackFighterInfo(int seat);
  msg::FighterInfo* GetSelfFighterInfo(int seat);
  msg::FighterInfo* GetEnemyFighterInfo(int seat);
  FighterController* GetFighterController(std::int64_t fighterId);
  int GetSelfSide() const { return mSelfSide; }
  const std::set<std::int64_t>& GetSelfFighterIds() const { return mSetSelfFighterId; }
  const std::set<std::int64_t>& GetEnemyFighterIds() const { return mSetEnemyFighterId; }
  BattleField* GetBattleField() const;
  // The roots "self" and "enemy" of the built scene, or null.
  engine::SceneObject* SelfRoot() const;
  engine::SceneObject* EnemyRoot() const;

 private:
  // Adds one record; null (logged) when it is skipped.
  msg::FighterInfo* add(const msg::FighterInfo& info);

  std::map<int, msg::FighterInfo*> mDicWhiteFighterInfos;
  std::map<int, msg::FighterInfo*> mDicBlackFighterInfos;
  std::map<std::int64_t, msg::FighterInfo> mDicFighterInfos;  // node-based: records stay put
  std::map<std::int64_t, engine::Handle<FighterController>> mDicFighterControllers;
  std::set<std::int64_t> mSetSelfFighterId, mSetEnemyFighterId;
  int mSelfSide = 0;
  engine::Handle<BattleField> mBattleField;
  engine::Handle<engine::SceneObject> mFighterRootGo, mSelfRootGo, mEnemyRootGo;
};

}  // namespace battle
