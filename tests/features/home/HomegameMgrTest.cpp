// homegame.msg and HomegameMgr: the family in order, the request bodies (two empty, a one-byte
// flag) against the int32 code of the entry reply, a track that names a place twice as a decode
// fault and a negative count as an empty track; the track kept whole and replaced by the next,
// copies that do not follow it, the two announcements passed on only to listeners, which
// requests await a reply, and the jail chat panel following the map. Then the board object set.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "config/MapEnums.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "features/home/HomegameMgr.h"
#include "features/home/HomegameModule.h"
#include "features/home/HomegameMsg.h"
#include "features/home/JailPanel.h"
#include "features/home/MapObjects.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "net/MessageRegistry.h"
#include "support/FakeProvider.h"
#include "support/MessageBytes.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace homegame_mgr_test {

namespace {

using namespace homegame::msg;
using home::HomegameEvent;
using home::HomegameMgr;
using testsupport::Body;
using testsupport::Decode;
using testsupport::Wire;

// Each call builds a new registry holding only this family, so no test depends on another's
// registrations.
Net::MessageRegistry Reg() {
  return testsupport::Registry(&Register);
}

TEST(HomegameMsgTest, TheFamilyHoldsItsMessagesInOrder) {
  EXPECT_TRUE(
      testsupport::HoldsFamilyInOrder(Reg(), 0x3d00000, "homegame::msg::",
                                      {"SEnterHomegame", "SStartHomegame", "SPosId", "CGameResult",
                                       "SGameResult", "CCostGold", "CLeaveJail"}));
}

TEST(HomegameMsgTest, BodiesHaveTheirWireForms) {
  EXPECT_EQ(Body(CCostGold{}).size(), 0u);
  EXPECT_EQ(Body(CLeaveJail{}).size(), 0u);
  CGameResult won;
  won.result = true;
  // The outcome is a flag of one byte, whereas the entry reply below carries its code as a full
  // int32. Swapping the two forms would shift whatever is read after them.
  EXPECT_EQ(Body(won), Wire().flag(true).b);
  SEnterHomegame team;
  team.result = SEnterHomegame::InTeam;
  EXPECT_EQ(Body(team), Wire().i32(1).b);
  EXPECT_TRUE(testsupport::RoundTrips(Reg(), team, Wire().i32(1).b));
  SStartHomegame start;
  start.isStarting = true;
  EXPECT_TRUE(testsupport::RoundTrips(Reg(), start, Wire().flag(true).b));
  SPosId track;
  track.posId = {{1, 0}, {2, 1}, {3, 3}};
  // The track travels as a count followed by key and value pairs: 3, then 1 and 0, 2 and 1, 3 and
  // 3.
  EXPECT_TRUE(testsupport::RoundTrips(Reg(), track,
                                      Wire().i32(3).i32(1).i32(0).i32(2).i32(1).i32(3).i32(3).b));
}

TEST(HomegameMsgTest, ATrackNamingAPlaceTwiceFailsAndANegativeCountIsEmpty) {
  // The count is 2 and both pairs have the key 1, with values 1 and 2. Decoding must fail rather
  // than let one of them win.
  EXPECT_ANY_THROW(Decode(Reg(), SPosId::TYPE, Wire().i32(2).i32(1).i32(1).i32(1).i32(2).b));
  // With 0 or -3 no pair is read, so a body of only the count is complete.
  for (std::int32_t count : {0, -3}) {
    auto msg = std::dynamic_pointer_cast<SPosId>(Decode(Reg(), SPosId::TYPE, Wire().i32(count).b));
    ASSERT_NE(msg, nullptr);
    EXPECT_TRUE(msg->posId.empty()) << count;
  }
}

struct Role : hub::IRole {
  int map = 0;
  int MapCfgId() override { return map; }
  void EnableRoleController(bool) override {}
};
// Only map 900 is the jail. Map 0 comes out as Normal just like map 5, so the manager cannot tell
// "no map loaded" by the type and has to look at the id.
struct World : hub::IWorld {
  int MapType(int mapCfgId) override {
    return mapCfgId == kJail ? cfg::MapType::Brig : cfg::MapType::Normal;
  }
  static constexpr int kJail = 900;
};

class HomegameMgrTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    home::RegisterHomegameViews(views);
    std::string className, error;
    // The panel's layout is built from the sample file into this test's package directory. If that
    // fails, the setup stops here; TearDown still runs, and resetting the two empty optionals does
    // nothing.
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "JailChatPanel.json", dir / "package",
                                           &className, &error))
        << error;
    // The role fake is shared with the test, which moves the player by setting its map. The world
    // fake holds no state, so its provider makes its own.
    role.emplace(testsupport::kUse, roleFake);
    world.emplace();
    HomegameMgr::Reset();
    // This connects the new manager to the message handlers, so it has to follow the reset; the
    // tests raise messages and expect the manager to receive them.
    home::HomegameMgrInit();
  }
  void TearDown() override {
    HomegameMgr::Reset();
    HomegameEvent::Reset();
    role.reset();
    world.reset();
    PanelTest::TearDown();
  }
  HomegameMgr& Mgr() { return HomegameMgr::Instance(); }
  bool ChatShown() { return ViewManager::GetInstance().IsShow<home::JailChatPanel>(); }

  // Derived from the path of this source file: three directories up from its folder, then down
  // into the sample data.
  const std::filesystem::path kSampleLayouts =
      std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
  std::shared_ptr<Role> roleFake = std::make_shared<Role>();
  std::optional<testsupport::FakeProvider<hub::IRole, Role>> role;
  std::optional<testsupport::FakeProvider<hub::IWorld, World>> world;
};

TEST_F(HomegameMgrTest, TheTrackIsReplacedWholeAndCopiesKeepWhatTheyTook) {
  EXPECT_TRUE(Mgr().GetBornPos().empty());
  SPosId first;
  first.posId = {{1, 1}, {2, 2}, {3, 3}};
  SPosId::handler.Raise(first);
  // This takes a copy of the map by value, so the second track must leave it as it was.
  const std::map<int, int> copy = Mgr().GetBornPos();
  SPosId second;
  second.posId = {{1, 3}};
  SPosId::handler.Raise(second);
  EXPECT_EQ(copy, (std::map<int, int>{{1, 1}, {2, 2}, {3, 3}}));
  // Places 2 and 3 are gone, so the new track replaces the old one rather than being merged into
  // it.
  EXPECT_EQ(Mgr().GetBornPos(), (std::map<int, int>{{1, 3}}));
}

TEST_F(HomegameMgrTest, AnnouncementsReachOnlyListeners) {
  SEnterHomegame enter;
  enter.result = SEnterHomegame::InTeam;
  SStartHomegame start;
  start.isStarting = true;
  // Nobody listens yet: nothing is kept for later.
  SEnterHomegame::handler.Raise(enter);
  SStartHomegame::handler.Raise(start);
  std::vector<int> results;
  std::vector<bool> starts;
  HomegameEvent::OnEnterHomegame.Add([&](int r) { results.push_back(r); });
  HomegameEvent::OnStartGame.Add([&](bool s) { starts.push_back(s); });
  SEnterHomegame::handler.Raise(enter);
  SStartHomegame::handler.Raise(start);
  start.isStarting = false;
  SStartHomegame::handler.Raise(start);
  // There is one result although the message was raised twice: the raise before the listener
  // joined was not kept.
  EXPECT_EQ(results, std::vector<int>{SEnterHomegame::InTeam});
  EXPECT_EQ(starts, (std::vector<bool>{true, false}));
}

// The requests are seen where they arrive: at the scripted server.
class HomegameFramesTest : public HomegameMgrTest {
 protected:
  void SetUp() override {
    HomegameMgrTest::SetUp();
    online::AllMsgs::AddFamily(&home::RegisterHomegameMessages);
    online::AllMsgs::Reset();
    OnlineMgr::Reset();
    // A fatal failure inside ConnectTo would only leave that function; the macro stops the setup
    // as well, so no test goes on without a connection.
    ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server_));
  }
  testsupport::ScriptedGameServer server_;
};

TEST_F(HomegameFramesTest, OnlyTheOutcomeAwaitsAReply) {
  Mgr().CostGold();
  Mgr().LeaveJail();
  // Both requests are already made by now, so neither of them has started a wait.
  EXPECT_FALSE(OnlineMgr::Ins().IsWaiting());
  Mgr().GameResult(false);
  EXPECT_TRUE(OnlineMgr::Ins().IsWaiting());
  // The wait is recorded under the type of the reply expected, not under that of the request sent.
  EXPECT_EQ(OnlineMgr::Ins().WaittingMsgIds(), std::set<std::int32_t>{SGameResult::TYPE});
  // The fence is one more outcome, sent to mark where the frames to collect end. Its flag is true,
  // so it cannot be mistaken for the outcome under test, which is false.
  CGameResult fence;
  fence.result = true;
  const auto frames = testsupport::FramesBefore(server_, fence, 0x3d);
  ASSERT_EQ(testsupport::TypesOf(frames),
            (std::vector<std::int32_t>{CCostGold::TYPE, CLeaveJail::TYPE, CGameResult::TYPE}));
  EXPECT_TRUE(frames[0].body.empty());
  EXPECT_TRUE(frames[1].body.empty());
  EXPECT_EQ(frames[2].body, Wire().flag(false).b);
}

TEST_F(HomegameMgrTest, TheJailChatPanelFollowsTheMap) {
  // A step sets the map and says whether the panel is shown before and after the call. The steps
  // run on from one another, so each "before" has to equal the "after" of the step above it.
  struct Step {
    int map;
    bool shownBefore;
    bool shownAfter;
  };
  // No map loaded changes nothing; the jail shows it (once); any other map hides it.
  const std::vector<Step> steps = {
      {0, false, false}, {World::kJail, false, true}, {World::kJail, true, true}, {0, true, true},
      {5, true, false},  {5, false, false},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    roleFake->map = steps[i].map;
    ASSERT_EQ(ChatShown(), steps[i].shownBefore) << i;
    Mgr().ShowJailChatPanelIfCan();
    // The open or close requested by the call is given its turn here, before the panel's state is
    // read.
    Pump();
    EXPECT_EQ(ChatShown(), steps[i].shownAfter) << i;
  }
}

// --- The board object set ---------------------------------------------------------------------

class MapObjectsTest : public ::testing::Test {
 protected:
  // The engine is reset on both sides of each test, so that scene objects do not carry over from
  // one to the next.
  void SetUp() override { engine::Engine::Reset(); }
  void TearDown() override { engine::Engine::Reset(); }
  engine::Handle<engine::SceneObject> Obj(const std::string& name) {
    return engine::Handle<engine::SceneObject>(engine::SceneObject::Create(name));
  }
};

TEST_F(MapObjectsTest, TheSetHoldsTheLivePlacesOnceAndMatchesExactNames) {
  auto* board = engine::SceneObject::Create("board");
  auto& set = board->AddComponent<home::MapObjects>();
  set.ground = Obj("Ground");
  set.jail = Obj("Jail");
  auto gone = Obj("Park");
  // The object is destroyed before Init and the handle to it is still put into the set. Init has
  // to leave it out even though the pending destroys have not been flushed.
  gone->Destroy();
  set.park = gone;
  set.Init();
  // The second Init must not enter the same places again: the count stays at 2. The places never
  // assigned are not counted either.
  set.Init();
  EXPECT_EQ(set.Count(), 2u);
  EXPECT_TRUE(set.HasSameNameObj("Jail"));
  EXPECT_FALSE(set.HasSameNameObj("jail"));
  EXPECT_FALSE(set.HasSameNameObj("Park"));
  EXPECT_FALSE(set.HasSameNameObj(""));
  // A member destroyed later no longer matches.
  set.jail->Destroy();
  // Destroy alone only marks the object, and the flush carries it out. Count() and the name check
  // then leave the member out without another Init.
  engine::Engine::FlushDestroys();
  EXPECT_FALSE(set.HasSameNameObj("Jail"));
  EXPECT_EQ(set.Count(), 1u);
}

}  // namespace

}  // namespace homegame_mgr_test
