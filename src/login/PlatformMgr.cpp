/*
 * Keeps the platform id, channel and login data in one instance built on first use, and chooses
 * the road a login takes. ShowLoginPanel either starts the account acceptance at once, or first
 * sends the player through a check of the stored login or the choice of method. The permit and WX
 * calls pass straight to the Android bridge. Until Init runs the platform is the test one, so Init
 * has to come before ShowLoginPanel for a real login.
 */
#include "login/PlatformMgr.h"

#include <chrono>
#include <memory>

#include "app/AndroidSDKInterface.h"
#include "engine/Conf.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Marshal.h"
#include "engine/Preferences.h"
#include "engine/Resets.h"
#include "login/AuthMgr.h"
#include "login/OnlineMgr.h"
#include "shell/Settings.h"
#include "ui/ViewManager.h"

namespace {
// Holding the instance by pointer lets Reset destroy it and the next Instance() build another, so
// no reference to the manager may be kept across a Reset.
std::unique_ptr<PlatformMgr>& Slot() {
  static std::unique_ptr<PlatformMgr> instance;
  return instance;
}
}  // namespace

PlatformMgr& PlatformMgr::Instance() {
  auto& slot = Slot();
  // The constructor is private, which rules out make_unique here.
  if (!slot) slot.reset(new PlatformMgr());
  return *slot;
}

void PlatformMgr::Reset() {
  Slot().reset();
}
const engine::Resets::Entry kResetEntry("PlatformMgr", engine::Resets::kLogin, &PlatformMgr::Reset);

void PlatformMgr::Init() {
  mInited = true;
  // Set before the bridge starts, so code run by its Init already finds IsTest() false.
  mPlatform = auth::msg::client::PlatformIds::ANDROID;
  AndroidSDKInterface::Instance().Init();
}

void PlatformMgr::initConf(const Share::Conf& conf) {
  try {
    mChannel = conf.getProperty("auth", "channel");
  } catch (const std::exception& e) {
    // Drops the channel of an earlier call, so a failed read cannot leave an old value in force.
    mChannel.clear();
    engine::Log::Error(std::string("[PlatformMgr.initConf] section \"auth\" lacks \"channel\": ") +
                       e.what());
  }
}

void PlatformMgr::ShowLoginPanel() {
  AuthMgr& auth = AuthMgr::Ins();
  if (!IsTest()) {
    Settings& settings = Settings::Instance();
    // The permit road is let past without a session because it makes its own below. Other login
    // types need one already.
    if (settings.GetLoginType() != auth::msg::client::LoginType::Permit && !auth.IsAuth()) {
      // No session (a logout forgot it): accepting no account would send a game login without
      // a user id. The stored login proves the account again, as at a start; without one the
      // player chooses how to log in.
      if (settings.RestoreToken() && !settings.GetUsername().empty()) {
        engine::Log::Info("[PlatformMgr.ShowLoginPanel] the stored login is checked again");
        auth.CheckToken();
      } else {
        engine::Log::Info("[PlatformMgr.ShowLoginPanel] no stored login: the choice of method");
        engine::Routines::Start(ShowLoginMethods(), "PlatformMgr.ShowLoginMethods");
      }
      // Leaves before auth.Start(): neither the token check nor the method menu has produced a
      // session yet.
      return;
    }
    // A login of another type that already has a session skips this block and goes on to Start
    // with that session unchanged.
    if (settings.GetLoginType() == auth::msg::client::LoginType::Permit) {
      loginType = auth::msg::client::LoginType::Permit;
      username = auth.PermitAccount;
      // The session key is the time in whole seconds as decimal text: an installed clock returning
      // 90 gives "90".
      std::int64_t seconds = mUnixSeconds ? mUnixSeconds()
                                          : std::chrono::duration_cast<std::chrono::seconds>(
                                                std::chrono::system_clock::now().time_since_epoch())
                                                .count();
      auth.SetAuth(username, std::to_string(seconds));
    }
  } else if (mLoginData.is_empty()) {
    // Built only when no login data is present, so data given through SetLoginData is kept. The
    // device identifier is written first and an empty string second; a reader has to take them in
    // that order.
    Share::Octets data;
    Share::write_value(data, engine::Device::UniqueIdentifier());
    Share::write_value(data, std::string());
    mLoginData = data;
    username = engine::Preferences::Instance().GetString(KEY_TEST_USERNAME, kDefaultTestUserName);
  }
  auth.Start();
}

// Static, so the suspended routine holds no pointer to the manager and can outlive a Reset.
engine::Routine PlatformMgr::ShowLoginMethods() {
  // After the show that asked has ended: the login panel gives way to the method menu.
  co_await engine::NextFrame();
  ViewManager& views = ViewManager::GetInstance();
  views.Destroy("LoginPanel");
  views.ShowView("PreloginPanel");
}

void PlatformMgr::PermitLogin(const std::string& url) {
  AndroidSDKInterface::Instance().PermitLogin(url);
}

void PlatformMgr::WXLogin() {
  AndroidSDKInterface::Instance().WXLogin();
}

bool PlatformMgr::IsWXAppInstalled() {
  return AndroidSDKInterface::Instance().IsWXAppInstalled();
}

void PlatformMgr::OnPlatformLogoff() {
  // Cancelled before the logout, so whatever DoLogout sets off runs after the authorisation has
  // been withdrawn.
  AuthMgr::Ins().CancelAuth();
  OnlineMgr::Ins().DoLogout();
}
