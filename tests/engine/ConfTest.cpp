/*
 * Checks the configuration parser through text given in memory and, once, through a file on disk.
 * Parsing happens in full when a Conf is made, so a bad line or a repeated key surfaces there as
 * an exception, while missing keys and failed conversions surface in the getters. Getters given a
 * default return it instead of throwing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/Conf.h"

namespace conf_test {

using Share::Conf;

namespace {
// Gives the message of the exception raised by parsing, or an empty string when the text is
// accepted, so a comparison with a message also fails if a bad line slips through.
std::string ErrorOf(const std::string& text) {
  try {
    Conf::FromString(text);
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}
}  // namespace

TEST(ConfTest, ParsesSectionsPairsAndComments) {
  Conf c = Conf::FromString(
      "# deployment\n"
      "  version = 3  \n"
      "\n"
      "[auth]\n"
      "checkToken=a=b\n"
      "channel = web # not a comment\n"
      "[update]\r\n"
      "address = http://u.example/\r\n"
      "[auth]\n"
      "getToken = t\n"
      "[]\n"
      "k = empty section\n");
  EXPECT_EQ(c.getProperty("version"), "3");
  EXPECT_EQ(c.getProperty("auth", "checkToken"), "a=b");
  EXPECT_EQ(c.getProperty("auth", "channel"), "web # not a comment");
  EXPECT_EQ(c.getProperty("update", "address"), "http://u.example/");
  EXPECT_EQ(c.getProperty("auth", "getToken"), "t") << "a section met again continues its map";
  EXPECT_EQ(c.getProperty("", "k"), "empty section");
  EXPECT_THROW(c.getProperty("auth"), std::out_of_range) << "section pairs are not global";
  EXPECT_THROW(c.getProperty("auth", "missing"), std::out_of_range);
  EXPECT_THROW(c.getProperty("nosuch", "channel"), std::out_of_range);
}

TEST(ConfTest, SectionNamesKeepInnerSpaces) {
  Conf c = Conf::FromString("[ auth ]\nchannel = x\n");
  EXPECT_THROW(c.getProperty("auth", "channel"), std::out_of_range);
  EXPECT_EQ(c.getProperty(" auth ", "channel"), "x");
}

TEST(ConfTest, BadLinesAreRefused) {
  // The message quotes the line with its outer spaces trimmed. A value made of spaces alone counts
  // as missing.
  EXPECT_EQ(ErrorOf("[a]\nkey =   \n"), "wrong line: key =");
  EXPECT_EQ(ErrorOf("=value\n"), "wrong line: =value");
  EXPECT_EQ(ErrorOf("; comment\n"), "wrong line: ; comment");
  EXPECT_EQ(ErrorOf("just words\n"), "wrong line: just words");
  // Key k may stand in both [a] and [b]. The error comes from the reopened [a], which continues
  // the earlier map and already holds k.
  EXPECT_EQ(ErrorOf("[a]\nk=1\n[b]\nk=2\n[a]\nk=3\n"), "duplicate key: k");
  EXPECT_EQ(ErrorOf("k=1\nk=2\n"), "duplicate key: k");
}

TEST(ConfTest, ConversionsWithAndWithoutDefaults) {
  Conf c = Conf::FromString(
      "[n]\ni = -42\nl = 9000000000\nf = 1.5\nt = TRUE\ny = yes\nbig = 3000000000\n");
  EXPECT_EQ(c.getIntProperty("n", "i"), -42);
  EXPECT_EQ(c.getLongProperty("n", "l"), 9000000000LL);
  EXPECT_EQ(c.getFloatProperty("n", "f"), 1.5f);
  EXPECT_TRUE(c.getBooleanProperty("n", "t"));
  EXPECT_THROW(c.getBooleanProperty("n", "y"), std::invalid_argument);
  // 3000000000 is above 2147483647, the largest 32-bit int, so this is a range error, whereas
  // "1.5" below is a format error: the text left after the 1 is not ignored.
  EXPECT_THROW(c.getIntProperty("n", "big"), std::out_of_range);
  EXPECT_THROW(c.getIntProperty("n", "f"), std::invalid_argument);

  // The default covers a value that is present but cannot be converted as well as an absent key or
  // section.
  EXPECT_FALSE(c.getBooleanProperty("n", "y", false));
  EXPECT_TRUE(c.getBooleanProperty("n", "absent", true));
  EXPECT_EQ(c.getIntProperty("n", "big", 7), 7);
  EXPECT_EQ(c.getLongProperty("none", "l", -1), -1);
  EXPECT_EQ(c.getFloatProperty("n", "t", 2.0f), 2.0f);
}

TEST(ConfTest, ReadsAFileAndRefusesAMissingOne) {
  std::string path = ::testing::TempDir() + "conf_test_config.txt";
  {
    // The inner block closes the stream, which flushes the text before Conf opens the file.
    std::ofstream out(path);
    out << "[install]\nweb = http://pkg/\n";
  }
  Conf c(path);
  EXPECT_EQ(c.getProperty("install", "web"), "http://pkg/");
  std::remove(path.c_str());
  // The braces matter: as a statement, Conf(path); would declare a variable named path instead of
  // building a Conf from it.
  EXPECT_THROW(Conf{path}, std::runtime_error);
}

}  // namespace conf_test
