#pragma once
// DesktopSmsKit: the SMS kit of the desktop (login::SmsKit), where no platform kit exists. Its
// two pages are the host's input dialogs ("InputSMSPhone", then "InputSMSCode"), and the local
// account service sends and checks the code:
//   POST getSms    zone, phone         {"code": "0"} once a code was sent to the number
//   POST checkSms  zone, phone, code   {"code": "0"} when the code is the one sent
// addresses from keys "getSms" and "checkSms" of section "auth" of the configuration (https, or
// http to the local machine; the same policy as the account service client's), with the account
// service's 45 s limit and no redirect.
//
// Reports, as a kit makes them: a checked code completes CommitCode with {"country", "phone"};
// a number that is not a phone number (5 to 20 digits after spaces and dashes are dropped), a
// code that could not be sent or a refused code is an error of GetCode or CommitCode, and the
// pages close (onEvent(GetCode)); a cancelled dialog closes them too. Error replies are the
// kit's own short JSON ({"status", "detail"}), never the service's text.
//
// Without both addresses the pages cannot be shown: ShowRegisterPage says "not available" (in
// speech when the player asked) and answers false. While the pages show, a second
// ShowRegisterPage is refused the same way (logged). A dialog answer that no page asked for is
// logged and dropped. Neither the code nor the key and secret reach a log line.
//
// Main thread only.

#include <memory>
#include <string>

#include "engine/Http.h"
#include "login/SmsKit.h"

namespace Share {
class Conf;
}

namespace login {

class DesktopSmsKit final : public SmsKit {
 public:
  static constexpr const char* kPhoneDialog = "InputSMSPhone";
  static constexpr const char* kCodeDialog = "InputSMSCode";
  static constexpr const char* kZone = "86";
  static constexpr int kTimeoutMs = 45000;

  DesktopSmsKit(std::string getCodeUrl, std::string checkCodeUrl);
  // The kit on the configuration's addresses (a missing or refused one is logged).
  static std::unique_ptr<DesktopSmsKit> FromConf(const Share::Conf& conf);
  ~DesktopSmsKit() override;

  void InitSDK(const std::string& appKey, const std::string& appSecret, bool warnings) override;
  void SetHandler(SmsKitHandler* handler) override { mHandler = handler; }
  bool ShowRegisterPage(CodeType codeType) override;

  // The pages show (a dialog is open or a request runs).
  bool Showing() const { return mStage != Stage::Closed; }

 private:
  enum class Stage { Closed, Phone, Sending, Code, Checking };

  void OnPhone(const std::string& text);
  void OnCode(const std::string& code);
  void OnCanceled(Stage expected, const char* method);
  void OnSent(const engine::HttpResponse& r);
  void OnChecked(const engine::HttpResponse& r);
  // An error of the action, then the pages close.
  void Fail(int action, int status, const std::string& detail);
  void Close();
  void Post(const std::string& url, engine::HttpForm form,
            void (DesktopSmsKit::*then)(const engine::HttpResponse&));
  static bool Accepted(const engine::HttpResponse& r, int* status);

  std::string mGetCodeUrl;
  std::string mCheckCodeUrl;
  SmsKitHandler* mHandler = nullptr;
  Stage mStage = Stage::Closed;
  CodeType mCodeType = TextMessage;
  std::string mPhone;
  std::shared_ptr<engine::HttpCall> mCall;
};

}  // namespace login
