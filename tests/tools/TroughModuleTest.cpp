// The local game server's feeding trough: the corral's open positions, feeding the sample mount
// (and the neighbour's mount free-loading at it), driving it away, free-loading at the
// neighbour's with the cooling after a hit on the server's clock, recalling, the records newest
// first with their rewards taken once into the bag (102 once taken, 103 with no record; a bag
// that refuses them leaves them to take), and the protection from the server's clock.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/mounts/MountMsg.h"
#include "features/recharge/notice/NoticeMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeTroughModule();
}

namespace trough_module_test {

namespace {

using namespace mount::msg;

constexpr std::int32_t kRewardItem = 30201;

// A bag that gives while it is not told to refuse.
struct Bag : moduletest::GivingBag {
  bool refuse = false;
  bool Give(tools::GameConnection& c, tools::GameRole& r,
            const std::map<std::int32_t, std::int32_t>& items, std::string* why) override {
    if (!refuse) return GivingBag::Give(c, r, items, why);
    *why = "the bag is full";
    return false;
  }
};

class TroughModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("trough_module_test_");
    std::filesystem::create_directories(root / "data");
    const std::filesystem::path world = root / "world";
    moduletest::WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 1}})");
    moduletest::WriteFile(world / "tables" / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    moduletest::WriteFile(world / "tables" / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    InstallModules(world, {&tools::MakeTroughModule},
                   [this](moduletest::StoredCore& k) { k.KeepsItems(bag); });
  }
  template <class Reply>
  const Reply* One(const Net::Message& request) {
    const auto& sent = Ask(request);
    return sent.size() == 1 ? dynamic_cast<const Reply*>(sent[0].get()) : nullptr;
  }
  int Refusal(const Net::Message& request) {
    const auto* r = One<notice::msg::SNoticeErrorMessage>(request);
    return r ? r->errorCode : -1;
  }
  static CMountFeed Feed(int location, const std::string& seq = "m1") {
    CMountFeed m;
    m.location = location;
    m.mounts_seq_id = seq;
    return m;
  }
  static CDineFreeload Freeload() {
    CDineFreeload m;
    m.location = 3;
    m.mounts_seq_id = "m1";
    m.id = "f1";
    return m;
  }
  std::vector<int> RecordTypes() {
    CInteractionRecording m;
    m.page = 1;
    const auto* r = One<SInteractionRecording>(m);
    std::vector<int> types;
    if (r != nullptr)
      for (const auto& e : r->recording_list) types.push_back(e.recording_type);
    return types;
  }
  Bag bag;
};

TEST_F(TroughModuleTest, FeedingTakesAnOpenEmptyPositionAndAnIdleMount) {
  const auto* list = One<SGetFeedingTroughList>(CGetFeedingTroughList{});
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->trough_num, 2);
  EXPECT_TRUE(list->feeding_trough_list.empty());
  EXPECT_EQ(Refusal(Feed(3)), 11010) << "not open";
  EXPECT_EQ(Refusal(Feed(1, "m9")), 11011) << "not the role's mount";
  const auto* fed = One<SMountFeed>(Feed(1));
  ASSERT_NE(fed, nullptr);
  EXPECT_EQ(fed->mount_info.dine_status, DineStatus::Dine);
  ASSERT_EQ(fed->feeding_trough_list.count(1), 1u);
  EXPECT_EQ(fed->feeding_trough_list.at(1).dine_role_list.size(), 1u);
  EXPECT_EQ(Refusal(Feed(2)), 11011) << "dining already";
  EXPECT_EQ(Refusal(Feed(1)), 11010) << "in use";
  EXPECT_EQ(One<SOpenFeedingTrough>(COpenFeedingTrough{})->trough_num, 3);
}

TEST_F(TroughModuleTest, AFreeLoaderDrivenAwayIsGoneAndRecorded) {
  One<SMountFeed>(Feed(1));
  CMountDrive drive;
  drive.position = 1;
  drive.is_hit = true;
  drive.target_mounts_seq_id = "n1";
  const auto* r = One<SMountDrive>(drive);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->is_hit);
  EXPECT_TRUE(r->feeding_trough.dine_role_list.empty());
  EXPECT_EQ(Refusal(drive), 11017) << "gone already";
  EXPECT_EQ(RecordTypes(),
            (std::vector<int>{RecordingType::Hit, RecordingType::OthersDineFreeload}));
}

TEST_F(TroughModuleTest, FreeLoadingWaitsForTheCoolingAndEndsWithARecall) {
  ASSERT_EQ(One<SGetDineFreeloadList>(CGetDineFreeloadList{})->dine_freeload_list.size(), 1u);
  const auto* bum = One<SDineFreeload>(Freeload());
  ASSERT_NE(bum, nullptr);
  EXPECT_EQ(bum->mount_info.dine_status, DineStatus::Bum);
  EXPECT_EQ(bum->mount_info.bum_role.location, 3);
  EXPECT_EQ(Refusal(Freeload()), 11011) << "free-loading already";
  CMountRecall recall;
  recall.mounts_seq_id = "m1";
  EXPECT_EQ(One<SMountRecall>(recall)->mount_info.dine_status, DineStatus::NoDine);
  EXPECT_EQ(Refusal(recall), 11011);
}

TEST_F(TroughModuleTest, TheRewardsOfTheRecordsAreTakenOnceIntoTheBag) {
  EXPECT_EQ(Refusal(CMountInteractionReceiveReward{}), 103) << "no record yet";
  One<SMountFeed>(Feed(1));
  CMountDrive drive;
  drive.position = 1;
  drive.target_mounts_seq_id = "n1";
  One<SMountDrive>(drive);
  // Refused by the bag: nothing is announced and the rewards wait.
  bag.refuse = true;
  EXPECT_EQ(Refusal(CMountInteractionReceiveReward{}), 3);
  EXPECT_TRUE(core->Logged("the bag is full")) << "the reason is logged";
  bag.refuse = false;
  const auto* got = One<SMountInteractionReceiveReward>(CMountInteractionReceiveReward{});
  ASSERT_NE(got, nullptr);
  ASSERT_EQ(got->reward.size(), 1u);
  EXPECT_EQ(got->reward[0].item_id, kRewardItem);
  EXPECT_EQ(got->reward[0].item_num, 2);
  EXPECT_EQ(bag.held[kRewardItem], 2) << "what is announced is in the bag";
  EXPECT_EQ(Refusal(CMountInteractionReceiveReward{}), 102) << "taken already";
  EXPECT_EQ(bag.held[kRewardItem], 2);
}

// The rewards put into the bag and the records marked as taken are one write: no file holds
// the rewards had with the records still to take them from.
TEST_F(TroughModuleTest, TheRewardsAndTheirRecordsTakenAreOneWrite) {
  One<SMountFeed>(Feed(1));
  CMountDrive drive;
  drive.position = 1;
  drive.target_mounts_seq_id = "n1";
  One<SMountDrive>(drive);
  bag.store = core.get();
  const auto show = [this] {
    int untaken = 0;
    const nlohmann::json role = WrittenRole("u");
    for (const auto& r : role.at("trough").at("records"))
      untaken += r.value("receive_reward", false) ? 0 : 1;
    return "items " + std::to_string(bag.held[kRewardItem]) + ", untaken " +
           std::to_string(untaken);
  };
  EXPECT_EQ(Writes(show, [&] { Ask(CMountInteractionReceiveReward{}); }),
            std::vector<std::string>{"items 2, untaken 0"});
}

TEST_F(TroughModuleTest, TheProtectionEndsTwoHoursFromTheServersClock) {
  now = 5000;
  const auto* p = One<SMountCorralProtection>(CMountCorralProtection{});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->protection_end_time, (core->UnixSeconds() + 7200) * 1000);
}

}  // namespace

}  // namespace trough_module_test
