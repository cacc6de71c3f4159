// The host's answers of the payment channels and the store (see HostCallbacks.h).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/AndroidHost.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "hub/RechargeEvents.h"
#include "login/HostCallbacks.h"
#include "login/OnlineMgr.h"
#include "login/PlatformMgr.h"

namespace login {

namespace {

using Handler = std::function<void(const std::string&)>;
using engine::Json;

// Lives in the unnamed namespace, so it does not clash with the type of the same name in
// HostCallbacks.cpp.
struct Answer {
  const char* method;
  Handler handler;
};

// The order is part of the format: ReadReceipt searches the labels in this sequence and uses a
// label's position as the index of its value. "receipt=" has to stay last, because its value runs
// to the end of the text.
constexpr std::array<const char*, 7> kReceiptLabels = {
    "recharge=", "money=", "player=", "server=", "timestamp=", "userid=", "receipt="};

// A result code: `event` with it; any other text counts as the channel's cancel.
Handler CodeAnswer(const char* method, std::function<void(int)> event,
                   std::function<void()> cancel) {
  // Accepts the whole 32-bit range, negative codes included, so the cast to int keeps the value.
  // "-2" calls `event` with -2; "abc", an empty text and "2147483648" call `cancel`.
  return [method, event = std::move(event), cancel = std::move(cancel)](const std::string& text) {
    if (auto code = ReadHostNumber(text, -2147483647 - 1LL, 2147483647)) {
      event(static_cast<int>(*code));
      return;
    }
    engine::Log::Warning(std::string("[SdkMessager.") + method +
                         "] the code is not a number: taken as cancelled");
    cancel();
  };
}

// Sends the receipt only when all its labels were found. A dropped receipt leaves a log line and
// nothing else: no event is raised.
void CheckReceiptIsValid(const std::string& text) {
  if (text.empty()) {
    engine::Log::Error("[SdkMessager.CheckReceiptIsValid] code length is 0");
    return;
  }
  auto receipt = ReadReceipt(text);
  if (!receipt) {
    // The receipt is never logged.
    engine::Log::Error(
        "[SdkMessager.CheckReceiptIsValid] the receipt lacks one of its seven "
        "labels: dropped");
    return;
  }
  OnlineMgr::Ins().Send(*receipt);
}

void RecieveProductInfos(const std::string& text) {
  if (text.empty()) return;
  std::string error;
  auto json = Json::Parse(text, &error);
  if (!json || !json->is_object()) {
    engine::Log::Error("[SdkMessager.RecieveProductInfos] unreadable product list: " + error);
    return;
  }
  // The game keeps no product list: the store's answer is only logged.
  auto items = json->find("skuItems");
  // A list that is missing or of another kind is passed over without an error, and the invalid ids
  // below are still looked at.
  if (items != json->end() && items->is_array()) {
    for (const auto& item : *items) {
      auto field = [&item](const char* key) { return Json::Get<std::string>(item, key); };
      engine::Log::Info("[IAPMessage][productId]:" + field("productId") +
                        " [title]:" + field("title") + " [desc]:" + field("desc") +
                        " [price]:" + field("price") + " [formatPrice]:" + field("formatPrice") +
                        " [priceCurrencyCode]:" + field("priceCurrencyCode") + " [skuType:]" +
                        field("skuType"));
    }
  }
  auto invalid = json->find("invalidIds");
  if (invalid != json->end() && invalid->is_array() && !invalid->empty())
    engine::Log::Info("[IAPMessage]invalidIds:" + Json::Dump(*invalid));
}

// Text that does not parse leaves both strings empty, so the one check below covers it together
// with empty fields. The same check is what allows `*json` to be used after it: a non-empty field
// means the parse succeeded.
void ProductBuyComplete(const std::string& text) {
  auto json = Json::Parse(text);
  const std::string signedData = json ? Json::Get<std::string>(*json, "signedData") : "";
  const std::string signature = json ? Json::Get<std::string>(*json, "signature") : "";
  if (signedData.empty() || signature.empty()) {
    // The payment screen waits for an answer: it hears a failed purchase.
    engine::Log::Error("[SdkMessager.ProductBuyComplete] unreadable purchase: reported failed");
    RechargeEvents::OnGooglePayError.Raise(RechargeEvents::GooglePayFailed);
    return;
  }
  // Only the product id is logged; the signed data and the signature go to the server alone.
  engine::Log::Info("[IAPMessage]购买完成:" + Json::Get<std::string>(*json, "productId"));
  recharge::msg::CGooglePay req;
  req.signedData = signedData;
  req.signature = signature;
  OnlineMgr::Ins().Send(req);
}

// Raises the failure event whether or not the details can be read, so that an unreadable text
// still ends the purchase for its listeners.
void ProductBuyFailed(const std::string& text) {
  auto json = Json::Parse(text);
  if (!json) engine::Log::Error("[SdkMessager.ProductBuyFailed] unreadable failure");
  const Json::Value empty;
  // Stands in an empty value for an unreadable text, so the log line below can read its fields
  // without touching an unset result.
  const Json::Value& data = json ? *json : empty;
  engine::Log::Info("[IAPMessage]购买失败:" + Json::Get<std::string>(data, "productId") +
                    " 错误信息" + Json::Get<std::string>(data, "error"));
  RechargeEvents::OnGooglePayError.Raise(RechargeEvents::GooglePayFailed);
}

std::vector<Answer> Answers() {
  auto raise = [](engine::Event<>& e) { return [&e](const std::string&) { e.Raise(); }; };
  return {
      {"WXPayRespErrorCode",
       [](const std::string& text) {
         // Logged before the code is read, so a text that is not a number still shows up in the
         // log as it came.
         engine::Log::Error("[SdkMessager.WXPayRespErrorCode]  code=" + text);
         // The reader is built and called on the spot, which lets the row write its own log line
         // first.
         CodeAnswer(
             "WXPayRespErrorCode", [](int c) { RechargeEvents::OnWXPayErrCode.Raise(c); },
             [] { RechargeEvents::OnWXPayErrCode.Raise(kWXErrUserCancel); })(text);
       }},
      {"AlipayResult",
       [](const std::string& text) {
         engine::Log::Error("[SdkMessager.AlipayResult]  resultStatus=" + text);
         CodeAnswer(
             "AlipayResult", [](int c) { RechargeEvents::OnAlipayCode.Raise(c); },
             [] { RechargeEvents::OnAlipayCode.Raise(kAlipayUserCancel); })(text);
       }},
      {"IOSPayFailed", raise(RechargeEvents::OnIOSPayFailed)},
      {"IOSPayError", CodeAnswer(
                          "IOSPayError", [](int c) { RechargeEvents::OnIOSPayError.Raise(c); },
                          [] { RechargeEvents::OnIOSPayCanceled.Raise(); })},
      {"IOSPayCanceled", raise(RechargeEvents::OnIOSPayCanceled)},
      {"CheckReceiptIsValid", CheckReceiptIsValid},
      {"RecieveProductInfos", RecieveProductInfos},
      {"ProductRequestFail",
       [](const std::string& message) {
         engine::Log::Info("[IAPMessage]商品查询失败:" + message);
         RechargeEvents::OnGooglePayError.Raise(RechargeEvents::GooglePayRequestFailed);
       }},
      {"ProductBuyComplete", ProductBuyComplete},
      {"ProductBuyFailed", ProductBuyFailed},
      {"ProductBuyCancled",
       [](const std::string& productId) {
         engine::Log::Info("[IAPMessage]购买取消" + productId);
         RechargeEvents::OnGooglePayError.Raise(RechargeEvents::GooglePayCanceled);
       }},
      {"RestoreComplete",
       [](const std::string& productId) {
         engine::Log::Info("[IAPMessage]恢复购买完成:" + productId);
       }},
      {"ProvideContent", [](const std::string&) {}},
  };
}

}  // namespace

// Walks the labels once from left to right, cutting out what lies between them. For
// "recharge=5money=30player=7" and so on, "recharge=" is found at 0 and `from` becomes 9; "money="
// is found at 10, so the first value is the one character at 9, "5", and `from` becomes 16;
// "player=" at 18 gives "30".
std::optional<recharge::msg::CNewIosPay> ReadReceipt(std::string_view text) {
  std::array<std::string_view, kReceiptLabels.size()> values;
  std::size_t labelAt = 0;
  std::size_t from = 0;
  for (std::size_t i = 0; i < kReceiptLabels.size(); ++i) {
    const std::string_view label = kReceiptLabels[i];
    // Searching from the end of the previous label is what refuses labels out of order: one that
    // stands earlier is no longer found. Text before the first label is ignored.
    labelAt = text.find(label, from);
    if (labelAt == std::string_view::npos) return std::nullopt;
    // The value belongs to the previous label, hence the index i - 1. Two labels side by side give
    // a length of 0, an empty value. A value that itself contained the next label's text would be
    // cut there.
    if (i > 0) values[i - 1] = text.substr(from, labelAt - from);
    from = labelAt + label.size();
  }
  values.back() = text.substr(from);
  // The values are views into `text`, in the order of kReceiptLabels; a change to that order must
  // be repeated in these assignments.
  recharge::msg::CNewIosPay pay;
  pay.recharge = values[0];
  pay.money = values[1];
  pay.player = values[2];
  pay.server = values[3];
  pay.timestamp = values[4];
  pay.userid = values[5];
  pay.receipt = values[6];
  return pay;
}

// Ties each request to the answers that can end it. The names must match the rows of Answers
// letter for letter, and "BuyProduct" and "RequstProduct" are also the method names
// GooglePlay_IAPBridge calls on the host, so their spelling has to change in step.
void JoinPayCallbacks() {
  auto& host = engine::AndroidHost::Instance();
  host.ExpectAnswers("WXPay", {"WXPayRespErrorCode"});
  host.ExpectAnswers("AlipaySubmitOrder", {"AlipayResult"});
  host.ExpectAnswers("BuyProduct", {"ProductBuyComplete", "ProductBuyFailed", "ProductBuyCancled"});
  host.ExpectAnswers("RequstProduct", {"RecieveProductInfos", "ProductRequestFail"});
  const std::string receiver = PlatformMgr::MessagerName;
  for (Answer& a : Answers()) host.RegisterReceiverMethod(receiver, a.method, std::move(a.handler));
}

void LeavePayCallbacks() {
  auto& host = engine::AndroidHost::Instance();
  // Built again for the names alone, as in LeaveHostCallbacks.
  for (const Answer& a : Answers())
    host.UnregisterReceiverMethod(PlatformMgr::MessagerName, a.method);
}

}  // namespace login
