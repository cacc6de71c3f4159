/*
 * Turns a named atlas rectangle into textured quads. OnFill looks up the sprite and texture,
 * converts the outer and inner rectangles from texels to texture coordinates, and FillSprite
 * places them on the widget's drawn rectangle. The sprite is looked up by name at each use, so no
 * pointer into the atlas is kept.
 */
#include "engine/ui/UISprite.h"

#include <cmath>

namespace engine::ui {

const SpriteData* UIAtlas::GetSprite(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

RectF UIAtlas::ConvertToTexCoords(RectF r, int tw, int th) {
  if (tw <= 0 || th <= 0) return r;
  float w = static_cast<float>(tw), h = static_cast<float>(th);
  RectF out;
  out.x = r.x / w;
  out.width = r.width / w;
  // Texel rows count down from the top but v counts up from the bottom, so the lower edge gives y:
  // in a texture 100 high, y 10 and height 30 become 1 - 40 / 100 = 0.6.
  out.y = 1.0f - (r.y + r.height) / h;
  out.height = r.height / h;
  return out;
}

void UISprite::SetAtlas(std::shared_ptr<UIAtlas> atlas) {
  if (atlas == atlas_) return;
  atlas_ = std::move(atlas);
  MarkAsChanged();
}

void UISprite::SetSpriteName(std::string name) {
  if (name == spriteName_) return;
  spriteName_ = std::move(name);
  MarkAsChanged();
}

const SpriteData* UISprite::GetAtlasSprite() const {
  return atlas_ ? atlas_->GetSprite(spriteName_) : nullptr;
}

std::shared_ptr<Material> UISprite::material() const {
  // The widget's own material wins over the atlas's; mainTexture() follows the same choice before
  // it falls back to the atlas texture.
  if (auto m = UIWidget::material()) return m;
  return atlas_ ? atlas_->spriteMaterial : nullptr;
}

std::shared_ptr<Texture> UISprite::mainTexture() const {
  if (auto m = material(); m && m->mainTexture()) return m->mainTexture();
  return atlas_ ? atlas_->texture : nullptr;
}

Color UISprite::drawingColor() const {
  Color c = color;
  c.a = finalAlpha();
  if (atlas_ && atlas_->premultipliedAlpha) {
    c.r *= c.a;
    c.g *= c.a;
    c.b *= c.a;
  }
  return c;
}

void UISprite::FillSprite(Geometry& g, RectF outer, RectF inner) const {
  Rect4 d = drawingDimensions();
  Color c = drawingColor();
  if (type != Type::Sliced) {
    g.AddQuad(d.x0, d.y0, d.x1, d.y1, {outer.xMin(), outer.yMin()}, {outer.xMax(), outer.yMax()},
              c);
    return;
  }
  const SpriteData* s = GetAtlasSprite();
  float bl = s ? static_cast<float>(s->borderLeft) : 0,
        br = s ? static_cast<float>(s->borderRight) : 0;
  float bt = s ? static_cast<float>(s->borderTop) : 0,
        bb = s ? static_cast<float>(s->borderBottom) : 0;
  // Borders keep their texel size in local units and the middle takes the rest: from -50 to 50
  // with borders of 10, the cuts are -50, -40, 40 and 50.
  float xs[4] = {d.x0, d.x0 + bl, d.x1 - br, d.x1};
  float ys[4] = {d.y0, d.y0 + bb, d.y1 - bt, d.y1};
  float us[4] = {outer.xMin(), inner.xMin(), inner.xMax(), outer.xMax()};
  float vs[4] = {outer.yMin(), inner.yMin(), inner.yMax(), outer.yMax()};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      g.AddQuad(xs[i], ys[j], xs[i + 1], ys[j + 1], {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c);
    }
  }
}

void UISprite::OnFill(Geometry& g) {
  auto tex = mainTexture();
  const SpriteData* s = GetAtlasSprite();
  // Without a texture or sprite the post-fill callback is skipped too.
  if (!tex || !s) return;
  RectF outer{static_cast<float>(s->x), static_cast<float>(s->y), static_cast<float>(s->width),
              static_cast<float>(s->height)};
  RectF inner{static_cast<float>(s->x + s->borderLeft), static_cast<float>(s->y + s->borderTop),
              static_cast<float>(s->width - s->borderLeft - s->borderRight),
              static_cast<float>(s->height - s->borderTop - s->borderBottom)};
  // Taken before the fill, since the geometry may already hold vertices.
  int first = static_cast<int>(g.verts.size());
  FillSprite(g, UIAtlas::ConvertToTexCoords(outer, tex->Width(), tex->Height()),
             UIAtlas::ConvertToTexCoords(inner, tex->Width(), tex->Height()));
  if (onPostFill) onPostFill(g, first);
}

}  // namespace engine::ui
