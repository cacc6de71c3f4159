#include "features/recharge/RechargeModule.h"

#include "features/recharge/WelfareProvider.h"
#include "features/recharge/notice/NoticeManager.h"
#include "features/recharge/notice/NoticeMsg.h"
#include "features/recharge/notice/NoticePanel.h"
#include "features/recharge/notice/NotificationMgr.h"
#include "features/recharge/notice/NotificationMsg.h"
#include "features/recharge/pay/MonthCardManager.h"
#include "features/recharge/pay/MonthCardMsg.h"
#include "features/recharge/pay/MonthCardPanel.h"
#include "features/recharge/pay/PaymentPanel.h"
#include "features/recharge/pay/PrivilegeCardManager.h"
#include "features/recharge/pay/PrivilegeCardMsg.h"
#include "features/recharge/pay/PrivilegeCardPanel.h"
#include "features/recharge/pay/RechargePanel.h"
#include "features/recharge/pay/RechargeManager.h"
#include "features/recharge/pay/RechargeMsg.h"
#include "hub/PropSources.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace recharge {

void RegisterNoticeMessages(Net::MessageRegistry& registry) {
  notice::msg::Register(registry);
  notification::msg::Register(registry);
}

void RegisterNoticeViews(ui::ViewRegistry& registry) {
  registry.AddView<NoticePanel>();
}

void InstallNotice() {
  WelfareProvider::Install();
}

void NoticeManagerInit() {
  NoticeManager::Instance().Init();
}

void ClearNoticeState() {
  NoticeManager::Instance().ClearRoleState();
}

void NotificationMgrInit() {
  NotificationMgr::Instance().Init();
}

void RegisterRechargeMessages(Net::MessageRegistry& registry) {
  recharge::msg::RegisterPurchases(registry);
}

void RegisterRechargeViews(ui::ViewRegistry& registry) {
  registry.AddView<PaymentPanel>();
  registry.AddView<RechargePanel>();
}

void RechargeManagerInit() {
  RechargeManager::Instance().Init();
}

void ClearRechargeState() {
  RechargeManager::Instance().ClearRoleState();
}

void RegisterPrivilegeCardMessages(Net::MessageRegistry& registry) {
  privilegecard::msg::Register(registry);
}

void RegisterPrivilegeCardViews(ui::ViewRegistry& registry) {
  registry.AddView<PrivilegeCardPanel>();
}

void InstallPrivilegeCard() {
  hub::PropSources::Register(hub::PropSource::PrivilegeCard, [](int propType) {
    return PrivilegeCardManager::Instance().getProperty(propType);
  });
}

void PrivilegeCardManagerInit() {
  PrivilegeCardManager::Instance().Init();
}

void ClearPrivilegeCardState() {
  PrivilegeCardManager::Instance().ClearRoleState();
}

void RegisterMonthCardMessages(Net::MessageRegistry& registry) {
  monthcard::msg::Register(registry);
}

void RegisterMonthCardViews(ui::ViewRegistry& registry) {
  registry.AddView<MonthCardPanel>();
}

void MonthCardManagerInit() {
  MonthCardManager::Instance().Init();
}

void ClearMonthCardState() {
  MonthCardManager::Instance().ClearRoleState();
}

}  // namespace recharge
