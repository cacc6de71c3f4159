/*
 * Sends the notice and ranking requests and turns their replies into events or kept ids. Activity
 * lists and standings are not stored but raised through ActivityNoticeEvent, so whoever asks for
 * them must be listening. Only the ranking ids are kept, and Entries builds the grid from them and
 * the config. ActivityRankList must therefore have been called and answered before Entries can
 * offer a ranking.
 */
#include "features/recharge/welfare/ActivityNoticeMgr.h"

#include <algorithm>

#include "config/RechargeTables.h"
#include "engine/Resets.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

namespace recharge {

using namespace activitynotice::msg;
using rank::msg::SActivityRank;
using rank::msg::SActivityRankList;

engine::Event<const std::vector<std::int32_t>&> ActivityNoticeEvent::OnCheckActivity{
    "ActivityNoticeEvent.OnCheckActivity"};
engine::Event<const SActivityRank&> ActivityNoticeEvent::OnActivityRank{
    "ActivityNoticeEvent.OnActivityRank"};

void ActivityNoticeEvent::Reset() {
  OnCheckActivity.Clear();
  OnActivityRank.Clear();
}

namespace {

const engine::Resets::Entry kActivityNoticeEventResetEntry{
    "ActivityNoticeEvent", engine::Resets::kFeatures, &ActivityNoticeEvent::Reset};
const engine::Resets::Entry kActivityNoticeMgrResetEntry{
    "ActivityNoticeMgr", engine::Resets::kFeatures, &ActivityNoticeMgr::Reset};

}  // namespace

ActivityNoticeMgr& ActivityNoticeMgr::Instance() {
  static ActivityNoticeMgr ins;
  return ins;
}

void ActivityNoticeMgr::Init() {
  // The old handlers leave before the list is overwritten, so a repeated Init does not lose the
  // functions that remove them.
  removeHandlers();
  leaveHandlers_ = {
      Net::JoinHandler(&ActivityNoticeMgr::OnSCheckActivityNotice),
      Net::SetHandler(&ActivityNoticeMgr::OnSActivityRank),
      Net::SetHandler(&ActivityNoticeMgr::OnSActivityRankList),
  };
}

void ActivityNoticeMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void ActivityNoticeMgr::Reset() {
  ActivityNoticeMgr& ins = Instance();
  // Has to run while leaveHandlers_ still holds the leave functions; the assignment replaces them
  // with an empty list.
  ins.removeHandlers();
  ins = ActivityNoticeMgr();
}

void ActivityNoticeMgr::ClearRoleState() {
  // Until the next SActivityRankList arrives, Entries gives the two fixed entries alone.
  mActivityRankIdList.clear();
}

void ActivityNoticeMgr::CheckActivityNotice(int activitytype) {
  CCheckActivity req;
  req.activitytype = activitytype;
  OnlineMgr::Ins().Send<SCheckActivity>(req);
}

void ActivityNoticeMgr::ActivityRank(int activityId) {
  rank::msg::CActivityRank req;
  req.activityId = activityId;
  OnlineMgr::Ins().Send<SActivityRank>(req);
}

void ActivityNoticeMgr::ActivityRankList() {
  OnlineMgr::Ins().Send<SActivityRankList>(rank::msg::CActivityRankList{});
}

std::vector<ActivityNoticeMgr::Entry> ActivityNoticeMgr::Entries() const {
  std::vector<Entry> entries = {{MenuType::Today, 0}, {MenuType::Foreshow, 0}};
  const MenuType ranks[2][2] = {{MenuType::OneRank, MenuType::OneReward},
                                {MenuType::TwoRank, MenuType::TwoReward}};
  // With ids 7, 9 and 12, where the row of 7 has the rankName "NULL" and that of 9 a real name,
  // the result is Today, Foreshow, OneRank 7, TwoRank 9, TwoReward 9.
  for (std::size_t i = 0; i < 2 && i < mActivityRankIdList.size(); ++i) {
    const std::int32_t id = mActivityRankIdList[i];
    entries.push_back({ranks[i][0], id});
    const cfg::ActivityRankCfg* row = cfg::ActivityRankCfg::Get(id);
    // An id without a config row keeps its standings entry but gets no reward entry.
    if (row != nullptr && row->rankName != "NULL") entries.push_back({ranks[i][1], id});
  }
  return entries;
}

std::vector<ActivityNoticeMgr::Band> ActivityNoticeMgr::RewardBands(std::int32_t activityRankId) {
  std::vector<Band> bands;
  // A null table list gives no bands, the same result as a ranking without reward rows.
  if (const auto* all = cfg::ActivityRankRewardCfg::GetAllList())
    for (const auto& row : *all)
      if (row->activityId == activityRankId)
        bands.push_back({row->startRank, row->endRank, row->rewardId});
  return bands;
}

// Searching the output keeps the order, which a std::set would lose: 5, 3, 5, 8, 3 gives 5, 3, 8.
// The cost grows with the square of the distinct ids.
std::vector<std::int32_t> ActivityNoticeMgr::Distinct(const std::vector<std::int32_t>& ids) {
  std::vector<std::int32_t> out;
  for (std::int32_t id : ids)
    if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
  return out;
}

void ActivityNoticeMgr::OnSCheckActivityNotice(const SCheckActivity& m) {
  // The list is a temporary handed on by reference; a listener that needs it after its call must
  // copy it.
  ActivityNoticeEvent::OnCheckActivity.Raise(Distinct(m.activityList));
}

void ActivityNoticeMgr::OnSActivityRank(const SActivityRank& m) {
  ActivityNoticeEvent::OnActivityRank.Raise(m);
}

void ActivityNoticeMgr::OnSActivityRankList(const SActivityRankList& m) {
  // Replaced whole, so rankings missing from the reply disappear. No event is raised; a grid
  // already built changes only when Entries is called again.
  mActivityRankIdList = m.activityId;
}

}  // namespace recharge
