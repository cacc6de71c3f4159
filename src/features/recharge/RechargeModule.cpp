/*
 * Gives the module table a plain function for each start-up and clean-up step of recharge, welfare
 * and notices. The steps are message registration, view registration, hub installation, manager
 * start and the clearing of role state, and a feature has just those it needs. No state is held
 * here: the registries come in as arguments, and the managers are singletons reached through
 * Instance(), the same objects WelfareProvider reads. A Clear function can therefore change what
 * the hub answers from then on. The features meet in a few places, such as the notice row that
 * installs the welfare answers and the fund that asks for the month card.
 */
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
#include "features/recharge/welfare/AccCostManager.h"
#include "features/recharge/welfare/AccCostMsg.h"
#include "features/recharge/welfare/AccCostPanel.h"
#include "features/recharge/welfare/ActivityNoticeMgr.h"
#include "features/recharge/welfare/ActivityNoticeMsg.h"
#include "features/recharge/welfare/ActivityNoticePanel.h"
#include "features/recharge/welfare/FundActivityPanel.h"
#include "features/recharge/welfare/FundManager.h"
#include "features/recharge/welfare/FundMsg.h"
#include "features/recharge/welfare/OnlineTimeMsg.h"
#include "features/recharge/welfare/OnlineTimeTaskManager.h"
#include "features/recharge/welfare/OnlineTimeTaskPanel.h"
#include "features/recharge/welfare/RechargeActivityManager.h"
#include "features/recharge/welfare/RechargeActivityPanel.h"
#include "features/recharge/welfare/RecommendMgr.h"
#include "features/recharge/welfare/RecommendMsg.h"
#include "features/recharge/welfare/RecommendPanel.h"
#include "features/recharge/welfare/SignManager.h"
#include "features/recharge/welfare/SignMsg.h"
#include "features/recharge/welfare/SignPanel.h"
#include "net/MessageRegistry.h"
#include "net/RankMsg.h"
#include "ui/ViewRegistry.h"

namespace recharge {

// Also registers the messages of the notifications, whose own step, NotificationMgrInit, registers
// none.
void RegisterNoticeMessages(Net::MessageRegistry& registry) {
  notice::msg::Register(registry);
  notification::msg::Register(registry);
}

void RegisterNoticeViews(ui::ViewRegistry& registry) {
  registry.AddView<NoticePanel>();
}

// The provider answers for the purchases, the privilege card, the fund and the activities as well
// as for the notices, so dropping this step would take all those answers from the hub.
void InstallNotice() {
  WelfareProvider::Install();
}

// Init reads its limits from the first cfg::NoticeCfg row, so that table has to be loaded by now;
// without a row no notice is kept.
void NoticeManagerInit() {
  NoticeManager::Instance().Init();
}

void ClearNoticeState() {
  NoticeManager::Instance().ClearRoleState();
}

void RegisterRechargeActivityViews(ui::ViewRegistry& registry) {
  registry.AddView<RechargeActivityPanel>();
}

void RechargeActivityManagerInit() {
  RechargeActivityManager::Instance().Init();
}

void ClearRechargeActivityState() {
  RechargeActivityManager::Instance().ClearRoleState();
}

void RegisterFundMessages(Net::MessageRegistry& registry) {
  fund::msg::Register(registry);
}

void RegisterFundViews(ui::ViewRegistry& registry) {
  registry.AddView<FundActivityPanel>();
}

// The source captures nothing and looks up MonthCardManager when it is called. The order of the
// two managers' starts therefore does not matter to it, and a card bought or cleared later is seen
// without setting the source again.
void FundManagerInit() {
  FundManager::Instance().Init();
  // The fund's purchase asks for the month card the role holds.
  FundManager::SetMonthCardSource([] { return MonthCardManager::Instance().MonthCardCfgId(); });
}

void ClearFundState() {
  FundManager::Instance().ClearRoleState();
}

void RegisterAccCostMessages(Net::MessageRegistry& registry) {
  acccost::msg::Register(registry);
}

void RegisterAccCostViews(ui::ViewRegistry& registry) {
  registry.AddView<AccCostPanel>();
}

void AccCostManagerInit() {
  AccCostManager::Instance().Init();
}

// WelfareProvider::AccCost() copies this manager's fields at each call, so a Period taken before
// the clearing keeps the old role's values and has to be asked for again.
void ClearAccCostState() {
  AccCostManager::Instance().ClearRoleState();
}

void RegisterSignMessages(Net::MessageRegistry& registry) {
  sign::msg::Register(registry);
}

void RegisterSignViews(ui::ViewRegistry& registry) {
  registry.AddView<SignPanel>();
}

void SignManagerInit() {
  SignManager::Instance().Init();
}

void ClearSignState() {
  SignManager::Instance().ClearRoleState();
}

void RegisterOnlineTimeMessages(Net::MessageRegistry& registry) {
  onlinetime::msg::Register(registry);
}

void RegisterOnlineTimeViews(ui::ViewRegistry& registry) {
  registry.AddView<OnlineTimeTaskPanel>();
}

void OnlineTimeTaskManagerInit() {
  OnlineTimeTaskManager::Instance().Init();
}

void ClearOnlineTimeState() {
  OnlineTimeTaskManager::Instance().ClearRoleState();
}

void RegisterRecommendMessages(Net::MessageRegistry& registry) {
  recommend::msg::Register(registry);
}

void RegisterRecommendViews(ui::ViewRegistry& registry) {
  registry.AddView<RecommendPanel>();
}

void RecommendMgrInit() {
  RecommendMgr::Instance().Init();
}

// WelfareProvider does not read RecommendMgr, so this clearing changes none of its answers.
void ClearRecommendState() {
  RecommendMgr::Instance().ClearRoleState();
}

// Two message groups serve this one feature: its own, and the activity rankings out of rank.msg,
// which other rankings share. Both are needed here, as ActivityNoticeMgr also makes the request
// for the running rankings.
void RegisterActivityNoticeMessages(Net::MessageRegistry& registry) {
  activitynotice::msg::Register(registry);
  rank::msg::RegisterActivityRanks(registry);
}

void RegisterActivityNoticeViews(ui::ViewRegistry& registry) {
  registry.AddView<ActivityNoticePanel>();
}

void ActivityNoticeMgrInit() {
  ActivityNoticeMgr::Instance().Init();
}

void ClearActivityNoticeState() {
  ActivityNoticeMgr::Instance().ClearRoleState();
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

// Registers a callback and not a value: the card's bonus for a propType is worked out at each
// question, so a changed or cleared card needs no new registration.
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

// The fund's month card source reads this same manager, so after this call a fund purchase sees
// the cleared state and not the former role's card.
void ClearMonthCardState() {
  MonthCardManager::Instance().ClearRoleState();
}

}  // namespace recharge
