// cfg::query: the small walks that the lookups of the domain tables share.
//
// Tables keep only their map by key and their list in file order. Lookups by other fields walk
// the list and take the first match; lookups that are asked often go through an index that is
// built on first use after each load (it holds the list it was built from, so a reload, which
// swaps in a new list, rebuilds it). Small lists stored in one text field ("1,2;3,4") are split
// here as well. Everything runs on the main thread only, like the tables themselves.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cfg::query {

// Writes "[Class.Method] message" to the engine log.
void Warn(std::string_view where, std::string_view message);

// The first row of the table in file order, or nullptr (logged) when the table has no row.
template <class T>
const T* First(std::string_view where) {
  const auto* list = T::GetAllList();
  if (list == nullptr || list->empty()) {
    Warn(where, "table has no row");
    return nullptr;
  }
  return list->front().get();
}

// The first row in file order for which pred holds, or nullptr.
template <class T, class Pred>
const T* FirstWhere(Pred pred) {
  const auto* list = T::GetAllList();
  if (list == nullptr) return nullptr;
  for (const auto& row : *list) {
    if (pred(*row)) return row.get();
  }
  return nullptr;
}

// The rows in file order for which pred holds.
template <class T, class Pred>
std::vector<const T*> AllWhere(Pred pred) {
  std::vector<const T*> out;
  const auto* list = T::GetAllList();
  if (list == nullptr) return out;
  for (const auto& row : *list) {
    if (pred(*row)) out.push_back(row.get());
  }
  return out;
}

// The row at a list position, or nullptr outside the list.
template <class T>
const T* At(std::int64_t position) {
  const auto* list = T::GetAllList();
  if (list == nullptr || position < 0 || position >= static_cast<std::int64_t>(list->size())) {
    return nullptr;
  }
  return (*list)[static_cast<std::size_t>(position)].get();
}

template <class T>
std::size_t Count() {
  const auto* list = T::GetAllList();
  return list == nullptr ? 0 : list->size();
}

// An index of T's rows built by `build` from the current list, rebuilt after every load. Each
// distinct Tag (one per lookup) has its own cache.
template <class T, class Tag, class Index>
const Index& Cached(const std::function<void(const typename T::List&, Index&)>& build) {
  static std::shared_ptr<const typename T::List> builtFrom;
  static bool built = false;
  static Index index;
  if (!built || builtFrom != T::allList) {
    Index fresh;
    if (T::allList) build(*T::allList, fresh);
    index = std::move(fresh);
    builtFrom = T::allList;
    built = true;
  }
  return index;
}

// Map from a row's lookup key to the row; `laterWins` decides which of two rows with the same
// key is kept.
template <class T, class Tag, class K>
const T* Indexed(const K& key, K (*keyOf)(const T&), bool laterWins) {
  using Index = std::map<K, const T*>;
  const Index& index = Cached<T, Tag, Index>([&](const typename T::List& list, Index& out) {
    for (const auto& row : list) {
      K k = keyOf(*row);
      if (laterWins) {
        out[k] = row.get();
      } else {
        out.emplace(k, row.get());
      }
    }
  });
  auto it = index.find(key);
  return it == index.end() ? nullptr : it->second;
}

// Decimal numbers separated by `sep` ("3,5,8"); blank entries and entries that are not a whole
// number are skipped.
std::vector<std::int32_t> SplitInts(std::string_view text, char sep = ',');

// Entries separated by ";" of numbers separated by ","; empty entries are skipped, the numbers
// of an entry that is not wholly numeric are dropped from it.
std::vector<std::vector<std::int32_t>> SplitEntries(std::string_view text);

// A whole decimal int32 (surrounding blanks allowed), or none.
std::optional<std::int32_t> ParseInt(std::string_view text);

// The value of coef2·x·x + coef1·x + coef0 in single precision, in that order of operations.
template <class Coef>
float Quadratic(const Coef& c, std::int32_t x) {
  const float fx = static_cast<float>(x);
  const float a = c.coef2 * fx * fx;
  const float b = c.coef1 * fx;
  const float s = a + b;
  return c.coef0 + s;
}

// The same in double precision.
template <class Coef>
double QuadraticD(const Coef& c, std::int32_t x) {
  const double dx = static_cast<double>(x);
  const double a = static_cast<double>(c.coef2) * dx * dx;
  const double b = static_cast<double>(c.coef1) * dx;
  return static_cast<double>(c.coef0) + (a + b);
}

// Adds 0.5 and truncates toward zero (a value outside int32 is clamped).
std::int32_t Round(float value);

}  // namespace cfg::query
