#include "features/couples_tournament/SpouseFightPanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/RankTables.h"
#include "engine/Log.h"
#include "features/couples_tournament/SpouseBracket.h"
#include "features/couples_tournament/SpouseFightMgr.h"
#include "hub/IRole.h"
#include "shell/KnockoutLobby.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

using namespace spousefight::msg;
using couples::SpouseFightMgr;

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

using shell::FloatText;

}  // namespace

// --- Tables of texts -------------------------------------------------------------------------

int SpouseFightPanel::ApplyText(int result) {
  if (result >= SApplySpouse::Success && result <= SApplySpouse::NotSpouse)
    return TTS_APPLY_SUCCESS + result;
  return result == SApplySpouse::HasApplied ? TTS_HASROLEISAPPIED : 0;
}

int SpouseFightPanel::GoText(int result) {
  if (result >= SGoToSpouse::NumberIsWrong && result <= SGoToSpouse::NotSpouse)
    return TTS_GOSPOUSE_NUMISWRONG + result;
  return result == SGoToSpouse::Success ? TTS_GOSPOUSE_SUCCESS : 0;
}

int SpouseFightPanel::BetText(int result) {
  switch (result) {
    case SSpouseBet::HasBet:
      return TTS_HASBETED;
    case SSpouseBet::Success:
      return TTS_BETSUCCESS;
    case SSpouseBet::SilverisLow:
      return TTS_BETSILVERISLOW;
    case SSpouseBet::BetTimeisWrong:
      return TTS_BETTIMEISWRONG;
    default:
      return 0;
  }
}

int SpouseFightPanel::RankTitle(int i) {
  return shell::RankTitle(i);
}

// --- States ----------------------------------------------------------------------------------

bool SpouseFightPanel::IsBracket(Menu m) {
  return shell::IsBracketState(static_cast<int>(m));
}
bool SpouseFightPanel::IsBet(Menu m) {
  return shell::IsBetState(static_cast<int>(m));
}
int SpouseFightPanel::StageOfBet(Menu m) {
  return shell::StageOfBetState(static_cast<int>(m));
}
int SpouseFightPanel::PairingOfBet(Menu m) {
  return shell::PairingOfBetState(static_cast<int>(m));
}
SpouseFightPanel::Menu SpouseFightPanel::BracketOf(int stage) {
  return static_cast<Menu>(shell::BracketStateOf(stage));
}
SpouseFightPanel::Menu SpouseFightPanel::BetOf(int stage, int k) {
  return static_cast<Menu>(shell::BetStateOf(stage, k));
}

const std::vector<SpouseLeaderInfo>& SpouseFightPanel::PairingList(int k) const {
  static const std::vector<SpouseLeaderInfo> kNone;
  const auto* list = mRecord.Pairing(k);
  return list ? *list : kNone;
}

// --- Hooks -----------------------------------------------------------------------------------

void SpouseFightPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  ViewManager::GetInstance().addView(this);
}

void SpouseFightPanel::onInit() {
  InitMenuAndList();
}

void SpouseFightPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  GetRewardList();
  HoldRoleControl();
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int i) { OnTouchSelect(i); });
  JoinList([this](int i) { OnTouchSelect(i); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool two) { return OnSwipeRight2Fingers(two); });
  Join(couples::SpouseFightEvent::OnApplySpouseFight, [this](int r) { OnApplySpouseFight(r); });
  Join(couples::SpouseFightEvent::OnCheckSpouseBattleRecord,
       [this](const SCheckSpouseBattleRecord& m) { OnCheckSpouseBattleRecord(m); });
  Join(couples::SpouseFightEvent::OnGoToSpouseFOP, [this](int r) { OnGoToSpouseFOP(r); });
  Join(couples::SpouseFightEvent::OnSpouseBet, [this](int r) { OnSpouseBet(r); });
  Join(couples::SpouseFightEvent::OnSCheckSpouseHasAppliedTeams,
       [this] { OnSCheckSpouseHasAppliedTeams(); });
  Join(couples::SpouseFightEvent::OnSCheckSpouseRank, [this] { OnSCheckSpouseRank(); });
  toMenu();
}

void SpouseFightPanel::onHide(ui::ViewType) {
  LeaveAll();
}

// --- Menus -----------------------------------------------------------------------------------

void SpouseFightPanel::initMenu() {
  mMenuTypeList.clear();
  for (int i = 0; i < 6; ++i) mMenuTypeList.push_back(TTS_MENUTYPE_APPLYFIGHT + i);
}

void SpouseFightPanel::fillMenu() {
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(6, mMenuTypeIndex, TTS_MENU_LEVEL);
  for (int i = 0; i < 6; ++i) mTouchMenu->SetLabel(i, Utils::GetString(mMenuTypeList[i]));
}

void SpouseFightPanel::initCheckFight() {
  mCheckFightTypeList.clear();
  for (int i = 0; i < 4; ++i) mCheckFightTypeList.push_back(TTS_SIXTEEN + i);
}

void SpouseFightPanel::fillCheckFight() {
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(4, mCheckFightTypeIndex, TTS_MENU_LEVEL);
  for (int i = 0; i < 4; ++i) mTouchMenu->SetLabel(i, Utils::GetString(mCheckFightTypeList[i]));
}

void SpouseFightPanel::toMenu() {
  mMenuTypeIndex = 0;
  mMenu = Menu::Menu;
  ShowGrid();
  initMenu();
  fillMenu();
  tips();
}

void SpouseFightPanel::toCheckFight() {
  mCheckFightTypeIndex = 0;
  mMenu = Menu::CheckFight;
  ShowGrid();
  initCheckFight();
  fillCheckFight();
  tips();
}

// --- Lists -----------------------------------------------------------------------------------

void SpouseFightPanel::fillPaged(const std::vector<std::string>& shown, int index) {
  mPageNum = FillListPage(shown, mPage, index);
}

void SpouseFightPanel::GetRewardList() {
  shell::RewardLinesOf(cfg::SpouseFightRewardCfg::GetAllList(), TTS_REWARD, hub::Role().Level(),
                       mRewardListTxt, mRewardListTTS);
}

void SpouseFightPanel::fillRewardList(int index) {
  std::vector<std::string> shown;
  for (const std::string& s : mRewardListTxt) shown.push_back(s.substr(0, s.find('|')));
  fillPaged(shown, index);
}

void SpouseFightPanel::fillAppliedTeamsList(int index) {
  std::vector<std::string> shown;
  for (std::size_t r = 0; r < mapplyinfolist.size(); ++r)
    shown.push_back(Utils::GetString(
        TTS_CHECKTEAM,
        {static_cast<int>(r) + 1, mapplyinfolist[r].teamleadername, mapplyinfolist[r].teamcombat}));
  fillPaged(shown, index);
}

void SpouseFightPanel::filllastrankList(int index) {
  std::vector<std::string> shown;
  for (std::size_t r = 0; r < mfightRankslist.size(); ++r) {
    const SpouseRank& rank = mfightRankslist[r];
    const int title = RankTitle(static_cast<int>(r));
    shown.push_back((title ? Utils::GetString(title) : std::string()) +
                    Utils::GetString(TTS_PLAYER, {rank.rolename1}) +
                    Utils::GetString(TTS_PLAYER, {rank.rolename2}));
  }
  fillPaged(shown, index);
}

void SpouseFightPanel::fillCounterTeamsList(int index) {
  mCounterListTTS.clear();
  const int p = couples::PairingsOf(spousefight);
  std::vector<std::string> shown;
  couples::BetMark mark;
  mark.roleId = hub::Role().RoleId();
  mark.standingBet = SpouseFightMgr::Instance().mSpouseBetrole();
  for (int k = 1; k <= p; ++k) {
    mark.bets = mRecord.Bets(spousefight, k);
    couples::BracketLine line = couples::BracketLineOf(k, PairingList(k), &mark);
    mCounterListTTS.push_back(line.spoken);
    shown.push_back(line.shown);
  }
  fillPaged(shown, index);
}

// --- Bet lists -------------------------------------------------------------------------------

void SpouseFightPanel::openBetList() {
  const int stage = spousefight;
  const int k = mCounterindex + 1;
  if (k < 1 || k > couples::PairingsOf(stage)) return;
  mMenu = BetOf(stage, k);
  // The second pairing of stages 16, 8 and 4 opens on the bar last selected in a bet list.
  if (!shell::BetListKeepsBar(stage, k)) mBetindex = 0;
  mBetindex = std::clamp(mBetindex, 0, 1);
  mBetListTTS.clear();
  const auto& list = PairingList(k);
  if (couples::Unfought(list)) {
    fillBetFirstList(mBetindex, list, stage);
    tips();
    return;
  }
  mMenu = BracketOf(stage);
  SpeakTip(Utils::GetTTSText(list.size() < 2 ? TTS_BETLUNKONG : TTS_NOTBET));
}

void SpouseFightPanel::fillBetFirstList(int index, const std::vector<SpouseLeaderInfo>& list,
                                        int fight1) {
  mBetListTTS.clear();
  const cfg::SpouseFightCfg* row = cfg::SpouseFightCfg::First();
  if (row == nullptr)
    engine::Log::Error(
        "[SpouseFightPanel.fillBetFirstList] no cfg.SpouseFightCfg row: the bet "
        "list names no payout and no stake");
  int stake = 0;
  bool hasStake = row != nullptr;
  if (row != nullptr) {
    switch (fight1) {
      case 16:
        stake = row->betamounts16;
        break;
      case 8:
        stake = row->betamounts8;
        break;
      case 4:
        stake = row->betamounts4;
        break;
      case 2:
        stake = row->betamounts2;
        break;
      default:
        hasStake = false;
        break;
    }
  }
  std::vector<std::string> shown;
  for (std::size_t r = 0; r < list.size() && r < 2; ++r) {
    const SpouseLeaderInfo& c = list[r];
    std::string s = Utils::GetString(TTS_LEADERNAME, {c.leadername});
    std::string t =
        Utils::GetTTSText(TTS_LEADERNAME, {couples::SpokenName(c.leadername, c.leadernamepinyin)}) +
        ",";
    if (row != nullptr) {
      s += Utils::GetString(TTS_BETRPRICE, {FloatText(row->percent)});
      t += Utils::GetTTSText(TTS_BETRPRICE, {Utils::GetNumberTTSText(FloatText(row->percent))}) +
           ",";
    }
    s += couples::CoupleText(c, false) + Utils::GetString(couples::TTS_CLICKXIAZHU);
    t += couples::CoupleText(c, true) + "," + Utils::GetTTSText(couples::TTS_CLICKXIAZHU);
    if (hasStake) {
      s += Utils::GetString(TTS_BETCOPPER, {stake});
      t += Utils::GetTTSText(TTS_BETCOPPER, {Spelled(stake)});
    }
    shown.push_back(s);
    mBetListTTS.push_back(t);
  }
  fillPaged(shown, index);
}

// --- Speech ----------------------------------------------------------------------------------

void SpouseFightPanel::RepeatTip() {
  mFirstTime = true;
  tips();
}

void SpouseFightPanel::tips() {
  std::string text;
  const int c = ListCol();
  switch (mMenu) {
    case Menu::Menu:
      text = Utils::GetTTSText(TTS_MENUTYPE_APPLYFIGHT + mMenuTypeIndex);
      break;
    case Menu::CheckFight:
      text = Utils::GetTTSText(TTS_SIXTEEN + mCheckFightTypeIndex);
      break;
    case Menu::CheckTeam: {
      if (mFirstTime)
        text = Utils::GetTTSText(TTS_COMBATUPDATE) + ProjectUtils::GetPageTips(mPageNum, mPage);
      if (mFirstInPage) {
        text += ProjectUtils::GetPageTips(mPage) + ",";
        mFirstInPage = false;
      }
      const int i = mapplyinfoindex + mPage * c;
      if (const SpouseApplyinfo* a = At(mapplyinfolist, i))
        text += Utils::GetTTSText(
            TTS_CHECKTEAM,
            {Spelled(i + 1), couples::SpokenName(a->teamleadername, a->teamleadernamepinyin),
             Spelled(a->teamcombat)});
      break;
    }
    case Menu::LastRank: {
      if (mFirstInPage) {
        text += ProjectUtils::GetPageTips(mPage) + ",";
        mFirstInPage = false;
      }
      const int i = mfightrankindex + mPage * c;
      if (const SpouseRank* r = At(mfightRankslist, i)) {
        if (const int title = RankTitle(i)) text += Utils::GetTTSText(title);
        text +=
            Utils::GetTTSText(TTS_PLAYER, {couples::SpokenName(r->rolename1, r->rolenamepinyin1)}) +
            Utils::GetTTSText(TTS_PLAYER, {couples::SpokenName(r->rolename2, r->rolenamepinyin2)});
      }
      break;
    }
    case Menu::Reward:
      if (mFirstInPage) {
        text += ProjectUtils::GetPageTips(mPage) + ",";
        mFirstInPage = false;
      }
      text += Line(mRewardListTTS, mRewardListIndex + mPage * c);
      break;
    case Menu::Apply:
    case Menu::GoFOP:
      break;
    default:
      text = IsBracket(mMenu) ? Line(mCounterListTTS, mCounterindex) : Line(mBetListTTS, mBetindex);
      break;
  }
  SpeakTip(text);
}

// --- Gestures --------------------------------------------------------------------------------

void SpouseFightPanel::OnTouchSelect(int index) {
  switch (mMenu) {
    case Menu::Menu:
      mMenuTypeIndex = index;
      break;
    case Menu::CheckTeam:
      mapplyinfoindex = index;
      break;
    case Menu::CheckFight:
      mCheckFightTypeIndex = index;
      break;
    case Menu::LastRank:
      mfightrankindex = index;
      break;
    case Menu::Reward:
      mRewardListIndex = index;
      break;
    case Menu::Apply:
    case Menu::GoFOP:
      break;
    default:
      if (IsBracket(mMenu))
        mCounterindex = index;
      else
        mBetindex = index;
      break;
  }
  mFirstTime = false;
  tips();
}

bool SpouseFightPanel::IsPagedList() const {
  return mMenu == Menu::CheckTeam || mMenu == Menu::LastRank || mMenu == Menu::Reward;
}

void SpouseFightPanel::Refill() {
  switch (mMenu) {
    case Menu::LastRank:
      mfightrankindex = 0;
      filllastrankList(0);
      break;
    case Menu::CheckTeam:
      mapplyinfoindex = 0;
      fillAppliedTeamsList(0);
      break;
    case Menu::Reward:
      mRewardListIndex = 0;
      fillRewardList(0);
      break;
    default:
      break;
  }
}

bool SpouseFightPanel::OnSwipeLeft2Fingers() {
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

bool SpouseFightPanel::OnSwipeRight2Fingers(bool twoFingers) {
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

void SpouseFightPanel::OnStepBack() {
  switch (mMenu) {
    case Menu::Menu:
      Hide();
      return;
    case Menu::CheckTeam:
    case Menu::LastRank:
    case Menu::Reward:
    case Menu::CheckFight:
      toMenu();
      return;
    case Menu::Apply:
    case Menu::GoFOP:
      return;
    default:
      break;
  }
  if (IsBracket(mMenu)) {
    toCheckFight();
    return;
  }
  // A bet list: back to its stage's bracket, asked for again.
  const int stage = StageOfBet(mMenu);
  mMenu = BracketOf(stage);
  mPage = 0;
  mPageNum = 1;
  ShowBar();
  // The bars show the lines held until the reply refills them.
  fillCounterTeamsList(mCounterindex);
  SpouseFightMgr::Instance().CheckSpouseBattleRecord(stage);
  tips();
}

void SpouseFightPanel::OnDoubleTap() {
  SpouseFightMgr& mgr = SpouseFightMgr::Instance();
  if (mMenu == Menu::Menu) {
    switch (static_cast<MenuType>(mMenuTypeIndex)) {
      case MenuType::ApplyFight:
        mgr.ApplySpouse();
        break;
      case MenuType::CheckTeam:
        mgr.CheckSpouseHasAppliedTeams();
        break;
      case MenuType::GoFOP:
        mgr.GoToSpouse();
        break;
      case MenuType::LastRank:
        mgr.CheckSpouseRank();
        break;
      case MenuType::CheckFight:
        mFirstTime = true;
        toCheckFight();
        break;
      case MenuType::Reward:
        ShowBar();
        mFirstTime = true;
        mPage = 0;
        mMenu = Menu::Reward;
        mRewardListIndex = 0;
        fillRewardList(0);
        tips();
        break;
    }
    return;
  }
  if (mMenu == Menu::CheckFight) {
    const int s = shell::StageOfCell(mCheckFightTypeIndex);
    mPage = 0;
    mPageNum = 1;
    spousefight = s;
    mMenu = BracketOf(s);
    mgr.CheckSpouseBattleRecord(s);
    return;
  }
  if (IsBracket(mMenu)) {
    openBetList();
    return;
  }
  if (IsBet(mMenu)) {
    const auto& list = PairingList(PairingOfBet(mMenu));
    if (const SpouseLeaderInfo* c = At(list, mBetindex))
      mgr.SpouseBet(StageOfBet(mMenu), c->leaderid);
  }
}

// --- Replies ---------------------------------------------------------------------------------

void SpouseFightPanel::OnApplySpouseFight(int result) {
  const int id = ApplyText(result);
  SpeakTip(id ? Utils::GetTTSText(id) : std::string());
}

void SpouseFightPanel::OnGoToSpouseFOP(int result) {
  const int id = GoText(result);
  const std::string text = id ? Utils::GetTTSText(id) : std::string();
  if (result == SGoToSpouse::Success) {
    ViewManager& views = ViewManager::GetInstance();
    views.HideAll();
    views.ShowView("MistPanel", -1, {}, false, true);
    views.ShowView("TeamChatPanel", -1, {}, false, true);
    Say(text);
    return;
  }
  SpeakTip(text);
}

void SpouseFightPanel::OnSpouseBet(int result) {
  const int id = BetText(result);
  SpeakTip(id ? Utils::GetTTSText(id) : std::string());
}

void SpouseFightPanel::OnCheckSpouseBattleRecord(const SCheckSpouseBattleRecord& msg) {
  if (msg.checkcounterresult == SCheckSpouseBattleRecord::Defeat || msg.Empty()) {
    Say(Utils::GetTTSText(couples::TTS_NOBATTLERECORD));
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

void SpouseFightPanel::OnSCheckSpouseHasAppliedTeams() {
  const auto& list = SpouseFightMgr::Instance().GetListSpouseApplyinfo();
  if (list.empty()) {
    Say(Utils::GetTTSText(TTS_NOAPPLYTEAM));
    return;
  }
  mapplyinfolist = list;
  ShowBar();
  mapplyinfoindex = 0;
  mMenu = Menu::CheckTeam;
  mPage = 0;
  fillAppliedTeamsList(0);
  mFirstTime = true;
  tips();
}

void SpouseFightPanel::OnSCheckSpouseRank() {
  const auto& list = SpouseFightMgr::Instance().GetListSpouseRank();
  if (list.empty()) {
    Say(Utils::GetTTSText(TTS_NORANK));
    return;
  }
  mfightRankslist = list;
  ShowBar();
  mMenu = Menu::LastRank;
  mfightrankindex = 0;
  mPage = 0;
  filllastrankList(0);
  mFirstTime = true;
  tips();
}
