// The constants record: its layout, its reads and what a bad file leaves behind.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/TableSchema.h"

namespace consts_test {

namespace {

using cfg::Bytes;
using cfg::Consts;
using cfg::FieldKind;
using tools::TableWriter;

// The constants are static members, so values loaded by one test would still be there in the next;
// each test starts from a reset record and leaves one.
class ConstsTest : public ::testing::Test {
 protected:
  void SetUp() override { Consts::Reset(); }
  void TearDown() override { Consts::Reset(); }

  // A file of the first `count` values, value i (1-based) being i for numbers, "s" + i for
  // texts and true for switches at odd positions.
  static Bytes File(int count, int offset = 0) {
    TableWriter w;
    for (int i = 0; i < count; ++i) {
      const auto& slot = Consts::Slots()[i];
      // The value is the 1-based position plus the offset, so a value read back tells its place
      // and its file: with offset 1000 position 1 holds 1001 and position 374 holds "s1374".
      const int v = i + 1 + offset;
      switch (slot.kind) {
        case FieldKind::Int32:
          w.Int32(v);
          break;
        case FieldKind::Float32:
          // The half shows that the value went through as a float. Numbers of this size with a
          // half are exact in single precision, so 60.5f can be compared for equality.
          w.Float(static_cast<float>(v) + 0.5f);
          break;
        case FieldKind::Bool:
          w.Bool(v % 2 == 1);
          break;
        default:
          w.String("s" + std::to_string(v));
          break;
      }
    }
    return w.Take();
  }
};

TEST_F(ConstsTest, TheRecordHas374NamedValuesInFileOrder) {
  const auto& slots = Consts::Slots();
  ASSERT_EQ(slots.size(), 374u);
  std::set<std::string> names;
  for (const auto& slot : slots) names.insert(slot.name);
  EXPECT_EQ(names.size(), 374u);
  struct Place {
    int position;
    const char* name;
    FieldKind kind;
  };
  for (const auto& p : std::vector<Place>{{1, "SYNTHESIS_PAUSE_TIME", FieldKind::Int32},
                                          {15, "EMPTY_SCENE_NAME", FieldKind::String},
                                          {60, "BATTLE_FLEE_SPEED", FieldKind::Float32},
                                          {151, "TOUCH_MIN_TIME", FieldKind::Int32},
                                          {315, "IS_IOS_REVIEW", FieldKind::Bool},
                                          {374, "XSOLLAPAY_URL", FieldKind::String}}) {
    // Positions count from 1 and the slots from 0, hence the minus one.
    EXPECT_STREQ(slots[p.position - 1].name, p.name);
    EXPECT_EQ(slots[p.position - 1].kind, p.kind) << p.name;
  }
  EXPECT_EQ(std::string(Consts::Path), "cfg.Consts.oc");
}

TEST_F(ConstsTest, BeforeTheFirstLoadEveryValueIsZeroFalseOrEmpty) {
  EXPECT_FALSE(Consts::Loaded());
  EXPECT_EQ(Consts::TOUCH_MIN_TIME, 0);
  EXPECT_EQ(Consts::ROLE_RUN_SPEED, 0.0f);
  EXPECT_FALSE(Consts::IS_SHOW_LOGOUT);
  EXPECT_EQ(Consts::EMPTY_SCENE_NAME, "");
}

TEST_F(ConstsTest, AWholeFileSetsEveryValueAndTrailingBytesChangeNothing) {
  Consts::Load(TableWriter().Raw(File(374)).Raw(Bytes(10, 0xEE)).Take());
  EXPECT_TRUE(Consts::Loaded());
  EXPECT_EQ(Consts::SYNTHESIS_PAUSE_TIME, 1);
  EXPECT_EQ(Consts::EMPTY_SCENE_NAME, "s15");
  EXPECT_EQ(Consts::BATTLE_FLEE_SPEED, 60.5f);
  EXPECT_EQ(Consts::TOUCH_MIN_TIME, 151);
  EXPECT_TRUE(Consts::IS_IOS_REVIEW);    // position 315
  EXPECT_FALSE(Consts::IS_GM_SKIPTREE);  // position 342
  EXPECT_EQ(Consts::XSOLLAPAY_URL, "s374");
  // Writing the record back gives the 374 values alone, so the ten extra bytes were not kept. It
  // also covers the values not named above.
  EXPECT_EQ(TableWriter::WriteConsts(), File(374));
}

TEST_F(ConstsTest, ABoolByteOfTwoIsFalseAndAnEmptyTextIsEmpty) {
  Bytes file = File(374);
  // Value 315 (IS_IOS_REVIEW) is the first bool: find its byte by writing the prefix.
  const std::size_t at = File(314).size();
  ASSERT_EQ(file[at], 1);
  file[at] = 2;
  Consts::Load(file);
  EXPECT_FALSE(Consts::IS_IOS_REVIEW);

  // A string count of 0 is the empty text.
  Consts::EMPTY_SCENE_NAME.clear();
  const Bytes withEmptyText = TableWriter::WriteConsts();
  // Without this reset the text would be empty and TOUCH_MIN_TIME 151 already, and the load below
  // would prove nothing.
  Consts::Reset();
  Consts::Load(withEmptyText);
  EXPECT_EQ(Consts::EMPTY_SCENE_NAME, "");
  EXPECT_EQ(Consts::TOUCH_MIN_TIME, 151);
}

TEST_F(ConstsTest, AFirstLoadCutAfterValue100KeepsTheValuesReadBeforeIt) {
  try {
    Consts::Load(File(100));
    // FAIL() records the failure and returns from the test; it does not throw, so the handler
    // below does not take it for the expected error.
    FAIL() << "a cut file must fail";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "buffer empty");
  }
  EXPECT_EQ(Consts::LADDER_TIMES_PER_DAY, 100);  // value 100
  EXPECT_EQ(Consts::LADDER_MAIL_KEEP_DAYS, 0);   // value 101
  EXPECT_EQ(Consts::XSOLLAPAY_URL, "");
}

TEST_F(ConstsTest, AReloadReplacesEveryValueAndABadReloadLeavesThePreviousRecordWhole) {
  Consts::Load(File(374));
  Consts::Load(File(374, 1000));
  EXPECT_EQ(Consts::SYNTHESIS_PAUSE_TIME, 1001);
  EXPECT_EQ(Consts::XSOLLAPAY_URL, "s1374");

  // The offset 5000 marks the bad file: had any of its values been stored, position 1 would read
  // 5001 and not 1001.
  EXPECT_ANY_THROW(Consts::Load(File(100, 5000)));
  EXPECT_EQ(Consts::SYNTHESIS_PAUSE_TIME, 1001);
  EXPECT_EQ(Consts::LADDER_TIMES_PER_DAY, 1100);
  // A string count above the limit stops the load the same way.
  Bytes bad = File(14, 7000);
  // Fourteen values bring the read to position 15, a text, whose count comes first. The bytes are
  // little-endian: 0x00100001 is 1048576 + 1.
  bad.insert(bad.end(), {0x01, 0x00, 0x10, 0x00});  // 1048577
  try {
    Consts::Load(bad);
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "wrong string length : 1048577");
  }
  EXPECT_EQ(Consts::SYNTHESIS_PAUSE_TIME, 1001);
  EXPECT_EQ(Consts::EMPTY_SCENE_NAME, "s1015");
}

}  // namespace

}  // namespace consts_test
