#include "features/recharge/WelfareProvider.h"

#include <memory>

#include "features/recharge/notice/NoticeManager.h"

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

}  // namespace recharge
