// cfg::RowMap: a table's rows by key, as one sorted array.
//
// It reads like a std::map of key to row (find, at, count, contains, lower_bound, upper_bound,
// iteration in key order with `first` and `second`), but it holds its entries contiguously:
// a load appends them in file order, which is key order in nearly every file, so building
// costs one array and a lookup is a binary search over it. Entries are not changed through
// iterators (the keys stay sorted); operator[] and emplace insert in order, for code that fills
// a map by hand.
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace cfg {

template <class Key, class Value>
class RowMap {
 public:
  using key_type = Key;
  using mapped_type = Value;
  using value_type = std::pair<Key, Value>;
  using size_type = std::size_t;
  using const_iterator = typename std::vector<value_type>::const_iterator;
  using iterator = const_iterator;
  using const_reverse_iterator = typename std::vector<value_type>::const_reverse_iterator;
  using reverse_iterator = const_reverse_iterator;

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  const_iterator cbegin() const { return entries_.cbegin(); }
  const_iterator cend() const { return entries_.cend(); }
  const_reverse_iterator rbegin() const { return entries_.rbegin(); }
  const_reverse_iterator rend() const { return entries_.rend(); }
  size_type size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  const_iterator lower_bound(const Key& key) const {
    return std::lower_bound(entries_.begin(), entries_.end(), key,
                            [](const value_type& e, const Key& k) { return e.first < k; });
  }
  const_iterator upper_bound(const Key& key) const {
    return std::upper_bound(entries_.begin(), entries_.end(), key,
                            [](const Key& k, const value_type& e) { return k < e.first; });
  }
  const_iterator find(const Key& key) const {
    auto it = lower_bound(key);
    return it != entries_.end() && !(key < it->first) ? it : entries_.end();
  }
  size_type count(const Key& key) const { return find(key) == end() ? 0 : 1; }
  bool contains(const Key& key) const { return find(key) != end(); }
  const Value& at(const Key& key) const {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("RowMap::at");
    return it->second;
  }

  // Inserts in key order; an existing key keeps its value (as std::map::emplace).
  std::pair<const_iterator, bool> emplace(Key key, Value value) {
    auto at = lower_bound(key);
    if (at != entries_.end() && !(key < at->first)) return {at, false};
    auto pos = entries_.begin() + (at - entries_.cbegin());
    return {entries_.insert(pos, value_type(std::move(key), std::move(value))), true};
  }
  Value& operator[](const Key& key) {
    auto at = emplace(key, Value{}).first;
    return entries_[static_cast<size_type>(at - entries_.cbegin())].second;
  }
  void clear() { entries_.clear(); }
  void reserve(size_type n) { entries_.reserve(n); }

  // For loaders: the last entry's key (the map must not be empty), and appending without a
  // check, for keys that arrive in ascending order.
  const Key& LastKey() const { return entries_.back().first; }
  void Append(const Key& key, Value value) { entries_.emplace_back(key, std::move(value)); }
  // For loaders whose keys arrived out of order: sorts the entries (the keys are distinct).
  void Sort() {
    std::sort(entries_.begin(), entries_.end(),
              [](const value_type& a, const value_type& b) { return a.first < b.first; });
  }

 private:
  std::vector<value_type> entries_;
};

}  // namespace cfg
