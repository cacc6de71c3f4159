// TournamentModule: the all-server team tournament of the sample world (allserverfight.msg). The
// role's team is the role with the sample team roles 柳烟 and 秦岳 (team.json's bots 90002 and
// 90003); the tournament stands at its stage of 4, where the applied role's team meets 沈青's in
// pairing 2 (before the application 周正's stands there).
//   at the role's login  SFight with the stage and SBetrole with the role's standing bet (0:
//                        none)
//   CApplyFight          the role's team of three made through the teams' keeper (STeam: the
//                        role with 90002, then 90003 taken in), then
//                        SApplyFight Success; LevelisLow below kApplyLevel, TeamisNotThree when
//                        the team cannot be made (logged; what was made of it for the refused
//                        application is undone), RoleIsApplied once applied
//   CCheckHasAppliedTeams  SCheckHasAppliedTeams: eleven sample teams, the role's team first
//                        once applied
//   CGoToFOP             SGoToFOP Success with the stage, then the venue map (MapCfg type 25,
//                        kVenueMap) at its birth point (SEnterMap), where the team's games are
//                        played; NoTeam before the role has applied, TimeIsOut once its games are
//                        all played, Others (logged) when the map cannot be entered
//   on the venue         the server plays the team's games (kScript) on its clock, one every
//                        gameSeconds (the section's, else kGameSeconds): once the venue's map has
//                        loaded a spoken notice (SNoticeTTS) names the pairing and the score;
//                        each game's end tells its result the same way and counts it in the
//                        stored section. The semi-final is won 2 to 1: the notice says the team
//                        goes on, and SFight tells the stage of 2, the final against 萧远's team
//                        (pairing 1's winner). The final is lost 0 to 2: the team is out and the
//                        tournament over, so the role is taken back where it stood before the
//                        venue (FeatureMaps::Leave), 柳烟 and 秦岳 leave the team (GameCore::
//                        DropCompanions; a team formed for them ends), and once that map has
//                        loaded a notice says why. The play is heard by the connection whose
//                        request went to the venue, alone: another connection of the role still
//                        open (an older one, not yet found dead) hears none of it, and a new
//                        login's entry to the venue takes the play over. A role that leaves the
//                        venue another way (a new login among them) stops the play, and so does
//                        the end of its connection; its games played stay, and the next stay on
//                        the venue goes on from there
//   CCheckRank           SCheckRank: the last tournament's four sample teams
//   CCheckBattleRecord   stage 4: pairing 1 decided (its first team won 2 to 1), pairing 2 with
//                        its games played so far and its bettors (the role among them once it
//                        bet); stage 2 once the role's team won its semi-final: the final with
//                        its games played; any other stage Defeat
//   CBet                 stage 4, a team of pairing 2 before its first game: the stage's stake in
//                        silver taken through the purses' keeper, SBetrole with the team, then
//                        SBet Success; HasBet once the role bet, SilverisLow when the silver is
//                        short, BetTimeisWrong for another stage or team
//   CPreGuard            SPreGuard: the ended battle kEndedBattle and the running kRunningBattle
//   CGuard               the ended battle (or one not listed): SGuard End; the running one:
//                        SGuard Success, then the battles' keeper plays it to the role
//   CQuitGuard           logged
//   the role's next login  a role the venue request took to the venue is back where it stood
//                        before (FeatureMaps::ReturnAtLogin): the venue has no leave request
// The standing bet and the stage are told at the login only in a world with the tournament's
// table (tables/AllServerFightCfg.json).
// Its section of the stored role: "tournament" (applied, the team bet on, the games played, and
// gameSeconds, which a road walked by keys may shorten).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/game_server/FeatureMaps.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "common/game_server/KnockoutBets.h"
#include "engine/Fields.h"
#include "features/recharge/notice/NoticeMsg.h"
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
constexpr std::int32_t kFinal = 2;
constexpr double kGameSeconds = 20;
// The role's team's games, in order, won or lost: the semi-final (pairing 2 of the stage of 4)
// won 2 to 1, then the final lost 0 to 2.
constexpr bool kScript[] = {true, false, true, false, false};
constexpr std::int32_t kSemiGames = 3;
constexpr std::int32_t kGames = 5;

struct TournamentState {
  bool applied = false;
  std::int64_t betLeader = 0;
  std::int32_t games = 0;        // the games of kScript played
  std::int32_t gameSeconds = 0;  // 0: kGameSeconds
  static constexpr auto fields =
      engine::FieldList<&TournamentState::applied, &TournamentState::betLeader,
                        &TournamentState::games, &TournamentState::gameSeconds>{};
};

// The stage the tournament stands at for a role whose team played `games` games.
std::int32_t StageAfter(std::int32_t games) {
  return games >= kSemiGames ? kFinal : kStage;
}

// A count of games as it is said.
std::string Said(std::int32_t n) {
  static const char* const kDigits[] = {"零", "一", "二", "三", "四", "五"};
  return n >= 0 && n < 6 ? kDigits[n] : std::to_string(n);
}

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
    Team(93001, "萧远", "白芷", "陆川", 2, 1),
    Team(93011, "顾长风", "林婉", "程远", 1, 2),
    Team(93021, "沈青", "苏晴", "韩松"),
    Team(93031, "周正", "许兰", "叶灵"),
};
const LeaderInfo& kSemiOpponent = kTeams[2];
const LeaderInfo& kFinalOpponent = kTeams[0];

// The role's team's wins and losses in the pairing of the stage, from the games played.
struct Score {
  std::int32_t won = 0;
  std::int32_t lost = 0;
};
Score ScoreAt(std::int32_t stage, std::int32_t games) {
  Score s;
  const std::int32_t first = stage == kFinal ? kSemiGames : 0;
  const std::int32_t last = stage == kFinal ? kGames : kSemiGames;
  for (std::int32_t g = first; g < last && g < games; ++g) (kScript[g] ? s.won : s.lost)++;
  return s;
}

class TournamentModule final : public FeatureModule {
 public:
  TournamentModule() : FeatureModule("TournamentModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(allserverfight::msg::Register);
    state_ =
        core.Accounts().AddSection<TournamentState>("tournament", [] { return TournamentState{}; });
    maps_.Install(core, "tournamentReturn");
    // The venue has no way off by request: a stay there ends with its connection.
    maps_.ReturnAtLogin([](const GameRole&, std::int32_t map) { return map == kVenueMap; });
    std::error_code error;
    const bool told = std::filesystem::exists(
        core.ServerOptions().worldDir / "tables" / "AllServerFightCfg.json", error);
    core.OnRoleLogin([this, told](GameConnection& c, const GameRole& role) {
      // A play does not outlive its connection: the login finds the role off the venue.
      plays_.erase(role.roleId);
      if (!told) return;
      SFight stage;
      stage.fight = StageAfter(state_.Of(role).games);
      core_->Send(c, stage);
      TellStandingBet<SBetrole>(*core_, c, state_.Of(role).betLeader);
    });
    core.OnTick([this](GameConnection& c, GameRole& role) { Tick(c, role); });
    core.OnMapEntered([this](GameConnection& c, const GameRole& role, std::int32_t map) {
      Arrived(c, role, map);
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
    } else if (const bool teamed = core_->InTeam(role);
               !core_->FormTeam(c, role, kMember1, &why) ||
               !core_->TakeIntoTeam(c, role, kMember2, &why)) {
      // The team of three comes with the application; one that cannot be made is refused, and
      // the part of it made for the refused application is undone.
      reply.applyresult = SApplyFight::TeamisNotThree;
      core_->Log(Head(c, "Apply") + "no team of three: " + why);
      if (!teamed) DropMembers(c, role);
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
    TournamentState& s = state_.Of(role);
    // A stored count below none is none.
    if (s.games < 0) s.games = 0;
    SGoToFOP reply;
    reply.fight = StageAfter(s.games);
    if (!s.applied) {
      reply.goFOPresult = SGoToFOP::NoTeam;
      core_->Send(c, reply);
      core_->Log(Head(c, "Go") + "the role has not applied");
      return;
    }
    if (s.games >= kGames) {
      reply.goFOPresult = SGoToFOP::TimeIsOut;
      core_->Send(c, reply);
      core_->Log(Head(c, "Go") + "the team's games are all played");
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
    const double seconds = s.gameSeconds > 0 ? s.gameSeconds : kGameSeconds;
    // The games' clock starts once the venue has loaded (Arrived). The play is this
    // connection's: an older one of the role still open (a link not yet found dead) hears none
    // of it.
    plays_[role.roleId] = Play{c.id, seconds, std::nullopt};
    farewells_.erase(role.roleId);
    core_->Log(Head(c, "Go") + "to the venue");
  }

  // --- The team's games on the venue -----------------------------------------------------

  // The role's team as the bracket names it.
  static LeaderInfo OwnTeam(const GameRole& role) {
    LeaderInfo t = Team(role.roleId, role.name.c_str(), "柳烟", "秦岳");
    t.roleid2 = kMember1;
    t.roleid3 = kMember2;
    t.leadernamepinyin = t.rolenamepinyin1 = role.pinyin;
    return t;
  }

  // The pairing of the stage that the role's team plays: the opponent first, with its own wins
  // and losses (the role's team's the other way round), then the role's team.
  std::vector<LeaderInfo> Pairing(const GameRole& role, std::int32_t stage) const {
    LeaderInfo opponent = stage == kFinal ? kFinalOpponent : kSemiOpponent;
    const Score score = ScoreAt(stage, state_.Of(role).games);
    opponent.wintimes = score.lost;
    opponent.losetimes = score.won;
    LeaderInfo own = OwnTeam(role);
    own.wintimes = score.won;
    own.losetimes = score.lost;
    return {opponent, own};
  }

  static std::string StageName(std::int32_t stage) { return stage == kFinal ? "决赛" : "四强赛"; }

  // What the role hears once the venue has loaded: the pairing played and its score.
  std::string PairingLine(const GameRole& role) const {
    const std::int32_t stage = StageAfter(state_.Of(role).games);
    const LeaderInfo& opponent = stage == kFinal ? kFinalOpponent : kSemiOpponent;
    const Score score = ScoreAt(stage, state_.Of(role).games);
    std::string line = StageName(stage) + (stage == kFinal ? "" : "第二场") + "，你的队伍对阵" +
                       opponent.leadername + "的队伍，三局两胜";
    if (score.won + score.lost > 0) line += "，" + Said(score.won) + "比" + Said(score.lost);
    return line + "，第" + Said(score.won + score.lost + 1) + "局即将开始";
  }

  void Say(GameConnection& c, const std::string& text) {
    notice::msg::SNoticeTTS notice;
    notice.content = text;
    core_->Send(c, notice);
  }

  void Arrived(GameConnection& c, const GameRole& role, std::int32_t map) {
    if (map == kVenueMap) {
      auto play = plays_.find(role.roleId);
      if (play == plays_.end() || play->second.connection != c.id || play->second.endsAt) return;
      play->second.endsAt = core_->ClockSeconds() + play->second.seconds;
      Say(c, PairingLine(role));
      core_->Log(Head(c, "Arrived") + "on the venue; the next game ends in " +
                 std::to_string(static_cast<int>(play->second.seconds)) + " s");
      return;
    }
    auto why = farewells_.find(role.roleId);
    if (why == farewells_.end() || why->second.connection != c.id) return;
    Say(c, why->second.line);
    core_->Log(Head(c, "Arrived") + "told why the venue was left");
    farewells_.erase(why);
  }

  void Tick(GameConnection& c, GameRole& role) {
    auto it = plays_.find(role.roleId);
    if (it == plays_.end() || it->second.connection != c.id) return;
    if (core_->Places().PlaceOf(role).mapCfgId != kVenueMap) {
      core_->Log(Head(c, "Tick") + "the role left the venue; the play stops");
      plays_.erase(it);
      return;
    }
    if (!it->second.endsAt || core_->ClockSeconds() < *it->second.endsAt) return;
    it->second.endsAt = core_->ClockSeconds() + it->second.seconds;
    PlayGame(c, role);
  }

  // Ends the next game of the script: its result told and counted; the semi-final's end moves
  // the team on to the final, the final's end takes it off the venue.
  void PlayGame(GameConnection& c, GameRole& role) {
    TournamentState& s = state_.Of(role);
    if (s.games < 0 || s.games >= kGames) {
      plays_.erase(role.roleId);
      return;
    }
    const std::int32_t game = s.games;
    const std::int32_t stage = StageAfter(game);
    const LeaderInfo& opponent = stage == kFinal ? kFinalOpponent : kSemiOpponent;
    ++s.games;
    core_->Changed(GameCore::Write::Now);
    const Score score = ScoreAt(stage, s.games);
    std::string line = StageName(stage) + "第" + Said(score.won + score.lost) + "局，" +
                       (kScript[game] ? "你的队伍战胜了" + opponent.leadername + "的队伍"
                                      : opponent.leadername + "的队伍战胜了你的队伍") +
                       "，" + Said(score.won) + "比" + Said(score.lost);
    core_->Log(Head(c, "PlayGame") + "game " + std::to_string(s.games) + " of stage " +
               std::to_string(stage) + (kScript[game] ? " won" : " lost"));
    if (s.games == kSemiGames) {
      Say(c, line + "，你的队伍晋级决赛，对阵" + kFinalOpponent.leadername + "的队伍");
      SFight next;
      next.fight = kFinal;
      core_->Send(c, next);
      return;
    }
    if (s.games < kGames) {
      Say(c, line);
      return;
    }
    plays_.erase(role.roleId);
    farewells_[role.roleId] =
        Farewell{c.id, line + "，" + kFinalOpponent.leadername +
                           "的队伍获得冠军，你的队伍获得亚军，全服争霸赛结束，你离开了赛场"};
    std::string why;
    if (!maps_.Leave(c, role, kVenueMap, &why)) {
      farewells_.erase(role.roleId);
      Say(c, line);
      core_->Log(Head(c, "PlayGame") + "not taken back: " + why);
    } else {
      core_->Log(Head(c, "PlayGame") + "the tournament is over for the team; back from the venue");
    }
    // The tournament done for the team, its sample members leave it.
    DropMembers(c, role);
  }

  // Takes the sample members out of the role's team (a team formed for them ends).
  void DropMembers(GameConnection& c, const GameRole& role) {
    std::string why;
    if (!core_->DropCompanions(c, role, {kMember1, kMember2}, &why))
      core_->Log(Head(c, "DropMembers") + "no member dropped: " + why);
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

  // The stage's bracket with the bets placed: pairing 2 holds the role's team once it applied.
  SCheckBattleRecord Stage4(const GameRole& role) const {
    SCheckBattleRecord r;
    r.checkcounterresult = SCheckBattleRecord::Success;
    r.counterlist1 = {kTeams[0], kTeams[1]};
    r.counterlist2 = state_.Of(role).applied ? Pairing(role, kStage)
                                             : std::vector<LeaderInfo>{kTeams[2], kTeams[3]};
    r.betleaderid2sets42[r.counterlist2[0].leaderid].betrole = {92001, 92002};
    r.betleaderid2sets42[r.counterlist2[1].leaderid].betrole = {92003};
    MarkBettor(r, kStage, state_.Of(role).betLeader, role.roleId, &Betroles::betrole);
    return r;
  }

  // The final, once the role's team has won its semi-final.
  SCheckBattleRecord Final(const GameRole& role) const {
    SCheckBattleRecord r;
    if (StageAfter(state_.Of(role).games) != kFinal) return r;
    r.checkcounterresult = SCheckBattleRecord::Success;
    r.counterlist1 = Pairing(role, kFinal);
    return r;
  }

  void Bracket(GameConnection& c, std::int32_t fight) {
    GameRole* role = Role(c, "Bracket");
    if (role == nullptr) return;
    core_->Send(c, fight == kStage   ? Stage4(*role)
                   : fight == kFinal ? Final(*role)
                                     : SCheckBattleRecord{});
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

  // A connection's end ends what it held: the play it hears, the farewell it was to hear.
  void ConnectionClosed(const GameConnection& c) override {
    std::erase_if(plays_, [&c](const auto& p) { return p.second.connection == c.id; });
    std::erase_if(farewells_, [&c](const auto& f) { return f.second.connection == c.id; });
  }

  // The team's games being played on the venue, by role id.
  struct Play {
    std::int64_t connection = 0;    // the one connection that hears the play
    double seconds = kGameSeconds;  // a game's length
    // The server's clock at the running game's end; none until the venue has loaded.
    std::optional<double> endsAt;
  };

  RoleSection<TournamentState> state_;
  FeatureMaps maps_;
  std::map<std::int64_t, Play> plays_;
  // What a role taken off the venue hears once the map it is back on has loaded (reported by
  // the connection that heard the play), by role id.
  struct Farewell {
    std::int64_t connection = 0;
    std::string line;
  };
  std::map<std::int64_t, Farewell> farewells_;
};

}  // namespace

std::unique_ptr<GameModule> MakeTournamentModule() {
  return std::make_unique<TournamentModule>();
}

}  // namespace tools
