// Resources: the built-in assets of the widget toolkit, found by path ("atlas/common",
// "UI/AlertBox", textures by their path). Content code registers them at start (the sample
// package and tests register what they use); a path nobody registered finds nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Json.h"
#include "engine/ui/Material.h"
#include "engine/ui/UISprite.h"

namespace engine::ui {

class Resources {
 public:
  static void RegisterAtlas(std::string path, std::shared_ptr<UIAtlas> atlas);
  static void RegisterTexture(std::string path, std::shared_ptr<Texture> texture);
  static void RegisterLayout(std::string path, Json::Value layout);

  static std::shared_ptr<UIAtlas> LoadAtlas(std::string_view path);
  static std::shared_ptr<Texture> LoadTexture(std::string_view path);
  static const Json::Value* LoadLayout(std::string_view path);

  static void Reset();
};

}  // namespace engine::ui
