#pragma once
// BattleMgr: the client's one battle manager. The server computes every battle; the client
// mirrors it and plays it back as positioned sound and speech. BattleMgr holds the current
// battle (identity, type, round, the fighters through the roster, the trick uses left, the
// player's flags), turns the stream of battle messages into actions of the playback tree,
// sends the player's few inputs and the pacing acknowledgements, and keeps the record of a
// recorded battle.
//
// A battle: SBattleInfo resets the manager, stores the fighters, starts entering the battle
// map (ProjectUtils::EnterBattle) and lays out an empty playback tree; when the scene has
// loaded, Init(fighterGo) builds the fighters, sends CEnterBattle and shows the battle panel;
// the streamed messages become actions that play one after another and send CIntroFinished,
// COpeningFinished and CPlayFinished; SBattleResult, once no trick or balance is pending,
// appends the result action, which shows the result panel; when that panel hides the role's
// map is entered again, and once that map has loaded BroadBattleFinished leaves the battle.
//
// The playback tree (initActions): root serial (mActionRootSerialId) -> a wait-all parallel,
// complete at once -> serial A (mActionSerialId: every standalone action, in arrival order)
// and serial B (mActionSerialId2: the parent of the workflows' actions); the result action is
// appended to the root after the parallel.
//
// Main thread only: the handlers run in the network manager's per-frame drain.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/TTSInfo.h"
#include "engine/Routine.h"
#include "features/battle/BattleMsg.h"
#include "features/battle/FighterController.h"

class ActionController;

namespace engine {
class SceneObject;
}

namespace battle {

class BalanceWorkflow;
class BattleField;
class BattleRecord;
class FighterRoster;
class TrickWorkflow;

class BattleMgr {
 public:
  static constexpr int TTS_OFFLINE = 5738;
  // "The battle cannot be shown": a battle the client cannot build.
  static constexpr int TTS_BATTLE_CANNOT_SHOW = 1489;

  static BattleMgr& Instance();

  // --- Set-up and life cycle ----------------------------------------------------------------
  // Adds the handlers of the battle messages (and of the arena's drop info) to their lists,
  // joins the session's close and loss, and takes the action controller. Once; a second call
  // replaces nothing (the handlers are joined once).
  void Init();
  // Leaves every list Init joined (tests, and a module reset).
  void Shutdown();
  // Back to the state before the first battle: no handlers joined, no battle, no record, no
  // timer (a module reset, and tests).
  void Reset();
  // Starts a battle.
  void OnSBattleInfo(const msg::SBattleInfo& msg);
  // Clears the action controller and lays out the tree.
  void initActions();
  // Builds the battle scene once the battle map and the fighter model have loaded.
  void Init(engine::SceneObject* fighterGo);
  // The battle's scene could not be entered (its map or the fighter model did not load): the
  // battle is given up as one that cannot be shown.
  void EnterFailed(int battleCfgId);
  // The battle the server sent cannot be shown (a missing table row, a scene that did not
  // load): logged, the player hears so, the server is told the client has left the battle
  // (CBroadBattleFinished), the battle's later messages are dropped until the next battle
  // info, and the role's map is entered again when the battle's scene had replaced it.
  void CannotShow(const std::string& why);
  // The last battle info's battle could not be shown; its messages are dropped.
  bool BattleNotShown() const { return mBattleNotShown; }
  // Stops the speech, clears the playback, forgets the fighters and the trick uses.
  void release();
  void OnCloseSession();
  // Leaves the battle state; sends CBroadBattleFinished once for a battle id of 1 or more.
  void BroadBattleFinished();
  // A trick, hit back or balance has been applied: one pending workflow fewer; the result
  // action follows when none is left and the result is in.
  void FinishAction();
  // A summoned fighter enters (its summon action plays).
  void Summon(const msg::FighterInfo& fighterInfo);
  // Switches the battle camera (only while in battle and with a camera).
  void EnableCamera(bool enable);

  // --- Inputs and acknowledgements -------------------------------------------------------------
  void CastTrick(int trickCfgId, int targetSeat, bool hasGain, float maxDb, float avgDb);
  void Surrender();
  void SetBattleAuto(bool autoFight);
  void ResetBattleAFK();
  void BloodyRewardTipsFinished();
  void IntroFinished();
  void OpeningFinished();
  void PlayFinished();

  // --- Queries ---------------------------------------------------------------------------------
  FighterRoster& Roster();
  msg::FighterInfo* GetFighterInfo(std::int64_t fighterId);
  msg::FighterInfo* GetWhiteFighterInfo(int seat);
  msg::FighterInfo* GetBlackFighterInfo(int seat);
  msg::FighterInfo* GetSelfFighterInfo(int seat);
  msg::FighterInfo* GetEnemyFighterInfo(int seat);
  // The player's own fighter (the record whose id is the role's id), or null for a spectator.
  msg::FighterInfo* GetOwnFighterInfo();
  // Seats 1 to 4, ascending, holding a fighter that is not dead (fled ones count).
  std::vector<int> GetAvailableWhiteSeats();
  std::vector<int> GetAvailableBlackSeats();
  std::vector<int> GetSelfAvailableSeats();
  std::vector<int> GetEnemyAvailableSeats();
  // The available seats of a side (0 white, 1 black).
  std::vector<int> GetAvailableSeats(int side);
  int GetSelfSide() const;
  const std::set<std::int64_t>& GetSelfFighterIds() const;
  const std::set<std::int64_t>& GetEnemyFighterIds() const;
  FighterController* GetFighterController(std::int64_t fighterId);
  BattleField* GetBattleField();
  ActionController* GetActionController() const { return mActionController; }
  int GetLeftTrickTimes(int trickCfgId) const;
  bool GetInGuardPanel() const { return InGuardPanel; }
  void SetInGuardPanel(bool value) { InGuardPanel = value; }
  // Ids of the tree's three serials.
  int RootSerialId() const { return mActionRootSerialId; }
  int SerialAId() const { return mActionSerialId; }
  int SerialBId() const { return mActionSerialId2; }
  int PendingWorkflows() const { return mAfterResultWorkflowNum; }
  // Serial A still holds actions to play (the round's announcement, a trick, ...).
  bool PlaybackBusy() const;
  bool SkipSkill() const { return mSkipSkill; }
  int BattleId() const { return mBattleId; }
  const msg::SBattleResult* Result() const { return mBattleResult.get(); }
  // The record of the running recorded battle, or null.
  const BattleRecord* CurrentRecord() const { return mCurrentRecord.get(); }
  // The player's choosing turn runs.
  bool SelectingTrick() const { return mSelectingTrick; }
  // The battle is the guide battle / the gain battle (cfg::Consts BATTLE_CFG_ID_GUIDE, _GAIN).
  bool IsGuideBattle() const;
  bool IsGainBattle() const;

  static std::string getBattleType(int battleType, int battleCfgId, bool isTTS);
  static bool BattleTypeIsPk(int battleType);
  static bool getBattleTypeIsRecord(int battleType);

  // --- Public state, as the panel, the actions and the other features read it ------------------
  int Round = 0;
  bool InBattle = false;
  bool IsBattleFinished = false;
  bool Auto = false;
  bool AFK = false;
  int BattleType = 0;
  int BattleCfgId = 0;
  bool JustAfterBattle = false;
  bool GainOpened = false;
  bool AutoOpened = false;
  bool HasGain = false;
  bool IsGoWild = false;
  bool InGuardPanel = false;

  // For tests: the state a scripted battle would have reached (the battle info's own fields).
  void SetBattleForTest(int battleId, int battleCfgId, int battleType, int round);

 private:
  BattleMgr();
  ~BattleMgr();

  // Handlers (BattleMgrHandlers.cpp).
  void OnSStartBattle();
  void OnSStartOpening();
  void OnSRound(const msg::SRound& m);
  void OnSStartSelectTrick(const msg::SStartSelectTrick& m);
  void OnSCastTrick(const msg::SCastTrick& m);
  void OnSCastTrickStart(const msg::SCastTrickStart& m);
  void OnSCastTrickEnd(const msg::SCastTrickEnd& m);
  void OnSHitBackStart(const msg::SHitBackStart& m);
  void OnSHitBackEnd(const msg::SHitBackEnd& m);
  // The routing of the change messages: hit back, trick, balance, else a standalone action.
  void Route(const Net::Message& m);
  void OnSRoundBalanceStart();
  void OnSRoundBalanceEnd();
  void OnSBattleResult(const msg::SBattleResult& m);
  void OnSAIAction(const msg::SAIAction& m);
  void OnSSummon(const msg::SSummon& m);
  void OnSFlee(const msg::SFlee& m);
  void OnSSetBattleAuto(const msg::SSetBattleAuto& m);
  void OnSGoWild(const msg::SGoWild& m);
  void selectTrickFinished();
  void selectTrickEnd();
  // Hands a closed trick or hit back to a Trick action in serial A: one more pending workflow.
  void playTrick(std::shared_ptr<TrickWorkflow> workflow, int finalTargetSeat);
  // The action of a change message outside every workflow, in serial A.
  void standaloneAction(const std::shared_ptr<Net::Message>& m);
  // Ends what the current battle holds: the speech, the playback, the fighters and trick uses
  // (release), the choosing turn, the workflows and the pending count, the result, the record
  // and the go-wild list.
  void dropBattle();
  // After the line of a battle not shown: the role's map, unless it is still the loaded one.
  static engine::Routine BackToMap(TTSInfoPtr said);
  // Appends a copy of the message to the open record, if any.
  void Record(const Net::Message& m);
  // Closes the open record: appends `last` (when given), writes it and drops it; a fault is
  // logged and the record dropped all the same.
  void CloseRecord(const Net::Message* last);

  ActionController* mActionController = nullptr;
  std::map<int, int> mDicLeftTrickTimes;
  int mActionRootSerialId = 0;
  int mActionSerialId = 0;
  int mActionSerialId2 = 0;
  int mSelectTrickTimerId = 0;
  bool mSelectingTrick = false;
  std::shared_ptr<TrickWorkflow> mTrickWorkflow;
  std::shared_ptr<TrickWorkflow> mHitBackWorkflow;
  std::shared_ptr<BalanceWorkflow> mBalanceWorkflow;
  int mAfterResultWorkflowNum = 0;
  std::shared_ptr<msg::SBattleResult> mBattleResult;
  std::unique_ptr<BattleRecord> mCurrentRecord;
  bool mSkipSkill = false;
  int mBattleId = -1;
  std::vector<std::int64_t> mListGoWildFighterId;
  int mGoWildRound = 0;
  bool mBattleNotShown = false;
  // Leave the lists Init joined.
  std::vector<std::function<void()>> mLeave;
  friend class BattleMgrTestAccess;
};

}  // namespace battle
