// The faction panel's paged lists: members, events, log, factions and applicants, ten a page;
// turning their pages on the bar list's paging gestures; their replies; and their refreshes when
// the server pushes a removed member, a changed application or a changed post.

#include <algorithm>
#include <optional>
#include <utility>

#include "app/Utils.h"
#include "engine/Log.h"
#include "features/faction/FactionManager.h"
#include "features/faction/FactionPanel.h"
#include "hub/IRole.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"

namespace faction {

namespace {

using First = FactionPanel::FactionFirstAMenu;
using Level = FactionPanel::FactionMenu;

FactionManager& Mgr() {
  return FactionManager::Instance();
}

// The first index of the page shown and the end of it, for a list of `count`.
std::pair<int, int> PageRange(int page, int count) {
  const shell::Pager pager(count, FactionPanel::kPageSize);
  return {pager.First(page), pager.End(page)};
}

int PagesOf(std::size_t count) {
  return FactionPanel::PageCount(static_cast<int>(count));
}

}  // namespace

void FactionPanel::getMemberInfo() {
  ClearEntries();
  const auto [first, end] = PageRange(mCurrentPage, static_cast<int>(mMemberList.size()));
  for (int i = first; i < end; ++i) {
    const FactionMemberInfoTo* member = Mgr().Member(mMemberList[static_cast<std::size_t>(i)]);
    if (member == nullptr) {
      // Kept in step with the manager by the refreshes; an entry is never invented.
      engine::Log::Error("[FactionPanel.getMemberInfo] no record of member " +
                         std::to_string(mMemberList[static_cast<std::size_t>(i)]));
      continue;
    }
    AddEntry(getOneMemberInfo(*member, false), getOneMemberInfo(*member, true));
  }
}

void FactionPanel::getEventInfo() {
  ClearEntries();
  const auto [first, end] = PageRange(mCurrentPage, static_cast<int>(mFactionEvent.size()));
  for (int i = first; i < end; ++i) AddLogEntry(mFactionEvent[static_cast<std::size_t>(i)]);
}

void FactionPanel::getLogInfo() {
  ClearEntries();
  const auto [first, end] = PageRange(mCurrentPage, static_cast<int>(mFactionLog.size()));
  for (int i = first; i < end; ++i) AddLogEntry(mFactionLog[static_cast<std::size_t>(i)]);
}

void FactionPanel::AddLogEntry(const FactionLogTo& e) {
  // Shown: the content over its time (the bar shows the content); spoken: the time first.
  AddEntry(e.content + "|\n" + Utils::GetOneTime(e.time, false, true),
           Utils::GetOneTime(e.time, true, true) + "," + SpokenName(e.content, e.pinyin));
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
  // In member order: online first, then the higher post, combat and merit.
  mMemberList = Mgr().SortedMembers();
  mMemberListPageMax = PagesOf(mMemberList.size());
}

void FactionPanel::FillApplyList() {
  mApplyList = Mgr().Applications();
  mApplyPlayerListPageMax = PagesOf(mApplyList.size());
}

void FactionPanel::enterListPage(bool isBack) {
  mFirstTime2 = true;
  if (!mJoinFaction || AtFirst(First::FactionList)) {
    mCurrentPage = 0;
    mFactionListPageMax = PagesOf(Mgr().FactionList().size());
    getFactionInfo();
  } else if (AtFirst(First::Member)) {
    // Back up from a member's actions the page stays, unless a member left meanwhile.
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
    return menuStage == Level::SecondMenu &&
                   mFirstMenuIndex == static_cast<int>(FactionFirstBMenu::Apply)
               ? mFactionListPageMax
               : -1;
  if (menuStage == Level::SecondMenu) {
    if (AtFirst(First::Member)) return mMemberListPageMax;
    if (AtFirst(First::Event)) return mEventListPageMax;
    if (AtFirst(First::Log)) return mLogListPageMax;
    if (AtFirst(First::FactionList)) return mFactionListPageMax;
  }
  if (OnApplicantList()) return mApplyPlayerListPageMax;
  return -1;
}

void FactionPanel::BuildPagedList() {
  // The page at mCurrentPage, nothing reset.
  if (OnApplicantList())
    getApplyPlayerInfo();
  else if (!mJoinFaction || AtFirst(First::FactionList))
    getFactionInfo();
  else if (AtFirst(First::Member))
    getMemberInfo();
  else if (AtFirst(First::Event))
    getEventInfo();
  else if (AtFirst(First::Log))
    getLogInfo();
}

bool FactionPanel::OnSwipeLeft2Fingers() {
  const int pages = PagedListPageMax();
  if (pages < 0) return false;
  const std::optional<int> next = shell::TurnPage(mCurrentPage, +1, pages, true);
  if (!next) return false;
  mFirstTime2 = true;
  (OnApplicantList() ? mThirdMenuIndex : mSecondMenuIndex) = 0;
  mCurrentPage = *next;
  BuildPagedList();
  if (mJoinFaction) showInfo();
  fill();
  tips();
  return true;
}

bool FactionPanel::OnSwipeRight2Fingers(bool twoFingers) {
  const int pages = PagedListPageMax();
  if (pages < 0) return false;
  const std::optional<int> prev = shell::TurnPage(mCurrentPage, -1, pages, true);
  if (!prev) return false;
  mFirstTime2 = true;
  (OnApplicantList() ? mThirdMenuIndex : mSecondMenuIndex) = 0;
  mCurrentPage = *prev;
  BuildPagedList();
  fill();
  if (mJoinFaction) showInfo();
  // A one-finger swipe past the first bar: the bar list selects the last bar, whose selection
  // speaks it.
  if (twoFingers) tips();
  return true;
}

void FactionPanel::OnGetFactionMember() {
  if (mMembersForInfo) {
    // The members are held: now the record, whose count they give.
    mMembersForInfo = false;
    Sent(Mgr().GetMyFactionInfo());
    return;
  }
  enterSecondMenu(false);
  mCanDouble = true;
}

void FactionPanel::OnGetFactionEvent() {
  const auto& events = Mgr().FactionEventList();
  mEventListPageMax = PagesOf(events.size());
  if (events.empty()) {
    // No text tells of an empty event list: the failure is said and the first level comes back.
    engine::Log::Error("error");
    UnknownAnswer();
    return;
  }
  mFactionEvent.assign(events.rbegin(), events.rend());
  enterSecondMenu(false);
  mCanDouble = true;
}

void FactionPanel::OnGetFactionLog() {
  const auto& logs = Mgr().FactionLogList();
  mLogListPageMax = PagesOf(logs.size());
  if (logs.empty()) {
    NoticeThen(TTS_TIP_NO_LOG, [this] { OnGetFactionLogTTSFinish(); });
    return;
  }
  mFactionLog.assign(logs.rbegin(), logs.rend());
  enterSecondMenu(false);
  mCanDouble = true;
}

void FactionPanel::OnGetFactionLogTTSFinish() {
  ShowGrid();
  mCanDouble = true;
}

void FactionPanel::OnGetFactionList(const std::vector<FactionInfoTo>& factions) {
  // The manager keeps the last list that was not empty.
  const bool kept = !Mgr().FactionList().empty();
  mFactionListPageMax = PagesOf(Mgr().FactionList().size());
  if (!factions.empty() || (mCurrentPage != 0 && kept)) {
    enterSecondMenu(false);
    mCanDouble = true;
    return;
  }
  Notice(TTS_NO_FACTION);
  ShowGrid();
  mCanDouble = true;
}

void FactionPanel::OnOtherKick(std::int64_t roleId) {
  if (!AtFirst(First::Member)) return;
  const bool inActions = menuStage == Level::ThirdMenu || menuStage == Level::FourthMenu;
  if (menuStage == Level::SecondMenu || (inActions && roleId == mCurrentRoleId)) {
    enterSecondMenu(false);
    mCanDouble = true;
  } else if (inActions) {
    isNeedReset = true;
  }
}

void FactionPanel::OnApplicationsChange() {
  if (mAgreeApply || !OnApplicantList() || !ListShown()) return;
  mApplyPlayerListPageMax = PagesOf(Mgr().Applications().size());
  if (mApplyPlayerListPageMax > 0) {
    FillApplyList();
    enterThirdMenu();
    return;
  }
  NoticeThen(TTS_NO_APPLY, [this] { OnNoApply(); });
}

void FactionPanel::OnApply() {
  mAgreeApply = false;
  if (!Mgr().Applications().empty()) {
    FillApplyList();
    enterThirdMenu();
    mCanDouble = true;
    return;
  }
  NoticeThen(TTS_NO_APPLY, [this] { OnNoApply(); });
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
  if (mImpeach || menuStage != Level::SecondMenu || !AtFirst(First::Member)) return;
  const auto it = std::find(mMemberList.begin(), mMemberList.end(), id);
  const FactionMemberInfoTo* member = Mgr().Member(id);
  if (it == mMemberList.end() || member == nullptr) return;
  // The entry changes in place: the list is not sorted again.
  const int place = static_cast<int>(it - mMemberList.begin()) - mCurrentPage * kPageSize;
  if (place < 0 || place >= static_cast<int>(mListMenuTxt.size())) return;
  mListMenuTxt[static_cast<std::size_t>(place)] = getOneMemberInfo(*member, false);
  mListMenuTTS[static_cast<std::size_t>(place)] = getOneMemberInfo(*member, true);
  fill();
}

}  // namespace faction
