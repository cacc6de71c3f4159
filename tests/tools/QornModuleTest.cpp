// The local game server's Qorn binding: the code request answers a text, a binding with the
// code binds and is stored, any other code binds nothing (an empty account), the binding is
// told on request and dropped on cancel, and a request without a role is ignored.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/game_server/GameCore.h"
#include "net/OnlineMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeQornModule();
}

namespace qorn_module_test {

namespace {

namespace fs = std::filesystem;
using namespace online::msg;

class QornModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("qorn_module_test_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data");
    core = std::make_unique<moduletest::StoredCore>(root / "world", root / "data");
    module = tools::MakeQornModule();
    module->Install(*core);
    core->MakeRole();
    c.id = 1;
    c.roleId = 10001;
  }
  void TearDown() override {
    module.reset();
    core.reset();
    fs::remove_all(root);
  }
  // The one reply of class M to the request.
  template <class M>
  const M* Ask(const Net::Message& request, tools::GameConnection& from) {
    core->sent.clear();
    core->Receive(from, request);
    if (core->sent.size() != 1u) return nullptr;
    return dynamic_cast<const M*>(core->sent[0].get());
  }
  std::string Bound() {
    const auto* r = Ask<SGetAccountBind>(CGetAccountBind(), c);
    return r ? r->account : "(no answer)";
  }

  fs::path root;
  std::unique_ptr<moduletest::StoredCore> core;
  std::unique_ptr<tools::GameModule> module;
  tools::GameConnection c;
};

TEST_F(QornModuleTest, TheServiceCodeBindsAndCancelDrops) {
  CGetAccountBindCaptcha ask;
  ask.account = "qorn-user";
  const auto* text = Ask<SGetAccountBindCaptcha>(ask, c);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->code, 0);
  EXPECT_NE(text->data.find("qorn-user"), std::string::npos);

  struct Case {
    const char* account;
    const char* captcha;
    const char* answered;
  };
  const Case cases[] = {
      {"qorn-user", "000000", ""},
      {"", "123456", ""},
      {"qorn-user", "123456", "qorn-user"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.account) + " " + k.captcha);
    CAccountBind bind;
    bind.account = k.account;
    bind.captcha = k.captcha;
    const auto* r = Ask<SAccountBind>(bind, c);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->account, k.answered);
    EXPECT_EQ(Bound(), k.answered);
  }
  EXPECT_NE(core->Stored().find("\"qorn-user\""), std::string::npos);
  EXPECT_FALSE(core->Logged("123456"));

  const auto* cancel = Ask<SCancelAccountBind>(CCancelAccountBind(), c);
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->account, "");
  EXPECT_EQ(Bound(), "");
}

TEST_F(QornModuleTest, ARequestWithoutARoleIsIgnored) {
  tools::GameConnection stranger;
  stranger.id = 2;
  core->sent.clear();
  core->Receive(stranger, CCancelAccountBind());
  core->Receive(stranger, CGetAccountBind());
  EXPECT_TRUE(core->sent.empty());
  EXPECT_TRUE(core->Logged("[QornModule.Cancel] connection 2: no role logged in; ignored"));
}

}  // namespace

}  // namespace qorn_module_test
