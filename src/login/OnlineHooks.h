// OnlineHooks: what the connection manager asks of the other subsystems
// (panels, speech, the account service and platform layer, the server list, the stored login,
// the empty scene) at the least it needs. The role and the world are not asked: they join the
// manager's events (OnlineEvent) and call OnlineMgr::OnCreateRoleSuccess.
//
// The composition root installs the real implementation at start (OnlineMgr::SetHooks). Every
// default writes a log line and does nothing, except where doing nothing would leave a caller
// waiting: speech and the empty-scene load then finish at once.
//
// All hooks are called on the main thread.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "engine/SpeechPriority.h"

class OnlineHooks {
 public:
  virtual ~OnlineHooks() = default;

  // --- Panels (ViewManager, MessageBox, ProjectUtils) -----------------------------------
  // Shows the panel of that class name at its own layer, single instance.
  virtual void ShowView(const std::string& panel, const std::any& param, bool modal);
  virtual void HideView(const std::string& panel);
  virtual bool IsShow(const std::string& panel);
  virtual void DestroyView(const std::string& panel);
  // The modal confirm box with `tip`; `onOk` runs when the player confirms.
  virtual void ShowConfirm(const std::string& tip, std::function<void()> onOk);
  // Closes all panels without speech; `includeAlwaysShown` also closes the always-shown ones
  // (the mist, speech-tip and reconnect panels stay in any case).
  virtual void CloseAllPanel(bool includeAlwaysShown);
  // Destroys every panel except the mist and speech-tip panels.
  virtual void DestroyAllPanel();

  // --- Texts and speech ------------------------------------------------------------------
  // The display text of a text id.
  virtual std::string GetText(int id);
  // Speaks `text`; `onFinish` runs once when the speech ends, also when it is refused.
  virtual void Speak(const std::string& text, const std::string& pinyin,
                     engine::SpeechPriority priority, std::function<void()> onFinish);
  virtual void StopSynthesis();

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

  // --- Stored login (Settings) -------------------------------------------------------------
  // The stored login method (auth.msg.client.LoginType; 3 is the web permit login).
  virtual int StoredLoginType();
  // Deletes the stored login.
  virtual void ClearLogin();

  // --- Scene ----------------------------------------------------------------------------------
  // Loads the empty scene; `onLoaded` runs when it has loaded.
  virtual void LoadEmptyScene(std::function<void()> onLoaded);
};
