#pragma once
// BossMgr: the client's model of the world bosses. It keeps the bosses the server reports (by
// boss cfg id), which spot each standing boss is at, and when each boss's kill cool-down ends;
// it puts a standing boss's spot into the world and takes it out when the boss dies or its
// window closes, checks the fight, own-rank and buy-off requests before sending them, speaks
// the server's refusals of a fight, queues the notice that a boss has appeared and raises
// BossEvent.
//
// Time: "now" is the real time since start-up in seconds; a reported `leftCDTime` (seconds
// left) becomes the local end now + left on arrival. A cool-down is judged by the whole seconds
// left (end - now + 0.5, truncated): below 1 the fight goes through.
//
// A whole-state report (SBoss) replaces everything: spots it no longer lists leave the world.
// The state is forgotten at a logout and on a change of role. Main thread only.

#include <functional>
#include <map>
#include <vector>

#include "config/MapEnums.h"
#include "features/challenges/BossMsg.h"
#include "shell/BossFight.h"

class BossMgr {
 public:
  // The texts the model speaks (strings table ids).
  static constexpr int TTS_NOT_IN_SPOT = shell::BossFight::TTS_NOT_IN_SPOT;
  static constexpr int TTS_NOT_LEVEL = 5427;
  static constexpr int TTS_ALREADY_DEAD = 5428;
  static constexpr int TTS_IN_TEAM = 5429;
  static constexpr int TTS_NOTICE = 5439;

  static BossMgr& Instance();
  // Adds the model's handler to each of its nine server messages and joins the map's entering.
  void Init();
  // Back to the state at construction, handlers left (tests).
  static void Reset();
  // Forgets the role's bosses and cool-downs (logout, change of role); the handlers stay.
  void ClearRoleState();
  // Real time since start-up in seconds.
  static double Now();

  // Requests: checked locally (a refusal is spoken or written to the error log), then sent;
  // true when sent.
  bool FightBoss(int spotCfgId);
  bool BossMyRank(int bossCfgId);
  bool BossKillCDTime(int bossCfgId);

  // Queries.
  // Every known boss ordered by cfg id: the model's own records, which its messages change in
  // place (a reader hears a death or a close at once). They hold until the next whole-state
  // report replaces them: what is kept longer is kept by cfg id and read through GetBossInfo.
  std::vector<const boss::msg::BossInfo*> GetBossInfos() const;
  const boss::msg::BossInfo* GetBossInfo(int bossCfgId) const;
  // The stored end of the boss's kill cool-down (0 after a purchase, and for an unknown boss).
  double GetBossCdTime(int bossCfgId) const;
  // The boss standing at the spot, 0 when none.
  int BossAtSpot(int spotCfgId) const;

  // The server messages.
  void OnSBoss(boss::msg::SBoss& msg);
  void OnSBossOpen(boss::msg::SBossOpen& msg);
  void OnSBossClose(boss::msg::SBossClose& msg);
  void OnSBossDie(boss::msg::SBossDie& msg);
  void OnSBossDayChanged(boss::msg::SBossDayChanged& msg);
  void OnSFightBoss(boss::msg::SFightBoss& msg);
  void OnSBossMyRank(boss::msg::SBossMyRank& msg);
  void OnSBossKillCDTime(boss::msg::SBossKillCDTime& msg);
  void OnSBossLeftCDTime(boss::msg::SBossLeftCDTime& msg);
  void OnEnterMapFinished(int mapCfgId);

 private:
  BossMgr() = default;
  // Takes the boss's spot out of the world and out of the spot map.
  void leaveSpot(boss::msg::BossInfo& info);
  void removeHandlers();

  std::map<int, boss::msg::BossInfo> mDicBoss;
  // The standing bosses' spots and the kill cool-downs.
  shell::BossFight fight_{{"BossMgr", "FightBoss", cfg::SpotType::Boss, "Boss", BossCDParam::Boss}};
  std::vector<std::function<void()>> leaveHandlers_;
};
