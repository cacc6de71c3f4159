#pragma once
// Settings: what the client remembers about its user between runs - speech speed and voice,
// music volume, two play counters, the introduction flag and the data of the last account login.
//
// Every value is a field of the one instance and is mirrored under a fixed key: the login token
// and the password in the protected store for secrets (engine::SecretStore), everything else in
// the preferences store (engine::Preferences). A storing setter writes its key and flushes the
// store at once. Secrets are never logged; ClearLogin deletes them from both stores and wipes
// them from memory (ForgetSecrets), so nothing of a logged-out account stays readable.
//
// Values that earlier releases left in the preferences store under "KEY_TOKEN" or
// "KEY_PASSWORD" are moved to the protected store by MigrateSecrets, which the composition root
// runs at start, before the first frame (Init runs it again). A plain copy is removed whenever the
// protected store holds the key, also when a move was interrupted after the protected write.
//
// Main thread only.

#include <string>

#include "engine/Event.h"
#include "shell/WXUserInfo.h"

class Settings {
 public:
  // The settings were saved (local notifications are scheduled anew).
  static engine::Event<> OnSaved;
  // The stored login was deleted (the mount list of the role is forgotten).
  static engine::Event<> OnLoginCleared;

  static constexpr const char* KEY_TTS_SPEED = "KEY_TTS_SPEED";
  static constexpr const char* KEY_TTS_SPEAKER = "KEY_TTS_SPEAKER";
  static constexpr const char* KEY_MUSIC_VOLUME = "KEY_MUSIC_VOLUME";
  static constexpr const char* KEY_USERNAME = "KEY_USERNAME";
  static constexpr const char* KEY_PASSWORD = "KEY_PASSWORD";
  static constexpr const char* KEY_PLAY_OPENING_CG_TIMES = "KEY_PLAY_OPENING_CG_TIMES";
  static constexpr const char* KEY_PLAY_COMMON_GUIDE_TIMES = "KEY_PLAY_COMMON_GUIDE_TIMES";
  static constexpr const char* KEY_WX_OPENID = "KEY_WX_OPENID";
  static constexpr const char* KEY_WX_UNIONID = "KEY_WX_UNIONID";
  static constexpr const char* KEY_WX_SEX = "KEY_WX_SEX";
  static constexpr const char* KEY_WX_CITY = "KEY_WX_CITY";
  static constexpr const char* KEY_WX_PROVINCE = "KEY_WX_PROVINCE";
  static constexpr const char* KEY_WX_LANGUAGE = "KEY_WX_LANGUAGE";
  static constexpr const char* KEY_WX_NICKNAME = "KEY_WX_NICKNAME";
  static constexpr const char* KEY_SMS_PHONE = "KEY_SMS_PHONE";
  static constexpr const char* KEY_LOGIN_TYPE = "KEY_LOGIN_TYPE";
  static constexpr const char* KEY_INTRO_NUM = "KEY_INTRO_NUM";
  static constexpr const char* KEY_TOKEN = "KEY_TOKEN";

  static Settings& Instance();
  // A fresh instance with the initial values (tests); the stores are not touched.
  static void Reset();

  void Init();
  // The speed of the command line (--speech-rate, 1..10; 0: none), applied by Init as the
  // settings panel applies a speed.
  void UseRunSpeed(int rate) { mRunSpeed = rate; }
  // Moves the secrets an earlier release left in the preferences store to the protected store
  // and deletes every plain copy of a key the protected store holds, then flushes the
  // preferences when anything was removed. A value the protected store cannot keep on disk
  // stays where it is (with a log line naming the key) rather than being lost.
  static void MigrateSecrets();

  void SetTTSSpeed(int ttsSpeed, bool save);
  int GetTTSSpeed() const { return mTTSSpeed; }
  void SetTTSSpeaker(int speaker);
  int GetTTSSpeaker() const { return mTTSSpeaker; }
  void SetMusicVolume(float musicVolume);
  float GetMusicVolume() const { return mMusicVolume; }

  void SaveSettings();
  void SetNotification();

  bool CanAutoLogin() const { return mCanAutoLogin; }
  const std::string& GetUsername() const { return mUsername; }
  const std::string& GetPassword() const { return mPassword; }
  const std::string& GetToken() const { return mToken; }
  void SaveUserInfo(const std::string& username, const std::string& password);
  void SaveUsername(const std::string& username);
  void SetToken(const std::string& token);
  void SaveLoginType(int loginType);
  int GetLoginType() const { return mLoginType; }
  void SaveWXUserInfo(const auth::msg::client::WXUserInfo& wxUserInfo);
  const auth::msg::client::WXUserInfo& GetWXUserInfo() const { return mWXUserInfo; }
  void SaveSMSUserInfo(const std::string& smsUserInfo);
  const std::string& GetSMSUserInfo() const { return mSMSUserInfo; }

  void SetPlayOpeningCgTimes(int times);
  void SetPlayCommonGuideTimes(int times);
  int GetPlayOpeningCgTimes() const { return mPlayOpeningCgTimes; }
  int GetPlayCommonGuideTimes() const { return mPlayCommonGuideTimes; }
  void SetIntroNum(int num);
  int GetIntroNum() const { return mIntroNum; }

  // Forgets the stored login: deletes its keys (secrets from both stores), wipes the token and
  // the password from memory and forgets the ridden mount. Speed, voice, volume, counters and
  // the introduction flag stay.
  void ClearLogin();
  // Overwrites and empties the token and the password held in memory (also for logouts that
  // keep the stored login).
  void ForgetSecrets();
  // Reads the stored token again from the protected store after a logout forgot it in memory;
  // false when none is stored.
  bool RestoreToken();

 private:
  Settings() = default;
  // Reads a secret from the protected store; false when it holds none.
  static bool ReadSecret(const char* key, std::string& out);

  int mRunSpeed = 0;
  int mTTSSpeed = 5;  // the middle of 1..10: a first start is neither slow nor hurried
  float mMusicVolume = 0;
  std::string mUsername;
  std::string mPassword;
  int mTTSSpeaker = 0;
  int mPlayOpeningCgTimes = 0;
  int mPlayCommonGuideTimes = 0;
  auth::msg::client::WXUserInfo mWXUserInfo;
  std::string mSMSUserInfo;
  int mLoginType = 0;
  int mIntroNum = 0;
  std::string mToken;
  bool mCanAutoLogin = false;
};
