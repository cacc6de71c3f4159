// The local game server's activity module: the day of the week told at the login, on the
// server's clock in its zone (UTC+8), across the turns of a day and of a week; nothing in a
// world without a calendar.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "common/game_server/GameCore.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeActivityModule();
}

namespace {

TEST(ActivityModuleTest, TheLoginTellsTodaysDayOfTheWeekInTheServersZone) {
  const auto root = moduletest::TestFolder("activity_module_test_");
  double now = 0;
  {
    moduletest::StoredCore core(root / "world", root / "data");
    moduletest::WriteFile(root / "world" / "tables" / "ActivityCfg.json", "[]");
    core.Options().clock = [&] { return now; };
    auto module = tools::MakeActivityModule();
    module->Install(core);
    tools::GameRole* role = core.MakeRole("u", 10001);
    tools::GameConnection c;
    c.id = 1;
    c.roleId = 10001;
    struct Case {
      double unixSeconds;
      int day;
    };
    // 1 January 1970, 00:00 UTC was a Thursday, 08:00 in the server's zone.
    const std::vector<Case> cases = {
        {0, 4},
        {16 * 3600 - 1, 4},          // 23:59:59 in the zone
        {16 * 3600, 5},              // midnight in the zone: Friday
        {3 * 86400 + 16 * 3600, 1},  // Monday
        {1767225600, 4},             // 1 January 2026, 00:00 UTC: a Thursday
    };
    for (const Case& k : cases) {
      SCOPED_TRACE(k.unixSeconds);
      now = k.unixSeconds;
      core.sent.clear();
      core.RoleLoggedIn(c, *role);
      ASSERT_EQ(core.sent.size(), 1u);
      const auto* day = dynamic_cast<const role::msg::SDayOfWeek*>(core.sent[0].get());
      ASSERT_NE(day, nullptr);
      EXPECT_EQ(day->dayOfWeek, k.day);
    }
  }
  std::filesystem::remove_all(root);
}

TEST(ActivityModuleTest, AWorldWithoutACalendarTellsNoDay) {
  const auto root = moduletest::TestFolder("activity_module_none_");
  {
    moduletest::StoredCore core(root / "world", root / "data");
    auto module = tools::MakeActivityModule();
    module->Install(core);
    tools::GameRole* role = core.MakeRole("u", 10001);
    tools::GameConnection c;
    c.id = 1;
    c.roleId = 10001;
    core.RoleLoggedIn(c, *role);
    EXPECT_TRUE(core.sent.empty());
  }
  std::filesystem::remove_all(root);
}

}  // namespace
