// The reader over bytes held outside a buffer (a table file in memory): the same values,
// failures and leftover bytes as a reader over a buffer holding those bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "engine/Marshal.h"
#include "engine/Octets.h"

namespace octets_reader_test {

namespace {

using Share::Octets;
using Share::OctetsReader;
using Bytes = std::vector<std::uint8_t>;

struct Item {
  std::int32_t id = 0;
  std::int64_t stamp = 0;
  std::string name;
  std::vector<std::int32_t> values;
  static constexpr auto fields =
      engine::FieldList<&Item::id, &Item::stamp, &Item::name, &Item::values>{};
};

struct Result {
  std::vector<Item> items;
  std::string error;
  Bytes left;  // readable bytes left afterwards
};

// Reads items until the bytes end or a read fails.
void ReadAll(OctetsReader& in, Result& r) {
  try {
    while (in.Size() > 0) Share::read_value(in, r.items.emplace_back());
  } catch (const std::exception& e) {
    r.error = e.what();
  }
}

Result ThroughBuffer(const Bytes& bytes) {
  Result r;
  Octets oc(bytes, Octets::kDefaultCapacity);
  {
    OctetsReader in(oc);
    ReadAll(in, r);
  }
  r.left = oc.toVector();
  return r;
}

Result InPlace(const Bytes& bytes) {
  Result r;
  Octets rest;
  {
    OctetsReader in(bytes.data(), static_cast<int>(bytes.size()), rest);
    ReadAll(in, r);
  }
  r.left = rest.toVector();
  return r;
}

Bytes Write(const std::vector<Item>& items) {
  Octets oc;
  for (const auto& item : items) Share::write_value(oc, item);
  return oc.toVector();
}

TEST(OctetsReaderTest, ReadsOutsideBytesAsABufferHoldingThem) {
  const Bytes two =
      Write({Item{1, 1LL << 40, "shan shui jian dao", {4, 5, 6}}, Item{2, -7, "", {}}});
  auto cut = [&](std::size_t n) { return Bytes(two.begin(), two.begin() + long(n)); };
  auto with = [&](Bytes b, std::initializer_list<std::uint8_t> tail) {
    b.insert(b.end(), tail);
    return b;
  };
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const std::vector<Case> cases = {
      {"empty", {}},
      {"two whole items", two},
      {"cut inside the first key", cut(2)},
      {"cut inside the int64", cut(7)},
      {"cut inside the text", cut(14)},
      {"cut inside the list", cut(two.size() - 17)},
      {"one byte after the items", with(two, {9})},
      {"a text length past the end", with(two, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0})},
      {"a negative text length",
       with(two, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})},
      {"a list count past the end",
       with(two, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 1, 0, 0, 0})},
      {"text bytes that are not UTF-8",
       with(two, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0, 0, 0, 0})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result expected = ThroughBuffer(c.bytes);
    const Result got = InPlace(c.bytes);
    EXPECT_EQ(got.error, expected.error);
    EXPECT_EQ(got.left, expected.left);
    ASSERT_EQ(got.items.size(), expected.items.size());
    for (std::size_t i = 0; i < got.items.size(); ++i) {
      EXPECT_EQ(got.items[i].id, expected.items[i].id);
      EXPECT_EQ(got.items[i].stamp, expected.items[i].stamp);
      EXPECT_EQ(got.items[i].name, expected.items[i].name);
      EXPECT_EQ(got.items[i].values, expected.items[i].values);
    }
  }
  // The two whole items, read back as written; a cut item reports the buffer's own failure.
  const Result whole = InPlace(two);
  ASSERT_EQ(whole.items.size(), 2u);
  EXPECT_EQ(whole.items[0].name, "shan shui jian dao");
  EXPECT_EQ(whole.items[0].values, (std::vector<std::int32_t>{4, 5, 6}));
  EXPECT_EQ(InPlace(cut(2)).error, "buffer empty");
}

TEST(OctetsReaderTest, UnreadBytesAreLeftInTheBuffer) {
  const Bytes bytes = {1, 0, 0, 0, 2, 0, 0, 0, 0xAB};
  Octets rest = Octets(Bytes{7, 7}, Octets::kDefaultCapacity);  // what it held is replaced
  {
    OctetsReader in(bytes.data(), static_cast<int>(bytes.size()), rest);
    EXPECT_EQ(in.pop_int(), 1);
    EXPECT_EQ(in.Size(), 5);
  }
  EXPECT_EQ(rest.toVector(), (Bytes{2, 0, 0, 0, 0xAB}));
  // Reading on in the buffer picks up where the reader stopped.
  EXPECT_EQ(rest.pop_int(), 2);
  EXPECT_EQ(rest.pop_byte(), 0xAB);

  // Everything read: the buffer is empty.
  {
    OctetsReader in(bytes.data(), 4, rest);
    EXPECT_EQ(in.pop_int(), 1);
  }
  EXPECT_TRUE(rest.is_empty());
}

}  // namespace

}  // namespace octets_reader_test
