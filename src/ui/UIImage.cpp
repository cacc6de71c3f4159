/*
 * Draws images loaded on request, and atlas sprites in grey, masked or surrounded by a filled
 * area. For UIImage, SetImagePath moves the LoadMgr reference to the new path, and LoadImage puts
 * a fresh material in place and starts a task whose callback adds the texture later. Until then
 * the image has a material without a texture. The sprite classes instead choose their material
 * when asked, and build it only when needed.
 */
#include "ui/UIImage.h"

#include <algorithm>
#include <cmath>

#include "app/LoadMgr.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/ui/BoxCollider.h"

namespace ui {

using engine::Log;
namespace eui = engine::ui;

namespace {
// Completes a path to the form "path|asset name", taking the name from the file without its
// extension: "ui/pics/cat.ab" becomes "ui/pics/cat.ab|cat". A path that already has a bar is left
// as it is.
std::string LoadAddress(const std::string& path) {
  if (path.find('|') != std::string::npos) return path;
  std::string file =
      path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  std::string stem = file.substr(0, file.find_last_of('.'));
  return path + "|" + stem;
}

std::shared_ptr<eui::Material> NewMaterial(const char* shader) {
  return std::make_shared<eui::Material>(eui::Shader::Find(shader));
}
}  // namespace

// Reads only the size from the PNG header, not the pixels. IHDR must be the first chunk: its type
// stands at bytes 12 to 15, then width at 16 and height at 20, which is why 24 bytes are enough.
// Anything else gives null.
std::shared_ptr<eui::Texture> UIImage::TextureFromPng(const std::string& name,
                                                      const std::vector<std::uint8_t>& b) {
  static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (b.size() < 24 || !std::equal(sig, sig + 8, b.begin())) return nullptr;
  if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return nullptr;
  // PNG numbers are big-endian: bytes 0, 0, 1, 0 give 256. A value with the top bit set turns
  // negative and is refused below.
  auto be = [&](size_t i) {
    return static_cast<int>((std::uint32_t(b[i]) << 24) | (std::uint32_t(b[i + 1]) << 16) |
                            (std::uint32_t(b[i + 2]) << 8) | std::uint32_t(b[i + 3]));
  };
  int w = be(16), h = be(20);
  if (w <= 0 || h <= 0) return nullptr;
  return std::make_shared<eui::Texture>(name, w, h);
}

// A non-empty mPath holds one LoadMgr reference, released here or in OnDestroyed. Code that
// changes mPath elsewhere has to keep that balance.
void UIImage::SetImagePath(const std::string& newPath, bool newGrey) {
  if (newPath == mPath && newGrey == mGrey) return;
  mGrey = newGrey;
  LoadMgr& lm = LoadMgr::Instance();
  if (!mPath.empty()) lm.SubReference(lm.GetFullPath(mPath));
  mPath = newPath;
  if (!mPath.empty()) lm.AddReference(lm.GetFullPath(mPath));
  LoadImage();
}

void UIImage::LoadImage() {
  if (mPath.empty()) {
    mMat = nullptr;
    MarkAsChanged();
    return;
  }
  // A mask takes precedence: the grey setting then does not affect the choice of shader.
  if (mask) {
    mMat = NewMaterial("mask shader");
    mMat->SetTexture("_Mask", mask);
  } else {
    mMat = NewMaterial(mGrey ? "Unlit/Transparent Grey" : "Unlit/Transparent Colored");
  }
  auto task = LoadTask::Make(LoadAddress(mPath), LoadTask::ResType::AssetBundle);
  task->lruType = LoadTask::LRUType::Texture;
  task->instantiate = false;
  // The grey flag travels with the task so that the callback can tell whether the setting has
  // changed since the request.
  task->context = mGrey;
  std::string requested = mPath;
  // The load may finish after this component is gone, so the callbacks hold a handle and check it
  // instead of capturing this.
  engine::Handle<UIImage> self(this);
  task->onLoaded = [self, requested](const std::string&, const std::any& data,
                                     const std::any& ctx) {
    UIImage* img = self.Get();
    if (!img) return;
    auto* tmpl = std::any_cast<std::shared_ptr<AssetTemplate>>(&data);
    if (!tmpl || !*tmpl) return;
    auto tex = TextureFromPng(requested, (*tmpl)->Bytes());
    auto* g = std::any_cast<bool>(&ctx);
    // Only the answer to the latest request counts.
    if (!tex || requested != img->mPath || !g || *g != img->mGrey) return;
    if (!img->mMat) {
      Log::Error("[UIImage.OnTextureLoaded] mat is null, path = " + requested);
      return;
    }
    img->mMat->SetMainTexture(tex);
    img->MarkAsChanged();
  };
  task->onError = [self](const std::string&, const std::string&, const std::any&) {
    if (UIImage* img = self.Get()) Log::Error("[UIImage]load image " + img->mPath + " failed.");
  };
  LoadMgr::Instance().Load(task);
}

// Starts the load for a path set as a field, once it is trimmed and if it ends in ".ab" in upper
// or lower case. Other paths are ignored.
void UIImage::OnActivated() {
  if (path.empty()) return;
  path = std::string(engine::text::Trim(path));
  if (path.size() < 3) return;
  if (engine::text::ToLower(path.substr(path.size() - 3)) == ".ab") SetImagePath(path, grey);
}

// Takes a scale other than 1 as the size in units: scale (200, 100, 1) becomes a 200 by 100 widget
// with scale 1. Fractions are cut off.
void UIImage::OnFirstTick() {
  engine::Vector3 s = Owner().LocalScale();
  if (s.x != 1.0f || s.y != 1.0f) {
    SetDimensions(static_cast<int>(s.x), static_cast<int>(s.y));
    Owner().SetLocalScale({1, 1, s.z});
  }
}

void UIImage::OnDestroyed() {
  if (mPath.empty()) return;
  LoadMgr& lm = LoadMgr::Instance();
  lm.SubReference(lm.GetFullPath(mPath));
  // With the path empty, LoadImage only drops the material and starts no new load.
  mPath.clear();
  LoadImage();
}

// An odd texture size is treated as padded to the next even one, and the quad leaves out the
// padding on the right and top. A 101 pixel wide texture on a widget 102 wide with a centred pivot
// is drawn from -51 to 50.
eui::Rect4 UIImage::drawingDimensions() const {
  auto tex = mainTexture();
  float tw = tex ? static_cast<float>(tex->Width()) : static_cast<float>(width());
  float th = tex ? static_cast<float>(tex->Height()) : static_cast<float>(height());
  int W = static_cast<int>(std::lround(tw)), H = static_cast<int>(std::lround(th));
  float fx = W > 0 ? static_cast<float>(W) / static_cast<float>(W + (W % 2)) : 1.0f;
  float fy = H > 0 ? static_cast<float>(H) / static_cast<float>(H + (H % 2)) : 1.0f;
  engine::Vector2 p = pivotOffset();
  float w = static_cast<float>(width()), h = static_cast<float>(height());
  return eui::Rect4{-p.x * w, -p.y * h, (fx - p.x) * w, (fy - p.y) * h};
}

void UIImage::OnFill(eui::Geometry& g) {
  eui::Rect4 d = drawingDimensions();
  engine::Color c = color;
  c.a = finalAlpha();
  g.AddQuad(d.x0, d.y0, d.x1, d.y1, {0, 0}, {1, 1}, c);
}

// --- UIGraySprite --------------------------------------------------------------------------------

std::map<const eui::UIAtlas*, std::shared_ptr<eui::Material>>& UIGraySprite::grayMatCache() {
  static std::map<const eui::UIAtlas*, std::shared_ptr<eui::Material>> cache;
  return cache;
}

// Grey sprites of one atlas share one cached material, so a change to it shows on all of them.
std::shared_ptr<eui::Material> UIGraySprite::material() const {
  if (!mIsGray) return UISprite::material();
  if (!atlas()) return nullptr;
  auto& cache = grayMatCache();
  auto it = cache.find(atlas().get());
  if (it != cache.end()) return it->second;
  auto m = NewMaterial("Unlit/Transparent Grey");
  m->SetMainTexture(atlas()->texture);
  cache[atlas().get()] = m;
  return m;
}

// --- UIMaskSprite --------------------------------------------------------------------------------

std::shared_ptr<eui::Material> UIMaskSprite::material() const {
  if (!atlas()) return nullptr;
  if (!mask) return atlas()->spriteMaterial;
  if (!mMat) {
    mMat = NewMaterial("mask shader");
    mMat->SetTexture("_Mask", mask);
  }
  // The texture and the mask mapping depend on the sprite's place in the atlas, so they are worked
  // out again only when atlas or sprite name changes.
  if (atlas().get() != mLastAtlas || spriteName() != mLastSpriteName) {
    auto am = atlas()->spriteMaterial;
    auto tex = am && am->mainTexture() ? am->mainTexture() : atlas()->texture;
    mMat->SetMainTexture(tex);
    const eui::SpriteData* s = GetAtlasSprite();
    if (s && tex && s->width > 0 && s->height > 0) {
      eui::RectF uv = eui::UIAtlas::ConvertToTexCoords(
          {static_cast<float>(s->x), static_cast<float>(s->y), static_cast<float>(s->width),
           static_cast<float>(s->height)},
          tex->Width(), tex->Height());
      // Scale and offset stretch the mask over the sprite's part of the atlas. For a 256 wide
      // sprite at u 0.25 in a 1024 wide texture the scale is 4 and the offset -1, so u from 0.25
      // to 0.5 maps to 0 to 1.
      float sx = static_cast<float>(tex->Width()) / static_cast<float>(s->width);
      float sy = static_cast<float>(tex->Height()) / static_cast<float>(s->height);
      mMat->SetTextureScale("_Mask", {sx, sy});
      mMat->SetTextureOffset("_Mask", {-sx * uv.x, -sy * uv.y});
    }
    mLastAtlas = atlas().get();
    mLastSpriteName = spriteName();
  }
  return mMat;
}

// --- Surround sprites ----------------------------------------------------------------------------

void UISurroundSprite::OnFill(eui::Geometry& g) {
  auto tex = mainTexture();
  if (!tex) return;
  const eui::SpriteData* s = GetAtlasSprite();
  if (!s) return;
  // Both rectangles are drawn in by one pixel on each side, away from the neighbouring sprites in
  // the atlas.
  eui::RectF outer{static_cast<float>(s->x + 1), static_cast<float>(s->y + 1),
                   static_cast<float>(s->width - 2), static_cast<float>(s->height - 2)};
  eui::RectF inner{static_cast<float>(s->x + s->borderLeft + 1),
                   static_cast<float>(s->y + s->borderTop + 1),
                   static_cast<float>(s->width - s->borderLeft - s->borderRight - 2),
                   static_cast<float>(s->height - s->borderTop - s->borderBottom - 2)};
  eui::RectF ou = eui::UIAtlas::ConvertToTexCoords(outer, tex->Width(), tex->Height());
  eui::RectF iu = eui::UIAtlas::ConvertToTexCoords(inner, tex->Width(), tex->Height());
  // Remembered before anything is added, so that onPostFill gets the index of this sprite's first
  // vertex.
  int first = static_cast<int>(g.verts.size());
  FillSprite(g, ou, iu);
  // One point near the sprite's top right corner serves all corners of the surrounding quads, so
  // they take a single flat colour from the texture.
  engine::Vector2 sample{ou.xMax() - 0.1f * ou.width, ou.yMax() - 0.1f * ou.height};
  eui::Rect4 d = drawingDimensions();
  engine::Vector2 E = SurroundExtents();
  engine::Color c = drawingColor();
  // The side bands take the full height, and the top and bottom bands only the width between them.
  // Without overlap a half-transparent colour stays even.
  g.AddQuad(-E.x, -E.y, d.x0, E.y, sample, sample, c);   // left
  g.AddQuad(d.x0, d.y1, d.x1, E.y, sample, sample, c);   // top
  g.AddQuad(d.x0, -E.y, d.x1, d.y0, sample, sample, c);  // bottom
  g.AddQuad(d.x1, -E.y, E.x, E.y, sample, sample, c);    // right
  if (onPostFill) onPostFill(g, first);
}

void UIHoleSprite::OnCreated() {
  // Moves the colliders along whenever the widget reports a change.
  onChange = [this] { UpdateColliders(); };
}

void UIHoleSprite::UpdateColliders() {
  auto boxes = Owner().GetComponents<eui::BoxCollider>();
  // Existing boxes are reused and only the missing ones added, so repeated calls do not pile up
  // colliders.
  while (boxes.size() < 4) {
    Owner().AddComponent<eui::BoxCollider>();
    boxes = Owner().GetComponents<eui::BoxCollider>();
  }
  eui::Rect4 d = drawingDimensions();
  const engine::Vector3 size{MAX_SIZE, MAX_SIZE, 1};
  // Each centre lies HALF_MAX_SIZE outside one edge of the drawn rectangle, so the boxes surround
  // the hole and follow it as it moves.
  const engine::Vector3 centers[4] = {{d.x0 - HALF_MAX_SIZE, 0, 0},
                                      {0, d.y1 + HALF_MAX_SIZE, 0},
                                      {d.x1 + HALF_MAX_SIZE, 0, 0},
                                      {0, d.y0 - HALF_MAX_SIZE, 0}};
  for (int i = 0; i < 4; ++i) {
    boxes[i]->size = size;
    boxes[i]->center = centers[i];
  }
}

}  // namespace ui
