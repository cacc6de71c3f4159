/*
 * Checks the plain data helpers of Utils and the two composite key types: list parsing, level
 * curves, random numbers, map merging, digests, compression and paths. Most tests call a function
 * with fixed input and compare the exact result, so they also pin down the edge cases that callers
 * may rely on. Bad input is answered in three ways, depending on the function: a default value, an
 * empty optional or an exception.
 */
#include <unordered_map>
#include <unordered_set>

#include "AppTestEnv.h"
#include "app/PairKey.h"
#include "app/TripleKey.h"

namespace utils_data_test {

namespace {
class UtilsDataTest : public AppTest {};

TEST_F(UtilsDataTest, GetArrayStringToDic) {
  EXPECT_EQ(Utils::GetArrayStringToDic("1,2;;3,4"), (std::map<int, int>{{1, 2}, {3, 4}}));
  // A repeated key adds up its values, 2 + 5 = 7, instead of keeping one of them.
  EXPECT_EQ(Utils::GetArrayStringToDic("1,2;1,5"), (std::map<int, int>{{1, 7}}));
  // An entry without exactly two fields is logged and leaves an empty map, which differs from the
  // missing value returned for an empty string.
  EXPECT_EQ(Utils::GetArrayStringToDic("1,2,3"), (std::map<int, int>{}));
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "GetArrayStringToDic items is error"));
  EXPECT_FALSE(Utils::GetArrayStringToDic("").has_value());
  EXPECT_THROW(Utils::GetArrayStringToDic("1,x"), std::invalid_argument);
  EXPECT_THROW(Utils::GetArrayStringToDic("1,99999999999"), std::out_of_range);
}

TEST_F(UtilsDataTest, ParseArrayInt) {
  using V = std::vector<std::vector<int>>;
  EXPECT_EQ(Utils::ParseArrayInt("1, 2 ;3"), (V{{1, 2}, {3}}));
  // An empty group counts here as a group holding 0, whereas GetArrayStringToDic skips empty
  // entries.
  EXPECT_EQ(Utils::ParseArrayInt("1,2;"), (V{{1, 2}, {0}}));
  EXPECT_EQ(Utils::ParseArrayInt("1,,2"), (V{{1, 0, 2}}));
  EXPECT_EQ(Utils::ParseArrayInt("-3,abc"), (V{{-3, 0}}));
  EXPECT_FALSE(Utils::ParseArrayInt("").has_value());
  // Text that is no number becomes 0, but a number one above the int range throws.
  EXPECT_THROW(Utils::ParseArrayInt("2147483648"), std::out_of_range);
}

TEST_F(UtilsDataTest, QuadraticValuesRoundHalfUpThenTruncate) {
  struct Case {
    float coef0;
    // 0.5 is added and the fraction cut towards zero: 2.5 becomes 3.0 and gives 3, -1.6 becomes
    // -1.1 and gives -1. Rounding down would give -2.
    int expected;
  } cases[] = {{2.5f, 3}, {2.49f, 2}, {-1.6f, -1}, {-0.7f, 0}};
  for (const Case& c : cases) EXPECT_EQ(Utils::GetQuadraticValue(0, 0, c.coef0, 7), c.expected);
  EXPECT_EQ(Utils::GetQuadraticValue(1, 2, 3, 4), 27);  // 16 + 8 + 3
  EXPECT_FLOAT_EQ(Utils::GetQuadraticValueF(0.5f, 0, 0, 3), 4.5f);
  EXPECT_DOUBLE_EQ(Utils::GetQuadraticValueLF(0.5f, 1, 0, 3), 7.5);
}

TEST_F(UtilsDataTest, GetExpWithZeroCoefficients) {
  EXPECT_EQ(Utils::getExp(0, 0, 0, 0, 0, 0, 10, 1), 0);
  EXPECT_EQ(Utils::getExp(1, 0, 0, 0, 0, 0, 10, 1), 1);
  // Max of extraCoef0 * f and the curve * f, f = extraCoef1 * scale + 1.
  EXPECT_EQ(Utils::getExp(0, 0, 10, 0, 50, 1, 3, 1), 100);  // max(100, 60)
  // f is 1 * 1 + 1 = 2 and the curve is 10 * 3 = 30, which makes 60. With a first argument of 1
  // the larger 50 * 2 = 100 is not taken.
  EXPECT_EQ(Utils::getExp(1, 0, 10, 0, 50, 1, 3, 1), 60);
}

TEST_F(UtilsDataTest, RandomAndShuffle) {
  // The upper bound is exclusive, as the loop below checks, except that equal bounds return that
  // bound.
  EXPECT_EQ(Utils::Random(5, 5), 5);
  EXPECT_THROW(Utils::Random(6, 5), std::invalid_argument);
  for (int i = 0; i < 100; ++i) {
    int v = Utils::Random(0, 3);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 3);
  }
  std::vector<int> one{9};
  Utils::Shuffle(one);
  EXPECT_EQ(one, (std::vector<int>{9}));
  std::vector<int> two{1, 2};
  Utils::Shuffle(two);
  EXPECT_EQ(two, (std::vector<int>{1, 2}));
}

TEST_F(UtilsDataTest, GenericOperations) {
  int v = 5;
  Utils::Clamp(v, 7, 3);  // min above max: max wins
  EXPECT_EQ(v, 3);
  std::map<int, int> a{{1, 1}, {2, 2}}, b{{2, 5}, {3, 3}};
  auto m = Utils::MergeDictionaries(a, &b, [](int x, int y) { return x + y; });
  EXPECT_EQ(m, (std::map<int, int>{{1, 1}, {2, 7}, {3, 3}}));
  EXPECT_EQ(a.at(2), 2);
  // A null second map adds nothing. The cast gives the template a map type to deduce, which a bare
  // nullptr would not.
  EXPECT_EQ(Utils::MergeDictionaries(a, static_cast<std::map<int, int>*>(nullptr),
                                     [](int x, int) { return x; }),
            a);
}

TEST_F(UtilsDataTest, DigestAndCompression) {
  EXPECT_EQ(Utils::Md5Sum("abc"), "900150983CD24FB0D6963F7D28E17F72");
  // The two bytes of one non-ASCII character are digested as a single "?", so texts that differ
  // only in such characters share a digest.
  EXPECT_EQ(Utils::Md5Sum("a\xC3\xA9"), Utils::Md5Sum("a?"));
  std::string text = "hello \xE4\xB8\xAD\xE6\x96\x87 world";
  EXPECT_EQ(Utils::DecompressString(Utils::CompressString(text)), text);
  EXPECT_THROW(Utils::DecompressString("not base64!"), std::invalid_argument);
  // This is well-formed base64, but its content is not compressed data. It fails with the same
  // exception type as bad base64.
  EXPECT_THROW(Utils::DecompressString("aGVsbG8="), std::invalid_argument);
}

TEST_F(UtilsDataTest, Paths) {
  Utils::Init();
  EXPECT_EQ(Utils::GetDataLocalFilePath("res/a.txt"), Data().string() + "/res/a.txt");
  EXPECT_EQ(Utils::GetWWWDataLocalFilePath("x"), Data().string() + "/x");
  EXPECT_EQ(Utils::GetWWWLocalFilePath("x"), Package().string() + "/x");
  EXPECT_EQ(Utils::GetIconImagePath("gold"), "res/platform/icon/gold.ab");
}

TEST_F(UtilsDataTest, CompositeKeyHashesAndEquality) {
  EXPECT_EQ(PairKey(1, 2).GetHashCode(), 65538);
  EXPECT_EQ(PairKey(2, 1).GetHashCode(), 131073);
  // The first number is shifted left by 16 bits and combined by OR with the second: 1 and 2 give
  // 65536 + 2. A second number of -1 has all bits set and hides the first.
  EXPECT_EQ(PairKey(12345, -1).GetHashCode(), -1);
  // 2097152 + 4096 + 3: 1 shifted by 21 bits, 2 shifted by 11, and 3 as it is.
  EXPECT_EQ(TripleKey(1, 2, 3).GetHashCode(), 2101251);
  EXPECT_EQ(PairKey(0, -1).GetHashCode(), PairKey(5, -1).GetHashCode());
  // Both keys have the hash -1, so the set can keep them apart only by comparing the numbers
  // themselves.
  std::unordered_set<PairKey> set{PairKey(0, -1), PairKey(5, -1)};
  EXPECT_EQ(set.size(), 2u);
  EXPECT_TRUE(PairKey(3, 4) == PairKey(3, 4));
  EXPECT_TRUE(TripleKey(1, 2, 3) != TripleKey(1, 2, 4));
  std::unordered_map<TripleKey, int> map{{TripleKey(1, 2, 3), 7}};
  EXPECT_EQ(map.at(TripleKey(1, 2, 3)), 7);
}
}  // namespace

}  // namespace utils_data_test
