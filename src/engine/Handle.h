// Weak references to scene objects and components.
//
// Scene objects and components are owned by the scene tree (a root by the engine, a child by
// its parent, a component by its scene object). Code that keeps a reference across frames keeps
// a Handle<T>: it turns to null once the object has been destroyed, and never dangles. A raw
// pointer or reference is fine within one call.
//
// An object counts as alive until its deferred destroy has run at the end of the frame (like the
// frame loop itself: Destroy() during a frame leaves the object usable until the frame ends).
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

/// Base of scene objects and components: shared ownership plus the destroyed flag.
class EngineObject : public std::enable_shared_from_this<EngineObject> {
 public:
  virtual ~EngineObject() = default;
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;

  /// The destroy has run: the object is out of the scene and must not be used any more.
  bool IsDestroyed() const { return destroyed_; }
  /// Destroy() was called and its end-of-frame pass has not run yet (or has run).
  bool IsDestroyRequested() const { return destroyRequested_ || destroyed_; }

 protected:
  EngineObject() = default;
  bool destroyed_ = false;
  bool destroyRequested_ = false;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* p) { Assign(p); }
  Handle(T& p) { Assign(&p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) {
    Assign(other.Get());
  }

  /// The object, or nullptr when it is gone (destroyed) or the handle is empty.
  T* Get() const {
    if (!ptr_ || ref_.expired()) return nullptr;
    const EngineObject* o = ptr_;
    return o->IsDestroyed() ? nullptr : ptr_;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() {
    ref_.reset();
    ptr_ = nullptr;
  }

  /// Same target (both empty or gone counts as equal).
  bool operator==(const Handle& other) const { return Get() == other.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  void Assign(T* p) {
    ptr_ = p;
    if (p) ref_ = static_cast<const EngineObject*>(p)->weak_from_this();
  }
  std::weak_ptr<const EngineObject> ref_;
  T* ptr_ = nullptr;
};

}  // namespace engine
