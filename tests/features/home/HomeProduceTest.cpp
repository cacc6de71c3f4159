// Production, traps, harvest, stealing and the jail on table fixtures, a fake bag and clock:
// the trap and harvest checks in order (check -> log line), the production states each reply
// leaves, the trap event only on a rise, the theft notice's two forms, the jail time left and
// what a change of role forgets.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/VoiceKit.h"
#include "audio/VoiceMessageController.h"
#include "common/TableWriter.h"
#include "config/HomeTables.h"
#include "engine/Log.h"
#include "features/home/HomeMgr.h"
#include "features/home/HomeMsg.h"
#include "features/home/HomeTestEnv.h"
#include "hub/IBag.h"
#include "hub/IRole.h"
#include "login/PanelTestEnv.h"
#include "shell/NoticeViewContext.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "support/FakeVoiceKit.h"
#include "support/SentRequests.h"

namespace home_produce_test {

namespace {

using namespace home::msg;
using home::HomeEvent;
using home::HomeMgr;
using tools::TableWriter;

// Stocks only item id 555, which SetUp configures as the trap item; every other id counts as 0.
// The default of one trap lets a request for one pass the stock check and a request for two fail
// it.
struct Bag : hub::IBag {
  std::int64_t traps = 1;
  std::int64_t GetItemNum(int id) override { return id == 555 ? traps : 0; }
};

// Gives each test a manager holding two rooms: 101 has a design and three traps, while 102 has no
// design and serves the refusal case.
class HomeProduceTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // The separators differ between the two templates, so the text of a finished notice shows
    // which template was used and which argument landed in each slot.
    SetStrings({{HomeMgr::TTS_STEAL, "steal"},
                {8277, "valuables"},
                {HomeMgr::TTS_NO_SYSTEM_NUMBER, "{0} {1} {2}"},
                {HomeMgr::TTS_HAVE_SYSTEM_NUMBER, "{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}|{8}"}});
    bag_.emplace();
    cfg::HomeConstCfg consts;
    consts.id = 1;
    consts.trapItemCfgId = 555;
    cfg::HomeConstCfg::Load(TableWriter::Write(std::vector{consts}));
    // The constants table is loaded before the manager is reset and processed, and the rooms
    // arrive only after that. HomeJailChatTest repeats the table, reset, process order for its own
    // row.
    HomeMgr::Reset();
    Mgr().process();
    SHome home;
    RoomInfo r;
    r.roomCfgId = 101;
    r.roomDesignInfo.instanceId = 7;
    r.roomDesignInfo.roomDesignCfgId = 61;
    r.trapNum = 3;
    RoomInfo bare;
    bare.roomCfgId = 102;
    home.setRoomInfos = {r, bare};
    Mgr().OnSHome(home);
    // Drops whatever setup logged, because the tests compare the whole list of lines and not just
    // the last one.
    log_.Clear();
  }
  void TearDown() override {
    HomeMgr::Reset();
    HomeEvent::Reset();
    bag_.reset();
    PanelTest::TearDown();
  }
  HomeMgr& Mgr() { return HomeMgr::Instance(); }
  // Returns a reference into the manager's own room, so a test can write a state directly as well
  // as read it. Room 101 must exist, since the pointer is not checked.
  ProduceStateInfo& State() { return Mgr().GetRoomInfo(101)->produceStateInfo; }
  std::vector<std::string> Lines() { return hometest::TakeLines(log_); }

  std::optional<testsupport::FakeProvider<hub::IBag, Bag>> bag_;
  engine::LogRecorder log_;
};

TEST_F(HomeProduceTest, TrapsAndHarvestsAreCheckedInOrder) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::function<bool()> request;
    std::string line;
  };
  // The rows run in order and share one manager, so each harvest row builds on the flags left by
  // the row before. In the trap rows the bag holds 1: asking for 2 stops at the stock check, while
  // 0 gets past it and is refused as an illegal number.
  const std::vector<Case> cases = {
      {"trap: no room", [] {}, [&] { return Mgr().SetTrap(9, 1); },
       "[HomeMgr.SetTrap] roomInfo is not exist, roomCfgId=9"},
      {"trap: no design", [] {}, [&] { return Mgr().SetTrap(102, 1); },
       "[HomeMgr.SetTrap] no room desgin, roomCfgId=102"},
      {"trap: short before zero", [] {}, [&] { return Mgr().SetTrap(101, 2); },
       "[HomeMgr.SetTrap] do not have enough traps, roomCfgId=101, curTrapNum=1"},
      {"trap: zero", [] {}, [&] { return Mgr().SetTrap(101, 0); },
       "[HomeMgr.SetTrap] illegal trap num, roomCfgId=101"},
      {"harvest: no room", [] {}, [&] { return Mgr().Harvest(9, false); },
       "[HomeMgr.Harvest] roomInfo is not exist, roomCfgId=9"},
      {"harvest: harvested and producing",
       [&] {
         // Both flags are set at once, so the "harvest already" line proves that check comes
         // before the producing one. The next row clears only haveHarvest, and the last clears
         // isProducing too, which leaves an empty room.
         State().haveHarvest = true;
         State().isProducing = true;
       },
       [&] { return Mgr().Harvest(101, false); },
       "[HomeMgr.Harvest] harvest already, roomCfgId=101"},
      {"harvest: producing", [&] { State().haveHarvest = false; },
       [&] { return Mgr().Harvest(101, false); }, "[HomeMgr.Harvest] producing, roomCfgId=101"},
      {"harvest: nothing left", [&] { State().isProducing = false; },
       [&] { return Mgr().Harvest(101, false); },
       "[HomeMgr.Harvest] nothing left to harvest, roomCfgId=101"},
  };
  for (const Case& c : cases) {
    c.arrange();
    EXPECT_FALSE(c.request()) << c.name;
    EXPECT_EQ(Lines(), std::vector<std::string>{c.line}) << c.name;
    // A refusal must stay local: one log line and no request to the server.
    EXPECT_TRUE(testsupport::NothingSent()) << c.name;
  }
  (*bag_)->traps = 2;
  // Two traps in the bag now cover a request for two, so an exact match is enough.
  EXPECT_TRUE(Mgr().SetTrap(101, 2));
  EXPECT_EQ(testsupport::TakeSent<CRoomSetTrap>()->trapNum, 2);
  // Both flags are already clear after the last row, so a non-zero amount is all the harvest still
  // lacks.
  State().leftAmount = 30;
  EXPECT_TRUE(Mgr().Harvest(101, false));
  EXPECT_FALSE(testsupport::TakeSent<CRoomHarvest>()->force);
}

TEST_F(HomeProduceTest, EachReplyLeavesItsProductionState) {
  std::vector<int> started;
  // The handler captures a local vector by reference, so it has to be removed before the test
  // ends.
  const auto token = HomeEvent::OnStartRoomProduce.Add([&](int code) { started.push_back(code); });
  // The refusal carries a valid room and a time of 7200, so only its result code can keep the room
  // from producing.
  SStartRoomProduce refused;
  refused.result = SStartRoomProduce::NoItem;
  refused.roomCfgId = 101;
  refused.leftTime = 7200;
  Mgr().OnSStartRoomProduce(refused);
  EXPECT_FALSE(State().isProducing);
  SStartRoomProduce start = refused;
  start.result = SStartRoomProduce::Success;
  start.durationIndex = 1;
  // A stale amount is planted so that the 0 expected below shows a successful start clears it.
  State().harvestAmount = 9;
  Mgr().OnSStartRoomProduce(start);
  HomeEvent::OnStartRoomProduce.Remove(token);
  // The event reports refusals as well as successes, with the result code as its argument.
  EXPECT_EQ(started, (std::vector<int>{SStartRoomProduce::NoItem, SStartRoomProduce::Success}));
  EXPECT_TRUE(State().isProducing);
  EXPECT_EQ(State().leftTime, 7200);
  EXPECT_EQ(State().durationIndex, 1);
  EXPECT_EQ(State().harvestAmount, 0);

  SRoomRiped ripe;
  ripe.roomCfgId = 101;
  ripe.amount = 30;
  ripe.durationIndex = 1;
  Mgr().OnSRoomRiped(ripe);
  EXPECT_FALSE(State().isProducing);
  EXPECT_EQ(State().leftAmount, 30);
  // Ripening puts the 30 in both amounts. Only leftAmount is what remains to be taken, and the
  // harvest reply below brings it to 0.
  EXPECT_EQ(State().harvestAmount, 30);
  EXPECT_EQ(State().leftTime, 0);

  std::vector<int> harvests;
  const auto h =
      HomeEvent::OnRoomHarvest.Add([&](const SRoomHarvest& m) { harvests.push_back(m.result); });
  SRoomHarvest already;
  already.result = SRoomHarvest::HaveHarvest;
  already.roomCfgId = 101;
  Mgr().OnSRoomHarvest(already);
  HomeEvent::OnRoomHarvest.Remove(h);
  // The 1 is the numeric value of SRoomHarvest::HaveHarvest.
  EXPECT_EQ(harvests, std::vector<int>{1});
  EXPECT_TRUE(State().haveHarvest) << "a refused harvest still marks the room harvested";
  EXPECT_EQ(State().leftAmount, 0);
  EXPECT_EQ(State().durationIndex, -1);

  SProduceStateChange change;
  change.roomCfgId = 101;
  change.produceState.leftAmount = 12;
  Mgr().OnSProduceStateChange(change);
  EXPECT_EQ(State().leftAmount, 12);
  // The flag was true after the refused harvest, so the state change overrides it along with the
  // amount.
  EXPECT_FALSE(State().haveHarvest);
}

TEST_F(HomeProduceTest, TheTrapEventComesOnlyOnARise) {
  std::vector<int> raised;
  const auto token = HomeEvent::OnRoomSetTrap.Add([&](int n) { raised.push_back(n); });
  // The room starts at 3 traps from SetUp. Going to 2 is a fall, 2 again is no change, 5 is a rise
  // and 4 is a fall, so one event is expected. It carries the new count 5, not the difference of
  // 3.
  for (int count : {2, 2, 5, 4}) {
    SRoomSetTrap m;
    m.roomCfgId = 101;
    m.trapNum = count;
    Mgr().OnSRoomSetTrap(m);
  }
  HomeEvent::OnRoomSetTrap.Remove(token);
  EXPECT_EQ(raised, std::vector<int>{5});
  // The count is stored even when no event is raised.
  EXPECT_EQ(Mgr().GetRoomInfo(101)->trapNum, 4);
}

TEST_F(HomeProduceTest, AnEscapedTheftIsToldInANotice) {
  ProjectUtils::Init();
  ViewQueue* queue = ProjectUtils::GetViewQueue();
  ASSERT_NE(queue, nullptr);
  std::vector<std::string> texts;
  auto steal = [&](int result, int res, int extra) {
    SRoomSteal m;
    m.result = result;
    m.resType = 1;
    m.resNumber = res;
    m.systemNumber = extra;
    Mgr().OnSRoomSteal(m);
  };
  // Counts are compared with this starting size, so contexts already in the queue do not matter.
  const std::size_t before = queue->Contexts().size();
  steal(SRoomSteal::Success, 30, 0);
  EXPECT_EQ(queue->Contexts().size(), before) << "a plain success is the panel's to speak";
  steal(SRoomSteal::GameSuccess, 30, 0);
  steal(SRoomSteal::GameSuccess, 30, 10);
  // This has to be an assert, because the code below indexes the last two entries.
  ASSERT_EQ(queue->Contexts().size(), before + 2);
  auto notices = queue->Contexts();
  auto* plain = dynamic_cast<NoticeViewContext*>(notices[notices.size() - 2].get());
  auto* extra = dynamic_cast<NoticeViewContext*>(notices.back().get());
  ASSERT_TRUE(plain && extra);
  EXPECT_EQ(plain->text, "steal " + Utils::GetNumberTTSText(30) + " valuables");
  // With an extra amount the notice leads with the total, 30 + 10 = 40, then gives the extra 10
  // and the base 30.
  EXPECT_EQ(extra->text, "steal|steal|" + Utils::GetNumberTTSText(40) + "|valuables|valuables|" +
                             Utils::GetNumberTTSText(10) + "|valuables|" +
                             Utils::GetNumberTTSText(30) + "|valuables");
}

TEST_F(HomeProduceTest, TheJailTimeCountsWholeSecondsAndARoleChangeForgetsIt) {
  Clock().SetReal(100.0);
  SGoToJail jail;
  jail.leftTime = 60;
  Mgr().OnSGoToJail(jail);
  Clock().SetReal(130.9);
  // Of the 60 seconds, 30.9 have passed and 30 are reported, so a started second is not taken off
  // until it is complete.
  EXPECT_EQ(Mgr().JailLeftTime(), 30);
  Clock().SetReal(161.0);
  // The value is not held at zero: 61 seconds into a 60 second term gives -1, so callers must
  // expect a negative number.
  EXPECT_EQ(Mgr().JailLeftTime(), -1);
  SHomeMap map;
  map.roomCfgId = 101;
  map.inOtherHome = true;
  map.roleId = 9;
  map.otherName = "甲";
  Mgr().OnSHomeMap(map);
  SOtherRoomInfo other;
  other.otherRoomInfo.roomCfgId = 201;
  other.canStealNumber = 7;
  Mgr().OnSOtherRoomInfo(other);
  // These two checks show the state was really filled, without which the zeros after
  // ClearRoleState would prove nothing.
  EXPECT_EQ(Mgr().homeMap().name, "甲");
  EXPECT_EQ(Mgr().stealRoomInfo().canStealNumber, 7);
  Mgr().ClearRoleState();
  EXPECT_FALSE(Mgr().homeMap().inOtherHome);
  EXPECT_EQ(Mgr().homeMap().roleId, 0);
  EXPECT_EQ(Mgr().stealRoomInfo().roomInfo.roomCfgId, 0);
  EXPECT_EQ(Mgr().jaillefttime(), 0);
}

struct JailRole : hub::IRole {
  int map = 0;
  int MapCfgId() override { return map; }
};

// Adds a role whose map can be changed and a fake voice kit, so a test can see which clips a jail
// message causes to be downloaded.
class HomeJailChatTest : public HomeProduceTest {
 protected:
  void SetUp() override {
    HomeProduceTest::SetUp();
    cfg::HomeConstCfg consts;
    consts.id = 1;
    consts.jailMapCfgId = kJail;
    cfg::HomeConstCfg::Load(TableWriter::Write(std::vector{consts}));
    HomeMgr::Reset();
    Mgr().process();
    role_.emplace();
    ProjectUtils::Init();
    kit_ = testsupport::StartVoiceController(voice_);
    ASSERT_NE(kit_, nullptr);
    Pump(2);
    // Forgets the calls made while the controller started, so that only those caused by a message
    // are counted.
    kit_->calls.clear();
  }
  void TearDown() override {
    role_.reset();
    HomeProduceTest::TearDown();
  }
  // The clips fetched for the message, each download then failing so the next may go.
  std::vector<std::string> Heard(const std::string& fileId) {
    SJailChat msg;
    msg.fileId = fileId;
    Mgr().OnSJailChat(msg);
    Pump(2);
    // Copied before the loop and the clear below, so the result holds just the downloads requested
    // by this point.
    auto out = kit_->Args("DownloadRecordedFile");
    while (kit_->Pending("DownloadRecordedFile") > 0) {
      kit_->FinishDownload(audio::VoiceKit::Result::Failed);
      Pump(1);
    }
    kit_->calls.clear();
    return out;
  }
  // Used both in the constants row and as the role's map, which is what makes the role count as
  // jailed.
  static constexpr int kJail = 70;
  std::optional<testsupport::FakeProvider<hub::IRole, JailRole>> role_;
  VoiceMessageController* voice_ = nullptr;
  testsupport::FakeVoiceKit* kit_ = nullptr;
};

TEST_F(HomeJailChatTest, AJailVoiceMessageIsPlayedOnlyInTheJailAndOnlyAsAServiceId) {
  struct Case {
    const char* name;
    int map;
    std::string fileId;
    std::vector<std::string> fetched;
  };
  // Each refused row breaks one condition only: the second has a well-formed id on map 5, and the
  // third is in the jail but has a path for an id.
  const std::vector<Case> cases = {
      {"in the jail", kJail, "voice-1", {"voice-1"}},
      {"on another map", 5, "voice-2", {}},
      {"a path, not an id", kJail, "../voice-3", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (*role_)->map = c.map;
    EXPECT_EQ(Heard(c.fileId), c.fetched);
  }
}

}  // namespace

}  // namespace home_produce_test
