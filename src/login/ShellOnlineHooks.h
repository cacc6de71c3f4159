#pragma once
// ShellOnlineHooks: what the connection manager asks of the shell, the views and the speech
// controller, installed by the composition root (OnlineMgr::SetHooks).
//
// Panels go to the real ViewManager by class name; closing and destroying every panel to
// ProjectUtils; texts to Utils::GetString; speech to the speech controller of ProjectUtils; the
// stored login to Settings. The account service, the platform layer, the server list, the role
// and the world keep the logging defaults of OnlineHooks until their subsystems exist; so does
// the confirm box.
//
// While an instance lives it listens to OnlineEvent::OnCloseSession, which each of the three
// logouts raises: the token and the password held in memory are then forgotten
// (Settings::ForgetSecrets), also when the stored login is kept.
//
// Main thread only.

#include "login/OnlineEvent.h"
#include "login/OnlineHooks.h"

namespace shell {

class ShellOnlineHooks : public OnlineHooks {
 public:
  ShellOnlineHooks();
  ~ShellOnlineHooks() override;
  ShellOnlineHooks(const ShellOnlineHooks&) = delete;
  ShellOnlineHooks& operator=(const ShellOnlineHooks&) = delete;

  void ShowView(const std::string& panel, const std::any& param, bool modal) override;
  void HideView(const std::string& panel) override;
  bool IsShow(const std::string& panel) override;
  void DestroyView(const std::string& panel) override;
  void CloseAllPanel(bool includeAlwaysShown) override;
  void DestroyAllPanel() override;

  std::string GetText(int id) override;
  // `onFinish` runs exactly once: when the speech ends or is cut off, on the next frame when
  // the controller refuses it or the text is empty, at once when there is no controller.
  void Speak(const std::string& text, const std::string& pinyin, engine::SpeechPriority priority,
             std::function<void()> onFinish) override;
  void StopSynthesis() override;

  int StoredLoginType() override;
  void ClearLogin() override;

 private:
  engine::Event<>::Token closeSessionToken = 0;
};

}  // namespace shell
