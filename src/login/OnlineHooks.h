// OnlineHooks: what the connection manager asks of the login road that is not built yet (the
// account service, the platform layer, the login manager's sounds, the server list) and of the
// confirm box. Panels, texts, speech, the stored login and the empty scene are not asked: the
// manager calls the view manager, the texts, the speech controller, the settings and the loader
// itself. The role and the world join the manager's events (OnlineEvent) and call
// OnlineMgr::OnCreateRoleSuccess.
//
// The login road installs the real implementation when it is built (OnlineMgr::SetHooks).
// Until then every default reports itself through engine::NotAvailable and answers "no": not
// authenticated, no user, no server. A caller that waits for an answer (the confirm box) gets
// one that has already finished with success false, never none.
//
// All hooks are called on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

class OnlineHooks {
 public:
  // The answer to a question put to the player. `finished` is set once the player answered
  // (or the question could not be put: then `success` stays false).
  struct Answer {
    bool finished = false;
    bool success = false;
  };

  virtual ~OnlineHooks() = default;

  // --- Confirm box (MessageBox) --------------------------------------------------------------
  // The modal confirm box with `tip`; `onOk` runs when the player confirms, and the answer
  // finishes with success then. The default cannot ask: finished, success false, `onOk` not run.
  virtual std::shared_ptr<Answer> ShowConfirm(const std::string& tip, std::function<void()> onOk);

  // --- Account service and platform layer (AuthMgr, PlatformMgr, LoginMgr, ServerMgr) ----
  virtual bool IsAuth();
  virtual std::string UserId();
  // Secret: never logged.
  virtual std::string SessionKey();
  // The device model the account service recorded at its start.
  virtual std::string AuthDeviceModel();
  // Secret: never logged.
  virtual std::string PermitTicket();
  // Forgets the account's user id and session key.
  virtual void CancelAuth();
  virtual void SetAutoLoginOnAuthed(bool value);
  // Runs the account login step again (AuthMgr.Start); with the auto-login flag set it ends by
  // connecting to the remembered game server (OnlineMgr::DoConnect). False when it could not
  // start (the default): the caller connects to the remembered server itself.
  virtual bool StartAuth();
  virtual void ShowPlatformLoginPanel();
  virtual std::string PlatformChannel();
  // 0 test platform, 2 Android.
  virtual int PlatformId();
  virtual bool PlatformIsTest();
  virtual void OnLoginSuccess(const std::string& userId);
  virtual void OnRegisterSuccess(const std::string& userId);
  virtual void PlayAudioConnecting();
  virtual void StopAudioConnecting();
  virtual void StopLoginMusic();
  // The host and port of the current server of the server list; false when it names none.
  virtual bool CurrentServer(std::string& host, int& port);
};
