/*
 * Holds what the server has told about recharging (the enable flag, the offers and the claimable
 * rebate), sends the purchase requests and passes the replies on. Init connects the handlers, and
 * each handler updates the state before it raises an event, so listeners read the new values. A
 * credit goes to whoever listens to OnChargeSuccess, or to the pop-up queue when nobody does.
 * Payment replies that carry order data are handed to the Android side, or opened in the browser
 * for the web shop.
 */
#include "features/recharge/pay/RechargeManager.h"

#include <memory>
#include <string>

#include "app/AndroidSDKInterface.h"
#include "config/Consts.h"
#include "config/RechargeTables.h"
#include "engine/Device.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "features/recharge/pay/PaymentPanel.h"
#include "login/AuthMgr.h"
#include "login/LoginEvent.h"
#include "login/OnlineMgr.h"
#include "login/PlatformMgr.h"
#include "net/HandlerJoin.h"
#include "shell/NoticeViewContext.h"
#include "shell/ViewQueue.h"

using namespace recharge::msg;

namespace {

const engine::Resets::Entry kRechargeManagerResetEntry{"RechargeManager", engine::Resets::kFeatures,
                                                       &RechargeManager::Reset};

}  // namespace

RechargeManager& RechargeManager::Instance() {
  static RechargeManager ins;
  return ins;
}

void RechargeManager::Init() {
  // Init may run again: the old joins are undone first, or each message and login would be handled
  // twice.
  removeHandlers();
  leaveHandlers_ = {
      Net::SetHandler(&RechargeManager::onSRecharge),
      Net::SetHandler(&RechargeManager::onSEnableRecharge),
      Net::SetHandler(&RechargeManager::OnSAlipaySubmitOrder),
      Net::SetHandler(&RechargeManager::OnSShowFirstRecharge),
      Net::SetHandler(&RechargeManager::OnSWeiXinPaySubmitOrder),
      Net::SetHandler(&RechargeManager::OnSWeiXinPrepay),
      Net::SetHandler(&RechargeManager::OnSOneRMBRecharge),
      Net::JoinHandler(&RechargeManager::OnSRechargeGetRebate),
      Net::JoinHandler(&RechargeManager::OnSTwoForOnes),
      Net::JoinHandler(&RechargeManager::OnSAddTwoForOne),
      Net::JoinHandler(&RechargeManager::OnSRemoveTwoForOne),
      Net::JoinHandler(&RechargeManager::OnSSingleRecharge),
      Net::JoinHandler(&RechargeManager::OnSSingleRechargeOpen),
      Net::JoinHandler(&RechargeManager::OnSSingleRechargeClose),
      Net::JoinHandler(&RechargeManager::OnSSingleRechargeChangeTimes),
      Net::JoinHandler(&RechargeManager::OnSIOSPaySubmitOrder),
      Net::JoinHandler(&RechargeManager::OnSXsollaPay),
  };
  // The account service's login reply carries the claimable rebate.
  const auto token = LoginEvent::OnAuthSuccess.Add(
      [] { RechargeManager::Instance().mRebateRMB = AuthMgr::Ins().RebateRMB(); });
  // The login subscription is undone through the same list as the message handlers, so
  // removeHandlers needs no special case. The token is captured by value because it outlives this
  // call.
  leaveHandlers_.push_back([token] { LoginEvent::OnAuthSuccess.Remove(token); });
}

// Clearing the list after the calls makes a second call do nothing.
void RechargeManager::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void RechargeManager::Reset() {
  RechargeManager& ins = Instance();
  // Has to come before the assignment, which overwrites leaveHandlers_ and would drop the undo
  // functions without running them.
  ins.removeHandlers();
  ins = RechargeManager();
}

// Forgets what belongs to the role but keeps the handlers, so the next role's lists are received
// without another Init.
void RechargeManager::ClearRoleState() {
  mEnable = false;
  mIsShowFirst = false;
  mOneRMbHadRecharge = false;
  mRebateRMB = 0;
  mTwoForOnes.clear();
  mSingleRecharges.clear();
  mUsedTwoForOnes.clear();
}

// --- Queries ---------------------------------------------------------------------------------

const TwoForOneInfo* RechargeManager::GetTwoForOne(int rechargeCfgId) const {
  // The map is keyed by the product's id, not the offer's. The returned pointer goes into the map,
  // so it must not be kept past a message that removes or replaces offers.
  const auto it = mTwoForOnes.find(rechargeCfgId);
  return it == mTwoForOnes.end() ? nullptr : &it->second;
}

bool RechargeManager::HaveRechargedTwoForOne(int twoForOneCfgId) const {
  // This set holds offer ids (twoForOneCfgId), so a product id must first go through GetTwoForOne.
  return mUsedTwoForOnes.count(twoForOneCfgId) != 0;
}

bool RechargeManager::HaveRechargedSingleRecharge(int rechargeCfgId) const {
  // True as soon as an entry exists for the product, whatever its rechargeTimes; callers that need
  // the count use GetSingleRechargeInfo.
  return mSingleRecharges.count(rechargeCfgId) != 0;
}

const SingleRechargeInfo* RechargeManager::GetSingleRechargeInfo(int rechargeCfgId) const {
  const auto it = mSingleRecharges.find(rechargeCfgId);
  return it == mSingleRecharges.end() ? nullptr : &it->second;
}

int RechargeManager::GetRmb(int rechargeCfgId) {
  const cfg::RechargeCfg* row = cfg::RechargeCfg::Get(rechargeCfgId);
  // -1 tells an unknown product from a row whose price is 0.
  return row == nullptr ? -1 : row->rmb;
}

// --- Requests --------------------------------------------------------------------------------

void RechargeManager::XsollaPay(int rechargeCfgId) {
  // The platform goes out as decimal text. The purchase continues in OnSXsollaPay, when the
  // server's token arrives.
  CXsollaPay req;
  req.rechargeCfgId = rechargeCfgId;
  req.fct = std::to_string(PlatformMgr::Instance().Platform());
  req.language = engine::Device::SystemLanguage();
  OnlineMgr::Ins().Send(req);
}

void RechargeManager::GetRebate() {
  // Nothing is sent for an amount of 0 or less. The amount is cleared by the reply and not here,
  // so it is kept if no reply comes.
  if (mRebateRMB < 1) {
    engine::Log::Error("[RechargeManager.GetRebate]no rebate, cannot get.");
    return;
  }
  OnlineMgr::Ins().Send<SRechargeGetRebate>(CRechargeGetRebate{});
}

// The reply type is named in the Send call; OnSAlipaySubmitOrder then passes the order text to the
// Android side.
void RechargeManager::AlipaySubmitOrder(int rechargeCfgId) {
  CAlipaySubmitOrder req;
  req.rechargeCfgId = rechargeCfgId;
  OnlineMgr::Ins().Send<SAlipaySubmitOrder>(req);
}

void RechargeManager::WeiXinPaySubmitOrder(int rechargeCfgId) {
  CWeiXinPaySubmitOrder req;
  req.rechargeCfgId = rechargeCfgId;
  OnlineMgr::Ins().Send<SWeiXinPaySubmitOrder>(req);
}

void RechargeManager::IOSPaySubmitOrder(int rechargeCfgId) {
  CIOSPaySubmitOrder req;
  req.rechargeCfgId = rechargeCfgId;
  OnlineMgr::Ins().Send<SIOSPaySubmitOrder>(req);
}

bool RechargeManager::IsWXAppInstalled() {
  // The method is found by its name on the Android side, so this string must match the name there.
  return AndroidSDKInterface::Instance().callReturnBool("IsWXAppInstalled");
}

// --- Handlers --------------------------------------------------------------------------------

void RechargeManager::onSRecharge(const SRecharge& msg) {
  // Marked before the event, so a listener already sees the offer as used. If product 7 carries
  // offer 3, a credit for 7 inserts 3; inserting it again changes nothing.
  if (const TwoForOneInfo* offer = GetTwoForOne(msg.rechargeCfgId))
    mUsedTwoForOnes.insert(offer->twoForOneCfgId);
  // A listener takes over the whole announcement, and returning here keeps the credit from being
  // told twice.
  if (!RechargeEvents::OnChargeSuccess.Empty()) {
    RechargeEvents::OnChargeSuccess.Raise(msg.rechargeCfgId, msg.goldOrDiamondNumber);
    return;
  }
  // No payment panel waits for it (the player left it, or the credit comes with a login after
  // the connection was lost): the credit is told through the pop-up queue.
  const std::string text = PaymentPanel::CreditText(msg.rechargeCfgId, msg.goldOrDiamondNumber,
                                                    /*alone=*/true);
  // An unknown product or a silent kind queues no pop-up.
  if (text.empty()) return;
  ViewQueue* queue = ViewQueue::Instance();
  if (queue == nullptr) {
    engine::Log::Error("[RechargeManager.onSRecharge] no pop-up queue");
    return;
  }
  queue->Add(std::make_shared<NoticeViewContext>(text));
}

void RechargeManager::onSEnableRecharge(const SEnableRecharge& msg) {
  // The message carries a number; any value but 0 enables.
  mEnable = msg.enable != 0;
}

void RechargeManager::OnSAlipaySubmitOrder(const SAlipaySubmitOrder& msg) {
  AndroidSDKInterface::Instance().call("AlipaySubmitOrder", {msg.orderInfo});
}

void RechargeManager::OnSShowFirstRecharge(const SShowFirstRecharge& msg) {
  mIsShowFirst = msg.isShow;
}

// This reply needs no action: the payment starts from OnSWeiXinPrepay, which brings the values
// WXPay needs.
void RechargeManager::OnSWeiXinPaySubmitOrder(const SWeiXinPaySubmitOrder&) {}

void RechargeManager::OnSWeiXinPrepay(const SWeiXinPrepay& msg) {
  // A failed prepay stops here, without starting the app's payment and without raising an event.
  if (!msg.sucess) return;
  AndroidSDKInterface::Instance().call("WXPay",
                                       {msg.prepay_id, msg.nonce_str, msg.timeStamp, msg.sign});
}

// Only a taken offer is a purchase: a flag of false (the offer still open) raises nothing.
void RechargeManager::OnSOneRMBRecharge(const SOneRMBRecharge& msg) {
  // Stored in both cases, so a later false opens the offer again.
  mOneRMbHadRecharge = msg.hadRecharge;
  if (msg.hadRecharge && !RechargeEvents::OnBuyOneRMBSucceed.Empty())
    RechargeEvents::OnBuyOneRMBSucceed.Raise();
}

void RechargeManager::OnSRechargeGetRebate(const SRechargeGetRebate&) {
  // Cleared before the event, so a listener that reads the amount finds 0 and a further GetRebate
  // is turned away.
  mRebateRMB = 0;
  if (!RechargeEvents::OnGetDoubleGold.Empty()) RechargeEvents::OnGetDoubleGold.Raise();
}

// The server sends the full list: an offer it no longer lists has ended.
void RechargeManager::OnSTwoForOnes(const STwoForOnes& msg) {
  mTwoForOnes.clear();
  // If two offers name the same product, the later one in the message's order stays. The used ids
  // are replaced as a whole too, including those added by onSRecharge.
  for (const TwoForOneInfo& offer : msg.setTwoForOneInfo) mTwoForOnes[offer.rechargeCfgId] = offer;
  mUsedTwoForOnes = msg.setHaveRechargedTwoForOneCfgId;
}

void RechargeManager::OnSAddTwoForOne(const SAddTwoForOne& msg) {
  // An offer already stored for the product is replaced.
  mTwoForOnes[msg.twoForOneInfo.rechargeCfgId] = msg.twoForOneInfo;
}

void RechargeManager::OnSRemoveTwoForOne(const SRemoveTwoForOne& msg) {
  // Only the offer goes; its id stays in mUsedTwoForOnes, so HaveRechargedTwoForOne still answers
  // true for a used one. Erasing an unknown product does nothing.
  mTwoForOnes.erase(msg.rechargeCfgId);
}

void RechargeManager::OnSSingleRecharge(const SSingleRecharge& msg) {
  // Emptied first, as the message replaces the list; adding to the old entries would keep offers
  // it no longer names.
  mSingleRecharges.clear();
  for (const SingleRechargeInfo& offer : msg.hasSingleRecharge)
    mSingleRecharges[offer.rechargeId] = offer;
}

void RechargeManager::OnSSingleRechargeOpen(const SSingleRechargeOpen& msg) {
  mSingleRecharges[msg.singleRechargeInfo.rechargeId] = msg.singleRechargeInfo;
}

void RechargeManager::OnSSingleRechargeClose(const SSingleRechargeClose& msg) {
  mSingleRecharges.erase(msg.rechargeCfgId);
}

void RechargeManager::OnSSingleRechargeChangeTimes(const SSingleRechargeChangeTimes& msg) {
  const auto it = mSingleRecharges.find(msg.singleRechargeInfo.rechargeId);
  // Only the count is copied and the other fields stay as stored. An unknown product is ignored,
  // because operator[] would create an entry and HaveRechargedSingleRecharge would then answer
  // true.
  if (it != mSingleRecharges.end()) it->second.rechargeTimes = msg.singleRechargeInfo.rechargeTimes;
}

// Handled with an empty body: the reply changes no state and raises no event.
void RechargeManager::OnSIOSPaySubmitOrder(const SIOSPaySubmitOrder&) {}

void RechargeManager::OnSXsollaPay(const SXsollaPay& msg) {
  const std::string& address = cfg::Consts::XSOLLAPAY_URL;
  // The configured address is checked before the token is joined to it, so the token is not sent
  // over plain http to another machine. On refusal no event is raised, only the error is logged.
  if (!engine::Http::IsSecureOrLoopback(address)) {
    engine::Log::Error(
        "[RechargeManager.OnSXsollaPay] the web-shop address is refused: only https, or http to "
        "the local machine");
    return;
  }
  // The token is encoded because it becomes part of the address: a character such as & or # in it
  // would otherwise be read as URL syntax and cut the value short.
  engine::Device::OpenUrl(address + engine::Http::UrlEncode(msg.token));
}
