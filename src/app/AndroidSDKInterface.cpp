/*
 * Turns typed C++ calls into calls by name on two host objects: the speech object, made in the
 * constructor, and the current activity, fetched by Init. Most methods hand their arguments
 * straight to call or a callReturn variant, which use the activity; CallQuib does the same for the
 * speech object. The quoted string is the host's method name, so it has to stay as it is when a
 * C++ method is renamed. Init must run before the activity calls, and again after a Reset, since a
 * new instance starts without an activity.
 */
#include "app/AndroidSDKInterface.h"

#include <algorithm>

#include "config/Consts.h"
#include "engine/Log.h"
#include "engine/Resets.h"

namespace {
// The pointer lives inside a function so that it is ready at first use, whatever order the
// program's static objects are initialised in.
std::unique_ptr<AndroidSDKInterface>& Current() {
  static std::unique_ptr<AndroidSDKInterface> instance;
  return instance;
}
engine::AndroidHost& Host() {
  return engine::AndroidHost::Instance();
}
}  // namespace

// Builds the instance on first use and again after a Reset, which also asks the host for a new
// speech object. The reference is good only until the next Reset, so callers should not keep it.
// The test and the creation are not locked, hence the single-thread rule.
AndroidSDKInterface& AndroidSDKInterface::Instance() {
  auto& i = Current();
  if (!i) i = std::make_unique<AndroidSDKInterface>();
  return *i;
}

// Gives up this side's shared references to both host objects; nothing is rebuilt until the next
// Instance call.
void AndroidSDKInterface::Reset() {
  Current().reset();
}
// Looks unused, but constructing it during static initialisation is what hands Reset to
// engine::Resets.
const engine::Resets::Entry kResetEntry("AndroidSDKInterface", engine::Resets::kApp,
                                        &AndroidSDKInterface::Reset);

// A null speech object does not stop the construction: only CallQuib uses it, and the activity
// calls work apart from it. The activity pointer stays null until Init.
AndroidSDKInterface::AndroidSDKInterface() {
  mQuibJavaObject = Host().NewObject(QUIB_CLASS);
  // A speech object is what should happen: said as a message. Without one nothing is spoken,
  // which is an error.
  if (mQuibJavaObject)
    engine::Log::Info("mQuibJavaObject is not null");
  else
    engine::Log::Error("mQuibJavaObject is null");
}

// The activity is fetched once per call and not followed afterwards: if the host's current
// activity changes, the old one stays in use here until Init runs again.
void AndroidSDKInterface::Init() {
  mAndroidJavaObject = Host().CurrentActivity();
}

// Public and open to any method name, so a host service without a wrapper of its own can be
// reached too. The name is not checked on this side.
void AndroidSDKInterface::call(const std::string& methodName,
                               const std::vector<engine::HostArg>& args) {
  Host().Call(mAndroidJavaObject, methodName, args);
}

// The caller picks the result type by picking the variant, so the choice among the three
// callReturn methods has to match what the named host method returns.
int AndroidSDKInterface::callReturnInt(const std::string& methodName,
                                       const std::vector<engine::HostArg>& args) {
  return Host().CallInt(mAndroidJavaObject, methodName, args);
}

bool AndroidSDKInterface::callReturnBool(const std::string& methodName,
                                         const std::vector<engine::HostArg>& args) {
  return Host().CallBool(mAndroidJavaObject, methodName, args);
}

std::string AndroidSDKInterface::callReturnString(const std::string& methodName,
                                                  const std::vector<engine::HostArg>& args) {
  return Host().CallString(mAndroidJavaObject, methodName, args);
}

// The counterpart of call for the speech object. It does not depend on Init, as the constructor
// has already asked for the object.
void AndroidSDKInterface::CallQuib(const std::string& method,
                                   const std::vector<engine::HostArg>& args) {
  Host().Call(mQuibJavaObject, method, args);
}

// Speed and speaker go out as given; the clamp and the speaker check belong to SetTTSSpeed and
// SetTTSSpeaker.
void AndroidSDKInterface::InitTTS(const std::string& ttsPath, int speed, int speaker) {
  CallQuib("Init", {ttsPath, speed, speaker});
}

// The host's name differs from the C++ one here, so a search for TTSSpeak does not lead to the
// host method.
void AndroidSDKInterface::TTSSpeak(const std::string& text, const std::string& utteranceId) {
  CallQuib("SpeakTextQuib", {text, utteranceId});
}

void AndroidSDKInterface::TTSStop() {
  CallQuib("stop");
}

void AndroidSDKInterface::TTSPause() {
  CallQuib("shutdown");
}

// A speed out of range is moved to the nearest end and still sent: 0 becomes 1, 15 becomes 10, 7
// stays 7.
void AndroidSDKInterface::SetTTSSpeed(int speed) {
  CallQuib("SetTTSSpeed", {std::clamp(speed, 1, 10)});
}

// Speakers are identifiers with no nearest valid value, so a wrong one is logged and dropped
// instead of clamped, and the host is not called.
void AndroidSDKInterface::SetTTSSpeaker(int speaker) {
  if (speaker != cfg::Consts::TTS_SPEAKER_MALE && speaker != cfg::Consts::TTS_SPEAKER_FEMALE) {
    engine::Log::Error("wrong tts speaker " + std::to_string(speaker));
    return;
  }
  CallQuib("SetSpeaker", {speaker});
}

// Asks the activity, not the speech object, so it needs Init although TTSSpeak does not.
int AndroidSDKInterface::GetTTSVolume() {
  return callReturnInt("GetTTSVolume");
}

void AndroidSDKInterface::SetTTSVolume(int) {}

int AndroidSDKInterface::TTSResume() {
  return callReturnInt("TTSResume");
}

// Levels 0, 1 and 2 are sent; 3 or -1 is logged and dropped without a host call.
void AndroidSDKInterface::SetTTSOptimLevel(int optimLevel) {
  if (optimLevel < 0 || optimLevel > 2) {
    engine::Log::Error("wrong tts optim level " + std::to_string(optimLevel));
    return;
  }
  call("SetTTSOptimLevel", {optimLevel});
}

// Left comes first, and no range is enforced on either value.
void AndroidSDKInterface::TTSSetStereoVolume(float leftVolume, float rightVolume) {
  call("TTSSetStereoVolume", {leftVolume, rightVolume});
}

void AndroidSDKInterface::OpenBarrier() {
  call("OpenBarrier");
}
void AndroidSDKInterface::CloseBarrier() {
  call("CloseBarrier");
}

// Like the dialogs after it, this only starts the request: it returns no text, so the player's
// input is not at hand when the call returns.
void AndroidSDKInterface::InputGiftCode() {
  call("InputGiftCode");
}
void AndroidSDKInterface::InputVrenk2Info() {
  call("InputVrenk2Info");
}
void AndroidSDKInterface::RealName() {
  call("RealName");
}
void AndroidSDKInterface::SearchPlayerByRoleId() {
  call("SearchPlayerByRoleId");
}
void AndroidSDKInterface::SetRecommend() {
  call("SetRecommend");
}
void AndroidSDKInterface::ChangePlayerName() {
  call("ChangePlayerName");
}
void AndroidSDKInterface::InputDealPrice() {
  call("InputDealPrice");
}
void AndroidSDKInterface::InputDiamondNumber() {
  call("InputDiamondNumber");
}
void AndroidSDKInterface::ChangeFactionName() {
  call("ChangeFactionName");
}
void AndroidSDKInterface::InputPassword() {
  call("InputPassword");
}
void AndroidSDKInterface::VerifyPassword() {
  call("VerifyPassword");
}
void AndroidSDKInterface::InputMailBox() {
  call("InputMailBox");
}
// The address has to come from the caller, as InputMailBox leaves nothing stored here.
void AndroidSDKInterface::InputMailBoxCaptcha(const std::string& mailBox) {
  call("InputMailBoxCaptcha", {mailBox});
}
void AndroidSDKInterface::InputQoRN() {
  call("InputQoRN");
}
void AndroidSDKInterface::InputQoRNCaptcha() {
  call("InputQoRNCaptcha");
}

void AndroidSDKInterface::WXLogin() {
  call("WXLogin");
}
bool AndroidSDKInterface::IsWXAppInstalled() {
  return callReturnBool("IsWXAppInstalled");
}
void AndroidSDKInterface::PermitLogin(const std::string& url) {
  call("PermitLogin", {url});
}
// Four strings in a row can be swapped without a compile error, so keep this order the same in the
// caller, the list and the host method. The signature is passed on as received, not computed here.
void AndroidSDKInterface::WXPay(const std::string& prepayId, const std::string& nonceStr,
                                const std::string& timeStamp, const std::string& sign) {
  call("WXPay", {prepayId, nonceStr, timeStamp, sign});
}
void AndroidSDKInterface::AlipaySubmitOrder(const std::string& orderInfo) {
  call("AlipaySubmitOrder", {orderInfo});
}
void AndroidSDKInterface::InstallAllApk(const std::string& cachePath) {
  call("InstallAllApk", {cachePath});
}
void AndroidSDKInterface::InstallAllApk1(const std::string& cachePath) {
  // Written before the host call, so the path is in the log even if the call fails.
  engine::Log::Info("**********InstallAllApk1************ cachePath=" + cachePath);
  call("InstallAllApk1", {cachePath});
}
bool AndroidSDKInterface::CheckAlreadyAPK() {
  return callReturnBool("CheckAlreadyAPK");
}
void AndroidSDKInterface::GoApk() {
  call("GoApk");
}

void AndroidSDKInterface::Login() {
  call("Login");
}
void AndroidSDKInterface::Logout() {
  call("Logout");
}
void AndroidSDKInterface::ShowUserCenter() {
  call("ShowUserCenter");
}
void AndroidSDKInterface::SwitchAccount() {
  call("SwitchAccount");
}
void AndroidSDKInterface::ShowPlatformToolbar() {
  call("ShowPlatformToolbar");
}
void AndroidSDKInterface::HidePlatformToolbar() {
  call("HidePlatformToolbar");
}
void AndroidSDKInterface::ShowPausePage() {
  call("ShowPausePage");
}
void AndroidSDKInterface::ShowExitPage() {
  call("ShowExitPage");
}
void AndroidSDKInterface::AntiAddiction() {
  call("AntiAddiction");
}
void AndroidSDKInterface::RealNameRegist() {
  call("RealNameRegist");
}
void AndroidSDKInterface::ClickBack() {
  call("ClickBack");
}
void AndroidSDKInterface::SubmitUserInfo() {
  call("SubmitUserInfo");
}
void AndroidSDKInterface::JumpToWX() {
  call("JumpToWX");
}
bool AndroidSDKInterface::IsLoginned() {
  return callReturnBool("IsLoginned");
}
bool AndroidSDKInterface::IsReady() {
  return callReturnBool("IsReady");
}
// This setter and those after it keep no copy on this side, and numbers such as the balance or the
// levels travel as text too.
void AndroidSDKInterface::SetUserName(const std::string& v) {
  call("SetUserName", {v});
}
void AndroidSDKInterface::SetUserId(const std::string& v) {
  call("SetUserId", {v});
}
void AndroidSDKInterface::SetAccessToken(const std::string& v) {
  call("SetAccessToken", {v});
}
void AndroidSDKInterface::SetNotifyUri(const std::string& v) {
  call("SetNotifyUri", {v});
}
void AndroidSDKInterface::SetBalance(const std::string& v) {
  call("SetBalance", {v});
}
void AndroidSDKInterface::SetVipLevel(const std::string& v) {
  call("SetVipLevel", {v});
}
void AndroidSDKInterface::SetRoleLevel(const std::string& v) {
  call("SetRoleLevel", {v});
}
void AndroidSDKInterface::SetUnionName(const std::string& v) {
  call("SetUnionName", {v});
}
void AndroidSDKInterface::SetRoleName(const std::string& v) {
  call("SetRoleName", {v});
}
void AndroidSDKInterface::SetRoleId(const std::string& v) {
  call("SetRoleId", {v});
}
void AndroidSDKInterface::SetServerName(const std::string& v) {
  call("SetServerName", {v});
}
void AndroidSDKInterface::SetServerId(const std::string& v) {
  call("SetServerId", {v});
}
void AndroidSDKInterface::Log(const std::string& logStr) {
  call("Log", {logStr});
}
void AndroidSDKInterface::OnRegisterSuccess(const std::string& v) {
  call("OnRegisterSuccess", {v});
}
void AndroidSDKInterface::OnLoginSuccess(const std::string& v) {
  call("OnLoginSuccess", {v});
}
void AndroidSDKInterface::OnPaySuccess(const std::string& userId, const std::string& orderId,
                                       int fen, const std::string& currency) {
  call("OnPaySuccess", {userId, orderId, fen, currency});
}
// The price is a whole number of fen, 100 to the yuan, so 6.00 yuan is passed as 600; nothing is
// converted on the way.
void AndroidSDKInterface::ShowPayView(const std::string& productDesc, int moneyInFen, int productId,
                                      const std::string& serverId) {
  call("ShowPayView", {productDesc, moneyInFen, productId, serverId});
}
// Calls the same host method name as the overload above, with userId as a fifth argument; the host
// has to accept both argument lists.
void AndroidSDKInterface::ShowPayView(const std::string& productDesc, int moneyInFen, int productId,
                                      const std::string& serverId, const std::string& userId) {
  call("ShowPayView", {productDesc, moneyInFen, productId, serverId, userId});
}
// Here isYueka is a string, not a bool, and it follows num; there is no userId in this list.
void AndroidSDKInterface::ShowOppoPayView(const std::string& productDesc, int moneyInFen,
                                          int productId, const std::string& serverId, int num,
                                          const std::string& isYueka) {
  call("ShowOppoPayView", {productDesc, moneyInFen, productId, serverId, num, isYueka});
}
