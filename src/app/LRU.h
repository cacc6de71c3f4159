#pragma once
// LRU: a least-recently-used map with a fixed capacity.
//
// Entries are kept most recent first. When an insertion puts the map over its capacity, the
// least recent entries are offered for eviction. An optional removal callback decides entry by
// entry whether it may go (and releases what the entry holds); a refusal keeps the entry, so a
// cache whose owner pins entries grows beyond its capacity. The resource loader's six caches
// and the panel manager's panel cache are such maps.
//
// Main thread only; there is no lock.

#include <functional>
#include <list>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"

namespace lru_detail {
// Keys that can be "null" (pointers, optional-like handles) are refused; value keys never are.
template <class K>
bool IsNullKey(const K& key) {
  if constexpr (std::is_pointer_v<K>) {
    return key == nullptr;
  } else {
    (void)key;
    return false;
  }
}
}  // namespace lru_detail

template <class TKey, class TValue>
class LRU {
 public:
  // Returns true to let the entry go; `force` tells that the cache is being emptied and the entry
  // goes whatever the answer.
  using OnRemoveEntry = std::function<bool(const TKey& key, const TValue& value, bool force)>;

  class Node {
   public:
    Node* Next() const { return next_; }
    Node* Previous() const { return previous_; }
    const TKey& Key() const { return key_; }
    TValue& Value() { return value_; }
    const TValue& Value() const { return value_; }

   private:
    friend class LRU;
    Node(TKey key, TValue value) : key_(std::move(key)), value_(std::move(value)) {}
    typename std::list<TKey>::iterator orderIt_;
    Node* next_ = nullptr;
    Node* previous_ = nullptr;
    TKey key_;
    TValue value_;
  };

  explicit LRU(int capacity) : capacity(capacity) {
    if (capacity < 1) throw std::out_of_range("capacity: Capacity should be greater than zero");
  }
  LRU(const LRU&) = delete;
  LRU& operator=(const LRU&) = delete;
  ~LRU() { DropAll(); }

  OnRemoveEntry onRemoveEntry;

  int Capacity() const { return capacity; }
  int Count() const { return static_cast<int>(entries.size()); }
  Node* Head() const { return head; }
  Node* Tail() const { return tail; }

  void Set(const TKey& key, TValue value) {
    if (lru_detail::IsNullKey(key)) return;
    Node* node;
    auto it = entries.find(key);
    if (it != entries.end()) {
      node = it->second;
      node->value_ = std::move(value);
    } else {
      node = new Node(key, std::move(value));
      entries.emplace(key, node);
      node->orderIt_ = order.insert(order.end(), key);
    }
    MoveToHead(node);
    if (tail == nullptr) {
      tail = head;
      return;
    }
    int excess = Count() - capacity;
    if (excess < 1) return;
    if (!onRemoveEntry) {
      for (int i = 0; i < excess && tail != nullptr; ++i) {
        Node* victim = tail;
        Unlink(victim);
        Erase(victim);
      }
      return;
    }
    Node* cur = tail;
    int steps = 0;
    while (steps < excess && cur != nullptr) {
      ++steps;
      bool agreed;
      try {
        agreed = onRemoveEntry(cur->key_, cur->value_, false);
      } catch (const std::exception& e) {
        engine::Log::Exception(std::string("[LRU.Set] ") + e.what());
        continue;  // the same node is offered again while steps remain
      } catch (...) {
        engine::Log::Exception("[LRU.Set] unknown error");
        continue;
      }
      Node* more_recent = cur->previous_;
      if (agreed) {
        Unlink(cur);
        Erase(cur);
      }
      cur = more_recent;
    }
  }

  bool TryGetValue(const TKey& key, TValue& value) {
    if (lru_detail::IsNullKey(key)) {
      value = TValue{};
      return false;
    }
    auto it = entries.find(key);
    if (it == entries.end()) {
      value = TValue{};
      return false;
    }
    MoveToHead(it->second);
    value = it->second->value_;
    return true;
  }

  bool ContainsKey(const TKey& key) const { return entries.count(key) != 0; }

  // All values in the order of the key map (insertion order), not in recency order.
  std::vector<TValue> GetValues() const {
    std::vector<TValue> out;
    out.reserve(entries.size());
    for (const auto& k : order) out.push_back(entries.at(k)->value_);
    return out;
  }

  // Asks the callback; removes the entry when it agrees. Without a callback there is nobody to
  // ask, so the entry is removed as by Remove(key).
  bool Remove(const TKey& key, bool force) {
    if (lru_detail::IsNullKey(key)) return false;
    auto it = entries.find(key);
    if (it == entries.end()) return false;
    Node* node = it->second;
    if (onRemoveEntry && !onRemoveEntry(node->key_, node->value_, force)) return false;
    Unlink(node);
    Erase(node);
    return true;
  }

  bool Remove(const TKey& key) {
    if (lru_detail::IsNullKey(key)) return false;
    auto it = entries.find(key);
    if (it == entries.end()) return false;
    Unlink(it->second);
    Erase(it->second);
    return true;
  }

  void Clear(bool force) {
    if (onRemoveEntry && force) {
      std::vector<TKey> keys(order.begin(), order.end());
      for (const auto& k : keys) {
        auto it = entries.find(k);
        if (it != entries.end()) onRemoveEntry(it->second->key_, it->second->value_, true);
      }
      DropAll();
      return;
    }
    if (onRemoveEntry) {
      std::vector<TKey> keys(order.begin(), order.end());
      for (const auto& k : keys) Remove(k, false);
      return;
    }
    DropAll();
  }

 private:
  void MoveToHead(Node* entry) {
    if (entry == nullptr || entry == head) return;
    bool linked = entry->previous_ != nullptr || entry->next_ != nullptr || tail == entry;
    if (linked) {
      if (entry == tail) tail = entry->previous_;
      if (entry->previous_) entry->previous_->next_ = entry->next_;
      if (entry->next_) entry->next_->previous_ = entry->previous_;
    }
    entry->previous_ = nullptr;
    entry->next_ = head;
    if (head) head->previous_ = entry;
    head = entry;
  }

  void Unlink(Node* node) {
    if (node->previous_)
      node->previous_->next_ = node->next_;
    else if (head == node)
      head = node->next_;
    if (node->next_)
      node->next_->previous_ = node->previous_;
    else if (tail == node)
      tail = node->previous_;
    node->next_ = node->previous_ = nullptr;
  }

  void Erase(Node* node) {
    order.erase(node->orderIt_);
    entries.erase(node->key_);
    delete node;
  }

  void DropAll() {
    for (auto& [k, n] : entries) delete n;
    entries.clear();
    order.clear();
    head = tail = nullptr;
  }

  std::unordered_map<TKey, Node*> entries;
  std::list<TKey> order;  // key-map order: the order in which keys entered
  int capacity;
  Node* head = nullptr;
  Node* tail = nullptr;
};
