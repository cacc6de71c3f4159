#include "features/recharge/notice/NotificationMgr.h"

#include "app/Utils.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/Text.h"
#include "net/HandlerJoin.h"
#include "shell/MessageBox.h"

using namespace notification::msg;

namespace {
const engine::Resets::Entry kNotificationMgrResetEntry{"NotificationMgr", engine::Resets::kFeatures,
                                                       &NotificationMgr::Reset};
}  // namespace

NotificationMgr& NotificationMgr::Instance() {
  static NotificationMgr ins;
  return ins;
}

void NotificationMgr::Init() {
  removeHandlers();
  leaveHandlers_ = {Net::SetHandler(&NotificationMgr::OnSNotification),
                    Net::SetHandler(&NotificationMgr::OnSNotice)};
}

void NotificationMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void NotificationMgr::Reset() {
  Instance().removeHandlers();
}

void NotificationMgr::OnSNotification(const SNotification& msg) {
  const Notification& n = msg.notification;
  if (n.id < 1) {
    AlertBox::Show(n.message);
    return;
  }
  Utils::TextArgs args;
  // The parameters may be names players chose: their sound markers do not play.
  for (const std::string& p : n.paramsList)
    args.emplace_back(engine::text::NeutraliseSoundMarkers(p));
  // Parameters that do not fit the text fail its formatting: nothing is shown (the handler's
  // failure is logged by the network layer).
  AlertBox::Show(n.id, args);
}

void NotificationMgr::OnSNotice(const SNotice&) {}
