#pragma once
// The rows of the module table for recharge, welfare and notices. Built so far: the notices
// (NoticeManager: notice.msg, the notice panel, the welfare answers in the hub), the server
// notifications (NotificationMgr, started before the login road), the purchases
// (RechargeManager, the payment panel), the privilege card (PrivilegeCardManager) and the month
// card (MonthCardManager, its panel).

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace recharge {

// The notices: notice.msg and notification.msg, the notice panel, the welfare provider.
void RegisterNoticeMessages(Net::MessageRegistry& registry);
void RegisterNoticeViews(ui::ViewRegistry& registry);
void InstallNotice();
void NoticeManagerInit();
void ClearNoticeState();

// The server notifications' handlers (from start-up, before the login road).
void NotificationMgrInit();

// The purchases: recharge.msg's own messages, the recharge manager, the recharge and payment
// panels.
void RegisterRechargeMessages(Net::MessageRegistry& registry);
void RegisterRechargeViews(ui::ViewRegistry& registry);
void RechargeManagerInit();
void ClearRechargeState();

// The privilege card: privilegecard.msg, its manager, its bonus source of the role, its panel.
void RegisterPrivilegeCardMessages(Net::MessageRegistry& registry);
void RegisterPrivilegeCardViews(ui::ViewRegistry& registry);
void InstallPrivilegeCard();
void PrivilegeCardManagerInit();
void ClearPrivilegeCardState();

// The month card: operation.monthcard.msg, its manager and its panel.
void RegisterMonthCardMessages(Net::MessageRegistry& registry);
void RegisterMonthCardViews(ui::ViewRegistry& registry);
void MonthCardManagerInit();
void ClearMonthCardState();

}  // namespace recharge
