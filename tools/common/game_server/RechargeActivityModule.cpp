// RechargeActivityModule: the recharge reward activities and the growth fund of the sample world.
//   the role's login   SPermanentRecharge (the Consts PERMANENT_RECHARGE_CFG_ID row: everything
//                      the role has recharged, the grades taken), STodayRecharge (row
//                      kEveryday, its first day: what was recharged today, the day from the
//                      server's midnight), SStageRecharge (row kStage, running for kStageDays
//                      from the server's start) and SFund (row kFund, bought or not, the grades
//                      claimed); nothing of an activity whose table row the world lacks
//   a credited purchase  its price (hundredths) counts for all three activities, each told
//                      (SAddNewPermanentRecharge, SAddNewTodayRecharge, SAddNewStageRecharge).
//                      The sums are kept in 64 bits; a message tells at most the int32 it holds
//   CGetPermanentRechargeReward, CGetTodayRechargeReward, CGetStageRechargeReward  a grade of
//                      the running activity, with a reward, reached and not taken: the reply
//                      with its reward
//   CBuyFund           the current fund, not bought, the role holding the month card Consts
//                      BUY_FUND_NEED_MONTHCARD_LEVEL_ID (asked of the paid cards' keeper) and
//                      the fund's buyPrice in gold (taken through the purses): SBuyFund
//   CGetFundReward     a grade of the bought fund with a reward, its level and combat power
//                      reached, not claimed: SGetFundReward with its reward
// Every reward is the silver of its DropMainCfg.json row, credited through the purses. A refusal
// sends nothing and is logged. Its section of the stored role: "rechargeactivity".
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "common/game_server/SilverDrops.h"
#include "config/ItemTables.h"
#include "config/RechargeTables.h"
#include "engine/Fields.h"
#include "engine/Figures.h"
#include "features/recharge/pay/RechargeMsg.h"
#include "features/recharge/welfare/FundMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace recharge::msg;

constexpr std::int32_t kEveryday = 1;
constexpr std::int32_t kStage = 2;
constexpr std::int32_t kStageDays = 7;
constexpr std::int32_t kFund = 1;
constexpr std::int64_t kDay = 86400;

struct RechargeActivityState {
  std::int64_t permanent = 0;  // hundredths recharged, ever
  std::set<std::int32_t> permanentGot;
  std::int64_t today = 0;  // hundredths recharged on the day `day`
  std::int32_t day = 0;    // Unix days
  std::set<std::int32_t> todayGot;
  std::int64_t stage = 0;
  std::set<std::int32_t> stageGot;
  bool fundBought = false;
  std::set<std::int32_t> fundGot;
  static constexpr auto fields = engine::FieldList<
      &RechargeActivityState::permanent, &RechargeActivityState::permanentGot,
      &RechargeActivityState::today, &RechargeActivityState::day,
      &RechargeActivityState::todayGot, &RechargeActivityState::stage,
      &RechargeActivityState::stageGot, &RechargeActivityState::fundBought,
      &RechargeActivityState::fundGot>{};
};

// One grade as the claims read it: its amount (-1: no reward) and its reward.
struct Grade {
  std::int32_t need = -1;
  std::int32_t dropId = 0;
};

class RechargeActivityModule final : public FeatureModule {
 public:
  RechargeActivityModule() : FeatureModule("RechargeActivityModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    Load();
    core.Speaks(recharge::msg::RegisterPurchases);
    core.Speaks(fund::msg::Register);
    state_ = core.Accounts().AddSection<RechargeActivityState>(
        "rechargeactivity", [] { return RechargeActivityState{}; });
    started_ = core.UnixSeconds();
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { Login(c, role); });
    core.OnRecharged(
        [this](GameConnection& c, GameRole& role, std::int32_t paid) { Raise(c, role, paid); });
    core.On<CGetPermanentRechargeReward>(
        [this](GameConnection& c, const CGetPermanentRechargeReward& m) {
          Claim<SGetPermanentRechargeReward>(c, "Permanent", m.activityId, permanentId_,
                                             m.whichGrade, &RechargeActivityState::permanent,
                                             &RechargeActivityState::permanentGot);
        });
    core.On<CGetTodayRechargeReward>([this](GameConnection& c, const CGetTodayRechargeReward& m) {
      if (GameRole* role = core_->RoleOf(c)) Today(*role);
      Claim<SGetTodayRechargeReward>(c, "Today", m.activityId, kEveryday, m.whichGrade,
                                     &RechargeActivityState::today,
                                     &RechargeActivityState::todayGot);
    });
    core.On<CGetStageRechargeReward>([this](GameConnection& c, const CGetStageRechargeReward& m) {
      Claim<SGetStageRechargeReward>(c, "Stage", m.activityId, StageId(), m.whichGrade,
                                     &RechargeActivityState::stage,
                                     &RechargeActivityState::stageGot);
    });
    core.On<fund::msg::CBuyFund>(
        [this](GameConnection& c, const fund::msg::CBuyFund& m) { BuyFund(c, m); });
    core.On<fund::msg::CGetFundReward>(
        [this](GameConnection& c, const fund::msg::CGetFundReward& m) { FundReward(c, m); });
  }

 private:
  void Load() {
    const fs::path dir = TablesDir();
    const content::Log log = ContentLog();
    const char* where = "RechargeActivityModule.Load";
    if (!fs::exists(dir / "AccumulateRechargeCfg.json")) return;  // a world without them
    drops_ = content::ReadTable<cfg::DropMainCfg>(dir / "DropMainCfg.json", where, log);
    accumulates_ =
        content::ReadTable<cfg::AccumulateRechargeCfg>(dir / "AccumulateRechargeCfg.json", where, log);
    everydays_ =
        content::ReadTable<cfg::EverydayRechargeCfg>(dir / "EverydayRechargeCfg.json", where, log);
    funds_ = content::ReadTable<cfg::FundCfg>(dir / "FundCfg.json", where, log);
    permanentId_ = content::ReadIntConst(dir / "Consts.json", "PERMANENT_RECHARGE_CFG_ID", where, log);
    fundCard_ =
        content::ReadIntConst(dir / "Consts.json", "BUY_FUND_NEED_MONTHCARD_LEVEL_ID", where, log);
  }

  // The stage activity's id while it runs (0: none).
  std::int32_t StageId() const {
    return accumulates_.count(kStage) != 0 && core_->UnixSeconds() < started_ + kStageDays * kDay
               ? kStage
               : 0;
  }

  // Today's amount starts again at the server's midnight.
  void Today(GameRole& role) {
    RechargeActivityState& s = state_.Of(role);
    const std::int32_t day = static_cast<std::int32_t>(core_->UnixSeconds() / kDay);
    if (s.day == day) return;
    s.day = day;
    s.today = 0;
    s.todayGot.clear();
  }

  // The grades of an activity row by its id.
  std::vector<Grade> Grades(std::int32_t activityId) const {
    std::vector<Grade> out;
    if (activityId == kEveryday) {
      auto row = everydays_.find(kEveryday);
      if (row == everydays_.end() || row->second.whichDay.empty()) return out;
      for (const cfg::TotalRecharge& g : row->second.whichDay.front().reward)
        out.push_back({g.rechargeNumber, g.dropId});
      return out;
    }
    auto row = accumulates_.find(activityId);
    if (row == accumulates_.end()) return out;
    for (const cfg::TotalRechargeAndOpen& g : row->second.whichGrade)
      out.push_back({g.rechargeNumber, g.dropId});
    return out;
  }

  void Login(GameConnection& c, const GameRole& loggedIn) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr || role->roleId != loggedIn.roleId) return;
    Today(*role);
    const RechargeActivityState& s = state_.Of(*role);
    const std::int64_t now = core_->UnixSeconds();
    if (accumulates_.count(permanentId_) != 0) {
      SPermanentRecharge m;
      m.activityId = permanentId_;
      m.rechargeNumber = engine::ClampTo<std::int32_t>(s.permanent);
      m.gotSet = s.permanentGot;
      core_->Send(c, m);
    }
    if (everydays_.count(kEveryday) != 0) {
      STodayRecharge m;
      m.activityId = kEveryday;
      m.whichDay = 0;
      m.rechargeNumber = engine::ClampTo<std::int32_t>(s.today);
      m.gotSet = s.todayGot;
      m.openTime = static_cast<std::int32_t>(now / kDay * kDay);
      m.durationTime = static_cast<std::int32_t>(kDay);
      core_->Send(c, m);
    }
    if (accumulates_.count(kStage) != 0) {
      SStageRecharge m;
      m.activityId = StageId();
      if (m.activityId != 0) {
        m.rechargeNumber = engine::ClampTo<std::int32_t>(s.stage);
        m.gotSet = s.stageGot;
        m.openTime = static_cast<std::int32_t>(started_);
        m.durationTime = static_cast<std::int32_t>(kStageDays * kDay);
      }
      core_->Send(c, m);
    }
    if (funds_.count(kFund) != 0) {
      fund::msg::SFund m;
      m.activityId = kFund;
      m.hadBuy = s.fundBought;
      m.gotSet = s.fundGot;
      core_->Send(c, m);
    }
  }

  void Raise(GameConnection& c, GameRole& role, std::int32_t paid) {
    if (paid <= 0) return;
    Today(role);
    RechargeActivityState& s = state_.Of(role);
    if (accumulates_.count(permanentId_) != 0) {
      s.permanent = engine::Sum(s.permanent, paid);
      SAddNewPermanentRecharge m;
      m.rechargeNumber = engine::ClampTo<std::int32_t>(s.permanent);
      core_->Send(c, m);
    }
    if (everydays_.count(kEveryday) != 0) {
      s.today = engine::Sum(s.today, paid);
      SAddNewTodayRecharge m;
      m.rechargeNumber = engine::ClampTo<std::int32_t>(s.today);
      core_->Send(c, m);
    }
    if (StageId() != 0) {
      s.stage = engine::Sum(s.stage, paid);
      SAddNewStageRecharge m;
      m.rechargeNumber = engine::ClampTo<std::int32_t>(s.stage);
      core_->Send(c, m);
    }
    core_->Changed(GameCore::Write::Now);
    core_->Log(Head(c, "Raise") + std::to_string(paid) + " recharged counts for the activities");
  }

  // A claim of one activity's grade: its amount and taken set are the section's members.
  template <class Reply>
  void Claim(GameConnection& c, const char* kind, std::int32_t asked, std::int32_t running,
             std::int32_t grade, std::int64_t RechargeActivityState::*amount,
             std::set<std::int32_t> RechargeActivityState::*got) {
    const std::string head = Head(c, "Claim") + kind + " grade " + std::to_string(grade);
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) {
      core_->Log(head + " with no role; ignored");
      return;
    }
    RechargeActivityState& s = state_.Of(*role);
    const std::vector<Grade> grades = Grades(running);
    std::string why;
    if (running < 1 || asked != running)
      why = "activity " + std::to_string(asked) + " is not running";
    else if (grade < 0 || grade >= static_cast<int>(grades.size()) ||
             grades[static_cast<std::size_t>(grade)].need < 0)
      why = "no such grade";
    else if (s.*amount < grades[static_cast<std::size_t>(grade)].need)
      why = "not reached";
    else if ((s.*got).count(grade) != 0)
      why = "taken already";
    if (!why.empty()) {
      core_->Log(head + " refused: " + why);
      return;
    }
    (s.*got).insert(grade);
    core_->Changed(GameCore::Write::Now);
    Reply reply;
    reply.whichGrade = grade;
    reply.dropInfo = PaySilverDrop(*core_, c, *role, drops_,
                                   grades[static_cast<std::size_t>(grade)].dropId, head + ": ");
    core_->Send(c, reply);
    core_->Log(head + " claimed");
  }

  void BuyFund(GameConnection& c, const fund::msg::CBuyFund& m) {
    const std::string head = Head(c, "BuyFund");
    GameRole* role = core_->RoleOf(c);
    auto row = funds_.find(kFund);
    if (role == nullptr || row == funds_.end()) {
      core_->Log(head + "no role or no fund; ignored");
      return;
    }
    RechargeActivityState& s = state_.Of(*role);
    std::string why;
    if (m.activityId != kFund)
      why = "fund " + std::to_string(m.activityId) + " is not current";
    else if (s.fundBought)
      why = "bought already";
    else if (core_->MonthCardOf(*role) != fundCard_)
      why = "month card " + std::to_string(fundCard_) + " is not held";
    else if (!core_->TakeGold(c, *role, row->second.buyPrice, &why))
      why = "not paid: " + why;
    if (!why.empty()) {
      core_->Log(head + "refused: " + why);
      return;
    }
    s.fundBought = true;
    core_->Changed(GameCore::Write::Now);
    core_->Send(c, fund::msg::SBuyFund{});
    core_->Log(head + "fund " + std::to_string(kFund) + " bought");
  }

  void FundReward(GameConnection& c, const fund::msg::CGetFundReward& m) {
    const std::string head = Head(c, "FundReward") + "grade " + std::to_string(m.whichGrade);
    GameRole* role = core_->RoleOf(c);
    auto row = funds_.find(kFund);
    if (role == nullptr || row == funds_.end()) {
      core_->Log(head + " with no role or no fund; ignored");
      return;
    }
    RechargeActivityState& s = state_.Of(*role);
    const cfg::FundCondition* g =
        m.activityId == kFund ? cfg::FundCfg::Grade(row->second, m.whichGrade) : nullptr;
    const role::msg::RoleInfo info = core_->RoleInfos().InfoOf(*role);
    std::string why;
    if (!s.fundBought)
      why = "the fund is not bought";
    else if (g == nullptr)
      why = "no such grade";
    else if (info.level < g->needLevel || info.combat < g->needCombat)
      why = "not reached";
    else if (s.fundGot.count(m.whichGrade) != 0)
      why = "claimed already";
    if (!why.empty()) {
      core_->Log(head + " refused: " + why);
      return;
    }
    s.fundGot.insert(m.whichGrade);
    core_->Changed(GameCore::Write::Now);
    fund::msg::SGetFundReward reply;
    reply.whichGrade = m.whichGrade;
    reply.dropInfo = PaySilverDrop(*core_, c, *role, drops_, g->dropId, head + ": ");
    core_->Send(c, reply);
    core_->Log(head + " claimed");
  }

  RoleSection<RechargeActivityState> state_;
  std::map<std::int32_t, cfg::DropMainCfg> drops_;
  std::map<std::int32_t, cfg::AccumulateRechargeCfg> accumulates_;
  std::map<std::int32_t, cfg::EverydayRechargeCfg> everydays_;
  std::map<std::int32_t, cfg::FundCfg> funds_;
  std::int32_t permanentId_ = 0;
  std::int32_t fundCard_ = 0;
  std::int64_t started_ = 0;
};

}  // namespace

std::unique_ptr<GameModule> MakeRechargeActivityModule() {
  return std::make_unique<RechargeActivityModule>();
}

}  // namespace tools
