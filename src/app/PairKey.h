#pragma once
// PairKey: two 32-bit integers as one key of a hash set or map (the world scene keeps the
// connected cell pairs of its path network this way). Value equality; the hash is
// key2 | (key1 << 16) on 32-bit two's complement, bits shifted out at the top dropped.

#include <cstdint>
#include <functional>

class PairKey {
 public:
  PairKey(int key1, int key2) : mKey1(key1), mKey2(key2) {}

  int key1() const { return mKey1; }
  int key2() const { return mKey2; }
  void key1(int v) { mKey1 = v; }
  void key2(int v) { mKey2 = v; }

  bool Equals(const PairKey& other) const { return mKey1 == other.mKey1 && mKey2 == other.mKey2; }
  int GetHashCode() const {
    return static_cast<int>(static_cast<std::uint32_t>(mKey2) |
                            (static_cast<std::uint32_t>(mKey1) << 16));
  }
  friend bool operator==(const PairKey& a, const PairKey& b) { return a.Equals(b); }
  friend bool operator!=(const PairKey& a, const PairKey& b) { return !a.Equals(b); }

 private:
  int mKey1;
  int mKey2;
};

template <>
struct std::hash<PairKey> {
  size_t operator()(const PairKey& k) const noexcept {
    return static_cast<size_t>(static_cast<std::uint32_t>(k.GetHashCode()));
  }
};
