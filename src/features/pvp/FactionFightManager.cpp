/*
 * Mirrors the faction fight as the server sends it, answers questions about it and sends the
 * player's requests. Init ties the server messages to the handlers; a handler updates the state
 * before it raises a FactionFightEvents event, while reminders, endings and results become queued
 * notices. Much hangs on fightStage: RoundList maps a stage to one of four fight lists, and
 * opponent, bets and winners are looked up there. The preparation count-down runs on a timer of
 * its own, which has to be stopped before the object is wiped.
 */
#include "features/pvp/FactionFightManager.h"

#include <memory>
#include <utility>

#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "config/ChallengeEnums.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "features/pvp/ChosenName.h"
#include "hub/FactionEvents.h"
#include "hub/IActivities.h"
#include "hub/IFaction.h"
#include "hub/ITeam.h"
#include "login/OnlineMgr.h"
#include "shell/NoticeViewContext.h"
#include "shell/ProjectUtils.h"
#include "shell/RewardContext.h"
#include "shell/ViewQueue.h"

using namespace factionfight::msg;

namespace pvp {

namespace {

const engine::Resets::Entry kMgrEntry{"FactionFightManager", engine::Resets::kFeatures,
                                      &FactionFightManager::Reset};

using Fight = FactionFightManager::Fight;
using Team = FactionFightManager::Team;

// One division of a round list whose whole count of fights is `whole`.
std::vector<Fight> Division(const std::vector<Fight>& list, std::size_t whole, bool jia) {
  // The split takes the list together with the round's full count. The chosen half is moved out of
  // the local result, so the caller owns a copy that later messages do not touch.
  Divisions d = SplitDivisions(list, whole);
  return jia ? std::move(d.jia) : std::move(d.yi);
}

bool Holds(const Fight& f, int factionId) {
  return f.faction1Id == factionId || f.faction2Id == factionId;
}

std::string ActivityName() {
  return hub::Activities().ActivityTTSName(FactionFightManager::kActivityFactionFight);
}

// Without a queue the pop-up is dropped, not kept for later; the log names the handler that lost
// it.
void Queue(ViewContextPtr context, const char* method) {
  if (ViewQueue* queue = ViewQueue::Instance())
    queue->Add(std::move(context));
  else
    engine::Log::Error(std::string("[FactionFightManager.") + method +
                       "] there is no pop-up queue");
}

void Notice(const std::string& text, const char* method) {
  Queue(std::make_shared<NoticeViewContext>(text), method);
}

int MyFactionId() {
  return hub::Faction().FactionId();
}

// Null when the id is not listed. The pointer leads into the vector, so it must not be kept past
// the next team message, which swaps the lists.
const Team* Find(const std::vector<Team>& teams, std::int64_t teamId) {
  for (const Team& t : teams)
    if (t.teamId == teamId) return &t;
  return nullptr;
}

// A server team list as one entry per team, in the server's order; a repeated id keeps the
// later entry in the first one's place.
std::vector<Team> TeamsOf(const std::vector<Team>& listed, const char* which) {
  std::vector<Team> out;
  for (const Team& t : listed) {
    engine::Log::Info(std::string("OnSFactionFightTeam.") + which + "TeamId:" +
                      std::to_string(t.teamId) + ":" + std::to_string(t.battleWithTeamId));
    bool repeated = false;
    // Ids must be unique here because Find stops at the first match: a duplicate left in would
    // hide the newer entry, and a later team change would reach just one of the two.
    for (Team& held : out)
      if (held.teamId == t.teamId) {
        engine::Log::Warning("[FactionFightManager.OnSFactionFightTeam] team " +
                             std::to_string(t.teamId) + " listed twice: the later entry kept");
        held = t;
        repeated = true;
      }
    if (!repeated) out.push_back(t);
  }
  return out;
}

// An unknown team gives an empty name, so callers can build their text without testing for null.
std::string LeaderName(const Team* team, bool isTTS) {
  if (team == nullptr) return {};
  return isTTS ? ChosenName(team->teamLeaderName, team->teamLeaderPinyin) : team->teamLeaderName;
}

}  // namespace

FactionFightManager& FactionFightManager::Instance() {
  static FactionFightManager ins;
  return ins;
}

void FactionFightManager::Init() {
  // The handlers capture this. That stays valid because Instance holds a function-local static,
  // and Reset and ClearRoleState assign into that same object instead of replacing it.
  SFactionFightExit::handler.Set([this](SFactionFightExit& m) { OnSFactionFightExit(m); });
  SFactionFightStage::handler.Set([this](SFactionFightStage& m) { OnSFactionFightStage(m); });
  SFactionFightStage16Info::handler.Set(
      [this](SFactionFightStage16Info& m) { OnSFactionFightStage16Info(m); });
  SFactionFightStage8Info::handler.Set(
      [this](SFactionFightStage8Info& m) { OnSFactionFightStage8Info(m); });
  SFactionFightStage4Info::handler.Set(
      [this](SFactionFightStage4Info& m) { OnSFactionFightStage4Info(m); });
  SFactionFightStage1Info::handler.Set(
      [this](SFactionFightStage1Info& m) { OnSFactionFightStage1Info(m); });
  SFactionFightTeam::handler.Set([this](SFactionFightTeam& m) { OnSFactionFightTeam(m); });
  SFactionFightTeamChange::handler.Set(
      [this](SFactionFightTeamChange& m) { OnSFactionFightTeamChange(m); });
  SFactionFightBet::handler.Set([this](SFactionFightBet& m) { OnSFactionFightBet(m); });
  SFactionFightWithTeam::handler.Set(
      [this](SFactionFightWithTeam& m) { OnSFactionFightWithTeam(m); });
  SFactionFightTeamHP::handler.Set([this](SFactionFightTeamHP& m) { OnSFactionFightTeamHP(m); });
  SFactionFightFactionWin::handler.Set(
      [this](SFactionFightFactionWin& m) { OnSFactionFightFactionWin(m); });
  SFactionFightEnd::handler.Set([this](SFactionFightEnd& m) { OnSFactionFightEnd(m); });
  SFactionFightResult::handler.Set([this](SFactionFightResult& m) { OnSFactionFightResult(m); });
  SFactionFightPrepareReward::handler.Set(
      [this](SFactionFightPrepareReward& m) { OnSFactionFightPrepareReward(m); });
  SFactionFightPrepareTime::handler.Set(
      [this](SFactionFightPrepareTime& m) { OnSFactionFightPrepareTime(m); });
  SFactionFight16Remind::handler.Set(
      [this](SFactionFight16Remind& m) { OnSFactionFight16Remind(m); });
  SFactionFight8Remind::handler.Set([this](SFactionFight8Remind& m) { OnSFactionFight8Remind(m); });
  SFactionFight4Remind::handler.Set([this](SFactionFight4Remind& m) { OnSFactionFight4Remind(m); });
  SFactionFight1Remind::handler.Set([this](SFactionFight1Remind& m) { OnSFactionFight1Remind(m); });
  SFactionFightBetNumber::handler.Set(
      [this](SFactionFightBetNumber& m) { OnSFactionFightBetNumber(m); });
  // The row is copied once, here. ClearRoleState therefore has to carry constCfg over; without
  // that the stake, betCopper, would be lost at a change of role.
  if (const cfg::FactionFightConstCfg* row = cfg::FactionFightConstCfg::First())
    constCfg = *row;
  else
    engine::Log::Error("[FactionFightManager.Init] no faction fight constants: zeros kept");
}

void FactionFightManager::Reset() {
  FactionFightManager& ins = Instance();
  // The timer goes first: the assignment overwrites cutDownTimeId and countdownRunning_, after
  // which a running timer could no longer be cancelled. Unlike ClearRoleState this also drops
  // constCfg, so the constants need Init again.
  ins.StopCountdown();
  ins = FactionFightManager();
}

void FactionFightManager::ClearRoleState() {
  StopCountdown();
  // Saved before the wipe and put back after it, as the constants do not belong to a role.
  const cfg::FactionFightConstCfg kept = constCfg;
  *this = FactionFightManager();
  constCfg = kept;
}

// --- Division lists --------------------------------------------------------------------------

std::vector<Fight> FactionFightManager::GetFactionFightJia16Info() const {
  return Division(fight16Info, 16, true);
}
std::vector<Fight> FactionFightManager::GetFactionFightYi16Info() const {
  return Division(fight16Info, 16, false);
}
std::vector<Fight> FactionFightManager::GetFactionFightJia8Info() const {
  return Division(fight8Info, 8, true);
}
std::vector<Fight> FactionFightManager::GetFactionFightYi8Info() const {
  return Division(fight8Info, 8, false);
}
std::vector<Fight> FactionFightManager::GetFactionFightJia4Info() const {
  return Division(fight4Info, 4, true);
}
std::vector<Fight> FactionFightManager::GetFactionFightYi4Info() const {
  return Division(fight4Info, 4, false);
}
std::vector<Fight> FactionFightManager::GetFactionFightJia1Info() const {
  // The last round is split as a list of 4 fights, like the round before it, not as a single one.
  // FactionBetPanel relies on this order when it tells the fight at index 0 from the others.
  return Division(fight1Info, 4, true);
}
std::vector<Fight> FactionFightManager::GetFactionFightYi1Info() const {
  return Division(fight1Info, 4, false);
}

std::vector<Fight> FactionFightManager::GetCurrentBetFactionFight() const {
  // Bets exist for the first division alone, and just in the opening stage of each round: 1, 4, 7
  // and 10. Stage 5, for example, gives an empty list, which the bet panel speaks as having no
  // fights to bet on.
  switch (fightStage) {
    case 1:
      return GetFactionFightJia16Info();
    case 4:
      return GetFactionFightJia8Info();
    case 7:
      return GetFactionFightJia4Info();
    case 10:
      return GetFactionFightJia1Info();
    default:
      return {};
  }
}

// Reuses the const overload so that the stage mapping exists once. Casting const away is valid
// because this overload runs on a non-const manager.
std::vector<Fight>* FactionFightManager::RoundList(int stage) {
  return const_cast<std::vector<Fight>*>(std::as_const(*this).RoundList(stage));
}

const std::vector<Fight>* FactionFightManager::RoundList(int stage) const {
  // The gate is needed before the division: stage 0 would give -1 / 3, which C++ truncates to 0,
  // and so pick fight16Info. Past it three stages share a list: 4, 5 and 6 all give 1, fight8Info.
  // Null tells the caller that the stage has no round.
  if (!InTournament(stage)) return nullptr;
  switch ((stage - 1) / 3) {
    case 0:
      return &fight16Info;
    case 1:
      return &fight8Info;
    case 2:
      return &fight4Info;
    default:
      return &fight1Info;
  }
}

// The pointer leads into the stored list, so what a caller writes stays in the manager. It is good
// until that round's next message replaces the list; null means no round or no fight of this
// faction.
Fight* FactionFightManager::getFactionFightInThisStage(int stage, int factionId) {
  std::vector<Fight>* list = RoundList(stage);
  if (list == nullptr) return nullptr;
  for (Fight& f : *list)
    if (Holds(f, factionId)) return &f;
  return nullptr;
}

// --- The opponent and the division -----------------------------------------------------------

void FactionFightManager::getCurrentStageMyFactionOpponentInfo() {
  // -1 records a lookup that found no fight, as opposed to -2, which the getters take as not
  // looked up yet. An id of 0 can also result: the player's faction has a fight, but the other
  // side is empty.
  opponentId = -1;
  const std::vector<Fight>* list = RoundList(fightStage);
  if (list == nullptr) return;
  const int mine = MyFactionId();
  for (const Fight& f : *list) {
    if (f.faction1Id == mine) {
      opponentId = f.faction2Id;
      opponentName = f.faction2Name;
      opponentPinyin = f.faction2Pinyin;
      return;
    }
    if (f.faction2Id == mine) {
      opponentId = f.faction1Id;
      opponentName = f.faction1Name;
      opponentPinyin = f.faction1Pinyin;
      return;
    }
  }
}

int FactionFightManager::GetOpponentFactionId() {
  // Looks up just once. A new round's opponent does not come from here but from
  // OnSFactionFightStage, which repeats the lookup at the prepare stage.
  if (opponentId == -2) getCurrentStageMyFactionOpponentInfo();
  return opponentId;
}

std::string FactionFightManager::GetOpponentFactionName(bool isTTS) {
  if (opponentName.empty()) getCurrentStageMyFactionOpponentInfo();
  return isTTS ? ChosenName(opponentName, opponentPinyin) : opponentName;
}

bool FactionFightManager::GetMyFactionInFight() {
  if (!IsPrepareStage(fightStage) && !IsBattleStage(fightStage)) return false;
  if (opponentId == -2) getCurrentStageMyFactionOpponentInfo();
  // Above 0 rules out both -1, no fight found, and 0, a bye: in neither case is there anyone to
  // fight.
  return opponentId > 0;
}

// Answers 1 for jia, 2 for yi and 0 for neither. It uses the round arithmetic of RoundList but
// needs the split lists, because a whole round does not tell the division. GetFightLevelDescribe
// takes the number as it is and turns 0 into an empty text.
int FactionFightManager::GetMyFactionFightLevel(int stage) const {
  if (!InTournament(stage)) return 0;
  std::vector<Fight> jia, yi;
  switch ((stage - 1) / 3) {
    case 0:
      jia = GetFactionFightJia16Info(), yi = GetFactionFightYi16Info();
      break;
    case 1:
      jia = GetFactionFightJia8Info(), yi = GetFactionFightYi8Info();
      break;
    case 2:
      jia = GetFactionFightJia4Info(), yi = GetFactionFightYi4Info();
      break;
    default:
      jia = GetFactionFightJia1Info(), yi = GetFactionFightYi1Info();
  }
  const int mine = MyFactionId();
  for (const Fight& f : jia)
    if (Holds(f, mine)) return 1;
  for (const Fight& f : yi)
    if (Holds(f, mine)) return 2;
  return 0;
}

std::string FactionFightManager::GetFightLevelDescribe(int fightLevel, bool isTTS) {
  const int id = fightLevel == 1 ? TTS_FIGHTLEVEL_JIA : fightLevel == 2 ? TTS_FIGHTLEVEL_YI : 0;
  if (id == 0) return {};
  return isTTS ? Utils::GetTTSText(id) : Utils::GetString(id);
}

std::string FactionFightManager::GetFightStageDescribe(int stage, bool isTTS) {
  if (!InTournament(stage)) return {};
  // The table is in round order: stage 8 gives (8 - 1) / 3 = 2, TTS_FIGHTSTAGE_4. The test above
  // is what keeps the index inside it, so a longer tournament range would need more entries here.
  static constexpr int kRounds[] = {TTS_FIGHTSTAGE_16, TTS_FIGHTSTAGE_8, TTS_FIGHTSTAGE_4,
                                    TTS_FIGHTSTAGE_1};
  const int id = kRounds[(stage - 1) / 3];
  return isTTS ? Utils::GetTTSText(id) : Utils::GetString(id);
}

// --- Teams ------------------------------------------------------------------------------------

const Team* FactionFightManager::GetOpponentTeam(std::int64_t teamId) const {
  return Find(opponentTeams, teamId);
}

const Team* FactionFightManager::GetOurTeam(std::int64_t teamId) const {
  return Find(ourTeams, teamId);
}

std::string FactionFightManager::GetOpponentTeamLeaderName(std::int64_t teamId, bool isTTS) const {
  return LeaderName(GetOpponentTeam(teamId), isTTS);
}

std::string FactionFightManager::GetOurTeamLeaderName(std::int64_t teamId, bool isTTS) const {
  return LeaderName(GetOurTeam(teamId), isTTS);
}

// --- Requests --------------------------------------------------------------------------------

bool FactionFightManager::BetCheck(int factionId) const {
  if (factionId < 1) {
    engine::Log::Error("[FactionFightManager.FactionFightBet]bet factionId=0");
    return false;
  }
  // Outside the bet stages the check passes and the server decides; its NotBetStage answer has a
  // text of its own in the bet panel. Within one, a fight with an empty side is refused, while a
  // faction that is not in the list passes.
  if (!IsBetStage(fightStage)) return true;
  for (const Fight& f : GetCurrentBetFactionFight()) {
    if (!Holds(f, factionId)) continue;
    if (f.faction1Id == 0 || f.faction2Id == 0) {
      engine::Log::Error("[FactionFightManager.FactionFightBet]bet group have factionId=0");
      return false;
    }
    break;
  }
  return true;
}

// True means sent, not accepted: the outcome comes with SFactionFightBet. After false no reply
// will come, so a caller that shows a wait must end it itself.
bool FactionFightManager::FactionFightBet(int factionId) {
  if (!BetCheck(factionId)) return false;
  CFactionFightBet bet;
  bet.fightStage = fightStage;
  bet.factionId = factionId;
  OnlineMgr::Ins().Send<SFactionFightBet>(bet);
  return true;
}

bool FactionFightManager::GetFactionFightNumber(int factionId) {
  if (!BetCheck(factionId)) return false;
  CFactionFightBetNumber ask;
  ask.factionId = factionId;
  OnlineMgr::Ins().Send<SFactionFightBetNumber>(ask);
  return true;
}

// The first check that fails is returned, so the caller can say why. teamId is the opposing team;
// the player's own comes from the hub and must be in ourTeams, so both lists have to have arrived
// with OnSFactionFightTeam before a fight can be sent.
FactionFightManager::FightCheck FactionFightManager::FightWithTeam(std::int64_t teamId) {
  if (!IsBattleStage(fightStage)) {
    engine::Log::Error("[FactionFightManager.FightWithTeam]not in battle stage");
    return FightCheck::NotBattleStage;
  }
  if (GetOpponentTeam(teamId) == nullptr) {
    engine::Log::Error("[FactionFightManager.FightWithTeam]not this teamId opponent");
    return FightCheck::NotOpponentTeam;
  }
  if (GetOurTeam(hub::Team().TeamId()) == nullptr) {
    engine::Log::Error("[FactionFightManager.FightWithTeam]our teams not this teamId");
    return FightCheck::NotOurTeam;
  }
  CFactionFightWithTeam fight;
  fight.fightStage = fightStage;
  fight.teamId = teamId;
  OnlineMgr::Ins().Send<SFactionFightWithTeam>(fight);
  return FightCheck::Sent;
}

bool FactionFightManager::GetTeamSurplusHpInBattle(std::int64_t teamId) {
  bool sent = false;
  // A battleWithTeamId of 0 means the team is not in a battle, and then nothing is asked. The two
  // lists are tested one after the other, each paired with its own faction id, and the method
  // answers false when neither test sent a request.
  auto ask = [&](int factionId) {
    CFactionFightTeamHP hp;
    hp.factionId = factionId;
    hp.teamId = teamId;
    OnlineMgr::Ins().Send<SFactionFightTeamHP>(hp);
    sent = true;
  };
  const Team* theirs = GetOpponentTeam(teamId);
  if (theirs != nullptr && theirs->battleWithTeamId != 0) ask(GetOpponentFactionId());
  const Team* ours = GetOurTeam(teamId);
  if (ours != nullptr && ours->battleWithTeamId != 0) ask(MyFactionId());
  return sent;
}

void FactionFightManager::FactionFightExit() {
  OnlineMgr::Ins().Send<SFactionFightExit>(CFactionFightExit{});
}

// --- Server messages -------------------------------------------------------------------------

void FactionFightManager::OnSFactionFightExit(const SFactionFightExit& msg) {
  exit = msg.Exit;
  FactionFightEvents::OnFactionFightExit.Raise();
}

void FactionFightManager::OnSFactionFightStage(const SFactionFightStage& msg) {
  fightStage = msg.fightStage;
  // The first bet stage starts a new tournament, so lists of later rounds still held are from an
  // earlier one; if kept, the bet panel would offer them as rounds. fight16Info is left alone, as
  // its own message replaces it whole.
  if (fightStage == cfg::FactionFightStage::Bet16) {
    fight8Info.clear();
    fight4Info.clear();
    fight1Info.clear();
  }
  if (IsPrepareStage(fightStage)) {
    // The list is used without a null test, so whatever IsPrepareStage accepts must be a stage
    // RoundList maps. Fights that arrive after this message keep the fightResult they were sent
    // with.
    std::vector<Fight>* list = RoundList(fightStage);
    if (!list->empty()) {
      // Renews the cached opponent for the new round; the getters would go on answering with the
      // last one, since they look up again only from -2 or an empty name.
      getCurrentStageMyFactionOpponentInfo();
      // A bye is a win of the side that is there; every other fight starts undecided.
      for (Fight& f : *list) f.fightResult = f.faction2Id == 0 ? 1 : f.faction1Id == 0 ? 2 : 0;
    }
  }
  engine::Log::Info("fightStage:" + std::to_string(fightStage));
  // Raised last, so a listener that asks the manager already finds the new stage, opponent and
  // results.
  FactionFightEvents::OnFightStageChange.Raise(fightStage);
}

void FactionFightManager::OnSFactionFightStage16Info(const SFactionFightStage16Info& msg) {
  // Replaces the round whole, which ends any pointer into it. No event is raised: a panel that
  // holds copies sees the change at its next fetch. The handlers of the later rounds work the same
  // way.
  fight16Info = msg.fightStage16;
  engine::Log::Info("fight16Info:" + std::to_string(fight16Info.size()));
}

void FactionFightManager::OnSFactionFightStage8Info(const SFactionFightStage8Info& msg) {
  fight8Info = msg.fightStage8;
  engine::Log::Info("fight8Info:" + std::to_string(fight8Info.size()));
}

void FactionFightManager::OnSFactionFightStage4Info(const SFactionFightStage4Info& msg) {
  fight4Info = msg.fightStage4;
  engine::Log::Info("fight4Info:" + std::to_string(fight4Info.size()));
}

void FactionFightManager::OnSFactionFightStage1Info(const SFactionFightStage1Info& msg) {
  fight1Info = msg.fightStage1;
  engine::Log::Info("fight1Info:" + std::to_string(fight1Info.size()));
}

void FactionFightManager::OnSFactionFightTeam(const SFactionFightTeam& msg) {
  // Both lists are built aside and then swapped in, so a team that left is gone as well; nothing
  // is merged with what was held.
  std::vector<Team> theirs = TeamsOf(msg.opponentTeam, "opponent");
  std::vector<Team> ours = TeamsOf(msg.ourTeam, "our");
  opponentTeams.swap(theirs);
  ourTeams.swap(ours);
}

void FactionFightManager::OnSFactionFightTeamChange(const SFactionFightTeamChange& msg) {
  engine::Log::Info("changteamId:" + std::to_string(msg.teamId));
  // Opponents are searched before our own teams, and the first hit is updated in place. The cast
  // is valid because both vectors belong to this non-const manager.
  Team* team = const_cast<Team*>(GetOpponentTeam(msg.teamId));
  if (team == nullptr) team = const_cast<Team*>(GetOurTeam(msg.teamId));
  if (team != nullptr) {
    team->teamLeaderId = msg.teamLeaderId;
    // With an empty name the held name and pinyin both stay, so a change of points or battle alone
    // does not blank the spoken leader.
    if (!msg.teamLeaderName.empty()) {
      team->teamLeaderName = msg.teamLeaderName;
      team->teamLeaderPinyin = msg.teamLeaderPinyin;
    }
    team->actionPoint = msg.actionPoint;
    team->battleWithTeamId = msg.battleWithTeamId;
    engine::Log::Info("SFactionFightTeamChange:teamLeaderName=" + team->teamLeaderName +
                      ",battleWithTeamId=" + std::to_string(team->battleWithTeamId) +
                      ",actionPoint=" + std::to_string(team->actionPoint));
  }
  // Raised for an unlisted team too, so a listener that looks the id up must expect null.
  FactionFightEvents::OnFightTeamChange.Raise(msg.teamId);
}

void FactionFightManager::OnSFactionFightBet(const SFactionFightBet& msg) {
  if (msg.result == FactionFightResult::Success) {
    // Stored before the event because the bet panel fetches the fights again after the reply and
    // reads yourBet from them. In a fight of 5 against 9, a bet on 9 stores 2.
    if (Fight* f = getFactionFightInThisStage(fightStage, msg.factionId))
      f->yourBet = f->faction1Id == msg.factionId ? 1 : 2;
  }
  FactionFightEvents::OnFactionFightBet.Raise(msg.result);
}

void FactionFightManager::OnSFactionFightWithTeam(const SFactionFightWithTeam& msg) {
  FactionFightEvents::OnFactionFightWithTeam.Raise(msg.result);
}

void FactionFightManager::OnSFactionFightTeamHP(const SFactionFightTeamHP& msg) {
  FactionFightEvents::OnFightTeamHPChange.Raise(msg);
}

void FactionFightManager::OnSFactionFightFactionWin(const SFactionFightFactionWin& msg) {
  // Goes by the message's stage, not fightStage, so a result that comes after the stage has moved
  // on still lands in its own round. With 5 against 9, a win of 5 stores 1. A faction without a
  // fight there changes nothing.
  if (Fight* f = getFactionFightInThisStage(msg.fightStage, msg.factionId))
    f->fightResult = f->faction1Id == msg.factionId ? 1 : 2;
}

void FactionFightManager::OnSFactionFightBetNumber(const SFactionFightBetNumber& msg) {
  FactionFightEvents::OnFightBetNumber.Raise(msg);
}

// --- Notices and the count-down --------------------------------------------------------------

void FactionFightManager::Remind(int stage) {
  // The round is named from the stage passed in, not from fightStage: each reminder handler gives
  // its round's prepare stage, so the text is right even while another stage is running.
  Notice(
      ActivityName() + GetFightStageDescribe(stage, true) + Utils::GetTTSText(TTS_ABOUT_TO_START),
      "Remind");
}

void FactionFightManager::OnSFactionFight16Remind(const SFactionFight16Remind&) {
  Remind(cfg::FactionFightStage::Prepare16);
}
void FactionFightManager::OnSFactionFight8Remind(const SFactionFight8Remind&) {
  Remind(cfg::FactionFightStage::Prepare8);
}
void FactionFightManager::OnSFactionFight4Remind(const SFactionFight4Remind&) {
  Remind(cfg::FactionFightStage::Prepare4);
}
void FactionFightManager::OnSFactionFight1Remind(const SFactionFight1Remind&) {
  Remind(cfg::FactionFightStage::Prepare1);
}

void FactionFightManager::OnSFactionFightEnd(const SFactionFightEnd& msg) {
  FactionFightEvents::OnFightTimeEnd.Raise();
  const std::string name = ActivityName();
  std::string text;
  switch (msg.endStage) {
    case SFactionFightEnd::MyTeamPointZero:
      text = Utils::GetTTSText(TTS_TIP_YOUERTEAM_NO_POINT, {name});
      break;
    case SFactionFightEnd::AllOpponentTeamPointZero:
      text = Utils::GetTTSText(TTS_TIP_ALL_OPPONENT_NO_POINT, {name});
      break;
    case SFactionFightEnd::TimeEnd:
      text = Utils::GetTTSText(TTS_TIP_NO_TIME, {name, name});
      break;
    case SFactionFightEnd::OpponentNoTeam:
      text = Utils::GetTTSText(TTS_TIP_NO_OPPONENT, {name, GetOpponentFactionName(true)});
      break;
    default:
      engine::Log::Warning("[FactionFightManager.OnSFactionFightEnd] unknown end " +
                           std::to_string(msg.endStage));
  }
  Notice(text, "OnSFactionFightEnd");
}

void FactionFightManager::OnSFactionFightResult(const SFactionFightResult& msg) {
  // The division is looked up in the lists for the message's stage, so that round must still be
  // held. If the player's faction is not in it, the level is 0 and that part of the sentence stays
  // empty.
  Notice(Utils::GetTTSText(msg.fightResult ? TTS_VICTORY : TTS_DEFEATED,
                           {GetFightLevelDescribe(GetMyFactionFightLevel(msg.fightStage), true),
                            GetFightStageDescribe(msg.fightStage, true),
                            ChosenName(msg.otherFactionName, msg.otherFactionPinyin)}),
         "OnSFactionFightResult");
}

void FactionFightManager::OnSFactionFightPrepareReward(const SFactionFightPrepareReward& msg) {
  auto context = std::make_shared<SimpleRewardViewContext>();
  // A reference into the context, which has to be filled before the context is moved into the
  // queue at the end.
  RewardContext& r = *context->rewardContext;
  r.title = Utils::GetString(TTS_TITLE_PREPARE_EXP);
  if (msg.isEnd) {
    // Closes the open panels in this case alone, and before the pop-up is queued; the other branch
    // leaves them as they are.
    ProjectUtils::CloseAllPanel(nullptr, false, false);
    r.tts = Utils::GetTTSText(TTS_END_PREPARE_EXP, {Utils::SecondToTime(msg.time, true, false),
                                                    Utils::GetNumberTTSText(msg.reward)});
    r.info = Utils::GetString(TTS_END_PREPARE_EXP,
                              {Utils::SecondToTime(msg.time, false, false), msg.reward});
  } else {
    // tts and info use the same text id, so both lists must give the time, reward, hour and minute
    // in the same order. They differ in form: the spoken one passes its numbers through
    // GetNumberTTSText.
    r.tts = Utils::GetTTSText(
        TTS_QUIT_PREPARE_EXP,
        {Utils::SecondToTime(msg.time, true, false), Utils::GetNumberTTSText(msg.reward),
         Utils::GetNumberTTSText(msg.hour), Utils::GetNumberTTSText(msg.minute)});
    r.info = Utils::GetString(TTS_QUIT_PREPARE_EXP, {Utils::SecondToTime(msg.time, false, false),
                                                     msg.reward, msg.hour, msg.minute});
  }
  Queue(std::move(context), "OnSFactionFightPrepareReward");
}

void FactionFightManager::OnSFactionFightPrepareTime(const SFactionFightPrepareTime& msg) {
  // A further message restarts the count from the server's figure. The old timer must be cancelled
  // before its id is overwritten: two running together would take 2 off per round of ticks.
  prepareSurplusTime = msg.leftTime;
  StopCountdown();
  cutDownTimeId = TimeUtil::RepeatCall(
      1, 1, [](const std::vector<std::any>&) { FactionFightManager::Instance().cutdown(); });
  countdownRunning_ = true;
}

// One tick of the timer. With prepareSurplusTime 3 the listeners get 2, 1 and 0, and the timer is
// stopped right after the 0. Outside a prepare stage a tick neither counts down nor raises the
// event.
void FactionFightManager::cutdown() {
  if (!IsPrepareStage(fightStage)) return;
  --prepareSurplusTime;
  FactionFightEvents::OnPrepareStageSurplusTime.Raise(prepareSurplusTime);
  if (prepareSurplusTime < 1) StopCountdown();
}

void FactionFightManager::StopCountdown() {
  // The flag, not the id, tells whether a timer is running, so a second call cancels nothing and
  // an id left from an earlier timer is not used again.
  if (countdownRunning_) TimeUtil::CancelCall(cutDownTimeId);
  countdownRunning_ = false;
}

}  // namespace pvp
