#pragma once
// RechargeManager: the client's end of the purchases in recharge.msg.
//   - It mirrors the server's recharge state: the switch (SEnableRecharge), the first-recharge
//     and one-yuan flags, the claimable rebate (set from the account service's login reply,
//     cleared when the server pays it), the running two-for-one offers by product with the
//     offers already used, and the running single-recharge offers by product.
//   - It sends the orders of the channels that pass through the game server (the web shop, and
//     the Alipay, WeChat Pay and App Store orders no panel starts) and the rebate claim.
//   - It passes every outcome on through the hub's RechargeEvents (a credit as its product and
//     amount); the payment panel and the main menu join them.
//
// The web shop's token is appended, percent-encoded, to the XSOLLAPAY_URL setting and opened in
// the system browser; an address that is neither https nor http to the local machine is refused
// (logged, nothing opened). The token is never logged.
//
// The state belongs to the session: it is cleared at logout and on a change of role
// (ClearRoleState), so a new role never buys on the last one's offers or claims its rebate.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "features/recharge/pay/RechargeMsg.h"
#include "hub/RechargeEvents.h"

class RechargeManager {
 public:
  static RechargeManager& Instance();
  // Installs the handlers: the only one of seven server messages, one more of ten others; and
  // takes the rebate from each account-service login.
  void Init();
  // Back to the state at construction, handlers left (tests).
  static void Reset();
  // Forgets the flags, the rebate and the offers (logout, change of role).
  void ClearRoleState();

  // --- State -----------------------------------------------------------------------------
  bool enable() const { return mEnable; }
  bool isShowFirst() const { return mIsShowFirst; }
  bool oneRMbHadRecharge() const { return mOneRMbHadRecharge; }
  int RebateRMB() const { return mRebateRMB; }
  void SetRebateRMB(int rebate) { mRebateRMB = rebate; }
  // The held two-for-one offer of a product, or null.
  const recharge::msg::TwoForOneInfo* GetTwoForOne(int rechargeCfgId) const;
  bool HaveRechargedTwoForOne(int twoForOneCfgId) const;
  bool HaveRechargedSingleRecharge(int rechargeCfgId) const;
  // The held single-recharge offer of a product, or null.
  const recharge::msg::SingleRechargeInfo* GetSingleRechargeInfo(int rechargeCfgId) const;
  const std::map<std::int32_t, recharge::msg::TwoForOneInfo>& TwoForOnes() const {
    return mTwoForOnes;
  }
  // The product's price in fen; -1 when cfg.RechargeCfg has no such row.
  static int GetRmb(int rechargeCfgId);

  // --- Requests --------------------------------------------------------------------------
  // The web-shop order (no reply awaited; the server answers with the token).
  void XsollaPay(int rechargeCfgId);
  // Claims the rebate; refused (logged, nothing sent) while there is none.
  void GetRebate();
  void AlipaySubmitOrder(int rechargeCfgId);
  void WeiXinPaySubmitOrder(int rechargeCfgId);
  void IOSPaySubmitOrder(int rechargeCfgId);
  bool IsWXAppInstalled();

  // --- Handlers --------------------------------------------------------------------------
  void onSRecharge(const recharge::msg::SRecharge& msg);
  void onSEnableRecharge(const recharge::msg::SEnableRecharge& msg);
  void OnSAlipaySubmitOrder(const recharge::msg::SAlipaySubmitOrder& msg);
  void OnSShowFirstRecharge(const recharge::msg::SShowFirstRecharge& msg);
  void OnSWeiXinPaySubmitOrder(const recharge::msg::SWeiXinPaySubmitOrder& msg);
  void OnSWeiXinPrepay(const recharge::msg::SWeiXinPrepay& msg);
  void OnSOneRMBRecharge(const recharge::msg::SOneRMBRecharge& msg);
  void OnSRechargeGetRebate(const recharge::msg::SRechargeGetRebate& msg);
  void OnSTwoForOnes(const recharge::msg::STwoForOnes& msg);
  void OnSAddTwoForOne(const recharge::msg::SAddTwoForOne& msg);
  void OnSRemoveTwoForOne(const recharge::msg::SRemoveTwoForOne& msg);
  void OnSSingleRecharge(const recharge::msg::SSingleRecharge& msg);
  void OnSSingleRechargeOpen(const recharge::msg::SSingleRechargeOpen& msg);
  void OnSSingleRechargeClose(const recharge::msg::SSingleRechargeClose& msg);
  void OnSSingleRechargeChangeTimes(const recharge::msg::SSingleRechargeChangeTimes& msg);
  void OnSIOSPaySubmitOrder(const recharge::msg::SIOSPaySubmitOrder& msg);
  void OnSXsollaPay(const recharge::msg::SXsollaPay& msg);

 private:
  void removeHandlers();

  bool mEnable = false;
  bool mIsShowFirst = false;
  bool mOneRMbHadRecharge = false;
  int mRebateRMB = 0;
  std::map<std::int32_t, recharge::msg::TwoForOneInfo> mTwoForOnes;
  std::map<std::int32_t, recharge::msg::SingleRechargeInfo> mSingleRecharges;
  std::set<std::int32_t> mUsedTwoForOnes;
  std::vector<std::function<void()>> leaveHandlers_;
};
