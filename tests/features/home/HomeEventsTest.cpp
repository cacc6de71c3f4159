// Defenders and decoration events on table fixtures and fake buddies and role: the defender
// checks in order, the free buddies, the event list trimmed only when exactly full and a room's
// first event told to nobody, answers only to the current event with one of its options, and a
// TimeOut answer leaving the event unanswered.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/HomeTables.h"
#include "engine/Log.h"
#include "features/home/HomeMgr.h"
#include "features/home/HomeMsg.h"
#include "features/home/HomeTestEnv.h"
#include "hub/IBuddies.h"
#include "hub/IRole.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"

namespace home_events_test {

namespace {

using namespace home::msg;
using home::HomeEvent;
using home::HomeMgr;
using tools::TableWriter;

// The player owns buddies 40, 41 and 42 under role 77. The refusals below rest on ids outside
// these, such as buddy 50 and owner 78.
struct Fakes : hub::IBuddies, hub::IRole {
  std::vector<int> GetBuddiesCfgIdList() override { return {40, 41, 42}; }
  std::int64_t RoleId() override { return 77; }
};

DecoEventInfo Event(int id, int left) {
  DecoEventInfo e;
  e.decoEventId = id;
  e.lefttime = left;
  return e;
}

// Three rooms cover the cases: 101 has a design, a defender and a full event list, 102 has just a
// design, and 103 has no design and more events than the limit.
class HomeEventsTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    fakes_ = std::make_shared<Fakes>();
    buddies_.emplace(testsupport::kUse, fakes_);
    role_.emplace(testsupport::kUse, fakes_);
    cfg::HomeConstCfg consts;
    consts.id = 1;
    // A list of three events counts as full.
    consts.buddyEventMaxNumber = 3;
    cfg::HomeConstCfg::Load(TableWriter::Write(std::vector{consts}));
    cfg::DecoEvent event;
    event.id = 5;
    // Event 5 has two options, so the valid indexes are 0 and 1, and 2 is the first one outside.
    event.allSelect.resize(2);
    cfg::DecoEvent::Load(TableWriter::Write(std::vector{event}));
    HomeMgr::Reset();
    Mgr().process();
    SHome home;
    RoomInfo a;
    a.roomCfgId = 101;
    a.roomDesignInfo.isEquiped = true;
    a.homeBuddyInfo.buddyCfgId = 41;
    // The newest event stands last and is the current one. Event 5 is also the one with a
    // configuration row.
    a.decoEventInfolist = {Event(3, 10), Event(4, 10), Event(5, 9)};
    RoomInfo b;
    b.roomCfgId = 102;
    b.roomDesignInfo.isEquiped = true;
    RoomInfo c;
    c.roomCfgId = 103;
    // Four events are already past the limit of three, which sets up the list that is not trimmed.
    c.decoEventInfolist = {Event(1, 1), Event(2, 1), Event(3, 1), Event(4, 1)};
    home.setRoomInfos = {a, b, c};
    Mgr().OnSHome(home);
    log_.Clear();
  }
  // The manager and its listeners outlive a test, so they are reset while the fake providers still
  // exist.
  void TearDown() override {
    HomeMgr::Reset();
    HomeEvent::Reset();
    role_.reset();
    buddies_.reset();
    PanelTest::TearDown();
  }
  HomeMgr& Mgr() { return HomeMgr::Instance(); }
  std::vector<std::string> Lines() { return hometest::TakeLines(log_); }
  std::vector<int> Ids(int room) {
    std::vector<int> out;
    for (const auto& e : Mgr().GetRoomDecoEvent(room)) out.push_back(e.decoEventId);
    return out;
  }
  // Plays the server's message that a new event has come up in a room.
  void Arrive(int room, int id) {
    SUpdateDecoEvent m;
    m.roomCfgId = room;
    m.decoEvent = Event(id, 5);
    Mgr().OnSUpdateDecoEvent(m);
  }

  std::shared_ptr<Fakes> fakes_;
  std::optional<testsupport::FakeProvider<hub::IBuddies, Fakes>> buddies_;
  std::optional<testsupport::FakeProvider<hub::IRole, Fakes>> role_;
  engine::LogRecorder log_;
};

TEST_F(HomeEventsTest, DefendersAreCheckedInOrder) {
  struct Case {
    std::function<bool()> request;
    std::string line;
  };
  // Each case passes the checks of the cases before it and fails the next, which fixes their
  // order. The last one shows that buddy 41 counts as taken even for room 101, the room it already
  // defends.
  const std::vector<Case> cases = {
      {[&] { return Mgr().SetSetDefendBuddy(50, 77, 102); },
       "[HomeMgr.SetSetDefendBuddy] do not have buddy, buddyCfgId=50"},
      {[&] { return Mgr().SetSetDefendBuddy(40, 77, 109); },
       "[HomeMgr.SetSetDefendBuddy] do not have room, roomCfgId=109"},
      {[&] { return Mgr().SetSetDefendBuddy(40, 77, 103); },
       "[HomeMgr.SetSetDefendBuddy] not equip design, roomCfgId=103"},
      {[&] { return Mgr().SetSetDefendBuddy(40, 78, 102); },
       "[HomeMgr.SetSetDefendBuddy] buddyOwnerId is not roleId, buddyOwnerId=78"},
      {[&] { return Mgr().SetSetDefendBuddy(41, 77, 102); },
       "[HomeMgr.SetSetDefendBuddy] buddy is taken, buddycfgId=41"},
      {[&] { return Mgr().SetSetDefendBuddy(41, 77, 101); },
       "[HomeMgr.SetSetDefendBuddy] buddy is taken, buddycfgId=41"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.request()) << c.line;
    EXPECT_EQ(Lines(), std::vector<std::string>{c.line});
    EXPECT_TRUE(testsupport::NothingSent()) << c.line;
  }
  // Buddy 41 defends room 101 and is missing from the free ones.
  EXPECT_EQ(Mgr().GetBuddyList(), (std::vector<int>{40, 42}));
  EXPECT_TRUE(Mgr().SetSetDefendBuddy(40, 77, 102));
  EXPECT_TRUE(testsupport::TakeSent<CSetDefendBuddy>());
  SSetDefendBuddy reply;
  reply.roomCfgId = 102;
  reply.buddyCfgId = 40;
  reply.buddyOwnerId = 77;
  reply.buddyStar = 3;
  // The reply puts the defender in the room, with the star it carries. Buddy 40 then leaves the
  // free list, and 42 alone remains.
  Mgr().OnSSetDefendBuddy(reply);
  EXPECT_EQ(Mgr().GetRoomInfo(102)->homeBuddyInfo.star, 3);
  EXPECT_EQ(Mgr().GetBuddyList(), (std::vector<int>{42}));
}

TEST_F(HomeEventsTest, AFullListDropsItsOldestAndALongerOneIsNotTrimmed) {
  int raised = 0;
  const auto token = HomeEvent::OnUpdateDecoEvent.Add([&] { ++raised; });
  // Room 101 holds exactly three events, so the oldest, 3, goes and 6 is appended.
  Arrive(101, 6);
  EXPECT_EQ(Ids(101), (std::vector<int>{4, 5, 6}));
  // Room 103 holds four, which is not equal to the limit of three, so nothing is dropped and the
  // list grows to five.
  Arrive(103, 7);
  EXPECT_EQ(Ids(103), (std::vector<int>{1, 2, 3, 4, 7}));
  EXPECT_EQ(raised, 2);
  // Room 102 had no events. The event is stored, but the counter stays at 2; the second arrival
  // raises it again.
  Arrive(102, 8);
  EXPECT_EQ(Ids(102), (std::vector<int>{8}));
  EXPECT_EQ(raised, 2) << "a room's first event is told to nobody";
  Arrive(102, 9);
  HomeEvent::OnUpdateDecoEvent.Remove(token);
  EXPECT_EQ(raised, 3);
  EXPECT_TRUE(Mgr().GetRoomDecoEvent(999).empty());
}

TEST_F(HomeEventsTest, OnlyTheCurrentEventIsAnsweredWithOneOfItsOptions) {
  // Event 4 is in the list, but it is not the last one, so it cannot be answered.
  EXPECT_FALSE(Mgr().BuddyInteraction(101, 4, 0));
  EXPECT_EQ(Lines(), std::vector<std::string>{"[HomeMgr.Interaction] no exist this decoEvent=4"});
  // Index 2 is one past the two options. The request after it fails because room 102 has no event.
  EXPECT_FALSE(Mgr().BuddyInteraction(101, 5, 2));
  EXPECT_FALSE(Mgr().BuddyInteraction(102, 5, 0));
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_TRUE(Mgr().BuddyInteraction(101, 5, 1));
  EXPECT_EQ(testsupport::TakeSent<CInteractionSelect>()->selectIndex, 1);

  std::vector<int> results;
  // Each answer adds three numbers to the list, so two answers make six.
  const auto token = HomeEvent::OnInteractionFinished.Add(
      [&](int result, int resultId, const drop::msg::DropInfo& drop) {
        results.insert(results.end(), {result, resultId, drop.silver});
      });
  SInteractionSelect late;
  // The late answer is passed on to the listeners as 1, 0, 0, but the event keeps its unanswered
  // state, which lets the next answer still mark it.
  late.result = SInteractionSelect::TimeOut;
  late.roomCfgId = 101;
  Mgr().OnSInteractionSelect(late);
  EXPECT_FALSE(Mgr().GetRoomDecoEvent(101).back().hadInteraction);
  SInteractionSelect done;
  done.roomCfgId = 101;
  done.resultId = 8;
  done.dropInfo.silver = 50;
  Mgr().OnSInteractionSelect(done);
  HomeEvent::OnInteractionFinished.Remove(token);
  EXPECT_TRUE(Mgr().GetRoomDecoEvent(101).back().hadInteraction);
  // Event 4, the one before the current event, must stay unmarked.
  EXPECT_FALSE(Mgr().GetRoomDecoEvent(101)[1].hadInteraction);
  EXPECT_EQ(results, (std::vector<int>{1, 0, 0, 0, 8, 50}));
}

}  // namespace

}  // namespace home_events_test
