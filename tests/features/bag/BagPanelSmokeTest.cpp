// The bag panel fixture builds and shows the panel.
#include "features/bag/BagPanelTestEnv.h"

namespace {
using namespace bagpaneltest;
TEST_F(BagPanelTest, ThePanelIsMade) {
  Show();
  ASSERT_NE(Panel(), nullptr);
}
}  // namespace
