// The local game server's chat module: a private voice message from a role logged in is
// acknowledged with Success (no sample role hears it); one from a connection without a role is
// refused with a log line and no answer.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "common/game_server/GameCore.h"
#include "features/social/chat/ChatMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeChatModule();
}  // namespace tools

namespace {

namespace fs = std::filesystem;
using namespace chat::msg;

class ChatModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("chat_module_test_");
    fs::create_directories(root / "data");
    world = root / "world";
    moduletest::WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 7}})");
    moduletest::WriteFile(world / "tables" / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    moduletest::WriteFile(world / "tables" / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    InstallModules(world, {&tools::MakeChatModule});
  }
  fs::path world;
};

}  // namespace

TEST_F(ChatModuleTest, APrivateMessageIsAcknowledged) {
  CSendPrivateChat m;
  m.receiverRoleId = 90002;
  m.url = "clip-1";
  const auto answers = Ask(m);
  ASSERT_EQ(answers.size(), 1u);
  const auto* reply = dynamic_cast<const SSendPrivateChat*>(answers[0].get());
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(reply->result, ChatResult::Success);
}

TEST_F(ChatModuleTest, AMessageWithoutARoleIsRefusedUnanswered) {
  c.roleId = 0;
  CSendPrivateChat m;
  m.receiverRoleId = 90002;
  EXPECT_TRUE(Ask(m).empty());
  EXPECT_TRUE(
      core->Logged("[ChatModule.SendPrivateChat] connection 1: refused: no role logged in"));
}
