// UIAtlas and UISprite: sprites cut from an atlas texture.
//
// An atlas is a texture with named rectangles (position, size and the four border widths in
// texels), a sprite material and a premultiplied-alpha flag. A sprite widget shows one named
// rectangle of an atlas, simple or sliced between its borders.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/ui/UIWidget.h"

namespace engine::ui {

struct SpriteData {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  int borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
};

// A rectangle in texels or texture coordinates.
struct RectF {
  float x = 0, y = 0, width = 0, height = 0;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
};

class UIAtlas {
 public:
  explicit UIAtlas(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

  std::shared_ptr<Texture> texture;
  std::shared_ptr<Material> spriteMaterial;
  bool premultipliedAlpha = false;

  void AddSprite(SpriteData sprite) { sprites_[sprite.name] = std::move(sprite); }
  // The sprite of that name, or null.
  const SpriteData* GetSprite(const std::string& name) const;

  // A texel rectangle (origin at the top-left of the texture) as texture coordinates (origin at
  // the bottom-left, 0..1).
  static RectF ConvertToTexCoords(RectF texels, int textureWidth, int textureHeight);

 private:
  std::string name_;
  std::map<std::string, SpriteData> sprites_;
};

class UISprite : public UIWidget {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };

  Type type = Type::Simple;

  const std::shared_ptr<UIAtlas>& atlas() const { return atlas_; }
  void SetAtlas(std::shared_ptr<UIAtlas> atlas);
  const std::string& spriteName() const { return spriteName_; }
  void SetSpriteName(std::string name);
  // The sprite data of the current name in the current atlas, or null.
  const SpriteData* GetAtlasSprite() const;

  std::shared_ptr<Material> material() const override;
  std::shared_ptr<Texture> mainTexture() const override;

  // The sprite's own fill between an outer and an inner texture rectangle (simple: one quad;
  // sliced: nine); also used by widgets that add geometry around a sprite.
  void FillSprite(Geometry& geometry, RectF outerUV, RectF innerUV) const;
  void OnFill(Geometry& geometry) override;

  // Called after the sprite's own fill with the index of its first vertex.
  std::function<void(Geometry&, int)> onPostFill;

  // The colour quads are drawn with: colour and final alpha, premultiplied for such atlases.
  Color drawingColor() const;

 private:
  std::shared_ptr<UIAtlas> atlas_;
  std::string spriteName_;
};

}  // namespace engine::ui
