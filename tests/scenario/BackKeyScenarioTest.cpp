// The back key on the sample package, as a player meets it in the terminal: Escape opens the
// back-key panel, which asks whether to quit; the back key (a swipe up) returns, and a double
// tap quits the client. (The host's key map is spoken at a higher priority, so the prompt
// that follows it is printed as refused; the panel is up all the same.)

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ClientProcess.h"

namespace {

namespace fs = std::filesystem;
using scenario::ClientProcess;

class BackKeyScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef CLIENT_SAMPLE_PACKAGE
    GTEST_SKIP() << "no sample package in this build";
#else
    sample = CLIENT_SAMPLE_PACKAGE;
    if (!fs::exists(sample / "res/platform/ui")) GTEST_SKIP() << "the sample package is not built";
#endif
    std::string pattern = (fs::temp_directory_path() / "client_backkey_XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    ASSERT_NE(::mkdtemp(buf.data()), nullptr);
    root = buf.data();
  }
  void TearDown() override {
    std::error_code ec;
    if (!root.empty()) fs::remove_all(root, ec);
  }
  ClientProcess::Options Client() {
    ClientProcess::Options o;
    o.args = {"--package", sample.string(), "--data", (root / "data").string(), "--headless"};
    o.env = {{"XDG_DATA_HOME", (root / "xdg-data").string()},
             {"XDG_STATE_HOME", (root / "xdg-state").string()}};
    return o;
  }
  static void ExpectLine(ClientProcess& c, const std::string& text) {
    EXPECT_TRUE(c.WaitForLine(text)) << "no line with \"" << text << "\"\n" << c.Transcript();
  }
  fs::path sample, root;
};

TEST_F(BackKeyScenarioTest, EscapeAsksToQuitBackReturnsAndADoubleTapQuits) {
  ClientProcess c(Client());
  c.Send("?");
  ExpectLine(c, "按键说明：");  // running, its handlers in place
  c.Send("\x1b");
  ExpectLine(c, "双击退出");
  c.Send("\x7f?");  // back: a swipe up closes the panel; then the key map, to know it acted
  ExpectLine(c, "按键说明：");
  c.Send("\x1b");  // the key opens the panel again
  ExpectLine(c, "双击退出");
  c.Send("\r");  // confirm: a double tap quits
  auto exit = c.WaitForExit();
  ASSERT_TRUE(exit) << "the client did not end\n" << c.Transcript();
  EXPECT_TRUE(exit->exited) << c.Transcript();
  EXPECT_EQ(exit->code, 0) << c.Transcript();
}

}  // namespace
