/*
 * Carries the secondary password between the host's dialogs, the server and the panel. Init hooks
 * the manager into the reply lists and the host's callbacks, and keeps an undo for each hook in
 * leave_. A dialog is opened with its asked flag raised; its answer lowers the flag and becomes a
 * request, a refusal event or a cancel. Replies come back through the OnS handlers, which store
 * any new state before raising an event, so that a listener asking the manager sees the new flags.
 */
#include "features/role/PasswordMgr.h"

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "engine/AndroidHost.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/Text.h"
#include "features/role/PasswordEvent.h"
#include "features/role/PasswordMsg.h"
#include "login/OnlineMgr.h"
#include "login/PlatformMgr.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

using namespace password::msg;

namespace {

constexpr const char* kPanelName = "PasswordPanel";
constexpr const char* kInputEnd = "PasswordInputEnd";
constexpr const char* kInputCanceled = "PasswordInputCanceled";
constexpr const char* kVerifyEnd = "VerifyPasswordInputEnd";
constexpr const char* kVerifyCanceled = "VerifyPasswordInputCanceled";

bool PanelShowing() {
  // The name is looked up at each call. A null type counts as not showing, and the test stops
  // there, so IsShow never gets a null.
  ui::ViewType t = ViewManager::Name2Type(kPanelName);
  return t != nullptr && ViewManager::GetInstance().IsShow(t);
}

void Speak(int textId) {
  if (TTSController* tts = TTSController::Instance())
    tts->Synthesis(Utils::GetTTSText(textId), TTSController::Normal);
}

// A request's password fields are emptied once it has been handed to the connection.
void Wipe(std::string& text) {
  password::msg::detail::Forget(text);
}

}  // namespace

void PasswordEvent::Reset() {
  OnPreparePassword.Clear();
  OnCancelInputPassword.Clear();
  OnPasswordDiff.Clear();
  OnPassword.Clear();
  OnCancelVerifyPassword.Clear();
  OnVerifyPassword.Clear();
}
// A namespace-scope constant, so it is built with this file's statics; it hands over Reset as a
// plain function pointer.
const engine::Resets::Entry kEventResetEntry("PasswordEvent", engine::Resets::kFeatures,
                                             &PasswordEvent::Reset);

PasswordMgr& PasswordMgr::Instance() {
  static PasswordMgr ins;
  return ins;
}

void PasswordMgr::Init() {
  // Undoes earlier joins first, so that a second Init does not leave a handler joined twice and
  // each reply handled twice.
  for (auto& leave : leave_) leave();
  leave_.clear();
  // Adds one member function to one reply list and stores the matching removal. The list is held
  // by reference, so it must outlive leave_; the token is copied, as it is a local of this call.
  auto join = [this](auto& list, auto method) {
    auto token = list.Add([this, method](auto& m) { (this->*method)(m); });
    leave_.push_back([&list, token] { list.Remove(token); });
  };
  join(SPasswordInfo::handler, &PasswordMgr::OnSPasswordInfo);
  join(SPreparePassword::handler, &PasswordMgr::OnSPreparePassword);
  join(SPassword::handler, &PasswordMgr::OnSPassword);
  join(SVerifyPassword::handler, &PasswordMgr::OnSVerifyPassword);
  JoinHostCallbacks();
}

void PasswordMgr::PreparePassword(bool isForce) {
  CPreparePassword req;
  // Goes into the request only. isForce_ stays as it was until the panel sets it from the server's
  // reply.
  req.isForce = isForce;
  OnlineMgr::Ins().Send<SPreparePassword>(req);
}

// --- Replies -----------------------------------------------------------------------------------

void PasswordMgr::OnSPasswordInfo(SPasswordInfo& msg) {
  // Taken over silently: no event is raised, so a menu already on screen keeps its entries until
  // it is next built.
  isPassword_ = msg.isPassword;
  isVerify_ = msg.isVerify;
}

void PasswordMgr::OnSPreparePassword(SPreparePassword& msg) {
  PasswordEvent::OnPreparePassword.Raise(msg.result);
}

void PasswordMgr::OnSPassword(SPassword& msg) {
  // A refusal changes nothing: only a new password brings a new state.
  if (msg.result == SPassword::Success) {
    isPassword_ = msg.hasPassword;
    isVerify_ = msg.isVerify;
  }
  // Raised for refusals too, and after the flags are stored: on success the panel rebuilds its
  // menu from IsPassword.
  PasswordEvent::OnPassword.Raise(msg.result);
}

void PasswordMgr::OnSVerifyPassword(SVerifyPassword& msg) {
  // Stored whatever the result, unlike the flags in OnSPassword, which change on success only.
  isVerify_ = msg.isVerify;
  if (PanelShowing()) {
    // With the panel showing, speech is left to it; going on from here would say the result twice.
    // Without it, an Amend result is silent.
    PasswordEvent::OnVerifyPassword.Raise(msg.result);
    return;
  }
  // A check opened from another feature's panel: the password panel is not there to say it.
  if (msg.result == SVerifyPassword::Normal)
    Speak(TTS_VERIFY_PASSWORD_SUCCESS);
  else if (msg.result == SVerifyPassword::NoPass)
    Speak(TTS_VERIFY_PASSWORD_NOPASS);
}

// --- The host's dialogs ------------------------------------------------------------------------

void PasswordMgr::OpenInputPassword() {
  // Raised before the host is called, so that an answer arriving during the call would already be
  // accepted.
  inputAsked_ = true;
  ProjectUtils::InputPassword();
}

void PasswordMgr::OpenVerifyPassword() {
  verifyAsked_ = true;
  ProjectUtils::VerifyPassword();
}

void PasswordMgr::JoinHostCallbacks() {
  auto& host = engine::AndroidHost::Instance();
  // A local copy, which the cleanup below captures by value because it runs long after this
  // function has returned.
  const std::string receiver = PlatformMgr::MessagerName;
  host.RegisterReceiverMethod(receiver, kInputEnd,
                              [](const std::string& text) { Instance().PasswordInputEnd(text); });
  host.RegisterReceiverMethod(receiver, kInputCanceled,
                              [](const std::string&) { Instance().PasswordInputCanceled(); });
  host.RegisterReceiverMethod(receiver, kVerifyEnd, [](const std::string& text) {
    Instance().VerifyPasswordInputEnd(text);
  });
  host.RegisterReceiverMethod(receiver, kVerifyCanceled,
                              [](const std::string&) { Instance().VerifyPasswordInputCanceled(); });
  leave_.push_back([receiver] {
    auto& h = engine::AndroidHost::Instance();
    // Has to name the same four methods as registered above; one left out would stay registered
    // after Reset.
    for (const char* method : {kInputEnd, kInputCanceled, kVerifyEnd, kVerifyCanceled})
      h.UnregisterReceiverMethod(receiver, method);
  });
}

void PasswordMgr::PasswordInputEnd(const std::string& text) {
  if (!inputAsked_) {
    engine::Log::Warning("[SdkMessager.PasswordInputEnd] no new-password dialog is open: dropped");
    return;
  }
  // Tested while inputAsked_ is still raised: PasswordInputCanceled drops a cancel when the flag
  // is down, so lowering it earlier would lose the event.
  if (engine::text::Utf16Length(text) <= 1) {
    // The separator alone: nothing was entered, which counts as the dialog's cancel.
    engine::Log::Error("[SdkMessager.PasswordInputEnd] code length is 0");
    PasswordInputCanceled();
    return;
  }
  // One answer per opening: from here a second answer is dropped, whether this one is sent or
  // refused.
  inputAsked_ = false;
  const auto tilde = text.find('~');
  if (tilde == std::string::npos) {
    // One entry without its repetition: refused as an entry that is not six characters, so
    // the panel says why rather than staying silent.
    engine::Log::Error("[SdkMessager.PasswordInputEnd] the answer has no second entry");
    PasswordEvent::OnPasswordDiff.Raise(2);
    return;
  }
  CPassword req;
  // The separator belongs to neither half: "abcdef~abcdef" has it at 6, giving characters 0 to 5
  // and everything from 7 on.
  req.onePassword = text.substr(0, tilde);
  req.twoPassword = text.substr(tilde + 1);
  // Length is judged before equality. "abc~abc" matches but is too short and raises 2;
  // "abcdef~abcdeg" has six on each side and raises 1. The count is in UTF-16 units, not bytes.
  const bool sixEach =
      engine::text::Utf16Length(req.onePassword) == static_cast<std::size_t>(kPasswordLength) &&
      engine::text::Utf16Length(req.twoPassword) == static_cast<std::size_t>(kPasswordLength);
  if (sixEach && req.onePassword == req.twoPassword) {
    req.isForce = isForce_;
    OnlineMgr::Ins().Send<SPassword>(req);
  } else {
    PasswordEvent::OnPasswordDiff.Raise(sixEach ? 1 : 2);
  }
  // Reached by both branches, so a refused pair is overwritten as well as a sent one.
  Wipe(req.onePassword);
  Wipe(req.twoPassword);
}

void PasswordMgr::PasswordInputCanceled() {
  if (!inputAsked_) {
    engine::Log::Warning(
        "[SdkMessager.PasswordInputCanceled] no new-password dialog is open: dropped");
    return;
  }
  inputAsked_ = false;
  PasswordEvent::OnCancelInputPassword.Raise();
}

void PasswordMgr::VerifyPasswordInputEnd(const std::string& text) {
  if (!verifyAsked_) {
    engine::Log::Warning("[SdkMessager.VerifyPasswordInputEnd] no password check is open: dropped");
    return;
  }
  if (text.empty()) {
    // Nothing entered counts as the check's cancel.
    engine::Log::Error("[SdkMessager.VerifyPasswordInputEnd] code length is 0");
    // Called before the flag is lowered, since the cancel handler checks it and lowers it itself.
    VerifyPasswordInputCanceled();
    return;
  }
  verifyAsked_ = false;
  CVerifyPassword req;
  req.password = text;
  // Whatever SetIsAmend last stored; the panel sets it just before opening the dialog.
  req.amend = isAmend_;
  OnlineMgr::Ins().Send<SVerifyPassword>(req);
  Wipe(req.password);
}

void PasswordMgr::VerifyPasswordInputCanceled() {
  if (!verifyAsked_) {
    engine::Log::Warning(
        "[SdkMessager.VerifyPasswordInputCanceled] no password check is open: dropped");
    return;
  }
  verifyAsked_ = false;
  if (PanelShowing())
    PasswordEvent::OnCancelVerifyPassword.Raise();
  else
    Speak(TTS_VERIFY_PASSWORD_CANNCEL);
}

// --- Life cycle --------------------------------------------------------------------------------

void PasswordMgr::ClearRoleState() {
  isPassword_ = isVerify_ = isForce_ = isAmend_ = false;
  // Lowering these as well means that a dialog left open across a logout has its answer dropped
  // rather than sent for the next role. The joins in leave_ are kept.
  inputAsked_ = verifyAsked_ = false;
}

void PasswordMgr::Reset() {
  PasswordMgr& ins = Instance();
  // Run before the vector is cleared, because clearing alone would discard the undo functions and
  // leave the handlers joined.
  for (auto& leave : ins.leave_) leave();
  ins.leave_.clear();
  ins.ClearRoleState();
}
const engine::Resets::Entry kResetEntry("PasswordMgr", engine::Resets::kFeatures,
                                        &PasswordMgr::Reset);
