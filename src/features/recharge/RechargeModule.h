#pragma once
// The rows of the module table for recharge, welfare and notices. Built so far: the notices
// (NoticeManager: notice.msg, the notice panel, the welfare answers in the hub), the server
// notifications (NotificationMgr, started before the login road), the purchases
// (RechargeManager) and the privilege card (PrivilegeCardManager).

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

// The purchases: recharge.msg's own messages, the recharge manager and the payment panel.
void RegisterRechargeMessages(Net::MessageRegistry& registry);
void RegisterRechargeViews(ui::ViewRegistry& registry);
void RechargeManagerInit();
void ClearRechargeState();

// The privilege card: privilegecard.msg, its manager and its bonus source of the role.
void RegisterPrivilegeCardMessages(Net::MessageRegistry& registry);
void InstallPrivilegeCard();
void PrivilegeCardManagerInit();
void ClearPrivilegeCardState();

}  // namespace recharge
