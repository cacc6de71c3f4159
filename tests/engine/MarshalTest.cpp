#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "net/DropMsg.h"
#include "engine/Marshal.h"

using Bytes = std::vector<std::uint8_t>;

namespace {

struct Sample {
  bool doubled = false;
  std::int32_t merit = 0;
  std::string name;
  std::vector<std::int32_t> ids;
  static constexpr auto fields =
      std::tuple{&Sample::doubled, &Sample::merit, &Sample::name, &Sample::ids};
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
      std::tuple{&Everything::i8,   &Everything::i16,  &Everything::i64,    &Everything::f,
                 &Everything::d,    &Everything::blob, &Everything::nested, &Everything::tags,
                 &Everything::byId, &Everything::grid};
};

struct S {
  std::set<std::int32_t> s;
  static constexpr auto fields = std::tuple{&S::s};
};
struct M {
  std::map<std::int32_t, std::int32_t> m;
  static constexpr auto fields = std::tuple{&M::m};
};
struct L {
  std::vector<std::int64_t> v;
  static constexpr auto fields = std::tuple{&L::v};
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
