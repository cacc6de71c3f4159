/*
 * Runs the SMS exchange as a state machine on mStage: Closed, Phone, Sending, Code, Checking, and
 * Closed again. The host's dialogs answer through receiver methods registered by the constructor,
 * and the service answers through the member function given to Post. Each dialog answer is first
 * compared with the stage, so one that comes late or twice changes nothing. Failures end in Fail,
 * which reports before it closes the pages, while a checked code takes its own way out in
 * OnChecked.
 */
#include "login/DesktopSmsKit.h"

#include <cctype>
#include <utility>

#include "engine/AndroidHost.h"
#include "engine/Conf.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "login/PlatformMgr.h"

namespace login {

namespace {

// The constructor registers these four names and the destructor removes the same four; a name
// added to one place must be added to the other.
constexpr const char* kPhoneEnd = "SMSPhoneInputEnd";
constexpr const char* kPhoneCanceled = "SMSPhoneInputCanceled";
constexpr const char* kCodeEnd = "SMSCodeInputEnd";
constexpr const char* kCodeCanceled = "SMSCodeInputCanceled";

// The number's digits without the spaces and dashes a player may type; empty when anything
// else is in it or it is not 5 to 20 digits long.
std::string PhoneDigits(const std::string& text) {
  // For example "555 12-34" gives "5551234" and passes with 7 digits, "12-34" gives 4 digits and
  // so an empty result, and a leading "+" empties the result at once.
  std::string digits;
  for (char c : text) {
    if (c == ' ' || c == '-') continue;
    // The cast is needed because isdigit is undefined for negative values, which bytes of
    // non-ASCII text can have where char is signed.
    if (!std::isdigit(static_cast<unsigned char>(c))) return {};
    digits += c;
  }
  return digits.size() >= 5 && digits.size() <= 20 ? digits : std::string();
}

// An empty result is what ShowRegisterPage later takes as "no address". A missing section gives it
// silently, a missing key with an info line, and a refused address with an error that names the
// key but not the address.
std::string ConfAddress(const Share::Conf& conf, const char* key) {
  const auto& groups = conf.Groups();
  auto auth = groups.find("auth");
  if (auth == groups.end()) return {};
  auto it = auth->second.find(key);
  if (it == auth->second.end()) {
    engine::Log::Info(std::string("[DesktopSmsKit.FromConf] section \"auth\" has no \"") + key +
                      "\": the SMS login is not available");
    return {};
  }
  if (!engine::Http::IsSecureOrLoopback(it->second)) {
    engine::Log::Error(std::string("[DesktopSmsKit.FromConf] the address \"") + key +
                       "\" is refused: only https, or http to the local machine");
    return {};
  }
  return it->second;
}

}  // namespace

DesktopSmsKit::DesktopSmsKit(std::string getCodeUrl, std::string checkCodeUrl)
    : mGetCodeUrl(std::move(getCodeUrl)), mCheckCodeUrl(std::move(checkCodeUrl)) {
  auto& host = engine::AndroidHost::Instance();
  const std::string receiver = PlatformMgr::MessagerName;
  host.RegisterReceiverMethod(receiver, kPhoneEnd, [this](const std::string& t) { OnPhone(t); });
  host.RegisterReceiverMethod(receiver, kCodeEnd, [this](const std::string& t) { OnCode(t); });
  host.RegisterReceiverMethod(receiver, kPhoneCanceled, [this](const std::string&) {
    OnCanceled(Stage::Phone, kPhoneCanceled);
  });
  host.RegisterReceiverMethod(receiver, kCodeCanceled, [this](const std::string&) {
    OnCanceled(Stage::Code, kCodeCanceled);
  });
}

std::unique_ptr<DesktopSmsKit> DesktopSmsKit::FromConf(const Share::Conf& conf) {
  return std::make_unique<DesktopSmsKit>(ConfAddress(conf, "getSms"),
                                         ConfAddress(conf, "checkSms"));
}

// The running call's completion and the receiver methods all hold this object's pointer, so both
// are detached before it goes.
DesktopSmsKit::~DesktopSmsKit() {
  if (mCall) mCall->Cancel();
  auto& host = engine::AndroidHost::Instance();
  for (const char* method : {kPhoneEnd, kPhoneCanceled, kCodeEnd, kCodeCanceled})
    host.UnregisterReceiverMethod(PlatformMgr::MessagerName, method);
}

void DesktopSmsKit::InitSDK(const std::string&, const std::string&, bool) {
  // The local account service knows every client: the key and the secret are not needed here.
}

bool DesktopSmsKit::ShowRegisterPage(CodeType codeType) {
  if (mGetCodeUrl.empty() || mCheckCodeUrl.empty()) {
    engine::NotAvailable("SmsKit.ShowRegisterPage", "without an account-service address:");
    return false;
  }
  // This covers a running request as well as an open dialog, so one exchange cannot overwrite the
  // number and code type of another.
  if (Showing()) {
    engine::Log::Warning("[DesktopSmsKit.ShowRegisterPage] the pages show already");
    return false;
  }
  mCodeType = codeType;
  // A successful check leaves its number in mPhone, so the old one is dropped here.
  mPhone.clear();
  // The stage is set before the dialog is opened, because OnPhone drops an answer that finds any
  // other stage.
  mStage = Stage::Phone;
  auto& host = engine::AndroidHost::Instance();
  host.Call(host.CurrentActivity(), kPhoneDialog);
  return true;
}

void DesktopSmsKit::OnPhone(const std::string& text) {
  if (mStage != Stage::Phone) {
    engine::Log::Warning(std::string("[SdkMessager.") + kPhoneEnd + "] no phone page: dropped");
    return;
  }
  mPhone = PhoneDigits(text);
  // The status is -1 because the service was not asked; Fail also closes the pages, so a mistyped
  // number means starting again with ShowRegisterPage.
  if (mPhone.empty()) return Fail(GetCode, -1, "the phone number is not valid");
  mStage = Stage::Sending;
  Post(mGetCodeUrl,
       {{"zone", kZone}, {"phone", mPhone}, {"type", std::to_string(static_cast<int>(mCodeType))}},
       &DesktopSmsKit::OnSent);
}

void DesktopSmsKit::OnCode(const std::string& code) {
  if (mStage != Stage::Code) {
    engine::Log::Warning(std::string("[SdkMessager.") + kCodeEnd + "] no code page: dropped");
    return;
  }
  if (code.empty()) return Fail(CommitCode, -1, "no code was entered");
  mStage = Stage::Checking;
  Post(mCheckCodeUrl, {{"zone", kZone}, {"phone", mPhone}, {"code", code}},
       &DesktopSmsKit::OnChecked);
}

// A cancel counts only for its own open page. During Sending or Checking neither expected stage
// matches, so the running request goes on.
void DesktopSmsKit::OnCanceled(Stage expected, const char* method) {
  if (mStage != expected) {
    engine::Log::Warning(std::string("[SdkMessager.") + method + "] no such page: dropped");
    return;
  }
  Close();
}

void DesktopSmsKit::Post(const std::string& url, engine::HttpForm form,
                         void (DesktopSmsKit::*then)(const engine::HttpResponse&)) {
  engine::HttpRequest request;
  request.method = engine::HttpMethod::Post;
  request.url = url;
  request.form = std::move(form);
  request.answerTimeoutMs = request.totalTimeoutMs = kTimeoutMs;
  // Only the configured address passed the https-or-loopback check; a redirect could carry the
  // number or the code to one that did not.
  request.followRedirects = false;
  mCall =
      engine::Http::Client().Send(std::move(request), [this, then](const engine::HttpResponse& r) {
        // Released before the handler runs, so that a request started from within the handler
        // keeps its own call in mCall.
        mCall.reset();
        (this->*then)(r);
      });
}

bool DesktopSmsKit::Accepted(const engine::HttpResponse& r, int* status) {
  *status = -1;
  if (!r.Ok()) return false;
  const auto json = engine::Json::Parse(r.Text());
  if (!json || !json->is_object()) return false;
  const std::string code = engine::Json::Get<std::string>(*json, "code", "");
  // Digits only and at most 9 of them keep stoi from throwing: the largest, 999999999, fits an
  // int. So "0" is accepted, "12" is refused with status 12, and "-1" or an empty code leaves the
  // status at -1.
  if (code.empty() || code.find_first_not_of("0123456789") != std::string::npos || code.size() > 9)
    return false;
  *status = std::stoi(code);
  return *status == 0;
}

void DesktopSmsKit::OnSent(const engine::HttpResponse& r) {
  int status = -1;
  if (!Accepted(r, &status)) {
    engine::Log::Error("[DesktopSmsKit.GetCode] no code was sent: " +
                       (r.Ok() ? "refused, status " + std::to_string(status) : r.FailureText()));
    return Fail(GetCode, status, "the code could not be sent");
  }
  mStage = Stage::Code;
  auto& host = engine::AndroidHost::Instance();
  host.Call(host.CurrentActivity(), kCodeDialog);
}

void DesktopSmsKit::OnChecked(const engine::HttpResponse& r) {
  int status = -1;
  if (!Accepted(r, &status)) {
    engine::Log::Error("[DesktopSmsKit.CommitCode] the code was not accepted: " +
                       (r.Ok() ? "refused, status " + std::to_string(status) : r.FailureText()));
    return Fail(CommitCode, status, "the code was not accepted");
  }
  const std::string reply =
      engine::Json::Dump(engine::Json::Value{{"country", kZone}, {"phone", mPhone}});
  // Closed is set directly rather than through Close, so success reports onComplete without the
  // closing onEvent. It is set before the handler runs, which may therefore open the pages again.
  mStage = Stage::Closed;
  if (mHandler) mHandler->onComplete(CommitCode, reply);
}

void DesktopSmsKit::Fail(int action, int status, const std::string& detail) {
  const std::string reply =
      engine::Json::Dump(engine::Json::Value{{"status", status}, {"detail", detail}});
  // The stage is still open during onError, so a ShowRegisterPage from there is refused; from the
  // onEvent that Close sends, it can succeed.
  if (mHandler) mHandler->onError(action, reply);
  Close();
}

void DesktopSmsKit::Close() {
  mStage = Stage::Closed;
  mPhone.clear();
  // The event carries GetCode even when it is the code page that closes.
  if (mHandler) mHandler->onEvent(GetCode);
}

}  // namespace login
