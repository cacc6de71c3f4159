// User settings: round trips through the preferences store and the protected store across
// restarts, the secrets' home, the login type filter and what ClearLogin forgets.

#include <sstream>

#include "ShellTestEnv.h"
#include "login/OnlineMgr.h"

namespace settings_test {

namespace {

using engine::Preferences;
using engine::SecretStore;

// Checks Settings from both sides: S() goes through its own methods, while P() and Sec() read or
// prepare the two stores behind it. Restart() drops all three singletons and reopens the stores
// from their files, so what a test reads afterwards had really been written to disk. The accessors
// ask for the instance on each call because Restart() replaces it, so a reference kept across a
// restart must not be used. The inherited `calls` list shows which voice settings and
// announcements an action caused, in order, and is cleared just before the action under test.
class SettingsTest : public ShellTest {
 protected:
  Settings& S() { return Settings::Instance(); }
  Preferences& P() { return Preferences::Instance(); }
  SecretStore& Sec() { return SecretStore::Instance(); }
};

TEST_F(SettingsTest, FirstStartAppliesAndWritesTheDefaults) {
  // Moves the volume off its default first, so the 0 below can only come from Init.
  ac->SetMusicVolume(-3);
  S().Init();
  EXPECT_EQ(ac->MusicVolume(), 0.0f);
  EXPECT_EQ(calls, (shelltest::Calls{"speed(5)", "speaker(0)"}));
  EXPECT_EQ(S().GetTTSSpeed(), 5);  // the middle speed, not the slowest
  EXPECT_EQ(S().GetTTSSpeaker(), 0);
  EXPECT_EQ(S().GetMusicVolume(), 0.0f);
  EXPECT_FALSE(S().CanAutoLogin());
  EXPECT_EQ(S().GetUsername(), "");
  EXPECT_EQ(S().GetToken(), "");
  EXPECT_EQ(S().GetLoginType(), 0);

  Restart();
  // The whole key list is compared: a first start writes these three and no login, guide or intro
  // key.
  EXPECT_EQ(P().Keys(),
            (std::vector<std::string>{"KEY_MUSIC_VOLUME", "KEY_TTS_SPEAKER", "KEY_TTS_SPEED"}));
  EXPECT_EQ(P().GetInt("KEY_TTS_SPEED"), 5);
}

TEST_F(SettingsTest, ASpeedGivenOnTheCommandLineIsSetAndKept) {
  S().Init();
  S().SetTTSSpeed(3, true);
  Restart();
  calls.clear();
  // Must follow Restart, which resets Settings, and precede Init, which applies it. The stored 3
  // loses to 9.
  S().UseRunSpeed(9);
  ac->SetMusicVolume(-3);
  S().Init();
  EXPECT_EQ(ac->MusicVolume(), 0.0f);
  EXPECT_EQ(calls, (shelltest::Calls{"speed(9)", "speaker(0)"}));
  EXPECT_EQ(S().GetTTSSpeed(), 9);
  Restart();
  // No run speed is given this time, so 9 can only come from the store.
  S().Init();
  EXPECT_EQ(S().GetTTSSpeed(), 9);
}

TEST_F(SettingsTest, EveryStoredValueComesBackAfterARestart) {
  S().Init();
  // The values set here differ from what a first start gives, so a value that was not stored shows
  // up as a mismatch.
  S().SetTTSSpeed(7, true);
  S().SetTTSSpeaker(1);
  S().SetMusicVolume(-20.5f);
  S().SetPlayOpeningCgTimes(2);
  S().SetPlayCommonGuideTimes(3);
  S().SetIntroNum(1);
  S().SaveUserInfo("user-1", "pw-1");
  S().SetToken("tok-1");
  S().SaveLoginType(6);
  S().SaveSMSUserInfo("86_13800000000");

  Restart();
  calls.clear();
  ac->SetMusicVolume(0);
  S().Init();
  EXPECT_EQ(S().GetTTSSpeed(), 7);
  EXPECT_EQ(S().GetTTSSpeaker(), 1);
  EXPECT_FLOAT_EQ(S().GetMusicVolume(), -20.5f);
  EXPECT_EQ(S().GetPlayOpeningCgTimes(), 2);
  EXPECT_EQ(S().GetPlayCommonGuideTimes(), 3);
  EXPECT_EQ(S().GetIntroNum(), 1);
  EXPECT_EQ(S().GetUsername(), "user-1");
  EXPECT_EQ(S().GetPassword(), "pw-1");
  EXPECT_EQ(S().GetToken(), "tok-1");
  EXPECT_EQ(S().GetLoginType(), 6);
  EXPECT_EQ(S().GetSMSUserInfo(), "86_13800000000");
  EXPECT_TRUE(S().CanAutoLogin());
  EXPECT_FLOAT_EQ(ac->MusicVolume(), -20.5f);
  EXPECT_EQ(calls, (shelltest::Calls{"speed(7)", "speaker(1)"}));
}

TEST_F(SettingsTest, TokenAndPasswordLiveOnlyInTheProtectedStore) {
  S().SaveUserInfo("user-1", "secret-password");
  S().SetToken("secret-token");
  S().SaveSettings();
  EXPECT_FALSE(P().HasKey("KEY_PASSWORD"));
  EXPECT_FALSE(P().HasKey("KEY_TOKEN"));
  EXPECT_EQ(Sec().Get("KEY_PASSWORD").value_or(""), "secret-password");
  EXPECT_EQ(Sec().Get("KEY_TOKEN").value_or(""), "secret-token");

  const std::string prefsFile = FileText(PrefsFile());
  // Finding the username proves the file was read. FileText returns an empty string for a file it
  // cannot open, and the two absence checks below would then pass for nothing.
  EXPECT_NE(prefsFile.find("user-1"), std::string::npos);
  EXPECT_EQ(prefsFile.find("secret-password"), std::string::npos);
  EXPECT_EQ(prefsFile.find("secret-token"), std::string::npos);
  // Exactly owner read and write, mode 0600; the mask drops bits outside the permission set, such
  // as set-uid.
  EXPECT_EQ(std::filesystem::status(SecretsFile()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  for (const auto& e : log->Entries()) {
    // Both secrets start with "secret-", so one search covers the two.
    EXPECT_EQ(e.message.find("secret-"), std::string::npos) << e.message;
  }
}

TEST_F(SettingsTest, SecretsLeftInThePreferencesByAnEarlierReleaseMoveToTheProtectedStore) {
  // Written straight to the preferences, because the Settings setters would put the secrets in the
  // protected store.
  P().SetString("KEY_USERNAME", "old-user");
  P().SetString("KEY_PASSWORD", "old-pw");
  P().SetString("KEY_TOKEN", "old-token");
  P().Save();
  Restart();
  S().Init();
  EXPECT_EQ(S().GetToken(), "old-token");
  EXPECT_EQ(S().GetPassword(), "old-pw");
  EXPECT_TRUE(S().CanAutoLogin());

  // Reopening shows that the removal reached the file and not just memory.
  Restart();
  EXPECT_FALSE(P().HasKey("KEY_TOKEN"));
  EXPECT_FALSE(P().HasKey("KEY_PASSWORD"));
  EXPECT_EQ(Sec().Get("KEY_TOKEN").value_or(""), "old-token");
  EXPECT_EQ(FileText(PrefsFile()).find("old-token"), std::string::npos);
  // The protected store wins when both hold a value.
  P().SetString("KEY_TOKEN", "stale");
  P().Save();
  Restart();
  S().Init();
  EXPECT_EQ(S().GetToken(), "old-token");
}

TEST_F(SettingsTest, APlainCopyBesideTheProtectedOneIsRemoved) {
  // A move that stopped after the protected write: both stores hold the secrets.
  Sec().Set("KEY_TOKEN", "new-token");
  Sec().Set("KEY_PASSWORD", "new-pw");
  // The username is no secret: it has to stay in the preferences while its neighbours are removed.
  P().SetString("KEY_USERNAME", "user");
  P().SetString("KEY_TOKEN", "stale-token");
  P().SetString("KEY_PASSWORD", "stale-pw");
  P().Save();
  Restart();
  S().Init();
  EXPECT_EQ(S().GetToken(), "new-token");
  EXPECT_EQ(S().GetPassword(), "new-pw");

  Restart();
  EXPECT_FALSE(P().HasKey("KEY_TOKEN"));
  EXPECT_FALSE(P().HasKey("KEY_PASSWORD"));
  const std::string prefsFile = FileText(PrefsFile());
  EXPECT_EQ(prefsFile.find("stale-"), std::string::npos) << prefsFile;
  EXPECT_EQ(Sec().Get("KEY_TOKEN").value_or(""), "new-token");
  EXPECT_EQ(P().GetString("KEY_USERNAME"), "user");
}

TEST_F(SettingsTest, TheMigrationRemovesEveryPlainCopyWithoutInit) {
  struct Case {
    const char* name;
    bool alreadyProtected;
  };
  // In the second case only the token is already protected; the password still has to move, so
  // both cases end in the same state.
  const Case cases[] = {{"left by an earlier release", false}, {"interrupted move", true}};
  for (const Case& c : cases) {
    // Both cases share the stores, so leftovers of the first would hide a failure in the second.
    Sec().Clear();
    P().DeleteAll();
    if (c.alreadyProtected) Sec().Set("KEY_TOKEN", "plain-token");
    P().SetString("KEY_TOKEN", "plain-token");
    P().SetString("KEY_PASSWORD", "plain-pw");
    P().Save();
    Restart();

    // No Settings.Init and no frame: the start-up has not reached the settings yet.
    Settings::MigrateSecrets();
    // Read before Restart and with no Save here, so MigrateSecrets must have written the file
    // itself.
    EXPECT_EQ(FileText(PrefsFile()).find("plain-"), std::string::npos) << c.name;
    Restart();
    EXPECT_FALSE(P().HasKey("KEY_TOKEN")) << c.name;
    EXPECT_FALSE(P().HasKey("KEY_PASSWORD")) << c.name;
    EXPECT_EQ(Sec().Get("KEY_TOKEN").value_or(""), "plain-token") << c.name;
    EXPECT_EQ(Sec().Get("KEY_PASSWORD").value_or(""), "plain-pw") << c.name;
  }
}

TEST_F(SettingsTest, APlainSecretStaysWhenTheProtectedStoreCannotBeWritten) {
  P().SetString("KEY_TOKEN", "only-copy");
  P().Save();
  // A folder where the protected file belongs: it can be neither read nor replaced.
  std::filesystem::create_directories(SecretsFile());
  Restart();
  S().Init();
  EXPECT_EQ(S().GetToken(), "only-copy");  // usable for this run
  // The error names the key; the loop below checks that the value stays out of the log.
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "[Settings.MigrateSecrets] KEY_TOKEN"));
  for (const auto& e : log->Entries()) {
    EXPECT_EQ(e.message.find("only-copy"), std::string::npos) << e.message;
  }
  Restart();
  S().Init();  // the memory copy of the last run is gone; the plain one was not lost
  EXPECT_EQ(S().GetToken(), "only-copy");
  EXPECT_TRUE(P().HasKey("KEY_TOKEN"));
}

TEST_F(SettingsTest, AutoLoginNeedsBothUserIdAndPassword) {
  struct Case {
    bool username, password, expected;
  };
  // A username alone or a password alone gives false; only the pair gives true.
  const Case cases[] = {{true, false, false}, {false, true, false}, {true, true, true}};
  for (const auto& c : cases) {
    P().DeleteAll();
    P().Save();
    Sec().Clear();
    if (c.username) P().SetString("KEY_USERNAME", "u");
    P().Save();
    if (c.password) Sec().Set("KEY_PASSWORD", "p");
    Restart();
    S().Init();
    EXPECT_EQ(S().CanAutoLogin(), c.expected) << c.username << c.password;
  }
}

TEST_F(SettingsTest, OnlyStoredLoginMethodsAreKept) {
  S().Init();
  // These run before the accepted types, because the checks rely on the type still being 0 and its
  // key still absent.
  const int ignored[] = {0, 1, 2, 7, -1};
  for (int t : ignored) {
    S().SaveLoginType(t);
    EXPECT_EQ(S().GetLoginType(), 0) << t;
    EXPECT_FALSE(P().HasKey("KEY_LOGIN_TYPE")) << t;
  }
  for (int t : {3, 4, 5, 6}) {
    S().SaveLoginType(t);
    EXPECT_EQ(S().GetLoginType(), t);
  }
  Restart();
  // Each accepted type replaced the one before, so the last, 6, is on disk without a SaveSettings
  // call.
  EXPECT_EQ(P().GetInt("KEY_LOGIN_TYPE"), 6);
}

TEST_F(SettingsTest, UnsavedSpeedChangesTheVoiceButNotTheStore) {
  S().Init();
  S().SetTTSSpeed(5, true);
  calls.clear();
  // False means not saved: the engine and the getter change to 1 at once, while the stored 5
  // returns after the restart.
  S().SetTTSSpeed(1, false);
  EXPECT_EQ(calls, (shelltest::Calls{"speed(1)"}));
  EXPECT_EQ(S().GetTTSSpeed(), 1);
  Restart();
  S().Init();
  EXPECT_EQ(S().GetTTSSpeed(), 5);
}

TEST_F(SettingsTest, WeChatProfileComesBackWithoutItsNickname) {
  auth::msg::client::WXUserInfo wx;
  wx.openId = "o1";
  wx.unionId = "u1";
  wx.sex = 2;
  wx.nickname = "nick";
  wx.city = "c";
  wx.province = "p";
  wx.language = "zh_CN";
  S().SaveWXUserInfo(wx);
  EXPECT_EQ(S().GetWXUserInfo().nickname, "nick");
  Restart();
  S().Init();
  const auto& back = S().GetWXUserInfo();
  EXPECT_EQ(back.openId, "o1");
  EXPECT_EQ(back.unionId, "u1");
  EXPECT_EQ(back.sex, 2);
  EXPECT_EQ(back.city, "c");
  EXPECT_EQ(back.province, "p");
  EXPECT_EQ(back.language, "zh_CN");
  // The nickname is written but not loaded: its key holds "nick" while the profile read back has
  // it empty.
  EXPECT_EQ(back.nickname, "");
  EXPECT_EQ(P().GetString("KEY_WX_NICKNAME"), "nick");
}

TEST_F(SettingsTest, ClearLoginForgetsTheLoginAndKeepsTheRest) {
  S().Init();
  S().SetTTSSpeed(8, true);
  S().SetTTSSpeaker(1);
  S().SetMusicVolume(-10);
  S().SetPlayOpeningCgTimes(4);
  S().SetPlayCommonGuideTimes(5);
  S().SetIntroNum(1);
  S().SaveUserInfo("user", "pw");
  S().SetToken("tok");
  S().SaveLoginType(3);
  S().SaveSMSUserInfo("86_1");
  auth::msg::client::WXUserInfo wx;
  wx.openId = "o";
  wx.nickname = "n";
  wx.sex = 1;
  S().SaveWXUserInfo(wx);
  calls.clear();

  S().ClearLogin();
  // The line comes from the recorder's OnLoginCleared handler. As the list holds nothing else, the
  // voice was not set again.
  EXPECT_EQ(calls, (shelltest::Calls{"mount.clear"}));
  // Secrets are gone from memory at once and from the protected store on disk.
  EXPECT_EQ(S().GetToken(), "");
  EXPECT_EQ(S().GetPassword(), "");
  EXPECT_FALSE(S().CanAutoLogin());
  // Checked before any other setter runs, so ClearLogin itself must write this store. The search
  // is case-sensitive, so the key name KEY_TOKEN does not match "tok".
  EXPECT_EQ(FileText(SecretsFile()).find("tok"), std::string::npos);

  S().SetIntroNum(1);  // any setter flushes the deletions
  Restart();
  S().Init();
  EXPECT_EQ(S().GetToken(), "");
  EXPECT_EQ(S().GetUsername(), "");
  EXPECT_EQ(S().GetPassword(), "");
  EXPECT_EQ(S().GetLoginType(), 0);
  EXPECT_EQ(S().GetSMSUserInfo(), "");
  EXPECT_EQ(S().GetWXUserInfo().openId, "");
  EXPECT_EQ(S().GetWXUserInfo().sex, 0);
  // ClearLogin leaves the nickname's key in place, although the rest of the profile is forgotten.
  EXPECT_TRUE(P().HasKey("KEY_WX_NICKNAME"));
  EXPECT_EQ(S().GetTTSSpeed(), 8);
  EXPECT_EQ(S().GetTTSSpeaker(), 1);
  EXPECT_FLOAT_EQ(S().GetMusicVolume(), -10);
  EXPECT_EQ(S().GetPlayOpeningCgTimes(), 4);
  EXPECT_EQ(S().GetPlayCommonGuideTimes(), 5);
  EXPECT_EQ(S().GetIntroNum(), 1);
}

TEST_F(SettingsTest, ClearLoginAlsoRemovesSecretsAnEarlierReleaseLeftInThePreferences) {
  P().SetString("KEY_TOKEN", "legacy");
  P().SetString("KEY_PASSWORD", "legacy-pw");
  // Called without Init, so the plain copies have not been moved yet and must be deleted where
  // they are.
  S().ClearLogin();
  P().Save();
  Restart();
  EXPECT_FALSE(P().HasKey("KEY_TOKEN"));
  EXPECT_FALSE(P().HasKey("KEY_PASSWORD"));
  EXPECT_FALSE(Sec().Has("KEY_TOKEN"));
}

TEST_F(SettingsTest, SaveSettingsWritesOnceAndSchedulesNotifications) {
  S().SaveUserInfo("user", "pw");
  S().SetPlayOpeningCgTimes(1);
  calls.clear();
  S().SaveSettings();
  // Comparing the full list proves one announcement per save and no voice call.
  EXPECT_EQ(calls, (shelltest::Calls{"notifications"}));
  Restart();
  // Init has not run and the speed, speaker, volume and guide count were not set, yet SaveSettings
  // writes their keys too.
  for (const char* key : {"KEY_TTS_SPEED", "KEY_TTS_SPEAKER", "KEY_MUSIC_VOLUME", "KEY_USERNAME",
                          "KEY_PLAY_OPENING_CG_TIMES", "KEY_PLAY_COMMON_GUIDE_TIMES"}) {
    EXPECT_TRUE(P().HasKey(key)) << key;
  }
  EXPECT_EQ(Sec().Get("KEY_PASSWORD").value_or(""), "pw");
}

TEST_F(SettingsTest, SaveSettingsWithoutALoginDoesNotInventOne) {
  S().SaveSettings();
  Restart();
  S().Init();
  // The key itself must be missing; an empty stored username would fail here.
  EXPECT_FALSE(P().HasKey("KEY_USERNAME"));
  EXPECT_FALSE(Sec().Has("KEY_PASSWORD"));
  EXPECT_FALSE(S().CanAutoLogin());
}

}  // namespace

}  // namespace settings_test
