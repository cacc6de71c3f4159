// The masks' and medals' frames from the scripted game server reach the managers through the
// connection; a frame whose map lists a key twice reaches no handler and is logged.

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "features/masks/MaskMgr.h"
#include "features/masks/MasksTestEnv.h"
#include "features/masks/MedalMgr.h"
#include "support/MessageBytes.h"

namespace masks_frames_test {

namespace {

using masks::MaskMgr;
using masks::MedalMgr;
using testsupport::Ints;

class MasksFramesTest : public maskstest::MasksPanelTest {};

TEST_F(MasksFramesTest, FramesReachTheManagersAndARepeatedKeyDropsTheMessage) {
  engine::LogRecorder log;
  mask::msg::SMaskInfos masks;
  masks.setmaskinfos = {{4, mask::msg::MaskState::Equiped}};
  ASSERT_TRUE(server.Send(masks));
  medal::msg::SMedals medals;
  medals.medals = {{10, 2}};
  ASSERT_TRUE(server.Send(medals));
  ASSERT_TRUE(PumpUntil([] { return MedalMgr::Instance().GetMedalNum(10) == 2; }));
  EXPECT_EQ(MaskMgr::Instance().GetMaskState(4), mask::msg::MaskState::Equiped);
  ASSERT_TRUE(server.SendFrame(medal::msg::SMedals::TYPE, Ints({2, 11, 1, 11, 5})));
  ASSERT_TRUE(PumpUntil([&] { return log.Contains("bad body of medal::msg::SMedals"); }));
  EXPECT_TRUE(log.Contains("duplicate key"));
  EXPECT_EQ(MedalMgr::Instance().GetMedalList(), std::vector<int>{10});
}

}  // namespace

}  // namespace masks_frames_test
