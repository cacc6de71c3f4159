#pragma once
// IWelfare: what the recharge, welfare and activity-notice subsystem answers for the menus that
// list its entries: which of its activities are open and when.

#include <cstdint>

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class IWelfare {
 public:
  static constexpr const char* kProvider = "Welfare";
  static constexpr const char* kAnsweredBy = "recharge";
  // One activity's period as the menus speak it.
  struct Period {
    int id = 0;              // the activity id (0: none)
    bool open = false;       // the manager's open flag, where the entry tests one
    std::int64_t begin = 0;  // times as the time texts take them
    std::int64_t end = 0;
    int type = -1;  // the single-rank type (-1: none today)
  };
  // The recharge activities.
  enum class Recharge { Permanent = 0, Everyday = 1, Stage = 2 };
  virtual ~IWelfare();  // defined in Hub.cpp, with the vtable and the defaults

  virtual bool RechargeEnabled() { return false; }
  // The recharge activities' switches of the good shop and the better shop
  // (RechargeActivityManager openGoodShop, openBetterShop); both shut until they answer.
  virtual bool OpenGoodShop() { return false; }
  virtual bool OpenBetterShop() { return false; }
  virtual bool IsShowFirst() { return false; }
  virtual int RebateRMB() { return 0; }
  // The player has taken the one-yuan offer.
  virtual bool OneRMBHadRecharge() { return false; }
  virtual void GetRebate() { engine::NotAvailable("RechargeManager.GetRebate"); }
  virtual Period RechargeActivity(Recharge /*kind*/) { return {}; }
  // The stage recharge activity's id (0: none).
  virtual int StageActivityId() { return 0; }
  virtual Period OnlineTime() { return {}; }
  virtual Period Sign() { return {}; }
  virtual int FundActivityId() { return 0; }
  virtual void ShowFundHint() { engine::NotAvailable("FundManager.ShowFundHint"); }
  virtual Period AccCost() { return {}; }
  virtual void ActivityRankList() { engine::NotAvailable("ActivityNoticeMgr.ActivityRankList"); }
  // The notice module's server time: GetSystemTime asks (no waiting panel), SystemTime is the
  // last reply's server time in whole seconds (0 until the first), a snapshot that does not
  // advance; MountEvent::OnSMountSystemTime follows each reply.
  virtual void GetSystemTime() { engine::NotAvailable("NoticeManager.GetSystemTime"); }
  virtual int SystemTime() { return 0; }
  // The privilege card's extra rewarded grab fights (0 while the card is not open).
  virtual int PrivilegeCardExtraGrabTimes() { return 0; }
};

// The installed provider, or the defaults above.
IWelfare& Welfare();

}  // namespace hub
