// AuthMgr: the client of the account service.
//
// The account service (a web service apart from the game servers) turns a proof of identity -
// the stored login token, a mailbox verification code, a Sign in with Apple or a Google Sign-In
// identity token - into a user id and a session key, which the game-server login sends. Every
// request is a form POST whose reply is a JSON object; it runs as a routine independent of any
// panel and waits at most AUTH_TIMEOUT (45 s of real time) for its reply. Addresses come from
// section "auth" of "res/config.txt".
//
// One request runs at a time: a request asked while another runs is refused (logged, false
// returned). Every request ends in an event, also when it fails: a token check that times out,
// fails in transport or gets a malformed reply raises LoginEvent::OnAuthFailed; the mailbox,
// Apple and Google requests raise their end event with -1 (OnEndInputMailBox,
// OnEndInputMailBoxCaptcha, OnAppleLoginEnd, OnGoogleLoginEnd), so the panel that waits always
// hears. A reply is malformed when it is not a JSON object, a member is missing or of another
// type, or "code" is not a string holding a decimal integer ("code": 0, a number, is
// malformed); nothing of a malformed reply is adopted.
//
// The web-permit address is "permit" of that section when given (a deployment whose services
// are on ports chosen at start-up writes it there), else cfg::Consts::PERMIT_LOGIN_URL.
//
// Addresses: only http and https are accepted, and an address that is not on the local machine
// must be https; a refused address is logged at Init and its requests fail at once. A request
// follows no redirect: the form reaches the configured host or nothing, and a redirect answer
// is an error reply.
//
// Secrets: the token, the session key, verification codes and identity tokens are never
// logged. The test token (the token check on the test platform) is the setting KEY_TEST_TOKEN,
// whose default is kDefaultTestToken.
//
// The referral values of a check ("recommended", "beRecommendedRoleId") and the rebate of the
// acceptance record are kept here for the recharge side, which reads them on
// LoginEvent::OnAuthSuccess.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Http.h"
#include "engine/Json.h"
#include "engine/Routine.h"
#include "login/AuthMsg.h"

namespace Share {
class Conf;
}

class AuthMgr {
 public:
  static constexpr int TTS_AUTH_FORBID = 93;
  static constexpr int TTS_AUTH_FAILED = 94;
  static constexpr int TTS_AUTH_ERROR = 95;
  static constexpr double AUTH_TIMEOUT = 45.0;
  // Frame-clock seconds a flow waits for a panel it showed before it goes on without it.
  static constexpr double kPanelWaitSeconds = 5.0;
  static constexpr const char* KEY_TEST_TOKEN = "KEY_TEST_TOKEN";
  static constexpr const char* kDefaultTestToken = "oskaro-test-token";

  static AuthMgr& Ins();
  // A fresh instance (tests): no session, no addresses, no running request.
  static void Reset();

  // Reads the six addresses of section "auth" and the device model. A missing key is logged
  // and its requests fail; an address of another scheme, or plain http to another machine, is
  // refused the same way.
  void Init(const Share::Conf& conf, bool review);
  // The mist opacity that Init chose (0 in review mode, else 1).
  float MistAlpha() const { return mMistAlpha; }

  // The requests; false when refused because another one is running.
  bool CheckToken();
  bool GetMailBoxCaptcha(const std::string& mailBox);
  bool CheckMailBoxCaptcha(const std::string& captcha, const std::string& mailBox);
  // The sign-in kits are not on this platform: each ends at once with its end event -1.
  bool SignInWithApple();
  bool SinginWithGoogle();
  // The checks of an identity token that a sign-in kit handed over.
  bool CheckRequestApple(const std::string& identityToken);
  bool CheckRequestGoogle(const std::string& identityToken);

  // Accepts the current account (also the tail of every successful check).
  void Start();
  void SetAuth(const std::string& userId, const std::string& sessionKey);
  void CancelAuth();
  void OnSPlatformLogin(const auth::msg::client::SPlatformLogin& record);

  // --- Properties ---------------------------------------------------------------------------
  const std::optional<std::string>& UserId() const { return userId; }
  // Secret: never logged.
  const std::optional<std::string>& SessionKey() const { return sessionKey; }
  const std::string& DeviceModel() const { return deviceModel; }
  bool IsAuth() const { return sessionKey.has_value() && !sessionKey->empty(); }
  bool IsGm = false;
  int LastGsId = 0;
  bool NeedGetToken = false;
  std::string MailBox;
  std::string PermitAccount;
  // Secret: never logged.
  std::string PermitTicket;
  bool AutoLoginOnAuthed = false;
  static inline std::string idfa;

  bool Recommended() const { return mRecommended; }
  std::int64_t BeRecommendedRoleId() const { return mBeRecommendedRoleId; }
  std::int32_t RebateRMB() const { return mRebateRMB; }
  bool IsRequesting() const { return mRequesting; }

  const std::string& CheckTokenAddr() const { return checkTokenAddr; }
  // The address of the web-permit login (see above); empty when none is set.
  std::string PermitAddr() const;

  // Whether an address may be used: https, or http to the local machine (the engine's address
  // policy, engine::Http::IsSecureOrLoopback).
  static bool IsAcceptedAddress(const std::string& url);

  // The outcome of one POST.
  struct Reply {
    enum class Result { Ok, TimedOut, Error, Malformed };
    Result result = Result::Error;
    std::string error;  // why it failed (no secrets)
    engine::Json::Value json;
    int code = 0;
  };

 private:
  AuthMgr() = default;
  bool Begin(const char* caller);
  engine::Routine Post(std::string caller, std::string url, engine::HttpForm form,
                       std::shared_ptr<Reply> reply);
  // Reads the members of a successful check into `out`; false when one is missing or of
  // another type.
  struct Session {
    std::string userId;
    std::string session;
    std::string token;
    bool recommended = false;
    std::int64_t beRecommendedRoleId = 0;
  };
  static bool ReadSession(const engine::Json::Value& json, bool tokenCheck, Session& out);
  void Adopt(const Session& s, int loginType);
  engine::Routine RunCheckToken(engine::HttpForm form, bool testMode);
  engine::Routine RunGetMail(std::string mailBox);
  engine::Routine RunCheckMail(std::string captcha, std::string mailBox);
  engine::Routine RunCheckSignIn(std::string caller, std::string url, engine::HttpForm form,
                                 int loginType, bool google);
  static engine::Routine WaitShown(std::string panel);
  void ShowWaiting();
  void HideWaiting();

  std::string serverAddr;
  std::string checkAddr;
  std::string getTokenAddr;
  std::string checkTokenAddr;
  std::string getMailCaptchaAddr;
  std::string checkMailCaptchaAddr;
  std::string appleAddr;
  std::string googleAddr;
  std::string permitAddr;  // from the configuration; empty: the constants table's
  std::optional<std::string> userId;
  std::optional<std::string> sessionKey;
  std::string deviceModel;
  float mMistAlpha = 1;
  bool mRecommended = false;
  std::int64_t mBeRecommendedRoleId = 0;
  std::int32_t mRebateRMB = 0;
  bool mRequesting = false;
  // Advanced by Reset: a routine of an earlier instance does nothing when it resumes.
  std::uint64_t mSerial = 0;
};
