/*
 * Drives a spoken three-level menu. The first level lists the rankings plus an explanation cell; a
 * ranking leads to its player pages and then to a menu for one player, the explanation to the
 * rankings' descriptions and then to reward pages. Opening a ranking takes two requests in turn,
 * the own standing and then page 0, and mCanDouble stays false until the page arrives or the wait
 * ends. menuStage and explaining() together decide what the shared lists mListMenuTxt and
 * mListMenuTTS hold, so they must be set before fill(), showInfo() and tips() run.
 */
#include "features/rankings/SingleRankPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/RankEnums.h"
#include "config/RankTables.h"
#include "config/RechargeTables.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "features/rankings/SingleRankManager.h"
#include "hub/FriendEvent.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "hub/OtherRoleCombatParam.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace rankings {

namespace {

using Menu = SingleRankPanel::SingleRankMenu;
using operation::singlerank::msg::SingleRankRoleInfo;

constexpr int kFirstMenuLevel = 2;
constexpr int kSecondMenuLevel = 3;
constexpr int kThirdMenuLevel = 4;

SingleRankManager& Mgr() {
  return SingleRankManager::Instance();
}

std::string Num(std::int64_t n) {
  return Utils::GetNumberTTSText(n, false);
}

// Gives an empty text for an index outside the list, so tips() and showInfo() can run on an empty
// page. The static string keeps the returned reference valid.
const std::string& Line(const std::vector<std::string>& lines, int index) {
  static const std::string kNone;
  if (index < 0 || index >= static_cast<int>(lines.size())) return kNone;
  return lines[index];
}

// The part of a shown entry a bar or cell shows: up to its first "|".
std::vector<std::string> BarParts(const std::vector<std::string>& shown) {
  std::vector<std::string> out;
  out.reserve(shown.size());
  // Without a "|" find gives npos and the whole text is kept; "5 Ann|\nreward" becomes "5 Ann".
  for (const std::string& s : shown) out.push_back(s.substr(0, s.find('|')));
  return out;
}

// Returns nullptr if the name row is absent or shorter than the code; the pointer leads into the
// config row and is not owned.
const cfg::GiftBagName* NameOf(int code) {
  const cfg::GiftBagNameCfg* row = cfg::GiftBagNameCfg::Get(cfg::Consts::SINGLERANK_NAME_CFG_ID);
  if (row == nullptr || code < 0 || code >= static_cast<int>(row->nameList.size())) return nullptr;
  return &row->nameList[code];
}

}  // namespace

void SingleRankPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  engine::SceneObject& root = Owner();
  m_rank = root.Find("m_rank");
  txt_rank = root.Find("m_rank/txt_rank");
  txt_info = root.Find("details/info/txt_info");
  txt_tip = root.Find("details/info/txt_tip");
  if (!txt_rank || !txt_info || !txt_tip)
    engine::Log::Error("[SingleRankPanel.OnCreated] the layout lacks a label");
  SetTipLabel(txt_tip);
  ViewManager::GetInstance().addView(this);
}

void SingleRankPanel::onInit() {
  InitMenuAndList();
}

void SingleRankPanel::onShow(const std::any&, ui::ViewType, ui::ViewType childView) {
  HoldRoleControl();
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int i) { OnSelect(i); });
  JoinList([this](int i) { OnSelect(i); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool two) { return OnSwipeRight2Fingers(two); });
  Join(SingleRankEvents::OnSingleRankDayChange, [this] { OnSingleRankDayChange(); });
  Join(SingleRankEvents::OnGetOnePageList, [this](int type) { OnGetOnePageList(type); });
  Join(SingleRankEvents::OnGetMyRank, [this](int rank) { OnGetMyRank(rank); });
  Join(FriendEvent::OnInviteResult, [this](int r) { OnInviteResult(r); });
  // Coming back from the combat panel keeps the stage, the lists and the cursor, and speaks the
  // current entry again. Other showings start over at the first menu.
  if (childView != nullptr && childView == ViewManager::Name2Type(kCombatPanel)) {
    mFirstTime = true;
    tips();
    return;
  }
  initialize();
}

void SingleRankPanel::onHide(ui::ViewType) {
  // A running wait would otherwise end in giveBack() and speak for a hidden panel. With mInviting
  // cleared, a late invitation result is ignored too.
  CancelDelay(mReplyWait);
  mInviting = false;
}

void SingleRankPanel::RepeatTip() {
  // Both flags are raised so that tips() says the own standing and the page number again, as on
  // first arrival.
  mFirstTime = true;
  mFirstTime2 = true;
  tips();
}

void SingleRankPanel::resetLabel() {
  SetLabelText(txt_rank, std::string());
  SetLabelText(txt_info, std::string());
  SetLabelText(txt_tip, std::string());
}

// --- Levels --------------------------------------------------------------------------------

void SingleRankPanel::initialize() {
  mListPlayerMenuTxt = {Utils::GetString(TTS_SHOW_INFO), Utils::GetString(TTS_ADD_FRINEND)};
  mListPlayerMenuTTS = {Utils::GetTTSText(TTS_SHOW_INFO), Utils::GetTTSText(TTS_ADD_FRINEND)};
  mInviting = false;
  CancelDelay(mReplyWait);
  onBackFirstMenu();
}

void SingleRankPanel::onBackFirstMenu() {
  resetLabel();
  menuStage = Menu::FirstMenu;
  mFirstMenuIndex = 0;
  mFirstTime = mFirstTime2 = true;
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  const int running = Mgr().CurrentSingleRankType;
  for (int c = 0; c < kRankings; ++c) {
    // The codes are taken to run in ascending order. With 2 running, 0 and 1 get TTS_ACTIVITY_END,
    // 2 gets TTS_ACTIVITY_IN and 3 onwards TTS_ACTIVITY_NOT.
    const int state = c < running    ? TTS_ACTIVITY_END
                      : c == running ? TTS_ACTIVITY_IN
                                     : TTS_ACTIVITY_NOT;
    const cfg::GiftBagName* name = NameOf(c);
    // A ranking without a name still gets its cell, because the cell's index is later sent to the
    // server as the ranking's code.
    if (name == nullptr)
      engine::Log::Error("[SingleRankPanel.initialize] no name of ranking " + std::to_string(c));
    const std::string hanzi = name != nullptr ? name->hanzi : std::string();
    mListMenuTxt.push_back(hanzi + "\n" + Utils::GetString(state));
    mListMenuTTS.push_back(
        (name != nullptr ? Utils::GetTTSText(name->hanzi, name->pinyin) : std::string()) + "," +
        Utils::GetTTSText(state));
  }
  // Added after the rankings, at index kRankings, so that the indices before it remain ranking
  // codes.
  mListMenuTxt.push_back(Utils::GetString(TTS_EXPLAIN));
  mListMenuTTS.push_back(Utils::GetTTSText(TTS_EXPLAIN));
  ShowGrid();
  CancelDelay(mReplyWait);
  // This method is also reached while an answer is awaited, from a timeout or a day change, so it
  // has to open the gestures again itself.
  mCanDouble = true;
  fill();
  tips();
}

void SingleRankPanel::enterSecondMenu() {
  menuStage = Menu::SecondMenu;
  mFirstTime = true;
  mSecondMenuIndex = 0;
  mLeftOrRight = 0;
  mCurrentPage = 0;
  // Restarts the wait for the second request. mCanDouble is still false from the first one, so
  // mBlockedAt keeps FirstMenu and a timeout leads back to the list of rankings.
  block();
  if (!Mgr().GetSingleRank(mFirstMenuIndex, 0)) giveBack(TTS_NOOPEN);
}

void SingleRankPanel::enterExplanation() {
  menuStage = Menu::SecondMenu;
  mFirstTime = true;
  mSecondMenuIndex = 0;
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  for (int c = 0; c < kRankings; ++c) {
    // A ranking without a config row still gets a cell with an empty description: enterRewards()
    // uses the cell's index as the ranking's code. The titles are found as TTS_EXP plus the code,
    // so those text ids must follow the order of the codes.
    const cfg::SingleRankCfg* row = cfg::SingleRankCfg::Get(c);
    const std::string desc = row != nullptr ? row->desc : std::string();
    mListMenuTxt.push_back(Utils::GetString(TTS_EXP + c) + "|\n" + desc);
    mListMenuTTS.push_back(
        Utils::GetTTSText(TTS_EXP + c) + "," +
        (row != nullptr ? Utils::GetTTSText(row->desc, row->descPinYin) : std::string()));
  }
  ShowGrid();
  fill();
  tips();
}

void SingleRankPanel::onBackSecondMenu() {
  resetLabel();
  // The reward pages have overwritten the shared lists, so the descriptions are built anew. The
  // player menu has lists of its own, so on the other branch the page of players is still in place
  // and only needs drawing.
  if (explaining()) {
    enterExplanation();
    return;
  }
  menuStage = Menu::SecondMenu;
  mFirstTime = true;
  mSecondMenuIndex = 0;
  mLeftOrRight = 0;
  ShowBar();
  fill();
  tips();
}

void SingleRankPanel::enterRewards() {
  // Here mSecondMenuIndex is the code of the ranking whose description was tapped. The list must
  // be built before fillRewardList() cuts page 0 from it.
  getRewardList(mSecondMenuIndex);
  menuStage = Menu::ThirdMenu;
  mThirdMenuIndex = 0;
  mCurrentPage = 0;
  fillRewardList(0);
  showInfo();
  ShowBar();
  fill();
  // Leaves the page number unsaid on entry; turning a page raises the flag again.
  mFirstTime2 = false;
  tips();
}

void SingleRankPanel::enterPlayerMenu() {
  menuStage = Menu::ThirdMenu;
  mFirstTime = true;
  mThirdMenuIndex = 0;
  ShowGrid();
  fill();
  tips();
}

void SingleRankPanel::OnStepBack() {
  switch (menuStage) {
    case Menu::FirstMenu:
      resetLabel();
      Hide();
      return;
    case Menu::SecondMenu:
      onBackFirstMenu();
      return;
    case Menu::ThirdMenu:
      onBackSecondMenu();
      return;
  }
}

void SingleRankPanel::OnSwipeDown() {
  resetLabel();
  SpokenPanel::OnSwipeDown();
}

void SingleRankPanel::OnSwipeEnd(const engine::Gesture& gesture) {
  // Swipes are dropped during a wait, just as double taps are, so the cursor can't move under a
  // pending answer.
  if (!mCanDouble) return;
  StandardSwipe(gesture);
}

// --- Texts ---------------------------------------------------------------------------------

std::string SingleRankPanel::getMyRank(int rank, bool isTTS) const {
  // Rank 0 means the player is not on the list, so a text without a number is used.
  if (rank == 0) return isTTS ? Utils::GetTTSText(TTS_NO_UP) : Utils::GetString(TTS_NO_UP);
  return isTTS ? Utils::GetTTSText(TTS_CURRENT_RANK, {Num(rank)})
               : Utils::GetString(TTS_CURRENT_RANK, {rank});
}

std::string SingleRankPanel::showReward(int singleRankType, int rank, bool isTTS) const {
  const cfg::SingleRankCfg* row = cfg::SingleRankCfg::Get(singleRankType);
  if (row == nullptr) return {};
  for (const cfg::RankReward& band : row->listRankReward) {
    // Both ends of a band belong to it: a band from 4 to 10 covers ranks 4 and 10. The first band
    // that fits is taken, and a rank outside the bands gives an empty text.
    if (band.minRank > rank || rank > band.maxRank) continue;
    const std::string drop =
        Utils::GetDropInfo(band.dropMainCfgId, hub::Role().Level(), isTTS, false, true);
    return isTTS ? Utils::GetTTSText(TTS_THE_REWARD) + "," + drop
                 : Utils::GetString(TTS_THE_REWARD) + ":\n" + drop;
  }
  return {};
}

void SingleRankPanel::buildPage(int singleRankType) {
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  const int perPage = cfg::Consts::RANK_COUNT_PER_PAGE > 0 ? cfg::Consts::RANK_COUNT_PER_PAGE : 10;
  // Ranks are counted from the page number, as the message's rankFrom is not read. With 10 entries
  // to a page, page 2 starts at rank 21. A page size that is not positive in the config is
  // replaced by 10.
  int rank = mCurrentPage * perPage + 1;
  const bool known = singleRankType >= 0 && singleRankType < kRankings;
  for (const SingleRankRoleInfo& e : mPlayerList) {
    std::string shown = std::to_string(rank) + " " + e.roleName;
    // The name is text from a player, so sound markers in it are neutralised before it joins the
    // spoken line.
    std::string spoken =
        Utils::GetTTSText(TTS_RANKING, {Num(rank)}) + "," +
        engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(e.roleName, e.roleNamePinYin));
    // An unknown code has no measure text at TTS_EXP plus the code, so its entries show rank and
    // name alone.
    if (known) {
      const int measure = TTS_EXP + singleRankType;
      const std::int64_t value = SingleRankManager::ValueOf(singleRankType, e);
      const bool money = singleRankType == cfg::SingleRankType::RechargeRMB;
      shown +=
          "\n" + Utils::GetString(measure) + Utils::GetString(TTS_IS) + ":" +
          (money ? Utils::GetString(TTS_YUAN, {std::to_string(value)}) : std::to_string(value));
      spoken += "," + Utils::GetTTSText(measure) + Utils::GetTTSText(TTS_IS) + ":" +
                (money ? Utils::GetTTSText(TTS_YUAN, {Num(value)}) : Num(value));
    }
    // What stands before the "|" goes on the bar; showInfo() puts the whole line, reward included,
    // into txt_info.
    mListMenuTxt.push_back(shown + "|\n" + showReward(singleRankType, rank, false));
    mListMenuTTS.push_back(spoken + "," + showReward(singleRankType, rank, true));
    ++rank;
  }
}

void SingleRankPanel::getRewardList(int singleRankType) {
  mRewardListTxt.clear();
  mRewardListTTS.clear();
  // Set before the early return, so a ranking without a config row ends up with no pages rather
  // than the count of the last one.
  mRewardListPageMax = 0;
  const cfg::SingleRankCfg* row = cfg::SingleRankCfg::Get(singleRankType);
  if (row == nullptr) return;
  const int level = hub::Role().Level();
  for (const cfg::RankReward& band : row->listRankReward) {
    // A band with a zero bound or no drop is left out of both lists. They must stay equally long,
    // since fillRewardList() cuts them with the same bounds.
    if (band.minRank == 0 || band.maxRank == 0 || band.dropMainCfgId == 0) {
      engine::Log::Info("error");
      continue;
    }
    const bool one = band.minRank == band.maxRank;
    const std::string shownBand =
        one ? Utils::GetString(TTS_RANK_ONE, {band.minRank})
            : Utils::GetString(TTS_RANK_TWO, {band.minRank, band.maxRank});
    const std::string spokenBand =
        one ? Utils::GetTTSText(TTS_RANK_ONE, {Num(band.minRank)})
            : Utils::GetTTSText(TTS_RANK_TWO, {Num(band.minRank), Num(band.maxRank)});
    mRewardListTxt.push_back(shownBand + "|\n" + Utils::GetString(TTS_THE_REWARD) + ":\n" +
                             Utils::GetDropInfo(band.dropMainCfgId, level, false, false, true));
    mRewardListTTS.push_back(spokenBand + "," + Utils::GetTTSText(TTS_THE_REWARD) + "," +
                             Utils::GetDropInfo(band.dropMainCfgId, level, true, false, true));
  }
  // The pages of the bands listed: one left out makes no page.
  mRewardListPageMax = shell::Pager(static_cast<int>(mRewardListTxt.size()), kRewardsPerPage).Pages();
}

void SingleRankPanel::fillRewardList(int page) {
  const shell::Pager pager(static_cast<int>(mRewardListTxt.size()), kRewardsPerPage);
  const int first = pager.First(page);
  // End is one past the last entry of the page, as the iterator ranges below need.
  const int last = pager.End(page);
  mListMenuTxt.assign(mRewardListTxt.begin() + first, mRewardListTxt.begin() + last);
  mListMenuTTS.assign(mRewardListTTS.begin() + first, mRewardListTTS.begin() + last);
}

void SingleRankPanel::fill() {
  auto grid = [this](const std::vector<std::string>& shown, int index, int level) {
    if (mTouchMenu == nullptr) return;
    mTouchMenu->Init(static_cast<int>(shown.size()), index, level);
    for (std::size_t i = 0; i < shown.size(); ++i)
      mTouchMenu->SetLabel(static_cast<int>(i), shown[i]);
  };
  auto bars = [this](const std::vector<std::string>& shown, int index) {
    if (mTouchList == nullptr) return;
    mTouchList->Init(static_cast<int>(shown.size()), index, true, false);
    for (std::size_t i = 0; i < shown.size(); ++i)
      mTouchList->SetLabel(static_cast<int>(i), shown[i]);
  };
  // Players and rewards go on bars, the other stages into the grid. The widget filled here must be
  // the one that ShowBar() or ShowGrid() brought up for the same stage.
  switch (menuStage) {
    case Menu::FirstMenu:
      grid(mListMenuTxt, mFirstMenuIndex, kFirstMenuLevel);
      return;
    case Menu::SecondMenu:
      if (explaining())
        grid(BarParts(mListMenuTxt), mSecondMenuIndex, kSecondMenuLevel);
      else
        bars(BarParts(mListMenuTxt), mSecondMenuIndex);
      return;
    case Menu::ThirdMenu:
      if (explaining())
        bars(BarParts(mListMenuTxt), mThirdMenuIndex);
      else
        grid(mListPlayerMenuTxt, mThirdMenuIndex, kThirdMenuLevel);
      return;
  }
}

void SingleRankPanel::showInfo() {
  // Only the two bar stages have text after the "|" to show here; on the grids txt_info is left as
  // it is.
  if (menuStage == Menu::SecondMenu && !explaining())
    SetLabelText(txt_info, Line(mListMenuTxt, mSecondMenuIndex));
  else if (menuStage == Menu::ThirdMenu && explaining())
    SetLabelText(txt_info, Line(mListMenuTxt, mThirdMenuIndex));
}

// The own standing before the first entry of a ranking's list.
std::string SingleRankPanel::summary() const {
  const SingleRankManager& mgr = Mgr();
  const int code = mFirstMenuIndex;
  const std::string m = Utils::GetTTSText(TTS_EXP + code);
  const std::string head = m + Utils::GetTTSText(TTS_SOME_RANK) + ",";
  // A ranking that has not run yet has no standing to tell. Past this line the cases are: ranked,
  // running but unranked (with the lowest value on the list beside the player's own), and over but
  // unranked. With 3 running, code 1 and rank 0 take the last.
  if (code > mgr.CurrentSingleRankType) return {};
  if (mgr.CurrentRank != 0)
    return head + Utils::GetTTSText(TTS_YOUR_RANK) + Num(mgr.CurrentRank) + "," + m +
           Utils::GetTTSText(TTS_IS) + ":" + Num(mgr.CurrentValue) + ",";
  if (code == mgr.CurrentSingleRankType)
    return head +
           Utils::GetTTSText(TTS_TIP_MIN_RANK,
                             {m, Num(mgr.CurrentMinValue), m, Num(mgr.CurrentValue)}) +
           ",";
  return head + Utils::GetTTSText(TTS_TIP_NOT_IN_RANK) + "," + m + Utils::GetTTSText(TTS_IS) + ":" +
         Num(mgr.CurrentValue) + ",";
}

void SingleRankPanel::tips() {
  std::string text;
  auto pageTip = [this] {
    // The page number is said once per arrival: the first call uses the flag up, and moving the
    // cursor within the page doesn't repeat it.
    if (!mFirstTime2) return std::string();
    mFirstTime2 = false;
    return ProjectUtils::GetPageTips(mCurrentPage) + ",";
  };
  switch (menuStage) {
    case Menu::FirstMenu:
      text = Line(mListMenuTTS, mFirstMenuIndex);
      break;
    case Menu::SecondMenu:
      if (explaining()) {
        text = Line(mListMenuTTS, mSecondMenuIndex);
      } else {
        // The own standing comes before the first entry spoken after entering the list, and is not
        // repeated on later pages because mFirstTime is cleared below.
        if (mFirstTime) text = summary();
        text += pageTip() + Line(mListMenuTTS, mSecondMenuIndex);
      }
      break;
    case Menu::ThirdMenu:
      text = explaining() ? pageTip() + Line(mListMenuTTS, mThirdMenuIndex)
                          : Line(mListPlayerMenuTTS, mThirdMenuIndex);
      break;
  }
  mFirstTime = false;
  SpeakTip(text);
}

// --- The wait for an answer ----------------------------------------------------------------

void SingleRankPanel::block() {
  // Only the first block() of a chain records where to return. The list stage counts as FirstMenu,
  // since its page has not arrived and there is nothing to go back to.
  if (mCanDouble) mBlockedAt = menuStage == Menu::SecondMenu ? Menu::FirstMenu : menuStage;
  mCanDouble = false;
  HideBoth();
  // A second block() replaces the running timer, so an earlier request can't time out the later
  // one.
  CancelDelay(mReplyWait);
  mReplyWait = DelayCall(static_cast<float>(kReplySeconds), [this] {
    // The timer has already fired, so its id is dropped before giveBack() tries to cancel it.
    mReplyWait = 0;
    engine::Log::Error("[SingleRankPanel.block] no answer");
    giveBack(TTS_NO_REPLY);
  });
}

void SingleRankPanel::giveBack(int textId) {
  CancelDelay(mReplyWait);
  mCanDouble = true;
  mInviting = false;
  // The other stage that blocks is the player menu during an invitation, which is why the grid is
  // shown again there with its cursor kept.
  if (mBlockedAt == Menu::FirstMenu) {
    onBackFirstMenu();
  } else {
    menuStage = mBlockedAt;
    ShowGrid();
    fill();
  }
  // Comes last because onBackFirstMenu() speaks a tip of its own, which would otherwise follow the
  // notice.
  Notice(textId);
}

// --- Gestures and arrivals -----------------------------------------------------------------

void SingleRankPanel::OnSelect(int index) {
  switch (menuStage) {
    case Menu::FirstMenu:
      mFirstMenuIndex = index;
      break;
    case Menu::SecondMenu:
      mSecondMenuIndex = index;
      break;
    case Menu::ThirdMenu:
      mThirdMenuIndex = index;
      break;
  }
  showInfo();
  tips();
}

void SingleRankPanel::OnDoubleTap() {
  if (!mCanDouble) return;
  ProjectUtils::PlayAudioDoubleTap();
  switch (menuStage) {
    case Menu::FirstMenu:
      if (explaining()) {
        enterExplanation();
        return;
      }
      // Must come before the request: OnGetMyRank() takes an answer only while mCanDouble is
      // false.
      block();
      Mgr().GetMySingleRank(mFirstMenuIndex);
      return;
    case Menu::SecondMenu:
      if (explaining()) {
        enterRewards();
        return;
      }
      // An empty ranking shows one bar of text with no player behind it; a double tap there just
      // repeats the tip.
      if (mSecondMenuIndex < 0 || mSecondMenuIndex >= static_cast<int>(mPlayerList.size())) {
        tips();
        return;
      }
      // The id is kept apart from the list, so the player menu and the invitation work without the
      // index.
      mCurrentRoleId = mPlayerList[mSecondMenuIndex].roleId;
      enterPlayerMenu();
      return;
    case Menu::ThirdMenu:
      if (explaining()) {
        tips();
      } else if (mThirdMenuIndex == 0) {
        // Index 0 is the first entry of mListPlayerMenuTxt, the player's details; the other entry
        // invites the player as a friend.
        OtherRoleCombatParam param;
        param.type = OtherRoleCombatParam::Role;
        param.roleId = mCurrentRoleId;
        ShowChildView(kCombatPanel, -1, param, false);
      } else {
        inviteFriend();
      }
      return;
  }
}

void SingleRankPanel::inviteFriend() {
  const int why = hub::InviteFriendOrWhy(mCurrentRoleId, true, hub::Role().RoleId(),
                                         cfg::Consts::MAX_FRIEND_NUM);
  if (why == TTS_MY_FULL) {
    // A full friend list is only said: the tip label keeps what it shows.
    SpeakTip(Utils::GetTTSText(why));
    return;
  }
  if (why != 0) {
    Notice(why);
    return;
  }
  // With no reason against the invitation, its result is awaited; mInviting marks that this panel
  // is the one waiting.
  block();
  mInviting = true;
}

void SingleRankPanel::OnInviteResult(int result) {
  // Results that arrive while this panel awaits none, such as one after the timeout, are ignored.
  if (!mInviting) return;
  mInviting = false;
  CancelDelay(mReplyWait);
  const int id = FriendEvent::InviteResultText(result, TTS_ALREADY_FRIEND);
  NoticeThen(id != 0 ? id : TTS_FRIEND_NOT_ASKED, [this] {
    // Gestures open again in the callback, together with the grid that block() had hidden.
    mCanDouble = true;
    ShowGrid();
    tips();
  });
}

bool SingleRankPanel::OnSwipeLeft2Fingers() {
  if (menuStage == Menu::SecondMenu && !explaining()) {
    const std::optional<int> next =
        shell::TurnPage(mCurrentPage, +1, SingleRankManager::kPageLimit);
    // GetSingleRank() refuses page 20 and beyond, so the last page that can be asked for is 19.
    if (!next || !Mgr().GetSingleRank(mFirstMenuIndex, *next)) return false;
    mLeftOrRight = 2;
    // Counted ahead of the answer: buildPage() derives the ranks from it, and an empty answer
    // takes the step back.
    mCurrentPage = *next;
    return true;
  }
  if (menuStage == Menu::ThirdMenu && explaining()) {
    const std::optional<int> next = shell::TurnPage(mCurrentPage, +1, mRewardListPageMax, true);
    if (!next) return false;
    mFirstTime2 = true;
    mThirdMenuIndex = 0;
    // Reward pages are already in memory, so they turn at once with no request and no wait.
    fillRewardList(mCurrentPage = *next);
    showInfo();
    fill();
    tips();
    return true;
  }
  return false;
}

bool SingleRankPanel::OnSwipeRight2Fingers(bool twoFingers) {
  if (menuStage == Menu::SecondMenu && !explaining()) {
    const std::optional<int> prev =
        shell::TurnPage(mCurrentPage, -1, SingleRankManager::kPageLimit);
    if (!prev || !Mgr().GetSingleRank(mFirstMenuIndex, *prev)) return false;
    mLeftOrRight = 1;
    mCurrentPage = *prev;
    return true;
  }
  if (menuStage == Menu::ThirdMenu && explaining()) {
    const std::optional<int> prev = shell::TurnPage(mCurrentPage, -1, mRewardListPageMax, true);
    if (!prev) return false;
    mFirstTime2 = true;
    mThirdMenuIndex = 0;
    fillRewardList(mCurrentPage = *prev);
    showInfo();
    fill();
    // When nothing is spoken here, mFirstTime2 stays raised and the page number comes with the
    // next tip.
    if (twoFingers) tips();
    return true;
  }
  return false;
}

void SingleRankPanel::OnSingleRankDayChange() {
  CancelDelay(mReplyWait);
  mInviting = false;
  // The state texts in the first menu depend on the running ranking, so the panel returns there
  // from whatever stage it is in and rebuilds them.
  onBackFirstMenu();
}

void SingleRankPanel::OnGetMyRank(int myRank) {
  // Drops an answer that nobody waits for: after a timeout or a day change mCanDouble is true
  // again.
  if (menuStage != Menu::FirstMenu || mCanDouble) return;
  if (m_rank != nullptr) m_rank->SetActive(true);
  SetLabelText(txt_rank, getMyRank(myRank, false));
  enterSecondMenu();
}

void SingleRankPanel::OnGetOnePageList(int singleRankType) {
  if (menuStage != Menu::SecondMenu || explaining()) return;
  CancelDelay(mReplyWait);
  mCanDouble = true;
  ShowBar();
  const auto& list = Mgr().CurrentRankList;
  // An empty page past the first means the list has ended. The step is undone, from 3 back to 2
  // for example, and the old page stays on the bars because neither mPlayerList nor the texts have
  // been touched.
  if (list.empty() && mCurrentPage > 0) {
    ProjectUtils::AlreadyLastPage();
    --mCurrentPage;
    return;
  }
  if (list.empty()) {
    // Emptied so that a double tap on the message bar can't open the menu of a player from an
    // earlier list.
    mPlayerList.clear();
    mListMenuTxt = {Utils::GetString(TTS_TIP_RANK_IS_NULL) + Utils::GetString(TTS_TIP_UP) + "|"};
    mListMenuTTS = {Utils::GetTTSText(TTS_TIP_RANK_IS_NULL) + Utils::GetTTSText(TTS_TIP_UP)};
  } else {
    if (mLeftOrRight == 2) ProjectUtils::PlayAudioTurnPageRight();
    if (mLeftOrRight == 1) ProjectUtils::PlayAudioTurnPageLeft();
    mSecondMenuIndex = 0;
    mFirstTime2 = true;
    // A copy is kept because the manager replaces its own list on every arrival, even with an
    // empty page, while the bars here still show the previous players.
    mPlayerList = list;
    buildPage(singleRankType);
  }
  showInfo();
  fill();
  tips();
}

}  // namespace rankings
