/*
 * Keeps a list of distinct scene objects taken from the thirteen board places and answers name and
 * count queries over it. The queries test each object again, since one that was live when added
 * may be gone by then.
 */
#include "features/home/MapObjects.h"

#include <algorithm>

namespace home {

namespace {
bool Live(const engine::Handle<engine::SceneObject>& obj) {
  return obj && !obj->IsDestroyRequested();
}
}  // namespace

// Nothing is cleared first, so a second call keeps the old members and adds just the new ones.
void MapObjects::Init() {
  for (const auto* obj : {&ground, &park, &bank, &randomCard, &fate, &luck, &lottery, &hospital,
                          &jail, &startPoint1, &startPoint2, &startPoint3, &startPoint4})
    add(*obj);
}

void MapObjects::add(const engine::Handle<engine::SceneObject>& obj) {
  if (!Live(obj)) return;
  // An object set for two places is stored once and counts as 1.
  if (std::find(SetSceneObjects.begin(), SetSceneObjects.end(), obj) != SetSceneObjects.end())
    return;
  SetSceneObjects.push_back(obj);
}

bool MapObjects::HasSameNameObj(std::string_view name) const {
  return std::any_of(SetSceneObjects.begin(), SetSceneObjects.end(),
                     [name](const auto& obj) { return Live(obj) && obj->Name() == name; });
}

std::size_t MapObjects::Count() const {
  return static_cast<std::size_t>(std::count_if(SetSceneObjects.begin(), SetSceneObjects.end(),
                                                [](const auto& obj) { return Live(obj); }));
}

}  // namespace home
