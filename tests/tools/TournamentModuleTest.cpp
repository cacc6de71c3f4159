// The local game server's tournament module: applying (the team of three made through the teams'
// keeper, once), the applied teams with the role's own first, the venue refused before applying,
// the stage-4 bracket (decided, open) with the role among the bettors once it bet, the bets'
// answers (paid in silver through the purses' keeper), the stage and the standing bet told at
// the login, and the battles to watch (the ended one over, the running one started). On the
// venue of the sample world the server plays the team's games on its clock, tells each result,
// moves the team on to the final and, once its games are played, takes it back where it stood and
// says why.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/recharge/notice/NoticeMsg.h"
#include "features/social/team/TeamMsg.h"
#include "features/tournament/AllServerFightMsg.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeTournamentModule();
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeTeamModule();
}  // namespace tools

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

// The teams' keeper: records the members asked for and those dropped; refuses the member
// `refused`.
struct Teams : tools::GameTeams {
  bool FormTeam(tools::GameConnection&, const tools::GameRole&, std::int64_t memberId,
                std::string* why) override {
    return Ask(memberId, why);
  }
  bool TakeIntoTeam(tools::GameConnection&, const tools::GameRole&, std::int64_t memberId,
                    std::string* why) override {
    return Ask(memberId, why);
  }
  bool DropCompanions(tools::GameConnection&, const tools::GameRole&,
                      const std::vector<std::int64_t>& memberIds, std::string*) override {
    dropped.insert(dropped.end(), memberIds.begin(), memberIds.end());
    return true;
  }
  bool Ask(std::int64_t memberId, std::string* why) {
    asked.push_back(memberId);
    if (memberId != refused) return true;
    *why = "refused";
    return false;
  }
  std::int64_t refused = 0;
  std::vector<std::int64_t> asked;
  std::vector<std::int64_t> dropped;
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
  // The refused application leaves no team behind: the member taken in for it goes again.
  EXPECT_EQ(teams.dropped, (std::vector<std::int64_t>{90002, 90003}));
  teams.refused = 0;
  teams.dropped.clear();
  teams.asked.clear();
  EXPECT_EQ(Apply(), SApplyFight::Success);
  EXPECT_EQ(teams.asked, (std::vector<std::int64_t>{90002, 90003}));
  EXPECT_EQ(Apply(), SApplyFight::RoleIsApplied);
  EXPECT_TRUE(teams.dropped.empty());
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

// A bet's stake and the bet kept are one write.
TEST_F(TournamentModuleTest, ABetsStakeAndTheBetAreOneWrite) {
  const std::int64_t open = Bracket(4).counterlist2.front().leaderid;
  purse.store = core.get();
  const auto show = [this] {
    return "silver " + std::to_string(purse.silver) + ", bet " +
           moduletest::WrittenRoleOf(*core, "u").at("tournament").at("betLeader").dump();
  };
  EXPECT_EQ(moduletest::WritesOf(*core, show, [&] { Bet(4, open); }),
            std::vector<std::string>{"silver 500, bet " + std::to_string(open)});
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

// The applied role of the sample world, standing in the bamboo grove, goes to the venue; its
// client reports each map it is sent to as loaded.
class TournamentVenueTest : public moduletest::ModuleFixture {
 protected:
  static constexpr std::int32_t kBamboo = 2;
  static constexpr std::int32_t kVenue = 37;

  void SetUp() override {
#ifndef SAMPLE_WORLD_DIR
    GTEST_SKIP() << "no sample world";
#else
    root = moduletest::TestFolder("tournament_venue_test_");
    moduletest::WriteFile(root / "data" / "accounts.json",
                          R"({"accounts": [{"userId": "a", "role": {"roleId": 10008,
                             "name": "甲", "roleCfgId": 1, "mapCfgId": 2, "x": 7, "z": 8,
                             "tournament": {"applied": true}}}], "nextRoleId": 10009})");
    Begin();
#endif
  }

  // The modules over the stored role, logged in.
  void Begin() {
#ifdef SAMPLE_WORLD_DIR
    modules.clear();
    core.reset();
    InstallModules(SAMPLE_WORLD_DIR,
                   {&tools::MakeRoleModule, &tools::MakeTeamModule, &tools::MakeTournamentModule});
    role = core->StoredRole("a");
    ASSERT_NE(role, nullptr);
    c = tools::GameConnection{3, "a", 10008};
    LogIn();
#endif
  }

  void LogIn() {
    core->sent.clear();
    core->RoleLoggedIn(c, *role);
  }
  // Sends what the client sends, then reports each map it was sent to as loaded.
  void Loaded() {
    std::vector<std::int32_t> entered;
    for (const auto& m : core->sent)
      if (const auto* x = dynamic_cast<const role::msg::SEnterMap*>(m.get()))
        entered.push_back(x->mapCfgId);
    for (std::int32_t map : entered) core->MapEntered(c, *role, map);
  }
  void Go() {
    core->sent.clear();
    core->Receive(c, allserverfight::msg::CGoToFOP{});
    Loaded();
  }
  // A round of the server's loop at the time given.
  void TickAt(double seconds) {
    now = seconds;
    core->sent.clear();
    core->Ticked(c, *role);
    Loaded();
  }
  // The spoken notices sent since the last request or round.
  std::vector<std::string> Said() const {
    std::vector<std::string> out;
    for (const auto& m : core->sent)
      if (const auto* n = dynamic_cast<const notice::msg::SNoticeTTS*>(m.get()))
        out.push_back(n->content);
    return out;
  }
  std::int32_t Here() {
    return core->Places().PlaceOf(*role).mapCfgId;
  }
  SCheckBattleRecord Bracket(int fight) {
    CCheckBattleRecord m;
    m.fight = fight;
    core->sent.clear();
    core->Receive(c, m);
    const auto* reply = moduletest::Find<SCheckBattleRecord>(core->sent);
    return reply ? *reply : SCheckBattleRecord{};
  }

  tools::GameRole* role = nullptr;
};

// The last game counted and the team taken off the venue are one write: no file holds the
// tournament played out with the role still on the venue.
TEST_F(TournamentVenueTest, TheLastGameAndTheMoveBackAreOneWrite) {
  Go();
  const double start = now;
  for (int game = 1; game <= 4; ++game) TickAt(start + 20 * game);
  const auto show = [this] {
    const nlohmann::json stored = WrittenRole("a");
    return "map " + std::to_string(stored.value("mapCfgId", 0)) + ", games " +
           stored.at("tournament").at("games").dump();
  };
  EXPECT_EQ(Writes(show, [&] { TickAt(start + 100); }), std::vector<std::string>{"map 2, games 5"});
}

TEST_F(TournamentVenueTest, TheTeamsGamesArePlayedOnTheClockAndTheTeamIsTakenBack) {
  Go();
  ASSERT_EQ(Here(), kVenue);
  EXPECT_EQ(
      Said(),
      (std::vector<std::string>{"四强赛第二场，你的队伍对阵沈青的队伍，三局两胜，第一局即将开始"}));
  SCheckBattleRecord r = Bracket(4);
  ASSERT_EQ(r.counterlist2.size(), 2u);
  EXPECT_EQ(r.counterlist2[0].leadername, "沈青");
  EXPECT_EQ(r.counterlist2[1].leaderid, 10008);
  EXPECT_EQ(r.counterlist2[1].rolename2, "柳烟");
  EXPECT_EQ(Bracket(2).checkcounterresult, SCheckBattleRecord::Defeat);

  // A game ends every twenty seconds of the server's clock, told as it ends.
  const double start = now;
  TickAt(start + 19.5);
  EXPECT_TRUE(Said().empty());
  struct Game {
    double at;
    const char* said;
    int stage;  // the stage told (SFight), 0: none
  };
  const Game games[] = {
      {start + 20, "四强赛第一局，你的队伍战胜了沈青的队伍，一比零", 0},
      {start + 40, "四强赛第二局，沈青的队伍战胜了你的队伍，一比一", 0},
      {start + 60,
       "四强赛第三局，你的队伍战胜了沈青的队伍，二比一，你的队伍晋级决赛，对阵萧远的队伍", 2},
      {start + 80, "决赛第一局，萧远的队伍战胜了你的队伍，零比一", 0},
  };
  for (const Game& g : games) {
    TickAt(g.at);
    EXPECT_EQ(Said(), (std::vector<std::string>{g.said})) << g.at;
    EXPECT_EQ(Here(), kVenue) << g.at;
    const auto* told = moduletest::Find<SFight>(core->sent);
    EXPECT_EQ(told ? told->fight : 0, g.stage) << g.at;
  }
  // The semi-final's end moved the tournament on: the bracket holds both results.
  r = Bracket(4);
  EXPECT_EQ(r.counterlist2[0].wintimes, 1);
  EXPECT_EQ(r.counterlist2[0].losetimes, 2);
  r = Bracket(2);
  ASSERT_EQ(r.checkcounterresult, SCheckBattleRecord::Success);
  ASSERT_EQ(r.counterlist1.size(), 2u);
  EXPECT_EQ(r.counterlist1[0].leadername, "萧远");
  EXPECT_EQ(r.counterlist1[0].wintimes, 1);

  // The last game: the team is out and the tournament over; back in the grove, it hears why.
  TickAt(start + 100);
  EXPECT_EQ(moduletest::SentNames(core->sent),
            (std::vector<std::string>{"SEnterMap 2", "SNoticeTTS"}));
  EXPECT_EQ(Said(), (std::vector<std::string>{
                        "决赛第二局，萧远的队伍战胜了你的队伍，零比二，萧远的队伍获得冠军，"
                        "你的队伍获得亚军，全服争霸赛结束，你离开了赛场"}));
  EXPECT_EQ(Here(), kBamboo);
  EXPECT_EQ(core->Places().PlaceOf(*role).x, 7);
  TickAt(start + 200);
  EXPECT_TRUE(core->sent.empty());

  // Its games played, the venue lets it in no more; the stage told is the final.
  Go();
  const auto* reply = moduletest::Find<SGoToFOP>(core->sent);
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(reply->goFOPresult, SGoToFOP::TimeIsOut);
  EXPECT_EQ(Here(), kBamboo);
}

// The team of three the application made is the tournament's: once the tournament is over for
// it, the role stands in no team (so another feature that wants the role alone takes it).
TEST_F(TournamentVenueTest, TheTeamTheApplicationMadeEndsWithTheTournament) {
  moduletest::WriteFile(root / "data" / "accounts.json",
                        R"({"accounts": [{"userId": "a", "role": {"roleId": 10008,
                           "name": "甲", "roleCfgId": 1, "mapCfgId": 2, "x": 7, "z": 8}}],
                           "nextRoleId": 10009})");
  Begin();
  core->sent.clear();
  core->Receive(c, CApplyFight{});
  const auto* applied = moduletest::Find<SApplyFight>(core->sent);
  ASSERT_NE(applied, nullptr);
  ASSERT_EQ(applied->applyresult, SApplyFight::Success);
  ASSERT_TRUE(core->InTeam(*role));
  Go();
  ASSERT_EQ(Here(), kVenue);
  const double start = now;
  for (int game = 1; game < 5; ++game) {
    TickAt(start + 20 * game);
    EXPECT_TRUE(core->InTeam(*role)) << game;
  }
  TickAt(start + 100);
  EXPECT_EQ(Here(), kBamboo);
  EXPECT_FALSE(core->InTeam(*role));
  EXPECT_NE(moduletest::Find<team::msg::SLeaveTeam>(core->sent), nullptr);
}

TEST_F(TournamentVenueTest, AStayCutShortGoesOnFromTheGamesPlayed) {
  Go();
  const double start = now;
  TickAt(start + 20);
  // The connection is lost: the new login is in the grove, and no game is played there.
  LogIn();
  EXPECT_EQ(Here(), kBamboo);
  TickAt(start + 40);
  EXPECT_TRUE(Said().empty());
  // Back on the venue, the pairing goes on from its score.
  Go();
  EXPECT_EQ(Said(), (std::vector<std::string>{
                        "四强赛第二场，你的队伍对阵沈青的队伍，三局两胜，一比零，第二局即将开始"}));
  TickAt(now + 20);
  EXPECT_EQ(Said(), (std::vector<std::string>{"四强赛第二局，沈青的队伍战胜了你的队伍，一比一"}));
}

// A new login while the older connection is still open (a link the keep-alive has not yet found
// dead): the rounds still tick the older one, first, but once the new one has gone to the venue
// the play is its own: it hears the rest of the games and is taken back, and the older one hears
// nothing, nor does its end stop the play.
TEST_F(TournamentVenueTest, AReconnectHearsTheRestOfTheGamesAndIsTakenBack) {
  Go();
  TickAt(now + 20);
  ASSERT_EQ(Said(), (std::vector<std::string>{"四强赛第一局，你的队伍战胜了沈青的队伍，一比零"}));
  tools::GameConnection old = c;
  c = tools::GameConnection{4, "a", 10008};
  LogIn();
  ASSERT_EQ(Here(), kBamboo);
  Go();
  ASSERT_EQ(Here(), kVenue);
  EXPECT_EQ(Said(), (std::vector<std::string>{
                        "四强赛第二场，你的队伍对阵沈青的队伍，三局两胜，一比零，第二局即将开始"}));
  const double start = now;
  struct Game {
    double at;
    std::vector<std::string> said;
  };
  const Game games[] = {
      {start + 20, {"四强赛第二局，沈青的队伍战胜了你的队伍，一比一"}},
      {start + 40,
       {"四强赛第三局，你的队伍战胜了沈青的队伍，二比一，你的队伍晋级决赛，对阵萧远的队伍"}},
      {start + 60, {"决赛第一局，萧远的队伍战胜了你的队伍，零比一"}},
      {start + 80,
       {"决赛第二局，萧远的队伍战胜了你的队伍，零比二，萧远的队伍获得冠军，你的队伍获得亚军，"
        "全服争霸赛结束，你离开了赛场"}},
  };
  for (const Game& g : games) {
    now = g.at;
    core->sent.clear();
    core->Ticked(old, *role);
    EXPECT_TRUE(core->sent.empty()) << g.at;
    TickAt(g.at);
    EXPECT_EQ(Said(), g.said) << g.at;
    if (g.at == start + 40) Closed(old);
  }
  EXPECT_EQ(Here(), kBamboo);
  EXPECT_EQ(moduletest::SentNames(core->sent),
            (std::vector<std::string>{"SEnterMap 2", "SNoticeTTS"}));
}

// A count of games played that the store holds out of its range neither plays past the script nor
// breaks the play: below none the games begin again, past the last the venue is closed.
TEST_F(TournamentVenueTest, AStoredCountOutOfRangeIsTakenAsNoneOrAll) {
  struct Case {
    const char* games;
    int result;
    const char* said;  // on the venue, "" nothing
    const char* game;  // the first game's end, "" nothing
  };
  const Case cases[] = {
      {"-3", SGoToFOP::Success, "四强赛第二场，你的队伍对阵沈青的队伍，三局两胜，第一局即将开始",
       "四强赛第一局，你的队伍战胜了沈青的队伍，一比零"},
      {"9", SGoToFOP::TimeIsOut, "", ""},
  };
  for (const Case& k : cases) {
    moduletest::WriteFile(root / "data" / "accounts.json",
                          std::string(R"({"accounts": [{"userId": "a", "role": {"roleId": 10008,
                             "name": "甲", "roleCfgId": 1, "mapCfgId": 2, "x": 7, "z": 8,
                             "tournament": {"applied": true, "games": )") +
                              k.games + R"(}}}], "nextRoleId": 10009})");
    Begin();
    Go();
    const auto* reply = moduletest::Find<SGoToFOP>(core->sent);
    ASSERT_NE(reply, nullptr) << k.games;
    EXPECT_EQ(reply->goFOPresult, k.result) << k.games;
    EXPECT_EQ(Said(), *k.said ? std::vector<std::string>{k.said} : std::vector<std::string>{})
        << k.games;
    TickAt(now + 20);
    EXPECT_EQ(Said(), *k.game ? std::vector<std::string>{k.game} : std::vector<std::string>{})
        << k.games;
  }
}

}  // namespace

}  // namespace tournament_module_test
