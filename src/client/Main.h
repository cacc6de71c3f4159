#pragma once
// Main: the root component of the application.
//
// The engine creates it with the first scene and keeps it for the life of the process. Its
// start-up routine runs the fixed start-up sequence across frames (shared services, the common
// atlas, "res/config.txt", the early tables and the pinyin table, then the login side); its tick
// pumps the per-frame services in a fixed order (back key, the utility queue, the main-thread
// queue, the connection, the timers, the loader, the usage statistics); it reacts to focus and
// quitting. On the first login of the process (StartLogin) it loads every table of the
// registry as one group, then starts the managers in their fixed order and connects; later
// logins connect directly. On Android it first makes sure the speech-engine data is
// unpacked in the data folder and starts the host speech engine.
//
// Main is the composition root's start-up: it calls each subsystem directly. A step whose
// subsystem is not built yet logs "[Class.Method] not available" (engine::NotAvailable) and
// start-up goes on.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/GroupLoad.h"
#include "engine/Component.h"
#include "engine/Conf.h"

class Main : public engine::Component {
 public:
  // Seconds a battle-time loss of focus may last before the connection is closed on return.
  static constexpr double kBattleFocusLossLimit = 30.0;

  Main();
  ~Main() override;

  // The one instance; set by the start-up routine after its first-frame wait.
  static Main* Ins();
  // The parsed "res/config.txt"; null until start-up has read it.
  static const Share::Conf* conf();

  engine::SceneObject* root = nullptr;
  std::vector<std::string> preloadList;
  float MistAlpha = 0.5f;

  bool PreloadReady() const { return mPreloadReady; }
  bool InputState() const { return mInputState; }
  void SetInputState(bool v) { mInputState = v; }
  bool Review() const { return mReview; }
  bool IsPreloaded() const { return mPreloaded; }
  void SetPreloaded() { mPreloaded = true; }

  // --- First login --------------------------------------------------------------------------
  // What the login panel's login routine calls: the first-login preload while the tables have
  // not been loaded in this process, else the connection directly (OnlineMgr::DoLogin).
  void StartLogin();
  // Queues every file of the table registry ("res/cfg/" + name) as one group and returns at
  // once; when the whole group has ended, onPreLoadComplete runs. Nothing while a preload is
  // running already.
  void Preload();
  bool IsPreloading() const { return mPreloadGroup != nullptr; }
  // Spoken when a table file of the first login failed to load and the login stops there.
  static constexpr const char* kTablesFailedText = "游戏数据加载失败，请重新登录";
  const std::string& UnzipPath() const { return unzipPath; }
  // The step start-up has reached ("done" at its end); for diagnostics and tests.
  const std::string& StartupStage() const { return mStage; }

  // Queues a table or data file load into groupLoad: Binary, weight 10; the loaded bytes go to
  // onLoaded. A loader that throws is logged; the table stays as it was.
  using OnLoaded = std::function<void(const std::vector<std::uint8_t>&)>;
  static std::shared_ptr<LoadTask> StartLoad(GroupLoad& groupLoad, const std::string& path,
                                             OnLoaded onLoaded);
  // Queues the loads of the resources kept for the whole run (the preload list): resource
  // bundles, cached for good, weight 10 each.
  static void AddPreloads(GroupLoad& groupLoad, const std::vector<std::string>& paths);

  // True when the folder is missing or holds no entry at all.
  static bool IsDirectoryEmpty(const std::string& path);
  // Unpacks the speech data archive into outputPath (atomically, refusing entries that would
  // leave it), deletes the archive and starts the host speech engine. False on failure.
  bool UnzipFile(const std::string& zipFilePath, const std::string& outputPath);

  // Back to the initial state (tests): no instance, no configuration.
  static void Reset();

 protected:
  void OnFirstTick() override;
  void Tick() override;
  void OnAppFocus(bool focus) override;
  void OnAppQuit() override;
  void OnDestroyed() override;

 private:
  engine::Routine StartUp();
  engine::Routine preloadCommonResources();
  engine::Routine Prepare();
  void DoPrepare();
  void CopyQuibRes();
  engine::Routine Load();
  // The preload group's finished callback: every file loaded sets IsPreloaded, starts the
  // managers and connects; a failed file is logged by name and spoken, and the login stops
  // (IsPreloaded stays clear, so the next login loads the tables again).
  void onPreLoadComplete();
  // The managers' Init in their fixed order, once per process (client::InitManagers).
  void initModules();

  bool mPreloaded = false;
  bool mPreloadReady = false;
  bool mInputState = false;
  std::int64_t mInputClearedFrame = -1;  // the frame the back-key panel last cleared the flag
  bool mReview = false;
  bool mStartCloseTiming = false;
  double mStartCloseTimingTime = 0;
  std::string unzipPath;
  std::string mStage;
  struct PreloadFile {
    std::shared_ptr<LoadTask> task;
    std::shared_ptr<bool> loaderFailed;
  };
  std::shared_ptr<GroupLoad> mPreloadGroup;
  std::vector<PreloadFile> mPreloadFiles;
};
