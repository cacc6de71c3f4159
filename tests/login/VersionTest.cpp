// The version rule: reading "a.b.c" lines, which version is newer, and what an update needs.
#include <gtest/gtest.h>

#include "login/LoginMgr.h"
#include "login/Version.h"

namespace version_test {

using login::UpdateKind;
using login::Version;

// Parse skips surrounding blanks and the carriage return, and reads each part as a decimal number,
// so "01.02.10" gives 1, 2, 10. A fourth part is ignored, but a missing, blank, non-numeric or
// out-of-range one refuses the whole line.
TEST(VersionTest, ReadsTheFirstThreeNumbersOfATrimmedLineAndRefusesOtherLines) {
  struct Case {
    const char* line;
    std::optional<Version> expected;
  } cases[] = {
      {"1.2.3", Version{1, 2, 3}},
      {"  1.2.3 \r", Version{1, 2, 3}},
      {"1.2.3.7", Version{1, 2, 3}},
      {"01.02.10", Version{1, 2, 10}},
      {"1.2", std::nullopt},
      {"1.2.x", std::nullopt},
      {"1..3", std::nullopt},
      {"", std::nullopt},
      {"1.2.99999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Version::Parse(c.line), c.expected);
  }
  // The extra parentheses are needed: the macro would otherwise split its arguments at the commas
  // inside the braces.
  EXPECT_EQ((Version{1, 2, 10}.ToString()), "1.2.10");
}

// A higher first or second number means a new client, and a higher third alone means a patch.
// 1.2.9 to 1.2.10 is a patch because 10 > 9 as numbers, although "10" sorts before "9" as text. An
// older remote version asks for nothing.
TEST(VersionTest, NumbersCompareAsNumbersAndTheFirstTwoDecideANewClient) {
  struct Case {
    Version local, remote;
    UpdateKind kind;
  } cases[] = {
      {{1, 2, 9}, {1, 3, 0}, UpdateKind::NewClient}, {{1, 9, 9}, {2, 0, 0}, UpdateKind::NewClient},
      {{1, 2, 9}, {1, 2, 10}, UpdateKind::Patch},    {{1, 2, 5}, {1, 2, 3}, UpdateKind::None},
      {{1, 2, 3}, {1, 2, 3}, UpdateKind::None},      {{2, 0, 0}, {1, 9, 9}, UpdateKind::None},
      {{1, 5, 0}, {2, 0, 0}, UpdateKind::NewClient},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.local.ToString() + " -> " + c.remote.ToString());
    // Decide takes the remote version first, while the table lists the local one first.
    EXPECT_EQ(login::Decide(c.remote, c.local), c.kind);
    // Newer is strict: a version is not newer than itself.
    EXPECT_FALSE(login::IsVersionANewer(c.local, c.local));
  }
}

// Both "\r\n" and "\n" end a line, and neither is part of the result.
TEST(VersionTest, GetLineCountsFromZeroAndHasNoLineBeyondTheText) {
  EXPECT_EQ(login::GetLine("1.2.3\r\nsecond\n", 0), "1.2.3");
  EXPECT_EQ(login::GetLine("1.2.3\r\nsecond\n", 1), "second");
  EXPECT_EQ(login::GetLine("1.2.3", 1), std::nullopt);
  EXPECT_EQ(login::GetLine("", 0), "");
}

TEST(VersionTest, UpdateAddressesAreHttpsOrLoopbackAndEndInASlash) {
  struct Case {
    const char* url;
    bool accepted;
  } cases[] = {
      {"https://update.example.com/x/", true},
      {"http://127.0.0.1:8080/update/", true},
      {"http://127.1.2.3/update/", true},
      {"http://localhost:80/", true},
      {"http://[::1]:9/", true},
      {"http://update.example.com/", false},
      {"http://127.0.0.1.example.com/", false},
      {"http://user@127.0.0.1.evil/", false},
      {"ftp://127.0.0.1/", false},
      {"file:///etc/passwd", false},
      {"127.0.0.1/update", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(LoginMgr::IsAcceptedAddress(c.url), c.accepted);
  }
  // Both spellings must give the same path, since the missing final slash is added on reading.
  for (const char* address : {"http://127.0.0.1:1/update", "http://127.0.0.1:1/update/"}) {
    Share::Conf conf = Share::Conf::FromString(std::string("[update]\naddress = ") + address);
    EXPECT_EQ(LoginMgr::ReadUpdateServerPath(&conf), "http://127.0.0.1:1/update/");
  }
  // This conf has no [update] section, so the lookup takes the road of a missing address.
  Share::Conf none = Share::Conf::FromString("[auth]\nchannel = x\n");
  EXPECT_EQ(LoginMgr::ReadUpdateServerPath(&none), "");
}

}  // namespace version_test
