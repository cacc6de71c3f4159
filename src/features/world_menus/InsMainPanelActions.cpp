// The instance-map menu's actions: what a double tap does in each stage and on each entry, the
// bar lists (hot-spring records, contest teams) and the member grid, the confirmations, the
// replies, and the end of every wait.

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/ActivityEnums.h"
#include "config/ActivityTables.h"
#include "config/ChallengeTables.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "features/world_menus/InsMainPanel.h"
#include "hub/IActivities.h"
#include "hub/IBag.h"
#include "hub/IBattle.h"
#include "hub/IChallenges.h"
#include "hub/IChapters.h"
#include "hub/IFaction.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "hub/ITeam.h"
#include "hub/ITraining.h"
#include "hub/IWorld.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "shell/Turn.h"
#include "ui/TouchMenu.h"

namespace world_menus {

using MapType = cfg::MapType;
using Team = hub::IChallenges::CannibalTeam;

namespace {

// A name another player chose, spoken as text.
std::string Chosen(const std::string& name, const std::string& pinyin) {
  // The marker step runs last, on the finished speech text, so it covers whatever the name or its
  // pinyin brought in before the text joins a longer line.
  return engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(name, pinyin));
}

// An id without a table row gives an empty string, not an error: the callers put the result
// straight into a sentence, which then has a gap where the item would be.
std::string ItemName(int itemCfgId, bool tts) {
  const cfg::ItemCfg* item = cfg::ItemCfg::Get(itemCfgId);
  if (item == nullptr) return {};
  return tts ? Utils::GetTTSText(item->name, item->namePinyin) : item->name;
}

// Walks the team list and returns a copy of the entry, so the caller holds its own data. No match,
// for instance a role that has since left, gives nullopt, and callers must test for it.
std::optional<hub::ITeam::Member> MemberOf(std::int64_t roleId) {
  for (const hub::ITeam::Member& m : hub::Team().Members())
    if (m.roleId == roleId) return m;
  return std::nullopt;
}

}  // namespace

// --- Prompts of the lists and confirmations -------------------------------------------------

std::string InsMainPanel::PromptText() {
  // The lists keep an index within the page. Page times this width plus that index gives the place
  // in the whole list: with 5 rows to a page, row 1 of page 2 (pages count from 0) is entry 11.
  const int col = ListCol();
  switch (mStage) {
    case Stage::Menu:
      return MenuPrompt();
    case Stage::BattleRecord: {
      std::string text;
      // The total goes before the page tip, so a page turn has to clear mFirstTime or the tip
      // would never be reached. The page flag is dropped once used, which keeps the tip from being
      // repeated on every row.
      if (mFirstTime) {
        text = Utils::GetTTSText(
            TTS_RECPRD_NUM,
            {Utils::GetNumberTTSText(static_cast<std::int64_t>(mSpringRecordRoleInfos.size()))});
      } else if (mFirstInPage) {
        text = ProjectUtils::GetPageTips(mPage);
        mFirstInPage = false;
      }
      const int i = mSpringRecordIndex + mPage * col;
      // With no record at this place, the opening text alone is returned, and it may be empty.
      if (i < 0 || i >= static_cast<int>(mSpringRecordRoleInfos.size())) return text;
      const auto& r = mSpringRecordRoleInfos[static_cast<std::size_t>(i)];
      text += Utils::GetTTSText(r.ifChallengeRole ? TTS_CHALLENGE : TTS_BE_CHALLENGE,
                                {Chosen(r.roleName, r.roleNamePinYin)});
      return text + Utils::GetTTSText(r.won ? TTS_WIN : TTS_LOSE);
    }
    case Stage::InterRecord:
      // No page offset here: fillInter rebuilds this vector for the current page, so the row index
      // is already the right one.
      if (mSpringInterRecordIndex < 0 ||
          mSpringInterRecordIndex >= static_cast<int>(mSpringInterRecordTts.size()))
        return {};
      return mSpringInterRecordTts[static_cast<std::size_t>(mSpringInterRecordIndex)];
    case Stage::TeamList: {
      const int i = mTeamListIndex + mPage * col;
      if (i < 0 || i >= static_cast<int>(mCannibalTeamInfos.size())) return {};
      // The list holds ids, and the team is looked up again for each prompt. The line therefore
      // has the hub's present figures, and a team it no longer knows gets a notice instead.
      const auto team =
          hub::Challenges().CannibalTeamInfo(mCannibalTeamInfos[static_cast<std::size_t>(i)]);
      return team ? TeamLine(*team, true, true) : Utils::GetTTSText(TTS_NOT_HAVE_NOW_TEAM);
    }
    case Stage::MyTeamInfo: {
      std::string text;
      if (mFirstTime) text = Utils::GetTTSText(TTS_MENU_TEAM_INFO_LIST);
      if (mListMemberAll.empty()) return text + Utils::GetTTSText(TTS_NO_TEAM_MEMBER);
      if (mMemberIndex < 0 || mMemberIndex >= static_cast<int>(mListMemberAll.size())) return text;
      const std::int64_t id = mListMemberAll[static_cast<std::size_t>(mMemberIndex)];
      // The grid was filled earlier and the member may have left since. Then nothing is said
      // beyond the heading.
      const std::optional<hub::ITeam::Member> m = MemberOf(id);
      if (!m) return text;
      if (id == hub::Team().LeaderRoleId()) text += Utils::GetTTSText(TTS_LEADER);
      text += Chosen(m->name, m->namePinyin) + ",";
      text += Utils::GetTTSText(hub::Role().GetMenPai(m->menpai, false),
                                hub::Role().GetMenPai(m->menpai, true)) +
              ",";
      text += Utils::GetTTSText(TTS_MENU_LEVEL, {Utils::GetNumberTTSText(m->level)}) + ",";
      return text + Utils::GetTTSText(TTS_MENU_CAPACITY, {Utils::GetNumberTTSText(m->combat)}) +
             ",";
    }
    case Stage::LeaveShiRenGu:
      return Utils::GetTTSText(hub::Team().GetTeamState() == hub::ITeam::TeamLeader
                                   ? TTS_LEADER_LEAVE
                                   : TTS_MEMBER_LEAVE);
    case Stage::LeaveCannibalPrepare:
      return Utils::GetTTSText(TTS_LEAVE_CANNIBAL_PREPARE);
    case Stage::ExitIng:
      return Utils::GetTTSText(TTS_EXIT);
    case Stage::SpringStage:
      // Built in SpringItem together with the switch to this stage, and kept so that the question
      // can be repeated.
      return mSpringConfirm;
    default:
      return {};
  }
}

// --- Double taps ---------------------------------------------------------------------------

void InsMainPanel::OnDoubleTap() {
  // Stages without a case ignore the tap. That covers the record lists and the member grid, which
  // have nothing to start, and the waits set through Wait(), where a second tap must not send the
  // request again.
  switch (mStage) {
    case Stage::Menu:
      if (mMenuIndex >= 0 && mMenuIndex < static_cast<int>(mListMenu.size()))
        OnMenuDoubleTap(mListMenu[static_cast<std::size_t>(mMenuIndex)]);
      return;
    case Stage::TeamList:
      FightTeam();
      return;
    case Stage::LeaveShiRenGu:
      ConfirmLeaveContest();
      return;
    case Stage::LeaveCannibalPrepare:
      ConfirmLeavePrepare();
      return;
    case Stage::ExitIng:
      exit();
      return;
    case Stage::SpringStage:
      ConfirmSpringItem();
      return;
    default:
      return;
  }
}

// Entries work in three ways: some open a child panel at once, some switch the stage so that the
// next double tap confirms, and some send a request whose answer comes back through one of the
// On... handlers.
void InsMainPanel::OnMenuDoubleTap(Menu entry) {
  switch (entry) {
    case Menu::Team:
      ShowChildView("TeamPanel");
      return;
    case Menu::Task:
      ShowChildView("TaskPanel");
      return;
    case Menu::Exit:
      // Nothing is left yet. The stage chosen here decides both the question PromptText gives and
      // whether the next double tap runs ConfirmLeavePrepare or exit(), so it has to be set before
      // tips().
      mStage =
          mCurMapType == MapType::CannibalPrepare ? Stage::LeaveCannibalPrepare : Stage::ExitIng;
      HideBoth();
      tips();
      return;
    case Menu::FactionAnswer:
      // Both conditions must hold for the refusal: with the question open, being in a team of any
      // kind blocks the panel. Otherwise it opens.
      if (hub::Faction().QuestionOpen() && hub::Team().GetTeamState() != hub::ITeam::NoTeam)
        Say(Utils::GetTTSText(TTS_TIP_DRIANK_IN_TEAM,
                              {hub::Activities().ActivityTTSName(hub::IActivities::BangPaiHeJiu)}));
      else
        ShowChildView("DrinkAnswerPanel");
      return;
    case Menu::FightInfo:
      ShowChildView("FactionBetPanel");
      return;
    case Menu::RoleList:
      // The id is stored in the std::any as std::int32_t. The panel that reads it must cast to
      // exactly that type, since any_cast does no number conversion.
      ShowChildView("HotSpringRoleListPanel", -1,
                    std::any(static_cast<std::int32_t>(hub::Activities().SpringCfgId())));
      return;
    case Menu::NowResult:
      // The stage stays Menu while the answer is on its way, so the menu remains usable and a
      // failed send needs a log entry but no way back.
      if (!hub::Activities().GetSpringCurReward())
        engine::Log::Error("[InsMainPanel.OnDoubleTap] the reward request was not sent");
      return;
    case Menu::Sky:
    case Menu::Allpollute:
    case Menu::Milk:
      SpringItem(entry);
      return;
    case Menu::BattleRecord:
      OpenBattleRecords();
      return;
    case Menu::InterRecord:
      if (!hub::Activities().SpringInterRecords())
        engine::Log::Error("[InsMainPanel.OnDoubleTap] the record request was not sent");
      return;
    case Menu::LeaveSpring:
      HideBoth();
      // The argument is evaluated before Wait's body runs: the request goes out first, then the
      // stage and the start time are set.
      Wait(Stage::LeaveMap, hub::Activities().LeaveSpring());
      return;
    case Menu::Into:
    case Menu::Into2:
    case Menu::Into3:
    case Menu::Into4:
    case Menu::Into5:
      IntoGrab(entry);
      return;
    case Menu::MyTeam:
      fillMembersAll();
      return;
    case Menu::ZhenFa:
      ShowChildView("ZhenFaPanel");
      return;
    case Menu::TeamList:
      OpenTeamList(true);
      return;
    case Menu::LeaveShiRenGu:
      mStage = Stage::LeaveShiRenGu;
      HideBoth();
      tips();
      return;
    case Menu::BannedChat:
      if (!hub::Social().ChangeFactionChatBannedStage())
        engine::Log::Error("[InsMainPanel.OnDoubleTap] the ban switch was not sent");
      return;
    default:
      return;
  }
}

// --- Entering a grab map --------------------------------------------------------------------

void InsMainPanel::IntoGrab(Menu entry) {
  const int grab = GrabMapOf(hub::Role().MapCfgId());
  // The slot is the distance from Menu::Into, so Into gives 0 and Into3 gives 2. This needs the
  // five Into entries to stay consecutive and in order in the enum.
  const int slot = static_cast<int>(entry) - static_cast<int>(Menu::Into);
  const int target = GrabMapOfSlot(grab, slot);
  const cfg::GrabCfg* row = cfg::GrabCfg::Get(GrabCfgIdOf(target));
  // Without a row there is neither a level window nor an id to send, so the tap ends here with the
  // menu untouched.
  if (row == nullptr) {
    engine::Log::Error("[InsMainPanel.IntoGrab] no grab row for grab map " +
                       std::to_string(target));
    return;
  }
  // The first level outside the row's window, spoken: 531 below it, 534 above it.
  auto outside = [row](int level) {
    // Both bounds belong to the window. For 30 to 50, levels 30 and 50 give 0, 29 gives
    // TTS_NOT_LEVEL and 51 gives TTS_MAX_LEVEL. The 0 stands for "no objection" and lets the
    // callers test the result directly in an if.
    return level < row->minLevel ? TTS_NOT_LEVEL : level > row->maxLevel ? TTS_MAX_LEVEL : 0;
  };
  // In a team the leader enters for everyone, so the checks run in order: the player must be the
  // leader, then the leader's level, then the members'. The first objection is spoken and ends the
  // attempt.
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam) {
    const std::int64_t leader = hub::Team().LeaderRoleId();
    if (leader != hub::Role().RoleId()) {
      SpeakTip(Utils::GetTTSText(TTS_CHAPTER_NO_LEADER));
      return;
    }
    const std::optional<hub::ITeam::Member> lead = MemberOf(leader);
    // The player is known to be the leader at this point, so the role's own level is a true
    // substitute when the member list has no entry for the leader.
    if (int text = outside(lead ? lead->level : hub::Role().Level())) {
      SpeakTip(Utils::GetTTSText(text));
      return;
    }
    // The list may hold the leader again, who has just passed the same test. A name spoken here is
    // thus normally another member's, and it comes before the reason.
    for (const hub::ITeam::Member& m : hub::Team().Members()) {
      if (int text = outside(m.level)) {
        SpeakTip(Utils::GetTTSText(TTS_TEAM_MEMBER_NOT_LEVEL, {Chosen(m.name, m.namePinyin)}) +
                 Utils::GetTTSText(text));
        return;
      }
    }
  } else if (int text = outside(hub::Role().Level())) {
    SpeakTip(Utils::GetTTSText(text));
    return;
  }
  // The menu is hidden only once every check has passed, so a refusal leaves the player where they
  // were.
  HideBoth();
  Wait(Stage::IntoMap, hub::Challenges().EnterGrabMap(row->id));
}

// --- Hot-spring items ------------------------------------------------------------------------

void InsMainPanel::SpringItem(Menu entry) {
  const cfg::SpringConstantCfg* c = cfg::SpringConstantCfg::First();
  // Without the constants row no item id is known, and the tap has no effect.
  if (c == nullptr) return;
  // Whatever is neither Sky nor Allpollute counts as milk, which holds because OnMenuDoubleTap
  // passes just these three entries.
  const int item = entry == Menu::Sky          ? c->skyItemCfgId
                   : entry == Menu::Allpollute ? c->eggAllItemCfgId
                                               : c->milkItemCfgId;
  const std::string name = ItemName(item, true);
  // Checked before the stage changes, so a player without the item hears so and stays in the menu.
  if (hub::Bag().GetItemNum(item) < 1) {
    Say(Utils::GetTTSText(TTS_NO_ITEM, {name}));
    return;
  }
  HideBoth();
  mStage = Stage::SpringStage;
  // The question is stored as well as spoken, because PromptText returns it while this stage
  // lasts. The polluteTime figure comes from an integer division by 60, so 150 is spoken as 2.
  if (entry == Menu::Sky)
    mSpringConfirm = Utils::GetTTSText(
        TTS_CONFIRM_SKY,
        {Utils::GetDropInfo(c->skyDropId, hub::Role().Level(), true, false, true), name});
  else if (entry == Menu::Allpollute)
    mSpringConfirm = Utils::GetTTSText(TTS_CONFIRM_ALLPOLLUTE,
                                       {Utils::GetNumberTTSText(c->polluteTime / 60), name});
  else
    mSpringConfirm = Utils::GetTTSText(TTS_CONRIRM_MYMILK, {name});
  Say(mSpringConfirm);
  // These two fields carry the choice over to ConfirmSpringItem, which no longer knows the menu
  // entry. Sky and Allpollute go out as the request for all pits, milk as the one for a single
  // pit.
  isAll = entry != Menu::Milk;
  useItemId = item;
}

void InsMainPanel::ConfirmSpringItem() {
  // Closed from a sent request until the reply's line has ended. The stage stays SpringStage
  // meanwhile, so without this gate a second tap would ask to use another item.
  if (!mCanSpringDouble) return;
  hub::IActivities& spring = hub::Activities();
  const bool sent =
      isAll ? spring.SpringAllPit(spring.SpringCfgId(), useItemId)
            : spring.SpringPit(spring.SpringCfgId(), spring.SpringPitIndex(), useItemId);
  if (!sent) {
    engine::Log::Error("[InsMainPanel.ConfirmSpringItem] the item use was not sent");
    // The gate has not been closed yet at this point, so after a failed send the item can be tried
    // again from the menu.
    EndWait();
    return;
  }
  mCanSpringDouble = false;
  // Real time, the same clock that Wait() uses for the other requests.
  mSpringSentAt = engine::Clock::RealTime();
}

void InsMainPanel::OnSSpringAll(int result, const std::string& reward) {
  // One reply serves both items: 1 confirms Allpollute and 0 confirms Sky, which is the one case
  // where the reward text is spoken. Any other value is a failure.
  if (result == 1)
    OnSpringUsed(Utils::GetTTSText(TTS_ALLPOLLUTE_SUCCESS));
  else if (result == 0)
    OnSpringUsed(Utils::GetTTSText(TTS_SKY_SUCCESS) + reward);
  else
    OnSpringUsed(Utils::GetTTSText(TTS_USE_FAILED));
}

void InsMainPanel::OnSSpringPit(int result) {
  // Unlike the reply for all pits, 0 is a failure here: 1 is the sole success.
  OnSpringUsed(Utils::GetTTSText(result == 1 ? TTS_MYMILK_SUCCESS : TTS_USE_FAILED));
}

// The reply's line; when it has ended (refused or not) the menu again and the next use allowed.
void InsMainPanel::OnSpringUsed(const std::string& text) {
  SayThen(text, true, [this] {
    mCanSpringDouble = true;
    Rebuild();
  });
}

void InsMainPanel::OnSpringCurReward(const std::string& reward) {
  SpeakTip(reward.empty() ? Utils::GetTTSText(TTS_NOT_JIANGLI)
                          : Utils::GetTTSText(TTS_RESULT, {reward}));
}

// --- Leaving the hot spring -----------------------------------------------------------------

void InsMainPanel::OnLeaveSpring(int result, int reason) {
  // Leaving the wait stage comes first, because PromptText has no text for LeaveMap and tips()
  // below needs the menu's prompt.
  mStage = Stage::Menu;
  ShowGrid();
  // Two answers have a line of their own, and both need reason 0. Every other pair of values
  // simply brings the menu prompt.
  if (reason == 0 && result == 2)
    SpeakTip(Utils::GetTTSText(TTS_CLOSED));
  else if (reason == 0 && result == 1)
    SpeakTip(Utils::GetTTSText(TTS_IN_BATTLE));
  else
    tips();
}

void InsMainPanel::OnEnterMapFinished(int mapCfgId) {
  // Both conditions matter: a move to another hot-spring map keeps the panel, and so does a map
  // change that happens while the player was not waiting to leave.
  if (hub::World().MapType(mapCfgId) != MapType::HotSpring && mStage == Stage::LeaveMap)
    StartRoutine("closeAfterLeaving", closeAfterLeaving());
}

engine::Routine InsMainPanel::closeAfterLeaving() {
  // The stay's end ("你离开了温泉，互动结束") is still being said: the close's notice waits for it.
  co_await shell::UntilTurn(shell::LineKind::Unasked);
  ProjectUtils::CloseAllPanel(this, true, false);
}

// --- Bar lists -------------------------------------------------------------------------------

int InsMainPanel::InitPage(int total, int& index) {
  // Shared by the three bar lists. The width is used as a divisor below, so ListCol() must not
  // return 0.
  const int col = ListCol();
  // Rounds up: 11 entries at 5 to a page give 2 full pages and one more, so 3.
  mPageNum = total / col + (total % col ? 1 : 0);
  // The list may have shrunk since the page was chosen, so the page is pulled back into range. An
  // empty list has 0 pages, and the max keeps the upper bound from becoming -1.
  mPage = std::clamp(mPage, 0, std::max(0, mPageNum - 1));
  const int first = mPage * col;
  // A last page can be short: with 11 entries and 5 to a page, page 2 starts at 10 and has 1 row.
  const int count = std::clamp(total - first, 0, col);
  // The index is a reference to the caller's cursor field, so the corrected value is also the one
  // PromptText reads later. The return value is the list position of the page's first row.
  index = std::clamp(index, 0, std::max(0, count - 1));
  if (mTouchList) mTouchList->Init(count, index, true, true);
  return first;
}

void InsMainPanel::OpenBattleRecords() {
  mStage = Stage::BattleRecord;
  HideBoth();
  mSpringRecordRoleInfos = hub::Activities().SpringRecords();
  // The menu is already hidden here, so this path has to bring it back, and does so after the line
  // has been spoken.
  if (mSpringRecordRoleInfos.empty()) {
    SayThen(Utils::GetTTSText(TTS_NO_RECORD), true, [this] { BackToMenu(true); });
    return;
  }
  ShowBar();
  // The page must be reset before fillInit, as InitPage takes mPage as it finds it. That is also
  // how a page turn reaches its new page.
  mPage = 0;
  mSpringRecordIndex = 0;
  fillInit(0);
  tips();
}

void InsMainPanel::fillInit(int index) {
  mSpringRecordIndex = index;
  const int total = static_cast<int>(mSpringRecordRoleInfos.size());
  const int first = InitPage(total, mSpringRecordIndex);
  // Without the list widget the page and cursor are still set, so the spoken prompts go on
  // working.
  if (!mTouchList) return;
  for (int i = 0; first + i < total && i < ListCol(); ++i) {
    const auto& r = mSpringRecordRoleInfos[static_cast<std::size_t>(first + i)];
    // Labels take the plain name. The pinyin and the marker handling in Chosen matter for speech
    // alone.
    mTouchList->SetLabel(
        i, Utils::GetString(r.ifChallengeRole ? TTS_CHALLENGE : TTS_BE_CHALLENGE, {r.roleName}) +
               Utils::GetString(r.won ? TTS_WIN : TTS_LOSE));
  }
}

void InsMainPanel::OnSSpringInterRecord(
    const std::vector<hub::IActivities::SpringInterRecord>& records) {
  // An empty answer leaves the stage as it was, so no return to the menu is needed, unlike in
  // OpenBattleRecords.
  if (records.empty()) {
    Say(Utils::GetTTSText(TTS_NO_INTER_RECORD));
    return;
  }
  mStage = Stage::InterRecord;
  ShowBar();
  mPage = 0;
  // Stored before fillInter, which reads this field and not the parameter, and needed again
  // whenever a page turn refills the rows.
  mSpringInterRecordRoleInfos = records;
  fillInter(0);
  tips();
}

void InsMainPanel::fillInter(int index) {
  mSpringInterRecordIndex = index;
  const int total = static_cast<int>(mSpringInterRecordRoleInfos.size());
  const int first = InitPage(total, mSpringInterRecordIndex);
  // Holds the spoken lines of the current page, in row order. On page 1 with 5 rows to a page,
  // record 7 is entry 2 here.
  mSpringInterRecordTts.clear();
  const cfg::SpringConstantCfg* c = cfg::SpringConstantCfg::First();
  for (int i = 0; first + i < total && i < ListCol(); ++i) {
    const auto& r = mSpringInterRecordRoleInfos[static_cast<std::size_t>(first + i)];
    const std::string shownTime = Utils::GetOneTime(r.timestamp, false, true);
    const std::string spokenTime = Utils::GetOneTime(r.timestamp, true, true);
    const std::string shownItem = ItemName(r.itemCfgId, false);
    const std::string spokenItem = ItemName(r.itemCfgId, true);
    std::string shown, spoken;
    // The order of the tests decides the sentence. A use with a target role comes first, then the
    // two items that work on the whole spring, then a use that met nobody, and what is left was
    // done to the player by someone else. So ifUse with roleId 0 and an item that is neither of
    // the two gives TTS_MY_TO_EMPTY_INTER.
    if (r.ifUse && r.roleId >= 1) {
      shown = Utils::GetString(TTS_MY_TO_OPP_INTER, {shownTime, r.roleName, shownItem});
      spoken = Utils::GetTTSText(TTS_MY_TO_OPP_INTER,
                                 {spokenTime, Chosen(r.roleName, r.roleNamePinYin), spokenItem});
    } else if (r.ifUse && c &&
               (r.itemCfgId == c->skyItemCfgId || r.itemCfgId == c->eggAllItemCfgId)) {
      const cfg::SpringCfg* spring = cfg::SpringCfg::Get(r.springCfgId);
      shown = Utils::GetString(TTS_MY_INTER_ALL,
                               {shownTime, spring ? spring->name : std::string(), shownItem});
      spoken = Utils::GetTTSText(
          TTS_MY_INTER_ALL,
          {spokenTime, spring ? Utils::GetTTSText(spring->name, spring->pinyin) : std::string(),
           spokenItem});
    } else if (r.ifUse) {
      shown = Utils::GetString(TTS_MY_TO_EMPTY_INTER, {shownTime, shownItem});
      spoken = Utils::GetTTSText(TTS_MY_TO_EMPTY_INTER, {spokenTime, spokenItem});
    } else {
      shown = Utils::GetString(TTS_OPP_TO_MY_RECORD, {shownTime, r.roleName, shownItem});
      spoken = Utils::GetTTSText(TTS_OPP_TO_MY_RECORD,
                                 {spokenTime, Chosen(r.roleName, r.roleNamePinYin), spokenItem});
    }
    if (mTouchList) mTouchList->SetLabel(i, shown);
    // Pushed once per row even when there is no widget to label, so that positions here and row
    // numbers agree.
    mSpringInterRecordTts.push_back(spoken);
  }
}

// --- The contest's team list ----------------------------------------------------------------

void InsMainPanel::OpenTeamList(bool fromMenu) {
  // Collected into a local list first: the stored ids are replaced only when at least one team was
  // found. An id the hub cannot resolve is logged and left out.
  std::vector<Team> teams;
  for (std::int64_t id : hub::Challenges().CannibalTeamIds()) {
    if (auto team = hub::Challenges().CannibalTeamInfo(id))
      teams.push_back(*team);
    else
      engine::Log::Error("[InsMainPanel.OpenTeamList] unknown team, id=" + std::to_string(id));
  }
  if (teams.empty()) {
    // From the menu it stays there; a refresh that finds no team goes back to it.
    if (fromMenu)
      SpeakTip(Utils::GetTTSText(TTS_NO_TEAM));
    else
      SayThen(Utils::GetTTSText(TTS_NO_TEAM), true, [this] { BackToMenu(true); });
    return;
  }
  // The sort needs whole teams to compare, but afterwards just the ids are kept, so each refill
  // reads the current figures. The comparer must be a strict ordering, as std::sort requires.
  std::sort(teams.begin(), teams.end(), &CannibalTeamComparer);
  mCannibalTeamInfos.clear();
  for (const Team& t : teams) mCannibalTeamInfos.push_back(t.teamId);
  mStage = Stage::TeamList;
  // A refresh also starts at the first row of the first page, wherever the player was before.
  mPage = 0;
  ShowBar();
  fillTeamListInit(0);
  tips();
}

void InsMainPanel::fillTeamListInit(int index) {
  mTeamListIndex = index;
  const int total = static_cast<int>(mCannibalTeamInfos.size());
  const int first = InitPage(total, mTeamListIndex);
  // Maps a team to its row on the current page, not to its place in the list: entry 7 on page 1
  // with 5 rows to a page is row 2. It is rebuilt on every fill, as old rows would label the wrong
  // team.
  mDicTeamId2Index.clear();
  for (int i = 0; first + i < total && i < ListCol(); ++i) {
    const std::int64_t id = mCannibalTeamInfos[static_cast<std::size_t>(first + i)];
    mDicTeamId2Index[id] = i;
    const auto team = hub::Challenges().CannibalTeamInfo(id);
    if (mTouchList)
      mTouchList->SetLabel(
          i, team ? TeamLine(*team, false, true) : Utils::GetString(TTS_NOT_HAVE_NOW_TEAM));
  }
}

std::string InsMainPanel::TeamLine(const Team& team, bool tts, bool pageForm) {
  // The two small helpers choose between shown and spoken text, so one body builds both forms and
  // their wording cannot drift apart.
  auto text = [tts](int id, const Utils::TextArgs& args) {
    return tts ? Utils::GetTTSText(id, args) : Utils::GetString(id, args);
  };
  auto number = [tts](std::int64_t n) {
    // Both arms are wrapped in TextArg because a conditional expression needs one common type, and
    // a string and a number have none.
    return tts ? Utils::TextArg(Utils::GetNumberTTSText(n)) : Utils::TextArg(n);
  };
  std::string line =
      text(TTS_TEAM_INFO, {tts ? Chosen(team.leaderName, team.leaderNamePinyin) : team.leaderName,
                           number(team.memberNum)}) +
      text(TTS_TEAM_INFO_THREE, {number(team.combat)});
  const cfg::CannibalCfg* row = cfg::CannibalCfg::First();
  for (const auto& [item, count] : team.mapItemScore) {
    const std::string part = text(TTS_TEAM_INFO_TWO, {ItemName(item, tts), number(count)});
    // The short form takes an item once and needs no table. In the page form an item with two
    // score entries is told twice, one with no entry is left out, and without the table row no
    // item is told at all.
    if (!pageForm) {
      line += part;
      continue;
    }
    // The page form tells an item once for each of its score entries.
    if (row)
      for (const cfg::CannibalItemScore& s : row->listItemScore)
        if (s.itemCfgId == item) line += part;
  }
  line += text(TTS_ZONG_JIFEN, {number(CannibalScore(team))});
  if (team.inBattle) line += text(TTS_IN_BATTLE_CANNIBAL, {});
  return line;
}

void InsMainPanel::RelabelTeam(std::int64_t teamId) {
  // A team on another page has no row in the map, so nothing is relabelled. It gets its new text
  // when its page is filled.
  const auto at = mDicTeamId2Index.find(teamId);
  if (at == mDicTeamId2Index.end() || !mTouchList) return;
  const auto team = hub::Challenges().CannibalTeamInfo(teamId);
  if (!team) return;
  mTouchList->SetLabel(at->second, TeamLine(*team, false, false));
}

void InsMainPanel::FightTeam() {
  const int i = mTeamListIndex + mPage * ListCol();
  if (i < 0 || i >= static_cast<int>(mCannibalTeamInfos.size())) return;
  const std::int64_t id = mCannibalTeamInfos[static_cast<std::size_t>(i)];
  // Used where the chosen team turns out to be gone: the list is then out of date and is rebuilt
  // once the line has ended.
  auto refresh = [this] { OpenTeamList(false); };
  // The first refusal that applies is the one spoken, so the order matters: leadership, the team's
  // existence, the player's own team, a running battle, the contest phase. Refusals spoken through
  // SpeakTip leave the list and its cursor as they are.
  if (hub::Team().GetTeamState() != hub::ITeam::TeamLeader) {
    SpeakTip(Utils::GetTTSText(TTS_NO_TEAM_LEADER));
  } else if (!hub::Challenges().CannibalTeamInfo(id)) {
    SayThen(Utils::GetTTSText(TTS_NOT_HAVE_NOW_TEAM), true, refresh);
  } else if (id == hub::Team().TeamId()) {
    SpeakTip(Utils::GetTTSText(TTS_NO_SELF));
  } else if (hub::Battle().InBattle()) {
    SpeakTip(Utils::GetTTSText(TTS_YET_IN_BATTLE));
  } else if (hub::Challenges().CannibalStatus() != hub::IChallenges::CannibalContest) {
    SpeakTip(Utils::GetTTSText(TTS_NO_ACTIVITY_TIME));
  } else {
    HideBoth();
    Wait(Stage::InBattleIng, hub::Challenges().CannibalFight(id));
  }
}

void InsMainPanel::OnInBattle(int result) {
  auto refresh = [this] { OpenTeamList(false); };
  // Results 2 and 4 concern the other team and lead back to a fresh list, while 0, 1 and 3 close
  // the panel.
  switch (result) {
    case 2:
      SayThen(Utils::GetTTSText(TTS_OTHER_LEAVE), true, refresh);
      return;
    case 4:
      SayThen(Utils::GetTTSText(TTS_OTHER_IN_BATTLE), true, refresh);
      return;
    case 0:
    case 1:
    case 3:
      Hide();
      return;
    default:
      engine::Log::Error("[InsMainPanel.OnInBattle] unknown result " + std::to_string(result));
      // The wait is ended only if it is still this one, so an unknown result that comes late
      // cannot throw the player out of another stage.
      if (mStage == Stage::InBattleIng) EndWait();
      return;
  }
}

// --- Pages -----------------------------------------------------------------------------------

void InsMainPanel::Refill() {
  // The callers set mPage first. Index 0 puts the cursor on the top row of the new page.
  if (mStage == Stage::TeamList)
    fillTeamListInit(0);
  else if (mStage == Stage::InterRecord)
    fillInter(0);
  else if (mStage == Stage::BattleRecord)
    fillInit(0);
}

bool InsMainPanel::OnSwipeLeft2Fingers() {
  if (mStage != Stage::TeamList && mStage != Stage::InterRecord && mStage != Stage::BattleRecord)
    return false;
  const std::optional<int> next = shell::TurnPage(mPage, +1, mPageNum);
  // With no page in that direction nothing has changed yet, and false reports the gesture as not
  // used.
  if (!next) return false;
  mPage = *next;
  // The count opens the list only: after a page change its tip comes first.
  mFirstTime = false;
  mFirstInPage = true;
  Refill();
  tips();
  return true;
}

bool InsMainPanel::OnSwipeRight2Fingers(bool twoFingers) {
  if (mStage != Stage::TeamList && mStage != Stage::InterRecord && mStage != Stage::BattleRecord)
    return false;
  const std::optional<int> prev = shell::TurnPage(mPage, -1, mPageNum);
  if (!prev) return false;
  mPage = *prev;
  mFirstTime = false;
  mFirstInPage = true;
  Refill();
  // Without twoFingers the page turns silently. mFirstInPage stays set, so the battle records'
  // page tip is kept for the next prompt.
  if (twoFingers) tips();
  return true;
}

// --- The member grid -------------------------------------------------------------------------

void InsMainPanel::fillMembersAll() {
  // Makes PromptText begin with the list's heading.
  mFirstTime = true;
  mMemberIndex = 0;
  mListMemberAll.clear();
  // One snapshot feeds both the ids and the labels, so a cell's number and its entry in
  // mListMemberAll refer to the same member even if the team changes afterwards.
  const std::vector<hub::ITeam::Member> members = hub::Team().Members();
  for (const hub::ITeam::Member& m : members) mListMemberAll.push_back(m.roleId);
  const int count = static_cast<int>(members.size());
  if (mTouchMenu) {
    mTouchMenu->Init(count, mMemberIndex, MEMBER_LEVEL);
    for (int i = 0; i < count; ++i)
      mTouchMenu->SetLabel(i, members[static_cast<std::size_t>(i)].name);
  }
  mStage = Stage::MyTeamInfo;
  tips();
}

// --- Leaving ---------------------------------------------------------------------------------

void InsMainPanel::ConfirmLeaveContest() {
  const bool inBattle = hub::Battle().InBattle();
  const int status = hub::Challenges().CannibalStatus();
  // Leaving is requested only during the contest and outside a battle. The wait shares
  // Stage::LeavePrepare with ConfirmLeavePrepare, which is why OnLeaveContest tests for that stage
  // too.
  if (status == hub::IChallenges::CannibalContest && !inBattle) {
    Wait(Stage::LeavePrepare, hub::Challenges().CannibalLeaveContest());
    return;
  }
  // A battle is named as the reason even when the contest phase is over as well. The panel closes
  // once the line has ended.
  SayThen(Utils::GetTTSText(inBattle ? TTS_IN_BATTLE_SHIRENGU : TTS_NO_ACTIVITY_TIME_LEAVE), false,
          [this] { Hide(); });
}

void InsMainPanel::ConfirmLeavePrepare() {
  if (hub::Challenges().CannibalStatus() == hub::IChallenges::CannibalPrepare) {
    Wait(Stage::LeavePrepare, hub::Challenges().CannibalLeavePrepare());
    return;
  }
  // The preparation phase has passed, so there is no request to make, and the panel closes after
  // saying so.
  SayThen(Utils::GetTTSText(TTS_NO_PREPAER_TIME), false, [this] { Hide(); });
}

void InsMainPanel::OnLeavePrepare(int result) {
  if (result >= 0 && result <= 2) {
    Hide();
    return;
  }
  engine::Log::Error("[InsMainPanel.OnLeavePrepare] unknown result " + std::to_string(result));
  // Ends the wait only while it is still running. If the stage has moved on, the unknown result is
  // just logged.
  if (mStage == Stage::LeavePrepare) EndWait();
}

void InsMainPanel::OnLeaveContest(int result) {
  // This reply has one more accepted value than OnLeavePrepare: 3 closes the panel here but would
  // be unknown there.
  if (result >= 0 && result <= 3) {
    Hide();
    return;
  }
  engine::Log::Error("[InsMainPanel.OnLeaveContest] unknown result " + std::to_string(result));
  if (mStage == Stage::LeavePrepare) EndWait();
}

void InsMainPanel::exit() {
  // Cuts off the speech still running, such as the question just confirmed. There may be no speech
  // controller, hence the test.
  if (TTSController* tts = Speech()) tts->StopSynthesis();
  // Starts as true because map types without a case send nothing: for them, leaving means just
  // closing the panel.
  bool sent = true;
  switch (mCurMapType) {
    case MapType::Train:
      sent = hub::Training().TrainGoOut();
      break;
    case MapType::Chapter:
      sent = hub::Chapters().LeaveChapter();
      break;
    case MapType::Faction:
      sent = hub::Faction().QuitStation();
      break;
    case MapType::grab:
      sent = hub::Challenges().LeaveGrabMap();
      break;
    default:
      break;
  }
  if (!sent) {
    // Nothing leaves: the player hears so and has the menu again instead of a closed panel.
    engine::Log::Error("[InsMainPanel.exit] the leave request was not sent, map type " +
                       std::to_string(mCurMapType));
    // No wait was started here, but its ending does what is needed: the menu stage, a spoken
    // notice and then the menu.
    EndWait();
    return;
  }
  Hide();
}

// --- The faction room's ban ------------------------------------------------------------------

void InsMainPanel::OnChangeFactionChatBannedStage(int result) {
  // 0 speaks the current prompt again. 9 and 10 give their reason first and rebuild the menu when
  // it has ended. Other results are passed over in silence.
  if (result == 0) {
    tips();
  } else if (result == 9 || result == 10) {
    SayThen(Utils::GetTTSText(result == 9 ? TTS_TIP_NOT_BANNEDJOB : TTS_TIP_NOT_INFACTION), true,
            [this] { Rebuild(); });
  }
}

// --- Waits -----------------------------------------------------------------------------------

void InsMainPanel::Wait(Stage stage, bool sent) {
  // By now the request has already been tried, and sent tells how that went. The stage and start
  // time are set in either case, and a failed send then goes straight through EndWait, so callers
  // need no error path of their own.
  mStage = stage;
  mWaitSince = engine::Clock::RealTime();
  StopTips();
  if (!sent) {
    engine::Log::Error("[InsMainPanel.Wait] the request was not sent, stage " +
                       std::to_string(static_cast<int>(stage)));
    EndWait();
  }
}

void InsMainPanel::EndWait() {
  // Out of the wait at once, so that nothing else ends it twice.
  mStage = Stage::Menu;
  // The controls stay hidden while the notice is spoken, and BackToMenu brings the menu back after
  // it.
  HideBoth();
  SayThen(Utils::GetTTSText(TTS_NO_REPLY), true, [this] { BackToMenu(true); });
}

void InsMainPanel::SayThen(const std::string& text, bool asTip, std::function<void()> then) {
  // Both ways of speaking return the handle that the follow-up is tied to, so the choice affects
  // just how the line is spoken.
  TTSInfoPtr info = asTip ? SpeakTip(text) : Say(text);
  // The callback is moved into the lambda because it runs after this method has returned. If the
  // panel was closed during the speech the step is dropped, so a late line cannot reopen a menu or
  // list on a hidden panel.
  AfterSpeech("InsMainPanel.SayThen", info, [this, then = std::move(then)] {
    if (IsShow()) then();
  });
}

}  // namespace world_menus
