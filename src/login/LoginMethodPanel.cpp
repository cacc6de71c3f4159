#include "login/LoginMethodPanel.h"

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Gestures.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "login/AuthMgr.h"
#include "login/LoginEvent.h"
#include "login/OnlineMgr.h"
#include "login/PageQuery.h"
#include "login/PlatformMgr.h"
#include "shell/ProjectUtils.h"
#include "shell/Settings.h"
#include "ui/GBindings.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

// --- Life cycle ------------------------------------------------------------------------------

void PreloginPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList("PreloginPanel", MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void PreloginPanel::onInit() {
  InitMenuAndList();
}

void PreloginPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  if (param.has_value()) changeAccount = true;
  // A panel hidden while a method ran would otherwise come back ignoring every gesture.
  mStage = Stage::Menu;

  JoinSwipe([this](const engine::Gesture& g) { OnSwipe(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int idx) { OnSelect(idx); });

  Join(LoginEvent::OnWXLoginErrCode, [this](int code) {
    if (code == 0) return;
    if (code <= -1 && code >= -6)
      BackToMenu(TTS_WEIXIN_ERR_CODE_1 + (-code - 1));
    else
      tipsBackToMenu("");
  });
  Join(LoginEvent::OnWXLoginSuccess, [this] { Success(TTS_WEIXIN_LOGIN_SUCESS); });
  Join(LoginEvent::OnSMSLoginSuccess, [this] {
    mStage = Stage::SMSLoginSuccess;
    Success(TTS_SMS_LOGIN_SUCESS);
  });
  Join(LoginEvent::OnEndInputMailBox, [this](int code) { OnEndInputMailBox(code); });
  Join(LoginEvent::OnMailBoxCancel, [this] { BackToMenu(TTS_MAILBOX_INPUT_CANCEL); });
  Join(LoginEvent::OnMailBoxCaptchaCancel, [this] { BackToMenu(TTS_MAILBOXCAPTCHA_INPUT_CANCEL); });
  Join(LoginEvent::OnEndInputMailBoxCaptcha, [this](int code) {
    if (code == 0)
      Success(TTS_MAILBOX_LOGIN_SUCCESS);
    else
      BackToMenu(TTS_MAILBOX_LOGIN_DEFEAT);
  });
  Join(LoginEvent::OnAppleLoginEnd, [this](int code) {
    if (code == 0)
      Success(TTS_APPLE_LOGIN_SUCCESS);
    else
      BackToMenu(TTS_APPLE_LOGIN_DEFEAT);
  });
  Join(LoginEvent::OnGoogleLoginEnd, [this](int code) {
    if (code == 0)
      Success(TTS_GOOGLE_LOGIN_SUCCESS);
    else if (code == -1)
      BackToMenu(TTS_GOOGLE_LOGIN_DEFEAT);
    else if (code == -2)
      BackToMenu(TTS_GOOGLE_LOGIN_CANCEL);
    else if (mStage == Stage::GoogleLogin)
      BackToMenu(TTS_GOOGLE_LOGIN_DEFEAT);  // an unknown end must not leave the player waiting
  });
  Join(LoginEvent::OnPermitLoginSuccess, [this](const std::string& a) { OnPermitLoginSuccess(a); });
  Join(LoginEvent::OnPermitBack, [this] { OnPermitBack(); });

  BuildMenu();
  ShowGrid();
  tips();
}

void PreloginPanel::onHide(ui::ViewType) {
  LeaveAll();
  StopAllRoutines();
  if (mPermitCall) mPermitCall->Cancel();
  mPermitCall.reset();
}

void PreloginPanel::onDestroy() {
  LeaveAll();
  if (mPermitCall) mPermitCall->Cancel();
  mPermitCall.reset();
}

void PreloginPanel::OnDestroyed() {
  // Also when the panel goes with the scene, without the view manager's destroy: the lists and
  // the permit request's answer would reach a panel that is gone.
  onDestroy();
  SpokenPanel::OnDestroyed();
}

void PreloginPanel::RepeatTip() {
  mFirstTime = true;
  tips();
}

// --- Menu ------------------------------------------------------------------------------------

void PreloginPanel::BuildMenu() {
  mFirstTime = true;
  mListMenuTTS.clear();
  mListMenu.clear();
  auto add = [this](int text, Menu kind) {
    mListMenuTTS.push_back(text);
    mListMenu.push_back(kind);
  };
  if (AppleSupported()) add(TTS_MENU_APPLE_LOGIN, Menu::Apple);
  add(TTS_GOOGLE_LOGIN, Menu::GoogleSingn);
  add(TTS_MENU_MAILBOX_LOGIN, Menu::MailBox);
  if (!sReview) add(TTS_PERMIT_LOGIN, Menu::Permit);
  add(TTS_AGREEMENT, Menu::agreeMent);
  const int count = static_cast<int>(mListMenu.size());
  // Before the player has chosen, the selection starts at the first method that can work
  // here; one that cannot stays in the list and says so when chosen.
  if (mMenuIndex < 0 || mMenuIndex >= count) {
    mMenuIndex = 0;
    while (mMenuIndex + 1 < count && !WorksHere(mListMenu[mMenuIndex])) ++mMenuIndex;
  }
  if (!mTouchMenu) return;
  mTouchMenu->SetRowCol(1, count);
  mTouchMenu->Init(count, mMenuIndex, MENU_LEVEL);
  for (int i = 0; i < count; ++i) mTouchMenu->SetLabel(i, Utils::GetString(mListMenuTTS[i]));
}

TTSInfoPtr PreloginPanel::Speak(const std::string& text) {
  return SpeakTip(text);
}

void PreloginPanel::tips() {
  if (mStage != Stage::Menu) return;
  if (mMenuIndex < 0 || mMenuIndex >= static_cast<int>(mListMenuTTS.size())) return;
  std::string text;
  if (mFirstTime) text = Utils::GetString(TTS_SELECT_LOGIN);
  text += Utils::GetString(mListMenuTTS[mMenuIndex]);
  Speak(text);
}

bool PreloginPanel::WorksHere(Menu kind) {
  switch (kind) {
    case Menu::Apple:
      return AppleSupported();
    case Menu::GoogleSingn:
      return GoogleSupported();
    case Menu::MailBox:
    case Menu::Permit:
    case Menu::agreeMent:
      return true;
  }
  return false;
}

void PreloginPanel::OnSelect(int index) {
  if (mStage != Stage::Menu) return;
  if (index < 0 || index >= static_cast<int>(mListMenu.size())) return;
  // A key during a line that leads back to the menu: the key's entry is said at once, and the
  // prompt that would have followed the line is not said after it.
  StopRoutine(kBackToMenuWait);
  mMenuIndex = index;
  mFirstTime = false;
  tips();
}

void PreloginPanel::OnSwipe(const engine::Gesture& g) {
  // The menu is the top of the login: a swipe up has no level to go back to, and asks whether
  // to leave the game, as the back key does (the question's own swipe up cancels it).
  if (g.swipe != engine::SwipeDirection::Up || g.touchCount >= 2 || mStage != Stage::Menu) return;
  ViewManager& views = ViewManager::GetInstance();
  const ui::ViewType backKey = ViewManager::Name2Type(kBackKeyPanel);
  if (backKey && (views.IsShow(backKey) || views.IsLoading(backKey))) return;
  engine::PlayerAction::Take();
  views.ShowView(kBackKeyPanel);
}

void PreloginPanel::OnDoubleTap() {
  if (mStage != Stage::Menu) return;
  if (mMenuIndex < 0 || mMenuIndex >= static_cast<int>(mListMenu.size())) return;
  StopRoutine(kBackToMenuWait);
  engine::PlayerAction::Take();
  ProjectUtils::PlayAudioDoubleTap();
  switch (mListMenu[mMenuIndex]) {
    case Menu::Apple:
      mStage = Stage::Apple;
      HideBoth();
      if (AppleSupported()) {
        engine::Log::Info("[PreloginPanel]pre sign in with apple");
        AuthMgr::Ins().SignInWithApple();
      } else {
        BackToMenu(TTS_NOT_INSTALL_APPLE);
      }
      break;
    case Menu::MailBox:
      mStage = Stage::MailBoxLogin;
      ProjectUtils::InputMailBox();
      break;
    case Menu::GoogleSingn:
      mStage = Stage::GoogleLogin;
      HideBoth();
      AuthMgr::Ins().SinginWithGoogle();
      break;
    case Menu::Permit:
      mStage = Stage::PermitLogin;
      RequestPermit(AuthMgr::Ins().PermitAddr());
      break;
    case Menu::agreeMent:
      ViewManager::GetInstance().ShowView("AgreeMentPanel");
      ViewManager::GetInstance().HideView<PreloginPanel>();
      break;
  }
}

// --- Results ---------------------------------------------------------------------------------

void PreloginPanel::BackToMenu(int textId) {
  tipsBackToMenu(Utils::GetString(textId));
}

void PreloginPanel::tipsBackToMenu(const std::string& text) {
  // The menu is back while the text is said, so that every key answers during it (a swipe
  // moves the selection, a double tap starts a method); the prompt follows the text unless a
  // key came first.
  mStage = Stage::Menu;
  ShowGrid();
  TTSInfoPtr info = text.empty() ? nullptr : Speak(text);
  if (!info || info->finished) {
    tips();
    return;
  }
  AfterSpeech(kBackToMenuWait, std::move(info), [this] { tips(); });
}

void PreloginPanel::Success(int textId) {
  auto done = [] {
    auto& views = ViewManager::GetInstance();
    views.ShowView("LoginPanel");
    views.Destroy<PreloginPanel>();
  };
  TTSInfoPtr info = Speak(Utils::GetString(textId));
  if (!info || info->finished) {
    done();
    return;
  }
  AfterSpeech("WaitSpeech", std::move(info), done);
}

void PreloginPanel::OnEndInputMailBox(int code) {
  if (code == 0) return;  // the code was sent: the host asks for it next
  if (code == 1)
    BackToMenu(TTS_MAILBOX_ERROR);
  else
    BackToMenu(TTS_MAILBOX_SEND_ERROR);  // -1 and any code the service has no text for
}

void PreloginPanel::OnPermitBack() {
  if (mStage != Stage::PermitLogin) {
    Speak(Utils::GetString(TTS_PERMIT_LOGIN_BACK));
    return;
  }
  // The prompt follows the text once it is said, instead of cutting it off at once.
  mFirstTime = true;
  BackToMenu(TTS_PERMIT_LOGIN_BACK);
}

// --- Web permit ------------------------------------------------------------------------------

void PreloginPanel::RequestPermit(const std::string& url) {
  if (mPermitCall) mPermitCall->Cancel();
  engine::HttpRequest request;
  request.url = url;
  request.headers = {{"c_type", std::to_string(PlatformMgr::Instance().Platform())},
                     {"ai", OnlineMgr::Ins().PermitAppId()},
                     {"device", engine::Device::UniqueIdentifier()}};
  request.totalTimeoutMs = kPermitTimeoutMs;
  if (url.empty() || !AuthMgr::IsAcceptedAddress(url)) {
    engine::Log::Error(url.empty()
                           ? "[PreloginPanle] RequestPermit error: no permit address is set"
                           : "[PreloginPanle] RequestPermit error: the permit address is refused");
    engine::HttpResponse refused;
    refused.error = "refused address";
    OnPermitAnswer(refused);
    return;
  }
  mPermitCall = engine::Http::Client().Send(
      std::move(request), [this](const engine::HttpResponse& r) { OnPermitAnswer(r); });
}

void PreloginPanel::OnPermitAnswer(const engine::HttpResponse& r) {
  mPermitCall.reset();
  // What is spoken before the menu returns: the service's own words for a refusal, else the
  // permit failure text (a failed request is never silent).
  std::string said = Utils::GetString(TTS_PERMIT_LOGIN_FAIL);
  if (!r.error.empty() || r.status < 200 || r.status >= 300) {
    engine::Log::Error("[PreloginPanle] RequestPermit error: " +
                       (r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error));
  } else {
    std::string parseError;
    auto json = engine::Json::Parse(r.Text(), &parseError);
    if (!json || !json->is_object()) {
      engine::Log::Error("[PreloginPanle] RequestPermit error: the answer is not a JSON object");
    } else {
      auto code = json->find("code");
      auto data = json->find("data");
      if (code != json->end() && code->is_string() && code->get<std::string>() == "SUCCESS" &&
          data != json->end() && data->is_string() && !data->get<std::string>().empty()) {
        PlatformMgr::Instance().PermitLogin(data->get<std::string>());
        return;  // the host's page answers with OnPermitLoginSuccess or OnPermitBack
      }
      auto message = json->find("message");
      if (message != json->end() && message->is_string() && !message->get<std::string>().empty())
        said = message->get<std::string>();
    }
  }
  if (mStage != Stage::PermitLogin) {
    Speak(said);
    return;
  }
  mFirstTime = true;
  tipsBackToMenu(said);
}

void PreloginPanel::OnPermitLoginSuccess(const std::string& address) {
  const std::optional<login::QueryPairs> query = login::PageQuery(address);
  if (!query) return;
  bool hasAccount = false;
  bool hasTicket = false;
  for (const auto& [key, value] : *query) {
    if (key == "account") {
      AuthMgr::Ins().PermitAccount = value;
      hasAccount = true;
    } else if (key == "ticket" && !value.empty()) {
      // An empty ticket cannot log in: it is refused, and an earlier one is kept.
      AuthMgr::Ins().PermitTicket = value;
      hasTicket = true;
    }
  }
  if (hasAccount && hasTicket) {
    Settings::Instance().SaveLoginType(OnlineMgr::kLoginTypePermit);
    Success(TTS_PERMIT_LOGIN_SUCCESS);
  } else {
    BackToMenu(TTS_PERMIT_LOGIN_FAIL);
  }
}
