/*
 * Runs the bet panel as a state machine over mMenu. Enter switches the page, fills its rows and
 * speaks Prompt; OnSelect moves the page's index, OnDoubleTap goes deeper and OnStepBack returns.
 * Bets and bet counts go through FactionFightManager: the panel enters a waiting page before it
 * asks, and the reply's event leads it out again, on to JiaBetInfo or back through BackTo. The
 * fights on show are copies in mMsgFactionFights, so a change in the manager appears once the list
 * is fetched again.
 */
#include "features/pvp/FactionBetPanel.h"

#include "app/Utils.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/pvp/ChosenName.h"
#include "features/pvp/FactionFightManager.h"
#include "hub/FactionEvents.h"
#include "hub/IRole.h"
#include "hub/ITrade.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace pvp {

using factionfight::msg::FactionFightResult;

namespace {

using M = FactionBetPanel::Menu;
using L = FactionBetPanel::FightLevelMenu;
constexpr int kCopper = 0;

FactionFightManager& Mgr() {
  return FactionFightManager::Instance();
}
std::string T(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetTTSText(id, args);
}
std::string Copper() {
  return hub::Trade().GetCurrencyType(kCopper, true);
}

}  // namespace

void FactionBetPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Grid);
  if (engine::SceneObject* info = Owner().Find("m_info")) info->SetActive(false);
  ViewManager::GetInstance().addView(this);
}

void FactionBetPanel::onInit() {
  InitMenuAndList();
}

void FactionBetPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  // The two waiting pages take no swipe. Double taps and selections are not filtered here:
  // OnDoubleTap and OnSelect ignore those pages in their own switches.
  JoinSwipe([this](const engine::Gesture& g) {
    if (mMenu != M::BetIng && mMenu != M::GetBetNum) StandardSwipe(g);
  });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int i) { OnSelect(i); });
  Join(FactionFightEvents::OnFactionFightBet, [this](int r) { OnFactionFightBet(r); });
  Join(FactionFightEvents::OnFightBetNumber,
       [this](const factionfight::msg::SFactionFightBetNumber& m) { OnFightBetNumber(m); });
  mLevelMenuIndex = 0;
  Enter(M::Menu);
}

// --- Pages -------------------------------------------------------------------------------------

void FactionBetPanel::Fill(const std::vector<std::string>& labels, int index) {
  ShowGrid();
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(static_cast<int>(labels.size()), index, 3);
  for (int i = 0; i < static_cast<int>(labels.size()); ++i) mTouchMenu->SetLabel(i, labels[i]);
}

// Fetches new copies from the manager for the division in mIsJia, so that flag must be set first.
// An empty result means the round has nothing to list.
std::vector<FactionBetPanel::Fight> FactionBetPanel::RoundFights(FightLevelMenu level) const {
  const FactionFightManager& m = Mgr();
  switch (level) {
    case L::ShiLiu:
      return mIsJia ? m.GetFactionFightJia16Info() : m.GetFactionFightYi16Info();
    case L::Ba:
      return mIsJia ? m.GetFactionFightJia8Info() : m.GetFactionFightYi8Info();
    case L::Si:
      return mIsJia ? m.GetFactionFightJia4Info() : m.GetFactionFightYi4Info();
    case L::ZuiZhong:
      return mIsJia ? m.GetFactionFightJia1Info() : m.GetFactionFightYi1Info();
  }
  return {};
}

// mMenu changes first because Prompt, at the end, picks its text by it. The caller sets the page's
// index beforehand: Enter takes it as the selected row and neither resets nor range-checks it.
void FactionBetPanel::Enter(Menu menu) {
  mMenu = menu;
  std::vector<std::string> labels;
  int index = 0;
  switch (menu) {
    case M::Menu:
      labels = {FactionFightManager::GetFightLevelDescribe(1, false),
                FactionFightManager::GetFightLevelDescribe(2, false)};
      index = mLevelMenuIndex;
      break;
    case M::Jia:
    case M::Yi:
      labels = {Utils::GetString(TTS_LEAGUE_NEWS)};
      // Yi has the news row alone, so mMenuTypeIndex has to be 0 there; OnDoubleTap and OnStepBack
      // set it before they enter Yi.
      if (menu == M::Jia) labels.push_back(Utils::GetString(TTS_BET_MENU));
      index = mMenuTypeIndex;
      break;
    case M::JiaLeagueNews:
    case M::YiLeagueNews:
      for (const Round& r : mRounds) labels.push_back(r.shown);
      index = mFightLevelIndex;
      break;
    case M::JiaBet:
    case M::JiaFightFactionList:
    case M::YiFightFactionList:
      for (std::size_t i = 0; i < mMsgFactionFights.size(); ++i)
        labels.push_back(Utils::GetString(TTS_CHANG, {static_cast<int>(i + 1)}));
      index = mBetFactionIndex;
      break;
    case M::JiaBetInfo:
      if (const Fight* f = Selected()) labels = {f->faction1Name, f->faction2Name};
      index = mBetInfoIndex;
      break;
    case M::BetIng:
    case M::GetBetNum:
      // The waiting pages have no rows and no prompt; returning here skips both Fill and SpeakTip.
      HideBoth();
      return;
  }
  Fill(labels, index);
  SpeakTip(Prompt());
}

// Null for an index outside the list, which covers an empty list. The pointer leads into
// mMsgFactionFights and is void once that list is assigned again, so it is taken anew for each
// use.
const FactionBetPanel::Fight* FactionBetPanel::Selected() const {
  if (mBetFactionIndex < 0 || mBetFactionIndex >= static_cast<int>(mMsgFactionFights.size()))
    return nullptr;
  return &mMsgFactionFights[static_cast<std::size_t>(mBetFactionIndex)];
}

// --- Speech ------------------------------------------------------------------------------------

std::string FactionBetPanel::Prompt() {
  // On pages that name no fight this may be null or left from an earlier list, and those pages do
  // not use it. The fight pages test it before they call state, which dereferences it unchecked.
  const Fight* f = Selected();
  const std::string name1 = f ? ChosenName(f->faction1Name, f->faction1Pinyin) : std::string();
  const std::string name2 = f ? ChosenName(f->faction2Name, f->faction2Pinyin) : std::string();
  // fightResult 2, for example, speaks the win text with name2. At 0 the manager's present stage
  // picks the text, and a stage that is neither prepare nor battle adds nothing. At -1 the two
  // divisions differ, since Jia alone has a bet page.
  auto state = [&](bool jia) -> std::string {
    switch (f->fightResult) {
      case 0:
        if (FactionFightManager::IsPrepareStage(Mgr().fightStage)) return T(TTS_BEIZHAN);
        if (FactionFightManager::IsBattleStage(Mgr().fightStage)) return T(TTS_FIGHT_NOW);
        return {};
      case 1:
        return T(TTS_WIN_NOW, {name1});
      case 2:
        return T(TTS_WIN_NOW, {name2});
      case -1:
        return T(jia ? TTS_BET_NOW : TTS_NOT_OPEN);
      default:
        return {};
    }
  };
  // Adds a prefix in the ZuiZhong round alone: the fight at index 0 gets one text, later ones the
  // other. The round is read from mRounds, so mFightLevelIndex must still point at the round that
  // was opened.
  auto final = [&]() -> std::string {
    const bool last = mFightLevelIndex >= 0 &&
                      mFightLevelIndex < static_cast<int>(mRounds.size()) &&
                      mRounds[static_cast<std::size_t>(mFightLevelIndex)].level == L::ZuiZhong;
    if (!last) return {};
    return T(mBetFactionIndex == 0 ? TTS_GUANGJUN : TTS_JIJUN);
  };
  switch (mMenu) {
    case M::Menu:
      return FactionFightManager::GetFightLevelDescribe(mLevelMenuIndex + 1, true);
    case M::Jia:
    case M::Yi:
      return T(mMenuTypeIndex == 0 ? TTS_LEAGUE_NEWS : TTS_BET_MENU);
    case M::JiaLeagueNews:
    case M::YiLeagueNews:
      if (mFightLevelIndex < 0 || mFightLevelIndex >= static_cast<int>(mRounds.size())) return {};
      return mRounds[static_cast<std::size_t>(mFightLevelIndex)].spoken;
    case M::JiaBet: {
      if (f == nullptr) return {};
      std::string text;
      // The stage, the heading and the stake are spoken on entry and on a repeat. OnSelect clears
      // the flag, so moving through the list speaks just the fight.
      if (mFristTime)
        text = FactionFightManager::GetFightStageDescribe(Mgr().fightStage, true) +
               T(TTS_BET_MENU) + "," +
               T(TTS_BET_COPPER, {Utils::GetNumberTTSText(Mgr().constCfg.betCopper)});
      text += T(TTS_CHANG, {Utils::GetNumberTTSText(mBetFactionIndex + 1)}) +
              T(TTS_DUIZHAN, {name1, name2}) + ",";
      if (f->yourBet == 1) text += T(TTS_YET_BET, {name1});
      if (f->yourBet == 2) text += T(TTS_YET_BET, {name2});
      if (f->yourBet == 0) text += T(TTS_BET_NOW);
      return text;
    }
    case M::JiaFightFactionList: {
      if (f == nullptr) return {};
      std::string text = final();
      // An id of 0 is an empty side: 0 and 0 take the first branch, 5 and 9 the pairing with both
      // names, 5 and 0 the last one.
      if (f->faction1Id == 0 && f->faction2Id == 0)
        text += T(TTS_NO_DUIZHAN);
      else if (f->faction1Id != 0 && f->faction2Id != 0)
        text += T(TTS_DUIZHAN, {name1, name2}) + ",";
      else
        text += T(TTS_LUN_KONG);
      return text + state(true);
    }
    case M::YiFightFactionList:
      if (f == nullptr) return {};
      return final() + T(TTS_DUIZHAN, {name1, name2}) + state(false);
    case M::JiaBetInfo: {
      if (f == nullptr || mBetInfoIndex < 0 || mBetInfoIndex > 1) return {};
      // The row index doubles as the side: with counts {12, 30}, row 1 speaks name2 and 30. A side
      // without a count is spoken as 0.
      const int count = mBetInfoIndex < static_cast<int>(mListBetFactionNum.size())
                            ? mListBetFactionNum[static_cast<std::size_t>(mBetInfoIndex)]
                            : 0;
      return T(TTS_BET_WIN, {mBetInfoIndex == 0 ? name1 : name2, Utils::GetNumberTTSText(count)});
    }
    case M::BetIng:
    case M::GetBetNum:
      return {};
  }
  return {};
}

// Setting the flag brings back the long form, so a repeat on JiaBet tells the stage and the stake
// again.
void FactionBetPanel::RepeatTip() {
  mFristTime = true;
  SpeakTip(Prompt());
}

// --- Gestures ----------------------------------------------------------------------------------

void FactionBetPanel::OnSelect(int index) {
  switch (mMenu) {
    case M::Menu:
      mLevelMenuIndex = index;
      break;
    case M::Jia:
    case M::Yi:
      mMenuTypeIndex = index;
      break;
    case M::JiaLeagueNews:
    case M::YiLeagueNews:
      mFightLevelIndex = index;
      break;
    case M::JiaBetInfo:
      mBetInfoIndex = index;
      break;
    case M::JiaBet:
    case M::JiaFightFactionList:
    case M::YiFightFactionList:
      mBetFactionIndex = index;
      break;
    case M::BetIng:
    case M::GetBetNum:
      return;
  }
  mFristTime = false;
  SpeakTip(Prompt());
}

// Row i of the news page is mRounds[i], so rounds without fights are left out of both. The numbers
// are one stage of each round, used to get its text: 7 gives (7 - 1) / 3 = 2 in the manager, its
// third round. With fights in Ba and ShiLiu alone, Ba is row 0.
void FactionBetPanel::OpenRounds(Menu target) {
  mRounds.clear();
  static constexpr std::pair<L, int> kRounds[] = {
      {L::ZuiZhong, 10}, {L::Si, 7}, {L::Ba, 4}, {L::ShiLiu, 1}};
  for (const auto& [level, stage] : kRounds)
    if (!RoundFights(level).empty())
      mRounds.push_back({level, FactionFightManager::GetFightStageDescribe(stage, false),
                         FactionFightManager::GetFightStageDescribe(stage, true)});
  // mMenu has not changed yet, so after this tip the user is still on the page the tap came from.
  if (mRounds.empty()) {
    SpeakTip(T(TTS_NO_FIGHT_LIST));
    return;
  }
  mFightLevelIndex = 0;
  Enter(target);
}

void FactionBetPanel::OnDoubleTap() {
  switch (mMenu) {
    case M::Menu:
      mIsJia = mLevelMenuIndex == 0;
      mMenuTypeIndex = 0;
      Enter(mIsJia ? M::Jia : M::Yi);
      return;
    case M::Jia:
    case M::Yi:
      if (mMenuTypeIndex == 0) {
        OpenRounds(mMenu == M::Jia ? M::JiaLeagueNews : M::YiLeagueNews);
        return;
      }
      mMsgFactionFights = Mgr().GetCurrentBetFactionFight();
      if (mMsgFactionFights.empty()) {
        SpeakTip(T(TTS_BET_LIST));
        return;
      }
      mFristTime = true;
      mBetFactionIndex = 0;
      Enter(M::JiaBet);
      return;
    case M::JiaLeagueNews:
    case M::YiLeagueNews: {
      if (mFightLevelIndex < 0 || mFightLevelIndex >= static_cast<int>(mRounds.size())) return;
      mMsgFactionFights = RoundFights(mRounds[static_cast<std::size_t>(mFightLevelIndex)].level);
      if (mMsgFactionFights.empty()) {
        SpeakTip(T(TTS_NO_FIGHT_LIST));
        return;
      }
      mBetFactionIndex = 0;
      Enter(mMenu == M::JiaLeagueNews ? M::JiaFightFactionList : M::YiFightFactionList);
      return;
    }
    case M::JiaBet: {
      const Fight* f = Selected();
      // A fight with an empty side has nobody to bet against, so the counts are not even asked.
      if (f == nullptr || f->faction1Id == 0 || f->faction2Id == 0) {
        SpeakTip(T(TTS_CAN_NOT_BET));
        return;
      }
      // The waiting page comes before the request because OnFightBetNumber drops a reply that
      // finds another page. A request the manager refuses brings no reply, so BackTo must end the
      // wait here.
      Enter(M::GetBetNum);
      if (!Mgr().GetFactionFightNumber(f->faction1Id)) BackTo(M::JiaBet, TTS_CAN_NOT_BET);
      return;
    }
    case M::JiaBetInfo: {
      const Fight* f = Selected();
      if (f == nullptr) return;
      const std::int64_t stake = Mgr().constCfg.betCopper;
      // Money and an earlier bet are checked on the client, and either refusal leaves JiaBetInfo
      // open. The earlier bet is read from the panel's copy of the fight.
      if (!hub::Role().MoneyEnough(kCopper, stake)) {
        SpeakTip(T(TTS_NO_COPPER, {Copper()}));
        return;
      }
      if (f->yourBet != 0) {
        const std::string side = f->yourBet == 1   ? ChosenName(f->faction1Name, f->faction1Pinyin)
                                 : f->yourBet == 2 ? ChosenName(f->faction2Name, f->faction2Pinyin)
                                                   : std::string();
        SpeakTip(T(TTS_YET_BET, {side}));
        return;
      }
      // The same order as for the counts: wait first, then send. Enter does not reassign
      // mMsgFactionFights, so f is still valid in the call below.
      Enter(M::BetIng);
      if (!Mgr().FactionFightBet(mBetInfoIndex == 0 ? f->faction1Id : f->faction2Id))
        BackTo(M::JiaBet, TTS_CAN_NOT_BET);
      return;
    }
    default:
      return;
  }
}

// Each step up lands on row 0 of the parent page, not on the row the user came from; the index is
// set before Enter reads it. The waiting pages ignore the gesture, so the reply still finds them.
void FactionBetPanel::OnStepBack() {
  switch (mMenu) {
    case M::Menu:
      Hide();
      return;
    case M::Jia:
    case M::Yi:
      mLevelMenuIndex = 0;
      Enter(M::Menu);
      return;
    case M::JiaLeagueNews:
    case M::JiaBet:
      mMenuTypeIndex = 0;
      Enter(M::Jia);
      return;
    case M::YiLeagueNews:
      mMenuTypeIndex = 0;
      Enter(M::Yi);
      return;
    case M::JiaFightFactionList:
    case M::YiFightFactionList:
      mFightLevelIndex = 0;
      Enter(mMenu == M::JiaFightFactionList ? M::JiaLeagueNews : M::YiLeagueNews);
      return;
    case M::JiaBetInfo:
      mBetFactionIndex = 0;
      Enter(M::JiaBet);
      return;
    case M::BetIng:
    case M::GetBetNum:
      return;
  }
}

void FactionBetPanel::OnSwipeDown() {
  ProjectUtils::CloseAllPanel(this, true, false);
}

// --- Replies -----------------------------------------------------------------------------------

// Speaks why (and more), then, once that speech has ended, the page `menu` again.
void FactionBetPanel::BackTo(Menu menu, int textId, const std::string& extra) {
  // The page change waits in the callback so that the new prompt follows the reason. Until then
  // mMenu still holds the waiting page, which keeps gestures out.
  ThenWhileShown(SpeakTip(T(textId) + extra), [this, menu] {
    if (menu == M::Menu) mLevelMenuIndex = 0;
    mFristTime = false;
    if (menu == M::JiaBet) {
      // The manager's records carry the bet just made.
      mMsgFactionFights = Mgr().GetCurrentBetFactionFight();
      mBetFactionIndex = 0;
      if (mMsgFactionFights.empty()) {
        // The bet stage ended meanwhile (its end is told): an empty list would be silent, so
        // the division's menu comes back at its bet entry.
        mMenuTypeIndex = 1;
        Enter(M::Jia);
        return;
      }
    }
    Enter(menu);
  });
}

void FactionBetPanel::OnFightBetNumber(const factionfight::msg::SFactionFightBetNumber& msg) {
  // A reply counts only on its waiting page; one that comes after the panel was reopened finds
  // M::Menu and is dropped.
  if (mMenu != M::GetBetNum) return;
  if (msg.result == FactionFightResult::Success) {
    mListBetFactionNum = {msg.faction1Number, msg.faction2Number};
    mBetInfoIndex = 0;
    Enter(M::JiaBetInfo);
    return;
  }
  // After the bet stage there is no bet list to return to, so that answer leads to the top menu;
  // other refusals go back to the list.
  BackTo(msg.result == FactionFightResult::NotBetStage ? M::Menu : M::JiaBet, TTS_NOT_CAN_BET);
}

// Any result, known or not, ends the wait through BackTo. On success the manager has stored the
// bet before raising the event, so the list BackTo fetches already tells it.
void FactionBetPanel::OnFactionFightBet(int result) {
  if (mMenu != M::BetIng) return;
  switch (result) {
    case FactionFightResult::Success:
      BackTo(M::JiaBet, TTS_BET_OK);
      return;
    case FactionFightResult::LessCopper:
      BackTo(M::JiaBet, TTS_BET_LOSE, "," + T(TTS_NO_COPPER, {Copper()}));
      return;
    case FactionFightResult::NotBetStage:
      BackTo(M::JiaBet, TTS_BET_LOSE, "," + T(TTS_NOT_BET_START));
      return;
    case FactionFightResult::AlreadyBet:
      BackTo(M::JiaBet, TTS_BET_LOSE, "," + T(TTS_YI_BET));
      return;
    default:
      BackTo(M::JiaBet, TTS_BET_LOSE);
      return;
  }
}

}  // namespace pvp
