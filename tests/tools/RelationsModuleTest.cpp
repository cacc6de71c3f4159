// The local game server's bonds: the marriage application's refusals in their order and its
// success (the team with the bride, the ring taken, the wedding opened on the server's clock and
// the wedding map entered), candy and cash gifts only before the ceremony and within their counts
// and silver, the divorce with its cool-down, the spouse's interactions against item, limits and
// spouse, and sworn brotherhood with its team, level, soul and courages; the stored section.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/recharge/notice/NoticeMsg.h"
#include "features/relations/MarryMsg.h"
#include "features/relations/SpouseMsg.h"
#include "features/relations/SwornMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRelationsModule();
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeItemsModule();
}  // namespace tools

namespace relations_module_test {

namespace {

namespace fs = std::filesystem;
using moduletest::WriteFile;
using V = std::vector<std::string>;

constexpr std::int64_t kBride = 95001;
constexpr std::int64_t kBrother1 = 95005;
constexpr std::int64_t kBrother2 = 95006;
constexpr std::int32_t kWeddingMap = 35;
constexpr std::int32_t kRing = 30871;
constexpr std::int32_t kFlower = 30872;
constexpr std::int32_t kHug = 30873;
constexpr std::int32_t kLevelItem = 30876;
constexpr std::int32_t kCourageItem = 30877;

struct Infos : tools::GameRoleInfos {
  role::msg::RoleInfo InfoOf(const tools::GameRole&) const override {
    role::msg::RoleInfo info;
    info.level = static_cast<std::int16_t>(level);
    return info;
  }
  int level = 20;
};

struct Places : tools::GamePlaces {
  tools::GamePlace PlaceOf(const tools::GameRole&) const override { return place; }
  bool MoveTo(tools::GameRole&, const tools::GamePlace& to) override {
    place = to;
    return true;
  }
  tools::GamePlace place{1, 2, 3};
};

// One team the role leads, of at most three: FormTeam and TakeIntoTeam add the member asked for,
// unless the member stands in another team (elsewhere).
struct Teams : tools::GameTeams {
  bool FormTeam(tools::GameConnection& c, const tools::GameRole& role, std::int64_t id,
                std::string* why) override {
    if (elsewhere) {
      *why = "in another team";
      return false;
    }
    if (members.empty()) {
      members.push_back(role.roleId);
      formed = true;
    }
    return TakeIntoTeam(c, role, id, why);
  }
  // The members asked for leave; a team formed for them, left with the role alone, ends.
  bool DropCompanions(tools::GameConnection&, const tools::GameRole& role,
                      const std::vector<std::int64_t>& ids, std::string* why) override {
    const std::size_t before = members.size();
    for (std::int64_t id : ids)
      if (id != role.roleId)
        members.erase(std::remove(members.begin(), members.end(), id), members.end());
    if (members.size() == before) {
      *why = "none of them is in the team";
      return false;
    }
    if (formed && members.size() == 1) members.clear();
    dropped.insert(dropped.end(), ids.begin(), ids.end());
    return true;
  }
  bool TakeIntoTeam(tools::GameConnection&, const tools::GameRole&, std::int64_t id,
                    std::string* why) override {
    if (std::find(members.begin(), members.end(), id) != members.end()) return true;
    if (elsewhere || members.empty() || members.size() >= 3) {
      *why = "no room";
      return false;
    }
    members.push_back(id);
    return true;
  }
  bool InTeam(const tools::GameRole&) const override { return !members.empty(); }
  std::int64_t TeamIdOf(const tools::GameRole&) const override { return members.empty() ? 0 : 1; }
  std::vector<std::int64_t> MembersOf(const tools::GameRole&) const override { return members; }
  std::vector<std::int64_t> members;
  bool elsewhere = false;
  bool formed = false;
  std::vector<std::int64_t> dropped;
};

class RelationsModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("relations_module_test_");
    const fs::path world = root / "world";
    WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 10}})");
    WriteFile(world / "tables" / "MapCfg.json",
              R"([{"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1},
                  {"id": 2, "type": 0, "ifMainMap": true, "accessLevel": 1},
                  {"id": 25, "type": 23, "ifMainMap": false, "accessLevel": 1},
                  {"id": 35, "type": 24, "ifMainMap": false, "accessLevel": 1}])");
    // The matchmaker stands in the town.
    WriteFile(world / "tables" / "NpcCfg.json", R"([{"id": 10103, "mapCfgId": 1}])");
    WriteFile(world / "tables" / "RoleCfg.json",
              R"([{"id": 1, "gender": 1}, {"id": 2, "gender": 2}])");
    WriteFile(world / "tables" / "MarryCfg.json",
              R"([{"id": 1, "marryLevel": 10, "mapId": 35, "ringId": 30871,
                   "weedingWaitTime": 140, "weedingBannedTime": 8, "weedingDuration": 600,
                   "provideCandySilver": 100, "mostCandyTimes": 2, "gift1": 88, "gift2": 188,
                   "gift3": 520, "mostGiftTimes": 1, "divorceFee": 500, "divorceCD": 3}])");
    WriteFile(world / "tables" / "SpouseCfg.json",
              R"([{"id": 1, "sendFlowersItemid": 30872, "sendFlowersTimes": 1,
                   "hugItemid": 30873, "kissItemid": 30874, "intimacyLimit": 25}])");
    WriteFile(world / "tables" / "SwornLevelCfg.json",
              R"([{"id": 1, "itemId1": 30876, "itemNum1": 1}, {"id": 2, "itemId1": 30876,
                   "itemNum1": 1}, {"id": 3}])");
    WriteFile(world / "tables" / "SwornCfg.json", R"([{"id": 1}, {"id": 2}])");
    WriteFile(world / "tables" / "SwornSoulRandomPropertyCfg.json",
              R"([{"id": 1, "maxRatePossibly": [{"maxRate": 200, "possibility": 70},
                                                {"maxRate": 400, "possibility": 0}]},
                  {"id": 2, "maxRatePossibly": [{"maxRate": 100, "possibility": 100}]}])");
    WriteFile(world / "tables" / "SwornSoulCourageUpgradeCfg.json",
              R"([{"id": 1, "courageId": 1, "level": 1, "itemCfgId": 30877, "itemNum": 1}])");
    WriteFile(world / "tables" / "MedalCfg.json", R"([{"id": 1}])");
    InstallModules(world, {&tools::MakeRelationsModule}, [this](moduletest::StoredCore& k) {
      k.KeepsRoleInfos(infos);
      k.KeepsPlaces(places);
      k.KeepsTeams(teams);
      k.KeepsPurses(purse);
      k.KeepsItems(bag);
    });
    role = core->role;
    role->pinyin = "xing2 zhe3";
    purse.held[1] = 1000;
    purse.held[2] = 0;
  }

  template <class Reply>
  const Reply* Last() {
    for (auto it = core->sent.rbegin(); it != core->sent.rend(); ++it)
      if (const auto* r = dynamic_cast<const Reply*>(it->get())) return r;
    return nullptr;
  }
  template <class Reply>
  int Result(const Net::Message& request) {
    Ask(request);
    const Reply* reply = Last<Reply>();
    return reply == nullptr ? -1 : reply->result;
  }
  // Wed to the bride at the matchmaker, standing at the wedding.
  void Wed() {
    bag.held[kRing] = 1;
    ASSERT_EQ(Result<marry::msg::SApplyMarriage>(marry::msg::CApplyMarriage{}), 0);
  }
  // A fresh core and keepers, for a case that starts anew.
  void Fresh() {
    TearDown();
    teams = Teams{};
    places = Places{};
    bag = moduletest::GivingBag{};
    SetUp();
  }
  void Sworn() {
    teams.members = {10001};
    ASSERT_EQ(Result<sworn::msg::SApplySworn>(sworn::msg::CApplySworn{}), 0);
  }

  tools::GameRole* role = nullptr;
  Infos infos;
  Places places;
  Teams teams;
  moduletest::Purse purse;
  moduletest::GivingBag bag;
};

TEST_F(RelationsModuleTest, AnApplicationIsRefusedInItsOrder) {
  using M = marry::msg::SApplyMarriage;
  const struct {
    const char* what;
    bool ring;
    int level;
    int roleCfgId;
    std::vector<std::int64_t> team;
    int result;
  } cases[] = {
      {"below the marriage level", true, 9, 1, {}, M::Notachievelevel},
      {"a female role and the bride", true, 20, 2, {}, M::Hasamesex},
      {"a team of three", true, 20, 1, {10001, kBride, kBrother1}, M::Teamtwo},
      {"a team of two with another", true, 20, 1, {10001, kBrother1}, M::Teamtwo},
      {"without the ring", false, 20, 1, {}, M::Notring},
      {"without the ring, leading a team alone", false, 20, 1, {10001}, M::Notring},
  };
  for (const auto& k : cases) {
    bag.held[kRing] = k.ring ? 1 : 0;
    infos.level = k.level;
    role->roleCfgId = k.roleCfgId;
    teams.members = k.team;
    EXPECT_EQ(Result<M>(marry::msg::CApplyMarriage{}), k.result) << k.what;
    EXPECT_EQ(moduletest::Find<role::msg::SEnterMap>(core->sent), nullptr) << k.what;
    EXPECT_EQ(bag.held[kRing], k.ring ? 1 : 0) << k.what << ": the ring stays";
    // A refused application takes the bride into no team: the next one starts as this one did.
    EXPECT_EQ(teams.members, k.team) << k.what << ": the team stays as it was";
  }
}

// The bride standing in another team cannot join: the application is refused and the ring,
// taken before she was asked, goes back to the bag.
TEST_F(RelationsModuleTest, ABrideWhoCannotJoinRefusesTheApplicationAndTheRingGoesBack) {
  using M = marry::msg::SApplyMarriage;
  teams.elsewhere = true;
  const struct {
    const char* what;
    std::vector<std::int64_t> team;
    int result;
  } cases[] = {
      {"in no team", {}, M::NoTeame},
      {"leading a team alone", {10001}, M::Teamtwo},
  };
  for (const auto& k : cases) {
    bag.held[kRing] = 1;
    teams.members = k.team;
    EXPECT_EQ(Result<M>(marry::msg::CApplyMarriage{}), k.result) << k.what;
    EXPECT_EQ(bag.held[kRing], 1) << k.what;
    EXPECT_EQ(teams.members, k.team) << k.what;
    EXPECT_TRUE(core->Logged("the ring goes back to the bag")) << k.what;
  }
}

TEST_F(RelationsModuleTest, AnApplicationWedsTheBrideAndOpensTheWeddingOnTheServersClock) {
  bag.held[kRing] = 1;
  EXPECT_EQ(moduletest::SentNames(Ask(marry::msg::CApplyMarriage{})),
            (V{"SMarryInfo", "SMarriage", "SApplyMarriage", "SEnterMap 35"}));
  const auto* reply = Last<marry::msg::SApplyMarriage>();
  EXPECT_EQ(reply->starttime, 1000 - 110);
  EXPECT_EQ(teams.members, (std::vector<std::int64_t>{10001, kBride}));
  EXPECT_EQ(bag.held[kRing], 0);
  // The sample guest's gift is credited and heard as received.
  EXPECT_EQ(purse.held[1], 1088);
  Ask(marry::msg::CSilverAmout{});
  EXPECT_EQ(Last<marry::msg::SSilverAmout>()->silveramout, 88);
  Ask(marry::msg::CTime{});
  const auto* time = Last<marry::msg::STime>();
  EXPECT_EQ(time->servertime - time->starttime, 110);
  // Back at the matchmaker, a married role applies in vain.
  ASSERT_EQ(Result<marry::msg::SLeaveWedding>(marry::msg::CLeaveWedding{}), 0);
  EXPECT_EQ(Result<marry::msg::SApplyMarriage>(marry::msg::CApplyMarriage{}),
            marry::msg::SApplyMarriage::Hasmarried);
  // The stored section holds the marriage.
  const auto stored = nlohmann::json::parse(core->Stored());
  EXPECT_EQ(stored["accounts"][0]["role"]["relations"]["spouseId"], kBride);
}

// The marriage's page tells the wedding's time in the server's zone, eight hours east of UTC,
// which the client takes off again: an application at 12:20 UTC is told as 20:20 of the zone,
// and the server's time beside it in the same form, so that the days married count from it.
TEST_F(RelationsModuleTest, TheWeddingsTimeIsToldInTheServersZone) {
  constexpr std::int64_t kAt = 1767356400;  // 2026-01-02 12:20 UTC
  constexpr std::int64_t kZone = 8 * 3600;
  now = static_cast<double>(kAt);
  Wed();
  const auto* info = Last<marry::msg::SMarryInfo>();
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->marrystate);
  EXPECT_EQ(info->marrytime, kAt + kZone);
  EXPECT_EQ(info->servertime, kAt + kZone);
  // Two days on, the login tells the same wedding time and two days married.
  now = static_cast<double>(kAt + 2 * 86400 + 60);
  core->sent.clear();
  core->RoleLoggedIn(c, *core->role);
  info = Last<marry::msg::SMarryInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->marrytime, kAt + kZone);
  EXPECT_EQ((info->servertime - info->marrytime) / 86400, 2);
}

// A player who formed a team by keys before going to the matchmaker leads it alone: the bride
// joins it, as the sworn hall's brothers join theirs, and the couple is wed.
TEST_F(RelationsModuleTest, ATeamTheRoleLeadsAloneTakesTheBrideIn) {
  bag.held[kRing] = 1;
  teams.members = {10001};
  EXPECT_EQ(Result<marry::msg::SApplyMarriage>(marry::msg::CApplyMarriage{}), 0);
  EXPECT_EQ(teams.members, (std::vector<std::int64_t>{10001, kBride}));
  EXPECT_NE(moduletest::Find<role::msg::SEnterMap>(core->sent), nullptr);
}

// Leaving its own wedding, the couple's wedding is done: the bride leaves the team she joined
// for it (a team formed for the two ends; the role's own team stays its). A guest's leaving,
// or a leave refused off the wedding map, takes nobody out of the team.
TEST_F(RelationsModuleTest, LeavingTheOwnWeddingTakesTheBrideOutOfTheTeam) {
  const struct {
    const char* what;
    std::vector<std::int64_t> team;  // before the application
    std::vector<std::int64_t> after;
  } cases[] = {
      {"in no team: the team formed for the two ends", {}, {}},
      {"leading a team alone: it stays the role's", {10001}, {10001}},
  };
  for (const auto& k : cases) {
    Fresh();
    teams.members = k.team;
    Wed();
    ASSERT_EQ(teams.members, (std::vector<std::int64_t>{10001, kBride})) << k.what;
    ASSERT_EQ(Result<marry::msg::SLeaveWedding>(marry::msg::CLeaveWedding{}), 0) << k.what;
    EXPECT_EQ(teams.members, k.after) << k.what;
    EXPECT_EQ(teams.dropped, (std::vector<std::int64_t>{kBride})) << k.what;
    // Off the wedding map the leave is refused and drops nobody more.
    EXPECT_EQ(Result<marry::msg::SLeaveWedding>(marry::msg::CLeaveWedding{}),
              marry::msg::SLeaveWedding::Defeat)
        << k.what;
    EXPECT_EQ(teams.dropped.size(), 1u) << k.what;
  }
  // A guest at the sample couple's wedding takes nobody along.
  Fresh();
  teams.members = {10001, kBride};
  ASSERT_EQ(Result<marry::msg::SEnterWedding>(marry::msg::CEnterWedding{}), 0);
  ASSERT_EQ(Result<marry::msg::SLeaveWedding>(marry::msg::CLeaveWedding{}), 0);
  EXPECT_EQ(teams.members, (std::vector<std::int64_t>{10001, kBride}));
  EXPECT_TRUE(teams.dropped.empty());
}

TEST_F(RelationsModuleTest, CandyAndGiftsGoOnlyBeforeTheCeremonyWithinCountAndSilver) {
  Wed();
  const struct {
    const char* what;
    double seconds;  // after the application
    std::int64_t silver;
    int times;  // the count answered; 0: unanswered
  } candy[] = {
      {"short of silver", 1, 99, 0},
      {"the first hand-out", 2, 1000, 1},
      // The wedding's clock stands at 110 s on the application: 140 s is 30 s on.
      {"at the ceremony", 30, 1000, 0},
      {"the second", 3, 100, 2},
      {"past the count", 4, 1000, 0},
  };
  for (const auto& k : candy) {
    now = 1000 + k.seconds;
    purse.held[1] = k.silver;
    Ask(marry::msg::CProvideCandy{});
    const auto* reply = Last<marry::msg::SProvideCandy>();
    EXPECT_EQ(reply == nullptr ? 0 : reply->times, k.times) << k.what;
  }
  // Having left its own wedding, the role is refused a guest's entry while it is held.
  ASSERT_EQ(Result<marry::msg::SLeaveWedding>(marry::msg::CLeaveWedding{}), 0);
  EXPECT_EQ(places.place.mapCfgId, 1);
  EXPECT_EQ(Result<marry::msg::SEnterWedding>(marry::msg::CEnterWedding{}),
            marry::msg::SEnterWedding::NewDefeat);
  EXPECT_EQ(Result<marry::msg::SLeaveWedding>(marry::msg::CLeaveWedding{}),
            marry::msg::SLeaveWedding::Defeat);
}

TEST_F(RelationsModuleTest, AGuestGivesOneOfTheThreeAmountsBeforeTheCeremony) {
  ASSERT_EQ(Result<marry::msg::SEnterWedding>(marry::msg::CEnterWedding{}), 0);
  const auto* entered = Last<marry::msg::SEnterWedding>();
  EXPECT_EQ(entered->servertime - entered->starttime, 110);
  EXPECT_EQ(places.place.mapCfgId, kWeddingMap);
  EXPECT_EQ(Result<marry::msg::SEnterWedding>(marry::msg::CEnterWedding{}),
            marry::msg::SEnterWedding::Defeat);
  const struct {
    const char* what;
    double seconds;
    int gift;
    int times;  // 0: unanswered
    std::int64_t silverAfter;
  } gifts[] = {
      {"not one of the amounts", 1, 100, 0, 1000},
      {"at the ceremony", 30, 88, 0, 1000},
      {"the second amount", 2, 188, 1, 812},
      {"past the count", 3, 88, 0, 812},
  };
  for (const auto& k : gifts) {
    now = 1000 + k.seconds;
    marry::msg::CProvideGift m;
    m.gift = k.gift;
    Ask(m);
    const auto* reply = Last<marry::msg::SProvideGift>();
    EXPECT_EQ(reply == nullptr ? 0 : reply->times, k.times) << k.what;
    EXPECT_EQ(purse.held[1], k.silverAfter) << k.what;
  }
  // Candy is the couple's.
  Ask(marry::msg::CProvideCandy{});
  EXPECT_EQ(Last<marry::msg::SProvideCandy>(), nullptr);
}

// The divorce takes the spouse into the role's team, as the application took the bride: a
// role in a team with others is refused; each answer lets a spouse brought for it go again.
TEST_F(RelationsModuleTest, ADivorceNeedsTheSpouseInTheTeamAndTheFeeAndStartsTheCoolDown) {
  using D = marry::msg::SDivorce;
  EXPECT_EQ(Result<D>(marry::msg::CDivorce{}), D::Nomarry);
  Wed();
  ASSERT_EQ(Result<marry::msg::SLeaveWedding>(marry::msg::CLeaveWedding{}), 0);
  teams.formed = false;
  const struct {
    const char* what;
    std::vector<std::int64_t> team;
    std::int64_t silver;
    int result;
    std::vector<std::int64_t> after;
  } refused[] = {
      {"a team with another", {10001, kBrother1}, 1000, D::Spouselogin, {10001, kBrother1}},
      {"a team of three",
       {10001, kBrother1, kBrother2},
       1000,
       D::Spouselogin,
       {10001, kBrother1, kBrother2}},
      {"leading alone, short of the fee", {10001}, 499, D::Silverisnotenough, {10001}},
      {"in the team with her, short of the fee",
       {10001, kBride},
       499,
       D::Silverisnotenough,
       {10001, kBride}},
  };
  for (const auto& k : refused) {
    teams.members = k.team;
    purse.held[1] = k.silver;
    EXPECT_EQ(Result<D>(marry::msg::CDivorce{}), k.result) << k.what;
    EXPECT_EQ(teams.members, k.after) << k.what;
  }
  teams.members = {10001};
  purse.held[1] = 500;
  EXPECT_EQ(Result<D>(marry::msg::CDivorce{}), D::Success);
  EXPECT_EQ(teams.members, (std::vector<std::int64_t>{10001}));
  EXPECT_FALSE(Last<marry::msg::SMarryInfo>()->marrystate);
  EXPECT_FALSE(Last<merriage::msg::SMarriage>()->isMarried);
  EXPECT_EQ(Last<spouse::msg::SIntimacy>()->intimacy, 0);
  // Within the cool-down of three days the application names the role; after it, it goes on.
  bag.held[kRing] = 1;
  now = 1000 + 3 * 86400 - 1;
  Ask(marry::msg::CApplyMarriage{});
  EXPECT_EQ(Last<marry::msg::SApplyMarriage>()->result, marry::msg::SApplyMarriage::Divorce);
  EXPECT_EQ(Last<marry::msg::SApplyMarriage>()->name, "行者");
  now = 1000 + 3 * 86400;
  places.place = {1, 0, 0};
  EXPECT_EQ(Result<marry::msg::SApplyMarriage>(marry::msg::CApplyMarriage{}), 0);
}

TEST_F(RelationsModuleTest, TheSpousesInteractionsAnswerItemLimitsAndSpouse) {
  using F = spouse::msg::SSendFlowers;
  using H = spouse::msg::SHug;
  Wed();
  auto flowers = [](std::int64_t id) {
    spouse::msg::CSendFlowers m;
    m.spouseroleId = id;
    return m;
  };
  auto hug = [](std::int64_t id) {
    spouse::msg::CHug m;
    m.spouseroleId = id;
    return m;
  };
  bag.held[kFlower] = 0;
  EXPECT_EQ(Result<F>(flowers(kBride)), F::SendflowersItemidLessThan);
  bag.held[kFlower] = 2;
  EXPECT_EQ(Result<F>(flowers(kBrother1)), F::SpouseLogoff);
  EXPECT_EQ(Result<F>(flowers(kBride)), F::Success);
  EXPECT_EQ(Last<F>()->addintimacy, 10);
  EXPECT_EQ(Last<spouse::msg::SIntimacy>()->intimacy, 10);
  EXPECT_EQ(Last<spouse::msg::STimes>()->sendFlowersTimes, 1);
  // One bunch a day; the next day another.
  EXPECT_EQ(Result<F>(flowers(kBride)), F::TimeLessThan);
  EXPECT_EQ(bag.held[kFlower], 1);
  // The hug's twenty stops at the limit of 25; then every interaction is refused.
  bag.held[kHug] = 2;
  EXPECT_EQ(Result<H>(hug(kBride)), H::Success);
  EXPECT_EQ(Last<H>()->addintimacy, 15);
  EXPECT_EQ(Result<H>(hug(kBride)), H::IntimacyLimit);
  EXPECT_EQ(bag.held[kHug], 1);
  now += 86400;
  EXPECT_EQ(Result<F>(flowers(kBride)), F::IntimacyLimit);
  Ask(spouse::msg::CInteractionRecord{});
  const auto* records = Last<spouse::msg::SInteractionRecord>();
  ASSERT_EQ(records->record.size(), 2u);
  EXPECT_EQ(records->record[0].interactionType, 0);
  EXPECT_EQ(records->record[1].interactionType, 1);
  EXPECT_EQ(records->record[1].addintimacy, 15);
}

TEST_F(RelationsModuleTest, TheBrothersSwearInTheRolesTeamOnly) {
  using A = sworn::msg::SApplySworn;
  EXPECT_EQ(Result<A>(sworn::msg::CApplySworn{}), A::NoTeam);
  teams.members = {10001, kBride};
  EXPECT_EQ(Result<A>(sworn::msg::CApplySworn{}), A::LessMember);
  teams.members = {10001};
  EXPECT_EQ(moduletest::SentNames(Ask(sworn::msg::CApplySworn{})),
            (V{"SApplySworn", "SSwornResult", "SSworns"}));
  EXPECT_EQ(teams.members, (std::vector<std::int64_t>{10001, kBrother1, kBrother2}));
  const auto* sworns = Last<sworn::msg::SSworns>();
  EXPECT_EQ(sworns->swornLevel, 1);
  EXPECT_EQ(sworns->brotherMaps.size(), 3u);
  EXPECT_EQ(sworns->brotherMaps.at(kBrother1).name, "赵刚");
  EXPECT_EQ(Result<A>(sworn::msg::CApplySworn{}), A::YouSworn);
}

TEST_F(RelationsModuleTest, TheLevelIsRaisedWithItsItemsUpToTheTop) {
  using U = sworn::msg::SUpgradeSwornLevel;
  EXPECT_EQ(Result<U>(sworn::msg::CUpgradeSwornLevel{}), U::NoBrother);
  Sworn();
  const struct {
    const char* what;
    std::vector<std::int64_t> team;
    int items;
    int result, level;
  } cases[] = {
      {"a brother gone", {10001, kBrother1}, 1, U::LessMember, 1},
      {"without the item", {10001, kBrother1, kBrother2}, 0, U::ItemLow, 1},
      {"to level two", {10001, kBrother1, kBrother2}, 1, U::Success, 2},
      {"to level three", {10001, kBrother1, kBrother2}, 1, U::Success, 3},
      {"at the top", {10001, kBrother1, kBrother2}, 1, U::MaxLevel, 3},
  };
  for (const auto& k : cases) {
    teams.members = k.team;
    bag.held[kLevelItem] = k.items;
    EXPECT_EQ(Result<U>(sworn::msg::CUpgradeSwornLevel{}), k.result) << k.what;
    EXPECT_EQ(Last<U>()->level, k.level) << k.what;
    if (k.result == U::ItemLow) {
      EXPECT_EQ(Last<U>()->itemId, kLevelItem);
      EXPECT_EQ(Last<U>()->brotherName, "行者");
    }
  }
}

TEST_F(RelationsModuleTest, TheSoulIsRolledFromLevelTwoSavedAndItsCourageRaised) {
  Sworn();
  sworn::msg::CRefreshSwornSoul roll;
  roll.medalCfgId = 1;
  // Below level two the roll is unanswered.
  EXPECT_TRUE(Ask(roll).empty());
  bag.held[kLevelItem] = 1;
  Ask(sworn::msg::CUpgradeSwornLevel{});
  sworn::msg::CRefreshSwornSoul unknown;
  unknown.medalCfgId = 9;
  EXPECT_TRUE(Ask(unknown).empty());
  Ask(roll);
  const auto* fresh = Last<sworn::msg::SRefreshSwornSoul>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->result, 0);
  EXPECT_EQ(fresh->swornSoulCfgId, 2);
  ASSERT_EQ(fresh->swornSoulProp.size(), 2u);
  // Half of the highest rate that can be rolled (400 cannot).
  EXPECT_EQ(fresh->swornSoulProp[1].randomPropertyCfgId, 1);
  EXPECT_EQ(fresh->swornSoulProp[1].property, 100);
  const std::int64_t id = fresh->swornSoulInsId;
  sworn::msg::CSaveSwornSoul other;
  other.swornSoulInsId = id + 1;
  EXPECT_TRUE(Ask(other).empty());
  sworn::msg::CSaveSwornSoul save;
  save.swornSoulInsId = id;
  EXPECT_EQ(moduletest::SentNames(Ask(save)), (V{"SSaveSwornSoul", "SChangeSwornSoul"}));
  EXPECT_EQ(Last<sworn::msg::SChangeSwornSoul>()->swornSoulCfgId, 2);

  using C = sworn::msg::SUpgradeSwornSoulCourage;
  sworn::msg::CUpgradeSwornSoulCourage courage;
  courage.soulCourageId = 1;
  bag.held[kCourageItem] = 0;
  EXPECT_EQ(Result<C>(courage), C::NoItem);
  bag.held[kCourageItem] = 1;
  EXPECT_EQ(Result<C>(courage), C::Success);
  EXPECT_EQ(Last<C>()->level, 1);
  EXPECT_EQ(Result<C>(courage), C::MaxLevel);
  core->sent.clear();
  core->RoleLoggedIn(c, *role);
  EXPECT_EQ(Last<sworn::msg::SSworns>()->soulCourageId2levelMaps.at(1), 1);
  EXPECT_EQ(Last<sworn::msg::SSworns>()->swornLevel, 2);
}

}  // namespace

TEST_F(RelationsModuleTest, AWeddingVoiceMessageIsAVoiceStoreClipFromARoleAtTheWedding) {
  core->Options().voiceClips = {"clip-1"};
  const struct {
    const char* what;
    bool atWedding;
    const char* clip;
    const char* logged;
  } cases[] = {
      {"a clip the voice store lacks", true, "../../etc/passwd",
       "refused: not a clip of the voice store"},
      {"away from the wedding", false, "clip-1", "refused: the role is at no wedding"},
      {"at the wedding", true, "clip-1", "a voice message at the wedding; no other player"},
  };
  ASSERT_EQ(Result<marry::msg::SEnterWedding>(marry::msg::CEnterWedding{}), 0);
  for (const auto& k : cases) {
    places.place.mapCfgId = k.atWedding ? kWeddingMap : 1;
    core->lines.clear();
    marry::msg::CWeddingChat m;
    m.fileid = k.clip;
    EXPECT_TRUE(Ask(m).empty()) << k.what;
    EXPECT_TRUE(core->Logged(k.logged)) << k.what;
    EXPECT_FALSE(core->Logged(k.clip)) << k.what << ": the clip's id is never logged";
  }
}

// The matchmaker's requests are answered where he stands, the town: from another map of the
// world, the jail or the wedding they are refused with the server's refusal (a guest's entry
// with its Defeat) and change nothing: no ring taken, no team, no move, no fee, no divorce.
TEST_F(RelationsModuleTest, TheMatchmakersRequestsAreRefusedAwayFromHisMap) {
  using notice::msg::SNoticeErrorMessage;
  const auto refusal = [this] {
    const auto* refused = Last<SNoticeErrorMessage>();
    return refused == nullptr ? -1 : refused->errorCode;
  };
  for (const std::int32_t map : {2, 25, kWeddingMap}) {
    SCOPED_TRACE(map);
    Fresh();
    places.place = {map, 4, 5};
    bag.held[kRing] = 1;
    Ask(marry::msg::CApplyMarriage{});
    EXPECT_EQ(Last<marry::msg::SApplyMarriage>(), nullptr);
    EXPECT_EQ(refusal(), notice::msg::ErrorType::FAIL);
    EXPECT_EQ(bag.held[kRing], 1);
    EXPECT_TRUE(teams.members.empty());
    if (map != kWeddingMap) {
      EXPECT_EQ(Result<marry::msg::SEnterWedding>(marry::msg::CEnterWedding{}),
                marry::msg::SEnterWedding::Defeat);
    }
    Ask(marry::msg::CDivorce{});
    EXPECT_EQ(Last<marry::msg::SDivorce>(), nullptr);
    EXPECT_EQ(refusal(), notice::msg::ErrorType::FAIL);
    EXPECT_EQ(places.place.mapCfgId, map);
    EXPECT_TRUE(core->Logged("refused: map " + std::to_string(map) + " is not the matchmaker's"));
  }
  // Wed, at the wedding: a divorce there leaves the couple married, the fee paid by nobody and
  // the bride in the team, until the wedding is left.
  Fresh();
  Wed();
  purse.held[1] = 500;
  Ask(marry::msg::CDivorce{});
  EXPECT_EQ(Last<marry::msg::SDivorce>(), nullptr);
  EXPECT_EQ(refusal(), notice::msg::ErrorType::FAIL);
  EXPECT_EQ(purse.held[1], 500);
  EXPECT_EQ(teams.members, (std::vector<std::int64_t>{10001, kBride}));
  EXPECT_EQ(nlohmann::json::parse(core->Stored())["accounts"][0]["role"]["relations"]["spouseId"],
            kBride);
  ASSERT_EQ(Result<marry::msg::SLeaveWedding>(marry::msg::CLeaveWedding{}), 0);
  EXPECT_TRUE(teams.members.empty());
  EXPECT_EQ(Result<marry::msg::SDivorce>(marry::msg::CDivorce{}), marry::msg::SDivorce::Success);
  EXPECT_TRUE(teams.members.empty());
}

// The bride the wedding took into the team leaves it once the role is off the wedding map by
// any road (another feature's move, a teleport: found in the server's next round) and after a
// divorce, whether or not the wedding's leave came first. A team the player formed with her
// by his own invitation stays his.
TEST_F(RelationsModuleTest, TheBrideNeverStaysInATeamTheWeddingHasLeft) {
  const auto tick = [this] {
    core->sent.clear();
    core->Ticked(c, *role);
  };
  Wed();
  tick();
  EXPECT_EQ(teams.members, (std::vector<std::int64_t>{10001, kBride})) << "at the wedding";
  places.place = {2, 0, 0};
  tick();
  EXPECT_TRUE(teams.members.empty()) << "off the wedding map";
  EXPECT_EQ(teams.dropped, (std::vector<std::int64_t>{kBride}));
  tick();
  EXPECT_EQ(teams.dropped.size(), 1u) << "she leaves once";
  // Divorced at the matchmaker before any round found the role off the wedding map.
  Fresh();
  Wed();
  places.place = {1, 0, 0};
  purse.held[1] = 500;
  EXPECT_EQ(Result<marry::msg::SDivorce>(marry::msg::CDivorce{}), marry::msg::SDivorce::Success);
  EXPECT_TRUE(teams.members.empty()) << "after the divorce";
  // Her in a team of the player's own, with no wedding: the rounds leave her there.
  Fresh();
  teams.members = {10001, kBride};
  tick();
  places.place = {2, 0, 0};
  tick();
  EXPECT_EQ(teams.members, (std::vector<std::int64_t>{10001, kBride}));
}

// What a request takes and what it changes for it reach the accounts file together: every write
// during each request holds the outcome whole (the file polled at each write, as the server
// writes it).
class RelationsOneWriteTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
#ifndef SAMPLE_WORLD_DIR
    GTEST_SKIP() << "no sample world";
#else
    root = moduletest::TestFolder("relations_one_write_test_");
    InstallModules(SAMPLE_WORLD_DIR,
                   {&tools::MakeRoleModule, &tools::MakeItemsModule, &tools::MakeRelationsModule},
                   [this](moduletest::StoredCore& k) { k.KeepsTeams(teams); });
    std::string why;
    ASSERT_TRUE(core->SetLevel(c, *core->role, 20, &why)) << why;
#endif
  }
  // What the accounts file holds of the role now.
  std::string Written() {
    const nlohmann::json role = WrittenRole("u");
    const nlohmann::json& info = role.at("info");
    std::string out = "map " + std::to_string(role.value("mapCfgId", 0)) + ", silver " +
                      std::to_string(info.value("silver", std::int64_t{0})) + ", gold " +
                      std::to_string(info.value("gold", std::int64_t{0}));
    const nlohmann::json items = role.contains("items")
                                     ? role.at("items").value("items", nlohmann::json::object())
                                     : nlohmann::json::object();
    for (int id : {kRing, kFlower, kLevelItem, kCourageItem})
      out += ", item " + std::to_string(id) + " x" +
             std::to_string(items.value(std::to_string(id), 0));
    const nlohmann::json bonds = role.value("relations", nlohmann::json::object());
    for (const char* field : {"spouseId", "guestStart", "candyTimes", "intimacy", "swornLevel"})
      out += std::string(", ") + field + " " + std::to_string(bonds.value(field, std::int64_t{0}));
    return out + ", courages " + bonds.value("courages", nlohmann::json::object()).dump();
  }

  Teams teams;
};

TEST_F(RelationsOneWriteTest, EveryOutcomeThatTakesAndChangesIsOneWrite) {
  std::string why;
  const auto give = [&](std::int32_t item, std::int32_t n) {
    ASSERT_TRUE(core->GiveItems(c, *core->role, {{item, n}}, &why)) << why;
  };
  const auto money = [&](std::int32_t currency, std::int64_t n) {
    ASSERT_TRUE(core->GiveMoney(c, *core->role, currency, n, &why)) << why;
  };
  auto flowers = std::make_shared<spouse::msg::CSendFlowers>();
  flowers->spouseroleId = kBride;
  auto courage = std::make_shared<sworn::msg::CUpgradeSwornSoulCourage>();
  courage->soulCourageId = 1;
  const struct {
    const char* what;
    std::function<void()> before;
    std::shared_ptr<const Net::Message> request;
    bool changes;  // false: the outcome is that nothing changes
  } cases[] = {
      {"a refused application: the ring taken and given back",
       [&] {
         give(kRing, 1);
         teams.elsewhere = true;
       },
       std::make_shared<marry::msg::CApplyMarriage>(), false},
      {"the application: the ring, the marriage, the guest's gift and the wedding's map",
       [&] { teams.elsewhere = false; }, std::make_shared<marry::msg::CApplyMarriage>(), true},
      {"a hand-out of candy: the silver and the count", [&] { money(1, 100); },
       std::make_shared<marry::msg::CProvideCandy>(), true},
      {"the wedding left", [] {}, std::make_shared<marry::msg::CLeaveWedding>(), true},
      {"flowers: the item and the intimacy", [&] { give(kFlower, 1); }, flowers, true},
      {"the divorce: the fee and the marriage's end", [&] { money(1, 500); },
       std::make_shared<marry::msg::CDivorce>(), true},
      {"a guest's entry: the wedding's map and the guest's wedding", [] {},
       std::make_shared<marry::msg::CEnterWedding>(), true},
      {"the guest leaves", [] {}, std::make_shared<marry::msg::CLeaveWedding>(), true},
      {"the brothers sworn", [&] { teams.members = {10001}; },
       std::make_shared<sworn::msg::CApplySworn>(), true},
      {"the sworn level: the items and the level", [&] { give(kLevelItem, 1); },
       std::make_shared<sworn::msg::CUpgradeSwornLevel>(), true},
      {"a courage: the items and its level", [&] { give(kCourageItem, 1); }, courage, true},
      {"the brotherhood relieved: the gold and its end", [&] { money(2, 100); },
       std::make_shared<sworn::msg::CRelieveSworn>(), true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    k.before();
    const std::string before = Written();
    const std::vector<std::string> writes = WritesDuring(*k.request, [this] { return Written(); });
    EXPECT_EQ(Written() != before, k.changes);
    // Written at least once, and every write holds the outcome whole (a move may be written
    // twice, each time whole).
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(std::set<std::string>(writes.begin(), writes.end()),
              std::set<std::string>{Written()});
  }
}

}  // namespace relations_module_test
