/*
 * Forwards the connection manager's requests to the views, the speech controller and the settings.
 * Panel calls first resolve the class name through Name2Type, and an unknown name ends there.
 * Speak wraps its callback so that every path can finish it without running it twice. The only
 * state is the event token, taken in the constructor and given back in the destructor.
 */
#include "login/ShellOnlineHooks.h"

#include <memory>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "engine/Log.h"
#include "shell/ProjectUtils.h"
#include "shell/Settings.h"
#include "ui/ViewManager.h"

namespace shell {

ShellOnlineHooks::ShellOnlineHooks() {
  closeSessionToken = OnlineEvent::OnCloseSession.Add([] { Settings::Instance().ForgetSecrets(); });
}

ShellOnlineHooks::~ShellOnlineHooks() {
  // Must pair with the Add in the constructor; otherwise the handler would outlive this object,
  // and a second instance would add another beside it.
  OnlineEvent::OnCloseSession.Remove(closeSessionToken);
}

// --- Panels ------------------------------------------------------------------------------------
// A class that never registered has no panel: nothing of it can show, hide or be destroyed.

void ShellOnlineHooks::ShowView(const std::string& panel, const std::any& param, bool modal) {
  if (!ViewManager::Name2Type(panel)) {
    engine::Log::Error("[ShellOnlineHooks.ShowView] no panel class " + panel);
    return;
  }
  ViewManager::GetInstance().ShowView(panel, -1, param, modal, true);
}

void ShellOnlineHooks::HideView(const std::string& panel) {
  if (ui::ViewType t = ViewManager::Name2Type(panel)) ViewManager::GetInstance().HideView(t);
}

bool ShellOnlineHooks::IsShow(const std::string& panel) {
  ui::ViewType t = ViewManager::Name2Type(panel);
  // An unregistered panel counts as not shown, and the null type never reaches IsShow.
  return t != nullptr && ViewManager::GetInstance().IsShow(t);
}

void ShellOnlineHooks::DestroyView(const std::string& panel) {
  if (ui::ViewType t = ViewManager::Name2Type(panel)) ViewManager::GetInstance().Destroy(t);
}

void ShellOnlineHooks::CloseAllPanel(bool includeAlwaysShown) {
  ProjectUtils::CloseAllPanel(nullptr, false, includeAlwaysShown);
}

void ShellOnlineHooks::DestroyAllPanel() {
  ProjectUtils::DestroyAllPanel();
}

// --- Texts and speech --------------------------------------------------------------------------

std::string ShellOnlineHooks::GetText(int id) {
  return Utils::GetString(id, {});
}

void ShellOnlineHooks::Speak(const std::string& text, const std::string&,
                             engine::SpeechPriority priority, std::function<void()> onFinish) {
  // The speech engine reads the text itself; the pinyin form is not needed.
  auto once = [done = std::make_shared<bool>(false), f = std::move(onFinish)] {
    // The flag is shared because storing the lambda in OnFinish copies it, and all copies must see
    // one state. It is set before f runs, so a callback that leads back here does not run again.
    if (*done) return;
    *done = true;
    if (f) f();
  };
  TTSController* tts = ProjectUtils::GetTTSController();
  // Here onFinish runs before Speak returns, so callers must have their own state ready before
  // calling.
  if (tts == nullptr) {
    engine::Log::Warning("[ShellOnlineHooks.Speak] no speech controller");
    once();
    return;
  }
  TTSInfoPtr info = tts->Synthesis(text, priority);
  if (!info) {
    once();
    return;
  }
  // A refused or empty request is already finished; the controller runs this on the next frame.
  info->OnFinish = [once](const TTSInfoPtr&) { once(); };
}

void ShellOnlineHooks::StopSynthesis() {
  // Without a controller there is nothing to stop, and the call does nothing.
  if (TTSController* tts = ProjectUtils::GetTTSController()) tts->StopSynthesis();
}

// --- Stored login ------------------------------------------------------------------------------

int ShellOnlineHooks::StoredLoginType() {
  return Settings::Instance().GetLoginType();
}

void ShellOnlineHooks::ClearLogin() {
  Settings::Instance().ClearLogin();
}

}  // namespace shell
