// ActivityModule: the activity calendar's day of the sample world.
//   at the role's login  role.msg.SDayOfWeek: today's day of the week on the server's clock
//                        (GameServerOptions::clock, else the system's), in UTC+8, the server's
//                        zone: 0 Sunday to 6 Saturday. Not in a world without a calendar
//                        (no tables/ActivityCfg.json)
// The calendar's rows are the client's tables/ActivityCfg.json; which of them the player hears
// today follows from their weekTime and this day.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "common/game_server/GameCore.h"
#include "net/RoleMsg.h"

namespace tools {

namespace {

// The server's zone: eight hours east of UTC.
constexpr std::int64_t kZoneSeconds = 8 * 3600;

class ActivityModule final : public GameModule {
 public:
  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(role::msg::Register);
    if (!std::filesystem::exists(core.ServerOptions().worldDir / "tables" / "ActivityCfg.json"))
      return;
    core.OnRoleLogin([this](GameConnection& c, const GameRole&) {
      role::msg::SDayOfWeek day;
      day.dayOfWeek = DayOfWeek(core_->UnixSeconds());
      core_->Send(c, day);
    });
  }

  // 1 January 1970 was a Thursday (4).
  static std::int32_t DayOfWeek(std::int64_t unixSeconds) {
    const std::int64_t days = (unixSeconds + kZoneSeconds) / 86400;
    return static_cast<std::int32_t>(((days + 4) % 7 + 7) % 7);
  }

 private:
  GameCore* core_ = nullptr;
};

}  // namespace

std::unique_ptr<GameModule> MakeActivityModule() {
  return std::make_unique<ActivityModule>();
}

}  // namespace tools
