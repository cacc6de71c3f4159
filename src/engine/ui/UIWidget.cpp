/*
 * Holds the widget's size, pivot and alpha rules and the quad builder that fills use. The pivot
 * offset places the drawn rectangle around the object's origin, and Fill runs the virtual OnFill
 * into an empty geometry.
 */
#include "engine/ui/UIWidget.h"

#include "engine/ui/UIPanel.h"

namespace engine::ui {

// The three lists must grow together, four entries per quad, with each uv at the index of its
// corner.
void Geometry::AddQuad(float x0, float y0, float x1, float y1, Vector2 uv0, Vector2 uv1, Color c) {
  verts.push_back({x0, y0, 0});
  verts.push_back({x0, y1, 0});
  verts.push_back({x1, y1, 0});
  verts.push_back({x1, y0, 0});
  uvs.push_back({uv0.x, uv0.y});
  uvs.push_back({uv0.x, uv1.y});
  uvs.push_back({uv1.x, uv1.y});
  uvs.push_back({uv1.x, uv0.y});
  for (int i = 0; i < 4; ++i) cols.push_back(c);
}

void UIWidget::SetWidth(int w) {
  SetDimensions(w, height_);
}
void UIWidget::SetHeight(int h) {
  SetDimensions(width_, h);
}
void UIWidget::SetDimensions(int w, int h) {
  // An unchanged size stops here, so an onChange handler that sets the same size again does not
  // recurse.
  if (w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  MarkAsChanged();
  if (onChange) onChange();
}

UIPanel* UIWidget::panel() const {
  return Owner().GetComponentInParent<UIPanel>();
}

float UIWidget::finalAlpha() const {
  UIPanel* p = panel();
  // Only the nearest panel counts; the alpha of panels further up is not multiplied in.
  return color.a * (p ? p->alpha : 1.0f);
}

Vector2 UIWidget::pivotOffset() const {
  switch (pivot) {
    case Pivot::TopLeft:
      return {0, 1};
    case Pivot::Top:
      return {0.5f, 1};
    case Pivot::TopRight:
      return {1, 1};
    case Pivot::Left:
      return {0, 0.5f};
    case Pivot::Center:
      return {0.5f, 0.5f};
    case Pivot::Right:
      return {1, 0.5f};
    case Pivot::BottomLeft:
      return {0, 0};
    case Pivot::Bottom:
      return {0.5f, 0};
    case Pivot::BottomRight:
      return {1, 0};
  }
  return {0.5f, 0.5f};
}

std::shared_ptr<Texture> UIWidget::mainTexture() const {
  auto m = material();
  return m ? m->mainTexture() : nullptr;
}

Rect4 UIWidget::drawingDimensions() const {
  Vector2 p = pivotOffset();
  float w = static_cast<float>(width_), h = static_cast<float>(height_);
  // A 100 by 40 widget with a TopLeft pivot (0, 1) spans x 0 to 100 and y -40 to 0.
  return Rect4{-p.x * w, -p.y * h, (1 - p.x) * w, (1 - p.y) * h};
}

Geometry UIWidget::Fill() {
  Geometry g;
  OnFill(g);
  return g;
}

}  // namespace engine::ui
