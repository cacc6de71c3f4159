// WorldLevelModule: the sample world's world level, the server-wide level that holds for a week.
//   at the role's login  role.msg.SWorldLevel: the first row (lowest id) of
//                        tables/WorldLevelCfg.json, its end the coming Monday 00:00 in the
//                        server's zone (UTC+8, on GameServerOptions::clock, else the system's),
//                        sent in the zone's form, and the role's stored world-level experience,
//                        0: nothing in the sample world stores experience past the world level.
//                        Nothing in a world without that table (or with no row in it)
// The client reads the row's level, the end and the pool on the role screen, and the level for
// the name of a reward's experience.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "common/game_server/ZonedTimes.h"
#include "config/RoleTables.h"
#include "net/RoleMsg.h"

namespace tools {

namespace {

class WorldLevelModule final : public FeatureModule {
 public:
  WorldLevelModule() : FeatureModule("WorldLevelModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(role::msg::Register);
    Load();
    core.OnRoleLogin([this](GameConnection& c, const GameRole&) {
      if (rows_.empty()) return;
      role::msg::SWorldLevel level;
      level.worldLevelCfgId = rows_.begin()->first;
      level.endTime = ZonedTime(WeekEnd(core_->UnixSeconds()));
      level.exp = 0;
      core_->Send(c, level);
      Note(c, "Login",
           "world level " + std::to_string(level.worldLevelCfgId) + " until " +
               std::to_string(level.endTime));
    });
  }

  // The first Monday 00:00 in the server's zone after `unixSeconds`, in Unix seconds.
  // 1 January 1970 was a Thursday: its zoned midnight starts day 0, Monday is day 4 of that week.
  static std::int64_t WeekEnd(std::int64_t unixSeconds) {
    constexpr std::int64_t kDay = 86400;
    const std::int64_t zoned = unixSeconds + kServerZoneSeconds;
    std::int64_t day = zoned / kDay - (zoned % kDay < 0 ? 1 : 0);
    const std::int64_t weekday = ((day + 3) % 7 + 7) % 7;  // 0 Monday .. 6 Sunday
    day += 7 - weekday;
    return day * kDay - kServerZoneSeconds;
  }

 private:
  void Load() {
    const std::filesystem::path file = TablesDir() / "WorldLevelCfg.json";
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return;
    rows_ = content::ReadTable<cfg::WorldLevelCfg>(file, "WorldLevelModule.Load", ContentLog());
    if (rows_.empty()) core_->Log("[WorldLevelModule.Load] WorldLevelCfg.json has no row");
  }

  std::map<std::int32_t, cfg::WorldLevelCfg> rows_;
};

}  // namespace

std::unique_ptr<GameModule> MakeWorldLevelModule() {
  return std::make_unique<WorldLevelModule>();
}

}  // namespace tools
