// The friend panel's frame: the three openings, the level builders with their entries, filling
// the grid or the bar list, the spoken tips and their idle repeat, the selection, the up and
// down swipes, and what the panel joins on show and leaves on hide.

#include "features/social/friends/FriendPanel.h"

#include <limits>

#include "app/Utils.h"
#include "audio/Audio.h"
#include "audio/TTSController.h"
#include "audio/VoiceEvent.h"
#include "audio/VoiceMessageController.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "features/social/friends/FriendEvent.h"
#include "features/social/friends/FriendManager.h"
#include "features/social/team/TeamEvent.h"
#include "features/social/team/TeamMgr.h"
#include "features/social/team/TeamMsg.h"
#include "hub/ChatEvents.h"
#include "hub/IGuide.h"
#include "hub/IRelations.h"
#include "hub/IRole.h"
#include "shell/HintController.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace social {

namespace {

using Level = FriendPanel::FriendMenu;
using First = FriendPanel::FriendFirstMenu;
using Add = FriendPanel::FriendAddMenu;
using Op = FriendPanel::FriendOperationMenu;

std::string T(int id) {
  return Utils::GetTTSText(id);
}

// The bar of a bar-list entry shows its text up to the first "|".
std::string BarLabel(const std::string& shown) {
  // Without a "|" find returns npos and substr gives the whole text, so a plain entry passes
  // through unchanged; "Name|12" becomes "Name".
  return shown.substr(0, shown.find('|'));
}

FriendManager& Mgr() {
  return FriendManager::Instance();
}

}  // namespace

int FriendPanel::PageCount(int count) {
  return shell::Pager(count, kPageSize).Pages();
}

std::string FriendPanel::InfoText() const {
  return GetLabelText(txt_info);
}

std::string FriendPanel::TipText() const {
  return GetLabelText(txt_tip);
}

// Role names are text from the server, so sound markers in them are neutralised before the name is
// joined to a spoken line.
std::string FriendPanel::SpokenName(const std::string& name, const std::string& pinyin) {
  return engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(name, pinyin));
}

// --- Life cycle -------------------------------------------------------------------------------

void FriendPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  m_info = Owner().Find("m_info");
  txt_info = Owner().Find("m_info/info/txt_info");
  txt_tip = Owner().Find("m_info/info/txt_tip");
  SetTipLabel(txt_tip);
  m_chat = Owner().Find("m_chat");
  // Looked up before the test, not inside it: there the || would skip the button's lookup whenever
  // a label is missing.
  const bool hasButton = mRecordButton.Find(Owner());
  if (txt_info == nullptr || txt_tip == nullptr || !hasButton)
    engine::Log::Error("[FriendPanel.OnCreated] the layout lacks the labels or m_chat/btn_chat");
  ViewManager::GetInstance().addView(this);
}

void FriendPanel::onInit() {
  InitMenuAndList();
  // The first level is shown on the grid, so the bar list starts hidden.
  if (m_list != nullptr) m_list->SetActive(false);
}

void FriendPanel::OnDestroyed() {
  LeaveUploads();
  SpokenPanel::OnDestroyed();
}

void FriendPanel::JoinUploads() {
  // The callback captures this and goes to the record button instead of through Join, hence the
  // WhileAlive wrapper and the separate LeaveUploads in onHide and OnDestroyed.
  mRecordButton.JoinUploads(
      WhileAlive<const std::string&>([this](const std::string& url) { OnUpload(url); }));
}

void FriendPanel::LeaveUploads() {
  mRecordButton.LeaveUploads();
}

void FriendPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType childView) {
  // Every subscription is made before an opening is chosen, because PrepareOpening sends requests
  // and the opening may already speak or wait on something these handlers deal with.
  JoinList([this](int index) { OnSelect(index); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnSwipeRight2Fingers(twoFingers); });
  JoinMenu([this](int index) { OnSelect(index); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  Join(FriendEvent::OnRecommendListChanged, [this] { OnRecommendListChanged(); });
  Join(FriendEvent::OnApplicationListChanged, [this] { OnApplyListChanged(); });
  Join(FriendEvent::OnInviteResult, [this](int result) { OnInviteResult(result); });
  Join(FriendEvent::OnAcceptResult, [this](int result) { OnAcceptResult(result); });
  Join(FriendEvent::OnRefuseResult, [this] { OnRefuseResult(); });
  Join(FriendEvent::OnYouRemoveResult, [this](std::int64_t id) { OnYouRemoveResult(id); });
  Join(FriendEvent::OnOtherRemoveResult, [this](std::int64_t id) { OnOtherRemoveResult(id); });
  Join(TeamEvent::OnApplyTeam, [this](const Net::Message& msg) {
    // The same list carries the answers to applying to a team by its id: not this panel's.
    if (const auto* m = dynamic_cast<const team::msg::SApplyTeamFromRole*>(&msg))
      OnApplyTeam(m->result);
  });
  JoinUploads();
  Join(VoiceEvent::OnPlaySucceed, [this](const std::string& url) { OnPlaySucceed(url); });
  Join(VoiceEvent::OnPlayFail, [this](const std::string& url) { OnPlayFail(url); });
  Join(ChatEvents::OnPrivateChatChanged,
       [this](const hub::ISocial::PrivateChat& chat) { OnPrivateChatChanged(chat); });
  Join(ChatEvents::OnPrivateChatResult, [this](int result) { OnPrivateChatResult(result); });
  Join(ChatEvents::OnRemoveFriendChat, [this](std::int64_t id) { OnRemoveFriendChat(id); });
  Join(FriendEvent::OnRemoveBlack, [this](std::int64_t id) { OnRemoveBlack(id); });
  Join(ProjectUtils::OnShake, [this] { OnShake(); });
  Join(FriendEvent::OnSFriendPk, [this](int result) { OnSFriendPk(result); });
  Join(FriendEvent::OnSShakeFriend, [this](const Friend& f) { OnSShakeFriend(f); });
  Join(FriendEvent::OnSearchFriendId,
       [this](const friend_::msg::SSearchFriendId& msg) { OnSearchFriendId(msg); });
  Join(FriendEvent::OnCancelSearch, [this] { OnCancelSearch(); });
  Join(FriendEvent::OnStartSearch, [this](std::int64_t roleId) { OnStartSearch(roleId); });
  HoldRoleControl();

  const std::string child = childView != nullptr ? childView->name : std::string();
  if (child == kCombatPanel || child == kSpousePanel) {
    // Back from the details or the spouse panel this panel opened: the same entry again.
    mFirstTime = true;
    // No opening runs on this path, so menuStage, the indices, the page and the entries stay as
    // they were when the panel was hidden. Only mFirstTime was set again: the level's heading is
    // repeated, the page position is not.
    tips();
    return;
  }
  Menu menu = Menu::Menu;
  // The pointer form of any_cast gives null on another type instead of throwing. The caller may
  // pass a Menu or a plain int; an empty param keeps Menu::Menu, and a value without a case of its
  // own ends in initialize().
  if (const Menu* m = std::any_cast<Menu>(&param))
    menu = *m;
  else if (const int* i = std::any_cast<int>(&param))
    menu = static_cast<Menu>(*i);
  switch (menu) {
    case Menu::Message:
      tipInitialize();
      break;
    case Menu::Apply:
      applyInitialize();
      break;
    default:
      initialize();
      break;
  }
}

void FriendPanel::onHide(ui::ViewType childView) {
  CancelDelay(mReplyWait);
  LeaveUploads();
  // A match does not go on behind a panel hidden for good: its routine and sounds end (what
  // is being said is left alone: it may be the line of whoever closed the panel). Hidden for
  // the matched player's details, the match's result stays for the way back.
  const std::string child = childView != nullptr ? childView->name : std::string();
  if (child != kCombatPanel && child != kSpousePanel) EndMatch();
  LeaveAll();
}

// Sets both one-shot flags again, so the repeat says what was said on entering: on a friend list
// of three pages that is the heading, the page position and the selected entry, not the entry
// alone.
void FriendPanel::RepeatTip() {
  mFirstTime = true;
  mFirstTime2 = true;
  tips();
}

// The idle repeat is held back at the second level while mSearchOver is false and at the fourth
// while mListenOver is false; elsewhere it may always come.
bool FriendPanel::TipRepeats() const {
  switch (menuStage) {
    case Level::SecondMenu:
      return mSearchOver;
    case Level::FourthMenu:
      return mListenOver;
    default:
      return true;
  }
}

// --- Openings ---------------------------------------------------------------------------------

void FriendPanel::PrepareOpening() {
  // Shared start of the three openings: it sets the flags and the first index but leaves menuStage
  // and the entries to the caller. An opening that wants another first entry must set
  // mFirstMenuIndex after this call.
  mApplyListPageMax = PageCount(static_cast<int>(Mgr().ListApplication().size()));
  if (m_chat != nullptr) m_chat->SetActive(false);
  isNeedReset = false;
  mListenOver = true;
  mFirstTime = true;
  mFirstTime2 = true;
  mFirstMenuIndex = static_cast<int>(First::FriendList);
  // These only ask the manager for fresh lists. The opening goes on at once with what the manager
  // holds now, and later changes reach the panel through the joined events.
  Mgr().RecommendFriends();
  Mgr().GetAllFriends();
  mCanDouble = true;
}

void FriendPanel::initialize() {
  PrepareOpening();
  resetLabel();
  // The stage has to be set before fill() and tips(), since both choose the widget, the index and
  // the heading by it.
  menuStage = Level::FirstMenu;
  mMatchType = MatchType::Other;
  ClearEntries();
  for (int id : {TTS_FRIEND_LIST, TTS_ADD_FRIEND, TTS_BLACK_LIST}) AddEntry(id);
  ShowGrid();
  fill();
  tips();
}

void FriendPanel::tipInitialize() {
  PrepareOpening();
  // PrepareOpening has already put mFirstMenuIndex on the friend list, so enterSecondMenu builds
  // that list without a further choice.
  if (!Mgr().ListFriend().empty()) {
    enterSecondMenu(false);
    return;
  }
  // Until the notice has been said the old level stays on screen: nothing acts on it.
  mCanDouble = false;
  HideBoth();
  NoticeThen(TTS_NULL_FRIEND, [this] {
    mCanDouble = true;
    onBackFirstMenu();
  });
}

void FriendPanel::applyInitialize() {
  PrepareOpening();
  // The later level builders find out what to show from these indices: AddFriend here and
  // ApplyList below lead enterThirdMenu to the applications, as if the player had walked there.
  mFirstMenuIndex = static_cast<int>(First::AddFriend);
  if (!Mgr().ListApplication().empty()) {
    mSecondMenuIndex = static_cast<int>(Add::ApplyList);
    enterThirdMenu(false);
    return;
  }
  mCanDouble = false;
  HideBoth();
  NoticeThen(TTS_NULL_APPLY, [this] {
    mCanDouble = true;
    // mFirstMenuIndex is still AddFriend, so with no applications the player lands on the grid of
    // four ways to add a friend.
    enterSecondMenu(false);
  });
}

// --- Level builders ---------------------------------------------------------------------------

void FriendPanel::ClearEntries() {
  // The two lists run in parallel: entry i is shown from one and spoken from the other. They are
  // cleared together and AddEntry pushes to both; a push to one alone would make the speech name
  // the wrong entry.
  mListMenuTxt.clear();
  mListMenuTTS.clear();
}

void FriendPanel::AddEntry(int textId) {
  AddEntry(Utils::GetString(textId), T(textId));
}

void FriendPanel::AddEntry(const std::string& shown, const std::string& spoken) {
  mListMenuTxt.push_back(shown);
  mListMenuTTS.push_back(spoken);
}

void FriendPanel::resetLabel() {
  SetLabelText(txt_info, std::string());
  SetLabelText(txt_tip, std::string());
}

// Unlike initialize(), this asks again only for the recommendations, not for the friend list, and
// leaves the remaining opening flags alone.
void FriendPanel::onBackFirstMenu() {
  resetLabel();
  Mgr().RecommendFriends();
  menuStage = Level::FirstMenu;
  mFirstTime = true;
  mFirstMenuIndex = 0;
  ClearEntries();
  for (int id : {TTS_FRIEND_LIST, TTS_ADD_FRIEND, TTS_BLACK_LIST}) AddEntry(id);
  ShowGrid();
  fill();
  tips();
}

void FriendPanel::enterSecondMenu(bool isBack) {
  resetLabel();
  menuStage = Level::SecondMenu;
  mMatchType = MatchType::Other;
  // isBack means a return from the third level: the page is kept, but the selection still goes to
  // the first entry of that page.
  if (!isBack) mCurrentPage = 0;
  mSecondMenuIndex = 0;
  mFirstTime = true;
  mSearchOver = true;
  ClearEntries();
  switch (static_cast<First>(mFirstMenuIndex)) {
    case First::FriendList:
      // A return normally keeps the built friend list and its page. With isNeedReset set it is
      // rebuilt and opened on page 0: a return to page 2 stays on 2 without the flag and goes to 0
      // with it.
      if (!isBack || isNeedReset) {
        isNeedReset = false;
        mCurrentPage = 0;
        resetAllFriendList();
      }
      // Entering a list starts with its page position, as a page turn and the repeat do.
      mFirstTime2 = true;
      // ClearEntries has emptied the lists, so the page's entries must be fetched before
      // showPlayerInfo, which returns without touching the label when there are none.
      getPlayerInfo(ListType::Friend);
      ShowBar();
      showPlayerInfo();
      break;
    case First::BlackList:
      mFirstTime2 = true;
      getPlayerInfo(ListType::Black);
      ShowBar();
      showPlayerInfo();
      break;
    case First::AddFriend:
      for (int id : {TTS_RECOMMEND_LIST, TTS_SHAKE, TTS_ACCURATE_SEARCH, TTS_APPLY_LIST})
        AddEntry(id);
      ShowGrid();
      break;
  }
  // Has to follow ShowBar or ShowGrid: fill() asks which of the two is shown and fills that widget
  // only.
  fill();
  tips();
}

void FriendPanel::enterThirdMenu(bool isBack) {
  if (TeamMgr::Instance().GetTeamState() != TeamMgr::NotInTeam)
    TeamMgr::Instance().ShowTeamChatPanelIfCan();
  resetLabel();
  menuStage = Level::ThirdMenu;
  // The chat area may still be on when the player steps back from the message level; the third
  // level has no use for it.
  if (ChatAreaShown()) m_chat->SetActive(false);
  if (!isBack) mCurrentPage = 0;
  mThirdMenuIndex = 0;
  mFirstTime = true;
  ClearEntries();
  switch (static_cast<First>(mFirstMenuIndex)) {
    case First::FriendList:
      AddFriendOperations();
      ShowGrid();
      break;
    case First::BlackList:
      AddEntry(TTS_SHOW_DETAIL);
      AddEntry(TTS_CANCEL_BLACK);
      ShowGrid();
      break;
    case First::AddFriend:
      switch (static_cast<Add>(mSecondMenuIndex)) {
        case Add::SyetemRecommend:
          mFirstTime2 = true;
          getPlayerInfo(ListType::Recommend);
          showPlayerInfo();
          ShowBar();
          break;
        case Add::Shake:
          // The shake level fills and speaks itself.
          enterShakeLevel();
          return;
        case Add::Search:
          AddSearchEntry();
          break;
        case Add::ApplyList:
          mFirstTime2 = true;
          getPlayerInfo(ListType::Apply);
          showPlayerInfo();
          ShowBar();
          // The player is now looking at the applications, so the hint for them is frozen. The
          // controller can be absent, hence the null test.
          if (HintController* hints = HintController::Instance())
            hints->FreezeHint(HintController::HintType::FriendApply);
          break;
      }
      break;
  }
  fill();
  tips();
}

void FriendPanel::enterFourthMenu() {
  resetLabel();
  menuStage = Level::FourthMenu;
  mFourthMenuIndex = 0;
  mFirstTime = true;
  ClearEntries();
  switch (static_cast<First>(mFirstMenuIndex)) {
    case First::FriendList: {
      // Empty when no operation is chosen; an empty optional equals no Op, so both comparisons
      // below are then simply false.
      const std::optional<Op> op = ChosenOperation();
      if (op == Op::Message) {
        // The message level fills and speaks itself.
        enterMessageLevel();
        return;
      }
      if (op == Op::Delete) {
        // The friend may have left the list since the choice was made. The confirmation is then
        // still built, with an empty name, instead of reading through a null pointer.
        const Friend* f = Mgr().GetFriend(mCurrentFriendId);
        const std::string name = f ? f->name : std::string();
        const std::string spoken = f ? SpokenName(f->name, f->namePinYin) : std::string();
        AddEntry(Utils::GetString(TTS_TIP_CONFIRM_DELETE, {name}),
                 Utils::GetTTSText(TTS_TIP_CONFIRM_DELETE, {spoken}));
      }
      break;
    }
    case First::AddFriend:
      switch (static_cast<Add>(mSecondMenuIndex)) {
        case Add::SyetemRecommend:
        case Add::Shake:
          AddEntry(TTS_SHOW_DETAIL);
          AddEntry(TTS_APPLY_FRIEND);
          ShowGrid();
          break;
        case Add::ApplyList:
          for (int id : {TTS_SHOW_DETAIL, TTS_AGREE_APPLY, TTS_REFUSE_APPLY}) AddEntry(id);
          ShowGrid();
          break;
        case Add::Search:
          break;
      }
      break;
    case First::BlackList:
      break;
  }
  fill();
  tips();
}

// Some operations are offered only under conditions, so an entry's index does not say which
// operation it is. mFriendOperationList records it: with the team area closed index 1 is
// ShowForce, with it open index 1 is InviteTeam and ShowForce moves to 3. Entries must therefore
// be added through the lambda, which extends both lists.
void FriendPanel::AddFriendOperations() {
  mFriendOperationList.clear();
  auto add = [this](Op op, int textId, const std::string& spoken) {
    mFriendOperationList.push_back(op);
    AddEntry(Utils::GetString(textId), spoken);
  };
  add(Op::Message, TTS_MESSAGE, T(TTS_MESSAGE));
  if (hub::Guide().IsAreaOpen(hub::IGuide::Area::ActivityTeam)) {
    // A map with a predecessor gathers its teams on the first map of its chain.
    const cfg::MapCfg* root = TeamMgr::GetRootMap(hub::Role().MapCfgId());
    std::string invite = T(TTS_INVATE_TEAM);
    // The gathering text opens with its own pause (the team panel appends it as it stands).
    if (root != nullptr && TeamMgr::Instance().GetTeamInfo() == nullptr)
      invite +=
          Utils::GetTTSText(TTS_TIP_INVITE_TEAM, {Utils::GetTTSText(root->name, root->pinyin)});
    add(Op::InviteTeam, TTS_INVATE_TEAM, invite);
    std::string apply = T(TTS_APPLY_TEAM);
    // Here the pause between the two texts is added by hand, as the comma.
    if (root != nullptr) apply += "," + T(TTS_TIP_APPLY_TEAM);
    add(Op::ApplyTeam, TTS_APPLY_TEAM, apply);
  }
  add(Op::ShowForce, TTS_SHOW_DETAIL, T(TTS_SHOW_DETAIL));
  add(Op::Fight, TTS_FIGHT, T(TTS_FIGHT));
  add(Op::Delete, TTS_DELETE_FRIEND, T(TTS_DELETE_FRIEND));
  const std::int64_t spouse = hub::Relations().SpouseId();
  // A spouse id of 0 means there is none; without the first test a current friend id of 0 would
  // match it and offer the entry.
  if (spouse != 0 && mCurrentFriendId == spouse)
    add(Op::Interaction, TTS_INTERACTION, T(TTS_INTERACTION));
}

// The operation list is not cleared on leaving the friend list, so the first test keeps an old
// list from answering for the black list or the add menu. The range test covers an index that fits
// no entry.
std::optional<FriendPanel::FriendOperationMenu> FriendPanel::ChosenOperation() const {
  if (static_cast<First>(mFirstMenuIndex) != First::FriendList) return std::nullopt;
  if (mThirdMenuIndex < 0 || mThirdMenuIndex >= static_cast<int>(mFriendOperationList.size()))
    return std::nullopt;
  return mFriendOperationList[static_cast<std::size_t>(mThirdMenuIndex)];
}

// Each level has its own index, and together they are the path through the menu: deeper levels
// read the shallower ones to know what they show, so only the current level's index may follow the
// selection.
int FriendPanel::SelectedIndex() const {
  switch (menuStage) {
    case Level::FirstMenu:
      return mFirstMenuIndex;
    case Level::SecondMenu:
      return mSecondMenuIndex;
    case Level::ThirdMenu:
      return mThirdMenuIndex;
    case Level::FourthMenu:
      return mFourthMenuIndex;
  }
  return 0;
}

// --- The widgets ------------------------------------------------------------------------------

void FriendPanel::fill() {
  const int n = static_cast<int>(mListMenuTxt.size());
  const int index = SelectedIndex();
  if (menuStage == Level::FirstMenu) {
    if (mTouchMenu == nullptr) return;
    // Init comes before the labels because it tells the menu how many entries there are; the same
    // order holds for the other two widgets' fills below.
    mTouchMenu->Init(n, index, 2);
    for (int i = 0; i < n; ++i) mTouchMenu->SetLabel(i, mListMenuTxt[static_cast<std::size_t>(i)]);
    return;
  }
  if (ListShown()) {
    if (mTouchList == nullptr) return;
    mTouchList->Init(n, index, true, false);
    // The bar gets only the part before "|", while showPlayerInfo puts the whole text of the
    // selected entry into the info label.
    for (int i = 0; i < n; ++i)
      mTouchList->SetLabel(i, BarLabel(mListMenuTxt[static_cast<std::size_t>(i)]));
    return;
  }
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(n, index, menuStage == Level::SecondMenu ? 3 : 4);
  for (int i = 0; i < n; ++i) mTouchMenu->SetLabel(i, mListMenuTxt[static_cast<std::size_t>(i)]);
}

// Only the second and third levels can list players; at the others index stays -1 and the label is
// left as it is. An empty list does the same, which is why the builders call resetLabel first.
void FriendPanel::showPlayerInfo() {
  int index = -1;
  if (menuStage == Level::SecondMenu)
    index = mSecondMenuIndex;
  else if (menuStage == Level::ThirdMenu)
    index = mThirdMenuIndex;
  if (index < 0 || index >= static_cast<int>(mListMenuTxt.size())) return;
  SetLabelText(txt_info, mListMenuTxt[static_cast<std::size_t>(index)]);
}

// --- Speech -----------------------------------------------------------------------------------

void FriendPanel::tips() {
  // The line is built as heading, page position, entry. Entering a friend list of three pages says
  // all three; both flags are then off, so moving to the next entry says just that entry.
  std::string prefix;
  const First first = static_cast<First>(mFirstMenuIndex);
  const Add add = static_cast<Add>(mSecondMenuIndex);
  switch (menuStage) {
    case Level::FirstMenu:
      if (mFirstTime) prefix += T(TTS_FRIEND_MENU) + ",";
      break;
    case Level::SecondMenu: {
      if (mFirstTime && first == First::FriendList) prefix += T(TTS_YOUR_FRIEND_LIST) + ",";
      const int pages = first == First::FriendList  ? mFriendListPageMax
                        : first == First::BlackList ? mBlackListPageMax
                                                    : 0;
      // A single page is not announced. For the add menu pages is 0, so its grid never gets a page
      // position.
      if (mFirstTime2 && pages >= 2) prefix += ProjectUtils::GetPageTips(mCurrentPage) + ",";
      break;
    }
    case Level::ThirdMenu: {
      if (first != First::AddFriend) break;
      if (mFirstTime && add == Add::ApplyList) prefix += T(TTS_WANT_TO_FRIEND_LIST) + ",";
      if (mFirstTime && add == Add::SyetemRecommend) prefix += T(TTS_YOUR_CAN_FRIEND_LIST) + ",";
      const int pages = add == Add::ApplyList         ? mApplyListPageMax
                        : add == Add::SyetemRecommend ? mRecommendListPageMax
                                                      : 0;
      if (mFirstTime2 && pages >= 2) prefix += ProjectUtils::GetPageTips(mCurrentPage) + ",";
      // A match that is running is left out, so its level goes on to speak its own entry instead
      // of the waiting time.
      if (add == Add::Shake && mMatchType != MatchType::Matching && ShakeWindowOpen()) {
        // Inside the waiting window the level says how long until the next shake.
        mFirstTime = false;
        mFirstTime2 = false;
        SpeakTip(prefix + WaitNotice());
        return;
      }
      break;
    }
    case Level::FourthMenu:
      if (mFirstTime && ChosenOperation() == Op::Message) prefix += T(TTS_TIP_FOR_MESSAGE) + ",";
      break;
  }
  const int index = SelectedIndex();
  std::string entry;
  // With no entries, or an index past them, only the prefix is spoken.
  if (index >= 0 && index < static_cast<int>(mListMenuTTS.size()))
    entry = mListMenuTTS[static_cast<std::size_t>(index)];
  mFirstTime = false;
  mFirstTime2 = false;
  SpeakTip(prefix + entry);
}

// --- Gestures ---------------------------------------------------------------------------------

void FriendPanel::OnSelect(int index) {
  // Each case stores the new index before anything else, because showPlayerInfo() and the closing
  // tips() read it from the fields and not from the parameter.
  switch (menuStage) {
    case Level::FirstMenu:
      mFirstMenuIndex = index;
      break;
    case Level::SecondMenu: {
      mSecondMenuIndex = index;
      const First first = static_cast<First>(mFirstMenuIndex);
      // The add menu's second level holds commands, not players, so the info label is left alone
      // there.
      if (first == First::FriendList || first == First::BlackList) showPlayerInfo();
      break;
    }
    case Level::ThirdMenu:
      mThirdMenuIndex = index;
      if (static_cast<First>(mFirstMenuIndex) == First::AddFriend) showPlayerInfo();
      break;
    case Level::FourthMenu:
      mFourthMenuIndex = index;
      // A clip still playing is stopped before tips() speaks, so the two do not sound together.
      if (!mListenOver) {
        if (VoiceMessageController* voice = VoiceMessageController::Instance()) voice->StopPlay();
      }
      break;
  }
  tips();
}

void FriendPanel::StopMatch() {
  // Read before EndMatch, which resets mMatchType. Speech is cut only when a match was running, so
  // an ordinary step back does not silence other lines through this call.
  const bool running = mMatchType != MatchType::Other;
  EndMatch();
  if (!running) return;
  if (TTSController* tts = Speech()) tts->StopSynthesis();
}

void FriendPanel::EndMatch() {
  if (mMatchType != MatchType::Other) {
    mMatchType = MatchType::Other;
    mShakeFriend.reset();
    StopRoutine(kMatchRoutine);
  }
  // Outside the test on purpose of order: mMatchType is also set to Other elsewhere without
  // touching the sound, so the sound is stopped whatever the type says. Calling this twice does no
  // harm.
  if (mMatchingAudio != nullptr) mMatchingAudio->Stop();
}

void FriendPanel::OnSwipeEnd(const engine::Gesture& gesture) {
  // mCanDouble is false while an opening's notice is being spoken; swipes are dropped until its
  // callback has built a level to act on.
  if (!mCanDouble) return;
  StandardSwipe(gesture);
}

// Label, match and clip are dealt with before the base handles the swipe, so what it does next
// starts from a quiet panel.
void FriendPanel::OnSwipeDown() {
  resetLabel();
  StopMatch();
  if (!mListenOver) {
    if (VoiceMessageController* voice = VoiceMessageController::Instance()) voice->StopPlay();
  }
  SpokenPanel::OnSwipeDown();
}

void FriendPanel::OnStepBack() {
  switch (menuStage) {
    case Level::FirstMenu:
      Hide();
      break;
    case Level::SecondMenu:
      onBackFirstMenu();
      break;
    case Level::ThirdMenu:
      // Must come before enterSecondMenu, which sets mMatchType to Other itself; EndMatch would
      // then take the match for ended and leave its routine running.
      StopMatch();
      enterSecondMenu(true);
      break;
    case Level::FourthMenu:
      if (!mListenOver) {
        if (VoiceMessageController* voice = VoiceMessageController::Instance()) voice->StopPlay();
      }
      // Passing true keeps mCurrentPage, so a player who opened an entry on a later page of the
      // recommendations or applications returns to that page, not to the first.
      enterThirdMenu(true);
      break;
  }
}

}  // namespace social
