#include "features/recharge/WelfareProvider.h"

#include <memory>

#include "features/recharge/notice/NoticeManager.h"
#include "features/recharge/pay/PrivilegeCardManager.h"
#include "features/recharge/pay/RechargeManager.h"

namespace recharge {

void WelfareProvider::Install() {
  hub::Hub::Install<hub::IWelfare>(std::make_shared<WelfareProvider>(), hub::IWelfare::kAnsweredBy);
}

void WelfareProvider::GetSystemTime() {
  NoticeManager::Instance().GetSystemTime();
}

int WelfareProvider::SystemTime() {
  return NoticeManager::Instance().SystemTime();
}

bool WelfareProvider::RechargeEnabled() {
  return RechargeManager::Instance().enable();
}

bool WelfareProvider::IsShowFirst() {
  return RechargeManager::Instance().isShowFirst();
}

int WelfareProvider::RebateRMB() {
  return RechargeManager::Instance().RebateRMB();
}

void WelfareProvider::GetRebate() {
  RechargeManager::Instance().GetRebate();
}

bool WelfareProvider::OneRMBHadRecharge() {
  return RechargeManager::Instance().oneRMbHadRecharge();
}

int WelfareProvider::PrivilegeCardExtraGrabTimes() {
  return PrivilegeCardManager::Instance().getExtraGrabTimes();
}

}  // namespace recharge
