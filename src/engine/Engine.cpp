#include "engine/Engine.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <utility>

#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/Routine.h"
#include "engine/SceneTree.h"

namespace engine {

namespace {

struct Service {
  Engine::ServiceToken token;
  std::shared_ptr<Engine::FrameService> fn;
  bool endOfFrame = false;  // runs after the end-of-frame routine step, not before the ticks
};

struct EngineState {
  std::vector<Service> services;
  // The services as a frame runs them, taken again only when the list changed (version):
  // a frame calls those registered when it began, each still registered when its turn comes.
  std::vector<Service> running;
  std::uint64_t servicesVersion = 1, runningVersion = 0;
  Engine::ServiceToken nextToken = 1;
  bool inFrame = false;
  std::atomic<bool> quitRequested{false};
  bool quitBroadcast = false;
  bool focused = true;
  bool paused = false;
  bool hurry = false;
  std::string sceneName;
  Engine::SceneLoader loader;
};

EngineState& E() {
  static EngineState* s = new EngineState;
  return *s;
}

// Runs the frame's services of one stage: those registered as the frame began (`taken` is the
// version of the list then), each still registered when its turn comes.
void RunServices(EngineState& e, std::uint64_t taken, bool endOfFrame) {
  for (std::size_t i = 0; i < e.running.size(); ++i) {
    const Service& s = e.running[i];
    if (s.endOfFrame != endOfFrame) continue;
    // Removed by an earlier service or step of this frame: not called.
    if (e.servicesVersion != taken) {
      bool registered = false;
      for (auto& live : e.services) registered = registered || live.token == s.token;
      if (!registered) continue;
    }
    try {
      (*s.fn)();
    } catch (...) {
      Log::CurrentException("[Engine.RunFrame] frame service failed:");
    }
  }
}

void DestroyNonPersistentRoots() {
  std::vector<std::shared_ptr<SceneObject>> roots = SceneTree::Roots();
  for (auto& r : roots) {
    if (!r->IsPersistent() && !r->IsDestroyed()) SceneTree::DestroyNow(*r);
  }
  if (!E().inFrame) SceneTree::ClearGraveyard();
}

}  // namespace

void Engine::RunFrame() {
  EngineState& e = E();
  if (e.inFrame) {
    Log::Error("[Engine.RunFrame] called from inside a frame; ignored");
    return;
  }
  e.inFrame = true;
  Clock::BeginFrame();
  Input::BeginFrame();
  Log::DeliverPending();

  // The services registered as the frame begins, copied only when the list has changed; the
  // copy is not touched while they run (a service may add or remove services).
  if (e.runningVersion != e.servicesVersion) {
    e.running = e.services;
    e.runningVersion = e.servicesVersion;
  }
  const std::uint64_t taken = e.runningVersion;
  RunServices(e, taken, false);

  SceneTree::RunFirstTicks();
  SceneTree::RunTicks();
  Routines::RunDue();
  SceneTree::RunLateTicks();
  Routines::RunEndOfFrame();
  RunServices(e, taken, true);
  SceneTree::FlushDestroys();
  e.inFrame = false;
  SceneTree::ClearGraveyard();
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame();
}

void Engine::Run(int targetFps) {
  Log::SetMainThread();
  Device::SetTargetFrameRate(targetFps);
  EngineState& e = E();
  e.quitRequested = false;
  using SteadyClock = std::chrono::steady_clock;
  auto next = SteadyClock::now();
  int hurried = 0;
  while (!e.quitRequested) {
    RunFrame();
    if (e.quitRequested) break;
    // A hurried frame follows at once, and the pace starts again from it; after a second's
    // worth of hurried frames one paced frame comes all the same.
    if (std::exchange(e.hurry, false) && !Clock::Fake() && ++hurried < targetFps) {
      next = SteadyClock::now();
      continue;
    }
    hurried = 0;
    int fps = Device::TargetFrameRate();
    if (fps <= 0) fps = 30;
    next +=
        std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / fps));
    auto now = SteadyClock::now();
    if (next < now) next = now;  // running late: do not try to catch up
    std::this_thread::sleep_until(next);
  }
  BroadcastQuit();
}

void Engine::HurryNextFrame() {
  E().hurry = true;
}

void Engine::Quit() {
  E().quitRequested = true;
}
bool Engine::QuitRequested() {
  return E().quitRequested;
}
bool Engine::InFrame() {
  return E().inFrame;
}

Engine::ServiceToken Engine::AddFrameService(FrameService service) {
  return AddService(std::move(service), false);
}

Engine::ServiceToken Engine::AddEndOfFrameService(FrameService service) {
  return AddService(std::move(service), true);
}

Engine::ServiceToken Engine::AddService(FrameService service, bool endOfFrame) {
  if (!service) return 0;
  EngineState& e = E();
  ServiceToken t = e.nextToken++;
  e.services.push_back({t, std::make_shared<FrameService>(std::move(service)), endOfFrame});
  ++e.servicesVersion;
  return t;
}

void Engine::RemoveFrameService(ServiceToken token) {
  EngineState& e = E();
  if (std::erase_if(e.services, [token](const Service& s) { return s.token == token; }) > 0)
    ++e.servicesVersion;
}

void Engine::SetFocus(bool focused) {
  E().focused = focused;
  SceneTree::Broadcast("OnAppFocus", [focused](Component& c) { c.OnAppFocus(focused); });
}

bool Engine::HasFocus() {
  return E().focused;
}

void Engine::SetPaused(bool paused) {
  E().paused = paused;
  SceneTree::Broadcast("OnAppPause", [paused](Component& c) { c.OnAppPause(paused); });
}

bool Engine::IsPaused() {
  return E().paused;
}

void Engine::BroadcastQuit() {
  EngineState& e = E();
  if (e.quitBroadcast) return;
  e.quitBroadcast = true;
  SceneTree::Broadcast("OnAppQuit", [](Component& c) { c.OnAppQuit(); });
}

void Engine::SetSceneLoader(SceneLoader loader) {
  E().loader = std::move(loader);
}

bool Engine::LoadScene(const std::string& name) {
  EngineState& e = E();
  if (!e.loader) {
    Log::Error("[Engine.LoadScene] no scene loader for \"" + name + "\"");
    return false;
  }
  // The loader is asked to build only after the old scene is gone; copy it in case the new
  // scene installs another.
  SceneLoader loader = e.loader;
  DestroyNonPersistentRoots();
  e.sceneName = name;
  bool ok = false;
  try {
    ok = loader(name);
  } catch (...) {
    Log::CurrentException("[Engine.LoadScene] building \"" + name + "\" failed:");
  }
  if (!ok) Log::Error("[Engine.LoadScene] scene \"" + name + "\" could not be built");
  return ok;
}

void Engine::LoadScene(const std::string& name, const SceneBuilder& builder) {
  DestroyNonPersistentRoots();
  E().sceneName = name;
  if (!builder) return;
  try {
    builder();
  } catch (...) {
    Log::CurrentException("[Engine.LoadScene] building \"" + name + "\" failed:");
  }
}

const std::string& Engine::SceneName() {
  return E().sceneName;
}

std::vector<SceneObject*> Engine::Roots() {
  std::vector<SceneObject*> out;
  for (auto& r : SceneTree::Roots()) out.push_back(r.get());
  return out;
}

SceneObject* Engine::Find(std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest =
      slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  if (first.empty()) return nullptr;
  for (auto& r : SceneTree::Roots()) {
    if (r->IsHidden() || r->IsDestroyed() || r->Name() != first) continue;
    if (SceneObject* found = r->Find(rest)) return found;
  }
  return nullptr;
}

void Engine::FlushDestroys() {
  SceneTree::FlushDestroys();
  if (!E().inFrame) SceneTree::ClearGraveyard();
}

void Engine::Reset() {
  EngineState& e = E();
  std::vector<std::shared_ptr<SceneObject>> roots = SceneTree::Roots();
  for (auto& r : roots) SceneTree::DestroyNow(*r);
  SceneTree::ClearPending();
  Routines::Reset();
  SceneTree::Roots().clear();
  SceneTree::ClearGraveyard();
  e.services.clear();
  ++e.servicesVersion;
  // The functions go now (what they hold with them), unless a service of a frame resets.
  if (!e.inFrame) e.running.clear();
  e.loader = nullptr;
  e.sceneName.clear();
  e.inFrame = false;
  e.quitRequested = false;
  e.quitBroadcast = false;
  e.focused = true;
  e.paused = false;
  e.hurry = false;
  Clock::Reset();
  Input::Reset();
  Log::SetMainThread();
}
const engine::Resets::Entry kResetEntry("Engine", engine::Resets::kScene, &Engine::Reset);

}  // namespace engine
