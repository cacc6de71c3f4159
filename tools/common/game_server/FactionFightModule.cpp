// FactionFightModule: a short faction fight of the sample world (factionfight.msg), one round of
// the last sixteen on the server's clock, for a role of a sample faction (faction.json) whose
// stored section "factionfight" has it signed up (signedUp; a new role is not, so the fight's
// notices reach no other road). The section may shorten the stages for a road that is walked by
// keys: betSeconds and prepareSeconds (0: kBetSeconds, kPrepareSeconds) and betEndsStage (the
// bet stage ends once the role's bet is taken, whatever time is left). Its opponent is the first
// other sample faction; the round's list holds that one fight in the first division and empty ones
// beside it.
//   the role's login   SFactionFightStage16Info, then SFactionFightStage Bet16 (1) for
//                      the bet's seconds
//   the bet's end      SFactionFight16Remind, SFactionFightStage Prepare16 (2) and
//                      SFactionFightPrepareTime with the prepare's seconds left
//   the prepare's end  SFactionFightPrepareReward (isEnd, the seconds, kPrepareExp experience
//                      credited through the levels' keeper), SFactionFightStage Batttle16 (3);
//                      the role, teamed with the sample member kPartner when it has no team
//                      (the teams' keeper), is taken to the battle map (tables/
//                      FactionFightConstCfg.json battleMapCfgId) with both sides' teams
//                      (SFactionFightTeam): its own team and the sample team of kSampleLeader,
//                      who fights the opponent's first team already; the opponent's second team
//                      is free. The role's team starts with kTeamPoints action points per
//                      member, a sample team with kSampleTeamPoints
//   CFactionFightBet   NotBetStage outside the bet stage or for a faction not in the round's
//                      fight, AlreadyBet, LessCopper (betCopper taken from the purse), Success
//   CFactionFightBetNumber  NotBetStage outside the bet stage, else Success with the sample's
//                      bets on each side (kSampleBets) and the role's own
//   CFactionFightWithTeam   NotBattleStage, OtherTeamInBattle, OpponentNoPoint, MyTeamInBattle,
//                      NoPointToBatlle (battleActionPoint), NotInBattle for a team that is not
//                      the opponent's or a role without its team, else Success and the battle
//                      kFightBattle (a type-5 battle of battles.json) starts; both teams fight
//                      each other (SFactionFightTeamChange each)
//   the fight's battle won or lost  the loser's team has no points left, the winner's has
//                      battleActionPoint fewer, both are free; the sample teams' fight ends the
//                      same way as the role's. A side without points ends the battle stage:
//                      SFactionFightEnd (AllOpponentTeamPointZero or MyTeamPointZero),
//                      SFactionFightFactionWin, SFactionFightResult, SFactionFightStage NoOpen,
//                      and the role is taken back from the battle map
//   the battle stage's end (kBattleSeconds)  SFactionFightEnd TimeEnd, the fight lost the same
//                      way
//   CFactionFightTeamHP  Success with the two sides' hit points left for a team in a battle,
//                      else NotInBattle
//   CFactionFightExit  SFactionFightExit true and the role back from the battle map during the
//                      battle stage, else false
// Nothing runs in a world without the constants table. A fight lives in memory only, one a role
// for the server's run: a new login finds it where it stands (its round and stage told again, the
// teams in the battle stage), or over, when nothing is told. The prepare's experience is had once
// a day: its day is stored with it (prepareRewardDay) in the same write, so the fight a restart
// begins again that day tells a prepare reward of none. A role that the connection's end left on
// the battle map of a fight no longer in its battle stage (over, or none since a restart) is back
// where it stood at its login.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/DeclaredJson.h"
#include "common/game_server/FeatureMaps.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "common/game_server/ZonedTimes.h"
#include "config/ChallengeTables.h"
#include "engine/Fields.h"
#include "net/FactionFightMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace factionfight::msg;
using R = FactionFightResult;

constexpr std::int32_t kNoOpen = 0, kBet16 = 1, kPrepare16 = 2, kBattle16 = 3;
constexpr double kBetSeconds = 60;
constexpr std::int32_t kPrepareSeconds = 30;
constexpr double kBattleSeconds = 300;
constexpr std::int32_t kPrepareExp = 120;
constexpr std::int32_t kFightBattle = 1902;
constexpr std::int32_t kTeamPoints = 10;
// A sample team holds two fights' points.
constexpr std::int32_t kSampleTeamPoints = 20;
constexpr std::int32_t kCopper = 0;  // cfg::Currency
constexpr std::int32_t kSampleBets[2] = {3, 2};
constexpr std::int32_t kFights16 = 16;
// The sample member who teams with a role that has no team, and the sample faction's other
// team; the opponent's two teams.
constexpr std::int64_t kPartner = 90002;
constexpr std::int64_t kSampleLeader = 90003;
constexpr std::int64_t kOurSampleTeam = 9001, kTheirFirstTeam = 9002, kTheirSecondTeam = 9003;
constexpr float kHpLeft = 0.6f, kOpponentHpLeft = 0.4f;

struct FightState {
  bool signedUp = false;
  std::int32_t betSeconds = 0;      // 0: kBetSeconds
  std::int32_t prepareSeconds = 0;  // 0: kPrepareSeconds
  bool betEndsStage = false;
  // The server's day (ZonedDay) whose fight paid the prepare's experience; -1: none. Written with
  // the experience, so a fight begun again after a restart that day pays it no more.
  std::int64_t prepareRewardDay = -1;
  static constexpr auto fields =
      engine::FieldList<&FightState::signedUp, &FightState::betSeconds, &FightState::prepareSeconds,
                        &FightState::betEndsStage, &FightState::prepareRewardDay>{};
};

// A faction of faction.json, as far as the fight names it; its members as far as a team leader.
struct SampleMember {
  std::int64_t roleId = 0;
  static constexpr auto fields = engine::FieldList<&SampleMember::roleId>{};
};
struct SampleFaction {
  std::int32_t id = 0;
  std::string name;
  std::string namePinyin;
  std::vector<SampleMember> members;
  static constexpr auto fields =
      engine::FieldList<&SampleFaction::id, &SampleFaction::name, &SampleFaction::namePinyin,
                        &SampleFaction::members>{};
};
struct SampleRole {
  std::int64_t roleId = 0;
  std::string name;
  std::string namePinyin;
  std::int32_t totalCombat = 0;
  static constexpr auto fields =
      engine::FieldList<&SampleRole::roleId, &SampleRole::name, &SampleRole::namePinyin,
                        &SampleRole::totalCombat>{};
};
struct SampleFactions {
  std::vector<SampleRole> roles;
  std::vector<SampleFaction> factions;
  static constexpr auto fields =
      engine::FieldList<&SampleFactions::roles, &SampleFactions::factions>{};
};

// One role's fight.
struct Fight {
  std::int32_t stage = kNoOpen;
  double stageEndsAt = 0;
  double betSeconds = kBetSeconds;
  std::int32_t prepareSeconds = kPrepareSeconds;
  bool betEndsStage = false;
  SampleFaction own, opponent;
  std::int32_t bet = 0;  // the faction bet on; 0 none
  std::int64_t ownTeam = 0;
  std::map<std::int64_t, MsgFactionFightTeam> ours, theirs;
  bool inBattle = false;           // the role's battle runs
  SFactionFightStage16Info round;  // as told at the fight's first login
};

class FactionFightModule final : public FeatureModule {
 public:
  FactionFightModule() : FeatureModule("FactionFightModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(factionfight::msg::Register);
    state_ = core.Accounts().AddSection<FightState>("factionfight", [] { return FightState{}; });
    maps_.Install(core, "factionfightReturn");
    maps_.ReturnAtLogin([this](const GameRole& role, std::int32_t map) {
      if (!settings_ || map != settings_->battleMapCfgId) return false;
      auto it = fights_.find(role.roleId);
      return it == fights_.end() || it->second.stage != kBattle16;
    });
    Load(core.ServerOptions().worldDir);
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { Login(c, role); });
    core.OnTick([this](GameConnection& c, GameRole& role) { Tick(c, role); });
    core.OnBattleWon([this](GameConnection& c, GameRole& role, std::int32_t battle,
                            const std::map<std::int32_t, std::int32_t>&) {
      if (battle == kFightBattle) BattleEnded(c, role, true);
    });
    core.OnBattleLost([this](GameConnection& c, GameRole& role, std::int32_t battle) {
      if (battle == kFightBattle) BattleEnded(c, role, false);
    });
    core.On<CFactionFightBet>([this](GameConnection& c, const CFactionFightBet& m) { Bet(c, m); });
    core.On<CFactionFightBetNumber>(
        [this](GameConnection& c, const CFactionFightBetNumber& m) { BetNumber(c, m); });
    core.On<CFactionFightWithTeam>(
        [this](GameConnection& c, const CFactionFightWithTeam& m) { Challenge(c, m); });
    core.On<CFactionFightTeamHP>(
        [this](GameConnection& c, const CFactionFightTeamHP& m) { TeamHp(c, m); });
    core.On<CFactionFightExit>([this](GameConnection& c, const CFactionFightExit&) { Exit(c); });
  }

 private:
  void Load(const fs::path& dir) {
    auto log = [this](const std::string& line) { core_->Log(line); };
    std::error_code error;
    const fs::path table = dir / "tables" / "FactionFightConstCfg.json";
    if (fs::exists(table, error)) {
      auto rows =
          content::ReadTable<cfg::FactionFightConstCfg>(table, "FactionFightModule.Load", log);
      if (!rows.empty()) settings_ = rows.begin()->second;
    }
    if (!settings_) return;
    auto json = content::ReadJson(dir / "faction.json", "FactionFightModule.Load", log);
    if (!json) return;
    try {
      declared::ReadFields(*json, factions_, "faction.json");
    } catch (const std::exception& e) {
      core_->Log(std::string("[FactionFightModule.Load] ") + e.what() + "; no fight is held");
      factions_ = SampleFactions{};
    }
  }

  const SampleRole* RoleNamed(std::int64_t roleId) const {
    for (const SampleRole& r : factions_.roles)
      if (r.roleId == roleId) return &r;
    return nullptr;
  }

  MsgFactionFightTeam SampleTeam(std::int64_t teamId, std::int64_t leaderId,
                                 std::int64_t battleWith) const {
    MsgFactionFightTeam t;
    t.teamId = teamId;
    t.teamLeaderId = leaderId;
    if (const SampleRole* r = RoleNamed(leaderId)) {
      t.teamLeaderName = r->name;
      t.teamLeaderPinyin = r->namePinyin;
      t.combat = r->totalCombat;
    }
    t.teamMemberList = {leaderId};
    t.actionPoint = kSampleTeamPoints;
    t.battleWithTeamId = battleWith;
    return t;
  }

  // --- The stages --------------------------------------------------------------------------

  void Login(GameConnection& c, const GameRole& role) {
    if (!settings_ || !state_.Of(role).signedUp) return;
    if (auto kept = fights_.find(role.roleId); kept != fights_.end()) {
      Resume(c, kept->second);
      return;
    }
    const std::int32_t factionId = core_->RoleInfos().InfoOf(role).factionId;
    const SampleFaction* own = nullptr;
    const SampleFaction* opponent = nullptr;
    for (const SampleFaction& f : factions_.factions) {
      if (f.id == factionId && own == nullptr)
        own = &f;
      else if (f.id != factionId && opponent == nullptr)
        opponent = &f;
    }
    if (own == nullptr || opponent == nullptr) {
      core_->Log(Head(c, "Login") + "faction " + std::to_string(factionId) +
                 " has no sample fight");
      return;
    }
    Fight& f = fights_[role.roleId];
    const FightState& stored = state_.Of(role);
    if (stored.betSeconds > 0) f.betSeconds = stored.betSeconds;
    if (stored.prepareSeconds > 0) f.prepareSeconds = stored.prepareSeconds;
    f.betEndsStage = stored.betEndsStage;
    f.own = *own;
    f.opponent = *opponent;
    SFactionFightStage16Info list;
    list.fightStage16.resize(kFights16);
    MsgFactionFight& fight = list.fightStage16[0];
    fight.faction1Id = own->id;
    fight.faction1Name = own->name;
    fight.faction1Pinyin = own->namePinyin;
    fight.faction2Id = opponent->id;
    fight.faction2Name = opponent->name;
    fight.faction2Pinyin = opponent->namePinyin;
    f.round = list;
    core_->Send(c, list);
    Stage(c, f, kBet16, f.betSeconds);
    core_->Log(Head(c, "Login") + "faction " + std::to_string(own->id) + " meets faction " +
               std::to_string(opponent->id) + " in the last sixteen");
  }

  // A new login of a role whose fight is kept: the round and the stage it stands at (the
  // prepare's seconds left, the teams of the battle stage); nothing once it is over. A battle
  // does not outlive its connection.
  void Resume(GameConnection& c, Fight& f) {
    f.inBattle = false;
    if (f.stage == kNoOpen) {
      core_->Log(Head(c, "Login") + "the role's fight is over");
      return;
    }
    core_->Send(c, f.round);
    SFactionFightStage m;
    m.fightStage = f.stage;
    core_->Send(c, m);
    const double left = std::max(0.0, f.stageEndsAt - core_->ClockSeconds());
    if (f.stage == kPrepare16) {
      SFactionFightPrepareTime time;
      time.leftTime = static_cast<std::int32_t>(left);
      core_->Send(c, time);
    }
    if (f.stage == kBattle16) core_->Send(c, Teams(f));
    core_->Log(Head(c, "Login") + "the role's fight goes on at stage " + std::to_string(f.stage) +
               ", " + std::to_string(static_cast<std::int32_t>(left)) + " s left");
  }

  SFactionFightTeam Teams(const Fight& f) const {
    SFactionFightTeam teams;
    for (std::int64_t id : {f.ownTeam, kOurSampleTeam})
      if (auto t = f.ours.find(id); t != f.ours.end()) teams.ourTeam.push_back(t->second);
    for (std::int64_t id : {kTheirFirstTeam, kTheirSecondTeam})
      if (auto t = f.theirs.find(id); t != f.theirs.end()) teams.opponentTeam.push_back(t->second);
    return teams;
  }

  void Stage(GameConnection& c, Fight& f, std::int32_t stage, double seconds) {
    f.stage = stage;
    f.stageEndsAt = core_->ClockSeconds() + seconds;
    SFactionFightStage m;
    m.fightStage = stage;
    core_->Send(c, m);
  }

  void Tick(GameConnection& c, GameRole& role) {
    auto it = fights_.find(c.roleId);
    if (it == fights_.end()) return;
    Fight& f = it->second;
    if (f.stage == kNoOpen || core_->ClockSeconds() < f.stageEndsAt) return;
    switch (f.stage) {
      case kBet16: {
        core_->Send(c, SFactionFight16Remind{});
        Stage(c, f, kPrepare16, f.prepareSeconds);
        SFactionFightPrepareTime left;
        left.leftTime = f.prepareSeconds;
        core_->Send(c, left);
        core_->Log(Head(c, "Tick") + "the prepare stage, " + std::to_string(f.prepareSeconds) +
                   " s");
        return;
      }
      case kPrepare16:
        Battle(c, role, f);
        return;
      case kBattle16:
        // A battle that runs ends the stage once it is over.
        if (f.inBattle) return;
        Finish(c, role, f, false, SFactionFightEnd::TimeEnd);
        return;
      default:
        return;
    }
  }

  void Battle(GameConnection& c, GameRole& role, Fight& f) {
    SFactionFightPrepareReward reward;
    reward.isEnd = true;
    reward.time = f.prepareSeconds;
    std::string why;
    std::int64_t& paidDay = state_.Of(role).prepareRewardDay;
    const std::int64_t today = ZonedDay(core_->UnixSeconds());
    if (paidDay == today) {
      core_->Log(Head(c, "Battle") + "the prepare's experience was had today; none credited");
    } else if (core_->GiveExp(c, role, kPrepareExp, &why)) {
      reward.reward = kPrepareExp;
      paidDay = today;
      core_->Changed(GameCore::Write::Now);
    } else {
      core_->Log(Head(c, "Battle") + "no experience credited: " + why);
    }
    core_->Send(c, reward);
    Stage(c, f, kBattle16, kBattleSeconds);
    if (!core_->InTeam(role) && !core_->FormTeam(c, role, kPartner, &why))
      core_->Log(Head(c, "Battle") + "no team: " + why);
    f.ownTeam = core_->TeamIdOf(role);
    f.ours.clear();
    f.theirs.clear();
    if (f.ownTeam != 0) {
      MsgFactionFightTeam own;
      own.teamId = f.ownTeam;
      own.teamLeaderId = role.roleId;
      own.teamLeaderName = role.name;
      own.teamLeaderPinyin = role.pinyin;
      own.teamMemberList = core_->TeamMembersOf(role);
      own.combat = core_->RoleInfos().InfoOf(role).combat;
      own.actionPoint = kTeamPoints * static_cast<std::int32_t>(own.teamMemberList.size());
      f.ours[own.teamId] = own;
    }
    const std::int64_t theirLeader =
        f.opponent.members.empty() ? 0 : f.opponent.members.front().roleId;
    f.ours[kOurSampleTeam] = SampleTeam(kOurSampleTeam, kSampleLeader, kTheirFirstTeam);
    f.theirs[kTheirFirstTeam] = SampleTeam(kTheirFirstTeam, theirLeader, kOurSampleTeam);
    f.theirs[kTheirSecondTeam] = SampleTeam(kTheirSecondTeam, theirLeader, 0);
    core_->Send(c, Teams(f));
    if (!maps_.Enter(c, role, settings_->battleMapCfgId, &why))
      core_->Log(Head(c, "Battle") + "not taken to the battle map: " + why);
    core_->Log(Head(c, "Battle") + "the battle stage, team " + std::to_string(f.ownTeam) +
               " on map " + std::to_string(settings_->battleMapCfgId));
  }

  // The end of the battle stage for the role's faction.
  void Finish(GameConnection& c, GameRole& role, Fight& f, bool won, std::int32_t reason) {
    SFactionFightEnd end;
    end.fightStage = f.stage;
    end.endStage = reason;
    core_->Send(c, end);
    SFactionFightFactionWin win;
    win.fightStage = f.stage;
    win.factionId = won ? f.own.id : f.opponent.id;
    core_->Send(c, win);
    SFactionFightResult result;
    result.fightStage = f.stage;
    result.fightResult = won;
    result.otherFactionName = f.opponent.name;
    result.otherFactionPinyin = f.opponent.namePinyin;
    core_->Send(c, result);
    Stage(c, f, kNoOpen, 0);
    std::string why;
    if (core_->Places().PlaceOf(role).mapCfgId == settings_->battleMapCfgId &&
        !maps_.Leave(c, role, settings_->battleMapCfgId, &why))
      core_->Log(Head(c, "Finish") + "not taken back: " + why);
    core_->Log(Head(c, "Finish") + (won ? "won" : "lost") + ", reason " + std::to_string(reason));
  }

  // --- Requests ----------------------------------------------------------------------------

  Fight* FightOf(GameConnection& c, const char* method) {
    auto it = fights_.find(c.roleId);
    if (it != fights_.end()) return &it->second;
    core_->Log(Head(c, method) + "no fight for the role");
    return nullptr;
  }

  void Bet(GameConnection& c, const CFactionFightBet& m) {
    SFactionFightBet reply;
    reply.factionId = m.factionId;
    Fight* f = FightOf(c, "Bet");
    GameRole* role = core_->RoleOf(c);
    std::string why;
    if (f == nullptr || role == nullptr || f->stage != kBet16 ||
        (m.factionId != f->own.id && m.factionId != f->opponent.id))
      reply.result = R::NotBetStage;
    else if (f->bet != 0)
      reply.result = R::AlreadyBet;
    else if (!core_->TakeMoney(c, *role, kCopper, settings_->betCopper, &why))
      reply.result = R::LessCopper;
    else
      f->bet = m.factionId;
    // The stage's end is looked at on the next round of the loop.
    if (reply.result == R::Success && f->betEndsStage) f->stageEndsAt = core_->ClockSeconds();
    core_->Send(c, reply);
    core_->Log(Head(c, "Bet") + "on faction " + std::to_string(m.factionId) + ": result " +
               std::to_string(reply.result) + (why.empty() ? "" : " (" + why + ")"));
  }

  void BetNumber(GameConnection& c, const CFactionFightBetNumber&) {
    SFactionFightBetNumber reply;
    Fight* f = FightOf(c, "BetNumber");
    if (f == nullptr || f->stage != kBet16) {
      reply.result = R::NotBetStage;
    } else {
      reply.faction1Number = kSampleBets[0] + (f->bet == f->own.id ? 1 : 0);
      reply.faction2Number = kSampleBets[1] + (f->bet == f->opponent.id ? 1 : 0);
    }
    core_->Send(c, reply);
  }

  void Changed(GameConnection& c, const MsgFactionFightTeam& t) {
    SFactionFightTeamChange m;
    m.teamId = t.teamId;
    m.teamLeaderId = t.teamLeaderId;
    m.teamLeaderName = t.teamLeaderName;
    m.teamLeaderPinyin = t.teamLeaderPinyin;
    m.actionPoint = t.actionPoint;
    m.battleWithTeamId = t.battleWithTeamId;
    core_->Send(c, m);
  }

  void Challenge(GameConnection& c, const CFactionFightWithTeam& m) {
    SFactionFightWithTeam reply;
    Fight* f = FightOf(c, "Challenge");
    GameRole* role = core_->RoleOf(c);
    const std::int32_t need = settings_ ? settings_->battleActionPoint : 0;
    auto them = f ? f->theirs.find(m.teamId) : decltype(f->theirs.end()){};
    auto us = f ? f->ours.find(f->ownTeam) : decltype(f->ours.end()){};
    if (f == nullptr || role == nullptr || f->stage != kBattle16)
      reply.result = R::NotBattleStage;
    else if (them == f->theirs.end() || us == f->ours.end())
      reply.result = R::NotInBattle;
    else if (them->second.battleWithTeamId != 0)
      reply.result = R::OtherTeamInBattle;
    else if (them->second.actionPoint < 1)
      reply.result = R::OpponentNoPoint;
    else if (us->second.battleWithTeamId != 0)
      reply.result = R::MyTeamInBattle;
    else if (us->second.actionPoint < need)
      reply.result = R::NoPointToBatlle;
    core_->Send(c, reply);
    core_->Log(Head(c, "Challenge") + "team " + std::to_string(m.teamId) + ": result " +
               std::to_string(reply.result));
    if (reply.result != R::Success) return;
    std::string why;
    if (!core_->StartBattle(c, *role, kFightBattle, &why)) {
      core_->Log(Head(c, "Challenge") + "the battle does not start: " + why);
      return;
    }
    f->inBattle = true;
    them->second.battleWithTeamId = us->first;
    us->second.battleWithTeamId = them->first;
    Changed(c, us->second);
    Changed(c, them->second);
  }

  // Ends a battle between two teams: the loser has no points left, the winner `need` fewer.
  void Decide(GameConnection& c, MsgFactionFightTeam& winner, MsgFactionFightTeam& loser,
              std::int32_t need) {
    winner.actionPoint = std::max(0, winner.actionPoint - need);
    loser.actionPoint = 0;
    winner.battleWithTeamId = loser.battleWithTeamId = 0;
    Changed(c, winner);
    Changed(c, loser);
  }

  static bool NoPoints(const std::map<std::int64_t, MsgFactionFightTeam>& side) {
    return std::all_of(side.begin(), side.end(),
                       [](const auto& t) { return t.second.actionPoint < 1; });
  }

  void BattleEnded(GameConnection& c, GameRole& role, bool won) {
    auto it = fights_.find(c.roleId);
    if (it == fights_.end() || !it->second.inBattle) return;
    Fight& f = it->second;
    f.inBattle = false;
    auto us = f.ours.find(f.ownTeam);
    if (us == f.ours.end()) return;
    auto them = f.theirs.find(us->second.battleWithTeamId);
    if (them == f.theirs.end()) return;
    const std::int32_t need = settings_->battleActionPoint;
    if (won)
      Decide(c, us->second, them->second, need);
    else
      Decide(c, them->second, us->second, need);
    // The sample teams' battle ends the same way.
    auto sampleOurs = f.ours.find(kOurSampleTeam);
    auto sampleTheirs = f.theirs.find(kTheirFirstTeam);
    if (sampleOurs != f.ours.end() && sampleTheirs != f.theirs.end() &&
        sampleOurs->second.battleWithTeamId == kTheirFirstTeam) {
      if (won)
        Decide(c, sampleOurs->second, sampleTheirs->second, need);
      else
        Decide(c, sampleTheirs->second, sampleOurs->second, need);
    }
    core_->Log(Head(c, "BattleEnded") + (won ? "won" : "lost") + " against team " +
               std::to_string(them->first));
    if (NoPoints(f.theirs))
      Finish(c, role, f, true, SFactionFightEnd::AllOpponentTeamPointZero);
    else if (NoPoints(f.ours))
      Finish(c, role, f, false, SFactionFightEnd::MyTeamPointZero);
  }

  void TeamHp(GameConnection& c, const CFactionFightTeamHP& m) {
    SFactionFightTeamHP reply;
    reply.teamId = m.teamId;
    reply.result = R::NotInBattle;
    if (Fight* f = FightOf(c, "TeamHp"); f != nullptr && f->stage == kBattle16) {
      for (const auto* side : {&f->ours, &f->theirs})
        if (auto t = side->find(m.teamId); t != side->end() && t->second.battleWithTeamId != 0) {
          reply.result = R::Success;
          reply.himselfHP = kHpLeft;
          reply.opponentHP = kOpponentHpLeft;
        }
    }
    core_->Send(c, reply);
  }

  void Exit(GameConnection& c) {
    SFactionFightExit reply;
    GameRole* role = core_->RoleOf(c);
    auto it = fights_.find(c.roleId);
    const bool battle = settings_ && role != nullptr && it != fights_.end() &&
                        it->second.stage == kBattle16 && !it->second.inBattle &&
                        core_->Places().PlaceOf(*role).mapCfgId == settings_->battleMapCfgId;
    reply.Exit = battle;
    std::string why;
    if (battle)
      maps_.Leave(c, *role, settings_->battleMapCfgId, reply, &why);
    else
      core_->Send(c, reply);
    core_->Log(Head(c, "Exit") + (battle ? "left the battle map" : "refused") +
               (why.empty() ? "" : ": " + why));
  }

  RoleSection<FightState> state_;
  FeatureMaps maps_;
  std::optional<cfg::FactionFightConstCfg> settings_;
  SampleFactions factions_;
  std::map<std::int64_t, Fight> fights_;  // by role id
};

}  // namespace

std::unique_ptr<GameModule> MakeFactionFightModule() {
  return std::make_unique<FactionFightModule>();
}

}  // namespace tools
