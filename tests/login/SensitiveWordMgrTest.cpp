// The sensitive-word list and its word tree: how lines become words, and which texts contain one.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "login/SensitiveWordMgr.h"

namespace sensitive_word_mgr_test {

namespace {

struct MatchCase {
  const char* list;
  const char* text;
  bool contains;
};

class SensitiveWordMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(SensitiveWordMatchTest, AnswersWhetherTheTextHoldsAListedWord) {
  const MatchCase& c = GetParam();
  SensitiveWordMgr mgr;
  mgr.Init(std::string_view(c.list));
  EXPECT_EQ(mgr.ContainsSensitiveWord(c.text), c.contains)
      << "list [" << c.list << "] text [" << c.text << "]";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SensitiveWordMatchTest,
    ::testing::Values(
        MatchCase{"\n  \n\t\n", "anything", false},  // blank lines only: nothing is listed
        MatchCase{"ab\n", "", false},                // an empty text holds nothing
        MatchCase{"ab\n", "ab", true},               // the text is the word
        MatchCase{"ab\n", "abz", true},              // begins with it
        MatchCase{"ab\n", "xab", true},              // every start position is tried
        MatchCase{"ab\n", "aab", true},              // a broken partial match starts again
        MatchCase{"abc\n", "ababc", true}, MatchCase{"ab\n", "AB", false},  // no case folding
        MatchCase{"ab\nabc\n", "abc", true},    // the shorter word is found first
        MatchCase{"  abc  \n", "xabcx", true},  // trimmed at both ends
        MatchCase{"a b\n", "ab", false},        // inner spaces belong to the word
        MatchCase{"a b\n", "xa by", true},
        MatchCase{"\xEF\xBB\xBF坏词\n", "这是坏词", true},  // a byte-order mark is not a character
        MatchCase{"\xE3\x80\x80坏词\xE3\x80\x80\r\n", "坏词", true},  // ideographic spaces, CRLF
        MatchCase{"坏词\n", "坏", false},
        MatchCase{"😀\n", "x😀", true}));  // a surrogate pair is two units

TEST(SensitiveWordMgrTest, NothingMatchesBeforeAListIsLoadedAndANewListReplacesTheOld) {
  SensitiveWordMgr mgr;
  EXPECT_FALSE(mgr.ContainsSensitiveWord("ab"));
  std::istringstream first("ab\n");
  mgr.Init(first);
  EXPECT_TRUE(mgr.ContainsSensitiveWord("ab"));
  mgr.Init(std::string_view("cd"));
  EXPECT_FALSE(mgr.ContainsSensitiveWord("ab"));
  EXPECT_TRUE(mgr.ContainsSensitiveWord("cd"));
}

TEST(SensitiveWordMgrTest, OnlyTheRootIndexesItsChildrenAndARepeatedWordCountsTwice) {
  Trie trie;
  trie.InsertWord("ab");
  trie.InsertWord("ab");
  trie.InsertWord("ac");
  trie.InsertWord("");
  const Trie::TrieNode& root = trie.Root();
  ASSERT_NE(root.charIndexDictionary, nullptr);
  ASSERT_EQ(root.childNodes.size(), 1u);
  const Trie::TrieNode& a = *root.childNodes[0];
  EXPECT_EQ(a.depth, 1);
  EXPECT_EQ(a.charIndexDictionary, nullptr);
  ASSERT_EQ(a.childNodes.size(), 2u);
  EXPECT_EQ(a.childNodes[0]->nodeChar, u'b');
  EXPECT_EQ(a.childNodes[0]->count, 2);
  EXPECT_EQ(a.childNodes[1]->count, 1);
}

}  // namespace

}  // namespace sensitive_word_mgr_test
