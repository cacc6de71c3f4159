#pragma once
// AttackMgr: the client's siege battleground. It keeps the player's match state as the server
// reports it (camp, room, points, health, base durability, items, pick-up spots, death, a
// waiting surrender vote), sends every siege request, speaks the outcomes no panel speaks, runs
// the start count-up after entering and the resurrection count-down after dying, opens and
// closes the siege panels where the server's messages ask for it and hands the replies to the
// panels through AttackEvent.
//
// The server decides every outcome: before sending, the manager checks only the open state
// (matching) and the current pick-up spots (picking up). A second entry or death message stops
// the count that is running before it starts its own. Logout and a change of role stop both
// counts and forget the match.
//
// Main thread only: handlers run in the network pump, both timers in the timer pump.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/PvpTables.h"
#include "engine/Event.h"
#include "features/pvp/AttackMsg.h"
#include "shell/ViewQueue.h"

namespace pvp {

// Text ids of the strings table the manager speaks.
inline constexpr int TTS_CUR_MYINFO = 9530;
inline constexpr int TTS_CHALLENGE_ENEMYBATTLING = 9540;
inline constexpr int TTS_CHALLENGE_ENEMYDEATH = 9541;
inline constexpr int TTS_CHALLENGE_ENEMYOFFLINE = 9542;
inline constexpr int TTS_DURABILITY_INFO = 9515;
inline constexpr int TTS_WAIT_START = 9569;
inline constexpr int TTS_OFFICIAL_START = 9570;
inline constexpr int TTS_PICKUP_NOEXIT = 9573;
inline constexpr int TTS_PICKUP_SUCCESS = 9574;
inline constexpr int TTS_RESURGENCE = 9578;
inline constexpr int TTS_GAMEOVER = 9579;
inline constexpr int TTS_HAS_RESURGENCE = 9582;
inline constexpr int TTS_OTHER_AGREESURRENDER = 9583;
inline constexpr int TTS_OTHER_REFUSESURRENDER = 9584;
inline constexpr int TTS_CAMPA = 9585;
inline constexpr int TTS_CAMPB = 9586;
inline constexpr int TTS_PICKUP_ITEM = 9587;
inline constexpr int TTS_ISTELEPORTING = 9589;
inline constexpr int TTS_MY_ZERO = 9603;
inline constexpr int TTS_ENEMY_ZERO = 9604;
inline constexpr int TTS_TIMEOVER = 9606;

// AttackPanel's parameters: opened from the base screen, at the own camp's spot, at the enemy
// camp's spot, on its surrender-vote page.
inline constexpr int ATTACK_PANEL_MAIN = 0;
inline constexpr int ATTACK_PANEL_MY_CAMP = 1;
inline constexpr int ATTACK_PANEL_ENEMY_CAMP = 2;
inline constexpr int ATTACK_PANEL_SURRENDER_VOTE = 3;

// The queued game-over pop-up: kind 22, its panel reads the message.
class AttackGameoverViewContext : public ViewContext {
 public:
  explicit AttackGameoverViewContext(std::shared_ptr<const attack::msg::SGameOver> m)
      : msg(std::move(m)) {}
  Type GetType() const override { return Type::AttackFinish; }
  std::any Param() const override { return msg; }
  std::shared_ptr<const attack::msg::SGameOver> msg;
};

// The siege panels' events; they join on show and leave on hide. Each is raised once per
// message and only when someone listens.
class AttackEvent {
 public:
  static engine::Event<int> OnSMatching;
  static engine::Event<int> OnSRealMatching;
  static engine::Event<> OnSCancelMatch;
  static engine::Event<const attack::msg::SCheckCamp&> OnSCheckCamp;
  static engine::Event<int> OnSAttackSurrender;
  static engine::Event<int> OnSRealSurrender;
  // The proposer's name and pinyin and each teammate's vote.
  static engine::Event<const std::string&, const std::string&,
                       const std::vector<attack::msg::SurrenderInfo>&>
      OnSSurrenderRequest;
  static engine::Event<const std::string&, const std::string&> OnSMyTeamateSurrender;
  static engine::Event<int> OnSExchangeItem;
  static engine::Event<const attack::msg::SCheckRepel&> OnSCheckRepel;
  static engine::Event<int> OnSRepel;
  static engine::Event<int> OnSDestory;
  static engine::Event<int> OnSMaintain;
  static engine::Event<const attack::msg::SCheckContributionPoint&> OnSCheckContributionPoint;
  static void Reset();
};

class AttackMgr {
 public:
  static AttackMgr& Instance();
  // Takes the settings row and joins the 35 server messages. False (logged) without a row.
  bool Init();
  // Back to the state at construction, handlers left and timers stopped (tests).
  static void Reset();
  // Logout or a change of role: both counts stop, the match state is forgotten.
  void ClearRoleState();

  // --- State ---------------------------------------------------------------------------------
  int Camp = 0;
  int RoomId = 0;
  int Point = 0;
  int Durability = 0;
  int Hppercent = 0;
  bool isOver = false;
  bool IsOpen = false;
  std::string initName;
  std::string initPinyin;
  bool Death = false;
  bool TeamSurrender = false;
  int BattleDiffPoint = 0;

  const cfg::AttackContestCfg* GetAttackContestCfg() const { return attackContestCfg; }
  std::vector<int> GetMyListItems() const;
  int GetMyItemNum(int itemId) const;
  std::vector<int> GetMyListItemType(int type) const;
  static std::vector<const cfg::PointExchangeCfg*> GetPointExchangeItemList();
  // The player's fighting values with the buff items in effect, as one text (spoken by the
  // caller).
  std::string GetAttackProp() const;
  void SetBattlePoint(int point) { BattleDiffPoint = point; }
  // Shows the camp's voice panel on a siege map, hides it elsewhere; nothing without a map.
  void ShowAttackChatPanelIfCan();
  bool IsAttackMap(int mapCfgId) const;
  const std::set<int>& AttackSpots() const { return mAttackSetSpot; }
  const attack::msg::ItemMap& BuffItems() const { return mDicBuffItems; }

  // --- Requests ------------------------------------------------------------------------------
  void AttackMatch();
  void RealAttackMatch();
  void AttackCancelMatch();
  void CheckDurability(int camp, int roomId);
  void CheckCamp(int roomId);
  void AttackSurrender(int roomId, int camp);
  void RealSurrender(int roomId, int camp);
  void SurrenderRequest(int roomId, int camp);
  void AgreeSurrender(int roomId, int camp, bool isSurrender);
  void Challenge(int roomId, int camp, std::int64_t enemy);
  void ExchangeItem(int roomId, int itemId, int count);
  void CheckRepel(int roomId, int camp);
  void Repel(int roomId, int camp, std::int64_t enemy);
  void AttackDestory(int camp, int itemId, int roomId);
  void AttackMaintain(int camp, int itemId, int roomId);
  bool AttackPickUpSpot(int spotCfgId, int camp, int roomId);
  void AttackChat(int roomId, int camp, const std::string& filed);
  void AttackTeleportt(int roomId, int camp, bool isTeleporting);
  void CheckContributionPoint(int roomId, int camp);

  // --- Server messages -----------------------------------------------------------------------
  void OnSAttackIsOpen(const attack::msg::SAttackIsOpen& msg);
  void OnSMatching(const attack::msg::SMatching& msg);
  void OnSRealMatching(const attack::msg::SRealMatching& msg);
  void OnSCancelMatching(const attack::msg::SCancelMatching& msg);
  void OnSAttackinfo(const attack::msg::SAttackinfo& msg);
  void OnSReAttackinfo(const attack::msg::SReAttackinfo& msg);
  void OnSPointChange(const attack::msg::SPointChange& msg);
  void OnSHpPercentChange(const attack::msg::SHpPercentChange& msg);
  void OnSDurabilityChange(const attack::msg::SDurabilityChange& msg);
  void OnSAttackItemChange(const attack::msg::SAttackItemChange& msg);
  void OnSBuffItemChange(const attack::msg::SBuffItemChange& msg);
  void OnSCheckDurability(const attack::msg::SCheckDurability& msg);
  void OnSCheckCamp(const attack::msg::SCheckCamp& msg);
  void OnSAttackSurrender(const attack::msg::SAttackSurrender& msg);
  void OnSRealSurrender(const attack::msg::SRealSurrender& msg);
  void OnSSurrenderRequest(const attack::msg::SSurrenderRequest& msg);
  void OnSMyTeamateSurrender(const attack::msg::SMyTeamateSurrender& msg);
  void OnSChallenge(const attack::msg::SChallenge& msg);
  void OnSExchangeItem(const attack::msg::SExchangeItem& msg);
  void OnSCheckRepel(const attack::msg::SCheckRepel& msg);
  void OnSRepel(const attack::msg::SRepel& msg);
  void OnSDestory(const attack::msg::SDestory& msg);
  void OnSMaintain(const attack::msg::SMaintain& msg);
  void OnSGameOver(const attack::msg::SGameOver& msg);
  void OnSAttackSpots(const attack::msg::SAttackSpots& msg);
  void OnSAttackRemoveSpot(const attack::msg::SAttackRemoveSpot& msg);
  void OnSAttackPickUpSpot(const attack::msg::SAttackPickUpSpot& msg);
  void OnSAttackDeath(const attack::msg::SAttackDeath& msg);
  void OnSAttackResurgence(const attack::msg::SAttackResurgence& msg);
  void OnSRepelAudio(const attack::msg::SRepelAudio& msg);
  void OnSOtherSurrender(const attack::msg::SOtherSurrender& msg);
  void OnSAttackChat(const attack::msg::SAttackChat& msg);
  void OnSAttackTimeOver(const attack::msg::SAttackTimeOver& msg);
  void OnSBattlePointChange(const attack::msg::SBattlePointChange& msg);
  void OnSCheckContributionPoint(const attack::msg::SCheckContributionPoint& msg);

 private:
  void enter(const attack::msg::AttackInfoFields& info);
  void bufferDown();
  void resurgenceDown();
  void cancelTimers();
  void removeHandlers();

  const cfg::AttackContestCfg* attackContestCfg = nullptr;
  attack::msg::ItemMap mDicItems;
  attack::msg::ItemMap mDicBuffItems;
  std::set<int> mAttackSetSpot;
  int bufferTime = 0;
  int bufferTimeId = 0;
  int resurgenceTime = 0;
  int resurgenceTimeId = 0;
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace pvp
