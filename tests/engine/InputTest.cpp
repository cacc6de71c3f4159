/*
 * Checks that a key press waits for the next Input::BeginFrame, counts as down for that one frame,
 * and may come from another thread. Input's state is static, so the fixture resets it before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/Input.h"

namespace input_test {

namespace {

using engine::Input;
using engine::Key;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, PressGoesDownForExactlyOneFrame) {
  Input::PressKey(Key::Escape);
  Input::PressKey(Key::A);
  EXPECT_FALSE(Input::AnyKeyDown());
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKeyDown(Key::A));
  EXPECT_FALSE(Input::GetKeyDown(Key::B));
  Input::BeginFrame();
  EXPECT_FALSE(Input::AnyKeyDown());
  EXPECT_FALSE(Input::GetKeyDown(Key::Count));  // out of range: never down
}

TEST_F(InputTest, PressFromAnotherThread) {
  // join() completes the press before BeginFrame runs, so the outcome does not depend on timing.
  std::thread([] { Input::PressKey(Key::Return); }).join();
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Return));
}

TEST_F(InputTest, AccelerationStaysAsSet) {
  Input::SetAcceleration({0, 2.5f, 0});
  // A new frame clears key presses but must leave the acceleration alone.
  Input::BeginFrame();
  EXPECT_EQ(Input::Acceleration(), engine::Vector3(0, 2.5f, 0));
  Input::Reset();
  EXPECT_EQ(Input::Acceleration(), engine::Vector3(0, 0, 0));
}

}  // namespace

}  // namespace input_test
