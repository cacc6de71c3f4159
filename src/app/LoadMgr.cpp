/*
 * Turns load requests into finished tasks. Load resolves the address and then answers from a
 * cache, attaches the request to a running load, or queues it; Update moves queued tasks into load
 * routines while slots are free. Each routine holds a Counter for its slot, fetches bytes,
 * converts them by kind, runs callbacks, serves joined requests, and then caches the task or drops
 * its handle. The join map, the bundle marks and the reference counts are shared by these steps
 * and must be cleaned up on each exit. Init must run before finished tasks can be cached.
 */
#include "app/LoadMgr.h"

#include <algorithm>

#include "app/ReferenceCounter.h"
#include "app/Utils.h"
#include "engine/AudioClip.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/ResourceBundle.h"
#include "engine/Text.h"

namespace {
// A function-local static is built on first use, so an instantiator can be installed during static
// initialisation too. An empty function means the default object is made.
AssetInstantiator& Instantiator() {
  static AssetInstantiator f;
  return f;
}

// Init creates one cache per entry, and FindInCaches searches in this order. A new cache kind has
// to be added here as well as in CacheCapacity, or GetCache returns null for it.
const LoadTask::LRUType kCacheOrder[] = {LoadTask::LRUType::Defalt,  LoadTask::LRUType::UI,
                                         LoadTask::LRUType::Texture, LoadTask::LRUType::Effect,
                                         LoadTask::LRUType::Audio,   LoadTask::LRUType::Permanent};

int CacheCapacity(LoadTask::LRUType t) {
  switch (t) {
    case LoadTask::LRUType::Defalt:
      return 16;
    case LoadTask::LRUType::UI:
      return 8;
    case LoadTask::LRUType::Texture:
      return 32;
    case LoadTask::LRUType::Effect:
      return 16;
    case LoadTask::LRUType::Audio:
      return 16;
    case LoadTask::LRUType::Permanent:
      return 64;
    default:
      return 16;
  }
}

// Joins are keyed by full path and kind: a text request never receives the bytes of a binary
// load of the same file (or a bundle asset), it loads on its own.
std::string JoinKey(const LoadTask& t) {
  // A text load of "a/b.txt" gives "a/b.txt#4" and a binary load of the same file gives
  // "a/b.txt#1", so the two run apart.
  return t.fullpath + "#" + std::to_string(static_cast<int>(t.resType));
}

// The result of one download, local or remote.
struct Download {
  // Shared by the load routine and the HTTP callback. An empty error once done is set means that
  // the bytes are good.
  bool done = false;
  std::string error;
  std::vector<std::uint8_t> bytes;
  std::shared_ptr<engine::HttpCall> call;
  float Progress() const {
    if (done) return 1.0f;
    // The total must be above zero before dividing, so an unknown size reads as 0. With 50 of 200
    // bytes received the result is 0.25.
    if (call && call->BytesTotal() > 0)
      return static_cast<float>(call->BytesReceived()) / static_cast<float>(call->BytesTotal());
    return 0.0f;
  }
};
}  // namespace

// --- LoadTask ----------------------------------------------------------------------------------

std::any LoadTask::GetData() {
  if (resType == ResType::AssetBundle && instantiate && data.has_value()) {
    // The pointer form of any_cast gives null on another type instead of throwing. A missing,
    // unloaded or uninstantiable template falls through to the stored data.
    if (auto* tmpl = std::any_cast<std::shared_ptr<AssetTemplate>>(&data)) {
      if (*tmpl && (*tmpl)->Exists()) {
        engine::SceneObject* go = LoadMgr::Instantiate(**tmpl);
        if (go) {
          go->SetName((*tmpl)->Name());
          // The path given here is the key under which OnRemoveEntry looks up the count, so it
          // must be the task's full path and not its request path.
          go->AddComponent<ReferenceCounter>().SetFullpath(fullpath);
          return go;
        }
      }
    }
  }
  return data;
}

engine::RoutineHandle LoadTask::Wait() {
  // The routine keeps the task alive while it waits on it.
  std::shared_ptr<LoadTask> self = weak_from_this().lock();
  // A task not owned by a shared_ptr gets a handle with a deleter that does nothing. The caller
  // must then keep the task alive until the routine ends.
  if (!self) self = std::shared_ptr<LoadTask>(this, [](LoadTask*) {});
  // The task is a parameter and not a capture: parameters are stored in the coroutine frame, while
  // captures would die with the temporary lambda at the end of this statement.
  return Utils::StartConroutine([](std::shared_ptr<LoadTask> t) -> engine::Routine {
    while (!t->finished) co_await engine::EndOfFrame();
  }(std::move(self)));
}

// --- LoadMgr -----------------------------------------------------------------------------------

LoadMgr::LoadMgr() = default;

LoadMgr& LoadMgr::Instance() {
  static LoadMgr ins;
  return ins;
}

// Load routines may still be running when this is called. Their Counters clamp at 0 when they give
// slots back, and ServeJoined and FailJoined return quietly when their join entry is gone.
void LoadMgr::Reset() {
  LoadMgr& m = Instance();
  m.mDicLRUType2LRU.clear();
  m.mDicPath2ReferenceCount.clear();
  m.mDicPath2IsGoingToLoad.clear();
  m.mListIsGoingToLoadLocal.clear();
  m.mListIsGoingToLoadRemote.clear();
  m.mLoadingNumLocal = 0;
  m.mLoadingNumRemote = 0;
  m.mHurriedLoads = 0;
  m.mHurryFrames = 0;
  m.mSetLoadingABs.clear();
  m.mListGroupLoad.clear();
  m.mStartedLoads = 0;
  Instantiator() = nullptr;
}
const engine::Resets::Entry kResetEntry("LoadMgr", engine::Resets::kApp, &LoadMgr::Reset);

// Passing an empty function brings back the default made in Instantiate.
void LoadMgr::SetInstantiator(AssetInstantiator instantiator) {
  Instantiator() = std::move(instantiator);
}

engine::SceneObject* LoadMgr::Instantiate(const AssetTemplate& tmpl) {
  if (Instantiator()) return Instantiator()(tmpl);
  engine::SceneObject* go = engine::SceneObject::Create(tmpl.Name());
  // The component receives its own copy of the template, bytes included, so unloading the cached
  // template leaves the one held by this object intact.
  go->AddComponent<AssetInstance>(std::make_shared<const AssetTemplate>(tmpl));
  return go;
}

void LoadMgr::Init() {
  mDicLRUType2LRU.clear();
  for (LoadTask::LRUType t : kCacheOrder) {
    auto cache = std::make_unique<Cache>(CacheCapacity(t));
    // The hook decides whether an entry may go: false keeps it. It captures the manager itself,
    // which is a static singleton and so outlives the calls made during normal running.
    cache->onRemoveEntry = [this](const std::string& k, const std::shared_ptr<LoadTask>& v,
                                  bool force) { return OnRemoveEntry(k, v, force); };
    mDicLRUType2LRU[t] = std::move(cache);
  }
  mLoadingNumLocal = 0;
  mLoadingNumRemote = 0;
  mHurriedLoads = 0;
}

// Returns null before Init, after Reset and for a value without a cache such as Num, so callers
// have to check the result.
LoadMgr::Cache* LoadMgr::GetCache(LoadTask::LRUType type) {
  auto it = mDicLRUType2LRU.find(type);
  return it == mDicLRUType2LRU.end() ? nullptr : it->second.get();
}

// Looks in each cache, whatever cache type the request names, because the same path may have been
// stored under another type. The match is by path alone, so the caller must still compare the
// kind.
LoadMgr::Cache* LoadMgr::FindInCaches(const std::string& fullpath) {
  for (LoadTask::LRUType t : kCacheOrder) {
    Cache* c = GetCache(t);
    if (c && c->ContainsKey(fullpath)) return c;
  }
  return nullptr;
}

// Fills wwwPath, and for a bundle also the asset name; on false both are left as they were. Only
// the bundle path is lowered, and the asset name keeps its case.
bool LoadMgr::Normalise(LoadTask& task) {
  if (task.resType != LoadTask::ResType::AssetBundle) {
    task.wwwPath = task.path;
    return true;
  }
  auto addr = engine::ResourceBundle::SplitAddress(task.path);
  if (!addr) return false;
  std::string bundle = addr->bundlePath;
  // Searching from the start after each replacement also shrinks longer runs: "UI///Main" becomes
  // "UI//Main", then "UI/Main", and is lowered to "ui/main".
  size_t pos;
  while ((pos = bundle.find("//")) != std::string::npos) bundle.replace(pos, 2, "/");
  task.wwwPath = engine::text::ToLower(bundle);
  task.name = addr->assetName;
  return true;
}

std::string LoadMgr::GetFullPath(const std::string& path) const {
  // A file in the data folder wins over the packaged one of the same path, which is how an updated
  // file replaces the shipped one.
  if (engine::FileSystem::IsFile(Utils::GetDataLocalFilePath(path)))
    return Utils::GetWWWDataLocalFilePath(path);
  return Utils::GetWWWLocalFilePath(path);
}

std::string LoadMgr::getFullPath(const LoadTask& task) const {
  switch (task.loadFrom) {
    case LoadTask::LoadFrom::Auto:
      return GetFullPath(task.wwwPath);
    case LoadTask::LoadFrom::Inside:
      return Utils::GetWWWLocalFilePath(task.wwwPath);
    case LoadTask::LoadFrom::Outside:
      return Utils::GetWWWDataLocalFilePath(task.wwwPath);
    case LoadTask::LoadFrom::Remote:
      return task.wwwPath;
  }
  return task.wwwPath;
}

std::any LoadMgr::getData(const std::shared_ptr<LoadTask>& loadTask, bool instantiate) {
  if (!loadTask) return {};
  // The flag is written to the task and stays there, so it also decides what later GetData calls
  // on the same task return.
  loadTask->instantiate = instantiate;
  return loadTask->GetData();
}

void LoadMgr::Load(std::shared_ptr<LoadTask> loadTask) {
  if (!loadTask) return;
  LoadTask& task = *loadTask;
  if (!Normalise(task)) {
    engine::Log::Error(task.path + " does not have correct format.");
    // Finished as failed, so a wait on it (or on its group) ends.
    task.progress = 0;
    task.finished = true;
    task.success = false;
    task.error = "does not have correct format";
    return;
  }
  // Scenes skip the cache and join steps and get no full path, which is why Abandon must leave
  // early for them.
  if (task.resType == LoadTask::ResType::Scene) {
    mListIsGoingToLoadLocal.push_back(std::move(loadTask));
    engine::Engine::HurryNextFrame();
    return;
  }
  task.fullpath = getFullPath(task);
  Cache* cache = FindInCaches(task.fullpath);
  std::shared_ptr<LoadTask> cached;
  // A cached task of another kind does not serve this one (it would hand out the wrong data).
  if (cache && cache->TryGetValue(task.fullpath, cached) && cached &&
      cached->resType == task.resType) {
    // On a cache hit the callback runs inside Load, before the caller gets control back and before
    // this task is marked finished.
    if (task.onLoaded) {
      // GetData reads the flag from the task that owns the data, so the requester's wish is copied
      // to the cached task first. The requester's own data stays empty.
      cached->instantiate = task.instantiate;
      task.onLoaded(task.path, cached->GetData(), task.context);
    }
    task.progress = 1;
    task.finished = true;
    return;
  }
  // The first request for a key creates an empty list and is queued; later ones only append
  // themselves. With three equal requests, one load runs and two wait in the list. The entry must
  // be removed when that load ends, or later requests would join a load that no longer exists.
  if (task.reuse) {
    auto it = mDicPath2IsGoingToLoad.find(JoinKey(task));
    if (it != mDicPath2IsGoingToLoad.end()) {
      it->second.push_back(std::move(loadTask));
      return;
    }
    mDicPath2IsGoingToLoad.emplace(JoinKey(task), std::list<std::shared_ptr<LoadTask>>{});
  }
  // The reference stays valid after the pointer is moved, because the queue now owns the task.
  if (task.loadFrom == LoadTask::LoadFrom::Remote)
    mListIsGoingToLoadRemote.push_back(std::move(loadTask));
  else
    mListIsGoingToLoadLocal.push_back(std::move(loadTask));
  // A packaged file is read at once and only steps from frame to frame: those frames come
  // without waiting for the frame rate.
  if (task.loadFrom != LoadTask::LoadFrom::Remote) engine::Engine::HurryNextFrame();
}

void LoadMgr::Update() {
  // While packaged files load, and for a few frames after the last one (its group and the
  // routines waiting on it each look once per frame), the frames are hurried.
  if (mHurriedLoads > 0 || !mListIsGoingToLoadLocal.empty()) mHurryFrames = kHurryFrames;
  if (mHurryFrames > 0) {
    --mHurryFrames;
    engine::Engine::HurryNextFrame();
  }
  // The running count is raised by the Counter inside load and not here, so the limit relies on
  // that guard being the first thing the routine creates.
  while (mLoadingNumLocal < MAX_TASK_LOCAL && !mListIsGoingToLoadLocal.empty()) {
    std::shared_ptr<LoadTask> t = mListIsGoingToLoadLocal.front();
    mListIsGoingToLoadLocal.pop_front();
    Utils::StartConroutine(load(std::move(t)));
  }
  // Remote loads have their own queue and count, so slow downloads do not take slots from local
  // files. At a count of 3 the rest stay queued until a Counter gives a slot back.
  while (mLoadingNumRemote < MAX_TASK_REMOTE && !mListIsGoingToLoadRemote.empty()) {
    std::shared_ptr<LoadTask> t = mListIsGoingToLoadRemote.front();
    mListIsGoingToLoadRemote.pop_front();
    Utils::StartConroutine(load(std::move(t)));
  }
}

// Members are initialised in the order they are declared: mRemote reads the stored task, since the
// parameter has been moved from, and mHurried reads mRemote. Reordering the declarations would
// break this.
LoadMgr::Counter::Counter(std::shared_ptr<LoadTask> task)
    : mLoadTask(std::move(task)),
      mRemote(mLoadTask->loadFrom == LoadTask::LoadFrom::Remote),
      mHurried(!mRemote) {
  if (mHurried) ++Instance().mHurriedLoads;
  if (mRemote)
    ++Instance().mLoadingNumRemote;
  else
    ++Instance().mLoadingNumLocal;
}

LoadMgr::Counter::~Counter() {
  // The normal exits of load call Dispose themselves, so reaching past this point means the
  // routine's frame was destroyed early.
  if (mDisposed) return;
  // The routine was cut short (stopped or destroyed) before it ended its task.
  Instance().Abandon(mLoadTask);
  Dispose();
}

// May be called twice: the flag makes the second call do nothing, so a slot is given back once.
void LoadMgr::Counter::Dispose() {
  if (mDisposed) return;
  mDisposed = true;
  // Whatever waits for this load looks in the next frames.
  if (mHurried) {
    // Init and Reset zero the counts while loads may still hold a Counter; the clamp keeps a late
    // return from driving a count below 0.
    Instance().mHurriedLoads = std::max(0, Instance().mHurriedLoads - 1);
    Instance().mHurryFrames = kHurryFrames;
    engine::Engine::HurryNextFrame();
  }
  if (mRemote)
    Instance().mLoadingNumRemote = std::max(0, Instance().mLoadingNumRemote - 1);
  else
    Instance().mLoadingNumLocal = std::max(0, Instance().mLoadingNumLocal - 1);
}

// Ends the task through its fields alone, without running callbacks. A task that already finished
// is left as it is.
void LoadMgr::Abandon(const std::shared_ptr<LoadTask>& task) {
  if (!task || task->finished) return;
  task->progress = 0;
  task->finished = true;
  task->success = false;
  task->error = "load stopped";
  if (task->resType == LoadTask::ResType::Scene) return;
  auto it = mDicPath2IsGoingToLoad.find(JoinKey(*task));
  // Only a reuse task owns the join list. A load with reuse off may share the key with another
  // running load, whose joiners must not be failed here.
  if (task->reuse && it != mDicPath2IsGoingToLoad.end()) {
    for (auto& j : it->second) {
      j->finished = true;
      j->success = false;
      j->error = task->error;
    }
    mDicPath2IsGoingToLoad.erase(it);
  }
  // When the path is cached, the mark belongs to the cached bundle and must stay until
  // OnRemoveEntry clears it.
  if (task->resType == LoadTask::ResType::AssetBundle && !FindInCaches(task->fullpath))
    mSetLoadingABs.erase(task->fullpath);
}

// The fields are set before the callback, so the callback sees a finished, failed task. The
// requester hears first, then the joined tasks. Clearing the bundle mark lets a waiting load of
// the same bundle go on.
void LoadMgr::Fail(LoadTask& task, const std::string& error) {
  engine::Log::Error(task.fullpath + " " + error);
  task.progress = 0;
  task.finished = true;
  task.success = false;
  task.error = error;
  if (task.onError) task.onError(task.path, error, task.context);
  if (task.reuse) FailJoined(JoinKey(task), error);
  if (task.resType == LoadTask::ResType::AssetBundle) mSetLoadingABs.erase(task.fullpath);
  task.sysContext.reset();
}

void LoadMgr::FailJoined(const std::string& joinKey, const std::string& error) {
  auto it = mDicPath2IsGoingToLoad.find(joinKey);
  if (it == mDicPath2IsGoingToLoad.end()) return;
  // The list is taken out and the entry erased before any callback runs. A callback may call Load
  // for the same key, which would otherwise change the list being walked; now it starts a fresh
  // load.
  std::list<std::shared_ptr<LoadTask>> joined = std::move(it->second);
  mDicPath2IsGoingToLoad.erase(it);
  for (auto& j : joined) {
    j->finished = true;
    j->success = false;
    j->error = error;
    if (j->onError) j->onError(j->path, error, j->context);
  }
}

void LoadMgr::ServeJoined(const std::shared_ptr<LoadTask>& running) {
  auto it = mDicPath2IsGoingToLoad.find(JoinKey(*running));
  if (it == mDicPath2IsGoingToLoad.end()) return;
  std::list<std::shared_ptr<LoadTask>> joined = std::move(it->second);
  mDicPath2IsGoingToLoad.erase(it);
  for (auto& j : joined) {
    j->finished = true;
    if (j->onLoaded) {
      // Each joined task gets its own GetData call with its own flag, so two joiners that want
      // instances of one template receive two separate objects.
      running->instantiate = j->instantiate;
      j->onLoaded(j->path, running->GetData(), j->context);
    }
  }
}

// The task is taken by value so that the coroutine frame owns it across each wait. The Counter
// lives in the same frame, so destroying the frame early still ends the task and frees the slot.
engine::Routine LoadMgr::load(std::shared_ptr<LoadTask> loadTask) {
  Counter counter(loadTask);
  LoadTask& task = *loadTask;

  if (task.resType == LoadTask::ResType::Scene) {
    co_await engine::EndOfFrame();
    ++mStartedLoads;
    bool ok = engine::Engine::LoadScene(task.wwwPath);
    if (!ok) {
      task.progress = 0;
      task.finished = true;
      task.success = false;
      task.error = "scene not found";
      engine::Log::Error(task.wwwPath + " scene not found");
      if (task.onError) task.onError(task.path, task.error, task.context);
    } else {
      for (int i = 0; i < 30; ++i) {
        // Runs from 0.9 upwards: 0.95 at i = 15 and about 0.997 at i = 29, so 1 is reached only
        // when the task is finished.
        task.progress = 0.9f + 0.1f * static_cast<float>(i) / 30.0f;
        co_await engine::EndOfFrame();
      }
      task.progress = 1;
      task.finished = true;
      if (task.onLoaded) task.onLoaded(task.path, std::any{}, task.context);
    }
    CheckGroups();
    counter.Dispose();
    co_return;
  }

  bool isBundle = task.resType == LoadTask::ResType::AssetBundle;
  // A bundle load that does not join waits until the mark on its path is cleared by a failure, an
  // uncached finish, an eviction or a reset. The mark is tested again after each frame.
  if (isBundle && !task.reuse) {
    while (mSetLoadingABs.count(task.fullpath)) co_await engine::EndOfFrame();
  }

  // The download: a local file is read at once and counts as arrived at the end of the frame;
  // a remote address goes through the HTTP client, whose results arrive between frames.
  ++mStartedLoads;
  auto dl = std::make_shared<Download>();
  if (isBundle) mSetLoadingABs.insert(task.fullpath);
  if (task.loadFrom == LoadTask::LoadFrom::Remote) {
    engine::HttpRequest req;
    req.url = task.fullpath;
    req.answerTimeoutMs = 30000;
    req.readTimeoutMs = 30000;
    // The callback holds the download weakly: the call is kept by the download, and a
    // routine stopped before the answer must not keep both alive.
    std::weak_ptr<Download> weak = dl;
    dl->call = engine::Http::Client().Send(std::move(req), [weak](const engine::HttpResponse& r) {
      // The lock fails when the routine and its download are already gone; the answer is then
      // dropped.
      auto d = weak.lock();
      if (!d) return;
      d->done = true;
      if (r.Ok())
        d->bytes = r.body;
      else
        d->error = r.FailureText();
    });
    task.sysContext = dl->call;
    // Both conditions are needed: a call can end without its callback ever running, and waiting
    // for the delivery alone would then never stop.
    while (!dl->done && !dl->call->Done()) {
      task.progress = dl->Progress();
      co_await engine::EndOfFrame();
    }
    if (!dl->done) {  // cancelled without a delivery
      dl->done = true;
      // A fallback text is required, because an empty error is taken as success below. The local
      // branch does the same with "file not found".
      dl->error = dl->call->Result().error.empty() ? "cancelled" : dl->call->Result().error;
    }
  } else {
    std::string error;
    auto bytes = engine::FileSystem::ReadBytes(task.fullpath, &error);
    if (bytes)
      dl->bytes = std::move(*bytes);
    else
      dl->error = error.empty() ? "file not found" : error;
    task.progress = 0;
    co_await engine::EndOfFrame();
    dl->done = true;
  }

  if (!dl->error.empty()) {
    Fail(task, dl->error);
    CheckGroups();
    counter.Dispose();
    co_return;
  }

  // Conversion errors are collected here, so that each kind leaves through the one failure exit
  // after the switch.
  std::string failure;
  switch (task.resType) {
    case LoadTask::ResType::AssetBundle: {
      std::string err;
      std::shared_ptr<engine::ResourceBundle> bundle(
          engine::ResourceBundle::OpenBytes(std::move(dl->bytes), &err).release());
      if (!bundle) {
        failure = "is not a resource bundle: " + err;
        break;
      }
      // Replaces the HTTP call handle, if there was one. The task now owns the opened bundle.
      task.sysContext = bundle;
      // The asset load of the engine completes at the end of the frame.
      co_await engine::EndOfFrame();
      auto entry = bundle->FindAsset(task.name);
      if (!entry) {
        failure = "has no asset " + task.name;
        break;
      }
      auto assetBytes = bundle->ReadAsset(*entry, &err);
      if (!assetBytes) {
        failure = "cannot read asset " + task.name + ": " + err;
        break;
      }
      task.data = std::make_shared<AssetTemplate>(task.name, *entry, std::move(*assetBytes));
      break;
    }
    case LoadTask::ResType::Binary:
      task.data = std::move(dl->bytes);
      break;
    case LoadTask::ResType::Text:
      // Bytes are copied unchanged, with no decoding and no stop at a zero byte.
      task.data = std::string(dl->bytes.begin(), dl->bytes.end());
      break;
    case LoadTask::ResType::Texture: {
      auto tex = std::make_shared<TextureAsset>();
      tex->name = task.wwwPath;
      tex->bytes = std::move(dl->bytes);
      task.data = tex;
      break;
    }
    case LoadTask::ResType::AudioClip: {
      engine::AudioClipPtr clip = engine::AudioClip::Decode(dl->bytes, task.wwwPath);
      if (!clip) {
        failure = "is not a sound file";
        break;
      }
      task.data = clip;
      break;
    }
    case LoadTask::ResType::Scene:
      break;
  }
  if (!failure.empty()) {
    Fail(task, failure);
    CheckGroups();
    counter.Dispose();
    co_return;
  }

  task.progress = 1;
  task.finished = true;
  // The join entry still exists during this callback, so a matching reuse request made inside it
  // joins and is served by the next step.
  if (task.onLoaded) task.onLoaded(task.path, task.GetData(), task.context);
  if (task.reuse) ServeJoined(loadTask);

  if (task.cache) {
    // Another task already holds this path, possibly one of a different kind. The stored one stays
    // and this one is not cached, though its callers have been served.
    if (FindInCaches(task.fullpath)) {
      engine::Log::Error(task.fullpath + " is loaded, but it is loaded again.");
    } else if (Cache* c = GetCache(task.lruType)) {
      // The task itself is the cache entry, so its data and bundle handle live as long as the
      // entry does. Without a cache, as before Init, nothing is kept.
      c->Set(task.fullpath, loadTask);
    }
  } else {
    if (isBundle) {
      // The bundle goes; the asset already taken stays alive in `data`.
      mSetLoadingABs.erase(task.fullpath);
    }
    task.sysContext.reset();
  }
  CheckGroups();
  counter.Dispose();
}

bool LoadMgr::OnRemoveEntry(const std::string& fullpath, const std::shared_ptr<LoadTask>& loadTask,
                            bool force) {
  auto it = mDicPath2ReferenceCount.find(fullpath);
  // A path with a count of 2 is refused unless the removal is forced; a path with no count, or a
  // count of 0, may go.
  if (it != mDicPath2ReferenceCount.end() && it->second != 0 && !force) return false;
  if (loadTask) {
    switch (loadTask->resType) {
      case LoadTask::ResType::AudioClip:
        // Drops only the loader's share of the clip; other holders of the pointer keep theirs.
        loadTask->data.reset();
        break;
      case LoadTask::ResType::Texture:
        if (auto* t = std::any_cast<std::shared_ptr<TextureAsset>>(&loadTask->data)) {
          // Users may still share this texture, so the flag tells them it was evicted, which
          // resetting the loader's pointer alone would not.
          if (*t) (*t)->destroyed = true;
        }
        loadTask->data.reset();
        break;
      case LoadTask::ResType::AssetBundle:
        if (auto* t = std::any_cast<std::shared_ptr<AssetTemplate>>(&loadTask->data)) {
          if (*t) (*t)->Unload();
        }
        loadTask->sysContext.reset();
        // Ends the mark kept while the bundle was cached, so a load waiting on this path can
        // start.
        mSetLoadingABs.erase(fullpath);
        break;
      default:
        break;
    }
  }
  mDicPath2ReferenceCount.erase(fullpath);
  return true;
}

void LoadMgr::AddReference(const std::string& fullpath) {
  // A path seen for the first time starts at 0, so its first reference makes the count 1.
  ++mDicPath2ReferenceCount[fullpath];
}

void LoadMgr::SubReference(const std::string& fullpath) {
  auto it = mDicPath2ReferenceCount.find(fullpath);
  if (it == mDicPath2ReferenceCount.end()) {
    // Releasing an unknown path records it at 0 without an error. This can follow a forced
    // removal, which erases the count while instances still live.
    mDicPath2ReferenceCount.emplace(fullpath, 0);
    return;
  }
  if (it->second > 0) {
    --it->second;
  } else if (it->second == 0) {
    // An unmatched release: the count is kept at 0 rather than going negative, so a path's
    // count never drops below 0 (a negative count would also pin the entry for ever).
    engine::Log::Error("[LoadMgr.SubReference] " + fullpath + " has no reference to release");
  }
}

int LoadMgr::GetReferenceCount(const std::string& fullpath) const {
  auto it = mDicPath2ReferenceCount.find(fullpath);
  // Zero stands both for a path never counted and for one whose references were all released.
  return it == mDicPath2ReferenceCount.end() ? 0 : it->second;
}

void LoadMgr::ShowAllReferenceCount() const {
  for (const auto& [p, c] : mDicPath2ReferenceCount) engine::Log::Info(p + " " + std::to_string(c));
}

std::shared_ptr<GroupLoad> LoadMgr::CreateGroupLoad() {
  auto g = std::make_shared<GroupLoad>();
  // The manager shares ownership, so the group stays alive until CheckGroups collects it, even if
  // the caller drops its pointer.
  mListGroupLoad.push_back(g);
  return g;
}

// Runs at the end of each load routine that finishes normally or fails. Unfinished groups stay
// listed for a later check.
void LoadMgr::CheckGroups() {
  std::vector<std::shared_ptr<GroupLoad>> collected;
  // Groups created by a finish callback during this pass are looked at in the next check.
  std::vector<std::shared_ptr<GroupLoad>> groups = mListGroupLoad;
  for (auto& g : groups) {
    g->CheckSubGroupLoad();
    if (g->IsFinished()) {
      g->Report();
      collected.push_back(g);
    }
  }
  for (auto& g : collected) {
    g->Release();
    // The position is looked up afresh because Report may run code that changed the list, for
    // example by adding a group.
    auto it = std::find(mListGroupLoad.begin(), mListGroupLoad.end(), g);
    if (it != mListGroupLoad.end()) mListGroupLoad.erase(it);
  }
}
