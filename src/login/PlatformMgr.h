// PlatformMgr: which platform the client runs on and under which distribution channel, the
// login data of the test platform, the session of a web-permit login, and the place of the
// platform hooks (user centre, pay view, toolbar, pause and exit pages, log-in and pay
// notifications), which are empty here: the platform's services are reached through the Android
// host bridge.
//
// The platform id is 0 (the test platform) until Init, 2 (Android) after it; the test platform
// is in force only where Init is not run (tests and the audio test scene). The test user name
// is the setting KEY_TEST_USERNAME, whose default is kDefaultTestUserName.
//
// Secrets: the typed password (userpwd) and the permit session are never logged.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Octets.h"
#include "engine/Routine.h"
#include "login/AuthMsg.h"

namespace Share {
class Conf;
}

class PlatformMgr {
 public:
  static constexpr const char* MessagerName = "SdkMessager";
  static constexpr int TXT_PRODUCT_GENERAL_NAME = 508;
  static constexpr int TXT_PRODUCT_NAME_PP_NORMAL = 541;
  static constexpr int TXT_PRODUCT_NAME_PP_YUEKA = 542;
  static constexpr const char* KEY_TEST_USERNAME = "KEY_TEST_USERNAME";
  static constexpr const char* kDefaultTestUserName = "oskaro_tester";

  static PlatformMgr& Instance();
  // A fresh instance (tests).
  static void Reset();

  // Marks the manager started, sets the Android platform and starts the host bridge. (The login
  // row joins the connection's login-finished event to OnLoginFinished.)
  void Init();
  // Channel = key "channel" of section "auth"; a missing key is logged and leaves it empty.
  void initConf(const Share::Conf& conf);
  // Builds the session of the current login road (the web permit on Android; the test
  // platform's login data) and starts the account acceptance. On Android without a session
  // it checks the stored login again (AuthMgr::CheckToken), or, with none stored, offers the
  // choice of login method in place of the login panel.
  void ShowLoginPanel();
  // Asks the host to open the permit login page (the address is never logged here).
  void PermitLogin(const std::string& url);
  void WXLogin();
  bool IsWXAppInstalled();
  void OnPlatformLogoff();
  bool IsReady() const { return true; }
  bool IsLoginned() const { return false; }

  int Platform() const { return mPlatform; }
  // Sets the platform id without starting the host bridge (tests; Init sets Android).
  void SetPlatform(int platform) { mPlatform = platform; }
  bool IsTest() const { return mPlatform == auth::msg::client::PlatformIds::TEST; }
  bool Inited() const { return mInited; }
  const Share::Octets& LoginData() const { return mLoginData; }
  void SetLoginData(const Share::Octets& data) { mLoginData = data; }
  void SetReady() { mIsReady = true; }
  const std::string& Channel() const { return mChannel; }
  void SetChannel(const std::string& channel) { mChannel = channel; }

  // Unix seconds for the permit session key (tests install a fixed clock; none: the system's).
  void SetUnixSecondsSource(std::function<std::int64_t()> source) {
    mUnixSeconds = std::move(source);
  }

  std::string username;
  // Secret: never logged.
  std::string userpwd;
  // Never set: the permit game login sends Channel instead.
  std::string channel;
  int loginType = 0;
  auth::msg::client::WXUserInfo wxUserInfo;
  std::string phone;

  // --- Empty hooks --------------------------------------------------------------------------
  void ShowUserCenter() {}
  void OnPlatformData(const Share::Octets&) {}
  void ShowPayView(const std::string&, int, const std::string&, int) {}
  void ShowPlatformToolbar() {}
  void HidePlatformToolbar() {}
  void ShowPausePage() {}
  void ShowExitPage() {}
  void AntiAddiction() {}
  void RealNameRegist() {}
  void Logout() {}
  void SubmitExtraData() {}
  void ClickBack() {}
  void Exit() {}
  void Log(const std::string&) {}
  void OnLoginFinished(bool) {}
  void OnLoginSuccess(const std::string&) {}
  void OnRegisterSuccess(const std::string&) {}
  void OnPaySuccess(const std::string&, const std::string&, int, const std::string&) {}

 private:
  PlatformMgr() = default;
  static engine::Routine ShowLoginMethods();

  int mPlatform = auth::msg::client::PlatformIds::TEST;
  bool mInited = false;
  bool mIsReady = false;
  Share::Octets mLoginData;
  std::string mChannel;
  std::function<std::int64_t()> mUnixSeconds;
};
