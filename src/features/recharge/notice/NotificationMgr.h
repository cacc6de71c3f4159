#pragma once
// NotificationMgr: the server's notifications (notification.msg), shown as a short alert
// (AlertBox, which also speaks it): a strings-table text formatted with the server's
// parameters, or, for an id below 1, the raw message. The timed notice text (SNotice) is
// received and ignored, and no notification of the client's own is scheduled.
//
// Started before the login road (Main::DoPrepare), so notifications are shown from the first
// connection on; it holds no state. Main thread only.

#include <functional>
#include <vector>

#include "features/recharge/notice/NotificationMsg.h"

class NotificationMgr {
 public:
  static NotificationMgr& Instance();
  // Becomes the only handler of SNotification and SNotice.
  void Init();
  // Handlers left (tests).
  static void Reset();
  // Schedules nothing (the settings call it on every save).
  void ScheduleLocalNotifications() {}

  void OnSNotification(const notification::msg::SNotification& msg);
  void OnSNotice(const notification::msg::SNotice& msg);

 private:
  void removeHandlers();
  std::vector<std::function<void()>> leaveHandlers_;
};
