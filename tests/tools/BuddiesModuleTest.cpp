// The local game server's buddies module on the sample's own buddy content (copied beside a
// world of the test's, whose new role is of level 10, where the buddy functions open): a login
// reports the new role's buddy, its plays, wishes and tower; the line-up tells the combat the
// client computes; the tavern's free, copper and gold banquets recruit and pay; the acupoint game
// counts strokes into levels; stars take tokens; wishes raise the step; the tower's line-up,
// buffs, hit points and floors are answered, its battles started through the core and their wins
// climbing a floor. Refusals are logged and answer nothing, or the code the client speaks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/buddies/BuddyMsg.h"
#include "features/buddies/BuddyTowerMsg.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
// The two factories are declared here by hand and handed to InstallModules by address, so a change
// of their signature has to be repeated here.
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeBuddiesModule();
}  // namespace tools

namespace buddies_module_test {

#ifdef SAMPLE_WORLD_DIR

namespace {

namespace fs = std::filesystem;
namespace bd = buddy::msg;
namespace bt = buddytower::msg;
using moduletest::WriteFile;
using tools::GameConnection;
using V = std::vector<std::string>;

// SetUp only lays out the world; each test calls Install itself, so it can first overwrite a
// table, the buddies' content or the stored accounts. Files written after Install come too late
// for what the modules read while loading.
class BuddiesModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("buddies_module_test_");
    fs::create_directories(root / "data");
    world = root / "world";
    fs::create_directories(world);
    // The tables are copied, not read in place, because some tests replace one of them, and the
    // sample has to stay as it is for the others.
    fs::copy(fs::path(SAMPLE_WORLD_DIR) / "tables", world / "tables", fs::copy_options::recursive);
    fs::copy_file(fs::path(SAMPLE_WORLD_DIR) / "buddies.json", world / "buddies.json");
    // These amounts are the start of the sums below: 1000 copper pays banquets of 100 and 500, 50
    // gold pays a banquet of 30 or an offer of buffs at 10, and the combat of 100 is what the
    // line-up's share is added to.
    WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 10, "gold": 50,
      "copper": 1000, "combat": 100}, "functionLevels": {"4": 10, "24": 10}})");
  }
  void Install() {
    // The role module goes in before the buddies module. Login counts on the same order in the
    // messages, since it cuts off what comes before the buddies' first one.
    InstallModules(world, {&tools::MakeRoleModule, &tools::MakeBuddiesModule},
                   [this](moduletest::StoredCore& k) {
                     // Both recorders belong to the fixture: tests fill and read bag.held to play
                     // the role's items, and read battles.started to see which battles were asked
                     // for.
                     k.KeepsItems(bag);
                     k.KeepsBattles(battles);
                   });
  }

  // What a request sends, one line a message with the fields that matter.
  V Ask(const Net::Message& request) {
    // The base must be named: this Ask hides the fixture's, and an unqualified call would call
    // itself without end.
    ModuleFixture::Ask(request);
    return Sent();
  }
  V Sent() const {
    auto n = [](auto v) { return std::to_string(v); };
    auto ids = [&](const std::vector<std::int32_t>& list) {
      std::string out;
      for (std::int32_t id : list) out += " " + n(id);
      return out;
    };
    auto entries = [&](const std::vector<bd::IntEntry>& list) {
      std::string out;
      for (const bd::IntEntry& e : list) out += " " + n(e.key) + ":" + n(e.value);
      return out;
    };
    // A tower record reads buddy:hit points:position, so 101:1000:0 is buddy 101 with 1000 hit
    // points that has no place in the line yet, and 101:1000:1 is the same buddy at position 1.
    auto record = [&](const bt::BuddyTowerInfo& t) {
      return " " + n(t.buddyCfgId) + ":" + n(t.curhp) + ":" + n(t.position);
    };
    V out;
    // The lines keep the order in which the messages were sent, and the tests compare whole lists,
    // so a message too many, too few or out of turn fails them.
    for (const auto& m : core->sent) {
      const Net::Message* p = m.get();
      if (auto* x = dynamic_cast<const bd::SBuddies*>(p)) {
        std::string line = "SBuddies";
        // A buddy reads id:star:level:experience, so 101:0:1:0 is buddy 101 without a star, at
        // level 1 with no experience.
        for (const bd::BuddyInfo& b : x->buddies)
          line += " " + n(b.buddyCfgId) + ":" + n(b.star) + ":" + n(b.level) + ":" + n(b.exp);
        out.push_back(line + " cur " + n(x->curBuddyCfgId) + " fight" +
                      ids(x->listFightBuddyCfgId) + " free" + entries(x->leftTimes));
      } else if (auto* x = dynamic_cast<const bd::SSetFightBuddy*>(p)) {
        out.push_back("SSetFightBuddy" + ids(x->listFightBuddyCfgId));
      } else if (auto* x = dynamic_cast<const role::msg::SUpdateCombat*>(p)) {
        out.push_back("SUpdateCombat " + n(x->combat));
      } else if (auto* x = dynamic_cast<const role::msg::SUpdateGold*>(p)) {
        out.push_back("SUpdateGold " + n(x->gold));
      } else if (auto* x = dynamic_cast<const role::msg::SUpdateCopper*>(p)) {
        out.push_back("SUpdateCopper " + n(x->copper));
      } else if (auto* x = dynamic_cast<const role::msg::SEnterMap*>(p)) {
        out.push_back("SEnterMap " + n(x->mapCfgId));
      } else if (auto* x = dynamic_cast<const bd::SChangeFreeTimes*>(p)) {
        out.push_back("SChangeFreeTimes" + entries(x->leftTimes));
      } else if (auto* x = dynamic_cast<const bd::SAddBuddy*>(p)) {
        out.push_back("SAddBuddy " + n(x->buddyInfo.buddyCfgId));
      } else if (auto* x = dynamic_cast<const bd::SParty*>(p)) {
        std::string line = "SParty " + n(x->id);
        // A drop reads type:id:number. In the tavern's answers 3:102:1 is buddy 102 recruited and
        // 0:30501:5 is five of item 30501.
        for (const auto& d : x->dropInfo.setDropDetailInfo)
          line += " " + n(d.dropType) + ":" + n(d.id) + ":" + n(d.num);
        out.push_back(line);
      } else if (auto* x = dynamic_cast<const bd::SEnterTavern*>(p)) {
        out.push_back("SEnterTavern " + n(x->result));
      } else if (auto* x = dynamic_cast<const bd::SEnterAcupoint*>(p)) {
        out.push_back("SEnterAcupoint " + n(x->result));
      } else if (auto* x = dynamic_cast<const bd::SAcupointTimesChanged*>(p)) {
        out.push_back("SAcupointTimesChanged " + n(x->times));
      } else if (auto* x = dynamic_cast<const bd::SUpdateBuddyLevelExp*>(p)) {
        out.push_back("SUpdateBuddyLevelExp " + n(x->buddyCfgId) + " " + n(x->level) + " " +
                      n(x->exp));
      } else if (auto* x = dynamic_cast<const bd::SAcupoint*>(p)) {
        out.push_back("SAcupoint " + n(x->buddyCfgId) + " " + n(x->times) + " " + n(x->deltaExp));
      } else if (auto* x = dynamic_cast<const bd::SUpgradeBuddyStar*>(p)) {
        out.push_back("SUpgradeBuddyStar " + n(x->buddyCfgId) + " " + n(x->star));
      } else if (auto* x = dynamic_cast<const bd::SPreBuddyWish*>(p)) {
        out.push_back("SPreBuddyWish " + n(x->result));
      } else if (auto* x = dynamic_cast<const bd::SUpdateBuddyStepLevel*>(p)) {
        out.push_back("SUpdateBuddyStepLevel " + n(x->buddyCfgId) + " " + n(x->steplevel) + " " +
                      n(x->wishexp));
      } else if (auto* x = dynamic_cast<const bd::SStepLevelTimesChanged*>(p)) {
        out.push_back("SStepLevelTimesChanged " + n(x->freetimes) + " " + n(x->costtimes));
      } else if (auto* x = dynamic_cast<const bd::SBuddyWish*>(p)) {
        out.push_back("SBuddyWish " + n(x->addexp));
      } else if (auto* x = dynamic_cast<const bt::SBuddyTowers*>(p)) {
        std::string line = "SBuddyTowers";
        for (const bt::BuddyTowerInfo& t : x->buddyTowers) line += record(t);
        out.push_back(line + " line" + ids(x->listTowerBuddyCfgId) + " floor " + n(x->curFloor) +
                      " buffs" + ids(x->buffids));
      } else if (auto* x = dynamic_cast<const bt::SAddBuddyTower*>(p)) {
        out.push_back("SAddBuddyTower" + record(x->buddyTowerInfo));
      } else if (auto* x = dynamic_cast<const bt::SUpdateBuddyTower*>(p)) {
        out.push_back("SUpdateBuddyTower" + record(x->buddyTowerInfo));
      } else if (auto* x = dynamic_cast<const bt::SAddBattleBuddy*>(p)) {
        out.push_back("SAddBattleBuddy " + n(x->result));
      } else if (auto* x = dynamic_cast<const bt::SReFreshPropAdd*>(p)) {
        out.push_back("SReFreshPropAdd" + ids(x->setPropAddBuffid));
      } else if (auto* x = dynamic_cast<const bt::SAgainReFreshPropAdd*>(p)) {
        out.push_back("SAgainReFreshPropAdd" + ids(x->setPropAddBuffid));
      } else if (auto* x = dynamic_cast<const bt::SBuffids*>(p)) {
        out.push_back("SBuffids" + entries(x->mfloor2buffid));
      } else if (auto* x = dynamic_cast<const bt::SCheckPropAdd*>(p)) {
        out.push_back("SCheckPropAdd" + ids(x->buffids));
      } else if (auto* x = dynamic_cast<const bt::SPreEnterBuddyTowerBattle*>(p)) {
        out.push_back("SPreEnterBuddyTowerBattle " + n(x->result));
      } else if (auto* x = dynamic_cast<const bt::SBuddyTowerFloor*>(p)) {
        out.push_back("SBuddyTowerFloor " + n(x->floor));
      } else if (auto* x = dynamic_cast<const bt::SBuddyHpReset*>(p)) {
        out.push_back("SBuddyHpReset " + n(x->result));
      } else if (auto* x = dynamic_cast<const bt::SHpReset*>(p)) {
        out.push_back(std::string("SHpReset ") + (x->hpreset ? "1" : "0"));
      } else {
        const std::string name = p->className();
        // Messages without a branch above show by their bare class name, cut after the last colon.
        // For a name without a colon rfind gives npos, and npos + 1 wraps to 0, so the whole name
        // is kept.
        out.push_back(name.substr(name.rfind(':') + 1));
      }
    }
    return out;
  }
  // The buddies' part of a login (after the role module's).
  V Login() {
    // What earlier requests sent is dropped first, so that the list holds this login's messages
    // alone.
    core->sent.clear();
    core->RoleLoggedIn(c, *core->role);
    V all = Sent();
    // The prefix matches SBuddies but not SBuddyTowers, which parts from it at the sixth letter.
    // Were there no such line, the result would be empty.
    auto first = std::find_if(all.begin(), all.end(),
                              [](const std::string& line) { return line.starts_with("SBuddies"); });
    return V(first, all.end());
  }
  // The win is reported straight to the core, as if the battle had just ended. It need not be a
  // battle that was started, which lets tests send a foreign or a repeated win.
  V Win(std::int32_t battleCfgId) {
    core->sent.clear();
    core->BattleWon(c, *core->role, battleCfgId, {});
    return Sent();
  }
  V Fight(std::vector<std::int32_t> ids) {
    bd::CSetFightBuddy m;
    m.listFightBuddyCfgId = std::move(ids);
    return Ask(m);
  }
  V Party(std::int32_t id) {
    bd::CParty m;
    m.id = id;
    return Ask(m);
  }
  V Star(std::int32_t buddy) {
    bd::CUpgradeBuddyStar m;
    m.buddyCfgId = buddy;
    return Ask(m);
  }
  V Stroke(std::int32_t buddy, std::int32_t times) {
    bd::CAcupoint m;
    m.buddyCfgId = buddy;
    m.times = times;
    return Ask(m);
  }
  V PreWish(std::int32_t buddy) {
    bd::CPreBuddyWish m;
    m.buddyCfgId = buddy;
    return Ask(m);
  }
  // free and cost are numbers of wishes, not flags: one request can spend both kinds together.
  V Wish(std::int32_t buddy, std::int32_t free, std::int32_t cost) {
    bd::CBuddyWish m;
    m.buddyCfgId = buddy;
    m.freetimes = free;
    m.costtimes = cost;
    return Ask(m);
  }
  V Place(std::int32_t buddy, std::int32_t position) {
    bt::CAddBattleBuddy m;
    m.buddyCfgId = buddy;
    m.position = position;
    return Ask(m);
  }
  V Select(std::int32_t buff) {
    bt::CSelectPropAdd m;
    m.buddytowerbuffid = buff;
    return Ask(m);
  }
  // M is the asking or the confirming entry message of the tower; both carry the floor in a field
  // of the same name, so one helper serves them.
  template <class M>
  V Floor(std::int32_t floor) {
    M m;
    m.floor = floor;
    return Ask(m);
  }
  // The logged line of the last refusal, "refused: ..." included.
  bool Refused(const std::string& why) const { return core->Logged("refused: " + why); }

  fs::path world;
  moduletest::GivingBag bag;
  moduletest::RecordingBattles battles;
};

TEST_F(BuddiesModuleTest, ANewRoleLogsInWithItsBuddyPlaysWishesAndTower) {
  Install();
  // Content the module objects to while loading shows up in the log, so a clean load is checked
  // line by line before the login is compared.
  for (const std::string& line : core->lines)
    EXPECT_EQ(line.find("[BuddiesModule.Load]"), std::string::npos) << line;
  // One free time is left for banquet 1, three acupoint plays, and three free and five paid
  // wishes. No buff is chosen, so SBuffids is bare, and the day's reset of hit points is unused.
  EXPECT_EQ(Login(), (V{"SBuddies 101:0:1:0 cur 0 fight free 1:1", "SAcupointTimesChanged 3",
                        "SStepLevelTimesChanged 3 5", "SBuddyTowers 101:1000:0 line floor 1 buffs",
                        "SBuffids", "SHpReset 0"}));
}

// 101 at star 0, level 1, step 0: health 75, attack 10, defences 3.75 each, weighted
// (7.5 + 10 + 1.875 + 1.875) x 0.2 = 4.25, so the role's 100 becomes 104.
TEST_F(BuddiesModuleTest, TheLineUpTellsTheCombatTheClientComputesAndRefusesWhatTheClientChecks) {
  Install();
  // 100 + 4.25 is told as the whole number 104.
  EXPECT_EQ(Fight({101}), (V{"SSetFightBuddy 101", "SUpdateCombat 104"}));
  // The line-up stays for the next login, which tells the combat with it.
  EXPECT_EQ(Login()[0], "SBuddies 101:0:1:0 cur 0 fight 101 free 1:1");
  // With a line-up the combat comes fourth, ahead of the tower's message. Without one that place
  // belongs to SBuddyTowers, which the tower test reads at the same index.
  EXPECT_EQ(Login()[3], "SUpdateCombat 104");
  // The number of buddies is checked before they are looked at one by one: 101, 102, 103 is
  // refused for being three, although 102 is not owned either.
  const struct {
    std::vector<std::int32_t> ids;
    const char* why;
  } cases[] = {{{}, "0 buddies, 1 to 2 fight"},
               {{101, 102}, "buddy 102 is not owned"},
               {{101, 101}, "buddy 101 is named twice"},
               {{101, 102, 103}, "3 buddies, 1 to 2 fight"}};
  for (const auto& k : cases) {
    // A refusal has to be silent and also logged with its reason; silence alone would not tell
    // which check stopped the request.
    EXPECT_EQ(Fight(k.ids), V{}) << k.why;
    EXPECT_TRUE(Refused(k.why)) << k.why;
  }
}

// The decoration gains weigh 17 with the magic coefficient and 19 with the physical one, and
// health gains add to the health: (80 x 0.1 + 13.75) x 0.2 + 10 x 1 + 20 x 0.1 = 16.35.
TEST_F(BuddiesModuleTest, TheHomeGainsWeighTheDecorationPairsAsTheClientDoes) {
  // The two decoration coefficients differ tenfold so that a mix-up shows: 17 and 19 swapped would
  // weigh 10 x 0.1 + 20 x 1 = 21 instead of 12, and the combat would be 125, not 116.
  WriteFile(world / "tables" / "CombatCfg.json", R"([{"id": 1, "atkCoef": 1.0, "pdefCoef": 0.5,
    "mdefCoef": 0.5, "hpCoef": 0.1, "fightBuddyCoef": 0.2, "homeDecoMdamCombatCoef": 1,
    "homeDecoPdamCombatCoef": 0.1}])");
  // The gain under 2 is the one for health: it raises the buddy's 75 to the 80 in the sum above.
  WriteFile(world / "buddies.json", R"({"newBuddies": [101],
    "homeGains": {"101": {"2": 5, "17": 10, "19": 20}}})");
  Install();
  EXPECT_EQ(Fight({101}), (V{"SSetFightBuddy 101", "SUpdateCombat 116"}));
}

TEST_F(BuddiesModuleTest, TheTavernsBanquetsAreHeldFreeThenPaidInCopperAndGold) {
  Install();
  // The content knows banquet 1 and its free time is unused, so the place is the one thing that
  // stops it.
  EXPECT_EQ(Party(1), V{});
  EXPECT_TRUE(Refused("the role is not in the tavern"));
  EXPECT_EQ(Ask(bd::CEnterTavern{}), (V{"SEnterTavern 0", "SEnterMap 8"}));
  // From the tavern's map 8 there is no direct way into the acupoint room; the role has to leave
  // to a normal map first.
  EXPECT_EQ(Ask(bd::CEnterAcupoint{}), V{});
  EXPECT_TRUE(Refused("the role is not on a normal map"));
  // The free banquet recruits 102 and brings 101's tokens.
  EXPECT_EQ(Party(1), (V{"SChangeFreeTimes 1:0", "SAddBuddy 102", "SAddBuddyTower 102:1000:0",
                         "SParty 1 3:102:1 0:30501:5"}));
  // Without free times it costs its copper; 102, owned now, comes as its three tokens.
  EXPECT_EQ(Party(1), (V{"SUpdateCopper 900", "SParty 1 0:30501:5 0:30502:3"}));
  // Banquet 2 costs 500 copper, 900 down to 400, and brings 102 again, which is turned into three
  // tokens like the one before.
  EXPECT_EQ(Party(2), (V{"SUpdateCopper 400", "SParty 2 0:30502:3"}));
  // 50 gold less the 30 of banquet 3 leaves 20. A newly recruited buddy is added to the tower as
  // well, so two messages announce it before the banquet's own answer.
  EXPECT_EQ(Party(3), (V{"SUpdateGold 20", "SAddBuddy 103", "SAddBuddyTower 103:1000:0",
                         "SParty 3 3:103:1"}));
  // Two banquets brought five of 30501 each, and 102 came twice as three of 30502. The recruits
  // themselves put nothing in the bag.
  EXPECT_EQ(bag.held, (std::map<std::int32_t, std::int32_t>{{30501, 10}, {30502, 6}}));
  // The 20 gold left do not reach the price of 30, so nothing is held, and nothing is given.
  EXPECT_EQ(Party(3), V{});
  EXPECT_TRUE(Refused("the role holds 20 gold, 30 asked"));
  EXPECT_EQ(Party(9), V{});
  EXPECT_TRUE(Refused("banquet 9 is not in TavernCfg.json"));
  EXPECT_EQ(Ask(bd::CLeaveTavern{}), (V{"SLeaveTavern", "SEnterMap 1"}));
  // The used free time stays used over a new login: 1:0, where the first login told 1:1.
  EXPECT_EQ(Login()[0], "SBuddies 101:0:1:0 102:0:1:0 103:0:1:0 cur 0 fight free 1:0");
}

// A role that logged off in the tavern or the acupoint room has no panel to leave it by: it
// starts on the first map.
TEST_F(BuddiesModuleTest, ARoleStoredOnABuddyMapStartsOnTheFirstMap) {
  // The accounts have to lie in the data folder before Install. The two roles were stored on map
  // 8, the tavern, and map 9, the acupoint room.
  WriteFile(root / "data" / "accounts.json", R"({"accounts": [
    {"userId": "a", "role": {"roleId": 10008, "name": "甲", "roleCfgId": 1, "mapCfgId": 8}},
    {"userId": "b", "role": {"roleId": 10009, "name": "乙", "roleCfgId": 1, "mapCfgId": 9}}],
    "nextRoleId": 10010})");
  Install();
  for (const char* user : {"a", "b"}) {
    tools::GameAccount* account = core->Accounts().Find(user);
    // The assertion guards the next line, which follows both the account and its role.
    ASSERT_TRUE(account != nullptr && account->role) << user;
    // The place is read right after Install, without a login, so the move to the first map must
    // already have happened when the modules were set up.
    EXPECT_EQ(core->Places().PlaceOf(*account->role).mapCfgId, 1) << user;
  }
}

TEST_F(BuddiesModuleTest, StrokesAreCountedUpToTheBuddysCapIntoLevels) {
  Install();
  // The play is refused for the map and costs nothing: the first one counted below still leaves 2
  // of 3.
  EXPECT_EQ(Stroke(101, 5), V{});
  EXPECT_TRUE(Refused("the role is not on the acupoint map"));
  EXPECT_EQ(Ask(bd::CEnterAcupoint{}), (V{"SEnterAcupoint 0", "SEnterMap 9"}));
  // 50 strokes count as 30: 300 experience, level 2 at 80 and 220 towards 320.
  EXPECT_EQ(Stroke(101, 50), (V{"SAcupointTimesChanged 2", "SUpdateBuddyLevelExp 101 2 220",
                                "SAcupoint 101 30 300"}));
  // Buddy 101 joins the line-up only now, which is why the first play told no combat and the next
  // one does.
  EXPECT_EQ(Fight({101}), (V{"SSetFightBuddy 101", "SUpdateCombat 105"}));
  // A level of a fighting buddy tells the combat again.
  EXPECT_EQ(Stroke(101, 10), (V{"SAcupointTimesChanged 1", "SUpdateBuddyLevelExp 101 3 0",
                                "SAcupoint 101 10 100", "SUpdateCombat 106"}));
  // A buddy that is not owned spends no play: one was left before this request, and the next one
  // takes it down to 0.
  EXPECT_EQ(Stroke(102, 10), V{});
  EXPECT_TRUE(Refused("buddy 102 is not owned"));
  // Zero strokes are a valid game. It uses up the last play, gives no experience and, as no level
  // is gained, tells no combat.
  EXPECT_EQ(Stroke(101, 0),
            (V{"SAcupointTimesChanged 0", "SUpdateBuddyLevelExp 101 3 0", "SAcupoint 101 0 0"}));
  EXPECT_EQ(Stroke(101, 10), V{});
  EXPECT_TRUE(Refused("no play is left"));
  EXPECT_EQ(Ask(bd::CLeaveAcupoint{}), (V{"SLeaveAcupoint", "SEnterMap 1"}));
}

TEST_F(BuddiesModuleTest, AStarTakesItsTokensUpToTheHighestStar) {
  Install();
  // The bag is still empty, so the first star already lacks its five tokens.
  EXPECT_EQ(Star(101), V{});
  EXPECT_TRUE(Refused("too few of 30501"));
  bag.held[30501] = 75;  // 5 + 10 + 15 + 20 + 25
  // The buddy is put in the line-up first so that a new star shows in the combat as well.
  EXPECT_EQ(Fight({101}), (V{"SSetFightBuddy 101", "SUpdateCombat 104"}));
  EXPECT_EQ(Star(101), (V{"SUpgradeBuddyStar 101 1", "SUpdateCombat 105"}));
  // Stars 2 to 5 take 10 + 15 + 20 + 25 = 70 of the tokens left after the first. Only the first
  // message is compared, because the combat told after it changes with the star.
  for (std::int32_t star = 2; star <= 5; ++star)
    EXPECT_EQ(Star(101).at(0), "SUpgradeBuddyStar 101 " + std::to_string(star));
  EXPECT_EQ(bag.held[30501], 0);
  // The bag is empty here too, yet the reason is the star: the highest star is checked before the
  // tokens.
  EXPECT_EQ(Star(101), V{});
  EXPECT_TRUE(Refused("at the highest star"));
  EXPECT_EQ(Star(102), V{});
  EXPECT_TRUE(Refused("buddy 102 is not owned"));
}

TEST_F(BuddiesModuleTest, WishesRaiseTheStepWithinTheWishesLeftAndTheStepsLimits) {
  Install();
  EXPECT_EQ(PreWish(101), V{"SPreBuddyWish 0"});
  EXPECT_EQ(PreWish(102), V{"SPreBuddyWish 1"});
  // One free wish brings the 100 that step 0 needs.
  EXPECT_EQ(Wish(101, 1, 0),
            (V{"SUpdateBuddyStepLevel 101 1 0", "SStepLevelTimesChanged 2 5", "SBuddyWish 100"}));
  // By now one free wish is used, so 2 free and 5 paid are left. The row with 50 and 51 is refused
  // for its amounts before the wishes left are counted, and the last row passes both checks and
  // fails for want of the item.
  const struct {
    std::int32_t free, cost;
    const char* why;
  } refused[] = {{0, 0, "0 free and 0 paid wishes"},
                 {3, 0, "only 2 free and 5 paid wishes are left"},
                 {50, 51, "50 free and 51 paid wishes"},
                 {0, 1, "too few of 30504"}};
  for (const auto& k : refused) {
    EXPECT_EQ(Wish(101, k.free, k.cost), V{}) << k.why;
    EXPECT_TRUE(Refused(k.why)) << k.why;
  }
  // A wish that reaches no step says so with a step of 0.
  EXPECT_EQ(Wish(101, 1, 0),
            (V{"SUpdateBuddyStepLevel 101 0 100", "SStepLevelTimesChanged 1 5", "SBuddyWish 100"}));
  bag.held[30504] = 1;
  // Two wishes add 200 to the 100 already gathered. Step 1 takes 200 of the 300, which gives step
  // 2 with 100 over; one wish of each kind and one item are gone.
  EXPECT_EQ(Wish(101, 1, 1),
            (V{"SUpdateBuddyStepLevel 101 2 100", "SStepLevelTimesChanged 0 4", "SBuddyWish 200"}));
  EXPECT_EQ(bag.held[30504], 0);
  EXPECT_EQ(PreWish(101), V{"SPreBuddyWish 4"});
}

TEST_F(BuddiesModuleTest, TheWishLimitsAnswerTheirCodes) {
  // The new buddy is at level 1, below the 11 that its first step asks for here. The table has to
  // be replaced before Install reads it.
  WriteFile(world / "tables" / "BuddyWishCfg.json", R"([
    {"id": 1, "buddycfgid": 101, "level": 0, "needexp": 100, "limitbuddylevel": 11},
    {"id": 2, "buddycfgid": 101, "level": 1, "needexp": 100, "limitbuddystar": 1}])");
  Install();
  EXPECT_EQ(PreWish(101), V{"SPreBuddyWish 2"});
  EXPECT_TRUE(Refused("answered 2: below level 11"));
  // The limit holds for the wish itself too, not just for the question before it: a client that
  // skips the question gets no step and no answer.
  EXPECT_EQ(Wish(101, 1, 0), V{});
}

TEST_F(BuddiesModuleTest, TheTowerPlacesBuffsAndClimbsTwoFloorsThroughItsBattles) {
  Install();
  // Nobody stands in the tower's line yet, so the entry is turned down with 1, before the missing
  // buff is mentioned.
  EXPECT_EQ(Floor<bt::CPreEnterBuddyTowerBattle>(1), V{"SPreEnterBuddyTowerBattle 1"});
  // A position out of range and, below, a buddy not owned are both answered with 1; unlike most
  // refusals here they do get an answer.
  EXPECT_EQ(Place(101, 4), V{"SAddBattleBuddy 1"});
  EXPECT_EQ(Place(102, 1), V{"SAddBattleBuddy 1"});
  EXPECT_EQ(Place(101, 1), (V{"SAddBattleBuddy 0", "SUpdateBuddyTower 101:1000:1",
                              "SBuddyTowers 101:1000:1 line 101 floor 1 buffs"}));
  // Without the floor's buff the client is warned and confirms with the real entry.
  EXPECT_EQ(Floor<bt::CPreEnterBuddyTowerBattle>(1), V{"SPreEnterBuddyTowerBattle 2"});
  EXPECT_EQ(Ask(bt::CReFreshPropAdd{}), V{"SReFreshPropAdd 1 2 3"});
  // The first offer was free; drawing again costs 10 gold, 50 down to 40, and replaces the offer.
  // That is why buff 1, on offer a moment ago, can no longer be chosen.
  EXPECT_EQ(Ask(bt::CAgainReFreshPropAdd{}), (V{"SUpdateGold 40", "SAgainReFreshPropAdd 2 3 4"}));
  EXPECT_EQ(Select(1), V{});
  EXPECT_TRUE(Refused("buff 1 is not on offer"));
  // SBuffids maps floors to their buffs: floor 1 now has buff 4. With that the floor's choice is
  // made, and a further offer is refused.
  EXPECT_EQ(Select(4), (V{"SSelectPropAdd", "SBuffids 1:4"}));
  EXPECT_EQ(Ask(bt::CReFreshPropAdd{}), V{});
  EXPECT_TRUE(Refused("floor 1 has its buff"));
  EXPECT_EQ(Ask(bt::CCheckPropAdd{}), V{"SCheckPropAdd 4"});
  // With its buff the floor's battle starts at once.
  EXPECT_EQ(Floor<bt::CPreEnterBuddyTowerBattle>(1), V{"SPreEnterBuddyTowerBattle 0"});
  EXPECT_EQ(battles.started, std::vector<std::int32_t>{1201});
  // The win of a battle that is not the floor's moves nothing, and the floor's own win counts
  // once: its repetition below sends no message.
  EXPECT_EQ(Win(1101), V{});
  EXPECT_EQ(Win(1201), V{"SBuddyTowerFloor 2"});
  EXPECT_EQ(Win(1201), V{});
  EXPECT_EQ(Floor<bt::CRealEnterBuddyTowerBattle>(1), V{});
  EXPECT_TRUE(Refused("floor 1 is not the next one"));
  // The buff belonged to floor 1, so floor 2 warns again. The warning starts no battle; the
  // confirming entry after it does, and without an answer.
  EXPECT_EQ(Floor<bt::CPreEnterBuddyTowerBattle>(2), V{"SPreEnterBuddyTowerBattle 2"});
  EXPECT_EQ(Floor<bt::CRealEnterBuddyTowerBattle>(2), V{});
  EXPECT_EQ(battles.started, (std::vector<std::int32_t>{1201, 1202}));
  EXPECT_EQ(Win(1202), V{"SBuddyTowerFloor 3"});
  // The two floors with battles are climbed. Floor 3 is the next one by count, but the content
  // gives it no battle to start.
  EXPECT_EQ(Floor<bt::CPreEnterBuddyTowerBattle>(3), V{});
  EXPECT_TRUE(Refused("floor 3 has no battle"));
  // Only buff 4 is listed, since floor 2 was climbed without one. No fight line-up was set, so no
  // combat message pushes the tower's from index 3.
  EXPECT_EQ(Login()[3], "SBuddyTowers 101:1000:1 line 101 floor 3 buffs 4");
}

TEST_F(BuddiesModuleTest, TheHitPointsAreResetOnceADayForTheItem) {
  Install();
  EXPECT_EQ(Ask(bt::CBuddyHpReset{}), V{"SBuddyHpReset 1"});
  EXPECT_TRUE(Refused("too few of 30505"));
  // Two are held so that the second try cannot fail for want of the item; the one still there at
  // the end shows that the refused try took nothing.
  bag.held[30505] = 2;
  EXPECT_EQ(Ask(bt::CBuddyHpReset{}),
            (V{"SBuddyHpReset 0", "SUpdateBuddyTower 101:1000:0", "SHpReset 1"}));
  EXPECT_EQ(Ask(bt::CBuddyHpReset{}), V{"SBuddyHpReset 1"});
  EXPECT_TRUE(Refused("the day's reset is used"));
  EXPECT_EQ(bag.held[30505], 1);
}

// What a request pays (copper, gold, an item) and what it gives (a buddy, tokens, a star, a wish,
// an offer, the hit points) are one write: each request's only write holds its whole outcome.
TEST_F(BuddiesModuleTest, WhatARequestPaysAndWhatItGivesAreOneWrite) {
  Install();
  // The bag gets the core here, once Install has run, because it has to take part in the writes
  // that are counted below.
  bag.store = core.get();
  // The bag starts with what the requests below ask for: five tokens for a first star, one item
  // for the wish and one for the hit points.
  bag.held[30501] = 5;
  bag.held[30504] = 1;
  bag.held[30505] = 1;
  // Both banquets need the tavern, and entering it is done beforehand so that its own changes are
  // not counted with the first request.
  Ask(bd::CEnterTavern{});
  // The picture joins the role as written to the file with the items held in memory. Payment and
  // gift both show in it, so a write between the two would appear as a separate picture.
  const auto show = [this] {
    const nlohmann::json role = WrittenRole("u");
    std::string items;
    for (const auto& [id, n] : bag.held)
      items += " " + std::to_string(id) + ":" + std::to_string(n);
    return role.at("info").dump() + role.at("buddies").dump() + items;
  };
  // The rows share one role and run in order: the first banquet uses up the free time, which is
  // what makes the second cost copper. The gold lasts too: 30 for banquet 3 and 10 for the offer,
  // of 50.
  ExpectOneWriteEach(show,
                     {
                         {"a free banquet", {}, [&] { Party(1); }},
                         {"a banquet for copper", {}, [&] { Party(1); }},
                         {"a banquet for gold", {}, [&] { Party(3); }},
                         {"a star for tokens", {}, [&] { Star(101); }},
                         {"a paid wish", {}, [&] { Wish(101, 0, 1); }},
                         {"a paid offer of buffs", {}, [&] { Ask(bt::CAgainReFreshPropAdd{}); }},
                         {"the hit points for the item", {}, [&] { Ask(bt::CBuddyHpReset{}); }},
                     });
  // A refused request would pay and give nothing, and so prove nothing about their being one
  // write; none of the seven may have been refused.
  EXPECT_FALSE(core->Logged("refused"));
}

}  // namespace

#endif

}  // namespace buddies_module_test
