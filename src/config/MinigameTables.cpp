#include "config/MinigameTables.h"

#include <cmath>

#include "config/TableLoad.h"
#include "config/TableLoaders.h"
#include "config/TableQuery.h"

namespace cfg {

const BookLevelCfg* BookLevelCfg::Find(int32_t bookid, int32_t booklevel) {
  return query::FirstWhere<BookLevelCfg>(
      [&](const BookLevelCfg& r) { return r.bookid == bookid && r.booklevel == booklevel; });
}

bool MelodyConstantCfg::InTapWindow(const MelodyConstantCfg& row, int64_t noteMs, int64_t tapMs) {
  const int64_t base = noteMs - row.hintAheadOfTime;
  return base + row.offsetTimeLeft <= tapMs && tapMs <= base + row.offsetTimeRight;
}

std::optional<int32_t> PoemConstantCfg::CellAt(const PoemConstantCfg& row, float x, float y,
                                               float screenWidth, float screenHeight) {
  if (row.row <= 0 || row.col <= 0 || !(screenWidth > 0) || !(screenHeight > 0)) {
    return std::nullopt;
  }
  const double column = std::floor(double{x} / (double{screenWidth} / row.col));
  const double line = std::floor((double{screenHeight} - y) / (double{screenHeight} / row.row));
  // A tap on the very right or bottom edge would otherwise name a cell of the next line.
  if (!(column >= 0) || !(line >= 0) || column >= row.col || line >= row.row) return std::nullopt;
  const int64_t cell = static_cast<int64_t>(column) + int64_t{row.col} * static_cast<int64_t>(line);
  if (cell < 0 || cell > int64_t{row.row} * row.col - 1) return std::nullopt;
  return static_cast<int32_t>(cell);
}

bool PoemConstantCfg::PickAllowed(const PoemConstantCfg& row, int64_t sinceLastMs) {
  return sinceLastMs >= row.pickTimeInterval;
}

const AnswerEverydayCfg* AnswerEverydayCfg::First() {
  return query::First<AnswerEverydayCfg>("AnswerEverydayCfg.First");
}

bool WishingWellConstant::CanDraw(const WishingWellConstant& well, int32_t draws, int64_t held) {
  if (draws < 1) return false;
  return int64_t{draws} * well.onecost <= held;
}

}  // namespace cfg

// --- loaders of this group ---

namespace cfg {

// Each table of this group is compiled here, once (its header declares it extern).
template struct Table<MelodyCfg>;
template struct Table<MelodySectionCfg>;
template struct Table<MelodyKeyActionCfg>;
template struct Table<MelodyConstantCfg>;
template struct Table<PoemCfg>;
template struct Table<PoemConstantCfg>;
template struct Table<AnswerEverydayCfg>;
template struct Table<AnswerActivityCfg>;
template struct Table<AnswerActivityLibraryCfg>;
template struct Table<ElectionCfg>;
template struct Table<VoteCfg>;
template struct Table<BookCfg>;
template struct Table<BookKindCfg>;
template struct Table<BookLevelCfg>;
template struct Table<WisdomCfg>;
template struct Table<WishingWellConstant>;
template struct Table<PersonWishingWellCfg>;
template struct Table<AllWishingWellCfg>;
template struct Table<WishingWellItemCfg>;

// Adds the loader of every table of this group.
void RegisterMinigameTables(LoaderMap& m) {
  AddLoader<MelodyCfg>(m);
  AddLoader<MelodySectionCfg>(m);
  AddLoader<MelodyKeyActionCfg>(m);
  AddLoader<MelodyConstantCfg>(m);
  AddLoader<PoemCfg>(m);
  AddLoader<PoemConstantCfg>(m);
  AddLoader<AnswerEverydayCfg>(m);
  AddLoader<AnswerActivityCfg>(m);
  AddLoader<AnswerActivityLibraryCfg>(m);
  AddLoader<ElectionCfg>(m);
  AddLoader<VoteCfg>(m);
  AddLoader<BookCfg>(m);
  AddLoader<BookKindCfg>(m);
  AddLoader<BookLevelCfg>(m);
  AddLoader<WisdomCfg>(m);
  AddLoader<WishingWellConstant>(m);
  AddLoader<PersonWishingWellCfg>(m);
  AddLoader<AllWishingWellCfg>(m);
  AddLoader<WishingWellItemCfg>(m);
}

}  // namespace cfg
