// The code enumerations: values that are not a plain count from zero, declaration order, and
// the shape of the whole set.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "config/EnumCatalog.h"

namespace enums_test {

namespace {

// Keeps declaration order, so front() and back() of the result are the first and last declared
// values, not the smallest and largest.
std::vector<int32_t> Values(const cfg::EnumInfo& info) {
  std::vector<int32_t> out;
  for (std::size_t i = 0; i < info.count; ++i) out.push_back(info.members[i].value);
  return out;
}

// An unknown name throws, so a misspelled name fails the test instead of passing as an empty
// enumeration.
const cfg::EnumInfo& Find(const std::string& name) {
  for (const auto& info : cfg::AllEnums) {
    if (name == info.name) return info;
  }
  throw std::runtime_error("no enumeration " + name);
}

TEST(EnumsTest, ThereAre112EnumerationsWithUniqueMemberNames) {
  EXPECT_EQ(std::size(cfg::AllEnums), 112u);
  std::set<std::string> names;
  for (const auto& info : cfg::AllEnums) {
    names.insert(info.name);
    std::set<std::string> members;
    for (std::size_t i = 0; i < info.count; ++i) members.insert(info.members[i].name);
    // The set drops repeats, so a size below count means that two members share a name.
    EXPECT_EQ(members.size(), info.count) << info.name;
  }
  EXPECT_EQ(names.size(), 112u);
}

TEST(EnumsTest, SpotTypeKeepsItsDeclarationOrder) {
  const auto values = Values(Find("SpotType"));
  ASSERT_EQ(values.size(), 23u);
  // The size check above must come first, as begin() + 4 needs at least four values. The 2 ahead
  // of the 1 shows that the members are not sorted by value.
  EXPECT_EQ(std::vector<int32_t>(values.begin(), values.begin() + 4),
            (std::vector<int32_t>{0, 2, 1, 3}));
  EXPECT_STREQ(cfg::SpotType::members[1].name, "Teleport");
  EXPECT_EQ(cfg::SpotType::DreamEnd, 22);
}

TEST(EnumsTest, ValuesThatAreNotAPlainCount) {
  struct Case {
    const char* name;
    std::size_t count;
    int32_t first;
    int32_t last;
  };
  // Count, first and last together expose gaps and direction. Decompose has 3 members from -1 to
  // 2, a span of four values, so one is skipped; BuddyQuality runs down from 5 to 1.
  for (const auto& c : std::vector<Case>{{"Decompose", 3, -1, 2},
                                         {"GetCfgFixed", 7, -1, 5},
                                         {"ShopTypeCfg", 12, -1, 10},
                                         {"NpcServiceType", 88, -1, 86},
                                         {"ActivityType", 30, -1, 30},
                                         {"getCfgSpecialId", 9, -1, -9},
                                         {"BuddyQuality", 5, 5, 1},
                                         {"FactionFightRank", 6, 1, 16},
                                         {"FactionPKRank", 6, 1, 6},
                                         {"TranType", 6, 0, 6},
                                         {"PropType", 193, 0, 192},
                                         {"Function", 61, 0, 66},
                                         {"FunctionExplainType", 45, 1, 45},
                                         {"AchieveType", 43, 0, 42}}) {
    SCOPED_TRACE(c.name);
    const auto values = Values(Find(c.name));
    ASSERT_EQ(values.size(), c.count);
    EXPECT_EQ(values.front(), c.first);
    EXPECT_EQ(values.back(), c.last);
  }
  // The digit in a member name is not its value: Rank8 is 8 in one enumeration and 5 in the other.
  EXPECT_EQ(cfg::FactionFightRank::Rank8, 8);
  EXPECT_EQ(cfg::FactionPKRank::Rank8, 5);
  // NULL is a macro, so the C++ constant needs another spelling, while the catalogue keeps the
  // plain text "NULL".
  EXPECT_EQ(cfg::Decompose::NULL_, -1);
  EXPECT_STREQ(cfg::Decompose::members[0].name, "NULL");
  EXPECT_EQ(cfg::Function::Trade, 29);
  EXPECT_EQ(cfg::ActivityType::HouShanShiKu, 2);
  EXPECT_EQ(cfg::AudioType::Other, 15);
}

}  // namespace

}  // namespace enums_test
