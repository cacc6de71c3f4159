// The frame loop, application events and scene changes.
//
// RunFrame() runs one frame, in this order:
//   1. start of frame: the clocks (Clock::BeginFrame), the keys (Input::BeginFrame), log
//      messages from other threads (Log::DeliverPending);
//   2. the frame services, in the order they were added (engine services such as delivery of
//      finished HTTP requests register here);
//   3. OnFirstTick of every active component that has not had it;
//   4. Tick of every active component (tree order: roots in creation order, depth first,
//      components in order);
//   5. the routine step (Routines::RunDue);
//   6. LateTick of every active component;
//   7. the end-of-frame routine step (Routines::RunEndOfFrame);
//   8. the end-of-frame services, in the order they were added (the host's keys: a key read in
//      a frame acts after that frame's ticks, so after the answers its drain delivered);
//   9. the deferred destroys of the frame.
// Components created during steps 4 to 9 are first ticked in the next frame.
//
// Run(targetFps) is the real loop: frames until Quit(), each followed by a sleep that holds the
// frame rate to Device::TargetFrameRate() (set to targetFps at the start), then OnAppQuit. A
// frame that called HurryNextFrame is followed at once by the next one, on the real clock
// only: work that waits for nothing but frames (a load of a packaged file steps from frame to
// frame) is not held to the frame rate, so start-up does not spend half a second waiting for
// frame boundaries. In a
// headless run a FakeClock is installed (the default after Reset()), and every RunFrame() moves
// it on by 1/30 s unless the test set it.
//
// Scenes: LoadScene destroys every root that is not persistent (immediately, with their hooks)
// and builds the new scene with a builder; scene descriptions are read by a loader that the
// content layer installs with SetSceneLoader.
//
// Main thread only, except Quit(), which any thread may call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SceneObject.h"

namespace engine {

class Engine {
 public:
  using FrameService = std::function<void()>;
  /// 0 is never a valid token.
  using ServiceToken = uint64_t;
  /// Builds a scene: creates its objects and components.
  using SceneBuilder = std::function<void()>;
  /// Builds the scene of that name; false when there is no such scene.
  using SceneLoader = std::function<bool(const std::string& name)>;

  // --- Frames -------------------------------------------------------------------------------

  static void RunFrame();
  /// RunFrame() count times (tests).
  static void RunFrames(int count);
  /// The real loop; returns after Quit() and the OnAppQuit broadcast.
  static void Run(int targetFps = 30);
  /// Asks Run() to start the next frame as soon as this one ends (see above). Ignored on a
  /// fake clock, whose frames are the run's time.
  static void HurryNextFrame();
  /// Asks Run() to stop after the current frame. Thread-safe.
  static void Quit();
  static bool QuitRequested();
  /// True while RunFrame() runs.
  static bool InFrame();

  /// Adds a hook run once per frame before the components' ticks. An exception it throws is
  /// logged; the frame goes on.
  static ServiceToken AddFrameService(FrameService service);
  /// Adds a hook run once per frame after the end-of-frame routine step (step 8 above); the
  /// same rules.
  static ServiceToken AddEndOfFrameService(FrameService service);
  /// Either kind. Unknown tokens are ignored. Removing a service while services run takes
  /// effect at once.
  static void RemoveFrameService(ServiceToken token);

  // --- Application events -------------------------------------------------------------------

  /// The application gained (true) or lost (false) focus: OnAppFocus to every component.
  static void SetFocus(bool focused);
  static bool HasFocus();
  /// The application was paused (true) or resumed (false): OnAppPause to every component.
  static void SetPaused(bool paused);
  static bool IsPaused();
  /// OnAppQuit to every component; only the first call per run broadcasts.
  static void BroadcastQuit();

  // --- Scenes -------------------------------------------------------------------------------

  static void SetSceneLoader(SceneLoader loader);
  /// Destroys the non-persistent roots and builds the named scene through the loader. When no
  /// loader is installed or it does not know the name, logs an error and changes nothing;
  /// returns false then.
  static bool LoadScene(const std::string& name);
  /// Destroys the non-persistent roots and runs builder.
  static void LoadScene(const std::string& name, const SceneBuilder& builder);
  /// Name of the scene last loaded; empty at start.
  static const std::string& SceneName();

  // --- Objects ------------------------------------------------------------------------------

  /// Every root in creation order, hidden and persistent ones included.
  static std::vector<SceneObject*> Roots();
  /// Finds an object by a path from the roots ("root/child/grandchild"), hidden roots left
  /// out; inactive objects are found too. nullptr when missing.
  static SceneObject* Find(std::string_view path);
  /// The first T on the non-hidden roots and below, in tree order.
  template <class T>
  static T* FindComponent(bool includeInactive = false) {
    for (SceneObject* r : Roots()) {
      if (r->IsHidden()) continue;
      if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  static std::vector<T*> FindComponents(bool includeInactive = false) {
    std::vector<T*> out;
    for (SceneObject* r : Roots()) {
      if (r->IsHidden()) continue;
      for (T* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    }
    return out;
  }

  /// Runs the pending deferred destroys now (the frame loop does this in step 9).
  static void FlushDestroys();

  /// For tests: destroys every object (with hooks), stops every routine, removes the frame
  /// services and the scene loader, and resets the clocks (a fresh FakeClock), keys, focus and
  /// pause state, and the quit flags. Device settings and the log are reset by their own
  /// Reset().
  static void Reset();

 private:
  static ServiceToken AddService(FrameService service, bool endOfFrame);
};

}  // namespace engine
