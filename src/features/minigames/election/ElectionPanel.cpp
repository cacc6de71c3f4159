/*
 * Runs the election screen as a stage machine: mStage decides what is shown, what tipText says and
 * what a selection, double tap or step back does. From the menu the player reaches the ranking,
 * then one candidate's entries, then a vote, the leading voters or the slogan recording. Requests
 * go out through ElectionMgr and their answers return through ElectionEvent, where both handlers
 * first check that the stage still waits for them. Joins last from onShow to onHide, while the
 * stage and indices outlive a hide so that a return from role information resumes in place.
 */
#include "features/minigames/election/ElectionPanel.h"

#include <algorithm>
#include <span>
#include <utility>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/MinigameTables.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "features/minigames/election/ElectionMgr.h"
#include "hub/FriendEvent.h"
#include "hub/IAccountSafety.h"
#include "hub/IBag.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "hub/OtherRoleCombatParam.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace minigames {

namespace {

using namespace operation::election::msg;

// Opens the role information panel and also recognises it in onShow on the way back, so both uses
// need the same name.
constexpr const char* kCombatPanel = "OtherRoleCombatPanel";
constexpr const char* kSlogonRoutine = "playSlogon";

ElectionMgr& Mgr() {
  return ElectionMgr::Instance();
}

std::string Num(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}

// Another player's name as it is spoken: its sound markers neutralised.
std::string Spoken(const std::string& name, const std::string& pinyin) {
  // Candidate and voter names pass through here before they enter a tip, while the list labels
  // take roleName directly.
  return engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(name, pinyin));
}

// Follows the vote option to its item row; null when either row is missing, and the callers then
// use an empty text.
const cfg::ItemCfg* VoteItem(int voteCfgId) {
  const cfg::VoteCfg* option = cfg::VoteCfg::Get(voteCfgId);
  return option != nullptr ? cfg::ItemCfg::Get(option->itemCfgId) : nullptr;
}

// An unknown option gives 0, in step with the manager, which counts nothing for one.
int VoteNumOf(int voteCfgId) {
  const cfg::VoteCfg* option = cfg::VoteCfg::Get(voteCfgId);
  return option != nullptr ? option->voteNum : 0;
}

std::int64_t HeldOf(int voteCfgId) {
  const cfg::VoteCfg* option = cfg::VoteCfg::Get(voteCfgId);
  return option != nullptr ? hub::Bag().GetItemNum(option->itemCfgId) : 0;
}

// Vote entries have no fixed text and fall to 0. Callers rule them out with IsVoteEntry first and
// take their text from the item row.
int EntryText(ElectionPanel::SubMenu entry) {
  switch (entry) {
    case ElectionPanel::TopThree:
      return ElectionPanel::TTS_SUB_MENU_TOP_THREE;
    case ElectionPanel::Slogon:
      return ElectionPanel::TTS_SUB_MENU_SLOGON;
    case ElectionPanel::ShowInfo:
      return ElectionPanel::TTS_SHOW_INFO;
    case ElectionPanel::AddFriend:
      return ElectionPanel::TTS_ADD_FRINEND;
    default:
      return 0;
  }
}

bool IsVoteEntry(ElectionPanel::SubMenu entry) {
  return entry == ElectionPanel::Vote1 || entry == ElectionPanel::Vote2 ||
         entry == ElectionPanel::Vote3;
}

}  // namespace

// No separator is added, so the base must end right before the id: "x/" and role 42 give
// "x/42.ogg".
std::string ElectionPanel::SlogonUrl(const std::string& base, std::int64_t candidateRoleId) {
  return base + std::to_string(candidateRoleId) + ".ogg";
}

// Keeps at most three voters. One already listed is replaced, and a free place is simply filled;
// otherwise the newcomer must beat the fewest votes. With 10, 7 and 3 held, a voter with 5
// replaces the 3, while one with 3 changes nothing.
void ElectionPanel::PutVoter(std::map<std::int64_t, VoterInfo>& voters, const VoterInfo& me) {
  if (voters.count(me.roleId) != 0 || voters.size() < 3) {
    voters[me.roleId] = me;
    return;
  }
  auto fewest = voters.begin();
  for (auto it = voters.begin(); it != voters.end(); ++it)
    if (it->second.vote < fewest->second.vote) fewest = it;
  if (fewest->second.vote < me.vote) {
    voters.erase(fewest);
    voters[me.roleId] = me;
  }
}

ElectionPanel::ElectionPanel() = default;
ElectionPanel::~ElectionPanel() = default;

// False while the recording is still being fetched, since the source exists from onShow on but
// starts only at the routine's end.
bool ElectionPanel::SlogonPlaying() const {
  return mAudioSource != nullptr && mAudioSource->IsPlaying();
}

// --- Life ----------------------------------------------------------------------------------

void ElectionPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  ViewManager::GetInstance().addView(this);
}

void ElectionPanel::onInit() {
  InitMenuAndList();
}

void ElectionPanel::onShow(const std::any&, ui::ViewType, ui::ViewType childView) {
  // The election object is shared with the manager, so a later change of canVote is seen here
  // without an event.
  mElectionInfo = Mgr().CurElectionInfo();
  mElectionCfg = mElectionInfo ? cfg::ElectionCfg::Get(mElectionInfo->electionCfgId) : nullptr;
  // The rest of the panel uses mElectionInfo and mElectionCfg without a null check and relies on
  // this early return.
  if (!mElectionInfo || mElectionCfg == nullptr) {
    if (mElectionInfo)
      engine::Log::Error("[ElectionPanel.onShow] no election row " +
                         std::to_string(mElectionInfo->electionCfgId));
    Hide();
    return;
  }
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinStandardSwipe();
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnSwipeRight2Fingers(twoFingers); });
  Join(ElectionEvent::OnElectionRank, [this](const SElectionRank& msg) { OnElectionRank(msg); });
  Join(ElectionEvent::OnElectionVote, [this](const SElectionVote& msg) { OnElectionVote(msg); });
  Join(FriendEvent::OnInviteResult, [this](int result) { OnInviteResult(result); });
  // Needed on both ways in, because onHide destroyed the player even when only the role
  // information panel was opened.
  makeAudioPlayer();
  // showInfo is reached from the ThreeSub and Vote stages only, so these two grids cover every
  // return. Lists, page and indices are still those from before the hide.
  if (childView != nullptr && childView == ViewManager::Name2Type(kCombatPanel)) {
    // Back from a role's information: where it was, with its heading.
    if (mStage == Stage::ThreeSub)
      showThreeSub();
    else
      showSubMenu();
    mFirstTime = true;
    tips();
    return;
  }
  mStage = Stage::Menu;
  initSubMenu();
  mMenuIndex = mSubMenuIndex = mCandidateIndex = mVoterIndex = 0;
  mPage = 0;
  // The map holds positions in the list, so the two are emptied together.
  mListCandidateInfo.clear();
  mDicCandidateInfo.clear();
  mFirstTime = true;
  showMenu();
  // Heard at once: the election's name and the entry the player stands on.
  tips();
}

void ElectionPanel::onHide(ui::ViewType) {
  // The routine calls Play on the audio source after its last wait, so it must be stopped before
  // the source is destroyed.
  stopSlogon();
  destroyAudioPlayer();
  // Without this the next showing would join a second set of handlers beside the first.
  LeaveAll();
}

void ElectionPanel::makeAudioPlayer() {
  destroyAudioPlayer();
  mAudioPlayer = engine::SceneObject::Create("audioPlayer", &Owner());
  mAudioSource = std::make_unique<engine::AudioSource>();
  mAudioSource->SetSpatialBlend(0);
}

// Each part may be absent: makeAudioPlayer calls this first, when on the first showing nothing has
// been made yet.
void ElectionPanel::destroyAudioPlayer() {
  if (mAudioSource) mAudioSource->Stop();
  mAudioSource.reset();
  if (mAudioPlayer != nullptr) engine::Destroy(mAudioPlayer);
  mAudioPlayer = nullptr;
}

// --- Menus ---------------------------------------------------------------------------------

void ElectionPanel::initSubMenu() {
  // Builds the cells in spoken order and ties each vote entry to its option. Options 11 and 12
  // with a slogan address give Vote1 (11), Vote2 (12), TopThree, Slogon, ShowInfo, AddFriend.
  mListSubMenu.clear();
  mDicSubMenu2VoteCfgId.clear();
  const SubMenu votes[] = {Vote1, Vote2, Vote3};
  std::size_t n = 0;
  for (int voteCfgId : mElectionCfg->listVote) {
    if (n == std::size(votes)) {
      engine::Log::Warning(
          "[ElectionPanel.initSubMenu] more than three vote options; the rest "
          "are left out");
      break;
    }
    mListSubMenu.push_back(votes[n]);
    mDicSubMenu2VoteCfgId[votes[n]] = voteCfgId;
    ++n;
  }
  mListSubMenu.push_back(TopThree);
  // This entry is optional, so later cells shift: with two vote options and no slogan, cell 3 is
  // ShowInfo. A cell index must therefore be looked up in mListSubMenu, not cast to SubMenu.
  if (!mElectionCfg->slogonUrl.empty()) mListSubMenu.push_back(Slogon);
  mListSubMenu.push_back(ShowInfo);
  mListSubMenu.push_back(AddFriend);
}

void ElectionPanel::showMenu() {
  ShowGrid();
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(static_cast<int>(mListMenu.size()), mMenuIndex, MENU_LEVEL);
  // Desc and Rank serve as cell numbers here, while tips and double taps read the entry through
  // mListMenu, so both orders must agree.
  mTouchMenu->SetLabel(Desc, Utils::GetString(TTS_MENU_DESC));
  mTouchMenu->SetLabel(Rank, Utils::GetString(TTS_MENU_RANK));
}

void ElectionPanel::showSubMenu() {
  ShowGrid();
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(static_cast<int>(mListSubMenu.size()), mSubMenuIndex, SUB_MENU_LEVEL);
  for (std::size_t i = 0; i < mListSubMenu.size(); ++i) {
    const SubMenu entry = mListSubMenu[i];
    std::string shown;
    if (IsVoteEntry(entry)) {
      const cfg::ItemCfg* item = VoteItem(mDicSubMenu2VoteCfgId[entry]);
      shown = item != nullptr ? item->name : std::string();
    } else {
      shown = Utils::GetString(EntryText(entry));
    }
    mTouchMenu->SetLabel(static_cast<int>(i), shown);
  }
}

void ElectionPanel::showThreeSub() {
  // The index is not reset here, so a return from role information keeps the entry; OnDoubleTap
  // zeroes it when the menu is opened anew.
  mListThreeSub = {ThreeShowInfo, ThreeAddFriend};
  ShowGrid();
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(static_cast<int>(mListThreeSub.size()), mThreeSubIndex, THREE_SUB_MENU_LEVEL);
  mTouchMenu->SetLabel(ThreeShowInfo, Utils::GetString(TTS_SHOW_INFO));
  mTouchMenu->SetLabel(ThreeAddFriend, Utils::GetString(TTS_ADD_FRINEND));
}

void ElectionPanel::showCandidates() {
  ShowBar();
  if (mTouchList == nullptr) return;
  // Starting at mCandidateIndex returns the player to the same candidate after the vote menu.
  // OnElectionRank sets it to 0 for a new page.
  mTouchList->Init(static_cast<int>(mListCandidateInfo.size()), mCandidateIndex, true, true);
  for (std::size_t i = 0; i < mListCandidateInfo.size(); ++i)
    mTouchList->SetLabel(static_cast<int>(i), mListCandidateInfo[i].roleName);
}

void ElectionPanel::showVoters() {
  ShowBar();
  if (mTouchList == nullptr) return;
  mTouchList->Init(static_cast<int>(mListVoterInfo.size()), mVoterIndex, true, true);
  for (std::size_t i = 0; i < mListVoterInfo.size(); ++i)
    mTouchList->SetLabel(static_cast<int>(i), mListVoterInfo[i].roleName);
}

// Null when the index fits no candidate, as before the first page. The pointer leads into
// mListCandidateInfo and must not be kept until the next ranking answer, which replaces that list.
const CandidateInfo* ElectionPanel::candidate() const {
  if (mCandidateIndex < 0 || mCandidateIndex >= static_cast<int>(mListCandidateInfo.size()))
    return nullptr;
  return &mListCandidateInfo[static_cast<std::size_t>(mCandidateIndex)];
}

// --- Tips ----------------------------------------------------------------------------------

std::string ElectionPanel::tipText() const {
  // mFirstTime puts a heading before the entry. Stage changes and repeats set it and a selection
  // clears it, so moving between cells says the cell alone.
  switch (mStage) {
    case Stage::Menu: {
      std::string text;
      if (mFirstTime) text = Utils::GetTTSText(mElectionCfg->name, mElectionCfg->pinyin);
      if (mMenuIndex < 0 || mMenuIndex >= static_cast<int>(mListMenu.size())) return text;
      const Menu entry = mListMenu[static_cast<std::size_t>(mMenuIndex)];
      text += Utils::GetTTSText(entry == Desc ? TTS_MENU_DESC : TTS_MENU_RANK);
      if (entry == Desc) text += Utils::GetTTSText(mElectionCfg->desc, mElectionCfg->descPinyin);
      return text;
    }
    case Stage::CandidateList: {
      const CandidateInfo* c = candidate();
      // While the first page is awaited the list is hidden, but an earlier visit's candidates may
      // still be stored; the check on m_list keeps them from being read out.
      if (c == nullptr || m_list == nullptr || !m_list->ActiveSelf()) return {};
      // The rank spans pages: page 2, index 3 gives 2 * 10 + 3 + 1 = 24. The 64-bit product cannot
      // overflow.
      std::string text = Utils::GetTTSText(
          TTS_CANDIDATE_INFO,
          {Spoken(c->roleName, c->roleNamePinYin),
           Num(std::int64_t{mPage} * kPageSize + mCandidateIndex + 1), Num(c->vote)});
      // The player's votes come from the manager, since mapVoter lists just the leading voters and
      // may not include the player.
      const int mine = Mgr().GetVoteNum(c->roleId);
      text += mine >= 1 ? Utils::GetTTSText(TTS_YOUR_VOTE, {Num(mine)})
                        : Utils::GetTTSText(TTS_NO_VOTE);
      return text;
    }
    case Stage::Vote: {
      const CandidateInfo* c = candidate();
      std::string text;
      if (mFirstTime && c != nullptr)
        text = Utils::GetTTSText(TTS_CANDIDATE_TITLE, {Spoken(c->roleName, c->roleNamePinYin)});
      if (mSubMenuIndex < 0 || mSubMenuIndex >= static_cast<int>(mListSubMenu.size())) return text;
      const SubMenu entry = mListSubMenu[static_cast<std::size_t>(mSubMenuIndex)];
      if (!IsVoteEntry(entry)) return text + Utils::GetTTSText(EntryText(entry));
      // The lookup cannot miss, because initSubMenu adds a vote entry to the list and to this map
      // together.
      const int voteCfgId = mDicSubMenu2VoteCfgId.at(entry);
      const cfg::ItemCfg* item = VoteItem(voteCfgId);
      const std::string what = item != nullptr
                                   ? Num(1) + Utils::GetTTSText(item->unit, item->unitPinyin) +
                                         Utils::GetTTSText(item->name, item->namePinyin)
                                   : std::string();
      text += Utils::GetTTSText(TTS_SUB_MENU_VOTE, {what, Num(VoteNumOf(voteCfgId))});
      // Read from the bag for each tip, so the number spoken follows what has been spent.
      const std::int64_t held = HeldOf(voteCfgId);
      text += held >= 1 ? Utils::GetTTSText(TTS_VOTE_ITEM_NUM_TIP, {Num(held)})
                        : Utils::GetTTSText(TTS_NO_VOTE_ITEM_TIP);
      return text;
    }
    case Stage::TopThree: {
      std::string text;
      if (mFirstTime) text = Utils::GetTTSText(TTS_SUB_MENU_TOP_THREE) + ":";
      if (mVoterIndex < 0 || mVoterIndex >= static_cast<int>(mListVoterInfo.size())) return text;
      const VoterInfo& v = mListVoterInfo[static_cast<std::size_t>(mVoterIndex)];
      return text + Utils::GetTTSText(
                        TTS_TOP_THREE_VOTE_INFO,
                        {Num(mVoterIndex + 1), Spoken(v.roleName, v.roleNamePinYin), Num(v.vote)});
    }
    case Stage::ThreeSub:
      if (mThreeSubIndex < 0 || mThreeSubIndex >= static_cast<int>(mListThreeSub.size())) return {};
      return Utils::GetTTSText(mListThreeSub[static_cast<std::size_t>(mThreeSubIndex)] ==
                                       ThreeShowInfo
                                   ? TTS_SHOW_INFO
                                   : TTS_ADD_FRINEND);
    case Stage::VerifyPassword:
      return Utils::GetTTSText(TTS_IS_VERIFY_PASSWORD);
    // Voting and PlaySlogon have no text, and tips then says nothing.
    default:
      return {};
  }
}

void ElectionPanel::tips() {
  const std::string text = tipText();
  if (!text.empty()) SpeakTip(text);
}

void ElectionPanel::RepeatTip() {
  mFirstTime = true;
  tips();
}

bool ElectionPanel::TipRepeats() const {
  // No repeat runs while a vote's answer is awaited or the slogan stage lasts, where it could talk
  // over the recording.
  return mStage != Stage::Voting && mStage != Stage::PlaySlogon;
}

// --- Gestures ------------------------------------------------------------------------------

void ElectionPanel::OnTouchSelect(int idx) {
  // The grid and the list share this handler, so the stage tells which index the cell belongs to.
  switch (mStage) {
    case Stage::Menu:
      mMenuIndex = idx;
      break;
    case Stage::CandidateList:
      mCandidateIndex = idx;
      break;
    case Stage::Vote:
      mSubMenuIndex = idx;
      break;
    case Stage::TopThree:
      mVoterIndex = idx;
      break;
    case Stage::ThreeSub:
      mThreeSubIndex = idx;
      break;
    default:
      break;
  }
  mFirstTime = false;
  tips();
}

void ElectionPanel::OnDoubleTap() {
  switch (mStage) {
    case Stage::Menu:
      // The clamp keeps the lookup within the two menu entries. Desc needs no action, as its tip
      // already speaks the description.
      if (mListMenu[static_cast<std::size_t>(std::clamp<int>(mMenuIndex, 0, 1))] != Rank) return;
      // The stage must change before the request, because OnElectionRank drops answers in any
      // other stage. Grid and list stay hidden until the page arrives.
      mStage = Stage::CandidateList;
      mPage = 0;
      HideBoth();
      mFirstTime = true;
      Mgr().ElectionRank(0);
      return;
    case Stage::CandidateList:
      if (candidate() == nullptr) return;
      // A newly chosen candidate starts on the first entry, whereas backToVote keeps the entry the
      // player had opened.
      mSubMenuIndex = 0;
      mStage = Stage::Vote;
      showSubMenu();
      mFirstTime = true;
      tips();
      return;
    case Stage::Vote:
      voteDoubleTap();
      return;
    case Stage::TopThree:
      if (mVoterIndex < 0 || mVoterIndex >= static_cast<int>(mListVoterInfo.size())) return;
      mStage = Stage::ThreeSub;
      mThreeSubIndex = 0;
      showThreeSub();
      mFirstTime = true;
      tips();
      return;
    case Stage::ThreeSub: {
      if (mVoterIndex < 0 || mVoterIndex >= static_cast<int>(mListVoterInfo.size())) return;
      const std::int64_t roleId = mListVoterInfo[static_cast<std::size_t>(mVoterIndex)].roleId;
      if (mThreeSubIndex == ThreeShowInfo)
        showInfo(roleId);
      else
        inviteFriend(roleId);
      return;
    }
    case Stage::VerifyPassword:
      hub::AccountSafety().SetPasswordAmend(false);
      ProjectUtils::VerifyPassword();
      // The vote that led here is not kept: the player is put back on its entry and has to give it
      // again.
      backToVote();
      return;
    default:
      return;
  }
}

void ElectionPanel::voteDoubleTap() {
  // vote and topThree use the candidate without a null check and depend on this test.
  const CandidateInfo* c = candidate();
  if (c == nullptr || mSubMenuIndex < 0 || mSubMenuIndex >= static_cast<int>(mListSubMenu.size()))
    return;
  const SubMenu entry = mListSubMenu[static_cast<std::size_t>(mSubMenuIndex)];
  switch (entry) {
    case Vote1:
    case Vote2:
    case Vote3:
      vote(mDicSubMenu2VoteCfgId[entry]);
      return;
    case TopThree:
      topThree();
      return;
    case Slogon:
      // Set before the routine starts, since slogonFailed speaks and returns to the menu only in
      // this stage, and the address check can fail before the first wait.
      mStage = Stage::PlaySlogon;
      HideBoth();
      StartRoutine(kSlogonRoutine, playSlogon(c->roleId));
      return;
    case ShowInfo:
      showInfo(c->roleId);
      return;
    case AddFriend:
      inviteFriend(c->roleId);
      return;
  }
}

// Checks that voting is open, then the item, then the password, each with its own spoken answer.
// The manager repeats the last two before it sends.
void ElectionPanel::vote(int voteCfgId) {
  if (!mElectionInfo->canVote) {
    Notice(TTS_VOTE_CLOSED);
    return;
  }
  if (HeldOf(voteCfgId) < 1) {
    const cfg::ItemCfg* item = VoteItem(voteCfgId);
    SpeakTip(Utils::GetTTSText(
        TTS_NO_VOTE_ITEM,
        {item != nullptr ? Utils::GetTTSText(item->name, item->namePinyin) : std::string()}));
    return;
  }
  // A vote spends an item: none goes out before the secondary password is verified, guide or
  // not; the player is asked for it instead.
  if (hub::AccountSafety().PasswordPending()) {
    HideBoth();
    mStage = Stage::VerifyPassword;
    tips();
    return;
  }
  const CandidateInfo* c = candidate();
  if (!Mgr().ElectionVote(c->roleId, voteCfgId)) {
    // Refused by the manager (logged there): the menu stays and says where it is.
    tips();
    return;
  }
  // In the Voting stage double taps and step back do nothing, so one tap sends one vote. The
  // answer leads out of it through voteAfter.
  HideBoth();
  mStage = Stage::Voting;
}

void ElectionPanel::topThree() {
  const CandidateInfo* c = candidate();
  if (c->mapVoter.empty()) {
    Notice(TTS_NO_VOTER);
    return;
  }
  mListVoterInfo.clear();
  // The map runs by role id, so a sort by votes must follow: roles 12, 30 and 41 with 3, 8 and 8
  // votes become 30, 41, 12. The list holds copies, apart from the candidate's own map.
  for (const auto& entry : c->mapVoter) mListVoterInfo.push_back(entry.second);
  std::sort(mListVoterInfo.begin(), mListVoterInfo.end(), VoterInfoComparer{});
  mStage = Stage::TopThree;
  mVoterIndex = 0;
  showVoters();
  mFirstTime = true;
  tips();
}

void ElectionPanel::showInfo(std::int64_t roleId) {
  OtherRoleCombatParam param;
  param.type = OtherRoleCombatParam::Role;
  param.roleId = roleId;
  ShowChildView(kCombatPanel, -1, param, false);
}

void ElectionPanel::inviteFriend(std::int64_t roleId) {
  // A non-zero result is the id of the text saying why not, and the menu stays. On 0 the menu
  // hides, and OnInviteResult shows it again after its notice.
  const int why =
      hub::InviteFriendOrWhy(roleId, true, hub::Role().RoleId(), cfg::Consts::MAX_FRIEND_NUM);
  if (why != 0) {
    Notice(why);
    return;
  }
  HideBoth();
}

void ElectionPanel::OnInviteResult(int result) {
  const int id = FriendEvent::InviteResultText(result, TTS_ALREADY_FRIEND);
  if (id == 0) return;
  TTSInfoPtr info = Notice(id);
  // The player may step back while the notice is spoken, so the stage is read when it ends and
  // only that stage's grid is restored.
  ThenWhileShown(info, [this] {
    if (mStage == Stage::ThreeSub)
      showThreeSub();
    else if (mStage == Stage::Vote)
      showSubMenu();
  });
}

void ElectionPanel::OnStepBack() {
  // Goes up one level. Cases that break share the heading and tip at the end; backToVote speaks
  // its own, so those return.
  switch (mStage) {
    case Stage::Menu:
      Hide();
      return;
    case Stage::CandidateList:
      mStage = Stage::Menu;
      mMenuIndex = 0;
      showMenu();
      break;
    case Stage::Vote:
      mStage = Stage::CandidateList;
      showCandidates();
      break;
    case Stage::PlaySlogon:
    case Stage::TopThree:
    case Stage::VerifyPassword:
      // Needed for PlaySlogon alone; in the other two stages there is no routine or call to stop.
      stopSlogon();
      backToVote();
      return;
    case Stage::ThreeSub:
      mStage = Stage::TopThree;
      mVoterIndex = 0;
      showVoters();
      break;
    case Stage::Voting:
      return;
  }
  mFirstTime = true;
  tips();
}

void ElectionPanel::backToVote() {
  mStage = Stage::Vote;
  showSubMenu();
  mFirstTime = true;
  tips();
}

bool ElectionPanel::OnSwipeLeft2Fingers() {
  if (mStage != Stage::CandidateList) return false;
  // mPage waits for the answer, so asking past the end leaves the shown page and its number as
  // they were.
  Mgr().ElectionRank(mPage + 1);
  return true;
}

bool ElectionPanel::OnSwipeRight2Fingers(bool) {
  if (mStage != Stage::CandidateList) return false;
  if (mPage <= 0) {
    ProjectUtils::AlreadyFirstPage();
    return false;
  }
  Mgr().ElectionRank(mPage - 1);
  return true;
}

// --- Answers -------------------------------------------------------------------------------

void ElectionPanel::OnElectionRank(const SElectionRank& msg) {
  // An answer that arrives after the player has left the list must not bring it back over another
  // menu.
  if (mStage != Stage::CandidateList) return;
  if (msg.result == SElectionRank::ShowClosed) {
    Notice(TTS_ELECTION_CLOSED);
    return;
  }
  // An empty page means the end was passed; the current list, index and page all stay.
  if (msg.listCandidateInfo.empty()) {
    ProjectUtils::AlreadyLastPage();
    return;
  }
  mPage = msg.page;
  mCandidateIndex = 0;
  mListCandidateInfo = msg.listCandidateInfo;
  // Spoken ranks count ten to a page. An eleventh candidate on page 0 would be called 11, the same
  // as the first on page 1.
  if (mListCandidateInfo.size() > static_cast<std::size_t>(kPageSize)) {
    engine::Log::Warning("[ElectionPanel.OnElectionRank] a page of " +
                         std::to_string(mListCandidateInfo.size()) +
                         " candidates; the first ten are shown");
    mListCandidateInfo.resize(kPageSize);
  }
  // Rebuilt after the trim, so no position points past the list's end. OnElectionVote uses it to
  // find the voted candidate.
  mDicCandidateInfo.clear();
  for (std::size_t i = 0; i < mListCandidateInfo.size(); ++i)
    mDicCandidateInfo[mListCandidateInfo[i].roleId] = i;
  showCandidates();
  tips();
}

void ElectionPanel::voteAfter(const TTSInfoPtr& info) {
  // The menu returns only once the line has been said, and only if the panel still waits on this
  // vote.
  ThenWhileShown(info, [this] {
    if (mStage != Stage::Voting) return;
    mStage = Stage::Vote;
    showSubMenu();
  });
}

void ElectionPanel::OnElectionVote(const SElectionVote& msg) {
  if (mStage != Stage::Voting) return;
  if (msg.result != SElectionVote::Success) {
    voteAfter(Notice(TTS_VOTE_CLOSED));
    return;
  }
  // Prepared first because both success paths below speak it.
  const std::string reward = Utils::GetDropInfo(msg.dropInfo, true, true, false);
  auto it = mDicCandidateInfo.find(msg.candidateRoleId);
  if (it == mDicCandidateInfo.end()) {
    // A candidate the shown page does not hold: nothing to update; its reward is still said.
    engine::Log::Warning("[ElectionPanel.OnElectionVote] candidate " +
                         std::to_string(msg.candidateRoleId) + " is not on the shown page");
    voteAfter(SpeakTip(reward));
    return;
  }
  CandidateInfo& c = mListCandidateInfo[it->second];
  hub::IRole& role = hub::Role();
  // The answer carries ids and the reward but no voter data, so the player's entry is built from
  // the current role.
  VoterInfo me;
  me.roleId = role.RoleId();
  me.roleName = role.Name();
  me.roleNamePinYin = role.NamePinyin();
  me.level = role.Level();
  me.combat = role.Combat();
  // Already includes this vote, since the manager counts it before raising the event.
  me.vote = Mgr().GetVoteNum(msg.candidateRoleId);
  PutVoter(c.mapVoter, me);
  const int given = VoteNumOf(msg.voteCfgId);
  // The total is updated locally without asking for the page again: 120 with 5 given becomes 125.
  // The candidate keeps its place in the list until a page is next received.
  c.vote += given;
  voteAfter(SpeakTip(Utils::GetTTSText(TTS_VOTE_SUCCESS, {Spoken(c.roleName, c.roleNamePinYin),
                                                          Num(given), Num(c.vote)}) +
                     reward));
}

// --- Slogan --------------------------------------------------------------------------------

engine::Routine ElectionPanel::playSlogon(std::int64_t candidateRoleId) {
  // Fetches, decodes and plays the recording. The role id is passed by value, because the
  // candidate list may be replaced while the routine waits.
  const std::string url = SlogonUrl(mElectionCfg->slogonUrl, candidateRoleId);
  if (!engine::Http::IsSecureOrLoopback(url)) {
    slogonFailed("the address is neither https nor loopback");
    co_return;
  }
  engine::HttpRequest request;
  request.url = url;
  request.answerTimeoutMs = kSlogonAnswerTimeoutMs;
  request.totalTimeoutMs = kSlogonTotalTimeoutMs;
  request.maxBodyBytes = kSlogonMaxBytes;
  mSlogonCall = engine::Http::Client().Send(std::move(request));
  // The lambda polls through a raw pointer, so mSlogonCall must not be released while this wait
  // goes on. stopSlogon therefore stops the routine first.
  engine::HttpCall* call = mSlogonCall.get();
  auto done = [call] { return call->Done(); };
  const bool answered = co_await engine::UntilOr(done, kSlogonWaitSeconds);
  // The wait has its own limit besides the call's timeouts; the call is cancelled before it is
  // released.
  if (!answered) {
    mSlogonCall->Cancel();
    mSlogonCall.reset();
    slogonFailed("no answer in time");
    co_return;
  }
  // Takes its own copy, as the call is released on the next line and the body is still needed for
  // decoding.
  const engine::HttpResponse result = mSlogonCall->Result();
  mSlogonCall.reset();
  if (!result.Ok()) {
    slogonFailed(result.FailureText());
    co_return;
  }
  engine::AudioClipPtr clip = engine::AudioClip::Decode(
      std::span<const std::uint8_t>(result.body.data(), result.body.size()),
      "slogon" + std::to_string(candidateRoleId));
  if (!clip || mAudioSource == nullptr) {
    slogonFailed("the recording cannot be played");
    co_return;
  }
  mAudioSource->SetClip(clip);
  co_await engine::NextFrame();
  // The routine ends as playback starts and leaves the stage at PlaySlogon. OnStepBack then stops
  // the recording and returns to the vote menu.
  mAudioSource->Play();
  engine::Log::Info("[ElectionPanel.playSlogon] the slogan of role " +
                    std::to_string(candidateRoleId) + " plays");
}

void ElectionPanel::slogonFailed(const std::string& why) {
  // The address is configuration data; only the reason is logged.
  engine::Log::Warning("[ElectionPanel.playSlogon] no slogan: " + why);
  // Spoken only while the player still waits for the slogan; the reason is logged either way.
  if (mStage != Stage::PlaySlogon) return;
  TTSInfoPtr info = Say(Utils::GetTTSText(TTS_SLOGON_FAILED));
  ThenWhileShown(info, [this] {
    if (mStage == Stage::PlaySlogon) backToVote();
  });
}

void ElectionPanel::stopSlogon() {
  // The routine goes first, then the call it polls, then the sound. Each step also works when
  // nothing is running, as on a plain hide.
  StopRoutine(kSlogonRoutine);
  if (mSlogonCall) mSlogonCall->Cancel();
  mSlogonCall.reset();
  if (mAudioSource) mAudioSource->Stop();
}

}  // namespace minigames
