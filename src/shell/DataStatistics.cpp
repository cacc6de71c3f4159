#include "shell/DataStatistics.h"

#include "engine/Preferences.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app/HttpUtil.h"
#include "app/Utils.h"
#include "config/TextTables.h"
#include "engine/Clock.h"
#include "engine/Http.h"
#include "engine/NotAvailable.h"
#include "ui/ViewManager.h"
#include "engine/Resets.h"


namespace {

std::unique_ptr<DataStatistics>& InstancePtr() {
  static std::unique_ptr<DataStatistics> ins;
  return ins;
}

std::shared_ptr<DataStatistics::Sources>& SourcesPtr() {
  static std::shared_ptr<DataStatistics::Sources> sources;
  return sources;
}

DataStatistics::Sources& TheSources() {
  auto& s = SourcesPtr();
  if (!s) s = std::make_shared<DataStatistics::Sources>();
  return *s;
}

// The entry and main panels, never reported.
const char* const kExcluded[] = {"SplashPanel", "IntroPanel",   "OpeningPanel",
                                 "MistPanel",   "LoginPanel",   "WaitingPanel",
                                 "LoginNoticePanel", "MainPanel"};

}  // namespace

std::string DataStatistics::addr() {
  return engine::Preferences::Instance().GetString(KEY_STATISTICS_ADDRESS, kDefaultAddress);
}

std::int64_t DataStatistics::Sources::RoleId() {
  engine::NotAvailable("RoleMgr.RoleId");
  return 0;
}

std::string DataStatistics::Sources::Channel() {
  engine::NotAvailable("PlatformMgr.Channel");
  return {};
}

void DataStatistics::SetSources(std::shared_ptr<Sources> sources) {
  SourcesPtr() = std::move(sources);
}

DataStatistics& DataStatistics::Instance() {
  auto& p = InstancePtr();
  if (!p) p.reset(new DataStatistics());
  return *p;
}

void DataStatistics::Reset() {
  InstancePtr().reset();
  SourcesPtr().reset();
}
const engine::Resets::Entry kResetEntry("DataStatistics", engine::Resets::kShell, &DataStatistics::Reset);

DataStatistics::DataStatistics() : lastTime(engine::Clock::Time()) {
  // Panels already up when the statistics start (the first tick normally comes before any).
  ViewManager& vm = ViewManager::GetInstance();
  for (ui::ViewType t : vm.Visible())
    if (ui::View* v = vm.GetView(t); v != nullptr && v->IsShow()) OnShown(ui::NameOf(t));
  showToken = ViewManager::OnViewShown.Add([this](ui::ViewType t) { OnShown(ui::NameOf(t)); });
  hideToken = ViewManager::OnViewHidden.Add([this](ui::ViewType t) { OnHidden(ui::NameOf(t)); });
}

DataStatistics::~DataStatistics() {
  ViewManager::OnViewShown.Remove(showToken);
  ViewManager::OnViewHidden.Remove(hideToken);
}

void DataStatistics::OnShown(const std::string& name) {
  if (name.empty() || std::find(shown.begin(), shown.end(), name) != shown.end()) return;
  shown.push_back(name);
}

void DataStatistics::OnHidden(const std::string& name) {
  shown.erase(std::remove(shown.begin(), shown.end(), name), shown.end());
}

void DataStatistics::init() {
  try {
    for (const char* name : kExcluded) excludePanelNames.insert(name);
    const cfg::ChannelCfg* row = cfg::ChannelCfg::Get(TheSources().Channel());
    if (row == nullptr) return;  // no row for the channel: statistics stay off
    enable = row->enableDot;
  } catch (...) {
    // A failure leaves statistics off, without a word.
  }
}

std::string DataStatistics::ReportAddress(const std::string& panel, std::int64_t roleId,
                                          const std::string& channel) const {
  using engine::Http;
  return addr() + "/nowOpenPanel?pannelName=" + Http::UrlEncode(panel) +
         "&roleId=" + Http::UrlEncode(std::to_string(roleId)) +
         "&channel=" + Http::UrlEncode(channel);
}

void DataStatistics::update() {
  if (!enable) return;
  try {
    const double now = engine::Clock::Time();
    if (now - lastTime < kInterval) return;
    const std::int64_t roleId = TheSources().RoleId();
    if (roleId <= 0) return;
    lastTime = now;
    auto it = std::find_if(shown.begin(), shown.end(), [this](const std::string& name) {
      return excludePanelNames.count(name) == 0;
    });
    if (it == shown.end()) return;
    Utils::StartConroutine(HttpUtil::SendGet(ReportAddress(*it, roleId, TheSources().Channel())));
  } catch (...) {
    // Statistics never disturb the frame.
  }
}
