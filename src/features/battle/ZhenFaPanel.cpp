/*
 * Drives a five-level spoken menu in which mMenu picks everything else: the index to move, the
 * list to speak and the widget to fill. Each fill method rebuilds a pair of parallel lists, one
 * shown and one spoken, then hands the shown one to fillGrid or fillBar, and tips() reads out the
 * spoken entry at the current index. Touches and page turns change only the index, while a double
 * tap or a swipe up changes mMenu. Code that opens a menu sets its index and mMenu first, then
 * fills, then calls tips(). Requests go out through ZhenFaMgr, and the answers return as events
 * joined in onShow.
 */
#include "features/battle/ZhenFaPanel.h"

#include <algorithm>
#include <cstdlib>

#include "app/Utils.h"
#include "config/BattleTables.h"
#include "config/BuddyTables.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/battle/ZhenFaMgr.h"
#include "hub/IBag.h"
#include "hub/IBuddies.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/GBindings.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace battle {

using namespace zhenfa::msg;

namespace {

ZhenFaMgr& Mgr() {
  return ZhenFaMgr::Instance();
}

// Takes a long long so that callers can pass an int that they widened before negating or adding to
// it.
std::string N(long long v) {
  return Utils::GetNumberTTSText(static_cast<std::int64_t>(v));
}

// SpokenEntries returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<std::string> kNone;

}  // namespace

// --- Life cycle ------------------------------------------------------------------------------

void ZhenFaPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList("ZhenFaPanel");
  ViewManager::GetInstance().addView(this);
}

void ZhenFaPanel::onInit() {
  InitMenuAndList();
}

void ZhenFaPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  // The three answers are joined for as long as the panel is shown and not per menu, so their
  // handlers can run while another menu than the one that sent the request is open.
  Join(ZhenFaEvent::OnUseZhenFa,
       [this](const SUseZhenFa& m) { OnUseZhenFa(m.result, m.diffcombat); });
  Join(ZhenFaEvent::OnZhenYanUpgrade,
       [this](const SZhenYanUpgrade& m) { OnZhenYanUpgrade(m.result, m.addcombat); });
  Join(ZhenFaEvent::OnSAddZhenYanBuddy,
       [this](const SAddZhenYanBuddy& m) { OnSAddZhenYanBuddy(m.addcombat); });
  // The two-finger events are static lists outside the panel, so each callback tests this handle
  // before it calls TurnPage. The result tells the event whether a page was really turned.
  engine::Handle<SpokenPanel> self(this);
  mNextToken =
      ui::TouchList::OnSwipeLeft2Fingers.Add([this, self] { return self && TurnPage(1, true); });
  mPrevToken = ui::TouchList::OnSwipeRight2Fingers.Add(
      [this, self](bool) { return self && TurnPage(-1, true); });

  // The ids must be sorted before initMenu runs, because an entry's position in the menu is also
  // its position in this list. ChosenZhenFa relies on that match.
  mZhenFaIdList = Mgr().GetZhenFaIdList();
  std::sort(mZhenFaIdList.begin(), mZhenFaIdList.end(), &ZhenFaMgr::ZhenFaIdComparer);
  ShowGrid();
  // Only the outermost index is reset here. The index of each deeper menu is set to 0 in
  // OnDoubleTap at the moment that menu is entered.
  mMenuTypeIndex = 0;
  mMenu = Menu::ZhenFa;
  initMenu();
  tips();
}

void ZhenFaPanel::onHide(ui::ViewType) {
  // These two callbacks were added straight to the static events and not through Join, so they are
  // removed by token. If they stayed, the next onShow would add a second pair and one swipe would
  // turn two pages.
  ui::TouchList::OnSwipeLeft2Fingers.Remove(mNextToken);
  ui::TouchList::OnSwipeRight2Fingers.Remove(mPrevToken);
  mNextToken = mPrevToken = 0;
}

// --- State -----------------------------------------------------------------------------------

int& ZhenFaPanel::IndexOf(Menu menu) {
  // Returns a reference so that OnTouchSelect and TurnPage can write the index of whatever menu is
  // open. Each menu has its own index, which is why going back up finds the parent's entry
  // unchanged.
  switch (menu) {
    case Menu::ZhenFaIn:
      return mZhenfaTypeIndex;
    case Menu::UpgradeZhenYan:
      return mZhenYanIndex;
    case Menu::SeclectProp:
      return mZhenYanPropIndex;
    case Menu::SeclectBuddy:
      return mBuddyIndex;
    default:
      return mMenuTypeIndex;
  }
}

int ZhenFaPanel::CurrentIndex() {
  return IndexOf(mMenu);
}

// The reference points at the panel's own list, which the next fill of that menu clears and
// rebuilds, so don't hold it across a fill.
const std::vector<std::string>& ZhenFaPanel::SpokenEntries() const {
  switch (mMenu) {
    case Menu::ZhenFa:
      return mMenuTypeTtsList;
    case Menu::ZhenFaIn:
      return mZhenfaTypeTts;
    case Menu::UpgradeZhenYan:
      return mZhenYanTts;
    case Menu::SeclectProp:
      return mZhenYanPropTts;
    case Menu::SeclectBuddy:
      return mBuddyTts;
    default:
      return kNone;
  }
}

// mMenuTypeIndex stays put while the deeper menus are open, so this names the chosen formation
// from every menu. The how-to-play entry sits one past the ids: with 8 formations its index is 8,
// which gives 0 here.
int ZhenFaPanel::ChosenZhenFa() const {
  return mMenuTypeIndex >= 0 && mMenuTypeIndex < static_cast<int>(mZhenFaIdList.size())
             ? mZhenFaIdList[static_cast<std::size_t>(mMenuTypeIndex)]
             : 0;
}

// Menu 3 has its own index, and all other menus use that of menu 4. So while a buddy is being
// picked in menu 5, this still returns the eye chosen in menu 4. An empty list gives 0.
int ZhenFaPanel::ChosenZhenYan() const {
  const int i = mMenu == Menu::UpgradeZhenYan ? mZhenYanIndex : mZhenYanPropIndex;
  return i >= 0 && i < static_cast<int>(mZhenYanIdList.size())
             ? mZhenYanIdList[static_cast<std::size_t>(i)]
             : 0;
}

void ZhenFaPanel::Speak(const std::string& text) {
  SpeakTip(text);
}

// Says nothing when the index is outside the list, as with an empty bar list, where index 0 has no
// entry.
void ZhenFaPanel::tips() {
  const std::vector<std::string>& list = SpokenEntries();
  const int i = CurrentIndex();
  if (i >= 0 && i < static_cast<int>(list.size())) Speak(list[static_cast<std::size_t>(i)]);
}

// --- Widgets ---------------------------------------------------------------------------------

void ZhenFaPanel::fillGrid(const std::vector<std::string>& shown, int index) {
  // Without the widget only the labels are skipped. The callers have already built the spoken
  // list, so tips() still works.
  if (!mTouchMenu) return;
  const int count = static_cast<int>(shown.size());
  mTouchMenu->Init(count, index, MENU_LEVEL);
  for (int i = 0; i < count; ++i) mTouchMenu->SetLabel(i, shown[static_cast<std::size_t>(i)]);
}

// The page holding the menu's index; bar i of the page shows entry page * col + i.
void ZhenFaPanel::fillBar() {
  ShowBar();
  // The list is picked by mMenu, so callers must set mMenu before they fill. Otherwise the bars
  // would show another menu's entries.
  const std::vector<std::string>* shown = mMenu == Menu::UpgradeZhenYan ? &mZhenYanTxt
                                          : mMenu == Menu::SeclectProp  ? &mZhenYanPropTxt
                                                                        : &mBuddyTxt;
  const int col = ListCol();
  const int total = static_cast<int>(shown->size());
  const int index = CurrentIndex();
  // The page follows from the index and is never chosen separately. With 10 bars, index 23 gives
  // page 2, first entry 20 and bar 3 selected. It is set before the widget check so that paging
  // also works without a widget.
  mPage = index / col;
  if (!mTouchList) return;
  const int first = mPage * col;
  // The last page can be short: 23 entries on page 2 leave 3 bars. The lower bound turns an empty
  // list, or an index past a list that shrank, into 0 bars and not a negative count.
  const int count = std::clamp(total - first, 0, col);
  mTouchList->Init(count, index - first, true, true);
  for (int i = 0; i < count; ++i)
    mTouchList->SetLabel(i, (*shown)[static_cast<std::size_t>(first + i)]);
}

// Moves by step pages and returns true only if the page changed. The grid menus have no pages and
// return false in silence, while a step past either end speaks a tip if announce is set.
bool ZhenFaPanel::TurnPage(int step, bool announce) {
  if (mMenu != Menu::UpgradeZhenYan && mMenu != Menu::SeclectProp && mMenu != Menu::SeclectBuddy)
    return false;
  const int col = ListCol();
  const int total = static_cast<int>(SpokenEntries().size());
  const int pages = shell::Pager(total, col).Pages();
  const int page = mPage + step;
  if (page < 0 || page >= pages) {
    if (announce)
      Speak(Utils::GetTTSText(step < 0 ? ProjectUtils::TTS_ALREADY_FIRST_PAGE
                                       : ProjectUtils::TTS_ALREADY_LAST_PAGE));
    return false;
  }
  // The sound follows the finger and not the page order: stepping back comes from a swipe to the
  // right, so it plays the right-hand sound.
  if (step < 0)
    ProjectUtils::PlayAudioTurnPageRight();
  else
    ProjectUtils::PlayAudioTurnPageLeft();
  // Selects the first entry of the new page, for example index 20 for page 2 of 10 bars. mPage
  // needs no update here because fillBar works it out from this index.
  IndexOf(mMenu) = page * col;
  fillBar();
  tips();
  return true;
}

// --- Lists -----------------------------------------------------------------------------------

void ZhenFaPanel::initMenu() {
  mMenuTypeList.clear();
  mMenuTypeTtsList.clear();
  for (int id : mZhenFaIdList) {
    // A formation with no record is still listed, at level 0. Skipping it would shift the later
    // entries away from their places in mZhenFaIdList.
    const ZhenFaInfo* info = Mgr().GetZhenFaInfo(id);
    const int level = info ? info->zhenfalevel : 0;
    mMenuTypeList.push_back(Utils::GetString(
        TTS_ZHENFA_INFO, {Mgr().GetZhenFaName(id, false), level, Mgr().GetZhenFaDesc(id, false)}));
    mMenuTypeTtsList.push_back(Utils::GetTTSText(
        TTS_ZHENFA_INFO,
        {Utils::GetTTSText(Mgr().GetZhenFaName(id, false), Mgr().GetZhenFaName(id, true)), N(level),
         Utils::GetTTSText(Mgr().GetZhenFaDesc(id, false), Mgr().GetZhenFaDesc(id, true))}));
  }
  // The how-to-play entry must stay last. OnDoubleTap recognises it only by an index that is not
  // below the number of ids.
  mMenuTypeList.push_back(Utils::GetString(TTS_ZHENFA_PLAY));
  mMenuTypeTtsList.push_back(Utils::GetTTSText(TTS_ZHENFA_PLAY));
  fillGrid(mMenuTypeList, mMenuTypeIndex);
}

void ZhenFaPanel::initZhenfaTypeMenu() {
  mZhenfaTypeTxt.clear();
  mZhenfaTypeTts.clear();
  // This order must match the text ids in the loop below, since OnDoubleTap looks up the action by
  // the entry's index. Index 2, for example, is spoken as TTS_ADDBUDDY and runs AddBuddy.
  mDicIndex2ZhenFaTypes = {ZhenFaType::UseZhenfa, ZhenFaType::Upgrade, ZhenFaType::AddBuddy,
                           ZhenFaType::CheckZhenFaEffect};
  for (int id : {TTS_USEZHENFA, TTS_ZHENYANUPGRADE, TTS_ADDBUDDY, TTS_CHECK_ZHENFA_PROP}) {
    mZhenfaTypeTxt.push_back(Utils::GetString(id));
    mZhenfaTypeTts.push_back(Utils::GetTTSText(id));
  }
  fillGrid(mZhenfaTypeTxt, mZhenfaTypeIndex);
}

// An id missing from the item table gives an empty name, so the sentence built around it is still
// spoken.
std::string ZhenFaPanel::ItemName(int itemCfgId, bool tts) const {
  const cfg::ItemCfg* item = cfg::ItemCfg::Get(itemCfgId);
  if (item == nullptr) return {};
  return tts ? Utils::GetTTSText(item->name, item->namePinyin) : item->name;
}

std::string ZhenFaPanel::DefendName(int kind, bool tts) const {
  return hub::Buddies().DefendTypeName(kind, tts);
}

// Besides returning the entries, this refills mZhenYanIdList, which ChosenZhenYan indexes later.
// Callers must therefore add exactly one line per entry, in the same order.
std::vector<ZhenFaPanel::EyeEntry> ZhenFaPanel::walkZhenYan() {
  const int zhenfa = ChosenZhenFa();
  mZhenYanIdList = Mgr().GetMyZhenYanIdList(zhenfa);
  std::sort(mZhenYanIdList.begin(), mZhenYanIdList.end(), &ZhenFaMgr::ZhenFaIdComparer);
  std::vector<EyeEntry> entries;
  entries.reserve(mZhenYanIdList.size());
  for (int eyeId : mZhenYanIdList) {
    EyeEntry e;
    e.n = static_cast<int>(entries.size()) + 1;
    e.id = eyeId;
    // The record may be null for an eye the manager has no data on. Its level then counts as 0,
    // and the row for level 0 is looked up. The pointer is borrowed, and the callers use it only
    // while they build their lists.
    e.eye = Mgr().GetZhenYanInfo(zhenfa, eyeId);
    e.level = e.eye ? e.eye->zhenyanlevel : 0;
    e.rowId = Mgr().GetZhenYanInsId(eyeId, e.level);
    e.row = cfg::ZhenYanUpgradeCfg::Get(e.rowId);
    entries.push_back(e);
  }
  return entries;
}

void ZhenFaPanel::fillZhenYanList() {
  mZhenYanTxt.clear();
  mZhenYanTts.clear();
  for (const EyeEntry& e : walkZhenYan()) {
    const int n = e.n;
    const int level = e.level;
    // Used when the table has no row for this level. The eye is logged but still gets its line,
    // which keeps the list in step with mZhenYanIdList.
    cfg::ZhenYanUpgradeCfg none;
    const cfg::ZhenYanUpgradeCfg* row = e.row;
    if (row == nullptr) {
      engine::Log::Error("[ZhenFaPanel.fillZhenYanList] no row, zhenyanid=" + std::to_string(e.id) +
                         ",level=" + std::to_string(level));
      row = &none;
    }
    // Below the top level the line also names the two upgrade items and their amounts. From the
    // top level on there is no next step to pay for, so the other text leaves them out: level 5 of
    // 5 takes that branch.
    const int top = Mgr().GetZhenYanMaxLevel(e.id, level, e.rowId);
    if (level < top) {
      mZhenYanTxt.push_back(Utils::GetString(
          TTS_ZHENYAN_INFO, {n, level, row->addPatk, row->addMatk, row->addPdef, row->addMdef,
                             row->addHp, row->needItemNum1, ItemName(row->needItemCfgId1, false),
                             row->needItemNum2, ItemName(row->needItemCfgId2, false)}));
      mZhenYanTts.push_back(Utils::GetTTSText(
          TTS_ZHENYAN_INFO,
          {N(n), N(level), N(row->addPatk), N(row->addMatk), N(row->addPdef), N(row->addMdef),
           N(row->addHp), N(row->needItemNum1), ItemName(row->needItemCfgId1, true),
           N(row->needItemNum2), ItemName(row->needItemCfgId2, true)}));
    } else {
      mZhenYanTxt.push_back(Utils::GetString(
          TTS_ZHENYAN_INFO_MAX,
          {n, level, row->addPatk, row->addMatk, row->addPdef, row->addMdef, row->addHp}));
      mZhenYanTts.push_back(Utils::GetTTSText(
          TTS_ZHENYAN_INFO_MAX, {N(n), N(level), N(row->addPatk), N(row->addMatk), N(row->addPdef),
                                 N(row->addMdef), N(row->addHp)}));
    }
  }
  fillBar();
}

void ZhenFaPanel::fillZhenYanProp() {
  mZhenYanPropTxt.clear();
  mZhenYanPropTts.clear();
  for (const EyeEntry& e : walkZhenYan()) {
    const int n = e.n;
    const int kind = e.row ? e.row->buddyType : 0;
    // An eye with no record, or with a buddy id below 1, counts as free and is announced by the
    // type of buddy it accepts.
    if (e.eye == nullptr || e.eye->buddyCfgid < 1) {
      mZhenYanPropTxt.push_back(Utils::GetString(TTS_CANADD_BUDDY, {n, DefendName(kind, false)}));
      mZhenYanPropTts.push_back(
          Utils::GetTTSText(TTS_CANADD_BUDDY, {N(n), DefendName(kind, true)}));
    } else {
      // A placed buddy that is missing from the table is listed with an empty name. The eye is
      // still announced as taken.
      const cfg::BuddyCfg* buddy = cfg::BuddyCfg::Get(e.eye->buddyCfgid);
      const std::string name = buddy ? buddy->name : std::string();
      const std::string pinyin = buddy ? buddy->pinyin : std::string();
      mZhenYanPropTxt.push_back(
          Utils::GetString(TTS_HAVE_BUDDY, {n, DefendName(kind, false), name}));
      mZhenYanPropTts.push_back(Utils::GetTTSText(
          TTS_HAVE_BUDDY, {N(n), DefendName(kind, true), Utils::GetTTSText(name, pinyin)}));
    }
  }
  fillBar();
}

void ZhenFaPanel::fillBuddiesList() {
  // Needs both choices made earlier: the formation from menu 1 and the eye from menu 4. The result
  // may be empty, and OnDoubleTap then speaks a tip instead of sending.
  mBuddyCfgIdList = Mgr().GetBuddiesTypeCfgIdList(ChosenZhenFa(), ChosenZhenYan());
  mBuddyTxt.clear();
  mBuddyTts.clear();
  for (int id : mBuddyCfgIdList) {
    const cfg::BuddyCfg* row = cfg::BuddyCfg::Get(id);
    const auto info = hub::Buddies().GetBuddyInfo(id);
    const hub::IBuddies::BuddyInfo b = info.value_or(hub::IBuddies::BuddyInfo{});
    const std::string name = row ? row->name : std::string();
    const std::string pinyin = row ? row->pinyin : std::string();
    const int kind = row ? row->homeDefendType : 0;
    // Adding 0.5 before the cast drops the fraction rounds a value of zero or more to the nearest
    // whole number: 1234.6 becomes 1235.1 and then 1235.
    const double combat = hub::Buddies().GetBuddyCombat(id, b.star, b.level, b.steplevel) + 0.5;
    // Casting a double that does not fit in a long long is undefined, so the value is limited
    // first. The bound of 9e15 lies well inside that range, and doubles of that size still hold
    // whole numbers exactly.
    const long long power = static_cast<long long>(std::clamp(combat, -9e15, 9e15));
    mBuddyTxt.push_back(Utils::GetString(
        TTS_BUDDY_INFO, {name, DefendName(kind, false), b.level, b.steplevel, power}));
    mBuddyTts.push_back(
        Utils::GetTTSText(TTS_BUDDY_INFO, {Utils::GetTTSText(name, pinyin), DefendName(kind, true),
                                           N(b.level), N(b.steplevel), N(power)}));
  }
  fillBar();
}

// --- Gestures --------------------------------------------------------------------------------

void ZhenFaPanel::OnTouchSelect(int index) {
  // A bar reports its place on the page, a grid cell its place in the whole menu. With 10 bars,
  // bar 3 on page 2 is therefore entry 23. Without the page offset, every page would select
  // entries of the first one.
  const bool bar =
      mMenu == Menu::UpgradeZhenYan || mMenu == Menu::SeclectProp || mMenu == Menu::SeclectBuddy;
  const int col = ListCol();
  IndexOf(mMenu) = bar ? mPage * col + index : index;
  tips();
}

void ZhenFaPanel::OnSwipeEnd(const engine::Gesture& g) {
  // deltaTime is scaled by 1000 to compare it with the limit. A gesture that lasts longer is
  // ignored, in whatever direction it went.
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME)) return;
  // A swipe down closes every panel, from any menu, as it does everywhere.
  if (g.swipe == engine::SwipeDirection::Down) {
    OnSwipeDown();
    return;
  }
  if (g.swipe != engine::SwipeDirection::Up) return;
  switch (mMenu) {
    case Menu::ZhenFa:
      Hide();
      return;
    case Menu::ZhenFaIn:
      ShowGrid();
      mMenu = Menu::ZhenFa;
      initMenu();
      break;
    // Both eye lists return to the action menu. Their bars have to give way to the grid first, and
    // mZhenfaTypeIndex still points at the action that opened them.
    case Menu::UpgradeZhenYan:
    case Menu::SeclectProp:
      ShowGrid();
      mMenu = Menu::ZhenFaIn;
      initZhenfaTypeMenu();
      break;
    case Menu::SeclectBuddy:
      // No widget change is needed, since both menus use bars. mMenu must change before the fill,
      // because fillBar reads it to pick the list and the index.
      mMenu = Menu::SeclectProp;
      fillZhenYanProp();
      break;
    default:
      return;
  }
  tips();
}

void ZhenFaPanel::OnDoubleTap() {
  // This is 0 only on the how-to-play entry. That entry opens no further menu, so the cases below
  // menu 1 work with a listed formation.
  const int zhenfa = ChosenZhenFa();
  switch (mMenu) {
    case Menu::ZhenFa:
      if (mMenuTypeIndex >= static_cast<int>(mZhenFaIdList.size())) {
        Speak(Utils::GetTTSText(TTS_ZHENFA_PLAYEXPLAIN));
        return;
      }
      // The child's index is reset before its fill, which passes the index on to the widget.
      mZhenfaTypeIndex = 0;
      mMenu = Menu::ZhenFaIn;
      initZhenfaTypeMenu();
      tips();
      return;
    case Menu::ZhenFaIn: {
      if (mZhenfaTypeIndex < 0 ||
          mZhenfaTypeIndex >= static_cast<int>(mDicIndex2ZhenFaTypes.size()))
        return;
      const ZhenFaInfo* info = Mgr().GetZhenFaInfo(zhenfa);
      switch (mDicIndex2ZhenFaTypes[static_cast<std::size_t>(mZhenfaTypeIndex)]) {
        case ZhenFaType::UseZhenfa:
          // A formation without a record is refused just like one at level 0. Otherwise only the
          // request goes out here, and the outcome is spoken later by OnUseZhenFa.
          if (info == nullptr || info->zhenfalevel < 1)
            Speak(Utils::GetTTSText(TTS_ZHENFA_LEVEL_NOTUSE));
          else
            Mgr().UseZhenFa(zhenfa);
          return;
        case ZhenFaType::Upgrade:
          mZhenYanIndex = 0;
          mMenu = Menu::UpgradeZhenYan;
          fillZhenYanList();
          tips();
          return;
        case ZhenFaType::AddBuddy:
          mZhenYanPropIndex = 0;
          mMenu = Menu::SeclectProp;
          fillZhenYanProp();
          tips();
          return;
        case ZhenFaType::CheckZhenFaEffect:
          CheckZhenFaEffect();
          return;
      }
      return;
    }
    case Menu::UpgradeZhenYan: {
      const int eyeId = ChosenZhenYan();
      const ZhenYanInfo* eye = Mgr().GetZhenYanInfo(zhenfa, eyeId);
      if (eye == nullptr) return;  // no eyes: nothing to raise
      // The price comes from the row of the eye's current level, the same row whose cost
      // fillZhenYanList read out.
      const cfg::ZhenYanUpgradeCfg* row =
          cfg::ZhenYanUpgradeCfg::Get(Mgr().GetZhenYanInsId(eyeId, eye->zhenyanlevel));
      if (row == nullptr) {
        engine::Log::Error("[ZhenFaPanel.OnDoubleTap] no row, zhenyanid=" + std::to_string(eyeId));
        return;
      }
      hub::IBag& bag = hub::Bag();
      // Both items must be in the bag in full. If one is short, the tip names both amounts and
      // nothing is sent.
      if (bag.GetItemNum(row->needItemCfgId1) >= row->needItemNum1 &&
          bag.GetItemNum(row->needItemCfgId2) >= row->needItemNum2) {
        Mgr().ZhenYanUpgrade(zhenfa, eyeId);
      } else {
        Speak(Utils::GetTTSText(TTS_ZHENYANUPGRADE_ITEMISLOW,
                                {N(row->needItemNum1), ItemName(row->needItemCfgId1, true),
                                 N(row->needItemNum2), ItemName(row->needItemCfgId2, true)}));
      }
      return;
    }
    case Menu::SeclectProp:
      if (mZhenYanIdList.empty()) return;  // no eyes: nothing to place
      mBuddyIndex = 0;
      mMenu = Menu::SeclectBuddy;
      fillBuddiesList();
      tips();
      return;
    case Menu::SeclectBuddy: {
      // Reached with an empty list, where mBuddyIndex is 0 and so is the size.
      if (mBuddyIndex < 0 || mBuddyIndex >= static_cast<int>(mBuddyCfgIdList.size())) {
        Speak(Utils::GetTTSText(TTS_NOTHAVE_BUDDY));
        return;
      }
      const int eyeId = ChosenZhenYan();
      const int buddy = mBuddyCfgIdList[static_cast<std::size_t>(mBuddyIndex)];
      engine::Log::Error("zhenfaid=" + std::to_string(zhenfa) + ",zhenyanid=" +
                         std::to_string(eyeId) + "buddycfgid=" + std::to_string(buddy));
      const ZhenYanInfo* eye = Mgr().GetZhenYanInfo(zhenfa, eyeId);
      // An eye must have been raised at least once before it can hold a buddy. This is checked
      // here and not on entering menu 5, so the buddies can still be browsed for an eye at level
      // 0.
      if (eye == nullptr || eye->zhenyanlevel < 1)
        Speak(Utils::GetTTSText(TTS_ZHENYAN_LEVEL_IS_ZERO));
      else
        Mgr().AddZhenYanBuddy(zhenfa, eyeId, buddy);
      return;
    }
    default:
      return;
  }
}

// The names of the formations a counter text lists, each followed by ","; pieces that are
// not a decimal number above 0 (an empty piece included) name none.
std::string ZhenFaPanel::CounterNames(const std::string& ids) const {
  std::string out;
  std::size_t start = 0;
  // Takes one piece per pass. For "3,,7" the pieces are "3", an empty one and "7", after which
  // start is 5, past the size of 4, and the loop ends. start moves on before the checks, so a
  // skipped piece cannot stall the loop.
  while (start <= ids.size()) {
    std::size_t cut = ids.find(',', start);
    if (cut == std::string::npos) cut = ids.size();
    const std::string piece = ids.substr(start, cut - start);
    start = cut + 1;
    char* end = nullptr;
    const long id = piece.empty() ? 0 : std::strtol(piece.c_str(), &end, 10);
    // *end rejects a piece with trailing text such as "7x", which strtol alone would read as 7.
    // The upper bound keeps the cast to int below from changing the id.
    if (piece.empty() || end == nullptr || *end != '\0' || id < 1 || id > INT32_MAX) continue;
    if (const cfg::ZhenFaDescCfg* row = cfg::ZhenFaDescCfg::Get(static_cast<int>(id)))
      out += Utils::GetTTSText(row->name, row->namepinyin) + ",";
  }
  return out;
}

void ZhenFaPanel::CheckZhenFaEffect() {
  const int zhenfa = ChosenZhenFa();
  const ZhenFaInfo* info = Mgr().GetZhenFaInfo(zhenfa);
  const int level = info ? info->zhenfalevel : 0;
  const cfg::ZhenFaCfg* row = cfg::ZhenFaCfg::Get(Mgr().GetZhenFaInsId(zhenfa, level));
  // A formation without a record is looked up at level 0. A missing row or a row below level 1
  // ends in the no-effect tip, so the names below are only read for a formation in effect.
  if (row == nullptr || row->zhenfalevel < 1) {
    Speak(Utils::GetTTSText(TTS_ZHENFA_NO_EFFECT));
    return;
  }
  Speak(Utils::GetTTSText(
      TTS_ZHENFA_EFFECT_ADD_REDUCE,
      {N(row->zhenfalevel), CounterNames(row->counterids), CounterNames(row->bycounterids)}));
}

// The open menu's widget and entries again, after an announcement hid both widgets.
void ZhenFaPanel::Restore() {
  // Works from the menu open when the speech ends, not the one open when the answer came. The grid
  // menus need ShowGrid, while the bar menus bring their widget back through fillBar. Indexes are
  // kept, so the reader returns to the same entry.
  switch (mMenu) {
    case Menu::ZhenFa:
      ShowGrid();
      initMenu();
      break;
    case Menu::ZhenFaIn:
      ShowGrid();
      initZhenfaTypeMenu();
      break;
    case Menu::UpgradeZhenYan:
      fillZhenYanList();
      break;
    case Menu::SeclectProp:
      fillZhenYanProp();
      break;
    case Menu::SeclectBuddy:
      fillBuddiesList();
      break;
    default:
      return;
  }
  tips();
}

// --- Server answers --------------------------------------------------------------------------

void ZhenFaPanel::OnUseZhenFa(int result, int diffcombat) {
  if (result == SUseZhenFa::Success) {
    // No change in combat counts as a gain of 0. A loss is spoken as a positive number, so -120 is
    // read with the reduce text and 120. Widening before the negation keeps the lowest int from
    // overflowing.
    if (diffcombat >= 0)
      Speak(Utils::GetTTSText(TTS_USEZHENFA_ADDCOMBAT, {N(diffcombat)}));
    else
      Speak(
          Utils::GetTTSText(TTS_USEZHENFA_REDUCECOMBAT, {N(-static_cast<long long>(diffcombat))}));
  } else if (result == SUseZhenFa::LevelIsZero) {
    Speak(Utils::GetTTSText(TTS_ZHENFA_LEVEL_NOTUSE));
  } else if (result == SUseZhenFa::IsUse) {
    Speak(Utils::GetTTSText(TTS_ISUSING_ZHENFA));
  }
}

void ZhenFaPanel::OnZhenYanUpgrade(int result, int addcombat) {
  switch (result) {
    case SZhenYanUpgrade::LimitLevel: {
      // The tip names the level after the formation's present one: at level 3 it says 4. level is
      // a long long so that adding 1 cannot overflow.
      const ZhenFaInfo* info = Mgr().GetZhenFaInfo(ChosenZhenFa());
      const long long level = info ? info->zhenfalevel : 0;
      Speak(Utils::GetTTSText(TTS_ZHENYANUPGRADE_LEVELLIMIT, {N(level + 1)}));
      return;
    }
    case SZhenYanUpgrade::MaxLevel:
      Speak(Utils::GetTTSText(TTS_ZHENYANUPGRADE_MAXLEVEL));
      return;
    case SZhenYanUpgrade::Defeat:
      Speak(Utils::GetTTSText(TTS_ZHENYANUPGRADE_DEFEAT));
      return;
    case SZhenYanUpgrade::Success: {
      ProjectUtils::PlayAudio(cfg::Consts::ZHENFA_LEVELUP_SOUND, 1, 0, "");
      // The widgets are hidden while the result is spoken, and Restore rebuilds the list once that
      // speech ends, so the new level and cost are read from the records at that time.
      HideBoth();
      TTSInfoPtr info = SpeakTip(Utils::GetTTSText(TTS_ZHENYANUPGRADE_SUCCESS, {N(addcombat)}));
      WhenSpoken(info, [this] { Restore(); });
      return;
    }
    default:
      return;
  }
}

void ZhenFaPanel::OnSAddZhenYanBuddy(int addcombat) {
  HideBoth();
  TTSInfoPtr info = addcombat >= 0
                        ? SpeakTip(Utils::GetTTSText(TTS_ADDBUDDY_ADDCOMBAT, {N(addcombat)}))
                        : SpeakTip(Utils::GetTTSText(TTS_ADDBUDDY_REDUCECOMBAT,
                                                     {N(-static_cast<long long>(addcombat))}));
  WhenSpoken(info, [this] {
    // Goes to menu 4 whatever menu was open. mZhenYanPropIndex is untouched, so the selected eye
    // is read out again from the rebuilt list.
    ShowBar();
    mMenu = Menu::SeclectProp;
    fillZhenYanProp();
    tips();
  });
}

}  // namespace battle
