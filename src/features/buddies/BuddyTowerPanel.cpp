/*
 * Runs the panel as a state machine: mMenu names the present level and decides which entry tips()
 * speaks, which index a touch moves, where a step back leads and what a double tap does. The show
 * methods set the level, clear mWaiting and rebuild its entries, but stay silent, so their callers
 * speak afterwards. Requests pass their outcome through Sent(), which starts a wait; the reply
 * handlers end it directly, through a show method, or when a speech begun by SpeakThen() has
 * finished.
 */
#include "features/buddies/BuddyTowerPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/BuddyTables.h"
#include "config/Consts.h"
#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "config/RoleEnums.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "features/buddies/BuddyMgr.h"
#include "features/buddies/BuddyTowerMgr.h"
#include "hub/IBag.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace buddies {

using namespace buddytower::msg;

namespace {

// An index outside the list gives an empty text instead of an invalid access, so tips() can ask
// for any level's entry without checking that its list has been filled.
std::string At(const std::vector<std::string>& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return {};
  return list[static_cast<std::size_t>(i)];
}

// Used for the spoken arguments; the shown ones are made with std::to_string, which is why calls
// to Add() pass each number twice.
std::string N(long long v) {
  return Utils::GetNumberTTSText(v, false);
}

BuddyTowerMgr& Tower() {
  return BuddyTowerMgr::Instance();
}

void Log(const char* method, const std::string& message) {
  engine::Log::Error(std::string("[BuddyTowerPanel.") + method + "] " + message);
}

// What a bar says of a buddy: its name (shown and spoken), level, hit points left and tower
// combat power rounded half up.
struct BuddyFacts {
  std::string name, nameTts;
  int level = 0;
  int hp = 0;
  int combat = 0;
};

// Each source is asked on its own, and a miss is logged and leaves the defaults. A buddy with a
// config row but no owned record still gets a bar, with its name and hit points, level 0 and
// combat 0.
BuddyFacts Facts(int buddyCfgId) {
  BuddyFacts f;
  if (const cfg::BuddyCfg* row = cfg::BuddyCfg::Get(buddyCfgId)) {
    f.name = row->name;
    f.nameTts = Utils::GetTTSText(row->name, row->pinyin);
  } else {
    Log("Facts", "no BuddyCfg row " + std::to_string(buddyCfgId));
  }
  f.hp = Tower().GetLeftHp(buddyCfgId);
  if (const auto* info = BuddyMgr::Instance().GetBuddyInfo(buddyCfgId)) {
    f.level = info->level;
    // Adding 0.5 before the cast does the rounding: 120.4 becomes 120.9 and is cut to 120, while
    // 120.5 becomes 121. The cast cuts toward zero, so this works for values that are not
    // negative.
    f.combat = static_cast<int>(
        Tower().GetBuddyTowerCombat(buddyCfgId, info->star, info->level, info->steplevel) + 0.5);
  } else {
    Log("Facts", "buddy " + std::to_string(buddyCfgId) + " is not owned");
  }
  return f;
}

// Fills two text lists with the shown and the spoken form of one text id.
void Add(std::vector<std::string>& shown, std::vector<std::string>& spoken, int id,
         const Utils::TextArgs& shownArgs, const Utils::TextArgs& spokenArgs) {
  // Pushing to both lists in one place keeps them equally long, so one index finds an entry's
  // label and its spoken form.
  shown.push_back(Utils::GetString(id, shownArgs));
  spoken.push_back(Utils::GetTTSText(id, spokenArgs));
}

}  // namespace

void BuddyTowerPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  ViewManager::GetInstance().addView(this);
}

void BuddyTowerPanel::onInit() {
  InitMenuAndList();
}

// Only the presence of a parameter matters here; its content is not read. The level is built
// before tips() is called, because tips() takes its text from that level's list and index.
void BuddyTowerPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnSwipeRight2Fingers(twoFingers); });
  Join(BuddyTowerEvent::OnPreEnterBuddyTowerBattle,
       [this](int result) { OnSPreEnterBuddyTowerBattle(result); });
  Join(BuddyTowerEvent::OnAddBattleBuddy, [this](int result) { OnSAddBattleBuddy(result); });
  Join(BuddyTowerEvent::OnReFreshPropAdd, [this] { OnSReFreshPropAdd(); });
  Join(BuddyTowerEvent::OnAgainReFreshPropAdd, [this] { OnSAgainReFreshPropAdd(); });
  Join(BuddyTowerEvent::OnSelectPropAdd, [this] { OnSelectPropAdd(); });
  Join(BuddyTowerEvent::OnCheckPropAdd, [this](const SCheckPropAdd& m) { OnSCheckPropAdd(m); });
  Join(BuddyTowerEvent::OnBuddyHpReset, [this](int result) { OnSBuddyHpReset(result); });
  mWaiting = false;
  mFirstInPage = true;
  mPage = 0;
  // mMenu outlives a hide. OnMenuDoubleTap() sets it to Shop before opening the child view, and
  // that value brings the player back to the main menu even when no parameter comes with the new
  // showing.
  if (param.has_value() || mMenu == Menu::Shop)
    showMenu(0);
  else
    showBattleMenu(0);
  tips();
}

// Counterpart of the Join calls in onShow(), whose callbacks capture this. They are joined afresh
// at each showing.
void BuddyTowerPanel::onHide(ui::ViewType) {
  LeaveAll();
}

const std::vector<std::string>& BuddyTowerPanel::SpokenEntries() const {
  // The method returns a reference, so levels without a spoken list need an object that outlives
  // the call. The main menu is one of them: tips() makes its text straight from the ids in
  // mMenuTypeList.
  static const std::vector<std::string> none;
  switch (mMenu) {
    case Menu::Start:
      return mBattleMenuTypeListTts;
    case Menu::SelectBuddy:
      return mSelectBuddyPostionTts;
    case Menu::RealSelectBuddy:
      return mOtherBuddyTts;
    case Menu::SelectBuff:
      return mSelectBuffMenuTypeListTts;
    default:
      return none;
  }
}

// --- Levels ----------------------------------------------------------------------------------

void BuddyTowerPanel::showMenu(int index) {
  mMenu = Menu::Menu;
  mWaiting = false;
  ShowGrid();
  // The order must match MenuType, because OnMenuDoubleTap() casts the selected index to that
  // enum: entry 1 is the shop and MenuType::Shop is 1.
  mMenuTypeList = {TTS_START, TTS_SHOP, TTS_PLAYEXPLAIN};
  mMenuTypeIndex = index;
  mShown.clear();
  for (int id : mMenuTypeList) mShown.push_back(Utils::GetString(id));
  // mShown is complete by now, so Entries() gives the right texts even when there is no grid to
  // fill. The other levels keep the same order.
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(static_cast<int>(mMenuTypeList.size()), mMenuTypeIndex, TTS_MENU_LEVEL);
  for (int i = 0; i < static_cast<int>(mShown.size()); ++i) mTouchMenu->SetLabel(i, mShown[i]);
}

void BuddyTowerPanel::showBattleMenu(int index) {
  mMenu = Menu::Start;
  mWaiting = false;
  mPage = 0;
  ShowGrid();
  mBattleMenuTypeIndex = index;
  mBattleMenuTypeList.clear();
  mBattleMenuTypeListTts.clear();
  const int floor = Tower().curFloor();
  Add(mBattleMenuTypeList, mBattleMenuTypeListTts, TTS_ENTERBATTLE, {std::to_string(floor)},
      {N(floor)});
  // After the battle entry at 0, these follow the order of BattleMenuType, to which
  // OnBattleMenuDoubleTap() casts the index; the last, TTS_HPRESET, lands at 4, the value of
  // HpReset. A new entry needs a change in both places.
  for (int id : {TTS_SELECTBUDDY, TTS_SELECTBUFF, TTS_CHECKBUFF, TTS_HPRESET})
    Add(mBattleMenuTypeList, mBattleMenuTypeListTts, id, {}, {});
  mShown = mBattleMenuTypeList;
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(static_cast<int>(mShown.size()), mBattleMenuTypeIndex, TTS_MENU_LEVEL);
  for (int i = 0; i < static_cast<int>(mShown.size()); ++i) mTouchMenu->SetLabel(i, mShown[i]);
}

void BuddyTowerPanel::showBuddyPosition(int index) {
  mMenu = Menu::SelectBuddy;
  mWaiting = false;
  ShowBar();
  fillBuddyPosition(index);
}

void BuddyTowerPanel::fillBuddyPosition(int index) {
  const auto& lineup = Tower().GetTowerBuddyCfgIdList();
  const int col = ListCol();
  const int size = static_cast<int>(lineup.size());
  mPageNum = shell::Pager(size, col).Pages();
  // Bars count from 0 and positions from 1: bar 0 is position 1. OnDoubleTap() adds the 1 back
  // when it sends the choice.
  mSelectBuddyIndex = std::clamp(index, 0, 2);
  // The buddy standing at each position; of two at one position the later one counts.
  int at[3] = {0, 0, 0};
  for (int id : lineup) {
    const auto* info = Tower().GetBuddyTowerInfo(id);
    // A buddy without a tower record, or with a position outside 1 to 3, gets no bar. The range
    // test also guards the array: position 3 writes at[2], the last element.
    if (info != nullptr && info->position >= 1 && info->position <= 3) at[info->position - 1] = id;
  }
  mSelectBuddyPostion.clear();
  mSelectBuddyPostionTts.clear();
  for (int p = 1; p <= 3; ++p) {
    const int id = at[p - 1];
    // 0 is the starting value of at[], so here it means that nobody stands at this position.
    if (id == 0) {
      Add(mSelectBuddyPostion, mSelectBuddyPostionTts, TTS_NOFIGHT, {std::to_string(p)}, {N(p)});
      continue;
    }
    const BuddyFacts f = Facts(id);
    // A buddy with no hit points left still holds its position, but gets a text without the hit
    // point argument.
    if (f.hp < 1)
      Add(mSelectBuddyPostion, mSelectBuddyPostionTts, TTS_ISFIGHT_BUDDYDIE,
          {std::to_string(p), f.name, std::to_string(f.combat)}, {N(p), f.nameTts, N(f.combat)});
    else
      Add(mSelectBuddyPostion, mSelectBuddyPostionTts, TTS_ISFIGHT_BUDDYHP,
          {std::to_string(p), f.name, std::to_string(f.hp), std::to_string(f.combat)},
          {N(p), f.nameTts, N(f.hp), N(f.combat)});
  }
  mShown = mSelectBuddyPostion;
  if (mTouchList == nullptr) return;
  mTouchList->Init(3, mSelectBuddyIndex, true, true);
  for (int i = 0; i < 3; ++i) mTouchList->SetLabel(i, mShown[i]);
}

void BuddyTowerPanel::showOtherBuddy(int index) {
  mMenu = Menu::RealSelectBuddy;
  mWaiting = false;
  ShowBar();
  fillOtherBuddy(index);
}

void BuddyTowerPanel::fillOtherBuddy(int index) {
  const int col = ListCol();
  const int count = static_cast<int>(mOtherBuddyCfgIdList.size());
  const shell::Pager pager(count, col);
  mPageNum = pager.Pages();
  // The list may have changed since mPage was set, so the page is fitted to the present count
  // before the slice is taken. With 23 buddies and 10 bars to a page, page 2 starts at entry 20
  // and holds 3 bars.
  mPage = pager.Within(mPage);
  const int first = pager.First(mPage);
  const int onPage = pager.Size(mPage);
  // The inner max matters for an empty page: onPage - 1 would be -1, and std::clamp is undefined
  // when its upper bound lies below the lower one.
  mOtherBuddyIndex = std::clamp(index, 0, std::max(0, onPage - 1));
  // These lists hold the present page only, so mOtherBuddyIndex counts within the page and not
  // within mOtherBuddyCfgIdList.
  mOtherBuddy.clear();
  mOtherBuddyTts.clear();
  for (int i = first; i < first + onPage; ++i) {
    const BuddyFacts f = Facts(mOtherBuddyCfgIdList[static_cast<std::size_t>(i)]);
    if (f.hp < 1)
      Add(mOtherBuddy, mOtherBuddyTts, TTS_NOT_SELECT,
          {f.name, std::to_string(f.level), std::to_string(f.combat)},
          {f.nameTts, N(f.level), N(f.combat)});
    else
      Add(mOtherBuddy, mOtherBuddyTts, TTS_CAN_SELECT,
          {f.name, std::to_string(f.level), std::to_string(f.hp), std::to_string(f.combat)},
          {f.nameTts, N(f.level), N(f.hp), N(f.combat)});
  }
  mShown = mOtherBuddy;
  if (mTouchList == nullptr) return;
  mTouchList->Init(onPage, mOtherBuddyIndex, true, true);
  for (int i = 0; i < onPage; ++i) mTouchList->SetLabel(i, mShown[static_cast<std::size_t>(i)]);
}

void BuddyTowerPanel::showSelectBuff(int index) {
  mMenu = Menu::SelectBuff;
  mWaiting = false;
  ShowGrid();
  const std::vector<int>& offered = Tower().GetPropBuffIdList();
  engine::Log::Error("BuddyTowerMgr.Intance.mPropBuffIdList=" + std::to_string(offered.size()));
  mSelectBuffMenuTypeList.clear();
  mSelectBuffMenuTypeListTts.clear();
  mBuffIdList.clear();
  for (int id : offered) {
    const cfg::BuddyTowerBuffCfg* buff = cfg::BuddyTowerBuffCfg::Get(id);
    // An offered id without a row is left out of the texts and of mBuffIdList alike, so it cannot
    // shift the entries after it.
    if (buff == nullptr) {
      Log("showSelectBuff", "no BuddyTowerBuffCfg row " + std::to_string(id));
      continue;
    }
    const int percent = cfg::BuddyTowerBuffCfg::SpokenPercent(*buff);
    Add(mSelectBuffMenuTypeList, mSelectBuffMenuTypeListTts, TTS_PROP_ADD_NUM,
        {BuddyTowerMgr::GetPropName(buff->proptype, false), std::to_string(percent)},
        {BuddyTowerMgr::GetPropName(buff->proptype, true), N(percent)});
    // Pushed only together with a text, so entry i of the grid is mBuffIdList[i]. If 5, 9 and 12
    // are offered and 9 has no row, the ids are 5 and 12 at entries 0 and 1, and the refresh entry
    // follows at 2.
    mBuffIdList.push_back(id);
  }
  // The refresh entry must stay last: OnSelectBuffDoubleTap() knows it by its index being equal to
  // mBuffIdList.size(). It also keeps the count at 1 or more, so the clamp below has a valid range
  // when no buff is offered.
  Add(mSelectBuffMenuTypeList, mSelectBuffMenuTypeListTts, TTS_REFRESH, {}, {});
  const int entries = static_cast<int>(mSelectBuffMenuTypeList.size());
  engine::Log::Error("mSelectBuffMenuTypeList=" + std::to_string(entries));
  mSelectBuffIndex = std::clamp(index, 0, entries - 1);
  mShown = mSelectBuffMenuTypeList;
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(entries, mSelectBuffIndex, TTS_MENU_LEVEL);
  for (int i = 0; i < entries; ++i) mTouchMenu->SetLabel(i, mShown[static_cast<std::size_t>(i)]);
}

// --- Speech ----------------------------------------------------------------------------------

void BuddyTowerPanel::tips(const std::string& before) {
  // What is passed in comes first in the same speech, so a refusal and the entry the player is
  // back on are heard together.
  std::string text = before;
  switch (mMenu) {
    case Menu::Menu:
      if (mMenuTypeIndex >= 0 && mMenuTypeIndex < static_cast<int>(mMenuTypeList.size()))
        text += Utils::GetTTSText(mMenuTypeList[static_cast<std::size_t>(mMenuTypeIndex)]);
      text += ",";
      break;
    case Menu::Start:
      text += At(mBattleMenuTypeListTts, mBattleMenuTypeIndex) + ",";
      break;
    case Menu::SelectBuddy:
      text += At(mSelectBuddyPostionTts, mSelectBuddyIndex) + ",";
      break;
    case Menu::RealSelectBuddy:
      // The page is announced with the first bar spoken after the level opens or a page turns.
      // Clearing the flag keeps it from being repeated at each move between bars.
      if (mFirstInPage) {
        text += ProjectUtils::GetPageTips(mPage);
        mFirstInPage = false;
      }
      text += At(mOtherBuddyTts, mOtherBuddyIndex) + ",";
      break;
    case Menu::SelectBuff:
      text += At(mSelectBuffMenuTypeListTts, mSelectBuffIndex) + ",";
      break;
    // The confirmation levels and the shop have no entry to read, so only the text passed in is
    // spoken.
    default:
      break;
  }
  SpeakTip(text);
}

void BuddyTowerPanel::SpeakThen(const std::string& text, std::function<void()> then) {
  mWaiting = true;
  // Copied now because the callback runs later, when mMenu may have changed. A step back during
  // the speech changes the level and clears mWaiting through the show method it calls, and the
  // comparison then keeps `then` from overriding it.
  const Menu level = mMenu;
  WhenSpoken(SpeakTip(text), [this, level, then = std::move(then)] {
    // The panel has gone, or a swipe has led elsewhere meanwhile: that stays.
    if (!IsShow() || mMenu != level) return;
    // Cleared before `then` runs, so that a wait started inside it would not be wiped out.
    mWaiting = false;
    then();
  });
}

// `sent` is the request's own result, so the request has already been made when this runs.
bool BuddyTowerPanel::Sent(bool sent, bool awaits, const std::function<void()>& restore) {
  if (sent) {
    mWaiting = awaits;
    return true;
  }
  // Must come before tips(), which chooses its text by the level and index that this call
  // restores. If the confirmed battle entry is refused, the refusal is followed by entry 0 of the
  // battle menu.
  restore();
  tips(Utils::GetTTSText(TTS_NOT_SENT) + ",");
  return false;
}

// --- Gestures --------------------------------------------------------------------------------

void BuddyTowerPanel::OnTouchSelect(int inc) {
  // Despite its name, inc is the newly selected index and not a step. Each level stores it in its
  // own field, so moving in one list leaves the selections of the others alone.
  switch (mMenu) {
    case Menu::Menu:
      mMenuTypeIndex = inc;
      break;
    case Menu::Start:
      mBattleMenuTypeIndex = inc;
      break;
    case Menu::SelectBuddy:
      mSelectBuddyIndex = inc;
      break;
    case Menu::RealSelectBuddy:
      mOtherBuddyIndex = inc;
      break;
    case Menu::SelectBuff:
      mSelectBuffIndex = inc;
      break;
    default:
      break;
  }
  tips();
}

// mWaiting is not tested here, so the player can always leave a wait; the show methods called
// below clear it.
void BuddyTowerPanel::OnStepBack() {
  switch (mMenu) {
    case Menu::Menu:
      // Returns at once so that nothing is spoken for a panel that is being hidden.
      Hide();
      return;
    case Menu::Start:
    case Menu::Shop:  // the shop did not open: back to the main menu
      showMenu(0);
      break;
    case Menu::RealBattle:
    case Menu::SelectBuddy:
    case Menu::SelectBuff:
    case Menu::ConfirmSetBuddyHp:
      showBattleMenu(0);
      break;
    case Menu::RealSelectBuddy:
      // Goes back to the position the player was filling, not to the first one.
      showBuddyPosition(mSelectBuddyIndex);
      break;
    case Menu::ConfirmSelectBuff:
      showSelectBuff(0);
      break;
  }
  tips();
}

void BuddyTowerPanel::OnDoubleTap() {
  if (mWaiting) return;
  switch (mMenu) {
    case Menu::Menu:
      OnMenuDoubleTap();
      break;
    case Menu::Start:
      OnBattleMenuDoubleTap();
      break;
    case Menu::RealBattle:
      Sent(Tower().RealEnterBuddyTowerBattle(Tower().curFloor()), true,
           [this] { showBattleMenu(0); });
      break;
    case Menu::SelectBuddy:
      // Paging and selection work on this copy, which is fetched anew on each entry from the
      // positions. When it is empty the level has not changed yet, so the player stays on the
      // position bars.
      mOtherBuddyCfgIdList = Tower().GetOtherBuddyTowerCfgIdList();
      if (mOtherBuddyCfgIdList.empty()) {
        SpeakTip(Utils::GetTTSText(TTS_NOOTHER_BUDDY));
        return;
      }
      mPage = 0;
      mFirstInPage = true;
      showOtherBuddy(0);
      tips();
      break;
    case Menu::RealSelectBuddy: {
      // Turns the bar's index within the page into an index in the whole list: bar 3 on page 2,
      // with 10 bars to a page, is entry 23.
      const int i = mOtherBuddyIndex + mPage * ListCol();
      if (i < 0 || i >= static_cast<int>(mOtherBuddyCfgIdList.size())) return;
      const int id = mOtherBuddyCfgIdList[static_cast<std::size_t>(i)];
      // Tested before sending, so a buddy without hit points costs no request, and the player can
      // pick another at once.
      if (Tower().GetLeftHp(id) <= 0) {
        SpeakTip(Utils::GetTTSText(TTS_BUDDYDIE_NOTBATTLE));
        return;
      }
      // The second argument is the position, counted from 1. On a refusal the same page and bar
      // are shown again, because mPage has not been touched.
      Sent(Tower().AddBattleBuddy(id, mSelectBuddyIndex + 1), true,
           [this] { showOtherBuddy(mOtherBuddyIndex); });
      break;
    }
    case Menu::SelectBuff:
      OnSelectBuffDoubleTap();
      break;
    case Menu::ConfirmSelectBuff:
      Sent(Tower().AgainReFreshPropAdd(), true, [this] { showSelectBuff(0); });
      break;
    case Menu::ConfirmSetBuddyHp:
      Sent(Tower().BuddyHpReset(), true, [this] { showBattleMenu(0); });
      break;
    case Menu::Shop:
      break;
  }
}

void BuddyTowerPanel::OnMenuDoubleTap() {
  switch (static_cast<MenuType>(mMenuTypeIndex)) {
    case MenuType::Start: {
      const int floor = Tower().curFloor();
      // The level stays at the main menu until the floor has been spoken. A step back in that time
      // hides the panel, and the battle menu then does not open.
      SpeakThen(Utils::GetTTSText(TTS_CURFLOOR, {N(floor)}), [this] {
        showBattleMenu(0);
        tips();
      });
      break;
    }
    case MenuType::Shop:
      // Set before the child opens, because onShow() reads it on the way back. If the child does
      // not open, OnStepBack() uses the same value to return to the main menu.
      mMenu = Menu::Shop;
      ShowChildView("FormulaPanel", -1,
                    std::any(static_cast<int>(cfg::FormulaAppearLocation::BuddyTower)));
      break;
    case MenuType::PlayExplain: {
      const std::string intro = hub::Guide().GetIntro(cfg::FunctionExplainType::BuddyTower);
      if (intro.empty())
        tips();  // no explanation to give: the entry is said again rather than silence
      else
        SpeakTip(intro);
      break;
    }
  }
}

void BuddyTowerPanel::OnBattleMenuDoubleTap() {
  BuddyTowerMgr& tower = Tower();
  switch (static_cast<BattleMenuType>(mBattleMenuTypeIndex)) {
    case BattleMenuType::EnterBattle: {
      if (cfg::BuddyTowerCfg::Finished(tower.curFloor())) {
        SpeakTip(Utils::GetTTSText(TTS_HAS_MAX_FLOOR));
        return;
      }
      // One buddy with hit points is enough: 0, 0 and 35 pass, while three zeros are turned away.
      // The sum is kept in a long long.
      long long hp = 0;
      for (int id : tower.GetTowerBuddyCfgIdList()) hp += tower.GetLeftHp(id);
      if (tower.GetTowerBuddyCfgIdList().empty() || hp <= 0) {
        SpeakTip(Utils::GetTTSText(TTS_NO_BUDDY));
        return;
      }
      // Both are hidden for the wait and for a possible confirmation by speech. Whatever leads
      // back to the battle menu must show the grid again, as showBattleMenu() does.
      HideBoth();
      Sent(tower.PreEnterBuddyTowerBattle(tower.curFloor()), true,
           [this] { showBattleMenu(mBattleMenuTypeIndex); });
      break;
    }
    case BattleMenuType::SelectBuddy:
      showBuddyPosition(0);
      tips();
      break;
    case BattleMenuType::SelectBuff:
      // A buff id of 1 or more means that this floor's buff has been chosen, so no new offer is
      // requested.
      if (tower.GetCurFloorBuffid(tower.curFloor()) >= 1) {
        SpeakTip(Utils::GetTTSText(TTS_HAS_SELECT_BUFF));
        return;
      }
      Sent(tower.ReFreshPropAdd(), true, [this] { showBattleMenu(mBattleMenuTypeIndex); });
      break;
    case BattleMenuType::CheckBuff:
      Sent(tower.CheckPropAdd(), true, [this] { showBattleMenu(mBattleMenuTypeIndex); });
      break;
    case BattleMenuType::HpReset: {
      if (tower.hpreset()) {
        ShowGrid();
        SpeakTip(Utils::GetTTSText(TTS_DAY_ONE_HPRESET));
        return;
      }
      const int item = cfg::Consts::BUDDY_TOWER_SETBUDDYHP_ITEM;
      const std::int64_t need = cfg::Consts::BUDDY_TOWER_SETBUDDYHP_ITEM_NUM;
      // Holding exactly the needed number is enough. The shortage is spoken before any
      // confirmation is asked for.
      if (hub::Bag().GetItemNum(item) < need) {
        ShowGrid();
        SpeakTip(Utils::GetTTSText(TTS_SET_BUDDYHP_ITEM_LOW));
        return;
      }
      std::string name;
      if (const cfg::ItemCfg* row = cfg::ItemCfg::Get(item))
        name = Utils::GetTTSText(row->name, row->namePinyin);
      else
        Log("OnBattleMenuDoubleTap", "no ItemCfg row " + std::to_string(item));
      // Nothing is sent yet. Only the level changes and mWaiting stays false, so that the next
      // double tap gets through and sends BuddyHpReset().
      mMenu = Menu::ConfirmSetBuddyHp;
      HideBoth();
      SpeakTip(Utils::GetTTSText(TTS_CONFIRM_SET_BUDDYHP, {N(need), name}));
      break;
    }
  }
}

void BuddyTowerPanel::OnSelectBuffDoubleTap() {
  const int buffs = static_cast<int>(mBuffIdList.size());
  // With 3 buffs, entries 0 to 2 are buffs and 3 is the refresh entry. With none, the refresh
  // entry is 0.
  if (mSelectBuffIndex == buffs) {
    const std::int64_t gold = hub::Role().Gold();
    const std::int64_t price = cfg::Consts::BUDDY_TOWER_REFRESH_GOLD;
    if (gold < price) {
      SpeakTip(Utils::GetTTSText(TTS_GOLD_LOW));
      return;
    }
    // The price is only announced here; the request goes out with the double tap on the
    // confirmation level. A step back from there shows the offer again and sends nothing.
    mMenu = Menu::ConfirmSelectBuff;
    HideBoth();
    SpeakTip(Utils::GetTTSText(TTS_CONFIRM_REFRESH, {N(price)}));
    return;
  }
  // Keeps the lookup below inside mBuffIdList; the index equal to its size has already been
  // handled above.
  if (mSelectBuffIndex < 0 || mSelectBuffIndex > buffs) return;
  Sent(Tower().SelectPropAdd(mBuffIdList[static_cast<std::size_t>(mSelectBuffIndex)]), true,
       [this] { showSelectBuff(mSelectBuffIndex); });
}

// --- Pages of the bar row --------------------------------------------------------------------

bool BuddyTowerPanel::OnSwipeLeft2Fingers() {
  const std::optional<int> next = shell::TurnPage(mPage, +1, mPageNum);
  // No page lies in that direction: mPage and the bars stay as they are, and false tells the
  // caller that nothing was turned.
  if (!next) return false;
  mPage = *next;
  mFirstInPage = true;
  // Only the buddies to place are cut into pages, so only they are refilled, with the new page's
  // first bar selected.
  if (mMenu == Menu::RealSelectBuddy) fillOtherBuddy(0);
  tips();
  return true;
}

bool BuddyTowerPanel::OnSwipeRight2Fingers(bool twoFingers) {
  const std::optional<int> prev = shell::TurnPage(mPage, -1, mPageNum);
  if (!prev) return false;
  mPage = *prev;
  mFirstInPage = true;
  if (mMenu == Menu::RealSelectBuddy) fillOtherBuddy(0);
  // A one-finger swipe past the first bar: the row selects the page's last bar and speaks it
  // through its selection; two fingers select nothing, so the page is spoken here.
  if (twoFingers) tips();
  return true;
}

// --- Replies ---------------------------------------------------------------------------------

void BuddyTowerPanel::OnSPreEnterBuddyTowerBattle(int result) {
  // Cleared before the result is looked at, because a warned entry needs a second double tap,
  // which a wait would swallow.
  mWaiting = false;
  switch (result) {
    case SPreEnterBuddyTowerBattle::NoBuddy:
      // Nothing to confirm: the battle menu stays.
      showBattleMenu(mBattleMenuTypeIndex);
      SpeakTip(Utils::GetTTSText(TTS_NO_BUDDY));
      return;
    case SPreEnterBuddyTowerBattle::NoPropAdd:
    case SPreEnterBuddyTowerBattle::BuddyIsLow:
      // At this level a double tap sends RealEnterBuddyTowerBattle(), and a step back returns to
      // the battle menu.
      mMenu = Menu::RealBattle;
      HideBoth();
      SpeakTip(Utils::GetTTSText(result == SPreEnterBuddyTowerBattle::NoPropAdd ? TTS_NO_PROPADD
                                                                                : TTS_BUDDY_ISLOW));
      return;
    default:
      Log("OnSPreEnterBuddyTowerBattle", "unknown result " + std::to_string(result));
      // The grid was hidden when the request went out, so even a result that is not recognised has
      // to bring the menu back.
      showBattleMenu(mBattleMenuTypeIndex);
      tips();
      return;
  }
}

// On success SpeakThen() starts a new wait, and the position bars are rebuilt once the speech
// ends. On a defeat the level stays, so another buddy can be tried at once.
void BuddyTowerPanel::OnSAddBattleBuddy(int result) {
  mWaiting = false;
  if (result == SAddBattleBuddy::Success) {
    SpeakThen(Utils::GetTTSText(TTS_SELECT_BUDDY_SUCCESS), [this] {
      showBuddyPosition(mSelectBuddyIndex);
      tips();
    });
  } else if (result == SAddBattleBuddy::Defeat) {
    SpeakTip(Utils::GetTTSText(TTS_SELECT_BUDDY_DEFEAT));
  } else {
    Log("OnSAddBattleBuddy", "unknown result " + std::to_string(result));
  }
}

// mWaiting needs no clearing here, as showSelectBuff() does it.
void BuddyTowerPanel::OnSReFreshPropAdd() {
  showSelectBuff(0);
  tips();
}

// Comes after the confirmation level, where the grid is hidden; showSelectBuff() brings it back
// with the offer that BuddyTowerMgr now holds.
void BuddyTowerPanel::OnSAgainReFreshPropAdd() {
  showSelectBuff(0);
  tips();
}

// The wait for the reply runs on into the wait for the speech, so a double tap in between cannot
// choose a second buff.
void BuddyTowerPanel::OnSelectPropAdd() {
  SpeakThen(Utils::GetTTSText(TTS_SELECT_BUFF_SUCCESS), [this] {
    showBattleMenu(0);
    tips();
  });
}

// The level and selection are left alone: the held buffs are read out over the battle menu.
void BuddyTowerPanel::OnSCheckPropAdd(const SCheckPropAdd& msg) {
  mWaiting = false;
  SpeakTip(HeldBuffText(msg.buffids));
}

std::string BuddyTowerPanel::HeldBuffText(const std::vector<std::int32_t>& buffids) const {
  if (buffids.empty()) return Utils::GetTTSText(TTS_NO_PROP_ADD);
  const BuddyTowerMgr::BuffSums b = BuddyTowerMgr::SumBuffs(buffids, "OnSCheckPropAdd");
  std::string text = Utils::GetTTSText(TTS_CUR_BUFF);
  // The order here is the spoken order, and a property whose sum is not above 0 is left out. Sums
  // are divided by 100 and spoken as whole numbers: 1500 is read as 15, and so is 1550.
  for (auto [sum, id] : {std::pair{b.hp, TTS_HEALTH_ADD_NUM}, std::pair{b.atk, TTS_BOTHATK_ADD_NUM},
                         std::pair{b.pdef, TTS_PDF_ADD_NUM}, std::pair{b.mdef, TTS_MDF_ADD_NUM}})
    if (sum > 0) text += Utils::GetTTSText(id, {N(sum / 100)});
  return text;
}

// After a defeat the level is still the confirmation, so a double tap sends the reset again and a
// step back leads to the battle menu.
void BuddyTowerPanel::OnSBuddyHpReset(int result) {
  mWaiting = false;
  if (result == SBuddyHpReset::Success) {
    SpeakThen(Utils::GetTTSText(TTS_SET_BUDDYHP_SUCCESS), [this] {
      showBattleMenu(0);
      tips();
    });
  } else if (result == SBuddyHpReset::Defeat) {
    SpeakTip(Utils::GetTTSText(TTS_SET_BUDDYHP_DEFEAT));
  } else {
    Log("OnSBuddyHpReset", "unknown result " + std::to_string(result));
  }
}

}  // namespace buddies
