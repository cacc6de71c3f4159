// The small widgets that extend the toolkit's sprites and textures:
//
// - UIImage: a picture loaded by path from a resource bundle, optionally grey or through a mask
//   texture; it holds one loader reference on the bundle of the picture it shows.
// - UIGraySprite: an atlas sprite that can be drawn grey (one grey material per atlas, shared).
// - UIMaskSprite: an atlas sprite drawn through a mask texture that spans exactly the sprite.
// - UIHoleSprite: a sprite whose surround, up to 10000 units out, is filled with one colour
//   taken from the sprite, and whose four colliders catch every touch outside it.
// - UIBorderExtendSprite: the same surround up to a fixed design-screen size, no colliders.
// - UITex: a widget whose material is set from outside.
// - UIAtlasGroup: carries a group name.
//
// Headless: materials, textures, geometry and colliders are computed and kept for tests; nothing
// is drawn. A picture's size comes from its PNG header.
//
// A picture path names a bundle; "bundle|asset" picks an asset in it, a bundle path alone means
// the asset named like the bundle file's stem.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace ui {

class UIImage : public engine::ui::UIWidget {
 public:
  std::shared_ptr<engine::ui::Texture> mask;
  std::string path;
  bool grey = false;

  void SetImagePath(const std::string& path, bool grey);
  const std::string& Path() const { return mPath; }
  bool Grey() const { return mGrey; }
  void NotifyChanged() { MarkAsChanged(); }

  std::shared_ptr<engine::ui::Material> material() const override { return mMat; }
  std::shared_ptr<engine::ui::Texture> mainTexture() const override {
    return mMat ? mMat->mainTexture() : nullptr;
  }
  engine::ui::Rect4 drawingDimensions() const override;
  void OnFill(engine::ui::Geometry& g) override;

  // A texture from the bytes of a PNG file (its size from the header); null for other data.
  static std::shared_ptr<engine::ui::Texture> TextureFromPng(
      const std::string& name, const std::vector<std::uint8_t>& bytes);

 protected:
  void OnActivated() override;
  void OnFirstTick() override;
  void OnDestroyed() override;

 private:
  void LoadImage();

  std::string mPath;
  std::shared_ptr<engine::ui::Material> mMat;
  bool mGrey = false;
};

class UIGraySprite : public engine::ui::UISprite {
 public:
  bool IsGray() const { return mIsGray; }
  void SetIsGray(bool gray) {
    if (gray == mIsGray) return;
    mIsGray = gray;
    MarkAsChanged();
  }
  std::shared_ptr<engine::ui::Material> material() const override;
  static void ClearCache() { grayMatCache().clear(); }

 private:
  static std::map<const engine::ui::UIAtlas*, std::shared_ptr<engine::ui::Material>>&
  grayMatCache();
  bool mIsGray = true;
};

class UIMaskSprite : public engine::ui::UISprite {
 public:
  std::shared_ptr<engine::ui::Texture> mask;
  std::shared_ptr<engine::ui::Material> material() const override;

 private:
  mutable std::shared_ptr<engine::ui::Material> mMat;
  mutable const engine::ui::UIAtlas* mLastAtlas = nullptr;
  mutable std::string mLastSpriteName;
};

// The sprite with a one-colour surround of UIHoleSprite and UIBorderExtendSprite.
class UISurroundSprite : public engine::ui::UISprite {
 public:
  void OnFill(engine::ui::Geometry& g) override;

 protected:
  virtual engine::Vector2 SurroundExtents() const = 0;
};

class UIHoleSprite : public UISurroundSprite {
 public:
  static constexpr float MAX_SIZE = 10000.0f;
  static constexpr float HALF_MAX_SIZE = 5000.0f;
  // Makes sure of four box colliders around the drawn rectangle.
  void UpdateColliders();

 protected:
  engine::Vector2 SurroundExtents() const override { return {MAX_SIZE, MAX_SIZE}; }
  void OnCreated() override;
};

class UIBorderExtendSprite : public UISurroundSprite {
 public:
  int WHOLE_WIDTH = 1136;
  int WHOLE_HEIGHT = 720;

 protected:
  engine::Vector2 SurroundExtents() const override {
    return {WHOLE_WIDTH / 2.0f, WHOLE_HEIGHT / 2.0f};
  }
};

class UITex : public engine::ui::UIWidget {
 public:
  std::shared_ptr<engine::ui::Material> material() const override { return mMaterial; }
  void SetMaterial(std::shared_ptr<engine::ui::Material> m) override {
    if (m == mMaterial) return;
    MarkAsChanged();
    mMaterial = std::move(m);
    MarkAsChanged();
  }

 private:
  std::shared_ptr<engine::ui::Material> mMaterial;
};

class UIAtlasGroup : public engine::Component {
 public:
  std::string atlasGroup;
};

}  // namespace ui
