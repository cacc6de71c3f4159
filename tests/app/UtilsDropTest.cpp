// Reward texts: the pieces of a reward in order with their markers and separators, the parts of
// a total reward, emptiness, records from the drop table and the names of things given.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppTestEnv.h"
#include "common/TableWriter.h"
#include "config/BuddyTables.h"
#include "config/Consts.h"
#include "config/HomeTables.h"
#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "config/KongfuTables.h"
#include "config/MountTables.h"
#include "config/RoleTables.h"
#include "config/TextTables.h"
#include "hub/IBuddies.h"
#include "hub/IRole.h"
#include "hub/IWorldLevel.h"
#include "net/DropMsg.h"
#include "support/FakeProvider.h"

namespace utils_drop_test {

namespace {

using drop::msg::DropDetailInfo;
using drop::msg::DropInfo;
using drop::msg::TotalDropInfo;
using DT = cfg::DropType;

// The role's level, the world level and the fighting buddies, as their providers answer them.
struct FakeFacts {
  // These defaults put the role below the world level of 50 set up in the fixture and leave buddy
  // experience unwritten, since no buddy fights.
  int level = 10;
  int worldLevelCfgId = 1;
  bool buddies = false;
};
// The three fakes share one FakeFacts object with the fixture. A test that changes facts in
// mid-run therefore changes the next answer without registering a provider again.
class FakeRole : public hub::IRole {
 public:
  explicit FakeRole(std::shared_ptr<FakeFacts> f) : facts(std::move(f)) {}
  int Level() override { return facts->level; }
  std::shared_ptr<FakeFacts> facts;
};
class FakeWorldLevel : public hub::IWorldLevel {
 public:
  explicit FakeWorldLevel(std::shared_ptr<FakeFacts> f) : facts(std::move(f)) {}
  int WorldLevelCfgId() override { return facts->worldLevelCfgId; }
  std::shared_ptr<FakeFacts> facts;
};
class FakeBuddies : public hub::IBuddies {
 public:
  explicit FakeBuddies(std::shared_ptr<FakeFacts> f) : facts(std::move(f)) {}
  bool HasFightingBuddies() override { return facts->buddies; }
  std::shared_ptr<FakeFacts> facts;
};

template <class Row>
void Load(const std::vector<Row>& rows) {
  // Rows go through the table writer and the row type's own loader, so the code under test reads
  // them as a loaded table. Loading again replaces the earlier rows of that type.
  Row::Load(tools::TableWriter::Write(rows));
}

// Fills the text and config tables with a few rows whose names, units and audio ids all differ, so
// an expected string shows which row and which column each piece came from.
class UtilsDropTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The facts must exist before the providers below, which pass the pointer on to their fakes.
    facts = std::make_shared<FakeFacts>();
    role.emplace(facts);
    worldLevel.emplace(facts);
    buddies.emplace(facts);
    std::vector<cfg::Strings> strings;
    // Collects the rows for one single Load further down, because a Load per text would leave just
    // the last one in the table.
    auto text = [&](int id, const char* content) {
      cfg::Strings s;
      s.id = id;
      s.content = content;
      strings.push_back(s);
    };
    text(Utils::TTS_DROP_HUODE, "获得");
    text(Utils::TTS_DROP_DOUBLE, "双倍");
    text(Utils::TTS_EXTRAGET_HUODE, "额外获得");
    text(Utils::TTS_FIRSTPASSGET_HUODE, "首通获得");
    text(Utils::TTS_DROP_VIGOUR, "体力");
    text(Utils::TTS_DROP_MERIT, "功勋");
    text(Utils::TTS_DROP_GLORY, "荣誉");
    text(Utils::TTS_DROP_GOLD, "金");
    text(Utils::TTS_DROP_SILVER, "银");
    text(Utils::TTS_DROP_COPPER, "铜");
    text(Utils::TTS_LEAF, "叶");
    text(Utils::TTS_FOOD, "粮");
    text(Utils::TTS_VALUABLES, "宝");
    text(Utils::TTS_AIR, "气");
    text(Utils::TTS_WOOD, "木");
    text(Utils::TTS_DROP_BULLY, "霸");
    text(Utils::TTS_DROP_BROTHERHOOD, "义");
    text(Utils::TTS_DROP_KIND, "仁");
    text(Utils::TTS_DREAMPOINT, "梦点");
    text(Utils::TTS_DREAMCOIN, "梦币");
    text(Utils::TTS_DREAMEXP, "梦验");
    text(Utils::TTS_PLAYER_EXP, "经验");
    text(Utils::TTS_OVERFLOW, "溢出");
    text(Utils::TTS_BUDDY_EXP, "伙伴经验");
    text(Utils::TTS_TIP_KE, "颗");
    text(Utils::TTS_TIP_WEI, "位");
    text(Utils::TTS_BUDDY, "伙伴");
    text(Utils::TTS_LEVEL, "级");
    text(Utils::TTS_KONGFUSOUL, "武魂");
    // {0} takes the number and {1} the name, as in "12个药".
    text(Utils::TTS_MSG_ITEM, "{0}个{1}");
    // These two ids are written as plain numbers. The first text shows up in the name of the soul
    // with quality 2, the second in the name of the room design with quality 1.
    text(6295, "良");
    text(7585, "乙");
    Load(strings);

    cfg::ItemCfg potion;
    potion.id = 9;
    potion.name = "药";
    potion.unit = "瓶";
    potion.gainAudioCfgId = 4001;
    // The lamp gets no audio id, so its spoken name must come out without a marker.
    cfg::ItemCfg lamp;
    lamp.id = 10;
    lamp.name = "灯";
    lamp.unit = "盏";
    Load(std::vector{potion, lamp});
    cfg::EquipmentCfg sword;
    sword.id = 2;
    sword.name = "剑";
    sword.gainAudioCfgId = 4002;
    Load(std::vector{sword});
    cfg::GemCfg gem;
    gem.id = 5;
    gem.name = "红玉";
    gem.gainAudioCfgId = 4003;
    Load(std::vector{gem});
    cfg::BuddyCfg buddy;
    buddy.id = 5;
    buddy.name = "阿青";
    buddy.gainAudioCfgId = 4004;
    Load(std::vector{buddy});
    cfg::KongfuSoulCfg soul;
    soul.id = 7;
    soul.name = "虎魂";
    // The level differs from the count of 9 that the name test passes for this soul, which shows
    // which of the two is written.
    soul.level = 3;
    soul.quality = 2;
    Load(std::vector{soul});
    cfg::RoomDesignCfg room;
    room.id = 4;
    room.name = "雅室";
    room.roomQuality = 1;
    Load(std::vector{room});
    cfg::JewelryCfg jewel;
    jewel.id = 8;
    jewel.name = "玉佩";
    jewel.gainAudioCfgId = 4005;
    Load(std::vector{jewel});
    cfg::MountCfg horse;
    horse.id = 6;
    horse.name = "白马";
    horse.getAudio = 4006;
    Load(std::vector{horse});
    cfg::MountEquipCfg saddle;
    saddle.id = 3;
    saddle.name = "马鞍";
    Load(std::vector{saddle});
    // facts->worldLevelCfgId selects this row. Its level 50 is the limit at which the role's
    // experience changes its unit.
    cfg::WorldLevelCfg world;
    world.id = 1;
    world.level = 50;
    Load(std::vector{world});

    // Markers stand after a currency in speech only. Currencies not set here, such as the dream
    // coin, are spoken without one.
    cfg::Consts::DROP_AUDIO_EFFECT_COPPER = "#3001#";
    cfg::Consts::DROP_AUDIO_EFFECT_GOLD = "#3002#";
    cfg::Consts::DROP_AUDIO_EFFECT_EXP = "#3003#";
    cfg::Consts::DROP_AUDIO_EFFECT_BUDDY_EXP = "#3004#";
    cfg::Consts::DROP_AUDIO_EFFECT_DREAMPOINT = "#3005#";
    // A marker that brings its own comma is still followed by the currency's ",".
    cfg::Consts::DROP_AUDIO_EFFECT_LEAF = "#3007#,";
  }
  // Tables, constants and the hub are static state that outlives the fixture, so whatever a test
  // loaded must be undone here. DropMainCfg is in the list although SetUp does not load it,
  // because one test does. The base class is torn down last, the reverse of SetUp.
  void TearDown() override {
    hub::Hub::Reset();
    cfg::Consts::Reset();
    for (auto reset :
         {&cfg::Strings::Reset, &cfg::ItemCfg::Reset, &cfg::EquipmentCfg::Reset,
          &cfg::GemCfg::Reset, &cfg::BuddyCfg::Reset, &cfg::KongfuSoulCfg::Reset,
          &cfg::RoomDesignCfg::Reset, &cfg::JewelryCfg::Reset, &cfg::MountCfg::Reset,
          &cfg::MountEquipCfg::Reset, &cfg::WorldLevelCfg::Reset, &cfg::DropMainCfg::Reset})
      reset();
    AppTest::TearDown();
  }
  std::shared_ptr<FakeFacts> facts;
  // Optional, because a provider needs the facts, which are not there until SetUp has made them.
  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IWorldLevel, FakeWorldLevel>> worldLevel;
  std::optional<testsupport::FakeProvider<hub::IBuddies, FakeBuddies>> buddies;
};

DropDetailInfo Thing(int dropType, int id, int num = 1) {
  DropDetailInfo d;
  d.dropType = dropType;
  d.id = id;
  d.num = num;
  return d;
}

// Builds a reward: fill(info) sets its amounts and things.
template <class Fill>
DropInfo Reward(Fill fill) {
  DropInfo d;
  fill(d);
  return d;
}

// Stands for two flags of the calls below: Display passes neither, Speech passes the speech flag,
// and Preview passes both the speech and the preview flag.
enum Form { Display, Speech, Preview };

struct Case {
  const char* what;
  DropInfo reward;
  Form form;
  // Asks for the opening word of a received reward, followed by ":" and a line break in display
  // and by "," in speech.
  bool got;
  const char* text;
};

TEST_F(UtilsDropTest, OneRewardWritesEveryPieceInOrderWithItsMarkerAndSeparator) {
  // Display writes digits and speech writes Chinese numerals. The separator after the last piece
  // gives way to the closing "。", as in "2金,1铜。" for two currencies in display.
  const Case cases[] = {
      {"copper got, display", Reward([](DropInfo& d) { d.copper = 100; }), Display, true,
       "获得:\n100铜。"},
      {"copper got, speech", Reward([](DropInfo& d) { d.copper = 100; }), Speech, true,
       "获得,一百铜#3001#。"},
      {"gold before copper", Reward([](DropInfo& d) { d.copper = 100, d.gold = 2; }), Speech, false,
       "二金#3002#,一百铜#3001#。"},
      {"a preview has no markers and no separators: the amounts run together",
       Reward([](DropInfo& d) { d.copper = 100, d.gold = 2; }), Preview, false, "二金一百铜。"},
      {"doubled opens the pieces", Reward([](DropInfo& d) { d.doubled = true, d.copper = 1; }),
       Display, false, "双倍,1铜。"},
      {"dream amounts have no separator in display",
       Reward([](DropInfo& d) { d.dreamPoint = 5, d.dreamCoin = 3, d.copper = 1; }), Display, false,
       "1铜,5梦点3梦币。"},
      {"dream amounts are separated in speech",
       Reward([](DropInfo& d) { d.dreamPoint = 5, d.dreamCoin = 3; }), Speech, false,
       "五梦点#3005#,三梦币。"},
      {"a currency without a marker value", Reward([](DropInfo& d) { d.dreamCoin = 3; }), Speech,
       false, "三梦币。"},
      {"home resources in their order, never closed in speech",
       Reward([](DropInfo& d) { d.wood = 4, d.air = 3, d.valuables = 2, d.food = 1, d.bully = 5; }),
       Speech, false, "一粮二宝三气四木五霸。"},
      {"home resources closed in display", Reward([](DropInfo& d) { d.wood = 4, d.food = 1; }),
       Display, false, "1粮,4木。"},
      {"a marker with its own comma", Reward([](DropInfo& d) { d.diamond = 3, d.bully = 5; }),
       Speech, false, "三叶#3007#,,五霸。"},
      {"every currency in order", Reward([](DropInfo& d) {
         // Each amount is different, so a swapped unit or a wrong place in the order changes the
         // string.
         d.vigour = 1, d.merit = 2, d.glory = 3, d.gold = 4, d.silver = 5, d.copper = 6;
         d.diamond = 7, d.bully = 8, d.brotherhood = 9, d.kind = 10, d.dreamExp = 11;
       }),
       Display, false, "1体力,2功勋,3荣誉,4金,5银,6铜,7叶,8霸,9义,10仁,11梦验。"},
      {"amounts below 1 are left out", Reward([](DropInfo& d) { d.gold = -3, d.copper = 1; }),
       Display, false, "1铜。"},
      {"things sorted by kind and id", Reward([](DropInfo& d) {
         // Given as buddy, item, equipment, but written as item, equipment, buddy. A spoken name
         // with a marker brings its own comma, hence the ",," between things and the ",。" at the
         // end.
         d.setDropDetailInfo = {Thing(DT::Buddy, 5), Thing(DT::Item, 9, 2),
                                Thing(DT::Equipment, 2)};
       }),
       Speech, false, "二瓶药#4001#,,剑#4002#,,伙伴阿青#4004#,。"},
      {"things in a preview", Reward([](DropInfo& d) {
         d.copper = 1;
         // A preview puts nothing between the copper and the first thing, yet still separates the
         // things from each other.
         d.setDropDetailInfo = {Thing(DT::Equipment, 2), Thing(DT::Item, 9, 2)};
       }),
       Preview, false, "一铜二瓶药,剑。"},
      {"things in display form", Reward([](DropInfo& d) {
         // Counted things and buddies end their display name with a line break, which comes before
         // the separator. Equipment has no line break.
         d.setDropDetailInfo = {Thing(DT::Buddy, 5), Thing(DT::Item, 9, 2),
                                Thing(DT::Equipment, 2)};
       }),
       Display, false, "2瓶药\n,剑,阿青\n。"},
      {"a thing without a display name still gets its separator", Reward([](DropInfo& d) {
         d.copper = 1;
         // Equipment sorts first, then jewelry adds an empty name. The comma after 剑 stays and the
         // one after the empty name becomes "。", which gives "剑,。".
         d.setDropDetailInfo = {Thing(DT::Jewelry, 8), Thing(DT::Equipment, 2)};
       }),
       Display, false, "1铜,剑,。"},
      {"the same in speech, where jewelry has a name", Reward([](DropInfo& d) {
         d.setDropDetailInfo = {Thing(DT::Jewelry, 8), Thing(DT::Equipment, 2)};
       }),
       Speech, false, "剑#4002#,,玉佩#4005#,。"},
      {"a thing of an unknown kind has an empty name",
       Reward([](DropInfo& d) { d.setDropDetailInfo = {Thing(42, 1)}; }), Speech, true, "获得,。"},
      {"an empty reward", Reward([](DropInfo& d) { d.doubled = true; }), Speech, true, ""},
  };
  // An empty reward gives an empty string even when it is doubled and received, so a caller gets
  // no lone opening or full stop.
  for (const Case& c : cases)
    EXPECT_EQ(Utils::GetDropInfo(c.reward, c.form != Display, c.got, c.form == Preview), c.text)
        << c.what;
}

struct ExpCase {
  int level;
  bool buddies;
  Form form;
  const char* text;
};

TEST_F(UtilsDropTest, ExperienceUnitsFollowTheWorldLevelAndTheFightingBuddies) {
  const DropInfo reward = Reward([](DropInfo& d) { d.exp = 10, d.buddyExp = 7; });
  // The limit is inclusive: at level 50, equal to the world level, experience is written as 溢出,
  // and at 49 as 经验. Buddy experience appears only in the row where buddies fight.
  const ExpCase cases[] = {
      {50, false, Display, "10溢出。"},
      {49, false, Display, "10经验。"},
      {49, true, Speech, "十经验#3003#,七伙伴经验#3004#。"},
  };
  for (const ExpCase& c : cases) {
    // The fakes read these values at the time of the call, so each case sees its own level and
    // buddies.
    facts->level = c.level;
    facts->buddies = c.buddies;
    EXPECT_EQ(Utils::GetDropInfo(reward, c.form != Display, false, false), c.text) << c.level;
  }
  // Only buddy experience and nobody fights: no piece, the opening alone when it was received.
  facts->buddies = false;
  EXPECT_EQ(Utils::GetDropInfo(Reward([](DropInfo& d) { d.buddyExp = 7; }), true, true, false),
            "获得。");
  EXPECT_EQ(Utils::GetDropInfo(Reward([](DropInfo& d) { d.buddyExp = 7; }), true, false, false),
            "");
  // An unknown world-level row counts as below the world level.
  facts->worldLevelCfgId = 77;
  // 99 is above the 50 of row 1, so 经验 below can only come from the missing row.
  facts->level = 99;
  EXPECT_EQ(Utils::GetDropInfo(Reward([](DropInfo& d) { d.exp = 1; }), false, false, false),
            "1经验。");
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "no world level row 77"));
}

// One thing with its name in each of the three forms. An empty string means that the form has no
// name for that kind.
struct NameCase {
  DropDetailInfo thing;
  const char* display;
  const char* speech;
  const char* preview;
};

TEST_F(UtilsDropTest, NamesOfThingsByKind) {
  // A buddy's count is written from 2 upwards. A soul ignores its count of 9 and shows its level
  // 3. A room decoration takes its name and unit from the item table, here the lamp with id 10. A
  // mount's marker has no comma after it, unlike the other markers.
  const NameCase cases[] = {
      {Thing(DT::Item, 9, 2), "2瓶药\n", "二瓶药#4001#,", "二瓶药"},
      {Thing(DT::Equipment, 2), "剑", "剑#4002#,", "剑"},
      {Thing(DT::Gem, 5, 3), "3颗红玉\n", "三颗红玉#4003#,", "三颗红玉"},
      {Thing(DT::Buddy, 5, 1), "阿青\n", "伙伴阿青#4004#,", "伙伴阿青"},
      {Thing(DT::Buddy, 5, 2), "2位阿青\n", "伙伴二位阿青#4004#,", "伙伴二位阿青"},
      {Thing(DT::KongfuSoul, 7, 9), "3级良级武魂虎魂", "三级良级武魂虎魂", "三级良级武魂虎魂"},
      {Thing(DT::RoomDesign, 4), "", "乙级雅室", "乙级雅室"},
      {Thing(DT::RoomDeco, 10, 1), "", "一盏灯", "一盏灯"},
      {Thing(DT::Jewelry, 8), "", "玉佩#4005#,", "玉佩"},
      {Thing(DT::Mounts, 6), "白马\n", "白马#4006#", "白马"},
      {Thing(DT::MountsEquip, 3), "马鞍\n", "马鞍", "马鞍"},
      {Thing(DT::Gem, 99), "", "", ""},
      {Thing(-1, 1), "", "", ""},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(Utils::GetDropDetailName(c.thing, false, false), c.display) << c.thing.dropType;
    EXPECT_EQ(Utils::GetDropDetailName(c.thing, true, false), c.speech) << c.thing.dropType;
    EXPECT_EQ(Utils::GetDropDetailName(c.thing, true, true), c.preview) << c.thing.dropType;
  }
  // A missing row and an unknown kind both give an empty name. The error log is what tells them
  // apart from kinds that have no display name.
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "no GemCfg row 99"));
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "unknown drop type -1"));
}

TEST_F(UtilsDropTest, ComparerOrdersByKindThenId) {
  // Only the sign of the result counts. The kind decides first, so id 9 of kind 0 comes before id
  // 2 of kind 1.
  EXPECT_LT(DropDetailInfoComparer::Compare(Thing(0, 9), Thing(1, 2)), 0);
  EXPECT_GT(DropDetailInfoComparer::Compare(Thing(3, 5), Thing(1, 2)), 0);
  EXPECT_LT(DropDetailInfoComparer::Compare(Thing(1, 2), Thing(1, 3)), 0);
  // The count is not compared: two things of the same kind and id are equal whatever their
  // numbers.
  EXPECT_EQ(DropDetailInfoComparer::Compare(Thing(1, 2, 5), Thing(1, 2, 7)), 0);
  // Extreme ids cannot overflow a difference.
  EXPECT_LT(DropDetailInfoComparer::Compare(Thing(0, -2147483647 - 1), Thing(0, 2147483647)), 0);
}

// Builds a total from pairs of part key and reward. A key given twice keeps the later reward.
TotalDropInfo Total(std::vector<std::pair<int, DropInfo>> parts) {
  TotalDropInfo t;
  for (auto& [k, v] : parts) t.mapDropInfo[k] = v;
  return t;
}

// Keys of the parts of a total. The texts do not follow their numeric order: the general part
// comes first, then the extra part, and the first-pass part last.
constexpr int kFirstPass = 0, kGeneral = 1, kExtra = 2;

// Like Case, but for a total made of several parts. Here got governs the heading of the general
// part alone: the extra and first-pass parts have theirs either way.
struct TotalCase {
  const char* what;
  TotalDropInfo reward;
  Form form;
  bool got;
  const char* text;
};

TEST_F(UtilsDropTest, TotalRewardsWriteTheirPartsUnderHeadings) {
  const DropInfo copper = Reward([](DropInfo& d) { d.copper = 100; });
  const DropInfo gold = Reward([](DropInfo& d) { d.gold = 2; });
  const DropInfo wood = Reward([](DropInfo& d) { d.wood = 5; });
  const DropInfo copperAndWood = Reward([](DropInfo& d) { d.copper = 100, d.wood = 5; });
  const DropInfo goldAndWood = Reward([](DropInfo& d) { d.gold = 2, d.wood = 5; });
  // No buddy fights under the default facts, so this part is not empty and yet has no piece to
  // write.
  const DropInfo buddyExpOnly = Reward([](DropInfo& d) { d.buddyExp = 5; });
  // In display a heading starts on a new line and ends with ":" and another line break. In speech
  // a currency brings its comma and the next part adds one, hence "一百铜#3001#,,额外获得". Home
  // resources have no comma of their own in speech, so "五木" is followed by a single one.
  const TotalCase cases[] = {
      {"general and first pass, display", Total({{kGeneral, copper}, {kFirstPass, gold}}), Display,
       true, "\n获得:\n100铜,\n首通获得:\n2金。"},
      {"general and extra, speech", Total({{kGeneral, copper}, {kExtra, gold}}), Speech, true,
       "获得,一百铜#3001#,,额外获得,二金#3002#。"},
      {"extra before first pass", Total({{kFirstPass, copper}, {kExtra, gold}}), Preview, false,
       "额外获得,二金,首通获得,一百铜。"},
      {"no general part", Total({{kExtra, gold}}), Display, false, "\n额外获得:\n2金。"},
      {"home resources alone make an empty total", Total({{kGeneral, wood}, {kFirstPass, wood}}),
       Speech, false, ""},
      {"home resources are not shown in a total",
       Total({{kGeneral, copperAndWood}, {kFirstPass, goldAndWood}}), Display, false,
       "100铜,\n首通获得:\n2金。"},
      {"nor spoken in its first-pass part",
       Total({{kGeneral, copperAndWood}, {kExtra, goldAndWood}, {kFirstPass, goldAndWood}}), Speech,
       false, "一百铜#3001#,五木,额外获得,二金#3002#,五木,首通获得,二金#3002#。"},
      {"a part is headed even when it has nothing to tell",
       Total({{kGeneral, copper}, {kExtra, buddyExpOnly}}), Speech, false,
       "一百铜#3001#,,额外获得。"},
      {"no parts", Total({}), Speech, true, ""},
  };
  // The flags are derived from the form in the same way as for a single reward.
  for (const TotalCase& c : cases)
    EXPECT_EQ(Utils::GetDropInfo(c.reward, c.form != Display, c.got, c.form == Preview), c.text)
        << c.what;
}

TEST_F(UtilsDropTest, EmptinessCountsEveryAmountAndThing) {
  EXPECT_TRUE(Utils::IsDropInfoEmpty(DropInfo{}));
  // Neither the doubled mark nor a negative amount makes a reward worth telling.
  EXPECT_TRUE(Utils::IsDropInfoEmpty(Reward([](DropInfo& d) { d.doubled = true, d.gold = -1; })));
  EXPECT_FALSE(Utils::IsDropInfoEmpty(Reward([](DropInfo& d) { d.air = 1; })));
  EXPECT_FALSE(Utils::IsDropInfoEmpty(Reward([](DropInfo& d) { d.dreamExp = 1; })));
  // One thing is enough, even with every amount at 0.
  EXPECT_FALSE(Utils::IsDropInfoEmpty(
      Reward([](DropInfo& d) { d.setDropDetailInfo = {Thing(DT::Item, 9)}; })));

  EXPECT_TRUE(Utils::IsDropInfoEmpty(TotalDropInfo{}));
  EXPECT_TRUE(Utils::IsDropInfoEmpty(Total({{kGeneral, DropInfo{}}, {kExtra, DropInfo{}}})));
  // Home resources do not count in a total.
  EXPECT_TRUE(Utils::IsDropInfoEmpty(Total({{kFirstPass, Reward([](DropInfo& d) {
                                               d.food = 1, d.wood = 1, d.air = 1, d.valuables = 1;
                                             })}})));
  // Dream experience counts in a total, unlike the home resources above.
  EXPECT_FALSE(
      Utils::IsDropInfoEmpty(Total({{kFirstPass, Reward([](DropInfo& d) { d.dreamExp = 1; })}})));
  // Amounts are summed over the parts.
  EXPECT_TRUE(Utils::IsDropInfoEmpty(Total({{kGeneral, Reward([](DropInfo& d) { d.gold = 5; })},
                                            {kExtra, Reward([](DropInfo& d) { d.gold = -5; })}})));
  // A thing in any part makes the total non-empty, whatever the amounts add up to.
  EXPECT_FALSE(Utils::IsDropInfoEmpty(
      Total({{kExtra, Reward([](DropInfo& d) { d.setDropDetailInfo = {Thing(DT::Gem, 5)}; })}})));
}

TEST_F(UtilsDropTest, RecordsFromTheDropTable) {
  cfg::DropMainCfg row;
  row.id = 1;
  row.gold = 2;
  row.wood = 3;
  row.copper.coef1 = 10;              // 10 per level
  row.exp.quadraticCoef.coef0 = -30;  // negative at every level
  // Negative like the curve, so that taking the larger of the two figures still leaves a negative
  // result to test.
  row.exp.extraCoef0 = -40;
  row.buddyExp.quadraticCoef.coef1 = 1;
  // Both lists end up in the record, the certain thing and the possible one alike.
  row.listFixedDrop = {{DT::Item, 9, 2}};
  row.listMightDrop = {{DT::Equipment, 2, 1}};
  Load(std::vector{row});

  // Builds the record for row 1 at level 5: copper is 10 * 5 = 50 and buddy experience 1 * 5 = 5.
  // The negative experience is raised to 0.
  std::shared_ptr<DropInfo> info = Utils::GetDropInfo(1, 5);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->gold, 2);
  EXPECT_EQ(info->wood, 3);
  EXPECT_EQ(info->copper, 50);
  EXPECT_EQ(info->exp, 0);
  EXPECT_EQ(info->buddyExp, 5);
  ASSERT_EQ(info->setDropDetailInfo.size(), 2u);
  EXPECT_EQ(info->setDropDetailInfo[0].id, 9);
  EXPECT_EQ(info->setDropDetailInfo[1].id, 2);
  EXPECT_EQ(info->setDropDetailInfo[1].instanceId, 0);

  // The text made straight from the row. Experience is 0 and so left out, and the 5 buddy
  // experience is missing because no buddy fights.
  EXPECT_EQ(Utils::GetDropInfo(1, 5, false, false, true), "2金,50铜,3木,2瓶药\n,剑。");
  // Id 0 gives no record, and the text form answers it with an empty string even when the opening
  // is asked for.
  EXPECT_FALSE(Utils::GetDropInfo(0, 5));
  EXPECT_EQ(Utils::GetDropInfo(0, 5, true, true, false), "");
  EXPECT_FALSE(Utils::GetDropInfo(2, 5));
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "no DropMainCfg row 2"));

  facts->level = 7;
  // No level is passed: the role's own level is used, so copper is 10 * 7 = 70. Unlike the record
  // above, this one leaves wood at 0 and does not raise negative experience to 0. Callers must be
  // ready for both.
  std::shared_ptr<DropInfo> fixed = Utils::GetFixedDropInfo(1);
  ASSERT_TRUE(fixed);
  EXPECT_EQ(fixed->copper, 70);
  EXPECT_EQ(fixed->wood, 0);
  EXPECT_LT(fixed->exp, 0);  // negative amounts stay negative here
  EXPECT_FALSE(Utils::GetFixedDropInfo(3));
}

// A type of this test's own: GetMsgItemTxt accepts any message that has these two field names.
struct MsgItem {
  int item_id;
  int item_num;
};

TEST_F(UtilsDropTest, ItemsOfMessages) {
  EXPECT_EQ(Utils::GetMsgItemTxt(MsgItem{9, 12}, false), "12个药");
  EXPECT_EQ(Utils::GetMsgItemTxt(MsgItem{9, 12}, true), "十二个药");
  // An id of 0, a count of 0 and an id without a row all give an empty text rather than half a
  // phrase.
  EXPECT_EQ(Utils::GetMsgItemTxt(MsgItem{0, 12}, true), "");
  EXPECT_EQ(Utils::GetMsgItemTxt(MsgItem{9, 0}, true), "");
  EXPECT_EQ(Utils::GetMsgItemTxt(MsgItem{404, 1}, true), "");
}

// Texts missing from the strings table: the pieces they belong to are left out and logged,
// never written as a bare number or a dangling separator.
TEST_F(UtilsDropTest, PiecesWhoseTextsAreMissingAreLeftOut) {
  cfg::Strings gold;
  gold.id = Utils::TTS_DROP_GOLD;
  gold.content = "金";
  // Replaces all the texts loaded by SetUp, so from here on only the word for gold can be found.
  Load(std::vector{gold});
  const DropInfo reward = Reward([](DropInfo& d) { d.doubled = true, d.copper = 100, d.gold = 2; });
  // The opening, the doubled mark and the copper piece are each dropped whole. No "一百" without its
  // unit and no leading comma remains.
  EXPECT_EQ(Utils::GetDropInfo(reward, true, true, false), "二金#3002#。");
  EXPECT_EQ(Utils::GetDropInfo(reward, false, true, false), "2金。");
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "no text 1523"));
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "no text 1528"));
  const DropInfo goldOnly = Reward([](DropInfo& d) { d.gold = 2; });
  // Without their headings the two parts still stand apart, joined by a single comma.
  EXPECT_EQ(
      Utils::GetDropInfo(Total({{kGeneral, goldOnly}, {kExtra, goldOnly}}), true, true, false),
      "二金#3002#,二金#3002#。");
  // When the only piece is left out, the closing "。" goes with it.
  EXPECT_EQ(Utils::GetDropInfo(Reward([](DropInfo& d) { d.copper = 5; }), true, false, false), "");
}

// Without the role, world-level and buddy subsystems the facts say so once and the texts work.
TEST_F(UtilsDropTest, MissingSubsystemsAreReportedNotFatal) {
  // Drops the providers that SetUp registered, so the calls below find no role, world level or
  // buddies.
  hub::Hub::Reset();
  // With nothing to compare, experience keeps its ordinary unit and buddy experience is left out,
  // as when nobody fights.
  EXPECT_EQ(Utils::GetDropInfo(Reward([](DropInfo& d) { d.exp = 3, d.buddyExp = 2; }), false, false,
                               false),
            "3经验。");
  // The missing subsystems are reported as plain log entries, not as errors.
  EXPECT_TRUE(log->Contains(engine::LogKind::Log, "[WorldLevelMgr.WorldLevelCfgId]"));
  EXPECT_TRUE(log->Contains(engine::LogKind::Log, "[BuddyMgr.FightingBuddies]"));
}

}  // namespace

}  // namespace utils_drop_test
