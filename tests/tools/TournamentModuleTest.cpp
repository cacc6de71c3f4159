// The local game server's tournament module: applying (the team of three made through the teams'
// keeper, once), the applied teams with the role's own first, the venue refused before applying,
// the stage-4 bracket (decided, open) with the role among the bettors once it bet, the bets'
// answers (paid in silver through the purses' keeper), the stage and the standing bet told at
// the login, and the battles to watch (the ended one over, the running one started).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/tournament/AllServerFightMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeTournamentModule();
}

namespace tournament_module_test {

namespace {

using namespace allserverfight::msg;

struct Infos : tools::GameRoleInfos {
  role::msg::RoleInfo InfoOf(const tools::GameRole&) const override {
    role::msg::RoleInfo info;
    info.level = 20;
    info.combat = 700;
    return info;
  }
};

// The teams' keeper: records the members asked for; refuses the member `refused`.
struct Teams : tools::GameTeams {
  bool FormTeam(tools::GameConnection&, const tools::GameRole&, std::int64_t memberId,
                std::string* why) override {
    return Ask(memberId, why);
  }
  bool TakeIntoTeam(tools::GameConnection&, const tools::GameRole&, std::int64_t memberId,
                    std::string* why) override {
    return Ask(memberId, why);
  }
  bool Ask(std::int64_t memberId, std::string* why) {
    asked.push_back(memberId);
    if (memberId != refused) return true;
    *why = "refused";
    return false;
  }
  std::int64_t refused = 0;
  std::vector<std::int64_t> asked;
};

class TournamentModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("tournament_module_test_");
    core = std::make_unique<moduletest::StoredCore>(root / "world", root / "data");
    purse.silver = 2500;
    core->KeepsPurses(purse);
    core->KeepsRoleInfos(infos);
    core->KeepsTeams(teams);
    moduletest::WriteFile(root / "world" / "tables" / "AllServerFightCfg.json", "[]");
    module = tools::MakeTournamentModule();
    module->Install(*core);
    role = core->MakeRole("u", 10001);
    c.id = 1;
    c.roleId = 10001;
  }
  void TearDown() override {
    module.reset();
    core.reset();
    std::filesystem::remove_all(root);
  }
  template <class Reply>
  const Reply* Last() {
    for (auto it = core->sent.rbegin(); it != core->sent.rend(); ++it)
      if (const auto* r = dynamic_cast<const Reply*>(it->get())) return r;
    return nullptr;
  }
  int Apply() {
    core->sent.clear();
    core->Receive(c, CApplyFight{});
    const auto* reply = Last<SApplyFight>();
    return reply ? reply->applyresult : -1;
  }
  int Bet(int fight, std::int64_t leader) {
    CBet m;
    m.fight = fight;
    m.betleaderid = leader;
    core->sent.clear();
    core->Receive(c, m);
    const auto* reply = Last<SBet>();
    return reply ? reply->betresult : -1;
  }
  SCheckBattleRecord Bracket(int fight) {
    CCheckBattleRecord m;
    m.fight = fight;
    core->sent.clear();
    core->Receive(c, m);
    const auto* reply = Last<SCheckBattleRecord>();
    return reply ? *reply : SCheckBattleRecord{};
  }
  int Guard(int battleId) {
    CGuard m;
    m.battleId = battleId;
    core->sent.clear();
    core->Receive(c, m);
    const auto* reply = Last<SGuard>();
    return reply ? reply->guardresult : -1;
  }

  std::filesystem::path root;
  moduletest::SilverPurse purse;
  Infos infos;
  Teams teams;
  std::unique_ptr<moduletest::StoredCore> core;
  std::unique_ptr<tools::GameModule> module;
  tools::GameRole* role = nullptr;
  tools::GameConnection c;
};

TEST_F(TournamentModuleTest, ApplyingMakesTheTeamOfThreeOnce) {
  teams.refused = 90003;
  EXPECT_EQ(Apply(), SApplyFight::TeamisNotThree);
  EXPECT_TRUE(core->Logged("[TournamentModule.Apply] connection 1: no team of three: refused"));
  teams.refused = 0;
  teams.asked.clear();
  EXPECT_EQ(Apply(), SApplyFight::Success);
  EXPECT_EQ(teams.asked, (std::vector<std::int64_t>{90002, 90003}));
  EXPECT_EQ(Apply(), SApplyFight::RoleIsApplied);
}

TEST_F(TournamentModuleTest, TheAppliedTeamsAndTheVenueFollowTheApplication) {
  core->Receive(c, CCheckHasAppliedTeams{});
  ASSERT_NE(Last<SCheckHasAppliedTeams>(), nullptr);
  EXPECT_EQ(Last<SCheckHasAppliedTeams>()->listteaminfo.size(), 11u);
  core->Receive(c, CGoToFOP{});
  ASSERT_NE(Last<SGoToFOP>(), nullptr);
  EXPECT_EQ(Last<SGoToFOP>()->goFOPresult, SGoToFOP::NoTeam);
  EXPECT_EQ(Last<SGoToFOP>()->fight, 4);
  Apply();
  core->Receive(c, CCheckHasAppliedTeams{});
  const auto* list = Last<SCheckHasAppliedTeams>();
  ASSERT_EQ(list->listteaminfo.size(), 12u);
  EXPECT_EQ(list->listteaminfo.front().teamleader, 10001);
  EXPECT_EQ(list->listteaminfo.front().teamcombat, 700);
}

TEST_F(TournamentModuleTest, TheBracketOfFourAndItsBets) {
  SCheckBattleRecord r = Bracket(4);
  EXPECT_EQ(r.checkcounterresult, SCheckBattleRecord::Success);
  ASSERT_EQ(r.counterlist1.size(), 2u);
  EXPECT_EQ(r.counterlist1.front().wintimes, 2);
  ASSERT_EQ(r.counterlist2.size(), 2u);
  EXPECT_EQ(r.counterlist2.front().wintimes + r.counterlist2.front().losetimes, 0);
  EXPECT_EQ(Bracket(8).checkcounterresult, SCheckBattleRecord::Defeat);
  const std::int64_t open = r.counterlist2.front().leaderid;
  struct Case {
    int fight;
    std::int64_t leader;
    int result;
  };
  const Case cases[] = {
      {4, r.counterlist1.front().leaderid, SBet::BetTimeisWrong},  // decided
      {2, open, SBet::BetTimeisWrong},                             // another stage
      {4, open, SBet::Success},
      {4, r.counterlist2.back().leaderid, SBet::HasBet},
  };
  for (const Case& k : cases) EXPECT_EQ(Bet(k.fight, k.leader), k.result) << k.leader;
  EXPECT_EQ(purse.silver, 500);
  r = Bracket(4);
  EXPECT_EQ(r.betleaderid2sets42.at(open).betrole.count(10001), 1u);
  // Told at the next login, after the stage.
  core->sent.clear();
  core->RoleLoggedIn(c, *role);
  ASSERT_NE(Last<SFight>(), nullptr);
  EXPECT_EQ(Last<SFight>()->fight, 4);
  ASSERT_NE(Last<SBetrole>(), nullptr);
  EXPECT_EQ(Last<SBetrole>()->betrole, open);
}

TEST_F(TournamentModuleTest, TooLittleSilverIsSaid) {
  purse.silver = 10;
  EXPECT_EQ(Bet(4, Bracket(4).counterlist2.front().leaderid), SBet::SilverisLow);
}

TEST_F(TournamentModuleTest, TheEndedBattleIsOverAndTheRunningOneStarts) {
  core->Receive(c, CPreGuard{});
  ASSERT_NE(Last<SPreGuard>(), nullptr);
  const std::vector<GuardBattleInfo> list = Last<SPreGuard>()->battleIdInfos;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].group, 4);
  EXPECT_EQ(Guard(list[0].battleid), SGuard::End);
  EXPECT_EQ(Guard(list[1].battleid), SGuard::Success);
  EXPECT_EQ(Guard(77), SGuard::End);
}

}  // namespace

}  // namespace tournament_module_test
