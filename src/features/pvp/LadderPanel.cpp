/*
 * Speaks the ladder as a menu of three depths: the entries, then opponents, records or reward
 * pages, then the actions on one record. Entering a depth rebuilds mListMenuTxt and mListMenuTTS,
 * the shown and spoken rows, which fill, tips and showInfo read with that depth's index. A double
 * tap sends requests through LadderManager, and waitForAnswer locks the panel where the next step
 * depends on the reply. The replies come back as LadderEvents or FriendEvent callbacks, which move
 * the menu on or unlock it through restoreMenu.
 */
#include "features/pvp/LadderPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/PvpTables.h"
#include "engine/Log.h"
#include "features/pvp/LadderManager.h"
#include "hub/FriendEvent.h"
#include "hub/IActivities.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "hub/OtherRoleCombatParam.h"
#include "hub/ShopParams.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

using ladder::msg::LadderResult;

namespace pvp {

namespace {

constexpr const char* kCombatPanel = "OtherRoleCombatPanel";
constexpr const char* kShopPanel = "ShopPanel";
constexpr int kFirstMenuLevel = 2;
constexpr int kSecondMenuLevel = 3;
constexpr int kThirdMenuLevel = 4;
// The rows follow the values of First, since mFirstMenuIndex is also set from that enum in
// OnOpponentsChange.
constexpr int kFirstEntries[] = {LadderPanel::TTS_CHALLENGE, LadderPanel::TTS_BATTLE_RECORD,
                                 LadderPanel::TTS_REWARD, LadderPanel::TTS_GLORY_SHOP};

LadderManager& Mgr() {
  return LadderManager::Instance();
}

std::string Num(std::int64_t n) {
  return Utils::GetNumberTTSText(n, false);
}

// Numbers go into a spoken text through Num, while Shown takes them as they are.
std::string Spoken(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetTTSText(id, args);
}

std::string Shown(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetString(id, args);
}

// The part of a display text a bar shows: up to its first "|".
std::string BarText(const std::string& text) {
  // "Rank 3|\nReward" gives "Rank 3". Without a "|" find returns npos and substr keeps the whole
  // text.
  return text.substr(0, text.find('|'));
}

// The text of a refusal the ladder's server sends (0: none).
int RefusalText(int result) {
  // The 0 lets callers choose their own fallback: OnOpponentsChange takes TTS_NULL_TIME,
  // OnBeginBattle TTS_LADDER_NOT_OPEN.
  switch (result) {
    case LadderResult::LowLevel:
      return LadderPanel::TTS_LOW_LEVEL;
    case LadderResult::OpponentInBattle:
      return LadderPanel::TTS_IN_CHALLENGE;
    case LadderResult::SelfInBattle:
      return LadderPanel::TTS_TIP_NOT_CHALLENGE_IN_CHALLENGE;
    case LadderResult::NoTimes:
      return LadderPanel::TTS_NULL_TIME;
    case LadderResult::InTeam:
      return LadderPanel::TTS_TIP_NOT_CHALLENGE_IN_TEAM;
    default:
      return 0;
  }
}

// What an opponent or a record names: a computer opponent's table row, else the server's text.
struct Who {
  int rank = 0;
  std::string name, pinyin;
  int level = 0, combat = 0;
};

Who Describe(const ladder::msg::LadderPlayerInfoTo& o) {
  Who w;
  if (o.isPlayer) {
    w.rank = o.rank;
    w.name = o.roleInfo.roleName;
    w.pinyin = o.roleInfo.roleNamePinYin;
    w.level = o.roleInfo.level;
    w.combat = o.roleInfo.combat;
    return w;
  }
  // Rank 0 is described as one past the last place: with a LADDER_MAX_NUM of 5000 it reads 5001,
  // the value getMyRank has a separate text for.
  w.rank = o.rank == 0 ? cfg::Consts::LADDER_MAX_NUM + 1 : o.rank;
  // Without a table row the name stays empty and the numbers 0, but the opponent is still listed,
  // so list rows and opponents keep the same positions.
  if (const cfg::LadderAi* ai = cfg::LadderAi::Get(static_cast<int>(o.id))) {
    w.name = ai->name;
    w.pinyin = ai->namePinyin;
    w.level = ai->level;
    w.combat = ai->listCombat.empty() ? 0 : ai->listCombat.front();
  } else {
    engine::Log::Warning("[LadderPanel.addChallengeList] no computer opponent " +
                         std::to_string(o.id));
  }
  return w;
}

}  // namespace

void LadderPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  engine::SceneObject& root = Owner();
  txt_info = root.Find("details/info/txt_info");
  txt_tip = root.Find("details/info/txt_tip");
  m_myfreetime = root.Find("m_myfreetime");
  txt_free_time = root.Find("m_myfreetime/txt_free_time");
  m_myrank = root.Find("m_myrank");
  txt_my_rank = root.Find("m_myrank/txt_my_rank");
  if (!txt_info || !txt_tip || !txt_free_time || !txt_my_rank)
    engine::Log::Error("[LadderPanel.OnCreated] the layout lacks a label");
  SetTipLabel(txt_tip);
  ViewManager::GetInstance().addView(this);
}

void LadderPanel::onInit() {
  InitMenuAndList();
}

void LadderPanel::onShow(const std::any&, ui::ViewType parentView, ui::ViewType childView) {
  HoldRoleControl();
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int i) { OnSelect(i); });
  JoinList([this](int i) { OnSelect(i); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool two) { return OnSwipeRight2Fingers(two); });
  // Joined before initialize sends its requests, since the manager raises an event only when
  // someone has joined it. The callbacks capture this and are left again in onHide.
  Join(LadderEvents::OnOpponentsChange, [this](int r) { OnOpponentsChange(r); });
  Join(LadderEvents::OnLadderMyInfoChange, [this] { OnMyInfoChange(); });
  Join(LadderEvents::OnBeginLadderBattle, [this](int r) { OnBeginBattle(r); });
  Join(LadderEvents::onLadderTimesChange, [this] { OnTimesChange(); });
  Join(LadderEvents::onGetRewardList, [this] { OnGetRewardList(); });
  Join(FriendEvent::OnInviteResult, [this](int r) { OnInviteResult(r); });
  mHasParentView = parentView != nullptr;
  // Only the combat panel brings the old place back, with depth, rows and indexes untouched. After
  // another child view, such as the shop, initialize starts again at the first menu.
  if (childView != nullptr && childView == ViewManager::Name2Type(kCombatPanel)) {
    // Back from the combat comparison: where it was, in the long form.
    mFirstTime = true;
    restoreMenu();
    tips();
    return;
  }
  initialize();
}

void LadderPanel::onHide(ui::ViewType) {
  LeaveAll();
}

void LadderPanel::RepeatTip() {
  // Setting both flags makes tips say the heading and the reward page number again, not just the
  // selected row.
  mFirstTime = true;
  mFirstTime2 = true;
  tips();
}

void LadderPanel::clearLabels() {
  SetLabelText(txt_info, std::string());
  SetLabelText(txt_tip, std::string());
}

// Both vectors have to grow together, because one row index is used for either.
void LadderPanel::addEntry(int id) {
  mListMenuTxt.push_back(Shown(id));
  mListMenuTTS.push_back(Spoken(id));
}

void LadderPanel::initialize() {
  mFirstTime2 = true;
  mCanDouble = true;
  mRefresh = false;
  // Asked for ahead of time: the reward pages are cut from lists that OnGetRewardList builds when
  // this reply arrives.
  Mgr().getRewardList();
  // False when the ladder is not open. Nothing is awaited then, and the challenge entry is judged
  // on the count at hand.
  mAwaitInfo = Mgr().getMyInfo();
  mChallengeOnInfo = false;
  // Shows the count already held until the reply replaces it.
  OnTimesChange();
  enterFirstMenu();
}

void LadderPanel::onBackFirstMenu() {
  clearLabels();
  enterFirstMenu();
}

void LadderPanel::enterFirstMenu() {
  menuStage = Depth::FirstMenu;
  mFirstMenuIndex = 0;
  mFirstTime = true;
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  for (int id : kFirstEntries) addEntry(id);
  mListShown = false;
  if (m_myrank) m_myrank->SetActive(false);
  ShowGrid();
  fill();
  tips();
}

// isBack keeps the reward page; the selection starts at row 0 either way. The content is chosen by
// firstEntry, so mFirstMenuIndex has to be right before the call.
void LadderPanel::enterSecondMenu(bool isBack) {
  clearLabels();
  menuStage = Depth::SecondMenu;
  if (!isBack) mCurrentPage = 0;
  mSecondMenuIndex = 0;
  mFirstTime = true;
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  switch (firstEntry()) {
    case First::Reward:
      mFirstTime2 = true;
      fillRewardList(mCurrentPage);
      if (m_myrank) m_myrank->SetActive(true);
      break;
    case First::Record:
      addRecords();
      break;
    default:
      addChallengeList();
      break;
  }
  // Has to be set before fill, which uses it to choose between the bar list and the grid;
  // restoreMenu reads it later for the same choice.
  mListShown = firstEntry() == First::Reward || firstEntry() == First::Record;
  if (mListShown) {
    ShowBar();
    showInfo();
  } else {
    ShowGrid();
  }
  fill();
  tips();
}

// mSecondMenuIndex is left alone, because it still names the record the actions apply to.
void LadderPanel::enterThirdMenu() {
  clearLabels();
  menuStage = Depth::ThirdMenu;
  mThirdMenuIndex = 0;
  mFirstTime = true;
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  // The order has to follow Third, as OnDoubleTap casts mThirdMenuIndex to that enum.
  addEntry(TTS_SHOW_INFO);
  addEntry(TTS_ADD_FRINEND);
  mListShown = false;
  ShowGrid();
  fill();
  tips();
}

// Rewards and records go to the bar list, everything else to the grid. It reads the depth's index,
// so the index must be set first.
void LadderPanel::fill() {
  const int count = static_cast<int>(mListMenuTxt.size());
  if (menuStage == Depth::SecondMenu && mListShown) {
    if (mTouchList == nullptr) return;
    mTouchList->Init(count, mSecondMenuIndex, true, false);
    // A bar gets only the part before "|"; showInfo puts the whole row into txt_info.
    for (int i = 0; i < count; ++i) mTouchList->SetLabel(i, BarText(mListMenuTxt[i]));
    return;
  }
  if (mTouchMenu == nullptr) return;
  const int index = menuStage == Depth::FirstMenu    ? mFirstMenuIndex
                    : menuStage == Depth::SecondMenu ? mSecondMenuIndex
                                                     : mThirdMenuIndex;
  const int level = menuStage == Depth::FirstMenu    ? kFirstMenuLevel
                    : menuStage == Depth::SecondMenu ? kSecondMenuLevel
                                                     : kThirdMenuLevel;
  mTouchMenu->Init(count, index, level);
  for (int i = 0; i < count; ++i) mTouchMenu->SetLabel(i, mListMenuTxt[i]);
}

std::string LadderPanel::getMyRank(bool isTTS) const {
  const int rank = Mgr().Rank;
  if (rank == cfg::Consts::LADDER_MAX_NUM + 1) return isTTS ? Spoken(TTS_NO_UP) : Shown(TTS_NO_UP);
  return isTTS ? Spoken(TTS_YOUER_RANK, {Num(rank)}) : Shown(TTS_YOUER_RANK, {rank});
}

// Finds the table row whose range holds the role's rank: rank 15 falls in a row with up 11 and
// down 20. The row's position is also the index into rewardList, so both lists have to share one
// order. The result is empty without a table, a matching range or a reward at that position.
std::string LadderPanel::rewardOfOwnBand() const {
  const cfg::LadderReward::List* rows = cfg::LadderReward::GetAllList();
  if (rows == nullptr) return {};
  const int rank = Mgr().Rank;
  for (std::size_t i = 0; i < rows->size(); ++i) {
    const cfg::LadderReward& row = *(*rows)[i];
    if (row.range.up <= rank && rank <= row.range.down) {
      if (i >= Mgr().rewardList.size()) return {};
      return Utils::GetDropInfo(Mgr().rewardList[i], true, false, true);
    }
  }
  return {};
}

void LadderPanel::tips() {
  const int count = static_cast<int>(mListMenuTTS.size());
  // An index outside the rows gives an empty text, so with an empty list only the heading is
  // spoken.
  auto entry = [&](int index) {
    return index >= 0 && index < count ? mListMenuTTS[index] : std::string();
  };
  std::string text;
  switch (menuStage) {
    case Depth::FirstMenu:
      if (mFirstTime) text = hub::Activities().ActivityTTSName(kLadderActivity) + ",";
      text += entry(mFirstMenuIndex);
      break;
    case Depth::SecondMenu:
      if (mFirstTime) {
        if (firstEntry() == First::Challenge)
          text = Spoken(TTS_CHALLENGE_TIME, {Num(Mgr().Times)}) + "," +
                 Spoken(TTS_CHALLENGE_PLAYER_LIST) + ",";
        else if (firstEntry() == First::Reward)
          text = Spoken(TTS_MENU_REWARD) + "," + getMyRank(true) + "," + Spoken(TTS_TIP_CAN_GET) +
                 rewardOfOwnBand();
      }
      // Kept apart from mFirstTime so that turning a page speaks the new page number without
      // repeating rank and reward.
      if (mFirstTime2 && firstEntry() == First::Reward) {
        text += ProjectUtils::GetPageTips(mCurrentPage) + ",";
        mFirstTime2 = false;
      }
      text += entry(mSecondMenuIndex);
      break;
    case Depth::ThirdMenu:
      text = entry(mThirdMenuIndex);
      break;
  }
  SpeakTip(text);
  // From here on a change of selection speaks the row alone, until a menu is entered or the tip is
  // repeated.
  mFirstTime = false;
}

void LadderPanel::showInfo() {
  const int i = mSecondMenuIndex;
  if (i < 0 || i >= static_cast<int>(mListMenuTxt.size())) return;
  if (firstEntry() != First::Challenge) {
    SetLabelText(txt_info, mListMenuTxt[i]);
    return;
  }
  const auto& opponents = Mgr().opponents;
  // The row after the last opponent is the refresh entry: with 5 opponents, rows 0 to 4 are
  // opponents and row 5 refreshes.
  if (i >= static_cast<int>(opponents.size())) {
    SetLabelText(txt_info, Shown(TTS_TIP_REFRESH));
    return;
  }
  const Who w = Describe(opponents[i]);
  SetLabelText(txt_info, Shown(TTS_NAME) + w.name + "\n\n" + Shown(TTS_THE_LEVEL) +
                             std::to_string(w.level) + "\n\n" + Shown(TTS_COMBAT) +
                             std::to_string(w.combat) + "\n\n");
}

// Adds one row per opponent in the manager's order and the refresh entry last. showInfo and
// OnDoubleTap rely on this to tell an opponent from the refresh entry by index alone.
void LadderPanel::addChallengeList() {
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  for (const auto& o : Mgr().opponents) {
    const Who w = Describe(o);
    mListMenuTxt.push_back(std::to_string(w.rank) + "," + w.name);
    mListMenuTTS.push_back(Spoken(TTS_RANK_ONE, {Num(w.rank)}) + "," +
                           Utils::GetTTSText(w.name, w.pinyin) + "," + Num(w.level) +
                           Spoken(TTS_LEVEL) + "," + Spoken(TTS_COMBAT) + Num(w.combat));
  }
  addEntry(TTS_TIP_REFRESH);
}

void LadderPanel::addRecords() {
  for (const auto& r : Mgr().records) {
    std::string name = r.name, pinyin = r.namePinyin;
    // Only a challenge the role made against a computer opponent takes its name from the table. If
    // the table has no such row, the name in the record stays.
    if (r.isActive && !r.isPlayer) {
      if (const cfg::LadderAi* ai = cfg::LadderAi::Get(static_cast<int>(r.id))) {
        name = ai->name;
        pinyin = ai->namePinyin;
      }
    }
    const std::string shownTime = Utils::GetOneTime(r.time, false, true);
    const std::string spokenTime = Utils::GetOneTime(r.time, true, true);
    // The "|" makes BarText cut the bar's text just before the name, while txt_info still gets the
    // full sentence.
    const std::string shownName = "|" + name;
    const std::string spokenName = Utils::GetTTSText(name, pinyin);
    int id = 0;
    bool withRank = false;
    if (r.isWin)
      id = r.isActive ? TTS_YOU_CHALLENGE_VICTORY : TTS_OTHER_CHALLENGE_VICTORY;
    else
      id = r.isActive ? TTS_YOU_CHALLENGE_FAIL : TTS_OTHER_CHALLENGE_FAIL;
    // True when both flags are set or both are clear, and only those two texts take the other rank
    // as a third argument. A challenge by the role with isWin set names it; one by the other side
    // with isWin set does not.
    withRank = r.isWin == r.isActive;
    if (withRank) {
      mListMenuTxt.push_back(Shown(id, {shownTime, shownName, r.otherRank}));
      mListMenuTTS.push_back(Spoken(id, {spokenTime, spokenName, Num(r.otherRank)}));
    } else {
      mListMenuTxt.push_back(Shown(id, {shownTime, shownName}));
      mListMenuTTS.push_back(Spoken(id, {spokenTime, spokenName}));
    }
  }
}

// Builds a row for each table row, not for each reward received, so a shorter server list leaves
// the later rows with an empty DropInfo. A range 1 to 1 uses the text with one rank, 4 to 10 the
// one with two.
void LadderPanel::OnGetRewardList() {
  mRewardListTxt.clear();
  mRewardListTTS.clear();
  const cfg::LadderReward::List* rows = cfg::LadderReward::GetAllList();
  const std::size_t n = rows == nullptr ? 0 : rows->size();
  for (std::size_t i = 0; i < n; ++i) {
    const cfg::LadderReward& row = *(*rows)[i];
    const drop::msg::DropInfo none;
    const drop::msg::DropInfo& drop = i < Mgr().rewardList.size() ? Mgr().rewardList[i] : none;
    const std::string shownReward =
        Shown(TTS_THE_REWARD) + ":" + Utils::GetDropInfo(drop, false, false, true);
    const std::string spokenReward =
        Spoken(TTS_THE_REWARD) + ":" + Utils::GetDropInfo(drop, true, false, true);
    if (row.range.up == row.range.down) {
      mRewardListTxt.push_back(Shown(TTS_RANK_ONE, {row.range.up}) + "|\n" + shownReward);
      mRewardListTTS.push_back(Spoken(TTS_RANK_ONE, {Num(row.range.up)}) + "," + spokenReward);
    } else {
      mRewardListTxt.push_back(Shown(TTS_RANK_TWO, {row.range.up, row.range.down}) + "|\n" +
                               shownReward);
      mRewardListTTS.push_back(Spoken(TTS_RANK_TWO, {Num(row.range.up), Num(row.range.down)}) +
                               "," + spokenReward);
    }
  }
  // Counted last, because rewardPager takes its size from the list just filled.
  mRewardListPageMax = rewardPager().Pages();
}

shell::Pager LadderPanel::rewardPager() const {
  return shell::Pager(static_cast<int>(mRewardListTxt.size()), cfg::Consts::LADDER_PER_PAGE);
}

// Copies one page into the current rows, so mSecondMenuIndex counts from the start of the page and
// not of the whole list.
void LadderPanel::fillRewardList(int page) {
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  const shell::Pager pager = rewardPager();
  for (int i = pager.First(page); i < pager.End(page); ++i) {
    mListMenuTxt.push_back(mRewardListTxt[i]);
    mListMenuTTS.push_back(mRewardListTTS[i]);
  }
}

void LadderPanel::OnSelect(int index) {
  switch (menuStage) {
    case Depth::FirstMenu:
      mFirstMenuIndex = index;
      break;
    case Depth::SecondMenu:
      mSecondMenuIndex = index;
      // Needs the new index, so it is stored first; tips below reads it as well.
      showInfo();
      break;
    case Depth::ThirdMenu:
      mThirdMenuIndex = index;
      break;
  }
  tips();
}

bool LadderPanel::OnSwipeLeft2Fingers() {
  return turnRewardPage(+1, true);
}

bool LadderPanel::OnSwipeRight2Fingers(bool twoFingers) {
  return turnRewardPage(-1, twoFingers);
}

// Answers whether a page was turned: false outside the reward list or when TurnPage yields no
// page. With speak false the page changes silently.
bool LadderPanel::turnRewardPage(int step, bool speak) {
  if (menuStage != Depth::SecondMenu || firstEntry() != First::Reward) return false;
  const std::optional<int> page = shell::TurnPage(mCurrentPage, step, mRewardListPageMax, true);
  if (!page) return false;
  mFirstTime2 = true;
  // The old row may not exist on a shorter page, so the selection goes back to the top before the
  // rows are refilled and read.
  mSecondMenuIndex = 0;
  mCurrentPage = *page;
  fillRewardList(mCurrentPage);
  showInfo();
  fill();
  if (speak) tips();
  return true;
}

// Double taps and swipes are dropped from here until mCanDouble is set again, so a path that calls
// this needs a reply or a refusal that unlocks the panel.
void LadderPanel::waitForAnswer() {
  mCanDouble = false;
  HideBoth();
}

void LadderPanel::restoreMenu() {
  mCanDouble = true;
  // Brings back the widget that fill last filled, by the same test.
  if (menuStage == Depth::SecondMenu && mListShown)
    ShowBar();
  else
    ShowGrid();
}

void LadderPanel::tipAndRestore(int id) {
  NoticeThen(id, [this] { restoreMenu(); });
}

void LadderPanel::OnDoubleTap() {
  if (!mCanDouble) return;
  ProjectUtils::PlayAudioDoubleTap();
  switch (menuStage) {
    case Depth::FirstMenu:
      switch (firstEntry()) {
        case First::Challenge:
          if (mAwaitInfo) {
            // The day's count asked at show is not in yet: the challenge waits for it rather
            // than be refused on the count of before.
            mChallengeOnInfo = true;
            waitForAnswer();
            return;
          }
          challenge();
          return;
        case First::Record:
          if (!Mgr().records.empty())
            enterSecondMenu(false);
          else
            Notice(TTS_TIP_NULL_BATTLE_RECORD);
          return;
        case First::Reward:
          // The reward heading names the role's rank and its reward, so fresh info is fetched
          // first. The menu opens in OnMyInfoChange once mAwaitRewards is seen there.
          if (Mgr().getMyInfo()) {
            waitForAnswer();
            mAwaitRewards = true;
          } else {
            Notice(TTS_LADDER_NOT_OPEN);
          }
          return;
        case First::GloryShop:
          ShowChildView(kShopPanel, -1, ShowShopParam{.GloryShopId = -1}, false);
          return;
      }
      return;
    case Depth::SecondMenu:
      if (firstEntry() == First::Challenge) {
        const auto& opponents = Mgr().opponents;
        if (mSecondMenuIndex >= static_cast<int>(opponents.size())) {
          Mgr().searchOpponents();
          // Makes OnOpponentsChange rebuild the open list and announce the refresh instead of
          // entering the menu anew.
          mRefresh = true;
          return;
        }
        if (mSecondMenuIndex < 0) return;
        waitForAnswer();
        const int rank = opponents[mSecondMenuIndex].rank;
        if (!Mgr().beginLadderBattle(rank)) {
          // Refused before sending: said why, and the list is back.
          int id = TTS_LADDER_NOT_OPEN;
          // beginLadderBattle returns only false, so the reason is worked out again from the state
          // it tested.
          if (Mgr().Times < 1)
            id = TTS_NULL_TIME;
          else if (rank == Mgr().Rank)
            id = TTS_NOT_OWN_RANK;
          tipAndRestore(id);
        }
        return;
      }
      if (firstEntry() == First::Record) enterThirdMenu();
      return;
    case Depth::ThirdMenu: {
      const auto& records = Mgr().records;
      // A later SLadderMy may have replaced the records while this menu was open, so the row is
      // checked again.
      if (mSecondMenuIndex < 0 || mSecondMenuIndex >= static_cast<int>(records.size())) return;
      const ladder::msg::LadderRecord& r = records[mSecondMenuIndex];
      if (static_cast<Third>(mThirdMenuIndex) == Third::ShowCombat) {
        OtherRoleCombatParam param;
        // The record's id is a role id for a player and a LadderAi table id otherwise, so it goes
        // into a different field.
        if (r.isPlayer) {
          param.type = OtherRoleCombatParam::Role;
          param.roleId = r.id;
        } else {
          param.type = OtherRoleCombatParam::LadderAI;
          param.ladderAICfgId = static_cast<std::int32_t>(r.id);
        }
        ShowChildView(kCombatPanel, -1, param, false);
        return;
      }
      const int why = hub::InviteFriendOrWhy(r.id, r.isPlayer, hub::Role().RoleId(),
                                             cfg::Consts::MAX_FRIEND_NUM);
      // A nonzero value is the text of a refusal and nothing is awaited. With 0 the panel locks
      // until OnInviteResult.
      if (why != 0)
        Notice(why);
      else
        waitForAnswer();
      return;
    }
  }
}

void LadderPanel::OnSwipeEnd(const engine::Gesture& gesture) {
  if (!mCanDouble) return;
  StandardSwipe(gesture);
}

void LadderPanel::OnSwipeDown() {
  clearLabels();
  SpokenPanel::OnSwipeDown();
}

void LadderPanel::OnStepBack() {
  switch (menuStage) {
    case Depth::ThirdMenu:
      // The third menu opens only from a record, so this rebuilds the record list.
      enterSecondMenu(true);
      return;
    case Depth::SecondMenu:
      onBackFirstMenu();
      return;
    case Depth::FirstMenu:
      clearLabels();
      if (mHasParentView)
        Hide();
      else
        ProjectUtils::CloseAllPanel(this, true, false);
      return;
  }
}

void LadderPanel::OnOpponentsChange(int result) {
  if (result != LadderResult::Success) {
    // Dropped on a refusal too, or the next opponents to arrive would be taken for a refresh.
    mRefresh = false;
    tipAndRestore(RefusalText(result) != 0 ? RefusalText(result) : TTS_NULL_TIME);
    return;
  }
  if (mRefresh && menuStage == Depth::SecondMenu) {
    mRefresh = false;
    mSecondMenuIndex = 0;
    addChallengeList();
    fill();
    SetLabelText(txt_tip, Shown(TTS_REFRESH_SUCCEED));
    // Spoken directly and not through tips, so the success, the challenges left and the first row
    // form one tip.
    SpeakTip(Spoken(TTS_REFRESH_SUCCEED) + "," + Spoken(TTS_CHALLENGE_TIME, {Num(Mgr().Times)}) +
             "," + Spoken(TTS_CHALLENGE_PLAYER_LIST) + "," +
             (mListMenuTTS.empty() ? std::string() : mListMenuTTS.front()));
  } else {
    mRefresh = false;
    // enterSecondMenu chooses its content by the first entry, so this has to point at the
    // challenge before the call.
    mFirstMenuIndex = static_cast<int>(First::Challenge);
    enterSecondMenu(false);
  }
  // Releases the lock challenge took when it sent the search.
  restoreMenu();
  // enterSecondMenu clears the labels and fills in details only for the bar list, so the first
  // opponent's details are written here.
  showInfo();
}

void LadderPanel::OnBeginBattle(int result) {
  if (result == LadderResult::Success) {
    engine::Log::Info("enter battle");
    // The panel stays locked on success; only a refusal gives the list back.
    return;
  }
  const int id = RefusalText(result);
  tipAndRestore(id != 0 ? id : TTS_LADDER_NOT_OPEN);
}

// Whatever the result, a text is spoken and the menu restored, because the invitation had locked
// the panel.
void LadderPanel::OnInviteResult(int result) {
  const int id = FriendEvent::InviteResultText(result, TTS_ALREADY_FRIEND);
  tipAndRestore(id != 0 ? id : TTS_FRIEND_NOT_ASKED);
}

void LadderPanel::challenge() {
  if (Mgr().Times > 0) {
    Mgr().searchOpponents();
    waitForAnswer();
  } else {
    Notice(TTS_NULL_TIME);
  }
}

void LadderPanel::OnMyInfoChange() {
  mAwaitInfo = false;
  OnTimesChange();
  SetLabelText(txt_my_rank, getMyRank(false));
  if (mChallengeOnInfo) {
    // Cleared before challenge runs, so one tap leads to one search even if more info arrives.
    mChallengeOnInfo = false;
    // Unlocks first, because challenge may only speak that no challenges are left, which does not
    // unlock. With challenges left it locks again for the search.
    restoreMenu();
    if (menuStage == Depth::FirstMenu && firstEntry() == First::Challenge) challenge();
  }
  if (mAwaitRewards) {
    mAwaitRewards = false;
    // enterSecondMenu does not touch the lock, so it is lifted here for that branch; restoreMenu
    // lifts it itself.
    mCanDouble = true;
    if (menuStage == Depth::FirstMenu && firstEntry() == First::Reward)
      enterSecondMenu(false);
    else
      restoreMenu();
  }
}

// Also called from initialize and OnMyInfoChange, so the label follows the count from whichever
// message brought it.
void LadderPanel::OnTimesChange() {
  SetLabelText(txt_free_time, std::to_string(Mgr().Times));
}

}  // namespace pvp
