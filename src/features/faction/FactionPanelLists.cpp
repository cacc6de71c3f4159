// The faction panel's paged lists: members, events, log, factions and applicants, ten a page,
// and their replies. Paging and the refreshes on the server's pushes are not built yet: a page
// turn says so, a push leaves the list as it is.

#include <algorithm>
#include <utility>

#include "engine/NotAvailable.h"
#include "features/faction/FactionManager.h"
#include "features/faction/FactionPanel.h"
#include "hub/IRole.h"

namespace faction {

namespace {

using First = FactionPanel::FactionFirstAMenu;

FactionManager& Mgr() {
  return FactionManager::Instance();
}

// The first index of the page shown and the end of it, for a list of `count`.
std::pair<int, int> PageRange(int page, int count) {
  const int first = page * FactionPanel::kPageSize;
  const int end = std::min(count, first + FactionPanel::kPageSize);
  return {first, end};
}

}  // namespace

void FactionPanel::getMemberInfo() {
  ClearEntries();
  const auto [first, end] = PageRange(mCurrentPage, static_cast<int>(mMemberList.size()));
  for (int i = first; i < end; ++i) {
    const FactionMemberInfoTo* member = Mgr().Member(mMemberList[static_cast<std::size_t>(i)]);
    if (member == nullptr) continue;
    AddEntry(getOneMemberInfo(*member, false), getOneMemberInfo(*member, true));
  }
}

void FactionPanel::getEventInfo() {
  ClearEntries();
  const auto [first, end] = PageRange(mCurrentPage, static_cast<int>(mFactionEvent.size()));
  for (int i = first; i < end; ++i) {
    const FactionLogTo& e = mFactionEvent[static_cast<std::size_t>(i)];
    AddEntry(e.content + "|", SpokenName(e.content, e.pinyin));
  }
}

void FactionPanel::getLogInfo() {
  ClearEntries();
  const auto [first, end] = PageRange(mCurrentPage, static_cast<int>(mFactionLog.size()));
  for (int i = first; i < end; ++i) {
    const FactionLogTo& e = mFactionLog[static_cast<std::size_t>(i)];
    AddEntry(e.content + "|", SpokenName(e.content, e.pinyin));
  }
}

void FactionPanel::getFactionInfo() {
  ClearEntries();
  const auto& factions = Mgr().FactionList();
  const auto [first, end] = PageRange(mCurrentPage, static_cast<int>(factions.size()));
  for (int i = first; i < end; ++i) getOneFactionInfo(factions[static_cast<std::size_t>(i)]);
}

void FactionPanel::getApplyPlayerInfo() {
  ClearEntries();
  const auto [first, end] = PageRange(mCurrentPage, static_cast<int>(mApplyList.size()));
  for (int i = first; i < end; ++i) getOneApplyPlayerInfo(i);
}

void FactionPanel::resetMemberList() {
  mMemberList = Mgr().SortedMembers();
  mMemberListPageMax = PageCount(static_cast<int>(mMemberList.size()));
}

void FactionPanel::FillApplyList() {
  mApplyList = Mgr().Applications();
  mApplyPlayerListPageMax = PageCount(static_cast<int>(mApplyList.size()));
}

void FactionPanel::enterListPage(bool isBack) {
  mFirstTime2 = true;
  if (!mJoinFaction || AtFirst(First::FactionList)) {
    mCurrentPage = 0;
    mFactionListPageMax = PageCount(static_cast<int>(Mgr().FactionList().size()));
    getFactionInfo();
  } else if (AtFirst(First::Member)) {
    if (!isBack || isNeedReset) {
      isNeedReset = false;
      mCurrentPage = 0;
      resetMemberList();
    }
    getMemberInfo();
  } else if (AtFirst(First::Event)) {
    getEventInfo();
  } else if (AtFirst(First::Log)) {
    getLogInfo();
  }
}

void FactionPanel::enterApplyPage() {
  mFirstTime2 = true;
  mCurrentPage = 0;
  getApplyPlayerInfo();
}

int FactionPanel::PagedListPageMax() const {
  if (!mJoinFaction)
    return menuStage == FactionMenu::SecondMenu &&
                   mFirstMenuIndex == static_cast<int>(FactionFirstBMenu::Apply)
               ? mFactionListPageMax
               : -1;
  if (menuStage == FactionMenu::SecondMenu) {
    if (AtFirst(First::Member)) return mMemberListPageMax;
    if (AtFirst(First::Event)) return mEventListPageMax;
    if (AtFirst(First::Log)) return mLogListPageMax;
    if (AtFirst(First::FactionList)) return mFactionListPageMax;
  }
  if (OnApplicantList()) return mApplyPlayerListPageMax;
  return -1;
}

void FactionPanel::BuildPagedList() {
  if (OnApplicantList())
    getApplyPlayerInfo();
  else if (PagedListPageMax() >= 0)
    enterListPage(true);
}

bool FactionPanel::OnSwipeLeft2Fingers() {
  if (PagedListPageMax() < 0) return false;
  NotBuilt("OnSwipeLeft2Fingers");
  return false;
}

bool FactionPanel::OnSwipeRight2Fingers(bool) {
  if (PagedListPageMax() < 0) return false;
  NotBuilt("OnSwipeRight2Fingers");
  return false;
}

void FactionPanel::OnGetFactionMember() {
  enterSecondMenu(false);
  mCanDouble = true;
}

void FactionPanel::OnGetFactionEvent() {
  const auto& events = Mgr().FactionEventList();
  mEventListPageMax = PageCount(static_cast<int>(events.size()));
  if (events.empty()) {
    NotBuilt("OnGetFactionEvent");
    return;
  }
  mFactionEvent.assign(events.rbegin(), events.rend());
  enterSecondMenu(false);
  mCanDouble = true;
}

void FactionPanel::OnGetFactionLog() {
  const auto& logs = Mgr().FactionLogList();
  mLogListPageMax = PageCount(static_cast<int>(logs.size()));
  if (logs.empty()) {
    NotBuilt("OnGetFactionLog");
    return;
  }
  mFactionLog.assign(logs.rbegin(), logs.rend());
  enterSecondMenu(false);
  mCanDouble = true;
}

void FactionPanel::OnGetFactionLogTTSFinish() {
  Unlock();
}

void FactionPanel::OnGetFactionList(const std::vector<FactionInfoTo>&) {
  mFactionListPageMax = PageCount(static_cast<int>(Mgr().FactionList().size()));
  if (Mgr().FactionList().empty()) {
    NotBuilt("OnGetFactionList");
    return;
  }
  enterSecondMenu(false);
  mCanDouble = true;
}

void FactionPanel::OnOtherKick(std::int64_t) {
  engine::NotAvailable("FactionPanel.OnOtherKick");
}

void FactionPanel::OnApplicationsChange() {
  engine::NotAvailable("FactionPanel.OnApplicationsChange");
}

void FactionPanel::OnApply() {
  mAgreeApply = false;
  onBackFirstMenu();
  mCanDouble = true;
}

void FactionPanel::OnNoApply() {
  enterSecondMenu(false);
  mCanDouble = true;
}

void FactionPanel::OnFactionMemberJobChange(std::int64_t id) {
  if (id == hub::Role().RoleId()) {
    OnMyJobChange();
    return;
  }
  engine::NotAvailable("FactionPanel.OnFactionMemberJobChange");
}

}  // namespace faction
