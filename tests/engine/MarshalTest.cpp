#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "engine/Marshal.h"
#include "net/DropMsg.h"

namespace marshal_test {

using Bytes = std::vector<std::uint8_t>;

namespace {

struct Sample {
  bool doubled = false;
  std::int32_t merit = 0;
  std::string name;
  std::vector<std::int32_t> ids;
  static constexpr auto fields =
      engine::FieldList<&Sample::doubled, &Sample::merit, &Sample::name, &Sample::ids>{};
};

struct Everything {
  std::int8_t i8 = 0;
  std::int16_t i16 = 0;
  std::int64_t i64 = 0;
  float f = 0;
  double d = 0;
  Share::Octets blob;
  Sample nested;
  std::set<std::string> tags;
  std::map<std::int32_t, Sample> byId;
  std::vector<std::vector<std::int64_t>> grid;
  static constexpr auto fields =
      engine::FieldList<&Everything::i8, &Everything::i16, &Everything::i64, &Everything::f,
                        &Everything::d, &Everything::blob, &Everything::nested, &Everything::tags,
                        &Everything::byId, &Everything::grid>{};
};

struct S {
  std::set<std::int32_t> s;
  static constexpr auto fields = engine::FieldList<&S::s>{};
};
struct M {
  std::map<std::int32_t, std::int32_t> m;
  static constexpr auto fields = engine::FieldList<&M::m>{};
};
struct L {
  std::vector<std::int64_t> v;
  static constexpr auto fields = engine::FieldList<&L::v>{};
};

template <class T>
Bytes Encode(const T& v) {
  Share::Octets o;
  Share::marshal(o, v);
  return o.toVector();
}

template <class T>
T Decode(const Bytes& b, int* left = nullptr) {
  Share::Octets o(b, Share::Octets::kDefaultCapacity);
  T v{};
  Share::unmarshal(o, v);
  if (left) *left = o.Size();
  return v;
}

std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(MarshalTest, RecordIsItsFieldsBackToBack) {
  Sample s{true, 300, "abc", {7}};
  EXPECT_EQ(Encode(s), (Bytes{0x01, 0x2C, 0x01, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x61,
                              0x62, 0x63, 0x01, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00}));
  int left = -1;
  Sample back = Decode<Sample>(Encode(s), &left);
  EXPECT_EQ(left, 0);
  EXPECT_TRUE(back.doubled);
  EXPECT_EQ(back.merit, 300);
  EXPECT_EQ(back.name, "abc");
  EXPECT_EQ(back.ids, std::vector<std::int32_t>{7});
}

TEST(MarshalTest, EveryFieldKindRoundTrips) {
  Everything e;
  e.i8 = -5;
  e.i16 = -1234;
  e.i64 = -(std::int64_t{1} << 50);
  e.f = 1.5f;
  e.d = -2.25;
  e.blob.push(std::int32_t{42});
  e.nested = {false, -1, "\xE4\xB8\xAD", {1, 2, 3}};
  e.tags = {"b", "a"};
  e.byId[3] = {true, 3, "three", {}};
  e.byId[1] = {false, 1, "", {9}};
  e.grid = {{1, 2}, {}, {3}};
  int left = -1;
  Everything back = Decode<Everything>(Encode(e), &left);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(back.i8, -5);
  EXPECT_EQ(back.i16, -1234);
  EXPECT_EQ(back.i64, e.i64);
  EXPECT_EQ(back.f, 1.5f);
  EXPECT_EQ(back.d, -2.25);
  EXPECT_TRUE(back.blob == e.blob);
  EXPECT_EQ(back.nested.name, "\xE4\xB8\xAD");
  EXPECT_EQ(back.nested.ids, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(back.tags, e.tags);
  ASSERT_EQ(back.byId.size(), 2u);
  EXPECT_EQ(back.byId[3].name, "three");
  EXPECT_EQ(back.byId[1].ids, std::vector<std::int32_t>{9});
  EXPECT_EQ(back.grid, e.grid);
  EXPECT_EQ(Encode(back), Encode(e));
}

TEST(MarshalTest, SetKeepsARepeatedItemOnceAndMapRefusesARepeatedKey) {
  // set<int32>: count 3, items 5, 5, 6
  Bytes set = {3, 0, 0, 0, 5, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0};
  EXPECT_EQ(Decode<S>(set).s, (std::set<std::int32_t>{5, 6}));

  Bytes map = {2, 0, 0, 0, 1, 0, 0, 0, 10, 0, 0, 0, 1, 0, 0, 0, 11, 0, 0, 0};
  EXPECT_EQ(ErrorOf([&] { Decode<M>(map); }), "duplicate key");
}

TEST(MarshalTest, CollectionCountsAreCheckedAgainstTheBytesLeft) {
  // Two items of 8 bytes announced, only 8 bytes present: refused before any allocation.
  Bytes two = {2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(ErrorOf([&] { Decode<L>(two); }), "wrong collection size : 2");
  // A huge count never allocates.
  Bytes huge = {0xFF, 0xFF, 0xFF, 0x7F};
  EXPECT_EQ(ErrorOf([&] { Decode<L>(huge); }), "wrong collection size : 2147483647");
  // A count of 0 or below reads no entries.
  int left = -1;
  Bytes negative = {0xFF, 0xFF, 0xFF, 0xFF, 0xAA};
  EXPECT_TRUE(Decode<L>(negative, &left).v.empty());
  EXPECT_EQ(left, 1);
}

TEST(MarshalTest, DropInfoKeepsEqualEntriesInOrder) {
  drop::msg::DropInfo info;
  drop::msg::DropDetailInfo a{0, 1001, 0, 2};
  drop::msg::DropDetailInfo b{1, 5, 99, 1};
  info.setDropDetailInfo = {a, b, a};
  info.gold = -3;
  info.dreamExp = 77;
  Bytes bytes = Encode(info);
  // 1 bool + 8 ints + (count + 3 * 20) + 11 ints
  EXPECT_EQ(bytes.size(), 1u + 8 * 4 + 4 + 3 * 20 + 11 * 4);
  drop::msg::DropInfo back = Decode<drop::msg::DropInfo>(bytes);
  ASSERT_EQ(back.setDropDetailInfo.size(), 3u);
  EXPECT_EQ(back.setDropDetailInfo[0].id, 1001);
  EXPECT_EQ(back.setDropDetailInfo[1].instanceId, 99);
  EXPECT_EQ(back.setDropDetailInfo[2].num, 2);
  EXPECT_EQ(back.gold, -3);
  EXPECT_EQ(back.dreamExp, 77);
  EXPECT_EQ(Encode(back), bytes);
}

TEST(MarshalTest, TotalDropInfoReadsOnlyThePartsPresent) {
  drop::msg::TotalDropInfo total;
  total.mapDropInfo[2].merit = 5;
  drop::msg::TotalDropInfo back = Decode<drop::msg::TotalDropInfo>(Encode(total));
  EXPECT_EQ(back.mapDropInfo.size(), 1u);
  EXPECT_EQ(back.mapDropInfo.count(1), 0u);
  EXPECT_EQ(back.mapDropInfo[2].merit, 5);
}

TEST(MarshalTest, FixedRunsReadTheSameWhenTheirBytesWrapAroundTheRing) {
  drop::msg::DropDetailInfo d{3, -7, 0x0102030405060708LL, 9};
  Bytes bytes = Encode(d);
  for (int start = 0; start < 32; ++start) {
    // Move the readable start so that the 20 bytes cross the array end at every position.
    Share::Octets ring(64, 32);
    for (int i = 0; i < start; ++i) ring.push(std::uint8_t{0});
    ring.pop_count(start);
    ring.push(bytes.data(), 0, static_cast<int>(bytes.size()));
    drop::msg::DropDetailInfo back;
    Share::unmarshal(ring, back);
    EXPECT_EQ(back.dropType, 3) << start;
    EXPECT_EQ(back.id, -7) << start;
    EXPECT_EQ(back.instanceId, 0x0102030405060708LL) << start;
    EXPECT_EQ(back.num, 9) << start;
    EXPECT_TRUE(ring.is_empty());
  }
  // Too few bytes: the field-by-field path raises the usual failure.
  Share::Octets shortRing(Bytes(bytes.begin(), bytes.begin() + 10),
                          Share::Octets::kDefaultCapacity);
  drop::msg::DropDetailInfo partial;
  EXPECT_EQ(ErrorOf([&] { Share::unmarshal(shortRing, partial); }), "buffer underflow");
}

namespace {

// Every kind of field whose old value a read into a reused record could leave behind.
struct Reusable {
  std::string name;
  std::vector<std::int32_t> ids;                   // copied at once
  std::vector<drop::msg::DropDetailInfo> details;  // fixed-width records
  std::vector<std::string> lines;                  // items with storage of their own
  std::vector<bool> flags;
  std::vector<std::vector<std::int64_t>> grid;
  std::map<std::int32_t, drop::msg::DropInfo> parts;  // values with lists inside
  std::set<std::string> tags;
  Share::Octets blob;
  Sample nested;
  static constexpr auto fields =
      engine::FieldList<&Reusable::name, &Reusable::ids, &Reusable::details, &Reusable::lines,
                        &Reusable::flags, &Reusable::grid, &Reusable::parts, &Reusable::tags,
                        &Reusable::blob, &Reusable::nested>{};
};

Reusable Big() {
  Reusable r;
  r.name = std::string(200, 'n');
  r.ids = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (int i = 0; i < 6; ++i) r.details.push_back({i, i * 10, i * 100LL, i + 1});
  r.lines = {std::string(40, 'x'), "\xE8\xA7\x92", "", std::string(129, 'y'), "tail"};
  r.flags = {true, false, true, true, false};
  r.grid = {{1, 2, 3}, {4}, {}, {5, 6}};
  r.parts[0].merit = 1;
  r.parts[0].setDropDetailInfo = {{1, 2, 3, 4}, {5, 6, 7, 8}};
  r.parts[1].gold = 2;
  r.parts[7].exp = 3;
  r.tags = {"a", "b", "c", "zz"};
  r.blob.push(std::int64_t{-1}).push(std::int32_t{5});
  r.nested = {true, -9, "nested", {4, 5, 6}};
  return r;
}

}  // namespace

// A record decoded over one that already holds values (a pooled message) must come out exactly
// as a fresh one: every pair of the table below, the first decoded and the second decoded over
// it, is compared with the second decoded fresh, by its bytes and by the bytes left unread.
TEST(MarshalTest, ARecordDecodedOverAnOldOneEqualsAFreshOne) {
  struct Case {
    const char* name;
    Reusable value;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", Reusable{}});
  cases.push_back({"big", Big()});
  {
    Reusable shorter = Big();  // every list and string shorter than in "big"
    shorter.name = "n";
    shorter.ids = {42};
    shorter.details = {{9, 9, 9, 9}};
    shorter.lines = {"x"};
    shorter.flags = {false};
    shorter.grid = {{7}};
    shorter.parts = {{1, {}}};
    shorter.tags = {"b"};
    shorter.blob = Share::Octets();
    shorter.nested = {false, 0, "", {}};
    cases.push_back({"shorter", shorter});
  }
  {
    Reusable longer = Big();  // longer lists, other map keys, longer strings
    longer.name = std::string(300, 'm');
    longer.ids.assign(40, -3);
    for (int i = 0; i < 20; ++i) longer.details.push_back({-i, i, -i * 7LL, i});
    longer.lines.assign(12, std::string(64, 'q'));
    longer.flags.assign(33, true);
    longer.grid.assign(6, {9, 9, 9, 9, 9});
    longer.parts[3].setDropDetailInfo.assign(5, {1, 1, 1, 1});
    longer.parts.erase(0);
    longer.tags = {"0", "1", "2", "3", "4", "5", "6"};
    for (int i = 0; i < 64; ++i) longer.blob.push(std::uint8_t(i));
    cases.push_back({"longer", longer});
  }
  {
    Reusable texts;  // strings only, of the lengths the inline copy treats apart
    texts.name = "\xE6\xB5\x8B\xE8\xAF\x95";
    for (std::size_t n : {1u, 3u, 4u, 7u, 8u, 15u, 16u, 17u, 31u, 32u, 33u, 127u, 128u, 129u}) {
      texts.lines.push_back(std::string(n, static_cast<char>('a' + n % 26)));
    }
    cases.push_back({"texts", texts});
  }

  for (const Case& first : cases) {
    for (const Case& second : cases) {
      SCOPED_TRACE(std::string(first.name) + " then " + second.name);
      const Bytes bytes = Encode(second.value);
      int freshLeft = -1;
      const Reusable fresh = Decode<Reusable>(bytes, &freshLeft);

      Reusable reused = Decode<Reusable>(Encode(first.value));
      Share::Octets in(bytes, Share::Octets::kDefaultCapacity);
      in.push(std::int32_t{7});  // a value behind the record stays unread
      Share::unmarshal(in, reused);
      EXPECT_EQ(in.Size(), freshLeft + 4);
      EXPECT_EQ(Encode(reused), bytes);
      EXPECT_EQ(Encode(reused), Encode(fresh));
      EXPECT_EQ(reused.flags, second.value.flags);
      EXPECT_EQ(reused.lines, second.value.lines);
    }
  }
}

// A read that fails fails alike into a fresh and into a reused record, with the same text.
TEST(MarshalTest, ABadBodyFailsAlikeIntoAFreshAndAReusedRecord) {
  const Bytes good = Encode(Big());
  struct Case {
    const char* name;
    Bytes bytes;
  };
  Bytes badName = good;
  badName[4] = 0xFF;  // the first byte of the name
  Bytes hugeList = good;
  hugeList[4 + 200] = 0xFF;  // the count of ids
  hugeList[4 + 200 + 3] = 0x7F;
  const std::vector<Case> cases = {
      {"cut in the middle", Bytes(good.begin(), good.begin() + good.size() / 2)},
      {"cut before the last byte", Bytes(good.begin(), good.end() - 1)},
      {"name not UTF-8", badName},
      {"a list count larger than the bytes left", hugeList},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string freshError = ErrorOf([&] { Decode<Reusable>(c.bytes); });
    EXPECT_NE(freshError, "");
    Reusable reused = Big();
    Share::Octets in(c.bytes, Share::Octets::kDefaultCapacity);
    EXPECT_EQ(ErrorOf([&] { Share::unmarshal(in, reused); }), freshError);
    // And the next good body read over what the failure left is whole again.
    Share::Octets again(good, Share::Octets::kDefaultCapacity);
    Share::unmarshal(again, reused);
    EXPECT_EQ(Encode(reused), good);
  }
}

// The same bytes read from a ring whose readable run crosses the array end at every place give
// what the contiguous read gives, into a reused record as into a fresh one: the fast paths
// (fixed runs, lists copied at once, strings) fall back byte-exactly where the bytes wrap.
TEST(MarshalTest, ARecordThatWrapsAroundTheRingReadsAsAContiguousOne) {
  Reusable value = Big();
  value.lines.push_back(std::string(20, 'w'));
  const Bytes bytes = Encode(value);
  const int n = static_cast<int>(bytes.size());
  const int length = Share::Common::roundUp(n + 1);
  const std::string cutError =
      ErrorOf([&] { Decode<Reusable>(Bytes(bytes.begin(), bytes.end() - 1)); });
  ASSERT_NE(cutError, "");
  Reusable reused = Decode<Reusable>(Encode(Reusable{}));
  for (int start = 0; start < length; ++start) {
    SCOPED_TRACE(start);
    Share::Octets ring(length, length);
    ASSERT_EQ(static_cast<int>(ring.getBytes().size()), length);
    for (int i = 0; i < start; ++i) ring.push(std::uint8_t{0});
    ring.pop_count(start);
    ring.push(bytes.data(), 0, n);
    ASSERT_EQ(static_cast<int>(ring.getBytes().size()), length) << "the ring did not grow";
    Share::unmarshal(ring, reused);
    EXPECT_TRUE(ring.is_empty());
    EXPECT_EQ(Encode(reused), bytes);
    // Cut one byte short at the same place: the failure is the contiguous read's.
    Share::Octets cut(length, length);
    for (int i = 0; i < start; ++i) cut.push(std::uint8_t{0});
    cut.pop_count(start);
    cut.push(bytes.data(), 0, n - 1);
    Reusable partial = Big();
    EXPECT_EQ(ErrorOf([&] { Share::unmarshal(cut, partial); }), cutError);
  }
}

namespace {

// Records of fixed-width fields in the layouts that decide whether a stretch of them is one
// copy: no padding, padding inside, a bool among numbers, narrow numbers, enums, a nested
// record, and lists of records with and without padding between items.
enum class Kind : std::int16_t { None = 0, Far = -2 };
struct Packed {  // 4 + 4 + 8 + 4, padding only at the end
  std::int32_t a = 0;
  std::int32_t b = 0;
  std::int64_t c = 0;
  std::int32_t d = 0;
  static constexpr auto fields =
      engine::FieldList<&Packed::a, &Packed::b, &Packed::c, &Packed::d>{};
};
struct PaddedInside {  // 4 bytes of padding before c
  std::int32_t a = 0;
  std::int64_t c = 0;
  std::int32_t d = 0;
  static constexpr auto fields =
      engine::FieldList<&PaddedInside::a, &PaddedInside::c, &PaddedInside::d>{};
};
struct WithBools {  // a bool reads 1 as true and any other byte as false
  bool first = false;
  std::int32_t a = 0;
  std::int32_t b = 0;
  bool middle = false;
  std::int32_t c = 0;
  static constexpr auto fields = engine::FieldList<&WithBools::first, &WithBools::a, &WithBools::b,
                                                   &WithBools::middle, &WithBools::c>{};
};
struct Narrow {  // 1 + 1 + 2 then 4: laid out as on the wire; float and double after it
  std::int8_t a = 0;
  std::uint8_t b = 0;
  Kind kind = Kind::None;
  std::int32_t c = 0;
  float f = 0;
  double g = 0;
  static constexpr auto fields = engine::FieldList<&Narrow::a, &Narrow::b, &Narrow::kind,
                                                   &Narrow::c, &Narrow::f, &Narrow::g>{};
};
struct Nesting {  // a nested record inside a run, then a list between two runs
  std::int32_t head = 0;
  Packed inner;
  std::int32_t tail = 0;
  std::vector<Packed> padded;  // 24-byte items of 20 wire bytes
  std::vector<PaddedInside> inside;
  std::int16_t x = 0;
  std::int16_t y = 0;
  static constexpr auto fields =
      engine::FieldList<&Nesting::head, &Nesting::inner, &Nesting::tail, &Nesting::padded,
                        &Nesting::inside, &Nesting::x, &Nesting::y>{};
};
struct Pair {  // no padding at all: a list of them is one copy
  std::int32_t a = 0;
  std::int32_t b = 0;
  static constexpr auto fields = engine::FieldList<&Pair::a, &Pair::b>{};
};
struct Base {  // fields a record takes from its base class, followed by its own
  std::int32_t roomId = 0;
  std::int32_t camp = 0;
};
struct WithBase : Base {
  std::int32_t target = 0;
  std::int64_t at = 0;
  static constexpr auto fields =
      engine::FieldList<&WithBase::roomId, &WithBase::camp, &WithBase::target, &WithBase::at>{};
};
struct Pairs {
  std::vector<Pair> items;
  std::int64_t after = 0;
  static constexpr auto fields = engine::FieldList<&Pairs::items, &Pairs::after>{};
};

// Little-endian bytes of v, `n` of them.
Bytes Le(std::uint64_t v, int n) {
  Bytes b;
  for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  return b;
}
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Decodes `wire` (whole, from a ring whose readable start is at every place, and one byte
// short) and checks the values and the bytes left; `check` compares the values.
template <class T, class Check>
void ExpectDecodes(const Bytes& wire, Check check) {
  {
    SCOPED_TRACE("contiguous");
    int left = -1;
    check(Decode<T>(wire, &left));
    EXPECT_EQ(left, 0);
  }
  const int n = static_cast<int>(wire.size());
  const int length = Share::Common::roundUp(n + 1);
  for (int start = 0; start < length; ++start) {
    SCOPED_TRACE("ring start " + std::to_string(start));
    Share::Octets ring(length, length);
    for (int i = 0; i < start; ++i) ring.push(std::uint8_t{0});
    ring.pop_count(start);
    ring.push(wire.data(), 0, n);
    ring.push(std::uint8_t{0xAB});  // a byte behind the record stays unread
    T v{};
    Share::unmarshal(ring, v);
    check(v);
    ASSERT_EQ(ring.Size(), 1);
    EXPECT_EQ(ring.pop_byte(), 0xAB);
  }
  for (int cut = 0; cut < n; ++cut) {
    SCOPED_TRACE("cut to " + std::to_string(cut) + " bytes");
    EXPECT_NE(ErrorOf([&] { Decode<T>(Bytes(wire.begin(), wire.begin() + cut)); }), "");
  }
}

}  // namespace

// Stretches of fixed-width fields are read at once where the record's layout is the wire's and
// field by field where it is not: either way each field gets its own little-endian bytes,
// wherever the record lies in the buffer, and a record cut short fails.
TEST(MarshalTest, FixedWidthFieldsReadTheirOwnLittleEndianBytesInEveryLayout) {
  ExpectDecodes<Packed>(
      Cat({Le(0x04030201, 4), Le(0xFFFFFFFE, 4), Le(0x8877665544332211, 8), Le(0x7FFFFFFF, 4)}),
      [](const Packed& v) {
        EXPECT_EQ(v.a, 0x04030201);
        EXPECT_EQ(v.b, -2);
        EXPECT_EQ(v.c, static_cast<std::int64_t>(0x8877665544332211ull));
        EXPECT_EQ(v.d, 0x7FFFFFFF);
      });
  ExpectDecodes<PaddedInside>(Cat({Le(7, 4), Le(0x0102030405060708, 8), Le(0xFFFFFFFF, 4)}),
                              [](const PaddedInside& v) {
                                EXPECT_EQ(v.a, 7);
                                EXPECT_EQ(v.c, 0x0102030405060708);
                                EXPECT_EQ(v.d, -1);
                              });
  ExpectDecodes<WithBools>(Cat({Le(1, 1), Le(11, 4), Le(0x80000000, 4), Le(2, 1), Le(13, 4)}),
                           [](const WithBools& v) {
                             EXPECT_TRUE(v.first);
                             EXPECT_EQ(v.a, 11);
                             EXPECT_EQ(v.b, std::numeric_limits<std::int32_t>::min());
                             EXPECT_FALSE(v.middle) << "a byte other than 1 is false";
                             EXPECT_EQ(v.c, 13);
                           });
  ExpectDecodes<Narrow>(
      Cat({Le(0xFF, 1), Le(0xFE, 1), Le(0xFFFE, 2), Le(0x00010000, 4),
           Le(std::bit_cast<std::uint32_t>(-2.5f), 4), Le(std::bit_cast<std::uint64_t>(1e300), 8)}),
      [](const Narrow& v) {
        EXPECT_EQ(v.a, -1);
        EXPECT_EQ(v.b, 0xFE);
        EXPECT_EQ(v.kind, Kind::Far);
        EXPECT_EQ(v.c, 0x10000);
        EXPECT_EQ(v.f, -2.5f);
        EXPECT_EQ(v.g, 1e300);
      });
  const Bytes packed1 = Cat({Le(1, 4), Le(2, 4), Le(3, 8), Le(4, 4)});
  const Bytes packed2 = Cat({Le(5, 4), Le(6, 4), Le(0xF000000000000007, 8), Le(8, 4)});
  ExpectDecodes<Nesting>(
      Cat({Le(0xA1, 4), packed1, Le(0xA2, 4), Le(2, 4), packed2, packed1, Le(1, 4), Le(9, 4),
           Le(10, 8), Le(11, 4), Le(0x8001, 2), Le(0x7FFF, 2)}),
      [](const Nesting& v) {
        EXPECT_EQ(v.head, 0xA1);
        EXPECT_EQ(v.inner.a, 1);
        EXPECT_EQ(v.inner.c, 3);
        EXPECT_EQ(v.inner.d, 4);
        EXPECT_EQ(v.tail, 0xA2);
        ASSERT_EQ(v.padded.size(), 2u);
        EXPECT_EQ(v.padded[0].b, 6);
        EXPECT_EQ(v.padded[0].c, static_cast<std::int64_t>(0xF000000000000007ull));
        EXPECT_EQ(v.padded[0].d, 8);
        EXPECT_EQ(v.padded[1].a, 1);
        EXPECT_EQ(v.padded[1].d, 4);
        ASSERT_EQ(v.inside.size(), 1u);
        EXPECT_EQ(v.inside[0].a, 9);
        EXPECT_EQ(v.inside[0].c, 10);
        EXPECT_EQ(v.inside[0].d, 11);
        EXPECT_EQ(v.x, -32767);
        EXPECT_EQ(v.y, 32767);
      });
  ExpectDecodes<WithBase>(Cat({Le(21, 4), Le(2, 4), Le(0xFFFFFFF0, 4), Le(0x123456789A, 8)}),
                          [](const WithBase& v) {
                            EXPECT_EQ(v.roomId, 21);
                            EXPECT_EQ(v.camp, 2);
                            EXPECT_EQ(v.target, -16);
                            EXPECT_EQ(v.at, 0x123456789A);
                          });
  ExpectDecodes<Pairs>(Cat({Le(3, 4), Le(1, 4), Le(0xFFFFFFFF, 4), Le(3, 4), Le(4, 4), Le(5, 4),
                            Le(6, 4), Le(0x100000000, 8)}),
                       [](const Pairs& v) {
                         ASSERT_EQ(v.items.size(), 3u);
                         EXPECT_EQ(v.items[0].a, 1);
                         EXPECT_EQ(v.items[0].b, -1);
                         EXPECT_EQ(v.items[1].a, 3);
                         EXPECT_EQ(v.items[2].b, 6);
                         EXPECT_EQ(v.after, 0x100000000);
                       });
}

// A list of records read at once over a longer and a shorter one keeps exactly the items read.
TEST(MarshalTest, AListOfRecordsReadAtOnceOverAnOldOneHoldsOnlyTheNewItems) {
  for (std::size_t before : {0u, 1u, 5u, 40u}) {
    for (std::size_t now : {0u, 2u, 5u, 17u}) {
      SCOPED_TRACE(std::to_string(before) + " items, then " + std::to_string(now));
      Pairs old;
      for (std::size_t i = 0; i < before; ++i) old.items.push_back({-1, -1});
      Pairs fresh;
      for (std::size_t i = 0; i < now; ++i) {
        fresh.items.push_back({static_cast<std::int32_t>(i), static_cast<std::int32_t>(i * 3)});
      }
      fresh.after = 77;
      const Bytes wire = Encode(fresh);
      Share::Octets in(wire, Share::Octets::kDefaultCapacity);
      Share::unmarshal(in, old);
      EXPECT_EQ(Encode(old), wire);
      EXPECT_EQ(old.items.size(), now);
    }
  }
}

}  // namespace marshal_test
