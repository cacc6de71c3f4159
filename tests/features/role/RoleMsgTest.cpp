#include <gtest/gtest.h>

#include "features/role/RoleModule.h"
#include "net/MessageRegistry.h"
#include "net/RoleMsg.h"

namespace {

TEST(RoleMsgTest, FamilyRegistersEveryMessage) {
  Net::MessageRegistry registry;
  role::msg::Register(registry);
  EXPECT_EQ(registry.Count(), 42u);
  for (std::int32_t type = 0x500000; type <= 0x500029; ++type)
    EXPECT_TRUE(registry.Contains(type)) << std::hex << type;
}

}  // namespace
