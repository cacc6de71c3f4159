/*
 * Does the page arithmetic for a list cut into pages, and the one-step page turn that speaks a
 * line at either end instead of moving.
 */
#include "shell/Pager.h"

#include <algorithm>

#include "shell/ProjectUtils.h"

namespace shell {

Pager::Pager(int count, int perPage)
    : count_(std::max(count, 0)), perPage_(perPage >= 1 ? perPage : std::max(count, 1)) {}

int Pager::Pages() const {
  // Rounds up: 7 entries at 3 a page give (7 + 2) / 3 = 3 pages, and 0 entries give 0.
  return (count_ + perPage_ - 1) / perPage_;
}

int Pager::First(int page) const {
  if (page < 0) return 0;
  if (page >= Pages()) return count_;
  return page * perPage_;
}

int Pager::End(int page) const {
  if (page < 0 || page >= Pages()) return First(page);
  return std::min(First(page) + perPage_, count_);
}

int Pager::PageOf(int entry) const {
  return std::max(entry, 0) / perPage_;
}

int Pager::Within(int page) const {
  // The inner max keeps the upper bound at 0 for an empty list, because std::clamp needs low <=
  // high.
  return std::clamp(page, 0, std::max(0, Pages() - 1));
}

std::optional<int> TurnPage(int page, int step, int pages, bool cue) {
  const int to = page + step;
  if (step > 0 && to >= pages) {
    ProjectUtils::AlreadyLastPage();
    return std::nullopt;
  }
  if (step < 0 && to < 0) {
    ProjectUtils::AlreadyFirstPage();
    return std::nullopt;
  }
  if (cue && step > 0) ProjectUtils::PlayAudioTurnPageRight();
  if (cue && step < 0) ProjectUtils::PlayAudioTurnPageLeft();
  return to;
}

}  // namespace shell
