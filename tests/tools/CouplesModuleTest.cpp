// The local game server's couples module: applying once, the applied couples with the role's
// own first, the stage-8 bracket (fought, unfought, a bye) with the role among the bettors once
// it bet, the bets' answers (paid in silver through the purses' keeper), the standing bet told
// at the login, the venue refused where its map cannot be entered, and the couple's team formed
// through the teams' keeper as it applies.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/couples_tournament/SpouseFightMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeCouplesModule();
}

namespace couples_module_test {

namespace {

using namespace spousefight::msg;

struct Infos : tools::GameRoleInfos {
  role::msg::RoleInfo InfoOf(const tools::GameRole&) const override {
    role::msg::RoleInfo info;
    info.combat = 700;
    return info;
  }
};

// The teams' keeper: records the teams asked for, and sends a mark of each one formed.
struct Teams : tools::GameTeams {
  bool FormTeam(tools::GameConnection&, const tools::GameRole& role, std::int64_t memberId,
                std::string* why) override {
    asked.push_back(std::to_string(role.roleId) + " with " + std::to_string(memberId));
    if (!forms) *why = "refused";
    return forms;
  }
  bool forms = true;
  std::vector<std::string> asked;
};

class CouplesModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("couples_module_test_");
    core = std::make_unique<moduletest::StoredCore>(root / "world", root / "data");
    purse.silver = 1500;
    core->KeepsPurses(purse);
    core->KeepsRoleInfos(infos);
    moduletest::WriteFile(root / "world" / "tables" / "SpouseFightCfg.json", "[]");
    module = tools::MakeCouplesModule();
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
    return core->sent.empty() ? nullptr : dynamic_cast<const Reply*>(core->sent.back().get());
  }
  int Bet(int fight, std::int64_t leader) {
    CSpouseBet m;
    m.fight = fight;
    m.betleaderid = leader;
    core->sent.clear();
    core->Receive(c, m);
    const auto* reply = Last<SSpouseBet>();
    return reply ? reply->betresult : -1;
  }
  SCheckSpouseBattleRecord Bracket(int fight) {
    CCheckSpouseBattleRecord m;
    m.fight = fight;
    core->sent.clear();
    core->Receive(c, m);
    const auto* reply = Last<SCheckSpouseBattleRecord>();
    return reply ? *reply : SCheckSpouseBattleRecord{};
  }

  std::filesystem::path root;
  moduletest::SilverPurse purse;
  Infos infos;
  std::unique_ptr<moduletest::StoredCore> core;
  std::unique_ptr<tools::GameModule> module;
  tools::GameRole* role = nullptr;
  tools::GameConnection c;
};

TEST_F(CouplesModuleTest, ApplyingMakesTheCoupleOneTeamLedByTheRole) {
  struct Case {
    const char* name;
    bool keeper;
    bool forms;
    const char* logged;
  };
  const Case cases[] = {
      {"formed", true, true, "[CouplesModule.Apply] connection 1: the couple is one team"},
      {"refused", true, false, "[CouplesModule.Apply] connection 1: no team formed: refused"},
      {"no keeper", false, true,
       "[CouplesModule.Apply] connection 1: no team formed: no module keeps the teams"},
  };
  Teams teams;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TearDown();
    SetUp();
    teams.forms = k.forms;
    teams.asked.clear();
    if (k.keeper) core->KeepsTeams(teams);
    core->Receive(c, CApplySpouse{});
    EXPECT_EQ(teams.asked,
              k.keeper ? std::vector<std::string>{"10001 with 90002"} : std::vector<std::string>{});
    EXPECT_TRUE(core->Logged(k.logged));
    // The apply is answered all the same.
    ASSERT_NE(Last<SApplySpouse>(), nullptr);
    EXPECT_EQ(Last<SApplySpouse>()->result, SApplySpouse::Success);
  }
}

TEST_F(CouplesModuleTest, ACoupleAppliesOnceAndLeadsTheList) {
  core->Receive(c, CCheckSpouseHasAppliedTeams{});
  ASSERT_NE(Last<SCheckSpouseHasAppliedTeams>(), nullptr);
  EXPECT_EQ(Last<SCheckSpouseHasAppliedTeams>()->listteaminfo.size(), 3u);
  core->Receive(c, CApplySpouse{});
  EXPECT_EQ(Last<SApplySpouse>()->result, SApplySpouse::Success);
  core->Receive(c, CApplySpouse{});
  EXPECT_EQ(Last<SApplySpouse>()->result, SApplySpouse::HasApplied);
  core->Receive(c, CCheckSpouseHasAppliedTeams{});
  const auto* list = Last<SCheckSpouseHasAppliedTeams>();
  ASSERT_EQ(list->listteaminfo.size(), 4u);
  EXPECT_EQ(list->listteaminfo.front().teamleader, 10001);
}

TEST_F(CouplesModuleTest, TheBracketOfEightAndItsBets) {
  SCheckSpouseBattleRecord r = Bracket(8);
  EXPECT_EQ(r.checkcounterresult, SCheckSpouseBattleRecord::Success);
  EXPECT_EQ(r.counterlist1.front().wintimes, 2);
  EXPECT_EQ(r.counterlist3.size(), 1u);
  EXPECT_EQ(Bracket(16).checkcounterresult, SCheckSpouseBattleRecord::Defeat);
  // A fought pairing, another stage: not open.
  EXPECT_EQ(Bet(8, 91001), SSpouseBet::BetTimeisWrong);
  EXPECT_EQ(Bet(4, 91003), SSpouseBet::BetTimeisWrong);
  EXPECT_EQ(Bet(8, 91003), SSpouseBet::Success);
  EXPECT_EQ(purse.silver, 500);
  EXPECT_EQ(Bet(8, 91007), SSpouseBet::HasBet);
  r = Bracket(8);
  EXPECT_EQ(r.betleaderid2sets82.at(91003).spousebetrole.count(10001), 1u);
  // Told at the next login.
  core->sent.clear();
  core->RoleLoggedIn(c, *role);
  ASSERT_NE(Last<SSpouseBetrole>(), nullptr);
  EXPECT_EQ(Last<SSpouseBetrole>()->betrole, 91003);
}

TEST_F(CouplesModuleTest, TooLittleSilverAndAClosedVenueAreSaid) {
  purse.silver = 10;
  EXPECT_EQ(Bet(8, 91013), SSpouseBet::SilverisLow);
  core->Receive(c, CGoToSpouse{});
  ASSERT_NE(Last<SGoToSpouse>(), nullptr);
  EXPECT_EQ(Last<SGoToSpouse>()->result, SGoToSpouse::TimeIsOut);
  EXPECT_EQ(Last<SGoToSpouse>()->spousefight, 8);
}

}  // namespace

}  // namespace couples_module_test
