// CouplesModule: the couples tournament of the sample world (spousefight.msg). The role is wed
// to the sample team role 柳烟 (team.json's bot 90002); the tournament stands at its stage of 8.
//   at the role's login  SSpouseBetrole with the role's standing bet (0: none)
//   CApplySpouse         the couple made one team led by the role, through the teams' keeper
//                        (STeam; a team that cannot be formed is logged), then SApplySpouse
//                        Success, HasApplied once applied (the couple then leads the applied
//                        list)
//   CCheckSpouseHasAppliedTeams  SCheckSpouseHasAppliedTeams: the three sample couples
//   CGoToSpouse          SGoToSpouse Success at stage 8, then the venue map (MapCfg type 26,
//                        kVenueMap) at its birth point (SEnterMap); TimeIsOut (logged) when the
//                        role stands there already or the map cannot be entered
//   CCheckSpouseRank     SCheckSpouseRank: the last tournament's four sample couples
//   CCheckSpouseBattleRecord  stage 8: pairing 1 fought (the first couple won 2 to 1),
//                        pairing 2 unfought, pairing 3 a bye that advanced, pairing 4 unfought,
//                        the bettors as placed (the role among them once it bet); any other
//                        stage Defeat
//   CSpouseBet           stage 8, a couple of an unfought pairing: kStake silver taken through
//                        the purses' keeper, SSpouseBetrole with the couple, then SSpouseBet
//                        Success; HasBet once the role bet, SilverisLow when the silver is
//                        short, BetTimeisWrong for another stage or couple
//   the role's next login  a role the venue request took to the venue is back where it stood
//                        before (FeatureMaps::ReturnAtLogin): the venue has no leave request
// The team is not judged: an apply forms the couple's team rather than asking for one. The
// standing bet is told at the login only in a world with the tournament's table
// (tables/SpouseFightCfg.json).
// Its section of the stored role: "couples" (applied, the couple bet on).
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
#include "features/couples_tournament/SpouseFightMsg.h"

namespace tools {

namespace {

using namespace spousefight::msg;

constexpr std::int64_t kSpouse = 90002;
constexpr std::int32_t kStage = 8;
constexpr std::int32_t kVenueMap = 11;
constexpr std::int64_t kStake = 1000;

struct CouplesState {
  bool applied = false;
  std::int64_t betLeader = 0;
  static constexpr auto fields =
      engine::FieldList<&CouplesState::applied, &CouplesState::betLeader>{};
};

SpouseLeaderInfo Couple(std::int64_t leader, const char* leaderName, const char* wife, int won = 0,
                        int lost = 0) {
  SpouseLeaderInfo c;
  c.wintimes = won;
  c.losetimes = lost;
  c.leaderid = leader;
  c.roleid1 = leader;
  c.roleid2 = leader + 1;
  c.leadername = leaderName;
  c.rolename1 = leaderName;
  c.rolename2 = wife;
  return c;
}

class CouplesModule final : public FeatureModule {
 public:
  CouplesModule() : FeatureModule("CouplesModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(spousefight::msg::Register);
    state_ = core.Accounts().AddSection<CouplesState>("couples", [] { return CouplesState{}; });
    maps_.Install(core, "couplesReturn");
    // The venue has no way off by request: a stay there ends with its connection.
    maps_.ReturnAtLogin([](const GameRole&, std::int32_t map) { return map == kVenueMap; });
    std::error_code error;
    const bool told = std::filesystem::exists(
        core.ServerOptions().worldDir / "tables" / "SpouseFightCfg.json", error);
    core.OnRoleLogin([this, told](GameConnection& c, const GameRole& role) {
      if (!told) return;
      TellStandingBet<SSpouseBetrole>(*core_, c, state_.Of(role).betLeader);
    });
    Serve<CApplySpouse>("Apply", &CouplesModule::Apply);
    Serve<CCheckSpouseHasAppliedTeams>("Applied", &CouplesModule::Applied);
    Serve<CGoToSpouse>("Go", &CouplesModule::Go);
    core.On<CCheckSpouseRank>([this](GameConnection& c, const CCheckSpouseRank&) { Rank(c); });
    core.On<CCheckSpouseBattleRecord>(
        [this](GameConnection& c, const CCheckSpouseBattleRecord& m) { Bracket(c, m.fight); });
    core.On<CSpouseBet>([this](GameConnection& c, const CSpouseBet& m) { Bet(c, m); });
  }

 private:
  void Apply(GameConnection& c, GameRole& role, const CApplySpouse&) {
    // The couple comes as one team, the role at its head (at the venue it can hand the lead on).
    std::string why;
    if (core_->FormTeam(c, role, kSpouse, &why))
      core_->Log(Head(c, "Apply") + "the couple is one team");
    else
      core_->Log(Head(c, "Apply") + "no team formed: " + why);
    SApplySpouse reply;
    CouplesState& s = state_.Of(role);
    reply.result = s.applied ? SApplySpouse::HasApplied : SApplySpouse::Success;
    s.applied = true;
    core_->Changed(GameCore::Write::Now);
    core_->Send(c, reply);
    core_->Log(Head(c, "Apply") + "result " + std::to_string(reply.result));
  }

  void Applied(GameConnection& c, GameRole& role, const CCheckSpouseHasAppliedTeams&) {
    SCheckSpouseHasAppliedTeams reply;
    auto add = [&reply](std::int64_t leader, const std::string& name, std::int32_t combat) {
      SpouseApplyinfo a;
      a.teamleader = leader;
      a.teamleadername = name;
      a.teamcombat = combat;
      reply.listteaminfo.push_back(a);
    };
    if (state_.Of(role).applied)
      add(role.roleId, role.name, core_->RoleInfos().InfoOf(role).combat);
    add(91001, "萧远", 1820);
    add(91003, "顾长风", 1640);
    add(91005, "沈青", 1510);
    core_->Send(c, reply);
  }

  void Go(GameConnection& c, GameRole& role, const CGoToSpouse&) {
    SGoToSpouse reply;
    reply.result = SGoToSpouse::Success;
    reply.spousefight = kStage;
    std::string why;
    if (!maps_.Enter(c, role, kVenueMap, reply, &why)) {
      SGoToSpouse refused;
      refused.result = SGoToSpouse::TimeIsOut;
      refused.spousefight = kStage;
      core_->Send(c, refused);
      core_->Log(Head(c, "Go") + why);
      return;
    }
    core_->Log(Head(c, "Go") + "to the venue");
  }

  void Rank(GameConnection& c) {
    SCheckSpouseRank reply;
    const char* couples[][2] = {
        {"萧远", "白芷"}, {"顾长风", "林婉"}, {"沈青", "苏晴"}, {"韩松", "叶灵"}};
    int place = 1;
    for (const auto& couple : couples) {
      SpouseRank r;
      r.rank = place++;
      r.rolename1 = couple[0];
      r.rolename2 = couple[1];
      reply.listrank.push_back(r);
    }
    core_->Send(c, reply);
  }

  // The stage's bracket with the bets placed.
  SCheckSpouseBattleRecord Stage8(const GameRole& role) const {
    SCheckSpouseBattleRecord r;
    r.checkcounterresult = SCheckSpouseBattleRecord::Success;
    r.counterlist1 = {Couple(91001, "萧远", "白芷", 2, 1), Couple(91011, "陆川", "秦雪")};
    r.counterlist2 = {Couple(91003, "顾长风", "林婉"), Couple(91013, "程远", "宋萍")};
    r.counterlist3 = {Couple(91005, "沈青", "苏晴", 2)};
    r.counterlist4 = {Couple(91007, "韩松", "叶灵"), Couple(91017, "周正", "许兰")};
    r.betleaderid2sets82[91003].spousebetrole = {92001, 92002};
    r.betleaderid2sets82[91013].spousebetrole = {92003};
    r.betleaderid2sets84[91007].spousebetrole = {};
    r.betleaderid2sets84[91017].spousebetrole = {92004};
    MarkBettor(r, kStage, state_.Of(role).betLeader, role.roleId, &SpouseBetroles::spousebetrole);
    return r;
  }

  void Bracket(GameConnection& c, std::int32_t fight) {
    GameRole* role = Role(c, "Bracket");
    if (role == nullptr) return;
    if (fight != kStage) {
      core_->Send(c, SCheckSpouseBattleRecord{});
      return;
    }
    core_->Send(c, Stage8(*role));
  }

  void Bet(GameConnection& c, const CSpouseBet& m) {
    GameRole* role = Role(c, "Bet");
    if (role == nullptr) return;
    const bool open = m.fight == kStage && OpenForBets(Stage8(*role), kStage, m.betleaderid);
    AnswerBet<SSpouseBet, SSpouseBetrole>(*core_, c, *role, m, open, kStake,
                                          state_.Of(*role).betLeader, Head(c, "Bet"));
  }

  RoleSection<CouplesState> state_;
  FeatureMaps maps_;
};

}  // namespace

std::unique_ptr<GameModule> MakeCouplesModule() {
  return std::make_unique<CouplesModule>();
}

}  // namespace tools
