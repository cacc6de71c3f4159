/*
 * Answers questions that a lookup by key cannot, by working on rows of the map group's tables.
 * Some functions are pure calculations on a row passed in, while others follow ids to further rows
 * through Get or a cached index. Missing data comes back as an empty optional, a null pointer or a
 * shortened name. The end of the file instantiates the group's tables and registers their loaders.
 */
#include "config/MapTables.h"

#include <set>
#include <string>

#include "config/TableLoad.h"
#include "config/TableLoaders.h"
#include "config/TableQuery.h"

namespace cfg {

namespace {
struct ChatTag;
}  // namespace

// Exactly 0.5 counts as off; (1, 0, 1) gives 4 + 0 + 1 = 5, within a range of 0 to 7.
int32_t MapCfg::ColourCode(float red, float green, float blue) {
  return 4 * (red > 0.5f ? 1 : 0) + 2 * (green > 0.5f ? 1 : 0) + (blue > 0.5f ? 1 : 0);
}

std::optional<MapCfg::Pixel> MapCfg::PixelAt(const MapCfg& map, float x, float z, int32_t width,
                                             int32_t height) {
  const float spanX = map.rightX - map.leftX;
  const float spanZ = map.topZ - map.bottomZ;
  if (spanX == 0 || spanZ == 0 || width <= 0 || height <= 0) return std::nullopt;
  // Adding 0.5 before the cast rounds non-negative values to the nearest pixel: 2.6 becomes 3.1,
  // then 3. Nothing is clamped, so x at rightX with width 10 yields column 10.
  const float c = (x - map.leftX) / spanX * static_cast<float>(width) + 0.5f;
  const float r = (z - map.bottomZ) / spanZ * static_cast<float>(height) + 0.5f;
  if (!(c == c) || !(r == r) || c > 2147483647.0f || c < -2147483648.0f || r > 2147483647.0f ||
      r < -2147483648.0f) {
    return std::nullopt;
  }
  return Pixel{static_cast<int32_t>(c), static_cast<int32_t>(r)};
}

MapCfg::Name MapCfg::SpokenName(const MapCfg& map) {
  const MapCfg* top = &map;
  // Seeding with the map's own id catches a loop back to the start: for 5 -> 7 -> 5 the walk stops
  // at 7.
  std::set<int32_t> seen{map.id};
  while (top->preMapCfgId > 0) {
    const MapCfg* up = Get(top->preMapCfgId);
    if (up == nullptr || !seen.insert(up->id).second) {
      query::Warn("MapCfg.SpokenName", "broken map chain at " + std::to_string(top->id));
      break;
    }
    top = up;
  }
  if (top == &map) return Name{map.name, map.pinyin};
  return Name{top->name + map.name, top->pinyin + map.pinyin};
}

bool MapCfg::IsTravelTarget(const MapCfg& map) {
  return map.type != 1 && map.type != 2;
}

bool SpotCfg::IsGuideSpot(const SpotCfg& spot) {
  return spot.forwardAudioCfgId > 0 || spot.backwardAudioCfgId > 0;
}

SpotCfg::Extent SpotCfg::GuideExtent(const SpotCfg& spot) {
  float halfX = 0;
  float halfZ = 0;
  if (spot.shape == 1) {
    halfX = static_cast<float>(spot.length) / 200.0f;
    halfZ = static_cast<float>(spot.width) / 200.0f;
  } else {
    // Every shape other than 1 is treated as a circle.
    halfX = halfZ = static_cast<float>(spot.radius) / 100.0f;
  }
  return Extent{spot.x - halfX, spot.x + halfX, spot.z - halfZ, spot.z + halfZ};
}

const NpcChatCfg* NpcChatCfg::BySpot(int32_t spotCfgId) {
  using Index = std::map<int32_t, const NpcChatCfg*>;
  const Index& index = query::Cached<NpcChatCfg, ChatTag, Index>([](const List& list, Index& out) {
    for (const auto& row : list) {
      // Stores borrowed row pointers, not copies.
      if (row->spotCfgId >= 1 && !row->listLogicTreeCfgId.empty()) out[row->spotCfgId] = row.get();
    }
  });
  auto it = index.find(spotCfgId);
  if (it == index.end()) return nullptr;
  // Checked only after a chat is found, so a spot without one returns nullptr without a warning.
  const SpotCfg* spot = SpotCfg::Get(spotCfgId);
  if (spot == nullptr || spot->type != 4) {
    query::Warn("NpcChatCfg.BySpot", "spot " + std::to_string(spotCfgId) + " is not a dialog spot");
    return nullptr;
  }
  return it->second;
}

const CannibalCfg* CannibalCfg::First() {
  return query::First<CannibalCfg>("CannibalCfg.First");
}

const DrinkCfg* DrinkCfg::First() {
  return query::First<DrinkCfg>("DrinkCfg.First");
}

const TrainConstantCfg* TrainConstantCfg::First() {
  return query::First<TrainConstantCfg>("TrainConstantCfg.First");
}

}  // namespace cfg

// --- loaders of this group ---

namespace cfg {

// Each table of this group is compiled here, once (its header declares it extern).
CFG_GROUP_TABLES(Map, CFG_INSTANCE_TABLE)

// Adds the loader of every table of this group.
void RegisterMapTables(LoaderMap& loaders) {
  CFG_GROUP_TABLES(Map, CFG_ADD_LOADER)
}

}  // namespace cfg
