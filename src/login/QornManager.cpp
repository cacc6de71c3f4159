/*
 * Sends the binding requests to the server, takes its replies and the host dialogs' answers, and
 * raises QornEvent notices for the panel to speak. A typed account arrives through QoRNInputEnd,
 * is kept, serves the code request and is paired with the code in QoRNCaptchaInputEnd, which sends
 * the binding. Two flags remember which dialog was asked for. Init must have run for the server's
 * replies to reach this object; Reset undoes that, while ClearRoleState forgets the role and
 * leaves the handlers joined.
 */
#include "login/QornManager.h"

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "engine/AndroidHost.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "login/OnlineMgr.h"
#include "login/PlatformMgr.h"
#include "login/QornEvent.h"
#include "login/QornPanel.h"
#include "net/OnlineMsg.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

using namespace online::msg;

namespace {

constexpr const char* kMainPanel = "MainPanel";
constexpr const char* kInputEnd = "QoRNInputEnd";
constexpr const char* kInputCanceled = "QoRNInputCanceled";
constexpr const char* kCaptchaEnd = "QoRNCaptchaInputEnd";
constexpr const char* kCaptchaCanceled = "QoRNCaptchaInputCanceled";

void Speak(int textId) {
  // Without a speech controller the text is skipped; the caller's result does not depend on it.
  if (TTSController* tts = TTSController::Instance())
    tts->Synthesis(Utils::GetTTSText(textId), TTSController::Normal);
}

// Takes the answer of a dialog when it was asked for; else logs and drops it.
bool Take(bool& asked, const char* method) {
  if (!asked) {
    engine::Log::Warning(std::string("[SdkMessager.") + method +
                         "] no such dialog is open: dropped");
    return false;
  }
  // Clearing the flag makes one opening worth one answer: a cancel that follows the end of the
  // same dialog finds it false and is dropped.
  asked = false;
  return true;
}

}  // namespace

QornManager& QornManager::Instance() {
  static QornManager ins;
  return ins;
}

void QornManager::Init() {
  // Leaving the earlier joins first keeps a second Init from listing each handler twice, which
  // would handle every reply twice.
  for (auto& leave : mLeave) leave();
  mLeave.clear();
  // The four lists carry different message types, so both lambdas are generic and the member
  // pointer picks the handler that fits the list.
  auto join = [this](auto& list, auto method) {
    auto token = list.Add([this, method](auto& m) { (this->*method)(m); });
    // The token is copied because the local ends with this call; the list is a static member of
    // its message type and can be held by reference.
    mLeave.push_back([&list, token] { list.Remove(token); });
  };
  join(SGetAccountBind::handler, &QornManager::OnSGetAccountBind);
  join(SGetAccountBindCaptcha::handler, &QornManager::OnSGetAccountBindCaptcha);
  join(SAccountBind::handler, &QornManager::OnSAccountBind);
  join(SCancelAccountBind::handler, &QornManager::OnSCancelAccountBind);
}

// --- Requests --------------------------------------------------------------------------------

void QornManager::GetAccountBind() {
  OnlineMgr::Ins().Send<SGetAccountBind>(CGetAccountBind());
}

bool QornManager::GetAccountBindCaptcha(const std::string& account) {
  const double now = engine::Clock::RealTime();
  // mGained is tested first because the initial mGainTime of 0 would otherwise refuse requests in
  // the clock's first 60 seconds. After a request at 100, one at 159 is refused and one at 160 is
  // sent.
  if (mGained && now - mGainTime < kCaptchaSeconds) {
    Speak(TTS_GAIN_CAPTCHA);
    return false;
  }
  // The wait runs from the sending, not from the server's answer. A refused call returns above and
  // leaves mGainTime alone, so repeated tries do not lengthen it.
  mGained = true;
  mGainTime = now;
  CGetAccountBindCaptcha req;
  req.account = account;
  OnlineMgr::Ins().Send(req);
  return true;
}

void QornManager::AccountBind(const std::string& account, const std::string& captcha) {
  CAccountBind req;
  req.account = account;
  req.captcha = captcha;
  OnlineMgr::Ins().Send(req);
}

void QornManager::CancelAccountBind() {
  OnlineMgr::Ins().Send(CCancelAccountBind());
}

// --- Replies ---------------------------------------------------------------------------------

void QornManager::OnSGetAccountBind(const SGetAccountBind& msg) {
  // Stored before the panel is shown, because the panel's first grid picks its binding entry by
  // IsBound.
  mQoRNAccount = msg.account;
  ViewManager::GetInstance().ShowChildView(QornPanel::kName, kMainPanel);
}

void QornManager::OnSGetAccountBindCaptcha(const SGetAccountBindCaptcha& msg) {
  QornEvent::OnGetAccountBindCaptcha.Raise(msg.data);
}

void QornManager::OnSAccountBind(const SAccountBind& msg) {
  if (msg.account.empty()) {
    // Nothing was bound: the binding that may exist stays as it was.
    engine::Log::Info("[QornManager.OnSAccountBind] the server bound no account");
    QornEvent::OnAccountBindFailed.Raise();
    return;
  }
  mQoRNAccount = msg.account;
  QornEvent::OnAccountBind.Raise();
}

void QornManager::OnSCancelAccountBind(const SCancelAccountBind& msg) {
  // The server's word is taken as it is: an empty account ends the binding, any other stays bound,
  // and the event is raised in both cases.
  mQoRNAccount = msg.account;
  QornEvent::OnCancelAccountBind.Raise();
}

// --- The host's dialogs ----------------------------------------------------------------------

void QornManager::OpenInputQoRN() {
  // Set before the host call, so that an answer arriving during that call would still be accepted.
  mAccountAsked = true;
  ProjectUtils::InputQoRN();
}

void QornManager::OpenInputQoRNCaptcha() {
  mCaptchaAsked = true;
  ProjectUtils::InputQoRNCaptcha();
}

void QornManager::QoRNInputEnd(const std::string& account) {
  // Take runs before the empty check, so an empty answer uses up the opening too and the dialog
  // must be opened again.
  if (!Take(mAccountAsked, kInputEnd)) return;
  if (account.empty()) {
    engine::Log::Error("[SdkMessager.QoRNInputEnd] the account is empty");
    return;
  }
  SetInputAccount(account);
}

void QornManager::QoRNInputCanceled() {
  if (Take(mAccountAsked, kInputCanceled)) QornEvent::OnQoRNInputCanceled.Raise();
}

void QornManager::QoRNCaptchaInputEnd(const std::string& code) {
  if (!Take(mCaptchaAsked, kCaptchaEnd)) return;
  if (code.empty()) {
    engine::Log::Error("[SdkMessager.QoRNCaptchaInputEnd] the code is empty");
    return;
  }
  // The typed account can vanish while the code dialog is open: hiding the panel empties it, and
  // so does ClearRoleState.
  if (mInputAccount.empty()) {
    engine::Log::Error("[SdkMessager.QoRNCaptchaInputEnd] no account was typed: nothing sent");
    return;
  }
  AccountBind(mInputAccount, code);
}

void QornManager::QoRNCaptchaInputCanceled() {
  if (Take(mCaptchaAsked, kCaptchaCanceled)) QornEvent::OnQoRNCaptchaInputCanceled.Raise();
}

// --- Life cycle ------------------------------------------------------------------------------

void QornManager::ClearRoleState() {
  // mLeave is not touched, so replies still arrive for the next role. With both flags down, a late
  // answer to a dialog of the former role is dropped by Take.
  mQoRNAccount.clear();
  mInputAccount.clear();
  mGainTime = 0;
  mGained = false;
  mAccountAsked = mCaptchaAsked = false;
}

void QornManager::Reset() {
  QornManager& ins = Instance();
  for (auto& leave : ins.mLeave) leave();
  ins.mLeave.clear();
  ins.ClearRoleState();
}
const engine::Resets::Entry kResetEntry("QornManager", engine::Resets::kLogin, &QornManager::Reset);

namespace login {

void JoinQornHostAnswers() {
  auto& host = engine::AndroidHost::Instance();
  const std::string receiver = PlatformMgr::MessagerName;
  host.RegisterReceiverMethod(receiver, kInputEnd, [](const std::string& text) {
    QornManager::Instance().QoRNInputEnd(text);
  });
  host.RegisterReceiverMethod(receiver, kInputCanceled, [](const std::string&) {
    QornManager::Instance().QoRNInputCanceled();
  });
  host.RegisterReceiverMethod(receiver, kCaptchaEnd, [](const std::string& text) {
    QornManager::Instance().QoRNCaptchaInputEnd(text);
  });
  host.RegisterReceiverMethod(receiver, kCaptchaCanceled, [](const std::string&) {
    QornManager::Instance().QoRNCaptchaInputCanceled();
  });
}

void RegisterQornViews(ui::ViewRegistry& views) {
  views.AddView<QornPanel>();
}

void QornInit() {
  QornManager::Instance().Init();
}

void QornClearRoleState() {
  QornManager::Instance().ClearRoleState();
}

}  // namespace login
