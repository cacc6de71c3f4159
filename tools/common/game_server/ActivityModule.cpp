// ActivityModule: the activity calendar's day, the festival, the treasure hunt and the invite
// campaign of the sample world.
//   at the role's login  role.msg.SDayOfWeek: today's day of the week on the server's clock
//                        (GameServerOptions::clock, else the system's), in UTC+8, the server's
//                        zone: 0 Sunday to 6 Saturday. Not in a world without a calendar
//                        (no tables/ActivityCfg.json)
//                        role.msg.SFestival: the first festival of tables/FestivalActivityCfg.json
//                        (none without that table)
//   CGetActivityTreasureHunt  SGetActivityTreasureHunt: open with the first activity of
//                        tables/ActivityBaseInfoCfg.json, the role's round, its draws in the round
//                        and the last round of the prize pools of this server
//                        (tables/ActivityTreasureHuntingCfg.json); closed without those tables
//   CTreasureHuntDraw    the activity's cost taken through the bags' keeper, then the first pool
//                        of the round not drawn out given (its prizes through the bags' keeper)
//                        and STreasureHuntDraw; the draw that empties the round is the special
//                        one and renews it (the next round, past the last one the last one's
//                        pools again); the cost, the prize and the draw are one write. A draw
//                        refused (another activity, the cost not held, a prize the bag cannot
//                        hold, no pool) changes nothing, is logged and answered with no prize,
//                        so the client waits no more
//   CGetTreasureHuntRank SGetTreasureHuntRank: the role by its score (10 a draw) among two
//                        sample players
//   CGetActivityInvite   SGetActivityInvite: the first campaign of tables/ActivityInviteCfg.json
//                        (none without the table)
//   CGetActivityInviteInfo  SGetActivityInviteInfo: kInvited players invited, the role's share
//                        link, the rewards claimed and the next one (the first key of the
//                        campaign's inviteReward not claimed, -1 once all are)
//   CActivityInviteReceiveReward  every key not claimed that kInvited reaches is claimed (the
//                        drops are not paid: the sample has no drop keeper) and
//                        SActivityInviteReceiveReward names them; none when nothing is left
// The calendar's rows are the client's tables/ActivityCfg.json; which of them the player hears
// today follows from their weekTime and this day.
// Its section of the stored role: "activity" (the hunt's round, draws and score, the invite
// rewards claimed).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "common/game_server/ZonedTimes.h"
#include "config/ActivityTables.h"
#include "engine/Fields.h"
#include "features/activities/ActivityMsg.h"
#include "net/RoleMsg.h"

namespace tools {

namespace {

using namespace activity::msg;

// The players the sample role has invited.
constexpr std::int32_t kInvited = 3;
constexpr std::int32_t kScorePerDraw = 10;

struct ActivityState {
  std::int32_t round = 1;
  std::map<std::int32_t, std::int32_t> draws;  // pool index -> draws in the round
  std::int32_t score = 0;
  std::vector<std::int32_t> claimed;  // invite reward keys
  static constexpr auto fields =
      engine::FieldList<&ActivityState::round, &ActivityState::draws, &ActivityState::score,
                        &ActivityState::claimed>{};
};

class ActivityModule final : public FeatureModule {
 public:
  ActivityModule() : FeatureModule("ActivityModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(role::msg::Register);
    core.Speaks(activity::msg::Register);
    state_ = core.Accounts().AddSection<ActivityState>("activity", [] { return ActivityState{}; });
    Load();
    core.OnRoleLogin([this](GameConnection& c, const GameRole&) {
      if (calendar_) {
        role::msg::SDayOfWeek day;
        day.dayOfWeek = DayOfWeek(core_->UnixSeconds());
        core_->Send(c, day);
      }
      if (!festivals_.empty()) {
        role::msg::SFestival festival;
        festival.festivalActivityCfgId = festivals_.begin()->first;
        core_->Send(c, festival);
      }
    });
    Serve<CGetActivityTreasureHunt>("Hunt", &ActivityModule::Hunt);
    Serve<CTreasureHuntDraw>("Draw",
                             [this](GameConnection& c, GameRole& role, const CTreasureHuntDraw& m) {
                               Draw(c, role, m.activityId);
                             });
    Serve<CGetTreasureHuntRank>("Rank", &ActivityModule::Rank);
    core.On<CGetActivityInvite>([this](GameConnection& c, const CGetActivityInvite&) {
      SGetActivityInvite reply;
      if (!invites_.empty()) reply.activityIdList = {invites_.begin()->first};
      core_->Send(c, reply);
    });
    Serve<CGetActivityInviteInfo>(
        "InviteInfo", [this](GameConnection& c, GameRole& role, const CGetActivityInviteInfo& m) {
          InviteInfo(c, role, m.activityId);
        });
    Serve<CActivityInviteReceiveReward>(
        "Claim", [this](GameConnection& c, GameRole& role, const CActivityInviteReceiveReward& m) {
          Claim(c, role, m.activityId);
        });
  }

  // 1 January 1970 was a Thursday (4).
  static std::int32_t DayOfWeek(std::int64_t unixSeconds) {
    const std::int64_t days = (unixSeconds + kServerZoneSeconds) / 86400;
    return static_cast<std::int32_t>(((days + 4) % 7 + 7) % 7);
  }

 private:
  void Load() {
    const std::filesystem::path dir = TablesDir();
    const content::Log log = ContentLog();
    std::error_code error;
    calendar_ = std::filesystem::exists(dir / "ActivityCfg.json", error);
    auto read = [&](const char* file, auto& rows) {
      using Row = typename std::decay_t<decltype(rows)>::mapped_type;
      if (std::filesystem::exists(dir / file, error))
        rows = content::ReadTable<Row>(dir / file, "ActivityModule.Load", log);
    };
    read("FestivalActivityCfg.json", festivals_);
    read("ActivityBaseInfoCfg.json", hunts_);
    read("ActivityInviteCfg.json", invites_);
    std::map<std::int32_t, cfg::ActivityTreasureHuntingCfg> pools;
    read("ActivityTreasureHuntingCfg.json", pools);
    for (const auto& [index, pool] : pools)
      if (pool.serverId == core_->World().serverId) {
        pools_.push_back(pool);
        lastRound_ = std::max(lastRound_, pool.rounds);
      }
  }

  // The pools of the role's round (past the last round, the last round's).
  std::vector<const cfg::ActivityTreasureHuntingCfg*> PoolsOf(std::int32_t round) const {
    const std::int32_t r = std::min(round, lastRound_);
    std::vector<const cfg::ActivityTreasureHuntingCfg*> out;
    for (const auto& pool : pools_)
      if (pool.rounds == r) out.push_back(&pool);
    return out;
  }

  void Hunt(GameConnection& c, GameRole& role, const CGetActivityTreasureHunt&) {
    SGetActivityTreasureHunt reply;
    reply.openState = !hunts_.empty() && !pools_.empty();
    if (reply.openState) {
      const ActivityState& s = state_.Of(role);
      reply.activityId = hunts_.begin()->first;
      reply.roundsCount = s.round;
      reply.lotteryRecord = s.draws;
      reply.maxNound = lastRound_;
    }
    core_->Send(c, reply);
  }

  void Draw(GameConnection& c, GameRole& role, std::int32_t activityId) {
    ActivityState& s = state_.Of(role);
    STreasureHuntDraw reply;
    reply.roundsCount = s.round;
    reply.lotteryRecord = s.draws;
    const auto refuse = [&](const std::string& why) {
      core_->Log(Head(c, "Draw") + why);
      core_->Send(c, reply);
    };
    const auto hunt = hunts_.find(activityId);
    if (hunt == hunts_.end()) return refuse("no treasure hunt " + std::to_string(activityId));
    const auto pools = PoolsOf(s.round);
    const auto next = std::find_if(pools.begin(), pools.end(), [&](const auto* p) {
      const auto it = s.draws.find(p->index);
      return (it == s.draws.end() ? 0 : it->second) < p->rewardNum;
    });
    if (next == pools.end()) return refuse("no prize left in round " + std::to_string(s.round));
    const cfg::ActivityTreasureHuntingCfg& pool = **next;
    std::map<std::int32_t, std::int32_t> prize;
    if (const auto prizes = Utils::GetArrayStringToDic(pool.itemReward))
      prize.insert(prizes->begin(), prizes->end());
    // A prize the bag cannot hold refuses the draw before its cost is taken.
    std::string why;
    if (!prize.empty() && !core_->CanGiveItems(role, prize, &why))
      return refuse("the prize does not fit in the bag: " + why);
    if (!core_->TakeItems(c, role, {{hunt->second.costItemId, hunt->second.costItemNum}}, &why))
      return refuse("the cost is not paid: " + why);
    ++s.draws[pool.index];
    s.score += kScorePerDraw;
    if (!prize.empty() && !core_->GiveItems(c, role, prize, &why))
      core_->Log(Head(c, "Draw") + "the prize is not given: " + why);
    const bool drawnOut = std::all_of(pools.begin(), pools.end(), [&](const auto* p) {
      const auto it = s.draws.find(p->index);
      return it != s.draws.end() && it->second >= p->rewardNum;
    });
    if (drawnOut) {
      ++s.round;
      s.draws.clear();
    }
    core_->Changed(GameCore::Write::Now);
    reply.roundsCount = s.round;
    reply.lotteryRecord = s.draws;
    reply.rewardItem = pool.itemReward;
    reply.cfgIdIndex = pool.index;
    reply.refresh = drawnOut;
    reply.isSpecialReward = drawnOut;
    core_->Send(c, reply);
    core_->Log(Head(c, "Draw") + "pool " + std::to_string(pool.index) +
               (drawnOut ? ", the round is renewed" : ""));
  }

  void Rank(GameConnection& c, GameRole& role, const CGetTreasureHuntRank&) {
    std::vector<TreasureHuntRankInfo> ranks = {{"萧远", "xiao1 yuan3", 30},
                                               {"顾长风", "gu4 chang2 feng1", 20}};
    const std::int32_t score = state_.Of(role).score;
    if (score > 0) ranks.push_back({role.name, "", score});
    std::stable_sort(ranks.begin(), ranks.end(),
                     [](const auto& a, const auto& b) { return a.score > b.score; });
    SGetTreasureHuntRank reply;
    reply.rankList = std::move(ranks);
    core_->Send(c, reply);
  }

  // The campaign's reward keys in their order.
  std::vector<std::int32_t> KeysOf(std::int32_t activityId) const {
    std::vector<std::int32_t> keys;
    const auto row = invites_.find(activityId);
    if (row == invites_.end()) return keys;
    for (const auto& step : cfg::ActivityInviteCfg::RewardSteps(row->second))
      keys.push_back(step.step);
    return keys;
  }

  void InviteInfo(GameConnection& c, GameRole& role, std::int32_t activityId) {
    const ActivityState& s = state_.Of(role);
    SGetActivityInviteInfo reply;
    reply.activityId = activityId;
    reply.inviteCount = kInvited;
    reply.receiveRewardList = s.claimed;
    reply.shareAppUrl = "https://invite.example/join?role=" + std::to_string(role.roleId);
    reply.currentReward = -1;
    for (const std::int32_t key : KeysOf(activityId))
      if (std::find(s.claimed.begin(), s.claimed.end(), key) == s.claimed.end()) {
        reply.currentReward = key;
        break;
      }
    core_->Send(c, reply);
  }

  void Claim(GameConnection& c, GameRole& role, std::int32_t activityId) {
    ActivityState& s = state_.Of(role);
    SActivityInviteReceiveReward reply;
    reply.activityId = activityId;
    for (const std::int32_t key : KeysOf(activityId))
      if (key <= kInvited &&
          std::find(s.claimed.begin(), s.claimed.end(), key) == s.claimed.end()) {
        s.claimed.push_back(key);
        reply.rewardIdList.push_back(key);
      }
    if (!reply.rewardIdList.empty()) core_->Changed(GameCore::Write::Now);
    reply.receiveRewardList = s.claimed;
    core_->Send(c, reply);
    core_->Log(Head(c, "Claim") + std::to_string(reply.rewardIdList.size()) + " rewards claimed");
  }

  RoleSection<ActivityState> state_;
  bool calendar_ = false;
  std::map<std::int32_t, cfg::FestivalActivityCfg> festivals_;
  std::map<std::int32_t, cfg::ActivityBaseInfoCfg> hunts_;
  std::map<std::int32_t, cfg::ActivityInviteCfg> invites_;
  std::vector<cfg::ActivityTreasureHuntingCfg> pools_;
  std::int32_t lastRound_ = 0;
};

}  // namespace

std::unique_ptr<GameModule> MakeActivityModule() {
  return std::make_unique<ActivityModule>();
}

}  // namespace tools
