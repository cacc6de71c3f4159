// WelfareModule: the welfare activities of the sample world that the role's login announces and
// the requests that claim them.
//   the login      SEveryDaySignOpen (row kSignCfg of seven days, today index kSignToday) and
//                  SEveryDaySignInfo (the days taken, the make-up used, the period around the
//                  server's clock); SOnlineTimeOpen (row kTimeCfg) and SOnlineTimeInfo (the tasks
//                  claimed, the seconds online so far: counted from this login); SRecommend (the
//                  recommender named, none at first, and the counts kNamedNum, kQualifiedNum)
//   the first map entry after the login (with the sign-in row): a notification (SNotification
//                  with its raw message) of today's sign-in: its reward given, or not yet taken
//   CEveryDaySignReward  today, or a missed day while the make-up is unused and the role holds
//                  the row's replenishGold (taken through the purses): SEveryDaySignReward with
//                  the day's reward; a taken day, a day to come or a used make-up: refused
//   CEveryDaySignFullReward  every day taken and the reward not yet: SEveryDaySignFullReward,
//                  then SEveryDaySignInfo with fullReward set
//   COnlineTimeReward  a task the row holds, unclaimed and due by the seconds online:
//                  SOnlineTimeReward with its reward
//   the login      SAccCost (row kCostCfg counting gold, kSpent spent in the period around the
//                  server's clock, in zoned times, ZonedTimes.h, the grades claimed)
//   CAccCostGetReward  a grade of the row, unclaimed and reached by kSpent: SAccCostGetReward
//                  Success with its drop; otherwise the refusal's code (LazyWeight, AlreadyGet,
//                  NotOpen for another row)
//   CCheckActivity  today's activities (the rows of ActivityNoticeCfg.json) in a world with that
//                  table, none coming: SCheckActivity
//   CActivityRankList  the rows of ActivityRankCfg.json: SActivityRankList with their ids
//   CActivityRank  a listed ranking: SActivityRank with the sample roles kRanked in place order
//   CSetRecommend  kReferral (a sample role) is named: SSetRecommend Success with it; the role's
//                  own id, an unknown one NotExist; a second naming HaveSet
//   CGetGift       kGoodCode once per role: Succeed, its reward kGiftDrop credited (the local
//                  server has no mail to send it by); kUsedCode, or kGoodCode a second time:
//                  AlreadyUsed; any other code NotExist
// A world without a table announces nothing of its activity. Every reward is the row's drop of
// tables/DropMainCfg.json (its silver, credited through the purses). A refusal sends nothing and is
// logged. Its section of the stored role: "welfare".
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "common/game_server/SilverDrops.h"
#include "common/game_server/ZonedTimes.h"
#include "config/ItemTables.h"
#include "config/RechargeTables.h"
#include "engine/Fields.h"
#include "features/recharge/notice/NotificationMsg.h"
#include "features/recharge/welfare/AccCostMsg.h"
#include "features/recharge/welfare/ActivityNoticeMsg.h"
#include "features/recharge/welfare/OnlineTimeMsg.h"
#include "features/recharge/welfare/RecommendMsg.h"
#include "features/recharge/welfare/SignMsg.h"
#include "net/GiftMsg.h"
#include "net/RankMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kSignCfg = 1;
constexpr std::int32_t kSignToday = 2;  // the third of the seven days
constexpr std::int32_t kTimeCfg = 1;
constexpr std::int32_t kNamedNum = 2;
constexpr std::int32_t kQualifiedNum = 1;
constexpr std::int64_t kDay = 86400;
constexpr std::int32_t kCostCfg = 1;
constexpr std::int32_t kSpent = 150;  // the gold the sample role has spent in the period

// The sample role a player may name as recommender.
struct Referral {
  std::int64_t roleId;
  const char* name;
  std::int32_t gsId;
};
constexpr Referral kReferral{94002, "楚留香", 1};

// The sample world's gift codes (the client sends them upper-cased): one to redeem, and one
// that another player has redeemed already.
constexpr const char* kGoodCode = "FULI2027";
constexpr const char* kUsedCode = "YIYONG2026";
constexpr std::int32_t kGiftDrop = 83259;

// The sample roles on every running activity ranking, in place order, with their scores.
struct Ranked {
  std::int64_t roleId;
  const char* name;
  const char* pinyin;
  std::int32_t score;
};
constexpr Ranked kRanked[] = {{94001, "云中鹤", "yun2 zhong1 he4", 980},
                              {94003, "花满楼", "hua1 man3 lou2", 760},
                              {94005, "西门雪", "xi1 men2 xue3", 540}};

struct WelfareState {
  std::set<std::int32_t> signedDays;
  bool fullReward = false;
  bool replenished = false;
  std::set<std::int32_t> onlineClaimed;
  std::int64_t recommender = 0;  // 0: none named
  std::set<std::int32_t> costClaimed;
  std::set<std::string> giftCodes;  // the codes the role has redeemed
  static constexpr auto fields =
      engine::FieldList<&WelfareState::signedDays, &WelfareState::fullReward,
                        &WelfareState::replenished, &WelfareState::onlineClaimed,
                        &WelfareState::recommender, &WelfareState::costClaimed,
                        &WelfareState::giftCodes>{};
};

class WelfareModule final : public FeatureModule {
 public:
  WelfareModule() : FeatureModule("WelfareModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    Load();
    core.Speaks(sign::msg::Register);
    core.Speaks(onlinetime::msg::Register);
    core.Speaks(recommend::msg::Register);
    core.Speaks(acccost::msg::Register);
    core.Speaks(activitynotice::msg::Register);
    core.Speaks(rank::msg::RegisterActivityRanks);
    core.Speaks(operation::gift::msg::Register);
    core.Speaks(notification::msg::Register);
    state_ = core.Accounts().AddSection<WelfareState>("welfare", [] { return WelfareState{}; });
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { Login(c, role); });
    core.OnMapEntered(
        [this](GameConnection& c, const GameRole& role, std::int32_t) { TellSignIn(c, role); });
    core.On<sign::msg::CEveryDaySignReward>(
        [this](GameConnection& c, const sign::msg::CEveryDaySignReward& m) { Sign(c, m); });
    core.On<sign::msg::CEveryDaySignFullReward>(
        [this](GameConnection& c, const sign::msg::CEveryDaySignFullReward&) { Full(c); });
    core.On<onlinetime::msg::COnlineTimeReward>(
        [this](GameConnection& c, const onlinetime::msg::COnlineTimeReward& m) { Online(c, m); });
    core.On<acccost::msg::CAccCostGetReward>(
        [this](GameConnection& c, const acccost::msg::CAccCostGetReward& m) { Cost(c, m); });
    core.On<activitynotice::msg::CCheckActivity>(
        [this](GameConnection& c, const activitynotice::msg::CCheckActivity& m) {
          activitynotice::msg::SCheckActivity reply;
          if (m.activitytype == activitynotice::msg::CCheckActivity::Today)
            for (const auto& row : notices_) reply.activityList.push_back(row.first);
          core_->Send(c, reply);
        });
    core.On<rank::msg::CActivityRankList>(
        [this](GameConnection& c, const rank::msg::CActivityRankList&) {
          rank::msg::SActivityRankList reply;
          for (const auto& row : ranks_) reply.activityId.push_back(row.first);
          core_->Send(c, reply);
        });
    core.On<rank::msg::CActivityRank>(
        [this](GameConnection& c, const rank::msg::CActivityRank& m) { Rank(c, m); });
    core.On<operation::gift::msg::CGetGift>(
        [this](GameConnection& c, const operation::gift::msg::CGetGift& m) { Gift(c, m); });
    core.On<recommend::msg::CSetRecommend>(
        [this](GameConnection& c, const recommend::msg::CSetRecommend& m) { Recommend(c, m); });
  }

  void ConnectionClosed(const GameConnection& c) override {
    loginAt_.erase(c.id);
    tellSignIn_.erase(c.id);
  }

 private:
  void Load() {
    const fs::path dir = TablesDir();
    const content::Log log = ContentLog();
    const char* where = "WelfareModule.Load";
    drops_ = content::ReadTable<cfg::DropMainCfg>(dir / "DropMainCfg.json", where, log);
    signs_ = content::ReadTable<cfg::EveryDaySignCfg>(dir / "EveryDaySignCfg.json", where, log);
    times_ = content::ReadTable<cfg::TimeTaskCfg>(dir / "TimeTaskCfg.json", where, log);
    notices_ =
        content::ReadTable<cfg::ActivityNoticeCfg>(dir / "ActivityNoticeCfg.json", where, log);
    ranks_ = content::ReadTable<cfg::ActivityRankCfg>(dir / "ActivityRankCfg.json", where, log);
    costs_ = content::ReadTable<cfg::AccCostCfg>(dir / "AccCostCfg.json", where, log);
    referral_ =
        !content::ReadTable<cfg::RecommendCfg>(dir / "RecommendCfg.json", where, log).empty();
  }

  const cfg::EveryDaySignCfg* SignRow() const {
    auto it = signs_.find(kSignCfg);
    return it != signs_.end() ? &it->second : nullptr;
  }
  const cfg::TimeTaskCfg* TimeRow() const {
    auto it = times_.find(kTimeCfg);
    return it != times_.end() ? &it->second : nullptr;
  }

  void SendSignInfo(GameConnection& c, const WelfareState& s) {
    const std::int64_t now = core_->UnixSeconds();
    sign::msg::SEveryDaySignInfo info;
    info.hasRewardIndexes = s.signedDays;
    info.fullReward = s.fullReward;
    info.isReplenished = s.replenished;
    info.beginTime = static_cast<std::int32_t>(now - kSignToday * kDay);
    info.endTime = static_cast<std::int32_t>(now + (7 - kSignToday) * kDay);
    core_->Send(c, info);
  }

  void Login(GameConnection& c, const GameRole& role) {
    const WelfareState& s = state_.Of(role);
    if (SignRow() != nullptr) {
      sign::msg::SEveryDaySignOpen open;
      open.isOpen = true;
      open.cfgId = kSignCfg;
      open.curRewardIndex = kSignToday;
      core_->Send(c, open);
      SendSignInfo(c, s);
      tellSignIn_.insert(c.id);
    }
    if (TimeRow() != nullptr) {
      loginAt_[c.id] = core_->ClockSeconds();
      onlinetime::msg::SOnlineTimeOpen open;
      open.isOpen = true;
      open.cfgId = kTimeCfg;
      core_->Send(c, open);
      const std::int64_t now = core_->UnixSeconds();
      onlinetime::msg::SOnlineTimeInfo info;
      info.hasRewardIndexes = s.onlineClaimed;
      info.totalOnlineTime = 0;
      info.beginTime = static_cast<std::int32_t>(now - kDay);
      info.endTime = static_cast<std::int32_t>(now + kDay);
      core_->Send(c, info);
    }
    if (costs_.count(kCostCfg) != 0) {
      const std::int64_t now = core_->UnixSeconds();
      acccost::msg::SAccCost cost;
      cost.costCfgId = kCostCfg;
      cost.costNum = kSpent;
      cost.gotSet = s.costClaimed;
      cost.startTime = ZonedTime(now - kDay);
      cost.endTime = ZonedTime(now + 6 * kDay);
      cost.isOpen = true;
      core_->Send(c, cost);
    }
    if (!referral_) return;
    recommend::msg::SRecommend rec;
    if (s.recommender == kReferral.roleId) rec.recommendRoleInfo = ReferralInfo();
    rec.recommendedNum = kNamedNum;
    rec.qualifiedRecommendedNum = kQualifiedNum;
    core_->Send(c, rec);
  }

  // Once per login, when the role's map is there to hear it: whether today's sign-in was taken.
  void TellSignIn(GameConnection& c, const GameRole& role) {
    if (tellSignIn_.erase(c.id) == 0) return;
    const bool taken = state_.Of(role).signedDays.count(kSignToday) != 0;
    notification::msg::SNotification note;
    note.notification.message = taken ? "今日签到奖励已经发放" : "今日签到奖励尚未领取";
    core_->Send(c, note);
    core_->Log(Head(c, "TellSignIn") +
               (taken ? "today's reward given" : "today's reward not taken"));
  }

  static recommend::msg::RecommendRoleInfo ReferralInfo() {
    recommend::msg::RecommendRoleInfo info;
    info.roleId = kReferral.roleId;
    info.name = kReferral.name;
    info.gsId = kReferral.gsId;
    return info;
  }

  // The drop's silver credited through the purses; an empty record for 0 or a missing row.
  drop::msg::DropInfo Pay(GameConnection& c, GameRole& role, std::int32_t dropId) {
    return PaySilverDrop(*core_, c, role, drops_, dropId, Head(c, "Pay"));
  }

  void Sign(GameConnection& c, const sign::msg::CEveryDaySignReward& m) {
    GameRole* role = core_->RoleOf(c);
    const cfg::EveryDaySignCfg* row = SignRow();
    if (role == nullptr || row == nullptr) {
      core_->Log(Head(c, "Sign") + "no role or no sign-in; ignored");
      return;
    }
    WelfareState& s = state_.Of(*role);
    const int day = m.rewardIndex;
    std::string why;
    if (day < 0 || day >= static_cast<int>(row->dropIds.size()) || day > kSignToday)
      why = "day " + std::to_string(day) + " cannot be signed";
    else if (s.signedDays.count(day) != 0)
      why = "day " + std::to_string(day) + " is taken";
    else if (day != kSignToday && s.replenished)
      why = "the make-up is used";
    else if (day != kSignToday && !core_->TakeGold(c, *role, row->replenishGold, &why))
      why = "the make-up is not paid: " + why;
    if (!why.empty()) {
      core_->Log(Head(c, "Sign") + "refused: " + why);
      return;
    }
    if (day != kSignToday) s.replenished = true;
    s.signedDays.insert(day);
    core_->Changed(GameCore::Write::Now);
    sign::msg::SEveryDaySignReward reply;
    reply.rewardIndex = day;
    reply.dropInfo = Pay(c, *role, row->dropIds[static_cast<std::size_t>(day)]);
    core_->Send(c, reply);
    core_->Log(Head(c, "Sign") + "day " + std::to_string(day) + " signed");
  }

  void Full(GameConnection& c) {
    GameRole* role = core_->RoleOf(c);
    const cfg::EveryDaySignCfg* row = SignRow();
    if (role == nullptr || row == nullptr) return;
    WelfareState& s = state_.Of(*role);
    if (s.fullReward || s.signedDays.size() != row->dropIds.size()) {
      core_->Log(Head(c, "Full") + "refused: not every day taken, or taken already");
      return;
    }
    s.fullReward = true;
    core_->Changed(GameCore::Write::Now);
    sign::msg::SEveryDaySignFullReward reply;
    reply.dropInfo = Pay(c, *role, row->fullRewardId);
    core_->Send(c, reply);
    SendSignInfo(c, s);
  }

  void Online(GameConnection& c, const onlinetime::msg::COnlineTimeReward& m) {
    GameRole* role = core_->RoleOf(c);
    const cfg::TimeTaskCfg* row = TimeRow();
    if (role == nullptr || row == nullptr) return;
    WelfareState& s = state_.Of(*role);
    const int task = m.rewardIndex;
    // Counted from the login on this connection (a role logged in has one).
    const auto login = loginAt_.find(c.id);
    const double online = login == loginAt_.end() ? 0 : core_->ClockSeconds() - login->second;
    std::string why;
    if (task < 0 || task >= static_cast<int>(row->tasks.size()))
      why = "task " + std::to_string(task) + " is not in the row";
    else if (s.onlineClaimed.count(task) != 0)
      why = "task " + std::to_string(task) + " is claimed";
    else if (online < row->tasks[static_cast<std::size_t>(task)].onlineTime * 60.0)
      why = "task " + std::to_string(task) + " is not due";
    if (!why.empty()) {
      core_->Log(Head(c, "Online") + "refused: " + why);
      return;
    }
    s.onlineClaimed.insert(task);
    core_->Changed(GameCore::Write::Now);
    onlinetime::msg::SOnlineTimeReward reply;
    reply.rewardIndex = task;
    reply.dropInfo = Pay(c, *role, row->tasks[static_cast<std::size_t>(task)].dropId);
    core_->Send(c, reply);
  }

  void Cost(GameConnection& c, const acccost::msg::CAccCostGetReward& m) {
    GameRole* role = core_->RoleOf(c);
    auto row = costs_.find(kCostCfg);
    if (role == nullptr || row == costs_.end()) return;
    WelfareState& s = state_.Of(*role);
    const auto& grades = row->second.accCostList;
    acccost::msg::SAccCostGetReward reply;
    reply.costCfgId = m.costCfgId;
    reply.gears = m.gears;
    using R = acccost::msg::SAccCostGetReward;
    if (m.costCfgId != kCostCfg)
      reply.result = R::NotOpen;
    else if (m.gears < 0 || m.gears >= static_cast<int>(grades.size()) ||
             kSpent < grades[static_cast<std::size_t>(m.gears)].costNum)
      reply.result = R::LazyWeight;
    else if (s.costClaimed.count(m.gears) != 0)
      reply.result = R::AlreadyGet;
    else
      reply.result = R::Success;
    if (reply.result == R::Success) {
      s.costClaimed.insert(m.gears);
      core_->Changed(GameCore::Write::Now);
      reply.dropCfgId = grades[static_cast<std::size_t>(m.gears)].dropMainCfgId;
      Pay(c, *role, reply.dropCfgId);
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "Cost") + "grade " + std::to_string(m.gears) + ": result " +
               std::to_string(reply.result));
  }

  void Rank(GameConnection& c, const rank::msg::CActivityRank& m) {
    rank::msg::SActivityRank reply;
    reply.activityId = m.activityId;
    if (ranks_.count(m.activityId) != 0)
      for (const Ranked& r : kRanked) {
        role::msg::OtherRoleInfo info;
        info.roleId = r.roleId;
        info.roleName = r.name;
        info.roleNamePinYin = r.pinyin;
        info.rankScore = r.score;
        info.serverName = "一服";
        reply.currentRankList.push_back(info);
      }
    core_->Send(c, reply);
  }

  void Gift(GameConnection& c, const operation::gift::msg::CGetGift& m) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) return;
    WelfareState& s = state_.Of(*role);
    // The codes' results (cfg.GiftResult).
    constexpr std::int32_t kSucceed = 0, kNotExist = 4, kAlreadyUsed = 5;
    operation::gift::msg::SGetGift reply;
    if (m.code == kUsedCode || (m.code == kGoodCode && s.giftCodes.count(m.code) != 0)) {
      reply.result = kAlreadyUsed;
    } else if (m.code != kGoodCode) {
      reply.result = kNotExist;
    } else {
      reply.result = kSucceed;
      s.giftCodes.insert(m.code);
      core_->Changed(GameCore::Write::Now);
      Pay(c, *role, kGiftDrop);
    }
    core_->Send(c, reply);
    // The code itself is not logged: a good one is as good as its reward.
    core_->Log(Head(c, "Gift") + "result " + std::to_string(reply.result));
  }

  void Recommend(GameConnection& c, const recommend::msg::CSetRecommend& m) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr || !referral_) return;
    WelfareState& s = state_.Of(*role);
    recommend::msg::SSetRecommend reply;
    if (s.recommender != 0) {
      reply.result = recommend::msg::SSetRecommend::HaveSet;
    } else if (m.recommendRoleId != kReferral.roleId) {
      reply.result = recommend::msg::SSetRecommend::NotExist;
    } else {
      s.recommender = kReferral.roleId;
      core_->Changed(GameCore::Write::Now);
      reply.result = recommend::msg::SSetRecommend::Success;
      reply.recommendRoleInfo = ReferralInfo();
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "Recommend") + "result " + std::to_string(reply.result));
  }

  RoleSection<WelfareState> state_;
  std::map<std::int32_t, cfg::DropMainCfg> drops_;
  std::map<std::int32_t, cfg::EveryDaySignCfg> signs_;
  std::map<std::int32_t, cfg::TimeTaskCfg> times_;
  std::map<std::int64_t, double> loginAt_;  // connection id -> when its role logged in
  // The connections whose role has logged in and not yet heard of today's sign-in.
  std::set<std::int64_t> tellSignIn_;
  std::map<std::int32_t, cfg::AccCostCfg> costs_;
  std::map<std::int32_t, cfg::ActivityNoticeCfg> notices_;
  std::map<std::int32_t, cfg::ActivityRankCfg> ranks_;
  bool referral_ = false;  // the world has the referral's table
};

}  // namespace

std::unique_ptr<GameModule> MakeWelfareModule() {
  return std::make_unique<WelfareModule>();
}

}  // namespace tools
