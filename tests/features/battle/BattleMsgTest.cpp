/*
 * Pins the wire format of the battle messages: their type ids, the constants they carry and the
 * exact bytes of their bodies. Body encodes a message and Decode rebuilds it through a registry
 * filled by the family's own Register, so both directions are compared. Wire writes expected bytes
 * by hand, independently of the codec, while Filler derives sample values from the declared field
 * lists. SampleFighter and SampleFighterBytes describe the same fighter twice and have to change
 * together. The last tests feed repeated keys and cut bodies, which must raise instead of yielding
 * a message.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "features/battle/BattleMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace battle_msg_test {

namespace {

using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using namespace battle::msg;

// Returns a new registry by value, so a test that registers the family a second time leaves the
// registries of other tests alone.
Net::MessageRegistry Families() {
  return testsupport::Registry(&battle::msg::Register);
}

// Little-endian pieces of an expected body.
struct Wire {
  // Grows only at its end, so the order of the chained calls is the order of the fields on the
  // wire.
  Bytes bytes;
  // The cast to unsigned keeps the two's complement bits, so -1 is written as FF FF FF FF.
  Wire& Int(std::int32_t v) { return Raw(static_cast<std::uint32_t>(v), 4); }
  Wire& Long(std::int64_t v) { return Raw(static_cast<std::uint64_t>(v), 8); }
  // bit_cast takes the bit pattern instead of converting the number: 1.5f is 0x3FC00000 and is
  // written as 00 00 C0 3F.
  Wire& Float(float v) { return Raw(std::bit_cast<std::uint32_t>(v), 4); }
  Wire& Bool(bool v) {
    bytes.push_back(v ? 1 : 0);
    return *this;
  }
  // The prefix counts bytes, not characters: "李" takes three bytes in UTF-8, so it is written as
  // 03 00 00 00 E6 9D 8E.
  Wire& Str(const std::string& s) {
    Int(static_cast<std::int32_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  Wire& Add(const Bytes& b) {
    bytes.insert(bytes.end(), b.begin(), b.end());
    return *this;
  }
  // Writes the low n bytes of v, least significant first; n must not exceed 8, the width of v.
  // Raw(0, 5) serves below as five false flags in a row.
  Wire& Raw(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
};

// Fills every field of a declared record with a value that differs from its default and from
// the other fields, so that a trip that drops or swaps a field shows.
struct Filler {
  // Runs on through nested records and container items, so a field deep inside a message still
  // gets a number of its own.
  int next = 1;
  template <class T>
  void operator()(T& v) {
    // Taken for containers and records too, before their contents, so the numbers seen in the
    // values have gaps.
    const int n = next++;
    if constexpr (std::is_same_v<T, bool>) {
      v = true;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
      // The low three bytes differ from each other, so a wrong byte order shows: n = 1 gives 03 02
      // 01 00 on the wire, n = 2 gives 06 04 02 00.
      v = 0x10203 * n;
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
      // Sets bits in both halves, so a value cut to 32 bits would lose n: for n = 3 it is
      // 0x300000055.
      v = 0x100000000LL * n + 0x55;
    } else if constexpr (std::is_same_v<T, float>) {
      // A quarter is exact in binary, so the value comes back bit for bit and a conversion to an
      // integer would show.
      v = static_cast<float>(n) + 0.25f;
    } else if constexpr (std::is_same_v<T, std::string>) {
      // Mixes ASCII with a character of several bytes, so a length counted in characters would not
      // match the body.
      v = "f" + std::to_string(n) + "剑";
    } else if constexpr (Share::Declared<T>) {
      // Recurses through the record's member pointers; the comma fold runs left to right, so
      // numbers follow the order of the declared fields.
      engine::apply_fields([&](auto... m) { ((*this)(v.*m), ...); }, T::fields);
    } else if constexpr (requires { typename T::mapped_type; }) {
      for (int i = 0; i < 2; ++i) {
        // The key is filled before it is used, so the two rounds insert two different keys and the
        // map really holds two entries.
        typename T::key_type key{};
        (*this)(key);
        (*this)(v[key]);
      }
    } else {
      // Two items let a wrong count or a misplaced item boundary show, which an empty or one-item
      // list could hide.
      v.resize(2);
      for (auto& item : v) (*this)(item);
    }
  }
};

// Starts a new Filler for each message, so a message's sample values depend on its own fields and
// not on its place in the list.
template <class M>
std::shared_ptr<M> Filled() {
  auto m = std::make_shared<M>();
  Filler fill;
  engine::apply_fields([&](auto... f) { (fill((*m).*f), ...); }, M::fields);
  return m;
}

// Known at compile time from the declared field list, so the expectation of an empty body does not
// come from the encoder under test.
template <class M>
constexpr bool kEmpty = engine::field_count_v<decltype(M::fields)> == 0;

// Takes the message types from the list's template arguments and keeps their order, so index i
// here, in Defaults and in EmptyFlags means the same message.
template <class... M>
std::vector<std::shared_ptr<Net::Message>> FilledAll(MessageList<M...>) {
  return {Filled<M>()...};
}
template <class... M>
std::vector<std::shared_ptr<Net::Message>> Defaults(MessageList<M...>) {
  return {std::make_shared<M>()...};
}
template <class... M>
std::vector<bool> EmptyFlags(MessageList<M...>) {
  return {kEmpty<M>...};
}

// Neighbouring fields of one kind mostly get different values, such as 100 to 104 for the initial
// figures and 90 to 94 for the current ones, so that two swapped fields change the bytes.
FighterInfo SampleFighter() {
  FighterInfo f;
  f.fighterId = 0x0102030405060708;
  f.cfgId = 11;
  f.name = "李";
  f.pinyin = "li";
  f.zhenfaname = "";
  f.zhenfapinyin = "z";
  f.type = FighterInfo::PlayerBot;
  f.menpai = 3;
  f.side = FighterInfo::Black;
  f.seat = 2;
  f.initHp = 100, f.initAtkP = 101, f.initAtkM = 102, f.initDefP = 103, f.initDefM = 104;
  f.hp = 90, f.atkP = 91, f.atkM = 92, f.defP = 93, f.defM = 94;
  f.dead = true;
  f.fled = false;
  f.online = true;
  // The two lists have different lengths, so each must travel with its own count.
  f.listTrickCfgId = {7, 8};
  f.listTrickLevel = {1};
  f.equipMaskId = -1;
  f.roleType = 1;
  return f;
}

// The expected encoding of SampleFighter, written out in wire order; a field added to the record
// needs its bytes here at the same place.
Bytes SampleFighterBytes() {
  Wire w;
  w.Long(0x0102030405060708).Int(11).Str("李").Str("li").Str("").Str("z");
  // Type PlayerBot is 4, then menpai 3, side Black 1 and seat 2.
  w.Int(4).Int(3).Int(1).Int(2);
  w.Int(100).Int(101).Int(102).Int(103).Int(104);
  w.Int(90).Int(91).Int(92).Int(93).Int(94);
  w.Bool(true).Bool(false).Bool(true);
  // Count 2 with the values 7 and 8, then count 1 with the value 1.
  w.Int(2).Int(7).Int(8).Int(1).Int(1);
  w.Int(-1).Int(1);
  return w.bytes;
}

}  // namespace

TEST(BattleMsgTest, TheFamilyRegistersItsFortyFiveIdsInOrder) {
  Net::MessageRegistry reg = Families();
  const auto all = Defaults(Messages{});
  // Stops the test before the loop if the list's length is off, since the ids below are worked out
  // from positions.
  ASSERT_EQ(all.size(), 45u);
  EXPECT_EQ(reg.Count(), 45u);
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(all[i]->className());
    // The position in the list is the offset from 0xe00000, so the 45 ids run without a gap up to
    // 0xe0002C; inserting a message in the middle would shift the ids after it.
    EXPECT_EQ(all[i]->getType(), 0xe00000 + static_cast<std::int32_t>(i));
    auto made = reg.Create(all[i]->getType());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->className(), all[i]->className());
  }
  // The ids just past the last one and just before the first one must stay free.
  EXPECT_FALSE(reg.Contains(0xe0002D));
  EXPECT_FALSE(reg.Contains(0xdfffff));
  // Spot checks of the names at both ends and in the middle.
  EXPECT_EQ(reg.Create(0xe00000)->className(), "battle::msg::SBattleInfo");
  EXPECT_EQ(reg.Create(0xe00008)->className(), "battle::msg::CCastTrick");
  EXPECT_EQ(reg.Create(0xe00016)->className(), "battle::msg::SBattleResult");
  EXPECT_EQ(reg.Create(0xe0001C)->className(), "battle::msg::SSummon");
  EXPECT_EQ(reg.Create(0xe0002C)->className(), "battle::msg::SHarmReflect");
  // Registering the family twice is a duplicate type id.
  EXPECT_ANY_THROW(battle::msg::Register(reg));
}

TEST(BattleMsgTest, ConstantsHaveTheServersValues) {
  EXPECT_EQ(FighterInfo::Player, 0);
  EXPECT_EQ(FighterInfo::Monster, 1);
  EXPECT_EQ(FighterInfo::Buddy, 2);
  EXPECT_EQ(FighterInfo::Npc, 3);
  EXPECT_EQ(FighterInfo::PlayerBot, 4);
  EXPECT_EQ(FighterInfo::White, 0);
  EXPECT_EQ(FighterInfo::Black, 1);
  // Listed in numeric order, so the position is the expected value: Test is 0 and Dream, the last
  // of 23, is 22.
  const std::vector<std::int32_t> kinds = {
      BattleType::Test,           BattleType::DataPK,     BattleType::Task,
      BattleType::Grab,           BattleType::Contest,    BattleType::FactionPK,
      BattleType::Mine,           BattleType::Recall,     BattleType::Plot,
      BattleType::Bloody,         BattleType::Compete,    BattleType::Treasure,
      BattleType::Boss,           BattleType::Spring,     BattleType::TaskBoss,
      BattleType::Cannibal,       BattleType::Tower,      BattleType::HomeDefend,
      BattleType::AllServerFight, BattleType::BuddyTower, BattleType::Attack,
      BattleType::NewTower,       BattleType::Dream};
  for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(kinds[i], static_cast<int>(i)) << i;
  const std::vector<std::int32_t> reasons = {
      Reason::Normal,    Reason::ContinualBuff, Reason::PeriodBuff, Reason::RemoveBuff,
      Reason::AIRenewHp, Reason::AIResetProp,   Reason::AIDie,      Reason::HarmReflect};
  for (std::size_t i = 0; i < reasons.size(); ++i) EXPECT_EQ(reasons[i], static_cast<int>(i)) << i;
}

// Every message survives a trip through the codec with every field set, and a message without
// fields travels as a body of 0 bytes.
TEST(BattleMsgTest, EveryMessageRoundTripsAndEmptyOnesHaveEmptyBodies) {
  // Bytes are compared instead of fields: encoding, decoding and encoding again must give the same
  // body, which needs no equality operator on the messages.
  Net::MessageRegistry reg = Families();
  const auto samples = FilledAll(Messages{});
  const auto empty = EmptyFlags(Messages{});
  ASSERT_EQ(samples.size(), reg.Count());
  int emptyCount = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const auto& sent = samples[i];
    SCOPED_TRACE(sent->className());
    const Bytes body = Body(*sent);
    if (empty[i]) {
      ++emptyCount;
      EXPECT_TRUE(body.empty());
    } else {
      // Guards the sample itself: if it equalled a new message's body, the round trip could pass
      // while fields were being dropped.
      EXPECT_NE(body, Body(*sent->create())) << "the sample leaves every field at its default";
    }
    auto back = Decode(reg, sent->getType(), body);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->className(), sent->className());
    EXPECT_EQ(Body(*back), body);
  }
  // CEnterBattle, SStartBattle, CIntroFinished, SStartOpening, COpeningFinished,
  // SRoundBalanceStart, SRoundBalanceEnd, SBattleAFK, CResetBattleAFK, SResetBattleAFK,
  // CSurrender, SSurrender.
  EXPECT_EQ(emptyCount, 12);
}

TEST(BattleMsgTest, FighterInfoLayoutIsExact) {
  SSummon summon;
  summon.summonerId = -2;
  summon.fighterInfo = SampleFighter();
  // The summoner, then the whole record inline.
  EXPECT_EQ(Body(summon), Wire().Long(-2).Add(SampleFighterBytes()).bytes);

  Net::MessageRegistry reg = Families();
  // The cast is unchecked; it holds because the registry creates the message from SSummon's own
  // type id.
  auto back = std::static_pointer_cast<SSummon>(Decode(reg, SSummon::TYPE, Body(summon)));
  const FighterInfo& f = back->fighterInfo;
  EXPECT_EQ(f.fighterId, 0x0102030405060708);
  EXPECT_EQ(f.name, "李");
  EXPECT_EQ(f.zhenfapinyin, "z");
  EXPECT_EQ(f.side, FighterInfo::Black);
  EXPECT_TRUE(f.dead);
  EXPECT_FALSE(f.fled);
  EXPECT_EQ(f.listTrickCfgId, (std::vector<std::int32_t>{7, 8}));
  EXPECT_EQ(f.listTrickLevel, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(f.equipMaskId, -1);
  EXPECT_EQ(f.roleType, 1);
}

TEST(BattleMsgTest, WireLayoutIsExact) {
  // The shout's average level precedes its peak.
  CCastTrick cast;
  cast.trickCfgId = 0x01020304;
  cast.targetSeat = 3;
  cast.hasGain = true;
  cast.avgDb = 1.5f;
  cast.maxDb = -2.0f;
  // 17 bytes: two ints of four, one flag byte, then 1.5f as 0x3FC00000 and -2.0f as 0xC0000000,
  // each with its low byte first.
  EXPECT_EQ(Body(cast), (Bytes{4, 3, 2, 1, 3, 0, 0, 0, 1, 0, 0, 0xC0, 0x3F, 0, 0, 0, 0xC0}));
  // Without a shout: false and two zero levels.
  CCastTrick quiet;
  quiet.trickCfgId = 5;
  quiet.targetSeat = 1;
  EXPECT_EQ(Body(quiet), Wire().Int(5).Int(1).Bool(false).Float(0).Float(0).bytes);

  struct Case {
    const char* what;
    Bytes body;
    Bytes expected;
  };
  SHpChanged hp;
  hp.casterId = 0x1122334455667788, hp.fighterId = -1, hp.hp = 40, hp.delta = -60;
  // HarmReflect is 7, the fifth value of the expected "hp" body.
  hp.reason = Reason::HarmReflect, hp.hit = 2;
  SAIAction ai;
  ai.aiActionCfgId = 9, ai.fighterId = 10, ai.aiPhase = 11;
  SCastTrick chosen;
  chosen.trickCfgId = 1, chosen.targetSeat = 2, chosen.hasGain = true, chosen.gainRank = 3;
  SAddBuff buff;
  buff.casterId = 1, buff.fighterId = 2, buff.trickCfgId = 3, buff.effectIdx = 4;
  buff.buffType = 2, buff.leftRound = 5, buff.propType = 108;
  SStartSelectTrick select;
  select.isGoWild = true;
  SSetBattleAuto autoOn;
  autoOn.autoFight = true;
  const std::vector<Case> cases = {
      {"hp", Body(hp),
       Wire().Long(0x1122334455667788).Long(-1).Int(40).Int(-60).Int(7).Int(2).bytes},
      {"ai action", Body(ai), Wire().Int(9).Long(10).Int(11).bytes},
      {"chosen trick", Body(chosen), Wire().Int(1).Int(2).Bool(true).Int(3).bytes},
      {"buff", Body(buff), Wire().Long(1).Long(2).Int(3).Int(4).Int(2).Int(5).Int(108).bytes},
      {"select", Body(select), Bytes{1}},
      {"auto", Body(autoOn), Bytes{1}},
      {"surrender", Body(CSurrender()), Bytes{}},
      {"balance start", Body(SRoundBalanceStart()), Bytes{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.body, c.expected);
  }

  // The battle's state: four ints, five flags, the fighters as a count and records, the casts
  // left as a count and key-value pairs.
  SBattleInfo info;
  info.battleId = 1, info.battleCfgId = 2, info.battleType = BattleType::Dream, info.round = 3;
  info.autoFight = true, info.afk = false, info.skipSkill = true, info.gainOpened = false;
  info.autoOpened = true;
  info.setFighterInfo = {SampleFighter()};
  // The expected bytes below put key 7 before key 8, each directly followed by its count.
  info.mapLeftTrickTimes = {{7, 2}, {8, 0}};
  Wire expected;
  expected.Int(1).Int(2).Int(22).Int(3);
  expected.Bool(true).Bool(false).Bool(true).Bool(false).Bool(true);
  expected.Int(1).Add(SampleFighterBytes());
  expected.Int(2).Int(7).Int(2).Int(8).Int(0);
  EXPECT_EQ(Body(info), expected.bytes);
  // A default message is 29 zero bytes: four ints, five flags and two counts of four bytes each.
  EXPECT_EQ(Body(SBattleInfo()), Wire().Int(0).Int(0).Int(0).Int(0).Raw(0, 5).Int(0).Int(0).bytes);

  // The result: two ints, four flags, then the reward record inline (a count of parts, each a
  // key and a DropInfo).
  SBattleResult result;
  result.battleCfgId = 6, result.winnerSide = FighterInfo::Black;
  result.reachedMaxRound = true, result.forceClose = true;
  // Indexing creates the part under key 1, so the reward has a count of 1 although only exp is
  // set.
  result.dropInfo.mapDropInfo[1].exp = 30;
  Wire res;
  res.Int(6).Int(1).Bool(true).Bool(false).Bool(false).Bool(true);
  res.Int(1).Int(1).Bool(false);
  for (int i = 0; i < 8; ++i) res.Int(i == 6 ? 30 : 0);  // merit .. buddyExp
  res.Int(0);                                            // the things given
  for (int i = 0; i < 11; ++i) res.Int(0);               // diamond .. dreamExp
  EXPECT_EQ(Body(result), res.bytes);
}

TEST(BattleMsgTest, BattleInfoDecodesItsCollections) {
  Net::MessageRegistry reg = Families();
  // Empty set and map.
  auto none =
      std::static_pointer_cast<SBattleInfo>(Decode(reg, SBattleInfo::TYPE, Body(SBattleInfo())));
  EXPECT_TRUE(none->setFighterInfo.empty());
  EXPECT_TRUE(none->mapLeftTrickTimes.empty());

  // Two equal fighters on the wire stay two.
  SBattleInfo twins;
  twins.setFighterInfo = {SampleFighter(), SampleFighter()};
  auto back = std::static_pointer_cast<SBattleInfo>(Decode(reg, SBattleInfo::TYPE, Body(twins)));
  ASSERT_EQ(back->setFighterInfo.size(), 2u);
  EXPECT_EQ(back->setFighterInfo[1].name, "李");

  // The same trick twice in the casts left fails the whole message.
  Wire repeated;
  // Four ints, five flags, no fighters, then two pairs that both have key 7; the decoder must
  // refuse them rather than keep one of the values.
  repeated.Int(1).Int(2).Int(3).Int(4).Raw(0, 5).Int(0).Int(2).Int(7).Int(1).Int(7).Int(2);
  EXPECT_ANY_THROW(Decode(reg, SBattleInfo::TYPE, repeated.bytes));
}

// A body that ends early or whose counts run past its end makes the codec raise, so that the
// network layer logs it and no handler runs.
TEST(BattleMsgTest, MalformedBodiesRaise) {
  Net::MessageRegistry reg = Families();
  // A valid body less one byte, so everything before the last field still decodes and the failure
  // comes at the very end.
  Bytes fighterCut = Body(SSummon());
  fighterCut.pop_back();
  Bytes resultCut = Body(SBattleResult());
  resultCut.pop_back();
  SBattleInfo info;
  info.setFighterInfo = {SampleFighter()};
  Bytes infoWithoutMap = Body(info);
  // The map is empty, so the last four bytes are its count; removing them leaves a body that ends
  // right after the fighters.
  infoWithoutMap.resize(infoWithoutMap.size() - 4);

  struct Case {
    const char* what;
    std::int32_t type;
    Bytes body;
  };
  // The huge count claims 0x7FFFFFFF fighters with four bytes left, and the long name claims 100
  // bytes with five left, so a reader has to check lengths against the rest of the body.
  for (const Case& c : {
           Case{"empty round", SRound::TYPE, Bytes{}},
           Case{"half a fighter id", SDie::TYPE, Bytes{1, 2, 3, 4}},
           Case{"cast without its peak level", CCastTrick::TYPE,
                Wire().Int(1).Int(2).Bool(true).Float(3).bytes},
           Case{"hp change without its hit", SHpChanged::TYPE,
                Wire().Long(1).Long(2).Int(3).Int(4).Int(5).bytes},
           Case{"summoned fighter cut", SSummon::TYPE, fighterCut},
           Case{"reward cut", SBattleResult::TYPE, resultCut},
           Case{"battle info without its map", SBattleInfo::TYPE, infoWithoutMap},
           Case{"huge fighter count", SBattleInfo::TYPE,
                Wire().Int(1).Int(2).Int(3).Int(4).Raw(0, 5).Int(0x7FFFFFFF).Int(0).bytes},
           Case{"name longer than the body", SSummon::TYPE,
                Wire().Long(1).Long(2).Int(3).Int(100).Str("x").bytes},
           Case{"flag missing", SSetBattleSkipSkill::TYPE, Bytes{}},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_ANY_THROW(Decode(reg, c.type, c.body));
  }
}

}  // namespace battle_msg_test
