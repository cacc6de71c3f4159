// The local game server's permit module: the rebinding answers by its token, the personal
// information by the first field that is wrong; a connection without a role is told nothing,
// and neither the token nor what was typed reaches the log. The module is installed in a core
// of the test's own (its handlers called directly, what it sends kept in order).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/game_server/GameCore.h"
#include "config/RoleEnums.h"
#include "net/OnlineMsg.h"
#include "net/VrenkinfoMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakePermitModule();
}

namespace permit_module_test {

namespace {

namespace fs = std::filesystem;
using online::msg::CPermitRebinding;
using online::msg::SPermitRebinding;
using R = cfg::VrenkInfoResult;

class PermitModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("permit_module_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "data");
    core = std::make_unique<moduletest::StoredCore>(root / "world", root / "data");
    module = tools::MakePermitModule();
    module->Install(*core);
    core->MakeRole("u", 10001);
    c.id = 1;
    c.roleId = 10001;
  }
  void TearDown() override {
    module.reset();
    core.reset();
    fs::remove_all(root);
  }
  // The code of the one reply the request got; -100 when none came.
  template <class Reply>
  int Ask(const Net::Message& m) {
    core->sent.clear();
    core->Receive(c, m);
    if (core->sent.size() != 1) return -100;
    const auto* reply = dynamic_cast<const Reply*>(core->sent.front().get());
    if (reply == nullptr) return -100;
    if constexpr (std::is_same_v<Reply, SPermitRebinding>)
      return reply->code;
    else
      return reply->result;
  }
  int Info(const std::string& text) {
    vrenkinfo::msg::CInputInfo m;
    m.phonenumber = text;
    return Ask<vrenkinfo::msg::SInputInfo>(m);
  }

  fs::path root;
  std::unique_ptr<moduletest::StoredCore> core;
  std::unique_ptr<tools::GameModule> module;
  tools::GameConnection c;
};

TEST_F(PermitModuleTest, ARebindingSucceedsWithATokenAndIsRefusedWithout) {
  CPermitRebinding m;
  m.token = "tok-secret";
  EXPECT_EQ(Ask<SPermitRebinding>(m), SPermitRebinding::SUCCESS);
  m.token.clear();
  EXPECT_EQ(Ask<SPermitRebinding>(m), SPermitRebinding::DATA_ERROR);
  for (const auto& l : core->lines) EXPECT_EQ(l.find("tok-secret"), std::string::npos) << l;

  c.roleId = 0;  // no role logged in
  m.token = "t";
  EXPECT_EQ(Ask<SPermitRebinding>(m), -100);
  EXPECT_TRUE(core->Logged("no role logged in; ignored"));
}

TEST_F(PermitModuleTest, ThePersonalInformationIsJudgedByItsFirstWrongField) {
  const std::pair<const char*, int> cases[] = {
      {"x~10001~13800000000", R::VqroleNotNumber},
      {"~10001~13800000000", R::VqroleNotNumber},
      {"1~ab~13800000000", R::QornNotNumber},
      {"2~10001~13800000000", R::NotVqrole},
      {"1~10002~13800000000", R::NotQornrole},
      {"1~10001~", R::IsZero},
      {"1~10001~000", R::IsZero},
      {"1~10001~1380000000", R::Eleven},
      {"1~10001~1380000000a", R::Eleven},
      {"1~10001~23800000000", R::IsNotOne},
      {"~", R::VqroleNotNumber},
      {"1~10001~13800000000", R::Succees},
      {"1~10001~13900000000", R::HasStasis},  // registered already
  };
  for (const auto& [text, result] : cases) EXPECT_EQ(Info(text), result) << text;
  for (const auto& l : core->lines) EXPECT_EQ(l.find("13800000000"), std::string::npos) << l;
}

}  // namespace

}  // namespace permit_module_test
