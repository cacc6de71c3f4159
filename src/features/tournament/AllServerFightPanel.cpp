#include "features/tournament/AllServerFightPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/RankTables.h"
#include "engine/Log.h"
#include "features/tournament/AllServerFightMgr.h"
#include "features/tournament/TournamentBracket.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "shell/KnockoutLobby.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

using namespace allserverfight::msg;
using shell::SpokenName;
using Events = tournament::AllServerFightEvent;
using tournament::AllServerFightMgr;

namespace {

template <class T>
const T* At(const std::vector<T>& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(i)];
}

std::string Line(const std::vector<std::string>& list, int i) {
  const std::string* s = At(list, i);
  return s ? *s : std::string();
}

std::string Spelled(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}

constexpr int kCells = 7;
constexpr int kMenuText[kCells] = {8401, 8402, 8403, 8404, AllServerFightPanel::TTS_MENUTYPE_GUARD,
                                   AllServerFightPanel::TTS_MENUTYPE_LASTRANK,
                                   AllServerFightPanel::TTS_MENUTYPE_ACTIVITYREWARD};

int MenuText(int cell) {
  return cell >= 0 && cell < kCells ? kMenuText[cell] : 0;
}

}  // namespace

// --- Tables of texts -------------------------------------------------------------------------

int AllServerFightPanel::ApplyText(int result) {
  switch (result) {
    case SApplyFight::Success:
      return TTS_APPLYSUCCESS;
    case SApplyFight::NoTeam:
      return TTS_NOTEAM;
    case SApplyFight::TeamisNotThree:
      return TTS_TEAMISNOTTHREE;
    case SApplyFight::TimeisWrong:
      return TTS_TIMEISWRONG;
    case SApplyFight::LevelisLow:
      return TTS_LEVELISLOW;
    case SApplyFight::RoleIsApplied:
      return TTS_HASROLEISAPPIED;
    default:
      return 0;
  }
}

int AllServerFightPanel::GoText(int result) {
  switch (result) {
    case SGoToFOP::NumberIsWrong:
      return TTS_FOPMEMBERISWRONG;
    case SGoToFOP::TimeIsOut:
      return TTS_FOPTIMEISWRONG;
    case SGoToFOP::NoTeam:
      return TTS_NOTEAM;
    case SGoToFOP::Success:
      return TTS_FOPSUCCESS;
    case SGoToFOP::Others:
      return TTS_OTHERS;
    default:
      return 0;
  }
}

int AllServerFightPanel::BetText(int result) {
  switch (result) {
    case SBet::HasBet:
      return TTS_HASBETED;
    case SBet::Success:
      return TTS_BETSUCCESS;
    case SBet::SilverisLow:
      return TTS_COPPERISLOW;
    case SBet::BetTimeisWrong:
      return TTS_BETTIMEISWRONG;
    default:
      return 0;
  }
}

int AllServerFightPanel::GuardText(int result) {
  if (result == SGuard::Success) return TTS_START_GUARD;
  return result == SGuard::End ? TTS_BATTLE_END : 0;
}

int AllServerFightPanel::GroupText(int group) {
  switch (group) {
    case 2:
      return TTS_GUARD_TWO;
    case 4:
      return TTS_GUARD_FOUR;
    case 8:
      return TTS_GUARD_EIGHT;
    case 16:
      return TTS_GUARD_SIXTEEN;
    default:
      return 0;
  }
}

const std::vector<LeaderInfo>& AllServerFightPanel::PairingList(int k) const {
  static const std::vector<LeaderInfo> kNone;
  const auto* list = mRecord.Pairing(k);
  return list ? *list : kNone;
}

// --- Hooks -----------------------------------------------------------------------------------

void AllServerFightPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  ViewManager::GetInstance().addView(this);
}

void AllServerFightPanel::onInit() {
  InitMenuAndList();
}

void AllServerFightPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  ForgetOtherRole();
  GetRewardList();
  HoldRoleControl();
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int i) { OnTouchSelect(i); });
  JoinList([this](int i) { OnTouchSelect(i); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool two) { return OnSwipeRight2Fingers(two); });
  Join(Events::OnApplyAllServerFight, [this](int r) { OnSApplyAllServerFight(r); });
  Join(Events::OnGoToFOP, [this](int r) { OnSGoToFop(r); });
  Join(Events::OnCheckRank, [this](const SCheckRank& m) { OnCheckrank(m); });
  Join(Events::OnCheckfight,
       [this](const SCheckBattleRecord& m) { OnCheckFight(m); });
  Join(Events::OnCheckAppliedTeams,
       [this](const SCheckHasAppliedTeams& m) { OnCheckAppliedTeams(m); });
  Join(Events::OnBet, [this](int r) { OnSBet(r); });
  Join(Events::OnBetRole, [this](std::int64_t role) { mbetrole = role; });
  Join(Events::OnPreGuard, [this](const SPreGuard& m) { OnSPreGuard(m); });
  Join(Events::OnGuard, [this](int r) { OnSGuard(r); });
  mFirstInPage = false;
  toMenu();
}

void AllServerFightPanel::onHide(ui::ViewType) {
  LeaveAll();
}

void AllServerFightPanel::ForgetOtherRole() {
  const int session = AllServerFightMgr::Instance().Session();
  if (session == mHeardIn) return;
  mHeardIn = session;
  mfightRankslist.clear();
  mapplyinfolist.clear();
  mGuardBattleInfolist.clear();
  mRecord = SCheckBattleRecord{};
  mCounterListTTS.clear();
  mBetListTTS.clear();
  mbetrole = 0;
  fight = 0;
  mBetindex = 0;
}

// --- Menus -----------------------------------------------------------------------------------

void AllServerFightPanel::fillMenu() {
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(kCells, mMenuTypeIndex, TTS_MENU_LEVEL);
  for (int i = 0; i < kCells; ++i) mTouchMenu->SetLabel(i, Utils::GetString(MenuText(i)));
}

void AllServerFightPanel::fillCheckFight() {
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(4, mCheckFightTypeIndex, TTS_MENU_LEVEL);
  for (int i = 0; i < 4; ++i) mTouchMenu->SetLabel(i, Utils::GetString(TTS_SIXTEEN + i));
}

void AllServerFightPanel::toMenu() {
  mMenuTypeIndex = 0;
  mMenu = Menu::Menu;
  ShowGrid();
  fillMenu();
  tips();
}

void AllServerFightPanel::toCheckFight() {
  mCheckFightTypeIndex = 0;
  mMenu = Menu::CheckFight;
  ShowGrid();
  fillCheckFight();
  tips();
}

// --- Lists -----------------------------------------------------------------------------------

void AllServerFightPanel::fillPaged(const std::vector<std::string>& shown, int index) {
  mPageNum = FillListPage(shown, mPage, index);
}

void AllServerFightPanel::openList(Menu state) {
  ShowBar();
  mMenu = state;
  mPage = 0;
  mPageNum = 0;
  *Selection() = 0;
  Refill();
  mFirstTime = true;
  tips();
}

void AllServerFightPanel::GetRewardList() {
  shell::RewardLinesOf(cfg::AllServerFightRewardCfg::GetAllList(), TTS_REWARD, hub::Role().Level(),
                       mRewardListTxt, mRewardListTTS);
}

void AllServerFightPanel::fillRewardList(int index) {
  std::vector<std::string> shown;
  for (const std::string& s : mRewardListTxt) shown.push_back(s.substr(0, s.find('|')));
  fillPaged(shown, index);
}

void AllServerFightPanel::fillAppliedTeamsList(int index) {
  std::vector<std::string> shown;
  for (std::size_t r = 0; r < mapplyinfolist.size(); ++r)
    shown.push_back(Utils::GetString(
        TTS_CHECKTEAM,
        {static_cast<int>(r) + 1, mapplyinfolist[r].teamleadername, mapplyinfolist[r].teamcombat}));
  fillPaged(shown, index);
}

void AllServerFightPanel::filllastrankList(int index) {
  std::vector<std::string> shown;
  for (std::size_t r = 0; r < mfightRankslist.size(); ++r) {
    const FightRank& rank = mfightRankslist[r];
    const int title = shell::RankTitle(static_cast<int>(r));
    shown.push_back((title ? Utils::GetString(title) : std::string()) +
                    Utils::GetString(TTS_PLAYER, {rank.rolename1}) +
                    Utils::GetString(TTS_PLAYER, {rank.rolename2}) +
                    Utils::GetString(TTS_PLAYER, {rank.rolename3}));
  }
  fillPaged(shown, index);
}

std::string AllServerFightPanel::BattleLine(std::size_t e, bool tts) const {
  const GuardBattleInfo& b = mGuardBattleInfolist[e];
  const int group = GroupText(b.group);
  if (group == 0) return {};
  const int number = static_cast<int>(e) + 1;
  if (!tts)
    return Utils::GetString(TTS_BATTLE_INFO,
                            {Utils::GetString(group), number, b.times, b.rolename1, b.rolename2,
                             b.rolename3, b.rolename4, b.rolename5, b.rolename6});
  return Utils::GetTTSText(
      TTS_BATTLE_INFO,
      {Utils::GetTTSText(group), Spelled(number), Spelled(b.times),
       SpokenName(b.rolename1, b.rolenamepinyin1), SpokenName(b.rolename2, b.rolenamepinyin2),
       SpokenName(b.rolename3, b.rolenamepinyin3), SpokenName(b.rolename4, b.rolenamepinyin4),
       SpokenName(b.rolename5, b.rolenamepinyin5), SpokenName(b.rolename6, b.rolenamepinyin6)});
}

void AllServerFightPanel::fillGuardList(int index) {
  std::vector<std::string> shown;
  for (std::size_t e = 0; e < mGuardBattleInfolist.size(); ++e)
    shown.push_back(BattleLine(e, false));
  fillPaged(shown, index);
}

void AllServerFightPanel::fillCounterTeamsList(int index) {
  const int p = shell::PairingsOf(fight);
  if (p == 0) return;
  mCounterListTTS.clear();
  std::vector<std::string> shown;
  tournament::BetMark mark;
  mark.roleId = hub::Role().RoleId();
  mark.standingBet = mbetrole;
  for (int k = 1; k <= p; ++k) {
    const shell::BracketLine line =
        tournament::BracketLineOf(k, PairingList(k), mRecord.Bets(fight, k), &mark);
    mCounterListTTS.push_back(line.spoken);
    shown.push_back(line.shown);
  }
  fillPaged(shown, index);
}

// --- Bet lists -------------------------------------------------------------------------------

void AllServerFightPanel::openBetList() {
  const int stage = fight;
  const int k = mCounterindex + 1;
  // A line outside the stage's pairings opens nothing.
  if (k < 1 || k > shell::PairingsOf(stage)) return;
  mMenu = static_cast<Menu>(shell::BetStateOf(stage, k));
  if (!shell::BetListKeepsBar(stage, k)) mBetindex = 0;
  mBetindex = std::clamp(mBetindex, 0, 1);
  mBetListTTS.clear();
  const auto& list = PairingList(k);
  if (list.size() == 2 && list[0].wintimes == 0 && list[0].losetimes == 0) {
    fillBetFirstList(mBetindex, list, stage);
    tips();
    return;
  }
  mMenu = static_cast<Menu>(shell::BracketStateOf(stage));
  SpeakTip(Utils::GetTTSText(list.size() < 2 ? TTS_BETLUNKONG : TTS_NOTBET));
}

void AllServerFightPanel::fillBetFirstList(int index, const std::vector<LeaderInfo>& list,
                                           int fight1) {
  mBetListTTS.clear();
  const cfg::AllServerFightCfg* row = cfg::AllServerFightCfg::First();
  if (row == nullptr)
    engine::Log::Error(
        "[AllServerFightPanel.fillBetFirstList] no cfg.AllServerFightCfg row: the bet list "
        "names no payout and no stake");
  const std::optional<int32_t> stake =
      row != nullptr ? cfg::AllServerFightCfg::BetAmount(*row, fight1) : std::nullopt;
  std::vector<std::string> shown;
  for (std::size_t r = 0; r < list.size() && r < 2; ++r) {
    const LeaderInfo& t = list[r];
    std::string s = Utils::GetString(TTS_LEADERNAME, {t.leadername});
    std::string spoken =
        Utils::GetTTSText(TTS_LEADERNAME, {SpokenName(t.leadername, t.leadernamepinyin)}) + ",";
    if (row != nullptr) {
      s += Utils::GetString(TTS_BETRPRICE, {shell::FloatText(row->percent)});
      spoken += Utils::GetTTSText(TTS_BETRPRICE,
                                  {Utils::GetNumberTTSText(shell::FloatText(row->percent))}) +
                ",";
    }
    s += tournament::TeamText(t, false) + Utils::GetString(shell::TTS_CLICKXIAZHU);
    spoken += tournament::TeamText(t, true) + "," + Utils::GetTTSText(shell::TTS_CLICKXIAZHU);
    if (stake) {
      s += Utils::GetString(TTS_BETCOPPER, {*stake});
      spoken += Utils::GetTTSText(TTS_BETCOPPER, {Spelled(*stake)});
    }
    shown.push_back(s);
    mBetListTTS.push_back(spoken);
  }
  fillPaged(shown, index);
}

// --- Speech ----------------------------------------------------------------------------------

void AllServerFightPanel::RepeatTip() {
  mFirstTime = true;
  tips();
}

void AllServerFightPanel::tips() {
  std::string text;
  const int c = ListCol();
  auto pageTip = [this, &text] {
    if (!mFirstInPage) return;
    text += ProjectUtils::GetPageTips(mPage) + ",";
    mFirstInPage = false;
  };
  switch (mMenu) {
    case Menu::Menu:
      if (const int id = MenuText(mMenuTypeIndex)) text = Utils::GetTTSText(id);
      break;
    case Menu::CheckFight:
      text = Utils::GetTTSText(TTS_SIXTEEN + std::clamp(mCheckFightTypeIndex, 0, 3));
      break;
    case Menu::CheckTeam: {
      if (mFirstTime)
        text = Utils::GetTTSText(TTS_COMBATUPDATE) + ProjectUtils::GetPageTips(mPageNum, mPage);
      pageTip();
      const int i = mapplyinfoindex + mPage * c;
      if (const applyinfo* a = At(mapplyinfolist, i))
        text += Utils::GetTTSText(
            TTS_CHECKTEAM, {Spelled(i + 1), SpokenName(a->teamleadername, a->teamleadernamepinyin),
                            Spelled(a->teamcombat)});
      break;
    }
    case Menu::LastRank: {
      pageTip();
      const int i = mfightrankindex + mPage * c;
      if (const FightRank* r = At(mfightRankslist, i)) {
        if (const int title = shell::RankTitle(i)) text += Utils::GetTTSText(title);
        text += Utils::GetTTSText(TTS_PLAYER, {SpokenName(r->rolename1, r->rolenamepinyin1)}) +
                Utils::GetTTSText(TTS_PLAYER, {SpokenName(r->rolename2, r->rolenamepinyin2)}) +
                Utils::GetTTSText(TTS_PLAYER, {SpokenName(r->rolename3, r->rolenamepinyin3)});
      }
      break;
    }
    case Menu::Reward:
      pageTip();
      text += Line(mRewardListTTS, mRewardListIndex + mPage * c);
      break;
    case Menu::Guard: {
      pageTip();
      const int i = mGuardBattleInfoindex + mPage * c;
      if (At(mGuardBattleInfolist, i)) text += BattleLine(static_cast<std::size_t>(i), true);
      break;
    }
    case Menu::Apply:
    case Menu::GoFOP:
      break;
    default:
      text = shell::IsBracketState(static_cast<int>(mMenu)) ? Line(mCounterListTTS, mCounterindex)
                                                            : Line(mBetListTTS, mBetindex);
      break;
  }
  SpeakTip(text);
}

// --- Gestures --------------------------------------------------------------------------------

int* AllServerFightPanel::Selection() {
  switch (mMenu) {
    case Menu::Menu:
      return &mMenuTypeIndex;
    case Menu::CheckTeam:
      return &mapplyinfoindex;
    case Menu::CheckFight:
      return &mCheckFightTypeIndex;
    case Menu::LastRank:
      return &mfightrankindex;
    case Menu::Reward:
      return &mRewardListIndex;
    case Menu::Guard:
      return &mGuardBattleInfoindex;
    case Menu::Apply:
    case Menu::GoFOP:
      return nullptr;
    default:
      return shell::IsBracketState(static_cast<int>(mMenu)) ? &mCounterindex : &mBetindex;
  }
}

void AllServerFightPanel::OnTouchSelect(int index) {
  if (int* selection = Selection()) *selection = index;
  mFirstTime = false;
  tips();
}

bool AllServerFightPanel::IsPagedList() const {
  return mMenu == Menu::CheckTeam || mMenu == Menu::LastRank || mMenu == Menu::Reward ||
         mMenu == Menu::Guard;
}

void AllServerFightPanel::Refill() {
  if (!IsPagedList()) return;
  *Selection() = 0;
  switch (mMenu) {
    case Menu::LastRank:
      filllastrankList(0);
      break;
    case Menu::CheckTeam:
      fillAppliedTeamsList(0);
      break;
    case Menu::Reward:
      fillRewardList(0);
      break;
    default:
      fillGuardList(0);
      break;
  }
}

bool AllServerFightPanel::OnSwipeLeft2Fingers() {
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

bool AllServerFightPanel::OnSwipeRight2Fingers(bool twoFingers) {
  if (!IsPagedList() || mPage == 0) {
    ProjectUtils::AlreadyFirstPage();
    return false;
  }
  --mPage;
  mFirstInPage = true;
  Refill();
  if (twoFingers) tips();
  return true;
}

void AllServerFightPanel::OnStepBack() {
  const int state = static_cast<int>(mMenu);
  switch (mMenu) {
    case Menu::Menu:
      Hide();
      return;
    case Menu::CheckTeam:
    case Menu::LastRank:
    case Menu::Reward:
    case Menu::CheckFight:
    case Menu::Guard:
      toMenu();
      return;
    case Menu::Apply:
    case Menu::GoFOP:
      return;
    default:
      break;
  }
  if (shell::IsBracketState(state)) {
    toCheckFight();
    return;
  }
  // A bet list: back to its stage's bracket, asked for again.
  const int stage = shell::StageOfBetState(state);
  mMenu = static_cast<Menu>(shell::BracketStateOf(stage));
  mPage = 0;
  mPageNum = 0;
  ShowBar();
  // The bars show the lines held until the reply refills them.
  fillCounterTeamsList(mCounterindex);
  AllServerFightMgr::Instance().CheckFight(stage);
  tips();
}

void AllServerFightPanel::OnMenuDoubleTap() {
  AllServerFightMgr& mgr = AllServerFightMgr::Instance();
  switch (static_cast<MenuType>(mMenuTypeIndex)) {
    case MenuType::ApplyFight:
      mgr.ApplyFight();
      return;
    case MenuType::CheckTeam:
      mgr.CheckAppiedTeams();
      return;
    case MenuType::GoFOP:
      mgr.GoToFOP();
      return;
    case MenuType::CheckFight:
      mFirstTime = true;
      toCheckFight();
      return;
    case MenuType::Guard:
      // A player in a team watches nothing: nothing is sent.
      if (hub::Team().GetTeamState() != hub::ITeam::NoTeam) {
        SpeakTip(Utils::GetTTSText(TTS_TEAM_NO_GUARD));
        return;
      }
      mgr.PreGuard();
      tips();
      return;
    case MenuType::LastRank:
      mgr.CheckRank();
      return;
    case MenuType::Reward:
      openList(Menu::Reward);
      return;
  }
}

void AllServerFightPanel::OnDoubleTap() {
  AllServerFightMgr& mgr = AllServerFightMgr::Instance();
  const int state = static_cast<int>(mMenu);
  if (mMenu == Menu::Menu) {
    OnMenuDoubleTap();
    return;
  }
  if (mMenu == Menu::CheckFight) {
    const int s = shell::StageOfCell(mCheckFightTypeIndex);
    mPage = 0;
    mPageNum = 0;
    fight = s;
    mMenu = static_cast<Menu>(shell::BracketStateOf(s));
    mgr.CheckFight(s);
    return;
  }
  if (shell::IsBracketState(state)) {
    openBetList();
    return;
  }
  if (shell::IsBetState(state)) {
    // A team outside the shown list is not bet on.
    const auto& list = PairingList(shell::PairingOfBetState(state));
    if (mBetindex >= static_cast<int>(mBetListTTS.size())) return;
    if (const LeaderInfo* t = At(list, mBetindex))
      if (!mgr.Bet(shell::StageOfBetState(state), t->leaderid))
        SpeakTip(Utils::GetTTSText(TTS_IS_VERIFY_PASSWORD));
    return;
  }
  if (mMenu == Menu::Guard) {
    // A battle outside the shown list is not asked for.
    if (const GuardBattleInfo* b = At(mGuardBattleInfolist, mPage * ListCol() + mGuardBattleInfoindex))
      mgr.Guard(b->battleid);
  }
}

// --- Replies ---------------------------------------------------------------------------------
// A reply's result is said without moving the tip's repeat.

void AllServerFightPanel::OnSApplyAllServerFight(int result) {
  if (const int id = ApplyText(result)) Say(Utils::GetTTSText(id));
}

void AllServerFightPanel::OnSGoToFop(int result) {
  const int id = GoText(result);
  if (id == 0) return;
  if (result == SGoToFOP::Success) {
    // On the venue map only the base screen and the team's voice chat stay.
    ViewManager& views = ViewManager::GetInstance();
    views.HideAll();
    views.ShowView("MistPanel", -1, {}, false, true);
    views.ShowView("TeamChatPanel", -1, {}, false, true);
  }
  Say(Utils::GetTTSText(id));
}

void AllServerFightPanel::OnSBet(int result) {
  if (const int id = BetText(result)) Say(Utils::GetTTSText(id));
}

void AllServerFightPanel::OnSGuard(int result) {
  if (const int id = GuardText(result)) Say(Utils::GetTTSText(id));
}

void AllServerFightPanel::OnCheckFight(const SCheckBattleRecord& msg) {
  if (!tournament::HasBracket(msg)) {
    Say(Utils::GetTTSText(shell::TTS_NOBATTLERECORD));
    mMenu = Menu::CheckFight;
    ShowGrid();
    return;
  }
  mRecord = msg;
  ShowBar();
  mCounterindex = 0;
  fillCounterTeamsList(0);
  mFirstTime = true;
  tips();
}

void AllServerFightPanel::OnCheckAppliedTeams(const SCheckHasAppliedTeams& msg) {
  if (msg.checkapplyteamresult == 0 || msg.listteaminfo.empty()) {
    Say(Utils::GetTTSText(TTS_NOAPPLYTEAM));
    return;
  }
  mapplyinfolist = msg.listteaminfo;
  openList(Menu::CheckTeam);
}

void AllServerFightPanel::OnCheckrank(const SCheckRank& msg) {
  if (msg.listrank.empty()) {
    Say(Utils::GetTTSText(TTS_NORANK));
    return;
  }
  mfightRankslist = msg.listrank;
  openList(Menu::LastRank);
}

void AllServerFightPanel::OnSPreGuard(const SPreGuard& msg) {
  if (msg.battleIdInfos.empty()) {
    Say(Utils::GetTTSText(TTS_NO_BATTLE));
    return;
  }
  mGuardBattleInfolist = msg.battleIdInfos;
  openList(Menu::Guard);
}
