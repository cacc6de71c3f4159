// TournamentModule: the all-server team tournament of the sample world (allserverfight.msg). The
// role's team is the role with the sample team roles 柳烟 and 秦岳 (team.json's bots 90002 and
// 90003); the tournament stands at its stage of 4.
//   at the role's login  SFight with the stage and SBetrole with the role's standing bet (0:
//                        none)
//   CApplyFight          the role's team of three made through the teams' keeper (STeam: the
//                        role with 90002, then 90003 taken in), then
//                        SApplyFight Success; LevelisLow below kApplyLevel, TeamisNotThree when
//                        the team cannot be made (logged), RoleIsApplied once applied
//   CCheckHasAppliedTeams  SCheckHasAppliedTeams: eleven sample teams, the role's team first
//                        once applied
//   CGoToFOP             SGoToFOP Success at stage 4, then the venue map (MapCfg type 25,
//                        kVenueMap) at its birth point (SEnterMap); NoTeam before the role has
//                        applied, Others (logged) when the map cannot be entered
//   CCheckRank           SCheckRank: the last tournament's four sample teams
//   CCheckBattleRecord   stage 4: pairing 1 decided (its first team won 2 to 1), pairing 2 at
//                        0-0 with its bettors (the role among them once it bet); any other stage
//                        Defeat
//   CBet                 stage 4, a team of pairing 2: the stage's stake in silver taken through
//                        the purses' keeper, SBetrole with the team, then SBet Success; HasBet
//                        once the role bet, SilverisLow when the silver is short, BetTimeisWrong
//                        for another stage or team
//   CPreGuard            SPreGuard: the ended battle kEndedBattle and the running kRunningBattle
//   CGuard               the ended battle (or one not listed): SGuard End; the running one:
//                        SGuard Success, then the battles' keeper plays it to the role
//   CQuitGuard           logged
//   the role's next login  a role the venue request took to the venue is back where it stood
//                        before (FeatureMaps::ReturnAtLogin): the venue has no leave request
// The standing bet and the stage are told at the login only in a world with the tournament's
// table (tables/AllServerFightCfg.json).
// Its section of the stored role: "tournament" (applied, the team bet on).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/FeatureMaps.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "common/game_server/KnockoutBets.h"
#include "engine/Fields.h"
#include "features/tournament/AllServerFightMsg.h"

namespace tools {

namespace {

using namespace allserverfight::msg;

constexpr std::int64_t kMember1 = 90002;
constexpr std::int64_t kMember2 = 90003;
constexpr std::int32_t kStage = 4;
constexpr std::int32_t kVenueMap = 37;
constexpr std::int32_t kApplyLevel = 1;
constexpr std::int64_t kStake = 2000;  // AllServerFightCfg betamounts4
constexpr std::int32_t kEndedBattle = 1941;
constexpr std::int32_t kRunningBattle = 1942;

struct TournamentState {
  bool applied = false;
  std::int64_t betLeader = 0;
  static constexpr auto fields =
      engine::FieldList<&TournamentState::applied, &TournamentState::betLeader>{};
};

// A sample team: its leader's id names it, the members follow the leader's id.
LeaderInfo Team(std::int64_t leader, const char* a, const char* b, const char* c, int won = 0,
                int lost = 0) {
  LeaderInfo t;
  t.wintimes = won;
  t.losetimes = lost;
  t.leaderid = leader;
  t.roleid1 = leader;
  t.roleid2 = leader + 1;
  t.roleid3 = leader + 2;
  t.leadername = a;
  t.rolename1 = a;
  t.rolename2 = b;
  t.rolename3 = c;
  return t;
}

GuardBattleInfo Battle(std::int32_t id, std::int32_t times, const LeaderInfo& one,
                       const LeaderInfo& two) {
  GuardBattleInfo b;
  b.battleid = id;
  b.group = kStage;
  b.times = times;
  b.leaderid1 = one.leaderid;
  b.rolename1 = one.rolename1;
  b.rolename2 = one.rolename2;
  b.rolename3 = one.rolename3;
  b.leaderid2 = two.leaderid;
  b.rolename4 = two.rolename1;
  b.rolename5 = two.rolename2;
  b.rolename6 = two.rolename3;
  return b;
}

const LeaderInfo kTeams[] = {
    Team(93001, "萧远", "白芷", "陆川", 2, 1), Team(93011, "顾长风", "林婉", "程远", 1, 2),
    Team(93021, "沈青", "苏晴", "韩松"),       Team(93031, "周正", "许兰", "叶灵"),
};

class TournamentModule final : public FeatureModule {
 public:
  TournamentModule() : FeatureModule("TournamentModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(allserverfight::msg::Register);
    state_ = core.Accounts().AddSection<TournamentState>("tournament",
                                                         [] { return TournamentState{}; });
    maps_.Install(core, "tournamentReturn");
    // The venue has no way off by request: a stay there ends with its connection.
    maps_.ReturnAtLogin([](const GameRole&, std::int32_t map) { return map == kVenueMap; });
    std::error_code error;
    const bool told = std::filesystem::exists(
        core.ServerOptions().worldDir / "tables" / "AllServerFightCfg.json", error);
    core.OnRoleLogin([this, told](GameConnection& c, const GameRole& role) {
      if (!told) return;
      SFight stage;
      stage.fight = kStage;
      core_->Send(c, stage);
      TellStandingBet<SBetrole>(*core_, c, state_.Of(role).betLeader);
    });
    Serve<CApplyFight>("Apply", &TournamentModule::Apply);
    Serve<CCheckHasAppliedTeams>("Applied", &TournamentModule::Applied);
    Serve<CGoToFOP>("Go", &TournamentModule::Go);
    core.On<CCheckRank>([this](GameConnection& c, const CCheckRank&) { Rank(c); });
    core.On<CCheckBattleRecord>(
        [this](GameConnection& c, const CCheckBattleRecord& m) { Bracket(c, m.fight); });
    core.On<CBet>([this](GameConnection& c, const CBet& m) { Bet(c, m); });
    core.On<CPreGuard>([this](GameConnection& c, const CPreGuard&) { Battles(c); });
    Serve<CGuard>("Guard", [this](GameConnection& c, GameRole& role, const CGuard& m) {
      Guard(c, role, m.battleId);
    });
    core.On<CQuitGuard>([this](GameConnection& c, const CQuitGuard& m) {
      core_->Log(Head(c, "QuitGuard") + "left battle " + std::to_string(m.battleId));
    });
  }

 private:
  void Apply(GameConnection& c, GameRole& role, const CApplyFight&) {
    TournamentState& s = state_.Of(role);
    SApplyFight reply;
    std::string why;
    if (s.applied) {
      reply.applyresult = SApplyFight::RoleIsApplied;
    } else if (core_->RoleInfos().InfoOf(role).level < kApplyLevel) {
      reply.applyresult = SApplyFight::LevelisLow;
    } else if (!core_->FormTeam(c, role, kMember1, &why) ||
               !core_->TakeIntoTeam(c, role, kMember2, &why)) {
      // The team of three comes with the application; one that cannot be made is refused.
      reply.applyresult = SApplyFight::TeamisNotThree;
      core_->Log(Head(c, "Apply") + "no team of three: " + why);
    } else {
      reply.applyresult = SApplyFight::Success;
      s.applied = true;
      core_->Changed(GameCore::Write::Now);
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "Apply") + "result " + std::to_string(reply.applyresult));
  }

  void Applied(GameConnection& c, GameRole& role, const CCheckHasAppliedTeams&) {
    SCheckHasAppliedTeams reply;
    reply.checkapplyteamresult = 1;
    auto add = [&reply](std::int64_t leader, const std::string& name, std::int32_t combat) {
      applyinfo a;
      a.teamleader = leader;
      a.teamleadername = name;
      a.teamcombat = combat;
      reply.listteaminfo.push_back(a);
    };
    if (state_.Of(role).applied)
      add(role.roleId, role.name, core_->RoleInfos().InfoOf(role).combat);
    const char* leaders[] = {"萧远", "顾长风", "沈青", "周正", "韩松", "程远",
                             "陆川", "林婉",   "苏晴", "许兰", "叶灵"};
    std::int32_t combat = 5200;
    std::int64_t id = 93001;
    for (const char* name : leaders) {
      add(id, name, combat);
      id += 10;
      combat -= 150;
    }
    core_->Send(c, reply);
  }

  void Go(GameConnection& c, GameRole& role, const CGoToFOP&) {
    SGoToFOP reply;
    reply.fight = kStage;
    if (!state_.Of(role).applied) {
      reply.goFOPresult = SGoToFOP::NoTeam;
      core_->Send(c, reply);
      core_->Log(Head(c, "Go") + "the role has not applied");
      return;
    }
    reply.goFOPresult = SGoToFOP::Success;
    std::string why;
    if (!maps_.Enter(c, role, kVenueMap, reply, &why)) {
      reply.goFOPresult = SGoToFOP::Others;
      core_->Send(c, reply);
      core_->Log(Head(c, "Go") + why);
      return;
    }
    core_->Log(Head(c, "Go") + "to the venue");
  }

  void Rank(GameConnection& c) {
    SCheckRank reply;
    int place = 1;
    for (const LeaderInfo& t : kTeams) {
      FightRank r;
      r.rank = place++;
      r.roleid1 = t.roleid1;
      r.roleid2 = t.roleid2;
      r.roleid3 = t.roleid3;
      r.rolename1 = t.rolename1;
      r.rolename2 = t.rolename2;
      r.rolename3 = t.rolename3;
      reply.listrank.push_back(r);
    }
    core_->Send(c, reply);
  }

  // The stage's bracket with the bets placed.
  SCheckBattleRecord Stage4(const GameRole& role) const {
    SCheckBattleRecord r;
    r.checkcounterresult = SCheckBattleRecord::Success;
    r.counterlist1 = {kTeams[0], kTeams[1]};
    r.counterlist2 = {kTeams[2], kTeams[3]};
    r.betleaderid2sets42[kTeams[2].leaderid].betrole = {92001, 92002};
    r.betleaderid2sets42[kTeams[3].leaderid].betrole = {92003};
    MarkBettor(r, kStage, state_.Of(role).betLeader, role.roleId, &Betroles::betrole);
    return r;
  }

  void Bracket(GameConnection& c, std::int32_t fight) {
    GameRole* role = Role(c, "Bracket");
    if (role == nullptr) return;
    core_->Send(c, fight == kStage ? Stage4(*role) : SCheckBattleRecord{});
  }

  void Bet(GameConnection& c, const CBet& m) {
    GameRole* role = Role(c, "Bet");
    if (role == nullptr) return;
    const bool open = m.fight == kStage && OpenForBets(Stage4(*role), kStage, m.betleaderid);
    AnswerBet<SBet, SBetrole>(*core_, c, *role, m, open, kStake, state_.Of(*role).betLeader,
                              Head(c, "Bet"));
  }

  void Battles(GameConnection& c) {
    SPreGuard reply;
    reply.battleIdInfos = {Battle(kEndedBattle, 3, kTeams[0], kTeams[1]),
                           Battle(kRunningBattle, 1, kTeams[2], kTeams[3])};
    core_->Send(c, reply);
  }

  void Guard(GameConnection& c, GameRole&, std::int32_t battleId) {
    SGuard reply;
    reply.guardresult = battleId == kRunningBattle ? SGuard::Success : SGuard::End;
    core_->Send(c, reply);
    core_->Log(Head(c, "Guard") + "battle " + std::to_string(battleId) + ": result " +
               std::to_string(reply.guardresult));
  }

  RoleSection<TournamentState> state_;
  FeatureMaps maps_;
};

}  // namespace

std::unique_ptr<GameModule> MakeTournamentModule() {
  return std::make_unique<TournamentModule>();
}

}  // namespace tools
