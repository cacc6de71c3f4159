#pragma once
// TripleKey: three 32-bit integers as one key of a hash set or map (the zone outline renderer
// keys its line blocks by grid-quantised coordinates this way). Value equality; the hash is
// (key1 << 21) | (key2 << 11) | key3 on 32-bit two's complement, bits shifted out dropped.

#include <cstdint>
#include <functional>

class TripleKey {
 public:
  TripleKey(int key1, int key2, int key3) : mKey1(key1), mKey2(key2), mKey3(key3) {}

  int key1() const { return mKey1; }
  int key2() const { return mKey2; }
  int key3() const { return mKey3; }
  void key1(int v) { mKey1 = v; }
  void key2(int v) { mKey2 = v; }
  void key3(int v) { mKey3 = v; }

  bool Equals(const TripleKey& o) const {
    return mKey1 == o.mKey1 && mKey2 == o.mKey2 && mKey3 == o.mKey3;
  }
  int GetHashCode() const {
    return static_cast<int>((static_cast<std::uint32_t>(mKey1) << 21) |
                            (static_cast<std::uint32_t>(mKey2) << 11) |
                            static_cast<std::uint32_t>(mKey3));
  }
  friend bool operator==(const TripleKey& a, const TripleKey& b) { return a.Equals(b); }
  friend bool operator!=(const TripleKey& a, const TripleKey& b) { return !a.Equals(b); }

 private:
  int mKey1;
  int mKey2;
  int mKey3;
};

template <>
struct std::hash<TripleKey> {
  size_t operator()(const TripleKey& k) const noexcept {
    return static_cast<size_t>(static_cast<std::uint32_t>(k.GetHashCode()));
  }
};
