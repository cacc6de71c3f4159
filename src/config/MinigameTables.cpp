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
CFG_GROUP_TABLES(Minigame, CFG_INSTANCE_TABLE)

// Adds the loader of every table of this group.
void RegisterMinigameTables(LoaderMap& loaders) {
  CFG_GROUP_TABLES(Minigame, CFG_ADD_LOADER)
}

}  // namespace cfg
