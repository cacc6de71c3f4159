#pragma once
// WelfareProvider: the recharge subsystem's answers in the hub (hub::IWelfare). Of them the
// notice module's server time, the purchases' switch, flags and rebate and the privilege card's
// extra grabs are built; the other answers keep the interface's defaults until their managers
// are.

#include "hub/IWelfare.h"

namespace recharge {

class WelfareProvider : public hub::IWelfare {
 public:
  // Installs it as the hub's welfare, by the NoticeManager row.
  static void Install();

  void GetSystemTime() override;
  int SystemTime() override;
  bool RechargeEnabled() override;
  bool IsShowFirst() override;
  int RebateRMB() override;
  void GetRebate() override;
  bool OneRMBHadRecharge() override;
  int PrivilegeCardExtraGrabTimes() override;
};

}  // namespace recharge
