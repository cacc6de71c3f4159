/*
 * Sends account checks as form posts, turns the replies into a stored session and moves the panels
 * along with them. A public request passes Begin, builds its form and starts a routine; the
 * routine awaits Post, validates the reply, stores the session, waits for the next panel, then
 * runs Start and so OnSPlatformLogin, which raises the success event. The running flag is shared
 * by these requests, so a routine has to clear it on each way out. Because the instance can be
 * replaced while a routine is suspended, the routines look it up again by serial after an await
 * instead of trusting their own object pointer.
 */
#include "login/AuthMgr.h"

#include <charconv>

#include "app/AndroidSDKInterface.h"
#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "engine/Clock.h"
#include "engine/Conf.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/Preferences.h"
#include "engine/Resets.h"
#include "engine/Text.h"
#include "login/LoginEvent.h"
#include "login/OnlineMgr.h"
#include "login/PlatformMgr.h"
#include "login/ServerMgr.h"
#include "shell/Settings.h"
#include "ui/ViewManager.h"

namespace {

const char* const kWaitingPanel = "WaitingPanel";
const char* const kLoginPanel = "LoginPanel";
const char* const kPreloginPanel = "PreloginPanel";

// The holder is a local static, built on first use, so it does not depend on the order in which
// translation units initialise their globals.
std::unique_ptr<AuthMgr>& Slot() {
  static std::unique_ptr<AuthMgr> instance;
  return instance;
}
// Raised both when an instance is made and when one is dropped. The first instance gets 1, a Reset
// makes it 2 and the next instance gets 3, so a routine that remembers 1 matches neither the gap
// nor the successor.
std::uint64_t gSerial = 0;

// The live instance when it is still the one of `serial`.
AuthMgr* Live(std::uint64_t serial) {
  // The serial is compared first, so an old routine gets null even when a newer instance already
  // sits in the slot.
  return serial == gSerial ? Slot().get() : nullptr;
}

bool IsShown(const std::string& panel) {
  // A name the view manager does not know gives a null type, which counts as not shown, so a wait
  // on it runs to its limit.
  ui::ViewType t = ViewManager::Name2Type(panel);
  return t != nullptr && ViewManager::GetInstance().IsShow(t);
}

void ShowPanel(const std::string& panel, bool modal = false) {
  ViewManager::GetInstance().ShowView(panel, -1, {}, modal, true);
}

// The text form of a scalar JSON value; false for objects, arrays and null.
bool ScalarText(const engine::Json::Value& v, std::string& out) {
  if (v.is_string()) {
    // The string is taken as it is, because dump() would put quotes around it: "12" has to come
    // out as 12.
    out = v.get<std::string>();
  } else if (v.is_boolean()) {
    out = v.get<bool>() ? "true" : "false";
  } else if (v.is_number_integer() || v.is_number_unsigned()) {
    out = v.dump();
  } else if (v.is_number_float()) {
    out = v.dump();
  } else {
    return false;
  }
  return true;
}

// Accepts the text only when the number fills it completely. With "12a" the scan stops at the a,
// short of the end, and the result is false although out may already hold 12; a value too large
// for T fails through ec. Spaces and a leading plus are refused too, so callers trim first where
// spaces may occur.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out, 10);
  return ec == std::errc() && ptr == end;
}

}  // namespace

// Creates the instance on first use and also after a Reset. The serial is set here, before any
// caller can start a routine that copies it.
AuthMgr& AuthMgr::Ins() {
  auto& slot = Slot();
  if (!slot) {
    slot.reset(new AuthMgr());
    slot->mSerial = ++gSerial;
  }
  return *slot;
}

void AuthMgr::Reset() {
  // Advancing the serial first cuts off suspended routines: Live gives them null even before a new
  // instance exists.
  ++gSerial;
  Slot().reset();
  // idfa is static and would outlive the instance, so it is cleared by hand.
  idfa.clear();
}
// Constructing this object during static initialisation registers Reset under the login stage;
// nothing else refers to it.
const engine::Resets::Entry kResetEntry("AuthMgr", engine::Resets::kLogin, &AuthMgr::Reset);

bool AuthMgr::IsAcceptedAddress(const std::string& url) {
  return engine::Http::IsSecureOrLoopback(url);
}

void AuthMgr::Init(const Share::Conf& conf, bool review) {
  struct Key {
    const char* name;
    std::string* field;
  } keys[] = {{"getToken", &getTokenAddr},      {"checkToken", &checkTokenAddr},
              {"getMail", &getMailCaptchaAddr}, {"checkMail", &checkMailCaptchaAddr},
              {"appleAddr", &appleAddr},        {"googleAddr", &googleAddr}};
  for (const Key& key : keys) {
    // Clearing first keeps a second Init from leaving an earlier address in place when the new
    // configuration lacks the key or holds a refused value. An empty field makes Post fail before
    // anything is sent.
    key.field->clear();
    try {
      std::string value = conf.getProperty("auth", key.name);
      if (!IsAcceptedAddress(value)) {
        // The log names the key and leaves the refused value out.
        engine::Log::Error(std::string("[AuthMgr.Init] the address \"") + key.name +
                           "\" is refused: only https, or http to the local machine");
        continue;
      }
      *key.field = value;
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("[AuthMgr.Init] section \"auth\" lacks \"") + key.name +
                         "\": " + e.what());
    }
  }
  // The web-permit address is optional here: without it the constants table's is used.
  permitAddr.clear();
  // The groups are searched directly because getProperty reports a missing key by throwing, which
  // above is logged as an error; a missing "permit" is a normal case.
  const auto& groups = conf.Groups();
  if (auto auth = groups.find("auth"); auth != groups.end()) {
    if (auto permit = auth->second.find("permit"); permit != auth->second.end()) {
      if (IsAcceptedAddress(permit->second))
        permitAddr = permit->second;
      else
        engine::Log::Error(
            "[AuthMgr.Init] the address \"permit\" is refused: only https, or http to the "
            "local machine");
    }
  }
  deviceModel = engine::Device::Model();
  mMistAlpha = review ? 0.0f : 1.0f;
}

std::string AuthMgr::PermitAddr() const {
  return permitAddr.empty() ? cfg::Consts::PERMIT_LOGIN_URL : permitAddr;
}

bool AuthMgr::Begin(const char* caller) {
  // Test and set need no lock: everything runs on the main thread and nothing suspends in between.
  // After true the caller must start a routine that clears the flag, or later requests stay
  // refused.
  if (mRequesting) {
    engine::Log::Warning(std::string("[AuthMgr.") + caller +
                         "] another account request is running, this one is refused");
    return false;
  }
  mRequesting = true;
  return true;
}

void AuthMgr::ShowWaiting() {
  ShowPanel(kWaitingPanel, true);
}

void AuthMgr::HideWaiting() {
  // Also while its first load runs (a show and a hide in one frame, as the test platform's
  // login does): the view manager then hides it as soon as it has loaded, so that a panel
  // shown after the hide cannot keep the gestures blocked.
  if (ui::ViewType t = ViewManager::Name2Type(kWaitingPanel))
    ViewManager::GetInstance().HideView(t);
}

// Static, with the name held by value, so it touches no instance and stays valid if a Reset
// happens during the wait. A panel that fails to appear costs at most kPanelWaitSeconds and a
// warning; the login flow goes on.
engine::Routine AuthMgr::WaitShown(std::string panel) {
  auto shown = [panel] { return IsShown(panel); };
  if (!co_await engine::UntilOr(shown, kPanelWaitSeconds)) {
    engine::Log::Warning("[AuthMgr] " + panel + " did not show, going on");
  }
}

// Reports only through the shared reply and uses no instance member, so it can finish after its
// instance is gone. It neither shows panels nor raises events; that is left to the awaiting
// routine.
engine::Routine AuthMgr::Post(std::string caller, std::string url, engine::HttpForm form,
                              std::shared_ptr<Reply> reply) {
  // Error is the starting value, so the early exits up to the parsing step only need to fill in
  // the text.
  reply->result = Reply::Result::Error;
  if (url.empty() || !IsAcceptedAddress(url)) {
    reply->error = "no usable address";
    co_return;
  }
  engine::HttpRequest req;
  req.method = engine::HttpMethod::Post;
  req.url = url;
  req.form = std::move(form);
  // The form (mailbox, code, device id) goes to the configured host only: a redirect, which a
  // 307 would answer by posting the form again elsewhere, is a failed reply.
  req.followRedirects = false;
  // A backstop of the transport; the limit that counts is the real-time one below.
  req.totalTimeoutMs = static_cast<int>((AUTH_TIMEOUT + 15) * 1000);
  std::shared_ptr<engine::HttpCall> call = engine::Http::Client().Send(std::move(req));
  // Real time, not the frame clock, measures the wait, so the limit does not depend on how game
  // time runs.
  const double start = engine::Clock::RealTime();
  while (!call->Done()) {
    // The transport's own limit is (45 + 15) * 1000 = 60000 ms, so this check normally ends a
    // silent request first, at 45 s.
    if (engine::Clock::RealTime() - start > AUTH_TIMEOUT) {
      // Without the cancel the abandoned request could go on in the transport after the caller has
      // been told it timed out.
      call->Cancel();
      reply->result = Reply::Result::TimedOut;
      reply->error = "no reply within 45 s";
      co_return;
    }
    co_await engine::NextFrame();
  }
  const engine::HttpResponse& r = call->Result();
  if (!r.Ok()) {
    reply->error = r.FailureText();
    co_return;
  }
  std::string parseError;
  std::optional<engine::Json::Value> json = engine::Json::Parse(r.Text(), &parseError);
  // From here on a reply has arrived, so each early exit below means its content was wrong; Ok is
  // set only after the code has been read.
  reply->result = Reply::Result::Malformed;
  if (!json || !json->is_object()) {
    reply->error = json ? "the reply is not a JSON object" : "the reply is not JSON";
    co_return;
  }
  // The code must be a JSON string: "0" and " 0 " both give 0 thanks to the trim, while a bare 0,
  // "" and "0x" are refused.
  auto code = json->find("code");
  if (code == json->end() || !code->is_string() ||
      !ParseWhole(engine::text::Trim(code->get<std::string>()), reply->code)) {
    reply->error = "\"code\" is not a string holding a decimal integer";
    co_return;
  }
  // Moved only now, because the code iterator above points into this object.
  reply->json = std::move(*json);
  reply->result = Reply::Result::Ok;
  (void)caller;
}

// On false, out may be partly filled, since members are copied as they are checked; callers must
// drop it whole.
bool AuthMgr::ReadSession(const engine::Json::Value& json, bool tokenCheck, Session& out) {
  auto member = [&json](const char* name) -> const engine::Json::Value* {
    auto it = json.find(name);
    return it == json.end() ? nullptr : &*it;
  };
  const engine::Json::Value* user = member("user_id");
  const engine::Json::Value* session = member("session");
  const engine::Json::Value* recommended = member("recommended");
  const engine::Json::Value* referrer = member("beRecommendedRoleId");
  // All four members are required in both kinds of check, and a missing one fails before any is
  // converted.
  if (user == nullptr || session == nullptr || recommended == nullptr || referrer == nullptr)
    return false;
  // A token check takes the user id as any scalar, so 1001 and "1001" both give "1001", and asks
  // for no token. The sign-in checks insist on a string id and a string token, because Adopt
  // stores that token.
  if (tokenCheck) {
    if (!ScalarText(*user, out.userId)) return false;
  } else {
    if (!user->is_string()) return false;
    out.userId = user->get<std::string>();
    const engine::Json::Value* token = member("token");
    if (token == nullptr || !token->is_string()) return false;
    out.token = token->get<std::string>();
  }
  if (!ScalarText(*session, out.session)) return false;
  if (!recommended->is_boolean()) return false;
  out.recommended = recommended->get<bool>();
  // Going through text lets the role id arrive as 25 or "25". The whole-text parse then refuses
  // 2.5, true and an empty string.
  std::string referrerText;
  if (!ScalarText(*referrer, referrerText) ||
      !ParseWhole(std::string_view(referrerText), out.beRecommendedRoleId))
    return false;
  return true;
}

namespace {
// The log line of a failed request: what failed, never what was sent.
void LogFailure(const std::string& caller, const AuthMgr::Reply& reply) {
  using R = AuthMgr::Reply::Result;
  std::string what = reply.result == R::TimedOut    ? "auth time out"
                     : reply.result == R::Malformed ? "malformed reply: "
                                                    : "auth error: ";
  // A time-out is fully described by its own phrase, so only the other results append the error
  // text.
  if (reply.result != R::TimedOut) what += reply.error;
  engine::Log::Error("[auth]" + caller + " " + what);
}
}  // namespace

// --- Token check -----------------------------------------------------------------------------

bool AuthMgr::CheckToken() {
  // The flag is taken before the waiting panel is shown, so a refused call changes nothing on
  // screen.
  if (!Begin("CheckToken")) return false;
  ShowWaiting();
  PlatformMgr& platform = PlatformMgr::Instance();
  const bool testMode = platform.IsTest();
  engine::HttpForm form;
  if (testMode) {
    // On the test platform the id is set before the reply arrives. That alone does not count as
    // being logged in, since IsAuth looks only at the session key.
    userId = platform.username;
    form.emplace_back("user_id", platform.username);
    form.emplace_back("token",
                      engine::Preferences::Instance().GetString(KEY_TEST_TOKEN, kDefaultTestToken));
  } else {
    form.emplace_back("user_id", Settings::Instance().GetUsername());
    form.emplace_back("token", Settings::Instance().GetToken());
  }
  form.emplace_back("isTest", testMode ? "true" : "false");
  engine::Routines::Start(RunCheckToken(std::move(form), testMode));
  return true;
}

engine::Routine AuthMgr::RunCheckToken(engine::HttpForm form, bool) {
  // Copied before the first await, while the object is certain to exist; afterwards only self,
  // fetched through Live, may be used.
  const std::uint64_t serial = mSerial;
  auto reply = std::make_shared<Reply>();
  co_await Post("CheckRequestToken", checkTokenAddr, std::move(form), reply);
  AuthMgr* self = Live(serial);
  if (self == nullptr) co_return;
  Session s;
  // The session members are demanded only with code 0; a refusal may come without them and is
  // still a well-formed reply. A broken session is turned into Malformed here, so it takes the
  // same failure path as a bad transport.
  if (reply->result == Reply::Result::Ok && reply->code == 0 &&
      !ReadSession(reply->json, true, s)) {
    reply->result = Reply::Result::Malformed;
    reply->error = "a member of the session is missing or of another type";
  }
  if (reply->result != Reply::Result::Ok) {
    LogFailure("CheckRequestToken", *reply);
    // The flag is cleared before the event, so that a listener can start another request from
    // inside its handler.
    self->mRequesting = false;
    self->HideWaiting();
    LoginEvent::OnAuthFailed.Raise();
    co_return;
  }
  std::string data = engine::Json::Get<std::string>(reply->json, "data");
  engine::Log::Info("[auth]CheckRequestToken code=" + std::to_string(reply->code) +
                    " data=" + data);
  // The service answered but refused the token, so this is no OnAuthFailed: the user is sent to
  // the pre-login panel. The waiting panel stays up until that one shows or the wait runs out, so
  // there is no gap between them.
  if (reply->code != 0) {
    self->NeedGetToken = true;
    ShowPanel(kPreloginPanel);
    co_await WaitShown(kPreloginPanel);
    if ((self = Live(serial)) == nullptr) co_return;
    self->mRequesting = false;
    self->HideWaiting();
    co_return;
  }
  // Unlike Adopt, this saves neither a token nor a login type, because a token check yields no new
  // token.
  self->sessionKey = s.session;
  self->mRecommended = s.recommended;
  self->mBeRecommendedRoleId = s.beRecommendedRoleId;
  self->userId = s.userId;
  Settings::Instance().SaveUsername(s.userId);
  ShowPanel(kLoginPanel);
  co_await WaitShown(kLoginPanel);
  // The wait was another suspension, so the instance has to be looked up again before it is
  // touched.
  if ((self = Live(serial)) == nullptr) co_return;
  // Released before Start, whose success event may lead a listener to make a further request.
  self->mRequesting = false;
  self->Start();
  self->HideWaiting();
}

// --- Mailbox ---------------------------------------------------------------------------------

bool AuthMgr::GetMailBoxCaptcha(const std::string& mailBox) {
  if (!Begin("GetMailBoxCaptcha")) return false;
  ShowWaiting();
  engine::Routines::Start(RunGetMail(mailBox));
  return true;
}

engine::Routine AuthMgr::RunGetMail(std::string mailBox) {
  const std::uint64_t serial = mSerial;
  auto reply = std::make_shared<Reply>();
  engine::HttpForm form;
  form.emplace_back("mailbox", mailBox);
  co_await Post("GetMailBoxCaptcha", getMailCaptchaAddr, std::move(form), reply);
  AuthMgr* self = Live(serial);
  if (self == nullptr) co_return;
  // Cleared once for all three outcomes below, ahead of the events they raise.
  self->mRequesting = false;
  if (reply->result != Reply::Result::Ok) {
    LogFailure("GetMailBoxCaptcha", *reply);
    self->HideWaiting();
    LoginEvent::OnEndInputMailBox.Raise(-1);
    co_return;
  }
  if (reply->code != 0) {
    self->HideWaiting();
    // A refusal passes on the service's own nonzero code, which lets the listener tell it from the
    // -1 of a failed request.
    LoginEvent::OnEndInputMailBox.Raise(reply->code);
    co_return;
  }
  // The address is remembered only after the service has accepted it, and then handed to the
  // platform's captcha input; this success path raises no OnEndInputMailBox.
  self->MailBox = mailBox;
  AndroidSDKInterface::Instance().InputMailBoxCaptcha(mailBox);
  self->HideWaiting();
}

bool AuthMgr::CheckMailBoxCaptcha(const std::string& captcha, const std::string& mailBox) {
  if (!Begin("CheckMailBoxCaptcha")) return false;
  ShowWaiting();
  engine::Routines::Start(RunCheckMail(captcha, mailBox));
  return true;
}

engine::Routine AuthMgr::RunCheckMail(std::string captcha, std::string mailBox) {
  engine::HttpForm form;
  form.emplace_back("mailbox", mailBox);
  form.emplace_back("captcha", captcha);
  form.emplace_back("channel", PlatformMgr::Instance().Channel());
  form.emplace_back("deviceUID", engine::Device::UniqueIdentifier());
  // Runs the shared check inside this routine and does nothing after it, so no instance check is
  // needed here.
  co_await RunCheckSignIn("CheckMailBoxCaptcha", checkMailCaptchaAddr, std::move(form),
                          auth::msg::client::LoginType::Mail, false);
}

// --- Sign in with Apple, Google Sign-In ---------------------------------------------------------

bool AuthMgr::SignInWithApple() {
  engine::Log::Info("[AuthMgr.SignInWithApple] start apple login");
  // This platform has no Sign in with Apple manager: the sign-in fails at once, and the
  // login-method panel hears the failure instead of waiting for good.
  engine::NotAvailable("AuthMgr.SignInWithApple");
  // Raised inside the call, so listeners have already run when false is returned. Begin is not
  // used, so a request that is running keeps its flag.
  LoginEvent::OnAppleLoginEnd.Raise(-1);
  engine::Log::Error(
      "[AuthMgr.SignInWithApple] Sign in with Apple failed: Unknown,error: not on this platform");
  return false;
}

bool AuthMgr::SinginWithGoogle() {
  // Nor a Google Sign-In kit: the same.
  engine::NotAvailable("AuthMgr.SinginWithGoogle");
  engine::Log::Error("Got Error: 0 Google Sign-In is not on this platform");
  LoginEvent::OnGoogleLoginEnd.Raise(-1);
  return false;
}

bool AuthMgr::CheckRequestApple(const std::string& identityToken) {
  // No waiting panel is shown here, which is why the shared routine hides it early only for the
  // mailbox login.
  if (!Begin("CheckRequestApple")) return false;
  engine::HttpForm form{{"apple_identity_token", identityToken},
                        {"channel", PlatformMgr::Instance().Channel()},
                        {"deviceUID", engine::Device::UniqueIdentifier()}};
  engine::Routines::Start(RunCheckSignIn("CheckRequestApple", appleAddr, std::move(form),
                                         auth::msg::client::LoginType::IOS, false));
  return true;
}

bool AuthMgr::CheckRequestGoogle(const std::string& identityToken) {
  if (!Begin("CheckRequestGoogle")) return false;
  engine::HttpForm form{{"google_identity_token", identityToken},
                        {"channel", PlatformMgr::Instance().Channel()},
                        {"deviceUID", engine::Device::UniqueIdentifier()}};
  // The last argument marks the Google check, whose refusals are reported as -1; the mailbox and
  // Apple checks pass false and report the service's code.
  engine::Routines::Start(RunCheckSignIn("CheckRequestGoogle", googleAddr, std::move(form),
                                         auth::msg::client::LoginType::Google, true));
  return true;
}

// The checks that end in a session: the mailbox code (behind the waiting panel), Apple and
// Google (without it).
engine::Routine AuthMgr::RunCheckSignIn(std::string caller, std::string url, engine::HttpForm form,
                                        int loginType, bool google) {
  const std::uint64_t serial = mSerial;
  const bool mail = loginType == auth::msg::client::LoginType::Mail;
  // Picks the end event from the login type, held by value so that it stays valid across the
  // awaits. Mail and IOS have their own branches and every other type falls to Google.
  auto raise = [loginType](int code) {
    if (loginType == auth::msg::client::LoginType::Mail)
      LoginEvent::OnEndInputMailBoxCaptcha.Raise(code);
    else if (loginType == auth::msg::client::LoginType::IOS)
      LoginEvent::OnAppleLoginEnd.Raise(code);
    else
      LoginEvent::OnGoogleLoginEnd.Raise(code);
  };
  auto reply = std::make_shared<Reply>();
  // The caller name is copied, not moved, because the failure log below still needs it.
  co_await Post(caller, url, std::move(form), reply);
  AuthMgr* self = Live(serial);
  if (self == nullptr) co_return;
  Session s;
  if (reply->result == Reply::Result::Ok && reply->code == 0 &&
      !ReadSession(reply->json, false, s)) {
    reply->result = Reply::Result::Malformed;
    reply->error = "a member of the session is missing or of another type";
  }
  if (reply->result != Reply::Result::Ok) {
    LogFailure(caller, *reply);
    self->mRequesting = false;
    if (mail) self->HideWaiting();
    raise(-1);
    co_return;
  }
  if (reply->code != 0) {
    self->mRequesting = false;
    if (mail) self->HideWaiting();
    // A refused Google check is a failure of the sign-in: -1, never the service's code.
    raise(google ? -1 : reply->code);
    co_return;
  }
  // Adopt also asks for the login panel, and the next line waits for that panel.
  self->Adopt(s, loginType);
  co_await WaitShown(kLoginPanel);
  if ((self = Live(serial)) == nullptr) co_return;
  self->mRequesting = false;
  // Start comes before the end event, so a listener that hears 0 finds the acceptance already
  // handled.
  self->Start();
  raise(0);
  if (mail) self->HideWaiting();
}

// Runs without suspending, so no other routine sees half a session. The login type, token and user
// name go to the settings, and CheckToken later sends that name and token; the session key is kept
// only in this object.
void AuthMgr::Adopt(const Session& s, int loginType) {
  Settings::Instance().SaveLoginType(loginType);
  userId = s.userId;
  sessionKey = s.session;
  mRecommended = s.recommended;
  mBeRecommendedRoleId = s.beRecommendedRoleId;
  Settings::Instance().SetToken(s.token);
  Settings::Instance().SaveUsername(s.userId);
  ShowPanel(kLoginPanel);
}

// --- Acceptance ------------------------------------------------------------------------------

void AuthMgr::Start() {
  ShowWaiting();
  // The acceptance record is made locally and handled in the same call, so nothing is sent or
  // awaited here.
  auth::msg::client::SPlatformLogin record;
  // On the test platform the configured name replaces the id from the reply. It must be set before
  // the record is handled, because success listeners can read UserId.
  if (PlatformMgr::Instance().IsTest()) userId = PlatformMgr::Instance().username;
  OnSPlatformLogin(record);
  HideWaiting();
}

void AuthMgr::SetAuth(const std::string& id, const std::string& key) {
  userId = id;
  sessionKey = key;
}

void AuthMgr::CancelAuth() {
  // Both values become absent rather than empty, so IsAuth turns false. The name and token in the
  // settings stay, and so does the running flag.
  userId.reset();
  sessionKey.reset();
}

void AuthMgr::OnSPlatformLogin(const auth::msg::client::SPlatformLogin& record) {
  using R = auth::msg::client::SPlatformLogin;
  if (record.code != R::SUCCESS) {
    // The session is dropped before any prompt or event, so failure listeners already see IsAuth
    // as false.
    CancelAuth();
    // Three codes have a spoken prompt: FAILED gives 94, FORBID 93 and ERROR 95. Others give 0 and
    // go on to the event branches; a code found in neither group only cancels the session.
    int text = record.code == R::FAILED   ? TTS_AUTH_FAILED
               : record.code == R::FORBID ? TTS_AUTH_FORBID
               : record.code == R::ERROR  ? TTS_AUTH_ERROR
                                          : 0;
    if (text != 0) {
      // The speech controller may be absent, in which case the failure stays silent.
      if (TTSController* tts = TTSController::Instance())
        tts->Synthesis(Utils::GetTTSText(text), engine::SpeechPriority::Normal);
    } else if (record.code == R::WRONGPWD) {
      LoginEvent::OnAuthWrongPwd.Raise();
    } else if (record.code == R::NOUSER) {
      LoginEvent::OnAuthNoUser.Raise();
    } else if (record.code == R::EXIST) {
      LoginEvent::OnAuthExist.Raise();
    }
    return;
  }
  // These values are stored before the success event, because its listeners read them, the rebate
  // among them.
  IsGm = record.isGm;
  mRebateRMB = record.rebateRMB;
  LastGsId = record.lastGsId;
  ServerMgr::Instance().SetHaveRoleServers(record.haveRoleGs);
  // The event list logs a listener that throws and goes on with the others.
  LoginEvent::OnAuthSuccess.Raise();
  PlatformMgr::Instance().OnPlatformData(record.data);
  // Connecting comes last, after the listeners and the platform data have been dealt with, and
  // only when automatic login was asked for.
  if (AutoLoginOnAuthed) OnlineMgr::Ins().DoConnect();
}
