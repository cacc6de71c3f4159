// RankPages: the pages of the server's rankings as the requests name them: page 0 first, kPerPage
// entries a page, the places counted from 1. A request names its page by an int32 and a reply
// tells the place of the page's first entry as one, so a page whose first place does not fit an
// int32 is no page of any ranking: its request is refused (FirstPlace gives none) instead of
// being worked out in an int product that wraps and lands inside or before the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Figures.h"

namespace tools::rankpages {

inline constexpr std::int32_t kPerPage = 10;

// The place (1 first) of the page's first entry; none when it does not fit an int32.
inline std::optional<std::int32_t> FirstPlace(std::int32_t page) {
  const std::int64_t first = std::int64_t{page} * kPerPage + 1;
  if (!engine::Fits<std::int32_t>(first)) return std::nullopt;
  return static_cast<std::int32_t>(first);
}

// The entries of the page (0 first) of the list; none past its end or for a page below 0.
template <class T>
std::vector<T> Slice(const std::vector<T>& list, std::int32_t page) {
  std::vector<T> out;
  if (page < 0) return out;
  const std::size_t first = static_cast<std::size_t>(page) * kPerPage;
  for (std::size_t i = first; i < list.size() && i < first + kPerPage; ++i) out.push_back(list[i]);
  return out;
}

}  // namespace tools::rankpages
