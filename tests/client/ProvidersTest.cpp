// The provider hub as the module rows fill it: every provider whose subsystem is built is
// answered by that subsystem's row, and the answers reach the callers below it.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/AppTestEnv.h"
#include "app/Utils.h"
#include "client/Modules.h"
#include "common/TableWriter.h"
#include "config/ItemTables.h"
#include "features/role/RoleMgr.h"
#include "hub/Hub.h"
#include "hub/IRole.h"
#include "net/DropMsg.h"

namespace providers_test {

namespace {

class ProvidersTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    client::RegisterModules();
  }
};

TEST_F(ProvidersTest, EveryBuiltProviderIsAnsweredByItsOwnRow) {
  std::set<std::string> rows;
  for (const client::Module& m : client::Modules()) rows.insert(m.name);
  int built = 0;
  for (const hub::Hub::Entry& e : hub::Hub::Entries()) {
    if (!e.installedBy.empty()) {
      EXPECT_EQ(e.installedBy, e.answeredBy) << e.name << " is installed by another row";
    }
    if (rows.count(e.answeredBy) == 0) continue;
    ++built;
    EXPECT_EQ(e.installedBy, e.answeredBy) << e.name << " still answers with its defaults";
  }
  EXPECT_GT(built, 0);
}

// The reward texts' copper and experience scale with the role's real level.
TEST_F(ProvidersTest, TheRolesLevelReachesTheDropComputation) {
  cfg::DropMainCfg row;
  row.id = 1;
  row.copper.coef1 = 10;  // 10 per level
  cfg::DropMainCfg::Load(tools::TableWriter::Write(std::vector{row}));
  RoleMgr::Instance().Level = 7;
  EXPECT_EQ(hub::Role().Level(), 7);
  auto fixed = Utils::GetFixedDropInfo(1);
  ASSERT_TRUE(fixed);
  EXPECT_EQ(fixed->copper, 70);
  cfg::DropMainCfg::Reset();
}

}  // namespace

}  // namespace providers_test
