// The local game server's battle module against the message order the client keeps: a battle
// spot's request starts a scripted battle, each acknowledgement brings the next step, a cast plays
// a round, and the battle ends on a fallen side or on its round limit. The module is installed in
// a core of the test's own (its handlers called directly, what it sends kept in order), over a
// small world written by the test, and once over the sample world itself.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/battle/BattleMsg.h"
#include "features/world/SpotMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeBattleModule();
}

namespace battle_module_test {

namespace {

namespace fs = std::filesystem;
namespace bm = battle::msg;
namespace sm = spot::msg;
using tools::GameConnection;

void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A core that hands each message straight to the module's handler and keeps what it sends.
class FakeCore final : public tools::GameCore,
                       private tools::GamePlaces,
                       private tools::GameRoleInfos,
                       private tools::GameItems {
 public:
  explicit FakeCore(fs::path worldDir) {
    options_.worldDir = std::move(worldDir);
    KeepsItems(*this);
  }
  ~FakeCore() = default;

  // GameCore: registration
  void Speaks(Family) override {}
  void OnRoleLogin(std::function<void(GameConnection&, const tools::GameRole&)> part) override {
    logins_.push_back(std::move(part));
  }
  void OnMapEntered(
      std::function<void(GameConnection&, const tools::GameRole&, std::int32_t)>) override {}
  void KeepsPlaces(tools::GamePlaces&) override {}
  void KeepsRoleInfos(tools::GameRoleInfos&) override {}

  // GameCore: services
  const tools::GameServerOptions& ServerOptions() const override { return options_; }
  const tools::SampleWorld& World() const override { return world_; }
  tools::GameAccounts& Accounts() override { throw std::logic_error("no accounts here"); }
  tools::GameRole* RoleOf(GameConnection& c) override {
    if (c.roleId == role.roleId) return &role;
    return c.roleId == other.roleId ? &other : nullptr;
  }
  void RoleLoggedIn(GameConnection& c, const tools::GameRole& r) override {
    for (auto& part : logins_) part(c, r);
  }
  void MapEntered(GameConnection&, const tools::GameRole&, std::int32_t) override {}
  tools::GamePlaces& Places() override { return *this; }
  const tools::GameRoleInfos& RoleInfos() override { return *this; }
  void Send(GameConnection&, const Net::Message& msg) override { sent.push_back(msg.clone()); }
  void Close(GameConnection&, const std::string&) override {}
  // A change of the accounts, as the server writes them then: onChanged looks at what the
  // write holds.
  void Changed(Write when) override {
    if (WriteHeld(when)) return;
    if (onChanged) onChanged();
  }
  void Log(const std::string& line) override { lines.push_back(line); }

  // The module's handler of the message's type, called as the server would.
  void Receive(GameConnection& c, const Net::Message& msg) {
    auto it = handlers_.find(msg.getType());
    if (it == handlers_.end()) throw std::logic_error("no handler of " + msg.className());
    it->second(c, msg);
  }
  // The messages sent since the last call, by class name, and kept for As<M>.
  using tools::GameItems::Take;
  std::vector<std::string> Take() {
    taken = std::move(sent);
    sent.clear();
    std::vector<std::string> names;
    for (const auto& m : taken) names.push_back(m->className());
    return names;
  }
  template <class M>
  const M& As(std::size_t i) const {
    auto* m = dynamic_cast<const M*>(taken.at(i).get());
    if (m == nullptr) throw std::logic_error("message " + std::to_string(i) + " is another");
    return *m;
  }
  bool Logged(const std::string& text) const {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  tools::GameRole role{10001, "行者", "xing2 zhe3", 1, 0, {}};
  tools::GameRole other{10002, "樵夫", "qiao2 fu1", 1, 0, {}};  // another player
  tools::GamePlace place{1, 0, 0};
  role::msg::RoleInfo info;
  std::vector<std::shared_ptr<Net::Message>> sent, taken;
  std::vector<std::string> lines;
  std::vector<std::map<std::int32_t, std::int32_t>> given;  // the items put into the bag
  std::function<void()> onChanged;

 private:
  bool Give(GameConnection&, tools::GameRole&, const std::map<std::int32_t, std::int32_t>& items,
            std::string*) override {
    given.push_back(items);
    Changed(Write::Now);
    return true;
  }
  tools::GamePlace PlaceOf(const tools::GameRole&) const override { return place; }
  bool MoveTo(tools::GameRole&, const tools::GamePlace&) override { return false; }
  role::msg::RoleInfo InfoOf(const tools::GameRole&) const override { return info; }
  void AddHandler(std::int32_t type, const std::string&, Handler handler) override {
    handlers_[type] = std::move(handler);
  }

  tools::GameServerOptions options_;
  tools::SampleWorld world_;
  std::vector<std::function<void(GameConnection&, const tools::GameRole&)>> logins_;
  std::map<std::int32_t, Handler> handlers_;
};

using Names = std::vector<std::string>;
const std::string kSpotReply = "spot::msg::SStartSpotBattle";
const std::string kInfo = "battle::msg::SBattleInfo";
const std::string kRound = "battle::msg::SRound";
const std::string kSelect = "battle::msg::SStartSelectTrick";
const std::string kCast = "battle::msg::SCastTrick";
const std::string kStart = "battle::msg::SCastTrickStart";
const std::string kHp = "battle::msg::SHpChanged";
const std::string kDie = "battle::msg::SDie";
const std::string kEnd = "battle::msg::SCastTrickEnd";
const std::string kBalanceStart = "battle::msg::SRoundBalanceStart";
const std::string kBalanceEnd = "battle::msg::SRoundBalanceEnd";
const std::string kResult = "battle::msg::SBattleResult";

// Monsters' figures are quadratics of their level: the bandit (level 2) has 10 + 5*2 = 20 hit
// points, physical attack 30 and defence 4; the chief (level 1) 50 hit points, attack 40,
// magic defence 20. The role has 100 hit points, physical attack 22, magic attack 30, physical
// defence 10: a cut (physical) takes 22 - 4/2 = 20 off the bandit, a stone (magic) 30 - 20/2 =
// 20 off the chief; the bandit takes 30 - 10/2 = 25 off the role, the chief 40 - 5 = 35.
constexpr const char* kTables[][2] = {
    {"SpotCfg", R"([
      {"id": 103, "type": 1, "battleCfgId": 1001, "mapCfgId": 1},
      {"id": 104, "type": 1, "battleCfgId": 1001, "mapCfgId": 2},
      {"id": 105, "type": 0, "mapCfgId": 1},
      {"id": 106, "type": 1, "battleCfgId": 77, "mapCfgId": 1}])"},
    {"BattleCfg", R"([{"id": 1001, "name": "劫道", "mapCfgId": 3, "selectTime": 30000}])"},
    {"MonsterCfg", R"([
      {"id": 2001, "name": "山贼", "pinyin": "shan1 zei2",
       "hpCoef": {"coef2": 0, "coef1": 5, "coef0": 10},
       "physicalAtkCoef": {"coef0": 30}, "PhysicalDefCoef": {"coef2": 1, "coef0": 0}},
      {"id": 2002, "name": "头目", "hpCoef": {"coef0": 50}, "physicalAtkCoef": {"coef0": 40},
       "magicDefCoef": {"coef0": 20}}])"},
    {"TrickCfg", R"([
      {"id": 3001, "name": "劈砍", "atkType": 0},
      {"id": 3002, "name": "飞石", "atkType": 1, "canUseTimes": 3},
      {"id": 3101, "name": "挥棒"}])"},
};
constexpr const char* kRules = R"({
  "player": {"hp": 100, "atkP": 22, "atkM": 30, "defP": 10, "defM": 0},
  "schoolTricks": {"0": [3001, 3002], "2": [3002, 999]},
  "battles": {"1001": {"monsters": [
      {"monsterCfgId": 2001, "level": 2, "tricks": [3101]},
      {"monsterCfgId": 2002, "level": 1, "tricks": [3101]}],
    "maxRound": 4, "exp": 60, "silver": 25, "items": {"4": 2, "5": 0}}}})";

class BattleModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("battle_module_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    for (const auto& [name, rows] : kTables)
      WriteFile(root / "tables" / (std::string(name) + ".json"), rows);
    WriteFile(root / "battles.json", kRules);
  }
  void TearDown() override { fs::remove_all(root); }

  // Installs the module over the world folder.
  FakeCore& Install(const fs::path& world) {
    core = std::make_unique<FakeCore>(world);
    module = tools::MakeBattleModule();
    module->Install(*core);
    return *core;
  }
  Names Send(const Net::Message& m) {
    core->Receive(c, m);
    return core->Take();
  }
  Names StartSpot(std::int32_t spot) {
    sm::CStartSpotBattle m;
    m.spotCfgId = spot;
    return Send(m);
  }
  Names Cast(std::int32_t trick, std::int32_t seat) {
    bm::CCastTrick m;
    m.trickCfgId = trick;
    m.targetSeat = seat;
    return Send(m);
  }
  Names Played(std::int32_t round) {
    bm::CPlayFinished m;
    m.round = round;
    return Send(m);
  }
  // Starts the spot's battle and plays it up to the first choice.
  void UpToTheFirstChoice(std::int32_t spot = 103) {
    ASSERT_EQ(StartSpot(spot), (Names{kSpotReply, kInfo}));
    ASSERT_EQ(Send(bm::CEnterBattle{}), Names{"battle::msg::SStartBattle"});
    ASSERT_EQ(Send(bm::CIntroFinished{}), Names{"battle::msg::SStartOpening"});
    ASSERT_EQ(Send(bm::COpeningFinished{}), (Names{kRound, kSelect}));
    EXPECT_EQ(core->As<bm::SRound>(0).round, 1);
  }

  fs::path root;
  std::unique_ptr<FakeCore> core;
  std::unique_ptr<tools::GameModule> module;
  GameConnection c{7, "u", 10001};
};

TEST_F(BattleModuleTest, TheSpotsBattleStartsWithTheRoleOnWhiteSeat1AndTheMonstersOnBlack) {
  Install(root);
  ASSERT_EQ(StartSpot(103), (Names{kSpotReply, kInfo}));
  EXPECT_EQ(core->As<sm::SStartSpotBattle>(0).spotCfgId, 103);
  EXPECT_EQ(core->As<sm::SStartSpotBattle>(0).result, sm::SStartSpotBattle::Success);
  // A copy: the next Take drops the messages taken before.
  const bm::SBattleInfo info = core->As<bm::SBattleInfo>(1);
  EXPECT_GT(info.battleId, 0);
  EXPECT_EQ(info.battleCfgId, 1001);
  EXPECT_EQ(info.round, 0);
  EXPECT_FALSE(info.autoOpened);
  EXPECT_FALSE(info.gainOpened);
  EXPECT_FALSE(info.autoFight);
  EXPECT_EQ(info.mapLeftTrickTimes, (std::map<std::int32_t, std::int32_t>{{3001, 0}, {3002, 3}}));
  ASSERT_EQ(info.setFighterInfo.size(), 3u);
  const bm::FighterInfo& self = info.setFighterInfo[0];
  EXPECT_EQ(self.fighterId, 10001);
  EXPECT_EQ(self.name, "行者");
  EXPECT_EQ(self.type, bm::FighterInfo::Player);
  EXPECT_EQ(self.side, bm::FighterInfo::White);
  EXPECT_EQ(self.seat, 1);
  EXPECT_EQ(self.hp, 100);
  EXPECT_EQ(self.initHp, 100);
  EXPECT_EQ(self.listTrickCfgId, (std::vector<std::int32_t>{3001, 3002}));
  EXPECT_EQ(self.listTrickLevel, (std::vector<std::int32_t>{1, 1}));
  struct Row {
    std::int32_t cfgId, seat, hp, atkP, defP, defM;
  };
  const Row monsters[] = {{2001, 1, 20, 30, 4, 0}, {2002, 2, 50, 40, 0, 20}};
  for (std::size_t i = 0; i < 2; ++i) {
    const bm::FighterInfo& f = info.setFighterInfo[i + 1];
    const Row& want = monsters[i];
    SCOPED_TRACE(want.cfgId);
    EXPECT_EQ(f.cfgId, want.cfgId);
    EXPECT_EQ(f.type, bm::FighterInfo::Monster);
    EXPECT_EQ(f.side, bm::FighterInfo::Black);
    EXPECT_EQ(f.seat, want.seat);
    EXPECT_EQ(f.hp, want.hp);
    EXPECT_EQ(f.initHp, want.hp);
    EXPECT_EQ(f.atkP, want.atkP);
    EXPECT_EQ(f.defP, want.defP);
    EXPECT_EQ(f.defM, want.defM);
    EXPECT_EQ(f.listTrickCfgId, std::vector<std::int32_t>{3101});
    EXPECT_NE(f.fighterId, self.fighterId);
  }
  EXPECT_NE(info.setFighterInfo[1].fighterId, info.setFighterInfo[2].fighterId);
  EXPECT_EQ(info.setFighterInfo[1].name, "山贼");

  // A school with a list of its own fights with it (a trick the table lacks is left out).
  core->info.menPai = 2;
  GameConnection other{8, "v", 10002};
  sm::CStartSpotBattle m;
  m.spotCfgId = 103;
  core->Receive(other, m);
  ASSERT_EQ(core->Take(), (Names{kSpotReply, kInfo}));
  EXPECT_EQ(core->As<bm::SBattleInfo>(1).setFighterInfo[0].listTrickCfgId,
            std::vector<std::int32_t>{3002});
  EXPECT_GT(core->As<bm::SBattleInfo>(1).battleId, info.battleId);
  EXPECT_TRUE(core->Logged("trick 999 is not in the table"));
}

TEST_F(BattleModuleTest, ARoundPlaysTheRolesTrickThenEachStandingMonstersUntilTheRoleFalls) {
  Install(root);
  UpToTheFirstChoice();
  const std::int64_t self = 10001;
  // Round 1: the cut fells the bandit (20 of 20); only the chief strikes back (35).
  ASSERT_EQ(Cast(3001, 1),
            (Names{kCast, kStart, kHp, kDie, kEnd, kStart, kHp, kEnd, kBalanceStart, kBalanceEnd}));
  EXPECT_EQ(core->As<bm::SCastTrick>(0).trickCfgId, 3001);
  EXPECT_EQ(core->As<bm::SCastTrick>(0).targetSeat, 1);
  EXPECT_FALSE(core->As<bm::SCastTrick>(0).hasGain);
  const auto& start = core->As<bm::SCastTrickStart>(1);
  EXPECT_EQ(start.fighterId, self);
  EXPECT_EQ(start.trickCfgId, 3001);
  EXPECT_EQ(start.targetSeat, 1);
  EXPECT_EQ(start.targetSide, bm::FighterInfo::Black);
  const auto& blow = core->As<bm::SHpChanged>(2);
  EXPECT_EQ(blow.casterId, self);
  EXPECT_EQ(blow.hp, 0);
  EXPECT_EQ(blow.delta, -20);
  EXPECT_EQ(blow.hit, 1);
  EXPECT_EQ(blow.reason, bm::Reason::Normal);
  const std::int64_t bandit = blow.fighterId;
  EXPECT_EQ(core->As<bm::SDie>(3).fighterId, bandit);
  EXPECT_EQ(core->As<bm::SCastTrickEnd>(4).fighterId, self);
  EXPECT_EQ(core->As<bm::SCastTrickEnd>(4).targetSeat, 1);
  const auto& back = core->As<bm::SHpChanged>(6);
  EXPECT_EQ(core->As<bm::SCastTrickStart>(5).trickCfgId, 3101);
  EXPECT_EQ(core->As<bm::SCastTrickStart>(5).targetSide, bm::FighterInfo::White);
  EXPECT_EQ(core->As<bm::SCastTrickStart>(5).targetSeat, 1);
  EXPECT_EQ(back.fighterId, self);
  EXPECT_EQ(back.hp, 65);
  EXPECT_EQ(back.delta, -35);
  // Round 2: a stone aimed at the fallen bandit's seat hits the chief (20 of 50).
  ASSERT_EQ(Played(1), (Names{kRound, kSelect}));
  EXPECT_EQ(core->As<bm::SRound>(0).round, 2);
  ASSERT_EQ(Cast(3002, 1),
            (Names{kCast, kStart, kHp, kEnd, kStart, kHp, kEnd, kBalanceStart, kBalanceEnd}));
  EXPECT_EQ(core->As<bm::SCastTrick>(0).targetSeat, 2);
  EXPECT_EQ(core->As<bm::SHpChanged>(2).hp, 30);
  EXPECT_EQ(core->As<bm::SHpChanged>(5).hp, 30);
  // Round 3: a cut with no target chosen (seat 0) strikes the chief (22 of 30); the chief's blow
  // takes the role's last 30.
  ASSERT_EQ(Played(2), (Names{kRound, kSelect}));
  ASSERT_EQ(Cast(3001, 0),
            (Names{kCast, kStart, kHp, kEnd, kStart, kHp, kDie, kEnd, kBalanceStart, kBalanceEnd}));
  EXPECT_EQ(core->As<bm::SCastTrick>(0).trickCfgId, 3001);
  EXPECT_EQ(core->As<bm::SCastTrick>(0).targetSeat, 2);
  EXPECT_EQ(core->As<bm::SHpChanged>(2).hp, 8);
  EXPECT_EQ(core->As<bm::SHpChanged>(5).hp, 0);
  EXPECT_EQ(core->As<bm::SHpChanged>(5).delta, -30);
  EXPECT_EQ(core->As<bm::SDie>(6).fighterId, self);
  EXPECT_FALSE(core->Logged("has no use left"));
  // The role has fallen: the battle is lost.
  ASSERT_EQ(Played(3), Names{kResult});
  const auto& result = core->As<bm::SBattleResult>(0);
  EXPECT_EQ(result.battleCfgId, 1001);
  EXPECT_EQ(result.winnerSide, bm::FighterInfo::Black);
  EXPECT_FALSE(result.reachedMaxRound);
  EXPECT_TRUE(result.dropInfo.mapDropInfo.empty());
}

TEST_F(BattleModuleTest, ATrickOfLimitedUseIsCastAsOftenAsItsUsesThenTheFirstTrickInstead) {
  std::string rules = kRules;
  rules.replace(rules.find(R"("hp": 100,)"), 10, R"("hp": 9000,)");  // the role stands 4 rounds
  WriteFile(root / "battles.json", rules);
  Install(root);
  UpToTheFirstChoice();
  // Three stones fell the chief (20 each of 50); the fourth cast is the cut, at the bandit.
  const std::int32_t cast[] = {3002, 3002, 3002, 3001};
  for (std::int32_t round = 1; round <= 4; ++round) {
    SCOPED_TRACE(round);
    ASSERT_FALSE(Cast(3002, 2).empty());
    EXPECT_EQ(core->As<bm::SCastTrick>(0).trickCfgId, cast[round - 1]);
    EXPECT_EQ(core->Logged("trick 3002 has no use left"), round == 4);
    EXPECT_EQ(Played(round), (round < 4 ? Names{kRound, kSelect} : Names{kResult}));
  }
  EXPECT_EQ(core->As<bm::SBattleResult>(0).winnerSide, bm::FighterInfo::White);
}

TEST_F(BattleModuleTest, TheBattleEndsOnAFallenSideOrOnItsRoundLimit) {
  struct Case {
    const char* what;
    const char* player;   // the role's figures
    std::int32_t rounds;  // rounds played by cutting at seat 1
    std::int32_t winner;
    bool reachedMaxRound;
    bool reward;
  };
  const Case cases[] = {
      {"every monster falls", R"({"hp": 1000, "atkP": 100})", 2, bm::FighterInfo::White, false,
       true},
      {"the role falls", R"({"hp": 10, "atkP": 1})", 1, bm::FighterInfo::Black, false, false},
      {"the round limit", R"({"hp": 1000, "atkP": 1, "defP": 100})", 4, bm::FighterInfo::Black,
       true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::string figures = R"({"hp": 100, "atkP": 22, "atkM": 30, "defP": 10, "defM": 0})";
    std::string rules = kRules;
    rules.replace(rules.find(figures), figures.size(), k.player);
    WriteFile(root / "battles.json", rules);
    Install(root);
    // The other modules hear how the battle ended.
    std::vector<std::string> heard;
    core->OnBattleWon([&heard](tools::GameConnection&, tools::GameRole&, std::int32_t battle,
                               const std::map<std::int32_t, std::int32_t>&) {
      heard.push_back("won " + std::to_string(battle));
    });
    core->OnBattleLost([&heard](tools::GameConnection&, tools::GameRole&, std::int32_t battle) {
      heard.push_back("lost " + std::to_string(battle));
    });
    UpToTheFirstChoice();
    Names last;
    for (std::int32_t round = 1; round <= k.rounds; ++round) {
      Cast(3001, 1);
      last = Played(round);
      if (round < k.rounds) {
        ASSERT_EQ(last, (Names{kRound, kSelect})) << round;
      }
    }
    ASSERT_EQ(last, Names{kResult});
    const auto& result = core->As<bm::SBattleResult>(0);
    EXPECT_EQ(result.winnerSide, k.winner);
    EXPECT_EQ(result.reachedMaxRound, k.reachedMaxRound);
    EXPECT_EQ(heard,
              std::vector<std::string>{(k.reward ? "won " : "lost ") + std::to_string(1001)});
    if (k.reward) {
      ASSERT_EQ(result.dropInfo.mapDropInfo.count(1), 1u);
      EXPECT_EQ(result.dropInfo.mapDropInfo.at(1).exp, 60);
      EXPECT_EQ(result.dropInfo.mapDropInfo.at(1).silver, 25);
      // The reward's items (a count of 0 left out) are told and put into the bag.
      const auto& details = result.dropInfo.mapDropInfo.at(1).setDropDetailInfo;
      ASSERT_EQ(details.size(), 1u);
      EXPECT_EQ(details[0].dropType, 0);
      EXPECT_EQ(details[0].id, 4);
      EXPECT_EQ(details[0].num, 2);
      EXPECT_EQ(core->given, (std::vector<std::map<std::int32_t, std::int32_t>>{{{4, 2}}}));
    } else {
      EXPECT_TRUE(result.dropInfo.mapDropInfo.empty());
      EXPECT_TRUE(core->given.empty());
    }
    // Leaving the finished battle frees the connection for the next one, with a new id.
    EXPECT_TRUE(Send(bm::CIntroFinished{}).empty());  // over: out of turn
    bm::CBroadBattleFinished wrong;
    wrong.battleId = 101;
    EXPECT_TRUE(Send(wrong).empty());
    EXPECT_TRUE(core->Logged("battle 101 is not the connection's battle 1; ignored"));
    bm::CBroadBattleFinished left;
    left.battleId = 1;
    EXPECT_TRUE(Send(left).empty());
    EXPECT_TRUE(core->Logged("battle 1 left"));
    ASSERT_EQ(StartSpot(103), (Names{kSpotReply, kInfo}));
    EXPECT_EQ(core->As<bm::SBattleInfo>(1).battleId, 2);
  }
}

TEST_F(BattleModuleTest, RefusedSpotsAnswerTheSilentRefusalAndStartNothing) {
  Install(root);
  struct Case {
    const char* what;
    std::int32_t spot;
    std::int64_t roleId;
    const char* logged;
  };
  const Case cases[] = {
      {"no role logged in", 103, 0, "no role logged in"},
      {"no such spot", 999, 10001, "no battle spot"},
      {"a spot without a battle", 105, 10001, "no battle spot"},
      {"a spot of another map", 104, 10001, "not on the spot's map 2"},
      {"a battle the rules lack", 106, 10001, "battle 77 is not in the tables and the rules"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    c.roleId = k.roleId;
    ASSERT_EQ(StartSpot(k.spot), Names{kSpotReply});
    EXPECT_EQ(core->As<sm::SStartSpotBattle>(0).spotCfgId, k.spot);
    EXPECT_EQ(core->As<sm::SStartSpotBattle>(0).result, sm::SStartSpotBattle::InBattle);
    EXPECT_TRUE(core->Logged(k.logged));
  }
  c.roleId = 10001;
  UpToTheFirstChoice();
  ASSERT_EQ(StartSpot(103), Names{kSpotReply});  // one battle at a time
  EXPECT_EQ(core->As<sm::SStartSpotBattle>(0).result, sm::SStartSpotBattle::InBattle);
  EXPECT_TRUE(core->Logged("a battle is running"));
}

// A cast of a trick that is not the caster's, or at a seat the battle does not have, plays
// nothing: the choosing turn opens again, and the battle is as it was for the next cast.
TEST_F(BattleModuleTest, CastsOfAnotherTrickOrAtAnUnknownSeatOpenTheTurnAgain) {
  Install(root);
  UpToTheFirstChoice();
  struct Case {
    std::int32_t trick, seat;
    const char* logged;
  };
  const Case cases[] = {
      {3001, -2147483647 - 1, "seat -2147483648 is no black seat of the battle"},
      {3001, -1, "seat -1 is no black seat"},
      {3001, 3, "seat 3 is no black seat"},  // two monsters: seats 1 and 2
      {3002, 2147483647, "seat 2147483647 is no black seat"},
      {4242, 1, "trick 4242 is not the role's"},
      {3101, 1, "trick 3101 is not the role's"},  // the monsters' trick
      {-2147483647 - 1, 1, "trick -2147483648 is not the role's"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.logged);
    EXPECT_EQ(Cast(k.trick, k.seat), Names{kSelect});
    EXPECT_TRUE(core->Logged(k.logged));
    EXPECT_TRUE(core->Logged("a cast refused: " + std::string(k.logged)));
  }
  // Nothing was played: a cast now plays round 1 as the first would have.
  ASSERT_EQ(Cast(3002, 2), (Names{kCast, kStart, kHp, kEnd, kStart, kHp, kEnd, kStart, kHp, kEnd,
                                  kBalanceStart, kBalanceEnd}));
  EXPECT_EQ(core->As<bm::SCastTrick>(0).trickCfgId, 3002);
  EXPECT_EQ(core->As<bm::SHpChanged>(2).hp, 30);  // the chief: 50 less 20
  EXPECT_EQ(core->As<bm::SHpChanged>(5).hp, 75);  // the role: 100 less the bandit's 25
  ASSERT_EQ(Played(1), (Names{kRound, kSelect}));
  EXPECT_EQ(core->As<bm::SRound>(0).round, 2);
}

// One battle per role: neither a spot nor an NPC's battle dialogue starts a second one while the
// role's battle runs, on its connection or on another; another player's battle starts and runs
// beside it; the role's login on another connection ends its battle and frees it.
TEST_F(BattleModuleTest, ARoleInBattleStartsNoSecondBattleAnywhere) {
  Install(root);
  UpToTheFirstChoice();  // role 10001's battle 1 on connection 7
  GameConnection again{9, "u", 10001};
  GameConnection player{8, "v", 10002};
  struct Case {
    GameConnection* on;
    const char* logged;
  };
  const Case cases[] = {
      {&c, "a battle is running"},
      {&again, "role 10001 is in battle 1 on connection 7"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.logged);
    sm::CStartSpotBattle spot;
    spot.spotCfgId = 103;
    core->Receive(*k.on, spot);
    ASSERT_EQ(core->Take(), Names{kSpotReply});
    EXPECT_EQ(core->As<sm::SStartSpotBattle>(0).result, sm::SStartSpotBattle::InBattle);
    EXPECT_TRUE(core->Logged("spot 103 refused: " + std::string(k.logged)));
    std::string why;
    EXPECT_FALSE(core->StartBattle(*k.on, core->role, 1001, &why));  // the NPC's service
    EXPECT_EQ(why, k.logged);
    EXPECT_TRUE(core->Take().empty());
  }
  // Another player fights beside it.
  std::string why;
  ASSERT_TRUE(core->StartBattle(player, core->other, 1001, &why)) << why;
  ASSERT_EQ(core->Take(), Names{kInfo});
  EXPECT_EQ(core->As<bm::SBattleInfo>(0).battleId, 2);
  EXPECT_EQ(core->As<bm::SBattleInfo>(0).setFighterInfo[0].fighterId, 10002);
  // The role's battle goes on untouched.
  ASSERT_EQ(Cast(3001, 1),
            (Names{kCast, kStart, kHp, kDie, kEnd, kStart, kHp, kEnd, kBalanceStart, kBalanceEnd}));
  ASSERT_EQ(Played(1), (Names{kRound, kSelect}));

  // The role logs in again elsewhere: its battle on connection 7 is over there, and it may fight
  // on the new connection; the other player's battle runs on.
  core->RoleLoggedIn(again, core->role);
  EXPECT_TRUE(Cast(3001, 2).empty());
  EXPECT_TRUE(core->Logged("connection 7: CCastTrick with no battle running; ignored"));
  ASSERT_TRUE(core->StartBattle(again, core->role, 1001, &why)) << why;
  ASSERT_EQ(core->Take(), Names{kInfo});
  core->Receive(player, bm::CEnterBattle{});
  EXPECT_EQ(core->Take(), Names{"battle::msg::SStartBattle"});
}

TEST_F(BattleModuleTest, MessagesOutOfTurnOrWithoutABattleAreLoggedAndIgnored) {
  Install(root);
  // No battle yet: every battle message is ignored.
  EXPECT_TRUE(Send(bm::CEnterBattle{}).empty());
  EXPECT_TRUE(Cast(3001, 1).empty());
  EXPECT_TRUE(Played(1).empty());
  EXPECT_TRUE(core->Logged("CCastTrick with no battle running; ignored"));

  ASSERT_EQ(StartSpot(103), (Names{kSpotReply, kInfo}));
  EXPECT_TRUE(Send(bm::COpeningFinished{}).empty());  // before the scene
  EXPECT_TRUE(Cast(3001, 1).empty());
  EXPECT_TRUE(core->Logged("CCastTrick while the battle is waiting for the scene; ignored"));
  ASSERT_EQ(Send(bm::CEnterBattle{}), Names{"battle::msg::SStartBattle"});
  EXPECT_TRUE(Send(bm::CEnterBattle{}).empty());  // once per battle
  ASSERT_EQ(Send(bm::CIntroFinished{}), Names{"battle::msg::SStartOpening"});
  ASSERT_EQ(Send(bm::COpeningFinished{}), (Names{kRound, kSelect}));
  EXPECT_TRUE(Played(1).empty());  // nothing played yet
  ASSERT_FALSE(Cast(3001, 1).empty());
  EXPECT_TRUE(Cast(3001, 1).empty());  // one cast a round
  EXPECT_TRUE(Played(2).empty());      // not the round played
  EXPECT_TRUE(core->Logged("round 2 finished while round 1 is played; ignored"));
  ASSERT_EQ(Played(1), (Names{kRound, kSelect}));

  // A new role's login on the connection ends the battle that ran there.
  core->RoleLoggedIn(c, core->role);
  EXPECT_TRUE(Cast(3001, 1).empty());
  ASSERT_EQ(StartSpot(103), (Names{kSpotReply, kInfo}));
}

TEST_F(BattleModuleTest, ABattleTheClientLeavesBeforeItsEndIsForgottenAndTheRoleFightsAgain) {
  Install(root);
  std::vector<std::int32_t> left;
  core->OnBattleLeft([&left](tools::GameConnection&, tools::GameRole&, std::int32_t battle) {
    left.push_back(battle);
  });
  // The client that cannot show a battle leaves it while the server waits for the scene.
  ASSERT_EQ(StartSpot(103), (Names{kSpotReply, kInfo}));
  const std::int32_t first = core->As<bm::SBattleInfo>(1).battleId;
  bm::CBroadBattleFinished wrong;
  wrong.battleId = first + 100;
  EXPECT_TRUE(Send(wrong).empty());
  ASSERT_EQ(StartSpot(103), Names{kSpotReply});  // still in the first battle: refused
  EXPECT_TRUE(left.empty());
  bm::CBroadBattleFinished leave;
  leave.battleId = first;
  EXPECT_TRUE(Send(leave).empty());
  EXPECT_TRUE(core->Logged("battle " + std::to_string(first) + " left before its end"));
  EXPECT_EQ(left, std::vector<std::int32_t>{1001});  // the other modules hear it was left
  ASSERT_EQ(StartSpot(103), (Names{kSpotReply, kInfo}));
  EXPECT_NE(core->As<bm::SBattleInfo>(1).battleId, first);
  // The new battle runs from its own start.
  ASSERT_EQ(Send(bm::CEnterBattle{}), Names{"battle::msg::SStartBattle"});
}

// A won battle's money, its items and what the other modules make of the win (a boss's damage,
// a tower's floor) are one write: no file holds the reward paid and the win not counted, or the
// money without the items.
TEST_F(BattleModuleTest, AWinsRewardAndWhatTheOtherModulesMakeOfItAreOneWrite) {
  WriteFile(root / "battles.json", [] {
    std::string rules = kRules;
    const std::string figures = R"({"hp": 100, "atkP": 22, "atkM": 30, "defP": 10, "defM": 0})";
    rules.replace(rules.find(figures), figures.size(), R"({"hp": 1000, "atkP": 100})");
    return rules;
  }());
  Install(root);
  moduletest::Purse purse;
  purse.store = core.get();
  core->KeepsPurses(purse);
  bool counted = false;
  core->OnBattleWon([&](tools::GameConnection&, tools::GameRole&, std::int32_t,
                        const std::map<std::int32_t, std::int32_t>&) {
    counted = true;
    core->Changed(tools::GameCore::Write::Now);
  });
  std::vector<std::string> writes;
  core->onChanged = [&] {
    writes.push_back("silver " + std::to_string(purse.held[1]) + ", items " +
                     std::to_string(core->given.size()) + ", counted " + (counted ? "yes" : "no"));
  };
  UpToTheFirstChoice();
  for (std::int32_t round = 1; round <= 2; ++round) {
    Cast(3001, 1);
    Played(round);
  }
  core->onChanged = nullptr;
  EXPECT_EQ(writes, std::vector<std::string>{"silver 25, items 1, counted yes"});
}

TEST_F(BattleModuleTest, ABattleEndsWithItsConnection) {
  Install(root);
  UpToTheFirstChoice();  // on connection 7
  module->ConnectionClosed(c);
  // Nothing is kept of connection 7: the role fights on another at once, and none runs on 7.
  GameConnection again{9, "u", 10001};
  std::string why;
  EXPECT_TRUE(core->StartBattle(again, core->role, 1001, &why)) << why;
  core->Take();
  EXPECT_TRUE(Cast(3001, 1).empty());
  EXPECT_TRUE(core->Logged("connection 7: CCastTrick with no battle running; ignored"));
}

TEST_F(BattleModuleTest, BrokenTablesAndRulesAreLoggedAndStartNoBattle) {
  WriteFile(root / "tables" / "MonsterCfg.json", R"([{"id": "2001"}])");
  WriteFile(root / "battles.json", R"({"battles": {"1001": {"maxRound": "many"}}})");
  Install(root);
  EXPECT_TRUE(core->Logged("[BattleModule.Load] MonsterCfg.json[0].id"));
  EXPECT_TRUE(core->Logged("[BattleModule.Load] battles.json.battles"));
  ASSERT_EQ(StartSpot(103), Names{kSpotReply});
  EXPECT_EQ(core->As<sm::SStartSpotBattle>(0).result, sm::SStartSpotBattle::InBattle);

  WriteFile(root / "battles.json", kRules);
  WriteFile(root / "tables" / "TrickCfg.json", "[{");
  Install(root);
  EXPECT_TRUE(core->Logged("[BattleModule.Load] TrickCfg.json: not JSON"));
  ASSERT_EQ(StartSpot(103), Names{kSpotReply});  // the role has no known trick
  EXPECT_TRUE(core->Logged("has no trick"));
}

#ifdef SAMPLE_WORLD_DIR
// The sample's battle spot starts its battle from the sample's own content, and cutting at the
// first standing monster wins it within its round limit.
TEST_F(BattleModuleTest, TheSampleWorldsBattleSpotIsWonByCutting) {
  Install(SAMPLE_WORLD_DIR);
  UpToTheFirstChoice(103);
  for (const std::string& line : core->lines) {
    EXPECT_EQ(line.find("[BattleModule.Load]"), std::string::npos) << line;
    EXPECT_EQ(line.find("left out"), std::string::npos) << line;
  }
  Names last;
  std::int32_t round = 1;
  for (; round <= 10; ++round) {
    Cast(3001, 1);
    last = Played(round);
    if (last == Names{kResult}) break;
    ASSERT_EQ(last, (Names{kRound, kSelect}));
  }
  ASSERT_EQ(last, Names{kResult});
  EXPECT_EQ(core->As<bm::SBattleResult>(0).winnerSide, bm::FighterInfo::White);
  EXPECT_FALSE(core->As<bm::SBattleResult>(0).dropInfo.mapDropInfo.empty());
  EXPECT_EQ(core->given, (std::vector<std::map<std::int32_t, std::int32_t>>{{{30201, 2}}}));
  EXPECT_EQ(round, 3) << "the sample battle takes three rounds";
}

// A battle's kind comes from its rule: the sample's spot battle is a task's, its buddy tower
// floors' are the buddy tower's, its world boss's a boss's, its tower floors' the tower's, which
// the client tells apart by it.
TEST_F(BattleModuleTest, TheSampleTellsEachBattleItsKind) {
  Install(SAMPLE_WORLD_DIR);
  const struct {
    std::int32_t battleCfgId;
    std::int32_t type;
  } cases[] = {{1001, bm::BattleType::Task},
               {1201, bm::BattleType::BuddyTower},
               {1102, bm::BattleType::Boss},
               {1401, bm::BattleType::Tower}};
  for (const auto& k : cases) {
    std::string why;
    GameConnection own{20 + k.battleCfgId, "u", 10001};
    core->RoleLoggedIn(own, core->role);
    ASSERT_TRUE(core->StartBattle(own, core->role, k.battleCfgId, &why)) << why;
    ASSERT_EQ(core->Take(), Names{kInfo});
    EXPECT_EQ(core->As<bm::SBattleInfo>(0).battleType, k.type) << k.battleCfgId;
  }
}
#endif

}  // namespace

}  // namespace battle_module_test
