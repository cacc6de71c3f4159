#pragma once
// SMSLogin: proves by an SMS verification code that the player owns a phone number, through the
// platform's SMS kit (login::SmsKit), and keeps the verified number.
//
// The client only starts the kit (Login: its register page with text-message codes) and takes
// its reports, being the kit's result handler:
//   onComplete(CommitCode, reply)  the reply's "country" and "phone" members (text, or whole
//                                  numbers) form country + "_" + phone, which
//                                  Settings::SaveSMSUserInfo keeps and stores (KEY_SMS_PHONE);
//                                  then LoginEvent::OnSMSLoginSuccess. A reply that is not an
//                                  object with both members stores and raises nothing: it is
//                                  logged and spoken as a failed verification.
//   onComplete(other actions)      logged with the action's name; nothing stored
//   onError(action, reply)         logged and kept in result(); the failure is spoken: text
//                                  TTS_SEND_FAILED for a code that could not be sent (GetCode),
//                                  else TTS_CODE_FAILED (the texts the mailbox login speaks)
//   onEvent(GetCode)               the player left the kit's pages: LoginEvent::OnSMSBack
//
// Settings: the kit's application key (preferences, KEY_SMS_APP_KEY) and application secret
// (the protected store, KEY_SMS_APP_SECRET), both empty unless the deployment sets them; neither
// is ever logged. The reply of a committed code is not logged either: it names the number and a
// kit may echo the code in it.
//
// One instance for the process, made by Install (the login road's start-up) and handed out by
// ProjectUtils::GetSMSLogin. Main thread only.

#include <memory>
#include <string>

#include "login/SmsKit.h"

class SMSLogin final : public login::SmsKitHandler {
 public:
  static constexpr const char* KEY_SMS_APP_KEY = "KEY_SMS_APP_KEY";
  static constexpr const char* KEY_SMS_APP_SECRET = "KEY_SMS_APP_SECRET";
  // The mailbox login's texts for a code that could not be sent and for a refused code.
  static constexpr int TTS_SEND_FAILED = 1850;
  static constexpr int TTS_CODE_FAILED = 1852;

  // The kit's user record; made empty at the start and not filled.
  struct UserInfo {
    std::string uid, phoneNumber, avatar, nickName, zone;
  };

  // Makes the one instance on `kit` and starts it: the kit initialised with the key and the
  // secret (warnings off) and this instance its handler. A second call replaces the first.
  static SMSLogin& Install(std::unique_ptr<login::SmsKit> kit);
  // The installed instance, or null.
  static SMSLogin* Instance();
  // Drops the instance (tests).
  static void Reset();

  ~SMSLogin() override;

  // Shows the kit's register page with text-message codes; false when the kit could not.
  bool Login();

  void onComplete(int action, const std::string& reply) override;
  void onError(int action, const std::string& reply) override;
  void onEvent(int action) override;

  // The text of the kit's last completion or error.
  const std::string& result() const { return mResult; }
  const std::string& phone() const { return mPhone; }
  const std::string& zone() const { return mZone; }
  login::SmsKit& Kit() { return *mSmsKit; }

 private:
  explicit SMSLogin(std::unique_ptr<login::SmsKit> kit);
  void Start();
  void CommitCode(const std::string& reply);
  static void Speak(int textId);

  std::unique_ptr<login::SmsKit> mSmsKit;
  UserInfo mUserInfo;
  std::string mPhone;
  std::string mZone = "86";
  std::string mCode;
  std::string mResult;
};
