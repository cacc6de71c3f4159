#pragma once
// Pager: a list of `count` entries cut into pages of `perPage` entries, the last page holding
// the rest. A page size below 1 puts every entry on one page. Pages and entries count from 0;
// an empty list has no page. Out-of-range pages hold no entries.
//
// TurnPage moves a panel's page one step and stops at either end, saying "already the last
// page" or "already the first page" there (every paged panel stops; none wraps).

#include <optional>
#include <vector>

namespace shell {

class Pager {
 public:
  Pager(int count, int perPage);

  int Count() const { return count_; }
  int PerPage() const { return perPage_; }
  int Pages() const;
  // The first entry of a page and one past its last, both within 0..Count (equal when the page
  // is out of range).
  int First(int page) const;
  int End(int page) const;
  int Size(int page) const { return End(page) - First(page); }
  // The entry at `index` on `page` (page * PerPage + index; not checked against Count).
  int EntryOf(int page, int index) const { return page * perPage_ + index; }
  // The page that holds an entry (a negative entry counts as the first).
  int PageOf(int entry) const;
  // `page` brought back into the list: a page past the end becomes the last page, one before
  // the first the first; 0 for an empty list (a list that shrank under a kept page).
  int Within(int page) const;

 private:
  int count_;
  int perPage_;
};

// The entries of page `page` of `all`, `perPage` a page (none for a page out of range).
template <class T>
std::vector<T> PageSlice(const std::vector<T>& all, int page, int perPage) {
  const Pager pager(static_cast<int>(all.size()), perPage);
  return std::vector<T>(all.begin() + pager.First(page), all.begin() + pager.End(page));
}

// The page `step` (+1 or -1) from `page` when one stands there among `pages`; at the end the
// step goes towards the end line is said and nothing is returned. Only the end in the step's
// direction stops it. With `cue` a turn plays the page-turn sound of its direction.
std::optional<int> TurnPage(int page, int step, int pages, bool cue = false);

}  // namespace shell
