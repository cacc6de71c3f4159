// NoticesModule: the sample world's notices (notice.msg) and notifications (notification.msg).
//   at the role's login  SNoticeInfo (the role's like-reward chances, no time counted) and the
//                        two sample system notices (SNoticeAdd)
//   at the first map entry after the login
//                        a spoken broadcast (SNoticeTTS), once per login (the day's sign-in is
//                        told by the welfare module)
//   CNoticeReward        with a chance left: one chance taken, SNoticeInfo with the count left,
//                        kRewardSilver silver paid through the purses' keeper, then
//                        SNoticeReward with that drop; with none, SNoticeErrorMessage
//                        REWARD_RECEIVED
//   CGetSystemTime       SGetSystemTime: the server's clock (GameServerOptions::clock, else the
//                        system's) in whole Unix seconds
// The login's and the map's parts run only in a world with a notice table (tables/NoticeCfg.json);
// the requests are answered in any world.
// Its section of the stored role: "notices" (the chances left; a new role has kChances).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "engine/Fields.h"
#include "features/recharge/notice/NoticeMsg.h"

namespace tools {

namespace {

using namespace notice::msg;

constexpr std::int32_t kChances = 1;
constexpr std::int32_t kRewardSilver = 100;
constexpr std::int32_t kSilver = 1;  // cfg::Currency

struct NoticeState {
  std::int32_t leftTimes = kChances;
  static constexpr auto fields = engine::FieldList<&NoticeState::leftTimes>{};
};

class NoticesModule final : public FeatureModule {
 public:
  NoticesModule() : FeatureModule("NoticesModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(notice::msg::Register);
    state_ = core.Accounts().AddSection<NoticeState>("notices", [] { return NoticeState{}; });
    std::error_code error;
    told_ =
        std::filesystem::exists(core.ServerOptions().worldDir / "tables" / "NoticeCfg.json", error);
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { Login(c, role); });
    core.OnMapEntered([this](GameConnection& c, const GameRole&, std::int32_t) { Greet(c); });
    Serve<CNoticeReward>("Reward", &NoticesModule::Reward);
    core.On<CGetSystemTime>([this](GameConnection& c, const CGetSystemTime&) {
      SGetSystemTime reply;
      reply.systemTime = static_cast<std::int32_t>(core_->UnixSeconds());
      core_->Send(c, reply);
    });
  }

  void ConnectionClosed(const GameConnection& c) override { greet_.erase(c.id); }

 private:
  void Info(GameConnection& c, std::int32_t left) {
    SNoticeInfo info;
    info.leftTimes = left;
    core_->Send(c, info);
  }

  void Login(GameConnection& c, const GameRole& role) {
    if (!told_) return;
    Info(c, state_.Of(role).leftTimes);
    for (const char* text : {"武林大会将于今晚开启", "夫妻争霸赛报名已经开始"}) {
      SNoticeAdd add;
      add.notice.content = text;
      core_->Send(c, add);
    }
    greet_.insert(c.id);
  }

  void Greet(GameConnection& c) {
    if (greet_.erase(c.id) == 0) return;
    SNoticeTTS broadcast;
    broadcast.content = "江湖传闻：青石镇来了一位神秘商人";
    core_->Send(c, broadcast);
    core_->Log(Head(c, "Greet") + "broadcast sent");
  }

  void Reward(GameConnection& c, GameRole& role, const CNoticeReward&) {
    NoticeState& s = state_.Of(role);
    if (s.leftTimes < 1) {
      SNoticeErrorMessage refusal;
      refusal.errorCode = ErrorType::REWARD_RECEIVED;
      core_->Send(c, refusal);
      core_->Log(Head(c, "Reward") + "no chance left");
      return;
    }
    --s.leftTimes;
    core_->Changed(GameCore::Write::Now);
    Info(c, s.leftTimes);
    SNoticeReward reward;
    std::string why;
    if (core_->GiveMoney(c, role, kSilver, kRewardSilver, &why))
      reward.dropInfo.silver = kRewardSilver;
    else
      core_->Log(Head(c, "Reward") + "no silver paid: " + why);
    core_->Send(c, reward);
    core_->Log(Head(c, "Reward") + "liked; " + std::to_string(s.leftTimes) + " chances left");
  }

  RoleSection<NoticeState> state_;
  // The connections whose role has logged in and not yet entered a map.
  std::set<std::int64_t> greet_;
  // The world has notices to tell.
  bool told_ = false;
};

}  // namespace

std::unique_ptr<GameModule> MakeNoticesModule() {
  return std::make_unique<NoticesModule>();
}

}  // namespace tools
