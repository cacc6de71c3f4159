// The faction panel's frame: its creation and the two openings, the level builders with their
// entries (the first level for each post, the management entries, a member's actions, the
// welfare), filling the grid or the bar list, the selection, the up and down swipes, what the
// panel joins on show and leaves on hide, the lock and the announcements.

#include "features/faction/FactionPanel.h"

#include "app/Utils.h"
#include "audio/VoiceEvent.h"
#include "audio/VoiceMessageController.h"
#include "config/Consts.h"
#include "config/KongfuTables.h"
#include "config/SocialTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "features/faction/FactionEvent.h"
#include "features/faction/FactionManager.h"
#include "hub/FriendEvent.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/MapEvent.h"
#include "shell/ClosedFunction.h"
#include "shell/HintController.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace faction {

namespace {

using Level = FactionPanel::FactionMenu;
using First = FactionPanel::FactionFirstAMenu;
using Outside = FactionPanel::FactionFirstBMenu;
using Manage = FactionPanel::FactionManage;
using Member = FactionPanel::FactionMember;

// Spoken text of an id; G below gives the shown text of the same id. The level builders call the
// two in pairs, so what is read aloud and what is on the screen come from one id.
std::string T(int id) {
  return Utils::GetTTSText(id);
}

std::string G(int id) {
  return Utils::GetString(id);
}

// The bar of a bar-list entry shows its text up to the first "|".
std::string BarLabel(const std::string& shown) {
  // Without a "|" find returns npos and substr keeps the whole text. "Ann|12|x" gives "Ann", and
  // an empty text stays empty.
  return shown.substr(0, shown.find('|'));
}

FactionManager& Mgr() {
  return FactionManager::Instance();
}

// The player's post row (null without one: a post without a row has no rights).
const cfg::FactionManagerCfg* MyPost() {
  // Looked up again on each call, so a change of post during the show counts from the next check
  // on.
  return FactionManager::GetFactionManagerCfg(Mgr().Job());
}

// Takes the right as a pointer to member, so one function tests any bool column of the post row:
// MyRight(&cfg::FactionManagerCfg::kick). No row means false, never a crash.
bool MyRight(bool cfg::FactionManagerCfg::*right) {
  const cfg::FactionManagerCfg* row = MyPost();
  return row != nullptr && row->*right;
}

// Posts 0 to 2 manage the faction.
bool Manages(int job) {
  return job >= FactionManager::kJobBangZhu && job <= 2;
}

// A member's post, or the lowest post when the member is not held (no rule then lets the
// player act on a higher post by mistake).
int JobOf(std::int64_t roleId) {
  // The -1 matters in AddMemberActions: its test theirJob > myJob is false for -1 against any post
  // from 0 up, so a member who left meanwhile can't be offered for removal.
  const FactionManager::FactionMemberInfoTo* m = Mgr().Member(roleId);
  return m != nullptr ? m->job : -1;
}

}  // namespace

int FactionPanel::PageCount(int count) {
  return shell::Pager(count, kPageSize).Pages();
}

std::string FactionPanel::InfoText() const {
  return GetLabelText(txt_info);
}

std::string FactionPanel::TipText() const {
  return GetLabelText(txt_tip);
}

// The markers are neutralised in the finished spoken form, so one that came in through the name or
// through the pinyin is treated alike.
std::string FactionPanel::SpokenName(const std::string& name, const std::string& pinyin) {
  return engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(name, pinyin));
}

// --- Life cycle -------------------------------------------------------------------------------

void FactionPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  m_button = Owner().Find("m_button");
  txt_info = Owner().Find("details/info/txt_info");
  txt_tip = Owner().Find("details/info/txt_tip");
  SetTipLabel(txt_tip);
  // A missing label or button is only logged and the panel still registers itself; code that uses
  // m_button later therefore tests it for null.
  const bool hasButton = mRecordButton.Find(Owner(), "m_button/btn_record");
  if (txt_info == nullptr || txt_tip == nullptr || !hasButton)
    engine::Log::Error(
        "[FactionPanel.OnCreated] the layout lacks the labels or m_button/btn_record");
  ViewManager::GetInstance().addView(this);
}

void FactionPanel::onInit() {
  InitMenuAndList();
  if (m_list != nullptr) m_list->SetActive(false);
}

// onHide leaves the uploads too. Doing it here as well covers a panel destroyed without a hide,
// and it has to come before the base tears itself down.
void FactionPanel::OnDestroyed() {
  LeaveUploads();
  SpokenPanel::OnDestroyed();
}

void FactionPanel::JoinUploads() {
  // The callback captures this and is registered on the record button, not through Join, so the
  // base doesn't drop it on hide: JoinUploads and LeaveUploads have to stay paired.
  mRecordButton.JoinUploads(
      WhileAlive<const std::string&>([this](const std::string& url) { OnUpload(url); }));
}

void FactionPanel::LeaveUploads() {
  mRecordButton.LeaveUploads();
}

// Everything is joined before an opening runs, since the openings build levels that depend on
// these handlers. A new subscription belongs above the branch for the combat panel, which returns
// early.
void FactionPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType childView) {
  JoinList([this](int index) { OnSelect(index); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnSwipeRight2Fingers(twoFingers); });
  JoinMenu([this](int index) { OnSelect(index); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinUploads();
  Join(VoiceEvent::OnPlaySucceed, [this](const std::string& url) { OnPlaySucceed(url); });
  Join(VoiceEvent::OnPlayFail, [this](const std::string& url) { OnPlayFail(url); });
  Join(::FriendEvent::OnInviteResult, [this](int result) { OnInviteResult(result); });
  Join(MapEvent::OnNavigationFinishedStart, [this] { OnNavigationFinishedStart(); });
  Join(MapEvent::OnNavigationFinishedEnd, [this] { OnNavigationFinishedEnd(); });
  Join(MapEvent::OnNavigationCancelStart, [this] { OnNavigationCancelStart(); });
  Join(MapEvent::OnNavigationCancelEnd, [this] { OnNavigationCancelEnd(); });
  Join(FactionEvents::OnGetMyFactionInfo, [this] { OnGetMyFactionInfo(); });
  Join(FactionEvents::OnMyInfoChange, [this] { OnMyInfoChange(); });
  Join(FactionEvents::OnCreateFaction, [this](int result) { OnCreateFaction(result); });
  Join(FactionEvents::OnJoinFaction, [this](int result) { OnApplyFaction(result); });
  Join(FactionEvents::OnGetFactionList,
       [this](const std::vector<FactionInfoTo>& factions) { OnGetFactionList(factions); });
  Join(FactionEvents::OnGetFactionMember, [this] { OnGetFactionMember(); });
  Join(FactionEvents::OnGetFactionEvent, [this] { OnGetFactionEvent(); });
  Join(FactionEvents::OnGetFactionLog, [this] { OnGetFactionLog(); });
  Join(FactionEvents::OnOtherKickMember, [this](std::int64_t id) { OnOtherKick(id); });
  Join(FactionEvents::OnApplicationsChange, [this] { OnApplicationsChange(); });
  Join(FactionEvents::OnFactionMemberJobChange,
       [this](std::int64_t id) { OnFactionMemberJobChange(id); });
  Join(FactionEvents::OnMyKickMember, [this](int result) { OnMyKickMember(result); });
  Join(FactionEvents::OnImpeach, [this](int result) { OnImpeach(result); });
  Join(FactionEvents::OnQuit, [this](int result) { OnQuit(result); });
  Join(FactionEvents::OnSetJob, [this](int result) { OnSetJob(result); });
  Join(FactionEvents::OnAgreeApplication, [this](int state) { OnAgreeApplication(state); });
  Join(FactionEvents::OnDisagreeApplication, [this](int state) { OnDisagreeApplication(state); });
  Join(FactionEvents::OnIsKicked, [this] { OnIsKicked(); });
  Join(FactionEvents::OnFactionNoticeChange, [this] { OnFactionNoticeChange(); });
  // The host's rename dialog answers whoever listens: only the dialog this panel opened counts,
  // and a rename result only while the panel's dialog or rename request is open.
  Join(FactionEvents::OnCancelChangeFactionName, [this] {
    if (mRenameStep == RenameStep::Dialog) OnCancelChangeFactionName();
  });
  Join(FactionEvents::OnChangeFactionName2, [this](const std::string& name) {
    if (mRenameStep == RenameStep::Dialog) OnChangeFactionName2(name);
  });
  // Two steps are let through here because the result may come while the dialog is still open or
  // after the panel has sent its own request.
  Join(FactionEvents::OnChangeFactionName, [this](int result) {
    if (mRenameStep == RenameStep::Dialog || mRenameStep == RenameStep::Sent)
      OnChangeFactionName(result);
  });
  HoldRoleControl();

  // This return comes before the parameter is read and before any reset, so stage, indices, page
  // and entries are still those the player left.
  const std::string child = childView != nullptr ? childView->name : std::string();
  if (child == kCombatPanel) {
    // Back from the combat details this panel opened: the same entry again, with its title.
    mFirstTime = true;
    tips();
    return;
  }
  // The pointer form of any_cast gives null on another type instead of throwing. A Menu value is
  // preferred, then a plain int; with neither, opening stays -1.
  const int* number = std::any_cast<int>(&param);
  const Menu* menu = std::any_cast<Menu>(&param);
  const int opening = menu != nullptr ? static_cast<int>(*menu) : number != nullptr ? *number : -1;
  if (opening == static_cast<int>(Menu::Menu)) {
    initialize();
  } else if (opening == static_cast<int>(Menu::Apply)) {
    applyInitialize();
  } else {
    engine::Log::Error("[FactionPanel.onShow] the show parameter is neither Menu nor Apply");
  }
}

void FactionPanel::onHide(ui::ViewType) {
  // The base leaves every list joined on show and gives the role's control back after this.
  LeaveUploads();
}

// --- Openings ---------------------------------------------------------------------------------

void FactionPanel::initialize() {
  mCurrentPage = 0;
  menuStage = Level::FirstMenu;
  mFirstMenuIndex = 0;
  mCreat = false;
  mCreateFaction = false;
  mMembersForInfo = false;
  mPlaying = false;
  isNeedReset = false;
  mFirstTime = true;
  mFirstTime2 = true;
  // Taken once per opening. The level builders and gesture handlers go by this copy, not by the
  // manager's current id, so it has to be set before the first level is built.
  mJoinFaction = Mgr().FactionId() != 0;
  if (m_button != nullptr) m_button->SetActive(false);
  ClearEntries();
  AddFirstLevel(true);
  ShowGrid();
  mCanDouble = true;
  fill();
  tips();
}

// Opens straight on the applicant list by setting up the two levels above it as if the player had
// walked through them. Without a faction, without management, without the right or without
// applicants it ends on a higher level instead.
void FactionPanel::applyInitialize() {
  mCurrentPage = 0;
  mCreat = false;
  mCreateFaction = false;
  mMembersForInfo = false;
  mPlaying = false;
  isNeedReset = false;
  mFirstTime = true;
  mFirstTime2 = true;
  mJoinFaction = Mgr().FactionId() != 0;
  if (m_button != nullptr) m_button->SetActive(false);
  if (!mJoinFaction) {
    // The reminder outlived the faction: the menu outside a faction instead.
    initialize();
    return;
  }
  // Only the kinds of the entries are built, not their texts, as this level isn't shown.
  // SelectedFirst needs them to turn mFirstMenuIndex into an entry.
  AddFirstLevel(false);
  int manage = -1;
  for (std::size_t i = 0; i < mfactionFirstAMenu.size(); ++i)
    if (mfactionFirstAMenu[i] == First::Manage) manage = static_cast<int>(i);
  if (manage < 0) {
    // A post without management: said, then the first level of the post.
    mCanDouble = false;
    HideBoth();
    NoticeThen(TTS_TIP_NO_JURISDICTION, [this] {
      onBackFirstMenu();
      mCanDouble = true;
    });
    return;
  }
  // For a managing post this is 3, after Info, Notice and Member. A later swipe up calls
  // enterSecondMenu, which reads this index to rebuild the management entries.
  mFirstMenuIndex = manage;
  AddManageEntries(false);
  // Stays 0 when the post has no Apply entry. That does no harm, because mayAgree is then false
  // too: both go by the agreeJion right, and the third level is not entered.
  mSecondMenuIndex = 0;
  for (std::size_t i = 0; i < mfactionSecondMenu.size(); ++i)
    if (mfactionSecondMenu[i] == Manage::Apply) mSecondMenuIndex = static_cast<int>(i);
  const bool mayAgree = MyRight(&cfg::FactionManagerCfg::agreeJion);
  if (mayAgree && !Mgr().Applications().empty()) {
    FillApplyList();
    enterThirdMenu();
    mCanDouble = true;
    return;
  }
  // OnSwipeEnd also returns while mCanDouble is false, so the player can't leave during the
  // notice. The callback sets it back only after the level has been built.
  mCanDouble = false;
  HideBoth();
  NoticeThen(mayAgree ? TTS_NO_APPLY : TTS_TIP_NO_JURISDICTION, [this] {
    enterSecondMenu(false);
    mCanDouble = true;
  });
}

// --- Level builders ---------------------------------------------------------------------------

void FactionPanel::ClearEntries() {
  // The two lists run in parallel: index i of one is the shown text and index i of the other the
  // spoken text of the same entry. Clear and extend them together.
  mListMenuTxt.clear();
  mListMenuTTS.clear();
}

void FactionPanel::AddEntry(int textId) {
  AddEntry(G(textId), T(textId));
}

void FactionPanel::AddEntry(const std::string& shown, const std::string& spoken) {
  mListMenuTxt.push_back(shown);
  mListMenuTTS.push_back(spoken);
}

// Builds the first level for the player's situation. With withTexts false only mfactionFirstAMenu
// is renewed and the text lists are left alone; outside a faction there are no kinds to renew, so
// nothing happens.
void FactionPanel::AddFirstLevel(bool withTexts) {
  const std::string explain =
      T(TTS_FACTION_FUNCTION_EXPLAIN) + hub::Guide().GetIntro(kFactionIntro);
  if (!mJoinFaction) {
    if (!withTexts) return;
    // The order is fixed: outside a faction mFirstMenuIndex is compared directly with the values
    // of Outside, with no list of kinds in between.
    AddEntry(TTS_CRAETE_FACTION);
    AddEntry(TTS_APPLY_FACTION);
    AddEntry(G(TTS_FACTION_FUNCTION_EXPLAIN), explain);
    return;
  }
  mfactionFirstAMenu.clear();
  // Kind and text are pushed in the same call, so position i in the grid is position i in
  // mfactionFirstAMenu.
  auto add = [&](First entry, int textId) {
    mfactionFirstAMenu.push_back(entry);
    if (!withTexts) return;
    if (entry == First::Explain)
      AddEntry(G(textId), explain);
    else
      AddEntry(textId);
  };
  add(First::Info, TTS_INFO);
  add(First::Notice, TTS_NOTICE);
  add(First::Member, TTS_MEMBER);
  // Shifts what follows: Event is at 4 with this entry and at 3 without it. That is why other code
  // asks AtFirst for a kind and doesn't compare index numbers.
  if (Manages(Mgr().Job())) add(First::Manage, TTS_FACTION_MANAGE);
  add(First::Event, TTS_EVENT);
  add(First::Log, TTS_LOG);
  add(First::FactionList, TTS_OTHER_FACTION_INFO);
  add(First::Station, TTS_BACK_STATION);
  add(First::Welfare, TTS_FACTION_WELFARE);
  add(First::Explain, TTS_FACTION_FUNCTION_EXPLAIN);
  add(First::Exit, TTS_EXIT);
}

// Each entry depends on a right or a post, so positions vary. Post 1 with all three rights gets
// Apply 0, Mail 1, SendNotice 2, Impeach 3; without sendMail, Impeach moves to 2. SelectedManage
// maps the index back to the kind.
void FactionPanel::AddManageEntries(bool withTexts) {
  mfactionSecondMenu.clear();
  const int job = Mgr().Job();
  auto add = [&](Manage entry, int textId) {
    mfactionSecondMenu.push_back(entry);
    if (withTexts) AddEntry(textId);
  };
  if (MyRight(&cfg::FactionManagerCfg::agreeJion)) add(Manage::Apply, TTS_APPLY_LIST);
  if (MyRight(&cfg::FactionManagerCfg::sendMail)) add(Manage::Mail, TTS_MAIL);
  if (MyRight(&cfg::FactionManagerCfg::sendNotice)) add(Manage::SendNotice, TTS_SEND_NOTICE);
  // These two go by post number, not by a column of the post row: impeaching is for the posts just
  // below the head, renaming for the head alone.
  if (job == 1 || job == 2) add(Manage::Impeach, TTS_IMPEACH);
  if (job == FactionManager::kJobBangZhu) add(Manage::ChangeName, TTS_CHANGE_FACTION_NAME);
}

void FactionPanel::AddMemberActions() {
  mMemberActions.clear();
  const int myJob = Mgr().Job();
  // A smaller number is a higher post, so theirJob > myJob means the member ranks below the
  // player. Equal posts don't qualify: post 2 may act on 3 but not on another 2.
  const int theirJob = JobOf(mCurrentRoleId);
  auto add = [&](Member action, int textId) {
    mMemberActions.push_back(action);
    AddEntry(textId);
  };
  add(Member::Info, TTS_MEMBER_INFO);
  add(Member::Friend, TTS_MEMBER_FRIEND);
  // The first member of every page offers the entry; the double tap refuses it when the player
  // may not appoint that member.
  if (mSecondMenuIndex == 0 || (Manages(myJob) && theirJob > myJob))
    add(Member::Appoint, TTS_MEMBER_APPOINT);
  if (MyRight(&cfg::FactionManagerCfg::kick) && theirJob > myJob) add(Member::Out, TTS_MEMBER_KICK);
}

// One entry for each level row that has living skills, built as a heading, a colon and the skill
// names. Skills A and B give "heading:A,B,", with a comma after every name, the last one included.
void FactionPanel::AddWelfareEntries() {
  const cfg::FactionCfg::List* levels = cfg::FactionCfg::GetAllList();
  const cfg::LivingCfg::List* skills = cfg::LivingCfg::GetAllList();
  if (levels == nullptr) return;
  for (const auto& row : *levels) {
    if (row == nullptr || row->LivingSkill.empty()) continue;
    std::string shown =
        Utils::GetString(TTS_FACTION_WELFARE_INFO, {std::to_string(row->level)}) + ":";
    std::string spoken =
        Utils::GetTTSText(TTS_FACTION_WELFARE_INFO, {Utils::GetNumberTTSText(row->level)}) + ":";
    for (int type : row->LivingSkill) {
      // Without the skill table the entry is still added, with its heading alone.
      if (skills == nullptr) break;
      for (const auto& skill : *skills) {
        // A type that matches no skill row adds nothing; one that matches several rows adds each
        // of their names.
        if (skill == nullptr || skill->type != type) continue;
        shown += skill->name + ",";
        spoken += Utils::GetTTSText(skill->name, skill->pinyin) + ",";
      }
    }
    AddEntry(shown, spoken);
  }
}

void FactionPanel::resetLabel() {
  SetLabelText(txt_info, std::string());
  SetLabelText(txt_tip, std::string());
}

// Way back to the first level from below. The selection returns to the first entry, and the
// entries are rebuilt because the player's post may have changed since. mJoinFaction is kept as it
// was at the opening.
void FactionPanel::onBackFirstMenu() {
  resetLabel();
  ShowTeamChatIfLeader();
  mFirstTime = true;
  menuStage = Level::FirstMenu;
  mFirstMenuIndex = 0;
  ClearEntries();
  AddFirstLevel(true);
  ShowGrid();
  fill();
  tips();
}

// Enters the level under the selected first entry. Each branch adds its entries and picks grid,
// bar list or no widget; the shared end then fills and announces. isBack tells a return from the
// third level from a fresh entry.
void FactionPanel::enterSecondMenu(bool isBack) {
  resetLabel();
  menuStage = Level::SecondMenu;
  // On a return the page is kept, so a player who opened a member on page 3 comes back to page 3.
  // The selection within the page still starts at 0.
  if (!isBack) mCurrentPage = 0;
  // The recording levels of enterThirdMenu switch the button on; this is where a swipe up from
  // them switches it off.
  if (m_button != nullptr) m_button->SetActive(false);
  mFirstTime = true;
  mSecondMenuIndex = 0;
  ClearEntries();
  if (mJoinFaction) {
    First first = First::Explain;
    // An index outside the list is treated as Explain, which has no second level: the switch falls
    // to default and adds nothing.
    const bool known = SelectedFirst(first);
    switch (known ? first : First::Explain) {
      case First::Info: {
        const FactionInfoTo* faction = Mgr().Faction();
        // While the manager holds no faction record both texts are empty, yet the entry is still
        // added, so the level has its one line. The info label gets the full record, the entry
        // only the part before the first "|".
        const std::string shown = faction != nullptr ? getMyFactionInfo(*faction, false) : "";
        AddEntry(BarLabel(shown), faction != nullptr ? getMyFactionInfo(*faction, true) : "");
        SetLabelText(txt_info, shown);
        HideBoth();
        break;
      }
      case First::Member:
      case First::Event:
      case First::Log:
      case First::FactionList:
        // The page's entries have to be there before showInfo, which copies the text of the
        // selected one into the info label and does nothing if the list is empty.
        enterListPage(isBack);
        showInfo();
        ShowBar();
        break;
      case First::Manage:
        mTwoConfirm = false;
        AddManageEntries(true);
        ShowGrid();
        break;
      case First::Exit: {
        const std::string shown =
            G(TTS_TIP_CONFIRM_EXIT) + "," + G(TTS_TIP_CONFIRM) + "," + G(TTS_TIP_UP_CANCEL);
        AddEntry(shown,
                 T(TTS_TIP_CONFIRM_EXIT) + "," + T(TTS_TIP_CONFIRM) + "," + T(TTS_TIP_UP_CANCEL));
        HideBoth();
        break;
      }
      case First::Welfare:
        AddWelfareEntries();
        ShowGrid();
        break;
      default:
        break;
    }
  } else if (mFirstMenuIndex == static_cast<int>(Outside::Apply)) {
    enterListPage(false);
    showInfo();
    ShowBar();
  } else if (mFirstMenuIndex == static_cast<int>(Outside::Create)) {
    randomFactionName(0);
    // The label shows the proposed name, taken from the entry. The test is needed because front()
    // on an empty vector is undefined.
    SetLabelText(txt_info, mListMenuTxt.empty() ? std::string() : mListMenuTxt.front());
    HideBoth();
  }
  fill();
  tips();
}

// Enters the level under the selected second entry: the applicants, a recording, the impeachment
// question or a member's actions. Callers must have set mFirstMenuIndex and mSecondMenuIndex,
// since both are looked up here.
void FactionPanel::enterThirdMenu() {
  resetLabel();
  menuStage = Level::ThirdMenu;
  mFirstTime = true;
  mThirdMenuIndex = 0;
  ClearEntries();
  // SelectedFirst in the condition below fills this in, and the Member branch then reuses it
  // without a second lookup. Keep that call in the first condition, or Member would never match.
  First first = First::Explain;
  if (mJoinFaction && SelectedFirst(first) && first == First::Manage) {
    Manage entry = Manage::ChangeName;
    if (SelectedManage(entry)) {
      switch (entry) {
        case Manage::Apply:
          enterApplyPage();
          showInfo();
          ShowBar();
          // The player is now looking at the applicants, so the reminder for them is frozen. The
          // controller may not exist, hence the test.
          if (HintController* hints = HintController::Instance())
            hints->FreezeHint(HintController::HintType::FactionApply);
          break;
        case Manage::Mail:
        case Manage::SendNotice: {
          const int say = entry == Manage::Mail ? TTS_SAY_MAIL : TTS_SAY_NOTICE;
          // The label shows the request together with the recording and swipe hints. The entry
          // shows the request alone, while its spoken text has all three parts.
          SetLabelText(txt_info, G(say) + "," + G(TTS_RECORD) + "," + G(TTS_TIP_UP));
          AddEntry(G(say), T(say) + "," + T(TTS_RECORD) + "," + T(TTS_TIP_UP));
          if (m_button != nullptr) m_button->SetActive(true);
          // The leader gets the team chat back through ShowTeamChatIfLeader, on the return to the
          // first level or on closing.
          hub::Team().HideTeamChatPanel();
          HideBoth();
          break;
        }
        case Manage::Impeach:
          SetLabelText(txt_info, G(TTS_TIP_CONFIRM_IMPEACH) + G(TTS_TIP_CONFIRM) + "," +
                                     G(TTS_TIP_UP_CANCEL));
          AddEntry(G(TTS_TIP_CONFIRM_IMPEACH),
                   T(TTS_TIP_CONFIRM_IMPEACH) + T(TTS_TIP_CONFIRM) + "," + T(TTS_TIP_UP_CANCEL));
          HideBoth();
          break;
        // No third level of its own: the entry list stays empty and no widget is chosen.
        case Manage::ChangeName:
          break;
      }
    }
  } else if (mJoinFaction && first == First::Member) {
    AddMemberActions();
    ShowGrid();
  }
  fill();
  tips();
}

// --- Selections -------------------------------------------------------------------------------

bool FactionPanel::SelectedFirst(FactionFirstAMenu& entry) const {
  // On false the entry is left as the caller set it, so callers start from a harmless default or
  // test the result. The negative check must come before the cast to size_t, which would turn -1
  // into a huge index.
  if (mFirstMenuIndex < 0 || mFirstMenuIndex >= static_cast<int>(mfactionFirstAMenu.size()))
    return false;
  entry = mfactionFirstAMenu[static_cast<std::size_t>(mFirstMenuIndex)];
  return true;
}

bool FactionPanel::SelectedManage(FactionManage& entry) const {
  if (mSecondMenuIndex < 0 || mSecondMenuIndex >= static_cast<int>(mfactionSecondMenu.size()))
    return false;
  entry = mfactionSecondMenu[static_cast<std::size_t>(mSecondMenuIndex)];
  return true;
}

// The actions vary with rank, so the index means something only through mMemberActions: position 2
// may be Appoint or, when that isn't offered, Out.
bool FactionPanel::SelectedMemberAction(FactionMember& entry) const {
  if (mThirdMenuIndex < 0 || mThirdMenuIndex >= static_cast<int>(mMemberActions.size()))
    return false;
  entry = mMemberActions[static_cast<std::size_t>(mThirdMenuIndex)];
  return true;
}

// mJoinFaction is tested first because AddFirstLevel leaves mfactionFirstAMenu uncleared outside a
// faction, and old kinds could otherwise match.
bool FactionPanel::AtFirst(FactionFirstAMenu entry) const {
  First first = First::Explain;
  return mJoinFaction && SelectedFirst(first) && first == entry;
}

bool FactionPanel::OnApplicantList() const {
  Manage entry = Manage::ChangeName;
  return menuStage == Level::ThirdMenu && AtFirst(First::Manage) && SelectedManage(entry) &&
         entry == Manage::Apply;
}

bool FactionPanel::OnInfoLine() const {
  return menuStage == Level::SecondMenu && AtFirst(First::Info);
}

// The index of the current level only. The others keep their values, which is how a lower level
// knows the entry it was opened from.
int FactionPanel::SelectedIndex() const {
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

void FactionPanel::fill() {
  const int n = static_cast<int>(mListMenuTxt.size());
  const int index = SelectedIndex();
  if (menuStage != Level::FirstMenu && menuStage != Level::FourthMenu && ListShown()) {
    if (mTouchList == nullptr) return;
    mTouchList->Init(n, index, true, false);
    // A bar has room for the part before the "|" only; the grid below gets the whole text.
    for (int i = 0; i < n; ++i)
      mTouchList->SetLabel(i, BarLabel(mListMenuTxt[static_cast<std::size_t>(i)]));
    return;
  }
  if (mTouchMenu == nullptr) return;
  const int level = menuStage == Level::FirstMenu    ? 2
                    : menuStage == Level::SecondMenu ? 3
                    : menuStage == Level::ThirdMenu  ? 4
                                                     : 5;
  mTouchMenu->Init(n, index, level);
  for (int i = 0; i < n; ++i) mTouchMenu->SetLabel(i, mListMenuTxt[static_cast<std::size_t>(i)]);
}

// Copies the selected entry's full text, including what its bar leaves out, to the info label.
// Only paged lists do this; elsewhere index stays -1 and the label keeps what the level put there.
void FactionPanel::showInfo() {
  int index = -1;
  if (menuStage == Level::SecondMenu) {
    const bool listed = mJoinFaction ? AtFirst(First::Member) || AtFirst(First::Event) ||
                                           AtFirst(First::Log) || AtFirst(First::FactionList)
                                     : mFirstMenuIndex == static_cast<int>(Outside::Apply);
    if (listed) index = mSecondMenuIndex;
  } else if (OnApplicantList()) {
    index = mThirdMenuIndex;
  }
  if (index < 0 || index >= static_cast<int>(mListMenuTxt.size())) return;
  SetLabelText(txt_info, mListMenuTxt[static_cast<std::size_t>(index)]);
}

// --- Gestures ---------------------------------------------------------------------------------

void FactionPanel::OnSelect(int index) {
  if (mJoinFaction) {
    switch (menuStage) {
      case Level::FirstMenu:
        mFirstMenuIndex = index;
        // Tested after the index is stored, so it is the newly selected entry that decides: moving
        // onto Notice lets the recording go on, moving to any other entry stops it.
        if (!AtFirst(First::Notice)) StopNotice();
        break;
      case Level::SecondMenu:
        mSecondMenuIndex = index;
        showInfo();
        break;
      case Level::ThirdMenu:
        mThirdMenuIndex = index;
        // Has an effect on the applicant list alone; on a member's actions showInfo finds no list
        // and returns.
        showInfo();
        break;
      case Level::FourthMenu:
        mFourthMenuIndex = index;
        break;
    }
  } else if (menuStage == Level::FirstMenu) {
    mFirstMenuIndex = index;
  } else if (menuStage == Level::SecondMenu) {
    if (mFirstMenuIndex == static_cast<int>(Outside::Create)) {
      // The founding level has no widget to select on; its name stays.
      fill();
    } else if (mFirstMenuIndex == static_cast<int>(Outside::Apply)) {
      mSecondMenuIndex = index;
      showInfo();
    }
  }
  tips();
}

void FactionPanel::StopNotice() {
  // The voice controller is shared, so StopPlay is called only while this panel has marked a
  // playback as running.
  if (!mPlaying) return;
  if (VoiceMessageController* voice = VoiceMessageController::Instance()) voice->StopPlay();
}

void FactionPanel::ShowTeamChatIfLeader() {
  if (hub::Team().GetTeamState() == hub::ITeam::TeamLeader) hub::Team().ShowTeamChatPanelIfCan();
}

void FactionPanel::OnSwipeEnd(const engine::Gesture& gesture) {
  // The limit is in milliseconds and the gesture's time in seconds, hence the factor: a limit of
  // 300 compares as 0.3. Slower movements are not taken as swipes.
  if (gesture.deltaTime > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME) * 0.001f) return;
  // While a request or a notice is pending every direction is ignored, up and down included, so
  // the level can't change under the answer.
  if (!mCanDouble) return;
  switch (gesture.swipe) {
    case engine::SwipeDirection::Up:
      switch (menuStage) {
        case Level::FirstMenu:
          if (mJoinFaction) StopNotice();
          ShowTeamChatIfLeader();
          Hide();
          break;
        case Level::SecondMenu:
          if (mJoinFaction) {
            mTwoConfirm = false;
            // Only the unanswered question is dropped. Dialog and Sent are left alone, because the
            // handlers joined in onShow accept the rename answers by these steps.
            if (mRenameStep == RenameStep::Confirm) mRenameStep = RenameStep::None;
            onBackFirstMenu();
          } else if (mCreat) {
            // With a founding confirmation open, up takes back the confirmation instead of leading
            // to the first level.
            CancelFoundingConfirm();
          } else {
            onBackFirstMenu();
          }
          break;
        case Level::ThirdMenu:
          enterSecondMenu(true);
          break;
        case Level::FourthMenu:
          enterThirdMenu();
          break;
      }
      break;
    case engine::SwipeDirection::Down:
      resetLabel();
      if (mJoinFaction) StopNotice();
      ShowTeamChatIfLeader();
      ProjectUtils::CloseAllPanel(this, true, false);
      break;
    case engine::SwipeDirection::Left:
    case engine::SwipeDirection::Right:
      // The record is one line: a swipe on it reads it again.
      if (OnInfoLine())
        tips();
      else
        OnFoundingSwipe(gesture);
      break;
    default:
      break;
  }
}

void FactionPanel::AskMyFactionInfo() {
  // Locked before sending, so that a refused request finds the lock that the notice in Sent will
  // lift. mMembersForInfo then ends up false, as no member answer is to be expected.
  Lock();
  mMembersForInfo = Sent(Mgr().getFactionMembers());
}

void FactionPanel::OnGetMyFactionInfo() {
  // An answer counts only while the player still stands on Info at the first level; otherwise it
  // would pull them out of the level they are on.
  if (!mJoinFaction || menuStage != Level::FirstMenu || !AtFirst(First::Info)) return;
  enterSecondMenu(false);
  // Set directly instead of through Unlock, since the record is a single line without a widget to
  // bring back.
  mCanDouble = true;
}

// --- The lock and the announcements -----------------------------------------------------------

void FactionPanel::Lock() {
  mCanDouble = false;
  HideBoth();
}

// Reverses Lock without refilling anything: the widget reappears with the entries it had. It works
// out which one from the stage and the selected entries, as Lock doesn't record what was shown.
void FactionPanel::Unlock() {
  mCanDouble = true;
  // The level's own widget: the bar list on a paged list, the grid where the level has one, none
  // on a level of one spoken entry.
  if (PagedListPageMax() >= 0) {
    ShowBar();
    return;
  }
  First first = First::Explain;
  const bool known = mJoinFaction && SelectedFirst(first);
  Manage entry = Manage::ChangeName;
  switch (menuStage) {
    case Level::FirstMenu:
    case Level::FourthMenu:
      ShowGrid();
      return;
    case Level::SecondMenu:
      // Outside a faction no second level uses the grid: Apply is a paged list, and Create is a
      // single spoken name.
      if (mJoinFaction ? known && (first == First::Manage || first == First::Welfare) : false)
        ShowGrid();
      return;
    case Level::ThirdMenu:
      if (known && first == First::Member) ShowGrid();
      if (known && first == First::Manage && SelectedManage(entry) && entry == Manage::Apply)
        ShowBar();
      return;
  }
}

// Wraps a manager request and hands its result on, so callers can store it, as AskMyFactionInfo
// does. On false the player hears why, and the panel unlocks only once that notice is done.
bool FactionPanel::Sent(bool sent) {
  if (sent) return true;
  // The manager's requests need the faction function.
  const int function = cfg::Function::Faction;
  NoticeThen(shell::RefusalText(function, TTS_REQUEST_NOT_SENT, false),
             shell::RefusalText(function, TTS_REQUEST_NOT_SENT), [this] { Unlock(); });
  return false;
}

// For an answer with no case of its own: a general failure notice, then the unlock, so that an
// unexpected result code can't leave the panel locked.
void FactionPanel::UnknownAnswer() {
  NoticeThen(TTS_REQUEST_FAILED, [this] { Unlock(); });
}

}  // namespace faction
