#include "engine/Device.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <thread>

#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/Text.h"

extern char** environ;

namespace engine {

namespace {

struct DeviceState {
  Platform platform = Platform::Desktop;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  int targetFrameRate = 30;
  int sleepTimeout = Device::kSystemSleepSetting;
  bool runInBackground = false;
  int width = 1280, height = 720;
  std::optional<std::string> model, name, uniqueId, language;
  std::optional<int> memoryMb;
  std::optional<Device::TimePoint> utcNow;
  std::optional<int64_t> localOffset;
  std::string clipboard;
  std::vector<std::string> openedUrls;
  bool systemBrowser = false;
  int garbageCollections = 0;
};

DeviceState& State() {
  static DeviceState s;
  return s;
}

std::string LanguageFromEnvironment() {
  const char* lang = std::getenv("LANG");
  if (!lang || !*lang) return "Unknown";
  std::string l(lang);
  static const std::pair<const char*, const char*> kNames[] = {
      {"zh", "Chinese"}, {"en", "English"}, {"ja", "Japanese"}, {"ko", "Korean"},
      {"fr", "French"},  {"de", "German"},  {"es", "Spanish"},  {"ru", "Russian"}};
  for (const auto& [prefix, name] : kNames) {
    if (l.rfind(prefix, 0) == 0) return name;
  }
  return "Unknown";
}

// True for an http or https address without characters that have no place in one.
bool IsWebAddress(const std::string& address) {
  std::string lower = text::ToLower(address.substr(0, 8));
  if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0) return false;
  return std::none_of(address.begin(), address.end(),
                      [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool FindInPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string p(path);
  std::size_t start = 0;
  while (start <= p.size()) {
    std::size_t end = p.find(':', start);
    if (end == std::string::npos) end = p.size();
    std::string dir = p.substr(start, end - start);
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

void LaunchBrowser(const std::string& address) {
  if (!FindInPath("xdg-open")) {
    Log::Warning("[Device.OpenUrl] no system browser launcher");
    return;
  }
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Log::Warning("[Device.OpenUrl] could not start the system browser");
    return;
  }
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace

Platform Device::GetPlatform() {
  return State().platform;
}
void Device::SetPlatform(Platform platform) {
  State().platform = platform;
}

ScreenOrientation Device::Orientation() {
  return State().orientation;
}
void Device::SetOrientation(ScreenOrientation orientation) {
  State().orientation = orientation;
}

int Device::TargetFrameRate() {
  return State().targetFrameRate;
}
void Device::SetTargetFrameRate(int fps) {
  State().targetFrameRate = fps;
}
int Device::SleepTimeout() {
  return State().sleepTimeout;
}
void Device::SetSleepTimeout(int value) {
  State().sleepTimeout = value;
}
bool Device::RunInBackground() {
  return State().runInBackground;
}
void Device::SetRunInBackground(bool run) {
  State().runInBackground = run;
}

int Device::ScreenWidth() {
  return State().width;
}
int Device::ScreenHeight() {
  return State().height;
}
void Device::SetScreenSize(int width, int height) {
  State().width = width;
  State().height = height;
}

std::string Device::Model() {
  return State().model.value_or("Desktop");
}

std::string Device::Name() {
  if (State().name) return *State().name;
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0 && host[0]) return host;
  return "desktop";
}

std::string Device::UniqueIdentifier() {
  if (State().uniqueId) return *State().uniqueId;
  std::ifstream in("/etc/machine-id");
  std::string id;
  if (in && std::getline(in, id)) {
    id = std::string(text::Trim(id));
    if (!id.empty()) return id;
  }
  return "desktop-device";
}

std::string Device::SystemLanguage() {
  if (State().language) return *State().language;
  return LanguageFromEnvironment();
}

void Device::SetModel(std::string model) {
  State().model = std::move(model);
}
void Device::SetName(std::string name) {
  State().name = std::move(name);
}
void Device::SetUniqueIdentifier(std::string id) {
  State().uniqueId = std::move(id);
}
void Device::SetSystemLanguage(std::string language) {
  State().language = std::move(language);
}

std::string Device::OperatingSystem() {
  utsname u{};
  if (uname(&u) != 0) return "Linux";
  return std::string(u.sysname) + " " + u.release;
}

int Device::SystemMemorySize() {
  if (State().memoryMb) return *State().memoryMb;
  long pages = sysconf(_SC_PHYS_PAGES);
  long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

int Device::ProcessorCount() {
  unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

std::string Device::ProcessorType() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (in && std::getline(in, line)) {
    if (line.rfind("model name", 0) == 0) {
      auto colon = line.find(':');
      if (colon != std::string::npos) return std::string(text::Trim(line.substr(colon + 1)));
    }
  }
  utsname u{};
  if (uname(&u) == 0) return u.machine;
  return "unknown";
}

void Device::SetSystemMemorySize(int megabytes) {
  State().memoryMb = megabytes;
}

Device::TimePoint Device::UtcNow() {
  if (State().utcNow) return *State().utcNow;
  return std::chrono::system_clock::now();
}

void Device::SetUtcNow(std::optional<TimePoint> t) {
  State().utcNow = t;
}

void Device::AdvanceUtcNow(std::chrono::system_clock::duration d) {
  if (State().utcNow) *State().utcNow += d;
}

int64_t Device::LocalOffsetSeconds() {
  if (State().localOffset) return *State().localOffset;
  std::time_t t = std::chrono::system_clock::to_time_t(UtcNow());
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}

void Device::SetLocalOffset(std::optional<int64_t> seconds) {
  State().localOffset = seconds;
}

Device::TimePoint Device::LocalNow() {
  return UtcNow() + std::chrono::seconds(LocalOffsetSeconds());
}

std::string Device::Clipboard() {
  return State().clipboard;
}
void Device::SetClipboard(std::string text) {
  State().clipboard = std::move(text);
}

void Device::OpenUrl(const std::string& address) {
  State().openedUrls.push_back(address);
  if (!State().systemBrowser) return;
  if (!IsWebAddress(address)) {
    Log::Warning("[Device.OpenUrl] not an http or https address");
    return;
  }
  LaunchBrowser(address);
}

const std::vector<std::string>& Device::OpenedUrls() {
  return State().openedUrls;
}
void Device::SetSystemBrowserEnabled(bool enabled) {
  State().systemBrowser = enabled;
}

void Device::CollectGarbage() {
  ++State().garbageCollections;
}
int Device::GarbageCollections() {
  return State().garbageCollections;
}

void Device::Reset() {
  State() = DeviceState{};
}
const engine::Resets::Entry kResetEntry("Device", engine::Resets::kEngine, &Device::Reset);

}  // namespace engine
