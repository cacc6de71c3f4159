// Share::AtomicInteger and Share::AtomicLong: the two atomic counters of the network layer
// (session ids, the closed flag of a session) and of the downloads (byte counts).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace Share {

template <class T>
class AtomicNumber {
 public:
  AtomicNumber() : value(0) {}
  explicit AtomicNumber(T initial) : value(initial) {}

  T Get() const { return value.load(std::memory_order_relaxed); }
  void Set(T newValue) { value.store(newValue, std::memory_order_relaxed); }
  T GetAndSet(T newValue) { return value.exchange(newValue); }
  bool CompareAndSet(T expect, T update) { return value.compare_exchange_strong(expect, update); }
  T GetAndIncrement() { return value.fetch_add(1); }
  T GetAndDecrement() { return value.fetch_sub(1); }
  T GetAndAdd(T delta) { return value.fetch_add(delta); }
  T IncrementAndGet() { return value.fetch_add(1) + 1; }
  T DecrementAndGet() { return value.fetch_sub(1) - 1; }
  T AddAndGet(T delta) { return value.fetch_add(delta) + delta; }
  std::string ToString() const { return std::to_string(Get()); }

 private:
  std::atomic<T> value;
};

using AtomicInteger = AtomicNumber<std::int32_t>;
using AtomicLong = AtomicNumber<std::int64_t>;

}  // namespace Share
