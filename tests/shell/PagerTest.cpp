// The pager of paged lists: page count, the entries of a page, the page of an entry, and the
// page turn that stops at either end and says so.

#include <optional>

#include "ShellTestEnv.h"
#include "common/TableWriter.h"
#include "config/TextTables.h"
#include "shell/Pager.h"

namespace pager_test {

namespace {

struct PageCase {
  const char* name;
  int count;
  int perPage;
  int pages;
  // The first entry and one past the last of pages -1, 0, 1, 2 and 3.
  int first[5];
  int end[5];
};

const PageCase kCases[] = {
    {"empty", 0, 10, 0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    {"one short page", 3, 10, 1, {0, 0, 3, 3, 3}, {0, 3, 3, 3, 3}},
    {"exact multiple", 20, 10, 2, {0, 0, 10, 20, 20}, {0, 10, 20, 20, 20}},
    {"remainder", 21, 10, 3, {0, 0, 10, 20, 21}, {0, 10, 20, 21, 21}},
    {"one per page", 2, 1, 2, {0, 0, 1, 2, 2}, {0, 1, 2, 2, 2}},
    {"no page size: all on one page", 7, 0, 1, {0, 0, 7, 7, 7}, {0, 7, 7, 7, 7}},
    {"negative page size, empty", 0, -3, 0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    {"negative count is empty", -4, 10, 0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
};

TEST(PagerTest, PagesAndTheEntriesOfEachPageIncludingOutOfRange) {
  for (const PageCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const shell::Pager pager(c.count, c.perPage);
    EXPECT_EQ(pager.Pages(), c.pages);
    for (int page = -1; page <= 3; ++page) {
      SCOPED_TRACE("page " + std::to_string(page));
      EXPECT_EQ(pager.First(page), c.first[page + 1]);
      EXPECT_EQ(pager.End(page), c.end[page + 1]);
      EXPECT_EQ(pager.Size(page), c.end[page + 1] - c.first[page + 1]);
    }
  }
}

TEST(PagerTest, TheEntryAtAnIndexAndThePageOfAnEntryMeet) {
  const shell::Pager pager(25, 10);
  EXPECT_EQ(pager.EntryOf(0, 0), 0);
  EXPECT_EQ(pager.EntryOf(2, 4), 24);
  EXPECT_EQ(pager.PageOf(0), 0);
  EXPECT_EQ(pager.PageOf(9), 0);
  EXPECT_EQ(pager.PageOf(10), 1);
  EXPECT_EQ(pager.PageOf(24), 2);
  EXPECT_EQ(pager.PageOf(-5), 0);
  // Beyond the list: the page the entry would stand on.
  EXPECT_EQ(pager.PageOf(30), 3);
  EXPECT_EQ(shell::Pager(7, 0).PageOf(6), 0);
}

TEST(PagerTest, APageIsBroughtBackIntoTheList) {
  const shell::Pager pager(25, 10);
  EXPECT_EQ(pager.Within(-1), 0);
  EXPECT_EQ(pager.Within(0), 0);
  EXPECT_EQ(pager.Within(2), 2);
  // A list that shrank under the kept page: its last page.
  EXPECT_EQ(pager.Within(3), 2);
  EXPECT_EQ(pager.Within(40), 2);
  EXPECT_EQ(shell::Pager(0, 10).Within(3), 0);
  EXPECT_EQ(shell::Pager(0, 10).Within(-2), 0);
}

TEST(PagerTest, APageSliceHoldsThatPagesEntriesOnly) {
  const std::vector<int> all = {1, 2, 3, 4, 5};
  EXPECT_EQ(shell::PageSlice(all, 0, 2), (std::vector<int>{1, 2}));
  EXPECT_EQ(shell::PageSlice(all, 2, 2), (std::vector<int>{5}));
  EXPECT_TRUE(shell::PageSlice(all, 3, 2).empty());
  EXPECT_TRUE(shell::PageSlice(all, -1, 2).empty());
  EXPECT_TRUE(shell::PageSlice(std::vector<int>{}, 0, 2).empty());
}

class PageTurnTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    SetStrings({{60, "first page"}, {61, "last page"}});
  }
};

TEST_F(PageTurnTest, StepsWithinThePagesAndStopsAtTheEndItGoesTowards) {
  cfg::Consts::AUDIO_CFG_ID_TURN_PAGE_LEFT = 12;
  cfg::Consts::AUDIO_CFG_ID_TURN_PAGE_RIGHT = 13;
  cfg::AudioCfg::Load(tools::TableWriter::Write(
      std::vector<cfg::AudioCfg>{shelltest::CueRow(12), shelltest::CueRow(13)}));
  struct Turn {
    int page, step, pages;
    bool cue;
    std::optional<int> to;
    const char* heard;  // the first line heard, null when none
  };
  const Turn turns[] = {
      {0, +1, 3, false, 1, nullptr},
      {1, +1, 3, false, 2, nullptr},
      {2, +1, 3, false, std::nullopt, "[speech] last page"},
      {0, +1, 1, false, std::nullopt, "[speech] last page"},
      {0, +1, 0, false, std::nullopt, "[speech] last page"},
      {2, -1, 3, false, 1, nullptr},
      {0, -1, 3, false, std::nullopt, "[speech] first page"},
      {0, -1, 0, false, std::nullopt, "[speech] first page"},
      // A page past the end still steps back: only the end in the step's direction stops.
      {5, -1, 3, false, 4, nullptr},
      // The sound of the direction plays only with a turn.
      {0, +1, 3, true, 1, "cue(13)"},
      {2, -1, 3, true, 1, "cue(12)"},
      {2, +1, 3, true, std::nullopt, "[speech] last page"},
  };
  for (const Turn& t : turns) {
    SCOPED_TRACE("page " + std::to_string(t.page) + " step " + std::to_string(t.step) +
                 " of " + std::to_string(t.pages) + (t.cue ? " with its sound" : ""));
    calls.clear();
    EXPECT_EQ(shell::TurnPage(t.page, t.step, t.pages, t.cue), t.to);
    Frame();
    if (t.heard == nullptr) {
      EXPECT_TRUE(calls.empty()) << calls.front();
    } else {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls.front().rfind(t.heard, 0), 0u) << calls.front();
    }
  }
}

}  // namespace

}  // namespace pager_test
