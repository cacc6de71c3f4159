// The local game server's notices module: the login's chances and notices, the broadcast once
// per login at the first map entry and forgotten with a connection that ends before it, a like
// paid in silver while a chance is left and refused after, and the server time on its clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/game_server/GameCore.h"
#include "features/recharge/notice/NoticeMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeNoticesModule();
}

namespace notices_module_test {

namespace {

using namespace notice::msg;

class NoticesModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("notices_module_test_");
    core = std::make_unique<moduletest::StoredCore>(root / "world", root / "data");
    core->KeepsPurses(purse);
    moduletest::WriteFile(root / "world" / "tables" / "NoticeCfg.json", "[]");
    module = tools::MakeNoticesModule();
    module->Install(*core);
    role = core->MakeRole("u", 10001);
    c.id = 1;
    c.roleId = 10001;
  }
  void TearDown() override {
    module.reset();
    core.reset();
    std::filesystem::remove_all(root);
  }
  template <class M>
  int Count() {
    int n = 0;
    for (const auto& m : core->sent) n += dynamic_cast<const M*>(m.get()) != nullptr;
    return n;
  }

  std::filesystem::path root;
  moduletest::SilverPurse purse;
  std::unique_ptr<moduletest::StoredCore> core;
  std::unique_ptr<tools::GameModule> module;
  tools::GameRole* role = nullptr;
  tools::GameConnection c;
};

TEST_F(NoticesModuleTest, ALoginBringsNoticesAndTheFirstMapABroadcastOnce) {
  core->RoleLoggedIn(c, *role);
  EXPECT_EQ(Count<SNoticeInfo>(), 1);
  EXPECT_EQ(Count<SNoticeAdd>(), 2);
  core->sent.clear();
  core->MapEntered(c, *role, 1);
  EXPECT_EQ(Count<SNoticeTTS>(), 1);
  core->sent.clear();
  core->MapEntered(c, *role, 2);
  EXPECT_TRUE(core->sent.empty());
}

TEST_F(NoticesModuleTest, AConnectionThatEndsBeforeItsMapIsForgotten) {
  core->RoleLoggedIn(c, *role);
  module->ConnectionClosed(c);
  // Nothing is kept of it: its id finds no broadcast still owed.
  core->sent.clear();
  core->MapEntered(c, *role, 1);
  EXPECT_EQ(Count<SNoticeTTS>(), 0);
}

TEST_F(NoticesModuleTest, ALikeIsPaidWhileAChanceIsLeft) {
  core->Receive(c, CNoticeReward{});
  ASSERT_EQ(core->sent.size(), 2u);
  const auto* info = dynamic_cast<const SNoticeInfo*>(core->sent[0].get());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->leftTimes, 0);
  const auto* reward = dynamic_cast<const SNoticeReward*>(core->sent[1].get());
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->dropInfo.silver, 100);
  EXPECT_EQ(purse.given, 100);
  core->sent.clear();
  core->Receive(c, CNoticeReward{});
  ASSERT_EQ(core->sent.size(), 1u);
  const auto* refusal = dynamic_cast<const SNoticeErrorMessage*>(core->sent[0].get());
  ASSERT_NE(refusal, nullptr);
  EXPECT_EQ(refusal->errorCode, ErrorType::REWARD_RECEIVED);
}

// The chance used and the silver it pays are one write.
TEST_F(NoticesModuleTest, TheChanceUsedAndItsSilverAreOneWrite) {
  purse.store = core.get();
  const auto show = [this] {
    return "silver " + std::to_string(purse.silver) + ", chances " +
           std::to_string(
               moduletest::WrittenRoleOf(*core, "u").at("notices").value("leftTimes", -1));
  };
  EXPECT_EQ(moduletest::WritesOf(*core, show, [&] { core->Receive(c, CNoticeReward{}); }),
            std::vector<std::string>{"silver 100, chances 0"});
}

TEST_F(NoticesModuleTest, TheTimeIsTheServersClock) {
  core->Options().clock = [] { return 1700000000.7; };
  core->Receive(c, CGetSystemTime{});
  ASSERT_EQ(core->sent.size(), 1u);
  const auto* time = dynamic_cast<const SGetSystemTime*>(core->sent[0].get());
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->systemTime, 1700000000);
}

}  // namespace

}  // namespace notices_module_test
