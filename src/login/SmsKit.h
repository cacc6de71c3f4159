#pragma once
// SmsKit: the SMS verification kit as the client uses it. The kit proves that the player owns a
// phone number: it shows its own pages (the phone number, then the code sent to it by text
// message or voice call), talks to its own service, and reports to one result handler.
//
// Reports reach the handler on the main thread, one at a time, never inside the call that
// started them: onComplete(action, reply) when an action succeeded (for CommitCode the reply is
// a JSON object with the verified "country" code and "phone" number), onError(action, reply)
// when it failed (the reply says why), onEvent(action) for something the player did (GetCode:
// the player left the kit's pages without a verified number).
//
// This is an interface: DesktopSmsKit stands in for the platform's kit on the desktop, a fake
// drives the tests. Neither the application key nor the secret given to InitSDK, nor a code the
// player types, ever reaches a log line.

#include <string>

namespace login {

class SmsKitHandler {
 public:
  virtual ~SmsKitHandler() = default;
  virtual void onComplete(int action, const std::string& reply) = 0;
  virtual void onError(int action, const std::string& reply) = 0;
  virtual void onEvent(int action) = 0;
};

class SmsKit {
 public:
  // The kit's actions, as it numbers them.
  enum Action {
    GetCode = 1,
    CommitCode = 2,
    SupportedCountries = 3,
    SubmitUserInfo = 4,
    Friends = 5,
    Version = 6,
    RegisterPage = 7,
    ContactsPage = 8,
  };
  // How the code reaches the player.
  enum CodeType { TextMessage = 0, VoiceCall = 1 };

  virtual ~SmsKit() = default;
  // Identifies the client to the kit's service (warnings: the kit's own diagnostics).
  virtual void InitSDK(const std::string& appKey, const std::string& appSecret, bool warnings) = 0;
  // The handler of every later report (null: reports are dropped).
  virtual void SetHandler(SmsKitHandler* handler) = 0;
  // Shows the kit's pages; false when they cannot be shown (no report follows then).
  virtual bool ShowRegisterPage(CodeType codeType) = 0;
};

}  // namespace login
