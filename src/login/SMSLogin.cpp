/*
 * Starts the SMS kit, receives its reports as their handler and turns an accepted code into a
 * saved country and phone plus a login event. Install builds and starts the instance; Login only
 * opens the kit's page, and the outcome comes later through the handler methods. The instance owns
 * the kit while the kit points back at it, so the destructor cuts that link.
 */
#include "login/SMSLogin.h"

#include <utility>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resets.h"
#include "engine/SecretStore.h"
#include "login/LoginEvent.h"
#include "shell/ProjectUtils.h"
#include "shell/Settings.h"

namespace {

std::unique_ptr<SMSLogin>& Slot() {
  static std::unique_ptr<SMSLogin> instance;
  return instance;
}

// A member that names a country code or a number: text, or a whole number written out.
bool MemberText(const engine::Json::Value& obj, const char* key, std::string& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return false;
  // The number 86 and the text "86" both give "86". Empty text, fractions, booleans and null count
  // as missing.
  if (it->is_string()) {
    out = it->get<std::string>();
    return !out.empty();
  }
  if (it->is_number_integer()) {
    out = std::to_string(it->get<long long>());
    return true;
  }
  return false;
}

const char* ActionLabel(int action) {
  switch (action) {
    case login::SmsKit::GetCode:
      return "isSmart :";
    case login::SmsKit::SupportedCountries:
      return "zoneString :";
    case login::SmsKit::SubmitUserInfo:
      return "submitString :";
    case login::SmsKit::Friends:
      return "friendsString :";
    case login::SmsKit::Version:
      return "version :";
    case login::SmsKit::RegisterPage:
      return "showRegisterView :";
    case login::SmsKit::ContactsPage:
      return "showContractFriendsView :";
    default:
      // Null tells onComplete to log nothing.
      return nullptr;
  }
}

}  // namespace

SMSLogin& SMSLogin::Install(std::unique_ptr<login::SmsKit> kit) {
  // The former instance goes first, so its destructor detaches the old kit before the new one
  // starts.
  Reset();
  // The constructor is private, so std::make_unique could not call it.
  Slot().reset(new SMSLogin(std::move(kit)));
  ProjectUtils::SetSMSLogin(Slot().get());
  Slot()->Start();
  return *Slot();
}

SMSLogin* SMSLogin::Instance() {
  return Slot().get();
}

void SMSLogin::Reset() {
  // The pointer handed to ProjectUtils does not own the instance, so it is cleared before the
  // object is destroyed.
  ProjectUtils::SetSMSLogin(nullptr);
  Slot().reset();
}
const engine::Resets::Entry kResetEntry("SMSLogin", engine::Resets::kLogin, &SMSLogin::Reset);

SMSLogin::SMSLogin(std::unique_ptr<login::SmsKit> kit) : mSmsKit(std::move(kit)) {}

SMSLogin::~SMSLogin() {
  // Members are destroyed after this body, so the kit still exists here and can be told to forget
  // its handler.
  if (mSmsKit) mSmsKit->SetHandler(nullptr);
}

void SMSLogin::Start() {
  const std::string key = engine::Preferences::Instance().GetString(KEY_SMS_APP_KEY, "");
  const std::string secret = engine::SecretStore::Instance().Get(KEY_SMS_APP_SECRET).value_or("");
  mSmsKit->InitSDK(key, secret, false);
  mUserInfo = UserInfo{};
  mSmsKit->SetHandler(this);
}

bool SMSLogin::Login() {
  return mSmsKit->ShowRegisterPage(login::SmsKit::TextMessage);
}

void SMSLogin::onComplete(int action, const std::string& reply) {
  // An empty completion keeps the earlier text, whereas onError overwrites it even with an empty
  // one.
  if (!reply.empty()) mResult = reply;
  if (action == login::SmsKit::CommitCode) {
    CommitCode(reply);
    return;
  }
  if (const char* label = ActionLabel(action))
    engine::Log::Info(std::string("[SMSLogin.onComplete] ") + label + reply);
}

void SMSLogin::CommitCode(const std::string& reply) {
  engine::Log::Info("[SMSLogin.onComplete] the code was accepted");
  const auto json = engine::Json::Parse(reply);
  std::string country, phone;
  // The tests run left to right, so members are looked up only in a parsed object. mZone and
  // mPhone are set after both were read, so a bad reply leaves the former pair whole.
  if (!json || !json->is_object() || !MemberText(*json, "country", country) ||
      !MemberText(*json, "phone", phone)) {
    engine::Log::Error("[SMSLogin.onComplete] the reply lacks \"country\" or \"phone\"");
    Speak(TTS_CODE_FAILED);
    return;
  }
  mZone = country;
  mPhone = phone;
  // Country "86" and phone "5550100" are saved as "86_5550100", before the event, so that its
  // listeners find the number stored.
  Settings::Instance().SaveSMSUserInfo(country + "_" + phone);
  LoginEvent::OnSMSLoginSuccess.Raise();
}

void SMSLogin::onError(int action, const std::string& reply) {
  engine::Log::Error("[SMSLogin.onError] Error :" + reply);
  mResult = reply;
  Speak(action == login::SmsKit::GetCode ? TTS_SEND_FAILED : TTS_CODE_FAILED);
}

void SMSLogin::onEvent(int action) {
  if (action == login::SmsKit::GetCode) LoginEvent::OnSMSBack.Raise();
}

void SMSLogin::Speak(int textId) {
  if (TTSController* tts = TTSController::Instance())
    tts->Synthesis(Utils::GetTTSText(textId), TTSController::Normal);
}
