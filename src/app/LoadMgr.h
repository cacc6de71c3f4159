#pragma once
// LoadMgr: the one resource loader of the client.
//
// Configuration tables, the configuration text, assets inside resource bundles (panel layouts,
// the common atlas, sounds), textures, audio clips, texts and raw bytes - packaged with the
// client, placed in the data folder by an update, or fetched over HTTP - and whole scenes are
// loaded through it. A request is a LoadTask. Load resolves its address, serves it at once from
// a cache when it can, lets it join a running load of the same full path, or queues it. Update
// (once per frame, from the tick) starts queued tasks, at most 1000 local and 3 remote loads at
// a time; each load is a routine on the utils object that reports through the task and ends with
// the group check of the group loads. A packaged file is read at once and steps only from frame
// to frame, and a scene waits a count of frames once it is built, so while one loads (and for a
// few frames after) the frames are hurried (engine::Engine::HurryNextFrame): start-up and the
// entry of a map do not wait for frame boundaries. Finished tasks can
// be kept in six least-recently-used caches; a cached template is never evicted while an instance
// made from it lives (reference counts by full path).
//
// A load is joined only by requests of the same full path and the same kind, so a text request
// never receives another load's bytes or bundle asset.
//
// Every load ends: a malformed address, a missing or unreadable file, a bundle without the asked
// asset, a failed download or a routine cut short finishes the task as failed (success false),
// so no wait on it or on its group hangs.
//
// Main thread only.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/GroupLoad.h"
#include "app/LRU.h"
#include "app/LoadTask.h"
#include "engine/Component.h"

class LoadMgr {
 public:
  static constexpr std::int32_t MAX_TASK_LOCAL = 1000;
  static constexpr std::int32_t MAX_TASK_REMOTE = 3;
  using Cache = LRU<std::string, std::shared_ptr<LoadTask>>;

  static LoadMgr& Instance();

  // Creates the six caches (replacing earlier ones) and zeroes the running counts.
  void Init();
  // Quit hook; loaded resources are not released.
  void Release() {}
  void Load(std::shared_ptr<LoadTask> loadTask);
  // Starts queued loads.
  void Update();

  // The Auto address of a plain relative path, as given (not normalised).
  std::string GetFullPath(const std::string& path) const;
  std::any getData(const std::shared_ptr<LoadTask>& loadTask, bool instantiate);

  void AddReference(const std::string& fullpath);
  void SubReference(const std::string& fullpath);
  int GetReferenceCount(const std::string& fullpath) const;
  void ShowAllReferenceCount() const;

  std::shared_ptr<GroupLoad> CreateGroupLoad();

  // The group check: reports every finished top-level group (sub-groups first).
  void CheckGroups();

  // --- Inspection (tests and diagnostics) ---------------------------------------------------
  Cache* GetCache(LoadTask::LRUType type);
  int LoadingNumLocal() const { return mLoadingNumLocal; }
  int LoadingNumRemote() const { return mLoadingNumRemote; }
  size_t QueuedLocal() const { return mListIsGoingToLoadLocal.size(); }
  size_t QueuedRemote() const { return mListIsGoingToLoadRemote.size(); }
  bool IsBundleLoading(const std::string& fullpath) const {
    return mSetLoadingABs.count(fullpath) != 0;
  }
  size_t GroupCount() const { return mListGroupLoad.size(); }
  // The loader asks for hurried frames: a packaged file or a scene is loading or queued, or
  // one ended within the last few frames.
  bool Hurrying() const {
    return mHurriedLoads > 0 || !mListIsGoingToLoadLocal.empty() || mHurryFrames > 0;
  }
  // Number of loads actually begun (downloads started), for tests of joining and caching.
  std::int64_t StartedLoads() const { return mStartedLoads; }

  // Makes instances of templates (the widget layer installs its own).
  static void SetInstantiator(AssetInstantiator instantiator);
  static engine::SceneObject* Instantiate(const AssetTemplate& tmpl);

  // Back to the state before Init (tests).
  static void Reset();

  // The slot guard of one running load: takes a slot on construction, gives it back on
  // Dispose or, when the routine is cut short, on destruction.
  class Counter {
   public:
    explicit Counter(std::shared_ptr<LoadTask> task);
    ~Counter();
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;
    void Dispose();

   private:
    std::shared_ptr<LoadTask> mLoadTask;
    bool mDisposed = false;
    bool mRemote = false;
    // A packaged file or a scene: hurried. A scene's load counts its frames (30 after the
    // scene is built); they are frames, not time, so they follow at once too.
    bool mHurried = false;
  };

 private:
  friend class Counter;
  LoadMgr();

  bool Normalise(LoadTask& task);
  std::string getFullPath(const LoadTask& task) const;
  engine::Routine load(std::shared_ptr<LoadTask> loadTask);
  bool OnRemoveEntry(const std::string& fullpath, const std::shared_ptr<LoadTask>& loadTask,
                     bool force);
  void Fail(LoadTask& task, const std::string& error);
  void ServeJoined(const std::shared_ptr<LoadTask>& running);
  void FailJoined(const std::string& joinKey, const std::string& error);
  // The end of a load routine cut short before it finished its task.
  void Abandon(const std::shared_ptr<LoadTask>& task);
  Cache* FindInCaches(const std::string& fullpath);

  std::map<LoadTask::LRUType, std::unique_ptr<Cache>> mDicLRUType2LRU;
  std::unordered_map<std::string, std::int32_t> mDicPath2ReferenceCount;
  // Running loads that accept joiners, keyed by full path and kind, with their joined tasks.
  std::unordered_map<std::string, std::list<std::shared_ptr<LoadTask>>> mDicPath2IsGoingToLoad;
  std::list<std::shared_ptr<LoadTask>> mListIsGoingToLoadLocal;
  std::list<std::shared_ptr<LoadTask>> mListIsGoingToLoadRemote;
  std::int32_t mLoadingNumLocal = 0;
  // Frames still to hurry after the last packaged file loaded (see Update).
  static constexpr int kHurryFrames = 3;
  int mHurryFrames = 0;
  int mHurriedLoads = 0;  // packaged files and scenes loading
  std::int32_t mLoadingNumRemote = 0;
  std::set<std::string> mSetLoadingABs;
  std::vector<std::shared_ptr<GroupLoad>> mListGroupLoad;
  std::int64_t mStartedLoads = 0;
};

// Carried by a default instance: the template it was made from.
class AssetInstance : public engine::Component {
 public:
  explicit AssetInstance(std::shared_ptr<const AssetTemplate> tmpl) : mTemplate(std::move(tmpl)) {}
  const AssetTemplate* Template() const { return mTemplate.get(); }

 private:
  std::shared_ptr<const AssetTemplate> mTemplate;
};
