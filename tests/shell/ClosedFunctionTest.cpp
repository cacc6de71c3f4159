// The one wording of a request refused for a closed function: the function's own text where the
// caller has one in the tables, else the common "not open yet" line; and, for a refusal, the
// caller's other reason only while the function the request needs is open.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/TableWriter.h"
#include "config/TextTables.h"
#include "hub/IGuide.h"
#include "shell/ClosedFunction.h"
#include "support/FakeProvider.h"

namespace closed_function_test {

namespace {

constexpr int kOwn = 9001, kMissing = 9002, kNotSent = 9003;
constexpr int kOpenFunction = 4, kClosedFunction = 29;

struct Guide : hub::IGuide {
  std::set<int> open{kOpenFunction};
  bool IsFunctionOpen(int function) override { return open.count(function) != 0; }
};

class ClosedFunctionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<cfg::Strings> rows;
    for (const auto& [id, content] :
         std::vector<std::pair<int, std::string>>{{shell::kTextFunctionNotOpen, "功能还没有开放"},
                                                  {kOwn, "聊天功能尚未开启"},
                                                  {kNotSent, "请求未能发出"}}) {
      cfg::Strings row;
      row.id = id;
      row.content = content;
      rows.push_back(row);
    }
    cfg::Strings::Load(tools::TableWriter::Write(rows));
  }
  void TearDown() override { cfg::Strings::Reset(); }

  testsupport::FakeProvider<hub::IGuide, Guide> guide;
};

TEST_F(ClosedFunctionTest, TheClosedLineIsTheFunctionsOwnWhereTheTablesHaveIt) {
  struct Case {
    const char* what;
    int ownText;
    std::string line;
  };
  for (const Case& c :
       {Case{"no own text", 0, "功能还没有开放"}, Case{"an own text", kOwn, "聊天功能尚未开启"},
        Case{"an own text the tables lack", kMissing, "功能还没有开放"}}) {
    EXPECT_EQ(shell::ClosedFunctionText(true, c.ownText), c.line) << c.what;
    EXPECT_EQ(shell::ClosedFunctionText(false, c.ownText), c.line) << c.what;
  }
}

TEST_F(ClosedFunctionTest, ARefusalNamesTheClosedFunctionBeforeAnyOtherReason) {
  struct Case {
    const char* what;
    int function;
    int ownText;
    std::string line;
  };
  for (const Case& c :
       {Case{"its function closed", kClosedFunction, 0, "功能还没有开放"},
        Case{"its function closed, with an own text", kClosedFunction, kOwn, "聊天功能尚未开启"},
        Case{"its function open", kOpenFunction, kOwn, "请求未能发出"},
        Case{"no function needed", 0, 0, "请求未能发出"}}) {
    EXPECT_EQ(shell::RefusalText(c.function, kNotSent, true, c.ownText), c.line) << c.what;
    EXPECT_EQ(shell::FunctionClosed(c.function), c.function == kClosedFunction) << c.what;
  }
  // The function opens: the same refusal gives the other reason.
  guide->open.insert(kClosedFunction);
  EXPECT_EQ(shell::RefusalText(kClosedFunction, kNotSent), "请求未能发出");
}

}  // namespace

}  // namespace closed_function_test
