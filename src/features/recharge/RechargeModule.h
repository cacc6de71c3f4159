#pragma once
// The rows of the module table for recharge, welfare and notices. Built so far: the notices
// (NoticeManager: notice.msg, the notice panel, the welfare answers in the hub), the server
// notifications (NotificationMgr, started before the login road), the purchases
// (RechargeManager, the payment panel), the privilege card (PrivilegeCardManager), the month
// card (MonthCardManager, its panel), the recharge reward activities (RechargeActivityManager),
// the growth fund (FundManager), the accumulated spending activity (AccCostManager), the daily
// sign-in (SignManager), the online-time rewards (OnlineTimeTaskManager), the referral
// (RecommendMgr) and the activity notices (ActivityNoticeMgr).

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

// The recharge reward activities: their messages of recharge.msg and their manager.
void RegisterRechargeActivityViews(ui::ViewRegistry& registry);
void RechargeActivityManagerInit();
void ClearRechargeActivityState();

// The growth fund: operation.fund.msg and its manager.
void RegisterFundMessages(Net::MessageRegistry& registry);
void RegisterFundViews(ui::ViewRegistry& registry);
void FundManagerInit();
void ClearFundState();

// The accumulated spending activity: operation.acccost.msg and its manager.
void RegisterAccCostMessages(Net::MessageRegistry& registry);
void RegisterAccCostViews(ui::ViewRegistry& registry);
void AccCostManagerInit();
void ClearAccCostState();

// The daily sign-in: operation.everydaysign.msg and its manager.
void RegisterSignMessages(Net::MessageRegistry& registry);
void RegisterSignViews(ui::ViewRegistry& registry);
void SignManagerInit();
void ClearSignState();

// The online-time rewards: operation.onlinetime.msg and its manager.
void RegisterOnlineTimeMessages(Net::MessageRegistry& registry);
void RegisterOnlineTimeViews(ui::ViewRegistry& registry);
void OnlineTimeTaskManagerInit();
void ClearOnlineTimeState();

// The referral: operation.recommend.msg and its manager.
void RegisterRecommendMessages(Net::MessageRegistry& registry);
void RegisterRecommendViews(ui::ViewRegistry& registry);
void RecommendMgrInit();
void ClearRecommendState();

// The activity notices and rankings: activitynotice.msg, the four activity-ranking messages of
// rank.msg, and their manager.
void RegisterActivityNoticeMessages(Net::MessageRegistry& registry);
void RegisterActivityNoticeViews(ui::ViewRegistry& registry);
void ActivityNoticeMgrInit();
void ClearActivityNoticeState();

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
