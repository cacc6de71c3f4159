// FriendManager's handling of the 23 server messages of friend.msg: what each changes in the
// lists and the black list, which FriendEvent list it raises, the application hint, the duel
// pop-up and the duel's voice clips.

#include <memory>
#include <string>

#include "audio/VoiceMessageController.h"
#include "config/Consts.h"
#include "engine/Log.h"
#include "features/social/friends/FriendEvent.h"
#include "features/social/friends/FriendFightViewContext.h"
#include "features/social/friends/FriendManager.h"
#include "hub/IBattle.h"
#include "shell/HintController.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"

using namespace friend_::msg;

namespace social {

namespace {

void ActivateApplyHint() {
  if (HintController* hints = HintController::Instance())
    hints->ActivateHint(HintController::HintType::FriendApply);
}

// A record received now, its last login in the stored form.
FriendManager::FriendPtr Received(const Friend& record) {
  auto copy = std::make_shared<Friend>(record);
  copy->secondsFromLastLogin = FriendManager::StoredLastLogin(record.secondsFromLastLogin);
  return copy;
}

}  // namespace

// --- Whole lists -------------------------------------------------------------------------------

void FriendManager::OnSFriends(SFriends& msg) {
  TakeList(msg.friends, true, "OnSFriends", mListFriend, mDicRoleId2Friend);
}

void FriendManager::OnSFriendApplications(SFriendApplications& msg) {
  TakeList(msg.friendApplications, true, "OnSFriendApplications", mListApplication,
           mDicRoleId2Application);
  // A full friend list could accept none of them: no reminder then.
  if (!mListApplication.empty() &&
      static_cast<std::int64_t>(mListFriend.size()) != cfg::Consts::MAX_FRIEND_NUM)
    ActivateApplyHint();
}

void FriendManager::OnSFriendRecommends(SFriendRecommends& msg) {
  TakeList(msg.friendRecommends, true, "OnSFriendRecommends", mListRecommend, mDicRoleId2Recommend);
  FriendEvent::OnRecommendListChanged.Raise();
}

void FriendManager::OnSBlackList(SBlackList& msg) {
  // The message carries the whole black list: a new map replaces the old one, so a role the
  // server no longer blocks is not kept blocked here.
  std::vector<FriendPtr> unused;
  TakeList(msg.blacks, false, "OnSBlackList", unused, roleid2Black);
}

// --- Searches ----------------------------------------------------------------------------------

void FriendManager::OnSSearchFriend(SSearchFriend& msg) {
  mListRecommend.clear();
  mDicRoleId2Recommend.clear();
  if (msg.result) {
    // The found role is kept as received.
    auto found = std::make_shared<Friend>(msg.friend_);
    mListRecommend.push_back(found);
    mDicRoleId2Recommend.emplace(found->roleId, found);
  }
  FriendEvent::OnSearchFriend.Raise(msg.result);
}

void FriendManager::OnSSearchFriendId(SSearchFriendId& msg) {
  FriendEvent::OnSearchFriendId.Raise(msg);
}

// --- Applications ------------------------------------------------------------------------------

void FriendManager::OnSInviteFriend(SInviteFriend& msg) {
  FriendEvent::OnInviteResult.Raise(msg.result);
  RemoveRecommend(msg.friendRoleId);
}

void FriendManager::OnSAcceptFriendApplication(SAcceptFriendApplication& msg) {
  if (!msg.result) {
    if (msg.friendFull)
      FriendEvent::OnAcceptResult.Raise(FriendResult::OtherFriendsFull);
    else if (msg.selfFull)
      FriendEvent::OnAcceptResult.Raise(FriendResult::FriendsFull);
    else
      FriendEvent::OnAcceptResult.Raise(kAcceptRefused);
    return;
  }
  if (msg.hasAdd) {
    FriendEvent::OnAcceptResult.Raise(FriendResult::HasAdd);
    return;
  }
  FriendPtr record = RemoveHeld(msg.friendRoleId, mListApplication, mDicRoleId2Application);
  if (record) FriendEvent::OnApplicationListChanged.Raise();
  RemoveRecommend(msg.friendRoleId);
  if (!record) {
    // The application went while the answer travelled: no record to enter, so the whole
    // list is asked again rather than an empty entry made.
    engine::Log::Warning("[FriendManager.OnSAcceptFriendApplication] role " +
                         std::to_string(msg.friendRoleId) +
                         " accepted without a held application, the friend list is asked again");
    GetAllFriends();
  } else if (AddHeld(record, "OnSAcceptFriendApplication", mListFriend, mDicRoleId2Friend)) {
    FriendEvent::OnFriendListChanged.Raise();
  }
  FriendEvent::OnAcceptResult.Raise(FriendResult::Success);
}

void FriendManager::OnSRefuseFriendApplication(SRefuseFriendApplication& msg) {
  if (!RemoveHeld(msg.friendRoleId, mListApplication, mDicRoleId2Application)) return;
  FriendEvent::OnApplicationListChanged.Raise();
  FriendEvent::OnRefuseResult.Raise();
}

void FriendManager::OnSAddFriendApplication(SAddFriendApplication& msg) {
  if (!AddHeld(Received(msg.friend_), "OnSAddFriendApplication", mListApplication,
               mDicRoleId2Application))
    return;
  FriendEvent::OnApplicationListChanged.Raise();
  ActivateApplyHint();
}

void FriendManager::OnSRemoveFriendApplication(SRemoveFriendApplication& msg) {
  if (RemoveHeld(msg.friendRoleId, mListApplication, mDicRoleId2Application))
    FriendEvent::OnApplicationListChanged.Raise();
}

// --- Friends -----------------------------------------------------------------------------------

void FriendManager::OnSAddFriend(SAddFriend& msg) {
  const std::int64_t roleId = msg.friend_.roleId;
  if (AddHeld(Received(msg.friend_), "OnSAddFriend", mListFriend, mDicRoleId2Friend))
    FriendEvent::OnFriendListChanged.Raise();
  RemoveRecommend(roleId);
}

void FriendManager::OnSRemoveFriend(SRemoveFriend& msg) {
  if (!RemoveHeld(msg.friendRoleId, mListFriend, mDicRoleId2Friend)) {
    engine::Log::Error("[FriendManager.OnSRemoveFriend]  on friendId");
    return;
  }
  FriendEvent::OnYouRemoveResult.Raise(msg.friendRoleId);
}

void FriendManager::OnSOtherRemoveYou(SOtherRemoveYou& msg) {
  if (!RemoveHeld(msg.friendRoleId, mListFriend, mDicRoleId2Friend)) {
    engine::Log::Error("[FriendManager.OnSOtherRemoveYou] role " +
                       std::to_string(msg.friendRoleId) + " is no friend");
    return;
  }
  FriendEvent::OnOtherRemoveResult.Raise(msg.friendRoleId);
}

void FriendManager::OnSFriendLogin(SFriendLogin& msg) {
  auto it = mDicRoleId2Friend.find(msg.friendRoleId);
  if (it == mDicRoleId2Friend.end()) return;
  it->second->online = true;
  it->second->secondsFromLastLogin = StoredLastLogin(0);
  SortList(mListFriend);
  FriendEvent::OnFriendListChanged.Raise();
}

void FriendManager::OnSFriendLogoff(SFriendLogoff& msg) {
  auto it = mDicRoleId2Friend.find(msg.friendRoleId);
  if (it == mDicRoleId2Friend.end()) return;
  it->second->online = false;
  SortList(mListFriend);
  FriendEvent::OnFriendListChanged.Raise();
}

// --- The black list ----------------------------------------------------------------------------

void FriendManager::OnSAddBlack(SAddBlack& msg) {
  const std::int64_t roleId = msg.blackRole.roleId;
  auto held = roleid2Black.find(roleId);
  if (held == roleid2Black.end() && roleid2Black.size() >= kMaxListRecords) {
    engine::Log::Error("[FriendManager.OnSAddBlack] black list full (" +
                       std::to_string(kMaxListRecords) + "), role " + std::to_string(roleId) +
                       " not entered");
  } else {
    roleid2Black[roleId] = std::make_shared<Friend>(msg.blackRole);
  }
  FriendEvent::OnAddBlack.Raise(roleId);
}

void FriendManager::OnSRemoveBlack(SRemoveBlack& msg) {
  roleid2Black.erase(msg.blackRole);
  FriendEvent::OnRemoveBlack.Raise(msg.blackRole);
}

// --- Duels and the shake match -----------------------------------------------------------------

void FriendManager::OnSFriendPk(SFriendPk& msg) {
  FriendEvent::OnSFriendPk.Raise(msg.result);
}

void FriendManager::OnSAgreePKFriend(SAgreePKFriend& msg) {
  FriendEvent::OnSAgreePkFriend.Raise(msg.result);
}

void FriendManager::OnSReciveFriendPk(SReciveFriendPk& msg) {
  ViewQueue* queue = ProjectUtils::GetViewQueue();
  if (queue == nullptr) queue = ViewQueue::Instance();
  if (queue == nullptr) {
    engine::Log::Warning("[FriendManager.OnSReciveFriendPk] no pop-up queue, challenge of " +
                         std::to_string(msg.friendRoleId) + " dropped");
    return;
  }
  // One challenge per challenger queued or showing.
  if (!queue->IsFriendFight(msg.friendRoleId)) return;
  queue->Add(std::make_shared<FriendFightViewContext>(std::make_shared<SReciveFriendPk>(msg)));
  FriendEvent::OnSReciveFriendPk.Raise(msg.friendRoleId);
}

void FriendManager::OnSShakeFriend(SShakeFriend& msg) {
  FriendEvent::OnSShakeFriend.Raise(msg.friend_);
}

void FriendManager::OnSFriendPKChat(SFriendPKChat& msg) {
  // Only the friend duel's own battle carries its clips; any other moment plays nothing.
  hub::IBattle& battle = hub::Battle();
  if (!battle.InBattle() || battle.BattleType() != kBattleTypeCompete) return;
  VoiceMessageController* voice = ProjectUtils::GetVoiceMessageController();
  if (voice == nullptr) {
    engine::Log::Warning("[FriendManager.OnSFriendPKChat] no voice controller, clip dropped");
    return;
  }
  // Play checks that the id is the voice service's before anything is fetched.
  voice->Play(msg.url);
}

}  // namespace social
