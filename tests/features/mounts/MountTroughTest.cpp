// The mount manager's feeding-trough operations: each request's message and fields, the
// free-load paging (the page after the last, the same page twice without a reply, back to page 1
// past the last or with no pages, the counter reset at once), the records asked from 0 as page
// 1, the trough map after a drive, a feed and a list, and the owned mounts by dining state.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/MountTables.h"
#include "features/mounts/MountMgr.h"
#include "features/mounts/MountMsg.h"
#include "features/mounts/MountRows.h"
#include "login/PanelTestEnv.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"

namespace mount_trough_test {

namespace {

using namespace mount::msg;
using mounts::MountMgr;
using namespace mounttest;
using testsupport::Make;

// Only the mount id is filled in, since the tests tell one trough from another by that id.
MsgFeedingTroughInfo Trough(const std::string& seq) {
  MsgFeedingTroughInfo t;
  t.mounts_seq_id = seq;
  return t;
}

class MountTroughTest : public PanelTest {
 protected:
  // The reset drops whatever an earlier test left in the manager, so Init runs on a fresh instance
  // with the three mount rows already loaded. ASSERT_NO_FATAL_FAILURE is needed because a fatal
  // assertion inside ConnectTo would by itself leave only that function, and SetUp would carry on
  // without a connection.
  void SetUp() override {
    PanelTest::SetUp();
    LoadRows(std::vector<cfg::MountCfg>{MountRow(1, "马"), MountRow(2, "鹤"), MountRow(3, "虎")});
    MountMgr::Reset();
    Mgr().Init();
    OnlineMgr::Reset();
    ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server));
  }
  // Runs before gtest destroys the fixture, so the managers are reset while the scripted server
  // member still exists.
  void TearDown() override {
    MountMgr::Reset();
    cfg::MountCfg::Reset();
    OnlineMgr::Reset();
    PanelTest::TearDown();
  }
  MountMgr& Mgr() { return MountMgr::Instance(); }
  // A free-load list reply of page `page` out of `total`.
  void FreeloadPage(int page, int total) {
    // The reply is handled directly, without the server. It carries one default entry, whatever
    // the page.
    SGetDineFreeloadList reply;
    reply.page = page;
    reply.total_page = total;
    reply.dine_freeload_list.resize(1);
    reply.handle();
  }
  // The requests of the mount family the server received, in order.
  std::vector<testsupport::Frame> Received() {
    return testsupport::FramesBefore(server, CGetMountEquip{}, 0x54);
  }
  // Sends one request and returns the page it asked for. It gives -1 when the server got no frame
  // or several, or when the frame is another message; no real page is -1, so the caller's
  // EXPECT_EQ fails instead of frames[0] being read out of range.
  int NextFreeloadPage() {
    Mgr().GetDineFreeloadList();
    const auto frames = Received();
    if (frames.size() != 1) return -1;
    auto sent = std::dynamic_pointer_cast<CGetDineFreeloadList>(
        testsupport::Decode(registry, frames[0].type, frames[0].body));
    return sent != nullptr ? sent->page : -1;
  }
  testsupport::ScriptedGameServer server;
  Net::MessageRegistry registry = testsupport::Registry(&mount::msg::Register);
};

TEST_F(MountTroughTest, EachRequestCarriesItsFields) {
  struct Case {
    const char* what;
    std::function<void()> call;
    std::shared_ptr<Net::Message> sent;
  };
  // The calls are stored here and run later in the loop. An expected message sets only the fields
  // the call should fill; because whole bodies are compared, a field left out must also keep its
  // default in the sent message. FeedMountRange(3), for instance, must send neither a location nor
  // a mount id.
  const std::vector<Case> cases = {
      {"the list", [&] { Mgr().GetFeedingTroughList(); },
       std::make_shared<CGetFeedingTroughList>()},
      {"open", [&] { Mgr().OpenFeedingTrough(); }, std::make_shared<COpenFeedingTrough>()},
      {"protect", [&] { Mgr().MountCorralProtection(); },
       std::make_shared<CMountCorralProtection>()},
      {"feed", [&] { Mgr().FeedMount(2, "m1", 1); }, Make<CMountFeed>([](auto& m) {
         m.location = 2;
         m.mounts_seq_id = "m1";
         m.feeding_index = 1;
       })},
      {"feed every trough", [&] { Mgr().FeedMountRange(3); },
       Make<CMountFeed>([](auto& m) { m.feeding_index = 3; })},
      {"recall", [&] { Mgr().MountRecall("m2"); },
       Make<CMountRecall>([](auto& m) { m.mounts_seq_id = "m2"; })},
      {"hit", [&] { Mgr().MountDrive(4, true, "t9", 77, 5); }, Make<CMountDrive>([](auto& m) {
         m.position = 4;
         m.is_hit = true;
         m.target_mounts_seq_id = "t9";
         m.target_roleId = 77;
         m.target_server_id = 5;
       })},
      {"free-load", [&] { Mgr().DineFreeload(88, 6, 1, "m3", "r1"); },
       Make<CDineFreeload>([](auto& m) {
         m.target_role_id = 88;
         m.target_server_id = 6;
         m.location = 1;
         m.mounts_seq_id = "m3";
         m.id = "r1";
       })},
      {"records from 0", [&] { Mgr().InteractionRecording(0); },
       Make<CInteractionRecording>([](auto& m) { m.page = 1; })},
      {"records page 3", [&] { Mgr().InteractionRecording(2); },
       Make<CInteractionRecording>([](auto& m) { m.page = 3; })},
      {"every reward", [&] { Mgr().MountInteractionReceiveReward("all"); },
       Make<CMountInteractionReceiveReward>([](auto& m) { m.recording_seq_id = "all"; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.call();
    const auto frames = Received();
    // The index below needs this check, which also catches a call that sends twice.
    ASSERT_EQ(frames.size(), 1u);
    // The type has to be compared as well: the list, open and protect requests set no fields, so
    // their bodies alone may not tell them apart.
    EXPECT_EQ(frames[0].type, c.sent->getType());
    EXPECT_EQ(frames[0].body, testsupport::Body(*c.sent));
  }
}

// The manager asks for the last replied page plus one. After page 1 of 3 it asks for 2; after page
// 3 of 3 the next would be 4, past the total, so it asks for 1 again.
TEST_F(MountTroughTest, TheFreeloadListAsksThePageAfterTheLastAndWraps) {
  EXPECT_EQ(NextFreeloadPage(), 1);
  EXPECT_EQ(NextFreeloadPage(), 1);  // no reply between: the same page
  FreeloadPage(1, 3);
  EXPECT_EQ(NextFreeloadPage(), 2);
  EXPECT_EQ(NextFreeloadPage(), 2);
  FreeloadPage(3, 3);
  EXPECT_EQ(Mgr().BumPage(), 3);
  EXPECT_EQ(NextFreeloadPage(), 1);
  // The counter moves on with a reply and not with a request, so asking again now would still give
  // page 1.
  EXPECT_EQ(Mgr().BumPage(), 0);  // reset at once, before any reply
  // With page 1 of 0 the next page would be 2, which is past the total, so the request falls back
  // to page 1.
  FreeloadPage(1, 0);
  EXPECT_EQ(NextFreeloadPage(), 1);
  // Three replies of one entry each have been handled, yet one entry is held: the pages do not
  // pile up.
  EXPECT_EQ(Mgr().DineRoleInfoList().size(), 1u);
}

TEST_F(MountTroughTest, TheTroughMapFollowsTheListTheFeedAndTheDrive) {
  SGetFeedingTroughList list;
  list.trough_num = 3;
  // Three troughs are open but two are listed, so trough 3 is open and empty. The lookup gives
  // null for it just as for trough 9, and a caller who must tell them apart needs TroughNum.
  list.feeding_trough_list = {{1, Trough("a")}, {2, Trough("b")}};
  list.handle();
  EXPECT_EQ(Mgr().TroughNum(), 3);
  ASSERT_NE(Mgr().GetFeedingTroughInfo(2), nullptr);
  EXPECT_EQ(Mgr().GetFeedingTroughInfo(2)->mounts_seq_id, "b");
  EXPECT_EQ(Mgr().GetFeedingTroughInfo(3), nullptr);  // open and empty
  EXPECT_EQ(Mgr().GetFeedingTroughInfo(9), nullptr);  // not open

  // A drive reply carries a single trough and updates that position alone.
  SMountDrive drive;
  drive.position = 3;
  drive.feeding_trough = Trough("c");
  drive.handle();
  ASSERT_NE(Mgr().GetFeedingTroughInfo(3), nullptr);
  EXPECT_EQ(Mgr().GetFeedingTroughInfo(3)->mounts_seq_id, "c");

  SMountFeed feed;
  feed.mount_info = Mount("m1", 1, 1, MountStatus::Own);
  // A feed reply carries the whole map and replaces the old one: trough 1 vanishes and trough 3
  // changes from "c" to "m1".
  feed.feeding_trough_list = {{3, Trough("m1")}};
  feed.handle();
  EXPECT_EQ(Mgr().GetFeedingTroughInfo(1), nullptr);  // the server's map lacks it: gone
  ASSERT_NE(Mgr().GetFeedingTroughInfo(3), nullptr);
  EXPECT_EQ(Mgr().GetFeedingTroughInfo(3)->mounts_seq_id, "m1");
}

TEST_F(MountTroughTest, TheOwnedMountsAreSplitByTheirDining) {
  SGetMount owned;
  owned.mount_list = {Mount("m1", 1, 1, MountStatus::Own), Mount("m2", 2, 1, MountStatus::Own),
                      Mount("m3", 3, 1, MountStatus::Riding)};
  // m3 keeps the default dining status and so counts as not dining, even though it is being
  // ridden. m2 dines in the ordinary way and must appear in neither list.
  owned.mount_list[0].dine_status = DineStatus::Bum;
  owned.mount_list[1].dine_status = DineStatus::Dine;
  owned.handle();
  std::vector<std::string> idle, bum;
  for (const MountInfo& m : Mgr().GetNoDineMountList()) idle.push_back(m.mounts_seq_id);
  for (const MountInfo& m : Mgr().GetBumMountList()) bum.push_back(m.mounts_seq_id);
  EXPECT_EQ(idle, std::vector<std::string>{"m3"});
  EXPECT_EQ(bum, std::vector<std::string>{"m1"});
}

}  // namespace

}  // namespace mount_trough_test
