// The friend panel's actions: what a double tap does on every level and entry, the checks made
// before a request, the lock held while an answer is awaited (and how it always ends), the
// handlers that speak each answer and choose where the panel goes, and the search by role id
// through the host's input dialog.

#include <string>
#include <type_traits>

#include "app/Utils.h"
#include "config/Consts.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/social/friends/FriendFightInvitePanel.h"
#include "features/social/friends/FriendManager.h"
#include "features/social/friends/FriendPanel.h"
#include "features/social/team/TeamMgr.h"
#include "hub/FriendEvent.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/OtherRoleCombatParam.h"
#include "shell/ClosedFunction.h"
#include "shell/ProjectUtils.h"

namespace social {

namespace {

using Level = FriendPanel::FriendMenu;
using First = FriendPanel::FriendFirstMenu;
using Add = FriendPanel::FriendAddMenu;
using Op = FriendPanel::FriendOperationMenu;
using Friend = friend_::msg::Friend;

FriendManager& Mgr() {
  return FriendManager::Instance();
}

// The player at `index` of page `page` of a list, or null past its end.
template <class List>
const Friend* At(const List& list, int page, int index) {
  // Multiplied in 64 bits so a large page cannot overflow int. Page 2, index 3 gives position 23,
  // which a list of 23 entries rejects and a list of 24 accepts. The index is tested on its own,
  // since page 1 with index -1 would otherwise pass as position 9.
  const long long position = static_cast<long long>(page) * FriendPanel::kPageSize + index;
  if (index < 0 || position < 0 || position >= static_cast<long long>(list.size())) return nullptr;
  const auto& entry = list[static_cast<std::size_t>(position)];
  // Lists here hold either Friend values or pointer objects with get(), and both give a plain
  // pointer into the list's data. The pointer is for immediate use: a caller that needs the player
  // after a request has gone out must copy him, as OnDoubleTap does with mFriend.
  if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, Friend>)
    return &entry;
  else
    return entry.get();
}

bool FriendListFull() {
  return static_cast<int>(Mgr().ListFriend().size()) >= cfg::Consts::MAX_FRIEND_NUM;
}

}  // namespace

// --- Answer codes -------------------------------------------------------------------------------

int FriendPanel::PkResultText(int result) {
  // A refusal reads as the pop-up's answer to an acceptance; a challenge sent has its own line.
  return result == friend_::msg::FriendResult::Success
             ? TTS_TIP_FIGHT_APPLY_SEND
             : FriendFightInvitePanel::AnswerTextId(result);
}

// --- The lock -----------------------------------------------------------------------------------

bool FriendPanel::GridLevel() const {
  // Reads what is visible now, so when an answer moves the panel to another level, call this after
  // the level has been entered, not before.
  if (ListShown()) return false;
  // The found player's entry is spoken without the grid.
  return !(menuStage == FriendMenu::ThirdMenu &&
           static_cast<First>(mFirstMenuIndex) == First::AddFriend &&
           static_cast<Add>(mSecondMenuIndex) == Add::Search);
}

// Call it before the manager's request, with the request's result passed to Sent. Flag and timer
// are then in place before anything can answer, and Sent takes them back if nothing went out. A
// second call replaces the running timer, so the wait counts from the latest request.
bool FriendPanel::Lock() {
  const bool wasFree = mCanDouble;
  mCanDouble = false;
  if (m_menus != nullptr) m_menus->SetActive(false);
  CancelDelay(mReplyWait);
  mReplyWait = DelayCall(static_cast<float>(kReplyWaitSeconds), [this] {
    // The delay has fired and its id is spent, so it is forgotten before OnReplyTimeout reaches
    // Unlock, which cancels whatever id is still held.
    mReplyWait = 0;
    OnReplyTimeout();
  });
  return wasFree;
}

// A true value leaves the lock standing for the answer handler or the timer to end. A false one
// undoes Lock at once, before the notice is spoken, so the player can act while it is still being
// said.
bool FriendPanel::Sent(bool sent) {
  if (sent) return true;
  // The manager refused it and has logged why: no answer will come.
  Unlock(GridLevel());
  // Also closes a role id search whose request was refused, so that a late OnStartSearch or
  // OnCancelSearch is turned away.
  mSearchOver = true;
  // Every request of the friend manager needs the friend function.
  const int function = FriendManager::kFunctionFriend;
  NoticeThen(shell::RefusalText(function, TTS_FRIEND_REQUEST_NOT_SENT, false),
             shell::RefusalText(function, TTS_FRIEND_REQUEST_NOT_SENT), [this] { tips(); });
  return false;
}

// Ends the timer as well as the flag; clearing the flag alone would leave the timer to fire into a
// later lock. With showGrid false the grid stays as the caller or the level just entered left it.
// The bar list is not touched in either case.
void FriendPanel::Unlock(bool showGrid) {
  CancelDelay(mReplyWait);
  mCanDouble = true;
  if (showGrid && m_menus != nullptr) m_menus->SetActive(true);
}

void FriendPanel::UnknownAnswer() {
  // With no lock held nobody is waiting, for example after the timeout has already spoken, so a
  // late unknown code passes without a word.
  if (mCanDouble) return;
  Unlock(GridLevel());
  mSearchOver = true;
  NoticeThen(TTS_FRIEND_REQUEST_FAILED, [this] { tips(); });
}

void FriendPanel::OnReplyTimeout() {
  // The lock may have ended by another path while the delay was pending; speaking then would
  // report a missing answer to a request that is over.
  if (mCanDouble) return;
  engine::Log::Error("[FriendPanel.OnReplyTimeout] no answer at level " +
                     std::to_string(static_cast<int>(menuStage)));
  Unlock(GridLevel());
  mSearchOver = true;
  NoticeThen(TTS_FRIEND_NO_REPLY, [this] { tips(); });
}

// --- Double tap ---------------------------------------------------------------------------------

void FriendPanel::OpenCombatPanel(std::int64_t roleId) {
  OtherRoleCombatParam param;
  param.type = OtherRoleCombatParam::Role;
  param.roleId = roleId;
  ShowChildView(kCombatPanel, -1, param, false);
}

// Shared by recommended, matched and found players. The local checks come before Lock, so a failed
// check needs no unlocking and the entry stays on screen for another try.
void FriendPanel::ApplyTo(const Friend& player) {
  if (Mgr().IsFriend(player.roleId)) {
    Notice(TTS_ALREADY_FRIEND);
    return;
  }
  if (FriendListFull()) {
    Notice(TTS_MY_FULL);
    return;
  }
  Lock();
  Sent(Mgr().InviteFriend(player.roleId));
}

void FriendPanel::InviteTeamEntry() {
  const Friend* f = Mgr().GetFriend(mCurrentFriendId);
  if (f == nullptr) return;
  if (!f->online) {
    Notice(TTS_FRIEND_NOT_ONLINE);
    return;
  }
  // Null means the player has no team; both team checks are then skipped and the invitation goes
  // straight out.
  if (const team::msg::TeamInfo* team = TeamMgr::Instance().GetTeamInfo()) {
    // Membership is tested before size: a friend who already sits in a full team of the player is
    // reported as a member, not as shut out by the full team.
    for (const auto& member : team->listMember) {
      if (member.roleId == f->roleId) {
        Notice(TTS_TIP_IN_YOUR_TEAM);
        return;
      }
    }
    if (static_cast<int>(team->listMember.size()) >= cfg::Consts::TEAM_MAX_MEMBER) {
      Notice(TTS_TIP_YOURTEAM_FULL);
      return;
    }
  }
  // The team manager speaks the answer; a refusal here is said at once.
  if (!TeamMgr::Instance().InviteToTeam(mCurrentFriendId)) Notice(TTS_FRIEND_REQUEST_NOT_SENT);
}

void FriendPanel::ApplyTeamEntry() {
  const Friend* f = Mgr().GetFriend(mCurrentFriendId);
  if (f == nullptr) return;
  if (!f->online) {
    Notice(TTS_FRIEND_NOT_ONLINE);
    return;
  }
  // Being in any team stops the application, even a team with free places, because applying means
  // joining the friend's team.
  if (TeamMgr::Instance().GetTeamInfo() != nullptr) {
    Notice(TTS_YOU_HAVE_TEAM);
    return;
  }
  if (!TeamMgr::Instance().ApplyTeamFromRole(mCurrentFriendId)) Notice(TTS_FRIEND_REQUEST_NOT_SENT);
}

void FriendPanel::OnDoubleTap() {
  // Tested before the cue, so a tap during the lock makes no sound and changes nothing.
  if (!mCanDouble) return;
  ProjectUtils::PlayAudioDoubleTap();
  const First first = static_cast<First>(mFirstMenuIndex);
  // Only meaningful under AddFriend. Under the friend list and the black list mSecondMenuIndex is
  // a row on the current page, so the value here may name an unrelated entry; read it only inside
  // AddFriend branches.
  const Add add = static_cast<Add>(mSecondMenuIndex);
  switch (menuStage) {
    case Level::FirstMenu:
      // Empty lists are refused here with their own line, so the second level is not entered
      // without entries. The ways of adding friends need no such check.
      if (first == First::FriendList && Mgr().ListFriend().empty())
        Notice(TTS_NULL_FRIEND);
      else if (first == First::BlackList && Mgr().GetBlackList().empty())
        Notice(TTS_NOT_BLACK);
      else
        enterSecondMenu(false);
      return;

    case Level::SecondMenu:
      switch (first) {
        case First::FriendList:
          if (const Friend* f = At(mAllListFriend, mCurrentPage, mSecondMenuIndex)) {
            // The id is kept, not the pointer. Later levels look the friend up again by it, so
            // they see his current online state and get null once he is gone.
            mCurrentFriendId = f->roleId;
            enterThirdMenu(false);
          }
          return;
        case First::BlackList:
          if (const Friend* f = At(mAllBlackList, mCurrentPage, mSecondMenuIndex)) {
            // A whole copy, so the actions at the next level do not depend on the page, the index
            // or later changes of the list.
            mBlackFriend = *f;
            enterThirdMenu(false);
          }
          return;
        case First::AddFriend:
          switch (add) {
            case Add::SyetemRecommend:
              if (Mgr().ListRecommend().empty())
                Notice(TTS_NULL_RECOMMEND);
              else
                enterThirdMenu(false);
              return;
            case Add::Shake:
              enterThirdMenu(false);
              return;
            case Add::Search:
              // Opens the window in which OnStartSearch, OnCancelSearch and OnSearchFriendId
              // accept a call. It is set before the dialog is asked for, so that even an immediate
              // callback is accepted.
              mSearchOver = false;
              // The dialog may stay open as long as the player types: no reply wait.
              mCanDouble = false;
              if (m_menus != nullptr) m_menus->SetActive(false);
              ProjectUtils::SearchPlayerByRoleId();
              return;
            case Add::ApplyList:
              if (Mgr().ListApplication().empty())
                Notice(TTS_NULL_APPLY);
              else
                enterThirdMenu(false);
              return;
          }
          return;
      }
      return;

    case Level::ThirdMenu:
      switch (first) {
        case First::FriendList: {
          // The action comes from mFriendOperationList, not from a cast of the index, because the
          // entries offered differ from friend to friend and a row number does not name an action
          // by itself.
          const std::optional<Op> op = ChosenOperation();
          // The chosen friend left the list meanwhile: nothing beyond the cue.
          if (!op || Mgr().GetFriend(mCurrentFriendId) == nullptr) return;
          switch (*op) {
            // Deletion sends nothing yet: it opens the fourth level, where a second double tap
            // confirms it.
            case Op::Message:
            case Op::Delete:
              enterFourthMenu();
              return;
            case Op::InviteTeam:
              InviteTeamEntry();
              return;
            case Op::ApplyTeam:
              ApplyTeamEntry();
              return;
            case Op::ShowForce:
              OpenCombatPanel(mCurrentFriendId);
              return;
            case Op::Fight:
              Lock();
              Sent(Mgr().pkFriend(mCurrentFriendId));
              return;
            case Op::Interaction:
              // The spouse panel reads the friend's role id.
              ShowChildView(kSpousePanel, -1, mCurrentFriendId, false);
              return;
          }
          return;
        }
        case First::BlackList:
          if (!mBlackFriend) return;
          if (static_cast<PlayerMenu>(mThirdMenuIndex) == PlayerMenu::ShowForce) {
            OpenCombatPanel(mBlackFriend->roleId);
          } else if (static_cast<PlayerMenu>(mThirdMenuIndex) == PlayerMenu::ApplyOrCancel) {
            Lock();
            Sent(Mgr().removeBlack(mBlackFriend->roleId));
          }
          return;
        case First::AddFriend:
          switch (add) {
            case Add::SyetemRecommend:
              // The player is only tested for here. The fourth level finds him again from the same
              // page and third index, so neither may change while that level is open.
              if (At(Mgr().ListRecommend(), mCurrentPage, mThirdMenuIndex)) enterFourthMenu();
              return;
            case Add::ApplyList:
              if (At(Mgr().ListApplication(), mCurrentPage, mThirdMenuIndex)) enterFourthMenu();
              return;
            case Add::Shake:
              // Without a successful match there is no player to show, so a tap in the other match
              // states gives only the cue.
              if (mMatchType == MatchType::Succeed) enterFourthMenu();
              return;
            case Add::Search:
              if (mSearchFriend) ApplyTo(*mSearchFriend);
              return;
          }
          return;
      }
      return;

    case Level::FourthMenu:
      switch (first) {
        case First::FriendList: {
          const std::optional<Op> op = ChosenOperation();
          // An empty optional equals neither action, so a tap with no chosen operation falls
          // through both branches.
          if (op == Op::Delete) {
            if (Mgr().GetFriend(mCurrentFriendId) == nullptr) return;
            Lock();
            Sent(Mgr().RemoveFriend(mCurrentFriendId));
          } else if (op == Op::Message) {
            if (mFriendChats.empty()) {
              tips();
              return;
            }
            if (m_list != nullptr) m_list->SetActive(false);
            // Set by hand instead of through Lock, which would start the reply timer and announce
            // a missing answer in the middle of a recording longer than 12.5 seconds.
            mCanDouble = false;
            if (m_chat != nullptr) m_chat->SetActive(false);
            playMessageContent();
          }
          return;
        }
        case First::AddFriend: {
          // The first entry shows the player's details for every way of adding. The second applies
          // to a recommended or matched player, but accepts when the player comes from the
          // applications; the third exists for applications and refuses.
          const bool details = mFourthMenuIndex == 0;
          switch (add) {
            case Add::SyetemRecommend:
            case Add::Shake: {
              // The matched player lives in mShakeFriend and not in a list, so page and index play
              // no part in finding him.
              const Friend* p = add == Add::Shake
                                    ? (mShakeFriend ? &*mShakeFriend : nullptr)
                                    : At(Mgr().ListRecommend(), mCurrentPage, mThirdMenuIndex);
              if (p == nullptr) return;
              if (details)
                OpenCombatPanel(p->roleId);
              else if (mFourthMenuIndex == 1)
                ApplyTo(*p);
              return;
            }
            case Add::ApplyList: {
              const Friend* p = At(Mgr().ListApplication(), mCurrentPage, mThirdMenuIndex);
              if (p == nullptr) return;
              if (details) {
                OpenCombatPanel(p->roleId);
              } else if (mFourthMenuIndex == 1) {
                // Only accepting needs a free place; a refusal goes out even when the friend list
                // is full.
                if (FriendListFull()) {
                  Notice(TTS_MY_FULL);
                  return;
                }
                // Copied before the request, because the answer's line speaks his name and the
                // application may have left the list by then.
                mFriend = *p;
                Lock();
                Sent(Mgr().AcceptFriendApplication(p->roleId));
              } else if (mFourthMenuIndex == 2) {
                mFriend = *p;
                Lock();
                Sent(Mgr().RefuseFriendApplication(p->roleId));
              }
              return;
            }
            // Search has no fourth level: ApplyTo is called straight from the third.
            case Add::Search:
              return;
          }
          return;
        }
        case First::BlackList:
          return;
      }
      return;
  }
}

// --- Answers ------------------------------------------------------------------------------------

void FriendPanel::OnInviteResult(int result) {
  // The timer stops as soon as the answer arrives, so it cannot talk over the line that follows.
  // The lock itself stays until that line has been spoken and the callback unlocks.
  CancelDelay(mReplyWait);
  const int text = ::FriendEvent::InviteResultText(result, TTS_ALREADY_FRIEND);
  if (text == 0) {
    UnknownAnswer();
    return;
  }
  NoticeThen(text, [this] { OnInviteTTSFinish(); });
}

// Level and branch are read when the speech ends, not when the answer came, and decide where the
// panel goes and whether the grid returns. The guide continues whichever branch ran.
void FriendPanel::OnInviteTTSFinish() {
  const bool addFriend = static_cast<First>(mFirstMenuIndex) == First::AddFriend;
  const Add add = static_cast<Add>(mSecondMenuIndex);
  if (addFriend && menuStage == Level::FourthMenu && add == Add::SyetemRecommend) {
    if (!Mgr().ListRecommend().empty()) {
      OnRecommendListChanged();
      // The page may have vanished with its last entry: on page 1 with a page maximum of 1, the
      // valid pages end at 0, so the panel steps back one. The page must be settled before
      // enterThirdMenu builds the list from it.
      if (mCurrentPage >= mRecommendListPageMax && mCurrentPage > 0) --mCurrentPage;
      enterThirdMenu(true);
    } else {
      enterSecondMenu(false);
    }
    Unlock(false);
  } else if (addFriend && menuStage == Level::FourthMenu && add == Add::Shake) {
    Unlock(true);
  } else if (addFriend && menuStage == Level::ThirdMenu && add == Add::Search) {
    Unlock(false);
  }
  hub::Guide().Continue();
}

// Codes 1 to 3 are refusals with a line of their own, yet they end in the same callback as
// success, so the application list is rebuilt after them too.
void FriendPanel::OnAcceptResult(int result) {
  CancelDelay(mReplyWait);
  int text = 0;
  switch (result) {
    case 0: {
      const std::string name = mFriend ? mFriend->name : std::string();
      const std::string spoken = mFriend ? SpokenName(mFriend->name, mFriend->namePinYin) : name;
      NoticeThen(Utils::GetString(TTS_TIP_AGREE_SUCCEED, {name}),
                 Utils::GetTTSText(TTS_TIP_AGREE_SUCCEED, {spoken}),
                 [this] { OnAcceptAndRefuseTTSFinish(); });
      return;
    }
    case 1:
      text = TTS_MY_FULL;
      break;
    case 2:
      text = TTS_OTHER_FULL;
      break;
    case 3:
      text = TTS_ALREADY_FRIEND;
      break;
    default:
      UnknownAnswer();
      return;
  }
  NoticeThen(text, [this] { OnAcceptAndRefuseTTSFinish(); });
}

// The answer carries no code, so its arrival counts as success. Without a remembered player the
// line is spoken with an empty name.
void FriendPanel::OnRefuseResult() {
  CancelDelay(mReplyWait);
  const std::string name = mFriend ? mFriend->name : std::string();
  const std::string spoken = mFriend ? SpokenName(mFriend->name, mFriend->namePinYin) : name;
  NoticeThen(Utils::GetString(TTS_TIP_REFUSE_SUCCEED, {name}),
             Utils::GetTTSText(TTS_TIP_REFUSE_SUCCEED, {spoken}),
             [this] { OnAcceptAndRefuseTTSFinish(); });
}

void FriendPanel::OnAcceptAndRefuseTTSFinish() {
  if (menuStage == Level::FourthMenu && static_cast<First>(mFirstMenuIndex) == First::AddFriend &&
      static_cast<Add>(mSecondMenuIndex) == Add::ApplyList) {
    if (!Mgr().ListApplication().empty()) {
      OnApplyListChanged();
      if (mCurrentPage >= mApplyListPageMax && mCurrentPage > 0) --mCurrentPage;
      enterThirdMenu(true);
    } else {
      enterSecondMenu(false);
    }
  }
  // Runs at any level, so the lock ends even if the panel is no longer at the applications. It
  // comes after the level change because GridLevel judges the level now shown.
  Unlock(GridLevel());
}

void FriendPanel::OnYouRemoveResult(std::int64_t) {
  CancelDelay(mReplyWait);
  NoticeThen(TTS_TIP_REMOVE_SUCCEED, [this] { OnRemoveTTSFinish(); });
}

void FriendPanel::OnRemoveTTSFinish() {
  // Navigates only if the deletion entry is still the chosen one; otherwise the panel stays where
  // it is and is just unlocked.
  if (menuStage == Level::FourthMenu && static_cast<First>(mFirstMenuIndex) == First::FriendList &&
      ChosenOperation() == Op::Delete) {
    // Deleting the last friend leaves nothing for the second level to list, so the panel goes back
    // to the first.
    if (!Mgr().ListFriend().empty())
      enterSecondMenu(false);
    else
      onBackFirstMenu();
  }
  Unlock(GridLevel());
}

void FriendPanel::OnRemoveBlack(std::int64_t) {
  // The place is checked before the timer is cancelled, so a removal reported at another level is
  // not announced and leaves a wait for some other request running.
  if (menuStage != Level::ThirdMenu || static_cast<First>(mFirstMenuIndex) != First::BlackList ||
      static_cast<PlayerMenu>(mThirdMenuIndex) != PlayerMenu::ApplyOrCancel)
    return;
  CancelDelay(mReplyWait);
  NoticeThen(TTS_TIP_REMOVE_BLACK_SUCCEED, [this] {
    if (!Mgr().GetBlackList().empty())
      enterSecondMenu(false);
    else
      onBackFirstMenu();
    Unlock(GridLevel());
  });
}

void FriendPanel::OnSFriendPk(int result) {
  CancelDelay(mReplyWait);
  const int text = PkResultText(result);
  if (text == 0) {
    UnknownAnswer();
    return;
  }
  NoticeThen(text, [this] { OnPKTipTTSFinish(); });
}

void FriendPanel::OnPKTipTTSFinish() {
  Unlock(GridLevel());
}

// Touches neither the reply timer nor mCanDouble, so a friend request awaited at the same moment
// keeps its lock.
void FriendPanel::OnApplyTeam(int result) {
  switch (result) {
    case 0:
      Notice(APPLY_TEAM);
      return;
    case 1:
      Notice(TTS_TEAM_FULL);
      return;
    case 2:
      Notice(TTS_TIP_TEAM_NOT_EXIST);
      return;
    default:
      // Not locked (team requests do not lock): said all the same, never a silent failure.
      Notice(TTS_FRIEND_REQUEST_FAILED);
      return;
  }
}

// --- The search by role id ----------------------------------------------------------------------

void FriendPanel::EndSearch() {
  mSearchOver = true;
  Unlock(true);
  tips();
}

void FriendPanel::OnCancelSearch() {
  if (mSearchOver) {
    engine::Log::Error("[FriendPanel.OnCancelSearch] no search is open");
    return;
  }
  EndSearch();
}

void FriendPanel::OnStartSearch(std::int64_t roleId) {
  // Only the answer to the dialog this panel opened, and only once.
  if (mSearchOver || mReplyWait != 0) {
    engine::Log::Error("[FriendPanel.OnStartSearch] no search is open");
    return;
  }
  // Decided without a request. The lock taken when the dialog opened holds until the line is
  // spoken, and EndSearch then releases it.
  if (roleId == hub::Role().RoleId()) {
    NoticeThen(TTS_TIP_ROLEID_IS_NOT_MYSELF, [this] { EndSearch(); });
    return;
  }
  // The panel was already closed to taps for the dialog; from here the wait is for an answer, so
  // Lock adds the timer that typing did not have.
  Lock();
  Sent(Mgr().searchFriendId(roleId));
}

void FriendPanel::OnSearchFriendId(const friend_::msg::SSearchFriendId& msg) {
  // After a timeout or a refused request the search is over, and a late answer must not pull the
  // player into the third level.
  if (mSearchOver) return;
  CancelDelay(mReplyWait);
  if (msg.result) {
    // Stored before the level is entered, because AddSearchEntry reads it and adds nothing while
    // it is empty.
    mSearchFriend = msg.friend_;
    enterThirdMenu(false);
    Unlock(false);
    mSearchOver = true;
    return;
  }
  NoticeThen(TTS_TIP_ROLEID_NOT_EXIST, [this] { EndSearch(); });
}

// Builds the shown and the spoken text from the same parts in the same order; change both
// together. The name another player chose goes through SpokenName for speech, and the level
// through the number's spoken form.
void FriendPanel::AddSearchEntry() {
  if (!mSearchFriend) return;
  const Friend& f = *mSearchFriend;
  AddEntry(Utils::GetString(TTS_TIP_SEARCH_SUCCEED) + ":" + f.name + "," + std::to_string(f.level) +
               Utils::GetString(TTS_LEVEL) + "," + Utils::GetString(TTS_TIP_DOUBLE_APPLY),
           Utils::GetTTSText(TTS_TIP_SEARCH_SUCCEED) + ":" + SpokenName(f.name, f.namePinYin) +
               "," + Utils::GetNumberTTSText(f.level) + Utils::GetTTSText(TTS_LEVEL) + "," +
               Utils::GetTTSText(TTS_TIP_DOUBLE_APPLY));
}

}  // namespace social
