// The tavern manager: its handlers (a second one on SBuddies after those already there, the four
// tavern lists replaced), the free times from both reports (a repeated row keeps its later entry,
// logged), the free-banquet hint (activated by SBuddies with a free time, frozen by an
// SChangeFreeTimes without one), the checks of the three requests and the role's clear. The
// guide, the team and the role are fakes in the hub; the request sent is the connection's last.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppTestEnv.h"
#include "common/TableWriter.h"
#include "config/BuddyTables.h"
#include "config/ItemEnums.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/buddies/BuddiesModule.h"
#include "features/buddies/BuddyMsg.h"
#include "features/buddies/TavernManager.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "login/OnlineMgr.h"
#include "shell/HintController.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"

namespace tavern_manager_test {

namespace {

using namespace buddy::msg;
using buddies::TavernEvents;
using buddies::TavernManager;
using Lines = std::vector<std::string>;

// Ids of the three rows SetUp writes. The expected error lines spell them out (id=1, id=2, id=3),
// so changing a value here means changing those texts too.
constexpr int kFree = 1, kCopper = 2, kGold = 3;

// One object answers for three hub interfaces, so a test changes an answer by setting a field
// between two calls. The defaults let requests through: function open, no team, money enough.
struct World : hub::IGuide, hub::IRole, hub::ITeam {
  bool open = true;
  std::int64_t teamId = 0;
  bool money = true;
  // Each MoneyEnough question in call order, recorded whatever the answer is.
  std::vector<std::pair<int, std::int64_t>> asked;
  // The function id is ignored: one flag opens or closes every function.
  bool IsFunctionOpen(int) override { return open; }
  std::int64_t TeamId() override { return teamId; }
  bool MoneyEnough(int currency, std::int64_t count) override {
    asked.emplace_back(currency, count);
    return money;
  }
};

// Takes pairs instead of a map so that the order and repeated ids reach the message unchanged; the
// repeated-row check depends on it.
std::vector<IntEntry> Entries(std::vector<std::pair<int, int>> pairs) {
  std::vector<IntEntry> out;
  for (auto [k, v] : pairs) out.push_back({k, v});
  return out;
}

class TavernManagerTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    world = std::make_shared<World>();
    guide.emplace(testsupport::kUse, world);
    role.emplace(testsupport::kUse, world);
    team.emplace(testsupport::kUse, world);
    // A plain pointer to a component that belongs to its scene object; the fixture only reads the
    // hint's state through it.
    hints = &engine::SceneObject::CreateHiddenPersistent("Hints")->AddComponent<HintController>();
    std::vector<cfg::TavernCfg> rows;
    for (auto [id, type, price] : {std::tuple{kFree, cfg::Currency::Copper, 100},
                                   {kCopper, cfg::Currency::Copper, 5000},
                                   {kGold, cfg::Currency::Gold, 300}}) {
      cfg::TavernCfg r;
      r.id = id;
      r.name = "banquet" + std::to_string(id);
      r.priceType = type;
      r.price = price;
      // Only the kFree row has a free time in the table. The request cases still report one for
      // kCopper and expect it to count, so the reported number decides there, not this column.
      r.freeTime = id == kFree ? 1 : 0;
      rows.push_back(r);
    }
    cfg::TavernCfg::Load(tools::TableWriter::Write(rows));
    // Puts the manager's handlers on the message lists, which the helpers below reach through
    // handle().
    buddies::TavernManagerInit();
  }
  void TearDown() override {
    OnlineMgr::Reset();
    cfg::TavernCfg::Reset();
    team.reset();
    role.reset();
    guide.reset();
    AppTest::TearDown();
  }

  // Null when no M is waiting. Taking a request also uses it up: after a successful enter() has
  // been taken, a refused one must find nothing.
  template <class M>
  static std::shared_ptr<M> SentMsg() {
    return testsupport::TakeSent<M>();
  }
  Lines Errors() { return testsupport::TakeErrors(*log); }
  // Runs the handlers directly, within the call, so the results can be checked on the next line.
  static void Buddies(std::vector<std::pair<int, int>> left) {
    SBuddies m;
    m.leftTimes = Entries(std::move(left));
    m.handle();
  }
  static void Changed(std::vector<std::pair<int, int>> left) {
    SChangeFreeTimes m;
    m.leftTimes = Entries(std::move(left));
    m.handle();
  }
  bool Hint() const { return hints->HasTavernFreeTimeRaw(); }

  std::shared_ptr<World> world;
  std::optional<testsupport::FakeProvider<hub::IGuide, World>> guide;
  std::optional<testsupport::FakeProvider<hub::IRole, World>> role;
  std::optional<testsupport::FakeProvider<hub::ITeam, World>> team;
  HintController* hints = nullptr;
};

TEST_F(TavernManagerTest, HandlersFollowTheBuddyManagersAndReplaceTheTavernLists) {
  // Handlers already on the lists: SBuddies keeps its earlier one, the others lose theirs.
  int earlier = 0;
  // SetUp has already put the manager's handler on this list. Left there, it would store the free
  // times before the lambda below runs, and that lambda would add 10 instead of 1.
  SBuddies::handler.Clear();
  // The lists outlive the test (later tests of the program deliver these messages too): what
  // this test adds, capturing its locals, leaves with it.
  const auto buddiesToken = SBuddies::handler.Add(
      [&](SBuddies&) { earlier += TavernManager::Instance().LeftTimes() ? 10 : 1; });
  // Worth 100 each, so if either handler survived the next init, `earlier` could not stay at 1.
  const auto partyToken = SParty::handler.Add([&](SParty&) { earlier += 100; });
  const auto enterToken = SEnterTavern::handler.Add([&](SEnterTavern&) { earlier += 100; });
  buddies::TavernManagerInit();
  Buddies({{kFree, 1}});
  EXPECT_EQ(earlier, 1) << "the buddy manager's handler runs first, before the free times";
  EXPECT_EQ(TavernManager::Instance().FreeTimesLeft(kFree), 1);

  int parties = 0, entered = -1, left = 0, changed = 0;
  const auto onParty =
      TavernEvents::OnParty.Add([&](const drop::msg::DropInfo& d) { parties += d.gold; });
  const auto onEnter = TavernEvents::OnEnterTavern.Add([&](int r) { entered = r; });
  const auto onLeave = TavernEvents::OnLeaveTavern.Add([&] { ++left; });
  const auto onChange = TavernEvents::OnDataChangeFreeTimes.Add([&] { ++changed; });
  SParty party;
  party.dropInfo.gold = 7;
  party.handle();
  SEnterTavern enter;
  enter.result = SEnterTavern::InTeam;
  enter.handle();
  SLeaveTavern{}.handle();
  Changed({{kFree, 0}});
  EXPECT_EQ(earlier, 1);
  // The manager was initialised twice, by SetUp and by this test. A total of 7 and not 14 shows
  // that its own handler is on the replaced list once.
  EXPECT_EQ(parties, 7);
  EXPECT_EQ(entered, SEnterTavern::InTeam);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(TavernManager::GetTavernCfgID(), (std::vector<int>{kFree, kCopper, kGold}));
  SBuddies::handler.Remove(buddiesToken);
  SParty::handler.Remove(partyToken);
  SEnterTavern::handler.Remove(enterToken);
  // The event lambdas capture locals by reference as well, so they must come off before the test
  // returns.
  TavernEvents::OnParty.Remove(onParty);
  TavernEvents::OnEnterTavern.Remove(onEnter);
  TavernEvents::OnLeaveTavern.Remove(onLeave);
  TavernEvents::OnDataChangeFreeTimes.Remove(onChange);
}

TEST_F(TavernManagerTest, FreeTimesAndTheHintFollowTheReports) {
  auto& mgr = TavernManager::Instance();
  // No report yet is kept apart from a report of zero: LeftTimes is empty, while FreeTimesLeft
  // gives 0 in both cases.
  EXPECT_FALSE(mgr.LeftTimes().has_value());
  EXPECT_EQ(mgr.FreeTimesLeft(kFree), 0);
  // All zero in SBuddies: neither on nor frozen.
  Buddies({{kFree, 0}});
  EXPECT_FALSE(Hint());
  Buddies({{kFree, 2}, {kCopper, 0}, {kFree, 1}});
  EXPECT_TRUE(Hint());
  EXPECT_EQ(mgr.FreeTimesLeft(kFree), 1) << "a repeated row keeps its later entry";
  EXPECT_EQ(Errors(),
            Lines{"[TavernManager.OnSBuddies]  repeated tavern id, the later entry is kept: id=1"});
  Buddies({{kFree, 0}});
  EXPECT_TRUE(Hint()) << "an SBuddies without free times does not freeze";
  Changed({{kFree, 3}});
  EXPECT_TRUE(Hint());
  EXPECT_EQ(mgr.FreeTimesLeft(kFree), 3);
  EXPECT_EQ(mgr.FreeTimesLeft(kGold), 0) << "a row the report lacks";
  Changed({});
  EXPECT_FALSE(Hint()) << "an empty report freezes";
  // Switches the hint on again, so that the freeze checked next comes from the all-zero report and
  // not from the empty one before it.
  Buddies({{kFree, 1}});
  Changed({{kFree, 0}, {kCopper, 0}});
  EXPECT_FALSE(Hint());
  // Clearing goes back to "no report yet", not to a report of zeros.
  buddies::ClearTavernState();
  EXPECT_FALSE(mgr.LeftTimes().has_value());
}

TEST_F(TavernManagerTest, RequestsAreCheckedBeforeTheyAreSent) {
  auto& mgr = TavernManager::Instance();
  struct Case {
    const char* what;
    bool open;
    std::int64_t teamId;
    bool money;
    // Left empty, no report is delivered at all.
    std::vector<std::pair<int, int>> left;
    int party;  // the banquet asked for
    bool sent;
    Lines errors;
  };
  // The cases also fix which check wins. A free time makes money unnecessary (kCopper with 1 left
  // and no money is sent), but a closed function refuses even a free banquet.
  const Case cases[] = {
      {"free time left, no money", true, 0, false, {{kCopper, 1}}, kCopper, true, {}},
      {"no free time, money", true, 0, true, {{kCopper, 0}}, kCopper, true, {}},
      {"no free time, no money",
       true,
       0,
       false,
       {{kCopper, 0}},
       kCopper,
       false,
       {"[TavernManager.Party]  not enough money, id=2"}},
      {"no report yet, no money",
       true,
       0,
       false,
       {},
       kGold,
       false,
       {"[TavernManager.Party]  not enough money, id=3"}},
      {"unknown row", true, 0, true, {}, 9, false, {"[TavernManager.Party]  no tavern row, id=9"}},
      {"function closed",
       false,
       0,
       true,
       {{kFree, 1}},
       kFree,
       false,
       {"[TavernManager.Party]  function Buddy not open"}},
  };
  for (const Case& c : cases) {
    world->open = c.open;
    world->money = c.money;
    // Drops the previous case's free times, which would otherwise carry over into a case that
    // delivers no report.
    mgr.ClearRoleState();
    if (!c.left.empty()) Changed(c.left);
    // Discards what was logged so far, so the comparison below sees only Party's own lines.
    Errors();
    EXPECT_EQ(mgr.Party(c.party), c.sent) << c.what;
    auto sent = SentMsg<CParty>();
    EXPECT_EQ(sent != nullptr, c.sent) << c.what;
    if (sent) {
      EXPECT_EQ(sent->id, c.party) << c.what;
    }
    EXPECT_EQ(Errors(), c.errors) << c.what;
  }
  // The price is asked in the row's currency.
  world->open = true;
  // The cases above have already filled this record.
  world->asked.clear();
  // Without free times the manager has to ask for the price. The money flag is still true from the
  // last case, so the request goes out and is taken below.
  mgr.ClearRoleState();
  mgr.Party(kGold);
  SentMsg<CParty>();
  EXPECT_EQ(world->asked, (std::vector<std::pair<int, std::int64_t>>{{cfg::Currency::Gold, 300}}));

  // Enter: the function and the team; leave: the function.
  EXPECT_TRUE(mgr.enter());
  EXPECT_NE(SentMsg<CEnterTavern>(), nullptr);
  world->teamId = 12;
  EXPECT_FALSE(mgr.enter());
  EXPECT_EQ(SentMsg<CEnterTavern>(), nullptr);
  EXPECT_EQ(Errors(), Lines{"[TavernManager.enter]  in team"});
  // Leaving succeeds although the team id is still 12: only entering looks at the team.
  EXPECT_TRUE(mgr.leave());
  EXPECT_NE(SentMsg<CLeaveTavern>(), nullptr);
  world->open = false;
  // Still in a team, yet the only line logged for enter() is the closed function's: that check
  // comes first and ends the call.
  EXPECT_FALSE(mgr.enter());
  EXPECT_FALSE(mgr.leave());
  EXPECT_EQ(SentMsg<CLeaveTavern>(), nullptr);
  EXPECT_EQ(Errors(), (Lines{"[TavernManager.enter]  function Buddy not open",
                             "[TavernManager.leave]  function Buddy not open"}));
}

}  // namespace

}  // namespace tavern_manager_test
