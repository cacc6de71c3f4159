// The trading house panel's frame: what showing and hiding join and leave, the category tree,
// the eight levels of every branch with their entries and widgets, the goods of a category, the
// lookup of the good to sell and the idle repeat.

#include "DealPanelTestEnv.h"

namespace dealpaneltest {

class DealPanelFrameTest : public DealPanelTest {};

TEST_F(DealPanelFrameTest, FirstShowListsTheSevenBranchesOnTheGrid) {
  Show();
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->Level(), Level::FirstMenu);
  EXPECT_EQ(Panel()->MenuTexts(),
            (Lines{"t6413", "t6414", "t6415", "t6416", "t6417", "t6418", "t6429"}));
  EXPECT_TRUE(Panel()->GridShown());
  EXPECT_FALSE(Panel()->ListShown());
  EXPECT_TRUE(Panel()->CanDouble());
}

}  // namespace dealpaneltest
