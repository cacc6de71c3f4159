// PreloginPanel: the spoken menu on which a player without a stored login chooses how to prove
// who they are: Sign in with Apple (only where the platform has it), Google Sign-In, a mailbox
// with an emailed code, a web-permit account, and the user agreements (AgreeMentPanel).
//
// The selection starts at the first method that can work on this platform (on the desktop the
// mailbox); the others stay in the list and say, when chosen, that they failed here.
//
// A swipe up on the menu, the top of the login, asks whether to leave the game, as the back key
// does (BackKeyPanel). A double tap starts the selected method and the panel waits in that
// method's stage, ignoring
// selections, double taps and prompts, until the method's result event arrives; the result is
// spoken, then either the menu returns (a failure or a cancel) or the panel gives way to the
// login panel (a success). A failure or a cancel brings the menu back as its text starts, so a
// key pressed while it is said answers at once (the prompt that follows the text is then left
// out). Every show starts in the menu stage, so a panel hidden in the middle of a method never
// comes back deaf. The prompt repeats after
// cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG ms of silence, unless a guide runs (the tip rule
// of shell::SpokenPanel).
//
// The web permit: a GET of AuthMgr::PermitAddr() (headers "c_type", "ai", "device"),
// whose JSON "code" "SUCCESS" hands "data" (the permit page) to the host; the host's page ends
// on an address whose query carries "account" and "ticket". Both must be present and the
// ticket not empty, or the login fails with its spoken text. The ticket and the page addresses
// are never logged.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "audio/TTSInfo.h"
#include "engine/Http.h"
#include "shell/SpokenPanel.h"

class TTSController;

class PreloginPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "PreloginPanel";

  enum class Menu { Apple = 0, MailBox = 1, GoogleSingn = 2, Permit = 3, agreeMent = 4 };
  enum class Stage {
    Menu = 0,
    Apple = 1,
    MailBoxLogin = 2,
    GoogleLogin = 3,
    SMSLoginSuccess = 4,
    PermitLogin = 5
  };

  static constexpr int MENU_LEVEL = 0;
  static constexpr int TTS_MENU_APPLE_LOGIN = 1823;
  static constexpr int TTS_SELECT_LOGIN = 1824;
  static constexpr int TTS_NOT_INSTALL_APPLE = 1825;
  static constexpr int TTS_WEIXIN_ERR_CODE_1 = 1826;
  static constexpr int TTS_WEIXIN_LOGIN_SUCESS = 1834;
  static constexpr int TTS_MENU_MAILBOX_LOGIN = 1835;
  static constexpr int TTS_SMS_LOGIN_SUCESS = 1836;
  static constexpr int TTS_MAILBOX_ERROR = 1849;
  static constexpr int TTS_MAILBOX_SEND_ERROR = 1850;
  static constexpr int TTS_MAILBOX_LOGIN_SUCCESS = 1851;
  static constexpr int TTS_MAILBOX_LOGIN_DEFEAT = 1852;
  static constexpr int TTS_MAILBOX_INPUT_CANCEL = 1853;
  static constexpr int TTS_MAILBOXCAPTCHA_INPUT_CANCEL = 1854;
  static constexpr int TTS_APPLE_LOGIN_SUCCESS = 1855;
  static constexpr int TTS_APPLE_LOGIN_DEFEAT = 1856;
  static constexpr int TTS_GOOGLE_LOGIN = 1857;
  static constexpr int TTS_GOOGLE_LOGIN_SUCCESS = 1858;
  static constexpr int TTS_GOOGLE_LOGIN_DEFEAT = 1859;
  static constexpr int TTS_GOOGLE_LOGIN_CANCEL = 1860;
  static constexpr int TTS_AGREEMENT = 8363;
  static constexpr int TTS_PERMIT_LOGIN = 10942;
  static constexpr int TTS_PERMIT_LOGIN_SUCCESS = 10943;
  static constexpr int TTS_PERMIT_LOGIN_BACK = 10944;
  static constexpr int TTS_PERMIT_LOGIN_FAIL = 10945;
  // The permit request gives up after this long (the failure returns to the menu).
  static constexpr int kPermitTimeoutMs = 45000;

  // Review builds offer no web permit (the root sets it from its review flag).
  static void SetReview(bool review) { sReview = review; }
  // Whether Sign in with Apple is on this platform (never on this client's platforms).
  static bool AppleSupported() { return false; }
  // Whether Google Sign-In is on this platform: no platform of this client (the desktop host
  // among them) has its kit, and AuthMgr::SinginWithGoogle fails at once.
  static bool GoogleSupported() { return false; }
  // Whether the entry's method can work on this platform.
  static bool WorksHere(Menu kind);

  Stage GetStage() const { return mStage; }
  int MenuIndex() const { return mMenuIndex; }
  const std::vector<Menu>& Entries() const { return mListMenu; }
  bool ChangeAccount() const { return changeAccount; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override;
  void OnDestroyed() override;
  // The prompt again, from its start.
  void RepeatTip() override;

 private:
  void BuildMenu();
  void tips();
  TTSInfoPtr Speak(const std::string& text);
  void OnSelect(int index);
  void OnSwipe(const engine::Gesture& g);
  void OnDoubleTap();
  void tipsBackToMenu(const std::string& text);
  void BackToMenu(int textId);
  void Success(int textId);
  void RequestPermit(const std::string& url);
  void OnPermitAnswer(const engine::HttpResponse& r);
  void OnPermitLoginSuccess(const std::string& address);
  void OnPermitBack();
  void OnEndInputMailBox(int code);

  // The back key's question whether to leave the game.
  static constexpr const char* kBackKeyPanel = "BackKeyPanel";
  // The routine that says the prompt once a back-to-the-menu text has been said.
  static constexpr const char* kBackToMenuWait = "BackToMenu";
  static inline bool sReview = false;

  bool mFirstTime = true;
  // Below 0 until the menu is first built: then the first method that works here.
  int mMenuIndex = -1;
  std::vector<int> mListMenuTTS;
  std::vector<Menu> mListMenu;
  Stage mStage = Stage::Menu;
  bool changeAccount = false;

  std::shared_ptr<engine::HttpCall> mPermitCall;
};
