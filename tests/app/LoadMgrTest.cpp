/*
 * Drives LoadMgr with real files, zip bundles and a fake HTTP client, and checks queueing,
 * joining, caching, eviction, reference counts and failures. A typical test writes its files,
 * hands a LoadTask to Load, and then repeats Update and an engine frame until the task is
 * finished. Update takes tasks off the queue, and the engine frame advances the routines that
 * carry them out, so a queued load needs both. LoadMgr is a singleton that SetUp initialises again
 * for each test. The HTTP client is global too, so tests that install one reset it before they
 * end.
 */
#include <chrono>

#include "AppTestEnv.h"
#include "engine/HttpFake.h"
#include "engine/Zip.h"

namespace load_mgr_test {

namespace {
class LoadMgrTest : public AppTest {
 protected:
  // Utils is set up along with LoadMgr because the load routines run on the utils object. Several
  // tests compare StartedLoads with exact numbers, so the counters must begin at zero here.
  void SetUp() override {
    AppTest::SetUp();
    Utils::Init();
    LoadMgr::Instance().Init();
  }
  LoadMgr& M() { return LoadMgr::Instance(); }

  // One frame of what the tick does for the loader: start queued loads, then the engine frame
  // (routine steps and frame ends).
  void Frame() {
    M().Update();
    engine::Engine::RunFrame();
  }
  // Checks done before each frame, so a condition that already holds runs no frame. Reaching max
  // is not a failure in itself: the loop just ends, and the caller must assert the outcome. done
  // may also do work, as the remote tests do when they poll HTTP in it.
  void FramesUntil(const std::function<bool()>& done, int max = 200) {
    for (int i = 0; i < max && !done(); ++i) Frame();
  }

  // Builds a bundle as a zip with one entry, so asset "MyPanel" is stored as "MyPanel.json". The
  // ASSERT leaves only this helper when it fails; the calling test goes on.
  void WriteBundle(const std::filesystem::path& file, const std::string& asset,
                   const std::string& body) {
    engine::ZipWriter w;
    w.AddText(asset + ".json", body);
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(w.WriteTo(file));
  }

  std::shared_ptr<LoadTask> Task(const std::string& path, LoadTask::ResType type) {
    return LoadTask::Make(path, type);
  }
};

TEST_F(LoadMgrTest, CachesHaveTheirCapacities) {
  struct Case {
    LoadTask::LRUType type;
    int capacity;
  } cases[] = {{LoadTask::LRUType::Defalt, 16},  {LoadTask::LRUType::UI, 8},
               {LoadTask::LRUType::Texture, 32}, {LoadTask::LRUType::Effect, 16},
               {LoadTask::LRUType::Audio, 16},   {LoadTask::LRUType::Permanent, 64}};
  for (const Case& c : cases) {
    // ASSERT rather than EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(M().GetCache(c.type), nullptr);
    EXPECT_EQ(M().GetCache(c.type)->Capacity(), c.capacity);
  }
}

TEST_F(LoadMgrTest, TextAndBinaryLoadFromTheDataCopyFirst) {
  WriteFile(Package() / "res/a.txt", "packaged");
  auto t1 = Task("res/a.txt", LoadTask::ResType::Text);
  M().Load(t1);
  FramesUntil([&] { return t1->finished; });
  EXPECT_TRUE(t1->success);
  EXPECT_EQ(std::any_cast<std::string>(t1->data), "packaged");
  EXPECT_FLOAT_EQ(t1->progress, 1.0f);

  // The same path now exists in both folders, and the copy in the data folder must win. The
  // packaged text stays in place, so reading "packaged" here would mean that the order of lookup
  // had changed.
  WriteFile(Data() / "res/a.txt", "updated");
  auto t2 = Task("res/a.txt", LoadTask::ResType::Binary);
  std::vector<std::uint8_t> got;
  t2->onLoaded = [&](const std::string& path, const std::any& data, const std::any&) {
    // Callbacks receive the path as the task was given it, not the resolved fullpath.
    EXPECT_EQ(path, "res/a.txt");
    got = std::any_cast<std::vector<std::uint8_t>>(data);
  };
  M().Load(t2);
  // Load resolves the full path itself, so it can be read before any frame has run.
  EXPECT_EQ(t2->fullpath, (Data() / "res/a.txt").string());
  FramesUntil([&] { return t2->finished; });
  EXPECT_EQ(std::string(got.begin(), got.end()), "updated");
}

// Ten packaged files loaded one after the other, on the real clock at 30 frames per second:
// the frames they step through follow at once (paced, they would take a third of a second).
TEST_F(LoadMgrTest, PackagedLoadsDoNotWaitForTheFrameRate) {
  for (int i = 0; i < 10; ++i) WriteFile(Package() / ("res/f" + std::to_string(i) + ".txt"), "x");
  // The elapsed time is the point of this test, so it needs the real clock. The fake clock has to
  // be put back at the end for the tests that follow.
  engine::Clock::UseSteadyClock();
  int loaded = 0;
  std::shared_ptr<LoadTask> current;
  // Each call first collects a finished task, then quits at ten or starts the next one. Update
  // comes last so that a task handed over in this call leaves the queue in the same frame instead
  // of one frame later.
  auto token = engine::Engine::AddFrameService([&] {
    if (current && current->finished) {
      EXPECT_TRUE(current->success);
      current.reset();
      ++loaded;
    }
    if (loaded == 10) {
      engine::Engine::Quit();
      return;
    }
    if (!current) {
      current = Task("res/f" + std::to_string(loaded) + ".txt", LoadTask::ResType::Text);
      M().Load(current);
    }
    M().Update();
  });
  auto start = std::chrono::steady_clock::now();
  engine::Engine::Run(30);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The service captures current and loaded by reference, so it must be removed before they go out
  // of scope.
  engine::Engine::RemoveFrameService(token);
  engine::Clock::UseFakeClock();
  EXPECT_EQ(loaded, 10);
  // The limit lies below ten paced frames, 10 / 30 = 0.33 s, so the test fails if each load waits
  // for a frame at the normal rate.
  EXPECT_LT(seconds, 0.25);
}

TEST_F(LoadMgrTest, OutsideReadsTheDataFolderEvenWhenMissingAndFails) {
  WriteFile(Package() / "res/b.txt", "packaged");
  auto t = Task("res/b.txt", LoadTask::ResType::Text);
  // Outside rules out the fallback to the package: the file exists there, yet the load must fail.
  t->loadFrom = LoadTask::LoadFrom::Outside;
  std::string error;
  t->onError = [&](const std::string&, const std::string& e, const std::any&) { error = e; };
  M().Load(t);
  FramesUntil([&] { return t->finished; });
  EXPECT_FALSE(t->success);
  // A failed task ends with progress 0, where a successful one ends with 1, so progress alone does
  // not tell whether a task is over.
  EXPECT_FLOAT_EQ(t->progress, 0.0f);
  EXPECT_FALSE(error.empty());
}

TEST_F(LoadMgrTest, MalformedBundleAddressIsLoggedAndEndsAsFailed) {
  // A bundle address needs exactly one '|' between file and asset. The first path has none and the
  // second has two.
  for (const char* path : {"res/x.ab", "res/x.ab|a|b"}) {
    auto t = Task(path, LoadTask::ResType::AssetBundle);
    M().Load(t);
    EXPECT_TRUE(log->Contains(engine::LogKind::Error,
                              std::string(path) + " does not have correct format."));
    // No frame has run: Load itself rejects the address and finishes the task, so it never enters
    // the queue.
    EXPECT_TRUE(t->finished);
    EXPECT_FALSE(t->success);
  }
  EXPECT_EQ(M().QueuedLocal(), 0u);
}

TEST_F(LoadMgrTest, BundleAddressesNormaliseCaseAndDoubledSlashesButNotTheAssetName) {
  WriteBundle(Package() / "res/ui/panel.ab", "MyPanel", "{}");
  auto a = Task("res//UI/Panel.ab|MyPanel", LoadTask::ResType::AssetBundle);
  auto b = Task("res/ui/panel.ab|MyPanel", LoadTask::ResType::AssetBundle);
  M().Load(a);
  M().Load(b);
  // Only the part before '|' is changed: "res//UI/Panel.ab" becomes "res/ui/panel.ab". The asset
  // name must keep its case, because it has to match the entry "MyPanel.json" in the bundle.
  EXPECT_EQ(a->wwwPath, "res/ui/panel.ab");
  EXPECT_EQ(a->name, "MyPanel");
  EXPECT_EQ(a->fullpath, b->fullpath);
  // b joined a: one load.
  FramesUntil([&] { return a->finished && b->finished; });
  EXPECT_EQ(M().StartedLoads(), 1);
}

TEST_F(LoadMgrTest, JoinedTasksGetTheirOwnInstancesAndFinish) {
  WriteBundle(Package() / "res/ui/p.ab", "P", "{\"w\":1}");
  std::vector<engine::SceneObject*> instances;
  auto onLoaded = [&](const std::string&, const std::any& d, const std::any&) {
    instances.push_back(std::any_cast<engine::SceneObject*>(d));
  };
  auto a = Task("res/ui/p.ab|P", LoadTask::ResType::AssetBundle);
  auto b = Task("res/ui/p.ab|P", LoadTask::ResType::AssetBundle);
  auto c = Task("res/ui/p.ab|P", LoadTask::ResType::AssetBundle);  // no onLoaded
  a->onLoaded = onLoaded;
  b->onLoaded = onLoaded;
  M().Load(a);
  M().Load(b);
  M().Load(c);
  FramesUntil([&] { return a->finished && b->finished && c->finished; });
  ASSERT_EQ(instances.size(), 2u);
  EXPECT_NE(instances[0], instances[1]);
  EXPECT_EQ(instances[0]->Name(), "P");
  // Each instance holds one reference to the template. a and b were given instances and c, having
  // no onLoaded, was not, which makes 2 rather than 3.
  EXPECT_EQ(M().GetReferenceCount(a->fullpath), 2);
  // A joined task gets its result through onLoaded alone; its own data stays empty even though it
  // succeeded.
  EXPECT_FALSE(b->data.has_value());
  EXPECT_TRUE(c->finished);
  EXPECT_EQ(M().StartedLoads(), 1);
  instances[0]->Destroy();
  // The count is read after an engine frame has followed the Destroy. It drops from 2 to 1, as the
  // other instance still holds its reference.
  engine::Engine::RunFrame();
  EXPECT_EQ(M().GetReferenceCount(a->fullpath), 1);
}

TEST_F(LoadMgrTest, CachedTaskServesAtOnceAndBecomesMostRecent) {
  WriteBundle(Package() / "res/atlas/common.ab", "common", "{}");
  auto first = Task("res/atlas/common.ab|common", LoadTask::ResType::AssetBundle);
  first->cache = true;
  first->lruType = LoadTask::LRUType::Permanent;
  // Without an instance the template has no reference, so what keeps the bundle loaded below is
  // the cache entry alone.
  first->instantiate = false;
  M().Load(first);
  FramesUntil([&] { return first->finished; });
  ASSERT_TRUE(first->success);
  EXPECT_TRUE(M().IsBundleLoading(first->fullpath));  // a cached bundle stays loaded

  auto again = Task("res/atlas/common.ab|common", LoadTask::ResType::AssetBundle);
  engine::SceneObject* inst = nullptr;
  again->onLoaded = [&](const std::string&, const std::any& d, const std::any&) {
    inst = std::any_cast<engine::SceneObject*>(d);
  };
  // This task sets neither cache nor lruType and is still served from the entry that first left.
  // It finishes inside Load, without a frame and without a second started load, and its instance
  // arrives only through onLoaded.
  M().Load(again);
  EXPECT_TRUE(again->finished);
  EXPECT_FLOAT_EQ(again->progress, 1.0f);
  EXPECT_FALSE(again->data.has_value());
  ASSERT_NE(inst, nullptr);
  EXPECT_EQ(M().StartedLoads(), 1);
}

TEST_F(LoadMgrTest, ReferencedTemplateIsNotEvictedUntilItsInstanceIsGone) {
  // Fill the UI cache (capacity 8) with one referenced template and eight more.
  std::vector<std::shared_ptr<LoadTask>> tasks;
  engine::SceneObject* held = nullptr;
  for (int i = 0; i < 10; ++i) {
    std::string name = "p" + std::to_string(i);
    WriteBundle(Package() / ("res/ui/" + name + ".ab"), name, "{}");
    auto t = Task("res/ui/" + name + ".ab|" + name, LoadTask::ResType::AssetBundle);
    t->cache = true;
    t->lruType = LoadTask::LRUType::UI;
    // Only p0 gets an instance, and so a reference that makes the cache refuse to evict it. The
    // others skip instantiation and stay free to go.
    if (i == 0)
      t->onLoaded = [&](const std::string&, const std::any& d, const std::any&) {
        held = std::any_cast<engine::SceneObject*>(d);
      };
    else
      t->instantiate = false;
    M().Load(t);
    FramesUntil([&] { return t->finished; });
    tasks.push_back(t);
  }
  LoadMgr::Cache* ui = M().GetCache(LoadTask::LRUType::UI);
  EXPECT_TRUE(ui->ContainsKey(tasks[0]->fullpath));  // pinned by its instance
  EXPECT_FALSE(ui->ContainsKey(tasks[1]->fullpath));
  // p0 to p7 fill the cache. p8 makes it one over, and the single offer goes to p0, which is
  // refused. p9 makes it two over: p0 is refused again and p1 goes. That leaves p0 and p2 to p9,
  // nine entries against a capacity of 8.
  EXPECT_EQ(ui->Count(), 9);
  held->Destroy();
  engine::Engine::RunFrame();
  auto last = Task("res/ui/p9.ab|p9", LoadTask::ResType::AssetBundle);
  WriteBundle(Package() / "res/ui/q.ab", "q", "{}");
  auto q = Task("res/ui/q.ab|q", LoadTask::ResType::AssetBundle);
  q->cache = true;
  q->lruType = LoadTask::LRUType::UI;
  q->instantiate = false;
  // q brings the count to ten again. p0 is still the least recent entry and nothing refers to it
  // any more, so this time it is let go.
  M().Load(q);
  FramesUntil([&] { return q->finished; });
  EXPECT_FALSE(ui->ContainsKey(tasks[0]->fullpath));
  // The task keeps its own shared pointer to the template, so the object can still be asked after
  // the eviction; it then reports that its asset is gone.
  auto tmpl = std::any_cast<std::shared_ptr<AssetTemplate>>(tasks[0]->data);
  EXPECT_FALSE(tmpl->Exists());  // its bundle was unloaded with it
  EXPECT_FALSE(M().IsBundleLoading(tasks[0]->fullpath));
}

TEST_F(LoadMgrTest, ReferenceCountsNeverGoBelowZero) {
  // A path that was never referenced is accepted and stays at 0. Below, one add followed by two
  // subtractions also ends at 0, and an excess subtraction leaves an error in the log instead of a
  // negative count.
  M().SubReference("x");
  EXPECT_EQ(M().GetReferenceCount("x"), 0);
  M().AddReference("x");
  M().SubReference("x");
  M().SubReference("x");
  EXPECT_EQ(M().GetReferenceCount("x"), 0);
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "[LoadMgr.SubReference]"));
}

TEST_F(LoadMgrTest, BundlesWithoutReuseLoadOneAfterTheOther) {
  WriteBundle(Package() / "res/s.ab", "s", "{}");
  auto a = Task("res/s.ab|s", LoadTask::ResType::AssetBundle);
  auto b = Task("res/s.ab|s", LoadTask::ResType::AssetBundle);
  // Turning reuse off prevents joining, so b must load the bundle itself and cannot do so while a
  // has it.
  a->reuse = b->reuse = false;
  a->instantiate = b->instantiate = false;
  M().Load(a);
  M().Load(b);
  Frame();  // both start; a takes the bundle, b waits
  // StartedLoads does not count a task that is only waiting for a bundle. It reaches 2 once b has
  // had its own turn.
  EXPECT_EQ(M().StartedLoads(), 1);
  FramesUntil([&] { return a->finished; });
  EXPECT_FALSE(b->finished);
  FramesUntil([&] { return b->finished; });
  EXPECT_TRUE(b->success);
  EXPECT_EQ(M().StartedLoads(), 2);
}

TEST_F(LoadMgrTest, AtMostAThousandLocalLoadsRunAtOnce) {
  WriteFile(Package() / "res/f.txt", "x");
  std::vector<std::shared_ptr<LoadTask>> tasks;
  for (int i = 0; i < 1001; ++i) {
    auto t = Task("res/f.txt", LoadTask::ResType::Text);
    // With reuse on, the tasks would join into a single load of the same path, and the limit would
    // never be reached.
    t->reuse = false;
    tasks.push_back(t);
    M().Load(t);
  }
  M().Update();
  EXPECT_EQ(M().LoadingNumLocal(), 1000);
  EXPECT_EQ(M().QueuedLocal(), 1u);
  // A further Update starts nothing, because a slot becomes free only when a running load ends,
  // and that takes an engine frame.
  M().Update();
  EXPECT_EQ(M().QueuedLocal(), 1u);
  engine::Engine::RunFrame();  // the running loads end at the frame's end
  M().Update();
  EXPECT_EQ(M().QueuedLocal(), 0u);
  FramesUntil([&] { return tasks.back()->finished; });
  EXPECT_TRUE(tasks.back()->success);
  EXPECT_EQ(M().LoadingNumLocal(), 0);
}

TEST_F(LoadMgrTest, AtMostThreeRemoteLoadsRunAtOnce) {
  auto http = std::make_shared<engine::FakeHttpClient>();
  engine::Http::SetClient(http);
  std::vector<std::shared_ptr<LoadTask>> tasks;
  for (int i = 0; i < 4; ++i) {
    auto t = Task("http://127.0.0.1:1/f" + std::to_string(i), LoadTask::ResType::Text);
    t->loadFrom = LoadTask::LoadFrom::Remote;
    tasks.push_back(t);
    M().Load(t);
  }
  // Neither an engine frame nor a poll follows, so the three started requests stay in flight and
  // the fourth task has to remain queued.
  M().Update();
  EXPECT_EQ(M().LoadingNumRemote(), 3);
  EXPECT_EQ(M().QueuedRemote(), 1u);
  engine::Http::Reset();
}

TEST_F(LoadMgrTest, RemoteLoadsArriveAndFailuresCallOnError) {
  auto http = std::make_shared<engine::FakeHttpClient>();
  http->On(engine::HttpMethod::Get, "http://127.0.0.1:1/version.txt",
           engine::FakeHttpClient::Reply::Text(200, "1.0.2"));
  http->On(engine::HttpMethod::Get, "http://127.0.0.1:1/missing.txt",
           engine::FakeHttpClient::Reply::Text(404, "no"));
  engine::Http::SetClient(http);
  auto ok = Task("http://127.0.0.1:1/version.txt", LoadTask::ResType::Text);
  auto bad = Task("http://127.0.0.1:1/missing.txt", LoadTask::ResType::Text);
  ok->loadFrom = bad->loadFrom = LoadTask::LoadFrom::Remote;
  std::string error;
  bad->onError = [&](const std::string&, const std::string& e, const std::any&) { error = e; };
  M().Load(ok);
  M().Load(bad);
  FramesUntil([&] {
    // Polling inside the condition delivers the fake client's answers on each round, before the
    // tasks are checked.
    engine::Http::Poll();
    return ok->finished && bad->finished;
  });
  EXPECT_TRUE(ok->success);
  EXPECT_EQ(std::any_cast<std::string>(ok->data), "1.0.2");
  EXPECT_FALSE(bad->success);
  EXPECT_NE(error.find("404"), std::string::npos) << error;
  // Both slots have been given back, the one of the failed request included. A slot lost on
  // failure would use up the limit of three after a few errors.
  EXPECT_EQ(M().LoadingNumRemote(), 0);
  engine::Http::Reset();
}

TEST_F(LoadMgrTest, MissingFileAndBrokenBundleFinishAsFailedAndTheirGroupReports) {
  WriteFile(Package() / "res/broken.ab", "not a zip");
  // The three tasks fail in different ways: a file that does not exist, a file that is not a zip,
  // and a valid bundle that holds "other" but not the requested "x".
  WriteBundle(Package() / "res/ok.ab", "other", "{}");
  auto group = M().CreateGroupLoad();
  auto missing = Task("res/none.txt", LoadTask::ResType::Text);
  auto broken = Task("res/broken.ab|x", LoadTask::ResType::AssetBundle);
  auto noAsset = Task("res/ok.ab|x", LoadTask::ResType::AssetBundle);
  group->Add(missing);
  group->Add(broken);
  group->Add(noAsset);
  int reported = 0;
  group->OnGroupLoadFinished = [&] { ++reported; };
  group->Start();
  auto wait = group->Wait();
  // Waits for both the wait handle and the callback, so the test does not depend on which of them
  // comes first.
  FramesUntil([&] { return wait.Done() && reported > 0; });
  EXPECT_TRUE(wait.Done());
  EXPECT_EQ(reported, 1);
  for (auto& t : {missing, broken, noAsset}) {
    EXPECT_TRUE(t->finished) << t->path;
    EXPECT_FALSE(t->success) << t->path;
  }
  // A bundle that failed to open must not stay marked as loading, or a later task for the same
  // file would wait for it.
  EXPECT_FALSE(M().IsBundleLoading(broken->fullpath));
  // The manager lets go of a finished group even though the test still holds its own pointer to
  // it.
  EXPECT_EQ(M().GroupCount(), 0u);
}

TEST_F(LoadMgrTest, JoinsAreKeyedByPathAndKind) {
  WriteFile(Package() / "res/k.txt", "abc");
  auto text = Task("res/k.txt", LoadTask::ResType::Text);
  auto bin = Task("res/k.txt", LoadTask::ResType::Binary);
  std::any textData, binData;
  text->onLoaded = [&](const std::string&, const std::any& d, const std::any&) { textData = d; };
  bin->onLoaded = [&](const std::string&, const std::any& d, const std::any&) { binData = d; };
  M().Load(text);
  M().Load(bin);
  FramesUntil([&] { return text->finished && bin->finished; });
  // The same path asked for as Text and as Binary gives two loads, because one result cannot serve
  // both: the first callback gets a string and the second gets a vector of bytes.
  EXPECT_EQ(M().StartedLoads(), 2);
  EXPECT_EQ(std::any_cast<std::string>(textData), "abc");
  EXPECT_EQ(std::any_cast<std::vector<std::uint8_t>>(binData).size(), 3u);
}

TEST_F(LoadMgrTest, FailedLoadFailsItsJoinedTasks) {
  // b joins the load of a, so the one failure has to reach b's own onError, exactly once and with
  // the path as written.
  auto a = Task("res/none.bin", LoadTask::ResType::Binary);
  auto b = Task("res/none.bin", LoadTask::ResType::Binary);
  int errors = 0;
  b->onError = [&](const std::string& p, const std::string&, const std::any&) {
    EXPECT_EQ(p, "res/none.bin");
    ++errors;
  };
  M().Load(a);
  M().Load(b);
  FramesUntil([&] { return a->finished && b->finished; });
  EXPECT_FALSE(b->success);
  EXPECT_EQ(errors, 1);
}

TEST_F(LoadMgrTest, SceneTaskReportsAfterThirtyFrameEnds) {
  bool built = false;
  engine::Engine::SetSceneLoader([&](const std::string& name) {
    built = name == "Empty";
    return built;
  });
  auto t = Task("Empty", LoadTask::ResType::Scene);
  bool loaded = false;
  t->onLoaded = [&](const std::string&, const std::any& d, const std::any&) {
    // A scene has no result object to hand over, so onLoaded is expected to get an empty value.
    loaded = !d.has_value();
  };
  M().Load(t);
  // A scene is loaded by name through the scene loader, so no file path is resolved for it.
  EXPECT_TRUE(t->fullpath.empty());
  int frames = 0;
  while (!t->finished && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_TRUE(built);
  EXPECT_TRUE(loaded);
  // Thirty frame ends after the scene is built, plus the frame that starts the load, give 31 as
  // the lower bound.
  EXPECT_GE(frames, 31);
}

// A scene's thirty frames after it is built are a count, not a time: like a packaged file's
// frames they are hurried, every one of them, and the hurry ends a few frames after the load.
// A remote load waits for its answer, not for frames, and leaves the pace alone.
TEST_F(LoadMgrTest, PackagedFilesAndScenesHurryTheirFramesRemoteLoadsDoNot) {
  WriteFile(Package() / "res/h.txt", "x");
  engine::Engine::SetSceneLoader([](const std::string&) { return true; });
  struct Case {
    std::string path;
    LoadTask::ResType type;
    int atLeastFrames;
  } cases[] = {{"res/h.txt", LoadTask::ResType::Text, 1}, {"Empty", LoadTask::ResType::Scene, 31}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto t = Task(c.path, c.type);
    M().Load(t);
    int frames = 0, hurried = 0;
    for (; !t->finished && frames < 100; ++frames) {
      Frame();
      // Sampled after every frame, the last one included, so the equality below means that not a
      // single frame ran at the normal pace.
      if (M().Hurrying()) ++hurried;
    }
    ASSERT_TRUE(t->finished);
    EXPECT_TRUE(t->success);
    EXPECT_GE(frames, c.atLeastFrames);
    EXPECT_EQ(hurried, frames);
    // The hurry outlasts the load by a few frames; four more are allowed for it to run out.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_FALSE(M().Hurrying());
  }

  auto http = std::make_shared<engine::FakeHttpClient>();
  // Held keeps the answer back until Release, so the load is certain to be pending during the five
  // frames checked below.
  http->On(engine::HttpMethod::Get, "http://127.0.0.1:1/h.txt",
           engine::FakeHttpClient::Reply::Held(200, "x"));
  engine::Http::SetClient(http);
  auto remote = Task("http://127.0.0.1:1/h.txt", LoadTask::ResType::Text);
  remote->loadFrom = LoadTask::LoadFrom::Remote;
  M().Load(remote);
  for (int i = 0; i < 5; ++i) {
    Frame();
    EXPECT_FALSE(M().Hurrying());
  }
  http->Release();
  FramesUntil([&] {
    engine::Http::Poll();
    return remote->finished;
  });
  EXPECT_TRUE(remote->success);
  EXPECT_FALSE(M().Hurrying());
  engine::Http::Reset();
}

TEST_F(LoadMgrTest, StoppedLoadRoutineFinishesItsTaskAsFailed) {
  WriteFile(Package() / "res/s.txt", "x");
  auto t = Task("res/s.txt", LoadTask::ResType::Text);
  M().Load(t);
  M().Update();
  EXPECT_EQ(M().LoadingNumLocal(), 1);
  Utils::Reset();  // stops every routine on the utils object
  // Stopping the routine finishes the task at once, with no frame in between, and also returns its
  // slot. Otherwise whoever waits for finished would wait for ever.
  EXPECT_TRUE(t->finished);
  EXPECT_FALSE(t->success);
  EXPECT_EQ(M().LoadingNumLocal(), 0);
}
}  // namespace

}  // namespace load_mgr_test
