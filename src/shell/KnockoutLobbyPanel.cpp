/*
 * Runs a knockout lobby as a state machine over one touch grid and one list of bars. mState
 * decides what is spoken, which index a touch changes and what a double tap or a step back does.
 * The path to a bet goes from the menu to the stage grid, then to a stage's bracket, to one
 * pairing's bet list and finally to SendBet. Paged lists such as rewards and rankings branch off
 * and share mPage and mListIndex. A state must be set before its list is filled or spoken, since
 * Refill and tips both look at it.
 */
#include "shell/KnockoutLobbyPanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "engine/Log.h"
#include "hub/IRole.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace shell {

namespace {

// Gives null for an index outside the list, including a negative one. Selections come from touches
// and can outlast the list they were made on, so lookups go through this check.
template <class T>
const T* At(const std::vector<T>& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(i)];
}

// An index without a line yields an empty string, so tips has nothing to read for it instead of
// failing.
std::string Line(const std::vector<std::string>& list, int i) {
  const std::string* s = At(list, i);
  return s ? *s : std::string();
}

std::string Spelled(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}

}  // namespace

// Returns 0 for a result without a text of its own, so a caller has to treat 0 as no message.
int KnockoutLobbyPanel::BetText(int result) {
  switch (result) {
    case Net::BetReply::HasBet:
      return TTS_HASBETED;
    case Net::BetReply::Success:
      return TTS_BETSUCCESS;
    case Net::BetReply::SilverisLow:
      return TTS_BETSILVERISLOW;
    case Net::BetReply::BetTimeisWrong:
      return TTS_BETTIMEISWRONG;
    default:
      return 0;
  }
}

// --- Hooks -----------------------------------------------------------------------------------

void KnockoutLobbyPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(mName);
  ViewManager::GetInstance().addView(this);
}

void KnockoutLobbyPanel::onInit() {
  InitMenuAndList();
}

int KnockoutLobbyPanel::RoleLevel() const {
  return hub::Role().Level();
}

// Grid and list touches share one handler, because mState already tells which index they belong
// to. The one-finger or two-finger flag is passed on only for the backward page turn.
void KnockoutLobbyPanel::StartLobby() {
  HoldRoleControl();
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int i) { OnTouchSelect(i); });
  JoinList([this](int i) { OnTouchSelect(i); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool two) { return OnSwipeRight2Fingers(two); });
  ToMenu();
}

void KnockoutLobbyPanel::onHide(ui::ViewType) {
  LeaveAll();
}

void KnockoutLobbyPanel::ForgetPageTurn() {
  mFirstInPage = false;
}

// Clears the spoken lines together with the stage and the bet selection. Without this the bet
// selection would carry over, since openBetList keeps it for some pairings.
void KnockoutLobbyPanel::ForgetHeard() {
  mListShown.clear();
  mListSpoken.clear();
  mCounterListTTS.clear();
  mBetListTTS.clear();
  mStage = 0;
  mBetindex = 0;
}

// --- Menus -----------------------------------------------------------------------------------

void KnockoutLobbyPanel::fillMenu() {
  if (mTouchMenu == nullptr) return;
  const int cells = MenuCells();
  mTouchMenu->Init(cells, mMenuTypeIndex, TTS_MENU_LEVEL);
  for (int i = 0; i < cells; ++i) mTouchMenu->SetLabel(i, Utils::GetString(MenuText(i)));
}

void KnockoutLobbyPanel::fillCheckFight() {
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(4, mCheckFightTypeIndex, TTS_MENU_LEVEL);
  // The four stage names have consecutive text ids starting at TTS_SIXTEEN. Cell i must stay in
  // line with StageOfCell, where cells 0 to 3 mean 16, 8, 4 and 2.
  for (int i = 0; i < 4; ++i) mTouchMenu->SetLabel(i, Utils::GetString(TTS_SIXTEEN + i));
}

void KnockoutLobbyPanel::ToMenu() {
  mMenuTypeIndex = 0;
  mState = kMenu;
  ShowGrid();
  fillMenu();
  tips();
}

void KnockoutLobbyPanel::OpenStages() {
  mFirstTime = true;
  ToCheckFight();
}

void KnockoutLobbyPanel::ToCheckFight() {
  mCheckFightTypeIndex = 0;
  mState = kCheckFight;
  ShowGrid();
  fillCheckFight();
  tips();
}

// --- Lists -----------------------------------------------------------------------------------

void KnockoutLobbyPanel::OpenList(int state, std::vector<std::string> shown,
                                  std::vector<std::string> spoken, int heading) {
  // The state and page have to be in place before Refill, which does nothing outside a paged list
  // and fills the page in mPage. mFirstTime is set before tips so that the heading is spoken on
  // opening.
  mListShown = std::move(shown);
  mListSpoken = std::move(spoken);
  mListHeading = heading;
  ShowBar();
  mState = state;
  mPage = 0;
  mPageNum = 0;
  mListIndex = 0;
  Refill();
  mFirstTime = true;
  tips();
}

void KnockoutLobbyPanel::OpenRewards() {
  std::vector<std::string> shown;
  // Cuts the line at its first bar mark. Without one, find returns npos and substr keeps the whole
  // line. The members themselves stay unchanged, so the list can be opened again.
  for (const std::string& s : mRewardListTxt) shown.push_back(s.substr(0, s.find('|')));
  OpenList(kReward, std::move(shown), mRewardListTTS);
}

void KnockoutLobbyPanel::OpenAppliedTeams(const std::vector<Net::AppliedTeam>& teams) {
  if (teams.empty()) {
    Say(Utils::GetTTSText(TTS_NOAPPLYTEAM));
    return;
  }
  std::vector<std::string> shown, spoken;
  for (std::size_t r = 0; r < teams.size(); ++r) {
    const Net::AppliedTeam& a = teams[r];
    // Numbering runs across the whole list, not per page, so the first team of the second page
    // continues the count.
    const int number = static_cast<int>(r) + 1;
    shown.push_back(Utils::GetString(TTS_CHECKTEAM, {number, a.teamleadername, a.teamcombat}));
    spoken.push_back(Utils::GetTTSText(
        TTS_CHECKTEAM, {Spelled(number), SpokenName(a.teamleadername, a.teamleadernamepinyin),
                        Spelled(a.teamcombat)}));
  }
  OpenList(kCheckTeam, std::move(shown), std::move(spoken), TTS_COMBATUPDATE);
}

void KnockoutLobbyPanel::OpenRanking(const std::vector<std::vector<Member>>& teams) {
  if (teams.empty()) {
    Say(Utils::GetTTSText(TTS_NORANK));
    return;
  }
  std::vector<std::string> shown, spoken;
  for (std::size_t r = 0; r < teams.size(); ++r) {
    // Rows from index 16 on get title 0 and list just their players; index 2 and 3 share one
    // title.
    const int title = RankTitle(static_cast<int>(r));
    std::string s = title ? Utils::GetString(title) : std::string();
    std::string t = title ? Utils::GetTTSText(title) : std::string();
    for (const Member& m : teams[r]) {
      s += Utils::GetString(TTS_PLAYER, {m.name});
      t += Utils::GetTTSText(TTS_PLAYER, {SpokenName(m.name, m.pinyin)});
    }
    shown.push_back(std::move(s));
    spoken.push_back(std::move(t));
  }
  OpenList(kLastRank, std::move(shown), std::move(spoken));
}

// States above kBetLast (25) count as lists of the lobby's own, so a new list state numbered from
// 26 gets paging, selection and speech without a change here. Bracket and bet list states must
// stay out, as they have their own fill methods and indexes.
bool KnockoutLobbyPanel::IsPagedList() const {
  return mState == kCheckTeam || mState == kLastRank || mState == kReward || mState > kBetLast;
}

void KnockoutLobbyPanel::Refill() {
  if (!IsPagedList()) return;
  // Turning a page puts the selection on the page's first line, because the old position may not
  // exist on a shorter last page.
  mListIndex = 0;
  mPageNum = FillListPage(mListShown, mPage, 0);
}

// --- The bracket and its bet lists -----------------------------------------------------------

void KnockoutLobbyPanel::OpenBracket(bool hasBracket) {
  // The double tap moved mState to the bracket before the answer was known. With no bracket it is
  // put back, so the next tap asks for a stage again and does not try to open a bet list.
  if (!hasBracket) {
    Say(Utils::GetTTSText(TTS_NOBATTLERECORD));
    mState = kCheckFight;
    ShowGrid();
    return;
  }
  ShowBar();
  mCounterindex = 0;
  fillCounterTeamsList(0);
  mFirstTime = true;
  tips();
}

// Rebuilds every line of the stage held in mStage, with pairings counted from 1. The player's bets
// are looked up per pairing, while the standing bet is read once and shared by all lines. For a
// stage without pairings it returns early and leaves the held lines as they are.
void KnockoutLobbyPanel::fillCounterTeamsList(int index) {
  const int p = PairingsOf(mStage);
  if (p == 0) return;
  mCounterListTTS.clear();
  std::vector<std::string> shown;
  const std::int64_t standing = StandingBet();
  for (int k = 1; k <= p; ++k) {
    const BracketBets bets{MyBets(mStage, k), standing};
    const BracketLine line = BracketLineOf(k, PairingTeams(k), &bets);
    mCounterListTTS.push_back(line.spoken);
    shown.push_back(line.shown);
  }
  mPageNum = FillListPage(shown, mPage, index);
}

void KnockoutLobbyPanel::openBetList() {
  const int stage = mStage;
  // mCounterindex counts from 0 and pairings from 1: at stage 8, index 2 is pairing 3, whose bet
  // list state is 21.
  const int k = mCounterindex + 1;
  // A line outside the stage's pairings opens nothing.
  if (k < 1 || k > PairingsOf(stage)) return;
  mState = BetStateOf(stage, k);
  // The index is kept only for pairing 2 of the stages 16, 8 and 4. The clamp after it holds the
  // index to the two teams of a pairing.
  if (!BetListKeepsBar(stage, k)) mBetindex = 0;
  mBetindex = std::clamp(mBetindex, 0, 1);
  mBetListTTS.clear();
  const std::vector<BracketTeam> teams = PairingTeams(k);
  // Betting opens only when both teams are known and the first has neither won nor lost, meaning
  // the pairing has not begun. A first team at one win and no loss already closes it.
  if (teams.size() == 2 && teams[0].wintimes == 0 && teams[0].losetimes == 0) {
    fillBetFirstList(mBetindex, teams, stage);
    tips();
    return;
  }
  // Undoes the state set above, so speech, touches and double taps keep working on the bracket
  // lines still shown. The spoken reason tells a pairing without two teams from one that has
  // already started.
  mState = BracketStateOf(stage);
  SpeakTip(Utils::GetTTSText(teams.size() < 2 ? TTS_BETLUNKONG : TTS_NOTBET));
}

void KnockoutLobbyPanel::fillBetFirstList(int index, const std::vector<BracketTeam>& teams,
                                          int stage) {
  mBetListTTS.clear();
  const std::optional<BetTerms> terms = Terms(stage);
  if (!terms)
    engine::Log::Error(std::string("[") + mName + ".fillBetFirstList] no " + mSettings +
                       " row: the bet list names no payout and no stake");
  // Terms may be absent, or present without a stake, and the two are checked apart: the payout can
  // be named while the stake is left out. In either case both teams are still listed.
  const bool hasStake = terms && terms->stake;
  const std::int32_t stake = hasStake ? *terms->stake : 0;
  std::vector<std::string> shown;
  for (std::size_t r = 0; r < teams.size() && r < 2; ++r) {
    const BracketTeam& t = teams[r];
    std::string s = Utils::GetString(TTS_LEADERNAME, {t.leadername});
    std::string spoken =
        Utils::GetTTSText(TTS_LEADERNAME, {SpokenName(t.leadername, t.leadernamepinyin)}) + ",";
    if (terms) {
      s += Utils::GetString(TTS_BETRPRICE, {FloatText(terms->percent)});
      spoken +=
          Utils::GetTTSText(TTS_BETRPRICE, {Utils::GetNumberTTSText(FloatText(terms->percent))}) +
          ",";
    }
    s += t.shown + Utils::GetString(TTS_CLICKXIAZHU);
    spoken += t.spoken + "," + Utils::GetTTSText(TTS_CLICKXIAZHU);
    if (hasStake) {
      s += Utils::GetString(TTS_BETCOPPER, {stake});
      spoken += Utils::GetTTSText(TTS_BETCOPPER, {Spelled(stake)});
    }
    shown.push_back(s);
    mBetListTTS.push_back(spoken);
  }
  mPageNum = FillListPage(shown, mPage, index);
}

// --- Speech ----------------------------------------------------------------------------------

void KnockoutLobbyPanel::RepeatTip() {
  mFirstTime = true;
  tips();
}

void KnockoutLobbyPanel::tips() {
  std::string text;
  switch (mState) {
    case kMenu:
      if (const int id = MenuText(mMenuTypeIndex)) text = Utils::GetTTSText(id);
      break;
    case kCheckFight:
      text = Utils::GetTTSText(TTS_SIXTEEN + std::clamp(mCheckFightTypeIndex, 0, 3));
      break;
    case kApply:
    case kGoFOP:
      break;
    default:
      if (IsPagedList()) {
        // The heading with its page count is spoken only on opening or on a repeated tip, and only
        // for lists that have one.
        if (mFirstTime && mListHeading != 0)
          text = Utils::GetTTSText(mListHeading) + ProjectUtils::GetPageTips(mPageNum, mPage);
        if (mFirstInPage) {
          text += ProjectUtils::GetPageTips(mPage) + ",";
          mFirstInPage = false;
        }
        text += Line(mListSpoken, mListIndex + mPage * ListCol());
      } else {
        text = IsBracketState(mState) ? Line(mCounterListTTS, mCounterindex)
                                      : Line(mBetListTTS, mBetindex);
      }
      break;
  }
  SpeakTip(text);
}

// --- Gestures --------------------------------------------------------------------------------

int* KnockoutLobbyPanel::Selection() {
  switch (mState) {
    case kMenu:
      return &mMenuTypeIndex;
    case kCheckFight:
      return &mCheckFightTypeIndex;
    case kApply:
    case kGoFOP:
      return nullptr;
    default:
      if (IsPagedList()) return &mListIndex;
      return IsBracketState(mState) ? &mCounterindex : &mBetindex;
  }
}

void KnockoutLobbyPanel::OnTouchSelect(int index) {
  if (int* selection = Selection()) *selection = index;
  mFirstTime = false;
  tips();
}

bool KnockoutLobbyPanel::OnSwipeLeft2Fingers() {
  // Pages count from 0: with three pages, page 2 is the last because 2 + 1 >= 3. Bracket and bet
  // lists are treated as having no further page.
  if (!IsPagedList() || mPage + 1 >= mPageNum) {
    ProjectUtils::AlreadyLastPage();
    return false;
  }
  ++mPage;
  mFirstInPage = true;
  Refill();
  tips();
  return true;
}

bool KnockoutLobbyPanel::OnSwipeRight2Fingers(bool twoFingers) {
  if (!IsPagedList() || mPage == 0) {
    ProjectUtils::AlreadyFirstPage();
    return false;
  }
  --mPage;
  mFirstInPage = true;
  Refill();
  // With one finger nothing is spoken here, and mFirstInPage stays set, so the next tip on the
  // list names the page unless ForgetPageTurn clears it first.
  if (twoFingers) tips();
  return true;
}

void KnockoutLobbyPanel::OnStepBack() {
  switch (mState) {
    case kMenu:
      Hide();
      return;
    case kApply:
    case kGoFOP:
      return;
    case kCheckFight:
      ToMenu();
      return;
    default:
      break;
  }
  if (IsPagedList()) {
    ToMenu();
    return;
  }
  if (IsBracketState(mState)) {
    ToCheckFight();
    return;
  }
  // A bet list: back to its stage's bracket, asked for again.
  const int stage = StageOfBetState(mState);
  // The stage had to be read first, since this line replaces the bet state it came from: 21 gives
  // stage 8, whose bracket state is 8.
  mState = BracketStateOf(stage);
  mPage = 0;
  mPageNum = 0;
  ShowBar();
  // The bars show the lines held until the reply refills them.
  fillCounterTeamsList(mCounterindex);
  AskBracket(stage);
  tips();
}

// Each level leads one step deeper. For a stage cell, mStage and mState are set before the bracket
// is asked for, because OpenBracket builds its lines from them when the answer comes.
void KnockoutLobbyPanel::OnDoubleTap() {
  if (mState == kMenu) {
    OnMenuCell(mMenuTypeIndex);
    return;
  }
  if (mState == kCheckFight) {
    const int s = StageOfCell(mCheckFightTypeIndex);
    mPage = 0;
    mPageNum = 0;
    mStage = s;
    mState = BracketStateOf(s);
    AskBracket(s);
    return;
  }
  if (IsBracketState(mState)) {
    openBetList();
    return;
  }
  if (IsBetState(mState)) {
    // A team outside the shown list is not bet on.
    const std::vector<BracketTeam> teams = PairingTeams(PairingOfBetState(mState));
    // The index is tested against the lines shown, and At tests it again against the teams just
    // read, as these may have changed since the list was filled.
    if (mBetindex >= static_cast<int>(mBetListTTS.size())) return;
    if (const BracketTeam* t = At(teams, mBetindex))
      if (!SendBet(StageOfBetState(mState), t->leaderid))
        SpeakTip(Utils::GetTTSText(TTS_IS_VERIFY_PASSWORD));
    return;
  }
  if (mState > kBetLast) OnOwnListDoubleTap(mPage * ListCol() + mListIndex);
}

// --- Replies ---------------------------------------------------------------------------------

void KnockoutLobbyPanel::AnswerVenue(int textId, bool success) {
  if (!success) {
    Answer(textId);
    return;
  }
  // On the venue map only the base screen and the team's voice chat stay.
  ViewManager& views = ViewManager::GetInstance();
  // Hiding comes first; in the other order the two panels shown next would be hidden as well. A
  // refused move leaves the open views alone and only gives the answer.
  views.HideAll();
  views.ShowView("MistPanel", -1, {}, false, true);
  views.ShowView("TeamChatPanel", -1, {}, false, true);
  Say(textId ? Utils::GetTTSText(textId) : std::string());
}

}  // namespace shell
