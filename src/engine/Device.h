// What the client asks of the device it runs on: the platform, the screen and its settings,
// identity and language, wall-clock time, the clipboard and the browser.
//
// Here the client runs on a desktop; the platform and every reading can be set, so tests can
// take the phone paths (for example the back key on Android). Settings the client makes (target
// frame rate, sleep time-out, running in background, orientation) are recorded and read back;
// the frame loop follows the target frame rate.
//
// Wall-clock time is injectable: SetUtcNow() freezes "now" at a value (tests), and
// SetLocalOffset() fixes the local zone's offset from UTC; by default both follow the system.
//
// OpenUrl() records every address; it starts the system browser only when enabled with
// SetSystemBrowserEnabled(true) (the real client does, tests do not), only for http and https
// addresses, and only when xdg-open exists. The address goes to xdg-open as one argument with
// no shell in between.
//
// Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class Platform { Desktop, Android, IOS };

enum class ScreenOrientation {
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  AutoRotation
};

class Device {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  /// Sleep time-out value: the screen never dims.
  static constexpr int kNeverSleep = -1;
  /// Sleep time-out value: the system's own setting (the default).
  static constexpr int kSystemSleepSetting = -2;

  static Platform GetPlatform();
  static void SetPlatform(Platform platform);
  static bool IsAndroid() { return GetPlatform() == Platform::Android; }
  static bool IsIOS() { return GetPlatform() == Platform::IOS; }

  static ScreenOrientation Orientation();
  static void SetOrientation(ScreenOrientation orientation);

  /// Frames per second the loop aims at; 30 by default.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  /// kNeverSleep, kSystemSleepSetting or seconds.
  static int SleepTimeout();
  static void SetSleepTimeout(int value);
  static bool RunInBackground();
  static void SetRunInBackground(bool run);

  /// Screen size in pixels; 1280 x 720 by default.
  static int ScreenWidth();
  static int ScreenHeight();
  static void SetScreenSize(int width, int height);

  static std::string Model();
  static std::string Name();
  /// A stable identifier of this device (on the desktop: from /etc/machine-id when readable,
  /// else a fixed text); settable.
  static std::string UniqueIdentifier();
  /// The language's name as the platform spells it: "Chinese", "English", ... or "Unknown".
  /// By default from the LANG environment variable.
  static std::string SystemLanguage();
  static void SetModel(std::string model);
  static void SetName(std::string name);
  static void SetUniqueIdentifier(std::string id);
  static void SetSystemLanguage(std::string language);

  /// System facts for the system-information log lines.
  static std::string OperatingSystem();
  /// Megabytes of system memory.
  static int SystemMemorySize();
  static int ProcessorCount();
  static std::string ProcessorType();
  static void SetSystemMemorySize(int megabytes);

  static TimePoint UtcNow();
  /// Freezes UtcNow() at t; std::nullopt returns to the system clock.
  static void SetUtcNow(std::optional<TimePoint> t);
  /// Moves a frozen UtcNow() on (no effect while following the system clock).
  static void AdvanceUtcNow(std::chrono::system_clock::duration d);
  /// Seconds the local zone is ahead of UTC at UtcNow().
  static int64_t LocalOffsetSeconds();
  /// Fixes the local offset; std::nullopt returns to the system's zone.
  static void SetLocalOffset(std::optional<int64_t> seconds);
  /// UtcNow() + LocalOffsetSeconds(), as a time point to be read as local civil time.
  static TimePoint LocalNow();

  static std::string Clipboard();
  static void SetClipboard(std::string text);

  /// Records the address and, when enabled and safe, opens it in the system browser.
  static void OpenUrl(const std::string& address);
  static const std::vector<std::string>& OpenedUrls();
  static void SetSystemBrowserEnabled(bool enabled);

  /// A request to reclaim all unused memory. Nothing to do here; the requests are counted.
  static void CollectGarbage();
  static int GarbageCollections();

  /// Every reading and setting back to its default.
  static void Reset();
};

}  // namespace engine
