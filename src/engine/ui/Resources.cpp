/*
 * Holds atlases, textures and layouts in three separate maps, so one path may name an asset of
 * each kind. Registering a path again replaces its entry.
 */
#include "engine/ui/Resources.h"

#include <map>

#include "engine/Resets.h"

namespace engine::ui {

namespace {
struct Store {
  std::map<std::string, std::shared_ptr<UIAtlas>, std::less<>> atlases;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
  std::map<std::string, Json::Value, std::less<>> layouts;
};
Store& S() {
  static Store s;
  return s;
}
}  // namespace

void Resources::RegisterAtlas(std::string path, std::shared_ptr<UIAtlas> atlas) {
  S().atlases[std::move(path)] = std::move(atlas);
}
void Resources::RegisterTexture(std::string path, std::shared_ptr<Texture> texture) {
  S().textures[std::move(path)] = std::move(texture);
}
void Resources::RegisterLayout(std::string path, Json::Value layout) {
  S().layouts[std::move(path)] = std::move(layout);
}

std::shared_ptr<UIAtlas> Resources::LoadAtlas(std::string_view path) {
  auto it = S().atlases.find(path);
  return it == S().atlases.end() ? nullptr : it->second;
}
std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) {
  auto it = S().textures.find(path);
  return it == S().textures.end() ? nullptr : it->second;
}
// Points into the store, with no copy made: registering the same path again changes the value
// behind the pointer, and Reset leaves it dangling.
const Json::Value* Resources::LoadLayout(std::string_view path) {
  auto it = S().layouts.find(path);
  return it == S().layouts.end() ? nullptr : &it->second;
}

// Atlases and textures still held elsewhere survive through their shared pointers.
void Resources::Reset() {
  S() = Store{};
}
// Constructed during static initialisation, which hands Reset to the engine's resets without a
// call from here.
const engine::Resets::Entry kResetEntry("ui::Resources", engine::Resets::kEngine,
                                        &Resources::Reset);

}  // namespace engine::ui
