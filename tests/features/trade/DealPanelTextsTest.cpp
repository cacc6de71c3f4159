// The trading house panel's texts: the entries of sales, records, bag goods and property lines
// (shown and spoken), the time left to a sale, the bars' own pages that fill shows, and the tip
// that tips adds on each level.

#include <map>

#include "DealPanelTestEnv.h"
#include "app/Utils.h"
#include "config/HomeTables.h"
#include "config/RoleTables.h"
#include "features/trade/ShopManager.h"
#include "hub/IBuddies.h"
#include "hub/IHome.h"
#include "hub/ISkills.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"

namespace trade {

// The text operations of the panel, reached through member pointers of a derived class (the
// fixture's probe opens the fields).
struct DealTexts : DealPanel {
  // Each pointer is named through DealTexts, which passes the protected access check, yet its type
  // stays a pointer to a member of DealPanel, because the member is inherited. It can therefore be
  // applied to a panel that is not a DealTexts. Redeclaring such a member in DealTexts would
  // change the pointer's type and break this.
  static void InDeal(DealPanel& p, DealStage s) { (p.*&DealTexts::getInDealInfo)(s); }
  static void Records(DealPanel& p) { (p.*&DealTexts::getDealRecordInfo)(); }
  static void Goods(DealPanel& p) { (p.*&DealTexts::getInBagSomeDropTypeInfo)(); }
  static void Soul(DealPanel& p, const std::vector<KongfuSoulRP>& fixed,
                   const std::vector<KongfuSoulRP>& random) {
    (p.*&DealTexts::getKongfuSoulProperty)(fixed, random);
  }
  static void Design(DealPanel& p, const RoomDesignInfo& info) {
    (p.*&DealTexts::getRoomDesignProperty)(info);
  }
  static int Left(const DealPanel& p, int time) { return (p.*&DealTexts::getSurplusTime)(time); }
  static void Fill(DealPanel& p) { (p.*&DealTexts::fill)(); }
  static void Tips(DealPanel& p) { (p.*&DealTexts::tips)(); }
  // The two arguments are always opposites: on = true calls ShowMenuAndList(false, true), so one
  // flag picks between menu and list.
  static void Bars(DealPanel& p, bool on) { (p.*&DealTexts::ShowMenuAndList)(!on, on); }
  // The entries: shown texts, and spoken ones (the shown ones when none are given).
  static void Entries(DealPanel& p, std::vector<std::string> shown,
                      std::vector<std::string> spoken = {}) {
    // The spoken list has to be set first. Without spoken texts it copies `shown`, and the next
    // line moves `shown` away; in the other order the copy would be taken from a moved-from
    // vector.
    p.*& DealTexts::mListMenuTTS = spoken.empty() ? shown : std::move(spoken);
    p.*& DealTexts::mListMenuTxt = std::move(shown);
  }
};

}  // namespace trade

namespace dealpaneltest {
namespace deal_panel_texts_test {

namespace {

using trade::DealTexts;
using Stg = P::DealStage;

// A naming answer: the name of `what` `value`, marked "~" in its spoken form.
std::string Nm(const std::string& what, int value, bool tts) {
  // Nm("equip", 1, false) gives "equip1" and Nm("equip", 1, true) gives "~equip1". The mark makes
  // it visible in an expected line whether the panel asked for the spoken or the shown form.
  return (tts ? "~" : "") + what + std::to_string(value);
}

// The answers of the other features that the texts name things by.
struct Names : hub::IBag, hub::ISkills, hub::IHome, hub::IBuddies {
  // The counts held by item id. The four providers share one Names object, so a test may fill this
  // after SetUp and the bag's answers follow.
  std::map<int, std::int64_t> items;
  // A value no test good carries: a 999 in a text can come from this answer alone, not from the
  // dealTimes field of the jewelry.
  int leftDealTimes = 999;
  // The count check comes first so that asking for an id that is not held answers 0 without
  // operator[] adding an entry to the map.
  std::int64_t GetItemNum(int id) override { return items.count(id) ? items[id] : 0; }
  std::string GetEquipmentType(int type, bool tts) override { return Nm("equip", type, tts); }
  std::string GetJewelryPropertyType(int type, bool tts) override { return Nm("prop", type, tts); }
  int GetDealJewelryProperty(const jewelry::msg::JewelryInfo& j) override {
    // Derived from the quality to tie the answer to the jewelry that was asked about: quality 3
    // reads 300 in the sale tests and quality 1 reads 100 in the bag test.
    return j.quality * 100;
  }
  int GetJewelryLeftDealTimes(int, int) override { return leftDealTimes; }
  std::string GetKongfuSoulQuality(int q, bool tts) override { return Nm("grade", q, tts); }
  std::string GetRoomTypeName(int type, bool tts) override { return Nm("room", type, tts); }
  std::string GetRoomTypeQualityName(int q, bool tts) override { return Nm("class", q, tts); }
  std::string GetDecoTypeName(int type, bool tts) override { return Nm("deco", type, tts); }
  std::string GetDecoQualityName(int q, bool tts) override { return Nm("tier", q, tts); }
  std::string DefendTypeName(int type, bool tts) override { return Nm("defend", type, tts); }
};

// A number as spoken.
std::string N(std::int64_t n) {
  // Expected lines go through the same conversion as the panel's texts, so the tests pin down
  // where a number is spelled and not how the spelling looks.
  return Utils::GetNumberTTSText(n);
}

// The ids are also the endings of the names that Property builds, so "tag3 ... desc3" in an
// expected line is the row kNoRanges.
constexpr int kScore15 = 1;   // property row: score 1.5, a plain value, ranges up to 40
constexpr int kPercent = 2;   // score 2, a percentage, ranges up to 3000
constexpr int kNoRanges = 3;  // score 0.25, a percentage, no ranges

// Runs the panel against made-up names, texts and tables. One Names object answers for the bag,
// the skills, the home and the buddies, and the tests then write the panel's fields directly and
// call its text operations through DealTexts.
class DealPanelTextsTest : public DealPanelTest {
 protected:
  // The base sets up first, then come the providers, the strings and the tables, and Show is last,
  // so whatever the panel reads when it appears is already in place.
  void SetUp() override {
    DealPanelTest::SetUp();
    // A new object for each test, so item counts set by one test do not reach the next.
    names = std::make_shared<Names>();
    bagNames.emplace(testsupport::kUse, names);
    skills.emplace(testsupport::kUse, names);
    home.emplace(testsupport::kUse, names);
    buddies.emplace(testsupport::kUse, names);
    // The panel's texts, the units of a time and the gold's name.
    auto texts = Texts();
    // Each unit becomes its letter and a placeholder, as in "m{0}" for minutes. The four pairs
    // must deduce to one and the same type, or the braced list does not compile.
    for (auto [id, unit] : {std::pair{Utils::TTS_DAY, "d"}, std::pair{Utils::TTS_HOUR, "h"},
                            std::pair{Utils::TTS_MINUTE, "m"}, std::pair{Utils::TTS_SECOND, "s"}})
      texts.push_back({id, std::string(unit) + "{0}"});
    texts.push_back({trade::ShopManager::TTS_PROPERTY_GOLD, "gold"});
    SetStrings(texts);
    LoadTextTables();
    Show();
  }

  // Undoes SetUp backwards: the providers in the reverse order of their making, then the four
  // tables loaded here, and the base last. The tables are reached through static functions and
  // would otherwise outlive the test.
  void TearDown() override {
    buddies.reset();
    home.reset();
    skills.reset();
    bagNames.reset();
    cfg::KongfuSoulRandomPropertyCfg::Reset();
    cfg::PropTypeCfg::Reset();
    cfg::RoomDesignCfg::Reset();
    cfg::DecoCfg::Reset();
    DealPanelTest::TearDown();
  }

  // Builds a property row whose texts all derive from its id, so an expected line can be read
  // without a lookup: id 1 gives "tag1" and "desc1".
  static cfg::KongfuSoulRandomPropertyCfg Property(int id, float score, int type,
                                                   std::vector<int> rangeDowns) {
    cfg::KongfuSoulRandomPropertyCfg row;
    row.id = id;
    row.propertyTag = "tag" + std::to_string(id);
    // The ending makes a text taken from a pinyin field stand out. The expected lines, spoken ones
    // included, carry the plain "tag3" and "desc3".
    row.propertyTagPinyin = row.propertyTag + "-py";
    row.propertyType = type;
    row.propertyDesc = "desc" + std::to_string(id);
    row.propertyDescPinyin = row.propertyDesc + "-py";
    row.onePropertyScore = score;
    for (int down : rangeDowns) {
      // The lower bound is the one field filled in, and the maximum in a property line is taken
      // from it: the greatest rangeDown of the row.
      cfg::KongfuSoulRangeAndP range;
      range.rangeDown = down;
      row.randomPossibility.push_back(range);
    }
    return row;
  }

  static void LoadTextTables() {
    // The ranges of kScore15 are out of order on purpose of the check: 40 stands in the middle, so
    // a maximum read from the first or the last range would come out as 10 or 20.
    cfg::KongfuSoulRandomPropertyCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::KongfuSoulRandomPropertyCfg>{
            Property(kScore15, 1.5f, 1, {10, 40, 20}), Property(kPercent, 2.0f, 2, {1000, 3000}),
            Property(kNoRanges, 0.25f, 2, {})}));
    // Type 2 alone has a row. The property of type 1 finds none and is shown as a plain number,
    // while a type 2 value of 1500 is shown as 15%.
    cfg::PropTypeCfg percent;
    percent.propType = 2;
    percent.isPercent = true;
    cfg::PropTypeCfg::Load(tools::TableWriter::Write(std::vector<cfg::PropTypeCfg>{percent}));
    // The quality and the room type of a design come from this row, giving "class2 room7". Its
    // defence type is not here but in the sale, where DesignSale sets it.
    cfg::RoomDesignCfg design;
    design.id = 61;
    design.name = "design61";
    design.pinyin = "design61-py";
    design.roomType = 7;
    design.roomQuality = 2;
    cfg::RoomDesignCfg::Load(tools::TableWriter::Write(std::vector<cfg::RoomDesignCfg>{design}));
    // The id 1002 serves twice: it names the item ("item1002") and finds this row for the quality
    // and the kind ("tier1 deco5").
    cfg::DecoCfg deco;
    deco.id = 1002;
    deco.type = 5;
    deco.quality = 1;
    cfg::DecoCfg::Load(tools::TableWriter::Write(std::vector<cfg::DecoCfg>{deco}));
  }

  // The panel at a level of a branch, the page of sales given (deadlines as stored).
  Probe& At(Level level, First branch, std::vector<MsgDeal> sales = {}) {
    // Sets the level, the branch and the page of sales and nothing else; the selections of the
    // deeper levels are up to the caller.
    Probe& p = Open();
    p.menuStage = level;
    p.mFirstMenuIndex = static_cast<int>(branch);
    p.mCurrentPageDealList.clear();
    // The panel gets its own copy of each sale, so later changes to the caller's sale are not
    // seen. A deadline has to be set before this call.
    for (MsgDeal& s : sales) p.mCurrentPageDealList.push_back(std::make_shared<MsgDeal>(s));
    return p;
  }
  // What tips says now, as spoken.
  std::string Tip(Probe& p) {
    // What was spoken earlier is dropped first, so the result belongs to this call of tips. After
    // one pump the last line counts, and "<silent>" tells that nothing was said from a line that
    // is merely empty.
    Said();
    DealTexts::Tips(p);
    Pump(1);
    const Lines said = Said();
    return said.empty() ? std::string("<silent>") : said.back();
  }
  std::string Bar(int i) {
    engine::SceneObject* o =
        Panel()->Owner().Find("m_list/m_list/m_bar_" + std::to_string(i) + "/txt_name");
    return o != nullptr ? ui::View::GetLabelText(o) : "<none>";
  }
  ui::TouchList* List() { return Panel()->Owner().Find("m_list")->GetComponent<ui::TouchList>(); }

  std::shared_ptr<Names> names;
  // Optional, so that a provider begins to answer in SetUp and stops in TearDown at a chosen
  // point, and not with the making and destruction of the fixture.
  std::optional<testsupport::FakeProvider<hub::IBag, Names>> bagNames;
  std::optional<testsupport::FakeProvider<hub::ISkills, Names>> skills;
  std::optional<testsupport::FakeProvider<hub::IHome, Names>> home;
  std::optional<testsupport::FakeProvider<hub::IBuddies, Names>> buddies;
};

// A sale of a kind with its good filled in.
MsgDeal ItemSale(int number, int price, bool welfare = false, std::set<std::int64_t> roles = {}) {
  // The price is per unit, and the stack's total is worked out by the panel: 3 units at 40 read
  // 120. `roles` holds those who joined the sale; with kMe among them the sale counts as joined by
  // the player.
  MsgDeal d = Sale(1, 0, kOther, price);
  d.item.number = number;
  d.isSkyWelfare = welfare;
  d.auctionRoles = std::move(roles);
  return d;
}
// Just the random rolls are filled in, and they decide the combat score. A roll of 3 on kScore15
// gives 5 in the text.
MsgDeal SoulSale(std::vector<kongfusoul::msg::KongfuSoulRP> rolls) {
  MsgDeal d = Sale(2, 4);
  d.kongfuSoul.randomSoul = std::move(rolls);
  return d;
}
// The id 61 must match the design row of LoadTextTables; the defence type 1 reads "defend1".
MsgDeal DesignSale() {
  MsgDeal d = Sale(3, 5);
  d.roomDesign.roomDesignCfgId = 61;
  d.roomDesign.defendType = 1;
  return d;
}
// A decoration is sold through the item fields. Its count of 2 at a price of 30 gives the total of
// 60 in the expected line.
MsgDeal DecoSale() {
  MsgDeal d = Sale(4, 6);
  d.item.itemCfgId = 1002;
  d.item.number = 2;
  return d;
}
// Quality and star differ, so a swap of the two shows: the expected text reads "3 prop0 300 4",
// with 300 worked out from the quality by Names.
MsgDeal JewelrySale() {
  MsgDeal d = Sale(5, 7);
  d.jewelry.quality = 3;
  d.jewelry.star = 4;
  return d;
}

}  // namespace

// --- Sales ---------------------------------------------------------------------------------

TEST_F(DealPanelTextsTest, ASaleIsItsDescriptionAndPriceAndTheListsMark) {
  struct Case {
    const char* name;
    MsgDeal sale;
    // The stage decides the end of the entry: NotAuction adds a full stop, Auction adds t6420 with
    // the number of roles that joined, and Sell adds nothing. The comma after the jewelry's price
    // belongs to the jewelry text itself.
    Stg stage;
    std::string shown;
  };
  const std::string item3 = "t6493 item1001 3 unit";
  const Case cases[] = {
      {"an item stack: the unit price and the total", ItemSale(3, 40), Stg::NotAuction,
       item3 + "t6510 40 t6452 120 t6452."},
      {"a joined welfare item, listed at auction", ItemSale(1, 30, true, {kMe, kOther}),
       Stg::Auction, "t6493 item1001 1 unit,t6430t6510 30 t6452 30 t6452t6420 2"},
      {"a welfare item not joined", ItemSale(1, 30, true, {kOther}), Stg::Sell,
       "t6493 item1001 1 unit,t6431t6510 30 t6452 30 t6452"},
      {"an ordinary item has no welfare mark", ItemSale(1, 30, false, {kMe}), Stg::Sell,
       "t6493 item1001 1 unitt6510 30 t6452 30 t6452"},
      // 1.5 x 3 + 0.5 truncates to 5.
      {"a kongfu soul: its combat score, its single price", SoulSale({{kScore15, 3}}),
       Stg::NotAuction, "t6419 1 equip1 soul501 grade1 5t6427 30 t6452."},
      {"a room design: its room quality by a quality name", DesignSale(), Stg::Sell,
       "t6506 design61 class2 room7 defend1t6427 30 t6452"},
      {"a decoration: its quality and kind, counted", DecoSale(), Stg::Sell,
       "t6508 item1002 2 unit tier1 deco5 t6510 30 t6452 60 t6452"},
      {"a jewelry unit: the comma after the price", JewelrySale(), Stg::Sell,
       "t6514 jewelry801 2 3 prop0 300 4t6427 30 t6452,"},
      {"a gem has no text, not even the list's mark", Sale(6, 2), Stg::NotAuction, ""},
  };
  // One sale per page, so that entry 0 belongs to the case at hand.
  for (const Case& c : cases) {
    Probe& p = At(Level::ThirdMenu, First::Auction, {c.sale});
    DealTexts::InDeal(p, c.stage);
    // Stops before the index below could reach into an empty list. It also holds for the gem: its
    // text is empty but its entry exists, which keeps entries and sales in step.
    ASSERT_EQ(p.MenuTexts().size(), 1u) << c.name;
    EXPECT_EQ(p.MenuTexts()[0], c.shown) << c.name;
  }
}

TEST_F(DealPanelTextsTest, TheSpokenSaleSpellsItsNumbersAndAsksTheNamesForSpeech) {
  Probe& p = At(Level::ThirdMenu, First::Auction,
                {ItemSale(3, 40), SoulSale({{kScore15, 3}}), DesignSale(), JewelrySale()});
  // The auction stage adds the number of joined roles to each entry. No sale here has one, hence
  // the N(0) at each end.
  DealTexts::InDeal(p, Stg::Auction);
  // Names from the Names object carry "~" here, while item1001, soul501, design61 and jewelry801
  // come from other sources and have no separate spoken form in these lines.
  EXPECT_EQ(p.MenuTTS(),
            (Lines{"t6493 item1001 " + N(3) + " unitt6510 " + N(40) + " t6452 " + N(120) +
                       " t6452t6420 " + N(0),
                   "t6419 " + N(1) + " ~equip1 soul501 ~grade1 " + N(5) + "t6427 " + N(30) +
                       " t6452t6420 " + N(0),
                   "t6506 design61 ~class2 ~room7 ~defend1t6427 " + N(30) + " t6452t6420 " + N(0),
                   // Spoken, the jewelry's comma comes before the price.
                   "t6514 jewelry801 " + N(2) + " " + N(3) + " ~prop0 " + N(300) + " " + N(4) +
                       ",t6427 " + N(30) + " t6452t6420 " + N(0)}));
}

TEST_F(DealPanelTextsTest, AStackTotalIsCountedIn64Bits) {
  // 100000 x 100000 is 10000000000, above the 2147483647 an int can hold. A product cut to 32 bits
  // would read 1410065408.
  Probe& p = At(Level::ThirdMenu, First::Auction, {ItemSale(100000, 100000)});
  DealTexts::InDeal(p, Stg::Sell);
  EXPECT_EQ(p.MenuTexts()[0], "t6493 item1001 100000 unitt6510 100000 t6452 10000000000 t6452");
}

// --- Records and bag goods -----------------------------------------------------------------

TEST_F(DealPanelTextsTest, ARecordNamesItsGoodByKindAndCountsStacks) {
  // Records share the time 100 and the price 10 that TradeRecord gives them; just the kind, the
  // side, the count and the welfare mark vary.
  auto record = [](int cfgId, bool buy, int dropType, int number, bool welfare = false) {
    MsgDealRecord r = TradeRecord(cfgId, buy, dropType);
    r.number = number;
    r.isSkyWelfare = welfare;
    return r;
  };
  Probe& p = Open();
  p.mCurrentPageRecordList.clear();
  // Kinds 0 and 6 are stacks and show count and total (3 x 10 = 30, 2 x 10 = 20) under t6491 for a
  // purchase and t6492 for a sale. Kinds 4, 5 and 7 are single goods, with one price under t6446
  // or t6447.
  for (const MsgDealRecord& r :
       {record(1001, true, 0, 3, true), record(1001, true, 0, 3), record(1002, false, 6, 2),
        record(501, true, 4, 1), record(801, false, 7, 1), record(61, true, 5, 1),
        record(1, true, 3, 1)})
    p.mCurrentPageRecordList.push_back(std::make_shared<MsgDealRecord>(r));
  DealTexts::Records(p);
  // Formatted by the helper itself rather than written out, so the expected text does not depend
  // on the machine's time zone.
  const std::string time = Utils::GetOneTime(100, false, true);
  // The welfare mark t6415 has a place of its own in the line. An ordinary item leaves it empty,
  // and the spaces on both sides remain, hence the double space in the second entry.
  EXPECT_EQ(p.MenuTexts(),
            (Lines{"t6491 " + time + " t6415 3 unit item1001 10 t6452 30 t6452",
                   "t6491 " + time + "  3 unit item1001 10 t6452 30 t6452",
                   "t6492 " + time + " 2 unit item1002 10 t6452 20 t6452",
                   "t6446 " + time + " 10 t6452 soul501", "t6447 " + time + " jewelry801 10 t6452",
                   "t6446 " + time + " 10 t6452 design61",
                   // A kind without a text: empty, but in its place.
                   ""}));
  // Entry 3 is the soul. Time and price are spelled for speech, while the order of the parts is
  // that of the shown line.
  EXPECT_EQ(p.MenuTTS()[3],
            "t6446 " + Utils::GetOneTime(100, true, true) + " " + N(10) + " t6452 soul501");
}

TEST_F(DealPanelTextsTest, ABagGoodIsDescribedByTheSellingKind) {
  P::KongfuSoul soul;
  soul.kongfuSoulCfgId = 502;
  // The combat score adds up fixed and random rolls: 1.5 x 3 + 0.5 truncates to 5, the random roll
  // below gives 4, and the entry shows 9.
  soul.fixedSoul = {{kScore15, 3}};
  soul.randomSoul = {{kPercent, 2}};  // 2 x 2 + 0.5: 4
  P::JewelryInfo plain;
  plain.jewelryCfgId = 801;
  plain.quality = 1;
  plain.star = 2;
  P::JewelryInfo traded = plain;
  // A begin time that is set is what adds the date and the trades left. `plain` differs from this
  // one in the trade fields alone and ends at its comma.
  traded.beginDealTime = 1700000000;
  traded.dealTimes = 2;
  // An item good is no more than its id. The count of 7 has to be fetched from the bag.
  names->items[1001] = 7;
  struct Case {
    const char* name;
    Kind kind;
    std::vector<P::DealGood> goods;
    Lines shown;
  };
  const std::string month = Utils::GetOneTimeMonthDay(1700000000, false);
  // The last case mixes kinds: under Item the soul yields an empty entry and an error line, and
  // the item after it is still described at its own index.
  const Case cases[] = {
      {"a soul with its combat score",
       Kind::KongfuSoul,
       {soul},
       {"t6419 1 equip1 soul502 grade1 9"}},
      {"an item with the count held", Kind::Item, {1001}, {"t6483 item1001 7 unit"}},
      {"jewelry, and the date and trades left of one traded before",
       Kind::Jewelry,
       {plain, traded},
       {"t6514 jewelry801 2 1 prop0 100 2,",
        "t6514 jewelry801 2 1 prop0 100 2,t6518 " + month + "t6517 999"}},
      {"a good of another kind keeps its place",
       Kind::Item,
       {soul, 1001},
       {"", "t6483 item1001 7 unit"}},
  };
  for (const Case& c : cases) {
    Probe& p = Open();
    // The selling kind is not passed in. The panel finds it by taking the level 3 selection as an
    // index into this list, so list order and index have to agree.
    p.mMySellMenuList = {Kind::KongfuSoul, Kind::Item, Kind::Jewelry};
    p.mThirdMenuIndex = c.kind == Kind::KongfuSoul ? 0 : c.kind == Kind::Item ? 1 : 2;
    p.mCurrentCanDealPageList = c.goods;
    DealTexts::Goods(p);
    EXPECT_EQ(p.MenuTexts(), c.shown) << c.name;
  }
  // Read once after the loop: exactly one line over the four cases means that the three uniform
  // lists logged nothing.
  EXPECT_EQ(Errors(),
            Lines{"[DealPanel.getInBagSomeDropTypeInfo] a good of another kind in the list"});
}

// --- Property lines ------------------------------------------------------------------------

TEST_F(DealPanelTextsTest, PropertyLinesListFixedRollsThenTheStrongestRandomOnes) {
  Probe& p = Open();
  // Cleared beforehand, so that the true checked below must have been set by the call.
  p.isPropertyInfo = false;
  // Random weights by the truncated score: 3 x 1 (1.5) = 3 before 1500 x 0 (0.25) = 0.
  DealTexts::Soul(p, {}, {{kNoRanges, 1500}, {kScore15, 3}});
  EXPECT_TRUE(p.isPropertyInfo);
  // 1.5 x 3 + 0.5 gives 5, 0.25 x 1500 + 0.5 gives 375; 1500 is 15 per cent; no ranges give a
  // maximum of 0.
  EXPECT_EQ(p.MenuTexts(), (Lines{"t6213 tag1 5 desc1 3 40", "t6213 tag3 375 desc3 15% 0%"}));
  // The value goes to GetPercent as a fraction: 1500 / 10000 is 0.15. The missing maximum is still
  // spoken, as 0 per cent.
  EXPECT_EQ(p.MenuTTS()[1], "t6213 tag3 " + N(375) + " desc3 " + Utils::GetPercent(0.15, true) +
                                " " + Utils::GetPercent(0, true));
  // A fixed roll comes first however weak; the lists are built anew.
  DealTexts::Soul(p, {{kScore15, 1}}, {{kPercent, 2500}});
  // 1.5 x 1 + 0.5 is 2, and 2 x 2500 + 0.5 truncates to 5000. By strength the random roll would
  // lead, yet the fixed one stands first. Its 2500 reads 25%, and the row's greatest range 3000
  // reads 30%.
  EXPECT_EQ(p.MenuTexts(), (Lines{"t6213 tag1 2 desc1 1 40", "t6213 tag2 5000 desc2 25% 30%"}));
}

TEST_F(DealPanelTextsTest, ARoomDesignListsItsPositionsByAscendingKeyFromOne) {
  Probe& p = Open();
  // One entry is put in before the call, to tell appending from rebuilding. Without spoken texts
  // it goes into both lists, which keeps their indexes equal.
  DealTexts::Entries(p, {"kept"});
  P::RoomDesignInfo design;
  // The keys 7, 2 and 5 are out of order and have gaps. The entries follow 2, 5, 7, but the number
  // shown is the running one, 1 to 3, and not the key.
  design.mapDecoPosInfo[7].decoType = 30;
  design.mapDecoPosInfo[2].decoType = 10;
  design.mapDecoPosInfo[5].decoType = 20;
  DealTexts::Design(p, design);
  // Appended to what the caller built.
  EXPECT_EQ(p.MenuTexts(), (Lines{"kept", "t6507 1 deco10", "t6507 2 deco20", "t6507 3 deco30"}));
  // Index 1, because "kept" holds index 0 in the spoken list too.
  EXPECT_EQ(p.MenuTTS()[1], "t6507 " + N(1) + " ~deco10");
}

// --- Time left -----------------------------------------------------------------------------

TEST_F(DealPanelTextsTest, TheTimeLeftCountsWholeSecondsAndNeverDropsBelowZero) {
  struct Case {
    double now;
    int deadline;
    int left;
  };
  // The current time is cut to whole seconds before the subtraction: at 100.7 that is 130 - 100 =
  // 30, where cutting the difference of 29.3 would give 29. At 140 the difference is -10 and
  // becomes 0.
  for (const Case& c : {Case{100.7, 130, 30}, Case{125.2, 130, 5}, Case{140.0, 130, 0}}) {
    Clock().SetReal(c.now);
    EXPECT_EQ(DealTexts::Left(Open(), c.deadline), c.left) << c.now;
  }
  // The welfare list's tip after the deadline: no time left, said as 0.
  MsgDeal sale = ItemSale(1, 30, true);
  // Despite its name the field holds the deadline, not a duration. The clock still stands at 140
  // from the loop's last case, so this sale is over.
  sale.surplusTime = 130;
  Probe& p = At(Level::SecondMenu, First::SkyWelfare, {sale});
  // Builds the entries from the sale; the tip starts with the selected one, so without this call
  // there would be nothing to lead it.
  DealTexts::InDeal(p, Stg::Auction);
  p.mSecondMenuIndex = 0;
  EXPECT_EQ(Tip(p), S(p.MenuTTS()[0] + ",t6428 " + Utils::SecondToTime(0, true, false)));
}

// --- Bars' own pages and the page announcement --------------------------------------------

TEST_F(DealPanelTextsTest, TheBarsPageAGoodsListThemselvesAndASelectionSpeaksItsEntry) {
  Probe& p = At(Level::FifthMenu, First::NotAuction);
  // In this stage the panel holds the whole list of goods and cuts the pages itself, ten bars to a
  // page.
  p.currentStage = Stage::Final;
  Lines shown, spoken;
  for (int i = 0; i < 12; ++i) {
    shown.push_back("g" + std::to_string(i));
    spoken.push_back("s" + std::to_string(i));
  }
  DealTexts::Entries(p, shown, spoken);
  DealTexts::Bars(p, true);
  // Pages count from 0, so this is the second page. With entry 1 selected on it, the good is 1 x
  // 10 + 1 = 11, which is why "s11" is spoken.
  p.mCurrentPage = 1;
  p.mFifthMenuIndex = 1;
  DealTexts::Fill(p);
  // 12 entries make two pages, the second with the two left over, g10 and g11.
  EXPECT_EQ(p.mPageNum, 2);
  EXPECT_EQ(List()->mCount, 2);
  EXPECT_EQ(Bar(0), "g10");
  EXPECT_EQ(Bar(1), "g11");
  EXPECT_EQ(Tip(p), S("s11"));
  // The second page the server sent is shown whole, the page left as it is.
  p.currentStage = Stage::Server;
  DealTexts::Entries(p, {"g0", "g1", "g2"}, {"s0", "s1", "s2"});
  DealTexts::Fill(p);
  EXPECT_EQ(List()->mCount, 3);
  EXPECT_EQ(Bar(0), "g0");
  EXPECT_EQ(p.mCurrentPage, 1);
  // Page and selection are both still 1, but a page from the server is not shifted: the entry
  // spoken is 1 and not 11.
  EXPECT_EQ(Tip(p), S("s1"));
}

TEST_F(DealPanelTextsTest, ThePageNumberComesFirstOnceAfterEnteringOrTurningAPage) {
  Probe& p = At(Level::ThirdMenu, First::MyDeal, {Sale(1, 3), Sale(2, 3)});
  p.mSecondMenuIndex = static_cast<int>(MyDeal::Record);
  DealTexts::Entries(p, {"r0", "r1"});
  p.mCurrentPage = 0;
  // The flag asks for the page number, and the first tip uses it up: the second call below does
  // not set it again and speaks the entry alone. Page 0 is spoken as 1.
  p.mFirstTime2 = true;
  EXPECT_EQ(Tip(p), S("t79 " + N(1) + ",r0"));
  // The selection moved: the entry alone.
  p.mThirdMenuIndex = 1;
  EXPECT_EQ(Tip(p), S("r1"));
  // Level 1 never carries it.
  Probe& first = At(Level::FirstMenu, First::GetGoldLeaf);
  DealTexts::Entries(first, {"a", "b", "c", "d", "e"});
  // At level 1 the branch field is itself the selection, so this replaces the branch that was just
  // given. Five entries are supplied to make index 4 exist.
  first.mFirstMenuIndex = 4;
  first.mFirstTime2 = true;
  EXPECT_EQ(Tip(first), S("e"));
}

// --- The tips of the levels ----------------------------------------------------------------

TEST_F(DealPanelTextsTest, EachLevelAddsTheTipOfItsSaleOrGood) {
  // The clock stands at 100 and the sales below end at 130, so 30 seconds are left wherever a time
  // is expected.
  Clock().SetReal(100);
  const std::string left = Utils::SecondToTime(30, true, false);
  // Every sale gets the count 3, so a cost of 90 (3 x 30) and one of 30 tell a price for the stack
  // from a price for the whole sale.
  auto sale = [](std::int64_t id, int dropType, std::set<std::int64_t> roles, bool auction = true) {
    MsgDeal d = Sale(id, dropType);
    d.surplusTime = 130;
    d.item.number = 3;
    d.auctionRoles = std::move(roles);
    // Tells the player's own sale at auction (t6444 with bidders and time) from one at a fixed
    // price (t6445).
    d.stageIsAuction = auction;
    return d;
  };
  struct Case {
    const char* name;
    Level level;
    First branch;
    int second;  // level 2's selection (MyDeal's entry)
    int selected;
    std::vector<MsgDeal> sales;
    // The joining comma is part of the expected value, since the tips of the player's own sales
    // have none. An empty string means that the entry is spoken alone.
    std::string tip;  // after the entry "e"
  };
  const int sellList = static_cast<int>(MyDeal::MySellList);
  const int myAuction = static_cast<int>(MyDeal::MyAuction);
  // At level 1 the loop overwrites the branch field with `selected`, so 5 and 6 are what decides
  // between the conversion and the explanation tip.
  const Case cases[] = {
      {"conversion: the rate and the currencies",
       Level::FirstMenu,
       First::Conversion,
       0,
       5,
       {},
       ",t6448 " + N(150) + " t6452 " + trade::ShopManager::GetCurrencyType(2, true)},
      {"explanation: the guide's text", Level::FirstMenu, First::Explain, 0, 6, {}, "," + kIntro},
      {"welfare list: the time left",
       Level::SecondMenu,
       First::SkyWelfare,
       0,
       0,
       {sale(1, 0, {})},
       ",t6428 " + left},
      {"auction list: the time left",
       Level::ThirdMenu,
       First::Auction,
       0,
       0,
       {sale(1, 4, {})},
       ",t6428 " + left},
      {"a welfare sale joined: the refund",
       Level::ThirdMenu,
       First::SkyWelfare,
       0,
       0,
       {sale(1, 0, {kMe})},
       ",t6425 " + left + " t6452"},
      {"an own sale at auction: no comma, the bidders and the time",
       Level::ThirdMenu,
       First::MyDeal,
       sellList,
       0,
       {sale(1, 4, {kMe, kOther})},
       "t6444 " + N(2) + " " + left},
      {"an own sale at a fixed price: no comma",
       Level::ThirdMenu,
       First::MyDeal,
       sellList,
       0,
       {sale(1, 4, {}, false)},
       "t6445"},
      // Joining an item stack costs the whole stack: 3 x 30.
      {"the join entry of an item stack: its cost",
       Level::FourthMenu,
       First::Auction,
       0,
       1,
       {sale(1, 0, {})},
       ",t6424 " + N(90) + " t6452 " + left + " t6452"},
      {"the information entry of an auction: nothing",
       Level::FourthMenu,
       First::Auction,
       0,
       0,
       {sale(1, 0, {})},
       ""},
      {"a joined auction: the time left",
       Level::FourthMenu,
       First::MyDeal,
       myAuction,
       0,
       {sale(1, 4, {kMe})},
       ",t6428 " + left},
      {"an own item sale: its description",
       Level::FourthMenu,
       First::MyDeal,
       sellList,
       1,
       {sale(1, 0, {})},
       ",desc1001"},
      {"an own soul sale: nothing",
       Level::FourthMenu,
       First::MyDeal,
       sellList,
       1,
       {sale(1, 4, {})},
       ""},
      // A welfare sale costs its price alone, whatever its count.
      {"a welfare sale not joined: its cost",
       Level::ThirdMenu,
       First::SkyWelfare,
       0,
       0,
       {sale(1, 0, {kOther})},
       ",t6424 " + N(30) + " t6452 " + left + " t6452"},
      {"a joined item auction's information entry: its description",
       Level::FifthMenu,
       First::MyDeal,
       myAuction,
       0,
       {sale(1, 0, {kMe})},
       ",desc1001"},
      {"the fifth level of welfare: nothing",
       Level::FifthMenu,
       First::SkyWelfare,
       0,
       0,
       {sale(1, 0, {})},
       ""},
  };
  for (const Case& c : cases) {
    Probe& p = At(c.level, c.branch, c.sales);
    p.mFirstMenuIndex = static_cast<int>(c.branch);
    // Every selection is set anew for each case, so that none is carried over from the case
    // before.
    p.mSecondMenuIndex = c.second;
    p.mThirdMenuIndex = 0;
    p.mFourthMenuIndex = 0;
    // Off, or the page number could come ahead of the entry and the expected texts would not
    // match.
    p.mFirstTime2 = false;
    // Under MyDeal > MyAuction the joined items are chosen at level 3.
    p.mMyAuctionMenuList = {DealManager::SkyWelfareAuction, DealManager::ItemAuction};
    // Index 1 of the list above is ItemAuction, so the fifth-level cases look at a joined item
    // auction rather than a welfare one.
    if (c.level == Level::FifthMenu) p.mThirdMenuIndex = 1;
    // Eight equal entries cover the highest selection used, 6, and let one expected prefix serve
    // for all cases.
    DealTexts::Entries(p, Lines(8, "e"));
    // Comes after the selections are zeroed, since it sets the one that belongs to the case's
    // level.
    switch (c.level) {
      case Level::FirstMenu:
        p.mFirstMenuIndex = c.selected;
        break;
      case Level::SecondMenu:
        p.mSecondMenuIndex = c.selected;
        break;
      case Level::ThirdMenu:
        p.mThirdMenuIndex = c.selected;
        break;
      case Level::FourthMenu:
        p.mFourthMenuIndex = c.selected;
        break;
      default:
        p.mFifthMenuIndex = c.selected;
        break;
    }
    EXPECT_EQ(Tip(p), S("e" + c.tip)) << c.name;
  }
  // The entries of one fixed-price item sale: its description, whichever entry is selected.
  Probe& p = At(Level::SeventhMenu, First::NotAuction, {sale(1, 4, {}), sale(2, 0, {})});
  // In this stage the kind is taken from level 2, the sale from level 6 and the entry from level
  // 7. Here they pick Item, the second sale and "buy".
  p.currentStage = Stage::Select;
  p.mAuctionMenuList = {Kind::KongfuSoul, Kind::Item};
  p.mSecondMenuIndex = 1;
  p.mSixthMenuIndex = 1;
  p.mSeventhMenuIndex = 1;
  DealTexts::Entries(p, {"info", "buy"});
  EXPECT_EQ(Tip(p), S("buy,desc1001"));
  // Now the kind is KongfuSoul while level 6 still points at the item sale. The description goes,
  // so it hangs on the kind chosen at level 2.
  p.mSecondMenuIndex = 0;
  EXPECT_EQ(Tip(p), S("buy"));
}

TEST_F(DealPanelTextsTest, TheSellLevelTipsOfTheGoodChosenInTheBag) {
  P::KongfuSoul soul;
  soul.kongfuSoulCfgId = 501;
  struct Case {
    const char* name;
    Kind kind;
    int selected;  // at level 5
    std::string tip;
  };
  // The limit 99 and the price 50 belong to the deal row 201 chosen below. The soul has no rolls
  // and is expected at a recommended price of 0.
  const Case cases[] = {
      {"a soul's sell entry: its recommended price", Kind::KongfuSoul, 1,
       ",t6442 " + N(0) + " t6452"},
      {"a soul's information entry: nothing", Kind::KongfuSoul, 0, ""},
      {"an item's information entry: its description", Kind::Item, 0, ",desc1001"},
      {"an item's sell entry: the limit and the recommended price", Kind::Item, 1,
       ",t6484 " + N(99) + " " + N(50) + " t6452"},
      {"jewelry: the limit and the recommended price", Kind::Jewelry, 0,
       ",t6484 " + N(99) + " " + N(50) + " t6452"},
  };
  for (const Case& c : cases) {
    Probe& p = At(Level::FifthMenu, First::MyDeal);
    p.mSecondMenuIndex = static_cast<int>(MyDeal::Sell);
    p.mMySellMenuList = {Kind::KongfuSoul, Kind::Item, Kind::Jewelry};
    // The index has to match the order of the list on the line above, as the panel finds the kind
    // through it.
    p.mThirdMenuIndex = c.kind == Kind::KongfuSoul ? 0 : c.kind == Kind::Item ? 1 : 2;
    // Entered from the second page of goods: the grid's entry is not shifted by the page.
    p.mCurrentPage = 1;
    p.mFourthMenuIndex = 0;
    p.mCurrentCanDealPageList = {c.kind == Kind::KongfuSoul ? P::DealGood{soul}
                                                            : P::DealGood{1001}};
    // The row from which the sell tips take their limit and price. In the jewelry case the good is
    // a plain item id, and the tip is still the row's.
    p.wantToSellDealCfgId = 201;
    p.mFifthMenuIndex = c.selected;
    DealTexts::Entries(p, {"info", "sell"});
    p.mFirstTime2 = false;
    EXPECT_EQ(Tip(p), S((c.selected == 0 ? "info" : "sell") + c.tip)) << c.name;
  }
}

TEST_F(DealPanelTextsTest, ALevelWithoutEntriesSpeaksItsTipOrNothingAndDoesNotFail) {
  Probe& p = At(Level::SixthMenu, First::MyDeal);
  p.mSecondMenuIndex = static_cast<int>(MyDeal::Sell);
  // Both lists are empty while a selection is in force, so tips and fill must check the index
  // before they read an entry.
  DealTexts::Entries(p, {});
  p.mFirstTime2 = false;
  Said();
  DealTexts::Tips(p);
  DealTexts::Fill(p);
  Pump(1);
  EXPECT_TRUE(Said().empty());
  // The sales gone from under a selection: the entry and its tip are left out.
  Probe& q = At(Level::ThirdMenu, First::Auction);
  // The page holds no sales, so this selection points past its end for the entry as well as for
  // the sale.
  q.mThirdMenuIndex = 3;
  EXPECT_EQ(Tip(q), "<silent>");
}

}  // namespace deal_panel_texts_test
}  // namespace dealpaneltest
