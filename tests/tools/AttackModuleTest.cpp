// The local game server's siege module on a fake clock: a free first match, then the ticket; the
// match found on the clock and entered on camp A's map; the requests in play (treasures,
// exchange, repairs and damage, repel, challenge); the surrender vote the sample teammate
// answers; the time notices and the draw; the end with its ranking and the way back; a role that
// logs in again during its match.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/pvp/AttackMsg.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
// The factories are declared by hand, so namespace, name and empty parameter list have to agree
// with the definitions, or the test does not link.
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeAttackModule();
}  // namespace tools

namespace attack_module_test {

namespace {

using namespace attack::msg;
namespace fs = std::filesystem;

// Map 1 is the one main map, where roles start and are taken back to. Maps 12, 13 and 14 share
// type 27 and are the ids kSettings gives as Amapid, Bmapid and resourcemapid, so a change of id
// has to be made in both tables.
constexpr const char* kMaps = R"([
  {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 2.5, "bornZ": -4},
  {"id": 12, "type": 27, "ifMainMap": false, "accessLevel": 1, "bornX": 0, "bornZ": 0},
  {"id": 13, "type": 27, "ifMainMap": false, "accessLevel": 1, "bornX": 0, "bornZ": 0},
  {"id": 14, "type": 27, "ifMainMap": false, "accessLevel": 1, "bornX": 0, "bornZ": 0}])";
// A surrender after two minutes of play, notices at 5 and 1 minutes left.
constexpr const char* kSettings = R"([{"id": 1, "itemId": 30701, "challengeItemId": 5,
  "Amapid": 12, "Bmapid": 13, "resourcemapid": 14, "ASpotCfgId": 1201, "BSpotCfgId": 1301,
  "waitTime": 3, "tipTime1": 5, "tipTime2": 1, "durability": 1000, "detoryTime": 5,
  "maintainTime": 5, "surrenderTime": 120}])";
// The prices fit the purchase cases below: the 50 points of the two treasures pay for items 3 (20)
// and 1 (10) and leave 20, too few for item 4 at 30. Item 6 costs nothing, so its refusal there
// cannot come from a lack of points.
constexpr const char* kExchange = R"([
  {"id": 1, "name": "金创药", "costPoint": 10, "type": 0, "addhp": 200},
  {"id": 3, "name": "修复木材", "costPoint": 20, "type": 2, "maintaindurability": 150},
  {"id": 4, "name": "火药桶", "costPoint": 30, "type": 3, "destorydurability": 1000},
  {"id": 5, "name": "挑战令", "costPoint": 10, "type": 4},
  {"id": 6, "name": "旧令牌", "costPoint": 0, "type": 4}])";

// A bag whose contents the test sets and reads directly through held. An id never put in counts as
// 0, because the map's operator[] creates the missing entry.
struct Bag : tools::GameItems {
  std::map<std::int32_t, std::int32_t> held;
  // No case here hands items to the bag, so the stub refuses and leaves held as it is.
  bool Give(tools::GameConnection&, tools::GameRole&, const std::map<std::int32_t, std::int32_t>&,
            std::string*) override {
    return false;
  }
  bool Take(tools::GameConnection&, tools::GameRole&,
            const std::map<std::int32_t, std::int32_t>& items, std::string* why) override {
    // The first pass checks every item before the second takes any, so a request that is short of
    // one item leaves the whole bag unchanged.
    for (const auto& [id, count] : items)
      if (held[id] < count) {
        *why = "short";
        return false;
      }
    for (const auto& [id, count] : items) held[id] -= count;
    return true;
  }
};

// Accepts each battle and notes its id without playing it. The win is reported separately by the
// test through BattleWon, so starting and winning can be checked apart.
struct Battles : tools::GameBattles {
  std::vector<std::int32_t> started;
  bool Start(tools::GameConnection&, const tools::GameRole&, std::int32_t battle,
             std::string*) override {
    started.push_back(battle);
    return true;
  }
};

// Runs the role and attack modules over a small written world, on a clock that moves when a test
// sets now. Tests drive the core with Send, TickAt and direct events, then read what was sent with
// SentOf and Last. The bag and the battles are declared before the core and the modules that use
// them, so they outlive both.
class AttackModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("attack_module_test_");
    const fs::path world = root / "world";
    moduletest::WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 1}})");
    moduletest::WriteFile(world / "tables" / "MapCfg.json", kMaps);
    moduletest::WriteFile(world / "tables" / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    moduletest::WriteFile(world / "tables" / "AttackContestCfg.json", kSettings);
    moduletest::WriteFile(world / "tables" / "PointExchangeCfg.json", kExchange);
    core = std::make_unique<moduletest::StoredCore>(world, root / "data");
    // The lambda reads now at each call, so assigning the field moves the server's time at once,
    // without a tick.
    core->Options().clock = [this] { return now; };
    core->LoadWorld();
    core->KeepsItems(bag);
    core->KeepsBattles(battles);
    modules.push_back(tools::MakeRoleModule());
    modules.push_back(tools::MakeAttackModule());
    for (auto& m : modules) m->Install(*core);
    core->MakeRole("u", 10001, "石青");
  }
  // The modules go before the core they were installed in, and the folder goes last, once the
  // store that works in it is gone.
  void TearDown() override {
    modules.clear();
    core.reset();
    fs::remove_all(root);
  }

  // Returns copies in the order sent, so a result stays usable after the next Send or TickAt
  // clears core->sent.
  template <class M>
  std::vector<M> SentOf() const {
    std::vector<M> found;
    for (const auto& m : core->sent)
      if (const auto* one = dynamic_cast<const M*>(m.get())) found.push_back(*one);
    return found;
  }
  // With nothing of the type sent, the check fails but the test runs on with a default message, so
  // later lines never read the back of an empty list.
  template <class M>
  M Last() const {
    auto found = SentOf<M>();
    EXPECT_FALSE(found.empty()) << "nothing of " << typeid(M).name() << " was sent";
    return found.empty() ? M{} : found.back();
  }
  // Clearing first means that what SentOf finds afterwards was caused by this request alone.
  void Send(const Net::Message& m) {
    core->sent.clear();
    core->Receive(c, m);
  }
  // Takes an absolute time, not a step; callers write now + 2 for a step, which is worked out
  // before now is overwritten. The tick is what lets the module act on the new time.
  void TickAt(double seconds) {
    now = seconds;
    core->sent.clear();
    core->Ticked(c, *core->role);
  }
  // Asks for a free match, lets it be found and loads camp A's map: the match starts at 4 s.
  SAttackinfo EnterMatch() {
    Send(CMatching{});
    EXPECT_EQ(Last<SMatching>().result, SMatching::Success);
    TickAt(now + 2);
    EXPECT_EQ(Last<role::msg::SEnterMap>().mapCfgId, 12);
    // The move's messages are dropped, so what is returned comes from the map being loaded. From
    // the initial clock of 100, the match is asked for at 100, found at 102 and in play from 106,
    // while now stays at 102.
    core->sent.clear();
    core->MapEntered(c, *core->role, 12);
    return Last<SAttackinfo>();
  }
  // Stamps the request with the fixture's roomId, which stays 0 until a test stores the room from
  // SAttackinfo. Any room already set in the request is overwritten.
  template <class Req>
  Req InRoom(Req req) {
    req.roomId = roomId;
    return req;
  }

  fs::path root;
  double now = 100;
  Bag bag;
  Battles battles;
  std::unique_ptr<moduletest::StoredCore> core;
  std::vector<std::unique_ptr<tools::GameModule>> modules;
  // The account and role id have to be those SetUp passes to MakeRole, since this connection
  // stands for that role.
  tools::GameConnection c{1, "u", 10001};
  std::int32_t roomId = 0;
};

TEST_F(AttackModuleTest, TheFirstMatchIsFreeAndFoundOnTheClockLaterOnesTakeATicket) {
  core->sent.clear();
  core->RoleLoggedIn(c, *core->role);
  EXPECT_TRUE(Last<SAttackIsOpen>().oppen);

  Send(CMatching{});
  EXPECT_EQ(Last<SMatching>().result, SMatching::Success);
  // The search began at 100: after 1.5 s nothing may be sent, and after exactly 2 s the match is
  // found.
  TickAt(101.5);
  EXPECT_TRUE(core->sent.empty()) << "found before its time";
  TickAt(102);
  EXPECT_EQ(Last<role::msg::SEnterMap>().mapCfgId, 12);
  EXPECT_EQ(core->Places().PlaceOf(*core->role).mapCfgId, 12);

  core->sent.clear();
  core->MapEntered(c, *core->role, 12);
  const SAttackinfo info = Last<SAttackinfo>();
  EXPECT_EQ(info.camp, Camp::A);
  // The base opens at 900, below the 1000 set as durability in kSettings, which leaves the repair
  // test something to mend.
  EXPECT_EQ(info.durability, 900);
  EXPECT_EQ(info.hppercent, 10000);
  // The role starts with one item 5, the challengeItemId of the settings. It pays for a single
  // challenge.
  EXPECT_EQ(info.myitemmap, (ItemMap{{5, 1}}));
  EXPECT_EQ(Last<SAttackSpots>().setSpots, (std::set<std::int32_t>{1202, 1402}));
  roomId = info.roomid;

  // Nothing on offer under id 0: refused, and the match goes on to its end in time.
  Send(InRoom(CExchangeItem{}));
  EXPECT_EQ(Last<SExchangeItem>().result, SExchangeItem::MaxNum);
  // The map was loaded at 102 and play began at 106, so its 600 seconds end at 706; this tick at
  // 707 is just past that.
  TickAt(now + 600 + 5);
  EXPECT_EQ(Last<SGameOver>().result, AttackMsgResult::Dogfall);
  TickAt(now + 20);
  EXPECT_EQ(Last<role::msg::SEnterMap>().mapCfgId, 1);

  // The free match is used: the ticket is asked for, and taken when held.
  Send(CMatching{});
  EXPECT_EQ(Last<SMatching>().result, SMatching::NeedItem);
  Send(CRealMatching{});
  EXPECT_EQ(Last<SRealMatching>().result, SRealMatching::LowItem);
  // A single ticket, the itemId of kSettings, so the count of 0 below shows that exactly one was
  // taken.
  bag.held[30701] = 1;
  Send(CRealMatching{});
  EXPECT_EQ(Last<SRealMatching>().result, SRealMatching::Success);
  EXPECT_EQ(bag.held[30701], 0);
  // A search cancelled before it is found takes no one anywhere.
  Send(CCancelMatching{});
  EXPECT_EQ(SentOf<SCancelMatching>().size(), 1u);
  // Well past the 2 seconds a search needs, so a search still alive would have moved the role by
  // now.
  TickAt(now + 10);
  EXPECT_TRUE(SentOf<role::msg::SEnterMap>().empty());
}

TEST_F(AttackModuleTest, TreasuresPointsItemsAndTheBases) {
  roomId = EnterMatch().roomid;

  struct Pick {
    std::int32_t spot;
    std::int32_t result, points, item, total;
  };
  // The cases share one match and build on each other: 30 points, then two refusals that add
  // nothing, then 20 more for a total of 50. The second pick of 1202 is refused because the first
  // removed it.
  for (const Pick& p : {Pick{1202, SAttackPickUpSpot::Success, 30, 0, 30},
                        Pick{1202, SAttackPickUpSpot::NotExist, 0, 0, 30},
                        Pick{999, SAttackPickUpSpot::NotExist, 0, 0, 30},
                        Pick{1402, SAttackPickUpSpot::Success, 20, 5, 50}}) {
    CAttackPickUpSpot m;
    m.spotCfgId = p.spot;
    Send(InRoom(m));
    const auto reply = Last<SAttackPickUpSpot>();
    EXPECT_EQ(reply.result, p.result) << p.spot;
    EXPECT_EQ(reply.addpoint, p.points) << p.spot;
    EXPECT_EQ(reply.itemId, p.item) << p.spot;
    if (p.result == SAttackPickUpSpot::Success) {
      EXPECT_EQ(Last<SAttackRemoveSpot>().spotCfgId, p.spot);
      EXPECT_EQ(Last<SPointChange>().curpoint, p.total);
    }
  }
  // The treasures picked up stay away when a map loads again.
  core->sent.clear();
  // Another map of the battleground is loaded this time, and the list is still empty: the picks
  // are remembered for the match, not for the map they were made on.
  core->MapEntered(c, *core->role, 14);
  EXPECT_TRUE(Last<SAttackSpots>().setSpots.empty());

  // 50 points: a repair item (20), a buff (10), a too dear bomb (30 of the 20 left).
  struct Buy {
    std::int32_t item, count, result;
    std::int32_t points;  // the points left after a buy; -1: unchanged
    bool buff;
  };
  // The order matters, as each purchase leaves its points to the next: 50 - 20 = 30, then 30 - 10
  // = 20. The bomb at 30 and five of item 1 at 50 are then too dear. A count of 0 and the free
  // item 6 are refused with MaxNum instead, whatever the points.
  for (const Buy& b :
       {Buy{3, 1, SExchangeItem::Success, 30, false}, Buy{1, 1, SExchangeItem::Success, 20, true},
        Buy{4, 1, SExchangeItem::LowPoint, -1, false}, Buy{6, 1, SExchangeItem::MaxNum, -1, false},
        Buy{1, 0, SExchangeItem::MaxNum, -1, false},
        Buy{1, 5, SExchangeItem::LowPoint, -1, false}}) {
    CExchangeItem m;
    m.itemId = b.item;
    m.count = b.count;
    Send(InRoom(m));
    EXPECT_EQ(Last<SExchangeItem>().result, b.result) << b.item << " x " << b.count;
    if (b.points < 0) {
      EXPECT_TRUE(SentOf<SPointChange>().empty()) << b.item << " x " << b.count;
      continue;
    }
    EXPECT_EQ(Last<SPointChange>().curpoint, b.points) << b.item;
    // A purchase is told by one of two messages, never both: item 1 as a buff, item 3 as a held
    // item whose count changed.
    EXPECT_EQ(SentOf<SBuffItemChange>().size(), b.buff ? 1u : 0u) << b.item;
    EXPECT_EQ(SentOf<SAttackItemChange>().size(), b.buff ? 0u : 1u) << b.item;
  }

  // The repair is capped at full (900 + 150 -> 1000); a second has no item.
  CMaintain repair;
  repair.itemId = 3;
  Send(InRoom(repair));
  // The reply gives what was really added, not the item's 150: 1000 - 900 = 100.
  EXPECT_EQ(Last<SMaintain>().adddurability, 100);
  EXPECT_EQ(Last<SDurabilityChange>().curdurability, 1000);
  EXPECT_EQ(Last<SAttackItemChange>().count, 0);
  Send(InRoom(repair));
  EXPECT_EQ(Last<SMaintain>().adddurability, 0);
  Send(InRoom(CCheckDurability{}));
  EXPECT_EQ(Last<SCheckDurability>().mydurability, 1000);
  EXPECT_EQ(Last<SCheckDurability>().enemydurability, 1000);

  Send(InRoom(CCheckContributionPoint{}));
  const auto own = Last<SCheckContributionPoint>().myRoles;
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[0].contribution, 10) << "the repair's";
  EXPECT_EQ(own[1].name, "楚云");

  // A won fight's points buy a bomb, which brings the enemy base to 0: camp A wins.
  CDestory destroy;
  destroy.itemId = 4;
  Send(InRoom(destroy));
  EXPECT_EQ(Last<SDestory>().reducedurability, 0) << "no bomb held";
  // The win adds 20 points to the 20 left, and 40 covers the bomb's 30. The event is raised
  // directly, with no challenge sent before it.
  core->BattleWon(c, *core->role, 1601, {});
  CExchangeItem bomb;
  bomb.itemId = 4;
  bomb.count = 1;
  Send(InRoom(bomb));
  EXPECT_EQ(Last<SExchangeItem>().result, SExchangeItem::Success);
  Send(InRoom(destroy));
  // The bomb's 1000 equals the enemy base's full durability, so one is enough, and the end is sent
  // along with the answer without waiting for a tick.
  EXPECT_EQ(Last<SDestory>().reducedurability, 1000);
  const SGameOver over = Last<SGameOver>();
  EXPECT_EQ(over.result, AttackMsgResult::Awin);
  EXPECT_EQ(over.durabilityA, 1000);
  EXPECT_EQ(over.durabilityB, 0);
}

TEST_F(AttackModuleTest, CampsRepelAndChallenge) {
  roomId = EnterMatch().roomid;
  CCheckCamp camps;
  camps.roomId = roomId;
  Send(camps);
  const auto list = Last<SCheckCamp>();
  ASSERT_EQ(list.myRoles.size(), 2u);
  EXPECT_EQ(list.myRoles[0].roleId, 10001);
  ASSERT_EQ(list.EnemyRoles.size(), 1u);
  // The enemy's id is read from the reply, so the test does not depend on which id the module
  // gives its sample roles.
  const std::int64_t enemy = list.EnemyRoles[0].roleId;

  Send(InRoom(CCheckRepel{}));
  EXPECT_EQ(Last<SCheckRepel>().enemyset.size(), 1u);
  CRepel repel;
  repel.enemy = enemy;
  Send(InRoom(repel));
  EXPECT_EQ(Last<SRepel>().result, SRepel::Success);
  Send(InRoom(repel));
  EXPECT_EQ(Last<SRepel>().result, SRepel::BeRepeled);
  Send(InRoom(CCheckRepel{}));
  EXPECT_TRUE(Last<SCheckRepel>().enemyset.empty());

  struct Case {
    std::int64_t target;
    std::int32_t result;
    std::size_t battles;
  };
  // A challenge to the teammate is refused and starts nothing. The first one to the enemy uses up
  // the starting item 5, so the next finds none and the number of battles stays at 1. Having been
  // repelled does not keep the enemy from being challenged.
  for (const Case& k : {Case{list.myRoles[1].roleId, SChallenge::Offline, 0},
                        Case{enemy, SChallenge::Success, 1}, Case{enemy, SChallenge::Noitem, 1}}) {
    CChallenge m;
    m.enemy = k.target;
    Send(InRoom(m));
    EXPECT_EQ(Last<SChallenge>().result, k.result) << k.target;
    EXPECT_EQ(battles.started.size(), k.battles) << k.target;
  }
  EXPECT_EQ(battles.started.front(), 1601);
  core->sent.clear();
  core->BattleWon(c, *core->role, 1601, {});
  EXPECT_EQ(Last<SBattlePointChange>().battlepoint, 20);
  EXPECT_EQ(Last<SPointChange>().curpoint, 20);
  // Another battle won brings nothing.
  core->sent.clear();
  // The win is recognised by its battle id: 1601 counts for the match, 1001 does not.
  core->BattleWon(c, *core->role, 1001, {});
  EXPECT_TRUE(core->sent.empty());
}

TEST_F(AttackModuleTest, TheTeammateAgreesToTheSurrenderAndTheRankingIsSent) {
  roomId = EnterMatch().roomid;  // play starts 4 s after the map loaded
  const double start = now + 4;
  Send(InRoom(CAttackSurrender{}));
  EXPECT_EQ(Last<SAttackSurrender>().result, SAttackSurrender::TimeShort);
  // A refused surrender opens no vote, which shows as an empty initiator's name.
  Send(InRoom(CSurrenderRequest{}));
  EXPECT_TRUE(Last<SSurrenderRequest>().initname.empty());

  // The clock is set without a tick, so the teammate has had no chance to answer when the vote is
  // read below. Exactly 120 seconds of play is already enough to ask.
  now = start + 120;
  Send(InRoom(CAttackSurrender{}));
  EXPECT_EQ(Last<SAttackSurrender>().result, SAttackSurrender::Success);
  Send(InRoom(CSurrenderRequest{}));
  auto votes = Last<SSurrenderRequest>();
  EXPECT_EQ(votes.initname, "石青");
  ASSERT_EQ(votes.Myteammatemap.size(), 1u);
  EXPECT_EQ(votes.Myteammatemap[0].issurrender, SurrenderInfo::SurrenderUn);
  // Confirmed before the teammate answered: not passed, and the vote is over.
  Send(InRoom(CRealSurrender{}));
  EXPECT_EQ(Last<SRealSurrender>().result, SRealSurrender::Defeat);

  Send(InRoom(CAttackSurrender{}));
  // The teammate answers one second after the vote opens, so the first half second brings nothing
  // and the second brings the answer. Halves are exact in a double, so the sum meets the limit
  // precisely.
  TickAt(now + 0.5);
  EXPECT_TRUE(SentOf<SOtherSurrender>().empty());
  TickAt(now + 0.5);
  const auto vote = Last<SOtherSurrender>();
  EXPECT_TRUE(vote.issurrender);
  EXPECT_EQ(vote.name, "楚云");
  Send(InRoom(CSurrenderRequest{}));
  EXPECT_EQ(Last<SSurrenderRequest>().Myteammatemap[0].issurrender, SurrenderInfo::SurrenderYes);

  Send(InRoom(CRealSurrender{}));
  EXPECT_EQ(Last<SRealSurrender>().result, SRealSurrender::Success);
  const SGameOver over = Last<SGameOver>();
  EXPECT_EQ(over.result, AttackMsgResult::Bwin);
  // Surrender decides the result without touching the base, which keeps its opening 900.
  EXPECT_EQ(over.durabilityA, 900);
  ASSERT_EQ(over.rankList.size(), 3u);
  EXPECT_EQ(over.rankList[0].name, "秦烈");
  EXPECT_EQ(over.rankList[1].name, "楚云");
  EXPECT_EQ(over.rankList[2].name, "石青");
  EXPECT_EQ(over.rankList[2].rank, 3);

  // Over: a login on the battleground hears no match, requests are refused, and the role is
  // taken back after a while.
  core->sent.clear();
  core->RoleLoggedIn(c, *core->role);
  core->MapEntered(c, *core->role, 12);
  EXPECT_TRUE(SentOf<SReAttackinfo>().empty());
  Send(InRoom(CCheckDurability{}));
  // A refused request is still answered, with an empty reply: 0 here, not the 900 the base had at
  // the end.
  EXPECT_EQ(Last<SCheckDurability>().mydurability, 0);
  EXPECT_TRUE(core->Logged("no match in play"));
  // The way back comes 20 seconds after the end: nothing at 19, the move at 20.
  TickAt(now + 19);
  EXPECT_TRUE(SentOf<role::msg::SEnterMap>().empty());
  TickAt(now + 1);
  EXPECT_EQ(Last<role::msg::SEnterMap>().mapCfgId, 1);
  EXPECT_EQ(core->Places().PlaceOf(*core->role).mapCfgId, 1);
}

TEST_F(AttackModuleTest, TheMinutesLeftAreToldOnceAndTheTimeEndsInADraw) {
  roomId = EnterMatch().roomid;
  const double start = now + 4;
  struct Step {
    double at;
    std::vector<std::int32_t> told;
    bool over;
  };
  // Times are seconds of play in rising order, on one running match. At 300 of 600 seconds 5
  // minutes are left, at 540 one minute; the step at 301 shows that a notice already told is not
  // repeated.
  for (const Step& s :
       {Step{start + 294, {}, false}, Step{start + 300, {5}, false}, Step{start + 301, {}, false},
        Step{start + 540, {1}, false}, Step{start + 600, {}, true}}) {
    TickAt(s.at);
    std::vector<std::int32_t> told;
    for (const auto& m : SentOf<SAttackTimeOver>()) told.push_back(m.time);
    EXPECT_EQ(told, s.told) << s.at - start;
    EXPECT_EQ(SentOf<SGameOver>().size(), s.over ? 1u : 0u) << s.at - start;
  }
  EXPECT_EQ(Last<SGameOver>().result, AttackMsgResult::Dogfall);
}

TEST_F(AttackModuleTest, ARoleBackDuringItsMatchHearsItsStateAndOtherRoomsAreRefused) {
  roomId = EnterMatch().roomid;
  CAttackPickUpSpot pick;
  pick.spotCfgId = 1202;
  Send(InRoom(pick));

  core->sent.clear();
  // Login and map load are raised in the order a returning client causes them. The role then hears
  // SReAttackinfo with its points so far, and not the SAttackinfo of a fresh match.
  core->RoleLoggedIn(c, *core->role);
  core->MapEntered(c, *core->role, 12);
  const auto again = Last<SReAttackinfo>();
  EXPECT_EQ(again.roomid, roomId);
  EXPECT_EQ(again.point, 30);
  EXPECT_EQ(Last<SAttackSpots>().setSpots, (std::set<std::int32_t>{1402}));
  EXPECT_TRUE(SentOf<SAttackinfo>().empty());

  // Another room's requests change nothing and are answered empty.
  CCheckCamp elsewhere;
  elsewhere.roomId = roomId + 1;
  // Sent without InRoom, which would put the right room back in.
  Send(elsewhere);
  EXPECT_TRUE(Last<SCheckCamp>().myRoles.empty());
  EXPECT_TRUE(core->Logged("is not the role's"));
  CAttackChat clip;
  clip.roomId = roomId;
  clip.filed = "v_1";
  Send(clip);
  EXPECT_EQ(Last<SAttackChat>().filed, "v_1");
  // The clip's text goes back in the reply but must not appear in any log line.
  for (const auto& line : core->lines) EXPECT_EQ(line.find("v_1"), std::string::npos) << line;
}

// The round that finds the match takes the role to the battleground, keeps where it goes back to
// and counts the match entered in one write: no file holds the role there with the free match
// still to use, or without its way back.
TEST_F(AttackModuleTest, TheMoveToTheBattlegroundAndTheMatchCountedAreOneWrite) {
  // The request is made before the writes are watched, so the list below holds what the tick alone
  // writes.
  Send(CMatching{});
  const auto show = [this] {
    // Reads the role as stored, not as held in memory. A missing section makes at throw and fails
    // the test, while a missing field inside one reads as 0.
    const nlohmann::json role = moduletest::WrittenRoleOf(*core, "u");
    return "map " + std::to_string(role.value("mapCfgId", 0)) + ", back to " +
           std::to_string(role.at("attackReturn").value("mapCfgId", 0)) + ", entered " +
           std::to_string(role.at("attack").value("entered", 0));
  };
  // The list must match exactly, so a second write, or one with just part of the three changes,
  // fails the test.
  EXPECT_EQ(moduletest::WritesOf(*core, show, [&] { TickAt(now + 2); }),
            std::vector<std::string>{"map 12, back to 1, entered 1"});
}

TEST_F(AttackModuleTest, ARoleOnTheBattlegroundWithoutAMatchIsTakenBack) {
  // The role is placed on camp B's map directly, with no match behind it, so the module has to
  // notice this when the map is entered.
  ASSERT_TRUE(core->Places().MoveTo(*core->role, tools::GamePlace{13, 0, 0}));
  core->sent.clear();
  core->MapEntered(c, *core->role, 13);
  EXPECT_EQ(Last<role::msg::SEnterMap>().mapCfgId, 1);
  EXPECT_TRUE(SentOf<SAttackSpots>().empty());
  // Any other map is left alone.
  core->sent.clear();
  core->MapEntered(c, *core->role, 1);
  EXPECT_TRUE(core->sent.empty());
}

}  // namespace

}  // namespace attack_module_test
