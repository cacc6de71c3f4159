/*
 * Sends the two single-ranking requests and stores the server's three kinds of message, raising an
 * event only after the fields are written, so that a listener can read the new state at once. One
 * page is held at a time, and each arrival replaces it. Handlers are held as the functions that
 * undo them: Reset drops both these and the data, while ClearRoleState drops the data alone.
 */
#include "features/rankings/SingleRankManager.h"

#include "config/RankEnums.h"
#include "config/RoleTables.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

using namespace operation::singlerank::msg;

namespace rankings {

engine::Event<> SingleRankEvents::OnSingleRankDayChange{"SingleRankEvents.OnSingleRankDayChange"};
engine::Event<int> SingleRankEvents::OnGetOnePageList{"SingleRankEvents.OnGetOnePageList"};
engine::Event<int> SingleRankEvents::OnGetMyRank{"SingleRankEvents.OnGetMyRank"};

void SingleRankEvents::Reset() {
  OnSingleRankDayChange.Clear();
  OnGetOnePageList.Clear();
  OnGetMyRank.Clear();
}

namespace {

const engine::Resets::Entry kEventsEntry{"rankings::SingleRankEvents", engine::Resets::kFeatures,
                                         &SingleRankEvents::Reset};
const engine::Resets::Entry kMgrEntry{"SingleRankManager", engine::Resets::kFeatures,
                                      &SingleRankManager::Reset};

}  // namespace

SingleRankManager& SingleRankManager::Instance() {
  static SingleRankManager ins;
  return ins;
}

void SingleRankManager::Reset() {
  SingleRankManager& ins = Instance();
  // Must come before the assignment, which empties leaveHandlers_: the functions that undo the
  // joins would be lost while the handlers stayed joined.
  ins.removeHandlers();
  ins = SingleRankManager();
}

void SingleRankManager::Init() {
  // Leaving first lets a repeated Init replace the handlers instead of joining them twice.
  removeHandlers();
  leaveHandlers_ = {
      Net::SetHandler(&SingleRankManager::OnSCurSingleRank),
      Net::SetHandler(&SingleRankManager::OnSSingleRank),
      Net::SetHandler(&SingleRankManager::OnSMySingleRank),
  };
}

void SingleRankManager::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void SingleRankManager::ClearRoleState() {
  // Carried across the assignment below, which returns all other fields to their defaults.
  auto handlers = std::move(leaveHandlers_);
  *this = SingleRankManager();
  leaveHandlers_ = std::move(handlers);
}

bool SingleRankManager::GetSingleRank(int singleRankType, int currentPage) {
  if (currentPage >= kPageLimit) {
    engine::Log::Error("[SingleRankManager.GetSingleRank] page >= 20");
    return false;
  }
  CSingleRank m;
  m.type = singleRankType;
  m.page = currentPage;
  OnlineMgr::Ins().Send<SSingleRank>(m);
  return true;
}

void SingleRankManager::GetMySingleRank(int singleRankType) {
  CMySingleRank m;
  m.type = singleRankType;
  OnlineMgr::Ins().Send<SMySingleRank>(m);
}

std::int64_t SingleRankManager::TotalOfPacked(std::int64_t packed) {
  // The shift works on the unsigned value so that no sign bits are drawn in. For example
  // 0x0000000500000064 gives level 5 and experience 100.
  const auto level = static_cast<std::int32_t>(static_cast<std::uint64_t>(packed) >> 32);
  const auto exp = static_cast<std::uint32_t>(static_cast<std::uint64_t>(packed));
  return cfg::RoleUpgradeCfg::TotalExp(level, exp);
}

std::int64_t SingleRankManager::ValueOf(int singleRankType, const SingleRankRoleInfo& entry) {
  switch (singleRankType) {
    case cfg::SingleRankType::Level:
      // An entry carries level and experience apart; the same conversion as in TotalOfPacked makes
      // it comparable with CurrentValue and CurrentMinValue.
      return cfg::RoleUpgradeCfg::TotalExp(entry.level, entry.exp);
    case cfg::SingleRankType::BuddyCombat:
      return entry.buddyCombat;
    case cfg::SingleRankType::UpgradeLevel:
      return entry.upgradeLevel;
    case cfg::SingleRankType::RechargeRMB:
      return entry.rechargeRMB;
    case cfg::SingleRankType::SkillCombat:
      return entry.skillCombat;
    case cfg::SingleRankType::GemCombat:
      return entry.gemCombat;
    default:
      // Reached by the ranking that has no case above and by unknown codes alike.
      return entry.combat;
  }
}

void SingleRankManager::OnSCurSingleRank(const SCurSingleRank& msg) {
  CurrentSingleRankType = msg.type;
  isShow = msg.show;
  beginTime = msg.startTime;
  endTime = msg.endTime;
  SingleRankEvents::OnSingleRankDayChange.Raise();
}

void SingleRankManager::OnSSingleRank(const SSingleRank& msg) {
  CurrentRankList = msg.listSingleRankRoleInfos;
  SingleRankEvents::OnGetOnePageList.Raise(msg.type);
}

void SingleRankManager::OnSMySingleRank(const SMySingleRank& msg) {
  CurrentRank = msg.myRank;
  if (msg.type == cfg::SingleRankType::Level) {
    CurrentValue = TotalOfPacked(msg.myValue);
    CurrentMinValue = TotalOfPacked(msg.minValueInList);
  } else {
    CurrentValue = msg.myValue;
    CurrentMinValue = msg.minValueInList;
  }
  SingleRankEvents::OnGetMyRank.Raise(CurrentRank);
}

}  // namespace rankings
