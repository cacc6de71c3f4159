/*
 * Sets up a bag panel that a test can fill, show, drive by gesture and inspect without a server or
 * the game's other subsystems. SetUp registers one Others object as the provider of six hub
 * interfaces, starts the two managers, builds the layout and loads the strings. A test then sets
 * fields on others, feeds the managers through Items, Equipments or Gems, and calls Show. From
 * there it acts through Swipe and DoubleTap, or through a Probe straight on the panel's own steps.
 * Results are read from the fields of Others, from Sent for requests, and from the panel's labels
 * and state.
 */
#pragma once
// The fixture of the bag panel tests: the panel fixture (fake clock, view manager, the real
// speech controller on the fake speech engine, every spoken line recorded) with the bag's real
// item and equipment managers, the sample layout of the panel, strings "t<id>" with one
// "[{i}]" per argument, and one fake standing in for every other subsystem the bag asks (the
// guide, the role's level and combat change, the random tasks, the market, the scripture
// vendor, the kongfu-soul quality names, the team). Requests go to an offline connection
// manager, which keeps the last one sent.

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/TradeTables.h"
#include "engine/Gestures.h"
#include "features/bag/BagModule.h"
#include "features/bag/BagPanel.h"
#include "features/bag/EquipmentMgr.h"
#include "features/bag/EquipmentMsg.h"
#include "features/bag/ItemMgr.h"
#include "features/bag/ItemMsg.h"
#include "hub/EquipmentEvent.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ISkills.h"
#include "hub/ITasks.h"
#include "hub/ITeam.h"
#include "hub/ITrade.h"
#include "hub/ItemEvent.h"
#include "hub/MarketEvent.h"
#include "hub/ScriptureEvent.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "ui/GFeatureBindings.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace bagpaneltest {

using Lines = std::vector<std::string>;
using P = bag::BagPanel;
using Menu = bag::BagPanel::Menu;
using MenuType = bag::BagPanel::MenuType;

// Reaches the panel's state and its steps, so that a test can start in any menu and call one
// step (the gestures reach the same steps through the panel's handlers).
struct Probe {
  // A plain reference with no ownership: a Probe is valid only as long as the panel it was made
  // from.
  bag::BagPanel& p;
  // This and the accessors below hand out references to the panel's own fields, so a test can
  // write as well as read. Writing runs no panel code: whatever the panel derives from a field
  // keeps its old value until a step that recomputes it is called.
  Menu& menu() { return p.mMenu; }
  MenuType& menuType() { return p.mMenuType; }
  bag::BagPanel::GemMenu& gemMenu() { return p.mGemMenu; }
  int& menuIndex() { return p.mMenuIndex; }
  int& equipIndex() { return p.mEquipIndex; }
  int& gemMenuIndex() { return p.mGemMenuIndex; }
  int& caoZuoIndex() { return p.mCaoZuoIndex; }
  int& allItemIndex() { return p.mAllItemIndex; }
  int& equipMenuIndex() { return p.mEquipMenuIndex; }
  int& gemIndex() { return p.mGemIndex; }
  int& page() { return p.mPage; }
  int& pageNum() { return p.mPageNum; }
  int& sellNum() { return p.mSellNum; }
  int& useNum() { return p.mUseNum; }
  int& canUseNum() { return p.mCanUseNum; }
  int& dealSellNum() { return p.mDealSellNum; }
  int& dealPrice() { return p.mDealPrice; }
  bool& fristTimeInBag() { return p.mFristTimeInBag; }
  bool& firstInPage() { return p.mFirstInPage; }
  bool& isTrue() { return p.mIsTrue; }
  bool& changeEquip() { return p.mChangeEquip; }
  std::vector<int>& list() { return p.mListItemCfgId; }
  std::vector<int>& caoZuoMenuList() { return p.mCaoZuoMenuList; }
  std::map<int, bag::BagPanel::CaoZuoMenu>& caoZuoMenus() { return p.mDicIdx2CaoZuoMenus; }
  void tips() { p.tips(); }
  void fillItemInfo() { p.fillItemInfo(); }
  void initCaoZuoMenus() { p.initCaoZuoMenus(); }
  void doubleTap() { p.OnDoubleTap(); }
  // --- Texts: the menus' cells, the tip text and the information area's labels ---------------
  std::vector<int>& menuList() { return p.mMenuList; }
  std::vector<int>& equipMenuList() { return p.mEquipMenuList; }
  std::vector<int>& gemMenuList() { return p.mGemMenuList; }
  std::map<int, MenuType>& menuTypes() { return p.mDicIdx2MenuType; }
  std::string tipText() { return p.TipText(); }
  // Binds the two labels as the panel's creation does, when it has not.
  void bindLabels() {
    // The headline pointer alone marks the labels as bound, so a second call, or one after the
    // panel bound them itself, changes nothing.
    if (p.txt_headline != nullptr) return;
    auto* info = ui::View::AddComponentIfNotExist<ui::GItemInfoMenu>(
        p.Owner().Find("m_item_info/m_item_info_menu"));
    // Without the component both label pointers stay as they were, and the test fails on its text
    // checks instead of crashing here.
    if (info == nullptr) return;
    p.txt_headline = info->txt_headline;
    p.txt_info = info->txt_info;
  }
  // Reads what the label shows, which is separate from what was spoken; a test that cares about
  // both has to check both.
  std::string headline() { return ui::View::GetLabelText(p.txt_headline); }
  std::string info() { return ui::View::GetLabelText(p.txt_info); }
  // Navigation.
  int selectedId(int index) { return p.SelectedId(index); }

  // --- The use, sale and equipment actions and their answers ---
  static constexpr int kSellFailed = bag::BagPanel::TTS_SELL_FAILED;
  // Neither this name nor TTS_SELL_FAILED is listed in Texts(), so a test that expects one of
  // these lines passes it as an extra, for example {Probe::kSellFailed, 0}.
  static constexpr int kCannotDoNow = bag::BagPanel::TTS_CANNOT_DO_NOW;
  static constexpr double kAnswerWaitSeconds = bag::BagPanel::kAnswerWaitSeconds;
  std::vector<int>& equipNeedChange() { return p.mEquipNeedChangeIdList; }
  void useCountEntry() { p.UseCountEntry(); }
  void itemListDoubleTap() { p.ItemListDoubleTap(); }
  void gemListDoubleTap() { p.GemListDoubleTap(); }
  void changeUseNum(int dir, bool longStep) { p.ChangeUseNum(dir, longStep); }
  void changeSellNum(int dir, bool longStep) { p.ChangeSellNum(dir, longStep); }
  void caoZuoSell() { p.CaoZuoSell(); }
  void caoZuoUse() { p.CaoZuoUse(); }
  void sell() { p.Sell(); }
  // This and the other on... methods hand an answer directly to the panel's handler, so a test can
  // choose its exact content and moment without a request having been sent first.
  void onUseItem(const item::msg::SUseItem& m) { p.OnUseItem(m); }
  void onMarketSell(const MarketSellAnswer& a) { p.OnMarketSell(a); }
  void onSSellWuxue(int result, int item, int price) { p.OnSSellWuxue(result, item, price); }
  void startAutoChange() { p.StartAutoChange(); }
  void sellSelectedEquipment() { p.SellSelectedEquipment(); }
  void sellAllWorseEquipment() { p.SellAllWorseEquipment(); }
  void onAutoChangeEquipment(const std::vector<int>& ids) { p.OnAutoChangeEquipment(ids); }
  void onSellEquipEvent(const drop::msg::DropInfo& d) { p.OnSellEquipEvent(d); }
  void onSellRquipmentCopper(std::int64_t copper, const std::vector<drop::msg::DropInfo>& d) {
    p.OnSellRquipmentCopper(copper, d);
  }
  std::string sellAllText(std::int64_t copper, const std::vector<drop::msg::DropInfo>& d) {
    return p.SellAllText(copper, d);
  }

  // --- The trading house's put-away ---
  static constexpr int kCannotDoNowText = bag::BagPanel::TTS_CANNOT_DO_NOW;
  bool& dealPriceAsked() { return p.mDealPriceAsked; }
  void dealSellEntry() { p.DealSellEntry(); }
  int getDealCfgId(int id) { return p.GetDealCfgId(id); }
};

// Plays all six subsystems with plain public fields: some are answers the test sets beforehand,
// others record what the panel asked for. Being one object, it lets a test prepare and check
// everything through a single pointer.
struct Others : hub::IGuide, hub::IRole, hub::ITasks, hub::ITrade, hub::ISkills, hub::ITeam {
  // Guide.
  std::set<int> closed;  // functions not open
  bool guiding = false;
  int continued = 0;
  // Open is the default and the set holds the exceptions: with closed = {5}, function 5 is
  // reported closed and function 6 open.
  bool IsFunctionOpen(int f) override { return !closed.count(f); }
  bool IsGuiding() override { return guiding; }
  void Continue() override { ++continued; }
  // Role.
  int level = 30;
  int menPai = 1;
  std::string combatChange = "combat up";
  int Level() override { return level; }
  int MenPai() override { return menPai; }
  std::string GetCombatChangeTTSText() override { return combatChange; }
  std::int64_t silver = 0;
  std::int64_t Silver() override { return silver; }
  // Tasks.
  std::set<int> randomTasks;
  // Only the ids put into randomTasks count as having the same task, so by default the answer is
  // false.
  bool HaveSameRandomTask(int id) override { return randomTasks.count(id) != 0; }
  // Trade: commodities by item and by gem, sub-categories closed, sales sent.
  std::map<int, MarketInfo> itemMarket, gemMarket;
  std::set<std::pair<int, int>> closedSubCategories;
  std::set<std::pair<int, int>> deals;
  // Counted separately so that a test can check that entering and leaving the market balance out,
  // not just that each happened.
  int entered = 0, left = 0;
  bool sellAccepted = true;
  std::vector<std::tuple<int, int, int>> marketSales;  // (marketCfgId, amount, price)
  // An item without an entry yields nullopt, which is how a test presents an item that has no
  // market commodity. Gems have their own map, so the same id can stand for different things in
  // the two.
  std::optional<MarketInfo> GetMarketInfoForItemCfgId(int id) override {
    auto it = itemMarket.find(id);
    return it == itemMarket.end() ? std::nullopt : std::optional<MarketInfo>(it->second);
  }
  std::optional<MarketInfo> GetMarketInfoForGemCfgId(int id) override {
    auto it = gemMarket.find(id);
    return it == gemMarket.end() ? std::nullopt : std::optional<MarketInfo>(it->second);
  }
  std::optional<MarketInfo> GetMarketInfo(int marketCfgId) override {
    // Looks up by the commodity's id instead of the map key, so it scans the values. Items come
    // before gems: if both maps hold the same marketCfgId, the item's entry is returned.
    for (const auto* m : {&itemMarket, &gemMarket})
      for (const auto& [id, info] : *m)
        if (info.marketCfgId == marketCfgId) return info;
    return std::nullopt;
  }
  // The pair is (category, sub), in that order. As with closed above, everything not listed is
  // open.
  bool IsSubCategoryFunctionOpen(int category, int sub) override {
    return !closedSubCategories.count({category, sub});
  }
  void EnterMarket() override { ++entered; }
  void LeaveMarket() override { ++left; }
  bool MarketSell(int marketCfgId, int amount, int price) override {
    // Recorded before the answer is given, so an attempt shows up in marketSales even when
    // sellAccepted is false. A refused sale is therefore told from one never tried by the list,
    // not by the result.
    marketSales.emplace_back(marketCfgId, amount, price);
    return sellAccepted;
  }
  // The opposite default to the closed sets: nothing can be dealt in until the test adds its
  // (type, id) pair to deals.
  bool CanDeal(int type, int id) override { return deals.count({type, id}) != 0; }
  std::string GetCurrencyType(int currency, bool) override {
    // Names the currency by its number, so currency 3 reads "cur3" in an expected line; the flag
    // has no effect on the result.
    return "cur" + std::to_string(currency);
  }
  // The trading house: the rows of the cfg::DealCfg table the test loaded, the put-aways asked
  // for (dealCfgId, instanceId, number, price) and whether they are sent.
  std::optional<DealRow> GetDealRow(int type, int id) override {
    // Comes from the loaded table and does not look at deals. An item meant to be put away with a
    // known row therefore needs both a (type, id) entry in deals and a matching row in the table.
    const cfg::DealCfg* row = cfg::DealCfg::Find(type, id);
    if (row == nullptr) return std::nullopt;
    // The values are given by position, so their order must follow DealRow: id, largest number per
    // put-away, silver for putting away, recommended price.
    return DealRow{row->id, row->oncePutawayMaxNumber, row->putawaySilver, row->recommendPrice};
  }
  std::vector<std::tuple<int, std::int64_t, int, int>> putaways;
  bool putawayAccepted = true;
  bool Putaway(int dealCfgId, std::int64_t instanceId, int number, int price) override {
    // Kept whether or not the put-away is accepted, like the market sales.
    putaways.emplace_back(dealCfgId, instanceId, number, price);
    return putawayAccepted;
  }
  // Skills: the scripture vendor (item -> (kind, row id)) and the soul quality names.
  std::map<int, std::pair<int, int>> scripture;
  std::vector<std::tuple<int, int, int>> scriptureSales;  // (item, count, price)
  int IsCanSell(int id) override {
    auto it = scripture.find(id);
    // Returns the first half of the entry, the kind. An unlisted item gives -1 and not 0, so an
    // entry of kind 0 can still be told from no entry.
    return it == scripture.end() ? -1 : it->second.first;
  }
  int GetWuxueSellCfgid(int id) override {
    auto it = scripture.find(id);
    // Returns the second half of the entry, the row id, with 0 for an unlisted item. An entry {7,
    // {1, 20}} thus answers kind 1 and row 20 for item 7.
    return it == scripture.end() ? 0 : it->second.second;
  }
  bool SellWuxue(int id, int num, int price) override {
    scriptureSales.emplace_back(id, num, price);
    // Unlike the market and the trading house, this sale has no switch for refusal; it is recorded
    // and accepted each time.
    return true;
  }
  std::string GetKongfuSoulQuality(int quality, bool) override {
    // Only 1 to 4 have a name: quality 3 gives "q3", while 0 or 5 gives an empty string.
    return quality >= 1 && quality <= 4 ? "q" + std::to_string(quality) : std::string();
  }
  // Team.
  int teamState = hub::ITeam::NoTeam;
  int GetTeamState() override { return teamState; }
};

// Base class of the bag panel's tests. GoogleTest builds a new object for each test, so the fields
// of others start from their defaults, while the singletons and static constants used below live
// on between tests.
class BagPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    // The base goes first because the steps below rely on what it provides, such as the directory
    // the layout package is written to.
    PanelTest::SetUp();
    ui::ViewRegistry views;
    bag::RegisterViews(views);
    // A static shared by the whole process, so the value would reach later tests too; TearDown
    // sets it to 0.
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    others = std::make_shared<Others>();
    // All six providers get the same shared pointer, so a field changed on others later in the
    // test is seen at once through whichever interface reads it.
    guide.emplace(testsupport::kUse, others);
    role.emplace(testsupport::kUse, others);
    tasks.emplace(testsupport::kUse, others);
    trade.emplace(testsupport::kUse, others);
    skills.emplace(testsupport::kUse, others);
    team.emplace(testsupport::kUse, others);
    // Both managers are singletons that outlive the fixture, hence the call to Init in each SetUp.
    bag::ItemMgr::Instance().Init();
    bag::EquipmentMgr::Instance().Init();
    std::string className, error;
    // Builds the panel's package from the sample JSON. A failure here is fatal: SetUp returns
    // before the strings are set and GoogleTest skips the test body, printing the builder's error.
    // TearDown still runs.
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts() / "BagPanel.json", dir / "package",
                                           &className, &error))
        << error;
    SetStrings(Texts());
  }

  void TearDown() override {
    // The providers are destroyed before the base is torn down, in keeping with their being added
    // after it was set up. Resetting an empty optional does nothing, so this also works when SetUp
    // stopped early.
    guide.reset();
    role.reset();
    tasks.reset();
    trade.reset();
    skills.reset();
    team.reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
  }

  static std::filesystem::path kSampleLayouts() {
    // Starts from this header's own path: three steps up from tests/features/bag is the project
    // root, then data/sample/layouts. The source tree must therefore be present when the tests
    // run, and moving this header changes the number of steps.
    return std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
  }

  // The strings of the panel: "t<id>" and one "[{i}]" per argument. A test that needs more
  // adds its own and calls SetStrings(Texts(extra)).
  static std::vector<std::pair<int, std::string>> Texts(
      const std::vector<std::pair<int, int>>& extra = {}) {
    // Pairs of text id and number of arguments. The number has to match what the panel passes for
    // that text, or an argument goes missing from the expected line.
    std::vector<std::pair<int, int>> args{{P::TTS_BAG_GE, 3},
                                          {P::TTS_SELL_PRICE, 2},
                                          {P::TTS_COMPPUND_NUM, 1},
                                          {P::TTS_SELL_NUM, 1},
                                          {P::TTS_USE_NUM, 1},
                                          {P::TTS_JIAN, 1},
                                          {P::TTS_TIP_ITEM_PRICE_BEFORE, 3},
                                          {P::TTS_TIP_ITEM_PRICE_AFTER, 7},
                                          {P::TTS_SELL_TIME, 1},
                                          {P::TTS_DECOMPOSE_SCRIPTURE_CANJUAN_ITEM, 2},
                                          {P::TTS_EQUIPMENT_LEVEL, 1},
                                          {P::TTS_EQUIP_PINZHI, 1},
                                          {P::TTS_SHUXING_ZHI, 1},
                                          {P::TTS_LEVEL_USE_ITEM, 1},
                                          {P::TTS_HAVE_SAME_TASK, 1},
                                          {P::TTS_SELL_PRICE_SILVER, 1},
                                          {P::TTS_DECOMPOSE_PRICE_ITEM, 2},
                                          {P::TTS_CONNOT_SELL, 1},
                                          {P::TTS_AKEYFORSELL, 1},
                                          {ProjectUtils::TTS_PAGE, 1}};
    args.insert(args.end(), extra.begin(), extra.end());
    // Holds one count per id. An extra should not repeat an id listed in args above, because the
    // standard does not say which of two equal keys a map built from a range keeps.
    std::map<int, int> count(args.begin(), args.end());
    // Texts spoken without arguments. An id the panel speaks that is in neither list gets no
    // string here, so a new text has to be added to one of them or passed as an extra.
    const int plain[] = {P::TTS_BAG_EQUIP,
                         P::TTS_BAG_GEM,
                         P::TTS_BAG_RELICS,
                         P::TTS_BAG_MANUFACTURE,
                         P::TTS_BAG_CANJUAN,
                         P::TTS_BAG_BUDDYTOKEN,
                         P::TTS_BAG_TREASURE,
                         P::TTS_BAG_CAN_USE,
                         P::TTS_BAG_COMPOUND,
                         P::TTS_WULI_GONG,
                         P::TTS_BAG_MENU,
                         P::TTS_BAG_EQUIPLIST,
                         P::TTS_BAG_AKEYTOSELL,
                         P::TTS_FASHU_GONG,
                         P::TTS_BAG_EQUIP_MENU,
                         P::TTS_BAG_GEM_MENU,
                         P::TTS_BAG_RELICS_MENU,
                         P::TTS_BAG_MANUFACTURE_MENU,
                         P::TTS_BAG_CANJUAN_MENU,
                         P::TTS_BAG_BUDDYTOKEN_MENU,
                         P::TTS_BAG_TREASURE_MENU,
                         P::TTS_BAG_CANUSE_MENU,
                         P::TTS_BAG_NO_ITEM,
                         P::TTS_BAG_EQUIPINFO_MENU,
                         P::TTS_BAG_NAME,
                         P::TTS_BAG_DOUBLE_SELL,
                         P::TTS_BAG_SELL_INFO,
                         P::TTS_DOUBLE_CAOZUO,
                         P::TTS_BAG_SELL,
                         P::TTS_BAG_USE,
                         P::TTS_BAG_CAOZUO_MENU,
                         P::TTS_BAG_GEM_INFO,
                         P::TTS_BAG_RELICS_INFO,
                         P::TTS_BAG_MANUFACTURE_INFO,
                         P::TTS_BAG_CANJUAN_INFO,
                         P::TTS_BAG_BUDDYTOKEN_INFO,
                         P::TTS_BAG_TREASURE_INFO,
                         P::TTS_BAG_CANUSE_INFO,
                         P::TTS_CAISHI,
                         P::TTS_BAOYU,
                         P::TTS_FENJIE,
                         P::TTS_CANNOT_SELL,
                         P::TTS_GOLD_ONE,
                         P::TTS_SILVER_ONE,
                         P::TTS_COPPER_ONE,
                         P::TTS_GLORY_ONE,
                         P::TTS_NONE_ITEM,
                         P::TTS_NO_CAN_USE,
                         P::TTS_NO_ITEM_NUM,
                         P::TTS_USE_ITEM,
                         P::TTS_GET_TASK,
                         P::TTS_JIA_JIAN_TISHI,
                         P::TTS_CHANGE_EQUIP,
                         P::TTS_SELL_ITEM_NUM_ERROR,
                         P::TTS_MIAOSHI,
                         P::TTS_NOT_LEVEL,
                         P::TTS_NOT_SELL,
                         P::TTS_NOT_CAOZUO,
                         P::TTS_NOT_HAVE_SELL_EQUIPMENT,
                         P::TTS_NOT_HAVE_CAN_USE_ITEM,
                         P::TTS_EQUIP_ZIZHI,
                         P::TTS_TIP_EQUIPMENT_CHANGE_SUCCEED,
                         P::TTS_SHUXING,
                         P::TTS_HP,
                         P::TTS_WULI_FANG,
                         P::TTS_FASHU_FANG,
                         P::TTS_LEVEL,
                         P::TTS_KONGFUSOUL,
                         P::TTS_GE,
                         P::TTS_DEAL_LIMIT,
                         P::TTS_CHANGE_PRICE,
                         P::TTS_KE,
                         P::TTS_FUNCTION_ON_OPEN,
                         P::TTS_IN_TEAM,
                         P::TTS_NO_LEADER,
                         P::TTS_BAG_OTHER_ITEM,
                         P::TTS_BAG_OTHER_INFO,
                         P::TTS_BAG_OTHER_MENU,
                         P::TTS_DEAL_SELL,
                         P::TTS_KNOWLEDGEBOOKINFO,
                         P::TTS_KNOWLEDGEMENU,
                         P::TTS_SCRIPTURE_CANJUAN_INFO,
                         P::TTS_SCRIPTURE_CANJUAN_MENU,
                         P::TTS_DIAMOND,
                         P::TTS_KNOWLEDGEBOOK,
                         P::TTS_SCRIPTURE_CANJUAN,
                         P::TTS_USE_NUM_NEGATIVE,
                         ProjectUtils::TTS_ALREADY_FIRST_PAGE,
                         ProjectUtils::TTS_ALREADY_LAST_PAGE};
    // emplace leaves an existing entry alone, so an extra wins over this list: {P::TTS_BAG_SELL,
    // 1} keeps its one argument although the id is listed as plain.
    for (int id : plain) count.emplace(id, 0);
    std::vector<std::pair<int, std::string>> texts;
    for (const auto& [id, n] : count) {
      std::string t = "t" + std::to_string(id);
      // Id 12 with two arguments becomes "t12[{0}][{1}]". The brackets keep neighbouring arguments
      // apart, so 1 and 23 cannot be mistaken for 12 and 3 in a spoken line.
      for (int i = 0; i < n; ++i) t += "[{" + std::to_string(i) + "}]";
      texts.emplace_back(id, t);
    }
    return texts;
  }

  // --- The bag's contents, as the server sends them ----------------------------------------
  static void Items(const std::map<std::int32_t, std::int32_t>& items) {
    item::msg::SItems m;
    m.items = items;
    // The message is filled in and handled on the spot, with no connection involved, so the same
    // code runs as for a message from the server. The other senders below work the same way.
    m.handle();
  }
  static void ItemChanged(int id, int num) {
    item::msg::SItemChanged m;
    m.itemId = id;
    m.num = num;
    m.handle();
  }
  // Every piece (worn ones too) and the worn slots (instance id per slot, in slot order).
  static void Equipments(const std::vector<equipment::msg::EquipmentInfo>& pieces,
                         const std::vector<int>& worn) {
    equipment::msg::SEquipments m;
    // Inserting at end() keeps the given order in a sequence container; in an ordered set it is
    // only a hint.
    for (const auto& p : pieces) m.setEquipmentInfos.insert(m.setEquipmentInfos.end(), p);
    // The ids in worn should belong to pieces passed in the first argument, since a slot carries
    // only the instance id and not the piece's data.
    for (int id : worn) {
      equipment::msg::EquipedEquipmentInfo slot;
      slot.instanceId = id;
      m.setEquipedEquipmentInfos.insert(m.setEquipedEquipmentInfos.end(), slot);
    }
    // Handled once, after both lists are complete, so the manager never sees worn slots without
    // their pieces.
    m.handle();
  }
  static void Gems(const std::map<std::int32_t, std::int32_t>& gems) {
    equipment::msg::SGems m;
    m.gems = gems;
    m.handle();
  }

  // --- The panel and the player's gestures --------------------------------------------------
  void Show(std::any param = {}) {
    // The parameter is moved on to the view; left out, it is an empty std::any. Contents the panel
    // should show from the start have to be sent before this call.
    ViewManager::GetInstance().ShowView(P::kName, -1, std::move(param));
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  // Dereferences the view without a check, so the panel must be showing. Take a new Probe after
  // the panel has been closed and shown again, as the old one refers to the earlier object.
  Probe Probed() { return Probe{*Panel()}; }
  // A swipe: `fingers` touches, `fingerIndex` as the recogniser reports it (not 0: a long
  // count step), lasting `seconds`.
  void Swipe(engine::SwipeDirection d, int fingers = 1, int fingerIndex = 0,
             float seconds = 0.05f) {
    // Two or more fingers all count as the two-finger kind, so a call with 3 raises
    // TwoFingerSwipeEnd; the real number still travels in the gesture.
    const engine::GestureKind kind =
        fingers >= 2 ? engine::GestureKind::TwoFingerSwipeEnd : engine::GestureKind::SwipeEnd;
    // Raises the finished gesture itself, so direction, finger count and duration reach the
    // listeners exactly as given, with no touches to be recognised first.
    engine::Gestures::Instance().Raise(
        engine::Gesture{kind, fingerIndex, fingers, 0, 0, seconds, d});
    Pump(1);
  }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(600, 400);
    Pump(1);
  }
  // Holds the voice with a more urgent line, so that the next Normal speech is refused.
  void HoldVoice() {
    // Goes through the real controller, so the refusal that follows comes from its own priority
    // rules and not from a stub.
    TTSController::Instance()->Synthesis("urgent", engine::SpeechPriority::Most);
    Pump(1);
  }
  // The last request sent awaiting a reply, as M (null when it is another one or none).
  template <class M>
  static std::shared_ptr<M> Sent() {
    // The cast gives null when the last request is of another type, so check the result before
    // using it. Only the latest request is kept: if a step sends two, the first cannot be seen
    // here.
    return std::dynamic_pointer_cast<M>(OnlineMgr::Ins().LastSendMsg());
  }

  // Uses the program's own number formatting, so expected lines follow it if the spoken form of
  // numbers changes.
  static std::string N(long long v) { return Utils::GetNumberTTSText(std::to_string(v)); }
  // Adds the mark that a recorded spoken line starts with, so S("t12") is "[speech] t12".
  static std::string S(const std::string& s) { return "[speech] " + s; }

  // The test's handle on the fake. It stays valid after the providers are reset, as the fixture
  // shares ownership.
  std::shared_ptr<Others> others;
  // Optional because a provider is to exist only from SetUp to TearDown, not for the whole life of
  // the fixture object.
  std::optional<testsupport::FakeProvider<hub::IGuide, Others>> guide;
  std::optional<testsupport::FakeProvider<hub::IRole, Others>> role;
  std::optional<testsupport::FakeProvider<hub::ITasks, Others>> tasks;
  std::optional<testsupport::FakeProvider<hub::ITrade, Others>> trade;
  std::optional<testsupport::FakeProvider<hub::ISkills, Others>> skills;
  std::optional<testsupport::FakeProvider<hub::ITeam, Others>> team;
};

}  // namespace bagpaneltest
