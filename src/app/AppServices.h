#pragma once
// AppServices: what the application shell calls above its own level - panels, audio, the
// platform layer and login, battles, settings and the project services - as small interfaces
// that the higher subsystems install at start.
//
// Each interface has a null implementation that logs "[Class.Method] not available" once per
// method and does nothing (queries answer false / empty, waits end at once), so start-up runs as
// far as what is built and the log says where it stopped. The views, audio, login and battle
// subsystems replace them with AppServices::Set...; Reset() puts the null ones back (tests).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace engine {
class SceneObject;
}
namespace Share {
class Conf;
}

namespace app {

// ViewManager and the panels (the views subsystem).
class IViewService {
 public:
  virtual ~IViewService() = default;
  // ViewManager.Init(root): finds the widget root below root and keeps it across scene loads.
  virtual void Init(engine::SceneObject* root);
  // ViewManager.ShowView by class name with the default arguments ("SplashPanel",
  // "BackKeyPanel").
  virtual void ShowView(const std::string& viewName);
  // Whether a panel of that class is built into this client (ShowView can show it).
  virtual bool HasView(const std::string& viewName);
};

// AudioController and VoiceMessageController (the audio subsystem).
class IAudioService {
 public:
  virtual ~IAudioService() = default;
  // AudioController.Init: loads the mixer, maps the music levels, joins the audio events.
  virtual void Init();
  // AudioController.Wait: ends once the mixer has loaded.
  virtual engine::Routine Wait();
  // AudioController.ReleaseAll(includeUI).
  virtual void ReleaseAll(bool includeUI);
  // VoiceMessageController.Init(uuid).
  virtual void VoiceMessageInit(const std::string& uuid);
};

// PlatformMgr, AuthMgr, LoginMgr, NotificationMgr and the host bridge (the login subsystem).
class IPlatformService {
 public:
  virtual ~IPlatformService() = default;
  virtual void PlatformInit();                             // PlatformMgr.Init
  virtual void PlatformInitConf(const Share::Conf& conf);  // PlatformMgr.initConf
  virtual bool IsTest();                                   // PlatformMgr.IsTest
  virtual bool IsAndroid();                                // the platform id is Android
  virtual void Exit();                                     // PlatformMgr.Exit (an empty hook)
  virtual void ClickBack();                                // PlatformMgr.ClickBack (an empty hook)
  virtual void AuthInit(const Share::Conf& conf);          // AuthMgr.Init
  virtual void LoginInit();                                // LoginMgr.Init
  virtual void NotificationInit();                         // NotificationMgr.Init
  // AndroidSDKInterface.InitTTS(path, speed, speaker): starts the host speech engine. The
  // default calls AndroidSDKInterface, as do the two barrier calls.
  virtual void InitTTS(const std::string& ttsPath, int speed, int speaker);
  // The host's "CloseBarrier" and "OpenBarrier" (ProjectUtils.CloseBarrier / OpenBarrier).
  virtual void CloseBarrier();
  virtual void OpenBarrier();
};

// BattleMgr (the battle subsystem).
class IBattleService {
 public:
  virtual ~IBattleService() = default;
  virtual bool InBattle();
};

// Settings (the user's local settings) and ProjectUtils (the hidden object of the scene
// controllers), filled in by later parts of the shell.
class ISettingsService {
 public:
  virtual ~ISettingsService() = default;
  virtual void Init();       // Settings.Init
  virtual int TTSSpeed();    // the speech speed Settings holds now
  virtual int TTSSpeaker();  // the speech speaker Settings holds now
};

class IProjectService {
 public:
  virtual ~IProjectService() = default;
  // ProjectUtils.Init: creates the hidden persistent object of the scene controllers. The null
  // one creates it with the error-log writer alone.
  virtual void Init();
  // Pinyin.Load: the pinyin dictionary's loader.
  virtual void PinyinLoad(const std::vector<std::uint8_t>& bytes);
  // Adds the frame counter component Fps to root (test platforms).
  virtual void AddFps(engine::SceneObject* root);
  // DataStatistics.update: the per-frame step of the usage statistics.
  virtual void StatisticsUpdate();
};

// OnlineMgr, the connection manager (the network part of this level). The default calls
// OnlineMgr::Ins(); tests install a recording fake.
class IOnlineService {
 public:
  virtual ~IOnlineService() = default;
  virtual void Update();
  virtual void Close();
  virtual void DoReconnect();
};

class AppServices {
 public:
  static IViewService& Views();
  static IAudioService& Audio();
  static IPlatformService& Platform();
  static IBattleService& Battle();
  static ISettingsService& Settings();
  static IProjectService& Project();
  static IOnlineService& Online();

  static void SetViews(std::shared_ptr<IViewService> s);
  static void SetAudio(std::shared_ptr<IAudioService> s);
  static void SetPlatform(std::shared_ptr<IPlatformService> s);
  static void SetBattle(std::shared_ptr<IBattleService> s);
  static void SetSettings(std::shared_ptr<ISettingsService> s);
  static void SetProject(std::shared_ptr<IProjectService> s);
  static void SetOnline(std::shared_ptr<IOnlineService> s);

  // Every line the speech front end speaks is handed to the spoken-line sink as well; the
  // terminal host installs one that prints it. Without a sink nothing happens.
  using SpokenLineSink = std::function<void(const std::string& text)>;
  static void SetSpokenLineSink(SpokenLineSink sink);
  static void Spoken(const std::string& text);
  // How many lines reached Spoken() so far (a caller tells whether a request was echoed).
  static std::uint64_t SpokenCount();

  // The client's own short lines (the host's prompts, "not available"): spoken through the
  // speech front end that a higher layer installs with SetSayHook, and handed to the
  // spoken-line sink exactly once, whether or not the front end echoes the line itself (it
  // does not while it is not created yet, early in start-up).
  using SayHook = std::function<void(const std::string& text)>;
  static void SetSayHook(SayHook hook);
  static void Say(const std::string& text);

  // A player's action (a key of the host) is being handled: from now to the end of the next
  // frame (the back key acts in the frame after its press), the first subsystem that it
  // reaches and that is not built says so once (NotAvailable). Start-up and per-frame hooks
  // reach the same null services without a player's action and stay silent.
  static void BeginPlayerAction();
  // True, once per action, while an action is being handled: the caller speaks for it.
  static bool TakePlayerAction();

  // Back to the null services (tests); the sink and the say hook are kept.
  static void Reset();
};

}  // namespace app
