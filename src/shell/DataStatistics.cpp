/*
 * Sends the name of the open panel to the statistics endpoint at intervals. init must run first,
 * since it fills the exclusion set and may set the enable flag that update tests each frame.
 * update then passes its gates, asks OpenPanel for a name and starts the GET to the address built
 * by ReportAddress.
 */
#include "shell/DataStatistics.h"

#include <utility>

#include "app/HttpUtil.h"
#include "app/Utils.h"
#include "config/TextTables.h"
#include "engine/Clock.h"
#include "engine/Http.h"
#include "engine/NotAvailable.h"
#include "engine/Preferences.h"
#include "engine/Resets.h"
#include "hub/IPlatform.h"
#include "hub/IRole.h"
#include "ui/ViewManager.h"

namespace {

std::unique_ptr<DataStatistics>& InstancePtr() {
  static std::unique_ptr<DataStatistics> ins;
  return ins;
}

// The entry and main panels, never reported.
const char* const kExcluded[] = {"SplashPanel", "IntroPanel",   "OpeningPanel",     "MistPanel",
                                 "LoginPanel",  "WaitingPanel", "LoginNoticePanel", "MainPanel"};

}  // namespace

std::string DataStatistics::addr() {
  return engine::Preferences::Instance().GetString(KEY_STATISTICS_ADDRESS, kDefaultAddress);
}

DataStatistics& DataStatistics::Instance() {
  auto& p = InstancePtr();
  if (!p) p.reset(new DataStatistics());
  return *p;
}

void DataStatistics::Reset() {
  InstancePtr().reset();
}
const engine::Resets::Entry kResetEntry("DataStatistics", engine::Resets::kShell,
                                        &DataStatistics::Reset);

// Starting from the creation time makes the first report wait a full interval.
DataStatistics::DataStatistics() : lastTime(engine::Clock::Time()) {}

std::string DataStatistics::OpenPanel() const {
  const engine::ui::UICamera* camera = ViewManager::GetInstance().uiCamera();
  if (camera == nullptr) return {};
  for (const engine::SceneObject* child : camera->Owner().Children())
    if (child->ActiveSelf() && excludePanelNames.count(child->Name()) == 0) return child->Name();
  return {};
}

void DataStatistics::init() {
  try {
    // The names go in before the channel is looked up, so OpenPanel filters correctly even when
    // statistics stay off.
    for (const char* name : kExcluded) excludePanelNames.insert(name);
    const cfg::ChannelCfg* row = cfg::ChannelCfg::Get(hub::Platform().Channel());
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
    const std::int64_t roleId = hub::Role().RoleId();
    // Leaving before lastTime is stamped keeps the interval unspent: the first frame with a role
    // and a camera can report at once.
    if (roleId <= 0 || ViewManager::GetInstance().uiCamera() == nullptr) return;
    // Stamped even when no panel qualifies, so the children are searched once per interval, not
    // every frame. Counting restarts from this frame: with a last time of 10.0, a frame at 11.25
    // reports and the next is due from 12.25.
    lastTime = now;
    const std::string panel = OpenPanel();
    if (panel.empty()) return;
    Utils::StartConroutine(
        HttpUtil::SendGet(ReportAddress(panel, roleId, hub::Platform().Channel())));
  } catch (...) {
    // Statistics never disturb the frame.
  }
}
