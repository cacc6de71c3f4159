// AccountHooks: the connection manager's answers from the account side of the login road - the
// account service (AuthMgr), the platform layer (PlatformMgr) and the server list (ServerMgr).
// What it does not answer itself (the confirm box, the login manager's sounds) it passes on to
// the hooks it was made with, so that another part of the login road can answer those.
//
// Main thread only.
#pragma once

#include <memory>

#include "login/OnlineHooks.h"

class AccountHooks : public OnlineHooks {
 public:
  // `next` answers the rest; none: the not-available defaults.
  explicit AccountHooks(std::shared_ptr<OnlineHooks> next = nullptr);

  // Installs the account answers on the connection manager (OnlineMgr::SetHooks), passing the
  // rest on to `next`. Returns the installed hooks.
  static std::shared_ptr<AccountHooks> Install(std::shared_ptr<OnlineHooks> next = nullptr);

  std::shared_ptr<Answer> ShowConfirm(const std::string& tip, std::function<void()> onOk) override;
  bool IsAuth() override;
  std::string UserId() override;
  std::string SessionKey() override;
  std::string AuthDeviceModel() override;
  std::string PermitTicket() override;
  void CancelAuth() override;
  void SetAutoLoginOnAuthed(bool value) override;
  bool StartAuth() override;
  void ShowPlatformLoginPanel() override;
  std::string PlatformChannel() override;
  int PlatformId() override;
  void OnLoginSuccess(const std::string& userId) override;
  void OnRegisterSuccess(const std::string& userId) override;
  void PlayAudioConnecting() override;
  void StopAudioConnecting() override;
  void StopLoginMusic() override;
  bool CurrentServer(std::string& host, int& port) override;

 private:
  std::shared_ptr<OnlineHooks> mNext;
};
