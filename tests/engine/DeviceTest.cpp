/*
 * Checks that the device layer keeps what it is told: settings, identity, wall clock, clipboard
 * and opened addresses are static state that a test writes and reads back. The fixture resets this
 * state on both sides of a test, since a frozen time or a changed platform would otherwise leak
 * into the next one.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/Device.h"

namespace device_test {

namespace {

using engine::Device;

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { Device::Reset(); }
  void TearDown() override { Device::Reset(); }
};

TEST_F(DeviceTest, SettingsAreRecorded) {
  EXPECT_EQ(Device::GetPlatform(), engine::Platform::Desktop);
  EXPECT_EQ(Device::TargetFrameRate(), 30);
  EXPECT_EQ(Device::SleepTimeout(), Device::kSystemSleepSetting);
  Device::SetPlatform(engine::Platform::Android);
  Device::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
  Device::SetTargetFrameRate(30);
  Device::SetSleepTimeout(Device::kNeverSleep);
  Device::SetRunInBackground(true);
  Device::SetScreenSize(1920, 1080);
  EXPECT_TRUE(Device::IsAndroid());
  EXPECT_EQ(Device::Orientation(), engine::ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(Device::SleepTimeout(), Device::kNeverSleep);
  EXPECT_TRUE(Device::RunInBackground());
  EXPECT_EQ(Device::ScreenWidth(), 1920);
  EXPECT_EQ(Device::ScreenHeight(), 1080);
  // Reset has to bring back the defaults and not just clear flags: the platform is no longer
  // Android and the width returns from 1920 to 1280.
  Device::Reset();
  EXPECT_FALSE(Device::IsAndroid());
  EXPECT_EQ(Device::ScreenWidth(), 1280);
}

TEST_F(DeviceTest, IdentityHasDefaultsAndCanBeSet) {
  // The defaults are checked only for being present, so the test does not depend on particular
  // strings.
  EXPECT_FALSE(Device::UniqueIdentifier().empty());
  EXPECT_FALSE(Device::Model().empty());
  EXPECT_FALSE(Device::Name().empty());
  EXPECT_FALSE(Device::SystemLanguage().empty());
  EXPECT_GT(Device::ProcessorCount(), 0);
  EXPECT_FALSE(Device::OperatingSystem().empty());
  Device::SetUniqueIdentifier("uuid-1");
  Device::SetModel("Phone 9");
  Device::SetName("kitchen");
  Device::SetSystemLanguage("Chinese");
  Device::SetSystemMemorySize(1024);
  EXPECT_EQ(Device::UniqueIdentifier(), "uuid-1");
  EXPECT_EQ(Device::Model(), "Phone 9");
  EXPECT_EQ(Device::Name(), "kitchen");
  EXPECT_EQ(Device::SystemLanguage(), "Chinese");
  EXPECT_EQ(Device::SystemMemorySize(), 1024);
}

TEST_F(DeviceTest, WallClockCanBeFrozenAndZoned) {
  using namespace std::chrono;
  Device::TimePoint t{seconds(1700000000)};
  Device::SetUtcNow(t);
  // The offset is in seconds, 8 * 3600 = 28800, and affects LocalNow alone: UTC stays at
  // 1700000000 while local time reads 1700028800.
  Device::SetLocalOffset(8 * 3600);
  EXPECT_EQ(Device::UtcNow(), t);
  EXPECT_EQ(Device::LocalNow(), t + hours(8));
  Device::AdvanceUtcNow(seconds(5));
  EXPECT_EQ(Device::UtcNow(), t + seconds(5));
  // An empty value lifts the freeze and UtcNow follows the system clock again. The check that
  // follows needs a machine whose date is later than the frozen one.
  Device::SetUtcNow(std::nullopt);
  EXPECT_GT(Device::UtcNow(), t);
}

TEST_F(DeviceTest, ClipboardBrowserAndGarbageCollection) {
  Device::SetClipboard("copied");
  EXPECT_EQ(Device::Clipboard(), "copied");
  // Recorded only: the system browser is off in tests, and unsafe addresses are never opened.
  Device::OpenUrl("https://example.org/a?b=c");
  Device::OpenUrl("file:///etc/passwd");
  ASSERT_EQ(Device::OpenedUrls().size(), 2u);
  EXPECT_EQ(Device::OpenedUrls()[0], "https://example.org/a?b=c");
  Device::CollectGarbage();
  Device::CollectGarbage();
  EXPECT_EQ(Device::GarbageCollections(), 2);
}

}  // namespace

}  // namespace device_test
