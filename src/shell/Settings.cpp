/*
 * Keeps the user's settings and login in one lazily made instance backed by two stores. Init loads
 * the stored values over the field defaults, then sends volume, speed and speaker through their
 * own setters so that the audio side gets them too. SaveSettings writes a group of fields at once
 * and raises OnSaved. ForgetSecrets clears only memory, so RestoreToken can read the token back
 * afterwards; after ClearLogin there is nothing left to read.
 */
#include "shell/Settings.h"

#include <memory>
#include <optional>

#include "audio/AudioController.h"
#include "audio/TTSController.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resets.h"
#include "engine/SecretStore.h"

namespace {

std::unique_ptr<Settings>& Slot() {
  static std::unique_ptr<Settings> s;
  return s;
}

engine::Preferences& Prefs() {
  return engine::Preferences::Instance();
}
engine::SecretStore& Secrets() {
  return engine::SecretStore::Instance();
}

// For setters of a single key; methods that write several keys use Prefs() directly and flush
// once.
void StoreInt(const char* key, int value) {
  Prefs().SetInt(key, value);
  Prefs().Save();
}

void StoreString(const char* key, const std::string& value) {
  Prefs().SetString(key, value);
  Prefs().Save();
}

// Overwrites the characters before the text is dropped, so the secret does not linger in the
// freed block.
void Wipe(std::string& s) {
  // Writing through volatile keeps the compiler from dropping these stores as dead, since the text
  // is not read again.
  volatile char* p = s.data();
  for (size_t i = 0; i < s.size(); ++i) p[i] = '\0';
  s.clear();
  s.shrink_to_fit();
}

}  // namespace

Settings& Settings::Instance() {
  auto& s = Slot();
  if (!s) s.reset(new Settings());
  return *s;
}

// A reference kept from Instance() dangles after this, because the old object is destroyed.
void Settings::Reset() {
  auto& s = Slot();
  if (s) s->ForgetSecrets();
  s.reset(new Settings());
  // The events are static and outlive the instance, so their listeners have to be dropped
  // separately.
  OnSaved.Clear();
  OnLoginCleared.Clear();
}
const engine::Resets::Entry kResetEntry("Settings", engine::Resets::kShell, &Settings::Reset);

bool Settings::ReadSecret(const char* key, std::string& out) {
  std::optional<std::string> v = Secrets().Get(key);
  if (!v) return false;
  out = std::move(*v);
  return true;
}

void Settings::MigrateSecrets() {
  engine::Preferences& p = Prefs();
  bool removed = false;
  for (const char* key : {KEY_PASSWORD, KEY_TOKEN}) {
    if (!p.HasKey(key)) continue;
    // The protected copy wins: it is the newer one (a move that stopped after writing it
    // leaves the plain one behind).
    if (!Secrets().Has(key)) Secrets().Set(key, p.GetString(key));
    // Only a copy that has reached the protected file replaces the plain one.
    if (!Secrets().OnDisk()) {
      engine::Log::Error(std::string("[Settings.MigrateSecrets] ") + key +
                         " could not be written to the protected store; left in the preferences");
      // The plain copy stays, so the next run of this method takes up the key again.
      continue;
    }
    p.DeleteKey(key);
    removed = true;
  }
  if (removed) p.Save();
}

void Settings::Init() {
  // The engine's graphics quality level would be set to 0 here; this host draws no scene.
  engine::Preferences& p = Prefs();
  // Has to come before the ReadSecret calls below, which look only in the protected store: a
  // password still in the preferences would be missed.
  MigrateSecrets();

  const bool hasUsername = p.HasKey(KEY_USERNAME);
  if (hasUsername) mUsername = p.GetString(KEY_USERNAME);
  std::string password;
  if (ReadSecret(KEY_PASSWORD, password)) {
    // Both halves are needed: a password without a stored username is loaded but leaves this
    // false.
    mCanAutoLogin = hasUsername;
    mPassword = std::move(password);
  }

  // An absent key keeps the field's initial value, so a first start goes on with volume 0 and
  // speed 5.
  if (p.HasKey(KEY_MUSIC_VOLUME)) mMusicVolume = p.GetFloat(KEY_MUSIC_VOLUME);
  if (p.HasKey(KEY_TTS_SPEED)) mTTSSpeed = p.GetInt(KEY_TTS_SPEED);
  if (p.HasKey(KEY_TTS_SPEAKER)) mTTSSpeaker = p.GetInt(KEY_TTS_SPEAKER);
  if (p.HasKey(KEY_PLAY_OPENING_CG_TIMES))
    mPlayOpeningCgTimes = p.GetInt(KEY_PLAY_OPENING_CG_TIMES);
  if (p.HasKey(KEY_PLAY_COMMON_GUIDE_TIMES))
    mPlayCommonGuideTimes = p.GetInt(KEY_PLAY_COMMON_GUIDE_TIMES);
  if (p.HasKey(KEY_WX_OPENID)) mWXUserInfo.openId = p.GetString(KEY_WX_OPENID);
  if (p.HasKey(KEY_WX_UNIONID)) mWXUserInfo.unionId = p.GetString(KEY_WX_UNIONID);
  if (p.HasKey(KEY_WX_SEX)) mWXUserInfo.sex = p.GetInt(KEY_WX_SEX);
  if (p.HasKey(KEY_WX_CITY)) mWXUserInfo.city = p.GetString(KEY_WX_CITY);
  if (p.HasKey(KEY_WX_PROVINCE)) mWXUserInfo.province = p.GetString(KEY_WX_PROVINCE);
  if (p.HasKey(KEY_WX_LANGUAGE)) mWXUserInfo.language = p.GetString(KEY_WX_LANGUAGE);
  if (p.HasKey(KEY_LOGIN_TYPE)) mLoginType = p.GetInt(KEY_LOGIN_TYPE);
  if (p.HasKey(KEY_INTRO_NUM)) mIntroNum = p.GetInt(KEY_INTRO_NUM);
  if (p.HasKey(KEY_SMS_PHONE)) mSMSUserInfo = p.GetString(KEY_SMS_PHONE);
  std::string token;
  if (ReadSecret(KEY_TOKEN, token)) mToken = std::move(token);

  // These setters also store what they are given, so the three keys exist after the first start
  // even if the user changed nothing. With 5 saved and a run speed of 8, 8 is applied and stored,
  // and later runs start from it.
  SetMusicVolume(mMusicVolume);
  // A speed given on the command line (--speech-rate) is set as the settings panel sets it.
  SetTTSSpeed(mRunSpeed > 0 ? mRunSpeed : mTTSSpeed, true);
  SetTTSSpeaker(mTTSSpeaker);
}

void Settings::SetTTSSpeed(int ttsSpeed, bool save) {
  if (TTSController* tts = TTSController::Instance()) tts->SetSpeed(ttsSpeed);
  mTTSSpeed = ttsSpeed;
  // Passes speed and speaker as a pair, and does so whether or not a controller exists, unlike the
  // call above.
  TTSController::UseSavedVoice(mTTSSpeed, mTTSSpeaker);
  // Without `save` the new speed lives in memory until SaveSettings writes it.
  if (save) StoreInt(KEY_TTS_SPEED, mTTSSpeed);
}

void Settings::SetTTSSpeaker(int speaker) {
  mTTSSpeaker = speaker;
  TTSController::UseSavedVoice(mTTSSpeed, mTTSSpeaker);
  StoreInt(KEY_TTS_SPEAKER, mTTSSpeaker);
  if (TTSController* tts = TTSController::Instance()) tts->SetSpeaker(speaker);
}

void Settings::SetMusicVolume(float musicVolume) {
  mMusicVolume = musicVolume;
  Prefs().SetFloat(KEY_MUSIC_VOLUME, mMusicVolume);
  Prefs().Save();
  if (AudioController* ac = AudioController::Instance()) ac->SetMusicVolume(musicVolume);
}

void Settings::SaveSettings() {
  engine::Preferences& p = Prefs();
  p.SetInt(KEY_TTS_SPEED, mTTSSpeed);
  p.SetInt(KEY_TTS_SPEAKER, mTTSSpeaker);
  p.SetFloat(KEY_MUSIC_VOLUME, mMusicVolume);
  // A login that was never made is not written: an empty user id and password on disk would
  // make the next start try to log in automatically with nothing.
  if (!mUsername.empty()) p.SetString(KEY_USERNAME, mUsername);
  if (!mPassword.empty()) Secrets().Set(KEY_PASSWORD, mPassword);
  p.SetInt(KEY_PLAY_OPENING_CG_TIMES, mPlayOpeningCgTimes);
  p.SetInt(KEY_PLAY_COMMON_GUIDE_TIMES, mPlayCommonGuideTimes);
  p.Save();
  // Comes after the flush, so listeners find the new values already stored.
  SetNotification();
}

void Settings::SetNotification() {
  OnSaved.Raise();
}

void Settings::SaveUserInfo(const std::string& username, const std::string& password) {
  mUsername = username;
  mPassword = password;
  Prefs().SetString(KEY_USERNAME, mUsername);
  Secrets().Set(KEY_PASSWORD, mPassword);
  Prefs().Save();
}

void Settings::SaveUsername(const std::string& username) {
  mUsername = username;
  StoreString(KEY_USERNAME, mUsername);
}

void Settings::SetToken(const std::string& token) {
  mToken = token;
  Secrets().Set(KEY_TOKEN, mToken);
}

void Settings::SaveLoginType(int loginType) {
  // Only 3 to 6 are kept; 2 or 7 returns here and leaves both the field and the stored type
  // unchanged.
  if (loginType < 3 || loginType > 6) return;
  mLoginType = loginType;
  StoreInt(KEY_LOGIN_TYPE, mLoginType);
}

void Settings::SaveWXUserInfo(const auth::msg::client::WXUserInfo& wxUserInfo) {
  mWXUserInfo = wxUserInfo;
  engine::Preferences& p = Prefs();
  p.SetString(KEY_WX_OPENID, mWXUserInfo.openId);
  p.SetString(KEY_WX_UNIONID, mWXUserInfo.unionId);
  p.SetInt(KEY_WX_SEX, mWXUserInfo.sex);
  p.SetString(KEY_WX_CITY, mWXUserInfo.city);
  p.SetString(KEY_WX_PROVINCE, mWXUserInfo.province);
  p.SetString(KEY_WX_LANGUAGE, mWXUserInfo.language);
  p.SetString(KEY_WX_NICKNAME, mWXUserInfo.nickname);
  p.Save();
}

void Settings::SaveSMSUserInfo(const std::string& smsUserInfo) {
  mSMSUserInfo = smsUserInfo;
  StoreString(KEY_SMS_PHONE, mSMSUserInfo);
}

void Settings::SetPlayOpeningCgTimes(int times) {
  mPlayOpeningCgTimes = times;
  StoreInt(KEY_PLAY_OPENING_CG_TIMES, times);
}

void Settings::SetPlayCommonGuideTimes(int times) {
  mPlayCommonGuideTimes = times;
  StoreInt(KEY_PLAY_COMMON_GUIDE_TIMES, times);
}

void Settings::SetIntroNum(int num) {
  mIntroNum = num;
  StoreInt(KEY_INTRO_NUM, num);
}

void Settings::ClearLogin() {
  engine::Preferences& p = Prefs();
  p.DeleteKey(KEY_LOGIN_TYPE);
  p.DeleteKey(KEY_WX_OPENID);
  p.DeleteKey(KEY_WX_UNIONID);
  p.DeleteKey(KEY_WX_SEX);
  p.DeleteKey(KEY_WX_CITY);
  p.DeleteKey(KEY_WX_PROVINCE);
  p.DeleteKey(KEY_WX_LANGUAGE);
  p.DeleteKey(KEY_SMS_PHONE);
  p.DeleteKey(KEY_USERNAME);
  // The plain copies must go too: MigrateSecrets would otherwise move a leftover one back into the
  // protected store at the next start.
  p.DeleteKey(KEY_PASSWORD);
  Secrets().Delete(KEY_PASSWORD);
  p.DeleteKey(KEY_TOKEN);
  Secrets().Delete(KEY_TOKEN);
  // The preferences reach the disk with the next flush; the protected store writes through.
  ForgetSecrets();
  mCanAutoLogin = false;
  // Raised last, so a listener that asks finds no token, no password and CanAutoLogin() false.
  OnLoginCleared.Raise();
}

void Settings::ForgetSecrets() {
  Wipe(mToken);
  Wipe(mPassword);
}

bool Settings::RestoreToken() {
  std::string token;
  if (!ReadSecret(KEY_TOKEN, token)) return false;
  mToken = std::move(token);
  // A stored but empty token counts as none: ReadSecret succeeds, yet the answer is false.
  return !mToken.empty();
}

engine::Event<> Settings::OnSaved{"Settings.OnSaved"};
engine::Event<> Settings::OnLoginCleared{"Settings.OnLoginCleared"};
