#pragma once
// DataStatistics: reports, at most once a second of frame clock, which panel the player has
// open, as a plain HTTP GET to the statistics endpoint:
//
//   addr + "/nowOpenPanel?pannelName=" + panel + "&roleId=" + role id + "&channel=" + channel
//
// ("pannelName" is the endpoint's own spelling), each value percent-encoded. It reports only
// once init has found the channel's row in cfg::ChannelCfg with enableDot set, and only while
// a role is logged in (role id above 0). The panel is the first child of the UI camera, in
// child order, that is active and not one of the excluded entry and main panels: the panels
// keep their place under the camera from their creation on, however often they are shown.
//
// The request runs on its own (HttpUtil::SendGet under Utils::StartConroutine): a frame never
// waits for it, several may be in flight behind a slow endpoint, and its answer and any
// failure are dropped without a word. Failures of init and update are swallowed silently too.
//
// The role id and the channel belong to subsystems above the shell (the player's role, the
// platform layer); they are asked through the hub (hub::Role(), hub::Platform()), whose
// defaults answer 0 and "", so nothing is sent while those rows are not installed.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <set>
#include <string>

class DataStatistics {
 public:
  // The base address of the endpoint: the setting "KEY_STATISTICS_ADDRESS", by default plain
  // HTTP to the local machine, port 8001, path "/vqdata".
  static constexpr const char* KEY_STATISTICS_ADDRESS = "KEY_STATISTICS_ADDRESS";
  static constexpr const char* kDefaultAddress = "http://127.0.0.1:8001/vqdata";
  static std::string addr();
  static constexpr double kInterval = 1.0;

  static DataStatistics& Instance();
  // Drops the instance (tests).
  static void Reset();

  DataStatistics(const DataStatistics&) = delete;
  DataStatistics& operator=(const DataStatistics&) = delete;

  // The first login's manager start: the excluded panels, and whether the channel reports.
  void init();
  // Once per frame, last in the root's tick.
  void update();

  bool enabled() const { return enable; }
  const std::set<std::string>& ExcludedPanels() const { return excludePanelNames; }
  // The address a report of this panel would use now.
  std::string ReportAddress(const std::string& panel, std::int64_t roleId,
                            const std::string& channel) const;
  // The panel a report would name now; empty when none qualifies (or there is no UI camera).
  std::string OpenPanel() const;

 private:
  DataStatistics();

  std::set<std::string> excludePanelNames;
  double lastTime = 0;
  bool enable = false;
};
