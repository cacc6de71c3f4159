/*
 * Turns the texts the host delivers on the login receiver into events, server requests and stored
 * values. Answers builds a table pairing a method name with a handler, and JoinHostCallbacks moves
 * those handlers onto the host, which later calls them with the answer's text. Handlers either
 * pass the text on, read JSON from it, or take a number through NumberAnswer and ReadHostNumber.
 * Input that cannot be used ends in a cancel or error event, so that a waiting panel still gets a
 * reply. The handlers keep no state here: results live in AuthMgr, Settings or the listeners of
 * the events.
 */
#include "login/HostCallbacks.h"

#include <charconv>
#include <functional>
#include <string>
#include <vector>

#include "audio/NameCheck.h"
#include "engine/AndroidHost.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "hub/DealEvents.h"
#include "hub/FactionEvents.h"
#include "hub/FriendEvent.h"
#include "hub/RecommendEvent.h"
#include "hub/RoleEvent.h"
#include "login/AuthMgr.h"
#include "login/LoginEvent.h"
#include "login/OnlineMgr.h"
#include "login/PermitChangeMgr.h"
#include "login/PlatformMgr.h"
#include "login/QornManager.h"
#include "net/GiftMsg.h"
#include "net/VrenkinfoMsg.h"
#include "shell/Settings.h"

namespace login {

namespace {

using Handler = std::function<void(const std::string&)>;

// One row of the table. The name is kept as a bare pointer, which holds because the rows are
// filled from string literals.
struct Answer {
  const char* method;
  Handler handler;
};

// An answer with nothing entered: logged, and taken as the dialog's cancel, so that what the
// dialog opened from comes back and says so (a phone's dialog never ends on an empty field).
void EmptyAnswer(const char* method, engine::Event<>& cancel) {
  engine::Log::Error(std::string("[SdkMessager.") + method + "] code length is 0");
  cancel.Raise();
}

// Only an empty text is turned away here; any other text goes to AuthMgr as typed.
void MailBoxInputEnd(const std::string& address) {
  if (address.empty()) return EmptyAnswer("MailBoxInputEnd", LoginEvent::OnMailBoxCancel);
  AuthMgr::Ins().GetMailBoxCaptcha(address);
}

void MailBoxCaptchaInputEnd(const std::string& code) {
  if (code.empty())
    return EmptyAnswer("MailBoxCaptchaInputEnd", LoginEvent::OnMailBoxCaptchaCancel);
  // The answer carries the code alone, so the address comes from AuthMgr::MailBox, which must
  // still hold the one the code was requested for.
  AuthMgr& auth = AuthMgr::Ins();
  auth.CheckMailBoxCaptcha(code, auth.MailBox);
}

void GiftCodeInputEnd(const std::string& text) {
  if (text.empty()) return EmptyAnswer("GiftCodeInputEnd", RoleEvent::OnCancelInputGiftCode);
  operation::gift::msg::CGetGift req;
  // The handler gets a const text, so the upper-casing works on the request's own copy: "ab-1"
  // goes out as "AB-1". Bytes of multi-byte UTF-8 characters fall outside 'a' to 'z' and stay as
  // they are.
  req.code = text;
  // Culture-invariant: only the ASCII letters change.
  for (char& c : req.code)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  OnlineMgr::Ins().Send<operation::gift::msg::SGetGift>(req);
}

// Two blank fields arrive as "~", which has length 1 and counts as a cancel, as does an empty
// text. "a~" has length 2 and is sent. The length is counted in UTF-16 units because one non-ASCII
// character can take several bytes in UTF-8.
void VrenkInfoInputEnd(const std::string& text) {
  // The separator alone: nothing was entered.
  if (engine::text::Utf16Length(text) <= 1)
    return EmptyAnswer("VrenkInfoInputEnd", RoleEvent::OnCancelInputVrenkInfo);
  vrenkinfo::msg::CInputInfo req;
  req.phonenumber = text;
  OnlineMgr::Ins().Send<vrenkinfo::msg::SInputInfo>(req);
}

void GetWXUserInfo(const std::string& text) {
  // Stays empty when the text is valid JSON of another kind, such as a list, which is why the log
  // line adds the reason only if there is one.
  std::string error;
  auto json = engine::Json::Parse(text, &error);
  if (!json || !json->is_object()) {
    // The profile itself is never logged; the login panel waits for one of the two answers.
    engine::Log::Error("[SdkMessager.GetWXUserInfo] unreadable profile" +
                       (error.empty() ? std::string() : ": " + error));
    LoginEvent::OnWXLoginErrCode.Raise(kWXErrComm);
    return;
  }
  using engine::Json;
  auth::msg::client::WXUserInfo info;
  info.openId = Json::Get<std::string>(*json, "openid");
  info.unionId = Json::Get<std::string>(*json, "unionid");
  info.sex = Json::Get<std::int32_t>(*json, "sex");
  info.nickname = Json::Get<std::string>(*json, "nickname");
  info.city = Json::Get<std::string>(*json, "city");
  info.province = Json::Get<std::string>(*json, "province");
  info.language = Json::Get<std::string>(*json, "language");
  // Saved before the event is raised, so that a listener can already read the new profile from
  // Settings.
  Settings::Instance().SaveWXUserInfo(info);
  LoginEvent::OnWXLoginSuccess.Raise();
}

// A number the answer `method` carries: `event` with it, or, for any other text, `cancel` and a
// log line.
Handler NumberAnswer(const char* method, std::int64_t min, std::int64_t max,
                     std::function<void(std::int64_t)> event, std::function<void()> cancel) {
  // The returned handler owns both callbacks and calls exactly one of them per answer. With the
  // limits of "SearchPlayer", "42" calls `event` with 42, while "0", "abc" and an empty text call
  // `cancel`. The log names the method but not the text.
  return [method, min, max, event = std::move(event),
          cancel = std::move(cancel)](const std::string& text) {
    if (auto n = ReadHostNumber(text, min, max)) {
      event(*n);
      return;
    }
    engine::Log::Warning(std::string("[SdkMessager.") + method +
                         "] not a number in range: taken as cancelled");
    cancel();
  };
}

// These limits bound what the table accepts, so the casts to int in the rows with 32-bit limits
// cannot lose digits.
constexpr std::int64_t kInt32Max = 2147483647;
constexpr std::int64_t kInt64Max = 9223372036854775807;

// Builds a fresh table on each call, so a caller may move the handlers out of it.
std::vector<Answer> Answers() {
  // The handler holds the event by reference: the event must outlive the registration.
  auto raise = [](engine::Event<>& e) { return [&e](const std::string&) { e.Raise(); }; };
  auto cancelSearch = [] { FriendEvent::OnCancelSearch.Raise(); };
  auto cancelRecommend = [] {
    // A cancelled recommendation has no event of its own: it travels on the same event as a chosen
    // id, marked by a value that the lower limit of 1 keeps apart from real ids.
    RecommendEvent::OnSetRecommendRoleId.Raise(RecommendEvent::Canceled);
  };
  auto cancelPrice = [] { DealEvents::OnCancelInputDealPrice.Raise(); };
  auto cancelDiamonds = [] { DealEvents::OnCancelInputDiamondNumber.Raise(); };
  return {
      {"MailBoxInputEnd", MailBoxInputEnd},
      {"MailBoxCaptchaInputEnd", MailBoxCaptchaInputEnd},
      {"MailBoxCanceled", raise(LoginEvent::OnMailBoxCancel)},
      {"MailBoxCaptchaCanceled", raise(LoginEvent::OnMailBoxCaptchaCancel)},
      {"GiftCodeInputEnd", GiftCodeInputEnd},
      {"InputGiftCodeCanceled", raise(RoleEvent::OnCancelInputGiftCode)},
      {"VrenkInfoInputEnd", VrenkInfoInputEnd},
      {"InputVrenkInfoCanceled", raise(RoleEvent::OnCancelInputVrenkInfo)},
      {"SearchPlayer",
       NumberAnswer(
           "SearchPlayer", 1, kInt64Max,
           [](std::int64_t id) { FriendEvent::OnStartSearch.Raise(id); }, cancelSearch)},
      {"SearchPlayerCanceled", raise(FriendEvent::OnCancelSearch)},
      {"SetRecommend", NumberAnswer(
                           "SetRecommend", 1, kInt64Max,
                           [](std::int64_t id) { RecommendEvent::OnSetRecommendRoleId.Raise(id); },
                           cancelRecommend)},
      {"SetRecommendCanceled", [cancelRecommend](const std::string&) { cancelRecommend(); }},
      {"ChangeFactionNameInputEnd",
       [](const std::string& name) {
         // Exactly one of two events follows: an accepted name is passed on as text, a refused one
         // is reported by its code.
         const int code = audio::CheckName(name);
         if (code == audio::kNameValid)
           FactionEvents::OnChangeFactionName2.Raise(name);
         else
           FactionEvents::OnChangeFactionName.Raise(code);
       }},
      {"ChangeFactionNameCanceled", raise(FactionEvents::OnCancelChangeFactionName)},
      {"InputDealPriceEnd",
       NumberAnswer(
           "InputDealPriceEnd", 0, kInt32Max,
           [](std::int64_t n) { DealEvents::OnInputDealPriceEnd.Raise(static_cast<int>(n)); },
           cancelPrice)},
      {"InputDealPriceCanceled", raise(DealEvents::OnCancelInputDealPrice)},
      {"InputDiamondNumberEnd",
       NumberAnswer(
           "InputDiamondNumberEnd", 0, kInt32Max,
           [](std::int64_t n) { DealEvents::OnInputDiamondNumberEnd.Raise(static_cast<int>(n)); },
           cancelDiamonds)},
      {"InputDiamondNumberCanceled", raise(DealEvents::OnCancelInputDiamondNumber)},
      {"GetWXUserInfo", GetWXUserInfo},
      {"WXLoginRespErrorCode",
       NumberAnswer(
           "WXLoginRespErrorCode", -kInt32Max - 1, kInt32Max,
           [](std::int64_t code) { LoginEvent::OnWXLoginErrCode.Raise(static_cast<int>(code)); },
           [] { LoginEvent::OnWXLoginErrCode.Raise(kWXErrUserCancel); })},
      {"PermitLogin", [](const std::string& url) { LoginEvent::OnPermitLoginSuccess.Raise(url); }},
      {"PermitLoginBack", raise(LoginEvent::OnPermitBack)},
      {"SetIDFA", [](const std::string& idfa) { AuthMgr::idfa = idfa; }},
      {"LogError", [](const std::string& text) { engine::Log::Error(text); }},
      {"ErrorText", [](const std::string& text) { engine::Log::Error("SdkMessage======" + text); }},
  };
}

}  // namespace

// Returns nothing instead of 0 on bad input, since 0 is a valid price. With limits 0 to 100, " 42
// " gives 42 and "007" gives 7, while "-3" and "101" are out of range.
std::optional<std::int64_t> ReadHostNumber(std::string_view text, std::int64_t min,
                                           std::int64_t max) {
  const std::string_view s = engine::text::Trim(text);
  if (s.empty()) return std::nullopt;
  std::int64_t value = 0;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, value);
  // Three refusals in one: no digits or a value beyond 64 bits sets `ec`, trailing text as in
  // "12a" leaves `ptr` short of the end, and the limits do the rest. A leading plus sign is
  // refused too, because from_chars does not accept one.
  if (ec != std::errc() || ptr != end || value < min || value > max) return std::nullopt;
  return value;
}

void RegisterMessages(Net::MessageRegistry& registry) {
  recharge::msg::Register(registry);
}

void JoinHostCallbacks() {
  auto& host = engine::AndroidHost::Instance();
  // The dialogs' answers are declared by the host itself; these requests are the login road's.
  host.ExpectAnswers("WXLogin", {"GetWXUserInfo", "WXLoginRespErrorCode"});
  const std::string receiver = PlatformMgr::MessagerName;
  // The loop keeps the temporary table alive until it ends, so the handlers can be moved out row
  // by row.
  for (Answer& a : Answers()) host.RegisterReceiverMethod(receiver, a.method, std::move(a.handler));
  JoinPayCallbacks();
  // The account kits' own answers, each registered by the code that waits for them.
  JoinQornHostAnswers();
  JoinPermitChangeHostAnswers();
}

void LeaveHostCallbacks() {
  auto& host = engine::AndroidHost::Instance();
  // Unregistering needs only the names; the table is built again for them and its handlers are
  // dropped unused.
  for (const Answer& a : Answers())
    host.UnregisterReceiverMethod(PlatformMgr::MessagerName, a.method);
  LeavePayCallbacks();
}

}  // namespace login
