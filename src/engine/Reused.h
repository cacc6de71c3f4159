// A value kept between calls, so that a steady frame allocates nothing: each call leases it (a
// container is emptied when the lease ends, its memory kept), and a call made from within
// another (a hook that re-enters) gets one of its own, made only then.
#pragma once

#include <optional>

namespace engine {

template <class T>
class Reused {
 public:
  class Lease {
   public:
    explicit Lease(Reused& kept) : kept_(kept.inUse_ ? nullptr : &kept) {
      if (kept_)
        kept_->inUse_ = true;
      else
        own_.emplace();
    }
    ~Lease() {
      if constexpr (requires(T& t) { t.clear(); }) Get().clear();
      if (kept_) kept_->inUse_ = false;
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    T& Get() { return kept_ ? kept_->value_ : *own_; }

   private:
    Reused* kept_;
    std::optional<T> own_;
  };

 private:
  T value_;
  bool inUse_ = false;
};

}  // namespace engine
