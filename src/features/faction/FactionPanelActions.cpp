// The faction panel's double tap on every level of both trees and its fourth level: the request
// each entry sends through FactionManager, the rights and limits it tests first, and the
// refusals it speaks (a refusal sends nothing and leaves the level as it was). A member's action
// is the one the entry stands for, never its position; an appointment sends the post its entry
// lists.

#include <algorithm>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/ItemEnums.h"
#include "config/SocialTables.h"
#include "features/faction/FactionManager.h"
#include "features/faction/FactionPanel.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "hub/ITrade.h"
#include "hub/OtherRoleCombatParam.h"
#include "shell/ProjectUtils.h"

namespace faction {

namespace {

using First = FactionPanel::FactionFirstAMenu;
using Outside = FactionPanel::FactionFirstBMenu;
using Manage = FactionPanel::FactionManage;
using Member = FactionPanel::FactionMember;
using Applicant = FactionPanel::FactionApply;

FactionManager& Mgr() {
  return FactionManager::Instance();
}

// The right of the player's post (a post without a row has none).
bool PostHas(bool cfg::FactionManagerCfg::*right) {
  // The caller names the right as a pointer to a bool member, so one lookup serves kick,
  // agreeJion, sendMail and sendNotice. The null test has to stay left of &&, because a missing
  // row must not be dereferenced.
  const cfg::FactionManagerCfg* row = FactionManager::GetFactionManagerCfg(Mgr().Job());
  return row != nullptr && row->*right;
}

// A member's post; the lowest post + 1 when the member is no longer held, so that no rule lets
// the player act on him.
int PostOf(std::int64_t roleId) {
  const FactionManager::FactionMemberInfoTo* m = Mgr().Member(roleId);
  return m != nullptr ? m->job : FactionManager::kJobBangZhong + 1;
}

// The highest post that manages the faction (ZhangLao).
constexpr int kLowestManagingPost = 2;

// A currency's name, shown or spoken.
std::string GoldName(bool tts) {
  return hub::Trade().GetCurrencyType(cfg::Currency::Gold, tts);
}

}  // namespace

void FactionPanel::OnDoubleTap() {
  // The gate comes before the sound, so a tap made while a request waits for its answer is silent.
  // The reply handlers set mCanDouble back to true when they finish.
  if (!mCanDouble) return;
  ProjectUtils::PlayAudioDoubleTap();
  if (!mJoinFaction) {
    DoubleTapOutside();
    return;
  }
  First first = First::Explain;
  if (!SelectedFirst(first)) return;
  // Tested ahead of the level switch, so a tap on the record never also runs the action of the
  // level beneath it.
  if (OnInfoLine()) {
    // The record asks nothing of a double tap: it is read again.
    tips();
    return;
  }
  switch (menuStage) {
    case FactionMenu::FirstMenu:
      DoubleTapFirst(first);
      return;
    case FactionMenu::SecondMenu:
      DoubleTapSecond(first);
      return;
    case FactionMenu::ThirdMenu:
      DoubleTapThird(first);
      return;
    case FactionMenu::FourthMenu:
      DoubleTapFourth(first);
      return;
  }
}

// --- Outside a faction ----------------------------------------------------------------------

void FactionPanel::DoubleTapOutside() {
  if (menuStage == FactionMenu::FirstMenu) {
    if (mFirstMenuIndex == static_cast<int>(Outside::Create)) {
      enterSecondMenu(false);
    } else if (mFirstMenuIndex == static_cast<int>(Outside::Apply)) {
      Lock();
      // The second level is not entered here. OnGetFactionList enters it once the factions have
      // come, or says that there are none and shows the grid again.
      Sent(Mgr().getFactionList());
    }
    return;
  }
  if (menuStage != FactionMenu::SecondMenu) return;
  // mFirstMenuIndex keeps the first level's choice while the second level is open, and it alone
  // tells the founding names from the list of factions.
  if (mFirstMenuIndex == static_cast<int>(Outside::Create)) {
    DoubleTapFounding();
    return;
  }
  if (mFirstMenuIndex != static_cast<int>(Outside::Apply)) return;
  const FactionInfoTo* faction = SelectedFaction();
  if (faction == nullptr) return;
  const int joinLevel = cfg::Consts::FACTION_JOIN_LEVEL;
  if (hub::Role().Level() < joinLevel) {
    // Spoken only: the tip label keeps the faction's description.
    SpeakTip(Utils::GetTTSText(TTS_SHORT_LEVEL, {Utils::GetNumberTTSText(joinLevel)}));
    return;
  }
  Lock();
  Sent(Mgr().joinFaction(faction->id));
}

// Founding takes two double taps. The first sets mCreat and puts the confirmation in place of the
// names; the second tests level and gold and sends the request. Between them the name can't
// change, because OnFoundingSwipe ignores swipes while mCreat is set.
void FactionPanel::DoubleTapFounding() {
  // Both lists are read at the same index, so both bounds are tested. When the name tables gave
  // nothing, the lists are empty and the index is 0: 0 >= 0 holds and the tap does nothing.
  if (mSecondMenuIndex < 0 || mSecondMenuIndex >= static_cast<int>(mNameList.size()) ||
      mSecondMenuIndex >= static_cast<int>(mNamePinYinTTSList.size()))
    return;
  const std::string& name = mNameList[static_cast<std::size_t>(mSecondMenuIndex)];
  const std::string& pinyin = mNamePinYinTTSList[static_cast<std::size_t>(mSecondMenuIndex)];
  const int gold = cfg::Consts::FACTION_CREATE_GOLD;
  if (!mCreat) {
    mCreat = true;
    const std::string shown =
        Utils::GetString(TTS_TIP_CREAT, {std::to_string(gold) + GoldName(false), name}) + "," +
        Utils::GetString(TTS_TIP_CONFIRM) + "," + Utils::GetString(TTS_TIP_UP_CANCEL);
    const std::string spoken =
        Utils::GetTTSText(TTS_TIP_CREAT, {Utils::GetNumberTTSText(gold) + GoldName(true),
                                          SpokenName(name, pinyin)}) +
        "," + Utils::GetTTSText(TTS_TIP_CONFIRM) + "," + Utils::GetTTSText(TTS_TIP_UP_CANCEL);
    Notice(shown, spoken);
    // Only the entries are replaced. mNameList and mSecondMenuIndex stay, so a name chosen at
    // index 2 is still read at index 2 by the second tap, although the level now lists one entry.
    // CancelFoundingConfirm rebuilds the entries from the same history.
    ClearEntries();
    AddEntry(shown, spoken);
    return;
  }
  const int createLevel = cfg::Consts::FACTION_CREATE_LEVEL;
  // Level is tested before gold, so a player short of both hears about the level. Neither refusal
  // clears mCreat: the confirmation stays open and the next double tap runs the tests again.
  if (hub::Role().Level() < createLevel) {
    Refuse(Utils::GetString(TTS_SHORT_LEVEL, {createLevel}),
           Utils::GetTTSText(TTS_SHORT_LEVEL, {Utils::GetNumberTTSText(createLevel)}));
    return;
  }
  if (!hub::Role().MoneyEnough(cfg::Currency::Gold, gold)) {
    Refuse(Utils::GetString(TTS_INSUFFICIENT, {GoldName(false)}),
           Utils::GetTTSText(TTS_INSUFFICIENT, {GoldName(true)}));
    return;
  }
  Lock();
  // Set before sending, so that an answer finds it in place. OnMyInfoChange reads it to tell a
  // founded faction from an admission, and OnCreateFaction to give the confirmation back. If
  // nothing was sent no answer will clear it, hence the reset on the next line.
  mCreateFaction = true;
  if (!Sent(Mgr().createFaction(name, pinyin))) mCreateFaction = false;
}

// --- Inside a faction -----------------------------------------------------------------------

void FactionPanel::DoubleTapFirst(FactionFirstAMenu first) {
  switch (first) {
    case First::Info:
      AskMyFactionInfo();
      return;
    case First::Member:
      // OnGetFactionMember serves two askers. With this flag left true from a request for the
      // record, the reply would go on to ask for the record instead of opening the member list.
      mMembersForInfo = false;
      Lock();
      Sent(Mgr().getFactionMembers());
      return;
    case First::Event:
      Lock();
      Sent(Mgr().getFactionEvent());
      return;
    case First::Log:
      Lock();
      Sent(Mgr().getFactionLog());
      return;
    case First::FactionList:
      Lock();
      Sent(Mgr().getFactionList());
      return;
    case First::Manage:
    case First::Exit:
    case First::Welfare:
      enterSecondMenu(false);
      return;
    case First::Station:
      GoToStation();
      return;
    case First::Notice:
    case First::Explain:
      // Their prompts say (or play) everything.
      return;
  }
}

void FactionPanel::DoubleTapSecond(FactionFirstAMenu first) {
  switch (first) {
    case First::Exit:
      Lock();
      Sent(Mgr().quit());
      return;
    case First::Member: {
      const std::int64_t member = SelectedMember();
      if (member == 0) return;
      if (member == hub::Role().RoleId()) {
        Refuse(TTS_TIP_NOT_OPERATION_MYSELF);
        return;
      }
      // The target is kept by id, not by its place in the list, so the third and fourth levels
      // still act on the same member if the list changes. OnOtherKick compares a removed member
      // with this id.
      mCurrentRoleId = member;
      enterThirdMenu();
      return;
    }
    case First::Manage:
      DoubleTapManage();
      return;
    default:
      return;
  }
}

void FactionPanel::DoubleTapManage() {
  Manage entry = Manage::ChangeName;
  if (!SelectedManage(entry)) return;
  // The rights are read again: the post may have changed since the level was built.
  switch (entry) {
    case Manage::Apply:
      // The right is tested before the list, so a player without it is not told whether
      // applications are waiting.
      if (!PostHas(&cfg::FactionManagerCfg::agreeJion)) {
        Refuse(TTS_TIP_NO_JURISDICTION);
      } else if (Mgr().Applications().empty()) {
        Refuse(TTS_NO_APPLY);
      } else {
        // Must come before the level is entered: SelectedApplicant and the page count work on
        // mApplyList, the panel's own copy, not on the manager's list.
        FillApplyList();
        enterThirdMenu();
      }
      return;
    case Manage::Mail:
    case Manage::SendNotice: {
      const bool mail = entry == Manage::Mail;
      if (PostHas(mail ? &cfg::FactionManagerCfg::sendMail : &cfg::FactionManagerCfg::sendNotice)) {
        enterThirdMenu();
        return;
      }
      const int what = mail ? TTS_MANAGER_MAIL : TTS_MANAGER_NOTICE;
      Refuse(Utils::GetString(TTS_TIP_NO_JURISDICTION_TO, {Utils::GetString(what)}),
             Utils::GetTTSText(TTS_TIP_NO_JURISDICTION_TO, {Utils::GetTTSText(what)}));
      return;
    }
    case Manage::Impeach:
      if (Mgr().Job() == FactionManager::kJobBangZhu)
        Refuse(TTS_TIP_NOT_IMPEACH_MYSELF);
      else
        enterThirdMenu();
      return;
    case Manage::ChangeName:
      ChangeName();
      return;
  }
}

void FactionPanel::DoubleTapThird(FactionFirstAMenu first) {
  if (first == First::Member) {
    DoubleTapMemberAction();
    return;
  }
  // Of the management entries, impeachment is sent from here and an applicant opens the fourth
  // level. A double tap under the others does nothing at this level.
  if (first != First::Manage) return;
  Manage entry = Manage::ChangeName;
  if (!SelectedManage(entry)) return;
  if (entry == Manage::Impeach) {
    Lock();
    Sent(Mgr().impeach());
  } else if (entry == Manage::Apply && SelectedApplicant() != 0) {
    enterFourthMenu();
  }
}

void FactionPanel::DoubleTapMemberAction() {
  Member action = Member::Info;
  if (!SelectedMemberAction(action)) return;
  switch (action) {
    case Member::Info:
      OpenCombatPanel(mCurrentRoleId);
      return;
    case Member::Friend: {
      hub::ISocial& social = hub::Social();
      if (social.IsFriend(mCurrentRoleId)) {
        Refuse(TTS_ALREADY_FRIEND);
      } else if (static_cast<int>(social.ListFriend().size()) >= cfg::Consts::MAX_FRIEND_NUM) {
        Refuse(TTS_MY_FULL);
      } else {
        Lock();
        Sent(social.InviteFriend(mCurrentRoleId));
      }
      return;
    }
    case Member::Appoint:
      if (const int refusal = AppointRefusal(); refusal != 0)
        Refuse(refusal);
      else
        enterFourthMenu();
      return;
    case Member::Out:
      // Kicking needs the right and a target whose post is exactly kJobBangZhong. An office holder
      // is refused, and so is a member no longer held, for whom PostOf gives kJobBangZhong + 1.
      // Both cases speak the same text.
      if (!PostHas(&cfg::FactionManagerCfg::kick) ||
          PostOf(mCurrentRoleId) != FactionManager::kJobBangZhong) {
        Refuse(TTS_CANNOT_KICK_HAD_JOB);
        return;
      }
      Lock();
      Sent(Mgr().kick(mCurrentRoleId));
      return;
  }
}

// Returns the id of the text to speak, or 0 when the appointment may go on. It is asked before the
// posts are offered and again before one is sent, so both steps keep the same rule.
int FactionPanel::AppointRefusal() const {
  const int myPost = Mgr().Job();
  // The leader himself is not appointed (his own entry is refused on the member page already).
  if (myPost == FactionManager::kJobBangZhu && mCurrentRoleId == hub::Role().RoleId())
    return TTS_TIP_BANGZHU_NOT_MANAGER_MYSELF;
  // A smaller number is a higher post, so the player's must be strictly smaller than the member's.
  // Post 2 may act on post 3 but not on another post 2, and a player at post 3 is refused whoever
  // the member is.
  if (myPost < FactionManager::kJobBangZhu || myPost > kLowestManagingPost ||
      myPost >= PostOf(mCurrentRoleId))
    return TTS_TIP_NOT_MANAGER;
  return 0;
}

void FactionPanel::DoubleTapFourth(FactionFirstAMenu first) {
  if (first == First::Manage) {
    if (!UnderApply()) return;
    // The applicant is found again from mCurrentPage and mThirdMenuIndex, which must therefore
    // stay untouched while the fourth level moves mFourthMenuIndex.
    const std::int64_t applicant = SelectedApplicant();
    if (applicant == 0) return;
    switch (static_cast<Applicant>(mFourthMenuIndex)) {
      case Applicant::ShowInfo:
        OpenCombatPanel(applicant);
        return;
      case Applicant::Agree: {
        const FactionInfoTo* faction = Mgr().Faction();
        const cfg::FactionCfg* level =
            faction != nullptr ? cfg::FactionCfg::Get(faction->level) : nullptr;
        // Without the level's row the server decides.
        if (level != nullptr &&
            static_cast<int>(Mgr().RoleId2MembersInfo().size()) >= level->maxPeople) {
          Refuse(TTS_TIP_MEMBER_FULL);
          return;
        }
        Lock();
        Sent(Mgr().agreeApplication(applicant));
        return;
      }
      case Applicant::Resfuse:
        Lock();
        Sent(Mgr().disagreeApplication(applicant));
        return;
    }
    return;
  }
  if (first != First::Member) return;
  if (mFourthMenuIndex < 0 || mFourthMenuIndex >= static_cast<int>(mAppointJobs.size())) return;
  // The member's post may have changed since the posts were offered.
  if (const int refusal = AppointRefusal(); refusal != 0) {
    Refuse(refusal);
    return;
  }
  Lock();
  // The entry's index is turned into the post it lists: with posts 3 and 5 offered, index 1 sends
  // 5. mAppointJob is recorded only when the request went out.
  const int job = mAppointJobs[static_cast<std::size_t>(mFourthMenuIndex)];
  if (Sent(Mgr().setFactionJob(mCurrentRoleId, job))) mAppointJob = job;
}

// --- The fourth level -----------------------------------------------------------------------

bool FactionPanel::UnderApply() const {
  Manage entry = Manage::ChangeName;
  return AtFirst(First::Manage) && SelectedManage(entry) && entry == Manage::Apply;
}

void FactionPanel::enterFourthMenu() {
  resetLabel();
  menuStage = FactionMenu::FourthMenu;
  mFourthMenuIndex = 0;
  mFirstTime = true;
  ShowGrid();
  ClearEntries();
  // Cleared on both branches, so posts offered for an earlier member can't be picked for this one.
  mAppointJobs.clear();
  if (AtFirst(First::Member)) {
    const int myPost = Mgr().Job();
    const cfg::FactionManagerCfg* mine = FactionManager::GetFactionManagerCfg(myPost);
    const cfg::FactionManagerCfg::List* rows = cfg::FactionManagerCfg::GetAllList();
    if (mine != nullptr && rows != nullptr) {
      // Below the leader nobody gives a post as high as his own, whatever the table says.
      const int above = myPost == FactionManager::kJobBangZhu
                            ? mine->appointLevel
                            : std::max(mine->appointLevel, myPost);
      // Posts with a number above the limit are offered. A player at post 2 whose appointLevel is
      // 1 gets max(1, 2) = 2, so the offer starts at 3.
      for (const auto& row : *rows) {
        if (row == nullptr || row->factionJob <= above) continue;
        if (std::find(mAppointJobs.begin(), mAppointJobs.end(), row->factionJob) !=
            mAppointJobs.end())
          continue;
        // Each post is pushed together with its entry. DoubleTapFourth relies on both lists having
        // the same order and length.
        mAppointJobs.push_back(row->factionJob);
        AddEntry(row->name, Utils::GetTTSText(row->name, row->namePinyin));
      }
    }
  } else if (UnderApply()) {
    // DoubleTapFourth casts mFourthMenuIndex straight to Applicant, so these three entries must
    // keep the order of its enumerators.
    AddEntry(TTS_MEMBER_INFO);
    AddEntry(TTS_AGREE_JOIN);
    AddEntry(TTS_REFUSE_JOIN);
  }
  fill();
  tips();
}

// --- Refusals and the combat details --------------------------------------------------------

void FactionPanel::Refuse(int textId) {
  Notice(textId);
}

void FactionPanel::Refuse(const std::string& shown, const std::string& spoken) {
  Notice(shown, spoken);
}

void FactionPanel::OpenCombatPanel(std::int64_t roleId) {
  if (roleId == 0) return;
  OtherRoleCombatParam param;
  param.type = OtherRoleCombatParam::Role;
  param.roleId = roleId;
  ShowChildView(kCombatPanel, -1, param, false);
}

// --- The selection --------------------------------------------------------------------------

std::int64_t FactionPanel::SelectedMember() const {
  // The index counts within the page. With ten a page, page 2 and index 3 give place 23; in a list
  // of 23 members that is past the end, and the result is 0, which callers take as no selection.
  const int at = mCurrentPage * kPageSize + mSecondMenuIndex;
  if (at < 0 || at >= static_cast<int>(mMemberList.size())) return 0;
  return mMemberList[static_cast<std::size_t>(at)];
}

std::int64_t FactionPanel::SelectedApplicant() const {
  const int at = mCurrentPage * kPageSize + mThirdMenuIndex;
  if (at < 0 || at >= static_cast<int>(mApplyList.size())) return 0;
  return mApplyList[static_cast<std::size_t>(at)];
}

const FactionPanel::FactionInfoTo* FactionPanel::SelectedFaction() const {
  const auto& factions = Mgr().FactionList();
  // This reads the manager's list, the one getFactionInfo builds the page from, so the index
  // matches the entry shown.
  const int at = mCurrentPage * kPageSize + mSecondMenuIndex;
  if (at < 0 || at >= static_cast<int>(factions.size())) return nullptr;
  return &factions[static_cast<std::size_t>(at)];
}

}  // namespace faction
