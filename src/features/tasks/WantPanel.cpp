/*
 * A two-level spoken menu: the first level lists kinds of things the player may want, the second
 * the ways to get the chosen kind that are open now. The table in Kinds() drives both levels, and
 * the hub's features are asked afresh whenever a list is built. Touch moves the selection, a
 * double tap goes from kind to ways and then acts on the way by opening another panel, and a swipe
 * up goes back. mMenu says which level the gestures and the speech refer to, so it has to agree
 * with the lists last filled.
 */
#include "features/tasks/WantPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/ItemEnums.h"
#include "config/RoleTables.h"
#include "config/TaskEnums.h"
#include "config/TradeTables.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "hub/IActivities.h"
#include "hub/IBag.h"
#include "hub/IChallenges.h"
#include "hub/IChapters.h"
#include "hub/IFaction.h"
#include "hub/IGuide.h"
#include "hub/IMinigames.h"
#include "hub/IPvp.h"
#include "hub/IRole.h"
#include "hub/ITasks.h"
#include "hub/ITrade.h"
#include "hub/ITraining.h"
#include "hub/ShopParams.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace {

using F = cfg::Function;
using Kind = WantPanel::MenuType;
using Way = WantPanel::MenuPath;

// A plain function of one int, so that KindOffered can pass it straight to std::any_of over a
// rule's function list.
bool Open(int function) {
  return hub::Guide().IsFunctionOpen(function);
}

// A chapter without an answer counts as having no times left, which closes the way.
bool ChapterHasTimes(int chapterCfgId) {
  return hub::Chapters().ChapterLeftTimes(chapterCfgId).value_or(0) > 0;
}

// A role with no school (0) is an ordinary case and gives false silently; a school number without
// a config row is a data error and is logged.
bool SchoolLoopHasTasks() {
  const int menPai = hub::Role().MenPai();
  if (menPai == 0) return false;
  const cfg::MenPaiCfg* row = cfg::MenPaiCfg::Get(menPai);
  if (row == nullptr) {
    engine::Log::Error("[WantPanel.initMenuPath] menpai is not exist. menPai=" +
                       std::to_string(menPai));
    return false;
  }
  return hub::Tasks().TaskLoopHasTasksLeft(row->taskLoopCfgId);
}

// Whether a named way is open now.
bool NamedWayOpen(Way way) {
  switch (way) {
    case Way::YuZhuLin:
      // Open while the first count is below the second: 2 of 3 is open, 3 of 3 is closed.
      return Open(F::Grab) &&
             hub::Challenges().GrabRewardTimes() < hub::Challenges().GrabTotalRewardTimes();
    case Way::JinFuDaZhan:
      return Open(F::KingHouse) && ChapterHasTimes(cfg::Consts::CHAPTER_CFG_ID_KING_HOUSE);
    case Way::LuanDouTang:
      return Open(F::Contest) && hub::Pvp().ContestIsOpen() && !hub::Pvp().ContestIsFinished();
    case Way::ShiMenGongXian:
      return Open(F::MenpaiLoopTask) && SchoolLoopHasTasks();
    case Way::KaiZongDaDiAN:
      return Open(F::SetUpMenpai) && ChapterHasTimes(cfg::Consts::CHAPTER_CFG_ID_SET_UP_MENPAI);
    case Way::YeLangKu:
      return Open(F::WolfCave) && ChapterHasTimes(cfg::Consts::CHAPTER_CFG_ID_WOLF_CAVE);
    case Way::ShaMoLvZhou:
      return Open(F::ShanMoLvZhou) && ChapterHasTimes(cfg::Consts::CHAPTER_CFG_ID_ShanMo_UP_LvZhou);
    case Way::JingZhongZhiJing:
      return Open(F::JingZhongHuanJing) &&
             ChapterHasTimes(cfg::Consts::CHAPTER_CFG_ID_JingZhong_UP_HuanJing);
    case Way::FuQiFuBen:
      return Open(F::FuQiFuBen) && ChapterHasTimes(cfg::Consts::CHAPTER_CFG_ID_FuQi_UP_FuBen);
    case Way::MingXiangXiuLian:
      return Open(F::Recall) && hub::Activities().RecallLeftTimes() > 0;
    case Way::YinShiZuoDui:
      // Progress counts as a fraction of the whole here: 0.5 would keep the way open, while 1 or
      // more closes it. The next case works alike.
      return Open(F::Poem) && hub::Minigames().PoemProgress() < 1;
    case Way::XunMiZhiYin:
      return Open(F::Melody) && hub::Minigames().MelodyProgress() < 1;
    case Way::HouShanShiKu:
      return Open(F::Train) && hub::Training().LeftTime() > 0;
    case Way::BiWuDaHui:
      return Open(F::Ladder) && hub::Pvp().LadderTimes() > 0;
    case Way::BangPaiHeJiu:
      // The two faction ways have no function gate. Belonging to a faction (an id above 0) takes
      // its place and is tested first.
      return hub::Faction().FactionId() > 0 &&
             hub::Faction().BanquetDrinkState() != hub::IFaction::DrinkFinished;
    case Way::BangPaiGongXian:
      return hub::Faction().FactionId() > 0 &&
             hub::Tasks().TaskLoopHasTasksLeft(cfg::Consts::TASK_LOOP_CFG_ID_FACTION);
    // The fixed ways end here too and count as closed; WayOpen handles them before it comes to
    // this function.
    default:
      return false;
  }
}

// One way of a kind: a fixed way gated by a function (0: by its own rule), or a named way.
struct WayRule {
  Way way;
  int function = 0;
};

// The rule's function is read for Shop, Market and Bag alone. BangZhan has no condition, so Merit,
// the kind that lists it, is never left without a way.
bool WayOpen(const WayRule& rule) {
  switch (rule.way) {
    case Way::Activity:
      return hub::Guide().IsAreaOpen(hub::IGuide::Area::WantActivity);
    case Way::Shop:
    case Way::Market:
    case Way::Bag:
      return Open(rule.function);
    case Way::BangZhan:
      return true;
    default:
      return NamedWayOpen(rule.way);
  }
}

// Each kind: its text, the functions and named ways that offer it, and its ways in order.
struct KindRule {
  // The functions and namedWays lists help decide whether the kind is offered, while ways is what
  // the second menu shows. The lists differ on purpose of use: ShaMoLvZhou stands in the ways of
  // PrimaryGem but not in its namedWays, so being open does not by itself get that kind offered.
  Kind kind;
  int text;
  bool activityArea;
  std::vector<int> functions;
  std::vector<Way> namedWays;
  std::vector<WayRule> ways;
};

// Built on the first call and constant afterwards, so the pointers RuleOf returns stay valid. The
// order of the rows is the order of the first menu, and the order of a row's ways is that of the
// second.
const std::vector<KindRule>& Kinds() {
  static const std::vector<KindRule> kinds = {
      {Kind::Exp,
       WantPanel::TTS_EXP,
       true,
       {F::Shop, F::Trade},
       {},
       {{Way::Activity}, {Way::Shop, F::Shop}, {Way::Market, F::Trade}}},
      {Kind::Silver,
       WantPanel::TTS_SILVER,
       false,
       {F::Trade, F::Shop},
       {},
       {{Way::Market, F::Trade}, {Way::Shop, F::Shop}}},
      {Kind::Copper,
       WantPanel::TTS_COPPER,
       false,
       {F::Bag, F::Shop},
       {},
       {{Way::Bag, F::Bag}, {Way::Shop, F::Shop}}},
      {Kind::Facture,
       WantPanel::TTS_FACTURE,
       false,
       {F::Trade},
       {Way::YuZhuLin, Way::JinFuDaZhan},
       {{Way::Market, F::Trade}, {Way::YuZhuLin}, {Way::JinFuDaZhan}}},
      {Kind::Relics,
       WantPanel::TTS_RELICS,
       false,
       {F::Trade},
       {Way::LuanDouTang, Way::ShiMenGongXian},
       {{Way::Market, F::Trade}, {Way::LuanDouTang}, {Way::ShiMenGongXian}}},
      {Kind::PrimaryGem,
       WantPanel::TTS_PRIMARYGEM,
       false,
       {F::Shop, F::Trade},
       {Way::KaiZongDaDiAN, Way::YeLangKu},
       {{Way::Shop, F::Shop},
        {Way::Market, F::Trade},
        {Way::KaiZongDaDiAN},
        {Way::YeLangKu},
        {Way::ShaMoLvZhou},
        {Way::JingZhongZhiJing},
        {Way::FuQiFuBen}}},
      {Kind::AdvancedGem,
       WantPanel::TTS_ADVANCEDGEM,
       false,
       {F::Shop, F::Trade},
       {},
       {{Way::Shop, F::Shop}, {Way::Market, F::Trade}}},
      {Kind::BuddyToken,
       WantPanel::TTS_BUDDYTOOKEN,
       false,
       {F::Trade},
       {Way::MingXiangXiuLian, Way::YinShiZuoDui, Way::XunMiZhiYin},
       {{Way::Market, F::Trade}, {Way::MingXiangXiuLian}, {Way::YinShiZuoDui}, {Way::XunMiZhiYin}}},
      {Kind::BasisSkill,
       WantPanel::TTS_BASISSKILL,
       false,
       {F::Shop, F::Trade},
       {Way::HouShanShiKu, Way::BiWuDaHui},
       {{Way::Market, F::Trade}, {Way::HouShanShiKu}, {Way::BiWuDaHui}}},
      {Kind::AdvancedSkill,
       WantPanel::TTS_ADVANCEDSKILL,
       false,
       {F::Shop, F::Trade},
       {Way::BiWuDaHui},
       {{Way::Market, F::Trade}, {Way::BiWuDaHui}}},
      {Kind::Merit,
       WantPanel::TTS_MERIT,
       false,
       {},
       {},
       {{Way::BangPaiHeJiu}, {Way::BangPaiGongXian}, {Way::BangZhan}}},
  };
  return kinds;
}

// Null for a kind without a row. OpenWays checks for it; initMenu does not need to, as its kinds
// come from this same table.
const KindRule* RuleOf(Kind kind) {
  for (const KindRule& rule : Kinds())
    if (rule.kind == kind) return &rule;
  return nullptr;
}

// Merit needs its early answer because its two lists are empty, and std::any_of over an empty list
// is false. For the other kinds one open function or named way is enough.
bool KindOffered(const KindRule& rule) {
  if (rule.kind == Kind::Merit) return true;
  if (rule.activityArea && hub::Guide().IsAreaOpen(hub::IGuide::Area::Activity)) return true;
  return std::any_of(rule.functions.begin(), rule.functions.end(), Open) ||
         std::any_of(rule.namedWays.begin(), rule.namedWays.end(), NamedWayOpen);
}

// Returns 0 for a way without a fixed text, which initMenuPath takes as the sign to ask the
// activities for the name.
int FixedText(Way way) {
  switch (way) {
    case Way::Activity:
      return WantPanel::TTS_ACTIVITY;
    case Way::Shop:
      return WantPanel::TTS_SHOP;
    case Way::Market:
      return WantPanel::TTS_MARKET;
    case Way::Bag:
      return WantPanel::TTS_BAG;
    case Way::BangZhan:
      return WantPanel::TTS_BANGZHAN;
    default:
      return 0;
  }
}

// Reads a list without trusting the index: outside the range, or on an empty list, it gives T{},
// which is 0 for a text id, an empty string for a text, and for an enum whichever entry has the
// value 0. Callers that must not act on such a value test the list for emptiness first.
template <class T>
T At(const std::vector<T>& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return T{};
  return list[static_cast<std::size_t>(i)];
}

// The smallest good of the shops whose row is of shop type 0.
std::optional<int> AdvancedGemGood() {
  // The ids may come in any order: 12, 7 and 9, all of shop type 0, set best to 12, then 7, and
  // leave it there. Ids without a shop row are passed over, and an empty result makes act() stop
  // before opening the shop.
  std::optional<int> best;
  for (int id : hub::Trade().GetGoodIdList()) {
    const cfg::ShopCfg* row = cfg::ShopCfg::Get(id);
    if (row == nullptr || row->shopType != 0) continue;
    if (!best || id < *best) best = id;
  }
  return best;
}

ShowMarketParam Paging(int marketCfgId) {
  ShowMarketParam p;
  p.menuType = ShowMarketParam::Paging;
  p.marketCfgId = marketCfgId;
  return p;
}

ShowMarketParam ItemMenu(int startMarketId, int marketCfgId) {
  ShowMarketParam p;
  p.menuType = ShowMarketParam::Item;
  p.StartMarketId = startMarketId;
  p.marketCfgId = marketCfgId;
  return p;
}

}  // namespace

// --- The rules ---------------------------------------------------------------------------------

std::vector<WantPanel::MenuPath> WantPanel::OpenWays(MenuType kind) {
  // A kind without a rule gives an empty list. For Facture with the trade function closed and both
  // named ways open, the result is YuZhuLin then JinFuDaZhan: closed ways drop out and the rest
  // keep their order.
  std::vector<MenuPath> ways;
  const KindRule* rule = RuleOf(kind);
  if (rule == nullptr) return ways;
  for (const WayRule& way : rule->ways)
    // Each way once, whatever the rules say.
    if (std::find(ways.begin(), ways.end(), way.way) == ways.end() && WayOpen(way))
      ways.push_back(way.way);
  return ways;
}

// Both tests are needed. BasisSkill names the shop function but has no Shop way, so with just the
// shop open KindOffered says yes while OpenWays is empty, and the kind is left out rather than
// leading to an empty menu.
std::vector<WantPanel::MenuType> WantPanel::OfferedKinds() {
  std::vector<MenuType> kinds;
  for (const KindRule& rule : Kinds())
    if (KindOffered(rule) && !OpenWays(rule.kind).empty()) kinds.push_back(rule.kind);
  return kinds;
}

// The number has two uses: initMenuPath asks the activities for the way's name with it, and act()
// passes it to ActivityPanel. A new named way therefore needs a case here as well as one in
// NamedWayOpen. The fixed ways give 0.
int WantPanel::ActivityTypeOf(MenuPath way) {
  switch (way) {
    case MenuPath::YuZhuLin:
      return 11;
    case MenuPath::JinFuDaZhan:
      return 12;
    case MenuPath::LuanDouTang:
      return 13;
    case MenuPath::ShiMenGongXian:
      return 3;
    case MenuPath::KaiZongDaDiAN:
      return 10;
    case MenuPath::YeLangKu:
      return 9;
    case MenuPath::ShaMoLvZhou:
      return 23;
    case MenuPath::JingZhongZhiJing:
      return 24;
    case MenuPath::FuQiFuBen:
      return 26;
    case MenuPath::MingXiangXiuLian:
      return 7;
    case MenuPath::YinShiZuoDui:
      return 5;
    case MenuPath::XunMiZhiYin:
      return 4;
    case MenuPath::HouShanShiKu:
      return 2;
    case MenuPath::BiWuDaHui:
      return 8;
    case MenuPath::BangPaiHeJiu:
      return 14;
    case MenuPath::BangPaiGongXian:
      return 15;
    default:
      return 0;
  }
}

// Stops at the first gem or item in the bag for which the market has an entry. It looks at what
// could be sold, not at whether the market can be entered; openMarket does that.
bool WantPanel::HasItemToSell() {
  hub::IBag& bag = hub::Bag();
  hub::ITrade& trade = hub::Trade();
  for (int gem : bag.GetGemCfgIdListInBag())
    if (trade.GetMarketInfoForGemCfgId(gem)) return true;
  // Walks the item types by number with both ends included, so it relies on EquipUpgrade not being
  // above Compose, and a type numbered between them is searched too.
  for (int type = cfg::ItemType::EquipUpgrade; type <= cfg::ItemType::Compose; ++type)
    for (int item : bag.GetItemCfgIdList(type))
      if (trade.GetMarketInfoForItemCfgId(item)) return true;
  return false;
}

// --- Panel hooks -------------------------------------------------------------------------------

void WantPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void WantPanel::onInit() {
  InitMenuAndList();
}

// The handlers are joined before the branch on childView, so a return from a child panel gets them
// just as a fresh showing does.
void WantPanel::onShow(const std::any&, ui::ViewType, ui::ViewType childView) {
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  HoldRoleControl();
  ShowGrid();
  if (childView) {
    // Back from a screen it opened: the same menu, built anew (what that screen did may have
    // closed a way), the title again before the selected kind.
    mFristTime = true;
    if (mMenu == Menu::WanInfo) {
      // Uses the kind list and selection kept from before the child opened. If that kind has no
      // way left, control falls through to showMenu, which rebuilds the first level.
      initMenuPath();
      if (!mListMenuPath.empty()) {
        fillMenuPath();
        tips();
        return;
      }
    }
    showMenu();
    return;
  }
  // A new showing speaks the title first.
  mFristTime = true;
  showMenu();
}

void WantPanel::onHide(ui::ViewType) {
  // The lists stay: a child screen's close comes back to the kind that was chosen, and a new
  // showing builds them anew.
}

// Sets the flag again so that a repeat on the first menu includes the title, even after a touch
// has cleared it.
void WantPanel::RepeatTip() {
  mFristTime = true;
  tips();
}

// --- Gestures ----------------------------------------------------------------------------------

void WantPanel::OnSwipeEnd(const engine::Gesture& gesture) {
  // A swipe down closes every panel, from either menu, as it does everywhere.
  if (gesture.swipe == engine::SwipeDirection::Down) {
    OnSwipeDown();
    return;
  }
  if (gesture.swipe != engine::SwipeDirection::Up) return;
  // Swiping up leaves one level at a time: the first menu hides the panel, the second returns to
  // the first menu with its first kind selected.
  if (mMenu == Menu::Menu) {
    Hide();
    return;
  }
  mMenuTypeIndex = 0;
  showMenu();
}

// Once the player has touched an entry the title is dropped, so moving through the first menu
// speaks just the kinds. The index is stored unchecked, and tips() reads it through At.
void WantPanel::OnTouchSelect(int index) {
  mFristTime = false;
  if (mMenu == Menu::Menu)
    mMenuTypeIndex = index;
  else
    mMenuPathIndex = index;
  tips();
}

void WantPanel::OnDoubleTap() {
  if (mMenu == Menu::WanInfo) {
    act();
    return;
  }
  // With no kind on offer there is nothing to open, and At would otherwise hand initMenuPath a
  // default kind.
  if (mListMenuType.empty()) return;
  mMenuPathIndex = 0;
  showMenuPath();
}

// --- The menus ---------------------------------------------------------------------------------

void WantPanel::showMenu() {
  mMenu = Menu::Menu;
  initMenu();
  fillMenu();
  tips();
}

// The level changes after the list is known to have entries, so the gestures never work on an
// empty second menu opened from here.
void WantPanel::showMenuPath() {
  initMenuPath();
  if (mListMenuPath.empty()) {
    // The kind's last way closed since the first menu was built: that menu again, rebuilt.
    showMenu();
    return;
  }
  mMenu = Menu::WanInfo;
  fillMenuPath();
  tips();
}

// The two lists run in parallel, and position i in both means the same kind. This one keeps text
// ids, which are turned into words when labels are set or speech is built.
void WantPanel::initMenu() {
  mListMenuType = OfferedKinds();
  mListMenuTypeTTS.clear();
  for (MenuType kind : mListMenuType) mListMenuTypeTTS.push_back(RuleOf(kind)->text);
}

// With 3 kinds a kept index of 5 becomes 2. With none, the inner max turns the upper bound -1 into
// 0, as std::clamp must not get an upper bound below the lower one. The clamp comes before the
// null test so that speech has a valid selection even without a touch menu.
void WantPanel::fillMenu() {
  const int count = static_cast<int>(mListMenuType.size());
  // The selection kept from an earlier showing stays inside a first menu that became shorter.
  mMenuTypeIndex = std::clamp(mMenuTypeIndex, 0, std::max(0, count - 1));
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(count, mMenuTypeIndex, MENU_LEVEL);
  for (int i = 0; i < count; ++i)
    mTouchMenu->SetLabel(i, Utils::GetString(At(mListMenuTypeTTS, i)));
}

// Fills three parallel lists: the way, its spoken text and its label. Unlike the kinds, the texts
// are stored as finished strings, because the activity names come from the hub as strings while
// the fixed ones come from text ids.
void WantPanel::initMenuPath() {
  mListMenuPath = OpenWays(At(mListMenuType, mMenuTypeIndex));
  mListMenuPathTTS.clear();
  mListMenuPathTXT.clear();
  hub::IActivities& activities = hub::Activities();
  for (MenuPath way : mListMenuPath) {
    if (const int text = FixedText(way)) {
      mListMenuPathTTS.push_back(Utils::GetTTSText(text));
      mListMenuPathTXT.push_back(Utils::GetString(text));
    } else {
      mListMenuPathTTS.push_back(activities.ActivityTTSName(ActivityTypeOf(way)));
      mListMenuPathTXT.push_back(activities.ActivityName(ActivityTypeOf(way)));
    }
  }
}

// Keeps the selection as near as it can when ways have closed: index 3 of 4 becomes 1 once 2 are
// left. showMenuPath reaches this with index 0 after a double tap, while a return from a child
// panel brings the earlier index.
void WantPanel::fillMenuPath() {
  const int count = static_cast<int>(mListMenuPath.size());
  mMenuPathIndex = std::clamp(mMenuPathIndex, 0, std::max(0, count - 1));
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(count, mMenuPathIndex, PATH_LEVEL);
  for (int i = 0; i < count; ++i) mTouchMenu->SetLabel(i, At(mListMenuPathTXT, i));
}

// On the first menu the title goes before the kind while mFristTime is set. On the second the
// way's text is spoken, and BangZhan gets its award text added, since a double tap on that way
// does nothing further.
void WantPanel::tips() {
  std::string text;
  if (mMenu == Menu::Menu) {
    if (mFristTime) text = Utils::GetTTSText(TTS_WANT);
    text += Utils::GetTTSText(At(mListMenuTypeTTS, mMenuTypeIndex));
  } else {
    text = At(mListMenuPathTTS, mMenuPathIndex);
    if (At(mListMenuPath, mMenuPathIndex) == MenuPath::BangZhan)
      text += Utils::GetTTSText(TTS_BANGZHAN_AWARD);
  }
  SpeakTip(text);
}

// --- Acting on a way ---------------------------------------------------------------------------

void WantPanel::openChild(const char* panel, const std::any& param) {
  if (!ViewManager::Name2Type(panel)) {
    engine::NotAvailable("WantPanel.OnDoubleTap", panel);
    return;
  }
  ShowChildView(panel, -1, param);
}

void WantPanel::openMarket(const std::any& param) {
  // The market speaks its own refusal.
  if (!hub::Trade().CanEnterMarketMap()) return;
  openChild("MarketPanel", param);
}

// Decides by the way first and, for the shop and the market, by the kind as well, because those
// two open at a different place for different kinds.
void WantPanel::act() {
  if (mListMenuPath.empty()) return;
  const MenuType kind = At(mListMenuType, mMenuTypeIndex);
  const MenuPath way = At(mListMenuPath, mMenuPathIndex);
  using C = cfg::Consts;
  switch (way) {
    case MenuPath::BangZhan:
      return;
    case MenuPath::Activity:
      openChild("ActivityPanel");
      return;
    case MenuPath::Bag:
      // With no usable item the player hears why, instead of landing in an empty bag list.
      if (hub::Bag().GetItemCfgIdList(cfg::ItemType::CanUse).empty()) {
        SpeakTip(Utils::GetTTSText(TTS_NOT_CAN_USE));
        return;
      }
      openChild("BagPanel", ShowBagParam{ShowBagParam::CanUse});
      return;
    case MenuPath::Shop: {
      // The five kinds listed are those with a Shop way in the table. Giving another kind that way
      // needs a case here too, or its double tap does nothing.
      int good = 0;
      switch (kind) {
        case MenuType::Exp:
          good = C::I_WANT_PANEL_SHOP_EXP;
          break;
        case MenuType::Silver:
          good = C::I_WANT_PANEL_SHOP_SILVER;
          break;
        case MenuType::Copper:
          good = C::I_WANT_PANEL_SHOP_COPPER;
          break;
        case MenuType::PrimaryGem:
          good = C::I_WANT_PANEL_SHOP_CAISHI;
          break;
        case MenuType::AdvancedGem:
          // The break leaves the inner switch with a good chosen, so the error below is reached
          // just when there is none.
          if (std::optional<int> g = AdvancedGemGood()) {
            good = *g;
            break;
          }
          engine::Log::Error("[WantPanel.OnDoubleTap] no good of shop type 0: no shop opens");
          return;
        default:
          return;
      }
      openChild("ShopPanel", ShowShopParam{.StartShopId = good});
      return;
    }
    // Kinds open the market in different modes: a page, a starting item or the selling list.
    // Copper and Merit have no Market way in the table and so have no case.
    case MenuPath::Market:
      switch (kind) {
        case MenuType::Exp:
          openMarket(ItemMenu(C::I_WANT_PANEL_MARKET_TREASURE, 4));
          return;
        case MenuType::Silver: {
          // Tested before openMarket, so a player with nothing to sell hears that first, whether
          // or not the market could be entered.
          if (!HasItemToSell()) {
            SpeakTip(Utils::GetTTSText(TTS_NOT_SELL_ITEM));
            return;
          }
          ShowMarketParam sell;
          sell.menuType = ShowMarketParam::Sell;
          openMarket(sell);
          return;
        }
        case MenuType::Facture:
          openMarket(Paging(0));
          return;
        case MenuType::Relics:
          openMarket(Paging(1));
          return;
        case MenuType::PrimaryGem:
          openMarket(Paging(2));
          return;
        case MenuType::AdvancedGem:
          openMarket(ItemMenu(C::I_WANT_PANEL_MARKET_GEM_KEY, 2));
          return;
        case MenuType::BuddyToken:
          openMarket(Paging(5));
          return;
        case MenuType::BasisSkill:
        case MenuType::AdvancedSkill:
          openMarket(Paging(3));
          return;
        default:
          return;
      }
    // The named ways share one route: the activity panel opens with the way's number as an int,
    // for example 9 for YeLangKu.
    default:
      openChild("ActivityPanel", ActivityTypeOf(way));
      return;
  }
}
