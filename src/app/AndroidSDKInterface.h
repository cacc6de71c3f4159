#pragma once
// AndroidSDKInterface: the client's only way to call the application's host side.
//
// Every host service is a method of a host object called by its name (engine::AndroidHost): the
// host activity carries nearly every service, the speech object ("com.brivant.oskaroquib.
// QuibTextToSpeak", made by the constructor) is the platform speech engine behind the speech
// controller. Results that take time come back later as callbacks to the receiver
// "SdkMessager". The operations are thin pass-throughs; the few with a rule (speed clamped to
// 1..10, speaker and optimisation level checked) say so below.
//
// One instance per process (Instance()); Reset() drops it for tests. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/AndroidHost.h"

class AndroidSDKInterface {
 public:
  static constexpr const char* QUIB_CLASS = "com.brivant.oskaroquib.QuibTextToSpeak";

  static AndroidSDKInterface& Instance();
  static void Reset();

  AndroidSDKInterface();

  // Fetches the host activity.
  void Init();

  // --- Generic calls on the host activity ---
  void call(const std::string& methodName, const std::vector<engine::HostArg>& args = {});
  int callReturnInt(const std::string& methodName, const std::vector<engine::HostArg>& args = {});
  bool callReturnBool(const std::string& methodName, const std::vector<engine::HostArg>& args = {});
  std::string callReturnString(const std::string& methodName,
                               const std::vector<engine::HostArg>& args = {});

  // --- Speech object ---
  void InitTTS(const std::string& ttsPath, int speed, int speaker);
  void TTSSpeak(const std::string& text, const std::string& utteranceId);
  void TTSStop();
  void TTSPause();
  // Clamped to 1..10.
  void SetTTSSpeed(int speed);
  // Only cfg::Consts::TTS_SPEAKER_MALE or TTS_SPEAKER_FEMALE reach the host.
  void SetTTSSpeaker(int speaker);

  // --- Host activity, speech-related ---
  int GetTTSVolume();
  // The speech controller's volume is not passed to the host.
  void SetTTSVolume(int volume);
  int TTSResume();
  void SetTTSOptimLevel(int optimLevel);
  void TTSSetStereoVolume(float leftVolume, float rightVolume);

  // --- Application life ---
  void OpenBarrier();
  void CloseBarrier();

  // --- Input dialogs ---
  void InputGiftCode();
  void InputVrenk2Info();
  void RealName();
  void SearchPlayerByRoleId();
  void SetRecommend();
  void ChangePlayerName();
  void InputDealPrice();
  void InputDiamondNumber();
  void ChangeFactionName();
  void InputPassword();
  void VerifyPassword();
  void InputMailBox();
  void InputMailBoxCaptcha(const std::string& mailBox);
  void InputQoRN();
  void InputQoRNCaptcha();

  // --- Login, payment, install ---
  void WXLogin();
  bool IsWXAppInstalled();
  void PermitLogin(const std::string& url);
  void WXPay(const std::string& prepayId, const std::string& nonceStr, const std::string& timeStamp,
             const std::string& sign);
  void AlipaySubmitOrder(const std::string& orderInfo);
  void InstallAllApk(const std::string& cachePath);
  void InstallAllApk1(const std::string& cachePath);
  bool CheckAlreadyAPK();
  void GoApk();

  // --- Offered with no caller ---
  void Login();
  void Logout();
  void ShowUserCenter();
  void SwitchAccount();
  void ShowPlatformToolbar();
  void HidePlatformToolbar();
  void ShowPausePage();
  void ShowExitPage();
  void AntiAddiction();
  void RealNameRegist();
  void ClickBack();
  void SubmitUserInfo();
  void JumpToWX();
  bool IsLoginned();
  bool IsReady();
  void SetUserName(const std::string& username);
  void SetUserId(const std::string& userId);
  void SetAccessToken(const std::string& accessToken);
  void SetNotifyUri(const std::string& notifyUri);
  void SetBalance(const std::string& balance);
  void SetVipLevel(const std::string& vipLevel);
  void SetRoleLevel(const std::string& roleLevel);
  void SetUnionName(const std::string& unionName);
  void SetRoleName(const std::string& roleName);
  void SetRoleId(const std::string& roleId);
  void SetServerName(const std::string& serverName);
  void SetServerId(const std::string& serverId);
  void Log(const std::string& logStr);
  void OnRegisterSuccess(const std::string& userId);
  void OnLoginSuccess(const std::string& userId);
  void OnPaySuccess(const std::string& userId, const std::string& orderId, int fen,
                    const std::string& currency);
  void ShowPayView(const std::string& productDesc, int moneyInFen, int productId,
                   const std::string& serverId);
  void ShowPayView(const std::string& productDesc, int moneyInFen, int productId,
                   const std::string& serverId, const std::string& userId);
  void ShowOppoPayView(const std::string& productDesc, int moneyInFen, int productId,
                       const std::string& serverId, int num, const std::string& isYueka);

  std::shared_ptr<engine::HostObject> mAndroidJavaObject;
  std::shared_ptr<engine::HostObject> mQuibJavaObject;

 private:
  void CallQuib(const std::string& method, const std::vector<engine::HostArg>& args = {});
};
