#pragma once
// The trading house panel's fixture: the panel fixture (fake clocks, the real speech controller
// on the headless speech engine, every spoken line recorded) with the trading house manager
// started on its family, the panel's sample layout, the project services (closing all panels,
// the page announcements), the texts as "t<id>" (with "{0}".. after those that take arguments, so
// a line names its text ids), one stand-in for the role, the guide and the bag, the deal tables,
// and helpers that have the server send the lists and that read what was sent.
//
// The category tree (cfg::DealCategoryCfg; top-level ids ascending follow the fixed-price
// branch's kinds: kongfu soul, item, room design, jewelry):
//   10 kongfu souls  -> 11 (-> 111, 112) and 12 (a leaf with goods)
//   20 items         (a leaf with goods: one level)
//   30 room designs  -> 31 (a leaf with goods)
//   70 jewelry       -> the kinds 71..76 (leaves; 71, 72 and 75 have goods)
// The goods (cfg::DealCfg id: kind, config id, leaf): 101 soul 501, 102 soul 502 (111);
// 103 soul 503 (112); 104 soul 504 (12); 201 item 1001, 202 item 1002, 203 a gem 301 (20, the
// gem has no goods entry); 301 room design 61 (31); 701 jewelry 801 (71), 702 jewelry 802 (72),
// 705 jewelry 805 (75). A conversion gives 150 gold per 100 diamonds.

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/TimeUtil.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/KongfuTables.h"
#include "config/TradeTables.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "features/trade/DealManager.h"
#include "features/trade/DealMsg.h"
#include "features/trade/DealPanel.h"
#include "features/trade/TradeModule.h"
#include "hub/DealEvents.h"
#include "hub/IBag.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace trade {

// The tests' access to the panel's levels and fields: the fixture opens this class under the
// panel's name, so a case can set the state it starts from and call the level operations.
struct DealPanelProbe : DealPanel {
  using DealPanel::category;
  using DealPanel::currentPageContainDealId;
  using DealPanel::currentStage;
  using DealPanel::enterEighthMenu;
  using DealPanel::enterFifthMenu;
  using DealPanel::enterFourthMenu;
  using DealPanel::enterSecondMenu;
  using DealPanel::enterSeventhMenu;
  using DealPanel::enterSixthMenu;
  using DealPanel::enterThirdMenu;
  using DealPanel::getCanDealSomePage;
  using DealPanel::getCurrentMaxPage;
  using DealPanel::GetFinallyMenu;
  using DealPanel::getSomePageDeal;
  using DealPanel::getSomePageRecord;
  using DealPanel::initialize;
  using DealPanel::isLeftPage;
  using DealPanel::isPropertyInfo;
  using DealPanel::listDealCfgIds;
  using DealPanel::m_list;
  using DealPanel::m_menus;
  using DealPanel::mAuctionMenuList;
  using DealPanel::mCanDealList;
  using DealPanel::mCanDouble;
  using DealPanel::mCurrentCanDealPageList;
  using DealPanel::mCurrentNotAuctionCategoryList;
  using DealPanel::mCurrentPage;
  using DealPanel::mCurrentPageDealList;
  using DealPanel::mCurrentPageRecordList;
  using DealPanel::mEighthMenuIndex;
  using DealPanel::menuStage;
  using DealPanel::mFifthMenuIndex;
  using DealPanel::mFirstMenuIndex;
  using DealPanel::mFirstTime2;
  using DealPanel::mFourthMenuIndex;
  using DealPanel::mListMenuTTS;
  using DealPanel::mListMenuTxt;
  using DealPanel::mMyAuctionMenuList;
  using DealPanel::mMySellMenuList;
  using DealPanel::mNotAuctionCategoryList;
  using DealPanel::mPageNum;
  using DealPanel::mSecondMenuIndex;
  using DealPanel::mSeventhMenuIndex;
  using DealPanel::mSixthMenuIndex;
  using DealPanel::mThirdMenuIndex;
  using DealPanel::mTwoConfirm;
  using DealPanel::OnSelect;
  using DealPanel::sellNumber;
  using DealPanel::updateDiamondString;
  using DealPanel::updatePriceString;
  using DealPanel::wantToConversionGoldLeaf;
  using DealPanel::wantToSellDealCfgId;
  using DealPanel::wantToSellPrice;
};

}  // namespace trade

namespace dealpaneltest {

using Lines = std::vector<std::string>;
using P = trade::DealPanel;
using Probe = trade::DealPanelProbe;
using D = engine::SwipeDirection;
using Level = P::DealMenu;
using First = P::DealFirstMenu;
using Kind = P::DealDropTypeMenu;
using MyDeal = P::DealMyDealMenu;
using Stage = P::CategoryStage;
using trade::DealManager;
using namespace deal::msg;

inline const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// The player's role id, another seller.
constexpr std::int64_t kMe = 1001;
constexpr std::int64_t kOther = 2002;
// The guide's explanation of the trading house.
inline const std::string kIntro = "intro";

// The role, the guide and the bag as the trading house panel asks them.
struct World : hub::IRole, hub::IGuide, hub::IBag {
  int goldLeaf = 100;
  std::int64_t silver = 1000;
  bool guiding = false;
  bool jewelryFinished = true;
  std::set<int> closed;       // functions not open
  std::vector<bool> control;  // every change of the role's control, in order
  std::int64_t RoleId() override { return kMe; }
  int GoldLeaf() override { return goldLeaf; }
  std::int64_t Silver() override { return silver; }
  void EnableRoleController(bool on) override { control.push_back(on); }
  bool IsFunctionOpen(int function) override { return closed.count(function) == 0; }
  bool IsGuiding() override { return guiding; }
  std::string GetIntro(int type) override { return type == P::kDealIntro ? kIntro : "wrong intro"; }
  bool IsJewelryFinish() override { return jewelryFinished; }
};

// "t<id>" is the text of id; a text with arguments shows them after it.
inline std::string Tx(int id) {
  return "t" + std::to_string(id);
}
inline std::string S(const std::string& s) {
  return "[speech] " + s;
}

// --- Records as the server sends them ---------------------------------------------------------
// A sale of `dropType` (cfg::DropType) by `seller` at `price`, `surplus` seconds left.
inline MsgDeal Sale(std::int64_t id, int dropType = 4, std::int64_t seller = kOther, int price = 30,
                    int surplus = 60) {
  MsgDeal d;
  d.dealId = id;
  d.dropType = dropType;
  d.sellRoleId = seller;
  d.sellPrice = price;
  d.surplusTime = surplus;
  d.stageIsAuction = true;
  d.kongfuSoul.kongfuSoulCfgId = 501;
  d.item.itemCfgId = 1001;
  d.item.number = 1;
  d.jewelry.jewelryCfgId = 801;
  return d;
}
// `n` sales with ids first, first + 1, ...
inline std::vector<MsgDeal> Sales(int n, std::int64_t first = 1, int dropType = 4) {
  std::vector<MsgDeal> out;
  for (int i = 0; i < n; ++i) out.push_back(Sale(first + i, dropType));
  return out;
}
inline MsgDealRecord TradeRecord(int cfgId, bool isBuy = true, int dropType = 4) {
  MsgDealRecord r;
  r.dealTime = 100;
  r.isBuy = isBuy;
  r.dropType = dropType;
  r.cfgId = cfgId;
  r.number = 1;
  r.price = 10;
  return r;
}

class DealPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    log.emplace();
    world = std::make_shared<World>();
    role.emplace(testsupport::kUse, world);
    guide.emplace(testsupport::kUse, world);
    bag.emplace(testsupport::kUse, world);
    SetStrings(Texts());
    using C = cfg::Consts;
    C::TOUCH_MIN_TIME = 500;
    C::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    C::JEWELRY_IS_OPEN_INTENSITY = true;
    LoadTables();
    ProjectUtils::Init();
    engine::Engine::AddFrameService([] { TimeUtil::Update(); });
    ui::ViewRegistry views;
    trade::RegisterDealViews(views);
    // The name opens the probe (its registration names it twice, said once in the log and
    // cleared below; an earlier test may have put another class under it).
    views.AddView<Probe>();
    ui::detail::UseViewClass(ui::ViewTypeOf<Probe>());
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "DealPanel.json", dir / "package",
                                           &className, &error))
        << error;
    Mgr().Reset();
    trade::DealManagerInit();
    Pump(1);
    OnlineMgr::Reset();
    log->Clear();
  }

  void TearDown() override {
    Mgr().Reset();
    DealEvents::Reset();
    ui::detail::UseViewClass(ui::ViewTypeOf<P>());
    using C = cfg::Consts;
    C::TOUCH_MIN_TIME = 0;
    C::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    C::JEWELRY_IS_OPEN_INTENSITY = false;
    cfg::DealCategoryCfg::Reset();
    cfg::DealCfg::Reset();
    cfg::DealConstCfg::Reset();
    cfg::ItemCfg::Reset();
    cfg::KongfuSoulCfg::Reset();
    cfg::JewelryCfg::Reset();
    bag.reset();
    guide.reset();
    role.reset();
    log.reset();
    PanelTest::TearDown();
  }

  // The number of arguments of the texts that take them.
  static std::vector<std::pair<int, int>> ArgumentCounts() {
    return {{P::TTS_KONGFUSOUL_DEATAIL_INFO, 5},
            {P::TTS_CURRENT_AUCTION_NUMBER, 1},
            {P::TTS_TIP_JION_AUCTION, 4},
            {P::TTS_TIP_CANCEL_AUCTION, 2},
            {P::TTS_SELL_PRICE, 2},
            {P::TTS_TIP_SURPLUS_TIME, 1},
            {P::TTS_TIP_PRICE_BEFORE, 2},
            {P::TTS_TIP_KONGFUSOUL_PRICE_AFTER, 4},
            {P::TTS_TIP_IN_AUCTION, 2},
            {P::TTS_RECORD_BUY, 4},
            {P::TTS_RECORD_SELL, 4},
            {P::TTS_TIP_INPUTDIAMOND_BEFORE, 3},
            {P::TTS_TIP_INPUTDIAMOND_AFTER, 4},
            {P::TTS_TIP_NOT_MONEY, 1},
            {P::TTS_HAVE, 1},
            {P::TTS_TIP_NO_CANDEAL, 1},
            {P::TTS_TIP_CONVERSION_SUCCEED, 2},
            {P::TTS_ITEM_INFO, 3},
            {P::TTS_TIP_MORE_PRICE_BEFORE, 3},
            {P::TTS_TIP_ITEM_PRICE_AFTER, 7},
            {P::TTS_RECORD_MORE_BUY, 9},
            {P::TTS_RECORD_MORE_SELL, 8},
            {P::TTS_ITEM_SELL_INFO, 3},
            {P::TTS_ROOMDESIGN_SELL_INFO, 4},
            {P::TTS_ROOMDESIGN_LOCATION_INFO, 2},
            {P::TTS_ROOMDECO_SELL_INFO, 6},
            {P::TTS_MORE_SELL_PRICE, 4},
            {P::TTS_JEWELRY_INFO, 6},
            {P::TTS_JEWELRY_PROPETY, 3},
            {P::TTS_JEWELRY_LEFT_DEALTIMES, 1},
            {P::TTS_JEWELRY_DEADLINE, 1},
            {P::TTS_PROPERTY_INFO, 5},
            {ProjectUtils::TTS_PAGE, 1},
            {ProjectUtils::TTS_PAGE_TIPS, 2}};
  }

  // Every text the panel may speak as "t<id>", followed by " {0} {1} ..." for its arguments.
  static std::vector<std::pair<int, std::string>> Texts() {
    std::vector<std::pair<int, std::string>> texts;
    for (int id = P::TTS_MENU_AUCTION; id <= P::TTS_JEWELRY_DEADLINE; ++id)
      texts.push_back({id, Tx(id)});
    for (int id :
         {P::TTS_MENU_JEWELRY, P::TTS_PROPERTY_INFO, P::TTS_REQUEST_NOT_SENT, P::TTS_TOTAL_PRICE,
          P::TTS_HAVE, ProjectUtils::TTS_ALREADY_FIRST_PAGE, ProjectUtils::TTS_ALREADY_LAST_PAGE,
          ProjectUtils::TTS_PAGE_TIPS, ProjectUtils::TTS_CLOSE_PANEL, ProjectUtils::TTS_PAGE})
      texts.push_back({id, Tx(id)});
    for (auto& [id, text] : texts)
      for (const auto& [argId, count] : ArgumentCounts())
        if (argId == id)
          for (int i = 0; i < count; ++i) text += " {" + std::to_string(i) + "}";
    return texts;
  }

  static cfg::DealCategoryCfg Category(int id, int menu, const std::string& next) {
    cfg::DealCategoryCfg row;
    row.id = id;
    row.name = "c" + std::to_string(id);
    row.namePinYin = row.name + "-py";
    row.menu = menu;
    row.nextMenu = next;
    return row;
  }
  static cfg::DealCfg Good(int id, int dealType, int cfgId, int finalMenu) {
    cfg::DealCfg row;
    row.id = id;
    row.dealType = dealType;
    row.cfgId = cfgId;
    row.finalMenu = finalMenu;
    row.oncePutawayMaxNumber = 99;
    row.putawaySilver = 20;
    row.recommendPrice = 50;
    return row;
  }

  // The deal tables of the header comment; the goods' names are "item<id>", "soul<id>" and
  // "jewelry<id>" (spoken with "-py").
  static void LoadTables() {
    std::vector<cfg::DealCategoryCfg> categories{
        Category(10, 1, "11,12"), Category(11, 2, "111,112"), Category(12, 2, "-1"),
        Category(111, 3, "-1"),   Category(112, 3, "-1"),     Category(20, 1, "-1"),
        Category(30, 1, "31"),    Category(31, 2, "-1"),      Category(70, 1, "71,72,73,74,75,76")};
    for (int kind = 71; kind <= 76; ++kind) categories.push_back(Category(kind, 2, "-1"));
    cfg::DealCategoryCfg::Load(tools::TableWriter::Write(categories));
    cfg::DealCfg::Load(tools::TableWriter::Write(std::vector<cfg::DealCfg>{
        Good(101, 4, 501, 111), Good(102, 4, 502, 111), Good(103, 4, 503, 112),
        Good(104, 4, 504, 12), Good(201, 0, 1001, 20), Good(202, 0, 1002, 20),
        Good(203, 2, 301, 20), Good(301, 5, 61, 31), Good(701, 7, 801, 71), Good(702, 7, 802, 72),
        Good(705, 7, 805, 75)}));
    cfg::DealConstCfg constants;
    constants.id = 1;
    constants.convertGoldRatio = 150;
    cfg::DealConstCfg::Load(tools::TableWriter::Write(std::vector<cfg::DealConstCfg>{constants}));
    std::vector<cfg::ItemCfg> items;
    for (int id : {1001, 1002, 61}) {
      cfg::ItemCfg row;
      row.id = id;
      row.name = "item" + std::to_string(id);
      row.namePinyin = row.name + "-py";
      row.unit = "unit";
      row.unitPinyin = "unit-py";
      row.desc = "desc" + std::to_string(id);
      row.descPinyin = row.desc + "-py";
      items.push_back(row);
    }
    cfg::ItemCfg::Load(tools::TableWriter::Write(items));
    std::vector<cfg::KongfuSoulCfg> souls;
    for (int id : {501, 502, 503, 504}) {
      cfg::KongfuSoulCfg row;
      row.id = id;
      row.name = "soul" + std::to_string(id);
      row.pinyin = row.name + "-py";
      row.level = 1;
      row.quality = 1;
      row.equipmentType = 1;
      souls.push_back(row);
    }
    cfg::KongfuSoulCfg::Load(tools::TableWriter::Write(souls));
    std::vector<cfg::JewelryCfg> jewelry;
    for (int id : {801, 802, 805}) {
      cfg::JewelryCfg row;
      row.id = id;
      row.name = "jewelry" + std::to_string(id);
      row.pinyin = row.name + "-py";
      row.level = 2;
      jewelry.push_back(row);
    }
    cfg::JewelryCfg::Load(tools::TableWriter::Write(jewelry));
  }

  static DealManager& Mgr() { return DealManager::Instance(); }
  static ViewManager& Views() { return ViewManager::GetInstance(); }
  Probe* Panel() { return Views().GetView<Probe>(); }
  // The panel with its levels and fields open to the test.
  Probe& Open() { return *Panel(); }
  bool Shown() { return Views().IsShow<Probe>(); }

  // --- The server ---------------------------------------------------------------------------
  static void AuctionPage(std::vector<MsgDeal> sales) {
    testsupport::Deliver<SAuctionDealList>(
        [&](SAuctionDealList& m) { m.auctionList = std::move(sales); });
  }
  static void NotAuctionPage(std::vector<MsgDeal> sales) {
    testsupport::Deliver<SNotAuctionDealList>(
        [&](SNotAuctionDealList& m) { m.notAuctionList = std::move(sales); });
  }
  static void WelfareList(std::vector<MsgDeal> sales) {
    testsupport::Deliver<SSkyWelfareDealList>(
        [&](SSkyWelfareDealList& m) { m.skyWelfareList = std::move(sales); });
  }
  static void MySales(std::vector<MsgDeal> sales) {
    testsupport::Deliver<SGetMySellDeal>([&](SGetMySellDeal& m) { m.sellDeal = std::move(sales); });
  }
  static void MyAuctions(std::vector<MsgDeal> sales) {
    testsupport::Deliver<SGetMyAuctionDeal>(
        [&](SGetMyAuctionDeal& m) { m.auctionDeal = std::move(sales); });
  }
  static void MyWelfareAuctions(std::vector<MsgDeal> sales) {
    testsupport::Deliver<SGetMyAuctionSkyWelfareDeal>(
        [&](SGetMyAuctionSkyWelfareDeal& m) { m.mySkyWelfareList = std::move(sales); });
  }
  static void Records(std::vector<MsgDealRecord> records) {
    testsupport::Deliver<SGetMyDealRecord>(
        [&](SGetMyDealRecord& m) { m.dealRecord = std::move(records); });
  }

  // --- The panel ----------------------------------------------------------------------------
  // Opens the panel afresh (hidden first when it shows); what it said and sent is forgotten.
  void Show() {
    if (Shown()) {
      Panel()->Hide();
      Pump();
    }
    Views().ShowView(P::kName, -1);
    Pump();
    Said();
    OnlineMgr::Reset();
  }
  // A two-finger swipe (left: the next page, right: the previous one).
  void TwoFingers(D d) {
    engine::Gestures::Instance().Swipe(d, 0.05f, 2);
    Pump(1);
  }
  // Moves the selection right (the next entry or bar) n times.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Swipe(D::Right);
  }
  // Ends the speech now being said and lets its follow-up run.
  void Heard() {
    FinishSpeech();
    Pump(2);
  }
  Lines Errors() { return testsupport::TakeErrors(*log); }

  std::optional<engine::LogRecorder> log;
  std::shared_ptr<World> world;
  std::optional<testsupport::FakeProvider<hub::IRole, World>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, World>> guide;
  std::optional<testsupport::FakeProvider<hub::IBag, World>> bag;
};

}  // namespace dealpaneltest
