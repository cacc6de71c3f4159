// The friend panel's player lists: the pages of ten players of the friend list, the black list,
// the recommendations and the applications, one player's shown and spoken entry, the sorted copy
// of the friend list, the page turns of every bar list, and the handlers that keep the page
// counts and the friend list current while the panel shows.

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/Consts.h"
#include "features/social/friends/FriendListOrders.h"
#include "features/social/friends/FriendManager.h"
#include "features/social/friends/FriendPanel.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"

namespace social {

namespace {

using Level = FriendPanel::FriendMenu;
using First = FriendPanel::FriendFirstMenu;
using Add = FriendPanel::FriendAddMenu;

// The name of a sex code (1 male, 2 female); nothing for any other code.
std::string SexText(int sex, bool isTTS) {
  if (sex != 1 && sex != 2) return {};
  return hub::Role().GetSex(sex == 1, isTTS);
}

}  // namespace

void FriendPanel::getOnePlayerInfo(const Friend& one) {
  // A player who left messages is announced by the hint's sound; the others by nothing (the
  // bar's "|" belongs to the shown text only, the speech has no use for it).
  const bool hasMessages = !hub::Social().GetOneFriendChat(one.roleId).empty();
  const std::string marker =
      hasMessages ? "#" + std::to_string(cfg::Consts::AUDIO_CFG_ID_HINT) + "#," : std::string();
  const bool noFaction = one.factionId < 1;
  std::string shown = one.name;
  shown += "\n\n" + SexText(one.sex, false);
  shown += "|\n\n" + std::to_string(one.level) + Utils::GetString(TTS_LEVEL);
  shown += "\n\n" + hub::Role().GetMenPai(one.menpai, false);
  shown += "\n\n" + (noFaction ? Utils::GetString(TTS_TIP_NULL_FACTION) : one.factionName);
  std::string spoken = marker + SpokenName(one.name, one.namePinYin);
  spoken += "," + SexText(one.sex, true);
  spoken += "," + Utils::GetNumberTTSText(one.level) + Utils::GetTTSText(TTS_LEVEL);
  spoken += "," + hub::Role().GetMenPai(one.menpai, true);
  spoken += "," + (noFaction ? Utils::GetTTSText(TTS_TIP_NULL_FACTION)
                             : SpokenName(one.factionName, one.factionNamePinyin));
  AddEntry(shown, spoken);
}

void FriendPanel::getPlayerInfo(ListType type) {
  ClearEntries();
  std::vector<const Friend*> players;
  int pageMax = 0;
  switch (type) {
    case ListType::Friend:
      for (const Friend& f : mAllListFriend) players.push_back(&f);
      pageMax = mFriendListPageMax;
      break;
    case ListType::Black:
      mAllBlackList.clear();
      for (const auto& f : FriendManager::Instance().GetBlackList())
        if (f) mAllBlackList.push_back(*f);
      mBlackListPageMax = PageCount(static_cast<int>(mAllBlackList.size()));
      for (const Friend& f : mAllBlackList) players.push_back(&f);
      pageMax = mBlackListPageMax;
      break;
    case ListType::Recommend:
      for (const auto& f : FriendManager::Instance().ListRecommend())
        if (f) players.push_back(f.get());
      mRecommendListPageMax = PageCount(static_cast<int>(players.size()));
      pageMax = mRecommendListPageMax;
      break;
    case ListType::Apply:
      for (const auto& f : FriendManager::Instance().ListApplication())
        if (f) players.push_back(f.get());
      mApplyListPageMax = PageCount(static_cast<int>(players.size()));
      pageMax = mApplyListPageMax;
      break;
  }
  // A page past the list's end (the list shrank, or the shared page was turned on another
  // list) shows the list's last page.
  if (mCurrentPage >= pageMax) mCurrentPage = std::max(0, pageMax - 1);
  if (mCurrentPage < 0) mCurrentPage = 0;
  const shell::Pager pager(static_cast<int>(players.size()), kPageSize);
  for (int i = pager.First(mCurrentPage); i < pager.End(mCurrentPage); ++i)
    getOnePlayerInfo(*players[static_cast<std::size_t>(i)]);
}

void FriendPanel::resetAllFriendList() {
  mAllListFriend.clear();
  for (const auto& f : FriendManager::Instance().ListFriend())
    if (f) mAllListFriend.push_back(*f);
  // Sorted once, when taken: a friend who comes online meanwhile keeps his place.
  if (mAllListFriend.size() > 1)
    std::sort(mAllListFriend.begin(), mAllListFriend.end(), FriendComparer());
  mFriendListPageMax = PageCount(static_cast<int>(mAllListFriend.size()));
}

int FriendPanel::CurrentListPageMax() const {
  const First first = static_cast<First>(mFirstMenuIndex);
  const Add add = static_cast<Add>(mSecondMenuIndex);
  switch (menuStage) {
    case Level::SecondMenu:
      if (first == First::FriendList) return mFriendListPageMax;
      if (first == First::BlackList) return mBlackListPageMax;
      return 0;
    case Level::ThirdMenu:
      if (first != First::AddFriend) return 0;
      if (add == Add::SyetemRecommend) return mRecommendListPageMax;
      if (add == Add::ApplyList) return mApplyListPageMax;
      return 0;
    case Level::FourthMenu:
      return AtMessageLevel() ? mMessageListPageMax : 0;
    default:
      return 0;
  }
}

bool FriendPanel::OnSwipeLeft2Fingers() {
  const int pageMax = CurrentListPageMax();
  if (pageMax <= 0) return false;
  const std::optional<int> next = shell::TurnPage(mCurrentPage, +1, pageMax, true);
  if (!next) return false;
  mFirstTime2 = true;
  mCurrentPage = *next;
  RebuildPage();
  fill();
  tips();
  return true;
}

bool FriendPanel::OnSwipeRight2Fingers(bool twoFingers) {
  const int pageMax = CurrentListPageMax();
  if (pageMax <= 0) return false;
  const std::optional<int> prev = shell::TurnPage(mCurrentPage, -1, pageMax, true);
  if (!prev) return false;
  mFirstTime2 = true;
  mCurrentPage = *prev;
  RebuildPage();
  fill();
  if (twoFingers) tips();
  return true;
}

void FriendPanel::RebuildPage() {
  const First first = static_cast<First>(mFirstMenuIndex);
  const Add add = static_cast<Add>(mSecondMenuIndex);
  switch (menuStage) {
    case Level::SecondMenu:
      mSecondMenuIndex = 0;
      getPlayerInfo(first == First::FriendList ? ListType::Friend : ListType::Black);
      showPlayerInfo();
      break;
    case Level::ThirdMenu:
      mThirdMenuIndex = 0;
      getPlayerInfo(add == Add::SyetemRecommend ? ListType::Recommend : ListType::Apply);
      showPlayerInfo();
      break;
    case Level::FourthMenu:
      mFourthMenuIndex = 0;
      getMessageInfo();
      break;
    default:
      break;
  }
}

void FriendPanel::OnApplyListChanged() {
  mApplyListPageMax =
      PageCount(static_cast<int>(FriendManager::Instance().ListApplication().size()));
}

void FriendPanel::OnRecommendListChanged() {
  mRecommendListPageMax =
      PageCount(static_cast<int>(FriendManager::Instance().ListRecommend().size()));
}

void FriendPanel::OnOtherRemoveResult(std::int64_t friendId) {
  if (static_cast<First>(mFirstMenuIndex) != First::FriendList) return;
  auto refresh = [this] {
    if (!FriendManager::Instance().ListFriend().empty())
      enterSecondMenu(false);
    else
      onBackFirstMenu();
  };
  switch (menuStage) {
    case Level::SecondMenu:
      refresh();
      break;
    case Level::ThirdMenu:
    case Level::FourthMenu:
      if (friendId == mCurrentFriendId) {
        if (mListenOver) refresh();
      } else {
        isNeedReset = true;
      }
      break;
    default:
      break;
  }
}

}  // namespace social
