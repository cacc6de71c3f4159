#pragma once
// The host's answers to the login road and to the features that are not built yet, on the
// receiver "SdkMessager" (PlatformMgr::MessagerName). The answers of the role's dialogs, the
// password, the real-name registration and the speech reports are joined by their owners.
//
// Input dialogs (HostCallbacks.cpp):
//   "MailBoxInputEnd"            the typed e-mail address: asks for its code (AuthMgr); empty
//                                logs "[SdkMessager.MailBoxInputEnd] code length is 0"
//   "MailBoxCaptchaInputEnd"     the typed e-mail code: checks it with AuthMgr::MailBox; empty
//                                logs "[SdkMessager.MailBoxCaptchaInputEnd] code length is 0"
//   "MailBoxCanceled"            LoginEvent::OnMailBoxCancel
//   "MailBoxCaptchaCanceled"     LoginEvent::OnMailBoxCaptchaCancel
//   "GiftCodeInputEnd"           upper-cased, sent as operation.gift.msg.CGetGift awaiting
//                                SGetGift; empty logs "[SdkMessager.GiftCodeInputEnd] code
//                                length is 0"
//   "InputGiftCodeCanceled"      RoleEvent::OnCancelInputGiftCode
//   "VrenkInfoInputEnd"          the fields joined by "~", sent whole as vrenkinfo.msg.CInputInfo
//                                awaiting SInputInfo; the separator alone logs
//                                "[SdkMessager.VrenkInfoInputEnd] code length is 0"
//   "InputVrenkInfoCanceled"     RoleEvent::OnCancelInputVrenkInfo
//   "SearchPlayer"               FriendEvent::OnStartSearch(role id)
//   "SearchPlayerCanceled"       FriendEvent::OnCancelSearch
//   "SetRecommend"               RecommendEvent::OnSetRecommendRoleId(role id)
//   "SetRecommendCanceled"       RecommendEvent::OnSetRecommendRoleId(-1)
//   "ChangeFactionNameInputEnd"  audio::CheckName: FactionEvents::OnChangeFactionName2(name), or
//                                FactionEvents::OnChangeFactionName(2 or 3)
//   "ChangeFactionNameCanceled"  FactionEvents::OnCancelChangeFactionName
//   "InputDealPriceEnd"          DealEvents::OnInputDealPriceEnd(price)
//   "InputDealPriceCanceled"     DealEvents::OnCancelInputDealPrice
//   "InputDiamondNumberEnd"      DealEvents::OnInputDiamondNumberEnd(number)
//   "InputDiamondNumberCanceled" DealEvents::OnCancelInputDiamondNumber
// A role id is a decimal from 1 up to 64 bits, a price or a number of diamonds a decimal from 0
// up to 32 bits. Any other text counts as the dialog's cancel, with a log line. So does an
// empty answer of the four dialogs above that log "code length is 0": after its line the
// dialog's cancel event is raised, and what the dialog opened from comes back.
//
// Login, permit and device:
//   "GetWXUserInfo"              the WeChat profile (JSON), kept by Settings::SaveWXUserInfo,
//                                then LoginEvent::OnWXLoginSuccess; an unreadable profile
//                                raises LoginEvent::OnWXLoginErrCode(kWXErrComm)
//   "WXLoginRespErrorCode"       LoginEvent::OnWXLoginErrCode(code)
//   "PermitLogin"                LoginEvent::OnPermitLoginSuccess(address with account and ticket)
//   "PermitLoginBack"            LoginEvent::OnPermitBack
//   "SetIDFA"                    stored as AuthMgr::idfa (no request sends it)
//   "LogError"                   the text, to the error log
//   "ErrorText"                  "SdkMessage======" + the text, to the error log
//
// Payments and the store (HostPayCallbacks.cpp):
//   "WXPayRespErrorCode", "AlipayResult"    logged, RechargeEvents::OnWXPayErrCode / OnAlipayCode
//   "IOSPayFailed", "IOSPayError", "IOSPayCanceled"   the RechargeEvents of the same names
//   "CheckReceiptIsValid"        the App Store receipt (ReadReceipt), sent as
//                                recharge.msg.CNewIosPay without awaiting a reply
//   "RecieveProductInfos"        the product list, logged only
//   "ProductRequestFail"         RechargeEvents::OnGooglePayError(-3)
//   "ProductBuyComplete"         recharge.msg.CGooglePay with the signed data and signature,
//                                without awaiting a reply; unreadable: OnGooglePayError(-1)
//   "ProductBuyFailed"           RechargeEvents::OnGooglePayError(-1)
//   "ProductBuyCancled"          RechargeEvents::OnGooglePayError(-2)
//   "RestoreComplete"            logged; "ProvideContent" does nothing
// A code that is not a number counts as the channel's cancel (WeChat kWXErrUserCancel, Alipay
// kAlipayUserCancel, the App Store OnIOSPayCanceled), with a log line.
//
// The answers of a dialog, of the WeChat login and payment, of Alipay and of the store are
// taken only while their request is pending (AndroidHost::ExpectAnswers): JoinHostCallbacks
// declares the requests of the login road and the store.
//
// Secrets: addresses, codes, the permit answer, the WeChat profile, receipts, signed purchase
// data and signatures never reach a log line.
//
// Main thread only (the host delivers its answers in AndroidHost::Pump).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/RechargeMsg.h"

namespace Net {
class MessageRegistry;
}

namespace login {

// The family the host's answers send to the server (recharge.msg), registered by the login row:
// the recharge subsystem adds its messages to the same family and leaves this registration.
void RegisterMessages(Net::MessageRegistry& registry);

// WeChat's error codes: a failure of its own, and the user's cancel.
inline constexpr int kWXErrComm = -1;
inline constexpr int kWXErrUserCancel = -2;
// Alipay's result status of a payment the user cancelled.
inline constexpr int kAlipayUserCancel = 6001;

// Registers the answers on the host; again after the host was reset.
void JoinHostCallbacks();
// Unregisters them (tests).
void LeaveHostCallbacks();

// A decimal integer from `min` to `max` (blanks around it allowed); nothing for any other text.
std::optional<std::int64_t> ReadHostNumber(std::string_view text, std::int64_t min,
                                           std::int64_t max);

// The receipt text "recharge=" .. "money=" .. "player=" .. "server=" .. "timestamp=" ..
// "userid=" .. "receipt=" ..: each value is what lies between its label and the next one, so an
// empty value keeps its place. Nothing when a label is missing or out of order.
std::optional<recharge::msg::CNewIosPay> ReadReceipt(std::string_view text);

// The payment and store answers (HostPayCallbacks.cpp), joined by JoinHostCallbacks.
void JoinPayCallbacks();
void LeavePayCallbacks();

}  // namespace login
